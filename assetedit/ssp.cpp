// The selected sprite editor's pictures, files and commands. The windows are in
// ssp_wnd.cpp.
#include "assetedit/ssp.h"

#include <algorithm>
#include <cstring>

#include "media/dd.h"
#include "media/msg.h"
#include "platform/cp949.h"
#include "platform/dlg.h"
#include "platform/msgbox.h"
#include "platform/wnd.h"
#include "runtime/sspfile.h"
#include "shell/childwnd.h"
#include "shell/edu.h"
#include "shell/pbox.h"

SelectedSprite ssp_ed;
PicWindow ssp_pic;

namespace {

constexpr char kSspFilter[] = "선택 스프라이트 *.SSP\0*.ssp\0";
constexpr const char* kSspBoxTitle = "선택 스프라이트 저장";
constexpr const char* kExistsCaption = "Sprites";

pf::SurfaceRef& target_picture() { return ssp_ed.target == 1 ? ssp_ed.selected : ssp_ed.normal; }

pf::Hwnd dialog_or_picture() { return ssp_ed.dialog ? ssp_ed.dialog : ssp_pic.window; }

void redraw() {
    if (ssp_ed.dialog) edu_send_paint(ssp_ed.dialog);
}

bool picture_of(pf::DdSurface* s, SspPicture& out) {
    if (!s) return false;
    out.width = s->width();
    out.height = s->height();
    out.pixels = picwnd_surface_pixels(s, out.width, out.height);
    return !out.pixels.empty();
}

// The chosen path without the project folder's prefix (as it is when outside).
void keep_file_name(const char* chosen) {
    char relative[kPathBufSize] = {};
    edu_strip_start_folder(chosen, relative);
    pf::cp949_copy_cut(ssp_ed.file_name, sizeof ssp_ed.file_name, relative[0] ? relative : chosen);
}

}  // namespace

pf::SurfaceRef ssp_load_preview(pf::DdDisplay* dd, const char* path) {
    SspFile file;
    if (sspfile_read(path, file, true) != SspError::none) return nullptr;
    return sspfile_surface(dd, file.normal);
}

int ssp_write(const char* path) {
    SspFile file;
    if (!picture_of(ssp_ed.normal.get(), file.normal) || !picture_of(ssp_ed.selected.get(), file.selected)) return 0;
    return sspfile_write(path, file);
}

int ssp_read(const char* path) {
    SspFile file;
    if (sspfile_read(path, file) != SspError::none) return 0;
    pf::DdDisplay* dd = ssp_ed.dd.get();
    pf::SurfaceRef normal = sspfile_surface(dd, file.normal), selected = sspfile_surface(dd, file.selected);
    if (!normal || !selected) return 0;
    ssp_ed.normal = std::move(normal);
    ssp_ed.selected = std::move(selected);
    return 1;
}

int ssp_cut_picture() {
    int w = 0, h = 0;
    pf::SurfaceRef piece = picwnd_cut_band(ssp_pic, &w, &h);
    return piece ? ssp_place_picture(ssp_pic.window, piece.get(), w, h) : 0;
}

int ssp_place_picture(pf::Hwnd owner, pf::DdSurface* piece, int w, int h) {
    if (w > SSP_MAX_W || h > SSP_MAX_H) {
        msg_show_owned(owner, "320*200 이상이 될수 없읍니다.");
        return 0;
    }
    pf::SurfaceRef& target = target_picture();
    if (target && pf::message_box(owner, "테이타가 존재합니다.\n복사할까요?", kExistsCaption, pf::MB_YESNO) != pf::IDYES)
        return 0;
    // The old picture goes only once the new one has its surface.
    pf::SurfaceRef made = ssp_ed.dd ? dd_create_offscreen(ssp_ed.dd.get(), w, h) : nullptr;
    if (!made) {
        msg_show("DX_BUFF OVER.");
        return 0;
    }
    const pf::Rect src{0, 0, w, h};
    made->blt_fast(0, 0, piece, &src, pf::DDBLTFAST_WAIT);
    target = std::move(made);
    redraw();
    return 1;
}

void ssp_set_target(int target) {
    ssp_ed.target = target == 1 ? 1 : 0;
    if (const pf::Hwnd d = ssp_ed.dialog) {
        edu_check_dlg(d, kSspNormalButton, ssp_ed.target == 0);
        edu_check_dlg(d, kSspSelectedButton, ssp_ed.target == 1);
    }
}

void ssp_new() {
    if (!ssp_ed.normal && !ssp_ed.selected) return;
    if (pf::message_box(dialog_or_picture(), "테이타가 존재합니다.\n새로할까요?", kExistsCaption, pf::MB_YESNO) != pf::IDYES)
        return;
    ssp_ed.normal.reset();
    ssp_ed.selected.reset();
    std::memset(ssp_ed.file_name, 0, sizeof ssp_ed.file_name);
    redraw();
}

int ssp_save() {
    if (!ssp_ed.normal || !ssp_ed.selected) {
        msg_show("2개의 그림이 필요합니다.");
        return 0;
    }
    char name[kFileNameBufSize] = {};
    if (!edu_choose_save_file(dialog_or_picture(), name, kSspFilter, kSspBoxTitle, "SSP", ssp_ed.folder)) return 0;
    if (!ssp_write(name)) {
        msg_show("화일을 열수 없읍니다.");
        return 0;
    }
    keep_file_name(name);
    redraw();
    return 1;
}

int ssp_load() {
    char name[kFileNameBufSize] = {};
    if (!pbox_open(dialog_or_picture(), name, kSspFilter, kSspBoxTitle, "SSP", ssp_ed.folder, kPreviewSsp)) return 0;
    const int read = ssp_read(name);
    if (read) keep_file_name(name);
    redraw();
    return read;
}

int ssp_set_picture(const char* path) { return picwnd_set_picture(ssp_pic, path); }

void ssp_paint_dialog() {
    const pf::Hwnd d = ssp_ed.dialog;
    if (!d) return;
    pf::show_cursor(false);
    edu_set_dlg_text(d, kSspFileName, ssp_ed.file_name);
    const pf::Rect wr = pf::get_window_rect(d);
    const struct {
        pf::DdSurface* display;
        pf::DdSurface* picture;
        int dx;
    } sides[] = {{ssp_ed.display_normal.get(), ssp_ed.normal.get(), kSspNormalDx},
                 {ssp_ed.display_selected.get(), ssp_ed.selected.get(), kSspSelectedDx}};
    for (const auto& s : sides) {
        if (!s.display || !ssp_ed.primary) continue;
        dd_clear(s.display);
        if (s.picture) {
            const pf::Rect src{0, 0, std::min(s.picture->width(), SSP_MAX_W), std::min(s.picture->height(), SSP_MAX_H)};
            s.display->blt_fast(0, 0, s.picture, &src, pf::DDBLTFAST_WAIT);
        }
        const pf::Rect dst{wr.left + s.dx, wr.top + kSspDisplayDy, wr.left + s.dx + SSP_MAX_W,
                           wr.top + kSspDisplayDy + SSP_MAX_H};
        edu_blt_fixed(ssp_ed.primary.get(), &dst, s.display, nullptr);
    }
    pf::show_cursor(true);
}
