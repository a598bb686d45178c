// The sample project's designer registers a mouse-down sound and a default pointer sprite
// through their dialogs and saves; the test play that follows registers the sound, plays
// it when the left button goes down and draws the pointer from the sprite.
#include <gtest/gtest.h>

#include <string>

#include "media/dd.h"
#include "media/mouse.h"
#include "media/snd.h"
#include "media/sprite.h"
#include "platform/restpl.h"
#include "platform/wnd.h"
#include "registry/sndreg_dlg.h"
#include "registry/sprreg_dlg.h"
#include "runtime/chartype.h"
#include "runtime/clip.h"
#include "runtime/fchar.h"
#include "runtime/game.h"
#include "runtime/mad.h"
#include "runtime/maineff.h"
#include "runtime/pointer.h"
#include "runtime/present.h"
#include "runtime/sinreg.h"
#include "shell/app_state.h"
#include "tests/testkit/sample_play.h"
#include "tests/testkit/ui.h"

namespace {

constexpr const char* kDownSound = "sample\\step.wav";
constexpr const char* kPointerSprite = "sample\\walker.spr";
constexpr pf::Point kClickAt{300, 200};

// What the play showed and sounded.
struct PlaySeen {
    bool clicked = false;
    int voices_at_click = 0;
    int pointer_pixels = 0, pointer_matches = 0;
    std::string effect_name;
};
PlaySeen seen;
pf::SurfaceRef pointer_frame;  // the sprite's first frame, as the pointer must show it

int registered_slot(const char* path) {
    for (int i = 0; i < SND_SLOTS; ++i)
        if (std::string(snd_names[static_cast<std::size_t>(i)].name.data()) == path) return i;
    return -1;
}

// The screen under the pointer against the sprite's first frame, pixel by pixel.
void compare_pointer() {
    pf::DdSurface* screen = present_get_primary();
    const pf::Rect r = pointer_get_rect();
    if (!screen || !pointer_frame || r.width() != pointer_frame->width() || r.height() != pointer_frame->height()) return;
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x) {
            const std::uint16_t want = dd_get_pixel(pointer_frame.get(), x, y);
            if (want == 0) continue;
            ++seen.pointer_pixels;
            seen.pointer_matches += dd_get_pixel(screen, r.left + x, r.top + y) == want;
        }
}

void watch_frame(int frame) {
    if (frame == 2) {
        mouse_set_pos(kClickAt);
        mouse_queue_push(MOUSE_LEFT_DOWN);
    }
    if (!seen.clicked && game_get_mouse_state()[2] == MOUSE_LEFT_DOWN) {
        seen.clicked = true;
        seen.voices_at_click = snd_voices_playing(registered_slot(kDownSound));
        seen.effect_name = maineff_get_name(kEffMouseDown);
    }
    if (frame == 6) {
        compare_pointer();
        game_request_quit();
    }
}

// The bottom panel is not built; in its place the test's panel plays the press sound
// when the left button goes down, as the panel's buttons do.
std::int32_t pressing_panel(pf::DdSurface*, const GameMouseRecord& mouse, int) {
    if (mouse[2] == MOUSE_LEFT_DOWN) maineff_play_down();
    return 0;
}

class GameSettingsPlayTest : public testkit::SamplePlayTest {
protected:
    void SetUp() override {
        SamplePlayTest::SetUp();
        make_sample_with_resources();
        seen = PlaySeen{};
    }
    void TearDown() override {
        pointer_frame = nullptr;
        SamplePlayTest::TearDown();
    }
    std::string full(const char* stored) const {
        std::string p = (project() / stored).string();
        for (char& c : p)
            if (c == '/') c = '\\';
        return p;
    }
    void pick_and_save(const char* caption, void (*open)(pf::Hwnd), int pick_button, int save_button,
                       const char* file) {
        bool seen_dialog = false;
        testkit::when_window(caption, [&](pf::Hwnd dlg) {
            seen_dialog = true;
            testkit::answer_open(full(file));
            EXPECT_TRUE(pf::act_click_id(dlg, pick_button));
            EXPECT_TRUE(pf::act_click_id(dlg, save_button));
        });
        open(pf::kNoWindow);
        EXPECT_TRUE(seen_dialog) << testkit::utf8(caption);
    }
};

TEST_F(GameSettingsPlayTest, a_registered_sound_plays_on_a_click_and_the_pointer_shows_its_sprite) {
    pick_and_save("효과음(WAV) 등록", sndreg_open, kSndregFirstPickButton + kEffMouseDown, kSndregSaveButton, kDownSound);
    pick_and_save("스프라이트 등록", sprreg_open, kSprregFirstPickButton, kSprregSaveButton, kPointerSprite);
    ASSERT_EQ(testkit::boxes().size(), 2u);  // the two file boxes, nothing else

    pointer_frame = spr_load_first_frame(field_get_ddraw(), kPointerSprite, surf_create_cleared);
    ASSERT_TRUE(pointer_frame);
    ASSERT_EQ(mad_load("field1.mad"), 1);
    ASSERT_EQ(game_place_env_player(), 1);
    game_hooks().panel_load = [](pf::DdDisplay*, const char*, CreateSurfaceFn) { return 1; };
    game_hooks().panel_frame = pressing_panel;
    game_hooks().after_frame = watch_frame;
    ASSERT_EQ(game_run_test_play(window), 1);

    EXPECT_EQ(seen.effect_name, kDownSound);
    ASSERT_TRUE(seen.clicked) << "the click never reached the play";
    EXPECT_EQ(seen.voices_at_click, 1);
    EXPECT_GT(seen.pointer_pixels, 100);
    EXPECT_EQ(seen.pointer_matches, seen.pointer_pixels);
}

}  // namespace
