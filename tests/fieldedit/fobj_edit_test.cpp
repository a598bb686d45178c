// Placements in the field editor: placing and pasting against a full table and the
// field's edges, the hit tests with overlaps and hidden placements, the rectangle delete,
// a smaller field, the event and move-value dialogs, fresh records, and the minimap.
#include "fieldedit/fobj_edit.h"

#include <gtest/gtest.h>

#include "fieldedit/maded_map.h"
#include "fieldedit/maded_undo.h"
#include "runtime/mad.h"
#include "tests/fieldedit/objpanel_fixture.h"

namespace {

using fetest::PanelTest;

class PlacementTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        add(write_object("obj\\one.osc"));          // (0, 0): one cell
        add(write_object("obj\\wide.osc", 2, 3));   // (0, 1): 48 x 32
        add(write_object("obj\\door.osc", 1, 1, kOscEventMode));  // (0, 2)
        add(write_object("obj\\moving.osc", 1, 1, kOscRepeat, 0, 3));  // (0, 3): steps 3 across
        objpanel_select(0, 1);
    }
    static constexpr int kW = 40 * 16, kH = 30 * 16;
};

TEST_F(PlacementTest, placing_and_pasting_follow_the_table_and_the_field_edges) {
    struct Case {
        const char* what;
        int x, y;
        int placed;
    };
    const Case cases[] = {
        {"inside", 32, 48, 1},
        {"right edge met exactly", kW - 48, 0, 1},
        {"one pixel past the right edge", kW - 47, 0, 0},
        {"bottom edge met exactly", 0, kH - 32, 1},
        {"one pixel past the bottom edge", 0, kH - 31, 0},
        {"outside the field", kW, 0, 0},
        {"left of the field", -16, 0, 0},
    };
    for (const Case& c : cases) {
        fobj_reset_all();
        EXPECT_EQ(fobj_place_at_click(pf::kNoWindow, c.x, c.y), c.placed) << c.what;
        EXPECT_EQ(fobj_count(), c.placed) << c.what;
    }

    // A full table: both beep and nothing changes.
    for (int i = 0; i < kFobjCount; ++i) put(i, 0, 0, 0, 0);
    const std::size_t beeps = pf::beep_log().size();
    EXPECT_EQ(fobj_place_at_click(pf::kNoWindow, 64, 64), 0);
    EXPECT_EQ(fobj_place_pasted(64, 64, 0, 0, objpanel_get_object(0, 0), 0), 0);
    EXPECT_EQ(pf::beep_log().size(), beeps + 2);
    EXPECT_EQ(fobj_count(), kFobjCount);
    for (const FieldObject& o : fobj_table) EXPECT_EQ(o.x, 0);
}

TEST_F(PlacementTest, a_new_record_starts_from_the_defaults_and_a_deletion_frees_every_text) {
    FieldObject& old = put(0, 0, 2, 0, 0);
    old.keyword = "gate";
    old.cond_talk = "talk\\a.vtt";
    old.item_script = "a.scr";
    old.event_kind = kFobjEventItem;
    old.play_hidden = 1;
    old.vanish_after_item = 1;
    old.trigger_state = kFobjDone;
    fobj_delete(0);
    EXPECT_TRUE(fobj_table[0].keyword.empty());
    EXPECT_TRUE(fobj_table[0].cond_talk.empty());
    EXPECT_TRUE(fobj_table[0].item_script.empty());
    EXPECT_EQ(fobj_table[0].slot, 0);

    // A record freed without a reset, as a play leaves one, is taken fresh.
    auto stale = [] {
        FieldObject& r = put(0, 0, 2, 0, 0);
        r.keyword = "gate";
        r.event_kind = kFobjEventDoor;
        r.play_hidden = 1;
        r.used = 0;
    };
    auto expect_fresh = [](const char* how) {
        const FieldObject& o = fobj_table[0];
        EXPECT_EQ(o.used, 1) << how;
        EXPECT_EQ(o.x, 16) << how;
        EXPECT_TRUE(o.keyword.empty()) << how;
        EXPECT_EQ(o.event_kind, kFobjEventNone) << how;
        EXPECT_EQ(o.play_hidden, 0) << how;
    };
    stale();
    ASSERT_EQ(fobj_place_at_click(pf::kNoWindow, 16, 16), 1);
    expect_fresh("placed");
    fobj_reset_all();
    put(5, 0, 1, 0, 0);
    stale();
    EXPECT_EQ(fobj_place_pasted(16, 16, 0, 1, objpanel_get_object(0, 1), 4), 0);  // a free source
    ASSERT_EQ(fobj_place_pasted(16, 16, 0, 1, objpanel_get_object(0, 1), 5), 1);
    expect_fresh("pasted");
    fobj_reset_all();

    // A movable object's placement takes its move values.
    objpanel_select(0, 3);
    ASSERT_EQ(fobj_place_at_click(pf::kNoWindow, 0, 0), 1);
    EXPECT_EQ(fobj_table[0].step_x, 3);
}

TEST_F(PlacementTest, hit_tests_take_the_higher_index_and_skip_hidden_placements_but_for_the_show_tool) {
    put(3, 0, 1, 0, 0);  // 48 x 32
    put(7, 0, 0, 32, 16);
    pf::Rect box;
    EXPECT_EQ(fobj_pick_at(32, 16, &box), 7);
    EXPECT_EQ(box, (pf::Rect{32, 16, 48, 32}));
    EXPECT_EQ(fobj_hit_test(48, 32, nullptr, nullptr), 2);  // both right / bottom edges count
    EXPECT_EQ(fobj_hit_test(49, 32, nullptr, nullptr), 0);

    fobj_hide(7);
    EXPECT_EQ(fobj_pick_at(32, 16, nullptr), 3);
    EXPECT_EQ(fobj_is_pickable(7), 0);
    EXPECT_EQ(fobj_get_panel_entry(7, nullptr, nullptr), 0);
    maded.map_tool = 1190;  // "오브젝트 표시" hits it
    EXPECT_EQ(fobj_pick_at(32, 16, nullptr), 7);
    EXPECT_EQ(fobj_is_pickable(7), 1);
    maded.map_tool = 1184;
    fobj_hide_all();
    EXPECT_EQ(fobj_pick_at(0, 0, nullptr), -1);
    fobj_show_all();
    EXPECT_EQ(fobj_pick_at(0, 0, nullptr), 3);

    // Bad indices answer 0 and change nothing.
    for (const int bad : {-1, kFobjCount, 100}) {
        EXPECT_EQ(fobj_hide(bad), 0);
        EXPECT_EQ(fobj_set_pos(bad, 1, 1), 0);
        EXPECT_EQ(fobj_get_box(bad, &box), 0);
        EXPECT_EQ(fobj_delete_ask(pf::kNoWindow, bad), 0);
    }
    EXPECT_EQ(fobj_match_box({0, 0, 100, 100}, nullptr, -1, nullptr, nullptr, nullptr), -1);
}

TEST_F(PlacementTest, the_rectangle_delete_takes_hidden_ones_too_and_the_bounds_count_them) {
    put(0, 0, 0, 0, 0);
    put(1, 0, 0, 64, 0).editor_hidden = 1;
    put(2, 0, 0, 128, 0);
    put(3, 0, 0, 200, 200).editor_hidden = 1;
    maded_paint_view();
    pf::Rect bounds;
    ASSERT_EQ(fobj_get_bounds(&bounds), 1);
    EXPECT_EQ(bounds, (pf::Rect{0, 0, 216, 216}));
    EXPECT_EQ(fobj_delete_in_rect({16, 0, 79, 15}), 1);  // meets only the hidden one at 64
    EXPECT_EQ(fobj_table[1].used, 0);
    EXPECT_EQ(fobj_delete_in_rect({15, 0, 15, 0}), 1);  // the first one's last pixel
    EXPECT_EQ(fobj_count(), 2);
}

TEST_F(PlacementTest, a_smaller_field_drops_the_placements_that_straddle_its_edge) {
    fsize_set(60, 30);
    maded_fit_size();
    put(0, 0, 1, 40 * 16 - 48, 0);  // inside the 40-cell field
    put(1, 0, 1, 40 * 16 - 32, 0);  // straddles it
    put(2, 0, 1, 50 * 16, 0);       // beyond it
    fsize_set(40, 30);
    maded_fit_size();
    EXPECT_EQ(fobj_table[0].used, 1);
    EXPECT_EQ(fobj_table[1].used, 0);
    EXPECT_EQ(fobj_table[2].used, 0);
}

TEST_F(PlacementTest, the_event_tool_takes_only_event_objects_and_the_dialogs_refuse_the_others) {
    put(0, 0, 0, 0, 0);
    put(1, 0, 2, 32, 0);
    put(2, 0, 3, 64, 0).step_x = 3;
    EXPECT_EQ(fobj_pick_event_at(0, 0, nullptr), -1);
    EXPECT_EQ(fobj_pick_event_at(32, 0, nullptr), 1);
    EXPECT_EQ(fobj_table[1].anim_mode, kOscEventMode);

    testkit::answer_message(pf::IDOK);
    fobj_event_dialog_open(maded.window, 0);
    EXPECT_TRUE(said(kFobjNotEvent));
    testkit::answer_message(pf::IDOK);
    EXPECT_EQ(fobj_move_values_open(maded.window, 1), 0);
    EXPECT_TRUE(said(kFobjNotMovable));

    // Dialog 200 stores each typed value at once; text that is no number stores 0.
    testkit::when_window("오브젝트 이동값 수정", [](pf::Hwnd d) {
        EXPECT_EQ(pf::get_dlg_item_int(d, kMoveIndex), 2);
        EXPECT_EQ(pf::get_dlg_item_int(d, kMoveStepX), 3);
        pf::set_window_text(pf::get_dlg_item(d, kMoveStartX), "-40");
        pf::set_window_text(pf::get_dlg_item(d, kMoveStepX), "abc");
        pf::set_window_text(pf::get_dlg_item(d, kMoveStepY), "7");
        pf::act_click_id(d, kMoveOk);
    });
    fobj_move_values_open(maded.window, 2);
    EXPECT_EQ(fobj_table[2].start_x, -40);
    EXPECT_EQ(fobj_table[2].step_x, 0);
    EXPECT_EQ(fobj_table[2].step_y, 7);
}

TEST_F(PlacementTest, the_event_dialog_stores_the_kind_at_once_and_the_typed_texts_on_closing) {
    FieldObject& o = put(1, 0, 2, 32, 0);
    o.keyword = "old";
    o.cond_item = "item\\key.itm";
    testkit::when_window("오브젝트 이벤트 종류", [](pf::Hwnd d) {
        EXPECT_EQ(pf::is_dlg_button_checked(d, kEventNone), 1);
        EXPECT_EQ(pf::get_dlg_item_text(d, kEventKeyword), "old");
        pf::act_click_id(d, kEventDoor);
        EXPECT_EQ(fobj_table[1].event_kind, kFobjEventDoor);
        pf::set_window_text(pf::get_dlg_item(d, kEventKeyword), "gate");
        pf::set_window_text(pf::get_dlg_item(d, kEventPreObject), "lever");
        pf::act_click_id(d, kEventItem);  // a kind chosen after typing keeps the typed texts
        pf::act_click_id(d, kEventPreItemClear);
        pf::act_click_id(d, kEventHidden);
        pf::act_click_id(d, kEventOk);
    });
    fobj_event_dialog_open(maded.window, 1);
    EXPECT_EQ(o.event_kind, kFobjEventItem);
    EXPECT_EQ(o.keyword, "gate");
    EXPECT_EQ(o.cond_keyword, "lever");
    EXPECT_TRUE(o.cond_item.empty());
    EXPECT_EQ(o.play_hidden, 1);
}

TEST_F(PlacementTest, the_minimap_shows_each_placement_cell_in_its_centre_colour) {
    pf::SurfaceRef minimap = dd_create_offscreen(field_get_ddraw(), 120, 120);
    static pf::DdSurface* surface = nullptr;
    surface = minimap.get();
    field_hooks().minimap_surface = [] { return surface; };
    put(0, 0, 1, 32, 48);  // 3 x 2 cells from cell (2, 3)
    field_draw_minimap();
    const int left = (120 - 40) / 2, top = (120 - 30) / 2;
    for (int row = 3; row <= 4; ++row)
        for (int col = 2; col <= 4; ++col) EXPECT_EQ(dd_get_pixel(minimap.get(), left + col, top + row), 7) << col << "," << row;
    EXPECT_NE(dd_get_pixel(minimap.get(), left + 5, top + 3), 7);
    field_hooks().minimap_surface = nullptr;
}

TEST_F(PlacementTest, a_field_with_panel_entries_and_placements_saved_and_loaded_again_gives_the_same_bytes) {
    objpanel_delete(0, 0);  // a hole before the used entries
    add(write_object("obj\\deep\\late.osc"));
    paint_cell(2, 3, fetest::kGreen);
    put(0, 0, 1, 16, 32);
    FieldObject& door = put(4, 0, 2, 100, 64);
    door.event_kind = kFobjEventDoor;
    door.item_file = "item\\key.itm";
    door.keyword = "gate";
    door.cond_talk = "talk\\a.vtt";
    door.play_hidden = 1;
    FieldObject& mover = put(9, 0, 3, 200, 200);
    mover.start_x = 5;
    mover.step_x = -2;
    put(11, 0, 0, 48, 48);  // the entry refilled by the deep file
    ASSERT_EQ(mad_write("first.mad"), 1);
    maded_set_dirty(0);
    ASSERT_EQ(maded_load_path("first.mad"), 1);
    EXPECT_EQ(fobj_count(), 4);
    EXPECT_EQ(used_entries(), 4);
    ASSERT_EQ(mad_write("second.mad"), 1);
    std::ifstream a("first.mad", std::ios::binary), b("second.mad", std::ios::binary);
    const std::string first{std::istreambuf_iterator<char>(a), std::istreambuf_iterator<char>()};
    const std::string second{std::istreambuf_iterator<char>(b), std::istreambuf_iterator<char>()};
    EXPECT_GT(first.size(), 100u);
    EXPECT_EQ(first, second);
}

}  // namespace
