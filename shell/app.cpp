#include "shell/app.h"

#include <cstdio>
#include <cstring>

#include "media/dd.h"
#include "media/fx16.h"
#include "media/msg.h"
#include "media/util.h"
#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/file.h"
#include "platform/msgbox.h"
#include "platform/wnd.h"
#include "shell/app_dispatch.h"
#include "shell/app_hooks.h"
#include "shell/edu.h"
#include "shell/pbox.h"
#include "shell/toolbar.h"

pf::Hwnd main_window = pf::kNoWindow;
std::array<std::int32_t, 5> OpenEditorFlags = {};
char view16i_folder[300] = {};

namespace {

pf::Hwnd splash_window = pf::kNoWindow;
int display_16bit = 0;

constexpr const char* kNot16BitText = "이프로그램은 65536칼라모드 에서만 사용가능합니다.";
constexpr const char* kExitText = "에디터를 종료합니다.";
constexpr const char* kExitCaption = "에디터 종료";
constexpr const char* kExitStoppedText = "저장하지 못해 에디터를 종료하지 않습니다.";
constexpr std::size_t kFlagBytes = 4;

// Each open editor window gets the minimise or restore the main strip got; the map
// source editor takes its own codes for the two. Past the field, map, object, character,
// item and talk box editors, the motion and selected-sprite editors' picture windows and
// the black sprite editor (with the composer it opened) go along too, so that no picture
// window stays on the desktop.
void pass_size_to_editors(pf::Wparam code) {
    const bool minimised = code == pf::SIZE_MINIMIZED;
    struct Target {
        AppEditor editor;
        pf::Wparam minimise, restore;
    };
    constexpr Target targets[] = {
        {AppEditor::maded, pf::SIZE_MINIMIZED, pf::SIZE_RESTORED},  {AppEditor::mapsrc, 100, 101},
        {AppEditor::osced, pf::SIZE_MINIMIZED, pf::SIZE_RESTORED},  {AppEditor::chared, pf::SIZE_MINIMIZED, pf::SIZE_RESTORED},
        {AppEditor::itemimg, pf::SIZE_MINIMIZED, pf::SIZE_RESTORED}, {AppEditor::tbox, pf::SIZE_MINIMIZED, pf::SIZE_RESTORED},
        {AppEditor::motion, pf::SIZE_MINIMIZED, pf::SIZE_RESTORED},  {AppEditor::ssp, pf::SIZE_MINIMIZED, pf::SIZE_RESTORED},
        {AppEditor::bsped, pf::SIZE_MINIMIZED, pf::SIZE_RESTORED},
    };
    for (const Target& t : targets) {
        const pf::Hwnd w = app_editor_window(t.editor);
        if (w) pf::send_message(w, pf::WM_SIZE, minimised ? t.minimise : t.restore, 0);
    }
}

void call(void (*fn)()) {
    if (fn) fn();
}

// The save questions at shutdown, before anything closes: the object and motion editors
// (whose Cancel stops the exit quietly) and then the field and the map source. false when
// the exit stops; a Yes that was not saved (the box cancelled, the write failed) says so.
bool every_save_question_lets_go() {
    const AppHooks& h = app_hooks();
    for (int (*ask)() : {h.osced_ask_save, h.motion_ask_save, h.maded_ask_save, h.mapsrc_ask_save}) {
        const int answer = ask ? ask() : 1;
        if (answer == 1) continue;
        if (answer == 0) msg_show_owned(main_window, kExitStoppedText);
        return false;
    }
    return true;
}

// The shutdown order: the editors' save questions (a save that does not happen, or a
// Cancel, stops the shutdown there, with nothing freed or closed and the edits kept:
// false), the lists freed, state files written (hwnd.dat before any editor closes, so it
// records what was open), then the editors closed one by one and the sprite tool asked to
// close.
bool close_everything() {
    AppHooks& h = app_hooks();
    if (!every_save_question_lets_go()) return false;
    for (void (*settle)(int) : {h.osced_set_changed, h.motion_set_changed, h.mapsrc_set_changed})
        if (settle) settle(0);
    call(h.maineff_free);
    call(h.talked_list_free);
    edu_save_dir(view16i_folder, kView16iDirFile);
    app_save_open_editors();
    // The motion editor closes with the others, so that it asks its question and writes
    // its placement as its own close does.
    for (AppEditor e : {AppEditor::maded, AppEditor::mapsrc, AppEditor::osced, AppEditor::chared, AppEditor::motion,
                        AppEditor::itemimg}) {
        const pf::Hwnd w = app_editor_window(e);
        if (w) pf::send_message(w, pf::WM_CLOSE, 0, 0);
    }
    if (const pf::Hwnd sprite = app_find_window(kSpriteEditorTitle)) pf::post_message(sprite, pf::WM_CLOSE, 0, 0);
    return true;
}

void on_create(pf::Hwnd hwnd) {
    if (!util_file_exists(kBuilderName)) edu_enable_menu_item(hwnd, kCmdBuildExecutable, 0);
    edu_enable_menu_item(hwnd, kCmdMenuBoardSprite, 0);
    toolbar_create_bar1(hwnd);
    toolbar_create_bar2(hwnd);
    toolbar_create_bar3(hwnd);
    toolbar_hide_bars();
    toolbar_show_bar1();
    pf::send_message(hwnd, pf::WM_COMMAND, kCmdToolbar1, 0);
}

}  // namespace

// ---- the splash and the display check --------------------------------------------------

int app_check_color_depth(pf::Hwnd window) {
    if (dd_check_display16(window) == 16) return 1;
    msg_show(kNot16BitText);
    return 0;
}

std::intptr_t app_splash_proc(pf::Hwnd dlg, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    switch (msg) {
        case pf::WM_INITDIALOG:
            splash_window = dlg;
            display_16bit = app_check_color_depth(dlg);
            if (!display_16bit) {
                pf::destroy_window(dlg);
                splash_window = pf::kNoWindow;
            }
            return 1;
        case pf::WM_COMMAND:
            if (pf::loword(wp) != kSplashOkButton) return 0;
            [[fallthrough]];
        case pf::WM_LBUTTONDOWN:
        case pf::WM_CLOSE:
            pf::destroy_window(dlg);
            splash_window = pf::kNoWindow;
            return 1;
        default:
            return 0;
    }
}

pf::Hwnd app_splash_window() { return splash_window; }

int app_display_is_16bit() { return display_16bit; }

// ---- entry and start-up --------------------------------------------------------------

bool app_enter(std::uintptr_t instance, int show_command, int* exit_code) {
    *exit_code = 0;
    if (app_find_title(kMainTitle)) {
        msg_beep();
        // The running copy is not brought forward: say on the terminal why this one ends.
        std::fprintf(stderr, "editor: another copy is running on this display; this one ends\n");
        return false;
    }
    fx16_init();
    app_instance = instance;
    app_show_cmd = show_command;
    display_16bit = 0;
    pf::create_dialog(kSplashDialogId, pf::kNoWindow, app_splash_proc);
    *exit_code = -1;
    if (!display_16bit) return false;
    app_start();
    if (!main_window) return false;
    *exit_code = 0;
    return true;
}

int WinMain(std::uintptr_t instance, std::uintptr_t, const char*, int show_command) {
    int code = 0;
    if (!app_enter(instance, show_command, &code)) return code;
    return app_message_loop();
}

void app_start() {
    app_fill_start_folder();
    edu_load_dir(view16i_folder, kView16iDirFile);
    AppHooks& h = app_hooks();
    call(h.sinreg_clear);
    call(h.sinreg_load);
    fx16_build_blend_tables();
    call(h.talked_list_clear);
    call(h.talked_list_load);
    app_create_main_window();
    pbox_reset_slots();
}

void app_create_main_window() {
    MainwndHooks& strip = mainwnd_hooks();
    strip.app_load_open_editors = app_load_open_editors;
    strip.maineff_reset = app_hooks().maineff_reset;
    strip.maineff_load = app_hooks().maineff_load;
    main_window = mainwnd_create(mainwnd_proc, kMainMenuId, kMainTitle);
    if (!main_window) return;
    AppHooks& h = app_hooks();
    // The record is kept as read: an editor that is not there is not opened, and its flag
    // goes back to hwnd.dat unchanged at exit.
    auto reopen = [](int flag, AppEditor editor) {
        const AppEditorOps& ops = app_editor_ops(editor);
        if (OpenEditorFlags[flag] && ops.open) ops.open(main_window);
    };
    const bool object_parts = h.osced_create_window && h.osced_open_dialog;
    reopen(kOpenField, AppEditor::maded);
    reopen(kOpenMapSource, AppEditor::mapsrc);
    if (OpenEditorFlags[kOpenObject] && object_parts) h.osced_create_window();
    reopen(kOpenCharacter, AppEditor::chared);
    if (OpenEditorFlags[kOpenObject] && object_parts) h.osced_open_dialog();
}

// ---- the main strip ----------------------------------------------------------------

pf::Lresult mainwnd_proc(pf::Hwnd hwnd, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp) {
    switch (msg) {
        case pf::WM_CREATE:
            on_create(hwnd);
            break;
        case pf::WM_SIZE:
            if (wp == pf::SIZE_MINIMIZED || wp == pf::SIZE_RESTORED) pass_size_to_editors(wp);
            break;
        case pf::WM_CLOSE:
            if (!close_everything()) return 0;  // stays open with the unsaved work
            break;
        case pf::WM_DESTROY:
            if (hwnd == main_window) main_window = pf::kNoWindow;
            pf::post_quit(0);
            break;
        case pf::WM_COMMAND:
            app_dispatch_command(hwnd, wp, lp);
            break;
        default:
            break;
    }
    return pf::def_window_proc(hwnd, msg, wp, lp);
}

int app_confirm_exit(pf::Hwnd owner) {
    const int answer = pf::message_box(owner, kExitText, kExitCaption, pf::MB_OKCANCEL | pf::MB_SYSTEMMODAL);
    return answer == pf::IDCANCEL ? 0 : 1;
}

std::intptr_t app_about_proc(pf::Hwnd dlg, std::uint32_t msg, pf::Wparam, pf::Lparam) {
    switch (msg) {
        case pf::WM_INITDIALOG:
            return 1;
        case pf::WM_COMMAND:
        case pf::WM_CLOSE:
            pf::end_dialog(dlg, 1);
            return 1;
        default:
            return 0;
    }
}

std::intptr_t app_show_about(pf::Hwnd owner) { return pf::dialog_box(kAboutDialogId, owner, app_about_proc); }

// ---- hwnd.dat -------------------------------------------------------------------------

void app_save_open_editors() {
    std::string bytes;
    for (std::int32_t flag : OpenEditorFlags) {
        const auto v = static_cast<std::uint32_t>(flag);
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
    pf::file_write_replace(kOpenEditorsFile, bytes);
}

void app_load_open_editors() {
    OpenEditorFlags = {};
    // Only a file counts: a folder of that name reads as nothing, not as five zeros.
    const auto bytes = pf::file_exists(kOpenEditorsFile) ? pf::file_read_all(kOpenEditorsFile) : std::nullopt;
    if (!bytes) {
        OpenEditorFlags[kOpenField] = 1;
        return;
    }
    for (std::size_t i = 0; i < OpenEditorFlags.size() && (i + 1) * kFlagBytes <= bytes->size(); ++i) {
        std::uint32_t v = 0;
        for (std::size_t b = 0; b < kFlagBytes; ++b)
            v |= static_cast<std::uint32_t>(static_cast<unsigned char>((*bytes)[i * kFlagBytes + b])) << (8 * b);
        OpenEditorFlags[i] = static_cast<std::int32_t>(v);
    }
}

// ---- window lookup -------------------------------------------------------------------

int app_find_title(const char* title) { return app_find_window(title) ? 1 : 0; }

pf::Hwnd app_find_window(const char* title) {
    if (!title) return pf::kNoWindow;
    return pf::find_window_by_title(title);
}

// ---- the loops -----------------------------------------------------------------------

int app_pump_messages() {
    pf::Msg m;
    while (pf::peek_message(&m, pf::PM_REMOVE)) {
        if (m.message == pf::WM_QUIT) {
            pf::post_quit(static_cast<int>(m.wparam));
            break;
        }
        pf::translate_message(m);
        pf::dispatch_message(m);
    }
    return 0;
}

int app_message_loop() {
    pf::Msg m;
    while (pf::get_message(&m)) {
        if (main_window && main_accel && pf::translate_accelerator(main_window, main_accel, m)) continue;
        pf::translate_message(m);
        pf::dispatch_message(m);
    }
    return static_cast<int>(m.wparam);
}
