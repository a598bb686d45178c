// Widgets and screens on a display of their own: pictures made in code, pixels read back,
// and the widgets' shared state put back between tests.
#pragma once
#include <algorithm>
#include <cstdint>
#include <string>

#include "gameui/widget.h"
#include "media/surf.h"
#include "shell/le_io.h"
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

// Pixels of the rectangle (cut to the surface) that differ from a colour.
inline int count_not(pf::DdSurface* s, const pf::Rect& r, std::uint16_t colour) {
    SurfLock lock(s);
    if (!lock.ok()) return 0;
    int n = 0;
    for (int y = std::max(0, r.top); y < std::min(r.bottom, s->height()); ++y)
        for (int x = std::max(0, r.left); x < std::min(r.right, s->width()); ++x) n += lock.view().row(y)[x] != colour;
    return n;
}

// A mono 8-bit wave of 8000 samples a second lasting ms (long sounds keep their voice
// busy, so that the plays can be counted).
inline std::string silent_wav(int ms) {
    const std::int32_t data = 8 * ms;
    std::string wav = "RIFF";
    le_put_i32(wav, 36 + data);
    wav += "WAVEfmt ";
    for (std::int32_t v : {16, 0x00010001, 8000, 8000, 0x00080001}) le_put_i32(wav, v);
    wav += "data";
    le_put_i32(wav, data);
    wav += std::string(static_cast<std::size_t>(data), '\x80');
    return wav;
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

#include <memory>
#include <string>
#include <vector>

#include "gameui/gscreen.h"
#include "gameui/widget_button.h"
#include "gameui/widget_list.h"
#include "platform/file.h"

namespace uitest {

// One widget of a screen file to write: its class made ready, its file and position.
struct PlacedWidget {
    std::unique_ptr<Widget> widget;
    std::string file;
    pf::Point at;
};

// A button named name of w x h, all six images one colour.
inline PlacedWidget button(pf::DdDisplay* dd, const std::string& name, const std::string& file, pf::Point at, int w,
                           int h, std::uint16_t colour) {
    auto b = std::make_unique<ButtonWidget>();
    for (int i = 0; i < 6; ++i) b->widget_set_image_surface(i, solid(dd, w, h, colour));
    b->widget_set_name(name.c_str());
    return {std::move(b), file, at};
}

// A list named name with 16 x 16 bar images, its bar at (100, 0) and a 96 x 82 text area.
inline PlacedWidget list(pf::DdDisplay* dd, const std::string& name, const std::string& file, pf::Point at) {
    auto l = std::make_unique<ListWidget>();
    for (int i = 0; i < 6; ++i) l->widget_set_image_surface(i, solid(dd, 16, 16, static_cast<std::uint16_t>(0x300 + i)));
    l->bar_rect = {100, 0, 0, 0};
    l->length = 60;
    l->text_rect = {0, 0, 96, 82};
    l->widget_set_name(name.c_str());
    l->widget_layout(nullptr);
    return {std::move(l), file, at};
}

// Writes the widgets' files and the screen file into the folder (made as needed), the
// screen with a background of bg_w x bg_h in one colour (none when 0).
inline bool write_screen(pf::DdDisplay* dd, const std::string& folder, const std::string& file,
                         std::vector<PlacedWidget> placed, int bg_w, int bg_h, std::uint16_t bg = 0x0841) {
    if (!pf::file_is_folder(folder)) pf::file_create_folder(folder);
    GameScreen s;
    if (bg_w > 0) s.gscreen_set_background(solid(dd, bg_w, bg_h, bg));
    for (PlacedWidget& p : placed) {
        if (!p.widget->widget_save((folder + "\\" + p.file).c_str())) return false;
        s.gscreen_add_widget(std::move(p.widget), p.file.c_str(), p.at);
    }
    return s.gscreen_save((folder + "\\" + file).c_str()) == (bg_w > 0 ? 1 : 0);
}

}  // namespace uitest
