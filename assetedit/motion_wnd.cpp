// The motion editor's two windows: the picture window with its rubber band, and dialog
// 167 with its commands, mouse drags on the work area and placement file.
#include <algorithm>
#include <cstring>

#include "assetedit/motion.h"
#include "assetedit/picwnd.h"
#include "media/dd.h"
#include "media/msg.h"
#include "media/wavbox.h"
#include "platform/dlg.h"
#include "platform/msgbox.h"
#include "platform/wnd.h"
#include "shell/app_dispatch.h"
#include "shell/childwnd.h"
#include "shell/edu.h"
#include "shell/ret.h"
#include "shell/toolbar.h"

namespace {

constexpr const char* kPlacementFile = "chardlg.ret";
constexpr int kWavTemplate = 240;
constexpr int kWavCheck = 1049;

// ---- the picture window -------------------------------------------------------------

pf::Point screen_of(pf::Hwnd h, pf::Lparam lp) { return pf::client_to_screen(h, {pf::lparam_x(lp), pf::lparam_y(lp)}); }

int cut_frame() { return motion_cut_frame(); }

void close_dialog();

pf::Lresult picture_proc(pf::Hwnd h, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp) {
    switch (msg) {
        case pf::WM_CREATE:
            toolbar_check_bar1(1, kBtnMotion);
            return 0;
        case pf::WM_CLOSE:
            // A changed clip is asked about before anything closes.
            if (motion_ed.dialog && !motion_ask_keep()) return 0;
            toolbar_check_bar1(0, kBtnMotion);
            if (motion_ed.dialog) close_dialog();
            ret_save_window(kChildChar, h);
            picwnd_close(motion_pic);
            return pf::def_window_proc(h, msg, wp, lp);
        default:
            if (motion_pic.window == h &&
                picwnd_common_message(motion_pic, motion_ed.dialog, msg, wp, lp, cut_frame, motion_load_picture))
                return 0;
            return pf::def_window_proc(h, msg, wp, lp);
    }
}

// ---- dialog 167 ----------------------------------------------------------------------

void reset_state() {
    MotionEditor& e = motion_ed;
    for (MotionFrame& f : e.frames) f = MotionFrame{};
    e.current = e.count = 0;
    e.fps = e.step_x = e.step_y = 0;
    std::memset(e.link, 0, sizeof e.link);
    std::memset(e.path, 0, sizeof e.path);
    e.end_mode = kChrEndNormal;
    e.zoom = 1;
    e.show_grid = e.show_cross = 1;
    e.show_outline = 0;
    e.box_dragging = e.frame_dragging = 0;
}

void init_dialog(pf::Hwnd d) {
    MotionEditor& e = motion_ed;
    e.dialog = d;
    ret_load(d, kPlacementFile, e.folder);
    e.dd = dd_create(d);
    e.primary = e.dd ? dd_create_primary(e.dd.get()) : nullptr;
    e.work = e.dd ? dd_create_offscreen(e.dd.get(), MOTION_WORK_W, MOTION_WORK_H) : nullptr;
    e.clipper = e.primary ? dd_create_clipper(d, e.dd.get(), e.primary.get()) : nullptr;
    reset_state();
    edu_set_dlg_int(d, kMotionFps, 0);
    edu_set_dlg_int(d, kMotionStepX, 0);
    edu_set_dlg_int(d, kMotionStepY, 0);
    edu_set_dlg_text(d, kMotionZoom, "확대");
    motion_set_end_mode(kChrEndNormal);
    edu_set_dlg_text(d, kMotionLinkName, "");
    e.changed = 0;
}

void close_dialog() {
    MotionEditor& e = motion_ed;
    const pf::Hwnd d = e.dialog;
    if (!d) return;
    for (MotionFrame& f : e.frames) f.picture.reset();
    e.work.reset();
    e.clipper.reset();
    e.primary.reset();
    e.dd.reset();
    ret_save(d, kPlacementFile, e.folder);
    e.dialog = 0;
    pf::end_dialog(d, 0);
}

void paint_dialog(pf::Hwnd d) {
    pf::show_cursor(false);
    motion_count_frames();
    const MotionFrame& f = motion_ed.frames[static_cast<std::size_t>(motion_ed.current)];
    edu_set_dlg_text(d, kMotionSoundName, f.sound);
    edu_set_dlg_int(d, kMotionCurrent, motion_ed.current);
    const char* slash = std::strrchr(motion_ed.path, '\\');
    edu_set_dlg_text(d, kMotionFileName, slash ? slash + 1 : "   ");
    motion_show_work();
    pf::show_cursor(true);
}

void pick_sound(pf::Hwnd d) {
    char chosen[kFileNameBufSize] = {};
    if (wavbox_open_ex(d, chosen, nullptr, 0, kWavTemplate, kWavCheck)) motion_set_sound(chosen);
}

void unlink(pf::Hwnd d) {
    if (pf::message_box(d, "LINK를 해제할까요?", "LINK", pf::MB_YESNO) != pf::IDYES) return;
    std::memset(motion_ed.link, 0, sizeof motion_ed.link);
    motion_ed.changed = 1;
    edu_set_dlg_text(d, kMotionLinkName, "");
}

void step_forward(pf::Hwnd d) {
    if (!motion_ed.frames[static_cast<std::size_t>(motion_ed.current)].picture) return;
    if (motion_ed.current + 1 > MOTION_MAX_FRAMES - 1) {
        msg_show_owned(d, "한정프레임수를 초과합니다.");
        return;
    }
    ++motion_ed.current;
}

// The fields of the rate and the step: every notification takes the value (text that is
// no number reads as 0) and marks the clip changed.
void take_field(pf::Hwnd d, int id) {
    const int v = edu_get_dlg_int(d, id);
    std::int32_t& field = id == kMotionFps ? motion_ed.fps : id == kMotionStepX ? motion_ed.step_x : motion_ed.step_y;
    if (field != v) motion_ed.changed = 1;
    field = v;
}

void on_command(pf::Hwnd d, int id) {
    MotionEditor& e = motion_ed;
    const bool has_frames = motion_count_frames() > 0;
    switch (id) {
        case kMotionNew: motion_new(); break;
        case kMotionLoad: motion_load(); break;
        case kMotionSave: motion_save(); break;
        case kMotionSaveAs: motion_save_as(); break;
        case kMotionLink: if (has_frames) motion_link(); break;
        case kMotionUnlink: if (has_frames && e.link[0]) unlink(d); break;
        case kMotionSoundPick: if (e.frames[static_cast<std::size_t>(e.current)].picture) pick_sound(d); break;
        case kMotionSoundClear:
            if (e.frames[static_cast<std::size_t>(e.current)].sound[0]) e.changed = 1;
            std::memset(e.frames[static_cast<std::size_t>(e.current)].sound, 0, kMotionSoundSize);
            edu_set_dlg_text(d, kMotionSoundName, "");
            break;
        case kMotionEndNormal: case kMotionEndRepeat: case kMotionEndPingPong:
            motion_set_end_mode(id - kMotionEndNormal);
            break;
        case kMotionZoom:
            e.zoom = e.zoom == 1 ? 2 : 1;
            edu_set_dlg_text(d, kMotionZoom, e.zoom == 2 ? "축소" : "확대");
            break;
        case kMotionOutline: e.show_outline = !e.show_outline; break;
        case kMotionCross: e.show_cross = !e.show_cross; break;
        case kMotionGrid: e.show_grid = !e.show_grid; break;
        case kMotionFirst: e.current = 0; break;
        case kMotionRev: if (e.current >= 1) --e.current; break;
        case kMotionFf: step_forward(d); break;
        case kMotionLast: e.current = std::max(0, e.count - 1); break;
        case kMotionDel: motion_delete_frame(); break;
        case kMotionPlay: motion_play(); break;
        case kMotionCursor: case kMotionCursorL: case kMotionCursorR:  // hidden buttons
            motion_export_cursor(id == kMotionCursor ? 0 : id == kMotionCursorL ? 1 : 2);
            break;
        case kMotionOk:
            if (!motion_ask_keep()) return;
            close_dialog();
            // The dialog is gone, so the picture window closes without a second question.
            if (const pf::Hwnd p = motion_pic.window) {
                pf::send_message(p, pf::WM_CLOSE, 0, 0);
                if (pf::is_window(p)) pf::destroy_window(p);
            }
            return;
        default: return;
    }
    if (e.dialog) edu_send_paint(d);
}

// ---- mouse on the work area (screen pixels) ----

pf::Rect work_rect(pf::Hwnd d) {
    const pf::Rect w = pf::get_window_rect(d);
    return {w.left + kMotionWorkDx, w.top + kMotionWorkDy, w.left + kMotionWorkDx + MOTION_WORK_W,
            w.top + kMotionWorkDy + MOTION_WORK_H};
}

bool in_work(pf::Hwnd d, pf::Point s) {
    const pf::Rect r = work_rect(d);
    return edu_box_has_point(r.left, r.top, r.right, r.bottom, s.x, s.y) != 0;
}

pf::Point work_point(pf::Hwnd d, pf::Point screen) {
    const pf::Point m = motion_zoom_point(screen);
    const pf::Rect r = work_rect(d);
    return {m.x - r.left, m.y - r.top};
}

void end_box_drag() {
    MotionEditor& e = motion_ed;
    e.box_dragging = 0;
    pf::release_capture();
    MotionFrame& f = e.frames[static_cast<std::size_t>(e.current)];
    auto& b = f.box;
    if (!f.picture) {
        b[0] = MOTION_NO_RECT;
        return;
    }
    if (b[0] > b[2]) std::swap(b[0], b[2]);
    if (b[1] > b[3]) std::swap(b[1], b[3]);
    std::int32_t l, t, r, bo;
    motion_frame_rect(&l, &t, &r, &bo);
    if (b[2] >= l && b[3] >= t && r >= b[0] && bo >= b[1]) {
        b = {std::max(b[0], l), std::max(b[1], t), std::min(b[2], r), std::min(b[3], bo)};
        return;
    }
    msg_beep();
    b[0] = MOTION_NO_RECT;
}

void on_mouse(pf::Hwnd d, std::uint32_t msg, pf::Lparam lp) {
    MotionEditor& e = motion_ed;
    const pf::Point raw = screen_of(d, lp);
    MotionFrame& f = e.frames[static_cast<std::size_t>(e.current)];
    switch (msg) {
        case pf::WM_LBUTTONDOWN:
            if (e.box_dragging || !in_work(d, raw)) return;
            {
                const pf::Point w = work_point(d, raw);
                e.box_dragging = 1;
                e.changed = 1;
                f.box = {w.x, w.y, w.x, w.y};
                pf::set_capture(d);
            }
            break;
        case pf::WM_MOUSEMOVE:
            if (e.box_dragging) {
                const pf::Point w = work_point(d, raw);
                f.box[2] = w.x;
                f.box[3] = w.y;
            } else if (e.frame_dragging) {
                const int shift = e.zoom - 1;
                const int ddx = (raw.x - e.drag_mouse.x) >> shift, ddy = (raw.y - e.drag_mouse.y) >> shift;
                f.dx = e.drag_rect[0] + ddx - MOTION_ORIGIN_X;
                f.dy = e.drag_rect[1] + ddy - MOTION_ORIGIN_Y;
                if (f.box[0] != MOTION_NO_RECT)
                    f.box = {e.drag_box[0] + ddx, e.drag_box[1] + ddy, e.drag_box[2] + ddx, e.drag_box[3] + ddy};
            } else {
                return;
            }
            break;
        case pf::WM_LBUTTONUP:
            if (!e.box_dragging) return;
            end_box_drag();
            break;
        case pf::WM_RBUTTONDOWN: {
            if (!f.picture || e.frame_dragging) return;
            std::int32_t l, t, r, b;
            motion_frame_rect(&l, &t, &r, &b);
            const pf::Rect wr = work_rect(d);
            const pf::Point m = motion_zoom_point(raw);
            if (!edu_box_has_point(wr.left + l, wr.top + t, wr.left + r, wr.top + b, m.x, m.y)) return;
            e.changed = 1;
            e.frame_dragging = 1;
            e.drag_mouse = raw;
            e.drag_rect = {l, t, r, b};
            e.drag_box = f.box;
            pf::set_capture(d);
            return;
        }
        case pf::WM_RBUTTONUP:
            if (!e.frame_dragging) return;
            e.frame_dragging = 0;
            pf::release_capture();
            break;
        default: return;
    }
    edu_send_paint(d);
}

std::intptr_t dialog_proc(pf::Hwnd d, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp) {
    switch (msg) {
        case pf::WM_INITDIALOG:
            init_dialog(d);
            return 1;
        case pf::WM_PAINT:
            if (motion_ed.dialog == d) paint_dialog(d);
            pf::validate_window(d);
            return 1;
        case pf::WM_COMMAND: {
            if (motion_ed.playing || motion_ed.dialog != d) return 1;
            const int id = pf::loword(wp);
            if (id == kMotionFps || id == kMotionStepX || id == kMotionStepY) {
                take_field(d, id);
                return 1;
            }
            on_command(d, id);
            return 1;
        }
        case pf::WM_MOUSEMOVE: case pf::WM_LBUTTONDOWN: case pf::WM_LBUTTONUP:
        case pf::WM_RBUTTONDOWN: case pf::WM_RBUTTONUP:
            if (motion_ed.dialog == d && !motion_ed.playing) on_mouse(d, msg, lp);
            return 1;
        case pf::WM_SIZE:
            picwnd_dialog_on_size(d, wp, motion_pic.window);
            return 1;
        case pf::WM_CLOSE:
            if (motion_ed.dialog == d && motion_ask_keep()) close_dialog();
            return 1;
        default:
            return 0;
    }
}

}  // namespace

int motion_open(pf::Hwnd owner) {
    if (motion_pic.window) return 0;
    return picwnd_run_editor(motion_pic, childwnd_open_char(owner, picture_proc, kMotionMenu, kMotionPictureCaption),
                             kMotionDialog, dialog_proc);
}

void motion_close() {
    if (motion_pic.window) pf::post_message(motion_pic.window, pf::WM_CLOSE, 0, 0);
}

pf::Hwnd motion_get_hwnd() { return motion_pic.window; }

pf::Hwnd motion_get_dialog() { return motion_ed.dialog; }
