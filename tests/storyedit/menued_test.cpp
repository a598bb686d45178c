// The menu editor: pages loaded from 640 x 480 BMPs, boxes dragged on them, the selector
// of a selection box, the .MEN work file and the .MNU game menu file with its preview.
#include <gtest/gtest.h>

#include <filesystem>

#include "media/dd.h"
#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/file.h"
#include "platform/inject.h"
#include "platform/msgbox.h"
#include "platform/wnd.h"
#include "shell/app_dispatch.h"
#include "storyedit/menued.h"
#include "storyedit/story_install.h"
#include "tests/media/surface_pixels.h"
#include "tests/storyedit/story_fixture.h"

namespace {

std::string le32(std::int32_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF));
    return s;
}

// A 640 x 480 picture, black but for a red block over [100, 150) x [200, 240) and a blue
// row of pixels at y = 10 whose blue tells x.
std::array<std::uint8_t, 3> page_colour(int x, int y) {
    if (x >= 100 && x < 150 && y >= 200 && y < 240) return {255, 0, 0};
    if (y == 10) return {0, 0, static_cast<std::uint8_t>(8 + (x & 0x7F))};
    return {0, 0, 0};
}

class Menued : public storytest::StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        menued_ed = MenuEditor{};
        storyedit_install();
        write_bmp("page.bmp", 640, 480, page_colour);
    }
    void TearDown() override {
        menued_ed = MenuEditor{};
        StoryTest::TearDown();
    }
    // Runs dialog 195 from the main menu; body runs with it up, then "확인" closes it.
    static void with_editor(const std::function<void(pf::Hwnd)>& body) {
        bool ran = false;
        testkit::when_window(kMenuedDialogCaption, [&](pf::Hwnd d) {
            ran = true;
            body(d);
            if (menued_get_hwnd()) pf::act_click_id(d, kMenuedOk);
        });
        app_dispatch_command(pf::kNoWindow, kCmdMainMenuEditor, 0);
        EXPECT_TRUE(ran);
        EXPECT_EQ(menued_get_hwnd(), pf::kNoWindow);
    }
    // The client point of a page pixel (may lie outside the page).
    static pf::Point at(pf::Hwnd d, int x, int y) {
        const pf::Rect w = pf::get_window_rect(d);
        return {w.left + kMenuedPageDx + x, w.top + kMenuedPageDy + y};
    }
    static void drag(pf::Hwnd d, pf::Point from, pf::Point to) { drag_picture(d, kMenuedPageDx, kMenuedPageDy, from, to); }
    static void right_click(pf::Hwnd d, int x, int y) {
        pf::set_active_window(d);
        pf::inject_mouse_move(at(d, x, y));
        pf::inject_mouse_button(at(d, x, y), 1, true);
        testkit::pump();
        pf::inject_mouse_button(at(d, x, y), 1, false);
        testkit::pump();
    }
    static const MenuPage& page(int i) { return menued_ed.book.pages[static_cast<std::size_t>(i)]; }
    static std::array<std::int32_t, 4> rect(const MenuBox& b) { return {b.left, b.top, b.right, b.bottom}; }
    static int boxes(int i) {
        int n = 0;
        for (const MenuBox& b : page(i).boxes) n += b.used;
        return n;
    }
    static void load_page(pf::Hwnd d, const std::string& bmp) {
        testkit::answer_open(full(bmp));
        ASSERT_TRUE(pf::act_click_id(d, kMenuedLoadPicture));
    }
};

TEST_F(Menued, boxes_keep_their_rectangle_on_animation_pages_and_shrink_on_selection_pages) {
    with_editor([&](pf::Hwnd d) {
        EXPECT_EQ(menued_open(0), 0);  // open: activated, not twice
        load_page(d, "page.bmp");
        drag(d, {90, 190}, {160, 250});  // the background page takes no box
        EXPECT_EQ(boxes(0), 0);
        ASSERT_TRUE(pf::act_click_id(d, kMenuedFf));
        EXPECT_EQ(pf::get_dlg_item_text(d, kMenuedPageNumber), "2");
        drag(d, {90, 190}, {160, 250});  // a page without picture takes none
        EXPECT_EQ(boxes(1), 0);

        load_page(d, "page.bmp");
        ASSERT_TRUE(pf::act_click_id(d, kMenuedKindAnimation));
        EXPECT_EQ(pf::is_dlg_button_checked(d, kMenuedKindAnimation), pf::BST_CHECKED);
        drag(d, {90, 190}, {160, 250});
        drag(d, {300, 300}, {250, 260});  // upwards and leftwards: put in order
        drag(d, {600, 400}, {700, 600});  // ending beyond the page: clipped to it
        drag(d, {20, 20}, {20, 20});      // a click: nothing
        ASSERT_EQ(boxes(1), 3);
        EXPECT_EQ(rect(page(1).boxes[0]), (std::array<std::int32_t, 4>{90, 190, 160, 250}));
        EXPECT_EQ(rect(page(1).boxes[1]), (std::array<std::int32_t, 4>{250, 260, 300, 300}));
        EXPECT_EQ(rect(page(1).boxes[2]), (std::array<std::int32_t, 4>{600, 400, 639, 479}));
        testkit::answer_message(pf::IDYES);
        right_click(d, 270, 280);
        EXPECT_EQ(last_box_text(), "박스를 삭제할까요?");
        EXPECT_EQ(boxes(1), 2);
        EXPECT_FALSE(page(1).boxes[1].used);

        ASSERT_TRUE(pf::act_click_id(d, kMenuedFf));
        load_page(d, "page.bmp");
        drag(d, {90, 190}, {160, 250});   // shrinks to the red block, one past its end
        drag(d, {300, 300}, {400, 400});  // colour 0 only: nothing
        ASSERT_EQ(boxes(2), 1);
        EXPECT_EQ(rect(page(2).boxes[0]), (std::array<std::int32_t, 4>{100, 200, 150, 240}));
        for (int i = 1; i < MEN_BOXES; ++i) EXPECT_EQ(menued_add_box({0, 9}, {20 + i, 11}), i);
        EXPECT_EQ(menued_add_box({0, 9}, {100, 11}), -1);  // the 51st
        EXPECT_EQ(boxes(2), MEN_BOXES);
    });
}

TEST_F(Menued, pictures_of_another_size_are_refused_and_a_used_page_asks_first) {
    write_bmp("small.bmp", 320, 240, page_colour);
    with_editor([&](pf::Hwnd d) {
        testkit::answer_message(pf::IDOK);
        EXPECT_EQ(menued_set_picture("small.bmp"), 0);
        EXPECT_EQ(last_box_text(), "640*480의 해상도가 아닙니다.");
        EXPECT_FALSE(page(0).used);
        ASSERT_EQ(menued_set_picture("page.bmp"), 1);
        write_bmp("other.bmp", 640, 480, [](int, int) { return std::array<std::uint8_t, 3>{0, 255, 0}; });
        testkit::answer_message(pf::IDNO);
        EXPECT_EQ(menued_set_picture("other.bmp"), 0);
        EXPECT_EQ(last_box_text(), "테이타가 존재합니다.\n계속할까요?");
        EXPECT_EQ(page(0).pixels[0], 0);
        testkit::answer_message(pf::IDYES);
        EXPECT_EQ(menued_set_picture("other.bmp"), 1);
        EXPECT_EQ(page(0).pixels[0], 0x07E0);
        testkit::answer_message(pf::IDYES);
        ASSERT_TRUE(pf::act_click_id(d, kMenuedDel));
        EXPECT_EQ(last_box_text(), "테이타가 존재합니다.\n지울까요?");
        EXPECT_FALSE(page(0).used);
    });
}

TEST_F(Menued, a_selection_box_takes_its_sound_menu_and_exit_flag_in_the_selector) {
    pf::file_write_replace("click.wav", "RIFF");
    pf::file_write_replace("sub.mnu", "x");
    with_editor([&](pf::Hwnd d) {
        ASSERT_TRUE(pf::act_click_id(d, kMenuedFf));
        ASSERT_EQ(menued_set_picture("page.bmp"), 1);
        ASSERT_EQ(menued_add_box({90, 190}, {160, 250}), 0);
        testkit::when_window(kMenuselDialogCaption, [&](pf::Hwnd s) {
            EXPECT_EQ(pf::get_dlg_item_text(s, kMenuselNumber), "0");
            testkit::answer_open(full("click.wav"));
            ASSERT_TRUE(pf::act_click_id(s, kMenuselSoundPick));
            testkit::answer_open(full("sub.mnu"));
            ASSERT_TRUE(pf::act_click_id(s, kMenuselMenuPick));
            ASSERT_TRUE(pf::act_click_id(s, kMenuselExit));
            EXPECT_EQ(pf::is_dlg_button_checked(s, kMenuselExit), pf::BST_CHECKED);
            EXPECT_EQ(pf::get_dlg_item_text(s, kMenuselSound), "click.wav");
            pf::act_click_id(s, kMenuselOk);
        });
        right_click(d, 120, 220);
        const MenuBox& b = page(1).boxes[0];
        EXPECT_EQ(b.sound, "click.wav");
        EXPECT_EQ(b.menu, "sub.mnu");
        EXPECT_EQ(b.exit_flag, 1);
        testkit::when_window(kMenuselDialogCaption, [&](pf::Hwnd s) {
            ASSERT_TRUE(pf::act_click_id(s, kMenuselSoundClear));
            EXPECT_EQ(pf::get_dlg_item_text(s, kMenuselSound), "");
            testkit::answer_message(pf::IDYES);
            pf::act_click_id(s, kMenuselDelete);
        });
        right_click(d, 120, 220);
        EXPECT_FALSE(page(1).boxes[0].used);
        EXPECT_EQ(page(1).boxes[0].menu, "");
    });
}

TEST_F(Menued, two_pages_with_boxes_save_as_men_and_mnu_and_read_back) {
    with_editor([&](pf::Hwnd d) {
        ASSERT_EQ(menued_set_picture("page.bmp"), 1);  // page 1 used, then emptied again
        testkit::answer_message(pf::IDYES);
        ASSERT_TRUE(pf::act_click_id(d, kMenuedDel));
        ASSERT_TRUE(pf::act_click_id(d, kMenuedFf));
        ASSERT_EQ(menued_set_picture("page.bmp"), 1);
        testkit::answer_save(full("none.mnu"));
        testkit::answer_message(pf::IDOK);
        ASSERT_TRUE(pf::act_click_id(d, kMenuedMakeMnu));
        EXPECT_EQ(last_box_text(), "바탕그림이 없읍니다");
        EXPECT_FALSE(std::filesystem::exists(project() / "none.mnu"));

        ASSERT_TRUE(pf::act_click_id(d, kMenuedFirst));
        ASSERT_EQ(menued_set_picture("page.bmp"), 1);
        testkit::answer_save(full("plain.mnu"));
        menued_ed.book.pages[1].used = 0;  // the background alone
        ASSERT_TRUE(pf::act_click_id(d, kMenuedMakeMnu));
        EXPECT_EQ(std::filesystem::file_size(project() / "plain.mnu"), 614424u);
        ASSERT_TRUE(pf::act_click_id(d, kMenuedFf));
        men_clear_page(menued_ed.book, 1);  // page 2 empty again

        ASSERT_TRUE(pf::act_click_id(d, kMenuedFf));  // page 3
        ASSERT_EQ(menued_set_picture("page.bmp"), 1);
        ASSERT_TRUE(pf::act_click_id(d, kMenuedKindAnimation));
        ASSERT_EQ(menued_add_box({3, 8}, {7, 12}), 0);  // over the blue row
        for (int i = 0; i < 4; ++i) ASSERT_TRUE(pf::act_click_id(d, kMenuedFf));  // page 7
        ASSERT_EQ(menued_set_picture("page.bmp"), 1);
        ASSERT_EQ(menued_add_box({90, 190}, {160, 250}), 0);
        menued_ed.book.pages[6].boxes[0].sound = "a.wav";
        pf::set_dlg_item_text(d, kMenuedFps, "24");
        pf::set_dlg_item_text(d, kMenuedCd, "3");

        testkit::answer_save(full("book.men"));
        ASSERT_TRUE(pf::act_click_id(d, kMenuedSave));
        testkit::answer_save(full("game.mnu"));
        ASSERT_TRUE(pf::act_click_id(d, kMenuedMakeMnu));
        testkit::answer_message(pf::IDYES);
        ASSERT_TRUE(pf::act_click_id(d, kMenuedNew));
        EXPECT_EQ(last_box_text(), "새로할까요 ?");
        EXPECT_FALSE(men_any_used(menued_ed.book));
        testkit::answer_open(full("book.men"));
        ASSERT_TRUE(pf::act_click_id(d, kMenuedLoad));
    });
    // Pages 1, 3 and 7 were used: three records, read back as pages 1 to 3.
    const std::string men = pf::file_read_all("book.men").value_or("");
    ASSERT_GE(men.size(), 12u);
    EXPECT_EQ(men.substr(0, 12), le32(3) + le32(24) + le32(3));
    MenuBook book;
    ASSERT_EQ(men_read("book.men", book), MenError::none);
    EXPECT_EQ(book.pages[1].kind, kMenuAnimation);
    EXPECT_EQ(book.pages[2].boxes[0].sound, "a.wav");
    EXPECT_FALSE(book.pages[3].used);
    const std::vector<std::uint8_t> again = men_encode(book);
    EXPECT_EQ(std::string(again.begin(), again.end()), men);

    // The .MNU: the background, the animation box's pixels, the selection box's texts
    // and pixels.
    const std::string mnu = pf::file_read_all("game.mnu").value_or("");
    const std::size_t anim = 16 + 614400;
    ASSERT_EQ(mnu.size(), anim + 4 + 16 + 4 * 4 * 2 + 4 + 16 + 4 + 4 + 5 + 4 + 50 * 40 * 2);
    EXPECT_EQ(mnu.substr(0, 16), le32(3) + le32(24) + le32(640) + le32(480));
    EXPECT_EQ(mnu.substr(anim, 20), le32(1) + le32(3) + le32(8) + le32(7) + le32(12));
    EXPECT_EQ(static_cast<std::uint8_t>(mnu[anim + 20 + 2 * 4 * 2]), (8 + 3) >> 3);  // row 10, x = 3: blue 11
    const std::size_t sel = anim + 20 + 32;
    EXPECT_EQ(mnu.substr(sel, 4 + 16 + 4 + 9), le32(1) + le32(100) + le32(200) + le32(150) + le32(240) + le32(0) + le32(5) + "a.wav");
    EXPECT_EQ(mnu.substr(mnu.size() - 2), std::string("\x00\xF8", 2));  // red

    pf::DisplayRef dd;
    ASSERT_EQ(pf::dd_create(pf::DdDevice::default_device, nullptr, &dd), pf::DD_OK);
    dd->set_cooperative_level(0, pf::DDSCL_NORMAL);
    EXPECT_EQ(pbox_readers().picture[kPreviewMnu], &menued_load_mnu_preview);
    pf::SurfaceRef s = menued_load_mnu_preview(dd.get(), "game.mnu");
    ASSERT_TRUE(s);
    EXPECT_EQ(dd_get_pixel(s.get(), 120, 220), 0xF800);
    pf::file_write_replace("short.mnu", mnu.substr(0, 1000));
    pf::file_write_replace("size.mnu", le32(0) + le32(0) + le32(320) + le32(240) + mnu.substr(16));
    EXPECT_FALSE(menued_load_mnu_preview(dd.get(), "short.mnu"));
    EXPECT_FALSE(menued_load_mnu_preview(dd.get(), "size.mnu"));
}

TEST_F(Menued, failed_writes_say_so_and_leave_no_file) {
    with_editor([&](pf::Hwnd d) {
        ASSERT_EQ(menued_set_picture("page.bmp"), 1);
        testkit::answer_save(full("no/such/folder/a.men"));
        testkit::answer_message(pf::IDOK);
        ASSERT_TRUE(pf::act_click_id(d, kMenuedSave));
        EXPECT_EQ(last_box_text(), "화일을 열수 없읍니다.");
        // A box that lies off its page (as a damaged .MEN can bring): nothing is written.
        ASSERT_TRUE(pf::act_click_id(d, kMenuedFf));
        ASSERT_EQ(menued_set_picture("page.bmp"), 1);
        menued_ed.book.pages[1].boxes[0] = {1, 600, 400, 700, 500, 0, "", ""};
        const std::size_t beeps = pf::beep_log().size();
        testkit::answer_save(full("bad.mnu"));
        testkit::answer_message(pf::IDOK);
        ASSERT_TRUE(pf::act_click_id(d, kMenuedMakeMnu));
        EXPECT_EQ(last_box_text(), "Anim save Error");
        EXPECT_EQ(pf::beep_log().size(), beeps + 1);
        EXPECT_FALSE(std::filesystem::exists(project() / "bad.mnu"));
    });
    for (const auto& e : std::filesystem::directory_iterator(project()))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

TEST_F(Menued, the_men_reader_refuses_damaged_files_before_clearing_the_pages) {
    MenuBook good;
    men_clear(good);
    good.pages[0].used = 1;
    good.pages[0].pixels.assign(640 * 480, 1);
    good.pages[1].used = 1;
    good.pages[1].pixels.assign(640 * 480, 2);
    good.pages[1].boxes[0] = {1, 1, 2, 3, 4, 0, "s.wav", "m.mnu"};
    const std::vector<std::uint8_t> b = men_encode(good);
    const std::string g(b.begin(), b.end());
    const std::size_t page2 = 12 + 12 + 614400 + 4;
    const std::size_t box = page2 + 12 + 614400 + 4;
    std::string texts = g;
    texts.replace(box + 20, 4, le32(300));
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"16 pages", g.substr(0, 8) + le32(16) + g.substr(12)},
        {"51 boxes", g.substr(0, page2 + 12 + 614400) + le32(51) + g.substr(page2 + 12 + 614400 + 4)},
        {"a text of 300 bytes", texts},
        {"a negative count", g.substr(0, 8) + le32(-1) + g.substr(12)},
        {"cut short", g.substr(0, g.size() - 3)},
        {"a second page of kind 0", g.substr(0, page2) + le32(0) + g.substr(page2 + 4)},
        {"a second page of kind 3", g.substr(0, page2) + le32(3) + g.substr(page2 + 4)},
        {"a first page of kind -1", g.substr(0, 12) + le32(-1) + g.substr(16)},
    };
    for (const auto& k : cases) {
        MenuBook kept = good;
        const auto* p = reinterpret_cast<const std::uint8_t*>(k.bytes.data());
        EXPECT_EQ(men_decode({p, k.bytes.size()}, kept), MenError::damaged) << k.what;
        EXPECT_EQ(kept.pages[1].boxes[0].sound, "s.wav") << k.what;
    }
    MenuBook back;
    ASSERT_EQ(men_decode(b, back), MenError::none);
    EXPECT_EQ(back.pages[1].boxes[0].menu, "m.mnu");
    // A first record of an animation page (page 1 was not used) reads.
    const std::string first_animates = g.substr(0, 12) + le32(1) + g.substr(16);
    const auto* f = reinterpret_cast<const std::uint8_t*>(first_animates.data());
    ASSERT_EQ(men_decode({f, first_animates.size()}, back), MenError::none);
    EXPECT_EQ(back.pages[0].kind, kMenuAnimation);
}

}  // namespace
