#include "runtime/fchar_equip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/fchar_change.h"
#include "runtime/inv.h"
#include "runtime/fchar_level.h"
#include "runtime/mugi.h"
#include "runtime/item.h"
#include "runtime/jobreg.h"
#include "tests/runtime/fstate_fixture.h"
#include "tests/runtime/inv_fixture.h"
#include "tests/testkit/ui.h"

namespace {

using fstate::row_value;

ItemRecord gear(const std::string& name, std::uint8_t wear, std::uint8_t cls, std::int32_t attack,
                std::int32_t hands = 0) {
    ItemRecord r = invtest::consumable(name);
    r.ability[0] = "ATK";
    r.rows[0] = {0, attack};
    r.wear = wear;
    r.item_class = cls;
    r.hands = hands;
    if (cls == kClassWeapon) r.weapon_kind = "blade";
    if (cls == kClassArmour) r.armour_weight = kWeightCommon;
    return r;
}

class EquipTest : public fstate::FcharStateTest {
protected:
    void SetUp() override {
        FcharStateTest::SetUp();
        inv_free_all();
        fchar_equip_hooks_reset();
        for (NpcItem& e : npc_items().entries) e = NpcItem{};
        ASSERT_TRUE(jobreg_save_file({JobDef{"knight", kArmourBoth, {"blade"}}}));
        jobreg_load();
        save("helm.itm", gear("Helm", kWearHead, kClassArmour, 1));
        save("sword.itm", gear("Sword", kWearHand, kClassWeapon, 10, 1));
        save("axe.itm", gear("Axe", kWearHand, kClassWeapon, 20, 2));
        save("mail.itm", gear("Mail", kWearTorso, kClassArmour, 2));
        save("boots.itm", gear("Boots", kWearFoot, kClassArmour, 3));
        ItemRecord ring = gear("Ring", kWearHandArea, kClassGeneral, 4);
        ring.cursed = 1;
        save("ring.itm", ring);
        ItemRecord potion = gear("Potion", kWearNone, kClassGeneral, 0);
        save("potion.itm", potion);
        ItemRecord sale = gear("Gem", kWearHead, kClassArmour, 0);
        sale.sale = 1;
        save("gem.itm", sale);
        ItemRecord only_bob = gear("Crown", kWearHead, kClassArmour, 0);
        only_bob.restricted = 1;
        only_bob.allowed_count = 1;
        only_bob.allowed[0] = "Bob";
        save("crown.itm", only_bob);
        hero = add_char("hero", true);
        chartype_table[fchar_table[hero].type].job_name = "knight";
        attack = fchar_table[hero].ability[kAbilityAttack];
    }
    void TearDown() override {
        inv_free_all();
        jobreg_free();
        fchar_equip_hooks_reset();
        for (NpcItem& e : npc_items().entries) e = NpcItem{};
        FcharStateTest::TearDown();
    }
    void save(const char* file, const ItemRecord& r) {
        const std::uint16_t pixel = 0;
        ASSERT_TRUE(item_save(file, r, std::span<const std::uint16_t>(&pixel, 1)));
    }
    // One more carried unit of the item; its inventory slot.
    int carry(const char* file) {
        inv_add_item(file);
        return inv_find_file(file);
    }
    std::int32_t atk() const { return fchar_table[hero].ability[kAbilityAttack]; }
    int hero = -1;
    std::int32_t attack = 0;
};

// A member who joins wearing what her package names wears her own units of it; a slot
// whose item she may not wear, or that was used up, stays empty and the unit in the bag.
TEST_F(EquipTest, a_joining_member_wears_units_of_her_own_and_no_slot_points_at_what_she_could_not_wear) {
    ASSERT_TRUE(jobreg_save_file({JobDef{"knight", kArmourBoth, {"blade"}}, JobDef{"archer", kArmourBoth, {"bow"}}}));
    jobreg_load();
    for (int who : {hero, -1}) {
        const int member = who >= 0 ? who : add_char("mate", true);
        CharType& t = chartype_table[fchar_table[member].type];
        if (who < 0) t.job_name = "archer";
        t.equipment[0] = "helm.itm";
        t.equipment[4] = "sword.itm";
        t.equipment[6] = "potion.itm";
        ASSERT_EQ(fchar_init_stats(member), 1);
    }
    const int mate = fchar_find_by_name_exact("mate");
    ASSERT_GE(mate, 0);
    const int helm = inv_find_file_exact("helm.itm"), sword = inv_find_file_exact("sword.itm");
    ASSERT_GE(helm, 0);
    ASSERT_GE(sword, 0);
    EXPECT_EQ(inv_table[helm].worn, 2);  // one helm each
    EXPECT_EQ(inv_table[helm].carried, 0);
    EXPECT_EQ(inv_table[sword].worn, 1);  // the hero's; hers is in the bag
    EXPECT_EQ(inv_table[sword].carried, 1);
    EXPECT_EQ(fchar_table[hero].worn[0], helm);
    EXPECT_EQ(fchar_table[hero].worn[4], sword);
    EXPECT_EQ(fchar_table[mate].worn[0], helm);
    EXPECT_EQ(fchar_table[mate].worn[4], -1);
    for (int member : {hero, mate}) EXPECT_EQ(fchar_table[member].worn[6], -1) << member;  // the potion went
}

TEST_F(EquipTest, script_slot_names_take_only_items_that_fit_them) {
    for (const char* f : {"helm.itm", "boots.itm", "mail.itm", "sword.itm", "ring.itm", "potion.itm"}) carry(f);
    struct Case {
        const char* slot_name;
        const char* file;
        int worn_slot;  // -1: refused
    };
    const Case cases[] = {
        {"머리", "helm.itm", 0},   {"발", "helm.itm", -1},    {"몸", "mail.itm", 6},
        {"몸", "boots.itm", -1},   {"발", "boots.itm", 7},    {"왼손", "sword.itm", 2},
        {"머리장식", "helm.itm", -1}, {"오른손장식", "ring.itm", 5}, {"손", "sword.itm", -1},
        {"몸", "potion.itm", -1},  {"머리", "crown.itm", -1},  // not held
    };
    for (const Case& c : cases) {
        std::array<std::int32_t, kFcharWornSlots> before = fchar_table[hero].worn;
        const int worn = fchar_equip_by_names("HERO", c.slot_name, c.file);
        EXPECT_EQ(worn, c.worn_slot >= 0 ? 1 : 0) << c.slot_name << " " << c.file;
        if (c.worn_slot >= 0) {
            EXPECT_EQ(fchar_get_equip_item(hero, c.worn_slot), inv_find_file(c.file)) << c.slot_name;
        } else {
            EXPECT_EQ(fchar_table[hero].worn, before) << c.slot_name << " " << c.file;
        }
    }
    EXPECT_EQ(fchar_equip_by_names("nobody", "머리", "helm.itm"), 0);
    EXPECT_EQ(fchar_equip_slot_by_name("오른손"), 4);
    EXPECT_EQ(fchar_equip_slot_by_name(nullptr), -1);
}

// A skill asks for the built-in number of a weapon kind; the worn weapon's kind comes from
// the inventory.
TEST_F(EquipTest, a_worn_weapon_gives_its_built_in_kind_to_the_skill_check) {
    ItemRecord katana = gear("Katana", kWearHand, kClassWeapon, 5, 1);
    katana.weapon_kind = "검(劍)";
    save("katana.itm", katana);
    const int kind = mugi_default_no("검(劍)");
    ASSERT_GE(kind, 0);
    EXPECT_EQ(fchar_has_weapon_group(hero, kind), 0);
    fchar_table[hero].worn[2] = carry("katana.itm");  // in the left hand
    EXPECT_EQ(fchar_has_weapon_group(hero, kind), 1);
    EXPECT_EQ(fchar_has_weapon_group(hero, kind + 1), 0);
}

TEST_F(EquipTest, a_one_handed_sword_beside_a_two_handed_axe_empties_both_hands_first) {
    const int axe = carry("axe.itm");
    const int sword = carry("sword.itm");
    ASSERT_EQ(inv_equip_slot(hero, axe, 2), 1);
    EXPECT_EQ(atk(), attack + 20);
    EXPECT_EQ(fchar_hand_item_test(hero), 1);
    ASSERT_EQ(inv_equip_slot(hero, sword, 4), 1);
    EXPECT_EQ(fchar_get_equip_item(hero, 2), -1);
    EXPECT_EQ(fchar_get_equip_item(hero, 4), sword);
    EXPECT_EQ(inv_table[axe].worn, 0);
    EXPECT_EQ(inv_table[axe].carried, 1);
    EXPECT_EQ(atk(), attack + 10);
    EXPECT_EQ(fchar_hand_item_test(hero), 0);

    // A second sword in the other hand keeps the first; the axe then empties both.
    const int sword2 = carry("sword.itm");
    ASSERT_EQ(sword2, sword);
    ASSERT_EQ(inv_equip_slot(hero, sword, 2), 1);
    EXPECT_EQ(fchar_get_equip_item(hero, 4), sword);
    EXPECT_EQ(inv_table[sword].worn, 2);
    ASSERT_EQ(inv_equip_slot(hero, axe, 4), 1);
    EXPECT_EQ(fchar_get_equip_item(hero, 2), -1);
    EXPECT_EQ(fchar_get_equip_item(hero, 4), axe);
    EXPECT_EQ(inv_table[sword].worn, 0);
    EXPECT_EQ(inv_table[sword].carried, 2);
    EXPECT_EQ(atk(), attack + 20);
}

TEST_F(EquipTest, refuses_what_cannot_be_worn) {
    const int potion = carry("potion.itm");
    const int gem = carry("gem.itm");
    const int crown = carry("crown.itm");
    const int helm = carry("helm.itm");
    struct Case {
        int instance, inventory_slot, slot;
    };
    for (const Case& c : {Case{hero, potion, 0}, Case{hero, gem, 0}, Case{hero, crown, 0}, Case{hero, 999, 0},
                          Case{hero, -1, 0}, Case{hero, helm, 8}, Case{hero, helm, -1}, Case{7, helm, 0},
                          Case{-1, helm, 0}}) {
        EXPECT_EQ(inv_equip_slot(c.instance, c.inventory_slot, c.slot), 0)
            << c.instance << " " << c.inventory_slot << " " << c.slot;
    }
    ASSERT_EQ(inv_equip_slot(hero, helm, 0), 1);
    EXPECT_EQ(inv_equip_slot(hero, helm, 1), 0);  // nothing carried any more
    EXPECT_EQ(atk(), attack + 1);
}

TEST_F(EquipTest, the_screen_mark_never_reaches_an_inventory_index) {
    const int sword = carry("sword.itm");
    const int axe = carry("axe.itm");
    ASSERT_EQ(inv_equip_slot(hero, axe, 2), 1);
    fchar_equip_mark(hero, 2);
    fchar_equip_mark(hero, 2);  // marked once only
    EXPECT_EQ(fchar_get_equip_slot(hero, 2), axe + EQUIP_MARK);
    EXPECT_EQ(fchar_get_equip_slot_raw(hero, 2), axe + EQUIP_MARK);
    EXPECT_EQ(fchar_get_equip_item(hero, 2), axe);
    EXPECT_EQ(fchar_hand_item_test(hero), 1);
    // The two-hand rule and the take-off both act on the unmarked slot.
    ASSERT_EQ(inv_equip_slot(hero, sword, 4), 1);
    EXPECT_EQ(fchar_get_equip_slot(hero, 2), -1);
    EXPECT_EQ(inv_table[axe].worn, 0);
    EXPECT_EQ(atk(), attack + 10);
    fchar_equip_mark(hero, 4);
    fchar_equip_unmark(hero, 4);
    EXPECT_EQ(fchar_get_equip_slot(hero, 4), sword);
    fchar_equip_mark(hero, 4);
    EXPECT_EQ(fchar_unequip_slot(hero, 4), 4);
    EXPECT_EQ(inv_table[sword].worn, 0);
    EXPECT_EQ(inv_table[sword].carried, 1);
    EXPECT_EQ(atk(), attack);
    fchar_equip_mark(hero, 4);  // an empty slot stays empty
    EXPECT_EQ(fchar_get_equip_slot(hero, 4), -1);
    for (int bad : {-1, 8}) {
        EXPECT_EQ(fchar_get_equip_slot(hero, bad), -1);
        EXPECT_EQ(fchar_get_equip_item(hero, bad), -1);
        EXPECT_EQ(fchar_unequip_slot(hero, bad), -1);
    }
}

TEST_F(EquipTest, a_cursed_item_stays_on_through_the_screen_but_not_through_the_slot_take_off) {
    const int ring = carry("ring.itm");
    ASSERT_EQ(inv_equip_slot(hero, ring, 3), 1);
    fchar_unequip(hero, 3);
    EXPECT_EQ(fchar_get_equip_item(hero, 3), ring);
    EXPECT_EQ(fchar_lift_curse_slot(hero, 3), 1);
    EXPECT_EQ(fchar_lift_curse_slot(hero, 3), 0);
    fchar_unequip(hero, 3);
    EXPECT_EQ(fchar_get_equip_item(hero, 3), -1);
    inv_table[ring].cursed = 1;
    ASSERT_EQ(inv_equip_slot(hero, ring, 5), 1);
    fchar_unequip_slot(hero, 5);
    EXPECT_EQ(fchar_get_equip_item(hero, 5), -1);
    EXPECT_EQ(inv_table[ring].carried, 1);

    ASSERT_EQ(inv_equip_slot(hero, ring, 5), 1);
    fchar_lift_curse_equipped(hero);
    EXPECT_EQ(inv_is_cursed(ring), 0);
}

TEST_F(EquipTest, throwing_away_drops_the_unit_and_rebuilds_the_item_window_when_released) {
    static int rebuilt = -1;
    rebuilt = -1;
    fchar_equip_hooks().itemwnd_rebuild = [](int wear) {
        rebuilt = wear;
        return 7;
    };
    const int helm = carry("helm.itm");
    carry("helm.itm");
    ASSERT_EQ(inv_equip_slot(hero, helm, 0), 1);
    EXPECT_EQ(fchar_unequip_discard(hero, 0), 0);  // one unit is still carried
    EXPECT_EQ(inv_table[helm].carried, 1);
    EXPECT_EQ(inv_table[helm].worn, 0);
    EXPECT_EQ(atk(), attack);
    ASSERT_EQ(inv_equip_slot(hero, helm, 0), 1);
    inv_table[helm].carried = 0;
    EXPECT_EQ(fchar_unequip_discard(hero, 0), 7);
    EXPECT_EQ(rebuilt, kWearHead);
    EXPECT_EQ(inv_is_used(helm), 0);
    EXPECT_EQ(fchar_unequip_discard(hero, 0), 0);
    EXPECT_EQ(fchar_unequip_discard(hero, 9), 0);
}

TEST_F(EquipTest, a_killed_character_lets_its_units_go_with_their_bonus) {
    const int helm = carry("helm.itm");
    const int boots = carry("boots.itm");
    inv_equip_slot(hero, helm, 0);
    inv_equip_slot(hero, boots, 7);
    fchar_equip_mark(hero, 7);
    fchar_unequip_all_release(hero);
    for (int s = 0; s < kFcharWornSlots; ++s) EXPECT_EQ(fchar_get_equip_slot(hero, s), -1) << s;
    EXPECT_EQ(inv_is_used(helm), 0);
    EXPECT_EQ(inv_is_used(boots), 0);
    EXPECT_EQ(atk(), attack + 4);
}

TEST_F(EquipTest, breaking_skills_destroy_the_first_worn_weapon_or_armour) {
    const int helm = carry("helm.itm");
    const int sword = carry("sword.itm");
    inv_equip_slot(hero, helm, 0);
    inv_equip_slot(hero, sword, 2);
    fchar_unequip_party_item(hero, 0);
    EXPECT_EQ(fchar_get_equip_item(hero, 2), -1);
    EXPECT_EQ(fchar_get_equip_item(hero, 0), helm);
    EXPECT_EQ(inv_is_used(sword), 0);
    EXPECT_EQ(atk(), attack + 1);
    fchar_unequip_party_item(hero, 0);  // no weapon left
    EXPECT_EQ(fchar_get_equip_item(hero, 0), helm);
    fchar_unequip_party_item(hero, 2);
    EXPECT_EQ(fchar_get_equip_item(hero, 0), -1);
    EXPECT_EQ(inv_is_used(helm), 0);
}

TEST_F(EquipTest, a_replaced_member_parks_its_equipment_and_gets_it_back_without_a_second_bonus) {
    const int helm = carry("helm.itm");
    inv_equip_slot(hero, helm, 0);
    fchar_park_equipment(hero);
    EXPECT_EQ(fchar_get_equip_slot(hero, 0), -1);
    EXPECT_EQ(fchar_table[hero].worn_names[0], "helm.itm");
    EXPECT_EQ(inv_is_used(helm), 0);
    EXPECT_EQ(atk(), attack + 1);  // the bonus stays
    fchar_unpark_equipment(hero);
    const int back = fchar_get_equip_item(hero, 0);
    ASSERT_GE(back, 0);
    EXPECT_EQ(inv_table[back].worn, 1);
    EXPECT_EQ(inv_table[back].carried, 0);
    EXPECT_TRUE(fchar_table[hero].worn_names[0].empty());
    EXPECT_EQ(atk(), attack + 1);

    const int npc = add_char("npc", false);
    fchar_table[npc].worn[0] = back;
    fchar_park_equipment(npc);  // only party members park
    EXPECT_EQ(fchar_table[npc].worn[0], back);
}

TEST_F(EquipTest, talks_give_items_to_the_party_or_to_the_record) {
    const int npc = add_char("npc", false);
    chartype_table[fchar_table[hero].type].run_kind = kCharKindPlayer;
    testkit::answer_message(pf::IDOK);
    fchar_give_item(hero, "none.itm");
    EXPECT_EQ(testkit::boxes().back().text, "none.itm화일 존재하지 않읍니다.");
    fchar_give_item(hero, "helm.itm");
    EXPECT_EQ(inv_table[inv_find_file("helm.itm")].carried, 1);
    fchar_give_item(npc, "boots.itm");
    EXPECT_EQ(inv_find_file("boots.itm"), -1);
    EXPECT_EQ(npc_items().entries[0].item_file, "boots.itm");
    EXPECT_EQ(npc_items().entries[0].character, "npc");
    EXPECT_EQ(npc_items().last, npc);
    for (int i = 1; i < kNpcItemMax; ++i) npc_items().entries[i].item_file = "x";
    EXPECT_EQ(npc_item_find_free(), -1);
    testkit::answer_message(pf::IDOK);
    fchar_give_item(npc, "helm.itm");
    EXPECT_EQ(testkit::boxes().back().text, "NPC item을 더이상 등록할 수 없읍니다.");
}

}  // namespace
