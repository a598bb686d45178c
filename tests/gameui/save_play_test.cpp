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
#include "tests/gameui/save_play_fixture.h"
#include "tests/testkit/sample_play.h"
#include "tests/testkit/ui.h"

#ifdef QV_MAKE_SAMPLE_PROGRAM
namespace {

using uitest::kPanelLoad;
using uitest::kPanelSave;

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

void save_screen_frame(int f) {
    const uitest::SaveScreenUse use = play.step == Step::saving    ? uitest::SaveScreenUse::saving
                                      : play.step == Step::loading ? uitest::SaveScreenUse::loading
                                                                   : uitest::SaveScreenUse::other;
    drive_save_screen(f, use, "slot1", play.file_written, [] { play.saved = world_now(); });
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
        if (uitest::click_over_frames(in_step, 3, kPanelSave)) next(Step::saving);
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
        if (uitest::click_over_frames(in_step, 32, kPanelLoad)) next(Step::loading);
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

class SavePlayTest : public uitest::SamplePanelSaveTest {
protected:
    void SetUp() override {
        SamplePanelSaveTest::SetUp();
        play = Play{};
    }
};

TEST_F(SavePlayTest, save_walk_drink_the_potion_and_load_brings_place_inventory_and_gold_back) {
    ASSERT_NO_FATAL_FAILURE(open_field1());
    fchar_table[static_cast<std::size_t>(field_get_player())].party_member = 1;
    ASSERT_EQ(run_play(game_frame, save_screen_frame), 1);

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
