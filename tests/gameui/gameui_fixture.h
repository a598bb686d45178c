// Widgets and screens on a display of their own: pictures made in code, pixels read back,
// and the widgets' shared state put back between tests.
#pragma once
#include <cstdint>

#include "gameui/widget.h"
#include "media/surf.h"
#include "tests/testkit/testkit.h"

namespace uitest {

// A surface of w x h pixels all of one 565 colour.
inline pf::SurfaceRef solid(pf::DdDisplay* dd, int w, int h, std::uint16_t colour) {
    pf::SurfaceRef s = surf_create_cleared(dd, w, h);
    if (SurfLock lock(s.get()); lock.ok())
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) lock.view().row(y)[x] = colour;
    return s;
}

inline std::uint16_t pixel(pf::DdSurface* s, int x, int y) {
    SurfLock lock(s);
    return lock.ok() ? lock.view().row(y)[x] : 0xDEAD;
}

// A mouse record at (x, y) with a button code (0 none, 1 down, 2 up, 3 double).
inline MouseInput at(std::int32_t x, std::int32_t y, std::int32_t code = 0) { return MouseInput{x, y, code, 0, 0}; }

class UiTest : public testkit::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        widget_module_reset();
        dd = surf_create_dd(pf::kNoWindow);
        ASSERT_TRUE(dd);
    }
    void TearDown() override {
        widget_module_reset();
        dd.reset();
        HostTest::TearDown();
    }
    // Gives the widget image i of w x h in one colour.
    void image(Widget& widget, int i, int w, int h, std::uint16_t colour = 0x1234) {
        ASSERT_EQ(widget.widget_set_image_surface(i, solid(dd.get(), w, h, colour)), 1);
    }
    pf::DisplayRef dd;
};

}  // namespace uitest
