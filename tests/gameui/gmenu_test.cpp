// The darkening behind the in-game screens, and the in-game main menu: the cross kept on
// the frame, the arrow keys with their select sound, the exit menu's keys, going back and
// ending the play, and damaged selected sprites.
#include "gameui/gmenu.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gameui/gmn.h"
#include "media/kbd.h"
#include "media/mouse.h"
#include "media/snd.h"
#include "platform/dinput.h"
#include "platform/file.h"
#include "runtime/maineff.h"
#include "runtime/sspfile.h"
#include "shell/app_state.h"
#include "tests/gameui/gameui_fixture.h"
#include "tests/runtime/talk_fixture.h"

namespace {

using uitest::UiTest;

TEST_F(UiTest, dim_screen_halves_every_channel_of_the_frame) {
    struct Case {
        std::uint16_t before, after;
    };
    for (const Case c : {Case{0xFFFF, 0x7BEF}, Case{0x0821, 0}, Case{0xF800, 0x7800}, Case{0x07E0, 0x03E0}, Case{0x0043, 0x0021}}) {
        pf::SurfaceRef s = uitest::solid(dd.get(), 640, 480, c.before);
        gmenu_dim_screen(s.get());
        EXPECT_EQ(uitest::pixel(s.get(), 0, 0), c.after) << c.before;
        EXPECT_EQ(uitest::pixel(s.get(), 639, 479), c.after) << c.before;
    }
    pf::SurfaceRef small = uitest::solid(dd.get(), 10, 10, 0xFFFF);
    gmenu_dim_screen(small.get());
    EXPECT_EQ(uitest::pixel(small.get(), 9, 9), 0x7BEF);
    gmenu_dim_screen(nullptr);
}

SspPicture picture(int w, int h, std::uint16_t colour) {
    SspPicture p;
    p.width = w;
    p.height = h;
    p.pixels.assign(static_cast<std::size_t>(w * h), colour);
    return p;
}

// Keys fed to the menus, one per drawn frame of either menu (0 none; Esc after the last),
// and what each frame showed.
struct Feed {
    std::vector<int> keys;
    std::size_t next = 0;
    int cross_frames = 0, exit_frames = 0;
    std::vector<pf::Point> cross_pointer;  // the pointer at each cross frame
    std::vector<int> select_sounds;        // select voices sounding at each cross frame
    std::vector<int> exit_hovered;
};
Feed feed;

int select_voices() {
    for (const SoundNameRow& row : snd_names)
        if (std::strcmp(row.name.data(), "select.wav") == 0) return snd_voices_playing(row.buffer_index);
    return -1;
}

void feed_frame(int menu, int) {
    if (menu == 0) {
        ++feed.cross_frames;
        pf::Point p;
        mouse_get_pos(&p);
        feed.cross_pointer.push_back(p);
        feed.select_sounds.push_back(select_voices());
    } else {
        ++feed.exit_frames;
        feed.exit_hovered.push_back(gmenu_exit_hovered());
    }
    const int code = feed.next < feed.keys.size() ? feed.keys[feed.next] : pf::SC_ESCAPE;
    ++feed.next;
    if (code <= 0) return;
    pf::input_key(static_cast<std::uint8_t>(code), true);
    pf::input_key(static_cast<std::uint8_t>(code), false);
}

class GmenuTest : public talktest::TalkFixture {
protected:
    void SetUp() override {
        TalkFixture::SetUp();
        app_fill_start_folder();
        pf::file_create_folder("gmenu");
        GmenuFiles files;
        for (int k = 0; k < kGmenuSlots; ++k) {
            files.sprites[static_cast<std::size_t>(k)] = "gmenu\\s" + std::to_string(k) + ".ssp";
            SspFile ssp;
            ssp.normal = k < 4 ? picture(40, 20, 0x1111) : picture(60, 30, 0x2222);
            ssp.selected = k < 4 ? picture(44, 24, 0x3333) : picture(64, 34, 0x4444);
            ASSERT_EQ(sspfile_write(files.sprites[static_cast<std::size_t>(k)].c_str(), ssp), 1);
        }
        ASSERT_EQ(gmn_write(kGmnPath, files), 1);
        ASSERT_TRUE(pf::file_write_replace("select.wav", uitest::silent_wav(5000)));
        MainEffectNames names;
        names[kEffMenu] = "select.wav";
        ASSERT_TRUE(maineff_write_file(names));
        ASSERT_EQ(snd_start(0, 320, 240, 300, 640), 1);
        maineff_reset();
        ASSERT_EQ(maineff_load(), 1);
        ASSERT_EQ(kbd_init(0), 1);
        ASSERT_EQ(mouse_init(0), 1);
        mouse_handle_stop();
        feed = Feed{};
        gmenu_hooks() = GmenuHooks{};
        gmenu_hooks().frame_drawn = feed_frame;
    }
    void TearDown() override {
        gmenu_hooks() = GmenuHooks{};
        gmenu_free_slots();
        mouse_shutdown();
        kbd_shutdown();
        maineff_free();
        TalkFixture::TearDown();
    }
    std::int32_t run(std::int32_t cx = 320, std::int32_t cy = 240) {
        return gmenu_run(dd.get(), primary.get(), back.get(), 640, 480, cx, cy);
    }
};

TEST_F(GmenuTest, the_cross_is_kept_on_the_frame_all_four_together) {
    ASSERT_EQ(gmenu_load_pictures(dd.get()), kGmenuSlots);
    struct Case {
        const char* what;
        std::int32_t cx, cy;
        int slot;
        pf::Point want;
    };
    const Case cases[] = {
        {"middle", 320, 240, 0, {300, 170}},
        {"near the top: down to y 0", 320, 20, 0, {300, 0}},
        {"near the top: the others follow", 320, 20, 3, {300, 120}},
        {"near the bottom", 320, 470, 3, {300, 459}},  // bottom edge at 479
        {"near the left", 10, 240, 1, {0, 230}},
        {"near the right", 630, 240, 2, {599, 230}},
    };
    for (const Case& c : cases) {
        gmenu_layout(c.cx, c.cy);
        EXPECT_EQ(gmenu_slot(c.slot).x, c.want.x) << c.what;
        EXPECT_EQ(gmenu_slot(c.slot).y, c.want.y) << c.what;
        EXPECT_EQ(gmenu_slot(c.slot).hx, c.want.x - 2) << c.what;  // the highlight centred on it
    }
    // The exit menu in the middle, 40 pixels out from its half widths.
    EXPECT_EQ(gmenu_slot(4).x, ((640 - 60) >> 1) - (30 + 40));
    EXPECT_EQ(gmenu_slot(5).x, ((640 - 60) >> 1) + 30 + 40);
    EXPECT_EQ(gmenu_slot(4).y, (480 - 30) >> 1);
}

TEST_F(GmenuTest, the_right_arrow_puts_the_pointer_on_the_last_pixel_with_one_select_sound) {
    feed.keys = {pf::SC_RIGHT, pf::SC_RIGHT, 0};
    EXPECT_EQ(run(), -1);
    ASSERT_EQ(feed.cross_frames, 5);
    // The right picture's normal one at (320 - 20 + 60, 230), its highlight 44 x 24 at (358, 228).
    EXPECT_EQ(feed.cross_pointer[1].x, 358 + 44 - 1);
    EXPECT_EQ(feed.cross_pointer[1].y, 228 + 24 - 1);
    EXPECT_EQ(feed.select_sounds[0], 0);
    EXPECT_EQ(feed.select_sounds[1], 1);  // one sound for the arrow
    EXPECT_EQ(feed.select_sounds[2], 1);  // the same arrow again plays nothing
    EXPECT_EQ(feed.select_sounds[3], 1);
}

TEST_F(GmenuTest, exit_menu_ignores_the_pad_arrows_and_closes_on_the_frame_after_esc) {
    feed.keys = {75, 77, pf::SC_ESCAPE, 0};
    mouse_set_pos({10, 10});
    pf::Point before;
    mouse_get_pos(&before);
    EXPECT_EQ(gmenu_open_exit(dd.get(), back.get()), -1);
    EXPECT_EQ(feed.exit_frames, 5);  // Esc seen on frame 3, closed on frame 4 without it
    EXPECT_EQ(feed.exit_hovered, (std::vector<int>{-1, -1, -1, -1, -1}));
    pf::Point after;
    mouse_get_pos(&after);
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.y, before.y);
}

TEST_F(GmenuTest, continue_goes_back_to_the_cross_and_end_ends_the_play) {
    // Down and Enter open the exit menu; "계속" (right) goes back to the cross, which stays
    // open; down and Enter again, then "끝내기" (left).
    feed.keys = {pf::SC_DOWN, pf::SC_RETURN, 0, pf::SC_RIGHT, pf::SC_RETURN, 0,
                 pf::SC_DOWN, pf::SC_RETURN, 0, pf::SC_LEFT, pf::SC_RETURN};
    EXPECT_EQ(run(), kGameEndPlay);
    EXPECT_EQ(feed.cross_frames, 6);
    EXPECT_EQ(feed.exit_frames, 6);
    EXPECT_EQ(feed.exit_hovered[1], kGmenuExitBack);
    EXPECT_EQ(feed.exit_hovered[4], kGmenuExitEnd);
}

TEST_F(GmenuTest, exit_opener_ends_the_play_with_its_left_picture) {
    feed.keys = {pf::SC_LEFT, pf::SC_RETURN};
    EXPECT_EQ(gmenu_open_exit(dd.get(), back.get()), kGameEndPlay);
    EXPECT_EQ(feed.exit_frames, 3);
}

TEST_F(GmenuTest, selected_sprites_whose_sizes_pass_the_file_leave_their_slot_empty) {
    SspFile good;
    good.normal = picture(40, 20, 1);
    good.selected = picture(44, 24, 2);
    const std::vector<std::uint8_t> bytes = sspfile_encode(good);
    std::vector<std::uint8_t> huge = bytes;
    const std::int32_t big = 0x40000000;
    std::memcpy(huge.data() + 26, &big, 4);  // a width the file cannot hold
    std::vector<std::uint8_t> cut(bytes.begin(), bytes.end() - 10);
    std::vector<std::uint8_t> foreign = bytes;
    foreign[5] = '1';
    const struct {
        const char* what;
        std::vector<std::uint8_t> file;
    } cases[] = {{"huge width", huge}, {"cut short", cut}, {"foreign", foreign}};
    for (const auto& c : cases) {
        ASSERT_TRUE(pf::file_write_replace("bad.ssp", std::string(c.file.begin(), c.file.end())));
        EXPECT_EQ(gmenu_load_ssp(dd.get(), "bad.ssp", 2), 0) << c.what;
        EXPECT_FALSE(gmenu_slot(2).normal) << c.what;
        EXPECT_FALSE(gmenu_slot(2).highlight) << c.what;
    }
    EXPECT_EQ(gmenu_load_ssp(dd.get(), "missing.ssp", 2), 0);
    ASSERT_TRUE(pf::file_write_replace("good.ssp", std::string(bytes.begin(), bytes.end())));
    EXPECT_EQ(gmenu_load_ssp(dd.get(), "good.ssp", 2), 1);
    EXPECT_EQ(gmenu_slot(2).width, 40);
    EXPECT_EQ(gmenu_slot(2).highlight_height, 24);
}

TEST_F(GmenuTest, a_selected_sprite_wider_than_the_editor_makes_keeps_its_entry) {
    SspFile wide;
    wide.normal = picture(330, 20, 1);
    wide.selected = picture(330, 210, 2);
    ASSERT_EQ(sspfile_write("wide.ssp", wide), 1);
    EXPECT_EQ(gmenu_load_ssp(dd.get(), "wide.ssp", 3), 1);
    EXPECT_EQ(gmenu_slot(3).width, 330);
    EXPECT_EQ(gmenu_slot(3).highlight_height, 210);
    EXPECT_TRUE(gmenu_slot(3).normal);
}

TEST_F(GmenuTest, without_pictures_only_esc_closes_the_cross) {
    pf::file_delete(kGmnPath);
    feed.keys = {pf::SC_DOWN, pf::SC_RETURN, pf::SC_RIGHT, pf::SC_RETURN};
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(feed.cross_frames, 6);
    EXPECT_EQ(feed.exit_frames, 0);
}

}  // namespace
