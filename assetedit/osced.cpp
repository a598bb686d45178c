// The object editor's frames and commands: cutting, moving, deleting, new, load, save and
// play. The windows are in osced_wnd.cpp.
#include "assetedit/osced.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "assetedit/objattr.h"
#include "assetedit/playwait.h"
#include "media/bmp.h"
#include "media/dd.h"
#include "media/msg.h"
#include "media/surf.h"
#include "media/util.h"
#include "platform/clock.h"
#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/msg.h"
#include "platform/msgbox.h"
#include "platform/wnd.h"
#include "shell/app.h"
#include "shell/app_state.h"
#include "shell/edu.h"
#include "shell/pbox.h"

OscedState osced;

namespace {

OscedHooks g_hooks;

constexpr char kSaveFilter[] = "오브젝트화일 *.OSC";
constexpr char kLoadFilter[] = "오브젝트 화일 *.OSC";
constexpr const char* kCaptionNew = "OBJECT EDIT - NEW";
constexpr const char* kAskSave = "오브젝트가 변경되었읍니다. 저장할까요?";

ObjFrame& current_frame() { return osced.frames.frame[static_cast<std::size_t>(osced.frames.current)]; }

int round_up_cell(int v) { return (v + 15) / 16 * 16; }

// The view's scroll state of a frame of its size.
void set_scroll_state(ObjFrame& f) {
    if (f.height > kOscedViewH) {
        f.v_scroll = 1;
        f.row_scroll = f.rows - kOscedViewRows;
        f.scroll_y = f.row_scroll * 16;
        f.visible_rows = kOscedViewRows;
    } else {
        f.v_scroll = 0;
        f.row_scroll = 0;
        f.scroll_y = 0;
        f.visible_rows = f.rows;
    }
    f.col_scroll = 0;
    f.scroll_x = 0;
    f.h_scroll = f.width > kOscedViewW ? 1 : 0;
}

void set_dialog_scroll_ranges(const ObjFrame& f) {
    const pf::Hwnd d = osced.dialog;
    if (!d) return;
    if (const pf::Hwnd v = pf::get_dlg_item(d, kOscedVScroll)) {
        pf::set_scroll_range(v, pf::SB_CTL, 0, std::max(0, f.rows - 1), false);
        pf::set_scroll_page(v, pf::SB_CTL, kOscedViewRows, false);
    }
    if (const pf::Hwnd h = pf::get_dlg_item(d, kOscedHScroll)) {
        pf::set_scroll_range(h, pf::SB_CTL, 0, std::max(0, f.cols - 1), false);
        pf::set_scroll_page(h, pf::SB_CTL, kOscedViewCols, false);
    }
}

void repaint() {
    if (osced.dialog) osced_paint_dialog();
}

bool ask_yes_no(const char* text, const char* caption) {
    return pf::message_box(osced.dialog, text, caption, pf::MB_YESNO) == pf::IDYES;
}

// Copies w x h pixels of src (from sx, sy) to (dx, dy) of dst.
void copy_pixels(pf::DdSurface* dst, int dx, int dy, pf::DdSurface* src, int sx, int sy, int w, int h) {
    if (w <= 0 || h <= 0) return;
    const pf::Rect r{sx, sy, sx + w, sy + h};
    dst->blt_fast(dx, dy, src, &r, pf::DDBLTFAST_WAIT);
}

// The bounding columns and rows of the non-zero pixels of a w x h picture; false when
// there is none.
bool content_box(pf::DdSurface* s, int w, int h, pf::Rect& box) {
    SurfLock lock(s);
    if (!lock.ok()) return false;
    box = {0, 0, w - 1, h - 1};
    return edu_trim_rect_to_pixels(lock.view().bits, lock.view().stride(), 0, &box) != 0;
}

bool column_has_pixel(const Pixels16& v, int x) {
    for (int y = 0; y < v.height; ++y)
        if (v.row(y)[x]) return true;
    return false;
}

bool row_has_pixel(const Pixels16& v, int y) {
    for (int x = 0; x < v.width; ++x)
        if (v.row(y)[x]) return true;
    return false;
}

// The empty columns at the left edge (up to limit) and the empty rows at the bottom.
int empty_left_columns(pf::DdSurface* s, int limit) {
    SurfLock lock(s);
    if (!lock.ok()) return 0;
    for (int c = 0; c < limit && c < lock.view().width; ++c)
        if (column_has_pixel(lock.view(), c)) return c;
    return std::min(limit, lock.view().width);
}

int empty_bottom_rows(pf::DdSurface* s, int limit) {
    SurfLock lock(s);
    if (!lock.ok()) return 0;
    const int h = lock.view().height;
    for (int r = 0; r < limit && r < h; ++r)
        if (row_has_pixel(lock.view(), h - 1 - r)) return r;
    return std::min(limit, h);
}

// The save question over changed work: 1 to go on (saved, or No), 0 when a Yes was not
// saved, -1 for Cancel. A No leaves the changed flag to the caller.
int answer_save_question(const char* caption) {
    if (!osced.changed) return 1;
    const int answer = pf::message_box(osced.dialog, kAskSave, caption, pf::MB_YESNOCANCEL);
    if (answer == pf::IDCANCEL) return -1;
    if (answer == pf::IDYES) return osced_save_cmd();
    return 1;
}

// The save question before NEW, LOAD or closing: 1 to go on, 0 to stop.
int ask_save_changed(const char* caption) { return answer_save_question(caption) == 1 ? 1 : 0; }

OscHeader save_header() {
    OscHeader h;
    h.anim_mode = osced.anim_mode;
    h.ms_per_frame = osced.fps > 0 ? 1000 / osced.fps : 0;
    h.tile_width = h.tile_height = 16;
    h.tile_count = 0;
    return h;
}

OscSaveExtras save_extras() {
    OscSaveExtras e;
    e.start_x = osced.start_x;
    e.start_y = osced.start_y;
    e.step_x = osced.step_x;
    e.step_y = osced.step_y;
    e.shadow = osced.dialog ? edu_is_dlg_checked(osced.dialog, kOscedShadow) : 0;
    return e;
}

bool animation_mode() { return osced.dialog && edu_is_dlg_checked(osced.dialog, kOscedAnimation); }

// Copies a path into a buffer of size bytes; false (buffer untouched) when it does not
// fit, so that a long name never becomes another file's name.
bool put_path(char* target, std::size_t size, const char* path) {
    const std::size_t n = std::strlen(path);
    if (n >= size) return false;
    std::memset(target, 0, size);
    std::memcpy(target, path, n);
    return true;
}

// Asks for a save name; false when cancelled (or the name is too long, with a beep).
bool ask_save_name(const char* title, char* target, std::size_t target_size) {
    char chosen[kFileNameBufSize] = {};
    put_path(chosen, sizeof chosen, osced.last_file.data());
    if (!edu_choose_save_file(osced.dialog, chosen, kSaveFilter, title, "OSC", osced.box_folder.data())) return false;
    if (!put_path(target, target_size, chosen)) {
        msg_beep();
        return false;
    }
    put_path(osced.last_file.data(), osced.last_file.size(), chosen);
    return true;
}

void tell_saved(const char* path) {
    if (util_file_exists(path) && g_hooks.objpanel_on_object_saved) g_hooks.objpanel_on_object_saved(path);
}

// A failed write: the file name and the refusal.
void show_write_failure(const char* path) {
    char name[kPathBufSize] = {};
    edu_get_file_name(path, name);
    msg_show((std::string(name) + "을 저장할수없읍니다.").c_str());
}

int save_animation() {
    if (!osced.frames.frame[0].used) {
        msg_beep();
        msg_show("0번 프레임이 없읍니다.");
        return 0;
    }
    OscHeader h = save_header();
    h.kind = kOscAnimation;
    h.frame_count = osced_used_frames();
    h.width = osced.frames.frame[0].width;
    h.height = osced.frames.frame[0].height;
    if (osced.save_as || !osced.anim_file[0]) {
        osced.save_as = 0;
        if (!ask_save_name("오브젝트 화일 저장", osced.anim_file.data(), osced.anim_file.size())) return 0;
    }
    if (!make_oscgekja_anim(osced.frames, OBJ_MAX_FRAMES)) {
        osc_tile_table_clear();
        msg_show("make_oscgekja_anim() of error");
        return 0;
    }
    if (!osc_fsave(osced.anim_file.data(), h, osced.frames, OBJ_MAX_FRAMES, save_extras())) {
        show_write_failure(osced.anim_file.data());
        return 0;
    }
    tell_saved(osced.anim_file.data());
    msg_show("저장 완료!");
    return 1;
}

int save_single_frames() {
    const int before = osced.frames.current;
    for (int i = 0; i < OBJ_MAX_FRAMES && osced.frames.frame[static_cast<std::size_t>(i)].used; ++i) {
        ObjFrame& f = osced.frames.frame[static_cast<std::size_t>(i)];
        osced.frames.current = i;
        repaint();
        OscHeader h = save_header();
        h.kind = kOscSingle;
        h.frame_count = 1;
        h.width = f.width;
        h.height = f.height;
        if (osced.save_as || !f.file_name[0]) {
            osced.save_as = 0;
            const std::string title = "오브젝트 화일 저장 Frame - " + std::to_string(i);
            // A cancelled box ends the whole save; frame i stays current.
            if (!ask_save_name(title.c_str(), f.file_name.data(), f.file_name.size())) return 0;
        }
        if (!make_oscgekja_edit(osced.frames, OBJ_MAX_FRAMES, i)) {
            osc_tile_table_clear();
            msg_show("make_oscgekja_edit() of error");
            return 0;
        }
        if (!osc_fsave_single(f.file_name.data(), h, osced.frames, i, save_extras())) {
            show_write_failure(f.file_name.data());
            return 0;
        }
        tell_saved(f.file_name.data());
    }
    osced.frames.current = before;
    repaint();
    msg_show("저장 완료!");
    return 1;
}

// Everything the dialog shows back as on opening (without objdlg.ret).
void reset_editor_state() {
    objattr_cell_close();
    for (ObjFrame& f : osced.frames.frame) objframe_clear(f);
    osced.frames.current = 0;
    osced.fps = 20;
    osced.anim_mode = kOscRepeat;
    osced.changed = 0;
    osced.anim_file.fill(0);
    osced.last_file.fill(0);
    osced.start_x = osced.start_y = osced.step_x = osced.step_y = 0;
    osced.cursor_cell = {0, 0};
    const pf::Hwnd d = osced.dialog;
    if (!d) return;
    osced.refreshing = 1;
    edu_check_dlg(d, kOscedAnimation, 0);
    edu_set_dlg_int(d, kOscedFps, 20);
    for (int i = 0; i < 4; ++i) edu_check_dlg(d, kOscedPingPong + i, i == kOscRepeat);
    for (int id : {kOscedShowSound, kOscedShowKey, kOscedShowEvent}) edu_check_dlg(d, id, 0);
    edu_enable_dlg_item(d, kOscedMoveStep, edu_is_dlg_checked(d, kOscedMoveCheck));
    edu_set_dlg_int(d, kOscedMoveStep, osced.move_step);
    osced.refreshing = 0;
}

void take_file_controls(const OscEditorRead& r) {
    const pf::Hwnd d = osced.dialog;
    osced.refreshing = 1;
    edu_check_dlg(d, kOscedAnimation, r.kind == kOscAnimation);
    if (r.header.anim_mode > 3) msg_show_owned(d, "anim unknow type");
    else osced.anim_mode = r.header.anim_mode;
    for (int i = 0; i < 4; ++i) edu_check_dlg(d, kOscedPingPong + i, i == osced.anim_mode);
    osced.fps = r.header.ms_per_frame != 0 ? 1000 / r.header.ms_per_frame : 0;
    edu_set_dlg_int(d, kOscedFps, osced.fps);
    if (r.kind == kOscAnimation) {
        osced.start_x = r.extras.start_x;
        osced.start_y = r.extras.start_y;
        osced.step_x = r.extras.step_x;
        osced.step_y = r.extras.step_y;
    }
    edu_check_dlg(d, kOscedShadow, r.extras.shadow);
    osced.refreshing = 0;
}

// Reads a chosen file into the editor as LOAD does; 1 when read.
int read_file(const char* path) {
    const int kind = osc_read_kind(path);
    if (kind < 0) return 0;
    // A damaged file is refused before anything of the editor is emptied.
    OscFile probe;
    if (osc_read(path, probe) != OscError::none) {
        msg_beep();
        return 0;
    }
    if (kind == kOscSingle) {
        objattr_cell_frame_changed(current_frame());
        objframe_clear(current_frame());
    } else {
        reset_editor_state();
    }
    put_path(osced.last_file.data(), osced.last_file.size(), path);
    const OscEditorRead r = osc_read_into_editor(path, osced.frames, osced.dd.get(), osced_install_frame);
    if (r.kind < 0) return 0;
    // A name too long to keep is not kept: the next save asks for one.
    if (r.kind == kOscAnimation) {
        if (!put_path(osced.anim_file.data(), osced.anim_file.size(), path)) osced.anim_file.fill(0);
    } else {
        ObjFrame& f = current_frame();
        if (!put_path(f.file_name.data(), f.file_name.size(), path)) f.file_name.fill(0);
    }
    take_file_controls(r);
    return 1;
}

// Stores a picture of w x h as the current frame's (the frame was emptied before).
bool make_frame(ObjFrame& f, pf::DdSurface* picture, int w, int h, std::vector<ObjAttrCell> cells) {
    f.height = round_up_cell(h);
    f.width = round_up_cell(w);
    f.rows = f.height / 16;
    f.cols = f.width / 16;
    const int top_band = (16 - h % 16) % 16;
    f.cells = std::move(cells);
    f.picture = dd_create_offscreen(osced.dd.get(), f.width, f.height);
    if (!f.picture) {
        objframe_clear(f);
        return false;
    }
    f.used = 1;
    f.level_top = 0;
    copy_pixels(f.picture.get(), 0, top_band, picture, 0, 0, w, h);
    set_scroll_state(f);
    set_dialog_scroll_ranges(f);
    return true;
}

}  // namespace

OscedHooks& osced_hooks() { return g_hooks; }

int osced_used_frames() { return osc_used_frames(osced.frames); }

int osced_load_picture(const char* path) {
    if (!osced.pic_dd) return 0;
    pf::SurfaceRef s = bmp_load_surface(osced.pic_dd.get(), path);
    if (!s) return 0;
    osced.selection.left = kOscedNoSelection;
    osced.scroll_x = osced.scroll_y = 0;
    std::int32_t w = 0, h = 0;
    dd_surface_size(s.get(), w, h);
    osced.picture = std::move(s);
    osced.picture_w = w;
    osced.picture_h = h;
    osced.extent_w = w + w / 5;
    osced.extent_h = h + h / 5;
    if (osced.picture_wnd) {
        edu_setup_hscroll(osced.picture_wnd, osced.extent_w, osced.zoom);
        edu_setup_vscroll(osced.picture_wnd, osced.extent_h, osced.zoom);
        edu_send_paint(osced.picture_wnd);
    }
    return 1;
}

int osced_cut(pf::Rect r) {
    auto drop = [] {
        osced.selection.left = kOscedNoSelection;
        return 0;
    };
    if (!osced.picture) return drop();
    // Corners left of or above the picture count as its edge.
    r.left = std::max(r.left, 0);
    r.top = std::max(r.top, 0);
    if (r.left >= osced.picture_w || r.top >= osced.picture_h) return drop();
    r.right = std::min(r.right, osced.picture_w - 1);
    r.bottom = std::min(r.bottom, osced.picture_h - 1);
    if (r.right < r.left || r.bottom < r.top) return drop();
    {
        SurfLock lock(osced.picture.get());
        if (!lock.ok() || !edu_trim_rect_to_pixels(lock.view().bits, lock.view().stride(), 0, &r)) return drop();
    }
    osced.selection = r;
    if (r.left == r.right || r.top == r.bottom) return drop();
    const int w = r.right - r.left + 1, h = r.bottom - r.top + 1;
    pf::SurfaceRef cut = dd_create_offscreen(osced.pic_dd ? osced.pic_dd.get() : osced.dd.get(), w, h);
    if (!cut) return drop();
    copy_pixels(cut.get(), 0, 0, osced.picture.get(), r.left, r.top, w, h);
    if (!osced_frame_from_picture(cut.get(), w, h, true)) return drop();
    return 1;
}

int osced_frame_from_picture(pf::DdSurface* picture, int w, int h, bool ask) {
    if (!osced.dialog || !picture || w <= 0 || h <= 0) return 0;
    if (round_up_cell(h) > kOscedMaxHeight) {
        msg_beep();
        msg_show_owned(osced.dialog, "그림높이가 960을 넘습니다.");
        return 0;
    }
    ObjFrame& f = current_frame();
    if (ask && f.used && !ask_yes_no("오브젝트에 이미지가 존재합니다\n복사할까요?", "이미지 복사")) return 0;
    std::vector<ObjAttrCell> cells = objattr_new_grid(round_up_cell(h) / 16, round_up_cell(w) / 16);
    if (cells.empty()) {
        msg_beep();
        msg_show("attrib not mem");
        return 0;
    }
    const std::array<char, 300> keep_name = f.file_name;
    objattr_cell_frame_changed(f);
    objframe_clear(f);
    f.file_name = keep_name;
    f.effect = 0;
    if (!make_frame(f, picture, w, h, std::move(cells))) return 0;
    osced.changed = 1;
    objframe_default_levels(f);
    repaint();
    return 1;
}

void osced_install_frame(int index, std::vector<ObjAttrCell> cells, pf::SurfaceRef picture, int width, int height) {
    if (index < 0 || index >= OBJ_MAX_FRAMES || !picture) return;
    ObjFrame& f = osced.frames.frame[static_cast<std::size_t>(index)];
    const auto levels = f.levels;
    const std::int32_t effect = f.effect;
    const std::array<char, 300> keep_name = f.file_name;
    objattr_cell_frame_changed(f);
    objframe_clear(f);
    f.levels = levels;
    f.effect = effect;
    f.file_name = keep_name;
    f.height = height;
    f.width = width;
    f.rows = height / 16;
    f.cols = width / 16;
    f.cells = std::move(cells);
    f.picture = std::move(picture);
    f.used = 1;
    set_scroll_state(f);
    set_dialog_scroll_ranges(f);
}

int osced_move_picture(OscedMove direction) {
    ObjFrame& f = current_frame();
    if (!f.used || !f.picture || !osced.dialog) return 0;
    const int step = osced.move_step;
    if (step >= f.width) {
        msg_show_owned(osced.dialog, "이동간격이 그림넓이보다 큽니다.");
        return 0;
    }
    if (step >= f.height) {
        msg_show_owned(osced.dialog, "이동간격이 그림높이보다 큽니다.");
        return 0;
    }
    int dx = 0, dy = 0;
    if (step > 0) {
        if (direction == OscedMove::right) dx = step;
        if (direction == OscedMove::left) dx = -empty_left_columns(f.picture.get(), step);
        if (direction == OscedMove::up) dy = -step;
        if (direction == OscedMove::down) dy = empty_bottom_rows(f.picture.get(), step);
    }
    if (dx == 0 && dy == 0) {
        msg_show_owned(osced.dialog, "이동을 할수없읍니다.");
        return 0;
    }
    // The content without the empty columns at the right and the empty rows at the top.
    pf::Rect box;
    if (!content_box(f.picture.get(), f.width, f.height, box)) {
        msg_show_owned(osced.dialog, "이동을 할수없읍니다.");
        return 0;
    }
    const int cw = box.right + 1, top = box.top, ch = f.height - top;
    const int nw = cw + dx, nh = ch - dy;
    if (round_up_cell(nh) > kOscedMaxHeight) {
        msg_beep();
        msg_show_owned(osced.dialog, "그림높이가 960을 넘습니다.");
        return 0;
    }
    pf::SurfaceRef moved = dd_create_offscreen(osced.dd.get(), nw, nh);
    if (!moved) return 0;
    // Right adds columns on the left, left drops the empty columns; up adds rows at the
    // bottom, down drops the empty bottom rows.
    const int src_x = dx < 0 ? -dx : 0, dst_x = dx > 0 ? dx : 0;
    const int rows = dy > 0 ? ch - dy : ch;
    copy_pixels(moved.get(), dst_x, 0, f.picture.get(), src_x, top, cw - src_x, rows);
    if (!osced_frame_from_picture(moved.get(), nw, nh, false)) return 0;
    objattr_auto_keycolour(current_frame());
    repaint();
    return 1;
}

int osced_delete_frame() {
    ObjFrame& f = current_frame();
    if (!f.used) return 0;
    if (!ask_yes_no("삭제할까요?", "오브젝트 삭제")) return 0;
    objattr_cell_close();  // the frames from this one on move down
    auto& fr = osced.frames.frame;
    const int n = osced_used_frames();
    for (int i = osced.frames.current; i + 1 < n; ++i) fr[static_cast<std::size_t>(i)] = std::move(fr[static_cast<std::size_t>(i + 1)]);
    objframe_clear(fr[static_cast<std::size_t>(std::max(n - 1, 0))]);
    osced.changed = 1;
    repaint();
    return 1;
}

void osced_spread_effect() {
    if (!animation_mode()) return;
    const std::int32_t effect = current_frame().effect;
    for (ObjFrame& f : osced.frames.frame)
        if (f.used) f.effect = effect;
}

int osced_new() {
    if (osced_used_frames() == 0) return 0;
    if (!ask_yes_no("새로할까요?", kCaptionNew)) return 0;
    if (!ask_save_changed(kCaptionNew)) return 0;
    reset_editor_state();
    repaint();
    return 1;
}

int osced_load() {
    if (!ask_save_changed(kCaptionNew)) return 0;
    char chosen[kFileNameBufSize] = {};
    put_path(chosen, sizeof chosen, osced.last_file.data());
    if (!pbox_open(osced.dialog, chosen, kLoadFilter, "오브젝트 화일 로드", "OSC", osced.box_folder.data(), kPreviewOsc))
        return 0;
    if (!read_file(chosen)) return 0;
    osced.changed = 0;
    repaint();
    return 1;
}

int osced_save() { return animation_mode() ? save_animation() : save_single_frames(); }

int osced_save_cmd() {
    if (osced_used_frames() == 0) return 0;
    if (!osced_save()) return 0;
    osced.changed = 0;
    return 1;
}

int osced_ask_keep() { return ask_save_changed(kCaptionNew); }

int osced_ask_save_at_exit() { return osced.dialog ? answer_save_question(kCaptionNew) : 1; }

void osced_set_changed(int changed) { osced.changed = changed ? 1 : 0; }

void osced_open_file(const char* path) {
    if (!osced.picture_wnd) {
        OpenEditorFlags[kOpenObject] = 1;
        osced_open();
    }
    if (!osced.dialog || !path) return;
    if (!osced_ask_keep()) return;
    read_file(path);
    osced.changed = 0;
    repaint();
    pf::set_active_window(osced.dialog);
}

void osced_set_level(int box, int value) {
    ObjFrame& f = current_frame();
    if (box < 0 || box >= kOscedViewRows) return;
    const int row = f.level_top + box;
    if (row < 0 || row >= OBJ_MAX_ROWS) return;
    value = std::min(value, 99);
    if (f.levels[static_cast<std::size_t>(row)] != value) osced.changed = 1;
    f.levels[static_cast<std::size_t>(row)] = value;
}

int osced_next_play_frame(std::uint8_t mode, int n, int cur, int& dir) {
    if (n <= 1) return mode == kOscOnce || mode == kOscEventMode ? -1 : 0;
    if (mode == kOscRepeat) return cur + 1 >= n ? 0 : cur + 1;
    if (mode != kOscPingPong) return cur + 1 >= n ? -1 : cur + 1;
    const int next = cur + dir;
    if (next >= n) {
        dir = -1;
        return n - 1;
    }
    if (next < 0) {
        dir = 1;
        return 1;
    }
    return next;
}

int osced_play() {
    const int n = osced_used_frames();
    if (n == 0 || osced.playing || !osced.dialog) return 0;
    if (!animation_mode()) {
        msg_beep();
        msg_show_owned(osced.dialog, "애니매이션화일이 아닙니다.");
        return 0;
    }
    const int interval = osced.fps > 0 ? 1000 / osced.fps : 0;
    const int before = osced.frames.current;
    osced.playing = 1;
    osced.frames.current = 0;
    int dir = 1, shown = 0;
    for (;;) {
        osced_paint_dialog();
        ++shown;
        if (playwait_frame(pf::tick_count(), interval) || !osced.dialog) break;
        const int next = osced_next_play_frame(osced.anim_mode, n, osced.frames.current, dir);
        if (next < 0) break;
        osced.frames.current = next;
    }
    osced.frames.current = before;
    osced.playing = 0;
    repaint();
    return shown;
}
