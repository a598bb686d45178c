// The tool box: docked in the field window with the minimap of the field (centred, one
// pixel a cell, placements plotted inside the picture only), its tool dialog's drag
// scrolling, its buttons switching the tool mode, and its "X".
#include "fieldedit/toolbox.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "fieldedit/char_edit.h"
#include "fieldedit/fobj_edit.h"
#include "runtime/chartype.h"
#include "tests/fieldedit/fe_fixture.h"
#include "tests/runtime/sample_fixture.h"
#include "tests/runtime/osc_fixture.h"

namespace {

using fetest::FieldEditTest;

class ToolBoxTest : public FieldEditTest {
protected:
    void SetUp() override {
        FieldEditTest::SetUp();
        toolbox_install();
        fobj_edit_install();
        char_edit_install();
        open();
        ASSERT_NE(toolbox_state().box, pf::kNoWindow);
        ASSERT_NE(toolbox_get_tools_dialog(), pf::kNoWindow);
    }
    static std::uint16_t mini(int x, int y) { return dd_get_pixel(toolbox_get_minimap(), x, y); }
};

TEST_F(ToolBoxTest, a_40_by_30_field_fills_the_middle_of_the_minimap_and_placements_stay_inside_it) {
    for (int row = 0; row < 30; ++row)
        for (int col = 0; col < 40; ++col) paint_cell(row, col, fetest::kBlue);
    osctest::RunObject wide(field_get_ddraw(), 2, 4, {1, 2}, fetest::kRed);
    for (OscCell& c : wide.frame().cells) c.centre_colour = fetest::kRed;
    for (const int x : {-1000, 38 * 16, 16}) {  // one left of the picture, one past the field, one inside
        FieldObject& o = fobj_table[static_cast<std::size_t>(fobj_find_free())];
        o.used = 1;
        o.def = &wide.def;
        o.x = x;
        o.y = 0;
    }
    toolbox_minimap_redraw();
    const std::uint16_t grey = dd_rgb16(150, 150, 150);
    EXPECT_EQ(mini(40, 47), fetest::kBlue);
    EXPECT_EQ(mini(79, 74), fetest::kBlue);
    EXPECT_EQ(mini(39, 60), grey);
    EXPECT_EQ(mini(80, 60), grey);
    EXPECT_EQ(mini(60, 44), grey);
    EXPECT_EQ(mini(60, 75), grey);
    EXPECT_EQ(mini(41, 45), fetest::kRed);  // the inside placement's cells, top row
    EXPECT_EQ(mini(40, 45), fetest::kBlue);  // the far left one plots nothing
    EXPECT_EQ(mini(0, 45), grey);
    EXPECT_EQ(mini(81, 45), fetest::kRed);  // the right one reaches past the field, not the picture
}

TEST_F(ToolBoxTest, drag_scrolling_stops_at_either_end_and_the_buttons_switch_the_tool_mode) {
    const pf::Hwnd tools = toolbox_get_tools_dialog();
    const int host_bottom = pf::get_client_rect(pf::get_dlg_item(toolbox_state().box, kToolBoxHost)).height();
    const int height = toolbox_state().tools_place.height();
    ASSERT_GT(height, host_bottom);
    toolbox_drag_tools(5000);
    EXPECT_EQ(toolbox_state().tools_place.bottom, host_bottom);
    EXPECT_EQ(toolbox_state().tools_place.top, host_bottom - height);
    toolbox_drag_tools(-5000);
    EXPECT_EQ(toolbox_state().tools_place.top, 0);

    pf::act_click_id(tools, 1184);  // "오브젝트 복사"
    EXPECT_EQ(maded.map_tool, 1184);
    EXPECT_EQ(maded.mode, kModeMap);
    pf::act_click_id(tools, kCharDelete);
    EXPECT_EQ(char_edit_state().tool, kCharDelete);
    EXPECT_EQ(maded.mode, kModeChars);
    EXPECT_NE(toolbox_get_tools_dialog(), pf::kNoWindow);  // nothing closed
}

TEST_F(ToolBoxTest, its_x_closes_it_and_unchecks_the_menu_item_which_shows_it_again) {
    EXPECT_GT(toolbox_get_width(), 0);
    EXPECT_TRUE(menu_state(kMadCmdToolbox) & pf::MF_CHECKED);
    pf::act_click_id(toolbox_state().box, kToolBoxClose);
    EXPECT_EQ(toolbox_state().box, pf::kNoWindow);
    EXPECT_EQ(toolbox_get_width(), 0);
    EXPECT_EQ(toolbox_get_minimap(), nullptr);
    EXPECT_FALSE(menu_state(kMadCmdToolbox) & pf::MF_CHECKED);
    pf::send_message(maded.window, pf::WM_COMMAND, kMadCmdToolbox, 0);
    EXPECT_NE(toolbox_state().box, pf::kNoWindow);
    EXPECT_TRUE(menu_state(kMadCmdToolbox) & pf::MF_CHECKED);
}

TEST_F(ToolBoxTest, its_type_list_follows_the_registered_types_and_a_pick_selects_one) {
    for (int i : {0, 3}) {
        chartype_table[static_cast<std::size_t>(i)].used = 1;
        chartype_table[static_cast<std::size_t>(i)].name_key = i == 0 ? "npc\\a.chp" : "npc\\b.chp";
    }
    chartype_list_refresh();
    const pf::Hwnd combo = pf::get_dlg_item(toolbox_get_tools_dialog(), kCharTypeList);
    EXPECT_EQ(pf::send_message(combo, pf::CB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(chartype_selected, 3);  // the last added is selected
    pf::act_pick(combo, 0);
    EXPECT_EQ(chartype_selected, 0);
    EXPECT_STREQ(maded_hooks().char_type_name(), "npc\\a.chp");  // the whole relative path
}

// The tool box beside the sample project's fields and packages.
class ToolBoxSampleTest : public ToolBoxTest {
protected:
    void SetUp() override {
        ToolBoxTest::SetUp();
        rttest::make_sample_project(project());
    }
    static pf::Hwnd types() { return pf::get_dlg_item(toolbox_get_tools_dialog(), kCharTypeList); }
    static int listed() { return static_cast<int>(pf::send_message(types(), pf::CB_GETCOUNT, 0, 0)); }
    static int picked() { return static_cast<int>(pf::send_message(types(), pf::CB_GETCURSEL, 0, 0)); }
    static std::string listed_text(int i) {
        char text[300] = {};
        pf::send_message(types(), pf::CB_GETLBTEXT, static_cast<pf::Wparam>(i), reinterpret_cast<pf::Lparam>(text));
        return text;
    }
    static int used_types() {
        int n = 0;
        for (const CharType& t : chartype_table) n += t.used ? 1 : 0;
        return n;
    }
    // Dialog 185 as the right button in character mode opens it; fn acts on it.
    static void with_char_tool(const std::function<void(pf::Hwnd)>& fn) {
        testkit::run_modal(kCharToolDialogId, maded_char_tool_proc, fn);
    }
};

TEST_F(ToolBoxSampleTest, a_loaded_field_lists_every_registered_type_and_a_new_field_empties_the_list) {
    ASSERT_EQ(maded_load_path("field1.mad"), 1);
    ASSERT_GT(used_types(), 1);
    EXPECT_EQ(listed(), used_types());
    EXPECT_EQ(picked(), listed() - 1);
    EXPECT_EQ(chartype_selected, chartype_find(listed_text(listed() - 1).c_str()));
    EXPECT_STREQ(maded_hooks().char_type_name(), listed_text(listed() - 1).c_str());

    ASSERT_EQ(maded_new(0), 1);
    EXPECT_EQ(listed(), 0);
    EXPECT_EQ(maded_hooks().char_type_name(), nullptr);
}

TEST_F(ToolBoxSampleTest, a_package_registered_in_dialog_185_is_listed_once_selected_and_its_tool_reaches_the_box) {
    ASSERT_EQ(maded_load_path("field1.mad"), 1);
    const int before = listed();
    const std::string package = testkit::system_path((project() / "npc" / "guard.chp").string());
    bool registered = false;
    for (int round = 0; round < 2; ++round)
        with_char_tool([&](pf::Hwnd d) {
            testkit::answer_open(package);
            pf::act_click_id(d, kCharRegister);
            registered = pf::get_dlg_item_text(d, kCharTypeName) == "guard.chp";
            pf::act_click_id(d, kCharOk);
        });
    EXPECT_TRUE(registered);
    const int guard = chartype_find("npc\\guard.chp");
    ASSERT_GE(guard, 0);
    EXPECT_GE(listed(), before);
    EXPECT_EQ(listed(), used_types());
    int entries = 0;
    for (int i = 0; i < listed(); ++i) entries += listed_text(i) == "npc\\guard.chp" ? 1 : 0;
    EXPECT_EQ(entries, 1) << "one entry, however often registered";
    ASSERT_GE(picked(), 0);
    EXPECT_EQ(listed_text(picked()), "npc\\guard.chp");
    EXPECT_EQ(chartype_selected, guard);

    // Another pick in the box is what the dialog shows on opening; the tool chosen there
    // ticks the box's radio.
    pf::act_pick(types(), 0);
    const std::string first = listed_text(0);
    std::string shown;
    with_char_tool([&](pf::Hwnd d) {
        shown = pf::get_dlg_item_text(d, kCharTypeName);
        pf::act_click_id(d, kCharDelete);
    });
    EXPECT_EQ(shown, first.substr(first.rfind('\\') + 1));
    EXPECT_EQ(pf::is_dlg_button_checked(toolbox_get_tools_dialog(), kCharDelete), 1);
    EXPECT_EQ(pf::is_dlg_button_checked(toolbox_get_tools_dialog(), kCharPlace), 0);
}

}  // namespace
