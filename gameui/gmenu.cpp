#include "gameui/gmenu.h"

#include <algorithm>

#include "gameui/gmn.h"
#include "gameui/optscr.h"
#include "media/dd.h"
#include "media/fx16.h"
#include "media/kbd.h"
#include "media/mouse.h"
#include "media/surf.h"
#include "platform/clock.h"
#include "runtime/game.h"
#include "runtime/gameenv.h"
#include "runtime/maineff.h"
#include "runtime/present.h"
#include "runtime/sspfile.h"
#include "shell/app.h"

namespace {

constexpr int kScanEsc = 1, kScanEnter = 28, kScanPadEnter = 156;
constexpr int kScanExitLeft = 203, kScanExitRight = 205;

struct GmenuState {
    std::array<GmenuSlot, kGmenuSlots> slots;
    int hovered = -1;
    int exit_hovered = -1;
    GmenuHooks hooks;
};
GmenuState gm;
const GmenuSlot kEmptySlot{};

bool usable(int slot) { return slot >= 0 && slot < kGmenuSlots && gm.slots[slot].normal && gm.slots[slot].highlight; }

// The cross entry an arrow key leads to, -1 for any other key.
int arrow_entry(int key) {
    switch (key) {
        case 72: case 200: return 0;
        case 75: case 203: return 1;
        case 77: case 205: return 2;
        case 80: case 208: return 3;
        default: return -1;
    }
}

bool is_cancel(int key) {
    const int cancel = gameenv().cancel_key;
    return key == kScanEsc || (cancel != 0 && key == cancel);
}

bool is_enter(int key) { return key == kScanEnter || key == kScanPadEnter; }

// Copies the picture to (x, y) with its colour key, cut at the target's edges.
void draw_cut(pf::DdSurface* target, pf::DdSurface* picture, std::int32_t x, std::int32_t y) {
    if (!target || !picture) return;
    pf::Rect s{0, 0, picture->width(), picture->height()};
    if (x < 0) { s.left -= x; x = 0; }
    if (y < 0) { s.top -= y; y = 0; }
    s.right = std::min(s.right, s.left + (target->width() - x));
    s.bottom = std::min(s.bottom, s.top + (target->height() - y));
    if (s.right <= s.left || s.bottom <= s.top) return;
    surf_bltfast(target, x, y, picture, &s, pf::DDBLTFAST_SRCCOLORKEY);
}

bool inside_highlight(const GmenuSlot& s, pf::Point p) {
    return p.x >= s.hx && p.y >= s.hy && p.x <= s.hx + s.highlight_width && p.y <= s.hy + s.highlight_height;
}

// A frame has a click when its queued button events add up to a left press.
bool take_click(pf::Point& at) {
    std::int32_t left = 0, right = 0;
    mouse_get_clicks(&at, &left, &right);
    return left + right == 1;
}

int poll_key() {
    app_pump_messages();
    kbd_poll();
    return kbd_pop();
}

void copy_whole(pf::DdSurface* to, pf::DdSurface* from) {
    if (to && from) surf_bltfast(to, 0, 0, from, nullptr, pf::DDBLTFAST_NOCOLORKEY);
}

// The backdrop of a sub-screen: the menu's backdrop kept in save, then this frame (the
// menu as drawn) darkened in its place.
void enter_sub(pf::DdSurface* backdrop, pf::DdSurface* save) {
    copy_whole(save, backdrop);
    pf::DdSurface* back = present_get_back();
    gmenu_dim_screen(back);
    copy_whole(backdrop, back);
}

// The menu's own backdrop again; the button events the sub-screen left queued are taken.
void leave_sub(pf::DdSurface* backdrop, pf::DdSurface* save) {
    for (;;) {
        copy_whole(backdrop, save);
        pf::Point p;
        std::int32_t left = 0, right = 0;
        mouse_get_clicks(&p, &left, &right);
        if (!left && !right) break;
    }
}

int save_pending() { return gm.hooks.save_load_pending ? gm.hooks.save_load_pending() : 0; }

// One cross entry's screen over the backdrop: the exit menu's 4, else -1.
std::int32_t run_entry(int entry, pf::DdDisplay* dd, pf::DdSurface* primary, pf::DdSurface* backdrop) {
    switch (entry) {
        case 0:
            if (gm.hooks.status_screen_run) gm.hooks.status_screen_run(dd, primary, backdrop);
            return -1;
        case 1:
            if (gm.hooks.save_screen_run) gm.hooks.save_screen_run(dd, primary, backdrop, kGmenuSaveFromCross);
            return -1;
        case 2: option_screen_run(dd, primary, backdrop); return -1;
        case 3: return gmenu_exit_loop(backdrop);
        default: return -1;
    }
}

std::int32_t cross_loop(pf::DdDisplay* dd, pf::DdSurface* primary, pf::DdSurface* backdrop) {
    if (gm.hooks.save_clear_pending) gm.hooks.save_clear_pending();
    gm.hovered = -1;
    int previous = -1;
    std::int32_t result = -1;
    pf::SurfaceRef save = dd_create_offscreen(dd, backdrop->width(), backdrop->height());
    for (int frame = 0; !save_pending(); ++frame) {
        const int key = poll_key();
        pf::DdSurface* back = present_get_back();
        gmenu_draw(back, backdrop);
        const int chosen = gmenu_hit(key, back);
        if (arrow_entry(key) >= 0 && gm.hovered != previous) maineff_play(kEffMenu);
        previous = gm.hovered;
        if (gm.hooks.frame_drawn) gm.hooks.frame_drawn(0, frame);
        if (is_cancel(key)) break;
        if (chosen >= 0) {
            enter_sub(backdrop, save.get());
            const std::int32_t r = run_entry(chosen, dd, primary, backdrop);
            leave_sub(backdrop, save.get());
            if (r == kGmenuExitEnd) {
                result = kGameEndPlay;
                break;
            }
        }
        present_frame(pf::tick_count());
    }
    return result;
}

// Set-up common to the menu and its openers: the pictures and their places.
void open_pictures(pf::DdDisplay* dd, std::int32_t cx, std::int32_t cy) {
    gmenu_load_pictures(dd);
    gmenu_layout(cx, cy);
}

}  // namespace

GmenuHooks& gmenu_hooks() { return gm.hooks; }

void gmenu_dim_screen(pf::DdSurface* surface) {
    std::uint16_t* bits = nullptr;
    std::int32_t pitch = 0;
    if (!surface || !surf_lock_bits(surface, bits, pitch)) return;
    const ColourMasks& m = colour_masks;
    const int w = std::min(kGmenuScreenW, surface->width()), h = std::min(kGmenuScreenH, surface->height());
    for (int y = 0; y < h; ++y) {
        std::uint16_t* row = bits + static_cast<std::ptrdiff_t>(y) * (pitch / 2);
        for (int x = 0; x < w; ++x) {
            const std::uint16_t p = row[x];
            row[x] = static_cast<std::uint16_t>(((p & m.blue_mask) >> 1) |
                                                ((((p & m.red_mask) >> m.red_shift) >> 1) << m.red_shift) |
                                                ((((p & m.green_mask) >> m.green_shift) >> 1) << m.green_shift));
        }
    }
    surf_unlock(surface);
}

void gmenu_clear_slots() { gm.slots = {}; }
void gmenu_free_slots() { gm.slots = {}; }

int gmenu_load_ssp(pf::DdDisplay* dd, const char* file, int slot) {
    if (slot < 0 || slot >= kGmenuSlots) return 0;
    GmenuSlot& s = gm.slots[slot];
    s = GmenuSlot{};
    // The reader checks both sizes against the bytes the file holds before any surface is made.
    SspFile ssp;
    if (sspfile_read(file, ssp) != SspError::none) return 0;
    pf::SurfaceRef normal = sspfile_surface(dd, ssp.normal);
    pf::SurfaceRef highlight = sspfile_surface(dd, ssp.selected);
    if (!normal || !highlight) return 0;
    s.width = ssp.normal.width;
    s.height = ssp.normal.height;
    s.normal = std::move(normal);
    s.highlight_width = highlight->width();
    s.highlight_height = highlight->height();
    s.highlight = std::move(highlight);
    return 1;
}

int gmenu_load_pictures(pf::DdDisplay* dd) {
    gmenu_clear_slots();
    gmn_load();
    int filled = 0;
    for (int k = 0; k < kGmenuSlots; ++k)
        if (const char* name = gmn_sprite(k)) filled += gmenu_load_ssp(dd, name, k);
    gmn_free();
    return filled;
}

void gmenu_layout(std::int32_t cx, std::int32_t cy) {
    auto& s = gm.slots;
    s[0].x = cx - (s[0].width >> 1);
    s[0].y = cy - (s[0].height >> 1) - kGmenuCrossOffset;
    s[1].x = cx - (s[1].width >> 1) - kGmenuCrossOffset;
    s[1].y = cy - (s[1].height >> 1);
    s[2].x = cx - (s[2].width >> 1) + kGmenuCrossOffset;
    s[2].y = cy - (s[2].height >> 1);
    s[3].x = cx - (s[3].width >> 1);
    s[3].y = cy - (s[3].height >> 1) + kGmenuCrossOffset;
    auto move_cross = [&](std::int32_t dx, std::int32_t dy) {
        for (int k = 0; k < 4; ++k) {
            s[k].x += dx;
            s[k].y += dy;
        }
    };
    if (s[0].y < 0) move_cross(0, -s[0].y);
    if (s[3].y + s[3].height > kGmenuScreenH - 1) move_cross(0, -(s[3].y + s[3].height - (kGmenuScreenH - 1)));
    if (s[1].x < 0) move_cross(-s[1].x, 0);
    if (s[2].x + s[2].width > kGmenuScreenW - 1) move_cross(-(s[2].x + s[2].width - (kGmenuScreenW - 1)), 0);
    s[4].x = ((kGmenuScreenW - s[4].width) >> 1) - ((s[4].width >> 1) + kGmenuExitGap);
    s[5].x = ((kGmenuScreenW - s[5].width) >> 1) + (s[5].width >> 1) + kGmenuExitGap;
    for (int k = 4; k < kGmenuSlots; ++k) s[k].y = (kGmenuScreenH - s[k].height) >> 1;
    for (GmenuSlot& slot : s) {
        slot.hx = slot.x - ((slot.highlight_width - slot.width) >> 1);
        slot.hy = slot.y - ((slot.highlight_height - slot.height) >> 1);
    }
}

void gmenu_draw(pf::DdSurface* target, pf::DdSurface* backdrop) {
    copy_whole(target, backdrop);
    for (int k = 0; k < 4; ++k)
        if (usable(k)) draw_cut(target, gm.slots[k].normal.get(), gm.slots[k].x, gm.slots[k].y);
}

int gmenu_hit(int key, pf::DdSurface* target) {
    pf::Point p;
    const bool click = take_click(p);
    if (const int entry = arrow_entry(key); entry >= 0 && usable(entry)) {
        const GmenuSlot& s = gm.slots[entry];
        p = pf::Point{s.hx + s.highlight_width - 1, s.hy + s.highlight_height - 1};
        mouse_set_pos(p);
        gm.hovered = entry;
    }
    int chosen = kGmenuNone;
    bool any = false;
    for (int k = 0; k < 4; ++k) {
        if (!usable(k) || !inside_highlight(gm.slots[k], p)) continue;
        any = true;
        if (gm.hovered != k) maineff_play(kEffMenu);
        gm.hovered = k;
        draw_cut(target, gm.slots[k].highlight.get(), gm.slots[k].hx, gm.slots[k].hy);
        if (click || is_enter(key)) chosen = k;
    }
    if (!any) gm.hovered = -1;
    return chosen;
}

int gmenu_exit_hit(int key, pf::DdSurface* target) {
    if (key == kScanExitLeft || key == kScanExitRight) {
        const int entry = key == kScanExitLeft ? kGmenuExitEnd : kGmenuExitBack;
        if (!usable(entry)) return -1;
        const GmenuSlot& s = gm.slots[entry];
        mouse_set_pos(pf::Point{s.hx + s.highlight_width / 2, s.hy + s.highlight_height / 2});
        if (gm.exit_hovered != entry) maineff_play(kEffMenu);
        gm.exit_hovered = entry;
        return -1;
    }
    pf::Point p;
    const bool click = take_click(p);
    int chosen = -1;
    bool any = false;
    for (int k = kGmenuExitEnd; k <= kGmenuExitBack; ++k) {
        if (!usable(k) || !inside_highlight(gm.slots[k], p)) continue;
        any = true;
        if (gm.exit_hovered != k) maineff_play(kEffMenu);
        gm.exit_hovered = k;
        draw_cut(target, gm.slots[k].highlight.get(), gm.slots[k].hx, gm.slots[k].hy);
        if (click || is_enter(key)) chosen = k;
    }
    if (!any) gm.exit_hovered = -1;
    return chosen;
}

std::int32_t gmenu_exit_loop(pf::DdSurface* backdrop) {
    gm.exit_hovered = -1;
    bool esc_seen = false;
    for (int frame = 0;; ++frame) {
        const int key = poll_key();
        pf::DdSurface* back = present_get_back();
        copy_whole(back, backdrop);
        for (int k = kGmenuExitEnd; k <= kGmenuExitBack; ++k)
            if (usable(k)) draw_cut(back, gm.slots[k].normal.get(), gm.slots[k].x, gm.slots[k].y);
        const int r = gmenu_exit_hit(key, back);
        if (gm.hooks.frame_drawn) gm.hooks.frame_drawn(1, frame);
        present_frame(pf::tick_count());
        if (is_cancel(key)) esc_seen = true;
        else if (esc_seen) return -1;
        if (r == kGmenuExitEnd) return kGmenuExitEnd;
        if (r == kGmenuExitBack) return -1;
    }
}

std::int32_t gmenu_run(pf::DdDisplay* dd, pf::DdSurface* primary, pf::DdSurface* source, std::int32_t width,
                       std::int32_t height, std::int32_t cx, std::int32_t cy) {
    // Without a presenter the loop would have no frame to draw into.
    if (!dd || !source || !present_ready() || !present_get_back()) return -1;
    pf::SurfaceRef backdrop = dd_create_offscreen(dd, std::max(1, width), std::max(1, height));
    if (!backdrop) return -1;
    copy_whole(backdrop.get(), source);
    open_pictures(dd, cx, cy);
    const std::int32_t result = cross_loop(dd, primary, backdrop.get());
    gmenu_free_slots();
    return result;
}

pf::SurfaceRef gmenu_make_backdrop(pf::DdDisplay* dd, pf::DdSurface* source) {
    pf::SurfaceRef backdrop = dd_create_offscreen(dd, kGmenuScreenW, kGmenuScreenH);
    if (!backdrop) return nullptr;
    copy_whole(backdrop.get(), source);
    gmenu_dim_screen(backdrop.get());
    return backdrop;
}

std::int32_t gmenu_open_exit(pf::DdDisplay* dd, pf::DdSurface* source) {
    if (!present_ready() || !present_get_back()) return -1;
    pf::SurfaceRef backdrop = gmenu_make_backdrop(dd, source);
    if (!backdrop) return -1;
    open_pictures(dd, 0, 0);
    const std::int32_t r = gmenu_exit_loop(backdrop.get());
    gmenu_free_slots();
    return r == kGmenuExitEnd ? kGameEndPlay : r;
}

std::int32_t gmenu_open_option(pf::DdDisplay* dd, pf::DdSurface* source) {
    if (!present_ready() || !present_get_back()) return 0;
    pf::SurfaceRef backdrop = gmenu_make_backdrop(dd, source);
    if (!backdrop) return 0;
    option_screen_run(dd, present_get_primary(), backdrop.get());
    return 0;
}

const GmenuSlot& gmenu_slot(int slot) { return slot >= 0 && slot < kGmenuSlots ? gm.slots[slot] : kEmptySlot; }
int gmenu_hovered() { return gm.hovered; }
int gmenu_exit_hovered() { return gm.exit_hovered; }
void gmenu_reset_hover() { gm.hovered = gm.exit_hovered = -1; }
