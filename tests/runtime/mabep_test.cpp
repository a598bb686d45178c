#include "runtime/mabep.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "runtime/fchar_ailment.h"
#include "runtime/fchar_battle.h"
#include "runtime/maxval.h"
#include "tests/runtime/fstate_fixture.h"

namespace {

using regtest::i32;
using regtest::str;

constexpr std::int32_t kTrueLength = INT32_MIN;

// The bytes of one spell as mabep.mab holds it; the lengths stored may lie.
std::string spell_bytes(const std::string& name, std::int32_t mp, const std::string& stat0 = "",
                        std::int32_t name_len = kTrueLength, std::int32_t stat_len = kTrueLength) {
    const auto length = [](const std::string& s, std::int32_t stored) {
        return i32(stored == kTrueLength ? static_cast<std::int32_t>(s.size()) : stored);
    };
    std::string b = length(name, name_len) + name;
    for (std::int32_t v : {mp, 1, 1, 0, 50}) b += i32(v);
    b += i32(7) + length(stat0, stat_len) + stat0;
    for (int e = 1; e < MAGIC_EFFECTS; ++e) b += i32(0) + i32(0);
    return b;
}

// A header of 28 bytes and the counts of attributes 1..5 set to 0 after attribute 0's body.
std::string file_with_first_attribute(const std::string& attribute0) {
    std::string b = i32(6);
    for (int a = 0; a < 6; ++a) b += i32(0);
    b += attribute0;
    for (int a = 1; a < 6; ++a) b += i32(0);
    return b;
}

class MabepTest : public fstate::FcharStateTest {
protected:
    void SetUp() override {
        FcharStateTest::SetUp();
        reset();
    }
    void TearDown() override {
        reset();
        FcharStateTest::TearDown();
    }
    static void reset() {
        mabep_free();
        msprite_clear();
        mabep_hooks_reset();
        fchar_battle_hooks_reset();
        maxval_load();
    }
    // Spells "fire" (attribute 3, slot 0) and "heal" (attribute 0, slot 0), "bless" (0, 1).
    static std::unique_ptr<MagicBook> sample_book() {
        auto book = std::make_unique<MagicBook>();
        MagicDef& heal = book->spells[0][0];
        heal.name = "heal";
        heal.mpCost = 12;
        heal.enemy = 0;
        heal.amount = {30, -2, 0, 0};
        heal.statName = {"HP", "nosuch", "", ""};
        book->spells[0][1].name = "bless";
        book->spells[0][1].allTargets = 1;
        book->spells[0][1].apCost = 70;
        book->spells[3][0].name = "fire";
        book->spells[3][0].mpCost = 5;
        book->spells[3][0].oneTarget = 0;
        book->count = {2, 0, 0, 1, 0, 0};
        return book;
    }
};

TEST_F(MabepTest, the_writer_packs_each_attribute_behind_six_offsets_from_28_and_reads_back_the_same_bytes) {
    auto book = sample_book();
    book->spells[3][4] = book->spells[3][0];  // a gap before it: packed to slot 1
    book->spells[3][4].name = "blaze";
    const std::string bytes = mabep_file_bytes(*book);
    media::ByteReader r = regfile_reader(bytes);
    EXPECT_EQ(r.i32(), 6);
    std::int32_t offsets[6];
    for (std::int32_t& o : offsets) o = r.i32();
    EXPECT_EQ(offsets[0], 28);
    for (int a = 0; a < 6; ++a) {
        ASSERT_TRUE(r.seek(static_cast<std::size_t>(offsets[a])));
        EXPECT_EQ(r.i32(), (std::array<int, 6>{2, 0, 0, 2, 0, 0}[a])) << a;
    }
    ASSERT_TRUE(mabep_save_file(*book));
    auto read = std::make_unique<MagicBook>();
    ASSERT_EQ(mabep_read_file(read.get()), RegRead::ok);
    EXPECT_EQ(read->count[3], 2);
    EXPECT_EQ(read->spells[3][1].name, "blaze");
    EXPECT_EQ(read->spells[0][0], book->spells[0][0]);
    EXPECT_EQ(mabep_file_bytes(*read), bytes);
    EXPECT_EQ(get(kMagicFileName), bytes);
}

TEST_F(MabepTest, a_spell_saved_without_its_name_leaves_count_2_with_the_second_first) {
    MagicBook book;
    for (int j = 0; j < 3; ++j) book.spells[2][j].name = "w" + std::to_string(j);
    book.spells[2][0].name.clear();
    ASSERT_TRUE(mabep_save_file(book));
    ASSERT_EQ(mabep_load(), RegRead::ok);
    EXPECT_EQ(mabep_count(2), 2);
    EXPECT_STREQ(mabep_get_name(2, 0), "w1");
    EXPECT_EQ(mabep_get_name(2, 2), nullptr);
}

TEST_F(MabepTest, refuses_damaged_files_before_the_table_changes) {
    const std::string good = spell_bytes("ok", 1);
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"short header", std::string(20, '\0')},
        {"count 51", file_with_first_attribute(i32(51) + good)},
        {"count -1", file_with_first_attribute(i32(-1))},
        {"name of 100 bytes", file_with_first_attribute(i32(1) + spell_bytes(std::string(100, 'n'), 1))},
        {"negative name", file_with_first_attribute(i32(1) + spell_bytes("", 1, "", -3))},
        {"stat name of 100 bytes", file_with_first_attribute(i32(1) + spell_bytes("s", 1, std::string(100, 's')))},
        {"negative stat name", file_with_first_attribute(i32(1) + spell_bytes("s", 1, "", kTrueLength, -8))},
        {"name past the end", file_with_first_attribute(i32(1) + i32(90) + "abc").substr(0, 28 + 4 + 4 + 3)},
        {"cut in the last attribute", file_with_first_attribute(i32(1) + good).substr(0, 28 + 4 + good.size() + 12)},
    };
    for (const Case& c : cases) {
        put(kMagicFileName, c.bytes);
        auto book = sample_book();
        EXPECT_EQ(mabep_read_file(book.get()), RegRead::refused) << c.what;
        EXPECT_EQ(book->spells[3][0].name, "fire") << c.what;
        EXPECT_EQ(mabep_load(), RegRead::refused) << c.what;
        EXPECT_EQ(mabep_count(0), -1) << c.what;
    }
    put(kMagicFileName, file_with_first_attribute(i32(1) + good));  // the same layout, whole
    EXPECT_EQ(mabep_load(), RegRead::ok);
    EXPECT_STREQ(mabep_get_name(0, 0), "ok");
}

TEST_F(MabepTest, lookups_by_name_answer_from_the_loaded_table) {
    EXPECT_EQ(mabep_count(0), -1);  // no mabep.mab
    EXPECT_EQ(mabep_get_cost("heal"), -1);
    ASSERT_TRUE(mabep_save_file(*sample_book()));
    ASSERT_EQ(mabep_load(), RegRead::ok);
    msprite_table()[3][0] = "spr\\fire.spr";

    EXPECT_EQ(mabep_count(0), 2);
    EXPECT_EQ(mabep_count(1), 0);
    EXPECT_EQ(mabep_count(6), -1);
    EXPECT_EQ(mabep_get_name(0, 2), nullptr);
    EXPECT_EQ(mabep_get_name(-1, 0), nullptr);
    EXPECT_EQ(mabep_attr_of("fire"), 3);
    EXPECT_EQ(mabep_attr_of("Fire"), -1);  // names keep their case
    int a = -9, j = -9;
    EXPECT_EQ(mabep_find("nosuch", &a, &j), 6);
    EXPECT_EQ(a, -9);
    EXPECT_EQ(mabep_find("bless", &a, &j), 0);
    EXPECT_EQ(j, 1);
    EXPECT_EQ(mabep_get_cost("heal"), 12);
    EXPECT_EQ(mabep_get_ap_cost("bless"), 70);
    EXPECT_EQ(mabep_get_ap_cost("nosuch"), 0);
    std::array<std::string, MAGIC_EFFECTS> stats{"keep"};
    std::array<std::int32_t, MAGIC_EFFECTS> amounts{};
    EXPECT_EQ(mabep_get_effects("nosuch", &stats, &amounts), 0);
    EXPECT_EQ(stats[0], "keep");
    EXPECT_EQ(mabep_get_effects("heal", &stats, &amounts), 1);
    EXPECT_EQ(stats[0], "HP");
    EXPECT_EQ(amounts[1], -2);
    EXPECT_EQ(mabep_get("heal")->statIndex, (std::array<std::int32_t, 4>{0, -1, -1, -1}));
    EXPECT_STREQ(mabep_get_sprite("fire"), "spr\\fire.spr");
    EXPECT_STREQ(mabep_get_sprite("heal"), "");
    EXPECT_EQ(mabep_get_sprite("nosuch"), nullptr);
    // The field characters' hooks answer from the same table.
    EXPECT_STREQ(fchar_battle_hooks().mabep_get_name(3, 0), "fire");
    EXPECT_EQ(fchar_battle_hooks().mabep_get_cost("fire"), 5);

    mabep_free();
    EXPECT_EQ(mabep_count(0), -1);
    EXPECT_EQ(mabep_get_cost("heal"), -1);
}

TEST_F(MabepTest, targets_by_the_three_flags) {
    struct Case {
        std::int32_t enemy, one, all;
        int target;
    };
    const Case cases[] = {{1, 0, 0, 0}, {1, 1, 0, 1}, {0, 0, 0, 2}, {0, 1, 0, 3}, {1, 1, 1, 4}, {0, 0, 1, 4}};
    MagicBook book;
    for (int k = 0; k < 6; ++k) {
        MagicDef& m = book.spells[1][k];
        m.name = "t" + std::to_string(k);
        m.enemy = cases[k].enemy;
        m.oneTarget = cases[k].one;
        m.allTargets = cases[k].all;
    }
    ASSERT_TRUE(mabep_save_file(book));
    mabep_load();
    for (int k = 0; k < 6; ++k) EXPECT_EQ(mabep_get_target(("t" + std::to_string(k)).c_str()), cases[k].target) << k;
    EXPECT_EQ(mabep_get_target("nosuch"), -1);
    EXPECT_EQ(mabep_get_target(nullptr), -1);
}

TEST_F(MabepTest, attribute_names_builtins_and_base_powers) {
    EXPECT_STREQ(mabep_attr_name(4), "바람(風)");
    EXPECT_STREQ(mabep_attr_name(6), "무속성");
    EXPECT_EQ(mabep_attr_name(7), nullptr);
    EXPECT_EQ(mabep_attr_index("대지(地)"), 5);
    EXPECT_EQ(mabep_attr_index("무속성"), 6);
    for (const char* bad : {"", "대지", static_cast<const char*>(nullptr)}) EXPECT_EQ(mabep_attr_index(bad), -1);
    EXPECT_EQ(mabep_is_builtin("브리즈"), 1);
    EXPECT_EQ(mabep_is_builtin("파이어"), 0);
    EXPECT_EQ(mabep_is_builtin(nullptr), 0);
    EXPECT_EQ(mabep_base_power("턴언데드"), 30);
    EXPECT_EQ(mabep_base_power("노움"), 100);
    EXPECT_EQ(mabep_base_power("힐링"), -1);
    // The ailments' hook knows the attribute names.
    const int c = add_char("c");
    fchar_add_magic_resist(c, "불(火)", 10);
    EXPECT_EQ(fchar_get_resist_element(c), 3);
}

TEST_F(MabepTest, opposed_attributes_of_two_characters) {
    struct Case {
        int a, b, opposed;
    };
    for (const Case c : {Case{2, 2, 0}, Case{3, 2, 1}, Case{2, 3, 1}, Case{0, 1, 1}, Case{5, 4, 1}, Case{1, 2, 0},
                         Case{6, 0, 0}, Case{6, 6, 0}}) {
        const int x = add_char("x"), y = add_char("y");
        chartype_table[fchar_table[x].type].element = static_cast<std::uint8_t>(c.a);
        chartype_table[fchar_table[y].type].element = static_cast<std::uint8_t>(c.b);
        EXPECT_EQ(mabep_chars_opposed(x, y), c.opposed) << c.a << " " << c.b;
        fchar_table_init();
        chartype_clear_all();
    }
    EXPECT_EQ(mabep_chars_opposed(-1, 0), 0);
}

std::int32_t halved_instance = -1;

TEST_F(MabepTest, power_from_the_base_the_halving_and_ability_5) {
    struct Case {
        std::int32_t base;
        bool halved;
        std::int32_t ability5, max_stat, power;
    };
    for (const Case c : {Case{100, false, 5000, 9999, 110}, Case{100, true, 5000, 9999, 60}, Case{-1, false, 0, 9999, -1},
                         Case{-1, true, 0, 9999, -1}, Case{80, false, 5000, 0, 80}, Case{70, false, 9999, 9999, 90},
                         Case{0, false, INT32_MAX, 100, 429496729}}) {
        EXPECT_EQ(mabep_power_of(c.base, c.halved, c.ability5, c.max_stat), c.power) << c.base << " " << c.ability5;
    }
    const int hero = add_char("hero");
    fchar_table[hero].ability[kAbility5] = 5000;
    EXPECT_EQ(maxval_get_stat(), 9999);
    EXPECT_EQ(mabep_power(hero, "힐"), 110);
    EXPECT_EQ(mabep_power(hero, "없는마법"), -1 + 10);
    halved_instance = hero;
    mabep_hooks().battle_get_halve_flag = [](int i) { return i == halved_instance ? 1 : 0; };
    EXPECT_EQ(mabep_power(hero, "힐"), 60);
}

TEST_F(MabepTest, m_sprite_dat_holds_300_entries_and_reads_back_the_same_bytes) {
    msprite_table()[0][0] = "a.spr";
    msprite_table()[5][49] = "sprite\\마법.spr";
    ASSERT_EQ(msprite_save(), 1);
    const std::string bytes = get(kMagicSpriteFileName);
    EXPECT_EQ(bytes.size(), 300u * 4 + 5 + std::string("sprite\\마법.spr").size());
    EXPECT_EQ(bytes.substr(0, 9), str("a.spr"));
    const MagicSpriteTable saved = msprite_table();
    msprite_clear();
    EXPECT_EQ(msprite_load(), RegRead::ok);
    EXPECT_EQ(msprite_table(), saved);
    EXPECT_EQ(msprite_file_bytes(msprite_table()), bytes);
}

TEST_F(MabepTest, refuses_damaged_sprite_files_and_keeps_the_table_without_one) {
    std::string whole;
    for (int k = 0; k < 300; ++k) whole += str(k == 7 ? "x.spr" : "");
    const std::string cut = whole.substr(0, whole.size() - 2);
    const std::string long_path = str(std::string(300, 'p')) + whole.substr(4);
    const std::string negative = i32(-4) + whole.substr(4);
    for (const std::string* bytes : {&cut, &long_path, &negative}) {
        msprite_clear();
        msprite_table()[0][0] = "kept.spr";
        put(kMagicSpriteFileName, *bytes);
        EXPECT_EQ(msprite_load(), RegRead::refused);
        EXPECT_EQ(msprite_table()[0][0], "kept.spr");
        EXPECT_EQ(msprite_table()[0][7], "");
    }
    pf::file_delete(kMagicSpriteFileName);
    EXPECT_EQ(msprite_load(), RegRead::missing);
    EXPECT_EQ(msprite_table()[0][0], "kept.spr");
    put(kMagicSpriteFileName, whole);
    EXPECT_EQ(msprite_load(), RegRead::ok);
    EXPECT_EQ(msprite_table()[0][7], "x.spr");
    EXPECT_EQ(msprite_table()[0][0], "kept.spr");  // read over what the table had
}

}  // namespace
