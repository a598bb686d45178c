// A test with the field tables ready: a display for the tile surfaces, an empty grid
// with its blank tile, default hooks and size; everything is put back afterwards.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "media/surf.h"
#include "runtime/field.h"
#include "runtime/fobj.h"
#include "runtime/maded_grid.h"
#include "runtime/objpanel.h"
#include "runtime/osc.h"
#include "tests/testkit/testkit.h"

namespace rttest {

// 256 pixels of one colour, or with a mark in the first pixel.
inline std::array<std::uint16_t, kTilePixels> tile_pixels(std::uint16_t fill, std::uint16_t first) {
    std::array<std::uint16_t, kTilePixels> p{};
    p.fill(fill);
    p[0] = first;
    return p;
}
inline std::array<std::uint16_t, kTilePixels> tile_pixels(std::uint16_t fill) { return tile_pixels(fill, fill); }

// Makes placement slot a used placement of def at (x, y) with the keyword; a definition
// gives it its start (the position) and step.
inline FieldObject& place_object(int slot, OscObject* def, int x, int y, const std::string& keyword = "") {
    FieldObject& o = fobj_table[slot];
    o.used = 1;
    o.def = def;
    o.x = o.start_x = x;
    o.y = o.start_y = y;
    o.keyword = keyword;
    if (def) {
        o.step_x = def->step_x;
        o.step_y = def->step_y;
    }
    return o;
}

class FieldTest : public testkit::HostTest {
protected:
    void SetUp() override {
        testkit::HostTest::SetUp();
        field_hooks_reset();
        fsize_set(kFieldMinWidth, kFieldMinHeight);
        field_set_ddraw(surf_create_dd(pf::kNoWindow));
        ASSERT_NE(field_get_ddraw(), nullptr);
        maded_grid_init();
        field_model = FieldModel{};
        fobj_reset_all();
    }
    void TearDown() override {
        objpanel_clear();
        fobj_reset_all();
        field_model = FieldModel{};
        maded_grid_free();
        field_set_ddraw(nullptr);
        field_hooks_reset();
        fsize_set(kFieldMinWidth, kFieldMinHeight);
        testkit::HostTest::TearDown();
    }
};

}  // namespace rttest
