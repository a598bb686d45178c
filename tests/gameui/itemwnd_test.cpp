// The item windows: categories filled from the inventory, scrolling and the kept top, the
// cells' pictures, and the rules of using or equipping from a cell.
#include "gameui/itemwnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameui/status.h"
#include "media/fx16.h"
#include "media/surf.h"
#include "platform/file.h"
#include "runtime/fchar_equip.h"
#include "runtime/inv_use.h"
#include "tests/gameui/gameui_fixture.h"
#include "tests/gameui/item_fixture.h"

namespace {

constexpr std::uint16_t kPictureColour = uitest::kCarriedPictureColour;

std::array<pf::Rect, kItemwndCells> cell_frames() {
    std::array<pf::Rect, kItemwndCells> f{};
    for (int i = 0; i < kItemwndCells; ++i) f[static_cast<std::size_t>(i)] = pf::Rect{100 + i * 90, 100, 180 + i * 90, 180};
    return f;
}

class ItemwndTest : public uitest::ItemScreenTest {
protected:
    void TearDown() override {
        itemwnd_free_pictures();
        itemwnd_clear_all();
        ItemScreenTest::TearDown();
    }
    // A used slot written straight into the table (for tables too large to load).
    static void fake_slot(int slot, std::uint8_t wear, const std::string& name) {
        ItemRecord& r = inv_table[static_cast<std::size_t>(slot)];
        r.used = 1;
        r.file = "x" + std::to_string(slot) + ".itm";
        r.name = name;
        r.carried = 1;
        r.wear = wear;
    }
    // A party character at instance 0 whose abilities have maxima.
    int member() {
        const int m = character();
        CharType& type = chartype_table[0];
        for (auto& row : type.abilities) row = {200, 80, 40, 100, 100, 100};
        Fchar& c = fchar_table[0];
        c.party_member = 1;
        c.ability[0] = 100;
        for (int a = 0; a < kFcharAbilities; ++a) c.max[static_cast<std::size_t>(a)] = &type.abilities[0][static_cast<std::size_t>(a)];
        return m;
    }
    void build() { itemwnd_build(dd.get(), cell_frames()); }
};

TEST_F(ItemwndTest, scrolling_needs_six_entries_and_stays_within_the_last_five) {
    struct Case {
        int count;
        std::vector<int> deltas, tops;
    } cases[] = {
        {5, {1, 1, -1}, {0, 0, 0}},
        {6, {1, 1, -1, -1, 3}, {1, 1, 0, 0, 1}},
        {9, {3, 3, -2}, {3, 4, 2}},
    };
    for (const Case& c : cases) {
        inv_free_all();
        for (int s = 0; s < c.count; ++s) fake_slot(s, kWearHead, "모자");
        build();
        EXPECT_EQ(itemwnd_count(kWearHead), c.count);
        for (std::size_t k = 0; k < c.deltas.size(); ++k) {
            itemwnd_scroll(kWearHead, c.deltas[k]);
            EXPECT_EQ(itemwnd_top(kWearHead), c.tops[k]) << c.count << " entries, step " << k;
        }
    }
}

TEST_F(ItemwndTest, rebuild_after_the_last_unit_keeps_the_top_clamped) {
    struct Case {
        int count, top, freed, new_top;
    } cases[] = {
        {7, 2, 1, 1},  // 6 left: top 1 at most
        {8, 2, 1, 2},  // 7 left: the top stays
        {6, 1, 1, 0},  // 5 left: no scrolling
    };
    for (const Case& c : cases) {
        inv_free_all();
        for (int s = 0; s < c.count; ++s) fake_slot(s, kWearNone, "약");
        build();
        itemwnd_scroll(0, c.top);
        ASSERT_EQ(itemwnd_top(0), c.top);
        for (int k = 0; k < c.freed; ++k) inv_consume_one(c.count - 1 - k);  // the last unit goes
        EXPECT_EQ(itemwnd_rebuild(0), c.new_top) << c.count;
        EXPECT_EQ(itemwnd_count(0), c.count - c.freed);
    }
}

TEST_F(ItemwndTest, a_category_holds_as_many_entries_as_the_inventory) {
    for (int s = 0; s < INV_SLOTS; ++s) fake_slot(s, kWearNone, "약");
    build();
    EXPECT_EQ(itemwnd_count(0), INV_SLOTS);
    EXPECT_EQ(itemwnd_entry_slot(0, INV_SLOTS - 1), INV_SLOTS - 1);
    itemwnd_scroll_to(0, 700);
    EXPECT_EQ(itemwnd_top(0), 696);
    EXPECT_EQ(itemwnd_cell_slot(0, 4), 700);
}

TEST_F(ItemwndTest, like_items_in_two_slots_are_two_entries_in_slot_order) {
    fake_slot(3, kWearFoot, "장화");
    fake_slot(1, kWearFoot, "장화");
    fake_slot(2, kWearHead, "모자");
    build();
    EXPECT_EQ(itemwnd_count(kWearFoot), 2);
    EXPECT_EQ(itemwnd_cell_slot(kWearFoot, 0), 1);
    EXPECT_EQ(itemwnd_cell_slot(kWearFoot, 1), 3);
    EXPECT_EQ(itemwnd_cell_slot(kWearFoot, 2), -1);
    EXPECT_EQ(itemwnd_find_slot(kWearHead, 2), 0);
}

TEST_F(ItemwndTest, an_item_all_worn_is_drawn_dark_with_count_zero_and_cursed_names_red) {
    ItemRecord helmet = invtest::consumable("투구");
    helmet.wear = kWearHead;
    helmet.item_class = kClassArmour;
    ItemRecord cursed = helmet;
    cursed.name = "저주투구";
    cursed.cursed = 1;
    const int worn = carry("item\\helmet.itm", helmet);
    carry("item\\cursed.itm", cursed);
    carry("item\\cap.itm", helmet);
    inv_wear_one(worn);  // 0 carried, 1 worn
    build();
    pf::SurfaceRef screen = uitest::solid(dd.get(), 640, 480, 0x39E7);
    std::array<const char*, kItemwndCells> names{};
    std::array<pf::ColorRef, kItemwndCells> colours{};
    itemwnd_draw_list(screen.get(), kWearHead, names, colours);
    const pf::Rect c0 = itemwnd_cell_rect(0), c2 = itemwnd_cell_rect(2);
    EXPECT_EQ(c0.left, 104);
    // The worn helmet leaves only its darkened shape; the carried cap is drawn over it.
    EXPECT_EQ(uitest::pixel(screen.get(), c0.left + 36, c0.top + 36), fx16_dark_pixel(0x39E7, 1));
    EXPECT_EQ(uitest::pixel(screen.get(), c2.left + 36, c2.top + 36), kPictureColour);
    EXPECT_EQ(std::string(names[0]), "투구");
    EXPECT_EQ(colours[0], kItemwndNameColour);
    EXPECT_EQ(colours[1], kItemwndCursedColour);
    EXPECT_EQ(names[3], nullptr);
    EXPECT_EQ(colours[3], kItemwndNameColour);
    EXPECT_EQ(inv_table[static_cast<std::size_t>(worn)].carried, 0);
}

TEST_F(ItemwndTest, two_handed_weapon_beside_a_cursed_shield_is_refused) {
    struct Case {
        const char* what;
        int hands;
        bool cursed_shield;
        int chosen_code;  // 34 right hand, 30 head
        bool worn;
    } cases[] = {
        {"two hands, cursed shield", 2, true, 34, false},
        {"two hands, plain shield", 2, false, 34, true},
        {"one hand, cursed shield", 1, true, 34, true},
        {"two hands, head slot chosen", 2, false, 30, false},
    };
    for (const Case& c : cases) {
        inv_free_all();
        fchar_table_init();
        const int m = member();
        ItemRecord shield = invtest::weapon("방패", "검(劍)");
        shield.cursed = c.cursed_shield ? 1 : 0;
        const int shield_slot = carry("item\\shield.itm", shield);
        status_set_equip_code(32);  // the left hand
        ASSERT_EQ(inv_use_or_equip(m, shield_slot), 1) << c.what;
        const int sword = carry("item\\sword.itm", invtest::weapon("대검", "검(劍)", c.hands));
        build();
        status_set_equip_code(c.chosen_code);
        itemwnd_use_or_equip(m, kWearHand, itemwnd_find_slot(kWearHand, sword) - itemwnd_top(kWearHand));
        EXPECT_EQ(fchar_get_equip_item(m, 4) == sword, c.worn) << c.what;
        EXPECT_EQ(inv_table[static_cast<std::size_t>(sword)].carried, c.worn ? 0 : 1) << c.what;
    }
}

TEST_F(ItemwndTest, a_general_item_is_used_only_without_effect_or_as_an_antidote) {
    struct Case {
        const char* what;
        int has_effect, kind;
        bool used;
    } cases[] = {
        {"plain", 0, 0, true},
        {"antidote", 1, kEffectAntidote, true},
        {"sleep", 1, kEffectSleep, false},
        {"lift curse", 1, kEffectLiftCurse, false},
        {"attack", 1, kEffectAttack, false},
    };
    for (const Case& c : cases) {
        inv_free_all();
        const int m = member();
        ItemRecord r = invtest::consumable("약");
        r.has_effect = c.has_effect;
        r.effect_kind = c.kind;
        const int slot = carry("item\\drug.itm", r, 2);
        build();
        itemwnd_use_or_equip(m, 0, 0);
        EXPECT_EQ(inv_table[static_cast<std::size_t>(slot)].carried, c.used ? 1 : 2) << c.what;
    }
}

TEST_F(ItemwndTest, items_fit_only_their_slots) {
    struct Case {
        int code, category, fits;
    } cases[] = {{30, 1, 1}, {31, 1, 0}, {31, 2, 1}, {32, 3, 1}, {34, 3, 1}, {35, 4, 1},
                 {37, 4, 1}, {33, 5, 1}, {36, 6, 1}, {36, 5, 0}, {33, 0, 1}, {99, 3, 0}};
    for (const Case& c : cases) {
        status_set_equip_code(c.code);
        EXPECT_EQ(itemwnd_fits_slot(c.category), c.fits) << c.code << " " << c.category;
    }
}

}  // namespace
