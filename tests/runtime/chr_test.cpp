// The clip file: its exact bytes, the band order of the pictures, round trips, the
// refusals of damaged files and the first-frame preview.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "media/dd.h"
#include "platform/ddraw.h"
#include "platform/msgbox.h"
#include "runtime/coord.h"
#include "runtime/chr.h"
#include "tests/runtime/clip_fixture.h"
#include "tests/testkit/testkit.h"

namespace {

using cliptest::bytes_of;

void put32(std::string& b, std::int32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF));
}

// The pixel values in the order the file holds them, for a 1-pixel-wide frame whose row
// r holds r + 1.
std::vector<std::uint16_t> stored_row_order(int h) {
    ChrClip c;
    ChrFrame f;
    f.w = 1;
    f.h = h;
    for (int r = 0; r < h; ++r) f.pixels.push_back(static_cast<std::uint16_t>(r + 1));
    c.frames.push_back(f);
    const std::vector<std::uint8_t> b = chr_encode(c);
    const std::size_t pix = b.size() - static_cast<std::size_t>(h) * 2;
    std::vector<std::uint16_t> out;
    for (std::size_t i = pix; i < b.size(); i += 2) out.push_back(static_cast<std::uint16_t>(b[i] | (b[i + 1] << 8)));
    return out;
}

std::vector<std::uint16_t> rows(int from, int to) {  // values of rows from..to, inclusive
    std::vector<std::uint16_t> v;
    for (int r = from; r <= to; ++r) v.push_back(static_cast<std::uint16_t>(r + 1));
    return v;
}

std::vector<std::uint16_t> cat(std::vector<std::uint16_t> a, const std::vector<std::uint16_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

void write_file(const std::filesystem::path& p, const std::string& bytes) {
    std::FILE* f = std::fopen(p.c_str(), "wb");
    ASSERT_TRUE(f);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

ChrError parse(const std::string& bytes, ChrClip& c, ChrMagic magic = ChrMagic::check) {
    return chr_parse(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), c, magic);
}

ChrError parse_stored(const std::string& bytes, ChrClip& c, ChrMagic magic = ChrMagic::check) {
    return chr_parse_stored(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), c, magic);
}

TEST(ChrFile, one_small_frame_is_108_bytes_in_field_order) {
    ChrClip c;
    c.fps = 12;
    c.step_x = 3;
    c.step_y = -2;
    c.end_mode = kChrEndPingPong;
    ChrFrame f = cliptest::frame(10, 2);
    f.box = {-5, -1, 5, 1};
    c.frames.push_back(f);

    std::string want = "CHARANIM";
    for (std::int32_t v : {12, 3, -2, 1, 0, 2, -5, -1, 10, 2, 0, -5, -1, 5, 1}) put32(want, v);
    for (int r : {0, 1})  // one band of 2 rows (no full band), top to bottom
        for (int x = 0; x < 10; ++x) {
            const std::uint16_t p = cliptest::pixel_at(x, r, 0);
            want.push_back(static_cast<char>(p & 0xFF));
            want.push_back(static_cast<char>(p >> 8));
        }
    EXPECT_EQ(want.size(), 108u);
    EXPECT_EQ(bytes_of(c), want);
}

TEST(ChrFile, bands_go_from_the_bottom_up_and_the_top_rows_come_last) {
    EXPECT_EQ(stored_row_order(20), cat(rows(4, 19), rows(0, 3)));
    EXPECT_EQ(stored_row_order(16), rows(0, 15));
    EXPECT_EQ(stored_row_order(15), rows(0, 14));
    EXPECT_EQ(stored_row_order(40), cat(cat(rows(24, 39), rows(8, 23)), rows(0, 7)));
    std::vector<std::uint16_t> tall;
    for (int b = 0; b < 22; ++b) tall = cat(tall, rows(336 - 16 * b, 351 - 16 * b));
    EXPECT_EQ(stored_row_order(352), tall);
    EXPECT_EQ(chr_band_count(352), 22);
    EXPECT_EQ(chr_band_count(40), 3);
}

TEST(ChrFile, reads_back_what_it_wrote) {
    ChrClip c = cliptest::clip(3, "chr\\next.chr", 7, 37);
    c.frames[1].sound = "snd\\step.wav";
    c.frames[2].box = {MOTION_NO_RECT - MOTION_ORIGIN_X, 0, 0, 0};
    ChrClip back;
    ASSERT_EQ(parse(bytes_of(c), back), ChrError::none);
    EXPECT_EQ(back.fps, 10);
    EXPECT_EQ(back.step_x, 2);
    EXPECT_EQ(back.step_y, -1);
    EXPECT_EQ(back.link, "chr\\next.chr");
    EXPECT_EQ(back.end_mode, kChrEndRepeat);
    ASSERT_EQ(back.frames.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(back.frames[i].pixels, c.frames[i].pixels) << i;
        EXPECT_EQ(back.frames[i].box, c.frames[i].box) << i;
        EXPECT_EQ(back.frames[i].sound, c.frames[i].sound) << i;
        EXPECT_EQ(back.frames[i].x, c.frames[i].x) << i;
    }
}

TEST(ChrFile, frame_offsets_are_held_to_what_a_field_can_use) {
    ChrClip c = cliptest::clip(3, "", 7, 37);
    c.frames[0].x = INT32_MAX;
    c.frames[0].y = INT32_MIN;
    c.frames[1].x = -20;
    ChrClip back;
    ASSERT_EQ(parse(bytes_of(c), back), ChrError::none);
    EXPECT_EQ(back.frames[0].x, kCoordLimit);
    EXPECT_EQ(back.frames[0].y, -kCoordLimit);
    EXPECT_EQ(back.frames[1].x, -20);
}

TEST(ChrFile, refuses_damaged_files_without_reading_past_them) {
    const ChrClip good = cliptest::clip(2, "a.chr");
    // Offsets into a clip with a 5-byte link: count at 20, link length at 24, frame 0 at
    // 37 (w at 45, h at 49, sound length at 53).
    struct Case {
        const char* what;
        std::size_t at;
        std::int32_t value;
        ChrError want;
    } cases[] = {
        {"51 frames", 20, 51, ChrError::bad_frame_count},
        {"negative frame count", 20, -1, ChrError::bad_frame_count},
        {"link of 300 bytes", 24, 300, ChrError::bad_link},
        {"width 385", 45, 385, ChrError::bad_size},
        {"width 0", 45, 0, ChrError::bad_size},
        {"height 353", 49, 353, ChrError::bad_size},
        {"sound of 100 bytes", 53, 100, ChrError::bad_sound},
    };
    for (const Case& k : cases) {
        std::string b = bytes_of(good);
        std::string v;
        put32(v, k.value);
        b.replace(k.at, 4, v);
        ChrClip c = cliptest::clip(1);
        EXPECT_EQ(parse(b, c), k.want) << k.what;
        EXPECT_TRUE(c.frames.empty()) << k.what;
        EXPECT_EQ(parse_stored(b, c), k.want) << k.what;
        EXPECT_TRUE(c.frames.empty()) << k.what;
    }
    const std::string whole = bytes_of(good);
    for (std::size_t n = 0; n < whole.size(); n += 7) {
        ChrClip c;
        EXPECT_NE(parse(whole.substr(0, n), c, ChrMagic::skip), ChrError::none) << n;
        EXPECT_NE(parse_stored(whole.substr(0, n), c, ChrMagic::skip), ChrError::none) << n;
    }
    ChrClip c;
    EXPECT_EQ(parse(whole.substr(0, whole.size() - 1), c), ChrError::truncated);
    EXPECT_EQ(parse_stored(whole.substr(0, whole.size() - 1), c), ChrError::truncated);
}

TEST(ChrFile, longest_link_and_sound_are_kept) {
    ChrClip c = cliptest::clip(1, std::string(CHR_MAX_LINK, 'l'));
    c.frames[0].sound = std::string(CHR_MAX_SOUND, 's');
    ChrClip back;
    ASSERT_EQ(parse(bytes_of(c), back), ChrError::none);
    EXPECT_EQ(back.link.size(), 299u);
    EXPECT_EQ(back.frames[0].sound.size(), 99u);
}

TEST(ChrFile, magic_is_compared_only_when_asked) {
    std::string b = bytes_of(cliptest::clip(1));
    b[0] = 'X';
    ChrClip c;
    EXPECT_EQ(parse(b, c, ChrMagic::check), ChrError::bad_magic);
    EXPECT_EQ(parse(b, c, ChrMagic::skip), ChrError::none);
}

class ChrFiles : public cliptest::ProjectTest {};

// The loader copies bands from the file's bytes; each must hold the rows the decoded
// picture has there, with and without row padding, short top bands among them.
TEST_F(ChrFiles, bands_from_the_stored_picture_hold_the_decoded_rows) {
    pf::DisplayRef dd;
    ASSERT_EQ(pf::dd_create(pf::DdDevice::default_device, nullptr, &dd), pf::DD_OK);
    dd->set_cooperative_level(0, pf::DDSCL_NORMAL);
    const struct {
        int w, h;
    } sizes[] = {{1, 1}, {5, 37}, {6, 40}, {16, 16}, {48, 64}, {3, 15}, {CHR_MAX_WIDTH, CHR_MAX_HEIGHT}};
    for (const auto& size : sizes) {
        for (const char* sound : {"", "a.wav"}) {  // an odd-length sound puts the pictures at odd offsets
            ChrClip file = cliptest::clip(2, "", size.w, size.h);
            file.frames[0].sound = sound;
            const std::string bytes = bytes_of(file);
            ChrClip decoded, stored;
            ASSERT_EQ(parse(bytes, decoded), ChrError::none);
            ASSERT_EQ(parse_stored(bytes, stored), ChrError::none);
            ASSERT_EQ(stored.frames.size(), 2u);
            for (std::size_t i = 0; i < 2; ++i) {
                const ChrFrame& f = stored.frames[i];
                EXPECT_TRUE(f.pixels.empty());
                EXPECT_EQ(f.stored.size(), static_cast<std::size_t>(size.w * size.h * 2));
                EXPECT_EQ(f.sound, decoded.frames[i].sound);
                EXPECT_EQ(f.box, decoded.frames[i].box);
                for (int b = 0; b < chr_band_count(size.h); ++b) {
                    int first = 0, rows = 0;
                    chr_band_rows(size.h, b, &first, &rows);
                    pf::SurfaceRef s = dd_create_offscreen(dd.get(), size.w, rows);
                    ASSERT_EQ(chr_stored_band_to_surface(f, b, s.get()), 1) << size.w << "x" << size.h << " band " << b;
                    EXPECT_EQ(cliptest::surface_pixels(s.get()), cliptest::rows_of(decoded.frames[i], first, rows))
                        << size.w << "x" << size.h << " band " << b;
                }
                pf::SurfaceRef small = dd_create_offscreen(dd.get(), size.w, 1);
                EXPECT_EQ(chr_stored_band_to_surface(f, chr_band_count(size.h), small.get()), 0);  // no such band
                if (size.h > 1) {
                    EXPECT_EQ(chr_stored_band_to_surface(f, 0, small.get()), 0);  // too few rows
                }
            }
            EXPECT_EQ(chr_stored_band_to_surface(decoded.frames[0], 0, dd_create_offscreen(dd.get(), size.w, 16).get()), 0);
        }
    }
}

TEST_F(ChrFiles, write_refuses_clips_past_the_limits_and_keeps_the_old_file) {
    ASSERT_EQ(chr_write("a.chr", cliptest::clip(1)), 1);
    const std::filesystem::path p = project() / "a.chr";
    const auto size_before = std::filesystem::file_size(p);
    ChrClip too_many = cliptest::clip(MOTION_MAX_FRAMES + 1);
    ChrClip long_sound = cliptest::clip(1);
    long_sound.frames[0].sound = std::string(100, 's');
    ChrClip short_pixels = cliptest::clip(1);
    short_pixels.frames[0].pixels.pop_back();
    for (const ChrClip* c : {&too_many, &long_sound, &short_pixels}) EXPECT_EQ(chr_write("a.chr", *c), 0);
    EXPECT_EQ(std::filesystem::file_size(p), size_before);
    EXPECT_EQ(chr_write("no\\such\\folder\\a.chr", cliptest::clip(1)), 0);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(project()), {}), 1);  // no temporary left
    ChrClip back;
    EXPECT_EQ(chr_read("A.CHR", back, ChrMagic::check), ChrError::none);
    EXPECT_EQ(chr_read("missing.chr", back, ChrMagic::check), ChrError::missing);
}

TEST_F(ChrFiles, first_frame_preview_skips_link_and_sound_by_their_lengths) {
    ChrClip c = cliptest::clip(2, "ab.chr", 5, 21);  // a 6-byte link
    c.link = "xy.chr";
    c.frames[0].sound = "a\\b.wav01";                 // a 9-byte sound name
    ASSERT_EQ(chr_write("first.chr", c), 1);
    pf::DisplayRef dd;
    ASSERT_EQ(pf::dd_create(pf::DdDevice::default_device, nullptr, &dd), pf::DD_OK);
    dd->set_cooperative_level(0, pf::DDSCL_NORMAL);
    pf::SurfaceRef s = motion_load_first_frame(dd.get(), "first.chr");
    ASSERT_TRUE(s);
    std::int32_t w = 0, h = 0;
    dd_surface_size(s.get(), w, h);
    EXPECT_EQ(w, 5);
    EXPECT_EQ(h, 21);
    EXPECT_EQ(cliptest::surface_pixels(s.get()), c.frames[0].pixels);

    EXPECT_FALSE(motion_load_first_frame(dd.get(), "missing.chr"));
    std::string b = bytes_of(c);
    b[3] = 'x';
    write_file(project() / "bad.chr", b);
    EXPECT_FALSE(motion_load_first_frame(dd.get(), "bad.chr"));
}

}  // namespace
