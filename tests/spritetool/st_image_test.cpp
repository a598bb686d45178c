// The tool's picture readers: LZSS of "I1.1" pictures, .16i, BMP and PCX files (those of
// ImageMagick's convert and hand-made damaged ones) and the file types.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "spritetool/st_image.h"
#include "spritetool/st_lzss.h"
#include "tests/spritetool/st_fixture.h"
#include "tests/testkit/sprite_writer.h"

namespace {

using sttest::ToolTest;

// A packed stream made of tokens: a literal byte, or a reference (12-bit position, length).
struct Token {
    bool literal;
    int value;   // the byte, or the position p
    int length;  // 3..18 for a reference
};
Token lit(int b) { return {true, b, 0}; }
Token ref(int p, int n) { return {false, p, n}; }

std::vector<std::uint8_t> pack(const std::vector<Token>& tokens) {
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i < tokens.size(); i += 8) {
        const std::size_t flag_at = out.size();
        out.push_back(0);
        for (std::size_t k = 0; k < 8 && i + k < tokens.size(); ++k) {
            const Token& t = tokens[i + k];
            if (t.literal) {
                out[flag_at] |= static_cast<std::uint8_t>(0x80 >> k);
                out.push_back(static_cast<std::uint8_t>(t.value));
            } else {
                out.push_back(static_cast<std::uint8_t>(t.value >> 4));
                out.push_back(static_cast<std::uint8_t>(((t.value & 15) << 4) | (t.length - 3)));
            }
        }
    }
    return out;
}

// n literals of a pattern that never repeats within a block.
std::vector<Token> literals(int from, int n) {
    std::vector<Token> t;
    for (int i = from; i < from + n; ++i) t.push_back(lit((i * 7 + i / 251) & 0xFF));
    return t;
}
std::vector<std::uint8_t> literal_bytes(int from, int n) {
    std::vector<std::uint8_t> b;
    for (const Token& t : literals(from, n)) b.push_back(static_cast<std::uint8_t>(t.value));
    return b;
}
std::vector<Token> operator+(std::vector<Token> a, const std::vector<Token>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
std::vector<std::uint8_t> operator+(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// The bytes at [at, at + n) of v.
std::vector<std::uint8_t> part(const std::vector<std::uint8_t>& v, int at, int n) {
    return std::vector<std::uint8_t>(v.begin() + at, v.begin() + at + n);
}

TEST(StLzss, decodes_table_of_cases) {
    const std::vector<std::uint8_t> head = literal_bytes(0, 4100);
    const std::vector<std::uint8_t> long_head = literal_bytes(0, 4300);
    struct Case {
        const char* name;
        std::vector<Token> tokens;
        std::size_t out_size;
        int result;
        std::vector<std::uint8_t> want;  // the first result bytes
    };
    const std::vector<std::uint8_t> abc = {'a', 'b', 'c'};
    const Case cases[] = {
        {"literals", {lit('a'), lit('b'), lit('c')}, 3, 3, abc},
        {"overlapping run", {lit('a'), lit('b'), ref(0, 7)}, 9, 9, {'a', 'b', 'a', 'b', 'a', 'b', 'a', 'b', 'a'}},
        {"stops at the expected length", {lit('a'), ref(0, 18), lit('z')}, 5, 5, {'a', 'a', 'a', 'a', 'a'}},
        {"packed ends early", {lit('a'), lit('b')}, 6, 2, {'a', 'b'}},
        // Previous reference started below 4096: position 4000 at output 4100 is 4000 itself.
        {"block boundary", literals(0, 10) + std::vector<Token>{ref(0, 3)} + literals(13, 4087) +
                                std::vector<Token>{ref(4000, 3)},
         4103, 4103, part(head, 0, 10) + part(head, 0, 3) + part(head, 13, 4087)},
        // Previous reference started at 4200 (block 4096): 4000 + 4096 lies ahead, so 4000.
        {"next block wraps back", literals(0, 4200) + std::vector<Token>{ref(5, 3)} + literals(4203, 97) +
                                      std::vector<Token>{ref(4000, 4), ref(150, 3)},
         4307, 4307, {}},
        {"reference before the start", {lit('a'), ref(10, 3)}, 4, -1, {'a'}},
        {"reference to the current position", {lit('a'), lit('b'), ref(2, 3)}, 5, -1, {'a', 'b'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> out(c.out_size, 0xEE);
        const std::vector<std::uint8_t> packed = pack(c.tokens);
        ASSERT_EQ(st_lzss_decode(out, packed), c.result);
        ASSERT_LE(c.want.size(), out.size());
        EXPECT_EQ(part(out, 0, static_cast<int>(c.want.size())), c.want);
        if (std::string(c.name) == "block boundary") {
            // Output 4100..4102 copies 4000..4002, already written as literals.
            EXPECT_EQ(part(out, 4100, 3), part(out, 4000, 3));
            EXPECT_EQ(part(out, 4000, 3), part(head, 4000, 3));
        }
        if (std::string(c.name) == "next block wraps back") {
            EXPECT_EQ(part(out, 4200, 3), part(long_head, 4101, 3));  // 5 + 4096: a block behind lies ahead
            EXPECT_EQ(part(out, 4300, 4), part(long_head, 4000, 4));
            EXPECT_EQ(part(out, 4304, 3), part(out, 4246, 3));  // 4096 + 150, inside the written output
        }
    }
}

// ---- files

void write_file(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(name, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// An "I1.1" file of width x height whose rows (of the width rounded up to 4) are given.
std::vector<std::uint8_t> file_16i(int width, int height, const std::vector<std::uint16_t>& rows, bool cut = false) {
    std::vector<std::uint8_t> h(256, 0);
    std::memcpy(h.data(), "I1.1", 4);
    h[12] = static_cast<std::uint8_t>(width);
    h[13] = static_cast<std::uint8_t>(width >> 8);
    h[14] = static_cast<std::uint8_t>(height);
    h[15] = static_cast<std::uint8_t>(height >> 8);
    std::vector<Token> tokens;
    for (std::uint16_t p : rows) {
        tokens.push_back(lit(p & 0xFF));
        tokens.push_back(lit(p >> 8));
    }
    if (cut) tokens.resize(tokens.size() / 2);
    const std::vector<std::uint8_t> packed = pack(tokens);
    const std::uint32_t n = static_cast<std::uint32_t>(packed.size());
    for (int i = 0; i < 4; ++i) h.push_back(static_cast<std::uint8_t>(n >> (8 * i)));
    return h + packed;
}

TEST_F(ToolTest, reads_16i_rows_of_rounded_width) {
    std::vector<std::uint16_t> rows;
    for (int i = 0; i < 16; ++i) rows.push_back(static_cast<std::uint16_t>(0x1000 + i));  // 8 x 2 stored
    write_file("a.16i", file_16i(5, 2, rows));
    pf::SurfaceRef s = st_load_image(dd.get(), "a.16i");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->width(), 5);
    EXPECT_EQ(s->height(), 2);
    EXPECT_EQ(pixels(s.get()), (std::vector<std::uint16_t>{0x1000, 0x1001, 0x1002, 0x1003, 0x1004, 0x1008, 0x1009,
                                                            0x100A, 0x100B, 0x100C}));
    pf::ColorKey key{1, 1};
    EXPECT_EQ(s->get_color_key(pf::DDCKEY_SRCBLT, &key), pf::DD_OK);
    EXPECT_EQ(key.high, 0u);

    // Refusals: cut packed data, a wrong magic, a packed length past the file.
    write_file("cut.16i", file_16i(5, 2, rows, true));
    EXPECT_FALSE(st_read_16i(dd.get(), "cut.16i"));
    std::vector<std::uint8_t> bad = file_16i(5, 2, rows);
    bad[0] = 'X';
    write_file("magic.16i", bad);
    EXPECT_FALSE(st_read_16i(dd.get(), "magic.16i"));
    std::vector<std::uint8_t> longer = file_16i(5, 2, rows);
    longer[259] = 0x7F;
    write_file("long.16i", longer);
    EXPECT_FALSE(st_read_16i(dd.get(), "long.16i"));
    EXPECT_FALSE(st_read_16i(dd.get(), "missing.16i"));
    // A size no packed data of this length can fill is refused before anything is held.
    write_file("huge.16i", file_16i(65535, 65535, rows));
    EXPECT_FALSE(st_read_16i(dd.get(), "huge.16i"));
}

bool have_convert() { return std::system("convert -version >/dev/null 2>&1") == 0; }
bool convert(const std::string& args) { return std::system(("convert " + args + " >/dev/null 2>&1").c_str()) == 0; }

// The 565 pixels ImageMagick itself sees in a picture file.
std::vector<std::uint16_t> reference_pixels(const std::string& file) {
    EXPECT_TRUE(convert(file + " -depth 8 rgb:" + file + ".rgb"));
    const std::string rgb = read_file(file + ".rgb");
    std::vector<std::uint16_t> out;
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
        out.push_back(st_rgb565(static_cast<std::uint8_t>(rgb[i]), static_cast<std::uint8_t>(rgb[i + 1]),
                                static_cast<std::uint8_t>(rgb[i + 2])));
    return out;
}

constexpr const char* kManyColours =
    "-size 7x5 xc: -channel R -fx 'i/6' -channel G -fx 'j/4' -channel B -fx '(i*j)/24' +channel";

TEST_F(ToolTest, reads_bmp_and_pcx_written_by_convert) {
    if (!have_convert()) GTEST_SKIP() << "ImageMagick is not installed";
    struct Case {
        const char* file;
        std::string args;
        int width, height;
    };
    const Case cases[] = {
        {"p8.bmp", std::string(kManyColours) + " -type Palette -compress None BMP3:p8.bmp", 7, 5},
        {"t24.bmp", std::string(kManyColours) + " -type TrueColor BMP3:t24.bmp", 7, 5},
        {"odd24.bmp", "-size 5x3 gradient:yellow-navy -type TrueColor BMP3:odd24.bmp", 5, 3},
        {"odd8.bmp",
         "-size 3x7 xc: -channel R -fx 'i/2' -channel G -fx 'j/6' -channel B -fx '(i+j)/8' +channel "
         "-type Palette -compress None BMP3:odd8.bmp",
         3, 7},
        {"p8.pcx", std::string(kManyColours) + " -type Palette PCX:p8.pcx", 7, 5},
        {"odd8.pcx", "-size 5x4 gradient:red-blue -colors 9 -type Palette PCX:odd8.pcx", 5, 4},
        {"t24.pcx", std::string(kManyColours) + " -type TrueColor PCX:t24.pcx", 7, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_TRUE(convert(c.args));
        pf::SurfaceRef s = st_load_image(dd.get(), c.file);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->width(), c.width);
        EXPECT_EQ(s->height(), c.height);
        EXPECT_EQ(pixels(s.get()), reference_pixels(c.file));
    }
}

std::vector<std::uint8_t> bytes_of(const std::string& s) { return std::vector<std::uint8_t>(s.begin(), s.end()); }

TEST_F(ToolTest, bmp_refusals_and_large_palettes_stay_in_bounds) {
    testkit::BmpPicture p8;
    p8.width = 3;
    p8.height = 2;
    p8.indices = {0, 1, 2, 2, 1, 0};
    p8.palette = {{255, 0, 0}, {0, 255, 0}, {3, 3, 3}};
    std::vector<std::uint8_t> good = bytes_of(testkit::bmp_file_bytes(p8));
    write_file("p.bmp", good);
    pf::SurfaceRef s = st_read_bmp(dd.get(), "p.bmp");
    ASSERT_TRUE(s);
    EXPECT_EQ(pixels(s.get()), (std::vector<std::uint16_t>{0xF800, 0x07E0, 0, 0, 0x07E0, 0xF800}));  // 3,3,3 is 0

    // 300 stored entries: the rows follow all of them, the index table keeps 256.
    testkit::BmpPicture big = p8;
    big.palette.resize(300, {0, 0, 255});
    big.indices = {255, 1, 0, 0, 0, 0};
    write_file("big.bmp", bytes_of(testkit::bmp_file_bytes(big)));
    s = st_read_bmp(dd.get(), "big.bmp");
    ASSERT_TRUE(s);
    EXPECT_EQ(st_get_pixel(s.get(), 0, 0), 0x001F);
    EXPECT_EQ(st_get_pixel(s.get(), 1, 0), 0x07E0);

    struct Case {
        const char* name;
        std::size_t at;     // byte changed (or the file cut there when value < 0)
        int value;
    };
    const Case bad[] = {
        {"not BM", 0, 'X'},         {"info size", 14, 12},      {"four bits", 28, 4},
        {"compressed", 30, 1},      {"top-down", 25, 0xFF},     {"colour count past the file", 49, 0x7F},
        {"rows cut short", 70, -1},
    };
    for (const Case& c : bad) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> b = good;
        if (c.value < 0)
            b.resize(c.at);
        else
            b[c.at] = static_cast<std::uint8_t>(c.value);
        write_file("bad.bmp", b);
        EXPECT_FALSE(st_read_bmp(dd.get(), "bad.bmp"));
    }
}

// A PCX header of width x height with planes of 8 bits and the given scanline bytes.
std::vector<std::uint8_t> pcx_header(int width, int height, int planes, int bpl, int bits = 8) {
    std::vector<std::uint8_t> h(128, 0);
    h[0] = 10;
    h[2] = 1;
    h[3] = static_cast<std::uint8_t>(bits);
    h[8] = static_cast<std::uint8_t>(width - 1);
    h[10] = static_cast<std::uint8_t>(height - 1);
    h[65] = static_cast<std::uint8_t>(planes);
    h[66] = static_cast<std::uint8_t>(bpl);
    return h;
}
std::vector<std::uint8_t> grey_palette() {
    std::vector<std::uint8_t> p{12};
    for (int i = 0; i < 256; ++i) p.insert(p.end(), {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i)});
    return p;
}

TEST_F(ToolTest, pcx_runs_stop_at_scanline_and_picture_end) {
    // Width 5 with 6 bytes a line: the sixth byte is ignored; the first run of 63 is cut at
    // the end of the first line, the last one at the end of the picture.
    const std::vector<std::uint8_t> body = {0xFF, 200, 10, 20, 30, 40, 50, 99, 0xFF, 100};
    write_file("r.pcx", pcx_header(5, 3, 1, 6) + body + grey_palette());
    pf::SurfaceRef s = st_read_pcx(dd.get(), "r.pcx");
    ASSERT_TRUE(s);
    const std::uint16_t g200 = st_rgb565(200, 200, 200), g100 = st_rgb565(100, 100, 100);
    EXPECT_EQ(pixels(s.get()), (std::vector<std::uint16_t>{g200, g200, g200, g200, g200,
                                                            st_rgb565(10, 10, 10), st_rgb565(20, 20, 20),
                                                            st_rgb565(30, 30, 30), st_rgb565(40, 40, 40),
                                                            st_rgb565(50, 50, 50), g100, g100, g100, g100, g100}));
    std::vector<std::uint8_t> out(8, 0);
    EXPECT_EQ(st_pcx_unpack(std::vector<std::uint8_t>{0xFF, 7}, out, 3), 3u);
    EXPECT_EQ(out, (std::vector<std::uint8_t>{7, 7, 7, 0, 0, 0, 0, 0}));

    // Refused: four bits a pixel, a scanline narrower than the width, no room for a palette.
    write_file("b4.pcx", pcx_header(5, 3, 1, 6, 4) + body + grey_palette());
    EXPECT_FALSE(st_read_pcx(dd.get(), "b4.pcx"));
    write_file("narrow.pcx", pcx_header(5, 3, 1, 4) + body + grey_palette());
    EXPECT_FALSE(st_read_pcx(dd.get(), "narrow.pcx"));
    write_file("short.pcx", pcx_header(5, 3, 1, 6) + body);
    EXPECT_FALSE(st_read_pcx(dd.get(), "short.pcx"));
    std::vector<std::uint8_t> huge = pcx_header(1, 1, 3, 255);
    huge[8] = 0x7F;  // 128 x 30000 claimed by a body of three bytes, 65535 bytes a plane line
    huge[10] = 0x2F;
    huge[11] = 0x75;
    huge[66] = 0xFF;
    huge[67] = 0xFF;
    write_file("huge.pcx", huge + std::vector<std::uint8_t>{0xC2, 5, 6});
    EXPECT_FALSE(st_read_pcx(dd.get(), "huge.pcx"));
    // Three planes need no palette; a body that ends early leaves the rest 0.
    write_file("t.pcx", pcx_header(2, 1, 3, 2) + std::vector<std::uint8_t>{190, 0, 0, 190});
    s = st_read_pcx(dd.get(), "t.pcx");
    ASSERT_TRUE(s);
    EXPECT_EQ(pixels(s.get()), (std::vector<std::uint16_t>{st_rgb565(190, 0, 0), st_rgb565(0, 190, 0)}));
}

TEST(StFileType, by_last_four_characters) {
    struct Case {
        const char* path;
        int type;
    };
    for (const Case& c : {Case{"a.PcX", 0}, Case{"b.bmp", 1}, Case{"dir\\c.16I", 2}, Case{"x.gcu", 3},
                          Case{"x.mne", 4}, Case{"x.MNU", 5}, Case{"x.spr", 6}, Case{"x.png", -1},
                          Case{".bm", -1}, Case{"", -1}}) {
        EXPECT_EQ(st_file_type(c.path), c.type) << c.path;
    }
    EXPECT_EQ(st_file_type(nullptr), -1);
}

}  // namespace
