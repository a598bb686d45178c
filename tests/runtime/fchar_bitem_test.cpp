#include "runtime/fchar_bitem.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/fchar.h"
#include "runtime/fchar_level.h"
#include "runtime/inv.h"
#include "runtime/item.h"
#include "runtime/item_probe.h"
#include "tests/runtime/fstate_fixture.h"
#include "tests/runtime/inv_fixture.h"
#include "tests/testkit/ui.h"

namespace {

using fstate::row_value;

constexpr const char* kHp = "체    력";

using invtest::consumable;
using invtest::special;

// An item without rows: a consumable, or wearable at wear in class cls.
ItemRecord plain(const std::string& name, std::uint8_t wear = kWearNone, std::uint8_t cls = kClassGeneral) {
    ItemRecord r = consumable(name);
    r.ability[0].clear();
    r.rows[0] = {};
    r.wear = wear;
    r.item_class = cls;
    return r;
}

class BattleItemTest : public fstate::FcharStateTest {
protected:
    void SetUp() override {
        FcharStateTest::SetUp();
        ItemRecord potion = plain("Potion");
        potion.ability[0] = "HP";
        potion.rows[0] = {0, 30};
        potion.ability[1] = kHp;
        potion.rows[1] = {0, 30};
        save("potion.itm", potion);
        save("sleep.itm", special("Sleep", kEffectSleep));
        save("wake.itm", special("Wake", kEffectWake));
        save("revive.itm", special("Revive", kEffectRevive));
        save("antidote.itm", special("Antidote", kEffectAntidote));
        save("bolt.itm", special("Bolt", kEffectAttack, "", 0));
        save("storm.itm", special("Storm", kEffectAttack, "", 2));
        save("mood.itm", special("Mood", kEffectGoodMood));
        ItemRecord odd = special("Odd", 40);
        save("odd.itm", odd);
        ItemRecord sword = plain("Sword", kWearHand, kClassWeapon);
        sword.ability[0] = "ATK";
        sword.rows[0] = {0, 25};
        save("sword.itm", sword);
        ItemRecord mail = plain("Mail", kWearTorso, kClassArmour);
        mail.ability[0] = "DEF";
        mail.rows[0] = {10, 0};
        save("mail.itm", mail);
        ItemRecord bobs = plain("Bob's potion");
        bobs.restricted = 1;
        bobs.allowed_count = 2;
        bobs.allowed[1] = "Bob";
        save("bobs.itm", bobs);
        ItemRecord sale = plain("Gem");
        sale.sale = 1;
        save("gem.itm", sale);
    }
    void TearDown() override {
        item_probe_free();
        FcharStateTest::TearDown();
    }
    void save(const char* file, const ItemRecord& r) {
        const std::uint16_t pixel = 0;
        ASSERT_TRUE(item_save(file, r, std::span<const std::uint16_t>(&pixel, 1)));
    }
    // An enemy whose type carries the files (worn ones first, then carried ones).
    int enemy(const std::string& person, std::initializer_list<const char*> worn,
              std::initializer_list<const char*> carried) {
        const int t = add_type("enemy" + std::to_string(chartype_find_free()), person);
        int e = 0;
        for (const char* f : worn) chartype_table[t].equipment[e++] = f;
        e = kBitemWornEntries;
        for (const char* f : carried) chartype_table[t].equipment[e++] = f;
        return add_instance(t);
    }
};

TEST_F(BattleItemTest, the_probe_answers_for_the_item_it_holds) {
    EXPECT_EQ(item_probe_load(nullptr), 0);
    EXPECT_EQ(item_probe_effect_kind(), -1);
    ASSERT_EQ(item_probe_load("sleep.itm"), 1);
    EXPECT_EQ(item_probe_load(nullptr), 0);  // leaves the probe as it was
    EXPECT_EQ(item_probe_effect_kind(), kEffectSleep);
    std::int32_t kind = 99, value = 99;
    EXPECT_EQ(item_probe_get_effect(&kind, &value), 1);
    EXPECT_EQ(kind, kEffectSleep);
    ASSERT_EQ(item_probe_load("potion.itm"), 1);
    EXPECT_EQ(item_probe_is_hp_item(), 1);
    EXPECT_EQ(item_probe_get_effect(&kind, &value), 0);
    EXPECT_EQ(kind, -1);
    ASSERT_EQ(item_probe_load("sword.itm"), 1);
    EXPECT_EQ(item_probe_is_consumable(), 0);
    EXPECT_EQ(item_probe_worn_class(), kClassWeapon);
    EXPECT_EQ(item_probe_usable_consumable("anyone"), 0);
    ASSERT_EQ(item_probe_load("bobs.itm"), 1);
    EXPECT_EQ(item_probe_usable_consumable("Bob"), 1);
    EXPECT_EQ(item_probe_usable_consumable("Tom"), 0);
    ASSERT_EQ(item_probe_load("gem.itm"), 1);
    EXPECT_EQ(item_probe_usable_consumable("Bob"), 0);
    testkit::answer_message(pf::IDOK);
    EXPECT_EQ(item_probe_load("missing.itm"), 0);
    EXPECT_EQ(item_probe_record(), nullptr);
    EXPECT_EQ(item_probe_is_consumable() + item_probe_has_effect() + item_probe_is_hp_item(), 0);
    EXPECT_EQ(item_probe_worn_class(), -1);
}

TEST_F(BattleItemTest, two_potions_and_a_sleep_item) {
    const int e = enemy("Orc", {}, {"potion.itm", "potion.itm", "sleep.itm"});
    fchar_load_battle_items(e);
    EXPECT_EQ(fchar_has_battle_item(e), 1);
    EXPECT_EQ(fchar_has_unkinded_battle_item(e), 1);
    EXPECT_STREQ(fchar_get_unkinded_battle_item(e), "potion.itm");
    EXPECT_STREQ(fchar_get_attack_item(e), "sleep.itm");
    EXPECT_EQ(fchar_has_attack_item(e), 1);
    std::int32_t kind = 0;
    EXPECT_EQ(fchar_classify_item("sleep.itm", &kind), 3);
    EXPECT_EQ(kind, kEffectSleep);
    EXPECT_EQ(fchar_get_wake_item(e), nullptr);
}

TEST_F(BattleItemTest, cures_are_found_by_their_kind_and_are_not_attacks) {
    const int e = enemy("Orc", {}, {"wake.itm", "revive.itm", "antidote.itm"});
    fchar_load_battle_items(e);
    EXPECT_STREQ(fchar_get_wake_item(e), "wake.itm");
    EXPECT_STREQ(fchar_get_revive_item(e), "revive.itm");
    EXPECT_STREQ(fchar_get_antidote_item(e), "antidote.itm");
    EXPECT_EQ(fchar_get_unparalyse_item(e), nullptr);
    EXPECT_EQ(fchar_get_calm_item(e), nullptr);
    EXPECT_EQ(fchar_get_attack_item(e), nullptr);
    EXPECT_EQ(fchar_has_attack_item(e), 0);
    EXPECT_EQ(fchar_has_unkinded_battle_item(e), 0);
}

TEST_F(BattleItemTest, classifies_how_each_item_is_aimed) {
    struct Case {
        const char* file;
        int aim;
        std::int32_t kind;
    };
    testkit::answer_message(pf::IDOK);
    for (const Case& c : {Case{"potion.itm", 2, -1}, Case{"sword.itm", -2, -1}, Case{"bolt.itm", 3, kEffectAttack},
                          Case{"storm.itm", -1, kEffectAttack}, Case{"sleep.itm", 3, kEffectSleep},
                          Case{"mood.itm", 0, kEffectGoodMood}, Case{"wake.itm", 2, kEffectWake},
                          Case{"missing.itm", -2, -1}}) {
        std::int32_t kind = 77;
        EXPECT_EQ(fchar_classify_item(c.file, &kind), c.aim) << c.file;
        EXPECT_EQ(kind, c.kind) << c.file;
    }
}

TEST_F(BattleItemTest, a_character_not_allowed_an_item_never_has_it) {
    const int tom = enemy("Tom", {}, {"bobs.itm", "gem.itm"});
    const int bob = enemy("Bob", {}, {"bobs.itm"});
    fchar_load_battle_items(tom);
    fchar_load_battle_items(bob);
    EXPECT_EQ(fchar_has_battle_item(tom), 0);
    EXPECT_EQ(fchar_has_battle_item(bob), 1);
}

TEST_F(BattleItemTest, worn_items_give_their_bonus_and_a_break_takes_it_back_once) {
    const int e = enemy("Orc", {"sword.itm", "mail.itm"}, {});
    Fchar& c = fchar_table[e];
    const std::int32_t attack = c.ability[kAbilityAttack];
    const std::int32_t defence = c.ability[kAbilityDefence];
    fchar_load_battle_items(e);
    EXPECT_EQ(c.ability[kAbilityAttack], attack + 25);
    EXPECT_EQ(c.ability[kAbilityDefence], defence + defence / 10);
    EXPECT_EQ(fchar_has_battle_item(e), 0);  // worn items are not carried ones
    fchar_unequip_type_item(e, 0);
    EXPECT_EQ(c.ability[kAbilityAttack], attack);
    fchar_unequip_type_item(e, 0);
    EXPECT_EQ(c.ability[kAbilityAttack], attack);
    fchar_unequip_type_item(e, 2);  // either: the mail
    EXPECT_EQ(c.ability[kAbilityDefence], defence + defence / 10 - (defence + defence / 10) / 10);
    fchar_unequip_type_item(e, 1);  // nothing left
    fchar_unequip_type_item(-1, 1);
}

// A character outside the party wears its type's worn entries: a skill that needs a weapon
// kind is open to it while such a weapon is worn in the battle, and closed once it is
// thrown or broken. A party member's weapons still come from the inventory alone.
TEST_F(BattleItemTest, a_skill_is_open_to_a_character_outside_the_party_through_its_worn_weapon) {
    ItemRecord blade = plain("Blade", kWearHand, kClassWeapon);
    blade.weapon_kind = "도(刀)";
    save("blade.itm", blade);
    fchar_level_hooks().skill_weapon_group = [](const char* skill) {
        const std::string s = skill;
        return s == "비도" ? 1 : s == "강검" ? 0 : -1;
    };
    const int e = enemy("Orc", {"blade.itm"}, {});
    Fchar& c = fchar_table[e];
    c.skill[0] = FcharSlot{1, "비도", nullptr};
    c.skill[1] = FcharSlot{1, "강검", nullptr};
    c.skill[2] = FcharSlot{0, "투창", nullptr};
    EXPECT_EQ(fchar_can_use_skill(e, "강검"), 0) << "nothing is worn before the battle reads the list";
    fchar_load_battle_items(e);
    EXPECT_EQ(fchar_can_use_skill(e, "비도"), 1);
    EXPECT_EQ(fchar_has_weapon_group(e, 1), 1);
    EXPECT_EQ(fchar_can_use_skill(e, "강검"), 0) << "a blade is no sword";
    EXPECT_EQ(fchar_can_use_skill(e, "투창"), 0) << "not enabled";
    EXPECT_EQ(fchar_has_weapon_group(e, -1), 0);
    const int member = add_instance(c.type, 0, true);
    fchar_table[member].skill[0] = FcharSlot{1, "비도", nullptr};
    EXPECT_EQ(fchar_can_use_skill(member, "비도"), 0) << "a party member wears from the inventory";
    fchar_unequip_type_item(e, 0);  // thrown
    EXPECT_EQ(fchar_can_use_skill(e, "비도"), 0);
    fchar_level_hooks_reset();
}

TEST_F(BattleItemTest, using_an_item_passes_it_through_the_inventory_and_uses_the_entry_up) {
    const int e = enemy("Orc", {}, {"potion.itm", "sleep.itm"});
    const int target = add_char("hero", true);
    fchar_load_battle_items(e);
    inv_free_all();
    inv_add_item("potion.itm");
    const int slot = inv_find_file("potion.itm");
    ASSERT_GE(slot, 0);
    const std::int32_t before = inv_table[slot].carried;
    fchar_table[target].ability[kAbilityHp] = 10;
    testkit::answer_message(pf::IDOK);  // the row of the ability this registry lacks
    fchar_use_battle_item(e, "potion.itm", target);
    EXPECT_EQ(inv_table[slot].carried, before);
    EXPECT_EQ(fchar_table[target].ability[kAbilityHp], 40);
    EXPECT_EQ(fchar_get_unkinded_battle_item(e), nullptr);  // used up for this battle
    fchar_use_battle_item(e, "potion.itm", target);          // nothing left to use
    EXPECT_EQ(inv_table[slot].carried, before);
    fchar_use_battle_item(e, "nothing.itm", target);
    fchar_load_battle_items(e);  // a new battle
    EXPECT_STREQ(fchar_get_unkinded_battle_item(e), "potion.itm");
    inv_free_all();
}

}  // namespace
