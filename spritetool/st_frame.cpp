#include "spritetool/st_frame.h"

#include <utility>

#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/msg.h"
#include "spritetool/st_surf.h"

StSprite st_sprite;

namespace {

void redraw(pf::Hwnd dialog) {
    if (dialog != pf::kNoWindow) pf::send_message(dialog, pf::WM_PAINT, 0, 0);
}

bool slot_in_range(int i) { return i >= 0 && i < ST_MAX_FRAMES; }

}  // namespace

StFrame* st_frame_at(int i) { return slot_in_range(i) ? st_sprite.frames[i].get() : nullptr; }

void st_frames_init() {
    st_sprite = StSprite{};  // a new editor starts on an empty sprite, whatever the last one held
    for (auto& f : st_sprite.frames) f = std::make_unique<StFrame>();
    for (int i = 0; i < ST_MAX_FRAMES; ++i) st_frame_reset(i);
}

void st_frame_reset(int slot) {
    if (!slot_in_range(slot)) return;
    // A fresh record drops the pictures and boxes with the old one.
    st_sprite.frames[slot] = std::make_unique<StFrame>();
    st_sprite.abs_x = 0;
    st_sprite.abs_y = 0;
}

int st_frame_new_placeholder(pf::DdDisplay* dd, int slot) {
    if (!slot_in_range(slot)) return 0;
    st_frame_reset(slot);
    StFrame& f = *st_sprite.frames[slot];
    f.used = 1;
    f.base.rect = pf::Rect{0, 0, 300, 50};
    f.base.picture = st_create_surface(dd, 300, 50);
    st_text(f.base.picture.get(), 0, 0, "그림 데이타입력", pf::rgb(255, 255, 255));
    return 1;
}

void st_frames_clear() {
    for (int i = 0; i < ST_MAX_FRAMES; ++i) st_frame_reset(i);
    st_sprite.anim_type = 0;
}

void st_frames_free() {
    for (auto& f : st_sprite.frames) f.reset();
    st_sprite.anim_type = 0;
}

int st_frame_count() {
    int n = 0;
    for (const auto& f : st_sprite.frames) n += (f && f->used) ? 1 : 0;
    return n;
}

int st_frame_valid(int i) {
    const StFrame* f = st_frame_at(i);
    return f && f->used ? 1 : 0;
}

int st_editor_insert_frame(pf::DdDisplay* dd, pf::Hwnd dialog) {
    const int cur = st_sprite.current;
    if (!st_frame_valid(cur)) return 0;
    auto& frames = st_sprite.frames;
    // Moving the records up one slot: the frame in slot 399 falls off the end.
    for (int i = ST_MAX_FRAMES - 1; i > cur; --i) frames[i] = std::move(frames[i - 1]);
    frames[cur] = std::make_unique<StFrame>();
    st_frame_new_placeholder(dd, cur);
    redraw(dialog);
    return 1;
}

int st_frame_delete_apply(StDeleteChoice choice) {
    const int cur = st_sprite.current;
    if (!st_frame_valid(cur)) return 0;
    auto& frames = st_sprite.frames;
    switch (choice) {
    case StDeleteChoice::cancel: return 0;
    case StDeleteChoice::overlay:
        frames[cur]->overlay.picture.reset();
        st_sprite.saved = 0;
        return 1;
    case StDeleteChoice::frame:
        for (int i = cur; i < ST_MAX_FRAMES - 1; ++i) frames[i] = std::move(frames[i + 1]);
        st_frame_reset(ST_MAX_FRAMES - 1);
        return 1;
    }
    return 0;
}

namespace {

constexpr int kDeleteDialog = 128;
constexpr int kDeleteOverlay = 1;  // dialog results
constexpr int kDeleteFrame = 2;
constexpr int kIdDeleteOverlay = 1001;  // buttons of template 128
constexpr int kIdDeleteFrame = 1002;

std::intptr_t delete_dialog_proc(pf::Hwnd dlg, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    if (msg == pf::WM_INITDIALOG) return 1;
    if (msg == pf::WM_COMMAND) {
        const int id = static_cast<int>(wp & 0xFFFF);
        if (id == kIdDeleteOverlay || id == kIdDeleteFrame || id == pf::IDCANCEL) {
            pf::end_dialog(dlg, id == kIdDeleteOverlay ? kDeleteOverlay : id == kIdDeleteFrame ? kDeleteFrame : 0);
            return 1;
        }
    }
    if (msg == pf::WM_CLOSE) {
        pf::end_dialog(dlg, 0);
        return 1;
    }
    return 0;
}

}  // namespace

StDeleteChoice st_frame_delete_ask(pf::Hwnd owner) {
    const std::intptr_t r = pf::dialog_box(kDeleteDialog, owner, delete_dialog_proc);
    if (r == kDeleteOverlay) return StDeleteChoice::overlay;
    if (r == kDeleteFrame) return StDeleteChoice::frame;
    return StDeleteChoice::cancel;
}

int st_editor_delete_frame(pf::Hwnd dialog) {
    if (!st_frame_valid(st_sprite.current)) return 0;
    const int done = st_frame_delete_apply(st_frame_delete_ask(dialog));
    if (done) redraw(dialog);
    return done;
}
