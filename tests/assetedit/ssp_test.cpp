// The selected sprite editor: pictures cut from a BMP into either target, the .SSP file
// they save as and load from, and its refusals and questions.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "assetedit/asset_install.h"
#include "assetedit/ssp.h"
#include "media/dd.h"
#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/file.h"
#include "platform/inject.h"
#include "platform/msgbox.h"
#include "platform/restpl.h"
#include "platform/wnd.h"
#include "shell/app_dispatch.h"
#include "shell/app_hooks.h"
#include "shell/pbox.h"
#include "tests/media/surface_pixels.h"
#include "tests/assetedit/editor_fixture.h"
#include "tests/testkit/sprite_writer.h"
#include "tests/testkit/ui.h"

namespace {

class Ssp : public assettest::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        ssp_ed = SelectedSprite{};
        ssp_pic = PicWindow{};
    }
    void TearDown() override {
        ssp_ed = SelectedSprite{};
        ssp_pic = PicWindow{};
        uninstall();
        EditorTest::TearDown();
    }

    // Opens the editor; body runs with dialog 204 up, then "확인" closes both windows.
    void with_editor(const std::function<void(pf::Hwnd)>& body) {
        const int opened = run_editor(kSspDialogCaption, [] { return ssp_open(0); }, body, [](pf::Hwnd d) {
            if (ssp_get_dialog()) pf::act_click_id(d, kSspOk);
        });
        ASSERT_EQ(opened, 1);
        EXPECT_EQ(ssp_get_hwnd(), pf::kNoWindow);
        EXPECT_EQ(ssp_get_dialog(), pf::kNoWindow);
    }

    // Cuts the band (picture pixels) into the target as a release of the mouse does.
    static int cut(std::array<std::int32_t, 4> band) {
        ssp_pic.band = band;
        return ssp_cut_picture();
    }
};

TEST_F(Ssp, two_pictures_cut_from_a_bmp_save_as_218_bytes_and_load_back) {
    const std::string bmp = write_bmp("menu.bmp", 40, 20, {{2, 2, 12, 6, 255}, {20, 3, 26, 11, 128}});
    with_editor([&](pf::Hwnd d) {
        ASSERT_EQ(ssp_set_picture(bmp.c_str()), 1);
        // A band dragged over the picture window cuts into the ticked target.
        drag_left(ssp_get_hwnd(), {0, 0}, {15, 10});
        ASSERT_TRUE(ssp_ed.normal);
        EXPECT_EQ(ssp_ed.normal->width(), 10);  // trimmed to the block
        EXPECT_EQ(ssp_ed.normal->height(), 4);
        ASSERT_TRUE(pf::act_click_id(d, kSspSelectedButton));
        EXPECT_EQ(pf::is_dlg_button_checked(d, kSspSelectedButton), pf::BST_CHECKED);
        EXPECT_EQ(pf::is_dlg_button_checked(d, kSspNormalButton), 0);
        ASSERT_EQ(cut({18, 0, 30, 15}), 1);
        EXPECT_EQ(ssp_ed.selected->width(), 6);

        testkit::answer_save(full("menu.ssp"));
        ASSERT_TRUE(pf::act_click_id(d, kSspSave));
        EXPECT_EQ(std::filesystem::file_size(project() / "menu.ssp"), 218u);
        EXPECT_EQ(pf::get_dlg_item_text(d, kSspFileName), "menu.ssp");
        const std::vector<std::uint16_t> normal = mediatest::surface_pixels(ssp_ed.normal.get());

        testkit::answer_message(pf::IDYES);
        ASSERT_TRUE(pf::act_click_id(d, kSspNew));
        EXPECT_FALSE(ssp_ed.normal);
        EXPECT_FALSE(ssp_ed.selected);
        EXPECT_EQ(pf::get_dlg_item_text(d, kSspFileName), "");

        testkit::answer_open(full("menu.ssp"));
        ASSERT_TRUE(pf::act_click_id(d, kSspLoad));
        ASSERT_TRUE(ssp_ed.normal && ssp_ed.selected);
        EXPECT_EQ(mediatest::surface_pixels(ssp_ed.normal.get()), normal);
        EXPECT_EQ(ssp_ed.selected->height(), 8);
        EXPECT_EQ(pf::get_dlg_item_text(d, kSspFileName), "menu.ssp");
    });
}

TEST_F(Ssp, the_picture_window_paints_its_picture_again_after_its_back_surface_was_lost) {
    const std::string bmp = write_bmp("p.bmp", 20, 20, {{0, 0, 20, 20, 255}});
    with_editor([&](pf::Hwnd) {
        ASSERT_EQ(ssp_set_picture(bmp.c_str()), 1);
        dd_clear(ssp_pic.back.get());
        ssp_pic.back->test_inject(pf::DDERR_SURFACELOST, 2);  // the clearing and the first copy fail
        pf::send_message(ssp_get_hwnd(), pf::WM_PAINT, 100, 0);
        EXPECT_EQ(dd_get_pixel(ssp_pic.back.get(), 5, 5), 0xF800);
    });
}

TEST_F(Ssp, cuts_over_320_by_200_are_refused_and_an_occupied_target_asks) {
    const std::string bmp = write_bmp("big.bmp", 330, 210, {{0, 0, 330, 210, 255}});
    with_editor([&](pf::Hwnd) {
        ASSERT_EQ(ssp_set_picture(bmp.c_str()), 1);
        testkit::answer_message(pf::IDOK);
        EXPECT_EQ(cut({0, 0, 320, 9}), 0);  // 321 x 10
        EXPECT_EQ(last_box_text(), "320*200 이상이 될수 없읍니다.");
        EXPECT_FALSE(ssp_ed.normal);
        EXPECT_EQ(cut({0, 0, 319, 199}), 1);  // 320 x 200
        testkit::answer_message(pf::IDNO);
        EXPECT_EQ(cut({0, 0, 9, 9}), 0);
        EXPECT_EQ(last_box_text(), "테이타가 존재합니다.\n복사할까요?");
        EXPECT_EQ(testkit::boxes().back().caption, "Sprites");
        EXPECT_EQ(ssp_ed.normal->width(), 320);
        // No surface for the new picture: the old one stays.
        pf::DisplayRef keep = ssp_ed.dd;
        ssp_ed.dd.reset();
        testkit::answer_message(pf::IDYES);
        testkit::answer_message(pf::IDOK);
        EXPECT_EQ(cut({0, 0, 9, 9}), 0);
        EXPECT_EQ(last_box_text(), "DX_BUFF OVER.");
        EXPECT_EQ(ssp_ed.normal->width(), 320);
        ssp_ed.dd = keep;
        testkit::answer_message(pf::IDYES);
        EXPECT_EQ(cut({0, 0, 9, 9}), 1);
        EXPECT_EQ(ssp_ed.normal->width(), 10);
    });
}

TEST_F(Ssp, saving_needs_both_pictures_and_a_failed_write_keeps_the_shown_name) {
    const std::string bmp = write_bmp("p.bmp", 20, 20, {{0, 0, 20, 20, 255}});
    std::filesystem::create_directories(project() / "ro");
    with_editor([&](pf::Hwnd d) {
        ASSERT_EQ(ssp_set_picture(bmp.c_str()), 1);
        ASSERT_EQ(cut({0, 0, 4, 4}), 1);
        testkit::answer_message(pf::IDOK);
        ASSERT_TRUE(pf::act_click_id(d, kSspSave));
        EXPECT_EQ(last_box_text(), "2개의 그림이 필요합니다.");
        ssp_set_target(1);
        ASSERT_EQ(cut({0, 0, 6, 6}), 1);
        testkit::answer_save(full("one.ssp"));
        ASSERT_TRUE(pf::act_click_id(d, kSspSave));
        testkit::answer_save(full("no/such/folder/two.ssp"));
        testkit::answer_message(pf::IDOK);
        ASSERT_TRUE(pf::act_click_id(d, kSspSave));
        EXPECT_EQ(last_box_text(), "화일을 열수 없읍니다.");
        EXPECT_EQ(pf::get_dlg_item_text(d, kSspFileName), "one.ssp");

        // Foreign bytes keep both pictures.
        pf::file_write_replace("foreign.ssp", "NOTSSP" + std::string(40, '\0'));
        testkit::answer_open(full("foreign.ssp"));
        ASSERT_TRUE(pf::act_click_id(d, kSspLoad));
        EXPECT_EQ(ssp_ed.normal->width(), 5);
        EXPECT_EQ(ssp_ed.selected->width(), 7);
        EXPECT_EQ(pf::get_dlg_item_text(d, kSspFileName), "one.ssp");
    });
    EXPECT_FALSE(std::filesystem::exists(project() / "no"));
}

TEST_F(Ssp, the_target_and_the_placement_survive_reopening) {
    with_editor([&](pf::Hwnd d) {
        ASSERT_TRUE(pf::act_click_id(d, kSspSelectedButton));
        pf::move_window(d, 30, 70, pf::get_window_rect(d).width(), pf::get_window_rect(d).height());
    });
    EXPECT_TRUE(std::filesystem::exists(project() / "ssprdlg.ret"));
    EXPECT_TRUE(std::filesystem::exists(project() / "sspr.ret"));
    with_editor([&](pf::Hwnd d) {
        EXPECT_EQ(ssp_ed.target, 1);
        EXPECT_EQ(pf::is_dlg_button_checked(d, kSspSelectedButton), pf::BST_CHECKED);
        EXPECT_EQ(pf::get_window_rect(d).left, 30);
        EXPECT_EQ(pf::get_window_rect(d).top, 70);
    });
}

TEST_F(Ssp, the_main_menu_opens_it_the_toolbar_closes_it_and_the_box_previews_the_normal_picture) {
    assetedit_install();
    EXPECT_EQ(pbox_readers().picture[kPreviewSsp], &ssp_load_preview);
    bool ran = false;
    testkit::when_window(kSspDialogCaption, [&](pf::Hwnd) {
        ran = true;
        EXPECT_EQ(ssp_open(0), 0);  // open already: nothing
        app_dispatch_command(pf::kNoWindow, kBtnSelectedSprite, 0);
    });
    app_dispatch_command(pf::kNoWindow, kCmdSelectedSprite, 0);
    EXPECT_TRUE(ran);
    EXPECT_EQ(ssp_get_hwnd(), pf::kNoWindow);

    SspFile f;
    f.normal = {3, 2, {1, 2, 3, 4, 5, 6}};
    f.selected = {2, 2, {7, 8, 9, 10}};
    ASSERT_EQ(sspfile_write("p.ssp", f), 1);
    pf::DisplayRef dd = make_display();
    pf::SurfaceRef s = ssp_load_preview(dd.get(), "p.ssp");
    ASSERT_TRUE(s);
    EXPECT_EQ(mediatest::surface_pixels(s.get()), f.normal.pixels);
    pf::file_write_replace("x.ssp", "SPR1.00 not a selected sprite");
    EXPECT_FALSE(ssp_load_preview(dd.get(), "x.ssp"));
}

}  // namespace
