// Shared fixture of the sprite tool's tests: a display object, surfaces filled from
// pixel lists, and pixel reading through locks.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "media/fx16.h"
#include "media/surf.h"
#include "platform/ddraw.h"
#include "spritetool/st_frame.h"
#include "spritetool/st_surf.h"
#include "tests/testkit/testkit.h"

namespace sttest {

class ToolTest : public testkit::HostTest {
protected:
    void SetUp() override {
        testkit::HostTest::SetUp();
        fx16_init();
        ASSERT_EQ(pf::dd_create(pf::DdDevice::default_device, nullptr, &dd), pf::DD_OK);
        ASSERT_EQ(dd->set_cooperative_level(pf::kNoWindow, pf::DDSCL_NORMAL), pf::DD_OK);
        st_frames_init();
    }
    void TearDown() override {
        st_frames_free();
        testkit::HostTest::TearDown();
    }

    // A surface of w x h whose pixel (x, y) is seed + y * w + x.
    pf::SurfaceRef picture(int w, int h, std::uint16_t seed) {
        pf::SurfaceRef s = st_create_surface(dd.get(), w, h);
        SurfLock lock(s.get());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) lock.view().row(y)[x] = static_cast<std::uint16_t>(seed + y * w + x);
        return s;
    }
    // A surface of w x h filled with colour.
    pf::SurfaceRef filled(int w, int h, std::uint16_t colour) {
        pf::SurfaceRef s = st_create_surface(dd.get(), w, h);
        SurfLock lock(s.get());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) lock.view().row(y)[x] = colour;
        return s;
    }
    // Every pixel, rows from the top; empty for a null surface.
    static std::vector<std::uint16_t> pixels(pf::DdSurface* s) {
        std::vector<std::uint16_t> out;
        if (!s) return out;
        SurfLock lock(s);
        for (int y = 0; y < lock.view().height; ++y)
            out.insert(out.end(), lock.view().row(y), lock.view().row(y) + lock.view().width);
        return out;
    }

    pf::DisplayRef dd;
};

}  // namespace sttest
