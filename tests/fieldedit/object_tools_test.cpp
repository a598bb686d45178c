// A designer's way with objects through the program's windows on the headless host: the
// sample's first field loaded into the field editor as the program installs it, an object
// registered in the panel (opened from the map tools), placed at a cell, moved, hidden,
// deleted by rectangle, exchanged for another file, and the field saved and loaded again.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "fieldedit/fieldedit.h"
#include "fieldedit/fobj_edit.h"
#include "fieldedit/maded_map.h"
#include "fieldedit/maded_undo.h"
#include "fieldedit/mapsrc.h"
#include "fieldedit/objpanel_dlg.h"
#include "platform/png.h"
#include "runtime/mad.h"
#include "tests/fieldedit/objpanel_fixture.h"

namespace {

class ObjectToolsTest : public fetest::FieldEditTest {
protected:
    void SetUp() override {
        FieldEditTest::SetUp();
        const std::string command =
            std::string("\"") + QV_MAKE_SAMPLE_PROGRAM + "\" \"" + project().string() + "\" >/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0);
        app_fill_start_folder();
        fieldedit_install();
        open();
        ASSERT_EQ(maded_load_path("field1.mad"), 1);
        sample_placements_ = fobj_count();
        ASSERT_GT(sample_placements_, 0);
    }
    void TearDown() override {
        objpanel_free();
        app_register_editor(AppEditor::mapsrc, {});
        app_register_editor(AppEditor::mapcom, {});
        app_hooks().mapsrc_ask_save = nullptr;
        app_hooks().mapsrc_set_changed = nullptr;
        mapsrc_hooks() = MapSrcHooks{};
        maded_paste_source() = MapPasteSource{};
        FieldEditTest::TearDown();
    }
    // Writes a one-frame object of rows x cols cells.
    std::string object_file(const std::string& name, int rows, int cols) const {
        OscFile f = osctest::small_file(kOscAnimation, rows, cols);
        const std::string path = (project() / "obj" / name).string();
        std::ofstream(path, std::ios::binary) << osctest::bytes_of(osc_encode(f));
        return testkit::system_path(path);
    }
    // The right button in map mode opens dialog 143; fn acts on it.
    void with_map_tools(const std::function<void(pf::Hwnd)>& fn) {
        bool seen = false;
        testkit::when_window(kMapToolDialogTitle, [&](pf::Hwnd d) {
            seen = true;
            fn(d);
        });
        const pf::Point at = cell_point(1, 1);
        pf::inject_mouse_button(at, 1, true);
        pf::inject_mouse_button(at, 1, false);
        testkit::pump();
        ASSERT_TRUE(seen);
    }
    void choose_tool(int id) {
        with_map_tools([id](pf::Hwnd d) { pf::act_click_id(d, id); });
        ASSERT_EQ(maded.map_tool, id);
    }
    // The object panel from the map tools' "오브젝트선택"; fn acts on it, then it closes.
    void with_panel(const std::function<void(pf::Hwnd)>& fn) {
        bool seen = false;
        with_map_tools([&](pf::Hwnd d) {
            testkit::when_window(kObjPanelTitle, [&](pf::Hwnd panel) {
                seen = true;
                fn(panel);
                pf::act_click_id(panel, kObjPanelClose);
            });
            pf::act_click_id(d, kCmdObjectPanel);
            pf::act_click_id(d, kMapToolOk);
        });
        ASSERT_TRUE(seen);
    }
    static void move_to(int row, int col) {
        pf::inject_mouse_move(cell_point(row, col));
        testkit::pump();
    }
    static void click(int row, int col) { stroke({{col, row}}); }
    int sample_placements_ = 0;
};

// The placement of the panel entry, -1 none; the first from index from on.
int placement_of(int page, int slot, int from = 0) {
    for (int i = from; i < kFobjCount; ++i)
        if (fobj_table[i].used && fobj_table[i].panel_page == page && fobj_table[i].panel_slot == slot) return i;
    return -1;
}

TEST_F(ObjectToolsTest, an_object_registered_placed_moved_hidden_deleted_exchanged_saved_and_loaded) {
    const std::string crate = object_file("crate.osc", 2, 2);
    const std::string barrel = object_file("barrel.osc", 1, 1);
    int page = -1, slot = -1;
    with_panel([&](pf::Hwnd d) {
        testkit::answer_open(crate);
        pf::act_click_id(d, kObjPanelRegister);
        ASSERT_NE(objpanel_get_current(&page, &slot), nullptr);
    });
    EXPECT_STREQ(objpanel_get_path(page, slot), "obj\\crate.osc");

    // Placed at two cells clear of the sample's objects: the first at row 15, column 2,
    // the second at row 19, column 10.
    choose_tool(kToolObjectPlace);
    click(15, 2);
    click(19, 10);
    const int first = placement_of(page, slot), second = placement_of(page, slot, first + 1);
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    EXPECT_EQ(fobj_table[first].x, 32);
    EXPECT_EQ(fobj_table[first].y, 15 * 16);

    // Moved by a drag from its top-left cell two cells right and one down.
    choose_tool(kToolObjectMove);
    move_to(15, 2);
    EXPECT_EQ(maded.hovered, first);
    stroke({{2, 15}, {3, 16}, {4, 16}});
    EXPECT_EQ(fobj_table[first].x, 64);
    EXPECT_EQ(fobj_table[first].y, 16 * 16);

    // Hidden, then deleted with the rectangle around it.
    choose_tool(kToolObjectHide);
    move_to(16, 4);
    click(16, 4);
    EXPECT_EQ(fobj_table[first].editor_hidden, 1);
    choose_tool(kToolAreaDelete);
    testkit::answer_message(pf::IDYES);
    stroke({{4, 16}, {5, 17}});
    EXPECT_EQ(fobj_table[first].used, 0);
    EXPECT_EQ(fobj_table[second].used, 1);

    // Exchanged with the right button on its thumbnail: the second placement stays.
    with_panel([&](pf::Hwnd d) {
        const pf::Rect w = pf::get_window_rect(d);
        const pf::Point client = pf::client_to_screen(d, {0, 0});
        const int x = w.left + kObjPanelGridX + kObjPanelCell * slot + 4 - client.x;
        const int y = w.top + kObjPanelGridY + kObjPanelCell * page + 4 - client.y;
        testkit::answer_open(barrel);
        testkit::answer_message(pf::IDYES);
        pf::send_message(d, pf::WM_RBUTTONDOWN, pf::MK_RBUTTON, static_cast<pf::Lparam>((y << 16) | (x & 0xFFFF)));
    });
    EXPECT_STREQ(objpanel_get_path(page, slot), "obj\\barrel.osc");
    EXPECT_EQ(fobj_table[second].def, objpanel_get_object(page, slot));
    EXPECT_EQ(fobj_count(), sample_placements_ + 1);

    // Saved through the menu command and loaded again.
    pf::send_message(maded.window, pf::WM_COMMAND, kMadCmdSave, 0);
    EXPECT_EQ(maded_is_dirty(), 0);
    ASSERT_EQ(maded_load_path("field1.mad"), 1);
    EXPECT_STREQ(objpanel_get_path(page, slot), "obj\\barrel.osc");
    const int kept = placement_of(page, slot);
    ASSERT_GE(kept, 0);
    EXPECT_EQ(fobj_table[kept].x, 10 * 16);
    EXPECT_EQ(fobj_table[kept].y, 19 * 16);
    EXPECT_EQ(fobj_count(), sample_placements_ + 1);
    for (const std::string& t : box_texts())
        if (t != "선택영역을 삭제할까요?" && t != kObjPanelExchangeQuestion) ADD_FAILURE() << testkit::utf8(t);
}

TEST_F(ObjectToolsTest, a_loaded_field_has_no_current_panel_entry_and_a_copy_that_places_nothing_takes_no_undo_step) {
    objpanel_select(0, 0);
    ASSERT_EQ(objpanel_has_current(), 1);
    // The same file again: the old page and slot would name a used entry of it.
    ASSERT_EQ(maded_load_path("field1.mad"), 1);
    EXPECT_EQ(objpanel_has_current(), 0);
    EXPECT_STREQ(objpanel_current_name(), "");
    EXPECT_EQ(objpanel_get_current(nullptr, nullptr), nullptr);

    choose_tool(kToolObjectPlace);
    const int depth = undo_depth();
    click(15, 2);
    EXPECT_EQ(fobj_count(), sample_placements_);
    EXPECT_EQ(undo_depth(), depth);
    EXPECT_EQ(maded_is_dirty(), 0);

    // With an entry chosen the same click places it and takes one step.
    objpanel_select(0, 0);
    click(15, 2);
    EXPECT_EQ(fobj_count(), sample_placements_ + 1);
    EXPECT_EQ(undo_depth(), depth + 1);
}

#ifdef QV_EDITOR_PROGRAM

// The program's object shots: the delete tool's yellow frame round a placement of the
// sample's first field that the view shows (the frame the program names is drawn yellow
// all round), and the object panel over it with the sample's objects.
TEST_F(ObjectToolsTest, the_program_shows_a_placement_in_view_framed_and_the_object_panel) {
    { std::ofstream(project() / "hwnd.dat", std::ios::binary) << std::string("\1", 1) << std::string(19, '\0'); }
    const std::string png = (project() / "panel.png").string();
    const std::string errors = (project() / "panel.log").string();
    ASSERT_EQ(fetest::run_editor(project(), "--field field1.mad --panel-shot '" + png + "'", errors), 0);
    if (const char* dir = std::getenv("QV_SHOTS"))
        std::system(("cp '" + png + "' '" + (project() / "panel-hover.png").string() + "' '" + dir + "/'").c_str());
    struct Picture {
        std::int32_t width = 0, height = 0;
        std::vector<std::uint8_t> rgb;
        bool yellow(int x, int y) const {
            if (x < 0 || y < 0 || x >= width || y >= height) return false;
            const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
            return rgb[i] > 240 && rgb[i + 1] > 240 && rgb[i + 2] < 20;
        }
    };
    Picture hover, panel;
    ASSERT_TRUE(pf::png_load_rgb((project() / "panel-hover.png").string(), &hover.width, &hover.height, &hover.rgb));
    ASSERT_TRUE(pf::png_load_rgb(png, &panel.width, &panel.height, &panel.rgb));

    // The frame: its four sides yellow on the screen where the program says it drew them.
    std::ifstream log(errors);
    std::string line;
    int index = -1, left = 0, top = 0, right = 0, bottom = 0;
    while (std::getline(log, line))
        if (std::sscanf(line.c_str(), "editor: hover shot frames placement %d at %d,%d-%d,%d", &index, &left, &top,
                        &right, &bottom) == 5)
            break;
    ASSERT_GE(index, 0) << "no placement framed";
    ASSERT_GT(right - left, 8);
    ASSERT_GT(bottom - top, 8);
    int sides = 0, side_pixels = 0;
    for (int x = left + 2; x < right - 2; ++x, side_pixels += 2)
        sides += (hover.yellow(x, top) || hover.yellow(x, top + 1)) + (hover.yellow(x, bottom) || hover.yellow(x, bottom - 1));
    for (int y = top + 2; y < bottom - 2; ++y, side_pixels += 2)
        sides += (hover.yellow(left, y) || hover.yellow(left + 1, y)) + (hover.yellow(right, y) || hover.yellow(right - 1, y));
    EXPECT_GT(sides, side_pixels * 9 / 10) << "the frame at " << left << "," << top << "-" << right << "," << bottom;

    // The panel's current entry is framed yellow.
    int yellow = 0;
    for (int y = 0; y < panel.height; ++y)
        for (int x = 0; x < panel.width; ++x) yellow += panel.yellow(x, y);
    EXPECT_GT(yellow, 60);
}

#endif

}  // namespace
