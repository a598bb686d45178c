// Field objects during play: the animation modes and their timing, straight-line
// movement, the event trigger from the player's touch to its one-time item, conditions,
// showing and hiding by keyword (also for fields not loaded yet), the visibility kept per
// field, the wall cells that block characters, the run state a play leaves behind, and
// placements without a definition or in full tables.
#include "runtime/fobj_run.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/chartype.h"
#include "runtime/clip.h"
#include "runtime/fchar.h"
#include "runtime/field.h"
#include "runtime/fmove.h"
#include "runtime/game.h"
#include "runtime/osc.h"
#include "media/dd.h"
#include "media/surf.h"
#include "platform/file.h"
#include "runtime/depth.h"
#include "runtime/fmotion.h"
#include "runtime/inv.h"
#include "runtime/item.h"
#include "runtime/progress.h"
#include "runtime/script.h"
#include "tests/runtime/field_fixture.h"
#include "tests/testkit/testkit.h"

namespace {

constexpr int kEventKey = 28;
constexpr int kActionClip = 3, kActionLinkClip = 4, kOtherClip = 5;
constexpr const char* kAction = "OPEN";
constexpr pf::Rect kCell{100, 100, 116, 116};  // a wall cell on the screen
int g_key = 0;
constexpr const char* kPotion = "potion.itm";
constexpr const char* kKey = "key.itm";

// Units of the item file the party carries.
int carried(const char* file) {
    const int slot = inv_find_file(file);
    return slot < 0 ? 0 : inv_table[static_cast<std::size_t>(slot)].carried;
}

class FobjRunTest : public testkit::HostTest {
protected:
    void SetUp() override {
        testkit::HostTest::SetUp();
        reset_everything();
        move_hooks().event_key = [] { return kEventKey; };
        move_hooks().frame_key = [] { return g_key; };
        for (const char* file : {kPotion, kKey, "lamp.itm"}) {
            ItemRecord r;
            item_record_init(r);
            r.name = file;
            ASSERT_TRUE(item_save(file, r, {}));
        }
    }
    void TearDown() override {
        reset_everything();
        testkit::HostTest::TearDown();
    }
    void reset_everything() {
        fobj_reset_all();
        fobj_build_active_list();
        fobj_clear_pending();
        block_list_clear();
        inv_reset();
        move_hooks_reset();
        game_free_progress();
        game_camera() = GameCamera{};
        chartype_table[0] = CharType{};
        fchar_table_init();
        clip_table_init();
        field_model_clear();
        field_model.player = kNoPlayer;
        fchar_store_player_touch(kNoPlayer);
        g_key = 0;
        scr_reset_state();
        scr_clear_lines();
    }

    // A definition of frames 32 x 32 frames (2 x 2 cells) in the mode; the first cell of
    // frame 0 carries the sound text.
    OscObject* make_def(int frames, std::uint8_t mode, int ms = 100, const std::string& sound = "") {
        auto d = std::make_unique<OscObject>();
        d->header.kind = frames > 1 ? kOscAnimation : kOscSingle;
        d->header.anim_mode = mode;
        d->header.frame_count = frames;
        d->header.ms_per_frame = ms;
        d->header.width = d->header.height = 32;
        for (int f = 0; f < frames; ++f) {
            OscFrame fr;
            fr.rows = fr.cols = 2;
            fr.levels = {1, 2};
            fr.cells.resize(4);
            d->frames.push_back(std::move(fr));
        }
        if (frames > 0) d->frames[0].cells[1].wav = sound;
        defs.push_back(std::move(d));
        return defs.back().get();
    }
    OscObject* make_moving(int step_x, int step_y) {
        OscObject* d = make_def(1, kOscRepeat);
        d->moving = 1;
        d->step_x = step_x;
        d->step_y = step_y;
        return d;
    }
    static FieldObject& place(int slot, OscObject* def, int x, int y, const std::string& keyword = "") {
        return rttest::place_object(slot, def, x, y, keyword);
    }
    // An item-gain event object at (100, 100) that opens over three frames on the action.
    FieldObject& item_object(int slot = 0) {
        FieldObject& o = place(slot, make_def(3, kOscEventMode, 100, "7"), 100, 100, "chest");
        o.event_kind = kFobjEventItem;
        o.action_keyword = kAction;
        o.item_file = kPotion;
        return o;
    }
    // The player at (x, y) with a 20 x 40 box above its foot, playing the clip.
    static void player_at(int x, int y, int clip = kActionClip) {
        CharType& t = chartype_table[0];
        t.used = 1;
        t.kind = t.run_kind = kCharKindPlayer;
        t.box_x = -10;
        t.box_y = -40;
        t.box_w = 20;
        t.box_h = 40;
        t.keywords = {{kAction, 0, 0, kActionClip}, {"WAIT", 0, 0, kOtherClip}};
        for (int c : {kActionClip, kActionLinkClip, kOtherClip}) clip_table[c].used = 1;
        clip_table[kActionClip].link = kActionLinkClip;
        Fchar& c = fchar_table[0];
        c.used = c.shown = 1;
        c.type = 0;
        c.x = x;
        c.y = y;
        c.clip = clip;
        field_model.player = 0;
        fchar_store_player_touch(0);
    }
    static ProgressRecord& start_play(const char* field = "field1.mad") {
        game_create_progress();
        progress_enter_map(*game_progress(), field);
        return *game_progress();
    }
    // Steps every active placement once at now, as a frame does (movement, then the
    // rest after the drawing).
    static void frame(std::uint32_t now) {
        for (int i = 0; i < fobj_active_count; ++i) {
            fobj_step_move(i);
            fobj_step_anim(i, now);
        }
    }
    // Frames every 101 ms from start, each after its step is due; the frames seen.
    static std::vector<int> frames_seen(FieldObject& o, int steps) {
        std::vector<int> seen;
        for (int s = 1; s <= steps; ++s) {
            frame(static_cast<std::uint32_t>(101 * s));
            seen.push_back(o.frame);
        }
        return seen;
    }

    std::vector<std::unique_ptr<OscObject>> defs;
};

// ---- animation ------------------------------------------------------------------------

TEST_F(FobjRunTest, animation_modes_step_through_their_frames) {
    struct Case {
        const char* name;
        std::uint8_t mode;
        int frames;
        std::vector<int> expected;
    };
    const std::vector<Case> cases = {
        {"back and forth over three", kOscPingPong, 3, {1, 2, 1, 0, 1, 2, 1}},
        {"back and forth over two", kOscPingPong, 2, {1, 0, 1, 0}},
        {"back and forth over one stays", kOscPingPong, 1, {0, 0, 0}},
        {"loop", kOscRepeat, 3, {1, 2, 0, 1}},
        {"loop over one", kOscRepeat, 1, {0, 0}},
        {"once", kOscOnce, 3, {1, 2, 2, 2}},
        {"event object idle", kOscEventMode, 3, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fobj_reset_all();
        FieldObject& o = place(5, make_def(c.frames, c.mode), 0, 0);
        fobj_build_active_list();
        fobj_reset_anim(0);
        EXPECT_EQ(frames_seen(o, static_cast<int>(c.expected.size())), c.expected);
    }
}

TEST_F(FobjRunTest, a_step_waits_for_more_than_the_frame_time_and_marks_the_sounding_drawing) {
    FieldObject& o = place(0, make_def(4, kOscRepeat, 100), 0, 0);
    fobj_build_active_list();
    fobj_reset_anim(1000);
    EXPECT_EQ(o.draws_since_step, 0);
    frame(1050);
    EXPECT_EQ(o.frame, 0);
    EXPECT_EQ(o.draws_since_step, 1);  // the next drawing is silent
    frame(1100);                       // exactly the frame time: not yet
    EXPECT_EQ(o.frame, 0);
    EXPECT_EQ(o.draws_since_step, 2);
    frame(1101);
    EXPECT_EQ(o.frame, 1);
    EXPECT_EQ(o.draws_since_step, 0);  // a new frame: its first drawing sounds
    EXPECT_EQ(o.last_step_ms, 1101u);
}

TEST_F(FobjRunTest, a_frame_index_outside_its_definition_draws_a_frame_that_exists) {
    FieldObject& o = place(0, make_def(3, kOscRepeat), 0, 0);
    o.frame = 7;
    EXPECT_EQ(fobj_current_frame(o), &o.def->frames[2]);
    o.frame = -3;
    EXPECT_EQ(fobj_current_frame(o), &o.def->frames[0]);
    o.def->frames.clear();
    EXPECT_EQ(fobj_current_frame(o), nullptr);
}

// ---- movement -------------------------------------------------------------------------

TEST_F(FobjRunTest, a_moving_object_crosses_the_field_and_comes_back_to_its_start) {
    game_camera().width = 640 - 16;  // a 640-pixel field
    game_camera().height = 480;
    FieldObject& o = place(0, make_moving(2, 0), 10, 50);
    fobj_build_active_list();
    int back_at = -1;
    for (int f = 1; f < 1000 && back_at < 0; ++f) {
        const int before = o.x;
        frame(0);
        if (o.x < before) back_at = before + 2;
    }
    EXPECT_EQ(back_at, 726);  // the first x of its steps past the field's width plus 84
    EXPECT_EQ(o.x, 10);
    EXPECT_EQ(o.y, 50);
}

TEST_F(FobjRunTest, moving_objects_come_back_past_each_edge) {
    struct Case {
        const char* name;
        int step_x, step_y, x, y;
        int steps_to_return;  // frames until the object is at its start again
    };
    game_camera().width = 624;
    game_camera().height = 480;
    const std::vector<Case> cases = {
        {"left", -4, 0, 0, 0, 161},          // x -644 < -640
        {"down", 0, 5, 0, 500, 17},          // y 585 > 580
        {"up", 0, -8, 0, 0, 61},             // y -488 < -480
        {"right and down, right first", 10, 1, 700, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fobj_reset_all();
        FieldObject& o = place(0, make_moving(c.step_x, c.step_y), c.x, c.y);
        fobj_build_active_list();
        int returned = -1;
        for (int f = 1; f <= 1000 && returned < 0; ++f) {
            frame(0);
            if (o.x == c.x && o.y == c.y) returned = f;
        }
        EXPECT_EQ(returned, c.steps_to_return);
    }
}

TEST_F(FobjRunTest, a_placement_moving_against_its_definition_still_comes_back) {
    game_camera().height = 480;
    FieldObject& o = place(0, make_moving(0, 2), 0, 0);  // the definition moves down
    o.step_y = -6;                                       // the placement was set to move up
    fobj_build_active_list();
    int returned = -1;
    for (int f = 1; f <= 1000 && returned < 0; ++f) {
        frame(0);
        if (o.y == 0) returned = f;
    }
    EXPECT_EQ(returned, 81);  // y -486 < -480
}

TEST_F(FobjRunTest, positions_are_kept_for_the_play_and_put_back_after_it) {
    FieldObject& shown = place(0, make_moving(3, 0), 200, 40);
    shown.start_x = 0;
    shown.start_y = 40;
    FieldObject& hidden = place(1, make_moving(3, 0), 300, 60);
    hidden.start_x = 5;
    hidden.play_hidden = 1;
    FieldObject& still = place(2, make_def(1, kOscRepeat), 70, 80);
    fobj_build_active_list();
    fobj_save_positions();
    EXPECT_EQ(shown.x, 0);  // the play starts at the start position
    frame(0);
    frame(0);
    EXPECT_EQ(shown.x, 6);
    hidden.play_hidden = 0;  // shown during the play
    fobj_build_active_list();
    frame(0);
    fobj_restore_positions();
    EXPECT_EQ(shown.x, 200);
    EXPECT_EQ(shown.y, 40);
    EXPECT_EQ(hidden.x, 300);
    EXPECT_EQ(hidden.y, 60);
    EXPECT_EQ(still.x, 70);
}

// ---- triggers -------------------------------------------------------------------------

TEST_F(FobjRunTest, touching_with_the_action_and_key_opens_the_object_and_gives_its_item_once) {
    ProgressRecord& progress = start_play();
    FieldObject& o = item_object();
    o.vanish_after_item = 1;
    o.item_script = "after.scr";
    std::string script("\1\0\0\0\3\0\0\0RUN", 11);  // one line
    ASSERT_TRUE(pf::file_write_replace("after.scr", script));
    fobj_build_active_list();
    fobj_reset_anim(0);
    player_at(116, 130);  // foot inside the lower half
    frame(50);
    EXPECT_EQ(o.trigger_state, kFobjIdle);  // no key yet
    g_key = kEventKey;
    frame(60);
    EXPECT_EQ(o.trigger_state, kFobjOpening);
    g_key = 0;
    EXPECT_EQ(frames_seen(o, 3), (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(o.trigger_state, kFobjDone);
    EXPECT_EQ(carried(kPotion), 0);  // the event runs at the next step
    frame(404);
    EXPECT_EQ(carried(kPotion), 1);
    EXPECT_EQ(progress_is_script_run(progress, "after.scr"), 1);
    EXPECT_EQ(scr_state().running, 1);
    EXPECT_EQ(progress_is_keyword_done(progress, "chest"), 1);
    EXPECT_EQ(progress_get_object_present(progress, 0), 0);
    EXPECT_EQ(o.play_hidden, 1);
    EXPECT_EQ(progress_is_object_hidden(progress, 0), 1);  // no game window: recorded at once
    fobj_run_trigger(0);  // the event repeats at later steps; the item does not
    fobj_run_trigger(0);
    EXPECT_EQ(carried(kPotion), 1);
}

TEST_F(FobjRunTest, the_linked_clip_of_the_action_also_touches) {
    start_play();
    FieldObject& o = item_object();
    fobj_build_active_list();
    player_at(116, 130, kActionLinkClip);
    g_key = kEventKey;
    fobj_check_touch(0);
    EXPECT_EQ(o.trigger_state, kFobjOpening);
}

TEST_F(FobjRunTest, a_touch_missing_one_requirement_does_nothing) {
    struct Case {
        const char* name;
        int x, y, clip, key;
        std::string action, cond_keyword, cond_talk, cond_item;
        bool opens;
    };
    const std::vector<Case> cases = {
        {"all met", 116, 130, kActionClip, kEventKey, kAction, "", "", "", true},
        {"another action", 116, 130, kOtherClip, kEventKey, kAction, "", "", "", false},
        {"another key", 116, 130, kActionClip, kEventKey + 1, kAction, "", "", "", false},
        {"no key", 116, 130, kActionClip, 0, kAction, "", "", "", false},
        {"an action the type lacks", 116, 130, kActionClip, kEventKey, "DANCE", "", "", "", false},
        {"no action", 116, 130, kActionClip, kEventKey, "", "", "", "", false},
        {"foot above the lower half", 116, 95, kActionClip, kEventKey, kAction, "", "", "", false},
        {"foot on the lower half's top edge", 116, 116, kActionClip, kEventKey, kAction, "", "", "", true},
        {"beside the object", 140, 130, kActionClip, kEventKey, kAction, "", "", "", false},
        {"keyword not done", 116, 130, kActionClip, kEventKey, kAction, "lever", "", "", false},
        {"keyword done", 116, 130, kActionClip, kEventKey, kAction, "bell", "", "", true},
        {"talk not played", 116, 130, kActionClip, kEventKey, kAction, "", "talk\\old.vtk", "", false},
        {"talk played", 116, 130, kActionClip, kEventKey, kAction, "", "talk\\man.vtk", "", true},
        {"item not carried", 116, 130, kActionClip, kEventKey, kAction, "", "", "lamp.itm", false},
        {"all conditions held", 116, 130, kActionClip, kEventKey, kAction, "bell", "talk\\man.vtk",
         kKey, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_everything();
        move_hooks().event_key = [] { return kEventKey; };
        move_hooks().frame_key = [] { return g_key; };
        inv_add_item(kKey);
        ProgressRecord& p = start_play();
        progress_mark_keyword_done(p, "bell");
        progress_count_talk(p, "talk\\man.vtk");
        FieldObject& o = item_object();
        o.action_keyword = c.action;
        o.cond_keyword = c.cond_keyword;
        o.cond_talk = c.cond_talk;
        o.cond_item = c.cond_item;
        fobj_build_active_list();
        player_at(c.x, c.y, c.clip);
        g_key = c.key;
        fobj_check_touch(0);
        EXPECT_EQ(o.trigger_state, c.opens ? kFobjOpening : kFobjIdle);
    }
}

TEST_F(FobjRunTest, doors_and_stat_objects_mark_their_keyword_and_give_nothing) {
    ProgressRecord& p = start_play();
    FieldObject& door = item_object(0);
    door.event_kind = kFobjEventDoor;
    door.keyword = "gate";
    door.trigger_state = kFobjDone;
    FieldObject& stat = item_object(1);
    stat.event_kind = kFobjEventStat;
    stat.keyword = "statue";
    stat.trigger_state = kFobjDone;
    fobj_build_active_list();
    fobj_run_trigger(0);
    fobj_run_trigger(1);
    EXPECT_EQ(progress_is_keyword_done(p, "gate"), 1);
    EXPECT_EQ(progress_is_keyword_done(p, "statue"), 1);
    EXPECT_EQ(carried(kPotion), 0);
    EXPECT_EQ(progress_get_object_present(p, 0), 1);
    EXPECT_EQ(door.frame, 2);
}

TEST_F(FobjRunTest, an_item_taken_before_shows_its_last_frame_on_the_next_visit_and_gives_nothing) {
    ProgressRecord& p = start_play();
    FieldObject& o = item_object();
    progress_set_object_present(p, 0, 0);  // taken on an earlier visit
    fobj_apply_saved_presence();
    EXPECT_EQ(o.frame, 2);
    EXPECT_EQ(o.trigger_state, kFobjUsedUp);
    fobj_init_runtime();
    EXPECT_EQ(o.trigger_state, kFobjDone);
    EXPECT_EQ(o.frame, 2);
    fobj_build_active_list();
    player_at(116, 130);
    g_key = kEventKey;
    frames_seen(o, 4);
    EXPECT_EQ(o.frame, 2);
    EXPECT_EQ(o.trigger_state, kFobjDone);
    EXPECT_EQ(carried(kPotion), 0);
}

TEST_F(FobjRunTest, a_field_entered_again_starts_idle_unless_its_item_was_taken) {
    FieldObject& opened = item_object(0);
    opened.trigger_state = kFobjOpening;
    opened.frame = 1;
    FieldObject& used = item_object(1);
    used.trigger_state = kFobjUsedUp;
    used.frame = 2;
    fobj_init_runtime();
    EXPECT_EQ(opened.trigger_state, kFobjIdle);
    EXPECT_EQ(opened.frame, 0);
    EXPECT_EQ(used.trigger_state, kFobjDone);
    EXPECT_EQ(used.frame, 2);
    EXPECT_EQ(used.anim_mode, kOscEventMode);
    EXPECT_EQ(used.frame_ms, 100);
}

TEST_F(FobjRunTest, the_touch_sound_is_the_number_of_the_first_sounding_cell_less_one) {
    struct Case {
        const char* text;
        int effect;
    };
    for (const Case& c : std::vector<Case>{{"7", 6}, {"12abc", 11}, {"1", 0}, {"x3", -1}, {"", -1}}) {
        SCOPED_TRACE(c.text);
        fobj_reset_all();
        place(0, make_def(1, kOscEventMode, 100, c.text), 0, 0);
        fobj_build_active_list();
        EXPECT_EQ(fobj_touch_sound(0), c.effect);
    }
}

// ---- show and hide --------------------------------------------------------------------

TEST_F(FobjRunTest, hide_and_show_by_name_change_every_placement_with_the_keyword) {
    ProgressRecord& p = start_play();
    OscObject* d = make_def(1, kOscRepeat);
    place(0, d, 0, 0, "tree");
    place(1, d, 0, 0, "Tree");
    place(2, d, 0, 0, "tree");
    place(3, d, 0, 0, "");
    fobj_build_active_list();
    fobj_hide_by_name("tree");
    EXPECT_EQ(fobj_active_count, 2);
    EXPECT_EQ(fobj_active(0)->slot, 1);  // compared exactly
    EXPECT_EQ(progress_is_object_hidden(p, 0), 1);
    EXPECT_EQ(progress_is_object_hidden(p, 2), 1);
    fobj_hide_by_name("");
    fobj_hide_by_name(nullptr);
    EXPECT_EQ(fobj_active_count, 2);  // the placement without a keyword stays
    EXPECT_STREQ(fobj_pending_hide_name(0), "");
    fobj_show_by_name("tree");
    EXPECT_EQ(fobj_active_count, 4);
    EXPECT_EQ(p.current()->object_states[2], 1);  // recorded shown
}

TEST_F(FobjRunTest, a_keyword_on_no_placement_of_this_field_waits_for_the_field_that_holds_it) {
    ProgressRecord& p = start_play();
    OscObject* d = make_def(1, kOscRepeat);
    place(0, d, 0, 0, "bridge");
    fobj_build_active_list();
    fobj_show_by_name("boat");
    fobj_hide_by_name("rock");
    EXPECT_STREQ(fobj_pending_show_name(0), "boat");
    EXPECT_STREQ(fobj_pending_hide_name(0), "rock");
    // The next field holds both.
    fobj_reset_all();
    place(0, d, 0, 0, "boat").play_hidden = 1;
    place(1, d, 0, 0, "rock");
    fobj_apply_pending_all();
    EXPECT_EQ(fobj_active_count, 1);
    EXPECT_EQ(fobj_active(0)->keyword, "boat");
    EXPECT_STREQ(fobj_pending_show_name(0), "");
    EXPECT_STREQ(fobj_pending_hide_name(0), "");
    EXPECT_EQ(progress_is_object_hidden(p, 1), 1);  // recorded in the play's record
    EXPECT_EQ(p.current()->object_states[0], 1);
}

TEST_F(FobjRunTest, visibility_is_stored_on_the_first_visit_and_loaded_on_later_ones) {
    ProgressRecord& p = start_play("a.mad");
    OscObject* d = make_def(1, kOscRepeat);
    place(0, d, 0, 0, "door").play_hidden = 1;
    place(1, d, 0, 0, "lamp");
    field_sync_visit_state();
    EXPECT_EQ(progress_map_visited(p), 1);
    EXPECT_EQ(progress_is_object_hidden(p, 0), 1);
    EXPECT_EQ(fobj_active_count, 1);
    fobj_hide_by_name("lamp");
    fobj_show_by_name("door");
    // Leaving and entering again: the file's flags give way to what the play recorded.
    progress_enter_map(p, "b.mad");
    progress_enter_map(p, "a.mad");
    fobj_table[0].play_hidden = 1;
    fobj_table[1].play_hidden = 0;
    field_sync_visit_state();
    EXPECT_EQ(fobj_table[0].play_hidden, 0);
    EXPECT_EQ(fobj_table[1].play_hidden, 1);
    EXPECT_EQ(fobj_active_count, 1);
    EXPECT_EQ(fobj_active(0)->slot, 0);
}

TEST_F(FobjRunTest, outside_a_play_show_and_hide_change_the_table_and_record_nothing) {
    place(0, make_def(1, kOscRepeat), 0, 0, "sign");
    fobj_build_active_list();
    fobj_hide_by_name("sign");
    EXPECT_EQ(fobj_active_count, 0);
    field_sync_visit_state();  // no record: nothing happens
    fobj_apply_saved_presence();
    EXPECT_EQ(fobj_table[0].play_hidden, 1);
    EXPECT_EQ(fobj_table[0].trigger_state, kFobjIdle);
}

TEST_F(FobjRunTest, the_run_state_of_the_edited_field_comes_back_after_a_play) {
    FieldObject& a = item_object(0);
    a.play_hidden = 1;
    FieldObject& b = item_object(1);
    b.trigger_state = kFobjDone;
    fobj_backup_run_state();
    a.play_hidden = 0;
    b.trigger_state = kFobjIdle;
    b.play_hidden = 1;
    fobj_restore_run_state();
    EXPECT_EQ(a.play_hidden, 1);
    EXPECT_EQ(b.play_hidden, 0);
    EXPECT_EQ(b.trigger_state, kFobjDone);
}

// ---- blocking -------------------------------------------------------------------------

TEST_F(FobjRunTest, the_frame_drawing_moves_and_animates_the_shown_objects_and_leaves_their_walls) {
    pf::DisplayRef dd = surf_create_dd(pf::kNoWindow);
    pf::SurfaceRef back = dd_create_offscreen(dd.get(), 640, 480);
    depth_set_viewport(640, 480);
    OscObject* wall = make_def(2, kOscRepeat, 100);
    for (OscFrame& f : wall->frames)
        for (OscCell& c : f.cells) c.event = kOscEventWall;
    FieldObject& shown = place(0, wall, 100, 100);
    place(1, wall, 300, 300).play_hidden = 1;
    FieldObject& mover = place(2, make_moving(2, 0), 0, 200);
    fobj_build_active_list();
    fobj_reset_anim(0);
    field_draw_frame(back.get(), 0, 0, 50);
    EXPECT_EQ(block_list_count, 4);  // the shown wall's cells only
    EXPECT_EQ(fobj_blocks_points({110, 110}, {310, 310}), 2);
    EXPECT_EQ(mover.x, 2);
    EXPECT_EQ(shown.frame, 0);
    EXPECT_EQ(shown.draws_since_step, 1);
    field_draw_frame(back.get(), 10, 0, 101);
    EXPECT_EQ(block_list_count, 4);
    EXPECT_EQ(fobj_blocks_points({92, 110}, {125, 110}), 2);  // the walls moved with the view
    EXPECT_EQ(shown.frame, 1);
    EXPECT_EQ(mover.x, 4);
}

TEST_F(FobjRunTest, a_wall_cell_blocks_a_step_by_its_direction_and_the_feet) {
    struct Case {
        const char* name;
        pf::Rect box;  // where the character would stand
        int dx, dy;
        int blocked;
    };
    // One wall cell on the screen at (100, 100) - (116, 116).
    const std::vector<Case> cases = {
        {"feet in the cell", {90, 80, 110, 110}, 0, -4, 1},
        {"feet below the cell", {90, 90, 110, 140}, 0, -4, 0},
        {"feet 16 below the cell's bottom, going up", {90, 92, 110, 132}, 0, -4, 1},
        {"the same going down", {90, 92, 110, 132}, 0, 4, 0},
        {"going down onto the cell's bottom", {90, 76, 110, 116}, 0, 4, 1},
        {"walking left, the cell under the right half", {84, 80, 104, 110}, -4, 0, 0},
        {"walking right, the cell under the right half", {84, 80, 104, 110}, 4, 0, 1},
        {"walking left, the cell under the left half", {110, 80, 130, 110}, -4, 0, 1},
        {"walking, the probe's 16 rows above reach the cell", {90, 117, 110, 130}, 4, 0, 1},
        {"standing, the box below the cell", {90, 117, 110, 130}, 0, 0, 0},
        {"edges touching count", {80, 60, 100, 100}, 0, 0, 1},
        {"beside it", {117, 60, 137, 100}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        block_list_clear();
        block_list_add(0, &kCell);
        EXPECT_EQ(fobj_blocks_move(kNoPlayer, c.box, c.dx, c.dy), c.blocked);
    }
}

TEST_F(FobjRunTest, the_item_hit_flag_names_an_item_object_not_yet_opened) {
    FieldObject& chest = item_object(3);
    place(4, make_def(1, kOscRepeat), 0, 0);
    const pf::Rect box{90, 80, 110, 110};
    struct Case {
        const char* name;
        int slot;
        std::uint8_t state;
        int hit;
    };
    for (const Case& c : std::vector<Case>{{"closed chest", 3, kFobjIdle, 1},
                                           {"opened chest", 3, kFobjDone, 0},
                                           {"plain wall", 4, kFobjIdle, 0}}) {
        SCOPED_TRACE(c.name);
        chest.trigger_state = c.state;
        block_list_clear();
        block_list_add(c.slot, &kCell);
        EXPECT_EQ(fobj_blocks_move(kNoPlayer, box, 0, -4), 1);
        EXPECT_EQ(fobj_hit_item_object(), c.hit);
    }
    block_list_clear();
    EXPECT_EQ(fobj_blocks_move(kNoPlayer, box, 0, -4), 0);
    EXPECT_EQ(fobj_hit_item_object(), 0);  // cleared by every test
}

TEST_F(FobjRunTest, two_point_wall_tests_give_their_codes) {
    const pf::Rect cell{0, 0, 15, 15};
    block_list_add(0, &cell);
    const pf::Point in{5, 5}, edge{15, 15}, out{40, 5};
    struct Case {
        pf::Point a, b;
        int points, points2, bits;
    };
    const std::vector<Case> cases = {
        {in, in, 0, 0, 3}, {out, in, 1, 3, 2}, {in, out, 2, 4, 1}, {out, out, 3, 7, 0}, {edge, out, 2, 4, 1}};
    fobj_install_move_hooks();
    for (const Case& c : cases) {
        EXPECT_EQ(fobj_blocks_points(c.a, c.b), c.points);
        EXPECT_EQ(fobj_blocks_points2(c.a, c.b), c.points2);
        EXPECT_EQ(move_hooks().blocks_points(c.a, c.b), c.bits);  // bit 0 a blocked, bit 1 b blocked
        EXPECT_EQ(move_hooks().blocks_points2(c.a, c.b), c.points2);
    }
}

TEST_F(FobjRunTest, with_no_wall_the_player_is_still_stopped_by_other_characters) {
    player_at(100, 100, kOtherClip);
    Fchar& npc = fchar_table[1];
    npc = fchar_table[0];
    npc.x = 104;
    chartype_table[0].run_kind = kCharKindPlayer;
    pf::Rect box;
    fchar_get_screen_box(0, &box.left);
    EXPECT_EQ(fobj_blocks_move(0, box, 4, 0), fmove_blocks_npcs(0, box, 4, 0));
    EXPECT_EQ(fobj_blocks_move(0, box, 4, 0), 1);
    EXPECT_EQ(fchar_table[0].x, 100);  // the caller takes the step back
}

// ---- placements the run time cannot use -----------------------------------------------

TEST_F(FobjRunTest, a_placement_without_a_definition_is_neither_stepped_nor_drawn) {
    FieldObject& lost = place(0, nullptr, 10, 10, "ghost");
    lost.event_kind = kFobjEventItem;
    place(1, make_def(2, kOscRepeat), 0, 0);
    EXPECT_EQ(fobj_build_active_list(), 1);
    EXPECT_EQ(fobj_active(0)->slot, 1);
    EXPECT_EQ(fobj_active(1), nullptr);
    fobj_reset_anim(0);
    fobj_init_runtime();
    fobj_save_positions();
    fobj_restore_positions();
    fobj_hide_by_name("ghost");
    fobj_show_by_name("ghost");
    EXPECT_EQ(fobj_current_frame(lost), nullptr);
    // Every per-frame call takes an active index and refuses one outside the list.
    pf::Rect r{1, 2, 3, 4};
    for (int index : {-1, 1, kFobjCount}) {
        fobj_step_move(index);
        fobj_step_anim(index, 500);
        fobj_run_trigger(index);
        fobj_check_touch(index);
        EXPECT_EQ(fobj_foot_rect(index, r), 0);
        EXPECT_EQ(fobj_conditions_met(index), 0);
        EXPECT_EQ(fobj_touch_sound(index), -1);
    }
    EXPECT_EQ(r.left, 1);
    EXPECT_EQ(lost.x, 10);
}

TEST_F(FobjRunTest, every_one_of_2000_placements_steps_and_shows_and_hides) {
    start_play();
    OscObject* d = make_def(3, kOscPingPong, 10);
    for (int i = 0; i < kFobjCount; ++i) place(i, d, i, i, i % 2 ? "odd" : "even");
    EXPECT_EQ(fobj_build_active_list(), kFobjCount);
    fobj_reset_anim(0);
    for (int f = 1; f <= 5; ++f) frame(static_cast<std::uint32_t>(11 * f));
    for (const FieldObject& o : fobj_table) ASSERT_EQ(o.frame, 1);  // 1, 2, 1, 0, 1
    fobj_hide_by_name("odd");
    EXPECT_EQ(fobj_active_count, kFobjCount / 2);
    fobj_show_by_name("odd");
    EXPECT_EQ(fobj_active_count, kFobjCount);
}

}  // namespace
