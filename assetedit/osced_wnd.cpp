// The object editor's two windows: the picture window with its rubber band, and dialog
// 155 with its view, level boxes, commands and placement file.
#include <algorithm>
#include <cstring>
#include <string>

#include "assetedit/objattr.h"
#include "assetedit/osced.h"
#include "assetedit/picwnd.h"
#include "media/dd.h"
#include "media/msg.h"
#include "media/text.h"
#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/msg.h"
#include "platform/wnd.h"
#include "shell/app.h"
#include "shell/app_dispatch.h"
#include "shell/childwnd.h"
#include "shell/edu.h"
#include "shell/pbox.h"
#include "shell/ret.h"
#include "shell/toolbar.h"

namespace {

constexpr std::uintptr_t kFirstPaintTimer = 0x0155;

ObjFrame& current_frame() { return osced.frames.frame[static_cast<std::size_t>(osced.frames.current)]; }

// ---- the picture window -------------------------------------------------------------

PicWindowParts picture_parts() {
    return {osced.pic_dd,      osced.pic_primary, osced.pic_clipper, osced.pic_back,
            osced.picture,     osced.picture_w,   osced.picture_h,   osced.extent_w,
            osced.extent_h,    osced.scroll_x,    osced.scroll_y};
}

pf::Point picture_point(pf::Hwnd h, pf::Lparam lp) { return picwnd_point(h, lp, osced.zoom, osced.scroll_x, osced.scroll_y); }

void paint_picture(pf::Hwnd h) {
    const pf::Rect& s = osced.selection;
    picwnd_paint(h, picture_parts(), osced.zoom, s.left != kOscedNoSelection ? &s : nullptr, dd_rgb16(255, 255, 0));
}

void end_band(pf::Hwnd h, pf::Lparam lp) {
    pf::Rect& s = osced.selection;
    osced.dragging = 0;
    pf::release_capture();
    const pf::Point q = picture_point(h, lp);
    s.right = q.x;
    s.bottom = q.y;
    if (picwnd_order_band(s.left, s.top, s.right, s.bottom)) {
        if (osced_cut(s) && osced.dialog) pf::send_message(osced.dialog, pf::WM_COMMAND, kOscedCmdCut, 0);
    } else {
        s.left = kOscedNoSelection;
    }
    edu_send_paint(h);
}

void release_picture_window() {
    picwnd_release(picture_parts());
    osced.picture_wnd = 0;
}

void close_dialog();

void load_picture_command(pf::Hwnd h) {
    char chosen[kFileNameBufSize] = {};
    if (!pbox_open(h, chosen, "이미지화일 *.BMP", "오브젝트 이미지화일 로드", "BMP", childwnd_get_object_dir(),
                   kPreviewBmp))
        return;
    osced_load_picture(chosen);
}

pf::Lresult picture_proc(pf::Hwnd h, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp) {
    switch (msg) {
        case pf::WM_CREATE:
            toolbar_check_bar1(1, kBtnObject);
            return 0;
        case pf::WM_PAINT:
            if (osced.picture_wnd == h) paint_picture(h);
            pf::validate_window(h);
            return 0;
        case pf::WM_HSCROLL:
        case pf::WM_VSCROLL:
            picwnd_on_scroll(h, msg, wp, picture_parts(), osced.zoom);
            return 0;
        case pf::WM_LBUTTONDOWN: {
            const pf::Point q = picture_point(h, lp);
            osced.dragging = 1;
            osced.selection = {q.x, q.y, q.x, q.y};
            pf::set_capture(h);
            return 0;
        }
        case pf::WM_MOUSEMOVE:
            if (osced.dragging) {
                const pf::Point q = picture_point(h, lp);
                osced.selection.right = q.x;
                osced.selection.bottom = q.y;
                edu_send_paint(h);
            }
            return 0;
        case pf::WM_LBUTTONUP:
            if (osced.dragging) end_band(h, lp);
            return 0;
        case pf::WM_COMMAND:
            if (pf::loword(wp) == kOscedCmdLoadPicture) load_picture_command(h);
            else if (pf::loword(wp) == kOscedCmdEnd) pf::send_message(h, pf::WM_CLOSE, 0, 0);
            return 0;
        case pf::WM_SIZE:
            picwnd_on_size(h, wp, picture_parts(), osced.zoom, osced.dialog);
            if (osced.picture_wnd == h) edu_send_paint(h);
            return 0;
        case pf::WM_CLOSE:
            // Unsaved work is asked about before anything closes.
            if (osced.dialog && !osced_ask_keep()) return 0;
            toolbar_check_bar1(0, kBtnObject);
            OpenEditorFlags[kOpenObject] = 0;
            ret_save_window(kChildObject, h);
            close_dialog();
            release_picture_window();
            return pf::def_window_proc(h, msg, wp, lp);
        default:
            return pf::def_window_proc(h, msg, wp, lp);
    }
}

void init_picture_window(pf::Hwnd w) {
    osced.picture_wnd = w;
    picwnd_create_surfaces(picture_parts(), w);
    osced.picture.reset();
    osced.picture_w = osced.picture_h = osced.extent_w = osced.extent_h = 0;
    osced.scroll_x = osced.scroll_y = 0;
    osced.zoom = 1;
    osced.selection = {kOscedNoSelection, 0, 0, 0};
    osced.dragging = 0;
}

// ---- dialog 155 ----------------------------------------------------------------------

pf::Rect view_rect(pf::Hwnd d) {
    const pf::Rect w = pf::get_window_rect(d);
    return {w.left + kOscedViewDx, w.top + kOscedViewDy, w.left + kOscedViewDx + kOscedViewW,
            w.top + kOscedViewDy + kOscedViewH};
}

const char* play_letter(std::uint8_t mode) {
    switch (mode) {
        case 0: return "2";
        case 1: return "3";
        case 2: return "4";
        case 3: return "5";
        default: return " ";
    }
}

const char* key_letter(std::uint8_t key) {
    switch (key) {
        case 0: return "r";
        case 1: return "f";
        case 2: return "v";
        default: return " ";
    }
}

const char* event_letter(std::uint8_t event) {
    switch (event) {
        case 0: return "w";
        case 1: return "S";
        default: return "x";
    }
}

// Writes one letter a visible cell for each ticked overlay.
void draw_overlays(const ObjFrame& f) {
    const pf::Hwnd d = osced.dialog;
    struct Overlay {
        int check;
        pf::ColorRef colour;
        const char* (*letter)(const ObjAttrCell&);
    };
    const Overlay overlays[] = {
        {kOscedShowSound, pf::rgb(255, 255, 255), [](const ObjAttrCell& c) { return play_letter(c.play_mode); }},
        {kOscedShowKey, pf::rgb(0, 255, 0), [](const ObjAttrCell& c) { return key_letter(c.key_colour); }},
        {kOscedShowEvent, pf::rgb(0, 0, 255), [](const ObjAttrCell& c) { return event_letter(c.event); }},
    };
    const int bottom_gap = kOscedViewRows - f.visible_rows;  // empty rows above a short picture
    for (const Overlay& o : overlays) {
        if (!edu_is_dlg_checked(d, o.check)) continue;
        for (int vr = 0; vr < f.visible_rows; ++vr)
            for (int vc = 0; vc < kOscedViewCols && vc + f.col_scroll < f.cols; ++vc) {
                // View row vr from the top of the shown part; the cell row counts from the bottom.
                const int row = f.rows - 1 - (f.row_scroll + vr);
                const int col = vc + f.col_scroll;
                if (row < 0 || row >= f.rows) continue;
                const ObjAttrCell& c = f.cells[static_cast<std::size_t>(row * f.cols + col)];
                text_out_trans(osced.view.get(), 16 * vc + 2, 16 * (vr + bottom_gap) + 2, o.letter(c), o.colour);
            }
    }
}

void draw_view() {
    if (!osced.view) return;
    dd_clear(osced.view.get());
    const ObjFrame& f = current_frame();
    if (f.used && f.picture) {
        const int w = std::min(kOscedViewW, f.width - f.scroll_x), h = std::min(kOscedViewH, f.height - f.scroll_y);
        const pf::Rect src{f.scroll_x, f.scroll_y, f.scroll_x + w, f.scroll_y + h};
        if (w > 0 && h > 0) osced.view->blt_fast(0, kOscedViewH - h, f.picture.get(), &src, pf::DDBLTFAST_WAIT);
    }
    if (osced.grid) {
        for (int i = 0; i < kOscedViewRows; ++i) dd_hline(osced.view.get(), 16 * i, 0, kOscedViewW - 1, osced.grid_colour);
        for (int i = 0; i < kOscedViewCols; ++i) dd_vline(osced.view.get(), 16 * i, 0, kOscedViewH - 1, osced.grid_colour);
    }
    const pf::Point c = osced.cursor_cell;
    dd_draw_rect(osced.view.get(), c.x, c.y, c.x + 15, c.y + 15, dd_rgb16(255, 255, 0));
    if (f.used && !f.cells.empty()) draw_overlays(f);
}

void show_view() {
    if (!osced.dialog || !osced.primary || !osced.view) return;
    draw_view();
    edu_fix_surface_555(osced.view.get());
    const pf::Rect dst = view_rect(osced.dialog);
    const pf::Rect whole{0, 0, kOscedViewW, kOscedViewH};
    edu_blt_fixed(osced.primary.get(), &dst, osced.view.get(), &whole);
}

void refresh_level_boxes() {
    const pf::Hwnd d = osced.dialog;
    ObjFrame& f = current_frame();
    f.level_top = f.used && f.v_scroll ? f.rows - f.row_scroll - kOscedViewRows : 0;
    osced.refreshing = 1;
    for (int i = 0; i < kOscedViewRows; ++i) {
        edu_set_dlg_int(d, kOscedLevelIds[static_cast<std::size_t>(i)], f.levels[static_cast<std::size_t>(f.level_top + i)]);
        // The numbers beside, from the top: level_top + 20 down to level_top + 1.
        edu_set_dlg_int(d, kOscedRowNumber + i, f.level_top + kOscedViewRows - i);
    }
    osced.refreshing = 0;
}

void refresh_controls() {
    const pf::Hwnd d = osced.dialog;
    const ObjFrame& f = current_frame();
    osced.refreshing = 1;
    if (const pf::Hwnd v = pf::get_dlg_item(d, kOscedVScroll)) {
        pf::set_scroll_range(v, pf::SB_CTL, 0, std::max(0, f.rows - 1), false);
        pf::set_scroll_pos(v, pf::SB_CTL, f.row_scroll, true);
    }
    if (const pf::Hwnd h = pf::get_dlg_item(d, kOscedHScroll)) {
        pf::set_scroll_range(h, pf::SB_CTL, 0, std::max(0, f.cols - 1), false);
        pf::set_scroll_pos(h, pf::SB_CTL, f.col_scroll, true);
    }
    edu_set_dlg_int(d, kOscedFrameCount, osced_used_frames());
    edu_set_dlg_int(d, kOscedFrameIndex, osced.frames.current);
    const bool anim = edu_is_dlg_checked(d, kOscedAnimation) != 0;
    char name[kPathBufSize] = {};
    edu_get_file_name(anim ? osced.anim_file.data() : f.file_name.data(), name);
    edu_set_dlg_text(d, kOscedFileName, name);
    edu_set_dlg_int(d, kOscedStartX, osced.start_x);
    edu_set_dlg_int(d, kOscedStartY, osced.start_y);
    edu_set_dlg_int(d, kOscedStepX, osced.step_x);
    edu_set_dlg_int(d, kOscedStepY, osced.step_y);
    for (int id : {kOscedStartX, kOscedStartY, kOscedStepX, kOscedStepY, kOscedFps}) edu_enable_dlg_item(d, id, anim);
    osced.refreshing = 0;
}

void close_dialog() {
    const pf::Hwnd d = osced.dialog;
    if (!d) return;
    objattr_cell_close();
    ret_save(d, kOscedPlacementFile, osced.box_folder.data());
    for (ObjFrame& f : osced.frames.frame) objframe_clear(f);
    osced.view.reset();
    osced.clipper.reset();
    osced.primary.reset();
    osced.dd.reset();
    osced.dialog = 0;
    pf::destroy_window(d);
}

void init_dialog(pf::Hwnd d) {
    osced.dialog = d;
    osced.refreshing = 1;
    for (int id : {kOscedShowSound, kOscedShowKey, kOscedShowEvent}) edu_check_dlg(d, id, 0);
    ret_load(d, kOscedPlacementFile, osced.box_folder.data());
    osced.dd = dd_create(d);
    osced.primary = osced.dd ? dd_create_primary(osced.dd.get()) : nullptr;
    osced.view = osced.dd ? dd_create_offscreen(osced.dd.get(), kOscedViewW, kOscedViewH) : nullptr;
    osced.grid_colour = dd_rgb16(100, 100, 100);
    osced.clipper = osced.primary ? dd_create_clipper(d, osced.dd.get(), osced.primary.get()) : nullptr;
    if (const pf::Hwnd v = pf::get_dlg_item(d, kOscedVScroll)) {
        pf::set_scroll_range(v, pf::SB_CTL, 1, kOscedViewRows, false);
        pf::set_scroll_page(v, pf::SB_CTL, kOscedViewRows, false);
    }
    if (const pf::Hwnd h = pf::get_dlg_item(d, kOscedHScroll)) {
        pf::set_scroll_range(h, pf::SB_CTL, 1, kOscedViewCols, false);
        pf::set_scroll_page(h, pf::SB_CTL, kOscedViewCols, false);
    }
    for (ObjFrame& f : osced.frames.frame) objframe_clear(f);
    osced.frames.current = 0;
    edu_check_dlg(d, kOscedAnimation, 0);
    osced.fps = 20;
    edu_set_dlg_int(d, kOscedFps, 20);
    osced.anim_mode = kOscRepeat;
    for (int i = 0; i < 4; ++i) edu_check_dlg(d, kOscedPingPong + i, i == kOscRepeat);
    edu_check_dlg(d, kOscedGrid, osced.grid);
    osced.anim_file.fill(0);
    osced.last_file.fill(0);
    edu_enable_dlg_item(d, kOscedMoveStep, edu_is_dlg_checked(d, kOscedMoveCheck));
    edu_set_dlg_int(d, kOscedMoveStep, osced.move_step);
    osced.start_x = osced.start_y = osced.step_x = osced.step_y = 0;
    osced.cursor_cell = {0, 0};
    osced.refreshing = 0;
    osced.changed = 0;
}

// The scroll request of a view bar: the new position within 0..limit.
int scroll_target(pf::Hwnd bar, pf::Wparam wp, int pos, int limit) {
    switch (pf::loword(wp)) {
        case pf::SB_LINEUP: pos -= 1; break;
        case pf::SB_LINEDOWN: pos += 1; break;
        case pf::SB_PAGEUP: pos -= 2; break;
        case pf::SB_PAGEDOWN: pos += 2; break;
        case pf::SB_THUMBPOSITION:
        case pf::SB_THUMBTRACK: pos = pf::hiword(wp); break;
        default: break;
    }
    (void)bar;
    return std::clamp(pos, 0, std::max(limit, 0));
}

void on_scroll(pf::Hwnd d, std::uint32_t msg, pf::Wparam wp) {
    ObjFrame& f = current_frame();
    if (!f.used) return;
    if (msg == pf::WM_HSCROLL && f.h_scroll) {
        f.col_scroll = scroll_target(pf::get_dlg_item(d, kOscedHScroll), wp, f.col_scroll, f.cols - kOscedViewCols);
        f.scroll_x = f.col_scroll * 16;
    } else if (msg == pf::WM_VSCROLL && f.v_scroll) {
        f.row_scroll = scroll_target(pf::get_dlg_item(d, kOscedVScroll), wp, f.row_scroll, f.rows - kOscedViewRows);
        f.scroll_y = f.row_scroll * 16;
    } else {
        return;
    }
    osced_paint_dialog();
}

void after_cut(pf::Hwnd d) {
    const int ok = objattr_all_open(d, current_frame(), 1);
    osced_spread_effect();
    if (ok && osced.dialog) pf::set_active_window(osced.dialog);
}

void all_attributes(pf::Hwnd d) {
    if (objattr_all_open(d, current_frame(), 0)) osced.changed = 1;
    osced_spread_effect();
}

// Edits: each change notification takes the number and marks the object changed when it
// differs.
bool on_edit(pf::Hwnd d, int id) {
    auto take = [&](std::int32_t& field) {
        const int v = edu_get_dlg_int(d, id);
        if (field != v) osced.changed = 1;
        field = v;
    };
    for (int i = 0; i < kOscedViewRows; ++i)
        if (kOscedLevelIds[static_cast<std::size_t>(i)] == id) {
            bool number = false;
            int v = pf::get_dlg_item_int(d, id, &number, true);
            if (v >= 100) {
                v = 99;
                osced.refreshing = 1;
                edu_set_dlg_int(d, id, 99);
                osced.refreshing = 0;
            }
            if (number) osced_set_level(i, v);
            return true;
        }
    switch (id) {
        case kOscedFps: take(osced.fps); return true;
        case kOscedStartX: take(osced.start_x); return true;
        case kOscedStartY: take(osced.start_y); return true;
        case kOscedStepX: take(osced.step_x); return true;
        case kOscedStepY: take(osced.step_y); return true;
        case kOscedMoveStep: osced.move_step = edu_get_dlg_int(d, id); return true;
        default: return false;
    }
}

void step_frame(int id) {
    int& cur = osced.frames.current;
    switch (id) {
        case kOscedFirst: cur = 0; break;
        case kOscedRev: cur = std::max(cur - 1, 0); break;
        case kOscedFf:
            if (!current_frame().used) return;
            cur = std::min(cur + 1, OBJ_MAX_FRAMES - 1);
            break;
        case kOscedLast: cur = std::max(osced_used_frames() - 1, 0); break;
        default: return;
    }
    osced_paint_dialog();
}

void on_button(pf::Hwnd d, int id) {
    switch (id) {
        case kOscedLevelDefault:
            objframe_default_levels(current_frame());
            refresh_level_boxes();
            return;
        case kOscedAnimation:
            osced.changed = 1;
            osced_paint_dialog();
            return;
        case kOscedGrid:
            osced.grid = edu_is_dlg_checked(d, kOscedGrid);
            osced_paint_dialog();
            return;
        case kOscedRedraw: osced_paint_dialog(); return;
        case kOscedNew: osced_new(); return;
        case kOscedSave: osced_save_cmd(); return;
        case kOscedSaveAs:
            osced.save_as = 1;
            osced_save_cmd();
            return;
        case kOscedLoad: osced_load(); return;
        case kOscedAllAttr: all_attributes(d); return;
        case kOscedFirst: case kOscedRev: case kOscedFf: case kOscedLast: step_frame(id); return;
        case kOscedPlay: osced_play(); return;
        case kOscedDelete: osced_delete_frame(); return;
        case kOscedMoveCheck: edu_enable_dlg_item(d, kOscedMoveStep, edu_is_dlg_checked(d, kOscedMoveCheck)); return;
        case kOscedMoveRight: case kOscedMoveLeft: case kOscedMoveUp: case kOscedMoveDown:
            if (!edu_is_dlg_checked(d, kOscedMoveCheck)) return;
            osced_move_picture(id == kOscedMoveRight  ? OscedMove::right
                               : id == kOscedMoveLeft ? OscedMove::left
                               : id == kOscedMoveUp   ? OscedMove::up
                                                      : OscedMove::down);
            osced_paint_dialog();
            return;
        case kOscedOk:
            if (osced.picture_wnd) pf::send_message(osced.picture_wnd, pf::WM_CLOSE, 0, 0);
            return;
        case kOscedCmdCut: after_cut(d); return;
        default:
            if (id >= kOscedPingPong && id < kOscedPingPong + 4) {
                const auto mode = static_cast<std::uint8_t>(id - kOscedPingPong);
                if (mode != osced.anim_mode) osced.changed = 1;
                osced.anim_mode = mode;
            }
            return;
    }
}

void on_left_button(pf::Hwnd d, pf::Lparam lp) {
    objattr_cell_close();
    const pf::Point s = pf::client_to_screen(d, {pf::lparam_x(lp), pf::lparam_y(lp)});
    const pf::Rect v = view_rect(d);
    if (!edu_box_has_point(v.left, v.top, v.right - 1, v.bottom - 1, s.x, s.y)) return;
    int x = 0, y = 0;
    edu_snap_to_cell(s.x - v.left, s.y - v.top, &x, &y);
    osced.cursor_cell = {x, y};
    osced_paint_dialog();
    objattr_cell_open(d, s, current_frame());
}

std::intptr_t dialog_proc(pf::Hwnd d, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp) {
    switch (msg) {
        case pf::WM_INITDIALOG:
            init_dialog(d);
            return 1;
        case pf::WM_PAINT:
            if (osced.dialog == d) osced_paint_dialog();
            pf::validate_window(d);
            return 1;
        case pf::WM_COMMAND: {
            if (osced.dialog != d || osced.playing) return 1;
            const int id = pf::loword(wp), code = pf::hiword(wp);
            if (code == pf::EN_CHANGE) {
                if (!osced.refreshing) on_edit(d, id);
                return 1;
            }
            if (code == pf::BN_CLICKED && !osced.refreshing) on_button(d, id);
            return 1;
        }
        case pf::WM_HSCROLL:
        case pf::WM_VSCROLL:
            if (osced.dialog == d) on_scroll(d, msg, wp);
            return 1;
        case pf::WM_TIMER:
            if (wp != kFirstPaintTimer) return 0;
            pf::kill_timer(d, kFirstPaintTimer);
            if (osced.dialog == d && !osced.playing) osced_paint_dialog();
            return 1;
        case pf::WM_LBUTTONDOWN:
            if (osced.dialog == d && !osced.playing) on_left_button(d, lp);
            return 1;
        case pf::WM_SIZE:
            if (wp == pf::SIZE_MINIMIZED) {
                objattr_cell_close();
                if (!pf::is_iconic(d)) pf::show_window(d, pf::SW_MINIMIZE);
            } else if (wp == pf::SIZE_RESTORED) {
                pf::show_window(d, pf::SW_SHOW);
            }
            edu_size_with(osced.picture_wnd, wp);  // the image window goes along
            if (osced.dialog == d) edu_send_paint(d);
            return 1;
        case pf::WM_CLOSE:
            // No close box: closing goes through the picture window, which asks first.
            if (osced.picture_wnd) pf::send_message(osced.picture_wnd, pf::WM_CLOSE, 0, 0);
            return 1;
        default:
            return 0;
    }
}

void create_dialog() {
    if (osced.dialog || !osced.picture_wnd) return;
    const pf::Hwnd d = pf::create_dialog(kOscedDialog, 0, dialog_proc);
    if (!d) return;
    pf::show_window(d, pf::SW_SHOW);
    osced_paint_dialog();
    // The screen clears a new dialog's background when it first shows it, after this
    // paint; the view is painted once more a moment later.
    pf::set_timer(d, kFirstPaintTimer, 100);
}

}  // namespace

void osced_paint_dialog() {
    const pf::Hwnd d = osced.dialog;
    if (!d) return;
    pf::show_cursor(false);
    show_view();
    if (!osced.playing) {
        refresh_level_boxes();
        refresh_controls();
    }
    pf::show_cursor(true);
}

void osced_create_window() {
    if (osced.picture_wnd) return;
    const pf::Hwnd w = childwnd_open_object(picture_proc, kOscedMenu, kOscedPictureCaption);
    if (!w) return;
    init_picture_window(w);
    edu_send_paint(w);
}

void osced_open_dialog() {
    if (!osced.picture_wnd || osced.dialog) return;
    create_dialog();
}

void osced_open() {
    if (osced.picture_wnd) return;
    osced_create_window();
    osced_open_dialog();
    if (osced.picture_wnd) edu_send_paint(osced.picture_wnd);
}

pf::Hwnd osced_get_hwnd() { return osced.picture_wnd; }
pf::Hwnd osced_get_window() { return osced.picture_wnd; }
pf::Hwnd osced_get_dialog() { return osced.dialog; }

void osced_close() {
    if (osced.picture_wnd) pf::post_message(osced.picture_wnd, pf::WM_CLOSE, 0, 0);
}
