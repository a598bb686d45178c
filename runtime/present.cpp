#include "runtime/present.h"

#include <mutex>

#include "media/dd.h"
#include "media/mouse.h"
#include "media/surf.h"
#include "platform/wnd.h"
#include "runtime/pointer.h"

namespace {

struct PresentState {
    pf::DdDisplay* dd = nullptr;
    pf::DdSurface* primary = nullptr;
    pf::SurfaceRef* back_place = nullptr;
    pf::SurfaceRef* shown_place = nullptr;
    pf::SurfaceRef work;  // 555 displays only: the frame converted on its way
    int format = 565;
};
PresentState present;
PresentHooks hooks;

pf::DdSurface* back() { return present.back_place ? present.back_place->get() : nullptr; }
pf::DdSurface* shown() { return present.shown_place ? present.shown_place->get() : nullptr; }

void set_busy(std::int32_t value) {
    std::lock_guard<pf::CriticalSection> lock(pointer_lock);
    present_busy = value;
}

// The picture that goes to the screen: the back surface itself, or its 555 copy.
pf::DdSurface* screen_source(pf::DdSurface* source) {
    if (present.format == 565 || !present.work) return source;
    surf_blt_to555(present.work.get(), 0, 0, source, nullptr);
    return present.work.get();
}

void present_with_pointer(std::uint32_t now) {
    pf::DdSurface* b = back();
    if (!present.dd || !b) return;
    set_busy(1);
    pf::Point p;
    mouse_get_pos(&p);
    pointer_draw(b, now, p.x, p.y);
    present.dd->wait_for_vertical_blank(pf::DDWAITVB_BLOCKBEGIN);
    present_blt_to_primary(screen_source(b));
    pointer_restore_background(b);
    present_swap();
    set_busy(0);
}

}  // namespace

PresentHooks& present_hooks() { return hooks; }

int present_init(pf::DdDisplay* dd, pf::DdSurface* primary, pf::SurfaceRef* back_place, pf::SurfaceRef* shown_place) {
    if (!dd || !back_place || !shown_place) return 0;
    present_free();
    present.dd = dd;
    present.primary = primary;
    present.back_place = back_place;
    present.shown_place = shown_place;
    present.work = surf_create_cleared(dd, 640, 480);
    present.format = present.work ? surf_pixel_format(present.work.get()) : 565;
    return 1;
}

void present_free() { present = PresentState{}; }

int present_ready() { return present.dd ? 1 : 0; }

void present_frame(std::uint32_t now) {
    if (!mouse_cursor_is_on()) {
        present_frame_plain();
        return;
    }
    if (hooks.jselect_run) {
        if (const char* name = hooks.jselect_run(); name && hooks.inv_lift_curse_by_name)
            hooks.inv_lift_curse_by_name(name);
    }
    present_with_pointer(now);
}

void present_frame_basic(std::uint32_t now) {
    if (!mouse_cursor_is_on()) {
        present_frame_plain();
        return;
    }
    present_with_pointer(now);
}

void present_frame_plain() {
    pf::DdSurface* b = back();
    if (!present.dd || !b) return;
    present_blt_to_primary(screen_source(b));
    present_swap();
}

int present_show_vsync(pf::DdSurface* surface) {
    if (!present.dd || !present.primary || !surface) return 0;
    for (int i = 0; i < kPresentRetries; ++i) {
        pf::DdSurface* source = screen_source(surface);
        present.dd->wait_for_vertical_blank(pf::DDWAITVB_BLOCKBEGIN);
        if (present.primary->blt(nullptr, source, nullptr, pf::DDBLT_WAIT, nullptr) == pf::DD_OK) return 1;
        present_restore(surface);
    }
    return 0;
}

int present_blt_to_primary(pf::DdSurface* surface) {
    if (!present.primary || !surface) return 0;
    for (int i = 0; i < kPresentRetries; ++i) {
        if (present.primary->blt(nullptr, surface, nullptr, pf::DDBLT_WAIT, nullptr) == pf::DD_OK) return 1;
        pf::message_beep(0xFFFFFFFF);
        present_restore(surface);
    }
    return 0;
}

int present_blt_to_shown(pf::DdSurface* surface) {
    pf::DdSurface* target = shown();
    if (!target || !surface) return 0;
    for (int i = 0; i < kPresentRetries; ++i) {
        if (target->blt_fast(0, 0, surface, nullptr, pf::DDBLTFAST_WAIT) == pf::DD_OK) return 1;
        present_restore(surface);
    }
    return 0;
}

void present_restore(pf::DdSurface* surface) {
    for (pf::DdSurface* s : {present.primary, back(), shown(), surface}) {
        // A surface lost for good stops answering restore; kPresentRetries bounds the tries.
        for (int i = 0; s && s->is_lost() != pf::DD_OK && i < kPresentRetries; ++i) s->restore();
    }
}

pf::DdSurface* present_swap() {
    if (!present.back_place || !present.shown_place) return nullptr;
    present.back_place->swap(*present.shown_place);
    return back();
}

pf::DdSurface* present_get_back() { return back(); }
pf::DdSurface* present_get_shown() { return shown(); }
pf::DdSurface* present_get_primary() { return present.primary; }
pf::DdDisplay* present_get_ddraw() { return present.dd; }
int present_is_565() { return present.format == 565 ? 1 : 0; }
