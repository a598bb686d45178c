#include "fieldedit/maded.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <string>

#include "fieldedit/maded_hooks.h"
#include "fieldedit/maded_view.h"
#include "media/dd.h"
#include "media/msg.h"
#include "media/sprbox.h"
#include "media/sprite.h"
#include "media/surf.h"
#include "platform/ctl.h"
#include "platform/file.h"
#include "platform/inject.h"
#include "platform/menu.h"
#include "platform/msgbox.h"
#include "platform/wnd.h"
#include "runtime/chartype.h"
#include "runtime/chr.h"
#include "runtime/fchar.h"
#include "runtime/fchar_script.h"
#include "runtime/field.h"
#include "runtime/fobj.h"
#include "runtime/mad.h"
#include "runtime/maded_grid.h"
#include "runtime/mapstate.h"
#include "runtime/objpanel.h"
#include "runtime/stairs.h"
#include "shell/app.h"
#include "shell/app_state.h"
#include "shell/childwnd.h"
#include "shell/edu.h"
#include "shell/pbox.h"
#include "shell/ret.h"
#include "shell/runhelp.h"
#include "shell/toolbar.h"

FieldEditorState maded;

namespace {

constexpr int kStatusBarId = 1;
constexpr int kScrollStep = 16;
constexpr int kCellsToExtent = 32;  // extent pixels per cell: the view scrolls past the field
constexpr std::int32_t kNoPosition = 9999999;

constexpr const char* kEndText = "마당을 끝낼까요?";
constexpr const char* kEndCaption = "끝마침";
constexpr const char* kSaveQuestion = "맵마당 데이타를 저장할까요?";
constexpr const char* kNewCaption = "맵마당 새로";
constexpr const char* kNothingToSave = "저장할 데이타가 없읍니다";
constexpr const char* kNoCellsToSave = "저장할 맵소스가 없읍니다";
constexpr const char* kPathTooLong = "화일 경로가 너무 깁니다.";
constexpr const char* kOptimiseQuestion = "최적화에 의한 맵/오브젝트등이 삭제됩니다.\n\r계속할까요?";
constexpr const char* kOptimiseCaption = "확인메시지";
constexpr const char* kOptimiseDone = "최적화 완료!";
constexpr const char* kCheckDone = "검사 완료";
constexpr char kLoadFilter[] = "맵마당 로드 *.MAD\0*.mad\0\0";
constexpr const char* kLoadTitle = "맵마당 화일 로드";
constexpr char kSaveFilter[] = "맵마당 저장 *.MAD\0*.mad\0\0";
constexpr const char* kSaveTitle = "맵마당 화일 저장";
constexpr char kClipFilter[] = "캐릭터 화일 *.CHR\0*.chr\0\0";
constexpr const char* kClipTitle = "캐릭터 화일 로드";

// The menu's seven tool items in mode order, and the toolbar's five tool buttons.
constexpr std::array<int, 7> kModeItems = {kMadCmdModeMap,    kMadCmdModeChar,   kMadCmdModePoints, kMadCmdModeStairs,
                                           kMadCmdModeAreas,  kMadCmdModeSprite, kMadCmdModeClip};
constexpr std::array<int, 5> kModeButtons = {kMadBtnToolMap, kMadBtnToolChar, kMadBtnToolPoints, kMadBtnToolStairs,
                                             kMadBtnToolAreas};
constexpr std::array<int, 4> kZoomItems = {kMadCmdZoom1, kMadCmdZoom2, kMadCmdZoom4, kMadCmdZoom8};

// The sprite box's and the clip box's folders.
char sprite_folder[kPathBufSize] = {};
char clip_folder[kPathBufSize] = {};
// The player's position saved for the next test play.
std::int32_t saved_player_x = kNoPosition, saved_player_y = kNoPosition;

MadedHooks& hooks() { return maded_hooks(); }

void call(void (*fn)()) {
    if (fn) fn();
}


void call_window(void (*fn)(pf::Hwnd)) {
    if (fn) fn(maded.window);
}

// A dialog of a tool that is not there: the command beeps.
void dialog_or_beep(void (*fn)(pf::Hwnd)) {
    if (fn) fn(maded.window);
    else msg_beep();
}

void send_paint_now() {
    if (maded.window) edu_send_paint(maded.window);
}

// ---- menus and the toolbar's tool buttons -------------------------------------------------

void check_mode_items(int mode) {
    for (int i = 0; i < static_cast<int>(kModeItems.size()); ++i) {
        if (i == mode) edu_check_menu(maded.window, kModeItems[static_cast<std::size_t>(i)]);
        else edu_uncheck_menu(maded.window, kModeItems[static_cast<std::size_t>(i)]);
    }
}

void check_zoom_items(int zoom) {
    const int index = zoom == 8 ? 3 : zoom == 4 ? 2 : zoom == 2 ? 1 : 0;
    for (int i = 0; i < static_cast<int>(kZoomItems.size()); ++i) {
        if (i == index) edu_check_menu(maded.window, kZoomItems[static_cast<std::size_t>(i)]);
        else edu_uncheck_menu(maded.window, kZoomItems[static_cast<std::size_t>(i)]);
    }
}

void set_zoom(int zoom) {
    maded.zoom = zoom;
    check_zoom_items(zoom);
    maded_setup_scroll();
    send_paint_now();
}

void tool_from_toolbar(int button) {
    if (!toolbar_is_checked(button)) return;
    for (int i = 0; i < static_cast<int>(kModeButtons.size()); ++i) {
        if (kModeButtons[static_cast<std::size_t>(i)] != button) continue;
        maded.mode = i;
        check_mode_items(i);
    }
}

// ---- the view ------------------------------------------------------------------------

void fit_status() {
    if (maded.status_bar) pf::send_message(maded.status_bar, pf::WM_SIZE, 0, 0);
}

void view_create(pf::Hwnd window) {
    maded.dd = dd_create(window);
    if (!maded.dd) return;
    maded.primary = dd_create_primary(maded.dd.get());
    const pf::Point screen = pf::screen_size();
    maded.view = dd_create_offscreen(maded.dd.get(), screen.x, screen.y);
    maded.view_width = maded.view ? screen.x : 0;
    maded.view_height = maded.view ? screen.y : 0;
    maded.select_colour = dd_rgb16(255, 255, 0);
    maded.frame_colour = dd_rgb16(255, 255, 255);
    if (maded.primary) maded.clipper = dd_create_clipper(window, maded.dd.get(), maded.primary.get());
    field_set_ddraw(maded.dd);
}

void view_release() {
    pf::dd_release(maded.sprite_preview);
    pf::dd_release(maded.clip_preview);
    pf::dd_release(maded.view);
    pf::dd_release(maded.primary);
    pf::dd_release(maded.clipper);
    field_set_ddraw(nullptr);
    pf::dd_release(maded.dd);
    maded.view_width = maded.view_height = 0;
}

void view_reset() {
    maded_grid_init();
    maded.scroll_x = maded.scroll_y = 0;
    maded_setup_scroll();
    field_set_path(nullptr);
    fobj_reset_all();
    call(hooks().undo_reset);
}

void teardown() {
    maded.painting = 0;
    maded_grid_free();
    objpanel_clear();
    call(hooks().objpanel_free);
    view_release();
    mapstate_free_all();
}

void paint(pf::Hwnd hwnd) {
    if (!maded.painting || hwnd != maded.window) return;
    pf::show_cursor(false);
    maded_paint_view();
    edu_blt_field_view(hwnd, maded.status_bar, maded.primary.get(), maded.view.get(), maded.zoom);
    maded_status_text();
    call(hooks().toolbox_repaint);
    pf::show_cursor(true);
}

// ---- the field's tables --------------------------------------------------------------

enum class Characters { release_all, keep_party };

// What every new field, load and clear resets, in this order. The field size and the
// map tool stay.
void reset_tables(Characters characters) {
    call(hooks().char_list_clear);
    field_model.areas = {};
    field_model.env = FieldEnv{};
    field_model.map_movement = MapMovement{};
    maded.edited_object_path = nullptr;
    field_model.links = FieldLinks{};
    call(hooks().char_forget);
    if (characters == Characters::release_all) {
        fchar_release_all();
        chartype_clear_all();
    } else {
        maded_free_field_chars();
    }
    field_model.moves = {};
    field_model.arrivals = {};
    field_model.shadow = ShadowSetting{};
    stairs_clear_all();
    stairs_walk_reset();
    maded.one_colour = 0;
    maded.one_colour_value = 0;
    call(hooks().area_copy_clear);
    call(hooks().whole_copy_clear);
    field_set_path(nullptr);
    fobj_reset_all();
    maded_grid_reset();
    maded.dirty = 0;
    maded.scroll_x = maded.scroll_y = 0;
    maded.hovered = -1;
    maded_setup_scroll();
}

void redraw_minimap() {
    field_draw_minimap();
    call(hooks().toolbox_paint_minimap);
}

// ---- saving --------------------------------------------------------------------------

enum class SaveResult { written, nothing_to_save, stopped };

bool has_anything_to_save() { return fobj_count() > 0 || maded_count_used_cells() > 0; }

// The path the field keeps for a file chosen in a box: below the project folder it is
// relative to it, elsewhere it stays as chosen. Empty when it does not fit the buffer
// (the refusal is said).
std::string stored_path(const char* chosen) {
    char tail[kPathBufSize] = {};
    edu_strip_start_folder(chosen, tail);
    std::string path = tail[0] ? tail : chosen;
    if (std::strlen(chosen) >= static_cast<std::size_t>(kMadedPathSize) ||
        path.size() >= static_cast<std::size_t>(kMadedPathSize)) {
        msg_show(kPathTooLong);
        return {};
    }
    return path;
}

// Writes the field to path; the path and the clean state are taken only when the write
// succeeded.
bool write_to(const std::string& path) {
    if (!mad_write(path.c_str())) return false;
    maded_set_path(path.c_str());
    maded.dirty = 0;
    field_repaint();
    return true;
}

// The save box; the stored form of the chosen path, empty when cancelled or refused.
std::string choose_save_path() {
    char chosen[kFileNameBufSize] = {};
    if (!edu_choose_save_file(maded.window, chosen, kSaveFilter, kSaveTitle, "MAD", childwnd_get_field_dir()))
        return {};
    return stored_path(chosen);
}

SaveResult save_field() {
    if (!has_anything_to_save()) {
        msg_show(kNothingToSave);
        return SaveResult::nothing_to_save;
    }
    std::string path = mad_get_path();
    if (path.empty()) path = choose_save_path();
    if (path.empty()) return SaveResult::stopped;
    return write_to(path) ? SaveResult::written : SaveResult::stopped;
}

// The save question before a field is replaced or closed: true to go on. A Yes whose
// save is cancelled or fails stops, so that nothing unsaved is lost.
bool ask_save_changes(const char* caption) {
    if (!maded.dirty) return true;
    const int answer = pf::message_box(maded.window, kSaveQuestion, caption, pf::MB_YESNOCANCEL);
    if (answer == pf::IDCANCEL) return false;
    if (answer == pf::IDYES) return save_field() != SaveResult::stopped;
    return true;
}

// ---- commands ----------------------------------------------------------------------------

void optimise() {
    const int answer = pf::message_box(maded.window, kOptimiseQuestion, kOptimiseCaption, pf::MB_YESNO);
    if (answer != pf::IDYES) return;
    maded_fit_size();
    maded_discard_unused_tiles();
    call(hooks().objpanel_delete_unused);
    field_repaint();
    msg_show(kOptimiseDone);
}

// The check of the points and the links; while either is not built the command cannot
// say the field is checked, and beeps like the other commands not built yet.
void check_field() {
    if (hooks().points_check) hooks().points_check();
    if (hooks().flink_check_all && !hooks().flink_check_all()) return;
    field_repaint();
    if (!hooks().points_check || !hooks().flink_check_all) {
        msg_beep();
        return;
    }
    msg_show(kCheckDone);
}

void run_test_play() {
    if (!hooks().run_test_play) {
        msg_beep();
        return;
    }
    hooks().run_test_play(maded.window, maded.primary.get(), maded.view.get(), saved_player_x, saved_player_y);
}

// The size dialog fits the field to a size it applied, so that a cancelled one changes
// nothing; without the dialog the field is fitted to the size it has.
void change_size() {
    if (hooks().fsize_show_dialog) {
        hooks().fsize_show_dialog(maded.window);
    } else {
        msg_beep();
        maded_fit_size();
    }
    maded_setup_scroll();
    field_repaint();
}

void undo() {
    if (hooks().undo_step_back) hooks().undo_step_back();
    else msg_beep();
    redraw_minimap();
    field_repaint();
}

void toolbox_from_menu() {
    toolbox_toggle();
    toolbar_check_toolbox(maded.toolbox_shown);
}

// ---- the right button of modes 5 and 6 ------------------------------------------------------

void choose_sprite_preview() {
    char chosen[kFileNameBufSize] = {};
    if (!sprbox_open(maded.window, chosen, start_folder, 0, kSprBoxTemplate)) return;
    SprSurface frame = spr_load_first_frame(maded.dd.get(), chosen, surf_create_cleared);
    pf::dd_release(maded.sprite_preview);
    maded.sprite_preview = frame;
}

void choose_clip_preview() {
    char chosen[kFileNameBufSize] = {};
    if (!clip_folder[0]) edu_get_current_dir(clip_folder);
    if (!pbox_open(maded.window, chosen, kClipFilter, kClipTitle, "CHR", clip_folder, 3)) return;
    pf::SurfaceRef frame = motion_load_first_frame(maded.dd.get(), chosen);
    pf::dd_release(maded.clip_preview);
    maded.clip_preview = frame;
}

// ---- messages ------------------------------------------------------------------------------

void on_create(pf::Hwnd hwnd) {
    maded.window = hwnd;
    toolbar_check_bar1(1, kMadMainButton);
    toolbar_create_field(hwnd);
    // The grid and game-view flags outlive the window: its new toolbar shows them.
    toolbar_check_grid(maded.grid);
    toolbar_check_gameview(maded.game_view);
    field_model.areas = {};
    maded.status_bar = pf::create_status_bar(hwnd, pf::WS_CHILD | pf::WS_VISIBLE | pf::CCS_BOTTOM, "", kStatusBarId);
    maded_status_text();
    maded.toolbox_shown = 1;
    edu_check_menu(hwnd, kMadCmdToolbox);
    edu_load_dir(sprite_folder, kMadedSpriteDirFile);
}

void on_size(pf::Hwnd hwnd, pf::Wparam type) {
    fit_status();
    maded_setup_scroll();
    toolbar_fit_field(hwnd);
    call_window(hooks().toolbox_layout);
    if (type == pf::SIZE_RESTORED && pf::is_iconic(hwnd)) pf::show_window(hwnd, pf::SW_RESTORE);
    else if (type == pf::SIZE_MINIMIZED && !pf::is_iconic(hwnd)) pf::show_window(hwnd, pf::SW_MINIMIZE);
}

void on_mouse_move(pf::Hwnd hwnd) {
    switch (maded.mode) {
        case kModeMap: call_window(hooks().map_mousemove); break;
        case kModeChars: call_window(hooks().char_mousemove); break;
        case kModePoints: call_window(hooks().points_mousemove); break;
        case kModeStairs: stairs_tool_drag(hwnd); break;
        case kModeAreas: call_window(hooks().area_mousemove); break;
        default: field_repaint(); break;
    }
}

void on_left_button(pf::Hwnd hwnd, std::uint32_t msg) {
    auto pass = [&](void (*fn)(pf::Hwnd, std::uint32_t)) {
        if (fn) fn(hwnd, msg);
    };
    switch (maded.mode) {
        case kModeMap: pass(hooks().map_lbutton); break;
        case kModeChars: pass(hooks().char_lbutton); break;
        case kModePoints: pass(hooks().points_lbutton); break;
        case kModeStairs: stairs_tool_mouse(hwnd, msg); break;
        case kModeAreas: pass(hooks().area_lbutton); break;
        default: break;
    }
}

void on_right_button(pf::Hwnd hwnd, pf::Wparam keys) {
    if (keys & pf::MK_LBUTTON) return;
    maded_clear_hover();
    switch (maded.mode) {
        case kModeMap: maded_show_tools(); break;
        case kModeChars:
            call_window(hooks().char_rbutton);
            call_window(hooks().char_tool_open);
            call(hooks().char_forget_if_unused);
            break;
        case kModePoints: call_window(hooks().points_tools_open); break;
        case kModeStairs: stairs_tool_open(hwnd); break;
        case kModeAreas: call_window(hooks().area_rbutton); break;
        case kModeSprite: choose_sprite_preview(); break;
        case kModeClip: choose_clip_preview(); break;
        default: break;
    }
}

// 1 when the window may close: a changed field is offered for saving first.
bool on_close(pf::Hwnd hwnd) {
    if (!ask_save_changes(kEndCaption)) return false;
    toolbar_check_bar1(0, kMadMainButton);
    OpenEditorFlags[kOpenField] = 0;
    if (hooks().toolbox_show) hooks().toolbox_show(hwnd, 0);
    maded.toolbox_shown = 0;
    ret_save_window(kChildField, hwnd);
    fchar_release_all();
    chartype_clear_all();
    teardown();
    field_model.areas = {};
    maded.window = pf::kNoWindow;
    maded.status_bar = pf::kNoWindow;
    return true;
}

// The cursor position under the pointer in field pixels.
pf::Point pointer_field_px() {
    const pf::Point p = pf::cursor_pos();
    int x = 0, y = 0;
    edu_field_mouse_to_px(maded.window, maded.zoom, maded.scroll_x, maded.scroll_y, p.x, p.y, &x, &y);
    return {x, y};
}

void stairs_set_dirty(int flag) { maded_set_dirty(flag); }

int fsize_for_shell(int* width, int* height) {
    std::int32_t w = 0, h = 0;
    fsize_get(w, h);
    *width = w;
    *height = h;
    return 1;
}

pf::Rect status_rect_for_shell(pf::Hwnd window) {
    pf::Rect r = pf::get_window_rect(window);
    if (window == maded.status_bar) maded_get_window_rect(&r);
    return r;
}

int toolbox_width_for_shell() {
    return maded.toolbox_shown && hooks().toolbox_width ? hooks().toolbox_width() : 0;
}

}  // namespace

// ---- the window ------------------------------------------------------------------------

int maded_open() {
    if (maded.window) return 1;
    call(hooks().whole_copy_clear);
    call(hooks().area_copy_clear);
    // The field editor answers the services' and the runtime's questions while it is open.
    edu_field_hooks().fsize_get = fsize_for_shell;
    edu_field_hooks().maded_get_window_rect = status_rect_for_shell;
    edu_field_hooks().toolbox_get_width = toolbox_width_for_shell;
    field_hooks().repaint = field_repaint;
    field_hooks().undo_reset = [] { call(hooks().undo_reset); };
    field_hooks().minimap_refresh = [] { call(hooks().toolbox_paint_minimap); };
    field_hooks().minimap_redraw = redraw_minimap;
    field_hooks().drop_objects_outside = [] { call(hooks().fobj_drop_outside); };
    stairs_hooks().set_dirty = stairs_set_dirty;
    stairs_hooks().cursor_pixel = field_cursor_pixel;

    const pf::Hwnd window = childwnd_open_field(maded_wnd_proc, kMadedMenuId, kMadedTitle);
    if (!window) {
        maded.window = pf::kNoWindow;
        return 0;
    }
    maded.window = window;
    edu_enable_menu_item(window, kMadCmdShadow, 0);
    chartype_table_init();
    call(hooks().char_tool_reset);
    fchar_table_init();
    mapstate_init();
    field_model.links = FieldLinks{};
    field_model.moves = {};
    field_model.arrivals = {};
    stairs_clear_all();
    stairs_walk_reset();
    view_create(window);
    if (!maded.dd) return 1;
    if (hooks().objpanel_init) hooks().objpanel_init(maded.dd.get());
    maded.zoom = 1;
    check_zoom_items(1);
    view_reset();
    maded.dirty = 0;
    maded.painting = 1;
    maded.mode = kModeMap;
    check_mode_items(kModeMap);
    if (hooks().toolbox_show) hooks().toolbox_show(window, 1);
    maded.toolbox_shown = 1;
    send_paint_now();
    return 1;
}

pf::Lresult maded_wnd_proc(pf::Hwnd hwnd, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp) {
    switch (msg) {
        case pf::WM_CREATE: on_create(hwnd); break;
        case pf::WM_SIZE: on_size(hwnd, wp); break;
        case pf::WM_PAINT: paint(hwnd); break;
        case pf::WM_HSCROLL:
            maded.scroll_x = edu_on_hscroll(hwnd, wp, kScrollStep, maded.width_extent, maded.zoom);
            field_repaint();
            break;
        case pf::WM_VSCROLL:
            maded.scroll_y = edu_on_vscroll(hwnd, wp, kScrollStep, maded.height_extent, maded.zoom);
            field_repaint();
            break;
        case pf::WM_COMMAND: maded_dispatch_command(hwnd, pf::loword(wp)); break;
        case pf::WM_MOUSEMOVE: on_mouse_move(hwnd); break;
        case pf::WM_LBUTTONDOWN:
        case pf::WM_LBUTTONUP: on_left_button(hwnd, msg); break;
        case pf::WM_RBUTTONDOWN: on_right_button(hwnd, wp); break;
        case pf::WM_CLOSE:
            if (!on_close(hwnd)) return 0;
            break;
        default: break;
    }
    return pf::def_window_proc(hwnd, msg, wp, lp);
}

void maded_dispatch_command(pf::Hwnd window, int command) {
    switch (command) {
        case kMadCmdNew:
        case kMadBtnNew: maded_new(0); break;
        case kMadCmdNewKeepObjects:
        case kMadBtnNewKeepObjects: maded_new(1); break;
        case kMadCmdLoad:
        case kMadBtnLoad: maded_load(); break;
        case kMadCmdSave:
        case kMadBtnSave: maded_save(); break;
        case kMadCmdSaveAs:
        case kMadBtnSaveAs: maded_save_as(); break;
        case kMadCmdEnd:
        case kMadBtnEnd: maded_confirm_close(window); break;
        case kMadCmdRedraw: send_paint_now(); break;
        case kMadCmdZoom1: set_zoom(1); break;
        case kMadCmdZoom2: set_zoom(2); break;
        case kMadCmdZoom4: set_zoom(4); break;
        case kMadCmdZoom8: set_zoom(8); break;
        case kMadCmdModeMap: maded_check_tool(kModeMap); break;
        case kMadCmdModeChar: maded_check_tool(kModeChars); break;
        case kMadCmdModePoints: maded_check_tool(kModePoints); break;
        case kMadCmdModeStairs: maded_check_tool(kModeStairs); break;
        case kMadCmdModeAreas: maded_check_tool(kModeAreas); break;
        case kMadCmdModeSprite: maded_check_tool(kModeSprite); break;
        case kMadCmdModeClip: maded_check_tool(kModeClip); break;
        case kMadBtnToolMap:
        case kMadBtnToolChar:
        case kMadBtnToolPoints:
        case kMadBtnToolStairs:
        case kMadBtnToolAreas: tool_from_toolbar(command); break;
        case kMadCmdLinks:
        case kMadBtnLinks: dialog_or_beep(hooks().flink_show_dialog); break;
        case kMadCmdBattles:
        case kMadBtnBattles: dialog_or_beep(hooks().fbattle_show_dialog); break;
        case kMadCmdOptimise:
        case kMadBtnOptimise: optimise(); break;
        case kMadCmdCheck:
        case kMadBtnCheck: check_field(); break;
        case kMadCmdToolbox: toolbox_from_menu(); break;
        case kMadBtnToolbox: toolbox_toggle(); break;
        case kMadCmdRun:
        case kMadBtnRun: run_test_play(); break;
        case kMadCmdRunHelp: runhelp_open(window); break;
        case kMadCmdEnv:
        case kMadBtnEnv: dialog_or_beep(hooks().env_show_dialog); break;
        case kMadCmdSize:
        case kMadBtnSize: change_size(); break;
        case kMadCmdUndo:
        case kMadBtnUndo: undo(); break;
        case kMadBtnAbout: app_show_about(window); break;
        case kMadBtnGrid: maded_set_grid(toolbar_is_checked(kMadBtnGrid)); break;
        case kMadBtnGameView: maded_set_game_view(toolbar_is_checked(kMadBtnGameView)); break;
        default: break;
    }
}

int maded_confirm_close(pf::Hwnd owner) {
    if (!maded.window) return 1;
    if (pf::message_box(owner, kEndText, kEndCaption, pf::MB_YESNO) != pf::IDYES) return 0;
    pf::send_message(maded.window, pf::WM_CLOSE, 0, 0);
    return maded.window ? 0 : 1;
}

void maded_close() {
    if (maded.window) pf::send_message(maded.window, pf::WM_CLOSE, 0, 0);
}

pf::Hwnd field_get_editor_hwnd() { return maded.window; }

pf::DdDisplay* field_get_editor_ddraw() { return maded.dd.get(); }

void maded_activate() {
    if (maded.window) pf::set_active_window(maded.window);
}

// ---- state the tools share ---------------------------------------------------------------

void maded_set_dirty(int flag) { maded.dirty = flag; }

int maded_is_dirty() { return maded.dirty; }

int maded_set_path(const char* path) {
    if (path && std::strlen(path) >= static_cast<std::size_t>(kMadedPathSize)) return 0;
    field_set_path(path);
    return 1;
}

void maded_setup_scroll() {
    if (!maded.window) return;
    std::int32_t w = 0, h = 0;
    fsize_get(w, h);
    maded.width_extent = w * kCellsToExtent;
    maded.height_extent = h * kCellsToExtent;
    edu_setup_hscroll(maded.window, maded.width_extent, maded.zoom);
    edu_setup_vscroll(maded.window, maded.height_extent, maded.zoom);
}

void field_repaint() {
    if (maded.window) pf::send_message(maded.window, pf::WM_PAINT, 0, 0);
}

void field_cursor_cell(pf::Hwnd window, int* x, int* y) {
    const pf::Point p = pf::cursor_pos();
    int row = 0, col = 0;
    edu_field_mouse_to_cell(window ? window : maded.window, maded.zoom, maded.scroll_x, maded.scroll_y, p.x, p.y,
                            &row, &col);
    *x = col * MAP_CELL_W;
    *y = row * MAP_CELL_H;
}

void field_cursor_pixel(pf::Point* out) {
    if (out) *out = pointer_field_px();
}

void field_get_view_state(int* scroll_x, int* scroll_y, std::uint16_t* colour) {
    *scroll_x = maded.scroll_x;
    *scroll_y = maded.scroll_y;
    *colour = maded.frame_colour;
}

int field_tool_is_object_show() { return maded.map_tool == 1190 ? 1 : 0; }

void field_clear_player() {
    field_model.player = kNoPlayer;
    saved_player_x = kNoPosition;
    saved_player_y = kNoPosition;
}

void maded_get_window_rect(pf::Rect* out) {
    if (out && maded.status_bar && pf::is_window(maded.status_bar)) *out = pf::get_window_rect(maded.status_bar);
}

int maded_get_view_mode() {
    if (!maded.window) return -1;
    if (maded_whole_preview_exists()) return 2;
    return maded.game_view;
}

void maded_clear_hover() {
    maded.hovered = -1;
    maded.hovered_box = pf::Rect{};
}

void maded_check_tool(int mode) {
    check_mode_items(mode);
    toolbar_select_tool(mode < static_cast<int>(kModeButtons.size()) ? kModeButtons[static_cast<std::size_t>(mode)] : 0);
    maded.mode = mode;
    field_repaint();
}

void maded_status_text() {
    if (!maded.status_bar) return;
    std::string text;
    if (maded.mode == kModeMap && maded.map_tool == 1204 && maded.edited_object_path) {
        text = std::string(" 수정 OBJECT : ") + maded.edited_object_path;
    } else {
        std::int32_t w = 0, h = 0;
        fsize_get(w, h);
        const char* object = hooks().objpanel_current_name ? hooks().objpanel_current_name() : nullptr;
        const char* type = hooks().char_type_name ? hooks().char_type_name() : nullptr;
        char tail[kPathBufSize] = {};
        const char* path = mad_get_path();
        if (edu_is_absolute_path(path)) edu_strip_start_folder(path, tail);
        else std::snprintf(tail, sizeof tail, "%s", path);
        std::array<char, 1200> line{};
        std::snprintf(line.data(), line.size(),
                      " 해상도 X:%4d Y:%4d 현OBJ(수량) : %s(%4d) 현캐릭터 : %s 현MAP : %s UsedMap : %d", w * MAP_CELL_W,
                      h * MAP_CELL_H, object ? object : "", fobj_count(), type ? type : "", tail,
                      maded_count_tiles_with_surface());
        text = line.data();
    }
    pf::send_message(maded.status_bar, pf::SB_SETTEXTA, 0, reinterpret_cast<pf::Lparam>(text.c_str()));
}

// ---- the tool box around test play ---------------------------------------------------------

void toolbox_toggle() {
    maded.toolbox_shown = maded.toolbox_shown ? 0 : 1;
    if (maded.toolbox_shown) edu_check_menu(maded.window, kMadCmdToolbox);
    else edu_uncheck_menu(maded.window, kMadCmdToolbox);
    if (hooks().toolbox_show) hooks().toolbox_show(maded.window, maded.toolbox_shown);
    field_repaint();
}

void maded_hide_toolbox_for_play() {
    maded.toolbox_before_play = maded.toolbox_shown;
    if (maded.toolbox_shown) toolbox_toggle();
}

void maded_restore_toolbox_after_play() {
    if (maded.toolbox_before_play && !maded.toolbox_shown) toolbox_toggle();
}

// ---- file commands -------------------------------------------------------------------------

int maded_new(int keep_objects) {
    if (!ask_save_changes(kNewCaption)) return 0;
    reset_tables(keep_objects ? Characters::keep_party : Characters::release_all);
    if (!keep_objects) {
        smo_preview_clear();
        objpanel_clear();
    }
    call(hooks().undo_reset);
    redraw_minimap();
    field_repaint();
    send_paint_now();
    return 1;
}

int maded_load() {
    char chosen[kFileNameBufSize] = {};
    if (!edu_choose_open_file(maded.window, chosen, kLoadFilter, kLoadTitle, "MAD", 0, childwnd_get_field_dir()))
        return 0;
    return maded_load_path(chosen);
}

int maded_load_path(const char* chosen) {
    if (!chosen || !chosen[0]) return 0;
    const std::string path = stored_path(chosen);
    if (path.empty()) return 0;
    // The file is checked whole before the field being edited is touched.
    if (!mad_check(path.c_str())) {
        if (!pf::file_exists(path)) msg_beep();
        return 0;
    }
    if (!ask_save_changes(kNewCaption)) return 0;
    reset_tables(Characters::keep_party);
    smo_preview_clear();
    objpanel_clear();
    call(hooks().undo_reset);
    mapstate_clear();
    if (!mad_load(path.c_str())) {
        field_set_path(nullptr);
        redraw_minimap();
        field_repaint();
        return 0;
    }
    maded.dirty = 0;
    maded.scroll_x = maded.scroll_y = 0;
    maded_setup_scroll();
    chartype_list_refresh();  // the tool box lists the types the file registered
    redraw_minimap();
    send_paint_now();
    return 1;
}

int maded_save() { return save_field() == SaveResult::written ? 1 : 0; }

int maded_save_as() {
    if (maded_count_used_cells() == 0) {
        msg_show(kNoCellsToSave);
        return 0;
    }
    const std::string path = choose_save_path();
    if (path.empty()) return 0;
    return write_to(path) ? 1 : 0;
}

void maded_clear() {
    call(hooks().undo_reset);
    reset_tables(Characters::keep_party);
    smo_preview_clear();
    objpanel_clear();
    redraw_minimap();
    field_repaint();
}

int maded_ask_save_at_exit() {
    if (!maded.window || !maded.dirty) return 1;
    if (pf::message_box(maded.window, kSaveQuestion, kEndCaption, pf::MB_YESNO) == pf::IDYES &&
        save_field() == SaveResult::stopped)
        return 0;  // the edits stay, and so does the program
    maded.dirty = 0;
    return 1;
}
