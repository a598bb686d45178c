// The sprite editors from the main strip's commands on a project made in code: pictures
// cut in the selected sprite editor are saved and found again through the preview box, and
// a black sprite registered with a sound is saved and loaded again through its box.
#include <gtest/gtest.h>

#include <vector>

#include "assetedit/asset_install.h"
#include "assetedit/bsped.h"
#include "assetedit/sprmk.h"
#include "assetedit/ssp.h"
#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/file.h"
#include "shell/app_dispatch.h"
#include "shell/pbox.h"
#include "tests/assetedit/editor_fixture.h"
#include "tests/media/surface_pixels.h"
#include "tests/testkit/sprite_writer.h"

namespace {

// The size and first pixel of each preview a box showed.
struct Shown {
    int w = 0, h = 0;
    std::uint16_t first = 0;
};
std::vector<Shown> previews;

void record_preview(pf::Hwnd, int slot) {
    const PreviewSlot* s = pbox_slot(slot);
    if (!s || !s->preview) return;
    const std::vector<std::uint16_t> px = mediatest::surface_pixels(s->preview.get());
    previews.push_back({s->preview->width(), s->preview->height(), px.empty() ? std::uint16_t{0} : px[0]});
}

class SpriteEditorsPath : public assettest::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        ssp_ed = SelectedSprite{};
        bsped_ed = BlackSpriteEditor{};
        assetedit_install();
        previews.clear();
        pbox_readers().shown = record_preview;
    }
    void TearDown() override {
        pbox_readers().shown = nullptr;
        ssp_ed = SelectedSprite{};
        bsped_ed = BlackSpriteEditor{};
        uninstall();
        EditorTest::TearDown();
    }
};

TEST_F(SpriteEditorsPath, selected_sprites_and_black_sprites_go_through_their_boxes) {
    const std::string bmp = write_bmp("menu.bmp", 40, 20, {{1, 1, 9, 5, 255}, {20, 2, 26, 12, 128}});
    testkit::when_window(kSspDialogCaption, [&](pf::Hwnd d) {
        ASSERT_EQ(ssp_set_picture(bmp.c_str()), 1);
        drag_left(ssp_get_hwnd(), {0, 0}, {12, 8});
        ASSERT_TRUE(pf::act_click_id(d, kSspSelectedButton));
        drag_left(ssp_get_hwnd(), {18, 0}, {30, 15});
        testkit::answer_save(full("menu.ssp"));
        ASSERT_TRUE(pf::act_click_id(d, kSspSave));
        testkit::answer_message(pf::IDYES);
        ASSERT_TRUE(pf::act_click_id(d, kSspNew));
        testkit::answer_open(full("menu.ssp"), {full("menu.ssp")});
        ASSERT_TRUE(pf::act_click_id(d, kSspLoad));
        ASSERT_TRUE(ssp_ed.normal && ssp_ed.selected);
        EXPECT_EQ(ssp_ed.normal->width(), 8);
        EXPECT_EQ(ssp_ed.selected->height(), 10);
        pf::act_click_id(d, kSspOk);
    });
    app_dispatch_command(pf::kNoWindow, kCmdSelectedSprite, 0);
    ASSERT_FALSE(previews.empty());
    EXPECT_EQ(previews.back().w, 8);  // the box showed the normal picture
    EXPECT_NE(previews.back().first, 0);

    testkit::Spr10Layout fire;
    testkit::Spr10FrameLayout f;
    f.width = 5;
    f.height = 3;
    f.pixels.assign(15, 0x07E0);
    fire.frames = {f, f};
    pf::file_write_replace("fire.spr", testkit::spr10_file_bytes(fire));
    pf::file_write_replace("boom.wav", "RIFF");
    previews.clear();
    testkit::when_window(kBspedDialogCaption, [&](pf::Hwnd d) {
        testkit::answer_open(full("fire.spr"), {full("fire.spr")});
        ASSERT_TRUE(pf::act_click_id(d, kBspedSpriteButton));
        testkit::answer_open(full("boom.wav"));
        ASSERT_TRUE(pf::act_click_id(d, kBspedSound3));
        pf::set_dlg_item_text(d, kBspedFrame3, "1");
        testkit::answer_save(full("fire.bsp"));
        ASSERT_TRUE(pf::act_click_id(d, kBspedSave));
        testkit::answer_message(pf::IDYES);
        ASSERT_TRUE(pf::act_click_id(d, kBspedNew));
        testkit::answer_open(full("fire.bsp"), {full("fire.bsp")});
        ASSERT_TRUE(pf::act_click_id(d, kBspedLoad));
        EXPECT_EQ(pf::get_dlg_item_text(d, kBspedSpriteName), "fire.spr");
        EXPECT_EQ(pf::get_dlg_item_text(d, kBspedSoundName3), "boom.wav");
        EXPECT_EQ(pf::get_dlg_item_text(d, kBspedFrame3), "1");
        pf::act_click_id(d, kBspedCancel);
    });
    app_dispatch_command(pf::kNoWindow, kCmdBlackSprite, 0);
    // The sprite box and the black sprite box both showed the sprite's first frame.
    ASSERT_GE(previews.size(), 2u);
    EXPECT_EQ(previews.front().w, 5);
    EXPECT_EQ(previews.front().first, 0x07E0);
    EXPECT_EQ(previews.back().w, 5);
    EXPECT_EQ(previews.back().first, 0x07E0);
}

}  // namespace
