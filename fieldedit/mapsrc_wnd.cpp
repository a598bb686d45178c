// The map source editor's picture window: menu 123, the band selection, dialog 141, the
// drawing at 1:1 stretched by the zoom, scrolling, and the questions over unsaved work.
#include <algorithm>
#include <array>
#include <utility>
#include <cstring>

#include "fieldedit/mapsrc.h"
#include "fieldedit/mapview.h"
#include "media/dd.h"
#include "media/msg.h"
#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/msg.h"
#include "platform/msgbox.h"
#include "platform/wnd.h"
#include "shell/app.h"
#include "shell/app_dispatch.h"
#include "shell/childwnd.h"
#include "shell/edu.h"
#include "shell/pbox.h"
#include "shell/ret.h"
#include "shell/toolbar.h"

namespace {

constexpr std::array<int, 4> kZoomCommands = {kMapsrcCmdZoom1, kMapsrcCmdZoom2, kMapsrcCmdZoom4, kMapsrcCmdZoom8};

MapSrcState& S() { return mapsrc_state(); }

std::string save_question_text() {
    const std::string& name = S().file_name;
    return name.empty() ? std::string("저장할까요 ?") : name + "으로 저장할까요 ?";
}

constexpr char kChangedCaption[] = "맵소스가 변경되었읍니다.";

// Writes to the current file name, or through the save box without one; 1 written.
int save_current() {
    if (S().file_name.empty()) return mapsrc_save_as("");
    if (mapsrc_write(S().file_name.c_str())) return 1;
    msg_show_owned(S().window, "맵소스 화일을 저장할 수 없읍니다.");
    return 0;
}

void paint() {
    MapSrcState& s = S();
    if (!s.ready || !s.window || !s.back || !s.primary) return;
    pf::show_cursor(false);
    const pf::Rect c = pf::get_client_rect(s.window);
    edu_clear_client_area(s.window, s.back.get());
    for (const MapSrcCell& cell : s.sheet)
        if (cell.used) mapview_put_tile(s.back.get(), cell.pixels.data(), cell.x - s.view_x, cell.y - s.view_y);
    if (s.grid) mapview_draw_grid(s.back.get(), c.width(), c.height(), s.view_x, s.view_y);
    if (s.band_shown && !s.band.empty()) {
        const std::uint16_t green = std_colours[kStdGreen] ? std_colours[kStdGreen] : dd_rgb16(0, 255, 0);
        dd_draw_rect(s.back.get(), s.band.left - s.view_x, s.band.top - s.view_y, s.band.right - s.view_x - 1,
                     s.band.bottom - s.view_y - 1, green);
    }
    edu_blt_to_window(s.window, s.primary.get(), s.back.get(), s.zoom);
    pf::show_cursor(true);
}

void new_command(pf::Hwnd h) {
    if (S().changed) {
        const int answer = pf::message_box(h, save_question_text(), kChangedCaption, pf::MB_YESNOCANCEL);
        if (answer == pf::IDCANCEL) return;
        // A save that was wanted but did not happen keeps the sheet.
        if (answer == pf::IDYES && !mapsrc_save_as("")) return;
    }
    mapsrc_clear_sheet();
    S().changed = 0;
    S().file_name.clear();
    edu_send_paint(h);
}

void import_command(pf::Hwnd h, int mode) {
    char chosen[kFileNameBufSize] = {};
    if (!pbox_open(h, chosen, "이미지화일 *.BMP", "맵소스로 사용할 이미지화일 로드", "BMP", childwnd_get_image_dir(),
                   kPreviewBmp))
        return;
    const int kind = edu_get_picture_kind(chosen);
    if (kind == -1) {
        pf::message_box(h, "이 화일은 여기에서는 사용할수 없읍니다.", chosen, pf::MB_OK);
        return;
    }
    if (kind != 2) {
        msg_show("img_type error");
        return;
    }
    S().ready = 0;
    mapsrc_import_bmp(chosen, mode);
    S().ready = 1;
    edu_send_paint(h);
}

// The load command: the file is chosen first and checked whole; the sheet is emptied
// only for a sound file, so a cancelled box or a wrong file loses nothing.
void load_command(pf::Hwnd h) {
    if (!mapsrc_ask_save()) return;
    char chosen[kFileNameBufSize] = {};
    if (!edu_choose_open_file(h, chosen, "맵화일 로드 *.MAP", "맵소스 화일을 로드", "MAP", 0, childwnd_get_mapsrc_dir()))
        return;
    S().ready = 0;
    mapsrc_load(chosen);
    S().ready = 1;
    edu_send_paint(h);
}

// Dialog 141: the button pressed ends it.
std::intptr_t edit_dialog_proc(pf::Hwnd d, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    if (msg == pf::WM_INITDIALOG) return 1;
    if (msg == pf::WM_CLOSE) {
        pf::end_dialog(d, kMapsrcDlgCancel);
        return 1;
    }
    if (msg != pf::WM_COMMAND) return 0;
    const int id = pf::loword(wp);
    if (id == kMapsrcEditCell || id == kMapsrcGridOn || id == kMapsrcGridOff || id == kMapsrcDlgCancel ||
        id == pf::IDCANCEL)
        pf::end_dialog(d, id);
    return 1;
}

void edit_dialog(pf::Hwnd h) {
    const std::intptr_t id = pf::dialog_box(kMapsrcDialog, h, edit_dialog_proc);
    switch (id) {
        case kMapsrcEditCell: {
            const int n = mapsrc_selection_count();
            if (n == 0) {
                msg_beep();
                msg_show_owned(h, "선택된 맵소스가 없읍니다.");
            } else if (n > 1) {
                msg_beep();
                msg_show_owned(h, "선택된 맵소스 격자 하나만 수정가능 합니다");
            } else if (mapsrc_hooks().paint_open) {
                const MapSrcSelEntry& e = S().selection[0];
                mapsrc_hooks().paint_open(h, e.row, e.column, mapsrc_get_cell(e.row, e.column));
            }
            break;
        }
        case kMapsrcGridOn: S().grid = 1; break;
        case kMapsrcGridOff: S().grid = 0; break;
        default: break;
    }
    edu_send_paint(h);
}

void on_command(pf::Hwnd h, int id) {
    switch (id) {
        case kMapsrcCmdNew: new_command(h); return;
        case kMapsrcCmdImportOpt: import_command(h, 0); return;
        case kMapsrcCmdImportAll: import_command(h, 1); return;
        case kMapsrcCmdLoad: load_command(h); return;
        case kMapsrcCmdSave: save_current(); return;
        case kMapsrcCmdSaveAs: mapsrc_save_as(S().file_name.c_str()); return;
        case kMapsrcCmdEnd:
            pf::post_message(h, pf::WM_CLOSE, 0, 0);
            edu_send_paint(h);
            return;
        case kMapsrcCmdRedraw: edu_send_paint(h); return;
        case kMapsrcCmdZoom1: case kMapsrcCmdZoom2: case kMapsrcCmdZoom4: case kMapsrcCmdZoom8:
            mapview_set_zoom(h, kZoomCommands, id, &S().zoom);
            return;
        default: return;
    }
}

void on_size(pf::Hwnd h, pf::Wparam wp) {
    MapSrcState& s = S();
    if (wp == 100 || wp == 101) {
        pf::show_window(h, wp == 100 ? pf::SW_MINIMIZE : pf::SW_RESTORE);
        if (mapsrc_hooks().partner_window)
            if (const pf::Hwnd p = mapsrc_hooks().partner_window()) pf::send_message(p, pf::WM_SIZE, wp, 0);
    }
    if (!s.ready) return;
    paint();
    edu_setup_hscroll(h, s.extent_w, s.zoom);
    edu_setup_vscroll(h, s.extent_h, s.zoom);
}

pf::Lresult wnd_proc(pf::Hwnd h, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp) {
    MapSrcState& s = S();
    switch (msg) {
        case pf::WM_CREATE:
            toolbar_check_bar1(1, kBtnMapSource);
            return 0;
        case pf::WM_PAINT:
            if (s.window == h) paint();
            pf::validate_window(h);
            return 0;
        case pf::WM_COMMAND:
            on_command(h, pf::loword(wp));
            return 0;
        case pf::WM_LBUTTONDOWN: {
            const pf::Point p = mapview_point(h, lp, s.zoom, s.view_x, s.view_y);
            mapsrc_band_press(p.x, p.y);
            pf::set_capture(h);
            edu_send_paint(h);
            return 0;
        }
        case pf::WM_MOUSEMOVE:
            if (s.dragging) {
                const pf::Point p = mapview_point(h, lp, s.zoom, s.view_x, s.view_y);
                mapsrc_band_move(p.x, p.y);
                edu_send_paint(h);
            }
            return 0;
        case pf::WM_LBUTTONUP:
            if (s.dragging) {
                pf::release_capture();
                mapsrc_band_release();
                edu_send_paint(h);
            }
            return 0;
        case pf::WM_RBUTTONDOWN:
            s.dragging = 0;
            if (pf::get_capture() == h) pf::release_capture();
            edit_dialog(h);
            return 0;
        case pf::WM_HSCROLL:
            s.view_x = edu_on_hscroll(h, wp, 16, s.extent_w, s.zoom) / s.zoom;
            edu_send_paint(h);
            return 0;
        case pf::WM_VSCROLL:
            s.view_y = edu_on_vscroll(h, wp, 16, s.extent_h, s.zoom) / s.zoom;
            edu_send_paint(h);
            return 0;
        case pf::WM_SIZE:
            on_size(h, wp);
            return 0;
        case pf::WM_CLOSE:
            if (s.window != h) return pf::def_window_proc(h, msg, wp, lp);
            if (!mapsrc_confirm_close()) return 0;
            if (mapsrc_hooks().partner_confirm_close && !mapsrc_hooks().partner_confirm_close()) return 0;
            mapsrc_release(h);
            if (mapsrc_hooks().partner_close) mapsrc_hooks().partner_close();
            return pf::def_window_proc(h, msg, wp, lp);
        default:
            return pf::def_window_proc(h, msg, wp, lp);
    }
}

}  // namespace

int mapsrc_save_as(const char* name) {
    char chosen[kFileNameBufSize] = {};
    if (name) std::strncpy(chosen, name, sizeof chosen - 1);
    if (!edu_choose_save_file(S().window, chosen, "맵화일 저장 *.MAP", "맵소스 화일 저장", "MAP",
                              childwnd_get_mapsrc_dir()))
        return 0;
    if (mapsrc_write(chosen)) return 1;
    msg_show_owned(S().window, "맵소스 화일을 저장할 수 없읍니다.");
    return 0;
}

int mapsrc_ask_save() {
    MapSrcState& s = S();
    if (!s.changed) return 1;
    const int answer = pf::message_box(s.window, save_question_text(), kChangedCaption, pf::MB_YESNO);
    if (answer == pf::IDYES) {
        if (!mapsrc_save_as(s.file_name.c_str())) return 0;
        s.file_name.clear();
    }
    // A "No" keeps the flag: the sheet still holds the edits until the caller discards it.
    return 1;
}

int mapsrc_confirm_close() {
    MapSrcState& s = S();
    if (!s.changed) return 1;
    const int answer = pf::message_box(s.window, save_question_text(), kChangedCaption, pf::MB_YESNOCANCEL);
    if (answer == pf::IDCANCEL) return 0;
    if (answer == pf::IDYES && !mapsrc_save_as(s.file_name.c_str())) return 0;
    // The flag goes with the sheet, when the window is released.
    return 1;
}

void mapsrc_release(pf::Hwnd window) {
    MapSrcState& s = S();
    if (!s.window) return;  // a second release does nothing
    toolbar_check_bar1(0, kBtnMapSource);
    s.ready = 0;
    mapsrc_clear_sheet();
    s.clipper.reset();
    s.back.reset();
    s.primary.reset();
    s.dd.reset();
    OpenEditorFlags[kOpenMapSource] = 0;
    ret_save_window(kChildMapsrc, window);
    s.window = 0;
    s.changed = 0;
}

void mapsrc_open() {
    MapSrcState& s = S();
    if (s.window) return;
    mapsrc_clear_sheet();
    s.changed = 0;
    s.file_name.clear();
    s.zoom = 1;
    const pf::Hwnd w = childwnd_open_mapsrc(wnd_proc, kMapsrcMenu, kMapsrcCaption);
    if (!w) return;
    s.window = w;
    MapViewSurfaces made = mapview_make_surfaces(w);
    s.dd = std::move(made.dd);
    s.primary = std::move(made.primary);
    s.back = std::move(made.back);
    s.clipper = std::move(made.clipper);
    s.ready = 1;
    if (mapsrc_hooks().partner_open) mapsrc_hooks().partner_open();
    mapview_check_zoom(w, kZoomCommands, kMapsrcCmdZoom1);
    edu_send_paint(w);
}

pf::Hwnd mapsrc_get_hwnd() { return S().window; }

void mapsrc_close() {
    if (S().window) pf::post_message(S().window, pf::WM_CLOSE, 0, 0);
}
