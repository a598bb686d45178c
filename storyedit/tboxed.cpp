#include "storyedit/tboxed.h"

#include <algorithm>
#include <cstdio>

#include "assetedit/picwnd.h"
#include "media/dd.h"
#include "media/fx16.h"
#include "media/img16i.h"
#include "media/msg.h"
#include "media/surf.h"
#include "media/text.h"
#include "platform/cp949.h"
#include "platform/dlg.h"
#include "platform/msgbox.h"
#include "platform/wnd.h"
#include "shell/app_dispatch.h"
#include "shell/app_state.h"
#include "shell/childwnd.h"
#include "shell/edu.h"
#include "shell/pbox.h"
#include "shell/ret.h"
#include "shell/toolbar.h"
#include "storyedit/story_paint.h"

TboxEditor tboxed;

namespace {

constexpr const char* kRetFile = "tboxdlg.ret";
constexpr const char* kCaption = "대화박스";
constexpr int kLevelMax = 127;
constexpr std::array<TboxPoint, 6> kDefaultMarks{
    TboxPoint{20, 170}, TboxPoint{100, 190}, TboxPoint{180, 190},
    TboxPoint{240, 170}, TboxPoint{320, 190}, TboxPoint{400, 190}};
// What the file adds to a mark's top-left corner: the corner each mark stores.
constexpr std::array<TboxPoint, 6> kStoredCorner{
    TboxPoint{0, 50}, TboxPoint{0, 0}, TboxPoint{0, 30}, TboxPoint{50, 50}, TboxPoint{0, 30}, TboxPoint{0, 0}};

PicWindow box_pic;
char ret_folder[kPathBufSize] = {};
bool closing_window = false;

TalkBox default_box(int i) {
    TalkBox b;
    char name[32];
    std::snprintf(name, sizeof name, "대화박스 %d", i + 1);
    b.name = name;
    b.picture_file = tbox_default_picture(i);
    b.points = kDefaultMarks;
    return b;
}

TalkBox& current_box() { return tboxed.boxes[static_cast<std::size_t>(tboxed.current)]; }

void redraw() {
    if (tboxed.dialog) edu_send_paint(tboxed.dialog);
}

void show_names(pf::Hwnd d) {
    for (int i = 0; i < kTboxCount; ++i) {
        pf::set_dlg_item_text(d, tboxed_name_id(i), tboxed.boxes[static_cast<std::size_t>(i)].name);
        pf::enable_window(pf::get_dlg_item(d, tboxed_name_id(i)), i == tboxed.current);
    }
}

void show_level(pf::Hwnd d) {
    pf::set_scroll_pos(pf::get_dlg_item(d, kTboxedLevelBar), pf::SB_CTL, current_box().level, true);
    edu_set_dlg_int(d, kTboxedLevelField, current_box().level);
}

void take_names(pf::Hwnd d) {
    for (int i = 0; i < kTboxCount; ++i)
        tboxed.boxes[static_cast<std::size_t>(i)].name = pf::cp949_cut(pf::get_dlg_item_text(d, tboxed_name_id(i)), kTboxNameMax);
}

bool in_mark(const TboxPoint& at, int size, pf::Point p) {
    return p.x >= at.x && p.x <= at.x + size && p.y >= at.y && p.y <= at.y + size;
}

int mark_under(pf::Point p) {
    const TalkBox& b = current_box();
    for (int m = 0; m < 6; ++m)
        if (in_mark(b.points[static_cast<std::size_t>(m)], kTboxMarkSize[static_cast<std::size_t>(m)], p)) return m;
    return -1;
}

// Moves a mark by the pointer's travel and keeps its partners in line with it.
void move_mark(int mark, int dx, int dy) {
    std::array<TboxPoint, 6>& m = current_box().points;
    // A mark stays within a picture's size of the preview, so that its stored point (a
    // mark's size further at most) reads back unchanged.
    TboxPoint& moved = m[static_cast<std::size_t>(mark)];
    moved.x = std::clamp(moved.x + dx, -kTboxMaxW, kTboxMaxW);
    moved.y = std::clamp(moved.y + dy, -kTboxMaxH, kTboxMaxH);
    switch (mark) {
        case kMarkLeftChar: m[kMarkRightChar].y = m[kMarkLeftChar].y; break;
        case kMarkRightChar: m[kMarkLeftChar].y = m[kMarkRightChar].y; break;
        case kMarkLeftStart: m[kMarkLeftEnd].x = m[kMarkLeftStart].x; m[kMarkRightStart].y = m[kMarkLeftStart].y; break;
        case kMarkRightStart: m[kMarkRightEnd].x = m[kMarkRightStart].x; m[kMarkLeftStart].y = m[kMarkRightStart].y; break;
        case kMarkLeftEnd: m[kMarkLeftStart].x = m[kMarkLeftEnd].x; m[kMarkRightEnd].y = m[kMarkLeftEnd].y; break;
        case kMarkRightEnd: m[kMarkRightStart].x = m[kMarkRightEnd].x; m[kMarkLeftEnd].y = m[kMarkRightEnd].y; break;
        default: break;
    }
}

void pick_colour(pf::Point p) {
    tboxed.picking = 0;
    TalkBox& b = current_box();
    if (!b.used) return;
    const bool inside = p.x >= 0 && p.x < b.width && p.y >= 0 && p.y < b.height;
    b.key = inside && b.picture ? dd_get_pixel(b.picture.get(), p.x, p.y) : 0;
}

void fill_swatch(pf::DdSurface* s, std::uint16_t colour) {
    std::uint16_t* bits = nullptr;
    std::int32_t pitch = 0;
    if (!surf_lock_bits(s, bits, pitch)) return;
    for (int y = 0; y < kTboxedSwatchH; ++y)
        std::fill_n(reinterpret_cast<std::uint16_t*>(reinterpret_cast<std::uint8_t*>(bits) + y * pitch), kTboxedSwatchW, colour);
    surf_unlock(s);
}

void draw_mark(pf::DdSurface* work, int mark, const TboxPoint& at) {
    static constexpr std::array<const char*, 6> kLabels{"좌캐릭터", "좌문장시작", "좌문장끝", "우캐릭터", "우문장시작", "우문장끝"};
    const bool left = mark < 3;
    const std::uint16_t c = std_colours[left ? kStdYellow : kStdWhite];
    const int s = kTboxMarkSize[static_cast<std::size_t>(mark)];
    const bool top_edge = mark == kMarkLeftStart || mark == kMarkRightStart;
    const bool right_edge = mark == kMarkRightChar;
    dd_vline(work, right_edge ? at.x + s : at.x, at.y, at.y + s, c);
    dd_hline(work, top_edge ? at.y : at.y + s, at.x, at.x + s, c);
    text_out_trans(work, at.x, at.y, kLabels[static_cast<std::size_t>(mark)],
                   left ? pf::rgb(255, 255, 0) : pf::rgb(255, 255, 255));
}

void show_coordinates(pf::Hwnd d) {
    for (int m = 0; m < 6; ++m) {
        edu_set_dlg_int(d, tboxed_x_id(m), current_box().points[static_cast<std::size_t>(m)].x);
        edu_set_dlg_int(d, tboxed_y_id(m), current_box().points[static_cast<std::size_t>(m)].y);
    }
}

void init_dialog(pf::Hwnd d) {
    tboxed_reset();
    tboxed.dialog = d;
    tboxed.picking = 0;
    tboxed.dragging = -1;
    pf::set_scroll_range(pf::get_dlg_item(d, kTboxedLevelBar), pf::SB_CTL, 0, kLevelMax, false);
    ret_load(d, kRetFile, ret_folder);
    tboxed.dd = dd_create(d);
    tboxed.primary = tboxed.dd ? dd_create_primary(tboxed.dd.get()) : nullptr;
    tboxed.clipper = tboxed.primary ? dd_create_clipper(d, tboxed.dd.get(), tboxed.primary.get()) : nullptr;
    tboxed.work = tboxed.dd ? surf_create_cleared(tboxed.dd.get(), kTboxMaxW, kTboxMaxH) : nullptr;
    tboxed.swatch = tboxed.dd ? surf_create_cleared(tboxed.dd.get(), kTboxedSwatchW, kTboxedSwatchH) : nullptr;
    tboxed_load();
    show_names(d);
    show_level(d);
}

void close_dialog(pf::Hwnd d) {
    ret_save(d, kRetFile, ret_folder);
    for (TalkBox& b : tboxed.boxes) b.picture.reset();
    tboxed.swatch.reset();
    tboxed.work.reset();
    tboxed.clipper.reset();
    tboxed.primary.reset();
    tboxed.dd.reset();
    tboxed.dialog = 0;
    pf::end_dialog(d, 0);
    if (box_pic.window && !closing_window) pf::post_message(box_pic.window, pf::WM_CLOSE, 0, 0);
}

void on_level_scroll(pf::Wparam wp) {
    int level = current_box().level;
    switch (pf::loword(wp)) {
        case pf::SB_LINELEFT: --level; break;
        case pf::SB_LINERIGHT: ++level; break;
        case pf::SB_PAGELEFT: level -= 2; break;
        case pf::SB_PAGERIGHT: level += 2; break;
        case pf::SB_THUMBPOSITION:
        case pf::SB_THUMBTRACK: level = static_cast<std::int16_t>(pf::hiword(wp)); break;
        default: return;
    }
    tboxed_set_level(level);
}

void on_command(pf::Hwnd d, int id) {
    if (id >= tboxed_number_id(0) && id < tboxed_number_id(kTboxCount)) return tboxed_select(id - tboxed_number_id(0));
    if (id >= tboxed_cls_id(0) && id < tboxed_cls_id(kTboxCount)) return tboxed_cls(id - tboxed_cls_id(0));
    switch (id) {
        case kTboxedSave: tboxed_save(); return;
        case kTboxedPickColour: tboxed_arm_pick(); return;
        case kTboxedOk:  // the window closes the dialog on its way
            if (box_pic.window) pf::send_message(box_pic.window, pf::WM_CLOSE, 0, 0);
            else close_dialog(d);
            return;
        default: return;
    }
}

pf::Point preview_point(pf::Hwnd d, pf::Lparam lp) {
    const pf::Point s = pf::client_to_screen(d, {pf::lparam_x(lp), pf::lparam_y(lp)});
    const pf::Rect w = pf::get_window_rect(d);
    return {s.x - w.left - kTboxedPreviewDx, s.y - w.top - kTboxedPreviewDy};
}

std::intptr_t dialog_proc(pf::Hwnd d, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp) {
    switch (msg) {
        case pf::WM_INITDIALOG: init_dialog(d); return 1;
        case pf::WM_PAINT:
            if (tboxed.dialog == d) tboxed_paint();
            pf::validate_window(d);
            return 1;
        case pf::WM_COMMAND:
            if (tboxed.dialog == d) on_command(d, pf::loword(wp));
            return 1;
        case pf::WM_HSCROLL:
            if (tboxed.dialog == d) on_level_scroll(wp);
            return 1;
        case pf::WM_MOUSEMOVE: case pf::WM_LBUTTONDOWN: case pf::WM_LBUTTONUP: case pf::WM_RBUTTONDOWN:
            if (tboxed.dialog == d) tboxed_mouse(msg, preview_point(d, lp));
            return 1;
        case pf::WM_SIZE: picwnd_dialog_on_size(d, wp, box_pic.window); return 1;
        case pf::WM_CLOSE:
            if (tboxed.dialog == d) close_dialog(d);
            return 1;
        default: return 0;
    }
}

int cut_band() {
    int w = 0, h = 0;
    pf::SurfaceRef piece = picwnd_cut_band(box_pic, &w, &h);
    if (!piece) return 0;
    tbox_set_picture(box_pic.window, piece.get(), w, h);
    return 1;
}

void load_bmp_box() {
    char name[kFileNameBufSize] = {};
    if (pbox_open(box_pic.window, name, "이미지화일 *.BMP\0*.bmp\0\0", "오브젝트 이미지화일 로드", "BMP",
                  childwnd_get_talkbox_dir(), kPreviewBmp))
        tbox_load_bmp(name);
}

pf::Lresult window_proc(pf::Hwnd h, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp) {
    switch (msg) {
        case pf::WM_CREATE: toolbar_check_bar1(1, kBtnTalkBox); return 0;
        case pf::WM_CLOSE:
            if (closing_window) return 0;
            closing_window = true;
            toolbar_check_bar1(0, kBtnTalkBox);
            if (tboxed.dialog) pf::send_message(tboxed.dialog, pf::WM_CLOSE, 0, 0);
            ret_save_window(kChildTalkbox, h);
            picwnd_close(box_pic);
            closing_window = false;
            return pf::def_window_proc(h, msg, wp, lp);
        default:
            if (box_pic.window == h && picwnd_common_message(box_pic, tboxed.dialog, msg, wp, lp, cut_band, load_bmp_box))
                return 0;
            return pf::def_window_proc(h, msg, wp, lp);
    }
}

}  // namespace

std::array<TboxPoint, 6> tboxed_points_from_marks(const std::array<TboxPoint, 6>& marks) {
    std::array<TboxPoint, 6> out;
    for (std::size_t m = 0; m < 6; ++m) out[m] = {marks[m].x + kStoredCorner[m].x, marks[m].y + kStoredCorner[m].y};
    return out;
}

std::array<TboxPoint, 6> tboxed_marks_from_points(const std::array<TboxPoint, 6>& points) {
    std::array<TboxPoint, 6> out;
    for (std::size_t m = 0; m < 6; ++m) out[m] = {points[m].x - kStoredCorner[m].x, points[m].y - kStoredCorner[m].y};
    return out;
}

void tboxed_reset() {
    for (int i = 0; i < kTboxCount; ++i) tboxed.boxes[static_cast<std::size_t>(i)] = default_box(i);
}

int tboxed_load() {
    TboxTable read;
    if (!tbox_read_file(read)) return 0;
    pf::DdDisplay* dd = picwnd_editor_display(tboxed.dd);
    for (int i = 0; i < kTboxCount; ++i) {
        TalkBox& b = read[static_cast<std::size_t>(i)];
        if (!b.used) {
            b = default_box(i);
            continue;
        }
        b.points = tboxed_marks_from_points(b.points);
        if (dd) b.picture = img16i_read(dd, b.picture_file.c_str());
    }
    tboxed.boxes = std::move(read);
    return 1;
}

int tboxed_save() {
    if (tboxed.dialog) take_names(tboxed.dialog);
    TboxTable out;
    for (int i = 0; i < kTboxCount; ++i) {
        const TalkBox& b = tboxed.boxes[static_cast<std::size_t>(i)];
        TalkBox& o = out[static_cast<std::size_t>(i)];
        o.used = b.used ? 1 : 0;
        o.name = b.name;
        o.picture_file = tbox_default_picture(i);  // each box's picture lies at its own index
        o.width = b.width;
        o.height = b.height;
        o.level = b.level;
        o.key = b.key;
        o.points = tboxed_points_from_marks(b.points);
    }
    bool ok = tbox_write_file(out) != 0;
    for (int i = 0; i < kTboxCount && ok; ++i) {
        const TalkBox& b = tboxed.boxes[static_cast<std::size_t>(i)];
        if (b.used && b.picture) ok = img16i_write(b.picture.get(), out[static_cast<std::size_t>(i)].picture_file.c_str(), 0, 0) != 0;
    }
    if (!ok) msg_show_owned(tboxed.dialog, "화일을 저장할수 없읍니다.");
    return ok ? 1 : 0;
}

void tboxed_select(int box) {
    if (box < 0 || box >= kTboxCount) return;
    tboxed.current = box;
    if (const pf::Hwnd d = tboxed.dialog) {
        for (int i = 0; i < kTboxCount; ++i) pf::enable_window(pf::get_dlg_item(d, tboxed_name_id(i)), i == box);
        show_level(d);
    }
    redraw();
}

void tboxed_cls(int box) {
    if (box < 0 || box >= kTboxCount || !tboxed.boxes[static_cast<std::size_t>(box)].used) return;
    if (box != tboxed.current) {
        msg_beep();
        return;
    }
    if (pf::message_box(tboxed.dialog, "삭제할까요?", kCaption, pf::MB_YESNO) != pf::IDYES) return;
    tboxed.boxes[static_cast<std::size_t>(box)] = default_box(box);
    if (tboxed.dialog) pf::set_dlg_item_text(tboxed.dialog, tboxed_name_id(box), current_box().name);
    redraw();
}

void tboxed_set_level(int level) {
    current_box().level = std::clamp(level, 0, kLevelMax);
    if (tboxed.dialog) show_level(tboxed.dialog);
    redraw();
}

void tboxed_arm_pick() {
    if (!tboxed.picking && tboxed.dragging < 0 && current_box().used) tboxed.picking = 1;
}

void tboxed_mouse(std::uint32_t msg, pf::Point p) {
    tboxed.pointer = p;
    switch (msg) {
        case pf::WM_LBUTTONDOWN:
            if (tboxed.picking) {
                pick_colour(p);
            } else if (tboxed.dragging < 0 && current_box().used) {
                tboxed.dragging = mark_under(p);
                tboxed.last = p;
                if (tboxed.dragging >= 0 && tboxed.dialog) pf::set_capture(tboxed.dialog);
            }
            break;
        case pf::WM_MOUSEMOVE:
        case pf::WM_LBUTTONUP:
            if (tboxed.dragging >= 0) {
                move_mark(tboxed.dragging, p.x - tboxed.last.x, p.y - tboxed.last.y);
                tboxed.last = p;
                if (msg == pf::WM_LBUTTONUP) {
                    tboxed.dragging = -1;
                    pf::release_capture();
                }
            } else if (!tboxed.picking) {
                return;
            }
            break;
        case pf::WM_RBUTTONDOWN:
            if (tboxed.dragging < 0) return;
            tboxed.dragging = -1;
            pf::release_capture();
            break;
        default: return;
    }
    redraw();
}

void tboxed_paint() {
    const pf::Hwnd d = tboxed.dialog;
    if (!d || !tboxed.work || !tboxed.primary) return;
    pf::show_cursor(false);
    pf::DdSurface* work = tboxed.work.get();
    dd_clear(work);
    const TalkBox& b = current_box();
    if (b.used) {
        if (b.picture) {
            if (b.key) fx16_blit_keyed_blend(work, b.picture.get(), b.key, b.level);
            else picwnd_blit_clipped(work, b.picture.get(), 0, 0, b.width, b.height);
        }
        for (int m = 0; m < 6; ++m) draw_mark(work, m, b.points[static_cast<std::size_t>(m)]);
    }
    show_coordinates(d);
    if (tboxed.picking) text_out_trans(work, tboxed.pointer.x, tboxed.pointer.y + 20, "투명색", pf::rgb(255, 255, 255));
    story_blit_to_dialog(d, tboxed.primary.get(), work, kTboxedPreviewDx, kTboxedPreviewDy, kTboxMaxW, kTboxMaxH);
    if (pf::DdSurface* s = tboxed.swatch.get()) {
        fill_swatch(s, b.key);
        if (!b.key) text_out_trans(s, 8, 2, "없음", pf::rgb(255, 255, 255));
        story_blit_to_dialog(d, tboxed.primary.get(), s, kTboxedSwatchDx, kTboxedSwatchDy, kTboxedSwatchW, kTboxedSwatchH);
    }
    pf::show_cursor(true);
}

int tbox_set_picture(pf::Hwnd owner, pf::DdSurface* cut, int w, int h) {
    if (!cut || w <= 0 || h <= 0) return 0;
    if (w > kTboxMaxW || h > kTboxMaxH) {
        msg_show_owned(owner, "대화박스의 크기는 640*240 이상이 될수 없읍니다.");
        return 0;
    }
    TalkBox& b = current_box();
    if (b.used && pf::message_box(owner, "테이타가 존재합니다.\n복사할까요?", kCaption, pf::MB_YESNO) != pf::IDYES)
        return 0;
    pf::DdDisplay* dd = picwnd_editor_display(tboxed.dd);
    pf::SurfaceRef copy = dd ? surf_create_cleared(dd, w, h) : nullptr;
    if (!copy) {
        msg_show_owned(owner, "DX_BUFF OVER.");
        return 0;
    }
    const pf::Rect src{0, 0, w, h};
    copy->blt_fast(0, 0, cut, &src, pf::DDBLTFAST_WAIT);
    b.picture = std::move(copy);
    b.used = 1;
    b.width = w;
    b.height = h;
    redraw();
    return 1;
}

void tbox_open() {
    if (box_pic.window) return;
    const pf::Hwnd w = childwnd_open_talkbox(0, window_proc, kTboxMenu, kTboxCaption);
    picwnd_run_editor(box_pic, w, kTboxDialog, dialog_proc);
}

pf::Hwnd tbox_get_hwnd() { return box_pic.window; }

void tbox_close() {
    if (box_pic.window) pf::post_message(box_pic.window, pf::WM_CLOSE, 0, 0);
}

int tbox_cut(int left, int top, int right, int bottom) {
    if (!box_pic.window) return 0;
    box_pic.band = {left, top, right, bottom};
    const int cut = cut_band();
    edu_send_paint(box_pic.window);
    return cut;
}

int tbox_load_bmp(const char* path) { return picwnd_set_picture(box_pic, path); }
