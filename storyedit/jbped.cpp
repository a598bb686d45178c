// The battle background composer's dialog 333 and the .JBP preview.
#include "storyedit/jbped.h"

#include <cstring>

#include "media/bmp.h"
#include "media/dd.h"
#include "media/msg.h"
#include "media/spr.h"
#include "media/sprite.h"
#include "media/surf.h"
#include "platform/dlg.h"
#include "platform/file.h"
#include "platform/msgbox.h"
#include "platform/wnd.h"
#include "shell/app_dispatch.h"
#include "shell/edu.h"
#include "shell/pbox.h"
#include "shell/ret.h"
#include "shell/toolbar.h"
#include "storyedit/story_paint.h"

JbpLayout jbp_layout = [] {
    JbpLayout l;
    jbp_layout_compute(l);
    return l;
}();
BattleBackComposer jbped_ed;

namespace {

constexpr const char* kRetFile = "makebpic.ret";
constexpr const char* kPlaceSpriteFile = "mkb.spr";
constexpr const char* kJbpFilter = "전투배경화일 *.JBP\0*.jbp\0";
constexpr int kBoxWidth = 50, kBoxHeight = 8;

char jbp_folder[kPathBufSize] = {};  // shared with the battle editor's background box
char bmp_folder[kPathBufSize] = {};
char ret_folder[kPathBufSize] = {};  // carried in makebpic.ret

void start_in_current_folder(char* folder) {
    if (!folder[0]) edu_get_current_dir(folder);
}

void redraw() {
    if (jbped_ed.dialog) edu_send_paint(jbped_ed.dialog);
}

void show_steps(pf::Hwnd d) {
    edu_set_dlg_int(d, kJbpedXStep, jbp_layout.x_step);
    edu_set_dlg_int(d, kJbpedYStep, jbp_layout.y_step);
    edu_set_dlg_int(d, kJbpedXType, jbp_layout.x_step);
    edu_set_dlg_int(d, kJbpedYType, jbp_layout.y_step);
}

void show_edges(pf::Hwnd d) {
    edu_set_dlg_int(d, kJbpedBase, jbp_layout.base_line);
    edu_set_dlg_int(d, kJbpedLeft, jbp_layout.left_start);
    edu_set_dlg_int(d, kJbpedRight, jbp_layout.right_start);
}

pf::DdDisplay* display() { return jbped_ed.dd.get(); }

// The composer's display, or one of this module's own while the composer has none (a
// background read or loaded without the dialog).
pf::DdDisplay* display_or_spare() {
    static pf::DisplayRef spare;
    if (display()) return display();
    if (!spare) spare = surf_create_dd(pf::kNoWindow);
    return spare.get();
}

pf::SurfaceRef new_background() {
    pf::DdDisplay* dd = display_or_spare();
    return dd ? surf_create_cleared(dd, kJbpWidth, kJbpHeight) : nullptr;
}

// mkb.spr, frames 0..7 for the left places and 8..15 for the right, is one sprite object
// of the composer's own: closing releases only it, never the sprites other editors hold.
void load_place_sprites() {
    jbped_ed.place_sprite = -1;
    if (!display() || !pf::file_exists(kPlaceSpriteFile)) return;
    jbped_ed.place_sprite = spr_load(display(), kPlaceSpriteFile, surf_create_sysmem);
}

void free_place_sprites() {
    if (jbped_ed.place_sprite >= 0) spr_release(jbped_ed.place_sprite);
    jbped_ed.place_sprite = -1;
}

void draw_place(pf::DdSurface* work, int frame, const pf::Rect& box, bool left) {
    const std::int32_t row = jbped_ed.place_sprite < 0 ? -1 : spr_obj_file_row(jbped_ed.place_sprite);
    std::int32_t w = 0, h = 0;
    if (row < 0 || !spr_frame_size(row, frame, &w, &h)) return;
    pf::DdSurface* s = spr_frame_surface(row, frame);
    if (!s) return;
    const int centre = (box.left + box.right) >> 1;
    work->blt_fast(left ? centre - w : centre, box.bottom - h, s, nullptr, pf::DDBLTFAST_SRCCOLORKEY | pf::DDBLTFAST_WAIT);
}

void pick_bmp(pf::Hwnd d) {
    start_in_current_folder(bmp_folder);
    char chosen[kFileNameBufSize] = {};
    if (pbox_open(d, chosen, "이미지화일 *.BMP\0*.bmp\0", "오브젝트 이미지화일 로드", "BMP", bmp_folder, kPreviewBmp))
        jbped_set_background(chosen);
}

void load(pf::Hwnd d) {
    start_in_current_folder(jbp_folder);
    char chosen[kFileNameBufSize] = {};
    std::snprintf(chosen, sizeof chosen, "%s", jbped_ed.last_path);
    if (!pbox_open(d, chosen, kJbpFilter, "전투배경 화일 로드", "JBP", jbp_folder, kPreviewJbp)) return;
    std::snprintf(jbped_ed.last_path, sizeof jbped_ed.last_path, "%s", chosen);
    if (!jbped_read(chosen)) msg_beep();
}

void save(pf::Hwnd d) {
    if (!jbped_ed.background) return;
    start_in_current_folder(jbp_folder);
    char chosen[kFileNameBufSize] = {};
    std::snprintf(chosen, sizeof chosen, "%s", jbped_ed.last_path);
    if (!edu_choose_save_file(d, chosen, kJbpFilter, "전투배경 화일 저장", "JBP", jbp_folder)) return;
    std::snprintf(jbped_ed.last_path, sizeof jbped_ed.last_path, "%s", chosen);
    jbped_write(chosen);
}

void apply_steps(pf::Hwnd d) {
    jbp_layout.x_step = edu_get_dlg_int(d, kJbpedXType);
    jbp_layout.y_step = edu_get_dlg_int(d, kJbpedYType);
    jbp_layout_compute(jbp_layout);
    show_steps(d);
}

void reset_layout(pf::Hwnd d) {
    if (pf::message_box(d, "초기값으로 바꿀까요?", "전투배경", pf::MB_YESNO) != pf::IDYES) return;
    jbp_layout = JbpLayout{};
    jbp_layout_compute(jbp_layout);
    show_steps(d);
}

void init_dialog(pf::Hwnd d) {
    BattleBackComposer& e = jbped_ed;
    std::memset(e.last_path, 0, sizeof e.last_path);
    show_steps(d);
    for (int id : {kJbpedXSpin, kJbpedYSpin})
        pf::send_dlg_item_message(d, id, pf::UDM_SETRANGE, 0, pf::make_lparam(200, 0));
    e.dd = dd_create(d);
    e.primary = e.dd ? dd_create_primary(e.dd.get()) : nullptr;
    e.work = e.dd ? surf_create_cleared(e.dd.get(), kJbpWidth, kJbpHeight) : nullptr;
    e.clipper = e.primary ? dd_create_clipper(d, e.dd.get(), e.primary.get()) : nullptr;
    e.dialog = d;
    load_place_sprites();
    toolbar_check_bar2(1, kBtnBattleBack);
    ret_load(d, kRetFile, ret_folder);
    jbp_layout_compute(jbp_layout);
    e.dragging = 0;
    e.hover_left = e.hover_right = -1;
}

void close_dialog(pf::Hwnd d) {
    BattleBackComposer& e = jbped_ed;
    free_place_sprites();
    e.clipper.reset();
    e.work.reset();
    e.primary.reset();
    e.background.reset();
    e.dd.reset();
    e.dialog = 0;
    toolbar_check_bar2(0, kBtnBattleBack);
    ret_save(d, kRetFile, ret_folder);
    pf::end_dialog(d, 0);
}

void on_command(pf::Hwnd d, int id) {
    switch (id) {
        case kJbpedApply: apply_steps(d); break;
        case kJbpedShowChars: break;
        case kJbpedLoadBmp: pick_bmp(d); break;
        case kJbpedLoad: load(d); break;
        case kJbpedSave: save(d); return;
        case kJbpedReset: reset_layout(d); break;
        case kJbpedOk: close_dialog(d); return;
        default: return;
    }
    redraw();
}

pf::Point picture_point(pf::Hwnd d, pf::Lparam lp) {
    const pf::Point s = pf::client_to_screen(d, {pf::lparam_x(lp), pf::lparam_y(lp)});
    const pf::Rect w = pf::get_window_rect(d);
    return {s.x - w.left - kJbpedPictureDx, s.y - w.top - kJbpedPictureDy};
}

std::intptr_t dialog_proc(pf::Hwnd d, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp) {
    switch (msg) {
        case pf::WM_INITDIALOG:
            init_dialog(d);
            return 1;
        case pf::WM_PAINT:
            if (jbped_ed.dialog == d) jbped_paint();
            pf::validate_window(d);
            return 1;
        case pf::WM_COMMAND:
            if (jbped_ed.dialog == d) on_command(d, pf::loword(wp));
            return 1;
        case pf::WM_MOUSEMOVE: case pf::WM_LBUTTONDOWN: case pf::WM_LBUTTONUP:
            if (jbped_ed.dialog == d) jbped_mouse(msg, picture_point(d, lp));
            return 1;
        case pf::WM_CLOSE:
            if (jbped_ed.dialog == d) close_dialog(d);
            return 1;
        default:
            return 0;
    }
}

// Marks the first box under the point on each side; true when there is one.
bool hit_test(pf::Point p) {
    BattleBackComposer& e = jbped_ed;
    e.hover_left = e.hover_right = -1;
    for (int i = 0; i < kJbpPoints && e.hover_left < 0 && e.hover_right < 0; ++i) {
        const pf::Rect& l = jbp_layout.left[static_cast<std::size_t>(i)];
        const pf::Rect& r = jbp_layout.right[static_cast<std::size_t>(i)];
        if (edu_box_has_point(l.left, l.top, l.right, l.bottom, p.x, p.y)) e.hover_left = i;
        else if (edu_box_has_point(r.left, r.top, r.right, r.bottom, p.x, p.y)) e.hover_right = i;
    }
    return e.hover_left >= 0 || e.hover_right >= 0;
}

void move_boxes(int dx, int dy) {
    for (pf::Rect& b : jbp_layout.left) b = {b.left + dx, b.top + dy, b.right + dx, b.bottom + dy};
    for (pf::Rect& b : jbp_layout.right) b = {b.left - dx, b.top + dy, b.right - dx, b.bottom + dy};
    jbp_layout.left_start += dx;
    jbp_layout.right_start -= dx;
    jbp_layout.base_line += dy;
}

}  // namespace

void jbp_layout_compute(JbpLayout& l) {
    for (int i = 0; i < kJbpPoints; ++i) {
        const int bottom = l.base_line - (i + 1) * l.y_step;
        const int left = l.left_start + i * l.x_step;
        const int right = l.right_start - i * l.x_step;
        l.left[static_cast<std::size_t>(i)] = {left, bottom - kBoxHeight, left + kBoxWidth, bottom};
        l.right[static_cast<std::size_t>(i)] = {right - kBoxWidth, bottom - kBoxHeight, right, bottom};
    }
}

pf::Point jbp_box_point(const pf::Rect& box) { return {(box.left + box.right) >> 1, box.bottom}; }

void jbped_open() {
    if (jbped_ed.dialog) {
        pf::set_active_window(jbped_ed.dialog);
        return;
    }
    pf::dialog_box(kJbpedDialog, 0, dialog_proc);
}

pf::Hwnd jbped_is_open() { return jbped_ed.dialog; }

char* jbped_folder() { return jbp_folder; }

void jbped_close() {
    if (jbped_ed.dialog) pf::send_message(jbped_ed.dialog, pf::WM_CLOSE, 0, 0);
}

pf::SurfaceRef jbped_load_preview(pf::DdDisplay* dd, const char* path) {
    return jbped_load_for_battle(dd, path, nullptr, nullptr);
}

int jbped_set_background(const char* path) {
    std::int32_t bits = 0, w = 0, h = 0;
    if (!bmp_read_info(path, &bits, &w, &h)) return 0;  // the reader has said why
    if (w != kJbpWidth || h != kJbpHeight) {
        msg_show("배경그림은 640X480의 해상도를 가져야 합니다.");
        return 0;
    }
    pf::DdDisplay* dd = display_or_spare();
    pf::SurfaceRef pic = dd ? bmp_load_surface(dd, path) : nullptr;
    if (!pic) return 0;
    jbped_ed.background = std::move(pic);
    redraw();
    return 1;
}

int jbped_write(const char* path) {
    if (!jbped_ed.background) return 0;
    JbpFile jbp;
    const std::int32_t show = jbped_ed.dialog ? edu_is_dlg_checked(jbped_ed.dialog, kJbpedShowChars) : 0;
    jbp.composer = {kJbpWidth, kJbpHeight, jbp_layout.x_step, jbp_layout.y_step, jbp_layout.base_line,
                    jbp_layout.left_start, jbp_layout.right_start, show ? 1 : 0};
    for (int i = 0; i < kJbpPoints; ++i) {
        jbp.enemy_points[static_cast<std::size_t>(i)] = jbp_box_point(jbp_layout.left[static_cast<std::size_t>(i)]);
        jbp.ally_points[static_cast<std::size_t>(i)] = jbp_box_point(jbp_layout.right[static_cast<std::size_t>(i)]);
    }
    std::int32_t w = 0, h = 0, pitch = 0;
    const std::uint16_t* bits = dd_surface_bits_layout(jbped_ed.background.get(), w, h, pitch);
    if (bits && w == kJbpWidth && h == kJbpHeight) {
        jbp.pixels.resize(std::size_t{kJbpWidth} * kJbpHeight);
        const auto* row = reinterpret_cast<const std::uint8_t*>(bits);
        for (int y = 0; y < kJbpHeight; ++y, row += pitch)
            std::memcpy(jbp.pixels.data() + static_cast<std::size_t>(y) * kJbpWidth, row, kJbpWidth * 2);
    }
    if (path && jbp_write(path, jbp)) return 1;
    msg_show("화일을 열수 없읍니다.");
    return 0;
}

int jbped_read(const char* path) {
    JbpFile jbp;
    if (!path || jbp_read(path, &jbp) != RegRead::ok) return 0;  // checked whole before anything changes
    pf::SurfaceRef pic = new_background();
    if (!pic) return 0;
    media::ByteWriter rows;
    for (std::uint16_t px : jbp.pixels) rows.u16(px);
    spr_read_pixels(pic.get(), rows.data().data(), kJbpWidth, kJbpHeight);
    jbped_ed.background = std::move(pic);
    jbp_layout.x_step = jbp.composer[kJbpValXStep];
    jbp_layout.y_step = jbp.composer[kJbpValYStep];
    jbp_layout.base_line = jbp.composer[kJbpValBaseLine];
    jbp_layout.left_start = jbp.composer[kJbpValLeftStart];
    jbp_layout.right_start = jbp.composer[kJbpValRightStart];
    jbp_layout_compute(jbp_layout);  // from the five values: the stored points are not used
    if (const pf::Hwnd d = jbped_ed.dialog) {
        edu_check_dlg(d, kJbpedShowChars, jbp.composer[kJbpValShowChars]);
        show_steps(d);
    }
    redraw();
    return 1;
}

void jbped_mouse(std::uint32_t msg, pf::Point p) {
    BattleBackComposer& e = jbped_ed;
    const bool over = hit_test(p);
    switch (msg) {
        case pf::WM_LBUTTONDOWN:
            if (!over) return;
            e.dragging = 1;
            e.last = p;
            if (e.dialog) pf::set_capture(e.dialog);
            return;
        case pf::WM_MOUSEMOVE:
            if (e.dragging) {
                move_boxes(p.x - e.last.x, p.y - e.last.y);
                e.last = p;
                redraw();
            } else if (over) {
                redraw();
            }
            return;
        case pf::WM_LBUTTONUP:
            if (!e.dragging) return;
            e.dragging = 0;
            pf::release_capture();
            redraw();
            return;
        default:
            return;
    }
}

void jbped_paint() {
    BattleBackComposer& e = jbped_ed;
    const pf::Hwnd d = e.dialog;
    if (!d) return;
    pf::show_cursor(false);
    show_edges(d);
    pf::DdSurface* work = e.work.get();
    if (work && e.primary) {
        dd_clear(work);
        if (e.background) work->blt_fast(0, 0, e.background.get(), nullptr, pf::DDBLTFAST_WAIT);
        for (int i = 0; i < kJbpPoints; ++i) {
            surf_draw_rect_r(work, jbp_layout.left[static_cast<std::size_t>(i)],
                             std_colours[i == e.hover_left ? kStdRed : kStdWhite]);
            surf_draw_rect_r(work, jbp_layout.right[static_cast<std::size_t>(i)],
                             std_colours[i == e.hover_right ? kStdRed : kStdWhite]);
        }
        if (edu_is_dlg_checked(d, kJbpedShowChars))
            for (int i = kJbpPoints - 1; i >= 0; --i) {  // place 1 ends on top
                draw_place(work, i, jbp_layout.left[static_cast<std::size_t>(i)], true);
                draw_place(work, kJbpPoints + i, jbp_layout.right[static_cast<std::size_t>(i)], false);
            }
        story_blit_to_dialog(d, e.primary.get(), work, kJbpedPictureDx, kJbpedPictureDy, kJbpWidth, kJbpHeight);
    }
    pf::show_cursor(true);
}
