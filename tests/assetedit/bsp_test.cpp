// Black sprites: the .BSP file, the editor's fields and commands, its preview, and the
// player of the box-zoom presentation on the virtual clock.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "assetedit/asset_install.h"
#include "assetedit/bsp.h"
#include "assetedit/bsped.h"
#include "fieldedit/animbox.h"
#include "media/dd.h"
#include "platform/clock.h"
#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/file.h"
#include "platform/msgbox.h"
#include "shell/app_dispatch.h"
#include "tests/assetedit/editor_fixture.h"
#include "tests/media/surface_pixels.h"
#include "tests/testkit/sprite_writer.h"

namespace {

std::string le32(std::int32_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF));
    return s;
}

// A sprite of frames of w x h, each of one colour, placed at the anchor.
std::string sprite_bytes(std::initializer_list<std::uint16_t> colours, int w, int h, int fps, int x = 0, int y = 0) {
    testkit::Spr10Layout l;
    l.fps = fps;
    l.anchor_x = x;
    l.anchor_y = y;
    for (std::uint16_t c : colours) {
        testkit::Spr10FrameLayout f;
        f.width = w;
        f.height = h;
        f.pixels.assign(static_cast<std::size_t>(w * h), c);
        l.frames.push_back(f);
    }
    return testkit::spr10_file_bytes(l);
}

class Bsp : public assettest::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        bsped_ed = BlackSpriteEditor{};
    }
    void TearDown() override {
        bsped_ed = BlackSpriteEditor{};
        uninstall();
        EditorTest::TearDown();
    }
    void with_editor(const std::function<void(pf::Hwnd)>& body) {
        const int opened = run_editor(kBspedDialogCaption, [] { return bsped_open(0); }, body, [](pf::Hwnd d) {
            if (bsped_get_hwnd()) pf::act_click_id(d, kBspedCancel);
        });
        ASSERT_EQ(opened, 1);
        EXPECT_EQ(bsped_get_hwnd(), pf::kNoWindow);
    }
};

TEST_F(Bsp, the_file_holds_four_names_three_frames_and_a_byte) {
    BlackSprite only;
    only.sprite = "spr\\fire.spr";
    ASSERT_EQ(bsp_write("only.bsp", only), 1);
    const std::string want = le32(12) + "spr\\fire.spr" + le32(0) + le32(0) + le32(0) + le32(-1) + le32(-1) + le32(-1) +
                             std::string(1, '\0');
    EXPECT_EQ(pf::file_read_all("only.bsp").value_or(""), want);

    BlackSprite full = only;
    full.sounds = {"a.wav", "", "c.wav"};
    full.frames = {3, -1, 7};
    full.full_screen = 1;
    ASSERT_EQ(bsp_write("full.bsp", full), 1);
    BlackSprite back;
    ASSERT_EQ(bsp_read("full.bsp", back), BspError::none);
    EXPECT_EQ(back.sounds, full.sounds);
    EXPECT_EQ(back.frames, full.frames);
    EXPECT_EQ(back.full_screen, 1);

    const struct {
        const char* what;
        std::string bytes;
    } refused[] = {
        {"negative length", le32(-1) + want.substr(16)},
        {"a name of 300 bytes", le32(300) + std::string(300, 'a') + want.substr(16)},
        {"cut short", want.substr(0, want.size() - 1)},
        {"a length past the end", le32(40) + "spr"},
    };
    for (const auto& k : refused) {
        BlackSprite kept = full;
        const auto* b = reinterpret_cast<const std::uint8_t*>(k.bytes.data());
        EXPECT_EQ(bsp_decode({b, k.bytes.size()}, kept), BspError::damaged) << k.what;
        EXPECT_EQ(kept.sounds[0], "a.wav") << k.what;
    }
    BlackSprite named;
    named.sprite = std::string(299, 'n');
    ASSERT_EQ(bsp_write("long.bsp", named), 1);
    EXPECT_EQ(bsp_read("long.bsp", back), BspError::none);
    EXPECT_EQ(bsp_read("missing.bsp", back), BspError::missing);
}

TEST_F(Bsp, the_editor_registers_a_sprite_with_a_sound_and_saves_and_reloads_it) {
    pf::file_write_replace("fire.spr", sprite_bytes({0xF800, 0x07E0}, 4, 4, 10));
    pf::file_write_replace("boom.wav", "RIFF");
    with_editor([&](pf::Hwnd d) {
        EXPECT_EQ(bsped_open(0), 0);  // open already: activated, not opened twice
        EXPECT_EQ(pf::get_dlg_item_text(d, kBspedFrame1), "-1");
        testkit::answer_open(full("boom.wav"));
        ASSERT_TRUE(pf::act_click_id(d, kBspedSound1));
        // With no sprite named, New empties without asking, sounds too.
        const std::size_t shown = testkit::boxes().size();
        ASSERT_TRUE(pf::act_click_id(d, kBspedNew));
        EXPECT_EQ(testkit::boxes().size(), shown);
        EXPECT_EQ(bsped_ed.sprite.sounds[0], "");

        testkit::answer_open(full("fire.spr"));
        ASSERT_TRUE(pf::act_click_id(d, kBspedSpriteButton));
        EXPECT_EQ(pf::get_dlg_item_text(d, kBspedSpriteName), "fire.spr");
        testkit::answer_open(full("boom.wav"));
        ASSERT_TRUE(pf::act_click_id(d, kBspedSound2));
        EXPECT_EQ(pf::get_dlg_item_text(d, kBspedSoundName2), "boom.wav");
        pf::set_dlg_item_text(d, kBspedFrame2, "1");
        EXPECT_EQ(bsped_ed.sprite.frames[1], 1);
        pf::set_dlg_item_text(d, kBspedFrame3, "abc");  // no number: 0
        EXPECT_EQ(bsped_ed.sprite.frames[2], 0);
        ASSERT_TRUE(pf::act_click_id(d, kBspedFullScreen));
        ASSERT_TRUE(pf::act_click_id(d, kBspedFullScreen));
        EXPECT_EQ(bsped_ed.sprite.full_screen, 0);
        EXPECT_EQ(pf::is_dlg_button_checked(d, kBspedFullScreen), 0);
        ASSERT_TRUE(pf::act_click_id(d, kBspedFullScreen));
        testkit::answer_save(full("fire.bsp"));
        ASSERT_TRUE(pf::act_click_id(d, kBspedSave));

        testkit::answer_message(pf::IDNO);
        ASSERT_TRUE(pf::act_click_id(d, kBspedNew));
        EXPECT_EQ(last_box_text(), "새로할까요?");
        EXPECT_EQ(bsped_ed.sprite.sprite, "fire.spr");
        testkit::answer_message(pf::IDYES);
        ASSERT_TRUE(pf::act_click_id(d, kBspedNew));
        EXPECT_EQ(pf::get_dlg_item_text(d, kBspedSpriteName), "");

        testkit::answer_open(full("fire.bsp"));
        ASSERT_TRUE(pf::act_click_id(d, kBspedLoad));
        EXPECT_EQ(pf::get_dlg_item_text(d, kBspedSpriteName), "fire.spr");
        EXPECT_EQ(pf::get_dlg_item_text(d, kBspedSoundName2), "boom.wav");
        EXPECT_EQ(pf::get_dlg_item_text(d, kBspedFrame2), "1");
        EXPECT_EQ(pf::get_dlg_item_text(d, kBspedFrame1), "-1");
        EXPECT_EQ(pf::is_dlg_button_checked(d, kBspedFullScreen), pf::BST_CHECKED);

        testkit::answer_save(full("no/such/folder/x.bsp"));
        testkit::answer_message(pf::IDOK);
        ASSERT_TRUE(pf::act_click_id(d, kBspedSave));
        EXPECT_EQ(last_box_text(), "화일을 열수 없읍니다.");
    });
    for (const char* f : {"b_spr.ret", "b_spr.dir", "b_sprwav.dir", "bspr.dir"})
        EXPECT_TRUE(std::filesystem::exists(project() / f)) << f;
}

TEST_F(Bsp, the_preview_shows_the_named_sprites_first_frame_and_nothing_without_a_name) {
    pf::file_write_replace("fire.spr", sprite_bytes({0xF800, 0x07E0}, 3, 2, 10));
    BlackSprite b;
    ASSERT_EQ(bsp_write("empty.bsp", b), 1);
    b.sprite = "fire.spr";
    ASSERT_EQ(bsp_write("fire.bsp", b), 1);
    b.sprite = "gone.spr";
    ASSERT_EQ(bsp_write("gone.bsp", b), 1);
    pf::DisplayRef dd = make_display();
    pf::SurfaceRef s = bsped_load_preview(dd.get(), "fire.bsp");
    ASSERT_TRUE(s);
    EXPECT_EQ(mediatest::surface_pixels(s.get()), std::vector<std::uint16_t>(6, 0xF800));
    EXPECT_FALSE(bsped_load_preview(dd.get(), "empty.bsp"));
    EXPECT_FALSE(bsped_load_preview(dd.get(), "gone.bsp"));
    EXPECT_FALSE(bsped_load_preview(dd.get(), "missing.bsp"));
}

// The box-zoom presentation with the box pictures of gsprite: a 600 x 260 box whose
// inside (71, 20)-(527, 254) is clear.
class BspPlayer : public Bsp {
protected:
    void SetUp() override {
        Bsp::SetUp();
        assetedit_install();
        testkit::Spr10Layout box;
        testkit::Spr10FrameLayout f;
        f.width = 600;
        f.height = 260;
        for (int y = 0; y < 260; ++y)
            for (int x = 0; x < 600; ++x) f.pixels.push_back(x < 71 || x >= 527 || y < 20 || y >= 254 ? 0x0F0F : 0);
        box.frames = {f};
        std::filesystem::create_directories(project() / "gsprite");
        pf::file_write_replace("gsprite\\animbox.spr", testkit::spr10_file_bytes(box));
        pf::file_write_replace("gsprite\\animbox1.spr", testkit::spr10_file_bytes(box));
        dd = make_display();
        target = dd_create_offscreen(dd.get(), 640, 480);
        background = dd_create_offscreen(dd.get(), 640, 480);
        dd_fill_pixels(background.get(), 0x1234);
    }
    void TearDown() override {
        target.reset();
        background.reset();
        dd.reset();
        Bsp::TearDown();
    }
    // The moments (ms from the start) each colour first showed at (x, y) of the target,
    // sampled every 5 ms while the presentation runs.
    std::map<std::uint16_t, std::uint64_t> play_watching(const char* path, int x, int y, int* result) {
        std::map<std::uint16_t, std::uint64_t> seen;
        const std::uint64_t start = pf::clock_now_ms();
        const int id = pf::clock_add_listener(
            {[](std::uint64_t now) { return (now / 5 + 1) * 5; },
             [&](std::uint64_t now) { seen.emplace(dd_get_pixel(target.get(), x, y), now - start); }});
        *result = animbox_play(dd.get(), target.get(), background.get(), path);
        pf::clock_remove_listener(id);
        return seen;
    }
    pf::DisplayRef dd;
    pf::SurfaceRef target, background;
};

TEST_F(BspPlayer, a_boxed_sprite_presents_its_frames_100_ms_apart_centred_in_the_box) {
    pf::file_write_replace("fire.spr", sprite_bytes({0xF800, 0x07E0, 0x001F}, 10, 10, 10));
    BlackSprite b;
    b.sprite = "fire.spr";
    ASSERT_EQ(bsp_write("fire.bsp", b), 1);
    // The box stands at (20, 110); its inside (91, 130)-(547, 364) centres a 10 x 10 frame
    // at (314, 242).
    int played = 0;
    std::map<std::uint16_t, std::uint64_t> seen = play_watching("fire.bsp", 318, 246, &played);
    ASSERT_EQ(played, 1);
    ASSERT_TRUE(seen.count(0xF800) && seen.count(0x07E0) && seen.count(0x001F));
    EXPECT_EQ(seen[0x07E0] - seen[0xF800], 100u);
    EXPECT_EQ(seen[0x001F] - seen[0x07E0], 100u);
    std::map<std::uint16_t, std::uint64_t> edge = play_watching("fire.bsp", 313, 246, &played);
    EXPECT_FALSE(edge.count(0xF800));  // just left of the centred frame
}

TEST_F(BspPlayer, a_full_screen_sprite_plays_at_its_own_place_and_a_missing_one_gives_0) {
    pf::file_write_replace("fire.spr", sprite_bytes({0xF800, 0x001F}, 10, 10, 20, 50, 60));
    BlackSprite b;
    b.sprite = "fire.spr";
    b.full_screen = 1;
    ASSERT_EQ(bsp_write("full.bsp", b), 1);
    int played = 0;
    std::map<std::uint16_t, std::uint64_t> seen = play_watching("full.bsp", 52, 62, &played);
    ASSERT_EQ(played, 1);
    EXPECT_EQ(seen[0x001F] - seen[0xF800], 50u);
    EXPECT_EQ(dd_get_pixel(target.get(), 52, 62), 0x001F);
    EXPECT_EQ(dd_get_pixel(target.get(), 5, 5), 0);  // no box, no background: the sprite alone
    EXPECT_EQ(animbox_play(dd.get(), target.get(), background.get(), "missing.bsp"), 0);
    b.sprite.clear();
    ASSERT_EQ(bsp_write("empty.bsp", b), 1);
    EXPECT_EQ(animbox_play(dd.get(), target.get(), background.get(), "empty.bsp"), 0);
}

TEST_F(BspPlayer, the_main_menu_opens_the_editor_and_the_box_previews_black_sprites) {
    EXPECT_EQ(pbox_readers().picture[kPreviewBsp], &bsped_load_preview);
    bool ran = false;
    testkit::when_window(kBspedDialogCaption, [&](pf::Hwnd d) {
        ran = true;
        app_dispatch_command(pf::kNoWindow, kCmdBlackSprite, 0);  // activates the open one
        pf::act_click_id(d, kBspedCancel);
    });
    app_dispatch_command(pf::kNoWindow, kCmdBlackSprite, 0);
    EXPECT_TRUE(ran);
    EXPECT_EQ(bsped_get_hwnd(), pf::kNoWindow);
}

}  // namespace
