// The story progress of a play: fields, object states, NPC counters, the talk and name
// lists, and the save block with its refusals.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "runtime/progress.h"

namespace {

std::unique_ptr<ProgressRecord> fresh() { return std::make_unique<ProgressRecord>(); }

std::vector<std::uint8_t> saved(const ProgressRecord& r) {
    media::ByteWriter w;
    progress_save(r, w);
    return w.data();
}

std::int32_t i32_at(const std::vector<std::uint8_t>& b, std::size_t pos) {
    return static_cast<std::int32_t>(b[pos] | (b[pos + 1] << 8) | (b[pos + 2] << 16) |
                                     (static_cast<std::uint32_t>(b[pos + 3]) << 24));
}

// Bytes of the block after the field slots: both talk lists, the three name lists and
// the current index, for lists whose texts add up to text_bytes.
constexpr std::size_t kTailBytes = 2 * (4 + 2000 * 4 + 2000 * 4) + 3000 * 4 + 5000 * 4 + 250 * 4 + 4;
// A used field slot with a name of n bytes and k NPC counters.
constexpr std::size_t map_bytes(std::size_t n, std::size_t k) { return 4 + 4 + n + 4 + 20 * k + 4 + 4 + 8000 + 2000; }

TEST(Progress, fresh_record_is_empty_and_answers_without_a_field) {
    auto r = fresh();
    EXPECT_EQ(r->current(), nullptr);
    EXPECT_EQ(progress_map_visited(*r), -1);
    EXPECT_EQ(progress_get_object_present(*r, 0), 0);
    EXPECT_EQ(progress_is_object_hidden(*r, 0), 0);
    EXPECT_EQ(progress_get_npc_talk(*r, 3), 0);
    EXPECT_EQ(progress_has_npc(*r, 3), 0);
    progress_set_map_visited(*r);
    progress_set_object_hidden(*r, 1, 1);
    EXPECT_EQ(progress_find_free_map(*r), 0);
    EXPECT_EQ(saved(*r).size(), 500 * 4 + kTailBytes);
}

TEST(Progress, same_field_in_other_case_is_one_record_and_new_records_start_present) {
    auto r = fresh();
    EXPECT_EQ(progress_enter_map(*r, "MAPS\\Town.MAD"), 0);
    EXPECT_EQ(progress_enter_map(*r, "maps\\cave.mad"), 1);
    EXPECT_EQ(progress_enter_map(*r, "maps\\TOWN.mad"), 0);
    EXPECT_EQ(r->current_map, 0);
    EXPECT_EQ(r->current()->name, "maps\\town.mad");
    EXPECT_EQ(progress_find_map(*r, "maps\\cave.mad"), 1);
    for (int p : {0, 1000, 1999}) {
        EXPECT_EQ(progress_get_object_present(*r, p), 1);
        EXPECT_EQ(progress_is_object_hidden(*r, p), 0);
        EXPECT_EQ(r->current()->object_states[p], 0);
    }
    EXPECT_EQ(progress_map_visited(*r), 0);
    progress_set_map_visited(*r);
    EXPECT_EQ(progress_map_visited(*r), 1);

    progress_set_object_hidden(*r, 5, 1);
    progress_set_object_hidden(*r, 6, 0);
    progress_set_object_present(*r, 7, 0);
    progress_set_object_hidden(*r, 2000, 1);  // past the placements: nothing
    EXPECT_EQ(progress_is_object_hidden(*r, 5), 1);
    EXPECT_EQ(r->current()->object_states[6], 1);
    EXPECT_EQ(progress_get_object_present(*r, 7), 0);
    EXPECT_EQ(progress_is_object_hidden(*r, 2000), 0);
}

TEST(Progress, full_field_slots_and_long_paths_keep_the_previous_field) {
    auto r = fresh();
    for (int i = 0; i < kProgressMaps; ++i) ASSERT_EQ(progress_enter_map(*r, ("f" + std::to_string(i)).c_str()), i);
    EXPECT_EQ(progress_enter_map(*r, "one more"), -1);
    EXPECT_EQ(r->current_map, 499);
    EXPECT_EQ(progress_enter_map(*r, "F7"), 7);  // a known field is still entered

    auto s = fresh();
    progress_enter_map(*s, "a");
    EXPECT_EQ(progress_enter_map(*s, std::string(300, 'x').c_str()), -1);
    EXPECT_EQ(progress_enter_map(*s, ""), -1);
    EXPECT_EQ(progress_enter_map(*s, nullptr), -1);
    EXPECT_EQ(s->current_map, 0);
    EXPECT_EQ(progress_enter_map(*s, std::string(299, 'x').c_str()), 1);
}

TEST(Progress, npc_counters_belong_to_the_current_field) {
    auto r = fresh();
    progress_enter_map(*r, "a");
    progress_count_npc_talk(*r, 4);
    progress_count_npc_talk(*r, 4);
    progress_count_npc_curse_talk(*r, 4);
    progress_count_npc_item_talk(*r, 9);
    EXPECT_EQ(progress_get_npc_talk(*r, 4), 2);
    EXPECT_EQ(progress_get_npc_curse_talk(*r, 4), 1);
    EXPECT_EQ(progress_get_npc_item_talk(*r, 4), 0);
    EXPECT_EQ(progress_get_npc_item_talk(*r, 9), 1);
    EXPECT_EQ(progress_has_npc(*r, 12), 0);
    EXPECT_EQ(progress_get_npc_talk(*r, 12), 0);  // a query adds the counter
    EXPECT_EQ(progress_has_npc(*r, 12), 1);
    EXPECT_EQ(progress_count_nodes(*r->current()), 3);

    progress_enter_map(*r, "b");
    EXPECT_EQ(progress_has_npc(*r, 4), 0);
    progress_add_npc(*r, 4);
    EXPECT_EQ(progress_get_npc_talk(*r, 4), 0);
}

TEST(Progress, talk_list_counts_lower_cased_and_stops_when_full) {
    auto r = fresh();
    progress_count_talk(*r, "Talk\\A.VTK");
    progress_count_talk(*r, "talk\\a.vtk");
    progress_count_talk(*r, "talk\\A.vtk");
    EXPECT_EQ(r->talks.count, 1);
    EXPECT_EQ(r->talks.counts[0], 2);
    EXPECT_EQ(progress_find_talk(*r, "TALK\\a.VTK"), 0);
    EXPECT_EQ(progress_is_talk_done(*r, nullptr), 0);
    EXPECT_EQ(progress_is_cond_talk_done(*r, "talk\\a.vtk"), 0);  // the other list

    for (int i = 1; i < kProgressTalks; ++i) progress_count_talk(*r, ("t" + std::to_string(i)).c_str());
    ASSERT_EQ(r->talks.count, 2000);
    progress_count_talk(*r, "the 2001st");
    EXPECT_EQ(progress_is_talk_done(*r, "the 2001st"), 0);
    progress_count_talk(*r, "talk\\a.vtk");
    EXPECT_EQ(r->talks.counts[0], 2);  // full: even a listed talk stops counting

    progress_count_cond_talk(*r, "Cond.VTK");
    EXPECT_EQ(progress_find_cond_talk(*r, "cond.vtk"), 0);
    progress_count_talk(*r, std::string(300, 'y').c_str());
    progress_count_cond_talk(*r, std::string(300, 'y').c_str());
    EXPECT_EQ(r->cond_talks.count, 1);
}

TEST(Progress, name_lists_compare_exactly_and_hiding_is_counted_per_entry) {
    auto r = fresh();
    progress_mark_keyword_done(*r, "Door");
    progress_mark_keyword_done(*r, "door");
    progress_mark_keyword_done(*r, "door");
    EXPECT_EQ(r->keywords[1], "door");
    EXPECT_TRUE(r->keywords[2].empty());
    EXPECT_EQ(progress_is_keyword_done(*r, "DOOR"), 0);
    progress_mark_script_run(*r, "s\\Intro.scr");
    EXPECT_EQ(progress_is_script_run(*r, "s\\Intro.scr"), 1);
    EXPECT_EQ(progress_is_script_run(*r, "s\\intro.scr"), 0);
    EXPECT_EQ(progress_is_script_run(*r, nullptr), 0);

    progress_hide_char_everywhere(*r, "c\\hero.chp");
    progress_hide_char_everywhere(*r, "c\\hero.chp");
    progress_unhide_char_everywhere(*r, "c\\hero.chp");
    EXPECT_EQ(progress_is_char_hidden_everywhere(*r, "c\\hero.chp"), 1);
    progress_unhide_char_everywhere(*r, "c\\hero.chp");
    EXPECT_EQ(progress_is_char_hidden_everywhere(*r, "c\\hero.chp"), 0);
    progress_hide_char_everywhere(*r, "");
    EXPECT_EQ(progress_is_char_hidden_everywhere(*r, ""), 0);

    for (int i = 0; i < kProgressHidden + 5; ++i) progress_hide_char_everywhere(*r, "x");
    EXPECT_EQ(r->hidden_chars[249], "x");
}

// Three fields, two NPCs counted on the second, lists filled.
std::unique_ptr<ProgressRecord> played() {
    auto r = fresh();
    progress_enter_map(*r, "Maps\\A.mad");
    progress_set_object_present(*r, 3, 0);
    progress_set_map_visited(*r);
    progress_enter_map(*r, "maps\\b.mad");
    progress_count_npc_talk(*r, 7);
    progress_count_npc_talk(*r, 7);
    progress_count_npc_curse_talk(*r, 2);
    progress_count_npc_item_talk(*r, 2);
    progress_set_object_hidden(*r, 1999, 1);
    progress_enter_map(*r, "maps\\c.mad");
    progress_enter_map(*r, "maps\\b.mad");
    progress_count_talk(*r, "t.vtk");
    progress_count_talk(*r, "t.vtk");
    progress_count_cond_talk(*r, "c.vtk");
    progress_mark_keyword_done(*r, "kw");
    progress_mark_script_run(*r, "go.scr");
    progress_hide_char_everywhere(*r, "h.chp");
    return r;
}

TEST(Progress, save_block_has_the_exact_layout) {
    const auto b = saved(*played());
    const std::size_t maps = map_bytes(10, 0) + map_bytes(10, 2) + map_bytes(10, 0) + 497 * 4;
    ASSERT_EQ(b.size(), maps + kTailBytes + 5 + 5 + 2 + 6 + 5);

    // Slot 0: present, its name, no counters, node count 0, visited 1, states, presence.
    EXPECT_EQ(i32_at(b, 0), 1);
    EXPECT_EQ(i32_at(b, 4), 10);
    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 18), "maps\\a.mad");
    EXPECT_EQ(i32_at(b, 18), 0);
    EXPECT_EQ(i32_at(b, 22), 0);
    EXPECT_EQ(i32_at(b, 26), 1);
    EXPECT_EQ(b[30 + 8000 + 3], 0);
    EXPECT_EQ(b[30 + 8000 + 4], 1);

    // Slot 1: two counters of 20 bytes with the link word 1, then 0.
    const std::size_t s1 = map_bytes(10, 0);
    EXPECT_EQ(i32_at(b, s1 + 18), 2);
    const std::size_t n0 = s1 + 22;
    EXPECT_EQ(i32_at(b, n0), 7);       // key
    EXPECT_EQ(i32_at(b, n0 + 8), 2);   // ordinary talks
    EXPECT_EQ(i32_at(b, n0 + 16), 1);  // link
    EXPECT_EQ(i32_at(b, n0 + 20), 2);
    EXPECT_EQ(i32_at(b, n0 + 24), 1);  // curse talks
    EXPECT_EQ(i32_at(b, n0 + 32), 1);  // item talks
    EXPECT_EQ(i32_at(b, n0 + 36), 0);  // the last link
    EXPECT_EQ(i32_at(b, n0 + 40), 2);  // node count
    EXPECT_EQ(i32_at(b, n0 + 48 + 1999 * 4), -1);

    // Free slot 3, then the talk list and, last, the current field index.
    EXPECT_EQ(i32_at(b, s1 + map_bytes(10, 2) + map_bytes(10, 0)), 0);
    EXPECT_EQ(i32_at(b, maps), 1);
    EXPECT_EQ(i32_at(b, maps + 4), 5);
    EXPECT_EQ(std::string(b.begin() + maps + 8, b.begin() + maps + 13), "t.vtk");
    EXPECT_EQ(i32_at(b, maps + 13 + 1999 * 4), 1);      // count of t.vtk
    EXPECT_EQ(i32_at(b, maps + 13 + 1999 * 4 + 4), 0);
    EXPECT_EQ(i32_at(b, b.size() - 4), 1);
}

TEST(Progress, save_block_reads_back_the_same_record) {
    const auto original = played();
    const auto bytes = saved(*original);
    auto r = fresh();
    media::ByteReader in(bytes);
    ASSERT_EQ(progress_load(*r, in), 1);
    EXPECT_EQ(in.remaining(), 0u);
    EXPECT_EQ(saved(*r), bytes);

    EXPECT_EQ(r->current_map, 1);
    EXPECT_EQ(r->current()->name, "maps\\b.mad");
    EXPECT_EQ(progress_get_npc_talk(*r, 7), 2);
    EXPECT_EQ(progress_get_npc_curse_talk(*r, 2), 1);
    EXPECT_EQ(progress_get_npc_item_talk(*r, 2), 1);
    EXPECT_EQ(progress_is_object_hidden(*r, 1999), 1);
    progress_enter_map(*r, "maps\\a.mad");
    EXPECT_EQ(progress_map_visited(*r), 1);
    for (int p = 0; p < kProgressPlacements; ++p) ASSERT_EQ(progress_get_object_present(*r, p), p == 3 ? 0 : 1);
    EXPECT_EQ(r->talks.counts[0], 1);
    EXPECT_EQ(progress_is_cond_talk_done(*r, "c.vtk"), 1);
    EXPECT_EQ(progress_is_keyword_done(*r, "kw"), 1);
    EXPECT_EQ(progress_is_script_run(*r, "go.scr"), 1);
    EXPECT_EQ(progress_is_char_hidden_everywhere(*r, "h.chp"), 1);
}

TEST(Progress, current_index_naming_a_free_slot_leaves_no_field) {
    auto bytes = saved(*played());
    bytes[bytes.size() - 4] = 200;
    auto r = fresh();
    media::ByteReader in(bytes);
    ASSERT_EQ(progress_load(*r, in), 1);
    EXPECT_EQ(r->current(), nullptr);
}

// Damaged blocks: each change to a good block must be refused with the record untouched.
TEST(Progress, refuses_counts_indexes_and_names_past_their_tables) {
    const auto good = saved(*played());
    const std::size_t maps = map_bytes(10, 0) + map_bytes(10, 2) + map_bytes(10, 0) + 497 * 4;
    const std::size_t s1 = map_bytes(10, 0);
    auto set32 = [](std::vector<std::uint8_t>& b, std::size_t pos, std::int32_t v) {
        for (int i = 0; i < 4; ++i) b[pos + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i));
    };
    struct Case {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> damage;
    };
    const Case cases[] = {
        {"cut in a field", [](auto& b) { b.resize(5000); }},
        {"cut before the index", [](auto& b) { b.resize(b.size() - 2); }},
        {"talk count 2001", [&](auto& b) { set32(b, maps, 2001); }},
        {"talk count -1", [&](auto& b) { set32(b, maps, -1); }},
        {"field name of 300 bytes", [&](auto& b) { set32(b, 4, 300); }},
        {"negative name length", [&](auto& b) { set32(b, 4, -2); }},
        {"counter count past the bytes", [&](auto& b) { set32(b, s1 + 18, 0x10000000); }},
        {"node count unlike the list", [&](auto& b) { set32(b, s1 + 22 + 40, 3); }},
        {"current index 500", [&](auto& b) { set32(b, b.size() - 4, 500); }},
        {"current index -2", [&](auto& b) { set32(b, b.size() - 4, -2); }},
        {"talk name of 300 bytes", [&](auto& b) { set32(b, maps + 4, 300); }},
    };
    for (const Case& c : cases) {
        auto bytes = good;
        c.damage(bytes);
        auto r = fresh();
        progress_enter_map(*r, "kept");
        media::ByteReader in(bytes);
        EXPECT_EQ(progress_load(*r, in), 0) << c.what;
        EXPECT_EQ(r->current_map, 0) << c.what;
        EXPECT_EQ(r->current()->name, "kept") << c.what;
        EXPECT_EQ(progress_find_free_map(*r), 1) << c.what;
    }
}

}  // namespace
