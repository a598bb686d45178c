#include "runtime/pointer.h"

#include <algorithm>
#include <array>

#include "media/bmp.h"
#include "media/mouse.h"
#include "media/spr.h"
#include "media/sprite.h"
#include "platform/clock.h"
#include "platform/wnd.h"
#include "runtime/present.h"
#include "runtime/mainspr.h"

namespace {

struct PointerSlot {
    std::int32_t row = -1;
    std::int32_t instance = -1;
};

struct PointerState {
    std::array<PointerSlot, kPointerSlots> slots{};
    int current = 0;
    pf::SurfaceRef save;
    pf::SurfaceRef arrow;
    std::int32_t arrow_w = 0, arrow_h = 0;
    pf::Rect rect;
    std::int32_t hot_x = 0, hot_y = 0;
    std::int32_t view_x = 0, view_y = 0;
    pf::DdDisplay* dd = nullptr;
};
PointerState ptr;

constexpr std::int32_t kMarkKey = 10;
constexpr std::int32_t kPointerKey = 100;

pf::Rect cut_to_screen(pf::Rect r) {
    r.left = std::max(r.left, 0);
    r.top = std::max(r.top, 0);
    r.right = std::min(r.right, kPointerScreenW);
    r.bottom = std::min(r.bottom, kPointerScreenH);
    return r;
}

// The part of r the save-under can hold: the screen part, at most 100 x 100 from its top-left.
pf::Rect cut_to_save(pf::Rect r) {
    r = cut_to_screen(r);
    r.right = std::min(r.right, r.left + kPointerSaveSize);
    r.bottom = std::min(r.bottom, r.top + kPointerSaveSize);
    return r;
}

bool rect_empty(const pf::Rect& r) { return r.right <= r.left || r.bottom <= r.top; }

void save_under(pf::DdSurface* surface, const pf::Rect& r) {
    if (ptr.save && !rect_empty(r)) ptr.save->blt_fast(0, 0, surface, &r, pf::DDBLTFAST_WAIT);
}

// A white arrow with a dark outline on colour 0, 32 x 32, drawn in code.
pf::SurfaceRef make_arrow(pf::DdDisplay* dd, std::int32_t* w, std::int32_t* h) {
    pf::SurfaceRef s = surf_create_cleared(dd, kPointerArrowSize, kPointerArrowSize);
    if (!s) return nullptr;
    std::uint16_t* bits = nullptr;
    std::int32_t pitch = 0;
    if (surf_lock_bits(s.get(), bits, pitch)) {
        const int stride = pitch / 2;
        constexpr std::uint16_t kWhite = 0xFFFF, kEdge = 0x0841;
        for (int y = 0; y < 20; ++y) {
            const int width = y < 14 ? y + 1 : 14 - (y - 14) * 2;
            for (int x = 0; x < width && x < kPointerArrowSize; ++x)
                bits[y * stride + x] = (x == 0 || x == width - 1 || y == 13) ? kEdge : kWhite;
        }
        surf_unlock(s.get());
    }
    *w = kPointerArrowSize;
    *h = kPointerArrowSize;
    return s;
}

// A missing or refused main_spr.dat leaves every slot without a sprite.
void read_main_spr(pf::DdDisplay* dd, CreateSurfaceFn create) {
    MainSprNames names;
    if (mainspr_read_file(&names) != RegRead::ok) return;
    for (int i = 0; i < kPointerSlots; ++i)
        if (!names[i].empty()) ptr.slots[i].row = spr_load(dd, names[i].c_str(), create);
}

void free_slots() {
    for (PointerSlot& s : ptr.slots) {
        if (s.row >= 0) {
            spr_stop_all_of(s.row);
            spr_release(s.row);
        }
        s = PointerSlot{};
    }
}

void hotspot_from_slot0() {
    ptr.hot_x = ptr.hot_y = 0;
    std::int32_t w = 0, h = 0;
    if (ptr.slots[0].row >= 0 && spr_obj_frame_size(ptr.slots[0].row, 0, &w, &h)) {
        ptr.hot_x = w / 2;
        ptr.hot_y = h / 2;
    }
}

// Blits a rectangle of the shown surface to the primary (565) or converted (555).
void show_rect(pf::DdSurface* shown, const pf::Rect& r) {
    pf::DdSurface* primary = present_get_primary();
    if (!primary || !shown || rect_empty(r)) return;
    if (present_is_565())
        primary->blt_fast(r.left, r.top, shown, &r, pf::DDBLTFAST_WAIT);
    else
        surf_blt_to555(primary, r.left, r.top, shown, &r);
}

}  // namespace

int pointer_init(pf::DdDisplay* dd, CreateSurfaceFn create) {
    pointer_free();
    if (!dd) return 0;
    ptr.dd = dd;
    read_main_spr(dd, create);
    ptr.current = 0;
    ptr.save = surf_create_cleared(dd, kPointerSaveSize, kPointerSaveSize);
    ptr.arrow = make_arrow(dd, &ptr.arrow_w, &ptr.arrow_h);
    hotspot_from_slot0();
    mouse_hooks.pointer_update_from_thread = pointer_update_from_thread;
    return 1;
}

void pointer_load_sprites(pf::DdDisplay* dd, CreateSurfaceFn create) {
    free_slots();
    read_main_spr(dd, create);
    hotspot_from_slot0();
}

void pointer_free() {
    if (mouse_hooks.pointer_update_from_thread == pointer_update_from_thread) {
        std::lock_guard<pf::CriticalSection> lock(pointer_lock);
        mouse_hooks.pointer_update_from_thread = nullptr;
    }
    free_slots();
    ptr = PointerState{};
}

void pointer_start(std::int32_t x, std::int32_t y) {
    PointerSlot& s = ptr.slots[ptr.current];
    if (s.row < 0 || s.instance >= 0) return;
    s.instance = spr_start_keyed(s.row, x, y, pf::tick_count(), SPRITE_MODE_LOOP, kPointerKey);
}

void pointer_start_at_mouse() {
    pf::Point p;
    mouse_get_pos(&p);
    pointer_start(p.x, p.y);
}

void pointer_stop() {
    PointerSlot& s = ptr.slots[ptr.current];
    if (s.row >= 0 && s.instance >= 0) spr_stop(s.row, s.instance);
    s.instance = -1;
}

void pointer_move(std::int32_t x, std::int32_t y) {
    const PointerSlot& s = ptr.slots[ptr.current];
    if (s.row >= 0 && s.instance >= 0) spr_move(s.row, s.instance, x, y);
}

int pointer_get_instance(std::int32_t* row, std::int32_t* instance) {
    const PointerSlot& s = ptr.slots[ptr.current];
    if (s.row < 0 || s.instance < 0) return 0;
    if (row) *row = s.row;
    if (instance) *instance = s.instance;
    return 1;
}

void pointer_draw_save(pf::DdSurface* surface, std::uint32_t now, std::int32_t x, std::int32_t y, pf::Rect* out) {
    pf::Rect r;
    if (!surface) {
        if (out) *out = r;
        return;
    }
    const PointerSlot& s = ptr.slots[ptr.current];
    if (s.row >= 0 && s.instance >= 0 && spr_inst_active(s.row, s.instance)) {
        spr_move(s.row, s.instance, x, y);
        pf::Rect frame;
        spr_inst_rect(s.row, s.instance, &frame);
        r = cut_to_save(frame);
        save_under(surface, r);
        // The sprite is drawn only inside what the save-under holds, so that taking it out
        // again leaves nothing behind.
        const std::int32_t old_w = spr_clip_width(), old_h = spr_clip_height();
        spr_set_clip_size(rect_empty(r) ? 0 : r.right, rect_empty(r) ? 0 : r.bottom);
        pf::Rect ignored;
        spr_animate_one(surface, now, s.row, s.instance, nullptr, &ignored);
        spr_set_clip_size(old_w, old_h);
    } else if (ptr.arrow) {
        r = cut_to_save(pf::Rect{x, y, x + ptr.arrow_w, y + ptr.arrow_h});
        save_under(surface, r);
        if (!rect_empty(r)) {
            const pf::Rect part{r.left - x, r.top - y, r.right - x, r.bottom - y};
            surface->blt_fast(r.left, r.top, ptr.arrow.get(), &part, pf::DDBLTFAST_SRCCOLORKEY | pf::DDBLTFAST_WAIT);
        }
    }
    if (out) *out = r;
}

void pointer_draw(pf::DdSurface* surface, std::uint32_t now, std::int32_t x, std::int32_t y) {
    pointer_draw_save(surface, now, x, y, &ptr.rect);
}

void pointer_restore_rect(pf::DdSurface* surface, const pf::Rect& rect) {
    if (!surface || !ptr.save || rect_empty(rect)) return;
    const pf::Rect from{0, 0, rect.width(), rect.height()};
    surface->blt_fast(rect.left, rect.top, ptr.save.get(), &from, pf::DDBLTFAST_WAIT);
}

void pointer_restore_background(pf::DdSurface* surface) { pointer_restore_rect(surface, ptr.rect); }

void pointer_rect_union(const pf::Rect& a, const pf::Rect& b, pf::Rect* out) {
    out->left = std::min(a.left, b.left);
    out->top = std::min(a.top, b.top);
    out->right = std::max(a.right, b.right);
    out->bottom = std::max(a.bottom, b.bottom);
}

int pointer_rects_overlap(const pf::Rect& a, const pf::Rect& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom ? 1 : 0;
}

pf::Rect pointer_get_rect() { return ptr.rect; }

void pointer_update_from_thread(std::int32_t x, std::int32_t y) {
    if (present_busy) return;
    pf::DdSurface* shown = present_get_shown();
    if (!shown) return;
    pf::Rect now_rect;
    pointer_draw_save(shown, pf::tick_count(), x, y, &now_rect);
    if (pointer_rects_overlap(now_rect, ptr.rect)) {
        pf::Rect both;
        pointer_rect_union(now_rect, ptr.rect, &both);
        show_rect(shown, both);
    } else {
        show_rect(shown, ptr.rect);
        show_rect(shown, now_rect);
    }
    pointer_restore_rect(shown, now_rect);
    ptr.rect = now_rect;
}

void pointer_click_effect(const std::int32_t* mouse_record) {
    const std::int32_t row = ptr.slots[0].row;
    if (row < 0 || !mouse_record) return;
    for (int i = 0; i < 2; ++i)
        spr_start_keyed(row, mouse_record[0] - ptr.hot_x, mouse_record[1] - ptr.hot_y, pf::tick_count(),
                        SPRITE_MODE_ONCE | SPRITE_FLAG_TRAIL, kMarkKey);
}

void pointer_remember_scroll(std::int32_t view_x, std::int32_t view_y) {
    ptr.view_x = view_x;
    ptr.view_y = view_y;
}

void pointer_draw_click_marks(pf::DdSurface* surface, std::uint32_t now, std::int32_t view_x, std::int32_t view_y) {
    const std::int32_t row = ptr.slots[0].row;
    if (row >= 0) spr_shift_all(row, view_x - ptr.view_x, view_y - ptr.view_y);
    pointer_remember_scroll(view_x, view_y);
    if (surface) spr_animate_key(surface, now, kMarkKey);
}

int pointer_click_marks_playing() { return spr_any_playing_with_key(kMarkKey); }

std::int32_t pointer_play_at(std::int32_t slot, std::int32_t x, std::int32_t y, std::int32_t key) {
    if (slot < 0 || slot >= kPointerSlots || ptr.slots[slot].row < 0) return -1;
    const std::int32_t inst = spr_start_keyed(ptr.slots[slot].row, 0, 0, pf::tick_count(), SPRITE_MODE_LOOP, key);
    if (inst >= 0) spr_move(ptr.slots[slot].row, inst, x, y);
    return inst;
}

void pointer_stop_instance(std::int32_t slot, std::int32_t instance) {
    if (slot < 0 || slot >= kPointerSlots || ptr.slots[slot].row < 0) return;
    spr_stop(ptr.slots[slot].row, instance);
}

std::int32_t pointer_sprite_row(std::int32_t slot) {
    return slot < 0 || slot >= kPointerSlots ? -1 : ptr.slots[slot].row;
}

void pointer_default_size(std::int32_t* width, std::int32_t* height) {
    *width = kPointerSaveSize;
    *height = kPointerSaveSize;
}

pf::SurfaceRef pointer_load_bitmap(pf::DdDisplay* dd, const char* name, std::int32_t* width, std::int32_t* height) {
    pf::SurfaceRef s = bmp_load_surface(dd, name);
    if (!s) return nullptr;
    pf::ColorKey black{0, 0};
    s->set_color_key(pf::DDCKEY_SRCBLT, &black);
    *width = s->width();
    *height = s->height();
    return s;
}

pf::DdSurface* pointer_arrow(std::int32_t* width, std::int32_t* height) {
    *width = ptr.arrow_w;
    *height = ptr.arrow_h;
    return ptr.arrow.get();
}
