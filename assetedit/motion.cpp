// The clip of the motion editor: frames, cutting and placing, the file, the work area and
// playback. The windows are in motion_wnd.cpp.
#include "assetedit/motion.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "assetedit/playwait.h"
#include "media/bmp.h"
#include "media/dd.h"
#include "media/le_bytes.h"
#include "media/msg.h"
#include "platform/clock.h"
#include "platform/cp949.h"
#include "platform/dlg.h"
#include "platform/file.h"
#include "platform/msgbox.h"
#include "platform/wnd.h"
#include "shell/childwnd.h"
#include "shell/edu.h"
#include "shell/pbox.h"

MotionEditor motion_ed;
MotionPicture motion_pic;

namespace {

constexpr char kChrFilter[] = "캐릭터 화일 *.CHR\0*.chr\0";
constexpr char kChrFilterSave[] = "캐릭터화일 *.CHR\0*.chr\0";

MotionFrame& current_frame() { return motion_ed.frames[static_cast<std::size_t>(motion_ed.current)]; }

pf::Hwnd dialog_or_picture() { return motion_ed.dialog ? motion_ed.dialog : motion_pic.window; }

void redraw_dialog() {
    if (motion_ed.dialog) edu_send_paint(motion_ed.dialog);
}

// The display frame pictures are made on: the dialog's, else the picture window's, else
// one of the editor's own (a clip handled with both windows closed).
pf::DdDisplay* frame_display() {
    if (motion_ed.dd) return motion_ed.dd.get();
    if (motion_pic.dd) return motion_pic.dd.get();
    return picwnd_editor_display(motion_ed.dd);
}

void empty_slot(MotionFrame& f) { f = MotionFrame{}; }

// The last part of a path after its last backslash or slash (the whole path when none).
const char* after_last_separator(const char* path) {
    const char* cut = path;
    for (const char* p = path; *p; ++p)
        if (*p == '\\' || *p == '/') cut = p + 1;
    return cut;
}

// A chosen path made project-relative into out (size bytes); false when it lies outside
// the project or does not fit below max_len bytes.
bool relative_fitting(const char* chosen, char* out, int size, int max_len) {
    char relative[kFileNameBufSize] = {};
    if (!chosen || !edu_make_relative_path(chosen, relative, sizeof relative)) return false;
    if (std::strlen(relative) > static_cast<std::size_t>(max_len) || std::strlen(relative) >= static_cast<std::size_t>(size))
        return false;
    std::memset(out, 0, static_cast<std::size_t>(size));
    std::memcpy(out, relative, std::strlen(relative));
    return true;
}

bool clip_from_editor(ChrClip& clip) {
    clip = ChrClip{};
    clip.fps = motion_ed.fps;
    clip.step_x = motion_ed.step_x;
    clip.step_y = motion_ed.step_y;
    clip.link = motion_ed.link;
    clip.end_mode = motion_ed.end_mode;
    for (int i = 0; i < motion_ed.count; ++i) {
        const MotionFrame& m = motion_ed.frames[static_cast<std::size_t>(i)];
        ChrFrame f;
        f.x = m.dx;
        f.y = m.dy;
        f.w = m.width;
        f.h = m.height;
        f.sound = m.sound;
        f.box = {m.box[0] - MOTION_ORIGIN_X, m.box[1] - MOTION_ORIGIN_Y, m.box[2] - MOTION_ORIGIN_X,
                 m.box[3] - MOTION_ORIGIN_Y};
        f.pixels = picwnd_surface_pixels(m.picture.get(), m.width, m.height);
        if (f.pixels.empty()) return false;
        clip.frames.push_back(std::move(f));
    }
    return true;
}

void show_link_name() {
    if (motion_ed.dialog) edu_set_dlg_text(motion_ed.dialog, kMotionLinkName, after_last_separator(motion_ed.link));
}

void show_fields() {
    const pf::Hwnd d = motion_ed.dialog;
    if (!d) return;
    edu_set_dlg_int(d, kMotionCount, motion_ed.count);
    edu_set_dlg_int(d, kMotionFps, motion_ed.fps);
    edu_set_dlg_int(d, kMotionStepX, motion_ed.step_x);
    edu_set_dlg_int(d, kMotionStepY, motion_ed.step_y);
    show_link_name();
}

}  // namespace

MotionEditorHooks& motion_editor_hooks() {
    static MotionEditorHooks hooks;
    return hooks;
}

int motion_count_frames() {
    int n = 0;
    while (n < MOTION_MAX_FRAMES && motion_ed.frames[static_cast<std::size_t>(n)].picture) ++n;
    motion_ed.count = n;
    if (motion_ed.dialog) edu_set_dlg_int(motion_ed.dialog, kMotionCount, n);
    return n;
}

void motion_frame_rect(std::int32_t* left, std::int32_t* top, std::int32_t* right, std::int32_t* bottom) {
    const MotionFrame& f = current_frame();
    *left = MOTION_ORIGIN_X + f.dx;
    *top = MOTION_ORIGIN_Y + f.dy;
    *right = *left + f.width;
    *bottom = *top + f.height;
}

int motion_cut_frame() {
    int w = 0, h = 0;
    pf::SurfaceRef cut = picwnd_cut_band(motion_pic, &w, &h);
    return cut ? motion_place_frame(motion_pic.window, cut.get(), w, h) : 0;
}

int motion_place_frame(pf::Hwnd owner, pf::DdSurface* picture, int w, int h) {
    if (w > CHR_MAX_WIDTH) {
        msg_show_owned(owner, "가로크기가 제한범위를 벗어났읍니다.");
        return 0;
    }
    if (h > CHR_MAX_HEIGHT) {
        msg_show_owned(owner, "세로크기가 제한범위를 벗어났읍니다.");
        return 0;
    }
    MotionFrame& f = current_frame();
    if (f.picture) {
        if (pf::message_box(owner, "캐릭터가 이미존재합니다\n복사할까요?", "캐릭터에디터 메세지", pf::MB_YESNO) != pf::IDYES)
            return 0;
        f.picture.reset();
    }
    pf::SurfaceRef copy = dd_create_offscreen(frame_display(), w, h);
    if (!copy) return 0;
    const pf::Rect src{0, 0, w, h};
    copy->blt_fast(0, 0, picture, &src, pf::DDBLTFAST_WAIT);
    f.picture = std::move(copy);
    f.width = w;
    f.height = h;
    f.dx = -(w >> 1);
    f.dy = -(h >> 1);
    f.box = {MOTION_ORIGIN_X + f.dx, MOTION_ORIGIN_Y + f.dy, MOTION_ORIGIN_X + f.dx + w, MOTION_ORIGIN_Y + f.dy + h};
    motion_ed.changed = 1;
    motion_count_frames();
    if (motion_ed.dialog) pf::set_active_window(motion_ed.dialog);
    redraw_dialog();
    return 1;
}

int motion_delete_frame() {
    if (!current_frame().picture) return 0;
    if (pf::message_box(dialog_or_picture(), "삭제할까요?", "캐릭터 프레임삭제", pf::MB_YESNO) != pf::IDYES) return 0;
    auto& frames = motion_ed.frames;
    for (std::size_t i = static_cast<std::size_t>(motion_ed.current); i + 1 < frames.size(); ++i)
        frames[i] = std::move(frames[i + 1]);
    empty_slot(frames.back());
    motion_count_frames();
    motion_ed.changed = 1;
    return 1;
}

void motion_clear() {
    motion_ed.current = 0;
    motion_ed.count = 0;
    std::memset(motion_ed.path, 0, sizeof motion_ed.path);
    for (MotionFrame& f : motion_ed.frames) empty_slot(f);
    motion_set_end_mode(kChrEndNormal);
    std::memset(motion_ed.link, 0, sizeof motion_ed.link);
    show_link_name();
    motion_ed.changed = 0;
}

void motion_set_end_mode(int mode) {
    if (const pf::Hwnd d = motion_ed.dialog)
        for (int id = kMotionEndNormal; id <= kMotionEndPingPong; ++id) edu_check_dlg(d, id, 0);
    if (mode < kChrEndNormal || mode > kChrEndPingPong) return;
    if (motion_ed.end_mode != mode) motion_ed.changed = 1;
    motion_ed.end_mode = mode;
    if (motion_ed.dialog) edu_check_dlg(motion_ed.dialog, kMotionEndNormal + mode, 1);
}

int motion_set_sound(const char* chosen) {
    MotionFrame& f = current_frame();
    if (!relative_fitting(chosen, f.sound, sizeof f.sound, CHR_MAX_SOUND)) {
        msg_beep();
        return 0;
    }
    if (motion_ed.dialog) edu_set_dlg_text(motion_ed.dialog, kMotionSoundName, f.sound);
    motion_ed.changed = 1;
    return 1;
}

int motion_set_link(const char* chosen) {
    if (!relative_fitting(chosen, motion_ed.link, sizeof motion_ed.link, CHR_MAX_LINK)) {
        msg_beep();
        return 0;
    }
    motion_ed.changed = 1;
    show_link_name();
    return 1;
}

int motion_ask_save_at_exit() {
    if (!motion_ed.changed || motion_count_frames() == 0) return 1;
    const int answer = pf::message_box(dialog_or_picture(), "저장할까요?", "캐릭터 에디터 저장", pf::MB_YESNOCANCEL);
    if (answer == pf::IDCANCEL) return -1;
    if (answer == pf::IDYES) return motion_save_as();
    return 1;
}

int motion_ask_keep() { return motion_ask_save_at_exit() == 1 ? 1 : 0; }

void motion_set_changed(int changed) { motion_ed.changed = changed ? 1 : 0; }

int motion_write(const char* path) {
    ChrClip clip;
    if (!path || !*path || !clip_from_editor(clip)) return 0;
    return chr_write(path, clip);
}

int motion_read(const char* path) {
    motion_clear();
    ChrClip clip;
    const ChrError e = chr_read(path, clip, ChrMagic::check);
    if (e == ChrError::missing) return 0;
    if (e != ChrError::none) {
        msg_beep();
        msg_show_owned(dialog_or_picture(), "캐릭터화일이 아닙니다.");
        return 0;
    }
    for (std::size_t i = 0; i < clip.frames.size(); ++i) {
        const ChrFrame& src = clip.frames[i];
        MotionFrame& f = motion_ed.frames[i];
        f.picture = dd_create_offscreen(frame_display(), src.w, src.h);
        if (!f.picture || !chr_pixels_to_surface(src.pixels.data(), src.w, src.h, f.picture.get())) {
            motion_clear();
            return 0;
        }
        f.dx = src.x;
        f.dy = src.y;
        f.width = src.w;
        f.height = src.h;
        pf::cp949_copy_cut(f.sound, sizeof f.sound, src.sound);
        f.box = {src.box[0] + MOTION_ORIGIN_X, src.box[1] + MOTION_ORIGIN_Y, src.box[2] + MOTION_ORIGIN_X,
                 src.box[3] + MOTION_ORIGIN_Y};
    }
    pf::cp949_copy_cut(motion_ed.path, sizeof motion_ed.path, path);
    pf::cp949_copy_cut(motion_ed.link, sizeof motion_ed.link, clip.link);
    motion_ed.fps = clip.fps;
    motion_ed.step_x = clip.step_x;
    motion_ed.step_y = clip.step_y;
    motion_count_frames();
    motion_ed.current = 0;
    show_fields();
    motion_set_end_mode(clip.end_mode);
    motion_ed.changed = 0;
    redraw_dialog();
    return 1;
}

namespace {

// Writes to path and reports: the changed flag is cleared and the field editor told only
// when the write succeeded.
int write_reporting(const char* path) {
    if (!motion_write(path)) {
        msg_show("화일을 열수 없읍니다.");
        return 0;
    }
    motion_ed.changed = 0;
    if (motion_editor_hooks().maded_reload_char_type) motion_editor_hooks().maded_reload_char_type(path);
    return 1;
}

// Asks for a file name to save under; 1 with it in motion_ed.path.
int choose_save_path() {
    char name[kFileNameBufSize] = {};
    if (!edu_choose_save_file(dialog_or_picture(), name, kChrFilterSave, "캐릭터 화일 저장", "CHR", motion_ed.folder))
        return 0;
    // The new file need not exist yet: a path inside the project is stored below it.
    char relative[kPathBufSize] = {};
    if (edu_is_absolute_path(name)) edu_strip_start_folder(name, relative);
    const char* keep = relative[0] ? relative : name;
    if (std::strlen(keep) >= sizeof motion_ed.path) {
        msg_beep();
        return 0;
    }
    pf::cp949_copy_cut(motion_ed.path, sizeof motion_ed.path, keep);
    return 1;
}

}  // namespace

int motion_save_as() {
    if (motion_count_frames() == 0) return 0;
    if (!choose_save_path()) return 0;
    if (motion_ed.dialog) edu_set_dlg_text(motion_ed.dialog, kMotionFileName, after_last_separator(motion_ed.path));
    return write_reporting(motion_ed.path);
}

int motion_save() {
    if (motion_count_frames() == 0) return 0;
    if (!motion_ed.path[0] && !choose_save_path()) return 0;
    if (!write_reporting(motion_ed.path)) return 0;
    msg_show("저장");
    return 1;
}

void motion_new() {
    if (motion_count_frames() == 0) return;
    if (!motion_ask_keep()) return;
    motion_clear();
    redraw_dialog();
}

void motion_load() {
    if (!motion_ask_keep()) return;
    char name[kFileNameBufSize] = {};
    if (!pbox_open(dialog_or_picture(), name, kChrFilter, "캐릭터 화일 로드", "CHR", motion_ed.folder, kPreviewChr))
        return;
    char relative[kFileNameBufSize] = {};
    motion_read(edu_make_relative_path(name, relative, sizeof relative) ? relative : name);
    redraw_dialog();
}

void motion_link() {
    char name[kFileNameBufSize] = {};
    if (!pbox_open(dialog_or_picture(), name, kChrFilter, "캐릭터 화일 로드", "CHR", motion_ed.folder, kPreviewChr))
        return;
    motion_set_link(name);
}

int motion_set_picture(const char* path) { return picwnd_set_picture(motion_pic, path); }

void motion_load_picture() {
    char name[kFileNameBufSize] = {};
    if (!pbox_open(motion_pic.window, name, "이미지화일 *.BMP\0*.bmp\0", "오브젝트 이미지화일 로드", "BMP",
                   childwnd_get_char_dir(), kPreviewBmp))
        return;
    motion_set_picture(name);
}

int motion_write_cursor(const char* path, int kind) {
    const int n = motion_count_frames();
    if (!path || n == 0) return 0;
    media::ByteWriter out;
    out.bytes("MC1.0", 5);
    out.u8(static_cast<std::uint8_t>(kind));
    out.i32(n);
    const auto& first = motion_ed.frames[0].box;
    for (int i = 0; i < n; ++i) {
        const MotionFrame& f = motion_ed.frames[static_cast<std::size_t>(i)];
        const std::vector<std::uint16_t> rows = picwnd_surface_pixels(f.picture.get(), f.width, f.height);
        if (rows.empty()) return 0;
        out.i32(f.width);
        out.i32(f.height);
        out.i32(f.width * f.height);
        out.i32(f.box[0] - first[0]);
        out.i32(f.box[1] - first[1]);
        for (std::uint16_t p : rows) out.u16(p);
    }
    const auto& b = out.data();
    return pf::file_write_replace(path, std::string_view(reinterpret_cast<const char*>(b.data()), b.size())) ? 1 : 0;
}

int motion_export_cursor(int kind) {
    static constexpr const char* kNames[] = {"\\mouse.psy", "\\Lmouse.psy", "\\Rmouse.psy"};
    if (kind < 0 || kind > 2) return 0;
    return motion_write_cursor((std::string(start_folder) + kNames[kind]).c_str(), kind);
}

void motion_draw_work() {
    pf::DdSurface* work = motion_ed.work.get();
    if (!work) return;
    dd_clear(work);
    if (motion_ed.show_grid) {
        const std::uint16_t grey = std_colours[kStdGrey100];
        for (int i = 0; i < MOTION_WORK_ROWS; ++i) dd_hline(work, 16 * i, 0, MOTION_WORK_W - 1, grey);
        for (int i = 0; i < MOTION_WORK_COLS; ++i) dd_vline(work, 16 * i, 0, MOTION_WORK_H - 1, grey);
    }
    if (motion_ed.show_cross) {
        dd_vline(work, MOTION_ORIGIN_X, 0, MOTION_WORK_H - 1, std_colours[kStdYellow]);
        dd_hline(work, MOTION_ORIGIN_Y, 0, MOTION_WORK_W - 1, std_colours[kStdYellow]);
    }
    const MotionFrame& f = current_frame();
    if (!f.picture) return;
    std::int32_t l, t, r, b;
    motion_frame_rect(&l, &t, &r, &b);
    picwnd_blit_clipped(work, f.picture.get(), l, t, f.width, f.height);
    if (motion_ed.show_outline) dd_draw_rect(work, l, t, r, b, std_colours[kStdWhite]);
    if (f.box[0] != MOTION_NO_RECT) dd_draw_rect(work, f.box[0], f.box[1], f.box[2], f.box[3], std_colours[kStdGreen]);
}

void motion_show_work() {
    motion_draw_work();
    if (!motion_ed.dialog || !motion_ed.primary || !motion_ed.work) return;
    edu_fix_surface_555(motion_ed.work.get());
    const pf::Rect wr = pf::get_window_rect(motion_ed.dialog);
    const pf::Rect dst{wr.left + kMotionWorkDx, wr.top + kMotionWorkDy, wr.left + kMotionWorkDx + MOTION_WORK_W,
                       wr.top + kMotionWorkDy + MOTION_WORK_H};
    const pf::Rect whole{0, 0, MOTION_WORK_W, MOTION_WORK_H};
    const pf::Rect centre{MOTION_WORK_W / 4, MOTION_WORK_H / 4, MOTION_WORK_W * 3 / 4, MOTION_WORK_H * 3 / 4};
    edu_blt_fixed(motion_ed.primary.get(), &dst, motion_ed.work.get(), motion_ed.zoom == 2 ? &centre : &whole);
}

pf::Point motion_zoom_point(pf::Point screen) {
    if (motion_ed.zoom != 2 || !motion_ed.dialog) return screen;
    const pf::Rect wr = pf::get_window_rect(motion_ed.dialog);
    const int ox = wr.left + kMotionWorkDx, oy = wr.top + kMotionWorkDy;
    return {MOTION_WORK_W / 4 + ((screen.x - ox) >> 1) + ox, MOTION_WORK_H / 4 + ((screen.y - oy) >> 1) + oy};
}

int motion_play() {
    if (motion_count_frames() == 0 || motion_ed.playing) return 0;
    const int interval = motion_ed.fps > 0 ? 1000 / motion_ed.fps : 0;
    const int before = motion_ed.current;
    motion_ed.playing = 1;
    motion_ed.current = 0;
    int shown = 0;
    for (;;) {
        motion_show_work();
        ++shown;
        if (playwait_frame(pf::tick_count(), interval)) break;
        if (++motion_ed.current >= motion_ed.count) motion_ed.current = 0;
    }
    motion_ed.current = before;
    motion_ed.playing = 0;
    redraw_dialog();
    return shown;
}
