// The sample played through the platform model: the panel's save button opens the save
// screen, a new name is typed and saved; the hero walks, drinks the potion and spends gold;
// the panel's load button and Enter load the save, and on the next frame the hero stands
// where he was saved, with the potion and the gold back.
#include <gtest/gtest.h>

#include <string>

#include "gameui/gameui_hooks.h"
#include "gameui/panel.h"
#include "gameui/save.h"
#include "gameui/savescr.h"
#include "gameui/textin.h"
#include "media/mouse.h"
#include "platform/dinput.h"
#include "platform/file.h"
#include "platform/inject.h"
#include "platform/restpl.h"
#include "platform/wnd.h"
#include "runtime/fchar.h"
#include "runtime/field.h"
#include "runtime/game.h"
#include "runtime/inv.h"
#include "runtime/inv_use.h"
#include "runtime/mad.h"
#include "runtime/party_gold.h"
#include "tests/testkit/sample_play.h"
#include "tests/testkit/ui.h"

#ifdef QV_MAKE_SAMPLE_PROGRAM
namespace {

constexpr pf::Point kPanelSave{528, 452}, kPanelLoad{572, 452};  // the sample panel's buttons 6 and 7

struct World {
    std::int32_t x = 0, y = 0, gold = 0, potions = 0;
    bool operator==(const World&) const = default;
};

World world_now() {
    World w;
    fchar_get_pos(field_get_player(), w.x, w.y);
    w.gold = party_gold_get();
    w.potions = inv_count_by_name("회복약");
    return w;
}

enum class Step { start, saving, walking, loading, loaded, done };
struct Play {
    Step step = Step::start;
    int step_frame = 0;  // the game frame the step began on
    World saved, changed, after;
    bool file_written = false;
};
Play play;

pf::Point centre(int frame) {
    const pf::Rect r = savescr_frame_rect(frame);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void press(pf::Point at) {
    mouse_set_pos(at);
    mouse_queue_push(MOUSE_LEFT_DOWN);
}

void key(std::uint8_t scan) {
    pf::input_key(scan, true);
    pf::input_key(scan, false);
}

// Types the name once the entry is open (typed earlier, the screen's own pump would take it).
void type_when_entry_opens() {
    testkit::at_next_wait([] {
        if (textin_is_active()) pf::inject_chars("slot1\r");
        else type_when_entry_opens();
    });
}

// The save screen: new name "slot1" (typed), then the save button, then Esc.
void save_screen_frame(int f) {
    if (play.step == Step::saving) {
        if (f == 0) press(centre(4));
        if (f == 1) {
            type_when_entry_opens();
            mouse_queue_push(MOUSE_LEFT_UP);
        }
        if (f == 3) {
            play.saved = world_now();
            press(centre(1));
        }
        if (f == 4) mouse_queue_push(MOUSE_LEFT_UP);
        if (f == 6) {
            play.file_written = pf::file_exists("saveload\\slot1.sav");
            key(pf::SC_ESCAPE);
        }
    }
    if (play.step == Step::loading && f == 1) key(pf::SC_RETURN);
    if (f > 200) key(pf::SC_ESCAPE);  // never held open by a failure
}

void game_frame(int frame) {
    const int in_step = frame - play.step_frame;
    auto next = [&](Step s) {
        play.step = s;
        play.step_frame = frame;
    };
    switch (play.step) {
    case Step::start:
        if (in_step == 2) {
            ASSERT_GT(inv_load_new_item("item\\potion.itm"), 0);
            party_gold_add(20);
        }
        if (in_step == 3) press(kPanelSave);
        if (in_step == 4) {
            mouse_queue_push(MOUSE_LEFT_UP);
            next(Step::saving);
        }
        break;
    case Step::saving:
        if (in_step >= 2) {
            pf::input_key(pf::SC_RIGHT, true);
            next(Step::walking);
        }
        break;
    case Step::walking:
        if (in_step == 30) {
            pf::input_key(pf::SC_RIGHT, false);
            for (int slot = 0; slot < INV_SLOTS; ++slot)
                if (inv_is_used(slot) && inv_table[slot].name == "회복약") inv_use_or_equip(field_get_player(), slot);
            party_gold_add(-7);
            play.changed = world_now();
        }
        if (in_step == 32) press(kPanelLoad);
        if (in_step == 33) {
            mouse_queue_push(MOUSE_LEFT_UP);
            next(Step::loading);
        }
        break;
    case Step::loading:
        if (in_step >= 2) {
            play.after = world_now();
            next(Step::loaded);
            game_request_quit();
        }
        break;
    default: break;
    }
    if (frame > 400) game_request_quit();
}

class SavePlayTest : public testkit::SamplePlayTest {
protected:
    void SetUp() override {
        SamplePlayTest::SetUp();
        make_sample_with_resources();
        pf::set_focus(window);
        play = Play{};
    }
    void TearDown() override {
        savescr_hooks() = SaveScreenHooks{};
        textin_clear();
        textin_start_caret(0);  // the caret blinks from the program's start again
        panel_hooks() = PanelHooks{};
        save_clear_pending();
        savescr_reset();
        SamplePlayTest::TearDown();
    }
};

TEST_F(SavePlayTest, save_walk_drink_the_potion_and_load_brings_place_inventory_and_gold_back) {
    ASSERT_EQ(mad_load("field1.mad"), 1);
    ASSERT_EQ(game_place_env_player(), 1);
    fchar_table[static_cast<std::size_t>(field_get_player())].party_member = 1;
    gameui_install_hooks();
    game_hooks().after_frame = game_frame;
    savescr_hooks().frame_drawn = save_screen_frame;
    ASSERT_EQ(game_run_test_play(window), 1);

    ASSERT_EQ(play.step, Step::loaded);
    EXPECT_TRUE(play.file_written);
    EXPECT_EQ(play.saved.potions, 1);
    // The walk, the potion and the gold changed the game...
    EXPECT_NE(play.changed.x, play.saved.x);
    EXPECT_EQ(play.changed.potions, -1);  // none carried
    EXPECT_EQ(play.changed.gold, play.saved.gold - 7);
    // ...and the load put all three back.
    EXPECT_EQ(play.after, play.saved);
}

}  // namespace
#endif
