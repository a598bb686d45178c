// Shared fixture of the sprite tests: a display, surfaces made through a counting
// CreateSurfaceFn that can be told to fail, sprite files written into the project folder,
// and pixel reading through locks.
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "media/fx16.h"
#include "platform/wnd.h"
#include "media/sprite.h"
#include "tests/media/surface_pixels.h"
#include "tests/testkit/sprite_writer.h"
#include "tests/testkit/testkit.h"

namespace sprtest {

// Surfaces made through make_surface, so tests can see which are still alive.
inline std::vector<std::weak_ptr<pf::DdSurface>>& made() {
    static std::vector<std::weak_ptr<pf::DdSurface>> list;
    return list;
}
// make_surface fails on the call with this number (1 = the next), 0 never.
inline int& fail_at() {
    static int n = 0;
    return n;
}

inline SprSurface make_surface(pf::DdDisplay* display, int w, int h) {
    if (fail_at() > 0 && --fail_at() == 0) return nullptr;
    pf::SurfaceDesc desc;
    desc.flags = pf::DDSD_CAPS | pf::DDSD_WIDTH | pf::DDSD_HEIGHT;
    desc.caps = pf::DDSCAPS_OFFSCREENPLAIN | pf::DDSCAPS_SYSTEMMEMORY;
    desc.width = w;
    desc.height = h;
    pf::SurfaceRef s;
    if (!display || display->create_surface(desc, &s) != pf::DD_OK) return nullptr;
    pf::ColorKey key{0, 0};
    s->set_color_key(pf::DDCKEY_SRCBLT, &key);
    made().push_back(s);
    return s;
}

inline int live_surfaces() {
    int n = 0;
    for (auto& w : made()) n += w.expired() ? 0 : 1;
    return n;
}

class SpriteTest : public testkit::HostTest {
protected:
    void SetUp() override {
        testkit::HostTest::SetUp();
        fx16_init();
        made().clear();
        fail_at() = 0;
        sprite_sound_hooks = sprite_sound_hooks_default();
        ASSERT_EQ(pf::dd_create(pf::DdDevice::default_device, nullptr, &dd), pf::DD_OK);
        ASSERT_EQ(dd->set_cooperative_level(pf::kNoWindow, pf::DDSCL_NORMAL), pf::DD_OK);
        spr_files_init();
        spr_set_clip_size(640, 480);
    }
    void TearDown() override {
        spr_files_free_all();
        testkit::HostTest::TearDown();
    }

    // Writes the sprite into the project folder; returns its path.
    std::string write(const std::string& name, const testkit::SprFileLayout& layout) {
        return write_bytes(name, testkit::sprite_file_bytes(layout));
    }
    std::string write_bytes(const std::string& name, const std::string& bytes) {
        std::ofstream(name, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return name;
    }
    std::int32_t load(const std::string& path) {
        std::int32_t frames = 0, speed = 0, event = 0;
        return sprite_fileload(dd.get(), path.c_str(), &frames, &speed, &event, make_surface);
    }
    // A target of w x h filled with colour.
    SprSurface target(std::int32_t w, std::int32_t h, std::uint16_t colour = 0) {
        SprSurface s = make_surface(dd.get(), w, h);
        fill(s.get(), colour);
        return s;
    }
    static void fill(pf::DdSurface* s, std::uint16_t colour) {
        SurfLock lock(s);
        for (int y = 0; y < lock.view().height; ++y)
            for (int x = 0; x < lock.view().width; ++x) lock.view().row(y)[x] = colour;
    }
    static std::uint16_t pixel(pf::DdSurface* s, int x, int y) {
        SurfLock lock(s);
        return lock.ok() ? lock.view().row(y)[x] : 0xDEAD;
    }
    // Every pixel, rows from the top.
    static std::vector<std::uint16_t> pixels(pf::DdSurface* s) { return mediatest::surface_pixels(s); }

    pf::DisplayRef dd;
};

}  // namespace sprtest
