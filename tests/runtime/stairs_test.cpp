// The stairs tool on a field window of the window model (drags, the "계단" dialog, the
// value dialog, deletion and drawing), the stairs section of the field file, the
// per-map state and the NPC events with their dialog and field-file block.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "media/dd.h"
#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/file.h"
#include "platform/inject.h"
#include "platform/msg.h"
#include "platform/restpl.h"
#include "platform/wnd.h"
#include "runtime/field.h"
#include "runtime/mapstate.h"
#include "runtime/npcev.h"
#include "runtime/stairs.h"
#include "shell/app_state.h"
#include "shell/childwnd.h"
#include "shell/edu.h"
#include "tests/testkit/testkit.h"
#include "tests/testkit/ui.h"

namespace {

int repaints = 0;
int dirty = -1;

// The field editor's procedure as far as the stairs tool goes.
pf::Lresult field_proc(pf::Hwnd h, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp) {
    switch (msg) {
    case pf::WM_LBUTTONDOWN:
    case pf::WM_LBUTTONUP: stairs_tool_mouse(h, msg); return 0;
    case pf::WM_MOUSEMOVE: stairs_tool_drag(h); return 0;
    case pf::WM_RBUTTONDOWN: stairs_tool_open(h); return 0;
    default: return pf::def_window_proc(h, msg, wp, lp);
    }
}

// Makes the test's folder the project folder and loads the runtime's dialogs once. The
// file layer keeps its folders between tests of one program, so it is pointed here.
bool enter_project(const std::filesystem::path& folder) {
    pf::file_set_project_folder(folder.string());
    pf::file_set_current_folder(folder.string());
    app_fill_start_folder();
    std::string err;
    return pf::res_dialog(kStairsDialog) || pf::res_load_file(QV_RESOURCE_DIR "/runtime.tpl", &err);
}

class StairsTool : public testkit::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        ASSERT_TRUE(enter_project(project()));
        stairs_clear_all();
        stairs_walk_reset();
        stairs_tool = StairsToolState{};
        stairs_hooks() = StairsHooks{};
        stairs_hooks().set_dirty = [](int d) { dirty = d; };
        field_hooks_reset();
        field_hooks().repaint = [] { ++repaints; };
        repaints = 0;
        dirty = -1;
        field = childwnd_open_field(field_proc, 0, "게임 마당");
        ASSERT_NE(field, pf::kNoWindow);
        int x = 0, y = 0;
        edu_field_mouse_to_px(field, 1, 0, 0, 0, 0, &x, &y);
        origin = {-x, -y};
    }
    void TearDown() override {
        pf::destroy_window(field);
        HostTest::TearDown();
    }
    pf::Point screen(int fx, int fy) const { return {origin.x + fx, origin.y + fy}; }
    // A left-button drag between two field pixels, each step delivered through the
    // message loop before the next (the tool reads the pointer where it is now).
    void drag(int x1, int y1, int x2, int y2) {
        pf::inject_mouse_move(screen(x1, y1));
        pf::inject_mouse_button(screen(x1, y1), 0, true);
        testkit::pump();
        pf::inject_mouse_move(screen(x2, y2));
        testkit::pump();
        pf::inject_mouse_button(screen(x2, y2), 0, false);
        testkit::pump();
    }
    void click(int x, int y, int button = 0) {
        pf::inject_mouse_move(screen(x, y));
        pf::inject_mouse_button(screen(x, y), button, true);
        testkit::pump();
        pf::inject_mouse_button(screen(x, y), button, false);
        testkit::pump();
    }
    // Answers the value dialog of the next completed stair.
    void when_values(const std::string& steps, const std::string& level, int button = pf::IDOK) {
        testkit::when_window("계단 변이값 입력", [=](pf::Hwnd dlg) {
            pf::set_dlg_item_text(dlg, 2021, steps);
            pf::set_dlg_item_text(dlg, 2022, level);
            pf::act_click_id(dlg, button);
        });
    }
    // Chooses a control of the "계단" dialog.
    void in_tool_dialog(int control) {
        testkit::when_window("계단", [=](pf::Hwnd dlg) { pf::act_click_id(dlg, control); });
        click(500, 300, 1);
    }

    pf::Hwnd field = pf::kNoWindow;
    pf::Point origin;
};

TEST_F(StairsTool, two_drags_make_a_stair_with_the_values_typed) {
    drag(100, 120, 40, 60);  // bottom-right to top-left
    const Stair& s = stairs_table[0];
    EXPECT_EQ(s.has_first, 1);
    EXPECT_EQ(s.used, 0);
    EXPECT_EQ(s.first.left, 40);
    EXPECT_EQ(s.first.top, 60);
    EXPECT_EQ(s.first.right, 100);
    EXPECT_EQ(s.first.bottom, 120);
    EXPECT_EQ(stairs_find_free(), 0);

    when_values("5", "-2");
    drag(200, 200, 260, 240);
    EXPECT_EQ(s.used, 1);
    EXPECT_EQ(s.has_last, 1);
    EXPECT_EQ(s.last.left, 200);
    EXPECT_EQ(s.steps, 5);
    EXPECT_EQ(s.level_delta, -2);
    EXPECT_EQ(dirty, 1);
    EXPECT_GT(repaints, 0);
    EXPECT_EQ(stairs_find_free(), 1);
    EXPECT_EQ(stairs_hit_test({260, 240}), 0);
    EXPECT_EQ(stairs_hit_test({261, 240}), -1);
}

TEST_F(StairsTool, a_click_without_size_and_an_overlapping_box_add_nothing) {
    click(50, 50);
    drag(50, 50, 120, 50);  // no height
    EXPECT_EQ(stairs_table[0].has_first, 0);

    drag(0, 0, 30, 30);
    when_values("1", "0");
    drag(100, 100, 130, 130);
    testkit::answer_message(pf::IDOK);
    drag(130, 130, 160, 160);  // touches the last box of the complete stair
    EXPECT_EQ(testkit::boxes().back().text, "계단박스가 중첩되면 안됩니다.");
    EXPECT_EQ(stairs_table[1].has_first, 0);
}

TEST_F(StairsTool, cancelling_the_values_of_a_new_stair_removes_both_boxes) {
    drag(0, 0, 30, 30);
    when_values("3", "1", pf::IDCANCEL);
    drag(100, 100, 130, 130);
    EXPECT_EQ(stairs_table[0].has_first, 0);
    EXPECT_EQ(stairs_table[0].has_last, 0);
    EXPECT_EQ(stairs_find_free(), 0);
}

TEST_F(StairsTool, values_dialog_refuses_a_step_count_below_one_and_stays) {
    drag(0, 0, 30, 30);
    testkit::when_window("계단 변이값 입력", [](pf::Hwnd dlg) {
        pf::set_dlg_item_text(dlg, 2021, "0");
        testkit::answer_message(pf::IDOK);
        pf::act_click_id(dlg, pf::IDOK);
        EXPECT_TRUE(pf::is_window(dlg));
        EXPECT_EQ(testkit::boxes().back().text, "계단수는 1보다 작은수는 사용할수 없읍니다.");
        pf::set_dlg_item_text(dlg, 2021, "4");
        pf::act_click_id(dlg, pf::IDOK);
    });
    drag(100, 100, 130, 130);
    EXPECT_EQ(stairs_table[0].steps, 4);
}

TEST_F(StairsTool, dialog_chooses_delete_and_modify_modes) {
    drag(0, 0, 30, 30);
    when_values("2", "7");
    drag(100, 100, 130, 130);

    in_tool_dialog(2013);  // "계단수정"
    EXPECT_EQ(stairs_tool.mode, kStairsModify);
    EXPECT_EQ(stairs_tool.modify, 1);
    bool cancel_shown = true;
    testkit::when_window("계단 변이값 입력", [&](pf::Hwnd dlg) {
        cancel_shown = pf::is_window_visible(pf::get_dlg_item(dlg, pf::IDCANCEL));
        pf::set_dlg_item_text(dlg, 2022, "9");
        pf::post_message(dlg, pf::WM_CLOSE, 0, 0);
    });
    click(10, 10);
    EXPECT_FALSE(cancel_shown);
    EXPECT_EQ(stairs_table[0].level_delta, 9);

    in_tool_dialog(2012);  // "계단삭제"
    EXPECT_EQ(stairs_tool.mode, kStairsDelete);
    testkit::answer_message(pf::IDNO);
    click(110, 110);
    EXPECT_EQ(stairs_table[0].used, 1);
    testkit::answer_message(pf::IDYES);
    click(110, 110);
    EXPECT_EQ(testkit::boxes().back().caption, "계단");
    EXPECT_EQ(stairs_table[0].used, 0);

    in_tool_dialog(2011);  // "계단선택"
    EXPECT_EQ(stairs_tool.mode, kStairsDraw);
    EXPECT_EQ(stairs_tool.modify, 0);
}

TEST_F(StairsTool, show_check_and_delete_all_keep_the_dialog_open) {
    drag(0, 0, 30, 30);
    testkit::when_window("계단", [](pf::Hwnd dlg) {
        pf::act_click_id(dlg, 2014);
        EXPECT_EQ(stairs_tool.show, 0);
        testkit::answer_message(pf::IDYES);
        pf::act_click_id(dlg, 2015);
        EXPECT_TRUE(pf::is_window(dlg));
        EXPECT_EQ(testkit::boxes().back().caption, "계단삭제");
        pf::act_click_id(dlg, pf::IDOK);
    });
    click(500, 300, 1);
    EXPECT_EQ(stairs_table[0].has_first, 0);
    EXPECT_EQ(stairs_tool.mode, kStairsDraw);
}

TEST_F(StairsTool, full_table_refuses_a_new_drag_with_a_beep) {
    for (Stair& s : stairs_table) {
        s.used = s.has_first = s.has_last = 1;
        s.first = s.last = {-50, -50, -40, -40};
    }
    const auto beeps = pf::beep_log().size();
    testkit::answer_message(pf::IDOK);
    drag(0, 0, 30, 30);
    EXPECT_EQ(pf::beep_log().size(), beeps + 1);
    EXPECT_EQ(testkit::boxes().back().text, "계단을 더이상 등록할수 없읍니다.");
    EXPECT_EQ(stairs_tool.dragging, 0);
}

TEST_F(StairsTool, boxes_are_drawn_with_labels_only_while_shown) {
    pf::DisplayRef dd = dd_create(pf::kNoWindow);
    pf::SurfaceRef surface = dd_create_offscreen(dd.get(), 200, 200);
    stairs_table[0].has_first = 1;  // a first box alone is drawn too
    stairs_table[0].first = {40, 60, 80, 100};
    stairs_tool.show = 0;
    stairs_draw_boxes(surface.get(), 10, 10, 0xF800);
    EXPECT_EQ(dd_get_pixel(surface.get(), 30, 50), 0);
    stairs_tool.show = 1;
    stairs_draw_boxes(surface.get(), 10, 10, 0xF800);
    EXPECT_EQ(dd_get_pixel(surface.get(), 30, 50), 0xF800);
    EXPECT_EQ(dd_get_pixel(surface.get(), 70, 90), 0xF800);
    EXPECT_EQ(dd_get_pixel(surface.get(), 50, 70), 0);
    bool label = false;
    for (int y = 34; y < 50 && !label; ++y)
        for (int x = 30; x < 90 && !label; ++x) label = dd_get_pixel(surface.get(), x, y) != 0;
    EXPECT_TRUE(label);
}

TEST(StairsFile, only_complete_stairs_are_written_and_read_back) {
    stairs_clear_all();
    stairs_table[3] = Stair{0, 1, 1, {1, 2, 3, 4}, {5, 6, 7, 8}, 4, -1};  // both boxes: marked on write
    stairs_table[5].has_first = 1;                                        // first box alone: not written
    media::ByteWriter w;
    stairs_write_mad(w);
    ASSERT_EQ(w.size(), 4u + 48u);
    stairs_walk.walking = 1;
    media::ByteReader r(w.data());
    ASSERT_EQ(stairs_read_mad(r), 1);
    EXPECT_EQ(stairs_walk.walking, 0);
    EXPECT_EQ(stairs_table[0].used, 1);
    EXPECT_EQ(stairs_table[0].last.bottom, 8);
    EXPECT_EQ(stairs_table[0].steps, 4);
    EXPECT_EQ(stairs_table[0].level_delta, -1);
    EXPECT_EQ(stairs_table[3].used, 0);
    EXPECT_EQ(stairs_count_complete(), 1);

    media::ByteWriter big;
    big.i32(201);
    media::ByteReader rb(big.data());
    EXPECT_EQ(stairs_read_mad(rb), 0);
    auto cut = w.data();
    cut.resize(cut.size() - 1);
    media::ByteReader rc(cut);
    EXPECT_EQ(stairs_read_mad(rc), 0);
    EXPECT_EQ(stairs_table[0].used, 0);
}

// ---- per-map state ------------------------------------------------------------------

TEST(MapState, fields_a_b_a_make_a_visited_on_its_second_entry) {
    mapstate_init();
    EXPECT_EQ(mapstate_enter("maps\\A.mad"), 0);
    EXPECT_EQ(mapstate_is_visited(), 0);
    EXPECT_EQ(mapstate_enter("maps\\B.mad"), 1);
    EXPECT_EQ(mapstate_is_visited(), 0);
    EXPECT_EQ(mapstate_enter("other\\A.MAD"), 0);  // the name without folder and extension
    EXPECT_EQ(mapstate_is_visited(), 1);
    EXPECT_EQ(mapstate_table.records[1].visited, 1);

    mapstate_clear();  // a script's field change
    EXPECT_EQ(mapstate_is_visited(), 0);
    EXPECT_EQ(mapstate_enter("maps\\B.mad"), 0);
    EXPECT_EQ(mapstate_is_visited(), 0);
}

TEST(MapState, a_field_entered_again_after_a_reset_finds_its_record_behind_free_ones) {
    mapstate_init();
    mapstate_enter("a");
    mapstate_enter("b");
    mapstate_enter("c");
    mapstate_reset_keep_current();  // test play starts: only "c" (record 2) stays
    EXPECT_EQ(mapstate_table.records[2].name, "c");
    EXPECT_TRUE(mapstate_table.records[0].name.empty());
    EXPECT_EQ(mapstate_enter("d"), 0);
    EXPECT_EQ(mapstate_enter("c"), 2);
    EXPECT_EQ(mapstate_is_visited(), 1);
}

TEST(MapState, refuses_long_names_and_a_full_table_keeping_the_current_record) {
    mapstate_init();
    for (int i = 0; i < kMapStateCount; ++i) ASSERT_EQ(mapstate_enter(("m" + std::to_string(i)).c_str()), i);
    EXPECT_EQ(mapstate_enter("one more"), -1);
    EXPECT_EQ(mapstate_table.current, 249);
    EXPECT_EQ(mapstate_table.records[249].visited, 0);

    mapstate_init();
    mapstate_enter("a");
    EXPECT_EQ(mapstate_enter((std::string(50, 'n') + ".mad").c_str()), -1);
    EXPECT_EQ(mapstate_enter((std::string(49, 'n') + ".mad").c_str()), 1);
    mapstate_free_all();
    EXPECT_EQ(mapstate_table.current, 1);
    EXPECT_EQ(mapstate_is_visited(), 0);
}

// ---- NPC events -----------------------------------------------------------------------

class NpcEvents : public testkit::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        ASSERT_TRUE(enter_project(project()));
        npcev_init();
    }
};

TEST_F(NpcEvents, block_round_trip_and_refusals) {
    npcev_table[7] = NpcEvent{1, "WAVE", "items\\key.itm", "talk\\inn.vtt"};
    media::ByteWriter w;
    npcev_write(w, 7);
    npcev_write(w, -1);
    npcev_init();
    media::ByteReader r(w.data());
    int event = 0;
    ASSERT_EQ(npcev_read(r, &event), 1);
    EXPECT_EQ(event, 7);
    EXPECT_STREQ(npcev_get_revisit_keyword(7), "WAVE");
    EXPECT_STREQ(npcev_get_talk_file(7), "talk\\inn.vtt");
    EXPECT_EQ(npcev_table[7].item_file, "items\\key.itm");
    ASSERT_EQ(npcev_read(r, &event), 1);
    EXPECT_EQ(event, -1);
    EXPECT_EQ(r.remaining(), 0u);

    // A block cut after its index reads as empty texts.
    media::ByteWriter only_index;
    only_index.i32(3);
    media::ByteReader ri(only_index.data());
    ASSERT_EQ(npcev_read(ri, &event), 1);
    EXPECT_EQ(npcev_table[3].used, 1);
    EXPECT_EQ(npcev_get_talk_file(3), nullptr);

    struct Case {
        const char* what;
        std::int32_t index;
        std::string keyword, item, talk;
    };
    const Case cases[] = {
        {"index 1000", 1000, "", "", ""},
        {"item file of 50 bytes", 4, "", std::string(50, 'i'), ""},
        {"talk file of 300 bytes", 4, "", "", std::string(300, 't')},
        {"keyword of 300 bytes", 4, std::string(300, 'k'), "", ""},
    };
    for (const Case& c : cases) {
        media::ByteWriter b;
        b.i32(c.index);
        for (const std::string* s : {&c.keyword, &c.item, &c.talk}) {
            b.i32(static_cast<std::int32_t>(s->size()));
            b.text(*s);
        }
        media::ByteReader rr(b.data());
        event = 99;
        EXPECT_EQ(npcev_read(rr, &event), 0) << c.what;
        EXPECT_EQ(event, 99) << c.what;
        EXPECT_EQ(npcev_table[4].used, 0) << c.what;
    }
    media::ByteWriter cut;
    cut.i32(4);
    cut.i32(10);
    cut.text("abc");
    media::ByteReader rc(cut.data());
    EXPECT_EQ(npcev_read(rc, &event), 0);
}

TEST_F(NpcEvents, dialog_picks_a_talk_file_and_an_empty_close_leaves_no_event) {
    std::filesystem::create_directories(project() / "talk");
    std::ofstream(project() / "talk" / "inn.vtt") << "VTT1.00";  // the chosen file exists
    int event = -1;
    npcev_table[0].used = 1;
    testkit::when_window("NPC캐릭터 이벤트", [&](pf::Hwnd dlg) {
        EXPECT_FALSE(pf::is_window_enabled(pf::get_dlg_item(dlg, 2092)));
        EXPECT_FALSE(pf::is_window_enabled(pf::get_dlg_item(dlg, 2096)));
        testkit::answer_open((project() / "talk" / "inn.vtt").string());
        pf::act_click_id(dlg, 2097);
        EXPECT_EQ(pf::get_dlg_item_text(dlg, 2098), "talk\\inn.vtt");
        pf::act_click_id(dlg, pf::IDOK);
    });
    npcev_dialog_open(pf::kNoWindow, &event);
    EXPECT_EQ(event, 1);
    EXPECT_STREQ(npcev_get_talk_file(1), "talk\\inn.vtt");
    EXPECT_EQ(testkit::boxes().back().caption, "대화화일 선택");

    testkit::when_window("NPC캐릭터 이벤트", [](pf::Hwnd dlg) {
        pf::act_click_id(dlg, 2099);  // "X" empties the talk file
        pf::post_message(dlg, pf::WM_CLOSE, 0, 0);
    });
    npcev_dialog_open(pf::kNoWindow, &event);
    EXPECT_EQ(event, -1);
    EXPECT_EQ(npcev_table[1].used, 0);
}

TEST_F(NpcEvents, dialog_with_every_record_in_use_only_beeps) {
    for (NpcEvent& e : npcev_table) e.used = 1;
    const auto beeps = pf::beep_log().size();
    int event = -1;
    npcev_dialog_open(pf::kNoWindow, &event);
    EXPECT_EQ(event, -1);
    EXPECT_EQ(pf::beep_log().size(), beeps + 1);
}

}  // namespace
