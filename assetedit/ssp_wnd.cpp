// The selected sprite editor's two windows: the picture window with its rubber band, and
// dialog 204 with its commands and placement file.
#include "assetedit/ssp.h"

#include <cstring>

#include "assetedit/picwnd.h"
#include "media/dd.h"
#include "platform/dlg.h"
#include "platform/wnd.h"
#include "shell/app_dispatch.h"
#include "shell/childwnd.h"
#include "shell/edu.h"
#include "shell/pbox.h"
#include "shell/ret.h"
#include "shell/toolbar.h"

namespace {

constexpr const char* kPlacementFile = "ssprdlg.ret";

void load_picture() {
    char name[kFileNameBufSize] = {};
    if (pbox_open(ssp_pic.window, name, "이미지화일 *.BMP\0*.bmp\0", "Item 이미지화일 로드", "BMP",
                  childwnd_get_char_dir(), kPreviewBmp))
        ssp_set_picture(name);
}

void close_dialog() {
    SelectedSprite& e = ssp_ed;
    const pf::Hwnd d = e.dialog;
    if (!d) return;
    ret_save(d, kPlacementFile, e.folder);
    e.display_normal.reset();
    e.display_selected.reset();
    e.normal.reset();
    e.selected.reset();
    e.clipper.reset();
    e.primary.reset();
    e.dd.reset();
    e.dialog = 0;
    pf::end_dialog(d, 0);
}

pf::Lresult picture_proc(pf::Hwnd h, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp) {
    switch (msg) {
        case pf::WM_CREATE:
            toolbar_check_bar3(1, kBtnSelectedSprite);
            return 0;
        case pf::WM_CLOSE:
            toolbar_check_bar3(0, kBtnSelectedSprite);
            if (ssp_ed.dialog) pf::send_message(ssp_ed.dialog, pf::WM_CLOSE, 0, 0);
            ret_save_window(kChildSspr, h);
            picwnd_close(ssp_pic);
            return pf::def_window_proc(h, msg, wp, lp);
        default:
            if (ssp_pic.window == h && picwnd_common_message(ssp_pic, ssp_ed.dialog, msg, wp, lp, ssp_cut_picture, load_picture))
                return 0;
            return pf::def_window_proc(h, msg, wp, lp);
    }
}

void init_dialog(pf::Hwnd d) {
    SelectedSprite& e = ssp_ed;
    e.dialog = d;
    std::memset(e.file_name, 0, sizeof e.file_name);
    std::memset(e.folder, 0, sizeof e.folder);
    ret_load(d, kPlacementFile, e.folder);
    e.dd = dd_create(d);
    e.primary = e.dd ? dd_create_primary(e.dd.get()) : nullptr;
    e.display_normal = e.dd ? dd_create_offscreen(e.dd.get(), SSP_MAX_W, SSP_MAX_H) : nullptr;
    e.display_selected = e.dd ? dd_create_offscreen(e.dd.get(), SSP_MAX_W, SSP_MAX_H) : nullptr;
    e.clipper = e.primary ? dd_create_clipper(d, e.dd.get(), e.primary.get()) : nullptr;
    ssp_set_target(e.target);
}

void on_command(int id) {
    switch (id) {
        case kSspNormalButton: ssp_set_target(0); break;
        case kSspSelectedButton: ssp_set_target(1); break;
        case kSspNew: ssp_new(); break;
        case kSspSave: ssp_save(); break;
        case kSspLoad: ssp_load(); break;
        case kSspOk:
            // The picture window closes the dialog first, then itself.
            if (ssp_pic.window) pf::send_message(ssp_pic.window, pf::WM_CLOSE, 0, 0);
            else close_dialog();
            break;
        default: break;
    }
}

std::intptr_t dialog_proc(pf::Hwnd d, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    switch (msg) {
        case pf::WM_INITDIALOG:
            init_dialog(d);
            return 1;
        case pf::WM_PAINT:
            if (ssp_ed.dialog == d) ssp_paint_dialog();
            pf::validate_window(d);
            return 1;
        case pf::WM_COMMAND:
            if (ssp_ed.dialog == d) on_command(pf::loword(wp));
            return 1;
        case pf::WM_SIZE:
            picwnd_dialog_on_size(d, wp, ssp_pic.window);
            return 1;
        case pf::WM_CLOSE:
            if (ssp_ed.dialog == d) close_dialog();
            return 1;
        default:
            return 0;
    }
}

}  // namespace

int ssp_open(pf::Hwnd owner) {
    if (ssp_pic.window) return 0;
    return picwnd_run_editor(ssp_pic, childwnd_open_sspr(owner, picture_proc, kSspMenu, kSspPictureCaption), kSspDialog,
                             dialog_proc);
}

void ssp_close() {
    if (ssp_pic.window) pf::post_message(ssp_pic.window, pf::WM_CLOSE, 0, 0);
}

pf::Hwnd ssp_get_hwnd() { return ssp_pic.window; }

pf::Hwnd ssp_get_dialog() { return ssp_ed.dialog; }
