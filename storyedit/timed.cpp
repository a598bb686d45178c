#include "storyedit/timed.h"

#include <algorithm>
#include <cstdio>

#include "assetedit/picwnd.h"
#include "assetedit/playwait.h"
#include "media/dd.h"
#include "media/msg.h"
#include "media/surf.h"
#include "media/text.h"
#include "platform/clock.h"
#include "platform/dlg.h"
#include "platform/msgbox.h"
#include "platform/wnd.h"
#include "shell/app_state.h"
#include "shell/childwnd.h"
#include "shell/edu.h"
#include "shell/pbox.h"
#include "shell/ret.h"
#include "storyedit/story_paint.h"

TimEditor timed;

namespace {

constexpr const char* kRetFile = "ti.ret";
constexpr const char* kTimFilter = "대화이미지 화일 *.TIM\0*.tim\0\0";
constexpr int kCrossX = 320, kCrossY = 300;

PicWindow tim_pic;
char tim_folder[kPathBufSize] = {};
bool closing_window = false;

TimSlot& current_slot() { return timed.slots[static_cast<std::size_t>(timed.current)]; }

void redraw() {
    if (timed.dialog) edu_send_paint(timed.dialog);
}

bool in_picture(const TimSlot& s, pf::Point p) {
    return s.used && p.x >= s.x && p.x <= s.x + s.width && p.y >= s.y && p.y <= s.y + s.height;
}

bool in_area(pf::Point p) { return p.x >= 0 && p.x < kTimMaxW && p.y >= 0 && p.y < kTimMaxH; }

std::string stem_of(const std::string& path) {
    const std::size_t slash = path.find_last_of("\\/");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

void show_fields(pf::Hwnd d) {
    edu_set_dlg_int(d, kTimedCount, timed_count());
    edu_set_dlg_int(d, kTimedCurrent, timed.current);
    edu_set_dlg_int(d, kTimedSpeed, timed.speed);
    pf::set_dlg_item_text(d, kTimedFileName, stem_of(timed.path));
}

void init_dialog(pf::Hwnd d) {
    timed_clear();
    timed.dialog = d;
    timed.cross = timed.outline = 1;
    timed.hover = timed.dragging = 0;
    timed.speed = 0;
    timed.path.clear();
    ret_load(d, kRetFile, tim_folder);
    timed.dd = dd_create(d);
    timed.primary = timed.dd ? dd_create_primary(timed.dd.get()) : nullptr;
    timed.clipper = timed.primary ? dd_create_clipper(d, timed.dd.get(), timed.primary.get()) : nullptr;
    timed.work = timed.dd ? surf_create_cleared(timed.dd.get(), kTimMaxW, kTimMaxH) : nullptr;
    show_fields(d);
}

void close_dialog(pf::Hwnd d) {
    ret_save(d, kRetFile, tim_folder);
    timed_clear();
    timed.work.reset();
    timed.clipper.reset();
    timed.primary.reset();
    timed.dd.reset();
    timed.dialog = 0;
    pf::end_dialog(d, 0);
}

void load(pf::Hwnd d) {
    char chosen[kFileNameBufSize] = {};
    if (!pbox_open(d, chosen, kTimFilter, "대화이미지 선택", "TIM", tim_folder, kPreviewTim)) return;
    if (!tim_read(chosen)) {
        msg_show_owned(d, "화일을 열수 없읍니다.");
        return;
    }
    timed.path = chosen;
    redraw();
}

void on_command(pf::Hwnd d, int id, int code) {
    switch (id) {
        case kTimedFirst: case kTimedRev: case kTimedFf: case kTimedLast: timed_step(id); return;
        case kTimedDel: timed_delete(); return;
        case kTimedPlay: timed_play(); return;
        case kTimedSpeed:
            if (code == pf::EN_CHANGE) timed.speed = edu_get_dlg_int(d, kTimedSpeed);
            return;
        case kTimedCross: timed.cross = !timed.cross; redraw(); return;
        case kTimedOutline: timed.outline = !timed.outline; redraw(); return;
        case kTimedNew: timed_new(); return;
        case kTimedSave: timed_save(false); return;
        case kTimedSaveAs: timed_save(true); return;
        case kTimedLoad: load(d); return;
        default: return;
    }
}

pf::Point area_point(pf::Hwnd d, pf::Lparam lp) {
    const pf::Point s = pf::client_to_screen(d, {pf::lparam_x(lp), pf::lparam_y(lp)});
    const pf::Rect w = pf::get_window_rect(d);
    return {s.x - w.left - kTimedAreaDx, s.y - w.top - kTimedAreaDy};
}

std::intptr_t dialog_proc(pf::Hwnd d, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp) {
    switch (msg) {
        case pf::WM_INITDIALOG: init_dialog(d); return 1;
        case pf::WM_PAINT:
            if (timed.dialog == d) timed_paint();
            pf::validate_window(d);
            return 1;
        case pf::WM_COMMAND:
            if (timed.dialog == d) on_command(d, pf::loword(wp), pf::hiword(wp));
            return 1;
        case pf::WM_MOUSEMOVE: case pf::WM_LBUTTONDOWN: case pf::WM_LBUTTONUP: case pf::WM_RBUTTONDOWN:
            if (timed.dialog == d) timed_mouse(msg, area_point(d, lp));
            return 1;
        case pf::WM_SIZE: picwnd_dialog_on_size(d, wp, tim_pic.window); return 1;
        case pf::WM_CLOSE:
            if (timed.dialog == d) close_dialog(d);
            return 1;
        default: return 0;
    }
}

int cut_band() {
    int w = 0, h = 0;
    pf::SurfaceRef piece = picwnd_cut_band(tim_pic, &w, &h);
    if (!piece) return 0;
    tim_add_picture(tim_pic.window, piece.get(), w, h);
    return 1;
}

void load_bmp_box() {
    char name[kFileNameBufSize] = {};
    if (pbox_open(tim_pic.window, name, "이미지화일 *.BMP\0*.bmp\0\0", "대화용 이미지화일 로드", "BMP",
                  childwnd_get_char_dir(), kPreviewBmp))
        tim_load_bmp(name);
}

pf::Lresult window_proc(pf::Hwnd h, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp) {
    switch (msg) {
        case pf::WM_CLOSE:
            if (closing_window) return 0;
            closing_window = true;
            if (timed.dialog) pf::send_message(timed.dialog, pf::WM_CLOSE, 0, 0);
            ret_save_window(kChildTalkimg, h);
            picwnd_close(tim_pic);
            closing_window = false;
            return pf::def_window_proc(h, msg, wp, lp);
        default:
            if (tim_pic.window == h && picwnd_common_message(tim_pic, timed.dialog, msg, wp, lp, cut_band, load_bmp_box))
                return 0;
            return pf::def_window_proc(h, msg, wp, lp);
    }
}

}  // namespace

int timed_count() {
    int n = 0;
    while (n < kTimMaxPictures && timed.slots[static_cast<std::size_t>(n)].used) ++n;
    return n;
}

void timed_clear() {
    for (TimSlot& s : timed.slots) s = TimSlot{};
    timed.current = 0;
}

void timed_step(int id) {
    const int last_used = timed_count() - 1;
    switch (id) {
        case kTimedFirst: timed.current = 0; break;
        case kTimedRev: timed.current = std::max(0, timed.current - 1); break;
        case kTimedFf:
            timed.current = current_slot().used ? std::min(kTimMaxPictures - 1, timed.current + 1) : std::max(0, timed.current - 1);
            break;
        case kTimedLast: timed.current = std::max(0, last_used); break;
        default: return;
    }
    redraw();
}

int timed_play() {
    const int count = timed_count();
    if (!count) return 0;
    const int interval = timed.speed > 0 ? 1000 / timed.speed : 0;
    const int before = timed.current;
    timed.current = 0;
    int shown = 0;
    for (;;) {
        const std::uint32_t step = pf::tick_count();
        timed_paint();
        ++shown;
        if (playwait_frame(step, interval)) break;  // pumps the messages; a mouse button ends the play
        if (++timed.current >= count) timed.current = 0;
    }
    timed.current = before;
    redraw();
    return shown;
}

void timed_delete() {
    if (!current_slot().used) return;
    if (pf::message_box(timed.dialog, "삭제할까요?", "대화 이미지삭제", pf::MB_YESNO) != pf::IDYES) return;
    timed.saved = 0;
    for (int i = timed.current; i + 1 < kTimMaxPictures; ++i)
        timed.slots[static_cast<std::size_t>(i)] = std::move(timed.slots[static_cast<std::size_t>(i + 1)]);
    timed.slots[kTimMaxPictures - 1] = TimSlot{};
    redraw();
}

void timed_new() {
    if (!timed_count()) return;
    if (!timed.saved) {
        const int answer = pf::message_box(timed.dialog, "데아타가 변경되었읍니다\n저장할까요?", "대화 이미지", pf::MB_YESNOCANCEL);
        if (answer == pf::IDCANCEL) return;
        if (answer == pf::IDYES && !timed_save(false)) return;  // a failed or cancelled save keeps the pictures
    }
    timed_clear();
    timed.speed = 0;
    timed.path.clear();
    if (timed.dialog) show_fields(timed.dialog);
    redraw();
}

int timed_save(bool choose) {
    if (!timed_count()) return 0;
    std::string path = timed.path;
    if (choose || path.empty()) {
        char chosen[kFileNameBufSize] = {};
        std::snprintf(chosen, sizeof chosen, "%s", timed.path.c_str());
        if (!edu_choose_save_file(timed.dialog, chosen, kTimFilter, "대화이미지 저장", "TIM", tim_folder)) return 0;
        path = chosen;
    }
    timed.path = path;
    if (!tim_write(path.c_str())) {
        timed.saved = 0;
        msg_show_owned(timed.dialog, "화일을 저장할수 없읍니다.");
        return 0;
    }
    timed.saved = 1;
    redraw();
    return 1;
}

int tim_write(const char* path) {
    TimFile tim;
    tim.speed = timed.speed;
    for (int i = 0; i < timed_count(); ++i) {
        const TimSlot& s = timed.slots[static_cast<std::size_t>(i)];
        TimPicture p;
        p.x = s.x;
        p.y = s.y;
        p.width = s.width;
        p.height = s.height;
        p.pixels = picwnd_surface_pixels(s.picture.get(), s.width, s.height);
        tim.pictures.push_back(std::move(p));
    }
    return timfile_write(path, tim) ? 1 : 0;
}

int tim_read(const char* path) {
    TimFile tim;
    if (timfile_read(path, &tim) != RegRead::ok) return 0;  // checked whole: the held pictures stay
    pf::DdDisplay* dd = picwnd_editor_display(timed.dd);
    if (!dd) return 0;
    timed_clear();
    timed.speed = tim.speed;
    for (std::size_t i = 0; i < tim.pictures.size(); ++i) {
        const TimPicture& p = tim.pictures[i];
        TimSlot& s = timed.slots[i];
        s.picture = tim_picture_surface(dd, p);
        if (!s.picture) break;
        s.used = 1;
        s.x = p.x;
        s.y = p.y;
        s.width = p.width;
        s.height = p.height;
    }
    timed.saved = 1;
    if (timed.dialog) show_fields(timed.dialog);
    return 1;
}

int tim_add_picture(pf::Hwnd owner, pf::DdSurface* cut, int w, int h) {
    if (!cut || w <= 0 || h <= 0) return 0;
    if (w > kTimMaxW) {
        msg_show_owned(owner, "가로크기가 제한범위를 벗어났읍니다.");
        return 0;
    }
    if (h > kTimMaxH) {
        msg_show_owned(owner, "세로크기가 제한범위를 벗어났읍니다.");
        return 0;
    }
    TimSlot& s = current_slot();
    if (s.used && pf::message_box(owner, "데이타가 이미존재합니다\n복사할까요?", "대화 이미지에디터 메세지", pf::MB_YESNO) != pf::IDYES)
        return 0;
    pf::DdDisplay* dd = picwnd_editor_display(timed.dd);
    pf::SurfaceRef copy = dd ? surf_create_cleared(dd, w, h) : nullptr;
    if (!copy) return 0;
    const pf::Rect src{0, 0, w, h};
    copy->blt_fast(0, 0, cut, &src, pf::DDBLTFAST_WAIT);
    s.picture = std::move(copy);
    s.used = 1;
    s.width = w;
    s.height = h;
    s.x = kCrossX - w / 2;
    s.y = kCrossY - h;
    timed.saved = 0;
    if (timed.dialog) pf::set_active_window(timed.dialog);
    redraw();
    return 1;
}

void timed_mouse(std::uint32_t msg, pf::Point p) {
    TimSlot& s = current_slot();
    switch (msg) {
        case pf::WM_LBUTTONDOWN:
            if (!in_area(p) || !in_picture(s, p)) return;
            timed.dragging = 1;
            timed.drag_from = timed.drag_to = p;
            if (timed.dialog) pf::set_capture(timed.dialog);
            break;
        case pf::WM_MOUSEMOVE:
            if (timed.dragging) {
                timed.drag_to = p;
            } else {
                const int hover = in_picture(s, p) ? 1 : 0;
                if (hover == timed.hover) return;
                timed.hover = hover;
            }
            break;
        case pf::WM_LBUTTONUP:
            if (!timed.dragging) return;
            timed.dragging = 0;
            pf::release_capture();
            if (in_area(p)) {
                s.x += p.x - timed.drag_from.x;
                s.y += p.y - timed.drag_from.y;
            }
            break;
        case pf::WM_RBUTTONDOWN:
            if (!timed.dragging) return;
            timed.dragging = 0;
            pf::release_capture();
            break;
        default: return;
    }
    redraw();
}

void timed_paint() {
    const pf::Hwnd d = timed.dialog;
    if (!d) return;
    show_fields(d);
    if (!timed.work || !timed.primary) return;
    pf::show_cursor(false);
    pf::DdSurface* work = timed.work.get();
    dd_clear(work);
    const TimSlot& s = current_slot();
    if (s.used) {
        const int x = s.x + (timed.dragging ? timed.drag_to.x - timed.drag_from.x : 0);
        const int y = s.y + (timed.dragging ? timed.drag_to.y - timed.drag_from.y : 0);
        picwnd_blit_clipped(work, s.picture.get(), x, y, s.width, s.height);
        if (timed.hover) {
            text_out_trans(work, x, y - 17, "이동", pf::rgb(255, 255, 0));
            surf_draw_rect(work, x, y, x + s.width, y + s.height, std_colours[kStdYellow]);
        } else if (timed.outline) {
            surf_draw_rect(work, x, y, x + s.width, y + s.height, std_colours[kStdWhite]);
        }
    }
    if (timed.cross) {
        dd_vline(work, kCrossX, 0, kTimMaxH - 1, std_colours[kStdYellow]);
        dd_hline(work, kCrossY, 0, kTimMaxW - 1, std_colours[kStdYellow]);
    }
    story_blit_to_dialog(d, timed.primary.get(), work, kTimedAreaDx, kTimedAreaDy, kTimMaxW, kTimMaxH);
    pf::show_cursor(true);
}

void tim_open() {
    if (tim_pic.window) return;
    const pf::Hwnd w = childwnd_open_talkimg(0, window_proc, 151, "이미지(images)-대화 에디터용");
    picwnd_run_editor(tim_pic, w, kTimDialog, dialog_proc);
}

pf::Hwnd tim_get_hwnd() { return tim_pic.window; }

void tim_close() {
    if (tim_pic.window) pf::post_message(tim_pic.window, pf::WM_CLOSE, 0, 0);
}

int tim_cut(int left, int top, int right, int bottom) {
    if (!tim_pic.window) return 0;
    tim_pic.band = {left, top, right, bottom};
    const int cut = cut_band();
    edu_send_paint(tim_pic.window);
    return cut;
}

int tim_load_bmp(const char* path) { return picwnd_set_picture(tim_pic, path); }
