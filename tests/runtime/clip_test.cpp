// The clip table: band surfaces, the values a clip keeps, links, cycles and long chains,
// refused files and freeing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "media/dd.h"
#include "platform/wnd.h"
#include "runtime/clip.h"
#include "shell/app_state.h"
#include "tests/runtime/clip_fixture.h"
#include "tests/testkit/testkit.h"

namespace {

int used_records() {
    int n = 0;
    for (const AnimClip& c : clip_table) n += c.used;
    return n;
}

class Clips : public cliptest::ProjectTest {
protected:
    void SetUp() override {
        ProjectTest::SetUp();
        clip_table_init();
    }
    void TearDown() override {
        clip_free_all();
        HostTest::TearDown();
    }
    void write(const std::string& name, const ChrClip& c) { ASSERT_EQ(chr_write(name.c_str(), c), 1) << name; }
    void write_bytes(const std::string& name, const std::string& b) {
        std::FILE* f = std::fopen((project() / name).c_str(), "wb");
        ASSERT_TRUE(f);
        std::fwrite(b.data(), 1, b.size(), f);
        std::fclose(f);
    }
    const AnimClip& rec(int i) { return clip_table[static_cast<std::size_t>(i)]; }
};

TEST_F(Clips, a_40_pixel_frame_is_cut_into_bands_of_16_16_and_8_rows_from_the_bottom) {
    ChrClip file = cliptest::clip(1, "", 6, 40);
    write("walk.chr", file);
    const int i = clip_load("walk.chr", 0, nullptr);
    ASSERT_GE(i, 0);
    const ClipFrame& f = *rec(i).frames[0];
    ASSERT_EQ(f.band_count, 3);
    const struct {
        int first, rows;
    } want[] = {{24, 16}, {8, 16}, {0, 8}};
    for (int b = 0; b < 3; ++b) {
        pf::DdSurface* s = f.bands[static_cast<std::size_t>(b)].get();
        ASSERT_TRUE(s) << b;
        std::int32_t w = 0, h = 0;
        dd_surface_size(s, w, h);
        EXPECT_EQ(w, 6);
        EXPECT_EQ(h, want[b].rows) << b;
        EXPECT_EQ(cliptest::surface_pixels(s), cliptest::rows_of(file.frames[0], want[b].first, want[b].rows)) << b;
    }
    EXPECT_FALSE(f.bands[3]);
    EXPECT_FALSE(rec(i).frames[1]);
}

TEST_F(Clips, rate_and_steps_are_turned_into_delay_and_clamped_steps) {
    const struct {
        int fps, step_x, step_y, end_mode;
        int delay, want_x, want_y;
    } cases[] = {
        {0, 20, -40, 0, 0, 15, -15},   {-3, 15, -15, 1, 0, 15, -15}, {30, 16, -16, 2, 33, 15, -15},
        {1, 3, -4, 7, 1000, 3, -4},    {1000, 0, 0, 0, 1, 0, 0},
    };
    for (const auto& k : cases) {
        ChrClip c = cliptest::clip(1);
        c.fps = k.fps;
        c.step_x = k.step_x;
        c.step_y = k.step_y;
        c.end_mode = k.end_mode;
        write("c.chr", c);
        const int i = clip_load("c.chr", 0, nullptr);
        ASSERT_GE(i, 0);
        EXPECT_EQ(rec(i).frame_delay, k.delay) << k.fps;
        EXPECT_EQ(rec(i).step_x, k.want_x) << k.step_x;
        EXPECT_EQ(rec(i).step_y, k.want_y) << k.step_y;
        EXPECT_EQ(rec(i).end_mode, k.end_mode);  // kept as read, also past 2
        clip_free(i);
    }
    EXPECT_EQ(used_records(), 0);
}

TEST_F(Clips, keeps_name_frames_sounds_and_widens_the_type_box_only_for_own_clips) {
    ChrClip c = cliptest::clip(2, "", 10, 20);
    c.frames[0].sound = "snd\\step.wav";
    c.frames[1].x = 7;  // frame 1 from (7, -10) to (17, 10)
    std::filesystem::create_directories(project() / "chr");
    write("chr\\Hero Walk.chr", c);
    ClipBounds box;
    const int own = clip_load((std::string(start_folder) + "/chr/Hero Walk.chr").c_str(), 0, &box);
    ASSERT_GE(own, 0);
    EXPECT_STREQ(clip_get_name(own), "Hero Walk");
    EXPECT_EQ(clip_has_name(own, "Hero Walk"), 1);
    EXPECT_EQ(clip_has_name(own, "hero walk"), 0);
    EXPECT_EQ(rec(own).frame_count, 2);
    EXPECT_EQ(rec(own).linked, 0);
    EXPECT_EQ(rec(own).frames[0]->sound_file, "snd\\step.wav");
    EXPECT_EQ(rec(own).frames[0]->sound, -1);
    EXPECT_TRUE(rec(own).frames[1]->sound_file.empty());
    EXPECT_EQ(box.left, -5);
    EXPECT_EQ(box.top, -10);
    EXPECT_EQ(box.right, 17);
    EXPECT_EQ(box.bottom, 10);

    ClipBounds untouched;
    const int other = clip_load("chr\\hero walk.chr", 1, &untouched);
    ASSERT_GE(other, 0);
    EXPECT_EQ(rec(other).linked, 1);
    EXPECT_EQ(untouched.left, MOTION_NO_RECT);
    clip_unload_sounds();
    EXPECT_EQ(rec(own).frames[0]->sound, -1);
}

TEST_F(Clips, link_loads_after_its_clip_as_a_linked_clip_and_a_missing_link_stays_none) {
    write("stand.chr", cliptest::clip(1));
    write("walk.chr", cliptest::clip(2, "stand.chr"));
    write("lost.chr", cliptest::clip(2, "gone.chr"));
    const int walk = clip_load("walk.chr", 0, nullptr);
    ASSERT_GE(walk, 0);
    const int stand = clip_get_link(walk);
    EXPECT_GT(stand, walk);
    EXPECT_EQ(rec(stand).linked, 1);
    EXPECT_STREQ(clip_get_name(stand), "stand");
    const int lost = clip_load("lost.chr", 0, nullptr);
    ASSERT_GE(lost, 0);
    EXPECT_EQ(clip_get_link(lost), -1);

    clip_free(walk);  // frees its link too
    EXPECT_EQ(rec(stand).used, 0);
    clip_free(stand);  // a second time through another list: nothing
    clip_free(-1);
    clip_free(CLIP_TABLE_SIZE);
    EXPECT_EQ(used_records(), 1);
}

// Every band of every frame of the loaded clip holds the rows of the file's picture there.
void expect_bands_of(const AnimClip& c, const ChrClip& file, const char* what) {
    ASSERT_EQ(c.frame_count, static_cast<std::int32_t>(file.frames.size())) << what;
    for (std::size_t i = 0; i < file.frames.size(); ++i) {
        const ClipFrame& f = *c.frames[i];
        ASSERT_EQ(f.band_count, chr_band_count(file.frames[i].h)) << what;
        for (int b = 0; b < f.band_count; ++b) {
            int first = 0, rows = 0;
            chr_band_rows(file.frames[i].h, b, &first, &rows);
            EXPECT_EQ(cliptest::surface_pixels(f.bands[static_cast<std::size_t>(b)].get()),
                      cliptest::rows_of(file.frames[i], first, rows))
                << what << " frame " << i << " band " << b;
        }
    }
}

// Each clip of a chain is read into memory of its own link depth while the clips it links
// to load; a file of more than a megabyte in the middle, and a load after it, keep theirs.
TEST_F(Clips, a_chain_with_a_large_clip_in_the_middle_keeps_every_clip_s_pictures) {
    const ChrClip small = cliptest::clip(2, "big.chr", 6, 40);
    const ChrClip big = cliptest::clip(5, "last.chr", CHR_MAX_WIDTH, CHR_MAX_HEIGHT);
    const ChrClip last = cliptest::clip(3, "", 17, 33);
    write("small.chr", small);
    write("big.chr", big);
    write("last.chr", last);
    for (int round = 0; round < 2; ++round) {
        const int a = clip_load("small.chr", 0, nullptr);
        ASSERT_GE(a, 0);
        const int b = clip_get_link(a);
        ASSERT_GE(b, 0);
        const int c = clip_get_link(b);
        ASSERT_GE(c, 0);
        expect_bands_of(rec(a), small, "small");
        expect_bands_of(rec(b), big, "big");
        expect_bands_of(rec(c), last, "last");
        clip_free(a);
    }
    EXPECT_EQ(used_records(), 0);
}

TEST_F(Clips, link_cycles_close_on_a_linked_copy_instead_of_filling_the_table) {
    write("self.chr", cliptest::clip(1, "SELF.CHR"));
    const int self = clip_load("self.chr", 0, nullptr);
    ASSERT_GE(self, 0);
    const int copy = clip_get_link(self);
    ASSERT_GE(copy, 0);
    EXPECT_NE(copy, self);
    EXPECT_EQ(rec(copy).linked, 1);
    EXPECT_EQ(clip_get_link(copy), copy);  // the copy plays again and again
    EXPECT_EQ(used_records(), 2);

    write("a.chr", cliptest::clip(1, "b.chr"));
    write("b.chr", cliptest::clip(1, "a.chr"));
    const int a = clip_load("a.chr", 0, nullptr);
    const int b = clip_get_link(a);
    const int a2 = clip_get_link(b);
    EXPECT_STREQ(clip_get_name(a2), "a");
    EXPECT_EQ(clip_get_link(a2), b);  // a, b, a, b, ... in three records
    EXPECT_EQ(used_records(), 5);

    clip_free(self);
    clip_free(a);
    EXPECT_EQ(used_records(), 0);
}

TEST_F(Clips, a_chain_longer_than_the_limit_ends_with_no_link) {
    const int files = CLIP_MAX_CHAIN + 10;
    for (int i = 0; i < files; ++i)
        write("c" + std::to_string(i) + ".chr", cliptest::clip(1, "c" + std::to_string(i + 1) + ".chr", 2, 2));
    int at = clip_load("c0.chr", 0, nullptr);
    int length = 0;
    while (clip_get_link(at) >= 0) {
        at = clip_get_link(at);
        ++length;
    }
    EXPECT_EQ(length, CLIP_MAX_CHAIN);
    EXPECT_EQ(used_records(), CLIP_MAX_CHAIN + 1);
}

TEST_F(Clips, a_full_table_refuses_the_clip_and_every_further_link) {
    write("one.chr", cliptest::clip(1, "", 2, 2));
    write("two.chr", cliptest::clip(1, "one.chr", 2, 2));
    for (int i = 0; i < CLIP_TABLE_SIZE - 1; ++i) ASSERT_GE(clip_load("one.chr", 0, nullptr), 0);
    const int last = clip_load("two.chr", 0, nullptr);
    EXPECT_EQ(last, CLIP_TABLE_SIZE - 1);
    EXPECT_EQ(clip_get_link(last), -1);
    EXPECT_EQ(clip_find_free(), -1);
    EXPECT_EQ(clip_load("one.chr", 0, nullptr), -1);
}

TEST_F(Clips, refuses_damaged_files_and_leaves_the_table_as_it_was) {
    const std::string good = cliptest::bytes_of(cliptest::clip(2, "a.chr"));
    auto patched = [&](std::size_t at, std::int32_t v) {
        std::string b = good;
        for (int k = 0; k < 4; ++k) b[at + static_cast<std::size_t>(k)] = static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * k)) & 0xFF);
        return b;
    };
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"truncated", good.substr(0, good.size() - 3)},
        {"51 frames", patched(20, 51)},
        {"height 353", patched(49, 353)},
        {"link of 300 bytes", patched(24, 300)},
        {"header only", good.substr(0, 20)},
    };
    for (const auto& k : cases) {
        write_bytes("bad.chr", k.bytes);
        EXPECT_EQ(clip_load("bad.chr", 0, nullptr), -1) << k.what;
    }
    EXPECT_EQ(clip_load("missing.chr", 0, nullptr), -1);
    EXPECT_EQ(used_records(), 0);
}

}  // namespace
