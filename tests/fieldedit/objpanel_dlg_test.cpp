// The object panel: registering (page-major, the same file twice, a full panel, paths
// too long), the dialog's grid and information block, exchange and delete with their
// placements, the object editor's saves, and an entry whose object file is missing.
#include "fieldedit/objpanel_dlg.h"

#include <gtest/gtest.h>

#include "runtime/mad.h"
#include "tests/fieldedit/objpanel_fixture.h"

namespace {

using fetest::PanelTest;

std::size_t beeps() { return pf::beep_log().size(); }

// A left press at a point of the dialog given from its window's corner.
void press(pf::Hwnd d, int x, int y) {
    const pf::Rect w = pf::get_window_rect(d);
    const pf::Point client = pf::client_to_screen(d, {0, 0});
    const int cx = w.left + x - client.x, cy = w.top + y - client.y;
    pf::send_message(d, pf::WM_LBUTTONDOWN, pf::MK_LBUTTON, static_cast<pf::Lparam>((cy << 16) | (cx & 0xFFFF)));
}

std::string read(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(PanelTest, registering_fills_the_first_empty_entry_page_major_and_never_takes_a_file_twice) {
    for (int i = 0; i < 3; ++i) ASSERT_EQ(add(write_object("obj\\o" + std::to_string(i) + ".osc")), 1);
    objpanel_delete(0, 1);
    ASSERT_EQ(add(write_object("obj\\new.osc")), 1);
    EXPECT_STREQ(objpanel_get_path(0, 1), "obj\\new.osc");  // the hole, before (0, 3)
    int page = -1, slot = -1;
    ASSERT_NE(objpanel_get_current(&page, &slot), nullptr);
    EXPECT_EQ(page * kPanelSlots + slot, 1);
    EXPECT_STREQ(objpanel_current_name(), "new.osc");

    // The same file again: a beep and the question; neither answer takes an entry.
    for (const int answer : {pf::IDNO, pf::IDYES}) {
        const std::size_t before = beeps();
        testkit::answer_message(answer);
        EXPECT_EQ(add("obj\\o0.osc"), answer == pf::IDYES ? 1 : 0);
        EXPECT_EQ(used_entries(), 3);
        EXPECT_GT(beeps(), before);
    }
    EXPECT_TRUE(said(kObjPanelSameName));
    ASSERT_NE(objpanel_get_current(&page, &slot), nullptr);  // Yes made it current
    EXPECT_EQ(page * kPanelSlots + slot, 0);

    // Rows fill from page 0 on to the last slot of page 8, then the panel is full.
    for (int i = 3; i < kPanelPages * kPanelSlots; ++i) ASSERT_EQ(add(write_object("obj\\f" + std::to_string(i) + ".osc")), 1);
    EXPECT_STREQ(objpanel_get_path(8, 16), "obj\\f152.osc");
    testkit::answer_message(pf::IDOK);
    EXPECT_EQ(add(write_object("obj\\more.osc")), 0);
    EXPECT_TRUE(said(kObjPanelFull));
    EXPECT_EQ(maded_is_dirty(), 1);
}

TEST_F(PanelTest, a_file_outside_the_project_or_with_a_path_over_299_bytes_is_refused) {
    const std::string folders = std::string(120, 'd') + "\\" + std::string(120, 'e') + "\\";  // 242 bytes
    const std::string long_name = folders + std::string(53, 'f') + ".osc";  // 299 bytes: fits
    const std::string too_long = folders + std::string(54, 'f') + ".osc";   // 300 bytes
    write_object(long_name);
    write_object(too_long);
    const std::size_t before = beeps();
    EXPECT_EQ(add(too_long), 0);
    EXPECT_EQ(objpanel_register(pf::kNoWindow, "/nowhere/else.osc"), 0);
    EXPECT_EQ(beeps(), before + 2);
    EXPECT_EQ(used_entries(), 0);
    EXPECT_EQ(add(long_name), 1);
}

TEST_F(PanelTest, the_grid_maps_points_to_cells_and_its_right_and_bottom_edge_lines_to_none) {
    struct Case {
        int x, y, page, slot;  // page -1: no cell
    };
    const Case cases[] = {
        {20, 210, 0, 0},        {52, 242, 0, 0},   {53, 210, 0, 1},   {20 + 560, 210 + 296, 8, 16},
        {20 + 561, 210, -1, 0}, {20, 210 + 297, -1, 0}, {19, 210, -1, 0}, {20, 209, -1, 0},
    };
    for (const Case& c : cases) {
        int page = -1, slot = -1;
        const int hit = objpanel_cell_at(c.x, c.y, &page, &slot);
        EXPECT_EQ(hit, c.page >= 0 ? 1 : 0) << c.x << "," << c.y;
        if (c.page >= 0) {
            EXPECT_EQ(page, c.page) << c.x << "," << c.y;
            EXPECT_EQ(slot, c.slot) << c.x << "," << c.y;
        }
    }
}

TEST_F(PanelTest, a_click_in_the_dialog_chooses_an_entry_and_label_1433_follows_its_effect_kind) {
    struct Case {
        std::int32_t kind;
        const char* label;
    };
    const Case cases[] = {{0, "투  명  도 :"}, {1, "Darkness   :"}, {2, "Brightness :"}, {7, "Brightness :"}};
    for (int i = 0; i < 4; ++i)
        add(write_object("obj\\e" + std::to_string(i) + ".osc", 1, 1, kOscRepeat, (cases[i].kind << 16) | (10 + i), 0,
                         0xF800));
    testkit::run_modal(kObjPanelDialogId, objpanel_dialog_proc, [&](pf::Hwnd d) {
        EXPECT_EQ(objpanel_dialog_is_open(), 1);
        for (int i = 0; i < 4; ++i) {
            // The thumbnail shows the object's colour once the dialog has reloaded it.
            EXPECT_EQ(dd_first_pixel(objpanel_thumbnail(0, i)), 0xF800) << i;
            press(d, kObjPanelGridX + kObjPanelCell * i + 5, kObjPanelGridY + 5);
            int page = -1, slot = -1;
            ASSERT_NE(objpanel_get_current(&page, &slot), nullptr);
            EXPECT_EQ(slot, i);
            // Kind 7 leaves the label as the kind before it made it.
            EXPECT_EQ(pf::get_dlg_item_text(d, kObjPanelEffectLabel), cases[i].label) << i;
            EXPECT_EQ(pf::get_dlg_item_int(d, kObjPanelAmount), 10 + i);
            EXPECT_EQ(pf::get_dlg_item_text(d, kObjPanelName), "e" + std::to_string(i) + ".osc");
            EXPECT_EQ(pf::is_dlg_button_checked(d, kObjPanelAnimation), 1);
        }
        // The line right of the last column selects nothing.
        press(d, kObjPanelGridX + kObjPanelCell * kPanelSlots, kObjPanelGridY + 5);
        int page = -1, slot = -1;
        objpanel_get_current(&page, &slot);
        EXPECT_EQ(slot, 3);
        pf::act_click_id(d, kObjPanelClose);
    });
    EXPECT_EQ(objpanel_dialog_is_open(), 0);
    EXPECT_TRUE(std::filesystem::exists(project() / kObjPanelDirFile));
}

TEST_F(PanelTest, an_exchange_keeps_the_placements_with_the_new_object_then_drops_those_past_the_field) {
    add(write_object("obj\\small.osc"));
    write_object("obj\\wide.osc", 1, 3);
    put(0, 0, 0, 0, 0);
    put(1, 0, 0, 40 * 16 - 16, 0);  // fits as one cell, not as three
    put(2, 0, 0, 64, 64);
    testkit::answer_message(pf::IDYES);
    ASSERT_EQ(objpanel_exchange(pf::kNoWindow, chosen("obj\\wide.osc").c_str()), 1);
    EXPECT_TRUE(said(kObjPanelExchangeQuestion));
    EXPECT_STREQ(objpanel_get_path(0, 0), "obj\\wide.osc");
    const OscObject* wide = objpanel_get_object(0, 0);
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->header.width, 48);
    EXPECT_EQ(fobj_table[0].used, 1);
    EXPECT_EQ(fobj_table[0].def, wide);
    EXPECT_EQ(fobj_table[1].used, 0);
    EXPECT_EQ(fobj_table[2].def, wide);

    // Another entry's file is refused; No changes nothing.
    add(write_object("obj\\other.osc"));
    objpanel_select(0, 0);
    testkit::answer_message(pf::IDOK);
    EXPECT_EQ(objpanel_exchange(pf::kNoWindow, chosen("obj\\other.osc").c_str()), 0);
    EXPECT_TRUE(said(kObjPanelSameNameOnly));
    testkit::answer_message(pf::IDNO);
    EXPECT_EQ(objpanel_exchange(pf::kNoWindow, chosen("obj\\small.osc").c_str()), 0);
    EXPECT_STREQ(objpanel_get_path(0, 0), "obj\\wide.osc");
}

TEST_F(PanelTest, delete_frees_every_placement_of_its_entry_and_2029_never_empties_an_entry_in_use) {
    add(write_object("obj\\a.osc"));
    add(write_object("obj\\b.osc"));
    add(write_object("obj\\c.osc"));
    put(0, 0, 0, 0, 0);
    put(1, 0, 1, 16, 0);
    put(2, 0, 0, 32, 0);
    EXPECT_EQ(objpanel_delete_unused(), 1);  // c only
    EXPECT_EQ(used_entries(), 2);
    EXPECT_EQ(fobj_panel_object_unused(0, 2), 1);

    objpanel_select(0, 0);
    testkit::answer_message(pf::IDYES);
    ASSERT_EQ(objpanel_delete_current(pf::kNoWindow), 1);
    EXPECT_EQ(objpanel_is_used(0, 0), 0);
    EXPECT_EQ(objpanel_has_current(), 0);
    EXPECT_EQ(fobj_table[0].used, 0);
    EXPECT_EQ(fobj_table[2].used, 0);
    EXPECT_EQ(fobj_table[1].used, 1);
    EXPECT_EQ(fobj_count(), 1);
}

TEST_F(PanelTest, command_2029_clears_the_preview_even_when_the_current_entry_is_kept) {
    add(write_object("obj\\kept.osc", 1, 1, kOscRepeat, 0, 0, 0xF800));
    add(write_object("obj\\spare.osc"));
    put(0, 0, 0, 0, 0);
    objpanel_select(0, 0);
    testkit::run_modal(kObjPanelDialogId, objpanel_dialog_proc, [&](pf::Hwnd d) {
        ASSERT_NE(objpanel_dialog_preview(), nullptr);
        EXPECT_EQ(dd_first_pixel(objpanel_dialog_preview()), 0xF800);  // the current entry's picture
        testkit::answer_message(pf::IDYES);
        pf::act_click_id(d, kObjPanelDeleteUnused);
        EXPECT_EQ(objpanel_is_used(0, 1), 0);
        EXPECT_EQ(objpanel_has_current(), 1);
        EXPECT_EQ(dd_first_pixel(objpanel_dialog_preview()), 0);
        pf::act_click_id(d, kObjPanelClose);
    });
}

TEST_F(PanelTest, a_saved_object_reloads_the_entries_holding_its_path_at_any_folder_depth) {
    for (const std::string name : {"top.osc", "obj\\one.osc", "obj\\deep\\two.osc"}) {
        add(write_object(name));
        ASSERT_EQ(objpanel_get_object(0, used_entries() - 1)->header.width, 16) << name;
    }
    put(0, 0, 2, 0, 0);
    for (int slot = 0; slot < 3; ++slot) {
        const std::string name = objpanel_get_path(0, slot);
        write_object(name, 1, 2);
        objpanel_on_object_saved(chosen(name).c_str());
        EXPECT_EQ(objpanel_get_object(0, slot)->header.width, 32) << name;
    }
    EXPECT_EQ(fobj_table[0].def, objpanel_get_object(0, 2));  // relinked after the reload
}

TEST_F(PanelTest, an_entry_whose_object_file_is_missing_loads_with_a_beep_and_keeps_its_entry_and_placements) {
    add(write_object("obj\\gone.osc"));
    add(write_object("obj\\kept.osc"));
    put(0, 0, 0, 32, 32);
    put(1, 0, 1, 64, 32);
    paint_cell(0, 0, fetest::kRed);
    ASSERT_EQ(mad_write("field.mad"), 1);
    std::filesystem::remove(project() / "obj" / "gone.osc");
    const std::size_t before = beeps();
    maded_set_dirty(0);
    ASSERT_EQ(maded_load_path("field.mad"), 1);
    EXPECT_GT(beeps(), before);
    EXPECT_EQ(objpanel_is_used(0, 0), 1);
    EXPECT_EQ(objpanel_get_object(0, 0), nullptr);
    EXPECT_EQ(fobj_table[0].used, 1);
    EXPECT_EQ(fobj_table[0].def, nullptr);
    // No object: no size, no current object, no hit, not dropped by a size it lacks.
    int w = 0, h = 0;
    EXPECT_EQ(objpanel_get_size(0, 0, &w, &h), 0);
    objpanel_select(0, 0);
    EXPECT_EQ(objpanel_current_size(&w, &h), 0);
    EXPECT_EQ(fobj_pick_at(32, 32, nullptr), -1);
    fobj_drop_outside();
    objpanel_reload_all();
    EXPECT_EQ(fobj_table[0].used, 1);
    EXPECT_EQ(fobj_table[1].def, objpanel_get_object(0, 1));
    // Saved again, the field keeps the entry and its placement: the same bytes.
    ASSERT_EQ(mad_write("again.mad"), 1);
    EXPECT_EQ(read("again.mad"), read("field.mad"));
}

}  // namespace
