// The sprite composer's two windows: the picture window with its rubber band, and dialog
// 211 with its canvas, its commands and frame drags, and its placement file.
#include <algorithm>
#include <cstring>

#include "assetedit/picwnd.h"
#include "assetedit/playwait.h"
#include "assetedit/sprmk.h"
#include "media/dd.h"
#include "media/fx16.h"
#include "media/msg.h"
#include "media/text.h"
#include "platform/clock.h"
#include "platform/cp949.h"
#include "platform/dlg.h"
#include "platform/msgbox.h"
#include "platform/wnd.h"
#include "shell/childwnd.h"
#include "shell/edu.h"
#include "shell/pbox.h"
#include "shell/ret.h"

namespace {

PicWindow sprmk_pic;

constexpr const char* kRetFile = "spritedlg.ret";
constexpr const char* kDirFile = "spritedlg.dir";
constexpr const char* kSprFilter = "SPRITE 화일 *.SPR\0*.spr\0";
constexpr const char* kSprTitle = "SPRITE 화일 로드";
char ret_folder[kPathBufSize] = {};

SprmkFrame& current_frame() { return sprmk_ed.frames[static_cast<std::size_t>(sprmk_ed.current)]; }
SprmkFrame& current_merged() { return sprmk_ed.merged[static_cast<std::size_t>(sprmk_ed.current)]; }

// The picture a frame shows: its own, or the previous frame's when it is the same.
const SprmkFrame* shown(int i) {
    while (i > 0 && sprmk_ed.frames[static_cast<std::size_t>(i)].same_previous) --i;
    const SprmkFrame& f = sprmk_ed.frames[static_cast<std::size_t>(i)];
    return f.picture ? &f : nullptr;
}

pf::Hwnd dialog_or_picture() { return sprmk_ed.dialog ? sprmk_ed.dialog : sprmk_pic.window; }

void redraw() {
    if (sprmk_ed.dialog) edu_send_paint(sprmk_ed.dialog);
}

// ---- the picture window -------------------------------------------------------------

int cut_frame() {
    int w = 0, h = 0;
    pf::SurfaceRef piece = picwnd_cut_band(sprmk_pic, &w, &h);
    return piece ? sprmk_place_frame(sprmk_pic.window, piece.get(), w, h) : 0;
}

void load_picture() {
    char name[kFileNameBufSize] = {};
    if (pbox_open(sprmk_pic.window, name, "이미지화일 *.BMP\0*.bmp\0", "Item 이미지화일 로드", "BMP",
                  childwnd_get_char_dir(), kPreviewBmp))
        sprmk_set_picture(name);
}

void close_dialog();

pf::Lresult picture_proc(pf::Hwnd h, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp) {
    if (msg == pf::WM_CLOSE) {
        close_dialog();
        ret_save_window(kChildSprite, h);
        picwnd_close(sprmk_pic);
    } else if (sprmk_pic.window == h && picwnd_common_message(sprmk_pic, sprmk_ed.dialog, msg, wp, lp, cut_frame, load_picture)) {
        return 0;
    }
    return pf::def_window_proc(h, msg, wp, lp);
}

// ---- dialog 211 ----------------------------------------------------------------------

void show_fields() {
    const pf::Hwnd d = sprmk_ed.dialog;
    if (!d) return;
    edu_set_dlg_int(d, kSprmkCount, sprmk_count_frames());
    edu_set_dlg_int(d, kSprmkCurrent, sprmk_ed.current);
    edu_set_dlg_int(d, kSprmkFps, sprmk_ed.fps);
    edu_check_dlg(d, kSprmkInPlace, sprmk_ed.in_place);
    edu_check_dlg(d, kSprmkUnderEffect, sprmk_ed.under_effect);
    edu_check_dlg(d, kSprmkSamePrevious, current_frame().same_previous);
    edu_check_dlg(d, kSprmkGrid, sprmk_ed.grid);
    const char* slash = std::strrchr(sprmk_ed.path, '\\');
    edu_set_dlg_text(d, kSprmkFileName, slash ? slash + 1 : sprmk_ed.path);
}

void init_dialog(pf::Hwnd d) {
    SprmkComposer& e = sprmk_ed;
    e.dialog = d;
    ret_load(d, kRetFile, ret_folder);
    edu_load_dir(e.folder, kDirFile);
    e.dd = dd_create(d);
    e.primary = e.dd ? dd_create_primary(e.dd.get()) : nullptr;
    e.canvas = e.dd ? dd_create_offscreen(e.dd.get(), SPRMK_CANVAS_W, SPRMK_CANVAS_H) : nullptr;
    e.clipper = e.primary ? dd_create_clipper(d, e.dd.get(), e.primary.get()) : nullptr;
    sprmk_clear();
    e.dragging = e.playing = 0;
    show_fields();
}

void close_dialog() {
    SprmkComposer& e = sprmk_ed;
    const pf::Hwnd d = e.dialog;
    if (!d) return;
    ret_save(d, kRetFile, ret_folder);
    edu_save_dir(e.folder, kDirFile);
    for (SprmkFrame& f : e.frames) f = SprmkFrame{};
    for (SprmkFrame& f : e.merged) f = SprmkFrame{};
    e.canvas.reset();
    e.clipper.reset();
    e.primary.reset();
    e.dd.reset();
    e.dialog = 0;
    pf::end_dialog(d, 0);
}

bool ask(const char* text, const char* caption) {
    return pf::message_box(dialog_or_picture(), text, caption, pf::MB_YESNO) == pf::IDYES;
}

void delete_frame() {
    if (!current_frame().picture || !ask("삭제할까요?", "삭제")) return;
    auto& frames = sprmk_ed.frames;
    for (std::size_t i = static_cast<std::size_t>(sprmk_ed.current); i + 1 < frames.size(); ++i)
        frames[i] = std::move(frames[i + 1]);
    frames.back() = SprmkFrame{};
    frames[0].same_previous = 0;
}

void save() {
    char name[kFileNameBufSize] = {};
    if (sprmk_count_frames() == 0) return;
    if (!edu_choose_save_file(dialog_or_picture(), name, kSprFilter, kSprTitle, "SPR", sprmk_ed.folder)) return;
    if (!sprmk_write(name)) {
        msg_show("화일을 열수 없읍니다.");
        return;
    }
    char relative[kPathBufSize] = {};
    edu_strip_start_folder(name, relative);
    pf::cp949_copy_cut(sprmk_ed.path, sizeof sprmk_ed.path, relative[0] ? relative : name);
}

void load(bool merge) {
    char name[kFileNameBufSize] = {};
    const char* filter = merge ? "SPRITE 합칠화일 *.SPR\0*.spr\0" : kSprFilter;
    const char* title = merge ? "SPRITE 합칠화일 로드" : kSprTitle;
    if (!pbox_open(dialog_or_picture(), name, filter, title, "SPR", sprmk_ed.folder, kPreviewSpr)) return;
    if (merge) {
        sprmk_merge(name);
        return;
    }
    char relative[kFileNameBufSize] = {};
    sprmk_read(edu_make_relative_path(name, relative, sizeof relative) ? relative : name);
}

void on_command(pf::Hwnd d, int id) {
    SprmkComposer& e = sprmk_ed;
    switch (id) {
        case kSprmkFps: e.fps = edu_get_dlg_int(d, id); return;
        case kSprmkInPlace: e.in_place = !e.in_place; break;
        case kSprmkUnderEffect: e.under_effect = !e.under_effect; break;
        case kSprmkSamePrevious:
            if (e.current == 0 || !current_frame().picture) msg_beep();
            else current_frame().same_previous = !current_frame().same_previous;
            break;
        case kSprmkGrid: e.grid = !e.grid; break;
        case kSprmkFirst: e.current = 0; break;
        case kSprmkRev: if (e.current > 0) --e.current; break;
        case kSprmkFf:
            if (current_frame().picture && e.current + 1 < SPRMK_MAX_FRAMES) ++e.current;
            else msg_beep();
            break;
        case kSprmkLast: e.current = std::max(0, sprmk_count_frames() - 1); break;
        case kSprmkPlay: sprmk_play(); break;
        case kSprmkDel: delete_frame(); break;
        case kSprmkNew:
            if (sprmk_count_frames() > 0 && ask("새로할까요?", "새로하기")) sprmk_clear();
            break;
        case kSprmkSave: save(); break;
        case kSprmkLoad: load(false); break;
        case kSprmkMerge: load(true); break;
        case kSprmkOk:
            if (const pf::Hwnd p = sprmk_pic.window) pf::send_message(p, pf::WM_CLOSE, 0, 0);
            else close_dialog();
            return;
        default: return;
    }
    if (e.dialog) {
        show_fields();
        edu_send_paint(d);
    }
}

// ---- frame drags on the canvas (screen pixels) ----

pf::Point canvas_point(pf::Hwnd d, pf::Lparam lp) {
    const pf::Point s = pf::client_to_screen(d, {pf::lparam_x(lp), pf::lparam_y(lp)});
    const pf::Rect w = pf::get_window_rect(d);
    return {s.x - w.left - kSprmkCanvasDx, s.y - w.top - kSprmkCanvasDy};
}

bool over(const SprmkFrame& f, pf::Point p) {
    return f.picture && edu_box_has_point(f.x, f.y, f.x + f.width, f.y + f.height, p.x, p.y);
}

SprmkFrame* dragged() {
    if (sprmk_ed.dragging == 1) return &current_frame();
    if (sprmk_ed.dragging == 2) return &current_merged();
    return nullptr;
}

void on_mouse(pf::Hwnd d, std::uint32_t msg, pf::Lparam lp) {
    SprmkComposer& e = sprmk_ed;
    const pf::Point p = canvas_point(d, lp);
    switch (msg) {
        case pf::WM_LBUTTONDOWN:
            if (e.dragging) return;
            if (over(current_frame(), p)) e.dragging = 1;
            else if (over(current_merged(), p)) e.dragging = 2;
            else return;
            e.drag_mouse = p;
            e.drag_from = {dragged()->x, dragged()->y};
            pf::set_capture(d);
            break;
        case pf::WM_MOUSEMOVE:
            if (!e.dragging) return;
            // Held where the reader takes it back, so a saved file always reads.
            dragged()->x = std::clamp(e.drag_from.x + p.x - e.drag_mouse.x, -SPRMK_CANVAS_W, SPRMK_CANVAS_W);
            dragged()->y = std::clamp(e.drag_from.y + p.y - e.drag_mouse.y, -SPRMK_CANVAS_H, SPRMK_CANVAS_H);
            break;
        case pf::WM_LBUTTONUP:
            if (!e.dragging) return;
            e.dragging = 0;
            pf::release_capture();
            break;
        case pf::WM_RBUTTONDOWN:  // cancels a drag
            if (!e.dragging) return;
            dragged()->x = e.drag_from.x;
            dragged()->y = e.drag_from.y;
            e.dragging = 0;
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
            if (sprmk_ed.dialog == d) {
                pf::show_cursor(false);
                show_fields();
                sprmk_show_canvas();
                pf::show_cursor(true);
            }
            pf::validate_window(d);
            return 1;
        case pf::WM_COMMAND:
            if (sprmk_ed.dialog == d && !sprmk_ed.playing) on_command(d, pf::loword(wp));
            return 1;
        case pf::WM_MOUSEMOVE: case pf::WM_LBUTTONDOWN: case pf::WM_LBUTTONUP: case pf::WM_RBUTTONDOWN:
            if (sprmk_ed.dialog == d && !sprmk_ed.playing) on_mouse(d, msg, lp);
            return 1;
        case pf::WM_SIZE:
            picwnd_dialog_on_size(d, wp, sprmk_pic.window);
            return 1;
        case pf::WM_CLOSE:
            if (sprmk_ed.dialog == d) {
                if (const pf::Hwnd p = sprmk_pic.window) pf::send_message(p, pf::WM_CLOSE, 0, 0);
                else close_dialog();
            }
            return 1;
        default:
            return 0;
    }
}

// Draws a frame's picture (the previous one's when it is the same) at its place.
void draw_frame(pf::DdSurface* canvas, int i) {
    const SprmkFrame& f = sprmk_ed.frames[static_cast<std::size_t>(i)];
    const SprmkFrame* pic = shown(i);
    if (!f.picture || !pic) return;
    picwnd_blit_clipped(canvas, pic->picture.get(), f.x, f.y, pic->width, pic->height);
}

void draw_merged(pf::DdSurface* canvas, int i) {
    const SprmkFrame& m = sprmk_ed.merged[static_cast<std::size_t>(i)];
    if (m.picture) fx16_blit_translucent(canvas, m.x, m.y, m.picture.get(), SPRMK_MERGE_LEVEL);
}

}  // namespace

int sprmk_place_frame(pf::Hwnd owner, pf::DdSurface* picture, int w, int h) {
    if (w > SPRMK_CANVAS_W) {
        msg_show_owned(owner, "가로크기가 제한범위를 벗어났읍니다.");
        return 0;
    }
    if (h > SPRMK_CANVAS_H) {
        msg_show_owned(owner, "세로크기가 제한범위를 벗어났읍니다.");
        return 0;
    }
    SprmkFrame& f = current_frame();
    if (f.picture &&
        pf::message_box(owner, "테이타가 이미존재합니다\n복사할까요?", "Sprite 메세지", pf::MB_YESNO) != pf::IDYES)
        return 0;
    pf::SurfaceRef made = sprmk_ed.dd ? dd_create_offscreen(sprmk_ed.dd.get(), w, h) : nullptr;
    if (!made) return 0;
    const pf::Rect src{0, 0, w, h};
    made->blt_fast(0, 0, picture, &src, pf::DDBLTFAST_WAIT);
    const std::int32_t same = f.same_previous;
    f = SprmkFrame{std::move(made), SPRMK_CANVAS_W / 2 - (w >> 1), SPRMK_CANVAS_H / 2 - (h >> 1), w, h, same};
    if (sprmk_ed.dialog) {
        pf::set_active_window(sprmk_ed.dialog);
        show_fields();
    }
    redraw();
    return 1;
}

int sprmk_set_picture(const char* path) { return picwnd_set_picture(sprmk_pic, path); }

int sprmk_cut_band(const std::array<std::int32_t, 4>& band) {
    sprmk_pic.band = band;
    return cut_frame();
}

void sprmk_show_canvas() {
    SprmkComposer& e = sprmk_ed;
    pf::DdSurface* canvas = e.canvas.get();
    if (!canvas) return;
    dd_clear(canvas);
    if (e.grid) {
        const std::uint16_t grey = std_colours[kStdGrey150];
        for (int y = 0; y < SPRMK_CANVAS_H; y += 16) dd_hline(canvas, y, 0, SPRMK_CANVAS_W - 1, grey);
        for (int x = 0; x < SPRMK_CANVAS_W; x += 16) dd_vline(canvas, x, 0, SPRMK_CANVAS_H - 1, grey);
    }
    if (e.under_effect) draw_merged(canvas, e.current);
    draw_frame(canvas, e.current);
    if (!e.under_effect) draw_merged(canvas, e.current);
    if (const SprmkFrame* f = dragged(); f && f->picture) {
        dd_draw_rect(canvas, f->x, f->y, f->x + f->width, f->y + f->height, std_colours[kStdYellow]);
        text_out_trans(canvas, f->x, f->y - 16, "이동", pf::rgb(255, 255, 0));
    }
    if (!e.dialog || !e.primary) return;
    const pf::Rect wr = pf::get_window_rect(e.dialog);
    const pf::Rect dst{wr.left + kSprmkCanvasDx, wr.top + kSprmkCanvasDy, wr.left + kSprmkCanvasDx + SPRMK_CANVAS_W,
                       wr.top + kSprmkCanvasDy + SPRMK_CANVAS_H};
    edu_blt_fixed(e.primary.get(), &dst, canvas, nullptr);
}

int sprmk_play() {
    const int count = sprmk_count_frames();
    if (count < 2) {
        msg_beep();
        return 0;
    }
    SprmkComposer& e = sprmk_ed;
    const int interval = e.fps > 0 ? 1000 / e.fps : 0;
    const int before = e.current;
    e.playing = 1;
    int frames = 0;
    for (e.current = 0;; e.current = (e.current + 1) % count) {
        sprmk_show_canvas();
        ++frames;
        if (playwait_frame(pf::tick_count(), interval)) break;
    }
    e.current = before;
    e.playing = 0;
    redraw();
    return frames;
}

int sprmk_open(pf::Hwnd owner) {
    if (sprmk_pic.window) return 0;
    return picwnd_run_editor(sprmk_pic, childwnd_open_sprite(owner, picture_proc, kSprmkMenu, kSprmkPictureCaption),
                             kSprmkDialog, dialog_proc);
}

void sprmk_close() {
    if (sprmk_pic.window) pf::post_message(sprmk_pic.window, pf::WM_CLOSE, 0, 0);
}

pf::Hwnd sprmk_get_hwnd() { return sprmk_pic.window; }

pf::Hwnd sprmk_get_dialog() { return sprmk_ed.dialog; }
