// The presenter and the pointer: the arrow cut at the screen's corner, the pointer moved
// between frames by one or two copies, a pointer picture larger than the save-under, a
// screen surface that stays lost, and the main effect names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "media/mouse.h"
#include "media/spr.h"
#include "media/surf.h"
#include "platform/wnd.h"
#include "runtime/maineff.h"
#include "platform/file.h"
#include "runtime/pointer.h"
#include "runtime/present.h"
#include "shell/le_io.h"
#include "tests/media/surface_pixels.h"
#include "tests/testkit/sprite_writer.h"
#include "tests/testkit/testkit.h"

namespace {

constexpr std::uint16_t kBack = 0x1234;

std::vector<std::uint16_t> pixels(pf::DdSurface* s) { return mediatest::surface_pixels(s); }

void fill(pf::DdSurface* s, std::uint16_t colour) {
    SurfLock lock(s);
    for (int y = 0; y < lock.view().height; ++y)
        for (int x = 0; x < lock.view().width; ++x) lock.view().row(y)[x] = colour;
}

// The number of pixels of the 640-wide picture inside rect that differ from colour.
int changed_in(const std::vector<std::uint16_t>& p, pf::Rect r, std::uint16_t colour) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) n += p[y * 640 + x] != colour;
    return n;
}

class Presenter : public testkit::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        dd = surf_create_dd(pf::kNoWindow);
        primary = surf_create_cleared(dd.get(), 640, 480);
        back = surf_create_cleared(dd.get(), 640, 480);
        shown = surf_create_cleared(dd.get(), 640, 480);
        spr_init();
    }
    void TearDown() override {
        pointer_free();
        present_free();
        spr_free_all();
        HostTest::TearDown();
    }
    void start() {
        ASSERT_EQ(present_init(dd.get(), primary.get(), &back, &shown), 1);
        ASSERT_EQ(pointer_init(dd.get(), surf_create_cleared), 1);
    }
    pf::DisplayRef dd;
    pf::SurfaceRef primary, back, shown;
};

TEST_F(Presenter, refuses_a_missing_display_or_place) {
    EXPECT_EQ(present_init(nullptr, primary.get(), &back, &shown), 0);
    EXPECT_EQ(present_init(dd.get(), primary.get(), nullptr, &shown), 0);
    EXPECT_EQ(present_init(dd.get(), primary.get(), &back, nullptr), 0);
    EXPECT_EQ(present_ready(), 0);
}

TEST_F(Presenter, arrow_at_the_corner_covers_only_what_is_on_the_screen) {
    start();
    fill(back.get(), kBack);
    pointer_draw(back.get(), 0, 630, 470);
    const pf::Rect r = pointer_get_rect();
    EXPECT_EQ(r.left, 630);
    EXPECT_EQ(r.top, 470);
    EXPECT_EQ(r.right, 640);
    EXPECT_EQ(r.bottom, 480);
    const auto p = pixels(back.get());
    EXPECT_GT(changed_in(p, r, kBack), 0);
    EXPECT_EQ(changed_in(p, pf::Rect{0, 0, 640, 470}, kBack), 0);
    pointer_restore_background(back.get());
    EXPECT_EQ(changed_in(pixels(back.get()), pf::Rect{0, 0, 640, 480}, kBack), 0);
}

TEST_F(Presenter, frame_shows_the_pointer_and_swaps_the_back_surfaces) {
    start();
    fill(back.get(), kBack);
    pf::DdSurface* drawn = back.get();
    present_frame_plain();
    EXPECT_EQ(present_get_shown(), drawn);
    EXPECT_EQ(changed_in(pixels(primary.get()), pf::Rect{0, 0, 640, 480}, kBack), 0);
    EXPECT_EQ(changed_in(pixels(drawn), pf::Rect{0, 0, 640, 480}, kBack), 0);
}

// A small move repaints the old and the new place in one copy of their union: when that
// one copy fails the screen keeps its old picture. A move across the screen needs two
// copies, so the new place still shows after the first one fails.
TEST_F(Presenter, pointer_move_copies_one_union_or_two_rectangles) {
    struct Case {
        int to_x, to_y;
        bool new_place_shown;
    };
    for (const Case c : {Case{105, 100, false}, Case{500, 400, true}}) {
        SCOPED_TRACE(c.to_x);
        start();
        fill(shown.get(), kBack);
        fill(primary.get(), kBack);
        pointer_update_from_thread(100, 100);
        ASSERT_GT(changed_in(pixels(primary.get()), pf::Rect{100, 100, 132, 132}, kBack), 0);
        const auto before = pixels(primary.get());
        primary->test_inject(pf::DDERR_GENERIC, 1);
        pointer_update_from_thread(c.to_x, c.to_y);
        EXPECT_EQ(pixels(primary.get()) != before, c.new_place_shown);
        EXPECT_EQ(changed_in(pixels(shown.get()), pf::Rect{0, 0, 640, 480}, kBack), 0);  // the shown picture stays clean
        pointer_free();
        present_free();
    }
}

TEST_F(Presenter, pointer_is_not_drawn_by_the_thread_while_the_presenter_is_busy) {
    start();
    fill(shown.get(), kBack);
    fill(primary.get(), kBack);
    present_busy = 1;
    pointer_update_from_thread(100, 100);
    present_busy = 0;
    EXPECT_EQ(changed_in(pixels(primary.get()), pf::Rect{0, 0, 640, 480}, kBack), 0);
}

TEST_F(Presenter, pointer_sprite_larger_than_the_save_under_is_cut) {
    testkit::SprFileLayout big = testkit::simple_sprite(1, 150, 150);
    std::filesystem::create_directories(project() / "sprite");
    {
        std::FILE* f = std::fopen((project() / "sprite" / "big.spr").c_str(), "wb");
        const std::string bytes = testkit::sprite_file_bytes(big);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        std::string list;
        le_put_str(list, "sprite\\big.spr");
        for (int i = 1; i < kPointerSlots; ++i) le_put_i32(list, 0);
        f = std::fopen((project() / "main_spr.dat").c_str(), "wb");
        std::fwrite(list.data(), 1, list.size(), f);
        std::fclose(f);
    }
    start();
    ASSERT_GE(pointer_sprite_row(0), 0);
    pointer_start(50, 50);
    ASSERT_EQ(pointer_get_instance(nullptr, nullptr), 1);
    fill(back.get(), kBack);
    pointer_draw(back.get(), 0, 50, 50);
    const pf::Rect r = pointer_get_rect();
    EXPECT_LE(r.width(), kPointerSaveSize);
    EXPECT_LE(r.height(), kPointerSaveSize);
    const auto p = pixels(back.get());
    EXPECT_EQ(changed_in(p, pf::Rect{r.right, 0, 640, 480}, kBack), 0);
    EXPECT_EQ(changed_in(p, pf::Rect{0, r.bottom, r.right, 480}, kBack), 0);
    pointer_restore_background(back.get());
    EXPECT_EQ(changed_in(pixels(back.get()), pf::Rect{0, 0, 640, 480}, kBack), 0);
}

TEST_F(Presenter, a_short_pointer_list_loads_no_sprite) {
    std::filesystem::create_directories(project() / "sprite");
    {
        std::FILE* f = std::fopen((project() / "sprite" / "arrow.spr").c_str(), "wb");
        const std::string bytes = testkit::sprite_file_bytes(testkit::simple_sprite(1, 20, 20));
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    MainSprNames names;
    names[0] = "sprite\\arrow.spr";
    ASSERT_TRUE(mainspr_write_file(names));
    start();
    EXPECT_GE(pointer_sprite_row(0), 0);
    pointer_free();
    const std::string whole = *pf::file_read_all(kMainSprFileName);
    ASSERT_TRUE(pf::file_write_replace(kMainSprFileName, whole.substr(0, whole.size() - 4)));  // 19 entries
    start();
    EXPECT_EQ(pointer_sprite_row(0), -1);
}

TEST_F(Presenter, copy_to_a_screen_that_stays_lost_gives_up_after_bounded_retries) {
    start();
    primary->test_lose(pf::DdSurface::kLostForGood);
    const std::size_t beeps = pf::beep_log().size();
    EXPECT_EQ(present_blt_to_primary(back.get()), 0);
    EXPECT_EQ(pf::beep_log().size() - beeps, static_cast<std::size_t>(kPresentRetries));
    present_frame_plain();  // returns as well
    EXPECT_EQ(present_show_vsync(back.get()), 0);
}

TEST_F(Presenter, main_effects_read_their_names_and_refuse_a_damaged_file) {
    std::string bytes;
    le_put_i32(bytes, 3);
    le_put_str(bytes, "a.wav");
    le_put_i32(bytes, 0);
    le_put_str(bytes, "c.wav");
    {
        std::FILE* f = std::fopen((project() / "maineff.eff").c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    // The start-up reads the names alone; test play reads them with their sounds.
    for (int (*load)() : {maineff_load_names, maineff_load}) {
        maineff_reset();
        ASSERT_EQ(load(), 1);
        EXPECT_STREQ(maineff_get_name(0), "a.wav");
        EXPECT_STREQ(maineff_get_name(1), "");
        EXPECT_STREQ(maineff_get_name(2), "c.wav");
    }
    bytes.resize(bytes.size() - 2);
    {
        std::FILE* f = std::fopen((project() / "maineff.eff").c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    EXPECT_EQ(maineff_load(), 0);
    EXPECT_STREQ(maineff_get_name(2), "c.wav");  // the table as it was
    maineff_play(-1);  // plays nothing and does not fail
    maineff_free();
}

}  // namespace
