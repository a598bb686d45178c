// Save games of the sample's play: the file's layout and place, the byte-equal round trip
// through a fresh world, refused names, damaged, vanished and unwritable files (the game
// left as it was), names with points, read-only files left read-only, and names cut at a
// whole character.
#include "gameui/save.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gameui/msglog.h"
#include "gameui/panel.h"
#include "gameui/savescr.h"
#include "media/dd.h"
#include "media/spr.h"
#include "media/le_bytes.h"
#include "platform/file.h"
#include "platform/msgbox.h"
#include "runtime/chartype.h"
#include "runtime/clip.h"
#include "runtime/fchar.h"
#include "runtime/field.h"
#include "runtime/fobj.h"
#include "runtime/game.h"
#include "runtime/inv.h"
#include "runtime/mad.h"
#include "runtime/party_gold.h"
#include "runtime/script.h"
#include "runtime/sinreg.h"
#include "tests/runtime/field_fixture.h"
#include "tests/runtime/sample_fixture.h"
#include "tests/testkit/ui.h"

#ifdef QV_MAKE_SAMPLE_PROGRAM
namespace {

constexpr const char* kPotion = "item\\potion.itm";

std::vector<std::uint8_t> file_bytes(const char* path) {
    auto text = pf::file_read_all(path);
    return text ? std::vector<std::uint8_t>(text->begin(), text->end()) : std::vector<std::uint8_t>{};
}

void write_bytes(const char* path, const std::vector<std::uint8_t>& bytes) {
    if (!pf::file_is_folder(kSaveFolder)) {
        ASSERT_TRUE(pf::file_create_folder(kSaveFolder));
    }
    ASSERT_TRUE(pf::file_write_replace(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
}

std::int32_t i32_at(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::int32_t>(b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24));
}

void put_i32_at(std::vector<std::uint8_t>& b, std::size_t at, std::int32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i));
}

// What the checks compare: the player's place, the gold and the potions carried.
struct World {
    std::int32_t x = 0, y = 0, gold = 0, potions = 0;
    bool operator==(const World&) const = default;
};

class SaveTest : public rttest::FieldTest {
protected:
    void SetUp() override {
        FieldTest::SetUp();
        rttest::make_sample_project(project());
        chartype_table_init();
        clip_table_init();
        fchar_table_init();
        start_play();
    }
    void TearDown() override {
        save_clear_pending();
        savescr_reset();
        inv_free_all();
        game_free_progress();
        fchar_release_all();
        chartype_clear_all();
        clip_free_all();
        sinreg_clear();
        FieldTest::TearDown();
    }
    // The sample's first field with its hero, as a play that a load started holds it: the
    // party's type registered first, then the field's own, the field entered.
    void start_play() {
        ASSERT_EQ(mad_load("field1.mad"), 1);
        const std::string package = field_model.env.player_package;
        fchar_reset_world();
        ASSERT_EQ(chartype_register(package.c_str(), package.c_str()), 1);
        ASSERT_EQ(mad_load("field1.mad"), 1);
        ASSERT_EQ(game_place_env_player(), 1);
        hero = field_get_player();
        ASSERT_GE(hero, 0);
        fchar_table[static_cast<std::size_t>(hero)].party_member = 1;
        field_model.game_running = 1;  // as a play runs: field changes keep the party
        game_create_progress();
        std::int32_t x = 0, y = 0;
        fchar_get_pos(hero, x, y);
        ASSERT_EQ(field_change_in_game("field1.mad", x, y), 1);
        inv_free_all();
        party_gold_reset();
    }
    World world() const {
        World w;
        fchar_get_pos(field_get_player(), w.x, w.y);
        w.gold = party_gold_get();
        w.potions = inv_count_by_name("회복약");
        return w;
    }
    // A game worth saving: gold, a potion, a counter, a pending hide, the panel hidden.
    void play_a_little() {
        party_gold_add(37);
        ASSERT_GT(inv_load_new_item(kPotion), 0);
        scr_area_set_counter(5);
        ASSERT_EQ(fobj_queue_pending_hide("깃발"), 1);
        game_options().panel_shown = 0;
    }
    int hero = -1;
};

TEST_F(SaveTest, save_named_abc_is_written_to_saveload_abc_sav_in_the_header_layout) {
    play_a_little();
    ASSERT_EQ(save_write("abc"), 1);
    ASSERT_TRUE(pf::file_exists("saveload\\abc.sav"));
    const auto b = file_bytes("saveload\\abc.sav");
    ASSERT_GT(b.size(), kSaveHeaderBytes);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 10), "QVSAVE1.00");
    EXPECT_STREQ(reinterpret_cast<const char*>(&b[10]), "field1.mad");
    EXPECT_EQ(i32_at(b, 212), 1);
    EXPECT_STREQ(reinterpret_cast<const char*>(&b[216]), fchar_get_person_name(hero));
    EXPECT_STREQ(reinterpret_cast<const char*>(&b[268]), chartype_table[fchar_table[hero].type].name_key.c_str());
    EXPECT_EQ(i32_at(b, 268 + 200), hero);
    EXPECT_EQ(i32_at(b, 268 + 204), 1);  // the controlled character
    EXPECT_EQ(i32_at(b, 268 + 212 + 40), fchar_table[hero].x);
    EXPECT_EQ(i32_at(b, 268 + 3072), 0);  // the second record stays zero
    // The sections after the header, the panel option last.
    media::ByteWriter inv;
    inv_save(inv);
    EXPECT_EQ(i32_at(b, kSaveHeaderBytes), inv.data().empty() ? 0 : i32_at(inv.data(), 0));
    EXPECT_EQ(i32_at(b, b.size() - 4), 0);
    EXPECT_EQ(i32_at(b, b.size() - 4 - 80 - 10000 - 4), 37);
    EXPECT_EQ(i32_at(b, b.size() - 4 - 80 - 10000 - 8), 5);
    EXPECT_STREQ(reinterpret_cast<const char*>(&b[b.size() - 4 - 80 - 10000]), "깃발");
    EXPECT_EQ(std::string(save_make_path("abc")), "saveload\\abc.sav");
}

TEST_F(SaveTest, saved_loaded_into_a_fresh_play_and_saved_again_gives_the_same_bytes) {
    play_a_little();
    const World saved = world();
    const std::vector<std::uint8_t> first = save_file_bytes();
    // A fresh play of the same field: everything back at the start.
    field_model.game_running = 0;
    fchar_reset_world();
    fobj_clear_pending();
    game_options().panel_shown = 1;
    start_play();
    ASSERT_NE(world(), saved);
    ASSERT_EQ(save_apply_bytes(first), 1);
    EXPECT_EQ(world(), saved);
    EXPECT_EQ(scr_area_get_counter(), 5);
    EXPECT_EQ(game_options().panel_shown, 0);
    EXPECT_STREQ(fobj_pending_hide_name(0), "깃발");
    EXPECT_TRUE(save_file_bytes() == first);
}

TEST_F(SaveTest, a_load_restores_the_panel_and_its_viewport_and_ends_a_running_script) {
    spr_init();
    ASSERT_EQ(panel_load(field_get_ddraw(), "sprite\\mmenu.spr", dd_create_offscreen_cb), 1);
    game_options().panel_shown = 1;
    panel_set_viewport();
    const std::vector<std::uint8_t> shown = save_file_bytes();
    EXPECT_EQ(game_viewport().height, 480 - panel_get_height());
    // F4 hides the panel; a script runs.
    game_options().panel_shown = 0;
    panel_set_viewport();
    ASSERT_EQ(game_viewport().height, 480);
    scr_state().running = 1;
    ASSERT_EQ(save_apply_bytes(shown), 1);
    EXPECT_EQ(game_options().panel_shown, 1);
    EXPECT_EQ(game_viewport().height, 480 - panel_get_height());
    EXPECT_EQ(msglog_bottom_line(), panel_get_top() - 20 - 16);
    EXPECT_EQ(scr_is_running(), 0);
    // A save made with the panel hidden loads with the log on the screen's bottom.
    game_options().panel_shown = 0;
    const std::vector<std::uint8_t> hidden = save_file_bytes();
    game_options().panel_shown = 1;
    panel_set_viewport();
    ASSERT_EQ(save_apply_bytes(hidden), 1);
    EXPECT_EQ(game_options().panel_shown, 0);
    EXPECT_EQ(msglog_bottom_line(), 480 - 20 - 16);
    EXPECT_EQ(panel_member_count(), 1);  // the party list names the rebuilt hero
    EXPECT_EQ(panel_member_index(0), field_get_player());
    panel_unload();
    msglog_free();
    spr_free_all();
}

TEST_F(SaveTest, names_that_could_leave_the_folder_are_refused_and_nothing_is_written) {
    const char* names[] = {"", "a\\b", "a/b", "c:x", "..", "a..b", "..\\up", "x\x01y", "tab\t", "del\x7f"};
    for (const char* name : names) {
        SCOPED_TRACE(testkit::utf8(name));
        EXPECT_EQ(save_name_ok(name), 0);
        EXPECT_STREQ(save_make_path(name), "");
        testkit::answer_message(pf::IDOK);
        EXPECT_EQ(save_write(name), 0);
        EXPECT_EQ(testkit::boxes().back().text, kSaveBadNameText);
        EXPECT_EQ(save_request_load(name), 0);
        EXPECT_EQ(save_delete(name), 0);
    }
    testkit::answer_message(pf::IDOK);
    EXPECT_EQ(save_write(nullptr), 0);
    EXPECT_FALSE(pf::file_is_folder("saveload"));
    EXPECT_FALSE(pf::file_exists("a.sav"));
    EXPECT_EQ(save_load_pending(), 0);
    EXPECT_EQ(save_name_ok("x.y"), 1);
    EXPECT_EQ(save_name_ok("한글이름"), 1);
}

TEST_F(SaveTest, a_damaged_file_is_refused_whole_and_leaves_the_game_as_it_was) {
    play_a_little();
    const std::vector<std::uint8_t> good = save_file_bytes();
    const std::size_t inv_at = kSaveHeaderBytes;
    struct Case {
        const char* what;
        void (*spoil)(std::vector<std::uint8_t>&);
    };
    const Case cases[] = {
        {"party count 21", [](std::vector<std::uint8_t>& b) { put_i32_at(b, 212, 21); }},
        {"party count -1", [](std::vector<std::uint8_t>& b) { put_i32_at(b, 212, -1); }},
        {"instance 100", [](std::vector<std::uint8_t>& b) { put_i32_at(b, 268 + 200, 100); }},
        {"instance -1", [](std::vector<std::uint8_t>& b) { put_i32_at(b, 268 + 200, -1); }},
        {"field path without end", [](std::vector<std::uint8_t>& b) { std::memset(&b[10], 'a', 200); }},
        {"leader without end", [](std::vector<std::uint8_t>& b) { std::memset(&b[216], 'a', 50); }},
        {"package without end", [](std::vector<std::uint8_t>& b) { std::memset(&b[268], 'a', 200); }},
        {"missing field", [](std::vector<std::uint8_t>& b) { std::memcpy(&b[10], "gone.mad", 9); }},
        {"missing package", [](std::vector<std::uint8_t>& b) { std::memcpy(&b[268], "gone.chp", 9); }},
        {"one byte short", [](std::vector<std::uint8_t>& b) { b.pop_back(); }},
        {"one byte more", [](std::vector<std::uint8_t>& b) { b.push_back(0); }},
        {"header only", [](std::vector<std::uint8_t>& b) { b.resize(kSaveHeaderBytes); }},
        {"inventory word past the end", [](std::vector<std::uint8_t>& b) { b.resize(kSaveHeaderBytes + 4002); }},
    };
    // The game moves on after the save, then every damaged copy is tried.
    party_gold_add(100);
    const World now = world();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> bad = good;
        c.spoil(bad);
        write_bytes("saveload\\bad.sav", bad);
        ASSERT_EQ(save_request_load("bad"), 1);
        testkit::answer_message(pf::IDOK);
        save_apply_pending_load();
        EXPECT_EQ(testkit::boxes().back().text, kSaveReadFailedText);
        EXPECT_EQ(world(), now);
        EXPECT_EQ(save_load_pending(), 0);
    }
    // A text past its capacity inside the inventory block.
    std::vector<std::uint8_t> bad = good;
    ASSERT_EQ(i32_at(bad, inv_at), 1);
    put_i32_at(bad, inv_at + 8, 100000);  // the first slot's file name length
    SaveHeader h;
    EXPECT_EQ(save_check_bytes(bad, h), 0);
    EXPECT_EQ(save_check_bytes(good, h), 1);
}

TEST_F(SaveTest, a_file_of_another_program_is_never_armed) {
    write_bytes("saveload\\other.sav", std::vector<std::uint8_t>(70000, 'Q'));
    EXPECT_EQ(save_check_magic("other"), 0);
    EXPECT_EQ(save_request_load("other"), 0);
    EXPECT_EQ(save_load_pending(), 0);
    EXPECT_EQ(save_request_load("none"), 0);
}

TEST_F(SaveTest, a_vanished_file_leaves_the_game_as_it_was_and_says_so) {
    play_a_little();
    ASSERT_EQ(save_write("abc"), 1);
    ASSERT_EQ(save_request_load("abc"), 1);
    EXPECT_STREQ(save_pending_path(), "saveload\\abc.sav");
    ASSERT_TRUE(pf::file_delete("saveload\\abc.sav"));
    party_gold_add(1);
    const World now = world();
    testkit::answer_message(pf::IDOK);
    save_apply_pending_load();
    EXPECT_EQ(testkit::boxes().back().text, kSaveReadFailedText);
    EXPECT_EQ(world(), now);
    EXPECT_EQ(save_load_pending(), 0);
}

TEST_F(SaveTest, a_failed_write_is_reported_and_the_old_file_kept) {
    play_a_little();
    ASSERT_EQ(save_write("abc"), 1);
    const auto old = file_bytes("saveload\\abc.sav");
    // A folder where the temporary file's rename has to land: the write cannot finish.
    ASSERT_TRUE(pf::file_create_folder("saveload\\def.sav"));
    testkit::answer_message(pf::IDOK);
    EXPECT_EQ(save_write("def"), 0);
    EXPECT_EQ(testkit::boxes().back().text, kSaveWriteFailedText);
    EXPECT_TRUE(pf::file_is_folder("saveload\\def.sav"));
    // A failed write over an existing save leaves it whole: "saveload\abc.sav" as it was.
    ASSERT_TRUE(pf::file_rename("saveload\\abc.sav", "abc.keep"));
    ASSERT_TRUE(pf::file_create_folder("saveload\\abc.sav"));
    party_gold_add(5);
    testkit::answer_message(pf::IDOK);
    EXPECT_EQ(save_write("abc"), 0);
    EXPECT_EQ(file_bytes("abc.keep"), old);
}

// A play of a field the editor has never written holds no field file a load could enter:
// the save is refused when it is made, and an older save of that name stays as it was.
TEST_F(SaveTest, a_field_without_its_file_is_refused_at_save_and_the_old_file_kept) {
    play_a_little();
    ASSERT_EQ(save_write("abc"), 1);
    const auto old = file_bytes("saveload\\abc.sav");
    field_set_path(nullptr);  // as a new field is held before its first save
    party_gold_add(5);
    const std::size_t shown = testkit::boxes().size();
    testkit::answer_message(pf::IDOK);
    EXPECT_EQ(save_write("abc"), 0);
    ASSERT_EQ(testkit::boxes().size(), shown + 1) << "one message, and no word about the leader";
    EXPECT_EQ(testkit::boxes().back().text, kSaveNoFieldFileText);
    EXPECT_EQ(file_bytes("saveload\\abc.sav"), old);
    testkit::answer_message(pf::IDOK);
    EXPECT_EQ(save_write("new"), 0);
    EXPECT_FALSE(pf::file_exists("saveload\\new.sav"));
}

TEST_F(SaveTest, a_name_with_a_point_is_listed_loaded_and_deleted_as_itself) {
    play_a_little();
    ASSERT_EQ(save_write("x.y"), 1);
    ASSERT_TRUE(pf::file_exists("saveload\\x.y.sav"));
    write_bytes("saveload\\x.sav", std::vector<std::uint8_t>(16, 'Z'));
    savescr_fill_list();
    EXPECT_EQ(savescr_names(), (std::vector<std::string>{"x", "x.y"}));
    ASSERT_EQ(save_request_load("x.y"), 1);
    EXPECT_STREQ(save_pending_path(), "saveload\\x.y.sav");
    save_clear_pending();
    EXPECT_EQ(save_delete("x.y"), 1);
    EXPECT_FALSE(pf::file_exists("saveload\\x.y.sav"));
    EXPECT_TRUE(pf::file_exists("saveload\\x.sav"));
}

TEST_F(SaveTest, listing_leaves_read_only_files_read_only_and_skips_folders) {
    ASSERT_EQ(save_write("keep"), 1);
    ASSERT_TRUE(pf::file_set_attributes("saveload\\keep.sav", pf::kFileAttrReadOnly));
    ASSERT_TRUE(pf::file_create_folder("saveload\\folder.sav"));
    savescr_fill_list();
    EXPECT_EQ(savescr_names(), (std::vector<std::string>{"keep"}));
    const auto attributes = pf::file_get_attributes("saveload\\keep.sav");
    ASSERT_TRUE(attributes);
    EXPECT_NE(*attributes & pf::kFileAttrReadOnly, 0u);
    pf::file_set_attributes("saveload\\keep.sav", pf::kFileAttrArchive);
}

TEST_F(SaveTest, a_long_leader_name_is_cut_at_a_whole_character) {
    std::string name;
    for (int i = 0; i < 25; ++i) name += "한";  // 50 bytes: a 49-byte cut falls inside the last one
    chartype_table[fchar_table[hero].type].person_name = name;
    ASSERT_EQ(save_write("long"), 1);
    const auto b = file_bytes("saveload\\long.sav");
    const std::string stored(reinterpret_cast<const char*>(&b[216]));
    EXPECT_EQ(stored, name.substr(0, 48));  // 24 whole characters
    EXPECT_EQ(b[216 + 48], 0);
    SaveHeader h;
    ASSERT_EQ(save_header_parse(b, h), 1);
    EXPECT_EQ(h.leader_name.size(), 48u);
}

}  // namespace
#endif
