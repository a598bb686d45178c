// The command menu, the player's commands with their target boxes, and the poses and
// marks over the units, on battles made in code.
#include <gtest/gtest.h>

#include "battle/battle_command.h"
#include "battle/battle_menu.h"
#include "gameui/gmes.h"
#include "media/mouse.h"
#include "media/surf.h"
#include "platform/clock.h"
#include "platform/dinput.h"
#include "media/kbd.h"
#include "runtime/fchar_ailment.h"
#include "runtime/artdata.h"
#include "runtime/fchar_level.h"
#include "runtime/inv.h"
#include "runtime/item.h"
#include "tests/battle/fight_fixture.h"

namespace {

class CommandTest : public battletest::FightTest {
protected:
    void SetUp() override {
        FightTest::SetUp();
        frame = surf_create_sysmem(dd.get(), 640, 480);
    }
    // Frames 1..25 as 10 x 10 buttons in a row at y 300 (frame k at x 20 k), the track
    // (16) 10 x 100 at (600, 300) and the list area (19) 120 x 72 at (10, 400).
    void write_spread_menu() {
        testkit::SprFileLayout s = testkit::simple_sprite(26, 4, 4);
        s.frames[0].base = testkit::sprite_layer(640, 100, 7);
        for (int k = 1; k < 26; ++k) s.frames[static_cast<std::size_t>(k)].base = at(testkit::sprite_layer(10, 10, 3), 20 * k, 300);
        s.frames[16].base = at(testkit::sprite_layer(10, 100, 3), 600, 300);
        s.frames[19].base = at(testkit::sprite_layer(120, 72, 9), 10, 400);
        put(kJmenuPath, testkit::sprite_file_bytes(s));
    }
    // The ally's turn with its skill list of n lines (line 0 the basic attack).
    BattleUnit& turn_with_skills(int n) {
        battle_queue_push(1, 0);
        battle_select_turn_unit(0);
        BattleUnit& u = battle_state().ally_units[0];
        u.menu_state = 5;
        for (int i = 1; i < n; ++i) u.skill[static_cast<std::size_t>(i)] = "기술" + std::to_string(i);
        u.skill_count = n;
        return u;
    }
    MouseInput mouse_at(int frame_no, std::int32_t code, int left) {
        const pf::Rect& r = battle_state().menu.box[static_cast<std::size_t>(frame_no)];
        MouseInput m;
        m.x = r.left + 2;
        m.y = r.top + 2;
        m.code = code;
        m.left = left;
        return m;
    }
    pf::SurfaceRef frame;
};

TEST_F(CommandTest, short_lists_neither_scroll_nor_drag_and_held_scroll_down_repeats_after_300_ms) {
    write_spread_menu();
    fight(1, 1);
    BattleUnit& u = turn_with_skills(4);
    std::int32_t flee = 0;
    battle_menu_scroll(1);
    EXPECT_EQ(u.list_top[1], 0);
    battle_menu_run(frame.get(), mouse_at(kMenuThumb, MOUSE_LEFT_DOWN, 1), &flee, 1000);
    battle_menu_run(frame.get(), mouse_at(kMenuThumb, 0, 1), &flee, 1010);
    EXPECT_EQ(battle_menu_input().dragging, 0);
    battle_menu_run(frame.get(), mouse_at(kMenuThumb, MOUSE_LEFT_UP, 0), &flee, 1020);

    u.skill_count = 10;
    for (int i = 4; i < 10; ++i) u.skill[static_cast<std::size_t>(i)] = "기술" + std::to_string(i);
    battle_menu_run(frame.get(), mouse_at(kMenuScrollDown, MOUSE_LEFT_DOWN, 1), &flee, 2000);
    struct Step {
        std::uint32_t now;
        std::int32_t top;
    } steps[] = {{2299, 0}, {2300, 1}, {2349, 1}, {2350, 2}, {2400, 3}, {2450, 4}, {2500, 5}, {2550, 6}, {2600, 6}};
    for (const Step& s : steps) {
        battle_menu_run(frame.get(), mouse_at(kMenuScrollDown, 0, 1), &flee, s.now);
        EXPECT_EQ(u.list_top[1], s.top) << s.now;
    }
    // Released elsewhere: only the release.
    MouseInput away = mouse_at(kMenuScrollDown, MOUSE_LEFT_UP, 0);
    away.x += 100;
    battle_menu_run(frame.get(), away, &flee, 2700);
    EXPECT_EQ(u.list_top[1], 6);
    EXPECT_EQ(battle_menu_input().pressed, -1);
    EXPECT_EQ(flee, 0);
}

TEST_F(CommandTest, the_basic_attack_can_always_be_chosen_an_unusable_skill_never) {
    fight(1, 1);
    BattleUnit& u = turn_with_skills(3);  // "기술1", "기술2": not the character's
    *u.ki = 0;
    const auto& rows = battle_menu_lists().rows;
    for (int row : {1, 0}) {
        MouseInput m;
        m.x = rows[static_cast<std::size_t>(row)].rect.left + 3;
        m.y = rows[static_cast<std::size_t>(row)].rect.top + 3;
        m.code = MOUSE_LEFT_UP;
        u.list_choice[1] = -1;
        battle_menu_draw_list(frame.get(), m, 0);
        EXPECT_EQ(u.list_choice[1], row == 0 ? 0 : -1) << row;
    }
    EXPECT_EQ(battle_skill_line_usable(0, 0), 1);
    EXPECT_EQ(battle_skill_line_usable(0, 1), 0);
    // Executing the unusable line does nothing.
    u.list_choice[1] = 1;
    battle_player_choose(frame.get(), 1);
    EXPECT_EQ(battle_command().step, 0);
    EXPECT_EQ(battle_pick_is_open(kPickEnemies), 0);
    EXPECT_EQ(battle_loop().command_pending, 1);
}

TEST_F(CommandTest, basic_attack_opens_the_enemy_box_hits_the_first_of_equal_names_and_keeps_75_percent) {
    fight(1, 1);
    // A second enemy of the same package: the same display name.
    enemies().instance[1] = enemies().instance[0];
    enemies().count = 2;
    battle_state().enemy_units[1] = battle_state().enemy_units[0];
    BattleUnit& u = turn_with_skills(1);
    u.list_choice[1] = 0;
    allies().gauge[0] = 40;
    battle_player_choose(frame.get(), 1);
    ASSERT_EQ(battle_pick_is_open(kPickEnemies), 1);
    EXPECT_STREQ(gmes_get_line(0), "적캐릭터 선택");
    EXPECT_EQ(battle_get_pick_count(kPickEnemies), 2);
    EXPECT_EQ(battle_pick_slot(kPickEnemies, 1), 0);
    battle_set_enemy_pick(1);
    battle_player_step(frame.get(), MouseInput{}, 28);  // Enter picks
    EXPECT_EQ(battle_loop().command_pending, 0);
    EXPECT_EQ(allies().gauge[0], 30);
    EXPECT_EQ(battle_pending().active, 1);
    EXPECT_EQ(battle_pending().target_slot, 0);
    EXPECT_EQ(battle_pending().name, kBasicAttack);
    EXPECT_EQ(battle_current_pose(kSideAllies, 0), kPoseAttack);
    EXPECT_EQ(battle_queue_not_empty(), 0);
}

TEST_F(CommandTest, passing_keeps_75_percent_and_esc_in_the_box_goes_back_to_the_command) {
    fight(1, 1);
    BattleUnit& u = turn_with_skills(1);
    u.list_choice[1] = 0;
    battle_player_choose(frame.get(), 1);
    battle_player_step(frame.get(), MouseInput{}, 1);
    EXPECT_EQ(battle_command().step, 0);
    EXPECT_EQ(battle_loop().command_pending, 1);
    allies().gauge[0] = 50;
    battle_player_choose(frame.get(), 2);
    EXPECT_EQ(allies().gauge[0], 37);
    EXPECT_EQ(battle_loop().command_pending, 0);
}

TEST_F(CommandTest, an_excited_ally_attacks_a_random_enemy_by_itself) {
    fight(1, 2);
    turn_with_skills(1);
    fchar_set_excitement(ally(0));
    allies().gauge[0] = 50;
    for (int i = 0; i < 4 && battle_loop().command_pending; ++i) battle_player_step(frame.get(), MouseInput{}, 0);
    EXPECT_EQ(battle_loop().command_pending, 0);
    EXPECT_GE(allies().gauge[0], 15);
    EXPECT_LE(allies().gauge[0], 39);
}

TEST_F(CommandTest, tired_at_30_percent_never_while_asleep_and_the_revived_stand_up) {
    fight(1, 1);
    ASSERT_EQ(fchar_get_max_hp(ally(0)), 100);
    struct Case {
        std::int32_t hp;
        int asleep;
        int pose;
    } cases[] = {{30, 0, kPoseTired}, {31, 0, kPoseStand}, {10, 1, kPoseAsleep}, {0, 0, kPoseDying}, {50, 0, kPoseStand}};
    for (const Case& c : cases) {
        *fchar_hp_ptr(ally(0)) = c.hp;
        if (c.asleep) fchar_set_sleep(ally(0), 3);
        else fchar_wake(ally(0));
        battle_update_sleep_poses();
        battle_update_dying_poses();
        battle_update_tired_poses();
        battle_update_revived_poses();
        EXPECT_EQ(battle_current_pose(kSideAllies, 0), c.pose) << c.hp;
    }
}

TEST_F(CommandTest, notes_show_for_4000_ms_and_fled_enemies_lose_their_bars) {
    fight(1, 1);
    for (BattleSide* s : {&allies(), &enemies()}) {
        s->mark[0] = -2;
        s->mark_tick[0] = 1000;
    }
    battle_draw_unit_bars(frame.get(), 4999);
    EXPECT_EQ(allies().mark[0], -2);
    EXPECT_EQ(enemies().mark[0], -2);
    battle_loop().fled_shown = 1;
    battle_draw_unit_bars(frame.get(), 5000);
    EXPECT_EQ(allies().mark[0], 0);
    EXPECT_EQ(enemies().mark[0], -2);
}

TEST_F(CommandTest, an_item_for_all_starts_at_once_and_a_reviving_item_lists_the_fallen) {
    fight(2, 1);
    ItemRecord bomb, revive;
    bomb.name = "폭탄";
    bomb.has_effect = 1;
    bomb.effect_kind = kEffectAttack;
    bomb.effect_value = 1;  // every enemy
    revive.name = "부활약";
    revive.has_effect = 1;
    revive.effect_kind = kEffectRevive;
    ASSERT_TRUE(item_save("bomb.itm", bomb, {}));
    ASSERT_TRUE(item_save("revive.itm", revive, {}));
    inv_add_item("bomb.itm");
    inv_add_item("revive.itm");
    ASSERT_EQ(battle_menu_build_items(), 2);
    *fchar_hp_ptr(ally(1)) = 0;
    struct Case {
        const char* item;
        int box_opened;
        int allies_listed;
    } cases[] = {{"폭탄", 0, 0}, {"부활약", 1, 2}};
    for (const Case& c : cases) {
        battle_queue_reset();
        BattleUnit& u = turn_with_skills(1);
        u.menu_state = 6;
        u.list_choice[2] = battle_menu_lists().items[0].rfind(c.item, 0) == 0 ? 0 : 1;
        allies().gauge[0] = 50;
        battle_player_choose(frame.get(), 1);
        EXPECT_EQ(battle_pick_is_open(kPickAllies), c.box_opened) << c.item;
        EXPECT_EQ(battle_loop().command_pending, c.box_opened) << c.item;
        if (c.box_opened) {
            EXPECT_EQ(battle_get_pick_count(kPickAllies), c.allies_listed);
            EXPECT_EQ(battle_pick_is_open(kPickEnemies), 1);
        } else {
            EXPECT_EQ(allies().gauge[0], 33);
            EXPECT_EQ(battle_pending().kind, kActionItem);
            EXPECT_EQ(battle_pending().target_slot, -1);
        }
        battle_close_enemy_pick();
        battle_close_ally_pick();
    }
}

TEST_F(CommandTest, f1_ends_any_battle_esc_only_a_field_battle_without_a_box_and_the_flee_button_only_in_the_field) {
    write_spread_menu();
    fight(1, 1);
    ASSERT_EQ(kbd_init(0), 1);
    struct Case {
        int field, key, box, goes_on;
    } cases[] = {{1, 59, 0, 0}, {0, 59, 1, 0}, {1, 1, 0, 0}, {0, 1, 0, 1}, {1, 1, 1, 1}, {1, 0, 0, 1}};
    for (const Case& c : cases) {
        if (c.field) battle_mark_field();
        else battle_mark_script();
        battle_command().open[0] = c.box;
        if (c.key) {
            pf::input_key(static_cast<std::uint8_t>(c.key), true);
            pf::input_key(static_cast<std::uint8_t>(c.key), false);
        }
        EXPECT_EQ(battle_frame_input(frame.get()), c.goes_on) << c.field << " " << c.key << " " << c.box;
        kbd_flush();
    }
    kbd_shutdown();
    battle_command().open[0] = 0;
    turn_with_skills(1);
    for (int field : {0, 1}) {
        if (field) battle_mark_field();
        else battle_mark_script();
        std::int32_t flee = 0;
        battle_menu_run(frame.get(), mouse_at(kMenuFlee, MOUSE_LEFT_DOWN, 1), &flee, 100);
        battle_menu_run(frame.get(), mouse_at(kMenuFlee, MOUSE_LEFT_UP, 0), &flee, 110);
        EXPECT_EQ(flee, field) << field;
    }
}

TEST_F(CommandTest, a_skill_without_an_ap_cost_pays_its_ki_and_keeps_the_turn) {
    fight(1, 1);
    for (std::int32_t ap : {0, 30}) {
        SkillDef strike;
        strike.name = "강검";
        strike.kiCost = 10;
        strike.apCost = ap;
        ASSERT_TRUE(artdata_write(kArtdataFileName, {strike}));
        skill_free();
        skill_load();
        fchar_level_hooks().skill_weapon_group = [](const char*) { return 0; };
        fchar_level_hooks().worn_weapon_kind = [](int) { return 0; };
        Fchar& hero = *fchar_at(ally(0));
        hero.worn[0] = 0;
        static const std::string sprite = pose_path("hero", 5);
        hero.skill[0] = FcharSlot{1, "강검", sprite.c_str()};
        battle_queue_reset();
        BattleUnit& u = turn_with_skills(2);
        u.skill[1] = "강검";
        u.list_choice[1] = 1;
        *u.ki = 12;
        allies().gauge[0] = 50;
        ASSERT_EQ(battle_skill_chosen_ok(), 1) << ap;
        battle_player_choose(frame.get(), 1);
        ASSERT_EQ(battle_pick_is_open(kPickEnemies), 1) << ap;
        battle_player_step(frame.get(), MouseInput{}, 28);
        EXPECT_EQ(*u.ki, 2) << ap;
        EXPECT_EQ(battle_pending().name, "강검") << ap;
        EXPECT_EQ(allies().gauge[0], ap == 0 ? 50 : 35) << ap;
        EXPECT_EQ(battle_queue_not_empty(), ap == 0 ? 1 : 0) << ap;
        battle_side(kSideAllies).acting[0] = 0;
    }
}

TEST_F(CommandTest, an_effect_faces_each_side_and_the_mirrored_show_turns_it_the_other_way) {
    fight(1, 1);
    battle_state().dd = dd.get();
    struct Case {
        void (*show)(int side, int slot, std::int32_t effect);
        int side;
        std::int32_t mirrored;  // how the effect's sprite faces once shown
    };
    const Case cases[] = {
        {battle_show_effect_on, kSideEnemies, 0},
        {battle_show_effect_on, kSideAllies, 1},
        {battle_show_effect_on_mirrored, kSideEnemies, 1},
        {battle_show_effect_on_mirrored, kSideAllies, 0},
    };
    battle_load_effect_sprite(pose_path("foe", 1).c_str());
    const std::int32_t effect = battle_state().effect_sprite;
    ASSERT_GE(effect, 0);
    for (const Case& c : cases) {
        c.show(c.side, 0, effect);
        EXPECT_EQ(spr_file_mirrored(spr_obj_file_row(effect)), c.mirrored) << c.side;
    }
}

TEST_F(CommandTest, the_side_prompt_shows_only_while_open) {
    pf::SurfaceRef drawn = surf_create_sysmem(dd.get(), 640, 480);
    gmes_clear();  // an earlier test in the same process may leave lines in the buffer
    battle_side_prompt_run(drawn.get());
    EXPECT_EQ(gmes_buffer.count, 0);
    battle_open_side_prompt();
    battle_side_prompt_run(drawn.get());
    EXPECT_STREQ(gmes_get_line(0), "좌/우캐릭터 선택");
    gmes_clear();
    battle_close_side_prompt();
    battle_side_prompt_run(drawn.get());
    EXPECT_EQ(gmes_buffer.count, 0);
}

TEST_F(CommandTest, the_hover_pulse_restarted_now_waits_its_10_ms_again) {
    write_spread_menu();
    fight(1, 1);
    BattleUnit& u = turn_with_skills(4);
    u.list_choice[1] = 0;
    const pf::Rect& area = battle_state().menu.box[kMenuListArea];
    MouseInput over{area.left + 2, area.top + 2, 0, 0, 0};  // over the basic attack
    battle_menu_input().pulse = 200;
    advance(1000);
    battle_menu_pulse_now();
    battle_menu_draw_list(frame.get(), over, pf::tick_count() + 10);
    ASSERT_EQ(battle_menu_input().hovered, 0);
    EXPECT_EQ(battle_menu_input().pulse, 200);  // 10 ms since now is not more than 10
    battle_menu_draw_list(frame.get(), over, pf::tick_count() + 11);
    EXPECT_NE(battle_menu_input().pulse, 200);
}

}  // namespace
