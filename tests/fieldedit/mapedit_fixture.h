// A project folder with the map editors' templates, pictures made in code and the .MAP
// and PCX files the tests write.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fieldedit/mapsrc.h"
#include "platform/restpl.h"
#include "platform/wnd.h"
#include "tests/runtime/clip_fixture.h"
#include "tests/testkit/sprite_writer.h"
#include "tests/testkit/ui.h"

namespace maptest {

// A 24-bit BMP of w x h whose pixel (x, y) has colour rgb(x, y).
inline std::string bmp(int w, int h, std::array<std::uint8_t, 3> (*rgb)(int x, int y)) {
    testkit::BmpPicture b;
    b.width = w;
    b.height = h;
    b.bits = 24;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b.rgb.push_back(rgb(x, y));
    return testkit::bmp_file_bytes(b);
}

// Every 16 x 16 block of its own colour: block column j, row i gives (8 j + 8, 8 i + 8, 40).
inline std::array<std::uint8_t, 3> block_colours(int x, int y) {
    return {static_cast<std::uint8_t>(8 * (x / 16) + 8), static_cast<std::uint8_t>(8 * (y / 16) + 8), 40};
}

// An 8-bit PCX of w x h whose pixel (x, y) is index(x, y); palette entry i is (8 i, 255 - 8 i, 24 i), low bytes.
inline std::string pcx(int w, int h, int (*index)(int x, int y)) {
    std::string b(128, '\0');
    b[0] = 10;
    b[1] = 5;
    b[2] = 1;
    b[3] = 8;
    auto put16 = [&](int at, int v) {
        b[static_cast<std::size_t>(at)] = static_cast<char>(v & 0xFF);
        b[static_cast<std::size_t>(at + 1)] = static_cast<char>((v >> 8) & 0xFF);
    };
    put16(8, w - 1);
    put16(10, h - 1);
    b[65] = 1;
    put16(66, w);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            b.push_back(static_cast<char>(0xC1));
            b.push_back(static_cast<char>(index(x, y)));
        }
    b.push_back(0x0C);
    for (int i = 0; i < 256; ++i) {
        b.push_back(static_cast<char>((8 * i) & 0xFF));
        b.push_back(static_cast<char>((255 - 8 * i) & 0xFF));
        b.push_back(static_cast<char>((24 * i) & 0xFF));
    }
    return b;
}

// The map source window open on a fresh sheet, templates loaded.
class MapTest : public cliptest::ProjectTest {
protected:
    void SetUp() override {
        ProjectTest::SetUp();
        if (!pf::res_menu(kMapsrcMenu) || !pf::res_dialog(kMapsrcDialog)) {
            std::string error;
            pf::res_clear();
            ASSERT_TRUE(pf::res_load_folder(QV_RESOURCE_DIR, &error)) << error;
        }
        mapsrc_open();
        ASSERT_TRUE(mapsrc_get_hwnd());
        testkit::pump();
    }
    void TearDown() override {
        mapsrc_set_changed(0);
        if (const pf::Hwnd w = mapsrc_get_hwnd()) pf::send_message(w, pf::WM_CLOSE, 0, 0);
        testkit::pump();
        HostTest::TearDown();
    }
    MapSrcState& s() { return mapsrc_state(); }
    std::string path(const std::string& name) { return (project() / name).string(); }
    void write(const std::string& name, const std::string& bytes) {
        std::ofstream(project() / name, std::ios::binary) << bytes;
    }
    std::string read(const std::string& name) {
        std::ifstream in(project() / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // A tile whose every pixel is v.
    static MapTile tile(std::uint16_t v) {
        MapTile t;
        t.fill(v);
        return t;
    }
    // Drags the band from sheet cell (r0, c0) to (r1, c1).
    void drag(int r0, int c0, int r1, int c1) {
        mapsrc_band_press(c0 * 16 + 3, r0 * 16 + 3);
        mapsrc_band_move(c1 * 16 + 3, r1 * 16 + 3);
        mapsrc_band_release();
    }
};

}  // namespace maptest
