// The depth-sorted field drawing: which of an object cell and a character band covers the
// other, key modes and walls, effects and shadows, character bands and their lists, lists
// and layers out of range, a spent pool; and the map layer, copied from the tiles or
// blitted cell by cell.
#include "runtime/depth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <memory>
#include <random>
#include <tuple>
#include <vector>

#include "media/dd.h"
#include "media/fx16.h"
#include "media/surf.h"
#include "runtime/chartype.h"
#include "runtime/clip.h"
#include "runtime/fchar.h"
#include "runtime/fchar_draw.h"
#include "runtime/fobj.h"
#include "runtime/fobj_run.h"
#include "runtime/game.h"
#include "runtime/maplayer.h"
#include "runtime/osc.h"
#include "tests/media/surface_pixels.h"
#include "tests/runtime/field_fixture.h"
#include "tests/runtime/osc_fixture.h"

namespace {

constexpr std::uint16_t kBack = 0x4208;  // a grey that every effect changes
constexpr std::uint16_t kRed = 0xF800, kBlue = 0x001F, kGreen = 0x07E0;

pf::SurfaceRef solid_surface(int w, int h, std::uint16_t colour) {
    pf::SurfaceRef s = dd_create_offscreen(field_get_ddraw(), w, h);
    dd_fill_pixels(s.get(), colour);
    return s;
}

std::uint16_t pixel(pf::DdSurface* s, int x, int y) { return dd_get_pixel(s, x, y); }

// Places def at (x, y) in a placement slot; the record, for what else a test sets.
FieldObject& place_object(int slot, OscObject* def, int x, int y) {
    FieldObject& p = fobj_table[static_cast<std::size_t>(slot)];
    p.used = 1;
    p.def = def;
    p.x = x;
    p.y = y;
    return p;
}

// Makes def animate: after its first frame, one frame of each colour (tiles keeps them).
void add_solid_frames(OscObject& def, std::vector<pf::SurfaceRef>& tiles, std::initializer_list<std::uint16_t> colours) {
    for (std::uint16_t colour : colours) {
        tiles.push_back(solid_surface(16, 16, colour));
        OscFrame f = def.frames[0];
        for (OscCell& c : f.cells) c.tile = tiles.back().get();
        def.frames.push_back(f);
    }
    def.header.frame_count = static_cast<std::int32_t>(def.frames.size());
}

// A 16 x 16 tile whose pixel (x, y) is pixel_at(x, y); tiles keeps it.
template <typename PixelAt>
pf::DdSurface* tile_of(std::vector<pf::SurfaceRef>& tiles, PixelAt pixel_at) {
    pf::SurfaceRef t = solid_surface(16, 16, 0);
    SurfLock lock(t.get());
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) lock.view().row(y)[x] = pixel_at(x, y);
    tiles.push_back(t);
    return t.get();
}

// An object of rows x cols cells of one colour in one frame.
struct TestObject : osctest::RunObject {
    TestObject(int rows, int cols, std::vector<std::int32_t> levels, std::uint16_t colour,
               std::uint8_t key = kOscKeyBlack, std::uint8_t event = kOscEventNone)
        : RunObject(field_get_ddraw(), rows, cols, std::move(levels), colour, key, event) {}
};

class DepthTest : public rttest::FieldTest {
protected:
    void SetUp() override {
        FieldTest::SetUp();
        fx16_init();
        chartype_table_init();
        clip_table_init();
        fchar_table_init();
        game_camera() = GameCamera{};
        depth_set_viewport(640, 480);
        fchar_set_view_size_to(640, 480);
        field_shadows_on();
        depth_lists_clear();
        depth_rects_reset();
        block_list_clear();
        back = solid_surface(640, 480, kBack);
    }
    void TearDown() override {
        for (AnimClip& c : clip_table) {
            for (auto& f : c.frames) f.reset();
            c.used = 0;
        }
        fchar_table_init();
        fchar_build_active_list();
        chartype_table[0] = CharType{};
        chartype_table[1] = CharType{};
        depth_lists_clear();
        FieldTest::TearDown();
    }

    // A one-frame clip of w x h pixels standing on its position (the frame's bottom edge at
    // the character's y); each band a colour of its own (band j: colours[j]).
    int make_clip(int w, int h, std::vector<std::uint16_t> colours) {
        const int k = clip_find_free();
        AnimClip& clip = clip_table[static_cast<std::size_t>(k)];
        clip.used = 1;
        clip.frame_count = 1;
        auto f = std::make_unique<ClipFrame>();
        f->x = 0;
        f->y = -h;
        f->w = w;
        f->h = h;
        f->band_count = (h + 15) / 16;
        for (int j = 0; j < f->band_count; ++j) {
            const int rows = j == f->band_count - 1 && h % 16 ? h % 16 : 16;
            f->bands[static_cast<std::size_t>(j)] = solid_surface(w, rows, colours[static_cast<std::size_t>(j) % colours.size()]);
        }
        clip.frames[0] = std::move(f);
        return k;
    }
    // A shown character standing with its frame's bottom edge at (x, bottom).
    Fchar& place(int instance, int clip, int x, int bottom, int layer = 0) {
        Fchar& c = fchar_table[static_cast<std::size_t>(instance)];
        c.used = 1;
        c.shown = 1;
        c.type = 0;
        c.clip = clip;
        c.frame = 0;
        c.x = x;
        c.y = bottom;
        c.layer = layer;
        chartype_table[0].used = 1;
        fchar_build_active_list();
        return c;
    }
    void draw_object(TestObject& o, int x, int y, int slot = 0) {
        fobj_draw_cells(back.get(), &o.def, 0, 0, 0, x, y, slot);
    }
    void draw_all() {
        fchar_build_draw_list(depth_lists, back.get(), 0, 0);
        depth_draw(back.get());
    }
    // The entries of a list with the given shadow flag.
    static int entries(const DepthListSet& set, int list, int shadow) {
        int n = 0;
        const DepthList& l = set.lists[static_cast<std::size_t>(list)];
        for (int i = 0; i < l.count; ++i) n += l.entries[static_cast<std::size_t>(i)].shadow == shadow ? 1 : 0;
        return n;
    }
    pf::SurfaceRef back;
};

// An object cell (red) and a character band (blue) overlapping at (108, 110).
struct OrderCase {
    const char* name;
    int object_list;
    int object_bottom;  // the cell's lower edge on the screen
    int layer;          // the character's bands start in list layer + 1
    int char_bottom;
    std::uint16_t on_top;
};

TEST_F(DepthTest, what_stands_lower_or_in_a_later_list_covers_the_other) {
    const OrderCase cases[] = {
        {"same list, same lower edge: the character", 1, 116, 0, 116, kBlue},
        {"same list, character lower on the screen", 1, 116, 0, 120, kBlue},
        {"same list, character higher on the screen", 1, 116, 0, 112, kRed},
        {"object in a later list covers a lower character", 5, 116, 0, 124, kRed},
        {"raised character covers an object below it", 1, 120, 3, 112, kBlue},
        {"object list 0 under a character of layer 0", 0, 124, 0, 112, kBlue},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        dd_fill_pixels(back.get(), kBack);
        depth_lists_clear();
        depth_rects_reset();
        TestObject o(1, 1, {c.object_list}, kRed);
        draw_object(o, 100, c.object_bottom - 16);
        place(0, make_clip(16, 16, {kBlue}), 100, c.char_bottom, c.layer);
        draw_all();
        EXPECT_EQ(pixel(back.get(), 108, 110), c.on_top);
        clip_table[static_cast<std::size_t>(fchar_table[0].clip)] = AnimClip{};
    }
}

TEST_F(DepthTest, entries_of_equal_keys_keep_the_order_they_were_added) {
    TestObject first(1, 1, {7}, kRed), second(1, 1, {7}, kGreen);
    draw_object(first, 100, 100);
    draw_object(second, 104, 100);
    depth_draw(back.get());
    EXPECT_EQ(pixel(back.get(), 110, 108), kGreen);
    EXPECT_EQ(pixel(back.get(), 102, 108), kRed);
}

struct KeyCase {
    std::uint8_t key;
    std::uint8_t event;
    bool drawn;
    bool blocks;
};

TEST_F(DepthTest, key_modes_choose_the_drawing_and_walls_block_even_when_invisible) {
    const KeyCase cases[] = {
        {kOscKeyBlack, kOscEventWall, true, true},
        {kOscKeyOpaque, kOscEventNone, true, false},
        {kOscKeyAlways, kOscEventWall, false, true},  // invisible but blocking
        {kOscKeyAuto, kOscEventFire, false, false},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        dd_fill_pixels(back.get(), kBack);
        depth_lists_clear();
        depth_rects_reset();
        block_list_clear();
        TestObject o(1, 1, {1}, kRed, c.key, c.event);
        fobj_draw_cells(back.get(), &o.def, 0, 0, 0, -4, 20, 9);  // cut at the left edge
        depth_draw(back.get());
        EXPECT_EQ(pixel(back.get(), 5, 28), c.drawn ? kRed : kBack);
        ASSERT_EQ(block_list_count, c.blocks ? 1 : 0);
        if (c.blocks) {
            EXPECT_EQ(block_list[0].placement, 9);
            EXPECT_EQ(*block_list[0].rect, (pf::Rect{0, 20, 12, 36}));  // the visible part
        }
    }
}

TEST_F(DepthTest, keyed_cells_let_colour_0_through_and_opaque_cells_do_not) {
    for (std::uint8_t key : {kOscKeyBlack, kOscKeyOpaque}) {
        dd_fill_pixels(back.get(), kBack);
        depth_lists_clear();
        depth_rects_reset();
        TestObject o(1, 1, {1}, 0, key);
        draw_object(o, 0, 0);
        depth_draw(back.get());
        EXPECT_EQ(pixel(back.get(), 8, 8), key == kOscKeyBlack ? kBack : 0);
    }
}

TEST_F(DepthTest, effect_words_darken_brighten_blend_or_draw_nothing) {
    struct EffectCase {
        std::int32_t effect;
        std::uint16_t expected;
    };
    const EffectCase cases[] = {
        {0, kRed},
        {(2 << 16) | 9, fx16_bright_pixel(kBack, 4)},
        {(1 << 16) | 5, fx16_dark_pixel(kBack, 2)},
        {(1 << 16) | 0, fx16_dark_pixel(kBack, 0)},
        {(3 << 16) | 4, kBack},  // an unknown kind is not drawn
    };
    for (const EffectCase& c : cases) {
        SCOPED_TRACE(c.effect);
        dd_fill_pixels(back.get(), kBack);
        depth_lists_clear();
        depth_rects_reset();
        TestObject o(1, 1, {1}, kRed);
        o.frame().effect = c.effect;
        draw_object(o, 0, 0);
        depth_draw(back.get());
        EXPECT_EQ(pixel(back.get(), 8, 8), c.expected);
    }
    // Alpha at level L - 1: level 0 shows 5 % of the red.
    dd_fill_pixels(back.get(), 0);
    depth_lists_clear();
    depth_rects_reset();
    TestObject o(1, 1, {1}, 0xFFFF);
    o.frame().effect = 1;
    draw_object(o, 0, 0);
    depth_draw(back.get());
    EXPECT_EQ(pixel(back.get(), 8, 8), fx16_pack(1, 3, 1));
}

TEST_F(DepthTest, a_40_pixel_character_fills_lists_1_2_3_and_its_shadow_1_1_2) {
    place(0, make_clip(20, 40, {kRed, kGreen, kBlue}), 100, 200);
    fchar_build_draw_list(depth_lists, back.get(), 0, 0);
    EXPECT_EQ(entries(depth_lists, 1, 0), 1);
    EXPECT_EQ(entries(depth_lists, 2, 0), 1);
    EXPECT_EQ(entries(depth_lists, 3, 0), 1);
    EXPECT_EQ(entries(depth_lists, 1, 1), 2);
    EXPECT_EQ(entries(depth_lists, 2, 1), 1);
    const DrawEntry& top = depth_lists.lists[3].entries[0];
    EXPECT_EQ(*top.dst, (pf::Rect{100, 160, 120, 168}));
    EXPECT_EQ(top.depth_key, 168);
    // The shadow: each band half its height, leaning right by half the frame's height.
    const DrawEntry& s2 = depth_lists.lists[2].entries[0];  // shadows go in before the body
    ASSERT_EQ(s2.shadow, 1);
    EXPECT_EQ(*s2.dst, (pf::Rect{116, 180, 136, 184}));
    EXPECT_EQ(depth_lists.lists[1].entries[1].depth_key, 200);  // odd band keeps the even one's key
    draw_all();
    EXPECT_EQ(pixel(back.get(), 110, 195), kRed);
    EXPECT_EQ(pixel(back.get(), 110, 175), kGreen);
    EXPECT_EQ(pixel(back.get(), 110, 162), kBlue);
    EXPECT_EQ(pixel(back.get(), 124, 192), fx16_shadow_tab[kBack]);  // the bottom strip's top row, leaning
}

TEST_F(DepthTest, list_numbers_outside_0_to_99_are_cut_and_nothing_is_written_past_the_lists) {
    TestObject o(3, 1, {-1, 100, 5}, kRed);
    draw_object(o, 0, 0);
    place(0, make_clip(16, 40, {kBlue}), 300, 200, 98);  // bands 99, 100, 101
    fchar_build_draw_list(depth_lists, back.get(), 0, 0);
    int total = 0;
    for (int l = 0; l < kDepthLists; ++l) total += depth_lists.lists[static_cast<std::size_t>(l)].count;
    EXPECT_EQ(depth_lists.lists[5].count, 1);
    EXPECT_EQ(entries(depth_lists, 99, 0), 1);
    EXPECT_EQ(entries(depth_lists, 99, 1), 2);  // the third shadow band would be list 100
    EXPECT_EQ(total, 4);
    EXPECT_EQ(depth_add(depth_lists, -1), nullptr);
    EXPECT_EQ(depth_add(depth_lists, kDepthLists), nullptr);
    // A full list takes nothing more.
    depth_lists.lists[10].count = kDepthListEntries;
    EXPECT_EQ(depth_add(depth_lists, 10), nullptr);
    EXPECT_EQ(depth_lists.lists[10].count, kDepthListEntries);
}

TEST_F(DepthTest, a_spent_rectangle_pool_draws_what_fits) {
    TestObject o(60, 40, std::vector<std::int32_t>(60, 1), kRed, kOscKeyBlack, kOscEventWall);
    for (int i = 0; i < 20; ++i) fobj_draw_cells(back.get(), &o.def, 0, 0, 0, 0, -400, i);
    EXPECT_LE(depth_rects_used(), kFrameRectPool);
    EXPECT_LE(block_list_count, kBlockListSize);
    EXPECT_EQ(block_list_count, kBlockListSize);
    depth_draw(back.get());
    EXPECT_EQ(pixel(back.get(), 8, 8), kRed);
}

TEST_F(DepthTest, flying_kinds_are_drawn_last_with_a_darkened_shadow_80_below) {
    chartype_table[0].run_kind = kCharKindBird1;
    place(0, make_clip(16, 16, {kBlue}), 100, 100);
    TestObject over(1, 1, {99}, kRed);
    draw_object(over, 100, 84);  // same spot, last list of the first set
    field_shadows_off();         // the top set's shadows stay
    draw_all();
    EXPECT_EQ(pixel(back.get(), 108, 92), kBlue);
    EXPECT_EQ(pixel(back.get(), 108, 172), fx16_dark_pixel(kBack, 2));
    EXPECT_EQ(entries(depth_lists_top, 41, 0), 1);
    EXPECT_EQ(entries(depth_lists_top, 1, 1), 1);
}

TEST_F(DepthTest, the_shadow_switch_hides_ground_shadows) {
    for (int on : {1, 0}) {
        dd_fill_pixels(back.get(), kBack);
        depth_lists_clear();
        depth_rects_reset();
        on ? field_shadows_on() : field_shadows_off();
        TestObject o(2, 1, {1, 1}, kRed);
        o.def.shadow = 1;
        draw_object(o, 100, 100);
        depth_draw(back.get());
        // The bottom row's strip lies right of the object at its foot.
        EXPECT_EQ(pixel(back.get(), 118, 125), on ? fx16_shadow_tab[kBack] : kBack);
    }
}

TEST_F(DepthTest, cells_that_are_not_drawn_still_cast_their_shadow_strips) {
    for (std::uint8_t key : {kOscKeyAlways, kOscKeyAuto}) {
        SCOPED_TRACE(static_cast<int>(key));
        dd_fill_pixels(back.get(), kBack);
        depth_lists_clear();
        depth_rects_reset();
        TestObject o(2, 1, {1, 1}, kRed, key);
        o.def.shadow = 1;
        draw_object(o, 100, 100);
        depth_draw(back.get());
        EXPECT_EQ(pixel(back.get(), 108, 108), kBack);                    // the cell itself is not drawn
        EXPECT_EQ(pixel(back.get(), 118, 125), fx16_shadow_tab[kBack]);   // its strip is
    }
}

TEST_F(DepthTest, party_members_show_only_when_following_or_playing) {
    const int clip = make_clip(16, 16, {kBlue});
    Fchar& member = place(0, clip, 100, 100);
    member.party_member = 1;
    fchar_build_draw_list(depth_lists, back.get(), 0, 0);
    EXPECT_EQ(depth_lists.lists[1].count, 0);
    member.following = 1;
    fchar_build_draw_list(depth_lists, back.get(), 0, 0);
    EXPECT_EQ(entries(depth_lists, 1, 0), 1);
    depth_lists_clear();
    member.following = 0;
    field_model.player = 0;
    fchar_build_draw_list(depth_lists, back.get(), 0, 0);
    EXPECT_EQ(entries(depth_lists, 1, 0), 1);
    member.shown = 0;
    depth_lists_clear();
    fchar_build_draw_list(depth_lists, back.get(), 0, 0);
    EXPECT_EQ(depth_lists.lists[1].count, 0);
}

TEST_F(DepthTest, a_character_past_the_left_edge_is_cut_and_its_shadow_leans_from_the_whole_frame) {
    place(0, make_clip(20, 16, {kBlue}), -5, 100);
    fchar_build_draw_list(depth_lists, back.get(), 0, 0);
    const DepthList& l = depth_lists.lists[1];
    ASSERT_EQ(l.count, 2);
    const DrawEntry& shadow = l.entries[0].shadow ? l.entries[0] : l.entries[1];
    const DrawEntry& body = l.entries[0].shadow ? l.entries[1] : l.entries[0];
    EXPECT_EQ(*body.dst, (pf::Rect{0, 84, 15, 100}));
    EXPECT_EQ(*body.src, (pf::Rect{5, 0, 20, 16}));
    EXPECT_EQ(*shadow.dst, (pf::Rect{-5, 92, 15, 100}));
}

TEST_F(DepthTest, characters_outside_the_view_make_no_entries) {
    const int clip = make_clip(16, 40, {kBlue});
    place(0, clip, 700, 100);
    place(1, clip, 100, -1);
    place(2, clip, 100, 530);
    fchar_build_draw_list(depth_lists, back.get(), 0, 0);
    for (const DepthList& l : depth_lists.lists) EXPECT_EQ(l.count, 0);
}

// Objects whose frames have row pictures draw a row's neighbouring cells in one entry; the
// picture must be the one drawing every cell by itself gives, with the same walls.
TEST_F(DepthTest, row_pictures_draw_the_same_pixels_and_walls_as_cell_by_cell) {
    constexpr int kRows = 3, kCols = 4;
    std::vector<pf::SurfaceRef> tiles;
    const auto patterned = [&](int seed) {
        return tile_of(tiles, [seed](int x, int y) { return (x * 3 + y + seed) % 7 == 0 ? 0 : static_cast<std::uint16_t>(0x0841 * seed + x * 33 + y * 7); });
    };
    const std::uint8_t keys[] = {kOscKeyBlack, kOscKeyBlack, kOscKeyOpaque, kOscKeyOpaque, kOscKeyAlways};
    std::vector<std::unique_ptr<TestObject>> objects;
    for (int n = 0; n < 3; ++n) {
        auto o = std::make_unique<TestObject>(kRows, kCols, std::vector<std::int32_t>{1, 2, 3}, kRed);
        o->def.shadow = 1;
        for (int i = 0; i < kRows * kCols; ++i) {
            OscCell& c = o->frame().cells[static_cast<std::size_t>(i)];
            c.tile = i == 5 + n ? nullptr : patterned(i + 11 * n);
            c.key_colour = keys[(i + n) % 5];
            c.event = i % 3 == 0 ? kOscEventWall : kOscEventNone;
        }
        objects.push_back(std::move(o));
    }
    objects[1]->frame().effect = (1 << 16) | 7;  // darkened
    objects[2]->frame().effect = 9;              // blended
    struct Place {
        int object, x, y;
    };
    const Place places[] = {{0, -20, 100}, {1, 610, 200}, {2, 300, -30}, {0, 200, 450}, {1, 100, 300}, {2, 120, 310}};
    const auto draw_scene = [&](bool rows) {
        for (auto& o : objects) {
            if (rows) osc_build_rows(o->def);
            else o->frame().row_pixels.clear();
        }
        dd_fill_pixels(back.get(), kBack);
        depth_lists_clear();
        depth_rects_reset();
        block_list_clear();
        for (std::size_t i = 0; i < std::size(places); ++i)
            fobj_draw_cells(back.get(), &objects[static_cast<std::size_t>(places[i].object)]->def, 0, 0, 0, places[i].x,
                            places[i].y, static_cast<int>(i));
        std::vector<pf::Rect> walls;
        for (int i = 0; i < block_list_count; ++i) walls.push_back(*block_list[static_cast<std::size_t>(i)].rect);
        int entries = 0;
        for (const DepthList& l : depth_lists.lists) entries += l.count;
        depth_draw(back.get());
        return std::make_tuple(mediatest::surface_pixels(back.get()), walls, entries);
    };
    const auto [cell_pixels, cell_walls, cell_entries] = draw_scene(false);
    const auto [row_pixels, row_walls, row_entries] = draw_scene(true);
    EXPECT_TRUE(cell_pixels == row_pixels);
    EXPECT_EQ(cell_walls, row_walls);
    EXPECT_LT(row_entries, cell_entries);
    field_shadows_off();
    EXPECT_TRUE(std::get<0>(draw_scene(false)) == std::get<0>(draw_scene(true)));
}

// Shadow strips of two whole rows of an object are shaded as one piece; the ground must
// come out as the strips of every cell by itself leave it: objects of one to five rows
// (an odd last row has no partner), cut by every edge of the target and of a shorter
// viewport, alone and over each other, plain and darkened.
TEST_F(DepthTest, paired_shadow_rows_shade_the_ground_as_the_cells_strips_do) {
    std::vector<pf::SurfaceRef> tiles;
    std::vector<std::unique_ptr<TestObject>> objects;
    for (int rows = 1; rows <= 5; ++rows) {
        auto o = std::make_unique<TestObject>(rows, 1 + rows % 3, std::vector<std::int32_t>(static_cast<std::size_t>(rows), 1 + rows % 2),
                                              kRed);
        o->def.shadow = 1;
        for (std::size_t i = 0; i < o->frame().cells.size(); ++i) {
            pf::SurfaceRef t = solid_surface(16, 16, 0);
            SurfLock lock(t.get());
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x)
                    lock.view().row(y)[x] = (x * 5 + y * 3 + static_cast<int>(i)) % 4 == 0 ? 0 : static_cast<std::uint16_t>(0x1111 * rows + x + y * 64);
            o->frame().cells[i].tile = t.get();
            tiles.push_back(t);
        }
        if (rows == 4) o->frame().effect = (1 << 16) | 3;
        objects.push_back(std::move(o));
    }
    std::vector<pf::Point> places;
    for (int y : {-70, -41, -24, -9, 0, 3, 100, 395, 430, 455, 471, 480, 490})
        for (int x : {-60, -13, 0, 200, 590, 633}) places.push_back({x + y % 7, y});
    const auto draw_scene = [&](bool rows, int viewport_h) {
        for (auto& o : objects) {
            if (rows) osc_build_rows(o->def);
            else o->frame().row_pixels.clear();
        }
        depth_set_viewport(640, viewport_h);
        dd_fill_pixels(back.get(), kBack);
        depth_lists_clear();
        depth_rects_reset();
        block_list_clear();
        for (std::size_t i = 0; i < places.size(); ++i)
            fobj_draw_cells(back.get(), &objects[i % objects.size()]->def, 0, 0, 0, places[i].x, places[i].y, static_cast<int>(i));
        int pairs = 0;
        for (const DepthList& l : depth_lists.lists)
            for (int i = 0; i < l.count; ++i) pairs += l.entries[static_cast<std::size_t>(i)].shadow == 2 ? 1 : 0;
        depth_draw(back.get());
        return std::make_pair(mediatest::surface_pixels(back.get()), pairs);
    };
    for (int viewport_h : {480, 400}) {
        SCOPED_TRACE(viewport_h);
        const auto [cells, no_pairs] = draw_scene(false, viewport_h);
        const auto [paired, pairs] = draw_scene(true, viewport_h);
        EXPECT_TRUE(cells == paired);
        EXPECT_EQ(no_pairs, 0);
        EXPECT_GT(pairs, 20);
    }
    depth_set_viewport(640, 480);
}

// A list whose keys lie close together is counted into order; one with a key far away
// is sorted as before. Both draw the same pixels: by key, equal keys as added.
TEST_F(DepthTest, lists_counted_into_order_draw_what_sorted_lists_draw) {
    std::vector<pf::SurfaceRef> tiles;
    for (int seed = 1; seed <= 6; ++seed) {
        pf::SurfaceRef t = solid_surface(16, 16, 0);
        SurfLock lock(t.get());
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                lock.view().row(y)[x] = (x * seed + y) % 5 == 0 ? 0 : static_cast<std::uint16_t>(0x0C63 * seed + x + y * 17);
        tiles.push_back(t);
    }
    const auto draw_scene = [&](bool far_key) {
        dd_fill_pixels(back.get(), kBack);
        depth_lists_clear();
        depth_rects_reset();
        std::mt19937 rng(54);
        for (int list : {0, 1, 7}) {
            const int count = list == 7 ? 20 : 400;  // a short list too
            for (int i = 0; i < count; ++i) {
                const int key = static_cast<int>(rng() % 300) - 20;  // many equal keys
                const int x = static_cast<int>(rng() % 660) - 20;
                const int shadow = rng() % 4 == 0 ? 1 : 0;
                pf::Rect *dst = nullptr, *src = nullptr;
                DrawEntry* e = depth_rects_take({x, key - (shadow ? 8 : 16), x + 16, key}, {0, 0, 16, 16}, dst, src)
                                   ? depth_add(depth_lists, list)
                                   : nullptr;
                if (!e) return std::vector<std::uint16_t>{};
                *e = DrawEntry{static_cast<std::int32_t>(rng() % 2), shadow, 0, src, dst,
                               tiles[rng() % tiles.size()].get(), key};
            }
            if (!far_key) continue;
            pf::Rect *dst = nullptr, *src = nullptr;
            DrawEntry* e = depth_rects_take({5000, 5000, 5016, 5016}, {0, 0, 16, 16}, dst, src)
                               ? depth_add(depth_lists, list)
                               : nullptr;
            if (!e) return std::vector<std::uint16_t>{};
            *e = DrawEntry{1, 0, 0, src, dst, tiles[0].get(), 10000000};
        }
        depth_draw(back.get());
        return mediatest::surface_pixels(back.get());
    };
    const std::vector<std::uint16_t> counted = draw_scene(false);
    ASSERT_EQ(counted.size(), 640u * 480u);
    EXPECT_TRUE(counted == draw_scene(true));
    EXPECT_GT(640 * 480 - std::count(counted.begin(), counted.end(), kBack), 50000);
}

// Still placements (one frame, no sounds, not moving) are neither stepped nor cut when
// they lie outside the view; the frame shows the same pixels and walls as when every
// placement is stepped and cut (the same definitions marked moving, with no step, take
// that path).
TEST_F(DepthTest, still_placements_passed_over_outside_the_view_draw_the_same_frame) {
    std::vector<pf::SurfaceRef> tiles;
    const auto patterned = [&](int seed) {
        return tile_of(tiles, [seed](int x, int y) { return (x + y * 5 + seed) % 6 == 0 ? 0 : static_cast<std::uint16_t>(0x1083 * seed + x * 29 + y * 3); });
    };
    std::vector<std::unique_ptr<TestObject>> objects;
    for (int n = 0; n < 3; ++n) {
        auto o = std::make_unique<TestObject>(2 + n, 3, std::vector<std::int32_t>{1 + n, 2, 3, 4}, kRed);
        o->def.shadow = n != 1;
        for (std::size_t i = 0; i < o->frame().cells.size(); ++i) {
            OscCell& c = o->frame().cells[i];
            c.tile = patterned(static_cast<int>(i) + 7 * n);
            c.key_colour = i % 4 == 3 ? kOscKeyOpaque : kOscKeyBlack;
            c.event = i % 2 == 0 ? kOscEventWall : kOscEventNone;
        }
        osc_build_rows(o->def);
        objects.push_back(std::move(o));
    }
    objects[2]->frame().effect = (1 << 16) | 5;  // darkened
    fobj_reset_all();
    // Placements all over a field and around the view's edges, where only a shadow shows.
    int slot = 0;
    for (int y = -80; y < 1100; y += 37)
        for (int x = -90; x < 1300; x += 53, ++slot) place_object(slot, &objects[static_cast<std::size_t>(slot % 3)]->def, x + slot % 5, y);
    fobj_build_active_list();
    game_camera().width = 1300;
    game_camera().height = 1100;
    const pf::Point views[] = {{0, 0}, {3, 0}, {211, 97}, {-40, -20}, {600, 500}, {655, 619}};
    const auto draw_frames = [&](int moving) {
        for (auto& o : objects) o->def.moving = moving;
        fobj_reset_anim(0);
        std::vector<std::tuple<std::vector<std::uint16_t>, std::vector<pf::Rect>>> frames;
        std::uint32_t now = 0;
        for (const pf::Point& v : views) {
            dd_fill_pixels(back.get(), kBack);
            field_draw_frame(back.get(), v.x, v.y, now += 70);
            std::vector<pf::Rect> walls;
            for (int i = 0; i < block_list_count; ++i) walls.push_back(*block_list[static_cast<std::size_t>(i)].rect);
            frames.emplace_back(mediatest::surface_pixels(back.get()), walls);
        }
        return frames;
    };
    const auto stepped = draw_frames(1);
    const auto passed_over = draw_frames(0);
    EXPECT_EQ(fobj_table[0].draws_since_step, 0);  // not stepped: the other path was taken
    ASSERT_EQ(stepped.size(), passed_over.size());
    for (std::size_t i = 0; i < stepped.size(); ++i) {
        EXPECT_TRUE(std::get<0>(stepped[i]) == std::get<0>(passed_over[i])) << "view " << i;
        EXPECT_EQ(std::get<1>(stepped[i]), std::get<1>(passed_over[i])) << "view " << i;
        EXPECT_FALSE(std::get<1>(stepped[i]).empty());
    }
    field_shadows_off();
    EXPECT_TRUE(std::get<0>(draw_frames(1)[2]) == std::get<0>(draw_frames(0)[2]));
    fobj_reset_all();
    fobj_build_active_list();
}

// What the drawing keeps of the still placements between frames (their boxes, positions
// and slots) follows the view and every change made through the placement room between
// frames: each frame shows the pixels and walls of the plain path, where every placement
// is stepped and cut from its record.
TEST_F(DepthTest, kept_still_placements_draw_what_their_records_draw_as_the_view_and_list_change) {
    std::vector<pf::SurfaceRef> tiles;
    std::vector<std::unique_ptr<TestObject>> objects;
    for (int n = 0; n < 2; ++n) {
        auto o = std::make_unique<TestObject>(2 + n, 2, std::vector<std::int32_t>{1, 2, 3}, kRed);
        o->def.shadow = n == 0;
        for (std::size_t i = 0; i < o->frame().cells.size(); ++i) {
            pf::SurfaceRef t = solid_surface(16, 16, 0);
            SurfLock lock(t.get());
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x)
                    lock.view().row(y)[x] = (x + y + n) % 5 == 0 ? 0 : static_cast<std::uint16_t>(0x0843 * (i + 1) + x * 7 + n);
            o->frame().cells[i].tile = t.get();
            o->frame().cells[i].event = i == 0 ? kOscEventWall : kOscEventNone;
            tiles.push_back(t);
        }
        osc_build_rows(o->def);
        objects.push_back(std::move(o));
    }
    fobj_reset_all();
    const auto put = [&](int slot, int x, int y) -> FieldObject& {
        return place_object(slot, &objects[static_cast<std::size_t>(slot % 2)]->def, x, y);
    };
    int slot = 0;
    for (int y = -60; y < 900; y += 71)
        for (int x = -70; x < 1100; x += 97, ++slot) put(slot, x + slot % 3, y);
    put(slot, 200, 150).keyword = "gate";
    fobj_build_active_list();
    fobj_reset_anim(0);
    game_camera().width = 1100;
    game_camera().height = 900;
    std::uint32_t now = 0;
    using Frame = std::tuple<std::vector<std::uint16_t>, std::vector<pf::Rect>>;
    const auto draw = [&](bool plain, pf::Point v) {
        for (auto& o : objects) o->def.moving = plain ? 1 : 0;  // moving: stepped and cut
        dd_fill_pixels(back.get(), kBack);
        field_draw_frame(back.get(), v.x, v.y, now);
        for (auto& o : objects) o->def.moving = 0;
        std::vector<pf::Rect> walls;
        for (int i = 0; i < block_list_count; ++i) walls.push_back(*block_list[static_cast<std::size_t>(i)].rect);
        return Frame{mediatest::surface_pixels(back.get()), walls};
    };
    Frame last;
    const auto same_frame = [&](pf::Point v) {
        now += 70;
        const std::array<FieldObject, kFobjCount> before = fobj_table;
        last = draw(false, v);
        fobj_table = before;
        return last == draw(true, v) && !std::get<1>(last).empty();
    };
    EXPECT_TRUE(same_frame({0, 0}));
    EXPECT_TRUE(same_frame({0, 0}));
    EXPECT_TRUE(same_frame({37, 11}));   // scrolled: the boxes kept
    EXPECT_TRUE(same_frame({420, 390}));
    EXPECT_TRUE(same_frame({-50, -40}));
    const Frame with_gate = last;
    fobj_hide_by_name("gate");  // the list rebuilt without it
    EXPECT_TRUE(same_frame({-50, -40}));
    EXPECT_NE(std::get<0>(last), std::get<0>(with_gate));
    fobj_show_by_name("gate");
    EXPECT_TRUE(same_frame({-50, -40}));
    EXPECT_EQ(std::get<0>(last), std::get<0>(with_gate));
    // A record reset and placed again elsewhere (a field's placements made anew).
    fobj_reset_one(3);
    put(3, 300, 260);
    fobj_build_active_list();
    EXPECT_TRUE(same_frame({-50, -40}));
    EXPECT_TRUE(same_frame({250, 200}));
    fobj_reset_anim(now);  // a play's start
    EXPECT_TRUE(same_frame({250, 200}));
    field_shadows_off();
    EXPECT_TRUE(same_frame({251, 200}));
    field_shadows_on();
    fobj_reset_all();
    fobj_build_active_list();
}

// Still placements of one definition wholly inside the view are cut alike, only moved: a
// frame of many of them, of definitions of every make (cells without a picture or not
// drawn, cell-by-cell frames, a raised animation frame, a row in no list, a frame too big
// to repeat), crowded so that they cover each other, shows the pixels and walls of the
// plain path, where each is cut from its record.
TEST_F(DepthTest, still_placements_wholly_in_view_draw_what_each_cut_draws) {
    std::vector<pf::SurfaceRef> tiles;
    struct Make {
        int rows, cols;
        std::vector<std::int32_t> levels;
        bool rows_pictured, shadow;
        std::uint8_t kind;
        std::int32_t y_offset;
    };
    const Make makes[] = {
        {2, 3, {1, 2}, true, true, kOscSingle, 0},      {3, 2, {2, 3, 4}, false, true, kOscAnimation, -5},
        {1, 1, {0}, true, true, kOscSingle, 0},         {2, 2, {1, 100}, true, true, kOscSingle, 0},
        {5, 4, {1, 2, 3, 4, 5}, true, true, kOscSingle, 0}, {2, 2, {3, 3}, true, false, kOscAnimation, 7},
    };
    std::vector<std::unique_ptr<TestObject>> objects;
    for (const Make& m : makes) {
        auto o = std::make_unique<TestObject>(m.rows, m.cols, m.levels, kRed);
        o->def.shadow = m.shadow;
        o->def.header.kind = m.kind;
        o->frame().y_offset = m.y_offset;
        for (std::size_t i = 0; i < o->frame().cells.size(); ++i) {
            pf::SurfaceRef t = solid_surface(16, 16, 0);
            SurfLock lock(t.get());
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x)
                    lock.view().row(y)[x] = (x * 3 + y + static_cast<int>(i)) % 7 == 0
                                                ? 0
                                                : static_cast<std::uint16_t>(0x0841 * (i + 3) + x * 5 + y * 11 + objects.size());
            OscCell& c = o->frame().cells[i];
            c.tile = i == 4 ? nullptr : t.get();
            c.key_colour = i == 1 ? kOscKeyAlways : i == 2 ? kOscKeyOpaque : kOscKeyBlack;
            c.event = i % 3 == 0 ? kOscEventWall : kOscEventNone;
            tiles.push_back(t);
        }
        if (m.rows_pictured) osc_build_rows(o->def);
        objects.push_back(std::move(o));
    }
    fobj_reset_all();
    int slot = 0;
    for (int y = -30; y < 560; y += 23)
        for (int x = -40; x < 700; x += 29, ++slot)
            place_object(slot, &objects[static_cast<std::size_t>((slot / 3 + slot) % objects.size())]->def, x, y);
    fobj_build_active_list();
    fobj_reset_anim(0);
    game_camera().width = 700;
    game_camera().height = 560;
    using Frame = std::tuple<std::vector<std::uint16_t>, std::vector<pf::Rect>, std::vector<int>>;
    const auto draw = [&](bool plain, pf::Point v) {
        for (auto& o : objects) o->def.moving = plain ? 1 : 0;  // moving: stepped and cut
        const std::array<FieldObject, kFobjCount> before = fobj_table;
        dd_fill_pixels(back.get(), kBack);
        field_draw_frame(back.get(), v.x, v.y, 0);
        fobj_table = before;
        for (auto& o : objects) o->def.moving = 0;
        std::vector<pf::Rect> walls;
        std::vector<int> slots;
        for (int i = 0; i < block_list_count; ++i) {
            walls.push_back(*block_list[static_cast<std::size_t>(i)].rect);
            slots.push_back(block_list[static_cast<std::size_t>(i)].placement);
        }
        return Frame{mediatest::surface_pixels(back.get()), walls, slots};
    };
    for (const pf::Point v : {pf::Point{0, 0}, pf::Point{13, 7}, pf::Point{-21, 40}, pf::Point{60, 80}}) {
        SCOPED_TRACE(v.x * 1000 + v.y);
        const Frame still = draw(false, v);
        EXPECT_TRUE(still == draw(true, v));
        EXPECT_GT(std::get<1>(still).size(), 100u);
    }
    depth_set_viewport(640, 400);
    EXPECT_TRUE(draw(false, {5, 5}) == draw(true, {5, 5}));
    fobj_reset_all();
    fobj_build_active_list();
}

// ---- the map layer ----------------------------------------------------------------------

class MapLayerTest : public DepthTest {
protected:
    // A field of W x H cells, each tile a colour of its own.
    void make_field(int w, int h) {
        ASSERT_EQ(fsize_set(w, h), 1);
        for (int r = 0; r < h; ++r)
            for (int c = 0; c < w; ++c)
                maded_put_tile(r, c, rttest::tile_pixels(static_cast<std::uint16_t>(1 + r * 131 + c * 7)).data());
        maded_build_cell_list();
    }
    std::vector<std::uint16_t> draw(bool cells, std::int32_t dx = 0, std::int32_t dy = 0) {
        pf::SurfaceRef s = solid_surface(640, 480, kBack);
        if (cells) field_draw_map_layer_cells(s.get(), dx, dy);
        else field_draw_map_layer(s.get(), nullptr, dx, dy);
        return mediatest::surface_pixels(s.get());
    }
};

TEST_F(MapLayerTest, the_layer_copied_from_the_tiles_draws_the_same_pixels_as_blits) {
    make_field(60, 45);
    ASSERT_EQ(maded_map_layer_direct(), 1);
    EXPECT_EQ(maded_cell_list_count(), 60 * 45);
    struct View {
        std::int32_t x, y, viewport_h;
    };
    for (const View v : {View{0, 0, 480}, View{5, 3, 480}, View{300, 240, 480}, View{313, 11, 400}}) {
        SCOPED_TRACE(v.x * 1000 + v.y);
        game_camera().view_x = v.x;
        game_camera().view_y = v.y;
        depth_set_viewport(640, v.viewport_h);
        EXPECT_EQ(draw(false), draw(true));
    }
    const std::vector<std::uint16_t> p = draw(false);
    EXPECT_EQ(p[0], static_cast<std::uint16_t>(1 + 0 * 131 + 19 * 7));  // view (313, 11): cell (0, 19)
    EXPECT_EQ(p[400 * 640], kBack);  // below the viewport nothing is drawn
}

// The layer is kept between frames while nothing it shows changes; every frame must still
// show what drawing every cell shows.
TEST_F(MapLayerTest, the_kept_layer_shows_what_the_cells_show_as_the_view_moves_and_cells_change) {
    make_field(60, 45);
    const struct View {
        std::int32_t x, y;
    } views[] = {{0, 0}, {0, 0}, {16, 3}, {16, 3}, {0, 0}, {313, 11}, {313, 11}};
    for (const View v : views) {
        SCOPED_TRACE(v.x * 1000 + v.y);
        game_camera().view_x = v.x;
        game_camera().view_y = v.y;
        EXPECT_EQ(draw(false), draw(true));
    }
    // A cell painted between two plays: the list is built again at the next play's start.
    maded_put_tile(1, 20, rttest::tile_pixels(0x0F0F).data());
    maded_build_cell_list();
    EXPECT_EQ(draw(false), draw(true));
    EXPECT_EQ(draw(false)[16 * 640 + 7], 0x0F0F);  // view (313, 11): cell (1, 20) at x 7, y 5..20
    // A smaller viewport is drawn, and kept, on its own.
    depth_set_viewport(640, 384);
    EXPECT_EQ(draw(false), draw(true));
    EXPECT_EQ(draw(false)[400 * 640], kBack);
}

// The whole field picture of a play's frame (the kept map layer, then the objects and
// their shadows) against the plain drawing (every cell blitted, every placement stepped
// and cut) while the view scrolls, an object animates, a hidden object is shown, a cell
// is painted between plays and the shadow switch changes.
TEST_F(MapLayerTest, the_kept_layer_and_the_objects_show_what_the_plain_drawing_shows) {
    make_field(60, 45);
    std::vector<std::unique_ptr<TestObject>> objects;
    for (int n = 0; n < 2; ++n) {
        auto o = std::make_unique<TestObject>(2, 2, std::vector<std::int32_t>{1, 2}, kRed);
        o->def.shadow = 1;
        objects.push_back(std::move(o));
    }
    OscObject& animated = objects[0]->def;
    animated.header.anim_mode = kOscRepeat;
    animated.header.ms_per_frame = 50;
    std::vector<pf::SurfaceRef> tiles;
    add_solid_frames(animated, tiles, {kBlue, kGreen});
    fobj_reset_all();
    const auto put = [](int slot, OscObject* def, int x, int y, const char* keyword) -> FieldObject& {
        FieldObject& p = place_object(slot, def, x, y);
        p.keyword = keyword;
        return p;
    };
    put(0, &animated, 100, 100, "");
    put(1, &objects[1]->def, 110, 90, "");  // over the animated one
    put(2, &objects[1]->def, 340, 60, "late").play_hidden = 1;
    put(3, &objects[1]->def, 900, 600, "");  // outside every view
    fobj_build_active_list();
    fobj_reset_anim(0);
    std::uint32_t now = 0;
    const auto frame_pixels = [&](bool plain, std::int32_t vx, std::int32_t vy) {
        pf::SurfaceRef s = solid_surface(640, 480, kBack);
        for (auto& o : objects) o->def.moving = plain ? 1 : 0;  // moving: every placement stepped and cut
        if (plain) field_draw_map_layer_cells(s.get(), 0, 0);
        else field_draw_map_layer(s.get(), nullptr, 0, 0);
        field_draw_frame(s.get(), vx, vy, now);
        for (auto& o : objects) o->def.moving = 0;
        return mediatest::surface_pixels(s.get());
    };
    const auto same_frame = [&](std::int32_t vx, std::int32_t vy) {
        game_camera().view_x = vx;
        game_camera().view_y = vy;
        now += 70;
        const std::array<FieldObject, kFobjCount> before = fobj_table;
        const std::vector<std::uint16_t> kept = frame_pixels(false, vx, vy);
        const int frame_after = fobj_table[0].frame;
        fobj_table = before;
        const std::vector<std::uint16_t> plain = frame_pixels(true, vx, vy);
        EXPECT_EQ(fobj_table[0].frame, frame_after);
        return kept == plain;
    };
    EXPECT_TRUE(same_frame(0, 0));
    EXPECT_TRUE(same_frame(0, 0));
    EXPECT_TRUE(same_frame(16, 3));  // scrolled
    EXPECT_EQ(fobj_table[0].frame, 0);  // 1, 2, 0: the animation ran its frames
    EXPECT_TRUE(same_frame(16, 3));
    EXPECT_TRUE(same_frame(16, 3));
    fobj_show_by_name("late");  // the animated object out of view from here
    EXPECT_EQ(fobj_active_count, 4);
    EXPECT_TRUE(same_frame(16, 3));
    maded_put_tile(5, 21, rttest::tile_pixels(0x0F0F).data());  // the cell under the shown object
    maded_build_cell_list();
    EXPECT_TRUE(same_frame(16, 3));
    field_shadows_off();
    EXPECT_TRUE(same_frame(16, 3));
    EXPECT_TRUE(same_frame(313, 11));
    field_shadows_on();
    EXPECT_TRUE(same_frame(313, 11));
    fobj_reset_all();
    fobj_build_active_list();
}

// A play's frames through the hooks (the kept picture of the still objects copied while
// their entries stay, the characters drawn again where they reach) against the whole
// drawing of the same lists over the layer drawn cell by cell, frame by frame, into two
// back buffers in turn as the play draws: the view still and scrolled, characters walking
// and flying in and out of the objects' parts in front and behind and out of the view, an object
// animating, a hidden object shown, a cell painted between plays, the shadow switch, and a
// smaller viewport whose bottom shadows reach past.
TEST_F(MapLayerTest, the_kept_picture_shows_what_the_whole_drawing_shows) {
    make_field(60, 45);
    depth_install_game_hooks();
    std::vector<pf::SurfaceRef> tiles;
    const auto patterned = [&](int seed) {
        return tile_of(tiles, [seed](int x, int y) { return (x * 3 + y + seed) % 7 == 0 ? 0 : static_cast<std::uint16_t>(0x0841 * seed + x * 37 + y); });
    };
    std::vector<std::unique_ptr<TestObject>> objects;
    for (int n = 0; n < 2; ++n) {
        auto o = std::make_unique<TestObject>(2 + n, 2, std::vector<std::int32_t>{1 + n, 2, 3}, kRed);
        o->def.shadow = 1;
        for (std::size_t i = 0; i < o->frame().cells.size(); ++i) {
            o->frame().cells[i].tile = patterned(static_cast<int>(i) + 5 * n);
            o->frame().cells[i].event = i == 0 ? kOscEventWall : kOscEventNone;
            o->frame().cells[i].key_colour = i % 3 == 2 ? kOscKeyOpaque : kOscKeyBlack;
        }
        osc_build_rows(o->def);
        objects.push_back(std::move(o));
    }
    TestObject animated_object(2, 2, {1, 2}, kRed);
    OscObject& animated = animated_object.def;
    animated.shadow = 1;
    animated.header.anim_mode = kOscRepeat;
    animated.header.ms_per_frame = 150;
    add_solid_frames(animated, tiles, {kBlue, kGreen});
    fobj_reset_all();
    int slot = 0;
    const auto put = [&](OscObject* def, int x, int y) -> FieldObject& { return place_object(slot++, def, x, y); };
    for (int y = -20; y < 760; y += 58)
        for (int x = -30; x < 960; x += 67) put(&objects[static_cast<std::size_t>(slot % 2)]->def, x + slot % 4, y);
    put(&animated, 700, 150);  // in view once scrolled
    put(&objects[0]->def, 230, 140).keyword = "late";
    fobj_table[static_cast<std::size_t>(slot - 1)].play_hidden = 1;
    fobj_build_active_list();
    fobj_reset_anim(0);
    game_camera().width = 960;
    game_camera().height = 760;
    Fchar& walker = place(0, make_clip(24, 40, {kBlue, kGreen, kRed}), 100, 150, 0);
    place(1, make_clip(20, 24, {kGreen, kBlue}), 420, 300, 3);  // raised: over the objects
    Fchar& flyer = place(2, make_clip(16, 20, {kRed, kGreen}), 300, 90);  // drawn last, its shadow 80 below
    flyer.type = 1;
    chartype_table[1].used = 1;
    chartype_table[1].run_kind = kCharKindBird1;
    // Everything a frame draws from is made now: a surface made later keeps no picture.
    std::array<pf::SurfaceRef, 2> backs{solid_surface(640, 480, kBack), solid_surface(640, 480, kBack)};
    pf::SurfaceRef whole = solid_surface(640, 480, kBack);
    int frames = 0;
    std::uint32_t now = 0;
    std::vector<pf::Rect> walls;
    const auto frame = [&](std::int32_t vx, std::int32_t vy) {
        game_camera().view_x = vx;
        game_camera().view_y = vy;
        pf::DdSurface* back = backs[static_cast<std::size_t>(frames++ % 2)].get();
        dd_fill_pixels(back, kBack);  // what lies below a smaller viewport
        game_hooks().field_draw_map_layer(back, vx, vy, 0, 0);
        field_draw_frame(back, vx, vy, now += 20);
        walls.clear();
        for (int i = 0; i < block_list_count; ++i) walls.push_back(*block_list[static_cast<std::size_t>(i)].rect);
        dd_fill_pixels(whole.get(), kBack);
        field_draw_map_layer_cells(whole.get(), 0, 0);
        depth_draw(whole.get());
        return mediatest::surface_pixels(back) == mediatest::surface_pixels(whole.get());
    };
    const auto kept_frames = [] { return field_frames_from_kept_picture(); };
    std::uint32_t from = kept_frames();
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(frame(0, 0)) << "still " << i;
    const std::vector<pf::Rect> still_walls = walls;
    EXPECT_GE(kept_frames() - from, 2u);  // the picture made, then copied
    EXPECT_FALSE(walls.empty());
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(frame(0, 0));
    EXPECT_EQ(walls, still_walls);  // walls of copied frames: those of the whole drawing
    // Walking through the objects, lower and higher on the screen, and out to the right.
    from = kept_frames();
    for (int i = 0; i < 40; ++i) {
        walker.x += 7;
        walker.y += i < 20 ? 5 : -4;
        flyer.x -= 5;
        EXPECT_TRUE(frame(0, 0)) << "walk " << i;
    }
    EXPECT_GE(kept_frames() - from, 20u);
    walker.x = 660;  // past the view's right edge, then back in
    EXPECT_TRUE(frame(0, 0));
    walker.x = 610;
    EXPECT_TRUE(frame(0, 0));
    walker.layer = 3;  // raised over what stood in front of it
    EXPECT_TRUE(frame(0, 0));
    // Scrolled; then to the animated object, which changes frame every few frames.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(frame(16, 3)) << "scrolled " << i;
    from = kept_frames();
    const int first_frame = fobj_table[static_cast<std::size_t>(slot - 2)].frame;
    bool changed = false;
    for (int i = 0; i < 24; ++i) {
        walker.x = 620 + 5 * i;
        EXPECT_TRUE(frame(300, 60)) << "animated " << i;
        changed = changed || fobj_table[static_cast<std::size_t>(slot - 2)].frame != first_frame;
    }
    EXPECT_TRUE(changed);
    EXPECT_GE(kept_frames() - from, 4u);  // between its frames
    fobj_show_by_name("late");  // the animated object out of view from here
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(frame(0, 40)) << "shown " << i;
    // A cell painted between two plays, with a tile the field has already (no surface made).
    const std::vector<std::uint16_t> unpainted = mediatest::surface_pixels(whole.get());
    maded_put_tile(10, 13, rttest::tile_pixels(1 + 3 * 131).data());
    maded_build_cell_list();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(frame(0, 40)) << "painted " << i;
    EXPECT_NE(mediatest::surface_pixels(whole.get()), unpainted);
    field_shadows_off();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(frame(0, 40)) << "shadows off " << i;
    field_shadows_on();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(frame(0, 40)) << "shadows on " << i;
    // A smaller viewport (the panel shown): shadows of objects and of the walker reach past
    // its bottom, over what lies there.
    depth_set_viewport(640, 400);
    fchar_set_view_size_to(640, 400);
    maded_build_cell_list();
    from = kept_frames();
    for (int i = 0; i < 12; ++i) {
        walker.x = 200 + 6 * i;
        walker.y = 40 + 400 - 20 + 3 * i;
        EXPECT_TRUE(frame(100, 40)) << "viewport 400, " << i;
    }
    walker.y = 200;
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(frame(100, 37)) << "viewport 400, inside " << i;
    depth_set_viewport(640, 480);
    fchar_set_view_size_to(640, 480);
    fobj_reset_all();
    fobj_build_active_list();
}

TEST_F(MapLayerTest, a_layer_that_leaves_part_of_the_screen_is_never_copied_over_it) {
    make_field(40, 30);  // exactly the screen
    game_camera().view_x = 0;
    depth_set_viewport(700, 480);  // wider than the field: the right edge is not drawn
    pf::SurfaceRef first = solid_surface(700, 480, kBack);
    field_draw_map_layer(first.get(), nullptr, 0, 0);
    pf::SurfaceRef second = solid_surface(700, 480, 0x1234);
    field_draw_map_layer(second.get(), nullptr, 0, 0);
    EXPECT_EQ(pixel(second.get(), 650, 10), 0x1234);
    EXPECT_EQ(pixel(second.get(), 10, 10), pixel(first.get(), 10, 10));
}

TEST_F(MapLayerTest, map_movement_moves_the_layer_at_half_the_view_speed) {
    make_field(80, 40);
    field_model.map_movement.enabled = 1;
    field_model.map_movement.rect = FieldRect{0, 0, 80 * 16, 40 * 16};
    maded_build_cell_list();
    game_camera().view_x = 64;
    std::int32_t ox = 0, oy = 0;
    const std::vector<std::uint16_t> cached = draw(false, 32, 0);
    maded_map_layer_origin(ox, oy);
    EXPECT_EQ(ox, 32);  // the view moved by 64, the tiles by 32
    maded_build_cell_list();
    EXPECT_EQ(draw(true, 32, 0), cached);
}

TEST_F(MapLayerTest, a_run_of_cells_stops_at_the_end_of_its_row) {
    make_field(40, 30);
    field_model.map_movement.enabled = 1;
    field_model.map_movement.rect = FieldRect{-200, 0, 2000, 480};  // lets the layer pass the field's edge
    maded_build_cell_list();
    game_camera().view_x = 0;
    const std::vector<std::uint16_t> cells = draw(true, -100, 0);
    maded_build_cell_list();
    EXPECT_EQ(draw(false, -100, 0), cells);
    EXPECT_EQ(cells[639], kBack);  // past the field's last column nothing is drawn
    EXPECT_EQ(cells[100], static_cast<std::uint16_t>(1 + 12 * 7));  // field x 200: column 12
}

}  // namespace
