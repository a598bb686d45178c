#include "fieldedit/mappaint.h"

#include <algorithm>

#include "fieldedit/mapsrc.h"
#include "media/dd.h"
#include "media/msg.h"
#include "media/pixels16.h"
#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/msg.h"
#include "platform/msgbox.h"
#include "platform/wnd.h"
#include "shell/edu.h"

namespace {

MapPaintState& P() { return mappaint_state(); }

pf::Rect on_screen(const pf::Rect& r) {
    const pf::Rect w = pf::get_window_rect(P().dialog);
    return {w.left + r.left, w.top + r.top, w.left + r.right, w.top + r.bottom};
}

void blit(pf::DdSurface* src, const pf::Rect& area) {
    if (!P().primary || !src) return;
    const pf::Rect dst = on_screen(area);
    edu_blt_fixed(P().primary.get(), &dst, src, nullptr);
}

void fill_tile_surface() {
    Pixels16 v;
    if (!P().tile_surface || !dd_surface_view(P().tile_surface.get(), v)) return;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) v.row(y)[x] = P().tile[static_cast<std::size_t>(y * 16 + x)];
}

void fill_palette() {
    Pixels16 v;
    if (!P().palette || !dd_surface_view(P().palette.get(), v)) return;
    for (int r = 0; r < 64; ++r)
        for (int c = 0; c < 32; ++c) v.row(r)[c] = mappaint_palette_entry(r, c);
}

void fill_strip() {
    Pixels16 v;
    if (!P().strip || !dd_surface_view(P().strip.get(), v)) return;
    for (int y = 0; y < 224; ++y)
        for (int x = 0; x < 20; ++x) v.row(y)[x] = mappaint_strip_band(y / 7);
}

void fill_swatches() {
    if (P().left_swatch) dd_fill_pixels(P().left_swatch.get(), P().left);
    if (P().right_swatch) dd_fill_pixels(P().right_swatch.get(), P().right);
    if (P().picked_swatch) dd_fill_pixels(P().picked_swatch.get(), P().picked);
}

void paint_all() {
    if (!P().dialog) return;
    blit(P().tile_surface.get(), kMapPaintTileView);
    blit(P().palette.get(), kMapPaintPaletteView);
    blit(P().strip.get(), kMapPaintStripView);
    blit(P().left_swatch.get(), kMapPaintLeftSwatch);
    blit(P().right_swatch.get(), kMapPaintRightSwatch);
    blit(P().picked_swatch.get(), kMapPaintPickedSwatch);
}

void init(pf::Hwnd d) {
    MapPaintState& p = P();
    p.dialog = d;
    p.pick_mode = 0;
    p.chosen = -1;
    p.dd = dd_create(d);
    p.primary = p.dd ? dd_create_primary(p.dd.get()) : nullptr;
    p.clipper = p.primary ? dd_create_clipper(d, p.dd.get(), p.primary.get()) : nullptr;
    if (p.clipper) {
        p.tile_surface = dd_create_offscreen(p.dd.get(), 16, 16);
        p.palette = dd_create_offscreen(p.dd.get(), 32, 64);
        p.picked_swatch = dd_create_offscreen(p.dd.get(), 60, 32);
        p.left_swatch = dd_create_offscreen(p.dd.get(), 60, 32);
        p.right_swatch = dd_create_offscreen(p.dd.get(), 60, 32);
        p.strip = dd_create_offscreen(p.dd.get(), 20, 224);
    }
    std::copy(p.source, p.source + 256, p.tile.begin());
    fill_tile_surface();
    fill_palette();
    fill_strip();
    fill_swatches();
    pf::send_message(d, pf::WM_PAINT, 0, 0);
}

void release() {
    MapPaintState& p = P();
    p.tile_surface.reset();
    p.palette.reset();
    p.strip.reset();
    p.left_swatch.reset();
    p.right_swatch.reset();
    p.picked_swatch.reset();
    p.clipper.reset();
    p.primary.reset();
    p.dd.reset();
}

pf::Point screen_point(pf::Hwnd d, pf::Lparam lp) {
    return pf::client_to_screen(d, {pf::lparam_x(lp), pf::lparam_y(lp)});
}

// The colour on the screen under a screen point.
std::uint16_t screen_colour(pf::Point s) {
    const std::vector<std::uint16_t> screen = pf::read_screen();
    const pf::Point size = pf::screen_size();
    if (s.x < 0 || s.y < 0 || s.x >= size.x || s.y >= size.y) return 0;
    return screen[static_cast<std::size_t>(s.y) * static_cast<std::size_t>(size.x) + static_cast<std::size_t>(s.x)];
}

void take_colour(std::uint16_t& into, pf::DdSurface* swatch, const pf::Rect& area) {
    into = P().picked;
    if (swatch) dd_fill_pixels(swatch, into);
    blit(swatch, area);
    P().pick_mode = 0;
}

std::intptr_t dlg_proc(pf::Hwnd d, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp) {
    MapPaintState& p = P();
    switch (msg) {
        case pf::WM_INITDIALOG: init(d); return 1;
        case pf::WM_PAINT:
            if (p.dialog == d) paint_all();
            pf::validate_window(d);
            return 1;
        case pf::WM_COMMAND:
            if (pf::loword(wp) == kMapPaintPick) p.pick_mode = 1;
            else if (pf::loword(wp) == kMapPaintFinish || pf::loword(wp) == pf::IDCANCEL) mappaint_finish();
            return 1;
        case pf::WM_CLOSE: mappaint_finish(); return 1;
        case pf::WM_LBUTTONDOWN: {
            const pf::Point s = screen_point(d, lp);
            if (p.pick_mode) {
                take_colour(p.left, p.left_swatch.get(), kMapPaintLeftSwatch);
            } else {
                pf::set_capture(d);  // a painting drag follows the pointer outside the dialog too
                mappaint_choose_at(s.x, s.y);
                mappaint_paint_at(s.x, s.y, p.left);
            }
            return 1;
        }
        case pf::WM_LBUTTONUP:
        case pf::WM_RBUTTONUP:
            if (pf::get_capture() == d) pf::release_capture();
            return 1;
        case pf::WM_RBUTTONDOWN:
            if (p.pick_mode) {
                take_colour(p.right, p.right_swatch.get(), kMapPaintRightSwatch);
            } else {
                pf::set_capture(d);
                mappaint_paint_at(screen_point(d, lp).x, screen_point(d, lp).y, p.right);
            }
            return 1;
        case pf::WM_MOUSEMOVE: {
            const pf::Point s = screen_point(d, lp);
            if (p.pick_mode) {
                p.picked = screen_colour(s);
                if (p.picked_swatch) dd_fill_pixels(p.picked_swatch.get(), p.picked);
                blit(p.picked_swatch.get(), kMapPaintPickedSwatch);
            } else if (wp & pf::MK_LBUTTON) {
                mappaint_paint_at(s.x, s.y, p.left);
                mappaint_choose_at(s.x, s.y);
            } else if (wp & pf::MK_RBUTTON) {
                mappaint_paint_at(s.x, s.y, p.right);
            }
            return 1;
        }
        case pf::WM_DESTROY:
            p.dialog = 0;
            p.source = nullptr;
            return 0;
        default: return 0;
    }
}

}  // namespace

MapPaintState& mappaint_state() {
    static MapPaintState state;
    return state;
}

std::uint16_t mappaint_palette_entry(int r, int c) {
    if (r * 32 + c == P().chosen) return 0xFFFF;
    return static_cast<std::uint16_t>(P().red_level * 2048 + r * 32 + c);
}

std::uint16_t mappaint_strip_band(int i) { return static_cast<std::uint16_t>(P().strip_base + i * 2048); }

int mappaint_paint_at(int sx, int sy, std::uint16_t v) {
    if (!P().dialog) return 0;
    const pf::Rect r = on_screen(kMapPaintTileView);
    if (!edu_box_has_point(r.left, r.top, r.right, r.bottom, sx, sy)) return 0;
    const int px = (sx - r.left) / 8, py = (sy - r.top) / 8;
    if (px < 0 || px >= 16 || py < 0 || py >= 16) return 0;  // the right and bottom edge lines
    P().tile[static_cast<std::size_t>(py * 16 + px)] = v;
    P().changed = 1;
    fill_tile_surface();
    blit(P().tile_surface.get(), kMapPaintTileView);
    return 1;
}

int mappaint_choose_at(int sx, int sy) {
    if (!P().dialog) return 0;
    const pf::Rect r = on_screen(kMapPaintPaletteView);
    if (!edu_box_has_point(r.left, r.top, r.right - 1, r.bottom - 1, sx, sy)) return 0;
    const int c = (sx - r.left) / 8, row = (sy - r.top) / 4;
    P().strip_base = static_cast<std::uint16_t>(row * 32 + c);
    P().chosen = row * 32 + c;
    fill_strip();
    blit(P().strip.get(), kMapPaintStripView);
    fill_palette();
    blit(P().palette.get(), kMapPaintPaletteView);
    return 1;
}

void mappaint_red_up() {
    if (P().red_level >= 31) {
        msg_beep();
        return;
    }
    ++P().red_level;
    fill_palette();
    blit(P().palette.get(), kMapPaintPaletteView);
}

void mappaint_red_down() {
    P().red_level = std::max(0, P().red_level - 1);
    fill_palette();
    blit(P().palette.get(), kMapPaintPaletteView);
}

int mappaint_finish() {
    MapPaintState& p = P();
    const pf::Hwnd d = p.dialog;
    if (!d) return 1;
    if (p.changed) {
        const int answer = pf::message_box(d, "맵소스를 새로 만듭니다.", "맵소스 등록", pf::MB_YESNOCANCEL);
        if (answer == pf::IDCANCEL) return 0;
        if (answer == pf::IDYES && !mapsrc_append_tile(p.tile.data())) {
            // A full sheet takes nothing; the user is told rather than left guessing.
            msg_show_owned(d, "맵소스가 가득 찼읍니다.");
            return 0;
        }
    }
    release();
    pf::end_dialog(d, pf::IDOK);
    return 1;
}

void mappaint_open(pf::Hwnd owner, int /*row*/, int /*column*/, const std::uint16_t* pixels) {
    if (P().dialog) {
        pf::set_active_window(P().dialog);
        return;
    }
    if (!pixels) return;
    P().source = pixels;
    P().changed = 0;
    pf::dialog_box(kMapPaintDialog, owner, dlg_proc);
}

pf::Hwnd mappaint_get_hwnd() { return P().dialog; }
