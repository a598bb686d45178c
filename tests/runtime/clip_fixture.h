// Small clips made in code for the tests of the clip file and the clip table.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tests/media/surface_pixels.h"
#include "platform/file.h"
#include "runtime/chr.h"
#include "shell/app_state.h"
#include "tests/testkit/testkit.h"

namespace cliptest {

// A fresh host whose project folder (for the file layer and start_folder) is the test's
// temporary folder.
class ProjectTest : public testkit::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        pf::file_set_project_folder(project().string());
        pf::file_set_current_folder(project().string());
        app_fill_start_folder();
    }
};

// A w x h frame whose pixel at (x, y) is pixel_at(x, y, seed): every row tells itself.
inline std::uint16_t pixel_at(int x, int y, int seed) {
    return static_cast<std::uint16_t>(1 + y * 400 + x + seed);
}

inline ChrFrame frame(int w, int h, int seed = 0, std::string sound = "") {
    ChrFrame f;
    f.x = -(w >> 1);
    f.y = -(h >> 1);
    f.w = w;
    f.h = h;
    f.sound = std::move(sound);
    f.box = {f.x, f.y, f.x + w, f.y + h};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) f.pixels.push_back(pixel_at(x, y, seed));
    return f;
}

inline ChrClip clip(int frames, std::string link = "", int w = 4, int h = 20) {
    ChrClip c;
    c.fps = 10;
    c.step_x = 2;
    c.step_y = -1;
    c.link = std::move(link);
    c.end_mode = kChrEndRepeat;
    for (int i = 0; i < frames; ++i) c.frames.push_back(frame(w, h, i * 7));
    return c;
}

inline std::string bytes_of(const ChrClip& c) {
    const std::vector<std::uint8_t> b = chr_encode(c);
    return std::string(b.begin(), b.end());
}

using mediatest::surface_pixels;

// Rows first .. first + rows - 1 of a frame's picture.
inline std::vector<std::uint16_t> rows_of(const ChrFrame& f, int first, int rows) {
    return {f.pixels.begin() + first * f.w, f.pixels.begin() + (first + rows) * f.w};
}

}  // namespace cliptest
