// Draws the authoring program's own pictures and writes them as resources/bitmaps/N.png:
// the splash (304) and the about dialog's banner (242). The toolbars' strips are
// shell/toolbar_art's, written by toolbar_bitmaps (a .png here would hide them).
//   make_shell_pictures [OUTPUT_FOLDER]      (default: the source tree's resources/bitmaps)
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/ddraw.h"
#include "platform/gdi.h"
#include "platform/host.h"
#include "platform/png.h"

namespace {

using pf::ColorRef;
using pf::rgb;

constexpr ColorRef kTransparent = rgb(0xC0, 0xC0, 0xC0);
constexpr int kImage = 20;

pf::DisplayRef display;

pf::SurfaceRef make_surface(int w, int h) {
    pf::SurfaceDesc desc;
    desc.flags = pf::DDSD_CAPS | pf::DDSD_WIDTH | pf::DDSD_HEIGHT;
    desc.caps = pf::DDSCAPS_OFFSCREENPLAIN | pf::DDSCAPS_SYSTEMMEMORY;
    desc.width = w;
    desc.height = h;
    pf::SurfaceRef s;
    display->create_surface(desc, &s);
    return s;
}

pf::FontRef font(int height, int weight) {
    pf::LogFont lf;
    lf.height = -height;
    lf.weight = weight;
    pf::logfont_set_face(&lf, "굴림");
    return pf::gdi_create_font(lf);
}

ColorRef mix(ColorRef a, ColorRef b, double t) {
    auto ch = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return rgb(ch(pf::colorref_r(a), pf::colorref_r(b)), ch(pf::colorref_g(a), pf::colorref_g(b)),
               ch(pf::colorref_b(a), pf::colorref_b(b)));
}

void vertical_gradient(pf::Dc& dc, pf::Rect r, ColorRef top, ColorRef bottom) {
    for (int y = r.top; y < r.bottom; ++y)
        dc.fill_rect(pf::Rect{r.left, y, r.right, y + 1}, mix(top, bottom, double(y - r.top) / (r.height() - 1)));
}

void centred_text(pf::Dc& dc, const pf::FontRef& f, int cx, int y, const char* text, ColorRef colour) {
    dc.select_font(f);
    pf::Size size;
    dc.get_text_extent(text, -1, &size);
    dc.set_bk_mode(pf::TRANSPARENT);
    dc.set_text_color(colour);
    dc.text_out(cx - size.cx / 2, y, text);
}

void shadowed_text(pf::Dc& dc, const pf::FontRef& f, int cx, int y, const char* text, ColorRef colour) {
    centred_text(dc, f, cx + 2, y + 2, text, rgb(10, 20, 40));
    centred_text(dc, f, cx, y, text, colour);
}

bool save(pf::DdSurface& s, const std::string& folder, int id) {
    const std::string path = folder + "/" + std::to_string(id) + ".png";
    const bool ok = pf::png_save_surface(path, s);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", path.c_str());
    return ok;
}

// ---- splash and banner ------------------------------------------------------------------
void draw_hills(pf::Dc& dc, int width, int height, int base, double amplitude, double period, double phase,
                ColorRef colour) {
    for (int x = 0; x < width; ++x) {
        const int top = base - static_cast<int>(amplitude * (1 + std::sin(x / period + phase)));
        dc.fill_rect(pf::Rect{x, top, x + 1, height}, colour);
    }
}

void draw_stars(pf::Dc& dc, int width, int height, unsigned seed) {
    for (int i = 0; i < 40; ++i) {
        seed = seed * 1103515245u + 12345u;
        const int x = static_cast<int>((seed >> 8) % static_cast<unsigned>(width));
        seed = seed * 1103515245u + 12345u;
        const int y = static_cast<int>((seed >> 8) % static_cast<unsigned>(height));
        dc.set_pixel(x, y, rgb(255, 255, 230));
        if (i % 5 == 0) {
            dc.set_pixel(x + 1, y, rgb(200, 200, 180));
            dc.set_pixel(x, y + 1, rgb(200, 200, 180));
        }
    }
}

bool draw_splash(const std::string& folder) {
    constexpr int w = 400, h = 260;
    pf::SurfaceRef s = make_surface(w, h);
    pf::DcRef dc;
    if (!s || pf::dd_get_dc(*s, &dc) != pf::DD_OK) return false;
    vertical_gradient(*dc, pf::Rect{0, 0, w, h}, rgb(12, 18, 60), rgb(70, 110, 170));
    draw_stars(*dc, w, 120, 7);
    draw_hills(*dc, w, h, 200, 18, 45.0, 0.7, rgb(40, 70, 90));
    draw_hills(*dc, w, h, 225, 12, 28.0, 2.1, rgb(25, 50, 50));
    shadowed_text(*dc, font(44, pf::FW_BOLD), w / 2, 52, "Quorvane", rgb(255, 220, 120));
    shadowed_text(*dc, font(16, pf::FW_BOLD), w / 2, 108, "Ver 1.2", rgb(230, 240, 255));
    shadowed_text(*dc, font(15, 400), w / 2, 140, "롤플레잉 게임 저작 도구", rgb(230, 240, 255));
    centred_text(*dc, font(12, 400), w / 2, 236, "화면을 누르면 닫힙니다", rgb(190, 210, 200));
    dc->frame_rect(pf::Rect{0, 0, w, h}, rgb(200, 170, 90));
    dc->frame_rect(pf::Rect{3, 3, w - 3, h - 3}, rgb(120, 100, 60));
    pf::dd_release_dc(*s, dc);
    return save(*s, folder, 304);
}

bool draw_banner(const std::string& folder) {
    constexpr int w = 360, h = 120;
    pf::SurfaceRef s = make_surface(w, h);
    pf::DcRef dc;
    if (!s || pf::dd_get_dc(*s, &dc) != pf::DD_OK) return false;
    vertical_gradient(*dc, pf::Rect{0, 0, w, h}, rgb(120, 170, 230), rgb(230, 220, 190));
    draw_hills(*dc, w, h, 85, 14, 38.0, 1.3, rgb(90, 140, 90));
    draw_hills(*dc, w, h, 102, 9, 21.0, 0.2, rgb(60, 110, 60));
    shadowed_text(*dc, font(28, pf::FW_BOLD), w / 2, 16, "Quorvane", rgb(255, 240, 180));
    pf::dd_release_dc(*s, dc);
    return save(*s, folder, 242);
}

}  // namespace

int main(int argc, char** argv) {
    std::string folder = argc > 1 ? argv[1] : std::string(QV_RESOURCE_DIR) + "/bitmaps";
    pf::host_install_headless();
    if (pf::dd_create(pf::DdDevice::default_device, nullptr, &display) != pf::DD_OK) return 1;
    display->set_cooperative_level(pf::kNoWindow, pf::DDSCL_NORMAL);
    const bool ok = draw_splash(folder) && draw_banner(folder);
    return ok ? 0 : 1;
}
