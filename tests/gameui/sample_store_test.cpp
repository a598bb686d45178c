// The sample's merchant talk played through the platform model's mouse: the store's
// question answered "산다", the buy screen buys the cursed ring with the starting gold, the
// talk goes on, and the curse list lifts the ring's curse; and the sample's innkeeper,
// whose question heals the party only after "잔다."; and the help key's pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "gameui/gameui_hooks.h"
#include "gameui/gstore.h"
#include "gameui/jselect.h"
#include "gameui/mbox.h"
#include "media/kbd.h"
#include "media/mouse.h"
#include "platform/dinput.h"
#include "runtime/fchar.h"
#include "runtime/game.h"
#include "tests/testkit/ui.h"
#include "gameui/msglog.h"
#include "gameui/panel.h"
#include "media/dd.h"
#include "media/font.h"
#include "media/spr.h"
#include "media/surf.h"
#include "media/text.h"
#include "runtime/store.h"
#include "tests/gameui/gameui_fixture.h"
#include "tests/runtime/talk_fixture.h"

#ifdef QV_MAKE_SAMPLE_PROGRAM
namespace {

std::vector<std::string> pages;

// A left click at the centre of the named widget of the open screen, one frame pressing
// and the next releasing, through the mouse device.
void click_step(GameScreen* screen, const char* name, int step) {
    if (!screen) return;
    if (step == 0) {
        mouse_set_pos(screen->gscreen_widget_centre(pf::kNoWindow, name));
        pf::input_mouse_button(0, true);
    } else {
        pf::input_mouse_button(0, false);
    }
    mouse_poll(nullptr);
}

class SampleStoreTest : public talktest::TalkFixture {
protected:
    void SetUp() override {
        TalkFixture::SetUp();
        widget_module_reset();
        const std::string command =
            std::string("\"") + QV_MAKE_SAMPLE_PROGRAM + "\" \"" + project().string() + "\" >/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0);
        hero = talktest::add_char("hero\\hero.chp", "주인공");
        merchant = talktest::add_char("npc\\merchant.chp", "상인");
        gameui_install_hooks();
        ASSERT_EQ(kbd_init(0), 1);
        ASSERT_EQ(mouse_init(0), 1);
        mouse_handle_stop();  // the test feeds the device's reads itself
    }
    void TearDown() override {
        gstore_hooks() = GstoreHooks{};
        mbox_hooks() = MboxHooks{};
        game_hooks_reset();
        inv_hooks() = InvHooks{};
        jselect_hooks() = JselectHooks{};
        mouse_shutdown();
        kbd_shutdown();
        widget_module_reset();
        TalkFixture::TearDown();
    }
    int hero = -1, merchant = -1;
};

TEST_F(SampleStoreTest, merchant_sells_the_ring_and_lifts_its_curse) {
    party_gold_add(10);  // the hero's starting gold
    talk_hooks().page_presented = [](const std::vector<std::string>& lines, int, int) {
        for (const std::string& l : lines) pages.push_back(l);
    };
    pages.clear();
    // The store's question: "산다" is chosen with Enter.
    mbox_hooks().question_frame = [](const char*, int frame) {
        if (frame == 1) pf::input_key(pf::SC_RETURN, true);
        if (frame == 2) pf::input_key(pf::SC_RETURN, false);
    };
    gstore_hooks().frame_drawn = [](StoreScreen screen, int frame) {
        if (screen != StoreScreen::buy) return;
        if (frame == 1 || frame == 2) click_step(gstore_screen(), kGstoreBuy, frame - 1);
        // Far enough apart that the second click is no double click (280 ms).
        if (frame == 40 || frame == 41) click_step(gstore_screen(), kGstoreExit, frame - 40);
    };
    jselect_hooks().frame_drawn = [](int frame) {
        if (frame == 40 || frame == 41) click_step(jselect_screen(), kJselectSelect, frame - 40);
    };
    talk_play(dd.get(), primary.get(), back.get(), "talk\\merchant1.vtk", merchant, hero);
    EXPECT_EQ(inv_count_by_name("저주반지"), 1);
    EXPECT_EQ(party_gold_get(), 5);
    EXPECT_EQ(inv_has_cursed_item(), 0);
    EXPECT_EQ(pages, (std::vector<std::string>{"어서 오시오. 좋은 물건이 있소.", "저주받은 물건이 있으면 풀어 드리지요.",
                                               "또 오시오."}));
    EXPECT_EQ(gstore_screen(), nullptr);
    EXPECT_EQ(jselect_armed(), 0);
}

std::int32_t full_hp = 100;

TEST_F(SampleStoreTest, innkeeper_heals_the_party_only_after_yes) {
    struct Case {
        std::vector<std::uint8_t> keys;  // the question's keys
        std::int32_t hp, gold;
        std::vector<std::string> pages;
    };
    const Case cases[] = {
        {{pf::SC_DOWN, pf::SC_RETURN}, 10, 10, {"쉬어 가시겠소? 하룻밤에 3G요."}},  // "자지 않는다."
        {{pf::SC_RETURN}, 100, 7, {"쉬어 가시겠소? 하룻밤에 3G요.", "푹 쉬었소?"}},  // "잔다."
    };
    const int innkeeper = talktest::add_char("npc\\innkeeper.chp", "여관주인");
    Fchar& h = fchar_table[static_cast<std::size_t>(hero)];
    h.party_member = 1;
    h.max[kAbilityHp] = &full_hp;
    talk_hooks().page_presented = [](const std::vector<std::string>& lines, int, int) {
        for (const std::string& l : lines) pages.push_back(l);
    };
    static std::vector<std::uint8_t> keys;
    mbox_hooks().question_frame = [](const char*, int frame) {
        if (frame >= 1 && frame <= static_cast<int>(keys.size())) {
            pf::input_key(keys[static_cast<std::size_t>(frame - 1)], true);
            pf::input_key(keys[static_cast<std::size_t>(frame - 1)], false);
        }
    };
    for (const Case& c : cases) {
        h.ability[kAbilityHp] = 10;
        party_gold_reset();
        party_gold_add(10);
        pages.clear();
        keys = c.keys;
        talk_play(dd.get(), primary.get(), back.get(), "talk\\inn1.vtk", innkeeper, hero);
        EXPECT_EQ(h.ability[kAbilityHp], c.hp);
        EXPECT_EQ(party_gold_get(), c.gold);
        EXPECT_EQ(pages, c.pages);
    }
}

pf::DdSurface* help_target = nullptr;
std::uint16_t help_corner = 0;

TEST_F(SampleStoreTest, help_key_shows_one_of_the_samples_help_pictures_until_esc) {
    pf::SurfaceRef screen = surf_create_cleared(dd.get(), 640, 480);
    help_target = screen.get();
    help_corner = 0;
    testkit::at_next_wait([] {
        testkit::at_next_wait([] {
            help_corner = uitest::pixel(help_target, 2, 2);  // the picture's frame
            pf::input_key(pf::SC_ESCAPE, true);
            pf::input_key(pf::SC_ESCAPE, false);
        });
    });
    game_hooks().textin_show_help(dd.get(), screen.get());
    EXPECT_NE(help_corner, 0);
    help_target = nullptr;
}

TEST_F(SampleStoreTest, sample_bottom_panel_loads_with_its_buttons_in_place) {
    spr_init();
    ASSERT_EQ(panel_load(dd.get(), "sprite\\mmenu.spr", dd_create_offscreen_cb), 1);
    EXPECT_EQ(spr_file_frame_count(spr_find_by_name("sprite\\mmenu.spr")), 31);
    EXPECT_EQ(panel_get_height(), 96);
    EXPECT_EQ(game_viewport().height, 384);
    EXPECT_EQ(panel_get_top(), 380);
    pf::SurfaceRef screen = surf_create_cleared(dd.get(), 640, 480);
    panel_frame(screen.get(), GameMouseRecord{440, 384 + 68, 1, 1, 0}, 0);  // the status button
    EXPECT_EQ(panel_held_button(), 4);
    panel_frame(screen.get(), GameMouseRecord{440, 384 + 68, 2, 0, 0}, 0);
    EXPECT_EQ(panel_lit_frame(), 11);
    panel_unload();
    msglog_free();
    spr_free_all();
}

// How many different colours the rectangle of the picture holds: a plain button has two
// (edge and fill), a labelled one also its letters and their ring.
std::size_t colours_in(pf::DdSurface* picture, const pf::Rect& r) {
    std::set<std::uint16_t> seen;
    SurfLock lock(picture);
    if (!lock.ok()) return 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) seen.insert(lock.view().row(y)[x]);
    return seen.size();
}

TEST_F(SampleStoreTest, sample_panel_and_battle_menu_buttons_carry_their_labels) {
    spr_init();
    struct Case {
        const char* path;
        int frames;
        std::vector<int> buttons;  // shown at rest on frame 0
        std::vector<int> lit;      // pictures of their own
    };
    const Case cases[] = {{"sprite\\mmenu.spr", 31, {2, 3, 4, 5, 6, 7, 8}, {11, 12, 13, 14, 15}},
                          {"sprite\\jmenu.spr", 26, {1, 2, 3, 8}, {4, 5, 6, 9}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ASSERT_GE(spr_load(dd.get(), c.path, dd_create_offscreen_cb), 0);
        const std::int32_t row = spr_find_by_name(c.path);
        ASSERT_EQ(spr_file_frame_count(row), c.frames);
        auto own_picture_labelled = [&](int f) {
            pf::Rect r{};
            EXPECT_EQ(spr_frame_box(0, 0, row, f, &r), 1);
            return colours_in(spr_frame_surface(row, f), pf::Rect{0, 0, r.width(), r.height()}) >= 4;
        };
        for (int f : c.buttons) {
            pf::Rect r{};
            ASSERT_EQ(spr_frame_box(0, 0, row, f, &r), 1);
            EXPECT_GE(colours_in(spr_frame_surface(row, 0), r), 4u) << "frame " << f << " at rest";
            EXPECT_TRUE(own_picture_labelled(f)) << "frame " << f;
        }
        for (int f : c.lit) EXPECT_TRUE(own_picture_labelled(f)) << "frame " << f;
    }
    spr_free_all();
}

// The box of the pixels that a text drawn as the store draws its own texts (with the
// game's font and a shadow) takes on a frame; empty when nothing was drawn.
pf::Rect text_box(pf::DdDisplay* dd, pf::Point at, const char* text) {
    pf::SurfaceRef frame = surf_create_cleared(dd, 640, 480);
    font_load(frame.get());
    text_out_shadow(frame.get(), at.x, at.y, text, pf::rgb(255, 255, 255));
    pf::Rect box{640, 480, 0, 0};
    SurfLock lock(frame.get());
    if (!lock.ok()) return {};
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            if (lock.view().row(y)[x]) box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                                              std::max(box.bottom, y + 1)};
    return box.left < box.right ? box : pf::Rect{};
}

bool overlap(const pf::Rect& a, const pf::Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The store writes its flash messages, the gold and "Gold" at fixed points of the frame
// over its centred screen: on the sample's three store screens each stands inside the
// frame's border, below the title and clear of every widget.
TEST_F(SampleStoreTest, sample_store_screens_hold_the_stores_own_texts) {
    struct Text {
        pf::Point at;
        const char* text;
    };
    const Text texts[] = {{kStoreFlashAt, "돈이 모자랍니다."}, {kStoreFlashAt, "판매 불가!"}, {kStoreFlashAt, "구입"},
                          {kStoreGoldAt, "999..."}, {kStoreGoldLabelAt, "Gold"}};
    constexpr int kBorder = 3, kTitleRows = 28;  // the sample's frame and the title's rows
    for (const char* file : {"ssanda.DLG", "bpanda.DLG", "jujem.dlg"}) {
        SCOPED_TRACE(file);
        GameScreen screen;
        ASSERT_EQ(screen.gscreen_load(dd.get(), file, kStoreScreenFolder), 1);
        const int left = (640 - screen.gscreen_get_width()) / 2, top = (480 - screen.gscreen_get_height()) / 2;
        const pf::Rect inside{left + kBorder, top + kTitleRows, left + screen.gscreen_get_width() - kBorder,
                              top + screen.gscreen_get_height() - kBorder};
        for (const Text& t : texts) {
            SCOPED_TRACE(t.text);
            const pf::Rect box = text_box(dd.get(), t.at, t.text);
            ASSERT_LT(box.left, box.right) << "nothing drawn";
            EXPECT_TRUE(box.left >= inside.left && box.top >= inside.top && box.right <= inside.right &&
                        box.bottom <= inside.bottom)
                << box.left << "," << box.top << "-" << box.right << "," << box.bottom << " outside " << inside.left
                << "," << inside.top << "-" << inside.right << "," << inside.bottom;
            for (int i = 0; i < screen.count; ++i) {
                const Widget* w = screen.widgets[static_cast<std::size_t>(i)].get();
                if (!w) continue;
                const pf::Rect r = w->widget_get_rect();
                const pf::Point p = screen.positions[static_cast<std::size_t>(i)];
                const pf::Rect on_frame{left + p.x + r.left, top + p.y + r.top, left + p.x + r.right,
                                        top + p.y + r.bottom};
                EXPECT_FALSE(overlap(box, on_frame)) << "over widget " << i;
            }
        }
    }
}

}  // namespace
#endif
