#include "runtime/inv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ctl.h"
#include "runtime/mugi.h"
#include "tests/runtime/inv_fixture.h"

namespace {

using invtest::consumable;
using invtest::special;
using invtest::weapon;
using regtest::i32;

class Inv : public invtest::InvTest {};

std::vector<std::string> logged;
void record_line(const char* text, std::uint32_t colour) {
    EXPECT_EQ(colour, kInvGainColour);
    logged.emplace_back(text);
}

TEST_F(Inv, the_same_file_added_twice_in_any_case_is_one_slot_of_two) {
    item("Potion.ITM", consumable("약"));
    EXPECT_EQ(inv_add_item("Potion.ITM"), 1);
    EXPECT_EQ(inv_add_item("POTION.itm"), 2);
    EXPECT_EQ(slot(0).file, "potion.itm");
    EXPECT_EQ(slot(0).carried, 2);
    EXPECT_EQ(inv_is_used(1), 0);
    EXPECT_EQ(inv_count_kinds(), 1);
    EXPECT_STREQ(inv_get_nth_file(0), "potion.itm");
    EXPECT_EQ(inv_get_nth_file(1), nullptr);
    EXPECT_EQ(inv_add_item(""), 0);
    EXPECT_EQ(inv_add_item(nullptr), 0);
}

TEST_F(Inv, find_file_leaves_the_callers_text_as_it_was) {
    item("potion.itm", consumable("약"));
    inv_add_item("potion.itm");
    char text[] = "Potion.ITM";
    EXPECT_EQ(inv_find_file(text), 0);
    EXPECT_STREQ(text, "Potion.ITM");
    EXPECT_EQ(inv_find_file_exact(text), -1);
    EXPECT_EQ(inv_find_file_exact("potion.itm"), 0);
    EXPECT_EQ(inv_has_item(text), 1);
    EXPECT_STREQ(text, "Potion.ITM");
    EXPECT_STREQ(inv_get_display_name(text), "약");
    EXPECT_EQ(inv_get_display_name("other.itm"), nullptr);
}

TEST_F(Inv, a_full_table_or_a_missing_file_adds_nothing) {
    item("potion.itm", consumable("약"));
    testkit::answer_message(pf::IDOK);
    EXPECT_EQ(inv_add_item("none.itm"), 0);
    EXPECT_EQ(inv_find_free(), 0);  // the slot stayed free
    for (ItemRecord& r : inv_table) r.used = 1;
    EXPECT_EQ(inv_find_free(), -1);
    testkit::answer_message(pf::IDOK);
    testkit::answer_message(pf::IDOK);
    EXPECT_EQ(inv_add_item("potion.itm"), 0);
    EXPECT_EQ(inv_add_worn_item("potion.itm"), -1);
    EXPECT_EQ(shown(), (std::vector<std::string>{"none.itm화일을 열수 없읍니다.", kInvFullText, kInvFullText}));
}

TEST_F(Inv, selling_pays_forty_percent_or_the_whole_price_of_a_sale_item) {
    struct Case {
        std::int32_t price, sale, gain;
    } cases[] = {{99, 0, 39}, {1, 0, 0}, {99, 1, 99}, {-10, 0, -4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        inv_free_all();
        party_gold_reset();
        ItemRecord r = consumable("보석", c.price);
        r.sale = c.sale;
        item("gem.itm", r);
        inv_add_item("gem.itm");
        inv_add_item("gem.itm");
        EXPECT_EQ(inv_sell_one("보석"), 1);
        EXPECT_EQ(party_gold_get(), c.gain);
        EXPECT_EQ(inv_count_by_name("보석"), 1);
        EXPECT_EQ(inv_sell_one("보석"), 1);
        EXPECT_EQ(inv_is_used(0), 0);  // the last unit took the slot with it
    }
}

TEST_F(Inv, a_cursed_or_absent_item_is_not_sold) {
    ItemRecord r = consumable("검은반지", 100);
    r.cursed = 1;
    item("ring.itm", r);
    inv_add_item("ring.itm");
    EXPECT_EQ(inv_sell_one("검은반지"), 0);
    EXPECT_EQ(inv_sell_one("없는것"), 0);
    EXPECT_EQ(inv_is_cursed_by_name("없는것"), 1);
    EXPECT_EQ(inv_is_cursed_by_name("검은반지"), 1);
    EXPECT_EQ(party_gold_get(), 0);
    EXPECT_EQ(slot(0).carried, 1);
}

TEST_F(Inv, an_empty_slot_name_matches_nothing) {
    item("noname.itm", special("", kEffectAttack, "", 2));
    inv_add_item("noname.itm");
    ASSERT_EQ(inv_is_used(0), 1);
    EXPECT_TRUE(slot(0).name.empty());
    EXPECT_EQ(inv_find_by_name(""), -1);
    EXPECT_EQ(inv_count_by_name(""), -1);
    EXPECT_EQ(inv_find_by_name_prefix("anything"), -1);
    EXPECT_EQ(inv_find_by_name_prefix(""), -1);
    EXPECT_EQ(inv_get_target_class("anything"), 3);
    EXPECT_EQ(inv_is_not_revive_item("anything"), 1);
    EXPECT_EQ(inv_get_display_name("noname.itm"), nullptr);
    EXPECT_EQ(inv_count_kinds(), 1);  // the slot is kept
}

TEST_F(Inv, the_cursed_list_is_bounded_by_its_capacity) {
    for (int i = 0; i < 5; ++i) {
        ItemRecord r = consumable("저주" + std::to_string(i));
        r.cursed = i != 2;
        item("c" + std::to_string(i) + ".itm", r);
        inv_add_item(("c" + std::to_string(i) + ".itm").c_str());
    }
    EXPECT_EQ(inv_has_cursed_item(), 1);
    std::vector<InvCursedEntry> list{{"stale", 9}};
    EXPECT_EQ(inv_list_cursed_items(&list, 3), 3);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].name, "저주0");
    EXPECT_EQ(list[1].slot, 1);
    EXPECT_EQ(list[2].slot, 3);
    EXPECT_EQ(inv_list_cursed_items(&list, 0), 0);
    EXPECT_EQ(inv_list_cursed_items(&list, 100), 4);

    inv_lift_curse_by_name("저주3");
    EXPECT_EQ(inv_is_cursed(3), 0);
    EXPECT_EQ(inv_lift_curse(0), 1);
    EXPECT_EQ(inv_lift_curse(2000), 0);
    EXPECT_EQ(inv_list_cursed_items(&list, 100), 2);
}

TEST_F(Inv, worn_and_carried_units_move_and_release_the_slot_when_none_is_left) {
    item("sword.itm", weapon("검", "검(劍)"));
    inv_add_item("sword.itm");
    std::string out = "kept";
    inv_take_one(0, &out);  // nothing worn: nothing happens
    EXPECT_EQ(out, "kept");
    EXPECT_EQ(inv_unwear_one(0), 0);
    EXPECT_EQ(inv_wear_one(0), 1);
    EXPECT_EQ(inv_wear_one(0), 0);  // nothing carried any more
    EXPECT_EQ(slot(0).worn, 1);
    inv_take_one(0, &out);
    EXPECT_EQ(out, "sword.itm");
    EXPECT_EQ(inv_is_used(0), 0);

    EXPECT_EQ(inv_add_worn_item("Sword.itm"), 0);
    EXPECT_EQ(slot(0).carried, 0);
    EXPECT_EQ(slot(0).worn, 1);
    EXPECT_EQ(inv_add_worn_item("sword.itm"), 0);
    EXPECT_EQ(slot(0).worn, 2);
    inv_release_worn_one(0);
    inv_release_worn_one(0);
    EXPECT_EQ(inv_is_used(0), 0);

    inv_add_item("sword.itm");
    inv_add_item("sword.itm");
    EXPECT_EQ(inv_consume_one(0), 0);
    EXPECT_EQ(inv_consume_one(0), 1);
    EXPECT_EQ(inv_consume_one(0), 0);  // free slot
    EXPECT_EQ(inv_consume_one(-1), 0);
}

TEST_F(Inv, gaining_an_item_logs_a_line_for_new_and_added_units) {
    logged.clear();
    inv_hooks().msglog_add = record_line;
    item("potion.itm", consumable("약"));
    inv_gain_item("potion.itm");
    inv_gain_item("Potion.itm");
    inv_gain_item("none.itm");
    inv_gain_item("");
    EXPECT_EQ(logged, (std::vector<std::string>{"약(을)를 획득 하였습니다.", "약(을)를 추가획득 하였습니다."}));
    EXPECT_EQ(slot(0).carried, 2);
    EXPECT_TRUE(shown().empty());
}

TEST_F(Inv, reset_gives_one_unit_of_each_starting_item_lower_cased) {
    item("potion.itm", consumable("약"));
    item("sword.itm", weapon("검", "검(劍)"));
    ASSERT_TRUE(baseitem_save({"Potion.ITM", "SWORD.itm", "potion.itm"}));
    inv_add_item("sword.itm");  // gone after the reset
    inv_reset();
    EXPECT_EQ(slot(0).file, "potion.itm");
    EXPECT_EQ(slot(0).carried, 2);
    EXPECT_EQ(slot(1).file, "sword.itm");
    EXPECT_EQ(slot(1).carried, 1);
}

TEST_F(Inv, equipping_needs_the_job_and_an_allowed_name) {
    testkit::answer_message(pf::IDOK);  // no mugi.dat
    mugi_load();
    const int me = character("철수", "검사");
    jobs(kArmourLight, {"검(劍)"});
    ItemRecord armour = consumable("갑옷", 10);
    armour.wear = kWearTorso;
    armour.item_class = kClassArmour;
    struct Case {
        const char* what;
        ItemRecord item;
        int can;
    };
    ItemRecord restricted_to_me = weapon("검", "검(劍)");
    restricted_to_me.restricted = 1;
    restricted_to_me.allowed_count = 2;
    restricted_to_me.allowed[0] = "영희";
    restricted_to_me.allowed[1] = "철수";
    ItemRecord restricted_gap = restricted_to_me;
    restricted_gap.allowed[0].clear();  // the scan stops at the first empty name
    ItemRecord for_sale = weapon("검", "검(劍)");
    for_sale.sale = 1;
    ItemRecord heavy = armour;
    heavy.armour_weight = kWeightHeavy;
    ItemRecord light = armour;
    light.armour_weight = kWeightLight;
    const Case cases[] = {
        {"a weapon of the job's kind", weapon("검", "검(劍)"), 1},
        {"a weapon of another kind", weapon("활", "궁(弓)"), 0},
        {"a weapon without kind", weapon("막대", ""), 0},
        {"a light armour for a light job", light, 1},
        {"a heavy armour for a light job", heavy, 0},
        {"a general item", consumable("약"), 1},
        {"restricted, the name listed", restricted_to_me, 1},
        {"restricted, the list cut by an empty name", restricted_gap, 0},
        {"a sale item", for_sale, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        inv_free_all();
        item("x.itm", c.item);
        inv_add_item("x.itm");
        EXPECT_EQ(inv_can_equip(0, me), c.can);
    }
    EXPECT_EQ(inv_can_equip(1, me), 0);  // free slot
    chartype_table[0].job_name.clear();
    EXPECT_EQ(inv_job_can_use(0, me), 0);
}

TEST_F(Inv, the_weapon_number_comes_through_the_equipment_mark) {
    item("sword.itm", weapon("검", "검(劍)", 2));
    item("bow.itm", weapon("활", "궁(弓)"));
    item("potion.itm", consumable("약"));
    inv_add_item("sword.itm");
    inv_add_item("bow.itm");
    inv_add_item("potion.itm");
    EXPECT_EQ(inv_get_weapon_builtin_no(0), mugi_default_no("검(劍)"));
    EXPECT_EQ(inv_get_weapon_builtin_no(0 + EQUIP_MARK), mugi_default_no("검(劍)"));
    EXPECT_EQ(inv_get_weapon_builtin_no(1 + EQUIP_MARK), mugi_default_no("궁(弓)"));
    EXPECT_EQ(inv_get_weapon_builtin_no(2), -1);  // not a weapon
    EXPECT_EQ(inv_get_weapon_builtin_no(3), -1);  // free
    EXPECT_EQ(inv_get_weapon_builtin_no(-1), -1);
    EXPECT_EQ(inv_unmark(5 + EQUIP_MARK), 5);
    EXPECT_EQ(inv_is_two_handed(0), 1);
    EXPECT_EQ(inv_is_two_handed(1), 0);
    EXPECT_EQ(inv_is_worn_weapon(0), 1);
    EXPECT_EQ(inv_is_worn_weapon(2), 0);
    EXPECT_EQ(inv_get_wear_position(0), kWearHand);
    EXPECT_EQ(inv_get_wear_position(3), 0);
}

TEST_F(Inv, battle_lists_walk_a_wear_position_and_read_the_target_class) {
    item("a.itm", special("화염탄", kEffectAttack, "", 1));
    item("b.itm", special("전체회복", kEffectAttack, "", 2));
    item("c.itm", special("폭풍", kEffectAttack, "", 3));
    item("d.itm", special("일격", kEffectAttack, "", 0));
    item("e.itm", special("부활초", kEffectRevive));
    item("f.itm", weapon("검", "검(劍)"));
    for (const char* f : {"a.itm", "b.itm", "c.itm", "d.itm", "e.itm", "f.itm"}) inv_add_item(f);
    inv_add_item("e.itm");
    inv_iter_category_begin(kWearNone);
    EXPECT_EQ(inv_count_category(), 5);
    std::vector<std::string> names;
    std::int32_t count = 0;
    while (const char* n = inv_iter_category_next(&count)) names.emplace_back(n);
    EXPECT_EQ(names, (std::vector<std::string>{"화염탄", "전체회복", "폭풍", "일격", "부활초"}));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(inv_iter_category_next(&count), nullptr);

    // The battle passes the name with its count after it.
    EXPECT_EQ(inv_get_target_class("화염탄 x1"), 0);
    EXPECT_EQ(inv_get_target_class("전체회복"), 1);
    EXPECT_EQ(inv_get_target_class("폭풍"), 2);
    EXPECT_EQ(inv_get_target_class("일격"), 3);
    EXPECT_EQ(inv_get_target_class("부활초"), 3);
    EXPECT_EQ(inv_get_target_class("화염"), 3);  // shorter than the name: no match
    EXPECT_EQ(inv_is_not_revive_item("부활초 (2)"), 0);
    EXPECT_EQ(inv_is_not_revive_item("폭풍"), 1);
    EXPECT_EQ(inv_is_curse_lifter(0), 0);
}

TEST_F(Inv, a_save_block_of_empty_slots_is_4000_zero_bytes) {
    media::ByteWriter w;
    inv_save(w);
    EXPECT_EQ(w.data(), std::vector<std::uint8_t>(4000, 0));
}

TEST_F(Inv, the_save_block_brings_every_slot_back) {
    ItemRecord s = special("부활초", kEffectStatLimit, "체력", 5);
    s.allowed_count = 1;
    s.restricted = 1;
    s.allowed[0] = "철수";
    s.cursed = 1;
    s.magic_attr = "무속성";
    item("e.itm", s);
    item("sword.itm", weapon("검", "검(劍)"));
    inv_add_item("sword.itm");
    inv_add_item("e.itm");
    inv_add_item("e.itm");
    inv_wear_one(0);
    inv_free_slot(0);  // a hole before the used slot
    inv_add_item("sword.itm");
    inv_table[5] = inv_table[1];  // and one further on
    const auto before = inv_table;
    media::ByteWriter w;
    inv_save(w);
    // The wear and class words: a byte and three zeros.
    inv_free_all();
    media::ByteReader r(w.data());
    ASSERT_EQ(inv_load(r), 1);
    EXPECT_EQ(r.remaining(), 0u);
    for (int i = 0; i < INV_SLOTS; ++i) ASSERT_EQ(inv_table[static_cast<std::size_t>(i)], before[static_cast<std::size_t>(i)]) << i;
}

TEST_F(Inv, refuses_a_corrupt_save_block_and_leaves_the_table_empty) {
    item("sword.itm", weapon("검", "검(劍)"));
    inv_add_item("sword.itm");
    media::ByteWriter w;
    inv_save(w);
    std::vector<std::uint8_t> bytes = w.data();
    // Slot 0's file name length becomes 100000.
    bytes[8] = 0xA0;
    bytes[9] = 0x86;
    bytes[10] = 0x01;
    media::ByteReader bad(bytes);
    EXPECT_EQ(inv_load(bad), 0);
    EXPECT_EQ(inv_is_used(0), 0);
    std::vector<std::uint8_t> cut(w.data().begin(), w.data().begin() + 100);
    media::ByteReader shortr(cut);
    EXPECT_EQ(inv_load(shortr), 0);
    EXPECT_EQ(inv_find_free(), 0);
}

}  // namespace
