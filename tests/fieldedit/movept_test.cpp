// Move and arrival points: their two sections of the field file, the point tools with the
// mouse and dialogs 187 to 190, the checks, and on the sample a move point to the second
// field's arrival point that test play steps on.
#include "fieldedit/movept.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>

#include "fieldedit/area_edit.h"
#include "fieldedit/fieldedit.h"
#include "fieldedit/fsettings.h"
#include "fieldedit/maded_map.h"
#include "fieldedit/maded_play.h"
#include "fieldedit/mapsrc.h"
#include "platform/dinput.h"
#include "runtime/flink_move.h"
#include "runtime/game.h"
#include "runtime/mad.h"
#include "runtime/sinreg.h"
#include "tests/runtime/sample_fixture.h"
#include "tests/fieldedit/fe_fixture.h"

namespace {

using fetest::FieldEditTest;

std::string read_file(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::int32_t i32_at(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + i])) << (8 * i);
    return static_cast<std::int32_t>(v);
}

const char* picked_keyword() { return "DOWN-WALK"; }

class PointsTest : public FieldEditTest {
protected:
    void SetUp() override {
        FieldEditTest::SetUp();
        movept_install();
        maded_hooks().ckey_pick = picked_keyword;
        open();
        movept_state() = MovePointState{};
        pf::send_message(maded.window, pf::WM_COMMAND, kMadCmdModePoints, 0);
    }
    // The right button in point mode opens dialog 187, whose tool radio ends it.
    void choose_tool(int tool) {
        testkit::when_window(kMoveToolsTitle, [tool](pf::Hwnd d) { pf::act_click_id(d, tool); });
        pf::inject_mouse_button(cell_point(1, 1), 1, true);
        pf::inject_mouse_button(cell_point(1, 1), 1, false);
        testkit::pump();
        ASSERT_EQ(movept_state().tool, tool);
    }
    // Writes a field whose arrival points carry the names given.
    void write_target(const std::string& file, const std::vector<std::string>& names) {
        const auto saved = field_model.arrivals;
        field_model.arrivals = {};
        for (std::size_t i = 0; i < names.size(); ++i)
            field_model.arrivals[i] = ArrivalPoint{1, {0, 0, 16, 16}, names[i], "UP-WALK"};
        paint_cell(0, 0, fetest::kRed);
        ASSERT_EQ(mad_write(file.c_str()), 1);
        field_model.arrivals = saved;
    }
};

// A label below a character standing on a point goes down past the point's two lines of
// texts when it would meet them, and stays where it is otherwise or while they are hidden.
TEST_F(PointsTest, a_label_below_a_point_goes_down_past_its_texts) {
    field_model.arrivals[0] = ArrivalPoint{1, {320, 224, 336, 240}, "start", "DOWN-WALK"};
    field_model.moves[1] = MovePoint{1, 0, {400, 100, 432, 164}, "field2.mad", "start"};
    struct Case {
        int x, top, width;
        int show_moves, show_arrivals;
        int expected;
    };
    const Case cases[] = {
        {312, 243, 32, 1, 1, 272},  // the player's frame on the start point: below "DOWN-WALK"
        {312, 236, 32, 1, 1, 272},  // reaching into the name's line from above
        {312, 272, 32, 1, 1, 272},  // already below both lines
        {312, 200, 32, 1, 1, 200},  // above the point's texts
        {250, 243, 32, 1, 1, 243},  // left of them (they start at the box's left)
        {400, 243, 32, 1, 1, 243},  // right of "DOWN-WALK" (9 bytes from 320)
        {312, 243, 32, 1, 0, 243},  // arrival points hidden
        {380, 170, 32, 1, 1, 196},  // under the move point's box: below "start"
        {380, 170, 32, 0, 1, 170},  // move points hidden
    };
    for (const Case& c : cases) {
        movept_state().show_moves = c.show_moves;
        movept_state().show_arrivals = c.show_arrivals;
        EXPECT_EQ(movept_label_top_clear_of_points(c.x, c.top, c.width), c.expected) << c.x << "," << c.top;
    }
    // A second point right under the first one's texts: the label goes past both.
    field_model.arrivals[2] = ArrivalPoint{1, {320, 272, 336, 288}, "well", "UP-WALK"};
    movept_state().show_moves = movept_state().show_arrivals = 1;
    EXPECT_EQ(movept_label_top_clear_of_points(312, 243, 32), 272);
    field_model.arrivals[2].rect = {320, 256, 336, 272};
    EXPECT_EQ(movept_label_top_clear_of_points(312, 243, 32), 304);
}

TEST_F(PointsTest, the_sections_number_points_afresh_and_keep_inner_and_left_in_one_word) {
    paint_cell(0, 0, fetest::kRed);
    field_model.moves[3] = MovePoint{1, 1, {320, 32, 352, 64}, "b.mad", "gate"};
    field_model.moves[7] = MovePoint{1, 5, {64, 80, 48, 96}, "c.mad", "door"};  // drawn right to left
    ASSERT_EQ(mad_write("points.mad"), 1);
    std::string bytes = read_file("points.mad");
    // magic 8, four empty environment fields 16, size 8, no arrival points 4, two moves 4.
    EXPECT_EQ(i32_at(bytes, 36), 2);
    EXPECT_EQ(i32_at(bytes, 40), 65536 + 320);
    const std::size_t second = 40 + 16 + 4 + 5 + 4 + 4;
    EXPECT_EQ(i32_at(bytes, second), 65536 + 64);  // an inner flag other than 0 is stored as 1

    // The other sections of the settings come back byte for byte too.
    field_model.env.music = "bgm\\a.wav";
    field_model.env.player_package = "hero\\hero.chp";
    field_model.env.battle_interval_s = 45;
    field_model.links = FieldLinks{"u.mad", "", "l.mad", "r.mad"};
    field_model.shadow = ShadowSetting{-1, 31};
    ASSERT_EQ(mad_write("points.mad"), 1);
    bytes = read_file("points.mad");

    maded_set_dirty(0);
    ASSERT_EQ(maded_load_path("points.mad"), 1);
    EXPECT_EQ(field_model.moves[0].rect.left, 320);
    EXPECT_EQ(field_model.moves[0].inner, 1);
    EXPECT_EQ(field_model.moves[0].target_arrival, "gate");
    EXPECT_EQ(field_model.moves[1].target_field, "c.mad");
    EXPECT_EQ(field_model.moves[3].used, 0);
    EXPECT_EQ(field_model.links.left, "l.mad");
    EXPECT_EQ(field_model.shadow.direction, -1);
    ASSERT_EQ(mad_write("again.mad"), 1);
    EXPECT_EQ(read_file("again.mad"), bytes);

    // The field check keeps the one drawn right to left and drops one wider than the field.
    field_model.moves[2] = MovePoint{1, 0, {0, 0, 40 * 16 + 16, 16}, "d.mad", "x"};
    field_model.arrivals[4] = ArrivalPoint{1, {0, 0, 32, 16}, "wide", "UP-WALK"};
    movept_check_moves();
    movept_check_arrivals();
    EXPECT_EQ(field_model.moves[1].used, 1);
    EXPECT_EQ(field_model.moves[2].used, 0);
    EXPECT_EQ(field_model.arrivals[4].used, 0);
}

TEST_F(PointsTest, a_dragged_move_point_takes_its_target_field_and_arrival_from_dialogs_188_and_190) {
    write_target("target.mad", {"north", "south"});
    choose_tool(kPointAddMove);
    testkit::when_window(kMovePointTitle, [&](pf::Hwnd d) {
        testkit::when_window(kArrivalListTitle, [&](pf::Hwnd list) {
            EXPECT_EQ(pf::get_dlg_item_text(list, kListFirstName + 1), "south");
            EXPECT_EQ(pf::get_dlg_item_text(list, kListFirstName + 2), "");
            pf::act_click_id(list, kListFirstButton + 2);  // an empty row does nothing
            pf::act_click_id(list, kListFirstButton + 1);
            pf::act_click_id(list, kListOk);
        });
        testkit::answer_open(testkit::system_path((project() / "target.mad").string()));
        pf::act_click_id(d, kMoveChooseField);
        EXPECT_EQ(pf::get_dlg_item_text(d, kMoveArrival), "south");
        pf::act_click_id(d, kMoveOkButton);
    });
    stroke({{4, 3}, {5, 4}, {6, 5}});
    const MovePoint& m = field_model.moves[0];
    ASSERT_EQ(m.used, 1);
    EXPECT_EQ(m.rect.left, 64);
    EXPECT_EQ(m.rect.top, 48);
    EXPECT_EQ(m.rect.right, 7 * 16);
    EXPECT_EQ(m.rect.bottom, 6 * 16);
    EXPECT_EQ(m.target_field, "target.mad");
    EXPECT_EQ(m.target_arrival, "south");

    // A target that is no field file says so; a point left without its arrival goes.
    std::ofstream("junk.mad") << "not a field";
    testkit::when_window(kMovePointTitle, [&](pf::Hwnd d) {
        testkit::answer_open(testkit::system_path((project() / "junk.mad").string()));
        testkit::answer_message(pf::IDOK);
        pf::act_click_id(d, kMoveChooseField);
        pf::act_click_id(d, kMoveOkButton);
    });
    stroke({{10, 10}});
    EXPECT_TRUE(said(kTargetUnreadable));
    EXPECT_EQ(field_model.moves[1].used, 0);

    // A full table refuses.
    for (MovePoint& p : field_model.moves) p.used = 1;
    testkit::answer_message(pf::IDOK);
    stroke({{12, 12}});
    EXPECT_TRUE(said(kMovePointsFull));
}

TEST_F(PointsTest, arrival_points_need_a_name_and_a_keyword_and_a_name_of_their_own) {
    choose_tool(kPointAddArrival);
    struct Case {
        const char* name;
        bool keyword;
        bool kept;
    };
    const Case cases[] = {{"east", true, true}, {"", true, false}, {"west", false, false}, {"east", true, false}};
    int col = 2;
    for (const Case& c : cases) {
        testkit::when_window(kArrivalTitle, [&](pf::Hwnd d) {
            pf::set_window_text(pf::get_dlg_item(d, kArrivalName), c.name);
            if (c.keyword) pf::act_click_id(d, kArrivalChooseKeyword);
            pf::act_click_id(d, kArrivalOk);
        });
        if (std::string(c.name) == "east" && !c.kept) testkit::answer_message(pf::IDOK);
        stroke({{col, 2}});
        EXPECT_EQ(movept_arrival_at(col * 16 + 8, 40), c.kept ? 0 : -1) << c.name << " " << c.keyword;
        col += 2;
    }
    EXPECT_TRUE(said(kArrivalDuplicate));
    EXPECT_EQ(field_model.arrivals[0].keyword, "DOWN-WALK");

    // Two overlapping arrival points are asked about one after the other.
    field_model.arrivals[1] = ArrivalPoint{1, {32, 32, 48, 48}, "over", "UP-WALK"};
    choose_tool(kPointDeleteArrival);
    testkit::answer_message(pf::IDNO);
    testkit::answer_message(pf::IDYES);
    stroke({{2, 2}});
    EXPECT_EQ(field_model.arrivals[0].used, 1);
    EXPECT_EQ(field_model.arrivals[1].used, 0);
}

TEST_F(PointsTest, a_move_point_is_hit_less_the_view_offset_and_a_missing_arrival_is_said) {
    write_target("t.mad", {"a"});
    field_model.moves[0] = MovePoint{1, 0, {100, 100, 132, 132}, "t.mad", "a"};
    field_model.moves[1] = MovePoint{1, 0, {200, 100, 232, 132}, "t.mad", "nobody"};
    EXPECT_EQ(flink_check_move_points(80, 80, 20, 20), 1);    // 100 - 20: the corner counts
    EXPECT_EQ(flink_check_move_points(113, 80, 20, 20), 0);   // one past the right edge
    EXPECT_TRUE(box_texts().empty());
    testkit::answer_message(pf::IDOK);
    EXPECT_EQ(flink_check_move_points(210, 110, 0, 0), 0);
    EXPECT_TRUE(said(kFlinkMissing));
}

// The sample's first field gets a move point on the hero's way right to the second
// field's start, a script area and a battle list, and is saved; test play walks onto the
// point and goes on in the second field.
class SampleMoveTest : public FieldEditTest {
protected:
    void SetUp() override {
        FieldEditTest::SetUp();
        game_hooks_reset();
        game_set_speed(100);
        rttest::make_sample_project(project());
        fieldedit_install();
        maded_play_install();
        open();
        ASSERT_EQ(maded_load_path("field1.mad"), 1);
    }
    void TearDown() override {
        game_hooks_reset();
        app_register_editor(AppEditor::mapsrc, {});
        app_register_editor(AppEditor::mapcom, {});
        app_hooks().mapsrc_ask_save = nullptr;
        app_hooks().mapsrc_set_changed = nullptr;
        mapsrc_hooks() = MapSrcHooks{};
        maded_paste_source() = MapPasteSource{};
        sinreg_clear();
        FieldEditTest::TearDown();
    }
};

struct Walk {
    int frames = 0;
    std::string field;
};
Walk walk;

TEST_F(SampleMoveTest, a_saved_move_point_area_and_battle_list_and_test_play_steps_on_to_the_second_field) {
    pf::send_message(maded.window, pf::WM_COMMAND, kMadCmdModePoints, 0);
    testkit::when_window(kMoveToolsTitle, [](pf::Hwnd d) { pf::act_click_id(d, kPointAddMove); });
    pf::inject_mouse_button(cell_point(1, 1), 1, true);
    testkit::pump();
    testkit::when_window(kMovePointTitle, [&](pf::Hwnd d) {
        testkit::when_window(kArrivalListTitle, [](pf::Hwnd list) {
            pf::act_click_id(list, kListFirstButton);
            pf::act_click_id(list, kListOk);
        });
        testkit::answer_open(testkit::system_path((project() / "field2.mad").string()));
        pf::act_click_id(d, kMoveChooseField);
        pf::act_click_id(d, kMoveOkButton);
    });
    // Cells of the dirt path just right of the hero's start (304..336, 224..256).
    stroke({{21, 13}, {22, 16}});
    ASSERT_EQ(field_model.moves[0].used, 1);
    EXPECT_EQ(field_model.moves[0].target_arrival, "start");

    // A script area in the field's top corner (after the sample's own, areas 0 and 1), and a battle
    // list through its dialog.
    std::ofstream(project() / "corner.scr", std::ios::binary) << std::string(4, '\0');
    std::ofstream(project() / "wolves.jen") << "x";
    pf::send_message(maded.window, pf::WM_COMMAND, kMadCmdModeAreas, 0);
    testkit::when_window(kAreaTitle, [&](pf::Hwnd d) {
        testkit::answer_open(testkit::system_path((project() / "corner.scr").string()));
        pf::act_click_id(d, kAreaChooseScript);
        pf::act_click_id(d, kAreaOk);
    });
    stroke({{2, 2}, {5, 4}});
    ASSERT_EQ(field_model.areas[2].used, 1);
    EXPECT_EQ(field_model.areas[2].script, "corner.scr");
    static BattleNames saved_list;
    fbattle_store().write = [](const char*, const BattleNames& names) {
        saved_list = names;
        return 1;
    };
    testkit::when_window(kBattleListTitle, [&](pf::Hwnd d) {
        testkit::answer_open(testkit::system_path((project() / "wolves.jen").string()));
        pf::act_click_id(d, kBattleFirstEdit + 1);
        pf::act_click_id(d, kBattleSave);
    });
    pf::send_message(maded.window, pf::WM_COMMAND, kMadCmdBattles, 0);
    EXPECT_EQ(saved_list[0], "wolves.jen");
    fbattle_store() = FbattleStore{};

    pf::send_message(maded.window, pf::WM_COMMAND, kMadCmdSave, 0);
    EXPECT_EQ(maded_is_dirty(), 0);
    maded_set_dirty(0);
    ASSERT_EQ(maded_load_path("field1.mad"), 1);  // what test play reads: the saved file
    EXPECT_EQ(field_model.moves[0].target_field, "field2.mad");
    EXPECT_EQ(field_model.areas[2].script, "corner.scr");

    walk = Walk{};
    game_hooks().after_frame = [](int frame) {
        walk.frames = frame + 1;
        if (frame == 2) pf::input_key(pf::SC_RIGHT, true);
        walk.field = mad_get_path();
        if (walk.field == "field2.mad" || frame > 200) {
            pf::input_key(pf::SC_RIGHT, false);
            game_request_quit();
        }
    };
    pf::send_message(maded.window, pf::WM_COMMAND, kMadCmdRun, 0);
    EXPECT_EQ(walk.field, "field2.mad") << walk.frames << " frames";
    // The editor holds the field it was editing (40 x 30 cells), with its file name.
    std::int32_t w = 0, h = 0;
    fsize_get(w, h);
    EXPECT_EQ(w, 40);
    EXPECT_STREQ(mad_get_path(), "field1.mad");
    EXPECT_EQ(field_model.moves[0].used, 1);
}

}  // namespace
