// The status screen on a sprite made in code: the counting values, dragging items onto and
// off the equipment cells, curses, right and double clicks, the magic list's colours, the
// missing sprite, and a drag left open when the screen closes.
#include "gameui/status.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameui/itemwnd.h"
#include "media/fx16.h"
#include "media/spr.h"
#include "media/surf.h"
#include "platform/clock.h"
#include "platform/file.h"
#include "runtime/fchar_equip.h"
#include "runtime/fchar_level.h"
#include "runtime/inv_use.h"
#include "tests/gameui/gameui_fixture.h"
#include "tests/gameui/item_fixture.h"
#include "tests/testkit/sprite_writer.h"

namespace {

// Frame f's size and place from frame 0's top-left; frame 0 is 600 x 440, so the screen
// puts it at (20, 20).
struct Place {
    int w, h, x, y;
};
std::vector<Place> layout() {
    std::vector<Place> p(73, Place{2, 2, 590, 430});
    p[0] = {600, 440, 0, 0};
    p[1] = {24, 22, 220, 8};
    p[2] = {24, 22, 248, 8};
    p[3] = {16, 14, 215, 230};
    p[4] = {16, 14, 215, 310};
    p[5] = {16, 14, 335, 230};
    p[6] = {16, 14, 335, 310};
    p[7] = {26, 40, 8, 350};
    p[8] = {26, 40, 500, 350};
    p[9] = {46, 16, 10, 212};
    p[10] = {46, 16, 60, 212};
    p[11] = {60, 22, 360, 280};
    p[12] = {60, 22, 430, 280};
    const int cells[8][2] = {{380, 10}, {460, 10}, {300, 90}, {380, 90}, {460, 90}, {300, 170}, {380, 170}, {460, 170}};
    for (int k = 0; k < 8; ++k) p[13 + k] = p[30 + k] = {76, 76, cells[k][0], cells[k][1]};
    for (int i = 0; i < 5; ++i) p[21 + i] = p[38 + i] = {80, 80, 40 + i * 90, 330};
    p[26] = p[9];
    p[27] = p[10];
    p[43] = {124, 18, 10, 40};
    p[44] = {124, 100, 10, 60};
    for (int f = 45; f <= 54; ++f) p[f] = {2, 2, 140, 40 + (f - 45) * 16};
    p[55] = p[69] = {16, 16, 215, 246};
    p[56] = p[70] = {16, 16, 335, 246};
    p[57] = p[71] = {30, 12, 40, 424};
    p[58] = {16, 62, 215, 246};
    p[59] = {16, 62, 335, 246};
    p[60] = {450, 12, 40, 424};
    p[61] = {200, 94, 10, 230};
    p[62] = {90, 2, 240, 230};
    for (int i = 0; i < 5; ++i) p[63 + i] = {80, 16, 40 + i * 90, 412};
    p[68] = {230, 36, 360, 230};
    p[72] = {70, 40, 520, 280};
    return p;
}

std::string status_bytes(int frames = 73) {
    testkit::SprFileLayout l;
    std::uint16_t seed = 1;
    for (const Place& p : layout()) {
        testkit::SprFrameLayout f;
        f.base = testkit::sprite_layer(p.w, p.h, seed);
        seed = static_cast<std::uint16_t>(seed + 300);
        f.base.offset_x = -p.x;
        f.base.offset_y = -p.y;
        l.frames.push_back(f);
    }
    l.frames.resize(static_cast<std::size_t>(frames));
    return testkit::sprite_file_bytes(l);
}

pf::Point centre(int f) {
    const pf::Rect r = status_frame_rect(f);
    return pf::Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

std::int32_t full[9] = {200, 80, 40, 100, 100, 100, 500, 0, 30};

class StatusTest : public uitest::ItemScreenTest {
protected:
    void SetUp() override {
        ItemScreenTest::SetUp();
        spr_init();
        pf::file_create_folder("sprite");
        ASSERT_TRUE(pf::file_write_replace(kStatusSpritePath, status_bytes()));
        fchar_equip_hooks().itemwnd_rebuild = itemwnd_rebuild;
        backdrop = surf_create_cleared(dd.get(), 640, 480);
        back = surf_create_cleared(dd.get(), 640, 480);
        hero = member(0, "철수");
    }
    void TearDown() override {
        status_close();
        spr_free_all();
        fchar_equip_hooks_reset();
        back.reset();
        backdrop.reset();
        ItemScreenTest::TearDown();
    }
    // A party member of its own type at instance i: HP 100 of 200 and the other values
    // at their maxima.
    int member(int i, const std::string& person) {
        CharType& t = chartype_table[static_cast<std::size_t>(i)];
        t.used = 1;
        t.kind = t.run_kind = kCharKindPlayer;
        t.person_name = person;
        t.job_name = "검사";
        Fchar& c = fchar_table[static_cast<std::size_t>(i)];
        c.used = 1;
        c.type = i;
        c.party_member = 1;
        for (int a = 0; a < 9; ++a) {
            c.max[static_cast<std::size_t>(a)] = &full[a];
            c.ability[static_cast<std::size_t>(a)] = full[a];
        }
        c.ability[0] = 100;
        return i;
    }
    static ItemRecord helmet(bool cursed = false) {
        ItemRecord r = invtest::consumable(cursed ? "저주투구" : "투구");
        r.wear = kWearHead;
        r.item_class = kClassArmour;
        r.armour_weight = kWeightCommon;
        r.cursed = cursed ? 1 : 0;
        return r;
    }
    void open() { ASSERT_EQ(status_open(dd.get(), backdrop.get()), 1); }
    int frame(pf::Point p, int code, int left = 0, int right = 0, int key = 0) {
        now += 10;
        const MouseInput m{p.x, p.y, code, left, right};
        const int leave = status_frame(back.get(), key, m, now);
        status_after_present(m);
        return leave;
    }
    void drag(pf::Point from, pf::Point to) {
        frame(from, 1, 1);
        frame(to, 0, 1);
        frame(to, 2, 0);
    }
    void click(int f) {
        frame(centre(f), 1, 1);
        frame(centre(f), 2, 0);
    }
    void right_click(int f) {
        frame(centre(f), 4, 0, 1);
        frame(centre(f), 5, 0, 0);
    }
    const ItemRecord& rec(int slot) const { return inv_table[static_cast<std::size_t>(slot)]; }
    pf::SurfaceRef backdrop, back;
    int hero = -1;
    std::uint32_t now = 0;
};

TEST_F(StatusTest, values_count_up_one_per_millisecond_and_restart_for_another_member) {
    member(1, "영희");
    open();
    now = pf::tick_count();
    ASSERT_EQ(status_view().member_count, 2);
    ASSERT_EQ(status_view().instance, hero);
    struct Step {
        std::uint32_t after;  // ms since the opening
        std::int32_t hp, hp_max, mp;
        int done;
    } steps[] = {{5, 5, 5, 5, 0}, {100, 100, 100, 80, 0}, {150, 100, 150, 80, 0}, {300, 100, 200, 80, 0}, {600, 100, 200, 80, 1}};
    const std::uint32_t start = now;
    for (const Step& s : steps) {
        now = start + s.after - 10;
        frame(pf::Point{0, 0}, 0);
        EXPECT_EQ(status_shown_value(0, false), s.hp) << s.after;
        EXPECT_EQ(status_shown_value(0, true), s.hp_max) << s.after;
        EXPECT_EQ(status_shown_value(1, false), s.mp) << s.after;
        EXPECT_EQ(status_view().values_done, s.done) << s.after;
    }
    now = pf::tick_count() - 10;
    frame(pf::Point{0, 0}, 0, 0, 0, 80);  // down arrow: the next member, counted from 0
    EXPECT_EQ(status_view().instance, 1);
    EXPECT_EQ(status_shown_value(0, true), 0);
    frame(pf::Point{0, 0}, 0, 0, 0, 80);  // not past the last
    EXPECT_EQ(status_view().position, 1);
    frame(pf::Point{0, 0}, 0, 0, 0, 72);
    EXPECT_EQ(status_view().position, 0);
}

TEST_F(StatusTest, values_changed_after_the_count_finished_count_again_to_the_new_value) {
    open();
    now = pf::tick_count();
    for (int i = 0; i < 60; ++i) frame(pf::Point{0, 0}, 0);
    ASSERT_EQ(status_view().values_done, 1);
    ASSERT_EQ(status_shown_value(0, false), 100);
    fchar_table[static_cast<std::size_t>(hero)].ability[0] = 150;  // a potion drunk on the screen
    frame(pf::Point{0, 0}, 0);
    EXPECT_EQ(status_view().values_done, 0);
    EXPECT_EQ(status_shown_value(0, false), 100);  // counted from the shown number, not jumped
    frame(pf::Point{0, 0}, 0);
    EXPECT_GT(status_shown_value(0, false), 100);
    for (int i = 0; i < 10; ++i) frame(pf::Point{0, 0}, 0);
    EXPECT_EQ(status_shown_value(0, false), 150);
    EXPECT_EQ(status_view().values_done, 1);
}

TEST_F(StatusTest, helmet_dragged_to_the_head_is_worn_to_the_feet_comes_back_to_the_bin_loses_one) {
    struct Case {
        const char* where;
        int target;  // a frame
        int worn_slot;
        std::int32_t carried;
    } cases[] = {{"head", 13, 0, 1}, {"feet", 19, -1, 2}, {"throw-away", 72, -1, 1}};
    for (const Case& c : cases) {
        inv_free_all();
        fchar_unequip_all_release(hero);
        const int slot = carry("item\\helmet.itm", helmet(), 2);
        open();
        right_click(13);  // the head cell: category 1
        ASSERT_EQ(status_view().category, 1);
        frame(centre(21), 1, 1);
        EXPECT_EQ(status_view().item_drag, 1);
        EXPECT_EQ(rec(slot).carried, 1);  // the picked-up unit
        frame(centre(c.target), 0, 1);
        frame(centre(c.target), 2, 0);
        EXPECT_EQ(status_view().item_drag, 0);
        EXPECT_EQ(fchar_get_equip_item(hero, 0), c.worn_slot == 0 ? slot : -1) << c.where;
        EXPECT_EQ(rec(slot).carried, c.carried) << c.where;
        EXPECT_EQ(rec(slot).worn, c.worn_slot == 0 ? 1 : 0) << c.where;
        status_close();
    }
}

TEST_F(StatusTest, worn_items_drag_off_to_their_cell_or_the_bin_but_a_cursed_one_stays) {
    struct Case {
        const char* what;
        bool cursed;
        int target;
        bool still_worn, slot_used;
        std::int32_t carried;
    } cases[] = {
        {"own cell", false, 21, false, true, 1},
        {"throw-away", false, 72, false, false, 0},
        {"elsewhere", false, 1, true, true, 0},
        {"cursed to the bin", true, 72, true, true, 0},
    };
    for (const Case& c : cases) {
        inv_free_all();
        fchar_unequip_all_release(hero);
        const int slot = carry("item\\helmet.itm", helmet(c.cursed));
        status_set_equip_code(30);
        ASSERT_EQ(inv_use_or_equip(hero, slot), 1);
        open();
        right_click(13);
        frame(centre(13), 1, 1);
        EXPECT_EQ(status_view().equip_drag, c.cursed ? 0 : 1) << c.what;
        frame(centre(c.target), 0, 1);
        frame(centre(c.target), 2, 0);
        EXPECT_EQ(status_view().equip_drag, 0);
        EXPECT_EQ(fchar_get_equip_slot(hero, 0), c.still_worn ? slot : -1) << c.what;  // no mark left
        EXPECT_EQ(inv_is_used(slot), c.slot_used ? 1 : 0) << c.what;
        if (c.slot_used) {
            EXPECT_EQ(rec(slot).carried, c.carried) << c.what;
        }
        status_close();
    }
}

TEST_F(StatusTest, curse_lifter_on_a_cursed_slot_lifts_it_and_is_used_up) {
    ItemRecord shield = invtest::weapon("저주방패", "검(劍)");
    shield.cursed = 1;
    const int shield_slot = carry("item\\shield.itm", shield);
    status_set_equip_code(32);
    ASSERT_EQ(inv_use_or_equip(hero, shield_slot), 1);
    const int lifter = carry("item\\lifter.itm", invtest::special("해주부", kEffectLiftCurse));
    open();
    EXPECT_EQ(status_view().category, 0);
    ASSERT_EQ(itemwnd_cell_slot(0, 0), lifter);
    drag(centre(21), centre(15));
    EXPECT_EQ(inv_is_cursed(shield_slot), 0);
    EXPECT_EQ(inv_is_used(lifter), 0);
    EXPECT_EQ(itemwnd_count(0), 0);  // the window was rebuilt
    EXPECT_EQ(fchar_get_equip_item(hero, 2), shield_slot);
}

TEST_F(StatusTest, right_click_on_the_feet_cell_chooses_category_6_and_lights_frame_36) {
    open();
    right_click(19);
    EXPECT_EQ(status_view().category, 6);
    EXPECT_EQ(status_view().equip_code, 36);
    EXPECT_EQ(status_get_equip_slot(), 7);
    frame(centre(19), 4, 0, 1);  // pressed on the feet, released on the head: nothing
    frame(centre(13), 5, 0, 0);
    EXPECT_EQ(status_view().equip_code, 36);
    EXPECT_EQ(status_view().right_held, -1);
}

TEST_F(StatusTest, double_clicks_take_off_the_cells_item_or_equip_the_cells_item) {
    const int sword = carry("item\\sword.itm", invtest::weapon("철검", "검(劍)"));
    const int cap = carry("item\\cap.itm", helmet());
    status_set_equip_code(34);
    ASSERT_EQ(inv_use_or_equip(hero, sword), 1);
    open();
    click(17);  // the right hand, then its double click
    frame(centre(17), 3, 1);
    frame(centre(17), 2, 0);
    EXPECT_EQ(fchar_get_equip_item(hero, 4), -1);
    EXPECT_EQ(rec(sword).carried, 1);
    right_click(13);
    click(21);
    frame(centre(21), 3, 1);
    frame(centre(21), 2, 0);
    EXPECT_EQ(fchar_get_equip_item(hero, 0), cap);
    EXPECT_EQ(rec(cap).carried, 0);
}

TEST_F(StatusTest, magic_the_member_cannot_use_now_is_grey) {
    static const char* names[] = {"화염", "빙결"};
    Fchar& c = fchar_table[static_cast<std::size_t>(hero)];
    c.magic[0] = FcharSlot{1, names[0], nullptr};
    c.magic[1] = FcharSlot{0, names[1], nullptr};
    open();
    frame(pf::Point{0, 0}, 0);
    EXPECT_EQ(status_list_colour(0), 0xC8C8C8u);
    EXPECT_EQ(status_list_colour(1), 0x787878u);
    EXPECT_EQ(status_list_colour(2), 0u);
}

TEST_F(StatusTest, category_list_top_goes_from_0_to_2_only) {
    open();
    for (int k = 0; k < 4; ++k) click(6);
    EXPECT_EQ(status_view().category_top, 2);
    for (int k = 0; k < 4; ++k) click(5);
    EXPECT_EQ(status_view().category_top, 0);
}

TEST_F(StatusTest, dragged_category_knob_sets_the_top_by_its_place_on_the_track) {
    open();
    frame(pf::Point{0, 0}, 0);
    // Track 62 high from y 266, knob 16: 46 pixels of travel for tops 0..2, grabbed at its middle.
    const int track_top = status_frame_rect(59).top;
    struct Step {
        int offset, top;  // the knob's top dragged to track top + offset
    } steps[] = {{46, 2}, {23, 1}, {11, 0}, {12, 1}, {-30, 0}, {200, 2}};
    for (const Step& s : steps) {
        const pf::Rect k = status_knob_rect(1);
        const pf::Point grab{(k.left + k.right) / 2, k.top + 8};
        frame(grab, 1, 1);
        frame(pf::Point{grab.x, track_top + s.offset + 8}, 0, 1);
        EXPECT_EQ(status_view().category_top, s.top) << s.offset;
        frame(pf::Point{grab.x, track_top + s.offset + 8}, 2, 0);
        frame(pf::Point{0, 0}, 0);
        // Released, the knob is placed from the top: ((top x 46) x 100 / 2 + 50) / 100.
        EXPECT_EQ(status_knob_rect(1).top, track_top + s.top * 23) << s.offset;
    }
}

TEST_F(StatusTest, missing_sprite_says_so_and_does_not_open) {
    ASSERT_TRUE(pf::file_delete(kStatusSpritePath));
    const std::size_t before = testkit::boxes().size();
    testkit::answer_message(pf::IDOK);
    testkit::answer_message(pf::IDOK);
    EXPECT_EQ(status_screen_run(dd.get(), nullptr, backdrop.get()), 0);
    std::vector<std::string> texts;
    for (std::size_t i = before; i < testkit::boxes().size(); ++i) texts.push_back(testkit::boxes()[i].text);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), kStatusMissingText);
    EXPECT_EQ(status_view().open, 0);
}

TEST_F(StatusTest, leaving_mid_drag_gives_the_unit_back_and_takes_the_mark_off) {
    const int cap = carry("item\\cap.itm", helmet());
    const int spare = carry("item\\spare.itm", helmet(), 1);
    status_set_equip_code(30);
    ASSERT_EQ(inv_use_or_equip(hero, cap), 1);
    struct Case {
        const char* what;
        int press;  // the frame pressed and held when Esc comes
    } cases[] = {{"worn helmet", 13}, {"carried helmet", 22}};
    for (const Case& c : cases) {
        open();
        right_click(13);
        frame(centre(c.press), 1, 1);
        ASSERT_EQ(status_view().equip_drag + status_view().item_drag, 1) << c.what;
        EXPECT_EQ(frame(centre(c.press), 0, 1, 0, 1), 1);  // Esc
        status_close();
        EXPECT_EQ(fchar_get_equip_slot_raw(hero, 0), cap) << c.what;
        EXPECT_EQ(rec(cap).worn, 1) << c.what;
        EXPECT_EQ(rec(spare).carried, 1) << c.what;
        EXPECT_EQ(rec(spare).worn, 0) << c.what;
    }
}

}  // namespace
