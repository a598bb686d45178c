// Test play: its refusals, the run options and frame pacing, and whole plays of the sample
// project: frames at a fixed virtual clock, a change to the linked field and back, the
// quit key, the window given back and the option files written; a presenter that cannot
// be set up ends the play with its message; field objects moved and hidden by the play
// come back as they were placed.
#include "runtime/game.h"
#include "runtime/tbox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "media/dd.h"
#include "media/fx16.h"
#include "media/kbd.h"
#include "media/surf.h"
#include "media/mouse.h"
#include "media/surf.h"
#include "platform/clock.h"
#include "platform/ctl.h"
#include "platform/ddraw.h"
#include "platform/dinput.h"
#include "platform/menu.h"
#include "platform/restpl.h"
#include "platform/wnd.h"
#include "runtime/artdata.h"
#include "runtime/baseitem.h"
#include "runtime/chartype.h"
#include "runtime/clip.h"
#include "runtime/depth.h"
#include "runtime/fchar.h"
#include "runtime/fchar_change.h"
#include "runtime/fchar_script.h"
#include "runtime/field.h"
#include "runtime/flink_move.h"
#include "runtime/fchar_ailment.h"
#include "runtime/fmotion.h"
#include "runtime/fmove.h"
#include "runtime/fobj_run.h"
#include "runtime/game_motion.h"
#include "runtime/inv.h"
#include "runtime/inv_use.h"
#include "runtime/item.h"
#include "runtime/jobreg.h"
#include "runtime/mabep.h"
#include "runtime/mad.h"
#include "runtime/npcev.h"
#include "runtime/talk.h"
#include "runtime/objpanel.h"
#include "runtime/osc.h"
#include "runtime/gameenv.h"
#include "runtime/maineff.h"
#include "media/snd.h"
#include "shell/le_io.h"
#include "platform/file.h"
#include "runtime/party_gold.h"
#include "runtime/sinreg.h"
#include "runtime/fchar_level.h"
#include "runtime/present.h"
#include "runtime/progress.h"
#include "runtime/stairs.h"
#include "shell/app_state.h"
#include "tests/runtime/field_fixture.h"
#include "tests/testkit/sample_play.h"
#include "tests/testkit/ui.h"

namespace {

class GameTest : public testkit::SamplePlayTest {
protected:
    void TearDown() override {
        move_hooks_reset();
        fmotion_hooks_reset();
        jobreg_hooks() = JobregHooks{};
        SamplePlayTest::TearDown();
    }
};

TEST_F(GameTest, refuses_an_empty_field_with_a_beep) {
    const std::size_t beeps = pf::beep_log().size();
    const std::uint32_t style = pf::get_style(window);
    EXPECT_EQ(game_run_test_play(window), 0);
    EXPECT_EQ(pf::beep_log().size(), beeps + 1);
    EXPECT_EQ(pf::get_style(window), style);
    EXPECT_TRUE(testkit::boxes().empty());
}

TEST_F(GameTest, refuses_a_field_without_a_player_with_its_message) {
    maded_put_tile(0, 0, rttest::tile_pixels(0x1234).data());
    testkit::answer_message(pf::IDOK);
    const std::uint32_t style = pf::get_style(window);
    EXPECT_EQ(game_run_test_play(window), 0);
    ASSERT_FALSE(testkit::boxes().empty());
    EXPECT_EQ(testkit::boxes().back().text, "진행 캐릭터를 선택하세요");
    EXPECT_EQ(testkit::boxes().back().owner, window);
    EXPECT_EQ(pf::get_style(window), style);
}

TEST_F(GameTest, speed_sets_the_frame_interval) {
    struct Case {
        int speed, stored, interval;
    };
    for (const Case c : {Case{100, 100, 10}, Case{0, 0, 1000}, Case{150, 100, 10}, Case{-5, 0, 1000}, Case{50, 50, 20},
                         Case{3, 3, 333}}) {
        game_set_speed(c.speed);
        EXPECT_EQ(game_get_speed(), c.stored) << c.speed;
        EXPECT_EQ(game_options().frame_interval_ms, c.interval) << c.speed;
    }
}

TEST_F(GameTest, frames_at_speed_100_end_10_ms_apart_in_virtual_time) {
    game_set_speed(100);
    game_wait_frame();
    std::vector<std::uint32_t> ends;
    for (int i = 0; i < 4; ++i) {
        game_wait_frame();
        ends.push_back(pf::tick_count());
    }
    for (std::size_t i = 1; i < ends.size(); ++i) EXPECT_EQ(ends[i] - ends[i - 1], 10u);
}

int carried_in_play = -1;

TEST_F(GameTest, a_play_carries_the_starting_items_and_empties_the_inventory_at_its_end) {
    open_sample();
    ItemRecord potion;
    potion.name = "약";
    potion.picture_w = potion.picture_h = 1;
    ASSERT_TRUE(item_save("potion.itm", potion, {}));
    ASSERT_TRUE(baseitem_save({"Potion.ITM", "potion.itm"}));
    carried_in_play = -1;
    game_hooks().after_frame = [](int frame) {
        if (frame != 0) return;
        carried_in_play = inv_count_by_name("약");
        game_request_quit();
    };
    ASSERT_EQ(game_run_test_play(window), 1);
    EXPECT_EQ(carried_in_play, 2);
    EXPECT_EQ(inv_find_free(), 0);  // emptied when the play ended
    EXPECT_EQ(inv_count_kinds(), 0);
}

// The V key's debug view over the frames of a play: what it asked the editor to draw
// and the yellow stair labels on the shown frame.
struct DebugViewLog {
    int view_on = 0;
    int points = 0, boxes = 0;
    std::vector<int> yellow;  // yellow pixels shown after each frame
};
DebugViewLog debug_log;

int yellow_pixels(pf::DdSurface* s) {
    SurfLock lock(s);
    if (!lock.ok()) return -1;
    int n = 0;
    for (int y = 0; y < lock.view().height; ++y)
        for (int x = 0; x < lock.view().width; ++x) n += lock.view().row(y)[x] == 0xFFE0;
    return n;
}

TEST_F(GameTest, the_debug_view_draws_the_editors_points_and_boxes_and_the_stairs_only_while_on) {
    open_sample();
    stairs_tool.show = 1;
    debug_log = DebugViewLog{};
    game_hooks().debug_view_on = [] { return debug_log.view_on; };
    game_hooks().editor_debug_points = [](pf::DdSurface*, std::int32_t, std::int32_t) { ++debug_log.points; };
    game_hooks().editor_debug_char_boxes = [](pf::DdSurface*, std::int32_t, std::int32_t) { ++debug_log.boxes; };
    game_hooks().after_frame = [](int frame) {
        debug_log.yellow.push_back(yellow_pixels(present_get_shown()));
        debug_log.view_on = frame == 0 ? 1 : 0;  // on for the second frame only
        // A small stair box in the view's top-left corner, away from the hero.
        const GameCamera& c = game_camera();
        stairs_table[0] = Stair{};
        stairs_table[0].has_first = 1;
        stairs_table[0].first = pf::Rect{c.view_x + 40, c.view_y + 40, c.view_x + 60, c.view_y + 60};
        if (frame == 2) game_request_quit();
    };
    ASSERT_EQ(game_run_test_play(window), 1);
    EXPECT_EQ(debug_log.points, 1);
    EXPECT_EQ(debug_log.boxes, 1);
    ASSERT_EQ(debug_log.yellow.size(), 3u);
    EXPECT_GT(debug_log.yellow[1], debug_log.yellow[0]);  // "Fstep" over the field
    EXPECT_EQ(debug_log.yellow[2], debug_log.yellow[0]);
    stairs_table[0] = Stair{};
}

int panel_loads = 0, panel_unloads = 0, loads_after_request = -1;

TEST_F(GameTest, a_party_change_reads_the_panel_sprite_again_at_the_next_frame) {
    open_sample();
    panel_loads = panel_unloads = 0;
    loads_after_request = -1;
    game_hooks().panel_load = [](pf::DdDisplay*, const char* sprite, CreateSurfaceFn) {
        EXPECT_STREQ(sprite, "sprite\\mmenu.spr");
        return ++panel_loads, 1;
    };
    game_hooks().panel_unload = [] { ++panel_unloads; };
    game_hooks().after_frame = [](int frame) {
        if (frame == 0) {
            // What a member joining through a script or a character change asks for.
            ASSERT_TRUE(fchar_change_hooks().game_reload_map_menu);
            fchar_change_hooks().game_reload_map_menu();
            loads_after_request = panel_loads;
        }
        if (frame == 2) game_request_quit();
    };
    ASSERT_EQ(game_run_test_play(window), 1);
    EXPECT_EQ(loads_after_request, 1);  // not at once
    EXPECT_EQ(panel_loads, 2);          // once at the set-up, once at the next frame
    EXPECT_EQ(panel_unloads, 2);        // before the reading again, and at the end
    EXPECT_EQ(fchar_script_hooks().game_reload_map_menu, fchar_change_hooks().game_reload_map_menu);
}

// What the hero holds on the first frame of a play of the sample.
struct HeroStart {
    int ready = -1;
    std::int32_t hp = -1, max_hp = -1, gold = -1;
    std::string head, right_hand;
    int worn_units = -1;
};
HeroStart hero_start;

std::string worn_file(const Fchar& c, int slot) {
    const std::int32_t inv = c.worn[static_cast<std::size_t>(slot)];
    return inv >= 0 && inv < INV_SLOTS && inv_table[static_cast<std::size_t>(inv)].used
               ? inv_table[static_cast<std::size_t>(inv)].file
               : std::string("-");
}

TEST_F(GameTest, the_sample_hero_starts_the_play_with_its_level_values_gold_and_worn_items) {
    open_sample();
    hero_start = HeroStart{};
    game_hooks().after_frame = [](int frame) {
        if (frame != 0) return;
        const int hero = field_get_player();
        const Fchar& c = fchar_table[hero];
        hero_start = {c.stats_ready, fchar_get_hp(hero), fchar_get_max_hp(hero), party_gold_get(),
                      worn_file(c, 0), worn_file(c, 4), 0};
        for (const ItemRecord& r : inv_table) hero_start.worn_units += r.used ? r.worn : 0;
        game_request_quit();
    };
    ASSERT_EQ(game_run_test_play(window), 1);
    EXPECT_EQ(hero_start.ready, 1);
    EXPECT_EQ(hero_start.hp, 100);
    EXPECT_EQ(hero_start.max_hp, 100);
    EXPECT_EQ(hero_start.gold, 10);  // the hero's own gold, added to the party's
    EXPECT_EQ(hero_start.head, "item\\cap.itm");
    EXPECT_EQ(hero_start.right_hand, "item\\sword.itm");
    EXPECT_EQ(hero_start.worn_units, 2);
}

int pause_resets = 0, resets_at_frame_3 = -1;

// A page of "나" stands in the talk box at the bottom, over the bottom panel: the sample's
// boxes let its numbers show through their fill only faintly, so the page's text reads.
TEST_F(GameTest, the_sample_talk_boxes_let_the_panel_under_them_show_only_faintly) {
    make_sample();
    fx16_init();
    pf::DisplayRef dd = surf_create_dd(pf::kNoWindow);
    ASSERT_EQ(tbox_load_runtime(dd.get()), 1);
    for (int box : {0, 1}) {
        SCOPED_TRACE(box);
        tbox_select(dd.get(), box);
        const pf::Rect at = tbox_get_geometry().bottom_box;
        // The same page over a white and over a black frame, inside the box's fill.
        pf::SurfaceRef over_white = surf_create_cleared(dd.get(), 640, 480), over_black = surf_create_cleared(dd.get(), 640, 480);
        dd_fill_pixels(over_white.get(), 0xFFFF);
        tbox_draw(over_white.get(), kTboxMe);
        tbox_draw(over_black.get(), kTboxMe);
        SurfLock white(over_white.get()), black(over_black.get());
        ASSERT_TRUE(white.ok() && black.ok());
        const std::uint16_t w = white.view().row(at.top + 50)[at.left + 100], b = black.view().row(at.top + 50)[at.left + 100];
        EXPECT_LE((w >> 11) - (b >> 11), 31 / 6) << std::hex << w << " " << b;
        EXPECT_LE(((w >> 5) & 63) - ((b >> 5) & 63), 63 / 6) << std::hex << w << " " << b;
        EXPECT_LE((w & 31) - (b & 31), 31 / 6) << std::hex << w << " " << b;
    }
    tbox_unload_runtime();
}

TEST_F(GameTest, every_frame_starts_a_new_pause_total_of_the_bottom_panel) {
    open_sample();
    pause_resets = 0;
    resets_at_frame_3 = -1;
    game_hooks().panel_reset_pause_total = [] { ++pause_resets; };
    game_hooks().after_frame = [](int frame) {
        if (frame != 3) return;
        resets_at_frame_3 = pause_resets;
        game_request_quit();
    };
    ASSERT_EQ(game_run_test_play(window), 1);
    EXPECT_EQ(resets_at_frame_3, 4);  // frames 0..3
}

// The hero's name, menu face and starting items on the first frame of a play of the sample.
struct HeroLook {
    std::string name;
    int has_face = -1;
    std::vector<std::pair<std::int32_t, std::int32_t>> items;  // carried and worn units
    int shield_cursed = -1, water_lifts = -1, sword_two_handed = -1;
};
HeroLook hero_look;

TEST_F(GameTest, the_sample_hero_has_a_name_a_menu_face_and_carries_the_four_starting_items) {
    open_sample();
    hero_look = HeroLook{};
    game_hooks().after_frame = [](int frame) {
        if (frame != 0) return;
        const int hero = field_get_player();
        const char* name = fchar_get_person_name(hero);
        hero_look.name = name ? name : "";
        pf::DdSurface* face = fchar_get_face_surface(hero);
        hero_look.has_face = face && face->width() == 124 && face->height() == 100;
        for (const char* file : {"item\\helmet.itm", "item\\greatsword.itm", "item\\cursedshield.itm",
                                 "item\\holywater.itm"}) {
            const int slot = inv_find_file(file);
            const ItemRecord* r = slot >= 0 ? &inv_table[static_cast<std::size_t>(slot)] : nullptr;
            hero_look.items.emplace_back(r ? r->carried : -1, r ? r->worn : -1);
        }
        hero_look.shield_cursed = inv_is_cursed(inv_find_file("item\\cursedshield.itm"));
        hero_look.water_lifts = inv_is_curse_lifter(inv_find_file("item\\holywater.itm"));
        hero_look.sword_two_handed = inv_is_two_handed(inv_find_file("item\\greatsword.itm"));
        game_request_quit();
    };
    ASSERT_EQ(game_run_test_play(window), 1);
    EXPECT_EQ(hero_look.name, "한별");
    EXPECT_EQ(hero_look.has_face, 1);
    EXPECT_EQ(hero_look.items, (std::vector<std::pair<std::int32_t, std::int32_t>>(4, {1, 0})));
    EXPECT_EQ(hero_look.shield_cursed, 1);
    EXPECT_EQ(hero_look.water_lifts, 1);
    EXPECT_EQ(hero_look.sword_two_handed, 1);
}

// A walk off the right edge into a damaged field file: what the play holds a frame later.
struct RefusedChange {
    int chars_before = -1, chars_after = -1, changed = -1;
    std::string field;
};
RefusedChange refused_change;

TEST_F(GameTest, a_field_change_into_a_damaged_file_leaves_the_field_and_every_character_in_place) {
    open_sample();
    const auto size = std::filesystem::file_size(project() / "field2.mad");
    std::filesystem::resize_file(project() / "field2.mad", size / 2);
    testkit::answer_message(pf::IDOK);  // the reader's "not a field file"
    refused_change = RefusedChange{};
    game_hooks().after_frame = [](int frame) {
        if (frame == 0) {
            refused_change.chars_before = fchar_count_used();
            fchar_at(field_get_player())->x = 640;  // past the right edge
        } else if (frame == 2) {
            refused_change.chars_after = fchar_count_used();
            refused_change.changed = game_is_loading();
            refused_change.field = mad_get_path();
            game_request_quit();
        }
    };
    ASSERT_EQ(game_run_test_play(window), 1);
    EXPECT_GE(refused_change.chars_before, 3);
    EXPECT_EQ(refused_change.chars_after, refused_change.chars_before);
    EXPECT_EQ(refused_change.changed, 0);
    EXPECT_EQ(refused_change.field, "field1.mad");
    ASSERT_FALSE(testkit::boxes().empty());
}

// A key that is not the environment's menu key, then the menu key; a level gained.
struct MenuAndLevel {
    int menus_after_other_key = -1, menus_after_menu_key = -1, level_sounds = -1, input = -1;
};
MenuAndLevel menu_and_level;
int menus_run = 0;

int level_up_voices() {
    for (const SoundNameRow& row : snd_names)
        if (std::string(row.name.data()) == "sample\\step.wav") return snd_voices_playing(row.buffer_index);
    return -1;
}

TEST_F(GameTest, the_in_game_menu_opens_on_the_menu_key_alone_and_a_level_gained_plays_its_effect) {
    open_sample();
    std::string effects;
    le_put_i32(effects, 9);
    for (int i = 0; i < 9; ++i) le_put_str(effects, i == kEffLevelUp ? "sample\\step.wav" : "");
    ASSERT_TRUE(pf::file_write_replace("maineff.eff", effects));
    game_options().input_enabled = 0;  // left so by an earlier play
    menus_run = 0;
    menu_and_level = MenuAndLevel{};
    game_hooks().gmenu_run = [](pf::DdDisplay*, pf::DdSurface*, pf::DdSurface*, std::int32_t, std::int32_t,
                                std::int32_t, std::int32_t) {
        ++menus_run;
        return 0;
    };
    game_hooks().after_frame = [](int frame) {
        if (frame == 0) {
            menu_and_level.input = game_options().input_enabled;
            gameenv().menu_key = pf::SC_TAB;
            pf::input_key(pf::SC_SPACE, true);
        } else if (frame == 2) {
            pf::input_key(pf::SC_SPACE, false);
            menu_and_level.menus_after_other_key = menus_run;
            pf::input_key(pf::SC_TAB, true);
        } else if (frame == 4) {
            pf::input_key(pf::SC_TAB, false);
            menu_and_level.menus_after_menu_key = menus_run;
            fchar_set_level(field_get_player(), 3);
            menu_and_level.level_sounds = level_up_voices();
            game_request_quit();
        }
    };
    ASSERT_EQ(game_run_test_play(window), 1);
    EXPECT_EQ(menu_and_level.input, 1);
    EXPECT_EQ(menu_and_level.menus_after_other_key, 0);
    EXPECT_EQ(menu_and_level.menus_after_menu_key, 1);
    EXPECT_EQ(menu_and_level.level_sounds, 1);
}

// What an object cell's sound slot names during a play.
std::string object_sound_in_play;
OscCell* sounding_cell = nullptr;

TEST_F(GameTest, an_object_cells_wav_is_registered_again_when_the_play_clears_the_sound_table) {
    open_sample();
    sounding_cell = nullptr;
    for (auto& page : objpanel_table)
        for (ObjPanelSlot& e : page)
            if (!sounding_cell && e.used && e.def && !e.def->frames.empty() && !e.def->frames[0].cells.empty())
                sounding_cell = &e.def->frames[0].cells[0];
    ASSERT_NE(sounding_cell, nullptr);
    sounding_cell->wav = "sample\\step.wav";
    sounding_cell->sound_slot = 7;  // a row of an earlier sound table
    object_sound_in_play.clear();
    game_hooks().after_frame = [](int) {
        const SoundSlot slot = sounding_cell->sound_slot;
        object_sound_in_play = snd_slot_valid(slot) ? snd_names[static_cast<std::size_t>(slot)].name.data() : "none";
        game_request_quit();
    };
    ASSERT_EQ(game_run_test_play(window), 1);
    EXPECT_EQ(object_sound_in_play, "sample\\step.wav");
}

// The villager hidden everywhere on the first frame, then field 2 and back to field 1.
struct HiddenVillager {
    std::string field_back;
    int shown_back = -1;
};
HiddenVillager hidden_villager;

int villager() {
    for (int i = 0; i < kFcharCount; ++i)
        if (fchar_table[i].used && fchar_table[i].name && std::string(fchar_table[i].name).find("villager") != std::string::npos)
            return i;
    return -1;
}

TEST_F(GameTest, a_character_hidden_everywhere_stays_hidden_when_its_field_is_entered_again) {
    open_sample();
    hidden_villager = HiddenVillager{};
    game_hooks().after_frame = [](int frame) {
        Fchar* hero = fchar_at(field_get_player());
        if (frame == 0) {
            progress_hide_char_everywhere(*game_progress(), fchar_table[villager()].name);
            hero->x = 640;
        } else if (frame == 2) {
            hero->x = -1;
        } else if (frame == 4) {
            hidden_villager.field_back = mad_get_path();
            const int v = villager();
            hidden_villager.shown_back = v >= 0 ? fchar_table[v].shown : -2;
            game_request_quit();
        }
    };
    ASSERT_EQ(game_run_test_play(window), 1);
    EXPECT_EQ(hidden_villager.field_back, "field1.mad");
    EXPECT_EQ(hidden_villager.shown_back, 0);
}

TEST_F(GameTest, a_field_whose_object_files_are_missing_opens_with_a_beep_and_keeps_its_entries) {
    open_sample();
    const int placed = fobj_count();
    // A still object, and a moving one, whose placements carry movement values.
    for (const char* missing : {"obj/banner.osc", "obj/bird.osc"}) {
        SCOPED_TRACE(missing);
        const auto kept = project() / (std::string(missing) + ".kept");
        std::filesystem::rename(project() / missing, kept);
        const std::size_t beeps = pf::beep_log().size();
        EXPECT_EQ(mad_load("field1.mad"), 1);
        EXPECT_GT(pf::beep_log().size(), beeps);
        EXPECT_EQ(fobj_count(), placed);  // the placements stay, without a definition
        EXPECT_TRUE(testkit::boxes().empty());
        std::filesystem::rename(kept, project() / missing);
    }
}

std::string field_at_the_end;

TEST_F(GameTest, a_play_that_ends_on_another_field_gives_the_editor_back_its_own_with_its_edits) {
    open_sample();
    maded_put_tile(2, 2, rttest::tile_pixels(0x1234).data());
    maded_put_tile(2, 2, rttest::tile_pixels(0x4321).data());  // edits not saved; the first tile now unused
    const int tiles = maded_count_used_tiles();  // an undo step may still name the unused one
    std::int32_t painted = -1;
    maded_cell_get_tile(2, 2, painted);
    const int hero = field_get_player();
    std::int32_t hero_x = 0, hero_y = 0;
    fchar_get_pos(hero, hero_x, hero_y);
    const int characters = fchar_count_used();
    field_at_the_end.clear();
    game_hooks().after_frame = [](int frame) {
        if (frame == 0) fchar_at(field_get_player())->x = 640;
        if (frame == 3) {
            field_at_the_end = mad_get_path();
            game_request_quit();
        }
    };
    ASSERT_EQ(game_run_test_play(window), 1);
    EXPECT_EQ(field_at_the_end, "field2.mad");
    EXPECT_STREQ(mad_get_path(), "field1.mad");
    std::int32_t tile = -1;
    maded_cell_get_tile(2, 2, tile);
    EXPECT_EQ(tile, painted);
    EXPECT_EQ(maded_count_used_tiles(), tiles);
    EXPECT_EQ(fchar_count_used(), characters);
    EXPECT_GE(villager(), 0);
    std::int32_t x = 0, y = 0;
    fchar_get_pos(field_get_player(), x, y);
    EXPECT_EQ(x, hero_x);
    EXPECT_EQ(y, hero_y);
}

int ailing_in_play = -1;

TEST_F(GameTest, a_play_starts_the_party_cured_and_gives_the_edited_tables_back) {
    open_sample();
    const int hero = field_get_player();
    ASSERT_GE(hero, 0);
    ASSERT_EQ(fchar_table[hero].party_member, 1);
    fchar_set_poison_by_index(hero, kAbilityHp, -1);
    fchar_set_paralysis(hero);
    const int type = fchar_table[hero].type;
    const auto table = chartype_table[type].abilities;
    ailing_in_play = -1;
    game_hooks().after_frame = [](int frame) {
        if (frame != 0) return;
        const int player = field_get_player();
        ailing_in_play = fchar_is_poisoned(player) + fchar_is_paralysed(player);
        chartype_table[fchar_table[player].type].abilities[4][kAbilityHp] += 500;  // a limit gained in play
        game_request_quit();
    };
    ASSERT_EQ(game_run_test_play(window), 1);
    EXPECT_EQ(ailing_in_play, 0);
    EXPECT_EQ(chartype_table[type].abilities, table);
}

struct MagicInPlay {
    int count = -9;
    std::string sprite, stale;
} magic_in_play;

TEST_F(GameTest, a_play_loads_the_magic_table_and_its_sprites_and_frees_the_table_at_its_end) {
    open_sample();
    MagicBook book;
    book.spells[3][0].name = "파이어";
    ASSERT_TRUE(mabep_save_file(book));
    msprite_clear();
    msprite_table()[3][0] = "spr\\fire.spr";
    ASSERT_EQ(msprite_save(), 1);
    msprite_table()[3][1] = "left over from the dialog.spr";
    magic_in_play = MagicInPlay{};
    game_hooks().after_frame = [](int) {
        magic_in_play.count = mabep_count(3);
        magic_in_play.sprite = mabep_get_sprite("파이어");
        magic_in_play.stale = msprite_table()[3][1];
        game_request_quit();
    };
    ASSERT_EQ(game_run_test_play(window), 1);
    EXPECT_EQ(magic_in_play.count, 1);
    EXPECT_EQ(magic_in_play.sprite, "spr\\fire.spr");
    EXPECT_EQ(magic_in_play.stale, "");  // emptied before the file was read
    EXPECT_EQ(mabep_count(3), -1);
    msprite_clear();
}

TEST_F(GameTest, camera_keeps_the_view_inside_the_field) {
    struct Case {
        int w, h, x, y, view_x, view_y;
    };
    for (const Case c : {Case{656, 480, 100, 100, 0, 0}, Case{1616, 960, 1000, 700, 680, 460},
                         Case{1616, 960, 1590, 950, 960, 480}, Case{1616, 960, 200, 100, 0, 0}}) {
        game_init_camera(c.w, c.h, c.x, c.y);
        EXPECT_EQ(game_camera().view_x, c.view_x) << c.x;
        EXPECT_EQ(game_camera().view_y, c.view_y) << c.y;
    }
}

TEST_F(GameTest, a_whole_screen_view_past_the_fields_bottom_moves_up_to_it) {
    struct Case {
        int h, viewport_before, y, view_y_before, view_y_after;
    };
    for (const Case c : {Case{960, 384, 950, 576, 480}, Case{960, 384, 500, 308, 308}, Case{960, 480, 950, 480, 480},
                         Case{400, 384, 390, 16, 0}}) {
        game_set_viewport(GameViewport{0, 0, 640, c.viewport_before});
        game_init_camera(1616, c.h, 800, c.y);
        ASSERT_EQ(game_camera().view_y, c.view_y_before) << c.y;
        game_set_viewport(GameViewport{});
        game_fit_camera_bottom();
        EXPECT_EQ(game_camera().view_y, c.view_y_after) << c.y;
        EXPECT_EQ(game_camera().top, -c.view_y_after) << c.y;
        EXPECT_EQ(game_camera().bottom, c.h - c.view_y_after) << c.y;
    }
}

// The player's lower edge in view before and after the camera fits a 384-row viewport.
struct PlayerFit {
    std::int32_t before = -1, after = -1, kept_view_y = -1;
};
PlayerFit player_fit;

TEST_F(GameTest, a_viewport_that_shrinks_below_the_player_moves_the_view_down_to_it) {
    open_sample();
    player_fit = PlayerFit{};
    game_hooks().after_frame = [](int frame) {
        if (frame != 0) return;
        GameCamera& cam = game_camera();
        game_scroll_up(-200);  // the player now stands low on the screen
        pf::Rect r{};
        if (fchar_player_view_rect(cam.view_x, cam.view_y, r)) player_fit.before = r.bottom;
        game_fit_camera_player(384);
        if (fchar_player_view_rect(cam.view_x, cam.view_y, r)) player_fit.after = r.bottom;
        const std::int32_t view_y = cam.view_y;
        game_fit_camera_player(384);  // already in view: nothing moves
        player_fit.kept_view_y = cam.view_y == view_y;
        game_request_quit();
    };
    ASSERT_EQ(game_run_test_play(window), 1);
    EXPECT_GT(player_fit.before, 384);
    EXPECT_EQ(player_fit.after, 384);
    EXPECT_EQ(player_fit.kept_view_y, 1);
}

// What the whole play saw, frame by frame.
struct PlayLog {
    int frames = 0;
    std::string field_after_right, field_after_left;
    std::int32_t x_after_right = -1, x_after_left = -1;
    int queued = 0, refused_51st = -1, outside_play = -1;
};
PlayLog play_log;
int option_files_written = 0;

void drive_play(int frame) {
    play_log.frames = frame + 1;
    Fchar* hero = fchar_at(field_get_player());
    if (!hero) return;
    switch (frame) {
        case 0:
            for (int i = 0; i < 50; ++i) play_log.queued += game_queue_object_change(1, i, 0, 0, 0);
            play_log.refused_51st = game_queue_object_change(1, 50, 0, 0, 0);
            break;
        case 3: hero->x = 640; break;  // past the right edge
        case 5:
            play_log.field_after_right = mad_get_path();
            play_log.x_after_right = hero->x;
            hero->x = -1;  // past the left edge
            break;
        case 7:
            play_log.field_after_left = mad_get_path();
            play_log.x_after_left = hero->x;
            pf::input_key(pf::SC_ESCAPE, true);
            break;
        case 8: pf::input_key(pf::SC_ESCAPE, false); break;
        case 40: game_request_quit(); break;  // a play that never sees the key still ends
        default: break;
    }
}

TEST_F(GameTest, sample_play_changes_fields_through_its_links_and_ends_on_the_quit_key) {
    open_sample();
    play_log = PlayLog{};
    play_log.outside_play = game_queue_object_change(0, 1, 0, 0, 0);
    game_hooks().after_frame = drive_play;
    option_files_written = 0;
    game_hooks().option_save_config = [] { ++option_files_written; };
    game_hooks().option_save_byu = [] { ++option_files_written; };
    const pf::WndProc proc = pf::get_window_proc(window);
    const std::uint32_t style = pf::get_style(window);
    const pf::Hmenu menu = pf::get_menu(window);
    const pf::Rect rect = pf::get_window_rect(window);
    const std::uint32_t start = pf::tick_count();

    EXPECT_EQ(game_run_test_play(window), 1);

    EXPECT_TRUE(testkit::boxes().empty());  // nothing interrupted the play
    EXPECT_EQ(play_log.outside_play, 0);
    EXPECT_EQ(play_log.queued, 50);
    EXPECT_EQ(play_log.refused_51st, 0);
    EXPECT_EQ(play_log.field_after_right, "field2.mad");
    EXPECT_EQ(play_log.x_after_right, 16);           // half the hero's 32-pixel box
    EXPECT_EQ(play_log.field_after_left, "field1.mad");
    EXPECT_EQ(play_log.x_after_left, 640 - 16 - 16);
    EXPECT_GE(play_log.frames, 8);
    EXPECT_LE(play_log.frames, 12);
    EXPECT_GE(pf::tick_count() - start, static_cast<std::uint32_t>(10 * (play_log.frames - 1)));
    EXPECT_EQ(pf::get_window_proc(window), proc);
    EXPECT_EQ(pf::get_style(window), style);
    EXPECT_EQ(pf::get_menu(window), menu);
    EXPECT_EQ(pf::get_window_rect(window).left, rect.left);
    EXPECT_EQ(game_is_running(), 0);
    EXPECT_EQ(game_get_window(), 0u);
    EXPECT_EQ(option_files_written, 2);  // config.set and game.byu, through their hooks
    // The editor holds the field it was editing, with its path.
    EXPECT_STREQ(mad_get_path(), "field1.mad");
}

TEST_F(GameTest, a_presenter_that_cannot_be_set_up_ends_the_play_with_its_message) {
    open_sample();
    const pf::WndProc proc = pf::get_window_proc(window);
    pf::dd_desktop().creation_fails = true;
    testkit::answer_message(pf::IDOK);
    play_log = PlayLog{};
    game_hooks().after_frame = [](int frame) { play_log.frames = frame + 1; };
    EXPECT_EQ(game_run_test_play(window), 1);
    pf::dd_desktop().creation_fails = false;
    ASSERT_FALSE(testkit::boxes().empty());
    EXPECT_EQ(testkit::boxes().back().text, "ERROR:game_page_flip_init");
    EXPECT_EQ(pf::get_window_proc(window), proc);
    EXPECT_EQ(play_log.frames, 0);
    EXPECT_STREQ(mad_get_path(), "field1.mad");  // no field change: the file stays the editor's
}

// ---- field objects through a play ------------------------------------------------------

constexpr int kMover = 1990, kLamp = 1991;

struct Seen {
    int mover_x_first = 0;
    int lamp_hidden_in_record = 0;
    int active_after_hide = -1;
    int active_at_start = -1;
    bool objects_block = false;
} seen;

// The objects' part of a frame's drawing: the steps around the (not drawn) cells.
void draw_objects(pf::DdSurface*, std::int32_t, std::int32_t, std::uint32_t tick) {
    block_list_clear();
    for (int i = 0; i < fobj_active_count; ++i) {
        fobj_step_move(i);
        fobj_step_anim(i, tick);
    }
}

void drive(int frame) {
    if (frame == 0) {
        seen.mover_x_first = fobj_table[kMover].x;
        seen.active_at_start = fobj_active_count;
        seen.objects_block = move_hooks().blocks_move == fobj_blocks_move;
        fobj_hide_by_name("lamp");
        seen.active_after_hide = fobj_active_count;
        seen.lamp_hidden_in_record = progress_is_object_hidden(*game_progress(), kLamp);
    }
    if (frame == 3) game_request_quit();
}

// A one-frame object of the panel's last slot, moving by (3, 0) when step_x is set.
static OscObject* panel_object(int step_x) {
    ObjPanelSlot& slot = objpanel_table[kPanelPages - 1][kPanelSlots - 1 - (step_x ? 1 : 0)];
    slot.used = 1;
    slot.def.reset(new OscObject);
    OscObject& d = *slot.def;
    d.header.kind = kOscSingle;
    d.header.frame_count = 1;
    d.header.width = d.header.height = 16;
    d.frames.resize(1);
    d.frames[0].rows = d.frames[0].cols = 1;
    d.frames[0].cells.resize(1);
    d.moving = step_x ? 1 : 0;
    d.step_x = step_x;
    return slot.def.get();
}

TEST_F(GameTest, a_play_moves_and_hides_objects_and_the_edited_field_gets_them_back) {
    open_sample();
    FieldObject& mover = rttest::place_object(kMover, panel_object(3), 300, 200, "cart");
    mover.start_x = 40;
    mover.start_y = 200;
    mover.step_x = 3;
    rttest::place_object(kLamp, panel_object(0), 100, 100, "lamp");
    const int active_before = fobj_build_active_list();
    seen = Seen{};
    game_hooks().field_draw_frame = draw_objects;
    game_hooks().after_frame = drive;

    ASSERT_EQ(game_run_test_play(window), 1);

    EXPECT_EQ(seen.mover_x_first, 43);  // from its start, one step a frame
    EXPECT_EQ(seen.active_at_start, active_before);
    EXPECT_EQ(seen.active_after_hide, active_before - 1);
    EXPECT_EQ(seen.lamp_hidden_in_record, 1);
    EXPECT_TRUE(seen.objects_block);
    EXPECT_EQ(mover.x, 300);  // where it was placed
    EXPECT_EQ(mover.y, 200);
    EXPECT_EQ(fobj_table[kLamp].play_hidden, 0);
    EXPECT_EQ(mover.frame, 0);
    EXPECT_EQ(game_progress(), nullptr);
}

// One frame of the hero's walk through the sample with the right arrow key held.
struct WalkFrame {
    std::string field;
    std::int32_t x = 0, y = 0, layer = 0, view_x = 0, view_y = 0;
    std::int32_t villager_x = 0, villager_y = 0;
    int running = 0;
};
std::vector<WalkFrame> walk_log;
constexpr int kWalkFrames = 320;

void hold_right_and_log(int frame) {
    if (frame == 1) pf::input_key(pf::SC_RIGHT, true);
    WalkFrame f;
    f.field = mad_get_path();
    fchar_get_pos(field_get_player(), f.x, f.y);
    f.layer = fchar_get_layer(field_get_player());
    f.view_x = game_camera().view_x;
    f.view_y = game_camera().view_y;
    f.running = jobreg_hooks().game_is_running ? jobreg_hooks().game_is_running() : -1;
    for (int i = 0; i < kFcharCount; ++i)
        if (fchar_is_used(i) && i != field_get_player() && fchar_table[i].path_count == 3)
            fchar_get_pos(i, f.villager_x, f.villager_y);
    walk_log.push_back(f);
    if (frame == kWalkFrames) {
        pf::input_key(pf::SC_RIGHT, false);
        game_request_quit();
    }
}

TEST_F(GameTest, the_hero_walks_on_a_held_key_up_the_stair_into_the_wall_across_the_link_and_the_view_scrolls) {
    open_sample();
    game_motion_install();
    depth_install_game_hooks();  // the drawing registers the wall's cells
    walk_log.clear();
    game_hooks().after_frame = hold_right_and_log;
    ASSERT_EQ(game_run_test_play(window), 1);
    ASSERT_EQ(walk_log.size(), static_cast<std::size_t>(kWalkFrames + 1));
    EXPECT_EQ(walk_log.front().running, 1);  // the job table sees the play

    // Field 1: from the start (328, 256) along the path; the stair between x 352 and 463
    // climbs 8 pixels a step, 3 steps, and the party's layer rises by 1 a step. The stone
    // wall (528, 200)-(559, 263) then stops the hero, whose box (32 x 48 above its feet)
    // slides up along it until it is free and walks on above it.
    const pf::Rect wall{528, 200, 559, 263};
    std::int32_t top_layer = 0, last_x = 0, y_before_wall = 0;
    int stopped_at_wall = 0;
    std::size_t crossed = 0;
    for (std::size_t i = 0; i < walk_log.size(); ++i) {
        const WalkFrame& f = walk_log[i];
        if (f.field != "field1.mad") {
            crossed = i;
            break;
        }
        EXPECT_GE(f.x, last_x) << i;  // never back
        if (i > 2 && f.x == last_x) ++stopped_at_wall;
        last_x = f.x;
        if (f.x < 340) {
            EXPECT_EQ(f.y, 256) << i;
        }
        if (f.x < wall.left - 16 - 4) y_before_wall = f.y;
        top_layer = std::max(top_layer, f.layer);
        EXPECT_FALSE(move_rects_overlap({f.x - 16, f.y - 48, f.x + 16, f.y}, wall)) << i << ": " << f.x << "," << f.y;
    }
    ASSERT_GT(crossed, 0u) << "the hero never left the first field";
    EXPECT_EQ(y_before_wall, 256 - 24);
    EXPECT_EQ(top_layer, 3);
    EXPECT_GE(stopped_at_wall, 5);
    EXPECT_LT(walk_log[crossed - 1].y, wall.top);
    // The villager wanders from its start (120, 400) along its row towards (200, 400).
    EXPECT_EQ(walk_log.front().villager_y, 400);
    EXPECT_GT(walk_log[crossed - 1].villager_x, 120);
    // Field 2 through the right link: the hero stands at half its box inside the left edge,
    // at the height it had, and walks on; the view scrolls once it leaves the margin box.
    const WalkFrame& entered = walk_log[crossed];
    EXPECT_EQ(entered.field, "field2.mad");
    EXPECT_EQ(entered.x, 16);
    EXPECT_EQ(entered.view_x, 0);
    // While the view scrolls the hero's box (32 wide) keeps its right edge on the margin box's
    // (500); the view stops at the field's end (944 - 640), and the hero at the right edge,
    // which has no link.
    int scrolled = 0;
    for (std::size_t i = crossed + 1; i < walk_log.size(); ++i)
        if (walk_log[i].view_x != walk_log[i - 1].view_x) {
            ++scrolled;
            EXPECT_EQ(walk_log[i].x - walk_log[i].view_x + 16, 500) << i;
        }
    EXPECT_GT(scrolled, 50);
    const WalkFrame& last = walk_log.back();
    EXPECT_EQ(last.field, "field2.mad");
    EXPECT_EQ(last.view_x, 944 - 640);
    EXPECT_EQ(last.x, 944 - 640 + 640 - 16 - 4);
    EXPECT_EQ(game_is_running(), 0);
}

// The hero put on the first field's open grass left of the villager's walk, at (100, 320),
// then walking left on a held key into the trees of the left edge (column 0, x 0..15).
std::vector<std::int32_t> tree_walk_x;

void walk_left_into_the_trees(int frame) {
    if (frame == 1) {
        Fchar* hero = fchar_at(field_get_player());
        hero->x = 100;
        hero->y = 320;
        pf::input_key(pf::SC_LEFT, true);
    }
    std::int32_t x = 0, y = 0;
    fchar_get_pos(field_get_player(), x, y);
    if (frame > 1) tree_walk_x.push_back(x);
    if (frame == 60) {
        pf::input_key(pf::SC_LEFT, false);
        game_request_quit();
    }
}

TEST_F(GameTest, the_hero_walking_into_the_tree_border_stops_at_the_trees) {
    open_sample();
    game_motion_install();
    depth_install_game_hooks();  // the drawing registers the trees' walls
    tree_walk_x.clear();
    game_hooks().after_frame = walk_left_into_the_trees;
    ASSERT_EQ(game_run_test_play(window), 1);
    ASSERT_GT(tree_walk_x.size(), 20u);
    EXPECT_LT(tree_walk_x.back(), 100 - 40);  // it walked
    // Its box (32 wide about its feet) stays right of the trees, and it stands there
    // pushing against them for the last frames.
    EXPECT_GE(tree_walk_x.back() - 16, 16);
    EXPECT_EQ(tree_walk_x[tree_walk_x.size() - 10], tree_walk_x.back());
}

// A left click in the play (queued in the mouse ring at a set pointer position): where it
// landed on the map, and the hero's foot point once the walk is over.
struct ClickLog {
    int clicked_frame = -1;
    pf::Point map;
    pf::Point foot;
};
ClickLog click_log;

void click_right_of_the_hero(int frame) {
    if (frame == 2) {
        mouse_set_pos({420, 290});
        mouse_queue_push(MOUSE_LEFT_DOWN);
    }
    const GameMouseRecord& m = game_get_mouse_state();
    if (click_log.clicked_frame < 0 && m[2] == MOUSE_LEFT_DOWN) {
        click_log.clicked_frame = frame;
        click_log.map = {m[0] + game_camera().view_x, m[1] + game_camera().view_y};
    }
    // Ends once the walk is over (the button is up), or after 200 frames.
    const bool arrived = click_log.clicked_frame >= 0 && frame > click_log.clicked_frame + 2 && !walk_target.active;
    if (arrived || frame == 200) {
        fchar_player_foot_point(click_log.foot);
        game_request_quit();
    }
}

TEST_F(GameTest, a_click_walks_the_hero_to_within_15_pixels_of_the_clicked_point) {
    open_sample();
    game_motion_install();
    click_log = ClickLog{};
    pf::Point start;
    game_hooks().after_frame = click_right_of_the_hero;
    ASSERT_EQ(game_run_test_play(window), 1);
    ASSERT_GE(click_log.clicked_frame, 0) << "the click never reached the play";
    fchar_reset_all_to_start();
    ASSERT_TRUE(fchar_player_foot_point(start));
    ASSERT_GT(std::abs(click_log.map.x - start.x) + std::abs(click_log.map.y - start.y), 40);
    EXPECT_LE(std::abs(click_log.foot.x - click_log.map.x), 15);
    EXPECT_LE(std::abs(click_log.foot.y - click_log.map.y), 15);
}


struct SampleSeen {
    int banner_frame = -1, fire_frame = -1, bird_x = 0, walls = 0;
} sample_seen;

// The sample's placements by their object file.
FieldObject* sample_object(const char* file) {
    for (FieldObject& o : fobj_table)
        if (o.used && objpanel_table[o.panel_page][o.panel_slot].path == file) return &o;
    return nullptr;
}

void watch_sample_objects(int frame) {
    if (frame < 30) return;
    sample_seen.banner_frame = sample_object("obj\\banner.osc")->frame;
    sample_seen.fire_frame = sample_object("obj\\firebowl.osc")->frame;
    sample_seen.bird_x = sample_object("obj\\bird.osc")->x;
    sample_seen.walls = block_list_count;
    game_request_quit();
}

TEST_F(GameTest, the_sample_field_animates_and_moves_its_objects_in_a_play) {
    open_sample();
    struct Expected {
        const char* file;
        std::uint8_t mode;
        int frames;
        bool moving;
    };
    for (const Expected& e : std::vector<Expected>{{"obj\\banner.osc", kOscRepeat, 4, false},
                                                   {"obj\\firebowl.osc", kOscPingPong, 3, false},
                                                   {"obj\\chest.osc", kOscEventMode, 3, false},
                                                   {"obj\\bird.osc", kOscRepeat, 2, true}}) {
        SCOPED_TRACE(e.file);
        const FieldObject* o = sample_object(e.file);
        ASSERT_NE(o, nullptr);
        ASSERT_NE(o->def, nullptr);
        EXPECT_EQ(o->def->header.anim_mode, e.mode);
        EXPECT_EQ(static_cast<int>(o->def->frames.size()), e.frames);
        EXPECT_EQ(objpanel_object_movable(o->def), e.moving ? 1 : 0);
    }
    const FieldObject& chest = *sample_object("obj\\chest.osc");
    EXPECT_EQ(chest.event_kind, kFobjEventItem);
    EXPECT_EQ(chest.keyword, "chest");
    EXPECT_EQ(chest.item_file, "item\\potion.itm");
    const int bird_x = sample_object("obj\\bird.osc")->x;
    sample_seen = SampleSeen{};
    depth_install_game_hooks();
    game_hooks().after_frame = watch_sample_objects;

    ASSERT_EQ(game_run_test_play(window), 1);

    EXPECT_GE(sample_seen.banner_frame, 1);  // about 300 ms at 142 ms a frame
    EXPECT_GE(sample_seen.fire_frame, 1);
    EXPECT_GT(sample_seen.bird_x, bird_x + 40);
    EXPECT_GE(sample_seen.walls, 9);  // the foot cells of the banners, the bowl and the chest
    EXPECT_EQ(sample_object("obj\\bird.osc")->x, bird_x);
    EXPECT_EQ(sample_object("obj\\banner.osc")->frame, 0);
}


// The chest's bottom-left cell as the play shows it, taken before the play ends.
struct ChestCellSeen {
    pf::Point at{-1, -1};   // the cell's centre on the screen
    std::uint16_t shown = 0;
    std::uint16_t tile = 0;  // the cell's own centre colour
} chest_cell;

void watch_the_chest(int frame) {
    if (frame < 3) return;
    const FieldObject& chest = *sample_object("obj\\chest.osc");
    const OscFrame& f = chest.def->frames[static_cast<std::size_t>(chest.frame)];
    std::int32_t vx = 0, vy = 0;
    game_get_view_origin(&vx, &vy);
    const int y0 = chest.y + (f.rows - 1) * 16 + (chest.def->header.kind == kOscAnimation ? f.y_offset : 0) - vy;
    chest_cell.at = {chest.x - vx + 8, y0 + 8};
    chest_cell.tile = f.cells[0].centre_colour;
    const pf::DdFrame shown = pf::dd_last_presented_frame();
    if (chest_cell.at.x >= 0 && chest_cell.at.x < shown.width && chest_cell.at.y >= 0 && chest_cell.at.y < shown.height)
        chest_cell.shown = shown.pixels[static_cast<std::size_t>(chest_cell.at.y * shown.width + chest_cell.at.x)];
    game_request_quit();
}

TEST_F(GameTest, the_sample_play_shows_its_objects_over_the_map_layer) {
    open_sample();
    chest_cell = ChestCellSeen{};
    depth_install_game_hooks();
    game_hooks().after_frame = watch_the_chest;
    ASSERT_EQ(game_run_test_play(window), 1);
    ASSERT_GE(chest_cell.at.x, 0);
    ASSERT_NE(chest_cell.tile, 0);
    EXPECT_EQ(chest_cell.shown, chest_cell.tile);
}

// The chest opened once in a play, seen before and after the field is left and entered.
struct ChestSeen {
    int potions_after_opening = -1, hidden_after_opening = -1, active_after_opening = -1;
    int recorded_hidden = -1, hidden_on_return = -1, state_on_return = -1, potions_at_end = -1;
} chest_seen;

int potions() {
    const int slot = inv_find_file("item\\potion.itm");
    return slot < 0 ? 0 : inv_table[static_cast<std::size_t>(slot)].carried;
}

bool chest_active() {
    for (int i = 0; i < fobj_active_count; ++i)
        if (fobj_active(i) == sample_object("obj\\chest.osc")) return true;
    return false;
}

void open_chest_and_come_back(int frame) {
    FieldObject* chest = sample_object("obj\\chest.osc");
    switch (frame) {
        case 0:
            chest->vanish_after_item = 1;
            chest->trigger_state = kFobjDone;  // as if the player had opened it
            break;
        case 30:
            chest_seen.potions_after_opening = potions();
            chest_seen.hidden_after_opening = chest->play_hidden;
            chest_seen.active_after_opening = chest_active() ? 1 : 0;
            chest_seen.recorded_hidden = progress_is_object_hidden(*game_progress(), chest->slot);
            field_load_at("field2.mad", 320, 256);
            break;
        case 31: field_load_at("field1.mad", 320, 256); break;
        case 32:
            chest_seen.hidden_on_return = chest->play_hidden;
            chest_seen.state_on_return = chest->trigger_state;
            chest->play_hidden = 0;  // shown again: it has nothing more to give
            fobj_build_active_list();
            break;
        case 60:
            chest_seen.potions_at_end = potions();
            game_request_quit();
            break;
        default: break;
    }
}

TEST_F(GameTest, an_opened_chest_gives_its_potion_once_vanishes_and_stays_gone_on_the_next_visit) {
    open_sample();
    chest_seen = ChestSeen{};
    depth_install_game_hooks();
    game_hooks().after_frame = open_chest_and_come_back;

    ASSERT_EQ(game_run_test_play(window), 1);

    EXPECT_EQ(chest_seen.potions_after_opening, 1);
    EXPECT_EQ(chest_seen.hidden_after_opening, 1);
    EXPECT_EQ(chest_seen.active_after_opening, 0);  // the queued change rebuilt the list
    EXPECT_EQ(chest_seen.recorded_hidden, 1);
    EXPECT_EQ(chest_seen.hidden_on_return, 1);
    EXPECT_EQ(chest_seen.state_on_return, kFobjDone);  // its item was taken: the last frame stays
    EXPECT_EQ(chest_seen.potions_at_end, 1);
}

// The sample's guard: the hero walks left along the path to him and the touch arms his
// talk (as the character motion does when the event key is pressed there); the talk
// box's pages are read as they are presented, and a second touch plays his other talk.
struct GuardTalk {
    std::vector<std::vector<std::string>> pages;
    std::vector<int> sides;
    int frame_reached = -1;
    int guard = -1;
};
GuardTalk guard_talk;

void read_guard_page(const std::vector<std::string>& lines, int side, int) {
    guard_talk.pages.push_back(lines);
    guard_talk.sides.push_back(side);
    pf::input_key(pf::SC_RETURN, true);  // ends the page's wait
    pf::input_key(pf::SC_RETURN, false);
}

void walk_to_the_guard_and_talk(int frame) {
    const Fchar* hero = fchar_at(field_get_player());
    if (frame == 1) {
        char name[] = "npc\\guard.chp";
        guard_talk.guard = fchar_find_by_name(name);
        pf::input_key(pf::SC_LEFT, true);
    }
    if (guard_talk.frame_reached < 0 && hero && hero->x <= 236) {
        guard_talk.frame_reached = frame;
        pf::input_key(pf::SC_LEFT, false);
    }
    if (guard_talk.frame_reached >= 0 && !game_talk_armed() && (frame - guard_talk.frame_reached) % 10 == 1)
        move_hooks().arm_npc_talk(guard_talk.guard, field_get_player());
    if (guard_talk.pages.size() >= 3 || frame == 300) game_request_quit();
}

TEST_F(GameTest, the_hero_walks_to_the_sample_guard_and_reads_his_talk_in_the_talk_box) {
    open_sample();
    guard_talk = GuardTalk{};
    talk_hooks().page_presented = read_guard_page;
    game_hooks().after_frame = walk_to_the_guard_and_talk;

    ASSERT_EQ(game_run_test_play(window), 1);
    talk_hooks_reset();

    ASSERT_GE(guard_talk.guard, 0);
    ASSERT_GE(guard_talk.frame_reached, 0) << "the hero never reached the guard";
    ASSERT_GE(guard_talk.pages.size(), 3u);
    EXPECT_EQ(guard_talk.pages[0], (std::vector<std::string>{"어서 오게, 한별.", "이 길을 따라 오른쪽으로 가면",
                                                             "다음 마을이 나온다네."}));
    EXPECT_EQ(guard_talk.sides[0], kTboxOpponent);
    EXPECT_EQ(guard_talk.pages[1], (std::vector<std::string>{"고맙습니다, 경비병님."}));
    EXPECT_EQ(guard_talk.sides[1], kTboxMe);
    EXPECT_EQ(guard_talk.pages[2], (std::vector<std::string>{"조심해서 가게."}));  // his other talk
}

struct SkillsInPlay {
    int loads = 0, groups = 0, frees = 0, frees_during = -1;
    std::string basic, list_path;
} skills_in_play;

TEST_F(GameTest, a_play_loads_the_skills_and_their_sprites_and_the_battle_list_and_frees_the_skills_at_its_end) {
    open_sample();
    SkillSprites sprites;
    sprites.basic = "battle\\flash.spr";
    ASSERT_TRUE(artspr_write(kArtsprFileName, sprites, 0));
    skill_sprite_table() = SkillSprites{};
    skills_in_play = SkillsInPlay{};
    game_hooks().skill_load = [] { ++skills_in_play.loads; };
    game_hooks().wskill_init_groups = [] { ++skills_in_play.groups; };
    game_hooks().skill_free = [] { ++skills_in_play.frees; };
    field_hooks().battle_list_load = [](const char* path) { skills_in_play.list_path = path; };
    game_hooks().after_frame = [](int) {
        skills_in_play.frees_during = skills_in_play.frees;
        skills_in_play.basic = skill_sprite_table().basic;
        game_request_quit();
    };
    ASSERT_EQ(game_run_test_play(window), 1);
    field_hooks_reset();
    EXPECT_EQ(skills_in_play.loads, 1);
    EXPECT_EQ(skills_in_play.groups, 1);
    EXPECT_EQ(skills_in_play.frees_during, 0);
    EXPECT_EQ(skills_in_play.frees, 1);
    EXPECT_EQ(skills_in_play.basic, "battle\\flash.spr");
    EXPECT_EQ(skills_in_play.list_path, "field1.mad");
    skill_sprite_table() = SkillSprites{};
}

TEST_F(GameTest, the_hero_has_the_basic_talk_face_a_talk_starts_with) {
    open_sample();
    const pf::DisplayRef dd = surf_create_dd(pf::kNoWindow);
    const pf::SurfaceRef face = surf_create_cleared(dd.get(), 140, 140);
    ASSERT_TRUE(face);
    ASSERT_EQ(fchar_load_talk_face(face.get(), field_get_player(), "기본"), 1);
    EXPECT_NE(dd_first_pixel(face.get()), 0);  // the face's dark ground, not the cleared surface
}

// A move point into the second field's arrival point "start", as the field editor's point
// tool makes one: the hero arrives at the point and takes its keyword's clip.
struct ArrivalSeen {
    std::string field;
    pf::Point at{-1, -1};
    std::int32_t clip = -2, walk_link = -1;
} arrival_seen;

void take_a_move_point_into_the_second_field(int frame) {
    if (frame == 2) {
        MovePoint& m = field_model.moves[0];
        m = MovePoint{};
        m.used = 1;
        m.rect = {320, 240, 336, 272};
        m.target_field = "field2.mad";
        m.target_arrival = "start";
        if (flink_check_move_points(328, 256, 0, 0)) flink_jump();
    } else if (frame == 4) {
        const int hero = field_get_player();
        arrival_seen.field = mad_get_path();
        fchar_get_pos(hero, arrival_seen.at.x, arrival_seen.at.y);
        arrival_seen.clip = fchar_table[static_cast<std::size_t>(hero)].clip;
        arrival_seen.walk_link =
            clip_get_link(chartype_find_keyword_clip(fchar_table[static_cast<std::size_t>(hero)].type, "DOWN-WALK"));
        game_request_quit();
    }
}

TEST_F(GameTest, a_move_point_into_the_second_field_lands_on_its_start_point_standing) {
    open_sample();
    game_motion_install();
    arrival_seen = ArrivalSeen{};
    const std::size_t boxes_before = testkit::boxes().size();
    game_hooks().after_frame = take_a_move_point_into_the_second_field;
    ASSERT_EQ(game_run_test_play(window), 1);
    EXPECT_EQ(arrival_seen.field, "field2.mad");
    // The point's bottom middle (328, 256), the clip's half height (48 / 2) higher as a
    // keyword's clip is set.
    EXPECT_EQ(arrival_seen.at.x, 328);
    EXPECT_EQ(arrival_seen.at.y, 256 - 24);
    // The walk down's link, the stand clip, and no message about the keyword.
    EXPECT_GE(arrival_seen.walk_link, 0);
    EXPECT_EQ(arrival_seen.clip, arrival_seen.walk_link);
    for (std::size_t i = boxes_before; i < testkit::boxes().size(); ++i)
        ADD_FAILURE() << testkit::utf8(testkit::boxes()[i].text);
}

// The hero's walk to the chest as a person makes it, from the start: a few steps left past
// the banner, down, right until below the chest, up against it and Space with the up key
// still held; then the potion is used on the wounded hero.
struct ChestWalk {
    struct Leg {
        int key, frames;
        bool held_on = false;  // the key stays down through the next leg
    };
    std::vector<Leg> legs;
    std::size_t leg = 0;
    int left = 0;
    pf::Point below{};
    int potions_seen_at = -1;
    int used = -1;
    std::int32_t hp_after = -1;
} chest_walk;

void walk_to_the_chest_and_open_it(int frame) {
    ChestWalk& w = chest_walk;
    if (frame == 0) {
        w.left = w.legs[0].frames;
        pf::input_key(w.legs[0].key, true);
        return;
    }
    if (w.potions_seen_at < 0 && potions() > 0) {
        w.potions_seen_at = frame;
        const int hero = field_get_player();
        fchar_at(hero)->ability[kAbilityHp] = 40;
        w.used = inv_use_or_equip(hero, inv_find_file("item\\potion.itm"));
        w.hp_after = fchar_at(hero)->ability[kAbilityHp];
    }
    if (w.leg >= w.legs.size()) {
        if (w.potions_seen_at >= 0 || frame > 600) game_request_quit();
        return;
    }
    if (--w.left > 0) return;
    const ChestWalk::Leg& done = w.legs[w.leg];
    if (done.held_on) {
        std::int32_t x = 0, y = 0;
        fchar_get_pos(field_get_player(), x, y);
        w.below = {x, y};
    } else {
        pf::input_key(done.key, false);
        if (w.leg > 0 && w.legs[w.leg - 1].held_on) pf::input_key(w.legs[w.leg - 1].key, false);
    }
    if (++w.leg < w.legs.size()) {
        w.left = w.legs[w.leg].frames;
        pf::input_key(w.legs[w.leg].key, true);
    }
}

TEST_F(GameTest, the_chest_opens_from_below_on_space_and_its_potion_heals) {
    open_sample();
    game_motion_install();
    depth_install_game_hooks();
    chest_walk = ChestWalk{};
    chest_walk.legs = {{pf::SC_LEFT, 10}, {pf::SC_DOWN, 31}, {pf::SC_RIGHT, 36}, {pf::SC_UP, 15, true}, {pf::SC_SPACE, 3}};
    game_hooks().after_frame = walk_to_the_chest_and_open_it;
    ASSERT_EQ(game_run_test_play(window), 1);
    // The hero stood just below the chest (416, 320)-(448, 352), its foot inside its width.
    const FieldObject& chest = *sample_object("obj\\chest.osc");
    EXPECT_GE(chest_walk.below.x, chest.x);
    EXPECT_LT(chest_walk.below.x, chest.x + chest.def->header.width);
    EXPECT_GT(chest_walk.below.y, chest.y + chest.def->header.height);
    ASSERT_GE(chest_walk.potions_seen_at, 0) << "the chest did not open";
    EXPECT_EQ(chest_walk.used, 1);
    EXPECT_EQ(chest_walk.hp_after, 70);  // 40 and the potion's 30
}

}  // namespace
