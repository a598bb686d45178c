// Object frames and files made in code for the tests of the object file module and the
// object editor.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "media/dd.h"
#include "media/surf.h"
#include "platform/ddraw.h"
#include "runtime/osc.h"

namespace osctest {

// A display of its own for surfaces.
inline pf::DisplayRef display() {
    pf::DisplayRef dd;
    if (pf::dd_create(pf::DdDevice::default_device, nullptr, &dd) != pf::DD_OK) return nullptr;
    dd->set_cooperative_level(0, pf::DDSCL_NORMAL);
    return dd;
}

using PixelFn = std::function<std::uint16_t(int x, int y)>;

// A w x h surface whose pixel (x, y) is pixel(x, y).
inline pf::SurfaceRef picture(pf::DdDisplay* dd, int w, int h, const PixelFn& pixel) {
    pf::SurfaceRef s = dd_create_offscreen(dd, w, h);
    SurfLock lock(s.get());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) lock.view().row(y)[x] = pixel(x, y);
    return s;
}

// Makes frame n of frames a used rows x cols frame drawn by pixel, with default cells and
// levels.
inline void set_frame(OscFrames& frames, int n, pf::DdDisplay* dd, int rows, int cols, const PixelFn& pixel) {
    ObjFrame& f = frames.frame[static_cast<std::size_t>(n)];
    f = ObjFrame{};
    f.used = 1;
    f.rows = rows;
    f.cols = cols;
    f.width = cols * 16;
    f.height = rows * 16;
    f.cells = objattr_new_grid(rows, cols);
    objframe_default_levels(f);
    f.picture = picture(dd, f.width, f.height, pixel);
}

// Every pixel the same colour.
inline PixelFn solid(std::uint16_t c) {
    return [c](int, int) { return c; };
}

// Each tile a colour of its own: tile (column x / 16, row y / 16 from the top).
inline PixelFn tile_numbers(int cols, int base = 1) {
    return [cols, base](int x, int y) { return static_cast<std::uint16_t>(base + (y / 16) * cols + x / 16); };
}

inline std::string bytes_of(const std::vector<std::uint8_t>& b) { return std::string(b.begin(), b.end()); }

inline OscHeader header(std::uint8_t kind = kOscAnimation) {
    OscHeader h;
    h.kind = kind;
    h.anim_mode = kOscRepeat;
    h.ms_per_frame = 50;
    return h;
}

// A plain file of one frame rows x cols of one tile, for the refusal tests.
inline OscFile small_file(std::uint8_t kind, int rows = 1, int cols = 1) {
    OscFile f;
    f.header = header(kind);
    f.header.frame_count = 1;
    f.header.width = cols * 16;
    f.header.height = rows * 16;
    f.header.tile_count = 1;
    OscTile t{};
    t.fill(7);
    f.tiles.push_back(t);
    OscFileFrame fr;
    fr.rows = rows;
    fr.cols = cols;
    for (int i = 0; i < rows; ++i) fr.levels.push_back(i + 1);
    fr.cells.resize(static_cast<std::size_t>(rows * cols));
    f.frames.push_back(fr);
    f.has_move = kind == kOscAnimation;
    return f;
}

// A run-time object of one frame: rows x cols cells showing one 16 x 16 tile of one colour,
// with the rows' drawing lists, one key mode and one event for every cell.
struct RunObject {
    OscObject def;
    RunObject(pf::DdDisplay* dd, int rows, int cols, std::vector<std::int32_t> levels, std::uint16_t colour,
              std::uint8_t key = kOscKeyBlack, std::uint8_t event = kOscEventNone) {
        def.header.kind = kOscSingle;
        def.header.frame_count = 1;
        def.header.width = cols * 16;
        def.header.height = rows * 16;
        pf::SurfaceRef tile = dd_create_offscreen(dd, 16, 16);
        dd_fill_pixels(tile.get(), colour);
        def.tiles.push_back(tile);
        OscFrame f;
        f.rows = rows;
        f.cols = cols;
        f.levels = std::move(levels);
        for (int i = 0; i < rows * cols; ++i) {
            OscCell c;
            c.key_colour = key;
            c.event = event;
            c.tile = tile.get();
            f.cells.push_back(c);
        }
        def.frames.push_back(std::move(f));
    }
    OscFrame& frame() { return def.frames[0]; }
};

}  // namespace osctest
