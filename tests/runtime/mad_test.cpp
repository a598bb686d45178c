#include "runtime/mad.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "media/le_bytes.h"
#include "platform/ctl.h"
#include "runtime/osc.h"
#include "runtime/stairs.h"
#include "tests/runtime/field_fixture.h"
#include "tests/testkit/ui.h"

namespace {

using rttest::tile_pixels;

// A one-cell object file; a moving one carries a step.
std::string object_file(bool moving) {
    OscFile f;
    f.header.frame_count = 1;
    f.header.ms_per_frame = 100;
    f.header.width = 16;
    f.header.height = 16;
    f.header.tile_count = 1;
    f.tiles.resize(1);
    f.tiles[0].fill(0x1234);
    OscFileFrame frame;
    frame.rows = 1;
    frame.cols = 1;
    frame.levels = {0};
    frame.cells.resize(1);
    f.frames.push_back(frame);
    f.has_move = true;
    f.step_x = moving ? 2 : 0;
    const std::vector<std::uint8_t> bytes = osc_encode(f);
    return std::string(bytes.begin(), bytes.end());
}

std::int32_t word_at(const std::string& bytes, std::size_t at) {
    std::int32_t v = 0;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
}
void put_word(std::string& bytes, std::size_t at, std::int32_t v) { std::memcpy(bytes.data() + at, &v, 4); }

class MadTest : public rttest::FieldTest {
protected:
    void SetUp() override {
        rttest::FieldTest::SetUp();
        write_project("tree.osc", object_file(false));
        write_project("walker.osc", object_file(true));
        stairs_clear_all();
    }
    void TearDown() override {
        stairs_clear_all();
        rttest::FieldTest::TearDown();
    }

    // A field with something in every section.
    void build_full_field() {
        FieldModel& f = field_model;
        f.env.music = "music\\town.wav";
        f.env.battle_background = "jbp\\grass.16i";
        f.env.battle_interval_s = 45;
        f.env.player_package = "chars\\hero.chp";
        ASSERT_EQ(fsize_set(50, 40), 1);
        maded_fit_size();
        f.arrivals[0] = {1, {1, 2, 3, 4}, "east", "UP-WALK"};
        f.arrivals[3] = {1, {5, 6, 7, 8}, "west", ""};
        f.moves[1] = {1, 1, {100, 20, 140, 60}, "cave.mad", "east"};
        f.pixel_width = 800;
        f.pixel_height = 640;
        f.shadow = {3, 12};
        f.background = 0xF81F;
        stairs_table[2] = Stair{1, 1, 1, {10, 10, 20, 20}, {30, 30, 40, 40}, 4, -2};
        maded_put_tile(0, 0, tile_pixels(0x1234).data());
        maded_put_tile(0, 1, tile_pixels(0x1234).data());
        maded_put_tile(39, 49, tile_pixels(0x4321, 7).data());
        maded_put_tile(5, 5, tile_pixels(0x5555).data());
        maded_put_tile(5, 5, tile_pixels(0).data());  // that tile is no longer used
        ASSERT_EQ(objpanel_set(0, 0, "tree.osc"), 1);
        ASSERT_EQ(objpanel_set(2, 16, "walker.osc"), 1);
        ASSERT_EQ(objpanel_set(8, 3, "gone.oss"), 1);  // a file that does not load
        place(4, 10, 20, 0, 0, kFobjEventDoor, "door.itm");
        place(9, 30, 40, 2, 16, kFobjEventItem, "");
        place(17, 50, 60, 8, 3, kFobjEventNone, "");
        fobj_table[9].start_x = 31;
        fobj_table[9].start_y = 41;
        fobj_table[9].step_x = 2;
        fobj_table[9].step_y = -1;
        fobj_table[4].action_keyword = "OPEN";
        fobj_table[4].keyword = "gate";
        fobj_table[4].vanish_after_item = 1;
        fobj_table[9].cond_talk = "talk\\old.vtt";
        fobj_table[9].item_script = "after.scr";
        fobj_table[17].play_hidden = 1;
        f.links = {"north.mad", "", "west.mad", ""};
        f.map_movement = {1, {0, 0, 320, 240}};
        f.areas[1] = {1, {10, 10, 50, 50}, 3, "a.scr", 2, "JUMP", "b.scr"};
        f.areas[4] = {1, {60, 60, 70, 70}, 0, "c.scr", 0, "", ""};
    }
    void place(int i, int x, int y, int page, int slot, std::int8_t kind, const char* item) {
        FieldObject& o = fobj_table[i];
        o.used = 1;
        o.x = x;
        o.y = y;
        o.panel_page = page;
        o.panel_slot = slot;
        o.def = objpanel_get_object(page, slot);
        o.event_kind = kind;
        o.item_file = item;
    }

    std::string write_and_read(const char* name) {
        EXPECT_EQ(mad_write(name), 1);
        return read_project(name);
    }
    std::string read_project(const char* name) {
        std::ifstream in(project() / name, std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        return all.str();
    }
    void write_project(const char* name, const std::string& bytes) {
        std::ofstream(project() / name, std::ios::binary) << bytes;
    }

    // What a refused load must leave alone: a painted cell and the links.
    void edit_something() {
        maded_put_tile(2, 2, tile_pixels(0x0F0F).data());
        field_model.links.up = "edited.mad";
        field_model.path = "edited.mad";
    }
    void expect_edit_kept() {
        std::int32_t slot = 0;
        maded_cell_get_tile(2, 2, slot);
        EXPECT_EQ(slot, 1);
        EXPECT_EQ(tile_slots[1].used, 1);
        EXPECT_EQ(field_model.links.up, "edited.mad");
        EXPECT_EQ(field_model.path, "edited.mad");
    }
};

TEST_F(MadTest, a_field_written_and_read_back_gives_identical_bytes) {
    build_full_field();
    const std::string first = write_and_read("town.mad");
    ASSERT_GT(first.size(), 8u);
    EXPECT_EQ(first.compare(0, 8, "16MAD1.1"), 0);
    EXPECT_TRUE(write_and_read("again.mad") == first) << "saving twice differs";

    field_model = FieldModel{};
    fobj_reset_all();
    objpanel_clear();
    maded_grid_reset();
    ASSERT_EQ(mad_load("town.mad"), 1);
    // A load makes every cell of the grid used with the blank tile before the listed
    // ones, so the field read back is written with the cells outside its size as well;
    // from then on it reads and writes the same bytes.
    const std::string back = write_and_read("back.mad");
    EXPECT_GT(back.size(), first.size());
    ASSERT_EQ(mad_load("back.mad"), 1);
    EXPECT_TRUE(write_and_read("back2.mad") == back) << "read back and written again differs";
    ASSERT_EQ(mad_load("town.mad"), 1);

    // A few values as the rest of the system reads them.
    EXPECT_STREQ(mad_get_path(), "town.mad");
    EXPECT_EQ(field_model.env.battle_interval_ms, 45000);
    std::int32_t w = 0, h = 0;
    fsize_get(w, h);
    EXPECT_EQ(w, 50);
    EXPECT_EQ(h, 40);
    EXPECT_EQ(field_model.arrivals[1].name, "west");  // points fill slots 0..n-1
    EXPECT_EQ(field_model.moves[0].inner, 1);
    EXPECT_EQ(field_model.moves[0].rect.left, 100);
    EXPECT_EQ(stairs_table[0].used, 1);
    EXPECT_EQ(stairs_table[0].level_delta, -2);
    ASSERT_EQ(fobj_count(), 3);
    EXPECT_EQ(fobj_table[1].x, 30);  // placements fill slots 0..n-1
    EXPECT_EQ(fobj_table[1].step_y, -1);
    EXPECT_EQ(fobj_table[1].cond_talk, "talk\\old.vtt");
    EXPECT_EQ(fobj_table[2].play_hidden, 1);
    EXPECT_EQ(fobj_table[0].item_file, "door.itm");
    EXPECT_EQ(fobj_table[0].def, objpanel_get_object(0, 0));
    EXPECT_EQ(field_model.areas[1].script, "c.scr");
    EXPECT_STREQ(fieldlinks_get_left(), "west.mad");
    std::int32_t slot = -1;
    maded_cell_get_tile(0, 1, slot);
    EXPECT_EQ(slot, 1);
    maded_cell_get_tile(5, 5, slot);
    EXPECT_EQ(slot, 0);
    EXPECT_EQ(maded_count_used_tiles(), 3);
    EXPECT_EQ(tile_slots[2].minimap_colour, 7);
    EXPECT_EQ(maded_count_used_cells(), kGridRows * kGridCols);
    for (const auto& [row, col] : {std::pair{40, 0}, std::pair{0, 50}, std::pair{119, 119}}) {
        maded_cell_get_tile(row, col, slot);
        EXPECT_EQ(slot, 0) << row << "," << col;
        EXPECT_EQ(maded_cell(row, col)->used, 1) << row << "," << col;
        EXPECT_TRUE(maded_cell(row, col)->surface == tile_slots[0].surface) << row << "," << col;
    }

    std::int32_t size_h = 0, size_w = 0;
    ASSERT_EQ(mad_read_size("town.mad", size_h, size_w), 1);
    EXPECT_EQ(size_w, 50);
    EXPECT_EQ(size_h, 40);
}

TEST_F(MadTest, a_move_point_keeps_its_inner_flag_in_the_high_half_of_its_left_word) {
    field_model.moves[0] = {1, 1, {100, 0, 0, 0}, "", ""};
    const std::string bytes = write_and_read("m.mad");
    // magic, four empty env fields with the interval, size, no arrivals, one move count.
    const std::size_t left_at = 8 + 16 + 8 + 4 + 4;
    EXPECT_EQ(word_at(bytes, left_at), (1 << 16) | 100);
}

TEST_F(MadTest, a_move_point_left_past_16_bits_is_refused_and_the_old_file_kept) {
    field_model.moves[0] = {1, 0, {100, 0, 120, 20}, "", ""};
    const std::string old = write_and_read("m.mad");
    for (const std::int32_t left : {65536, -1, 100000}) {
        SCOPED_TRACE(left);
        field_model.moves[0].rect.left = left;
        testkit::answer_message(pf::IDOK);
        EXPECT_EQ(mad_write("m.mad"), 0);
        EXPECT_EQ(testkit::boxes().back().text, "마당화일을 저장할수 없읍니다.");
        EXPECT_TRUE(read_project("m.mad") == old);
    }
    field_model.moves[0].rect.left = 65535;
    const std::string widest = write_and_read("m.mad");
    EXPECT_EQ(word_at(widest, 8 + 16 + 8 + 4 + 4), 65535);
}

TEST_F(MadTest, a_field_with_only_the_blank_tile_writes_zero_for_every_other_slot) {
    const std::string bytes = write_and_read("empty.mad");
    const std::size_t tiles_at = 8 + 16 + 8 + 4 + 4 + 16 + 4 + 2;
    EXPECT_EQ(word_at(bytes, tiles_at), 1);
    EXPECT_EQ(bytes[tiles_at + 4], '1');
    const std::size_t rest = tiles_at + 4 + 1 + kTileBytes;
    EXPECT_EQ(bytes.substr(rest, kTileSlots - 1), std::string(kTileSlots - 1, '0'));
}

TEST_F(MadTest, a_file_that_ends_after_each_optional_part_loads_with_defaults) {
    build_full_field();
    const std::string full = write_and_read("full.mad");
    auto at = [&](const char* tag) {
        const std::size_t pos = full.find(tag);
        EXPECT_NE(pos, std::string::npos) << tag;
        return pos;
    };
    const std::size_t objects = at("MADOBJ");
    const std::size_t links = objects + 6 + 4 + 3 * 16 + 16;  // one placement moves
    const std::size_t characters = links + 4 * 4 + 9 + 8;
    const std::size_t map_movement = characters + 8;
    const std::size_t events = map_movement + 20;
    const std::size_t areas = at("AS_APP@1") - (16 + 1 + 4 + 5) - 4;  // the count before the first area
    struct Case {
        const char* what;
        std::size_t end;
        std::function<void()> check;
        bool one_area = false;  // the area count says 1: the file ends inside the first area
    };
    const Case cases[] = {
        {"before MADOBJ", objects, [] { EXPECT_EQ(fobj_count(), 0); }},
        {"before the links", links,
         [] {
             EXPECT_EQ(fobj_count(), 3);
             EXPECT_EQ(fobj_table[1].step_x, 2);
             EXPECT_STREQ(fieldlinks_get_up(), "");
         }},
        {"before the characters", characters, [] { EXPECT_STREQ(fieldlinks_get_left(), "west.mad"); }},
        {"before the map movement", map_movement, [] { EXPECT_EQ(field_model.map_movement.enabled, 0); }},
        {"before the object events", events,
         [] {
             EXPECT_EQ(field_model.map_movement.rect.right, 320);
             EXPECT_EQ(fobj_table[0].event_kind, kFobjEventNone);
             EXPECT_EQ(fobj_table[0].keyword, "");
         }},
        {"before OBJ_APN1", at("OBJ_APN1"),
         [] {
             EXPECT_EQ(fobj_table[0].event_kind, kFobjEventDoor);
             EXPECT_EQ(fobj_table[0].action_keyword, "OPEN");
             EXPECT_EQ(fobj_table[0].keyword, "");
             EXPECT_EQ(fobj_table[1].event_kind, kFobjEventNone);
         }},
        {"before OBJ_APN2", at("OBJ_APN2"),
         [] {
             EXPECT_EQ(fobj_table[0].keyword, "gate");
             EXPECT_EQ(fobj_table[0].vanish_after_item, 1);
         }},
        {"before OBJ_APN3", at("OBJ_APN3"), [] { EXPECT_EQ(fobj_table[0].keyword, "gate"); }},
        {"before DOORitem", at("DOORitem"), [] { EXPECT_EQ(fobj_table[0].item_file, ""); }},
        {"before the script areas", areas,
         [] {
             EXPECT_EQ(fobj_table[2].play_hidden, 1);
             EXPECT_EQ(field_model.areas[0].used, 0);
         }},
        {"before AS_APP@1", at("AS_APP@1"),
         [] {
             EXPECT_EQ(field_model.areas[0].script, "a.scr");
             EXPECT_EQ(field_model.areas[0].mode, 0);
         },
         true},
        {"before AS_APP@2", at("AS_APP@2"),
         [] {
             EXPECT_EQ(field_model.areas[0].mode, 2);
             EXPECT_EQ(field_model.areas[0].keyword_condition, "");
             EXPECT_EQ(field_model.areas[1].used, 0);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_GT(c.end, objects - 1);
        std::string cut = full.substr(0, c.end);
        if (c.one_area) put_word(cut, areas, 1);
        write_project("cut.mad", cut);
        ASSERT_EQ(mad_load("cut.mad"), 1);
        EXPECT_TRUE(testkit::boxes().empty());
        std::int32_t slot = -1;
        maded_cell_get_tile(39, 49, slot);
        EXPECT_EQ(slot, 2);
        c.check();
    }
}

TEST_F(MadTest, older_records_without_their_tagged_parts_keep_defaults) {
    build_full_field();
    std::string bytes = write_and_read("full.mad");
    // The last placement's record without "OBJ_APN2" and its three empty texts.
    const std::size_t apn2 = bytes.rfind("OBJ_APN2");
    bytes.erase(apn2, 8 + 12);
    // The first area without "AS_APP@1" and its mode.
    bytes.erase(bytes.find("AS_APP@1"), 8 + 4);
    write_project("older.mad", bytes);
    ASSERT_EQ(mad_load("older.mad"), 1);
    EXPECT_EQ(fobj_table[2].play_hidden, 1);
    EXPECT_EQ(fobj_table[2].cond_keyword, "");
    EXPECT_EQ(fobj_table[1].cond_talk, "talk\\old.vtt");
    EXPECT_EQ(field_model.areas[0].mode, 0);
    EXPECT_EQ(field_model.areas[0].keyword_condition, "JUMP");
    EXPECT_EQ(field_model.areas[1].script, "c.scr");
}

TEST_F(MadTest, a_missing_objects_tag_is_reported_and_reading_goes_on) {
    build_full_field();
    fobj_reset_all();
    std::string bytes = write_and_read("t.mad");
    const std::size_t objects = bytes.find("MADOBJ");
    // An older file: something else where the placements were, the links after it.
    std::string older = bytes.substr(0, objects) + "XXXXXX";
    older += bytes.substr(objects + 6 + 4);
    write_project("old.mad", older);
    testkit::answer_message(pf::IDOK);
    ASSERT_EQ(mad_load("old.mad"), 1);
    ASSERT_EQ(testkit::boxes().size(), 1u);
    EXPECT_EQ(testkit::boxes()[0].text, "화일형식(MADOBJ)이 틀립니다.");
    EXPECT_EQ(fobj_count(), 0);
    EXPECT_STREQ(fieldlinks_get_up(), "north.mad");
}

TEST_F(MadTest, malformed_counts_and_lengths_are_refused_without_touching_the_field) {
    // A small field whose offsets are known: empty texts, no points or stairs, only the
    // blank tile, the whole grid used, an empty panel, one placement and one area.
    fobj_table[0].used = 1;
    field_model.areas[0] = {1, {0, 0, 1, 1}, 0, "", 0, "", ""};
    const std::string good = write_and_read("good.mad");
    const std::size_t size_at = 8 + 16;
    const std::size_t arrivals_at = size_at + 8;
    const std::size_t stairs_at = arrivals_at + 4 + 4 + 16;
    const std::size_t cells_at = stairs_at + 4 + 2 + 4 + 1 + kTileBytes + (kTileSlots - 1);
    const std::size_t objects_at = cells_at + 4 + kGridRows * kGridCols * 12 + kPanelPages * kPanelSlots * 4;
    ASSERT_EQ(good.compare(objects_at, 6, "MADOBJ"), 0);
    const std::size_t links_at = objects_at + 6 + 4 + 16;
    const std::size_t events_at = links_at + 16 + 8 + 4;
    const std::size_t areas_at = events_at + 1 + 4 + 8 + 4 + 4 + 4 + 8 + 12 + 8 + 4;
    ASSERT_EQ(word_at(good, areas_at), 1);

    struct Case {
        const char* what;
        std::size_t at;
        std::int32_t value;
        std::size_t at2 = 0;  // a second word to set, 0 none
        std::int32_t value2 = 0;
    };
    const std::size_t panel_at = cells_at + 4 + kGridRows * kGridCols * 12;
    const Case cases[] = {
        {"music length past the file", 8, 0x7FFFFFF0},
        {"music longer than its buffer", 8, 260},
        {"width above 120", size_at, 121},
        {"height below 30", size_at + 4, 29},
        {"51 arrival points", arrivals_at, 51},
        {"negative arrival count", arrivals_at, -1},
        {"51 move points", arrivals_at + 4, 51},
        {"201 stairs", stairs_at, 201},
        {"more cells than the grid", cells_at, kGridRows * kGridCols + 1},
        {"cell row 120", cells_at + 4, 120},
        {"negative cell column", cells_at + 8, -1},
        {"tile slot 4000", cells_at + 12, kTileSlots},
        {"negative tile slot", cells_at + 12, -3},
        {"panel path past the file", panel_at, 1, panel_at + 4, 0x7FFFFFFF},
        {"panel path longer than its buffer", panel_at, 1, panel_at + 4, 300},
        {"2001 placements", objects_at + 6, kFobjCount + 1},
        {"placements past the file", objects_at + 6, 1900},
        {"panel page 9", objects_at + 6 + 4 + 8, 9},
        {"panel slot 17", objects_at + 6 + 4 + 12, 17},
        {"link past the file", links_at, 0x10000000},
        {"101 character types", links_at + 16, 101},
        {"101 characters", links_at + 20, 101},
        {"action keyword past the file", events_at + 1, 0x40000000},
        {"six script areas", areas_at, 6},
    };
    edit_something();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bad = good;
        put_word(bad, c.at, c.value);
        if (c.at2) put_word(bad, c.at2, c.value2);
        write_project("bad.mad", bad);
        testkit::answer_message(pf::IDOK);
        EXPECT_EQ(mad_load("bad.mad"), 0);
        ASSERT_FALSE(testkit::boxes().empty());
        EXPECT_EQ(testkit::boxes().back().text, "마당화일이 아닙니다");
        expect_edit_kept();
    }
    const std::size_t cuts[] = {9, size_at + 2, stairs_at + 30, cells_at - 7, cells_at + 1000, objects_at + 8};
    for (std::size_t cut : cuts) {
        SCOPED_TRACE(cut);
        write_project("short.mad", good.substr(0, cut));
        testkit::answer_message(pf::IDOK);
        EXPECT_EQ(mad_load("short.mad"), 0);
        expect_edit_kept();
    }
}

// Every cell's slot, its surface's pixels and whether it shows its slot's own surface, and
// every slot's use and minimap colour: the grid as drawing and saving see it.
struct GridPicture {
    std::vector<std::int32_t> slots;
    std::vector<std::string> pixels;
    std::vector<int> used_tiles;
    std::vector<std::int16_t> colours;
    bool cells_hold_their_slots = true;
    bool operator==(const GridPicture&) const = default;
};

GridPicture grid_picture() {
    GridPicture g;
    for (int i = 0; i < kTileSlots; ++i) {
        g.used_tiles.push_back(tile_slots[i].used);
        g.colours.push_back(tile_slots[i].used ? tile_slots[i].minimap_colour : 0);  // a free slot's is left over
    }
    for (int row = 0; row < kGridRows; ++row)
        for (int col = 0; col < kGridCols; ++col) {
            const FieldCell& c = *maded_cell(row, col);
            g.slots.push_back(c.used ? c.tile : -1);
            std::string px(kTileBytes, '\0');
            if (c.used) maded_tile_read_raw(c.tile, reinterpret_cast<std::uint8_t*>(px.data()));
            g.pixels.push_back(std::move(px));
            if (c.used && c.surface != tile_slots[c.tile].surface) g.cells_hold_their_slots = false;
        }
    return g;
}

TEST_F(MadTest, a_field_loaded_over_another_shows_what_it_shows_loaded_alone) {
    // Field a: three tiles; field b: other pictures in some of the same slots, a slot a
    // uses left empty, a slot a leaves empty used, cells elsewhere.
    maded_put_tile(0, 0, tile_pixels(0x1111).data());
    maded_put_tile(1, 1, tile_pixels(0x2222, 5).data());
    maded_put_tile(2, 2, tile_pixels(0x3333).data());
    ASSERT_EQ(mad_write("a.mad"), 1);
    maded_grid_reset();
    maded_put_tile(0, 0, tile_pixels(0x4444).data());
    maded_put_tile(7, 3, tile_pixels(0x5555, 9).data());
    maded_put_tile(8, 3, tile_pixels(0x5555, 9).data());
    maded_put_tile(9, 9, tile_pixels(0x6666).data());
    maded_put_tile(9, 10, tile_pixels(0x7777).data());
    maded_put_tile(0, 0, tile_pixels(0).data());  // b's slot 1 is left empty
    ASSERT_EQ(mad_write("b.mad"), 1);

    maded_grid_reset();
    ASSERT_EQ(mad_load("b.mad"), 1);
    const GridPicture alone = grid_picture();
    ASSERT_TRUE(alone.cells_hold_their_slots);
    ASSERT_EQ(alone.used_tiles[1], 0);
    ASSERT_EQ(alone.used_tiles[4], 1);
    maded_grid_reset();
    ASSERT_EQ(mad_load("a.mad"), 1);
    const GridPicture a = grid_picture();
    ASSERT_EQ(a.used_tiles[3], 1);
    ASSERT_EQ(mad_load("b.mad"), 1);
    EXPECT_TRUE(grid_picture() == alone) << "b over a";
    ASSERT_EQ(mad_load("b.mad"), 1);
    EXPECT_TRUE(grid_picture() == alone) << "b over itself";
    // The cells hold no tile surface of their own: each is the pool's alone, so one the
    // pool lets go is free for the next tile at once.
    for (int k = 1; k < kTileSlots; ++k) {
        if (tile_slots[k].used) {
            EXPECT_EQ(tile_slots[k].surface.use_count(), 1) << k;
        }
    }
    // A tile surface that cannot be written is replaced; the picture is the same.
    tile_slots[2].surface->test_inject(pf::DDERR_SURFACELOST, 100);
    ASSERT_EQ(mad_load("a.mad"), 1);
    EXPECT_TRUE(grid_picture() == a) << "a over b, one surface lost";
    ASSERT_EQ(mad_load("b.mad"), 1);
    EXPECT_TRUE(grid_picture() == alone) << "b over a again";
}

TEST_F(MadTest, a_file_cut_anywhere_in_its_tiles_or_cells_leaves_the_field_as_it_was) {
    maded_put_tile(0, 0, tile_pixels(0x1234).data());
    maded_put_tile(3, 3, tile_pixels(0x4321).data());
    const std::string good = write_and_read("good.mad");
    const std::size_t tiles_at = 8 + 16 + 8 + 4 + 4 + 16 + 4 + 2;
    const std::size_t cells_end = tiles_at + 4 + 3 * (1 + kTileBytes) + (kTileSlots - 3) + 4 + kGridRows * kGridCols * 12;
    ASSERT_LT(cells_end, good.size());
    maded_grid_reset();
    maded_put_tile(2, 2, tile_pixels(0x0F0F).data());
    maded_put_tile(5, 6, tile_pixels(0x0E0E, 3).data());
    field_model.path = "edited.mad";
    const GridPicture before = grid_picture();
    for (std::size_t cut = tiles_at; cut < cells_end; cut += (cut < tiles_at + 2000 ? 97 : 12343)) {
        SCOPED_TRACE(cut);
        write_project("short.mad", good.substr(0, cut));
        testkit::answer_message(pf::IDOK);
        ASSERT_EQ(mad_load("short.mad"), 0);
        ASSERT_TRUE(grid_picture() == before);
        ASSERT_EQ(field_model.path, "edited.mad");
    }
}

TEST_F(MadTest, a_file_cut_inside_the_last_object_event_leaves_the_placements_as_they_were) {
    ASSERT_EQ(objpanel_set(0, 0, "tree.osc"), 1);
    for (int i = 0; i < kFobjCount; ++i) {
        place(i, i % 100, i / 100, 0, 0, kFobjEventItem, ("key" + std::to_string(i) + ".itm").c_str());
        fobj_table[i].keyword = "object" + std::to_string(i);
        fobj_table[i].cond_talk = "talk" + std::to_string(i);
    }
    const std::string good = write_and_read("many.mad");
    const std::size_t events_end = good.size() - 4;  // the area count follows
    const std::size_t last_event = good.rfind("OBJ_APN1") - 5;  // kind and an empty action keyword
    ASSERT_EQ(mad_load("many.mad"), 1);
    EXPECT_EQ(fobj_table[kFobjCount - 1].keyword, "object1999");
    EXPECT_EQ(fobj_table[kFobjCount - 1].cond_talk, "talk1999");
    EXPECT_EQ(fobj_table[kFobjCount - 1].item_file, "key1999.itm");
    // Ending before the last record or after it is an older file's end.
    for (std::size_t end : {last_event, events_end}) {
        SCOPED_TRACE(end);
        write_project("short.mad", good.substr(0, end));
        ASSERT_EQ(mad_load("short.mad"), 1);
        EXPECT_EQ(fobj_table[kFobjCount - 2].keyword, "object1998");
        EXPECT_EQ(fobj_table[kFobjCount - 1].keyword, end == events_end ? "object1999" : "");
    }
    fobj_reset_all();
    place(0, 1, 2, 0, 0, kFobjEventDoor, "mine.itm");
    fobj_table[0].keyword = "mine";
    field_model.path = "edited.mad";
    for (std::size_t cut = last_event + 5; cut < events_end; ++cut) {
        SCOPED_TRACE(cut);
        write_project("short.mad", good.substr(0, cut));
        testkit::answer_message(pf::IDOK);
        ASSERT_EQ(mad_load("short.mad"), 0);
        ASSERT_EQ(fobj_count(), 1);
        ASSERT_EQ(fobj_table[0].keyword, "mine");
        ASSERT_EQ(fobj_table[0].item_file, "mine.itm");
        ASSERT_EQ(field_model.path, "edited.mad");
    }
}

TEST_F(MadTest, a_placement_reset_drops_whatever_single_value_it_held) {
    const std::vector<std::function<void(FieldObject&)>> changes = {
        [](FieldObject& o) { o.used = 1; },
        [](FieldObject& o) { o.draws_since_step = 3; },
        [](FieldObject& o) { o.def = reinterpret_cast<OscObject*>(&o); },
        [](FieldObject& o) { o.pingpong_forward = 0; },
        [](FieldObject& o) { o.item_script = "after.scr"; },
        [](FieldObject& o) { o.slot_again = 5; },
        [](FieldObject& o) { o.slot = 0; },
        [](FieldObject& o) { o.editor_hidden = 1; },
        [](FieldObject& o) { o.x = 5; },
        [](FieldObject& o) { o.y = 6; },
        [](FieldObject& o) { o.panel_page = 2; },
        [](FieldObject& o) { o.panel_slot = 3; },
        [](FieldObject& o) { o.frame = 4; },
        [](FieldObject& o) { o.last_step_ms = 100; },
        [](FieldObject& o) { o.def_kind = 1; },
        [](FieldObject& o) { o.frame_ms = 80; },
        [](FieldObject& o) { o.anim_mode = 2; },
        [](FieldObject& o) { o.event_kind = kFobjEventItem; },
        [](FieldObject& o) { o.trigger_state = 1; },
        [](FieldObject& o) { o.action_keyword = "push"; },
        [](FieldObject& o) { o.item_file = "key.itm"; },
        [](FieldObject& o) { o.saved_x = 7; },
        [](FieldObject& o) { o.saved_y = 8; },
        [](FieldObject& o) { o.start_x = 9; },
        [](FieldObject& o) { o.start_y = 10; },
        [](FieldObject& o) { o.step_x = 11; },
        [](FieldObject& o) { o.step_y = 12; },
        [](FieldObject& o) { o.vanish_after_item = 1; },
        [](FieldObject& o) { o.keyword = "door"; },
        [](FieldObject& o) { o.play_hidden = 1; },
        [](FieldObject& o) { o.cond_keyword = "opened"; },
        [](FieldObject& o) { o.cond_talk = "talk.tlk"; },
        [](FieldObject& o) { o.cond_item = "key"; },
    };
    for (std::size_t k = 0; k < changes.size(); ++k) {
        fobj_reset_all();
        changes[k](fobj_table[7]);
        fobj_reset_one(7);
        FieldObject blank;
        blank.slot = blank.slot_again = 7;
        EXPECT_TRUE(fobj_table[7] == blank) << k;
    }
}

TEST_F(MadTest, a_wrong_magic_is_refused_without_clearing_the_field_being_edited) {
    edit_something();
    write_project("other.mad", "16MAD1.0" + std::string(100, '\0'));
    write_project("tiny.mad", "16M");
    for (const char* name : {"other.mad", "tiny.mad"}) {
        testkit::answer_message(pf::IDOK);
        EXPECT_EQ(mad_load(name), 0);
        EXPECT_EQ(testkit::boxes().back().text, "마당화일이 아닙니다");
        expect_edit_kept();
    }
    std::int32_t h = 0, w = 0;
    EXPECT_EQ(mad_read_size("other.mad", h, w), 0);
}

TEST_F(MadTest, a_missing_file_gives_0_and_clears_the_path) {
    field_model.path = "edited.mad";
    EXPECT_EQ(mad_load("nowhere.mad"), 0);
    EXPECT_STREQ(mad_get_path(), "");
    EXPECT_TRUE(testkit::boxes().empty());
    std::int32_t h = 0, w = 0;
    EXPECT_EQ(mad_read_size("nowhere.mad", h, w), 0);
}

TEST_F(MadTest, a_failed_write_is_reported_and_keeps_the_old_file_whole) {
    build_full_field();
    const std::string old = write_and_read("keep.mad");
    maded_put_tile(1, 1, tile_pixels(0x7777).data());
    testkit::answer_message(pf::IDOK);
    EXPECT_EQ(mad_write("../outside.mad"), 0);
    ASSERT_EQ(testkit::boxes().size(), 1u);
    EXPECT_EQ(testkit::boxes().back().text, "마당화일을 저장할수 없읍니다.");

    tile_slots[1].surface->test_inject(pf::DDERR_OUTOFMEMORY, 1);  // its pixels cannot be read
    testkit::answer_message(pf::IDOK);
    EXPECT_EQ(mad_write("keep.mad"), 0);
    EXPECT_EQ(testkit::boxes().size(), 2u);
    EXPECT_TRUE(read_project("keep.mad") == old);
    EXPECT_EQ(mad_write("keep.mad"), 1);
    EXPECT_FALSE(read_project("keep.mad") == old);
}

TEST_F(MadTest, a_cell_naming_a_free_slot_shows_the_blank_tile) {
    maded_put_tile(3, 4, tile_pixels(0x2222).data());
    std::string bytes = write_and_read("c.mad");
    const std::size_t tiles_at = 8 + 16 + 8 + 4 + 4 + 16 + 4 + 2 + 4;
    bytes[tiles_at + 1 + kTileBytes] = '0';  // slot 1 freed, the cell still names it
    bytes.erase(tiles_at + 1 + kTileBytes + 1, kTileBytes);
    write_project("c2.mad", bytes);
    ASSERT_EQ(mad_load("c2.mad"), 1);
    std::int32_t slot = -1;
    EXPECT_EQ(maded_cell_get_tile(3, 4, slot), maded_tile0_surface());
    EXPECT_EQ(slot, 0);
}

}  // namespace

namespace {

std::vector<std::pair<int, int>> g_stored;

TEST_F(MadTest, pending_names_hide_and_show_placements_when_their_field_loads) {
    build_full_field();
    fobj_table[9].keyword = "door";
    fobj_table[9].play_hidden = 1;
    ASSERT_EQ(mad_write("p.mad"), 1);
    fobj_clear_pending();
    EXPECT_EQ(fobj_queue_pending_hide("gate"), 1);
    EXPECT_EQ(fobj_queue_pending_show("door"), 1);
    EXPECT_EQ(fobj_queue_pending_show("elsewhere"), 1);
    EXPECT_EQ(fobj_queue_pending_hide(""), 0);
    g_stored.clear();
    fobj_hooks().store_hidden = [](int placement, int hidden) { g_stored.emplace_back(placement, hidden); };
    ASSERT_EQ(mad_load("p.mad"), 1);
    fobj_hooks() = FobjHooks{};
    EXPECT_EQ(fobj_table[0].play_hidden, 1);  // "gate"
    EXPECT_EQ(fobj_table[1].play_hidden, 0);  // "door"
    EXPECT_EQ(g_stored, (std::vector<std::pair<int, int>>{{0, 1}, {1, 0}}));
    EXPECT_STREQ(fobj_pending_hide_name(0), "");
    EXPECT_STREQ(fobj_pending_show_name(0), "");
    EXPECT_STREQ(fobj_pending_show_name(1), "elsewhere");  // waits for its own field
    fobj_clear_pending();
}

TEST_F(MadTest, pending_lists_are_saved_as_two_blocks_of_50_names) {
    fobj_clear_pending();
    for (int i = 0; i < kFobjPendingNames; ++i) ASSERT_EQ(fobj_queue_pending_hide(("n" + std::to_string(i)).c_str()), 1);
    EXPECT_EQ(fobj_queue_pending_hide("one too many"), 0);
    fobj_queue_pending_show(std::string(150, 'x').c_str());
    media::ByteWriter out;
    fobj_save_pending_lists(out);
    ASSERT_EQ(out.size(), static_cast<std::size_t>(kFobjPendingBlockBytes));
    std::vector<std::uint8_t> bytes = out.data();
    std::fill(bytes.begin() + 5000, bytes.begin() + 5100, 'y');  // a name without its terminator
    fobj_clear_pending();
    media::ByteReader in(bytes);
    ASSERT_EQ(fobj_load_pending_lists(in), 1);
    EXPECT_STREQ(fobj_pending_hide_name(49), "n49");
    EXPECT_EQ(std::string(fobj_pending_show_name(0)), std::string(99, 'y'));
    media::ByteReader short_in(std::span<const std::uint8_t>(bytes.data(), 9999));
    EXPECT_EQ(fobj_load_pending_lists(short_in), 0);
    EXPECT_STREQ(fobj_pending_hide_name(49), "n49");
    fobj_clear_pending();
}

}  // namespace
