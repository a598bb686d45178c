#include "runtime/inv_use.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/fchar_ailment.h"
#include "runtime/fchar_level.h"
#include "tests/runtime/inv_fixture.h"

namespace {

using invtest::consumable;
using invtest::special;
using invtest::weapon;

struct Shown {
    int instance;
    std::string sprite;
    int harmful;
};
std::vector<Shown> shown_effects;
std::vector<std::pair<int, std::int32_t>> revived;
std::vector<std::string> cast;
std::vector<int> enemy_list, ally_list;
std::size_t enemy_at = 0, ally_at = 0;
int equip_button = -1;

class InvUse : public invtest::InvTest {
protected:
    void SetUp() override {
        InvTest::SetUp();
        fresh();
    }
    // Everything as a test finds it: the tables empty, the abilities registered, the hooks
    // recording.
    void fresh() {
        clean();
        shown_effects.clear();
        revived.clear();
        cast.clear();
        enemy_list.clear();
        ally_list.clear();
        equip_button = -1;
        ASSERT_TRUE(sinreg_save({{"체력", 0}, {"마력", 1}, {"기", 2}, {"공격", 3}, {"방어", 4}, {"민첩", 5}}));
        sinreg_load();
        InvUseHooks& h = inv_use_hooks();
        h.battle_show_effect = [](int i, const char* s, int harmful) { shown_effects.push_back({i, s, harmful}); };
        h.battle_revive = [](int i, std::int32_t hp) { revived.emplace_back(i, hp); };
        h.battle_enemies_rewind = [] { enemy_at = 0; };
        h.battle_enemies_next = [] { return enemy_at < enemy_list.size() ? enemy_list[enemy_at++] : -1; };
        h.battle_allies_rewind = [] { ally_at = 0; };
        h.battle_allies_next = [] { return ally_at < ally_list.size() ? ally_list[ally_at++] : -1; };
        h.status_get_equip_slot = [] { return equip_button; };
        fchar_ailment_hooks().mabep_attr_index = [](const char* a) { return std::string(a) == "화" ? 2 : -1; };
        fchar_ailment_hooks().battle_cast_on = [](int, const char* m) { cast.emplace_back(m); };
    }
    void TearDown() override {
        inv_use_hooks() = InvUseHooks{};
        fchar_ailment_hooks_reset();
        InvTest::TearDown();
    }
    // A party character of type t at instance i: HP 100 of 200, MP 50 of 80, Ki 10 of 40,
    // attack 30, defence 20, ability 5 at 10 (maxima 100).
    int member(int i, int t = 0, const std::string& person = "철수") {
        CharType& type = chartype_table[static_cast<std::size_t>(t)];
        type.used = 1;
        type.kind = type.run_kind = 1;
        type.person_name = person;
        type.job_name = "검사";
        for (auto& row : type.abilities) row = {200, 80, 40, 100, 100, 100};
        Fchar& c = fchar_table[static_cast<std::size_t>(i)];
        c.used = 1;
        c.type = t;
        c.party_member = 1;
        c.ability = {};
        c.ability[0] = 100;
        c.ability[1] = 50;
        c.ability[2] = 10;
        c.ability[3] = 30;
        c.ability[4] = 20;
        c.ability[5] = 10;
        for (int a = 0; a < kFcharAbilities; ++a) c.max[static_cast<std::size_t>(a)] = &type.abilities[0][static_cast<std::size_t>(a)];
        return i;
    }
    // The item in slot 0 with carried units.
    int held(const ItemRecord& r, int units = 1) {
        item("held.itm", r);
        for (int u = 0; u < units; ++u) inv_add_item("held.itm");
        return inv_find_file("held.itm");
    }
    std::int32_t hp(int i) const { return fchar_table[static_cast<std::size_t>(i)].ability[0]; }
};

TEST_F(InvUse, each_effect_kind_acts_on_one_character_and_uses_one_unit) {
    ItemRecord attack = special("독침", kEffectAttack, "", 0);
    attack.ability[0] = "체력";
    attack.rows[0] = {0, 20};
    ItemRecord revive = special("부활초", kEffectRevive);
    revive.ability = {"체력", "마력", "체력", ""};
    revive.rows = {{{0, 30}, {0, 99}, {0, 50}, {0, 70}}};
    struct Case {
        const char* what;
        ItemRecord item;
        std::function<void(int)> before;
        std::function<bool(int)> done;
    };
    const std::vector<Case> cases = {
        {"0 attack: the rows negated", attack, nullptr, [&](int i) { return hp(i) == 80; }},
        {"1 limit", special("성수", kEffectStatLimit, "체력", 5), nullptr,
         [](int) { return chartype_table[0].abilities[0][0] == 205 && chartype_table[0].abilities[98][0] == 205; }},
        {"2 battle limit", special("약초", kEffectBattleStatLimit, "마력", 7), nullptr,
         [](int) { return chartype_table[0].abilities[3][1] == 87; }},
        {"3 sleep", special("수면", kEffectSleep, "", 3), nullptr, [](int i) { return fchar_is_asleep(i) == 1; }},
        {"4 wake", special("각성", kEffectWake), [](int i) { fchar_set_sleep(i, 2); },
         [](int i) { return fchar_is_asleep(i) == 0; }},
        {"5 revive", revive, nullptr,
         [](int i) { return revived == std::vector<std::pair<int, std::int32_t>>{{i, 50}}; }},
        {"6 poison", special("독", kEffectPoison, "체력", -3), nullptr, [](int i) { return fchar_is_poisoned(i) == 1; }},
        {"7 antidote", special("해독", kEffectAntidote), [](int i) { fchar_set_poison(i, "체력", -3); },
         [](int i) { return fchar_is_poisoned(i) == 0; }},
        {"8 paralyse", special("마비", kEffectParalyse), nullptr, [](int i) { return fchar_is_paralysed(i) == 1; }},
        {"9 unparalyse", special("풀기", kEffectUnparalyse), [](int i) { fchar_set_paralysis(i); },
         [](int i) { return fchar_is_paralysed(i) == 0; }},
        {"10 resistance", special("방패", kEffectMagicResist, "화", 20), nullptr,
         [](int i) { return fchar_get_resist_element(i) == 2 && fchar_get_resist_amount(i) == 20; }},
        {"11 restore", special("만병", kEffectRestoreAll), [](int i) { fchar_set_paralysis(i); },
         [&](int i) { return hp(i) == 200 && fchar_is_paralysed(i) == 0; }},
        {"12 magic", special("주문서", kEffectMagic, "화염"), nullptr,
         [](int) { return cast == std::vector<std::string>{"화염"}; }},
        {"13 excite", special("흥분", kEffectExcite), nullptr, [](int i) { return fchar_is_excited(i) == 1; }},
        {"14 calm", special("진정", kEffectCalm), [](int i) { fchar_set_excitement(i); },
         [](int i) { return fchar_is_excited(i) == 0; }},
        {"15 good mood", special("축제", kEffectGoodMood, "", 10), nullptr,
         [](int i) { return fchar_is_in_good_mood(i) == 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        const int me = member(0);
        const int slot = held(c.item, 2);
        if (c.before) c.before(me);
        EXPECT_EQ(inv_use_item_on_one(me, slot), 1);
        EXPECT_TRUE(c.done(me));
        EXPECT_EQ(inv_table[static_cast<std::size_t>(slot)].carried, 1);
        ASSERT_EQ(shown_effects.size(), 1u);
        EXPECT_EQ(shown_effects[0].sprite, "spr\\fx.spr");
    }
}

TEST_F(InvUse, lifting_a_curse_frees_the_first_cursed_worn_item_of_a_party_member) {
    const int me = member(0);
    ItemRecord ring = weapon("반지", "검(劍)");
    ring.cursed = 1;
    item("ring.itm", ring);
    const int worn = inv_add_worn_item("ring.itm");
    fchar_table[0].worn[1] = worn;
    const int slot = held(special("정화", kEffectLiftCurse));
    EXPECT_EQ(inv_is_curse_lifter(slot), 1);
    EXPECT_EQ(inv_use_item_on_one(me, slot), 1);
    EXPECT_EQ(inv_is_cursed(worn), 0);
    EXPECT_EQ(inv_is_used(slot), 0);  // its only unit was used
}

TEST_F(InvUse, a_kind_acts_only_for_an_item_of_that_kind) {
    const int me = member(0);
    const int slot = held(special("수면", kEffectSleep, "", 3));
    inv_effect_poison(me, slot);
    inv_effect_paralyse(me, slot);
    inv_effect_excite(me, slot);
    EXPECT_EQ(fchar_is_poisoned(me), 0);
    EXPECT_EQ(fchar_is_paralysed(me), 0);
    EXPECT_EQ(fchar_is_excited(me), 0);
    inv_effect_sleep(me, slot);
    EXPECT_EQ(fchar_is_asleep(me), 1);
    inv_effect_sleep(me, 500);  // free slot
    inv_effect_magic(me, held(special("빈주문", kEffectMagic, "")));
    EXPECT_TRUE(cast.empty());  // an empty magic name casts nothing
}

TEST_F(InvUse, a_revive_item_takes_the_last_hp_row_or_one) {
    ItemRecord twice = special("부활", kEffectRevive);
    twice.ability = {"체력", "", "체력", "마력"};
    twice.rows = {{{0, 30}, {0, 0}, {0, 50}, {0, 90}}};
    ItemRecord none = special("부활", kEffectRevive);
    none.ability = {"마력", "체력", "", ""};
    none.rows = {{{0, 30}, {0, -5}, {0, 0}, {0, 0}}};
    item("a.itm", twice);
    item("b.itm", none);
    inv_add_item("a.itm");
    inv_add_item("b.itm");
    EXPECT_EQ(inv_revive_hp(0), 50);
    EXPECT_EQ(inv_revive_hp(1), 1);
    EXPECT_EQ(inv_revive_hp(7), 1);
}

TEST_F(InvUse, a_three_unit_potion_on_four_living_allies_applies_four_times_and_leaves_two) {
    for (int i = 0; i < 4; ++i) member(i, i);
    ally_list = {0, 1, 2, 3};
    enemy_list = {0};  // never reached for allies
    held(consumable("물약"), 3);
    EXPECT_EQ(inv_use_item_on_group(kInvTargetSecondSide, "물약 3개"), 0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(hp(i), 120) << i;
    EXPECT_EQ(inv_count_by_name("물약"), 2);
    EXPECT_EQ(shown_effects.size(), 4u);
}

TEST_F(InvUse, the_sides_follow_the_users_side_and_skip_fallen_units) {
    for (int i = 0; i < 4; ++i) member(i, i);
    fchar_table[3].ability[0] = 0;  // fallen
    enemy_list = {0, 1};
    ally_list = {2, 3};
    struct Case {
        int (*use)(int, const char*);
        int code;
        std::vector<int> targets;
    } cases[] = {
        {inv_use_item_on_group, -1, {0, 1}}, {inv_use_item_on_group, -2, {2}},
        {inv_use_item_on_group_ai, -1, {2}}, {inv_use_item_on_group_ai, -2, {0, 1}},
        {inv_use_item_on_group, -3, {0, 1, 2}}, {inv_use_item_on_group_ai, -3, {0, 1, 2}},
        {inv_use_item_on_group, -4, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        inv_free_all();
        shown_effects.clear();
        held(special("흥분제", kEffectExcite), 5);
        EXPECT_EQ(c.use(c.code, "흥분제"), 0);
        std::vector<int> targets;
        for (const Shown& s : shown_effects) {
            targets.push_back(s.instance);
            EXPECT_EQ(s.harmful, 1);  // excitement is harmful on a side
        }
        EXPECT_EQ(targets, c.targets);
        EXPECT_EQ(inv_count_by_name("흥분제"), c.code == -4 ? 5 : 4);
        for (int i = 0; i < 4; ++i) fchar_cure_excitement(i);
    }
}

TEST_F(InvUse, a_group_use_with_no_living_unit_still_uses_one_unit) {
    member(0);
    fchar_table[0].ability[0] = 0;
    ally_list = {0};
    held(consumable("물약"), 1);
    EXPECT_EQ(inv_use_item_on_group(kInvTargetSecondSide, "물약"), 0);
    EXPECT_TRUE(shown_effects.empty());
    EXPECT_EQ(inv_is_used(0), 0);
    EXPECT_EQ(inv_use_item_on_group(kInvTargetSecondSide, "물약"), 0);  // nothing matches now
}

TEST_F(InvUse, single_use_shows_excitement_without_the_hit_pose_and_a_target_code_picks_the_character) {
    member(0);
    member(5, 1);
    held(special("흥분제", kEffectExcite), 2);
    EXPECT_EQ(inv_use_item_on_group(5, "흥분제"), 1);
    ASSERT_EQ(shown_effects.size(), 1u);
    EXPECT_EQ(shown_effects[0].instance, 5);
    EXPECT_EQ(shown_effects[0].harmful, 0);
    EXPECT_EQ(fchar_is_excited(5), 1);
    EXPECT_EQ(inv_count_by_name("흥분제"), 1);
}

TEST_F(InvUse, a_wearable_without_effect_is_not_used_after_its_sprite_was_shown) {
    const int me = member(0);
    const int slot = held(weapon("검", "검(劍)"), 1);
    EXPECT_EQ(inv_use_item_on_one(me, slot), 0);
    EXPECT_EQ(inv_use_item_battle(me, slot), 0);
    ASSERT_EQ(shown_effects.size(), 2u);
    EXPECT_EQ(shown_effects[1].instance, me);
    EXPECT_EQ(shown_effects[1].harmful, 0);
    EXPECT_EQ(inv_table[static_cast<std::size_t>(slot)].carried, 1);
}

TEST_F(InvUse, a_kind_outside_the_table_is_not_used) {
    const int me = member(0);
    const int slot = held(special("이상한것", 40), 1);
    EXPECT_EQ(inv_use_item_on_one(me, slot), 0);
    EXPECT_EQ(inv_use_item_battle(me, slot), 0);
    EXPECT_EQ(inv_table[static_cast<std::size_t>(slot)].carried, 1);
}

TEST_F(InvUse, battle_use_on_a_side_member_needs_an_allowed_name_and_consumes_nothing) {
    const int me = member(0, 0, "철수");
    ItemRecord potion = consumable("물약");
    potion.restricted = 1;
    potion.allowed_count = 2;
    potion.allowed[0] = "";
    potion.allowed[1] = "철수";  // empty entries are skipped
    const int slot = held(potion, 1);
    EXPECT_EQ(inv_usable_in_battle_by(me, slot), 1);
    EXPECT_EQ(inv_use_item_battle(me, slot), 1);
    EXPECT_EQ(hp(me), 120);
    EXPECT_EQ(inv_table[static_cast<std::size_t>(slot)].carried, 1);
    const int other = member(1, 1, "영희");
    EXPECT_EQ(inv_usable_in_battle_by(other, slot), 0);
    EXPECT_EQ(inv_use_item_battle(other, slot), 0);
    inv_table[static_cast<std::size_t>(slot)].sale = 1;
    EXPECT_EQ(inv_usable_in_battle_by(me, slot), 0);
}

TEST_F(InvUse, the_status_screen_uses_a_consumable_and_wears_into_the_slot_under_the_pointer) {
    const int me = member(0);
    jobs(kArmourLight, {"검(劍)"});
    const int potion = held(consumable("물약"), 1);
    EXPECT_EQ(inv_use_or_equip(me, potion), 1);
    EXPECT_EQ(hp(me), 120);
    EXPECT_EQ(inv_is_used(potion), 0);

    item("sword.itm", weapon("검", "검(劍)"));
    inv_add_item("sword.itm");
    const int sword = inv_find_file("sword.itm");
    equip_button = -1;  // the pointer over no equipment button: refused
    EXPECT_EQ(inv_use_or_equip(me, sword), 0);
    EXPECT_EQ(inv_table[static_cast<std::size_t>(sword)].carried, 1);
    equip_button = 4;
    EXPECT_EQ(inv_use_or_equip(me, sword), 1);
    EXPECT_EQ(fchar_table[0].worn[4], sword);
    EXPECT_EQ(inv_table[static_cast<std::size_t>(sword)].worn, 1);
    EXPECT_EQ(fchar_table[0].ability[3], 35);

    inv_table[static_cast<std::size_t>(sword)].sale = 1;
    EXPECT_EQ(inv_use_or_equip(me, sword), 0);
    EXPECT_EQ(inv_use_or_equip(me, 999), 0);
}

TEST_F(InvUse, worn_bonuses_come_and_go_with_their_units) {
    const int me = member(0);
    jobs(kArmourLight, {"검(劍)"});
    const int sword = held(weapon("검", "검(劍)"), 2);
    inv_apply_one(me, sword);
    EXPECT_EQ(fchar_table[0].ability[3], 35);
    EXPECT_EQ(inv_table[static_cast<std::size_t>(sword)].worn, 1);
    inv_unequip_bonus(me, sword);
    EXPECT_EQ(fchar_table[0].ability[3], 30);
    EXPECT_EQ(inv_table[static_cast<std::size_t>(sword)].carried, 2);
    EXPECT_EQ(inv_equip_on_fchar(me, sword), 1);
    EXPECT_EQ(inv_equip_on_fchar(me, sword), 1);
    EXPECT_EQ(inv_equip_on_fchar(me, sword), 0);  // nothing carried
    EXPECT_EQ(fchar_table[0].ability[3], 40);
    // Thrown away: the unit does not come back to the bag.
    EXPECT_EQ(inv_take_off(me, sword), 0);
    EXPECT_EQ(inv_table[static_cast<std::size_t>(sword)].carried, 0);
    EXPECT_EQ(inv_take_off(me, sword), 1);
    EXPECT_EQ(fchar_table[0].ability[3], 30);
    EXPECT_EQ(inv_is_used(sword), 0);

    const int potion = held(consumable("물약"), 1);
    EXPECT_EQ(inv_equip_on_fchar(me, potion), 1);  // a consumable used up releases its slot
    EXPECT_EQ(inv_is_used(potion), 0);
    EXPECT_EQ(hp(me), 120);
}

}  // namespace
