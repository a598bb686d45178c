// Script areas: drawing them with the mouse in either direction, dialog 229 (order, mode,
// conditions, no script, delete), a full table, and their section of the field file.
#include "fieldedit/area_edit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "fieldedit/objpanel_dlg.h"
#include "platform/headless/responder.h"
#include "runtime/mad.h"
#include "tests/fieldedit/fe_fixture.h"

namespace {

using fetest::FieldEditTest;

std::string read_file(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class AreaTest : public FieldEditTest {
protected:
    void SetUp() override {
        FieldEditTest::SetUp();
        area_edit_install();
        open();
        pf::send_message(maded.window, pf::WM_COMMAND, kMadCmdModeAreas, 0);
        std::ofstream(project() / "walk.scr") << "x";
    }
    // Draws an area from one cell to another with dialog 229's steps.
    void draw_area(pf::Point from, pf::Point to, const std::function<void(pf::Hwnd)>& in_dialog) {
        testkit::when_window(kAreaTitle, in_dialog);
        stroke({from, to});
    }
    void with_script(pf::Hwnd d) {
        testkit::answer_open(testkit::system_path((project() / "walk.scr").string()));
        pf::act_click_id(d, kAreaChooseScript);
    }
};

TEST_F(AreaTest, an_area_dragged_either_way_is_one_box_and_the_dialog_keeps_its_script_order_and_mode) {
    draw_area({2, 2}, {6, 5}, [&](pf::Hwnd d) {
        with_script(d);
        EXPECT_EQ(pf::get_dlg_item_text(d, kAreaScript), "walk.scr");
        pf::set_window_text(pf::get_dlg_item(d, kAreaOrder), "300");
        EXPECT_EQ(pf::is_window_enabled(pf::get_dlg_item(d, kAreaObject)), false);
        pf::act_click_id(d, kAreaModeOnce);
        EXPECT_EQ(pf::is_window_enabled(pf::get_dlg_item(d, kAreaObject)), true);
        pf::set_window_text(pf::get_dlg_item(d, kAreaObject), "lever");
        pf::act_click_id(d, kAreaOk);
    });
    draw_area({6, 5}, {2, 2}, [&](pf::Hwnd d) {
        with_script(d);
        pf::act_click_id(d, kAreaOk);
    });
    const ScriptArea& a = field_model.areas[0];
    ASSERT_EQ(a.used, 1);
    EXPECT_EQ(a.rect.left, 36);
    EXPECT_EQ(a.rect.right, 100);
    EXPECT_EQ(a.rect.top, 36);
    EXPECT_EQ(a.rect.bottom, 84);
    EXPECT_EQ(field_model.areas[1].rect.left, a.rect.left);
    EXPECT_EQ(field_model.areas[1].rect.bottom, a.rect.bottom);
    EXPECT_EQ(a.sequence, 44);  // 300's low 8 bits
    EXPECT_EQ(a.mode, 1);
    EXPECT_EQ(a.keyword_condition, "lever");
    EXPECT_EQ(a.script, "walk.scr");

    // The right button reopens it: 44 shows; "확인" without a script on a new one leaves none.
    testkit::when_window(kAreaTitle, [](pf::Hwnd d) {
        EXPECT_EQ(pf::get_dlg_item_int(d, kAreaOrder), 44);
        pf::act_click_id(d, kAreaOk);
    });
    pf::inject_mouse_button(cell_point(3, 3), 1, true);
    testkit::pump();
    field_model.areas[1] = ScriptArea{};  // a removed area's record, mode and conditions left behind
    field_model.areas[1].mode = 2;
    field_model.areas[1].keyword_condition = "old";
    draw_area({10, 10}, {12, 12}, [](pf::Hwnd d) {
        EXPECT_EQ(pf::get_dlg_item_text(d, kAreaObject), "");  // a new area starts reset
        pf::act_click_id(d, kAreaOk);
    });
    EXPECT_EQ(field_model.areas[1].used, 0);
}

TEST_F(AreaTest, the_object_picker_puts_the_project_relative_object_into_the_condition_edit) {
    std::filesystem::create_directories(project() / "obj");
    std::ofstream(project() / "obj" / "lever.osc") << "x";
    draw_area({2, 2}, {6, 5}, [&](pf::Hwnd d) {
        testkit::answer_open(testkit::system_path((project() / "obj" / "lever.osc").string()));
        EXPECT_EQ(area_pick_object_file(d), 1);
        EXPECT_EQ(pf::get_dlg_item_text(d, kAreaObject), "obj\\lever.osc");
        const pf::BoxRecord& box = pf::transcript().back();
        EXPECT_EQ(box.caption, "오브젝트 화일 선택");
        testkit::answer_file_cancel(false);
        EXPECT_EQ(area_pick_object_file(d), 0);  // a cancelled box leaves the edit
        EXPECT_EQ(pf::get_dlg_item_text(d, kAreaObject), "obj\\lever.osc");
        pf::act_click_id(d, kAreaOk);
    });
    EXPECT_STREQ(objpanel_object_folder(), (testkit::system_path((project() / "obj").string())).c_str());
}

TEST_F(AreaTest, a_sixth_area_is_refused_and_the_section_numbers_areas_afresh) {
    for (int i : {1, 3}) {
        ScriptArea& a = field_model.areas[static_cast<std::size_t>(i)];
        a.used = 1;
        a.rect = {i * 16, 0, i * 16 + 32, 32};
        a.sequence = static_cast<std::uint8_t>(i);
        a.script = i == 1 ? "a.scr" : "";
        a.mode = 2;
        a.keyword_condition = "key";
    }
    paint_cell(0, 0, fetest::kRed);
    ASSERT_EQ(mad_write("areas.mad"), 1);
    const std::string bytes = read_file("areas.mad");
    maded_set_dirty(0);
    ASSERT_EQ(maded_load_path("areas.mad"), 1);
    EXPECT_EQ(field_model.areas[0].sequence, 1);
    EXPECT_EQ(field_model.areas[1].sequence, 3);
    EXPECT_EQ(field_model.areas[1].script, "");
    EXPECT_EQ(field_model.areas[3].used, 0);
    ASSERT_EQ(mad_write("again.mad"), 1);
    EXPECT_EQ(read_file("again.mad"), bytes);

    // The first record without its "AS_APP@1" part reads with mode 0, the next intact.
    std::string older = bytes;
    const std::size_t tag = older.find("AS_APP@1");
    ASSERT_NE(tag, std::string::npos);
    older.erase(tag, 12);
    std::ofstream("older.mad", std::ios::binary) << older;
    ASSERT_EQ(maded_load_path("older.mad"), 1);
    EXPECT_EQ(field_model.areas[0].mode, 0);
    EXPECT_EQ(field_model.areas[0].keyword_condition, "key");
    EXPECT_EQ(field_model.areas[1].mode, 2);
    EXPECT_EQ(field_model.areas[1].sequence, 3);

    for (ScriptArea& a : field_model.areas) a.used = 1;
    testkit::answer_message(pf::IDOK);
    testkit::answer_message(pf::IDOK);
    stroke({{20, 20}, {22, 22}});
    EXPECT_TRUE(said(kAreasFull));
    EXPECT_TRUE(said(kAreasFullOwned));
}

}  // namespace
