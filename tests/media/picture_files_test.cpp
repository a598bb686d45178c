// BMP, PCX and .16i readers: pictures written by ImageMagick decode to the 565 colours of
// ImageMagick's own raw dump, and every damaged file is refused cleanly.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "media/bmp.h"
#include "media/img16i.h"
#include "media/pcx.h"
#include "platform/ctl.h"
#include "tests/testkit/sprite_writer.h"
#include "tests/testkit/testkit.h"
#include "tests/testkit/ui.h"

namespace {

using media::Picture565;

std::vector<std::uint8_t> as_bytes(const std::string& s) { return {s.begin(), s.end()}; }

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool have_convert() { return std::system("convert -version >/dev/null 2>&1") == 0; }

// Runs ImageMagick's convert with the arguments; true when it succeeded.
bool convert(const std::string& args) {
    return std::system(("convert " + args + " >/dev/null 2>&1").c_str()) == 0;
}

// A 7 x 5 picture with 35 different colours, as convert's input.
constexpr const char* kManyColours =
    "-size 7x5 xc: -channel R -fx 'i/6' -channel G -fx 'j/4' -channel B -fx '(i*j)/24' +channel";
// A 9 x 5 picture with few colours (a gradient cut to 20), for palettes and PCX.
constexpr const char* kFewColours = "-size 9x5 gradient:red-blue -colors 20";

// The 565 pixels ImageMagick itself sees in a picture file, from its raw RGB dump.
Picture565 reference_pixels(const std::string& file, int w, int h) {
    Picture565 ref;
    EXPECT_TRUE(convert(file + " -depth 8 rgb:" + file + ".rgb"));
    std::string rgb = read_file(file + ".rgb");
    EXPECT_EQ(rgb.size(), static_cast<std::size_t>(w * h * 3));
    ref.resize(w, h);
    for (int i = 0; i < w * h && static_cast<std::size_t>(i * 3 + 2) < rgb.size(); ++i)
        ref.pixels[i] = media::rgb_to_565(static_cast<std::uint8_t>(rgb[i * 3]),
                                          static_cast<std::uint8_t>(rgb[i * 3 + 1]),
                                          static_cast<std::uint8_t>(rgb[i * 3 + 2]));
    return ref;
}

class PictureFiles : public testkit::HostTest {
protected:
    std::string last_box_text() const { return testkit::boxes().empty() ? std::string() : testkit::boxes().back().text; }
};

struct ConvertCase {
    const char* name;
    std::string args;  // convert's input and options, before the output
    const char* format;
    int width, height, bits;
};

TEST_F(PictureFiles, bmp_written_by_convert_decodes_to_565) {
    if (!have_convert()) GTEST_SKIP() << "ImageMagick is not installed";
    const ConvertCase cases[] = {
        {"palette", std::string(kManyColours) + " -type Palette -compress None", "BMP3", 7, 5, 8},
        {"truecolour", std::string(kManyColours) + " -type TrueColor", "BMP3", 7, 5, 24},
        {"truecolour_width5", "-size 5x3 gradient:yellow-navy -type TrueColor", "BMP3", 5, 3, 24},
        {"palette_width3",
         "-size 3x7 xc: -channel R -fx 'i/2' -channel G -fx 'j/6' -channel B -fx '(i+j)/8' +channel "
         "-type Palette -compress None",
         "BMP3", 3, 7, 8},
    };
    for (const ConvertCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string file = std::string(c.name) + ".bmp";
        ASSERT_TRUE(convert(c.args + " " + c.format + ":" + file));
        std::int32_t bits = 0, w = 0, h = 0;
        ASSERT_EQ(bmp_read_info(file.c_str(), &bits, &w, &h), 1);
        EXPECT_EQ(bits, c.bits);
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);
        Picture565 ref = reference_pixels(file, c.width, c.height);

        Picture565 got;
        ASSERT_EQ(bmp_load_picture(file.c_str(), got), 1);
        EXPECT_EQ(got.pixels, ref.pixels);

        // The pixel buffer has rows of the width rounded up to 4, the tail zero.
        std::vector<std::uint16_t> padded = bmp_load_pixels(file.c_str());
        const int stride = (c.width + 3) & ~3;
        ASSERT_EQ(padded.size(), static_cast<std::size_t>(stride * c.height));
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < stride; ++x)
                EXPECT_EQ(padded[y * stride + x], x < c.width ? ref.at(x, y) : 0) << x << "," << y;
    }
    EXPECT_TRUE(testkit::boxes().empty());
}

TEST_F(PictureFiles, pcx_written_by_convert_decodes_to_565) {
    if (!have_convert()) GTEST_SKIP() << "ImageMagick is not installed";
    const ConvertCase cases[] = {
        {"few", std::string(kFewColours) + " -type Palette", "PCX", 9, 5, 8},
        {"many_odd", std::string(kManyColours) + " -type Palette", "PCX", 7, 5, 8},
    };
    for (const ConvertCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string file = std::string(c.name) + ".pcx";
        ASSERT_TRUE(convert(c.args + " " + c.format + ":" + file));
        Picture565 ref = reference_pixels(file, c.width, c.height);
        Picture565 got;
        ASSERT_EQ(pcx_load_picture(file.c_str(), got), 1);
        EXPECT_EQ(got.width, c.width);
        EXPECT_EQ(got.height, c.height);
        EXPECT_EQ(got.pixels, ref.pixels);
    }
}

TEST_F(PictureFiles, unsupported_pictures_get_their_refusal) {
    if (!have_convert()) GTEST_SKIP() << "ImageMagick is not installed";
    const std::string unknown = "압축된 BMP이거나, 알수없는 형식을 갖고 있읍니다. ";
    const std::string depth = "8BIT 나 24BIT만 지원합니다.";
    struct Case {
        const char* name;
        std::string args;
        std::string message;
    } cases[] = {
        {"four_bit", std::string(kFewColours) + " -colors 5 -type Palette BMP3:four_bit.bmp", depth},
        {"rle8", std::string(kManyColours) + " -type Palette -compress RLE BMP3:rle8.bmp", unknown},
        {"png", std::string(kManyColours) + " PNG:png.bmp", unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(convert(c.args));
        std::string file = std::string(c.name) + ".bmp";
        pf::transcript_clear();
        for (int shown = 0; shown < 3; ++shown) testkit::answer_message(pf::IDOK);
        std::int32_t bits = 0, w = 0, h = 0;
        EXPECT_EQ(bmp_read_info(file.c_str(), &bits, &w, &h), 0);
        EXPECT_EQ(last_box_text(), c.message);
        EXPECT_TRUE(bmp_load_pixels(file.c_str()).empty());
        Picture565 got;
        EXPECT_EQ(bmp_load_picture(file.c_str(), got), 0);
        EXPECT_EQ(testkit::boxes().size(), 3u);
    }
    // A 24-bit PCX is three planes of 8 bits; it is not read as an 8-bit one.
    ASSERT_TRUE(convert(std::string(kManyColours) + " -type TrueColor PCX:deep.pcx"));
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen("deep.pcx", "rb"), std::fclose);
    std::int32_t w = 0, h = 0;
    EXPECT_EQ(pcx_read_header(f.get(), &w, &h), 0);
    Picture565 got;
    EXPECT_EQ(pcx_load_picture("deep.pcx", got), 0);
    // Missing files fail silently.
    pf::transcript_clear();
    EXPECT_EQ(bmp_read_info("missing.bmp", nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(pcx_load_picture("missing.pcx", got), 0);
    EXPECT_TRUE(testkit::boxes().empty());
}

TEST(BmpDecode, palette_entries_past_the_used_count_are_black) {
    testkit::BmpPicture layout;
    layout.width = 3;
    layout.height = 2;
    for (int i = 0; i < 16; ++i)
        layout.palette.push_back({static_cast<std::uint8_t>(i * 16), 0xFF, 0x08});
    layout.indices = {0, 15, 16, 200, 1, 255};
    Picture565 got;
    ASSERT_EQ(bmp_decode(as_bytes(testkit::bmp_file_bytes(layout)), got), BmpStatus::ok);
    EXPECT_EQ(got.at(0, 0), media::rgb_to_565(0, 0xFF, 8));
    EXPECT_EQ(got.at(1, 0), media::rgb_to_565(240, 0xFF, 8));
    EXPECT_EQ(got.at(2, 0), 0);
    EXPECT_EQ(got.at(0, 1), 0);
    EXPECT_EQ(got.at(1, 1), media::rgb_to_565(16, 0xFF, 8));
    EXPECT_EQ(got.at(2, 1), 0);
    // More than 256 stored entries: the first 256 count and the rows follow the rest.
    testkit::BmpPicture wide;
    wide.width = 2;
    wide.height = 1;
    for (int i = 0; i < 300; ++i) wide.palette.push_back({static_cast<std::uint8_t>(i), 0x80, 0x40});
    wide.indices = {255, 3};
    ASSERT_EQ(bmp_decode(as_bytes(testkit::bmp_file_bytes(wide)), got), BmpStatus::ok);
    EXPECT_EQ(got.at(0, 0), media::rgb_to_565(255, 0x80, 0x40));
    EXPECT_EQ(got.at(1, 0), media::rgb_to_565(3, 0x80, 0x40));
    // A very dark colour becomes 0, the transparent colour.
    EXPECT_EQ(media::rgb_to_565(7, 3, 7), 0);
}

TEST(BmpDecode, refuses_bad_headers_and_sizes) {
    auto with = [](auto change) {
        testkit::BmpPicture layout;
        layout.width = 2;
        layout.height = 2;
        layout.palette = {{1, 2, 3}, {200, 100, 50}};
        layout.indices = {0, 1, 1, 0};
        std::string bytes = testkit::bmp_file_bytes(layout);
        change(bytes);
        return as_bytes(bytes);
    };
    auto put32 = [](std::string& b, std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>(v >> (8 * i));
    };
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        BmpStatus status;
    } cases[] = {
        {"not_bm", with([](std::string& b) { b[0] = 'X'; }), BmpStatus::unknown_format},
        {"info_header_12", with([&](std::string& b) { put32(b, 14, 12); }), BmpStatus::unknown_format},
        {"rle8", with([&](std::string& b) { put32(b, 30, 1); }), BmpStatus::unknown_format},
        {"sixteen_bits", with([](std::string& b) { b[28] = 16; }), BmpStatus::unsupported_depth},
        {"top_down", with([&](std::string& b) { put32(b, 22, static_cast<std::uint32_t>(-2)); }),
         BmpStatus::bad_size},
        {"zero_width", with([&](std::string& b) { put32(b, 18, 0); }), BmpStatus::bad_size},
        {"huge_height", with([&](std::string& b) { put32(b, 22, 0x7FFFFFFF); }), BmpStatus::unknown_format},
        {"huge_width", with([&](std::string& b) { put32(b, 18, 0x7FFFFFFF); }), BmpStatus::unknown_format},
        {"huge_palette", with([&](std::string& b) { put32(b, 46, 0xFFFFFFFF); }), BmpStatus::unknown_format},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Picture565 got;
        EXPECT_EQ(bmp_decode(c.bytes, got), c.status);
        EXPECT_TRUE(got.pixels.empty());
    }
}

TEST(BmpDecode, refuses_file_truncated_at_any_byte) {
    for (std::uint16_t bits : {8, 24}) {
        testkit::BmpPicture layout;
        layout.bits = bits;
        layout.width = 3;
        layout.height = 2;
        layout.palette = {{1, 2, 3}, {200, 100, 50}};
        layout.indices = {0, 1, 1, 0, 1, 0};
        layout.rgb.assign(6, {90, 80, 70});
        std::vector<std::uint8_t> whole = as_bytes(testkit::bmp_file_bytes(layout));
        Picture565 got;
        ASSERT_EQ(bmp_decode(whole, got), BmpStatus::ok);
        for (std::size_t n = 0; n < whole.size(); ++n) {
            std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + n);
            Picture565 none;
            EXPECT_NE(bmp_decode(cut, none), BmpStatus::ok) << bits << " bits, cut at " << n;
        }
    }
}

TEST(PcxDecode, runs_fill_rows_and_stop_at_row_ends) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> body;
        int width, height;
        std::vector<std::uint8_t> expected;  // starting from all 0xEE
    } cases[] = {
        {"run_of_three", {0xC3, 0x07}, 3, 1, {7, 7, 7}},
        {"literals", {1, 2, 3, 4}, 2, 2, {1, 2, 3, 4}},
        {"run_cut_at_row_end", {0xC5, 9, 4, 5}, 3, 2, {9, 9, 9, 4, 0xEE, 0xEE}},
        // The dropped part of a run still counts towards the pixels decoded.
        {"dropped_pixels_count", {0xC4, 9, 0xC2, 5, 6}, 3, 2, {9, 9, 9, 5, 5, 0xEE}},
        {"literal_above_191_needs_a_run", {0xC1, 0xC8, 0xC1, 0xFF}, 2, 1, {0xC8, 0xFF}},
        {"short_body_keeps_the_rest", {0xC2, 3}, 2, 2, {3, 3, 0xEE, 0xEE}},
        {"run_byte_at_body_end", {5, 0xC4}, 2, 1, {5, 0xEE}},
        {"empty_run", {0xC0, 1, 6}, 2, 1, {6, 0xEE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> out(static_cast<std::size_t>(c.width * c.height), 0xEE);
        pcx_decode_body(c.body, out.data(), c.width, c.height);
        EXPECT_EQ(out, c.expected);
    }
}

TEST_F(PictureFiles, pcx_refuses_file_truncated_at_any_byte) {
    if (!have_convert()) GTEST_SKIP() << "ImageMagick is not installed";
    ASSERT_TRUE(convert(std::string(kFewColours) + " -type Palette PCX:whole.pcx"));
    std::string whole = read_file("whole.pcx");
    Picture565 got;
    ASSERT_EQ(pcx_load_picture("whole.pcx", got), 1);
    for (std::size_t n = 0; n < whole.size(); ++n) {
        std::ofstream(std::string("cut.pcx"), std::ios::binary | std::ios::trunc)
            .write(whole.data(), static_cast<std::streamsize>(n));
        Picture565 cut;
        // A cut body may still decode (the palette then comes from the wrong bytes), but
        // every cut is either refused or gives a picture of the header's size.
        if (pcx_load_picture("cut.pcx", cut) == 1) {
            EXPECT_GE(n, static_cast<std::size_t>(PCX_HEADER_BYTES + PCX_PALETTE_BYTES));
            EXPECT_EQ(cut.pixels.size(), got.pixels.size());
        }
    }
}

TEST(Pcx, refuses_a_header_claiming_more_pixels_than_the_body_holds) {
    std::string bytes(PCX_HEADER_BYTES, '\0');
    bytes[0] = 0x0A;
    bytes[3] = 8;
    bytes[65] = 1;
    bytes[8] = static_cast<char>(0xFF);  // xmax 0x7FFF
    bytes[9] = 0x7F;
    bytes[10] = static_cast<char>(0xFF);
    bytes[11] = 0x7F;
    bytes += std::string(4, '\x01') + std::string(PCX_PALETTE_BYTES, '\x10');
    testkit::TempFolder folder;
    auto path = folder.write("huge.pcx", bytes).string();
    Picture565 got;
    EXPECT_EQ(pcx_load_picture(path.c_str(), got), 0);
    EXPECT_TRUE(got.pixels.empty());
}

TEST(Img16i, round_trip_and_file_sizes) {
    struct Case {
        int w, h;
        std::size_t size;
    } cases[] = {{1, 1, 25}, {3, 2, 35}, {640, 480, 614423}};
    for (const Case& c : cases) {
        std::vector<std::uint16_t> pixels(static_cast<std::size_t>(c.w * c.h + c.w));  // stride w+1
        for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint16_t>(i * 7919);
        std::vector<std::uint8_t> bytes = img16i_encode(pixels.data(), c.w + 1, c.w, c.h, 0, 0);
        EXPECT_EQ(bytes.size(), c.size);
        Picture565 got;
        ASSERT_EQ(img16i_decode(bytes, got), Img16iStatus::ok);
        ASSERT_EQ(got.width, c.w);
        ASSERT_EQ(got.height, c.h);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) ASSERT_EQ(got.at(x, y), pixels[y * (c.w + 1) + x]);
    }
}

TEST(Img16i, refuses_wrong_magic_bad_size_and_truncated_file) {
    std::vector<std::uint16_t> pixels = {1, 2, 3, 4, 5, 6};
    const std::vector<std::uint8_t> whole = img16i_encode(pixels.data(), 3, 3, 2, 0, 0);
    auto changed = [&](std::size_t at, std::uint8_t v) {
        std::vector<std::uint8_t> b = whole;
        b[at] = v;
        return b;
    };
    Picture565 got;
    EXPECT_EQ(img16i_decode(changed(6, '1'), got), Img16iStatus::bad_magic);
    EXPECT_EQ(img16i_decode(changed(10, 0x80), got), Img16iStatus::bad_size);  // negative width
    EXPECT_EQ(img16i_decode(changed(14, 0x7F), got), Img16iStatus::truncated);  // huge height
    for (std::size_t n = 0; n < whole.size(); ++n) {
        std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + n);
        EXPECT_NE(img16i_decode(cut, got), Img16iStatus::ok) << n;
    }
    EXPECT_TRUE(got.pixels.empty());
}

}  // namespace
