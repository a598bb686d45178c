// The field editor's file commands on real files: new, load, save and save as with the
// questions and boxes answered by script, refusals that leave the field and its file as
// they were, and the save question when a changed field closes.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/msgbox.h"
#include "runtime/mad.h"
#include "tests/fieldedit/fe_fixture.h"

namespace {

using fetest::FieldEditTest;
using fetest::kBlue;
using fetest::kGreen;
using fetest::kRed;

class FieldFileTest : public FieldEditTest {
protected:
    // A field file of the project with one red cell at (row, col), written by the editor.
    void make_field_file(const std::string& name, int row, int col) {
        paint_cell(row, col, kRed);
        ASSERT_EQ(mad_write(name.c_str()), 1);
        maded_grid_reset();
    }
    std::string abs(const std::string& name) const { return (project() / name).string(); }
    static std::int32_t tile_at(int row, int col) {
        std::int32_t slot = -1;
        maded_cell_get_tile(row, col, slot);
        return slot;
    }
    static std::uint16_t first_pixel_at(int row, int col) {
        std::int32_t slot = -1;
        return dd_first_pixel(maded_cell_get_tile(row, col, slot));
    }
};

TEST_F(FieldFileTest, save_as_then_save_writes_the_field_and_load_reads_it_back) {
    open();
    paint_cell(1, 2, kGreen);
    maded_set_dirty(1);
    testkit::answer_save(abs("maps/first.mad"));
    std::filesystem::create_directories(project() / "maps");
    ASSERT_EQ(maded_save_as(), 1);
    EXPECT_EQ(std::string(mad_get_path()), "maps\\first.mad") << "stored relative to the project folder";
    EXPECT_EQ(maded_is_dirty(), 0);
    EXPECT_NE(status_text().find("현MAP : maps\\first.mad"), std::string::npos) << testkit::utf8(status_text());
    // Save writes to the same path without a box.
    paint_cell(1, 3, kBlue);
    maded_set_dirty(1);
    ASSERT_EQ(maded_save(), 1);
    EXPECT_EQ(maded_is_dirty(), 0);
    // New empties the field without a question (nothing changed).
    ASSERT_EQ(maded_new(0), 1);
    EXPECT_EQ(tile_at(1, 2), 0);
    EXPECT_EQ(std::string(mad_get_path()), "");
    testkit::answer_open(abs("maps/first.mad"));
    ASSERT_EQ(maded_load(), 1);
    EXPECT_EQ(first_pixel_at(1, 2), kGreen);
    EXPECT_EQ(first_pixel_at(1, 3), kBlue);
    EXPECT_EQ(std::string(mad_get_path()), "maps\\first.mad");
    EXPECT_EQ(maded_is_dirty(), 0);
    for (const std::string& t : box_texts()) ADD_FAILURE() << testkit::utf8(t);
}

TEST_F(FieldFileTest, save_without_a_path_asks_for_a_name_and_a_cancel_keeps_everything) {
    open();
    maded_set_dirty(1);
    testkit::answer_file_cancel(true);
    EXPECT_EQ(maded_save(), 0);
    EXPECT_EQ(maded_is_dirty(), 1);
    EXPECT_EQ(std::string(mad_get_path()), "");
    testkit::answer_save(abs("one.mad"));
    EXPECT_EQ(maded_save(), 1);
    EXPECT_TRUE(std::filesystem::exists(project() / "one.mad"));
    EXPECT_EQ(std::string(mad_get_path()), "one.mad");
}

TEST_F(FieldFileTest, nothing_to_save_is_refused_with_its_message) {
    open();
    maded_cells_clear();
    testkit::answer_message(pf::IDOK);
    testkit::answer_message(pf::IDOK);
    EXPECT_EQ(maded_save(), 0);
    EXPECT_TRUE(said("저장할 데이타가 없읍니다"));
    EXPECT_EQ(maded_save_as(), 0);
    EXPECT_TRUE(said("저장할 맵소스가 없읍니다"));
}

TEST_F(FieldFileTest, keeps_dirty_flag_path_and_old_file_when_the_write_fails) {
    open();
    make_field_file("kept.mad", 0, 0);
    const std::string before = *pf::file_read_all("kept.mad");
    ASSERT_EQ(maded_load_path(abs("kept.mad").c_str()), 1);
    paint_cell(4, 4, kBlue);
    maded_set_dirty(1);
    std::int32_t slot = -1;
    maded_cell_get_tile(4, 4, slot);
    tile_slots[static_cast<std::size_t>(slot)].surface->test_inject(pf::DDERR_OUTOFMEMORY, 1);  // unreadable
    testkit::answer_message(pf::IDOK);
    EXPECT_EQ(maded_save(), 0);
    EXPECT_TRUE(said("마당화일을 저장할수 없읍니다."));
    EXPECT_EQ(maded_is_dirty(), 1);
    EXPECT_EQ(std::string(mad_get_path()), "kept.mad");
    EXPECT_EQ(*pf::file_read_all("kept.mad"), before);
    // Save As that fails keeps the old path, and writes nothing under the new name.
    tile_slots[static_cast<std::size_t>(slot)].surface->test_inject(pf::DDERR_OUTOFMEMORY, 1);
    testkit::answer_save(abs("new.mad"));
    testkit::answer_message(pf::IDOK);
    EXPECT_EQ(maded_save_as(), 0);
    EXPECT_EQ(std::string(mad_get_path()), "kept.mad");
    EXPECT_EQ(maded_is_dirty(), 1);
    EXPECT_FALSE(std::filesystem::exists(project() / "new.mad"));
}

TEST_F(FieldFileTest, refused_file_leaves_the_field_being_edited_as_it_was) {
    open();
    make_field_file("good.mad", 0, 0);
    ASSERT_EQ(maded_load_path(abs("good.mad").c_str()), 1);
    paint_cell(5, 6, kBlue);
    maded_set_dirty(1);
    const std::string good = *pf::file_read_all("good.mad");
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"magic.mad", "NOTAMAD!" + good.substr(8)},
        {"short.mad", good.substr(0, good.size() / 2)},
        {"head.mad", good.substr(0, 8)},
    };
    for (const Case& c : cases) {
        pf::file_write_replace(c.name, c.bytes);
        testkit::answer_open(abs(c.name));
        testkit::answer_message(pf::IDOK);
        EXPECT_EQ(maded_load(), 0) << c.name;
        EXPECT_EQ(first_pixel_at(5, 6), kBlue) << c.name;
        EXPECT_EQ(std::string(mad_get_path()), "good.mad") << c.name;
        EXPECT_EQ(maded_is_dirty(), 1) << c.name;
    }
    EXPECT_TRUE(said("마당화일이 아닙니다"));
    for (const std::string& t : box_texts()) EXPECT_NE(t, "맵마당 데이타를 저장할까요?") << "asked before a refusal";
}

TEST_F(FieldFileTest, refuses_paths_longer_than_the_buffer) {
    open();
    maded_set_dirty(1);
    const std::string deep = std::string(kMadedPathSize, 'a') + ".mad";
    testkit::answer_save(abs(deep));
    testkit::answer_message(pf::IDOK);
    testkit::answer_message(pf::IDOK);
    EXPECT_EQ(maded_save(), 0);
    EXPECT_TRUE(said("화일 경로가 너무 깁니다."));
    EXPECT_EQ(std::string(mad_get_path()), "");
    EXPECT_EQ(maded_is_dirty(), 1);
    EXPECT_EQ(maded_load_path(abs(deep).c_str()), 0);
    EXPECT_EQ(maded_set_path(deep.c_str()), 0);
}

TEST_F(FieldFileTest, new_and_load_stop_when_the_save_is_cancelled_or_fails) {
    open();
    make_field_file("other.mad", 7, 7);
    paint_cell(3, 3, kGreen);
    maded_set_dirty(1);
    // Cancel at the question.
    testkit::answer_message(pf::IDCANCEL);
    EXPECT_EQ(maded_new(0), 0);
    EXPECT_EQ(first_pixel_at(3, 3), kGreen);
    // Yes, then the save box cancelled: nothing is lost.
    testkit::answer_message(pf::IDYES);
    testkit::answer_file_cancel(true);
    EXPECT_EQ(maded_new(1), 0);
    EXPECT_EQ(first_pixel_at(3, 3), kGreen);
    testkit::answer_message(pf::IDYES);
    testkit::answer_file_cancel(true);
    EXPECT_EQ(maded_load_path(abs("other.mad").c_str()), 0);
    EXPECT_EQ(first_pixel_at(3, 3), kGreen);
    EXPECT_EQ(maded_is_dirty(), 1);
    // No lets the new field come.
    testkit::answer_message(pf::IDNO);
    EXPECT_EQ(maded_load_path(abs("other.mad").c_str()), 1);
    EXPECT_EQ(first_pixel_at(7, 7), kRed);
    EXPECT_EQ(tile_at(3, 3), 0);
    // Yes with a save that works goes on after writing.
    paint_cell(2, 2, kBlue);
    maded_set_dirty(1);
    testkit::answer_message(pf::IDYES);
    EXPECT_EQ(maded_new(0), 1);
    ASSERT_EQ(maded_load_path(abs("other.mad").c_str()), 1);
    EXPECT_EQ(first_pixel_at(2, 2), kBlue);
}

TEST_F(FieldFileTest, new_keeps_the_size_and_the_map_tool_and_resets_the_rest) {
    open();
    ASSERT_EQ(fsize_set(60, 50), 1);
    maded.map_tool = kToolErase;
    field_model.links.up = "north.mad";
    field_model.map_movement.enabled = 1;
    maded.one_colour = 1;
    maded.scroll_x = 64;
    stairs_table[0].has_first = 1;
    ASSERT_EQ(maded_new(0), 1);
    std::int32_t w = 0, h = 0;
    fsize_get(w, h);
    EXPECT_EQ(w, 60);
    EXPECT_EQ(h, 50);
    EXPECT_EQ(maded.map_tool, kToolErase);
    EXPECT_EQ(field_model.links.up, "");
    EXPECT_EQ(field_model.map_movement.enabled, 0);
    EXPECT_EQ(maded.one_colour, 0);
    EXPECT_EQ(maded.scroll_x, 0);
    EXPECT_EQ(stairs_table[0].has_first, 0);
}

TEST_F(FieldFileTest, closing_a_changed_field_asks_to_save) {
    const pf::Hwnd w = open();
    paint_cell(1, 1, kRed);
    maded_set_dirty(1);
    testkit::answer_message(pf::IDCANCEL);
    pf::send_message(w, pf::WM_CLOSE, 0, 0);
    EXPECT_TRUE(pf::is_window(w)) << "Cancel keeps the window open";
    EXPECT_TRUE(said("맵마당 데이타를 저장할까요?"));
    testkit::answer_message(pf::IDYES);
    testkit::answer_save(abs("closed.mad"));
    pf::send_message(w, pf::WM_CLOSE, 0, 0);
    EXPECT_FALSE(pf::is_window(w));
    EXPECT_EQ(mad_check("closed.mad"), 1);
    // At shutdown the question has no Cancel and closing asks nothing more.
    const pf::Hwnd again = open();
    paint_cell(1, 1, kBlue);
    maded_set_dirty(1);
    testkit::answer_message(pf::IDNO);
    maded_ask_save_at_exit();
    pf::send_message(again, pf::WM_CLOSE, 0, 0);
    EXPECT_FALSE(pf::is_window(again));
}

}  // namespace

namespace {

// A Yes at shutdown whose write fails says so and keeps the field changed, so that the
// shutdown stops with nothing lost.
TEST_F(FieldFileTest, a_failed_save_at_exit_is_reported_and_keeps_the_edits) {
    open();
    paint_cell(1, 1, kRed);
    maded_set_dirty(1);
    std::filesystem::create_directory(abs("locked.mad"));  // a folder where the file would go
    maded_set_path(abs("locked.mad").c_str());
    testkit::answer_message(pf::IDYES);
    testkit::answer_message(pf::IDOK);
    EXPECT_EQ(maded_ask_save_at_exit(), 0);
    EXPECT_TRUE(said("마당화일을 저장할수 없읍니다."));
    EXPECT_EQ(maded_is_dirty(), 1);
    // A No lets the shutdown go on.
    testkit::answer_message(pf::IDNO);
    EXPECT_EQ(maded_ask_save_at_exit(), 1);
}

}  // namespace
