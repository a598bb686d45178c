#include "shell/app_dispatch.h"

#include <array>
#include <string>

#include "media/font.h"
#include "media/msg.h"
#include "media/dlgi.h"
#include "platform/file.h"
#include "platform/msg.h"
#include "platform/process.h"
#include "platform/wnd.h"
#include "shell/app.h"
#include "shell/edu.h"
#include "shell/pbox.h"
#include "shell/toolbar.h"
#include "shell/edu_env.h"

namespace {

std::array<AppEditorOps, static_cast<std::size_t>(AppEditor::count)> editor_table{};
AppHooks hooks_in_force{};

constexpr const char* kSpriteProgram = "sprite.exe";
constexpr const char* kNoSpriteToolText =
    "스프라이트 에디터가 없읍니다.\nQuorvane를 다시 설치하거나 스프라이트 에디터프로그램을 복사하세요.";
constexpr const char* kBuilderWord = "h-MINT";
constexpr int kView16iPreviewType = 5;
constexpr int kFileNameBufferSize = 500;

// Which main toolbar holds a command's button.
enum class Bar { one, two, three };
constexpr Bar kBarThree = Bar::three;

void check_button(Bar bar, int flag, int command) {
    switch (bar) {
        case Bar::one: toolbar_check_bar1(flag, command); break;
        case Bar::two: toolbar_check_bar2(flag, command); break;
        case Bar::three: toolbar_check_bar3(flag, command); break;
    }
}

// A command whose editor is not there: the beep, and its button (if any) springs back.
void editor_missing(const Bar* bar, int command) {
    msg_beep();
    if (bar) check_button(*bar, 0, command);
}

// ---- plain commands ----------------------------------------------------------------
struct PlainCommand {
    int command;
    AppEditor editor;
};
constexpr PlainCommand kPlainCommands[] = {
    {kCmdMotionEditor, AppEditor::motion},     {kCmdScriptEditor, AppEditor::scred},
    {kCmdEventScript, AppEditor::oesed},       {kCmdTalkBox, AppEditor::tbox},
    {kCmdTalkContent, AppEditor::vtked},       {kCmdTalkTable, AppEditor::vtted},
    {kCmdMainMenuEditor, AppEditor::menued},   {kCmdGameMenuEditor, AppEditor::gmenued},
    {kCmdSoundReg, AppEditor::sndreg},         {kCmdAbilityReg, AppEditor::sinreg},
    {kCmdSpriteReg, AppEditor::sprreg},        {kCmdMagicReg, AppEditor::magicreg},
    {kCmdMagicSprite, AppEditor::msprite},     {kCmdSkillReg, AppEditor::skillreg},
    {kCmdSkillSprite, AppEditor::artspr},      {kCmdBattleReg, AppEditor::jened},
    {kCmdBattleBack, AppEditor::jbped},        {kCmdFaceReg, AppEditor::face},
    {kCmdActionKeys, AppEditor::ckey},         {kCmdBaseItems, AppEditor::baseitem},
    {kCmdMaxValues, AppEditor::maxval},        {kCmdWeaponKinds, AppEditor::mugi},
    {kCmdJobs, AppEditor::jobreg},             {kCmdHelpFiles, AppEditor::helpf},
    {kCmdSelectedSprite, AppEditor::ssp},      {kCmdItemImage, AppEditor::itemimg},
    {kCmdMenuBoardSprite, AppEditor::mpspr},   {kCmdBlackSprite, AppEditor::bsped},
    {kCmdGroupItems, AppEditor::grpitem},
};

void open_plain(pf::Hwnd main, AppEditor editor) {
    const AppEditorOps& ops = app_editor_ops(editor);
    if (ops.open) ops.open(main);
    else editor_missing(nullptr, 0);
}

// ---- toggle buttons ----------------------------------------------------------------
struct ToggleButton {
    int command;
    Bar bar;
    AppEditor editor;
};
constexpr ToggleButton kToggleButtons[] = {
    {kBtnMotion, Bar::one, AppEditor::motion},           {kBtnScript, Bar::one, AppEditor::scred},
    {kBtnEventScript, Bar::one, AppEditor::oesed},       {kBtnTalkBox, Bar::one, AppEditor::tbox},
    {kBtnTalkContent, Bar::one, AppEditor::vtked},       {kBtnTalkTable, Bar::one, AppEditor::vtted},
    {kBtnGameMenu, Bar::one, AppEditor::gmenued},        {kBtnSound, Bar::two, AppEditor::sndreg},
    {kBtnAbility, Bar::two, AppEditor::sinreg},          {kBtnSpriteReg, Bar::two, AppEditor::sprreg},
    {kBtnMagic, Bar::two, AppEditor::magicreg},          {kBtnMagicSprite, Bar::two, AppEditor::msprite},
    {kBtnSkill, Bar::two, AppEditor::skillreg},          {kBtnSkillSprite, Bar::two, AppEditor::artspr},
    {kBtnBattle, Bar::two, AppEditor::jened},            {kBtnBattleBack, Bar::two, AppEditor::jbped},
    {kBtnFace, Bar::two, AppEditor::face},               {kBtnActionKeys, Bar::two, AppEditor::ckey},
    {kBtnBaseItems, Bar::two, AppEditor::baseitem},      {kBtnMaxValues, Bar::two, AppEditor::maxval},
    {kBtnWeaponKinds, Bar::two, AppEditor::mugi},        {kBtnJobs, Bar::two, AppEditor::jobreg},
    {kBtnHelpFiles, Bar::two, AppEditor::helpf},         {kBtnSelectedSprite, Bar::three, AppEditor::ssp},
    {kBtnItemImage, Bar::three, AppEditor::itemimg},     {kBtnGroupItems, Bar::three, AppEditor::grpitem},
};

// The click has flipped the button already; the editor presses or releases it itself
// when it opens or closes, so only a missing editor needs the button put back.
void toggle(pf::Hwnd main, const ToggleButton& b) {
    const AppEditorOps& ops = app_editor_ops(b.editor);
    if (const pf::Hwnd w = app_editor_window(b.editor)) {
        if (ops.close) ops.close();
        else pf::post_message(w, pf::WM_CLOSE, 0, 0);
        return;
    }
    if (ops.open) ops.open(main);
    else editor_missing(&b.bar, b.command);
}

// ---- the four big editors ------------------------------------------------------------
// Menu command of a single editor: an open one is activated with a beep; a closed one
// is opened and its flag set. Without its opener the flag stays clear.
void single_editor(pf::Hwnd main, int flag, AppEditor editor, bool beep_when_open) {
    if (OpenEditorFlags[flag]) {
        if (beep_when_open) msg_beep();
        if (const pf::Hwnd w = app_editor_window(editor)) pf::set_active_window(w);
        return;
    }
    const AppEditorOps& ops = app_editor_ops(editor);
    if (!ops.open) {
        editor_missing(nullptr, 0);
        return;
    }
    OpenEditorFlags[flag] = 1;
    ops.open(main);
}

void activate_map_combination() {
    if (const pf::Hwnd w = app_editor_window(AppEditor::mapcom)) pf::set_active_window(w);
}

// Toolbar 1's buttons of the four big editors go by their flags.
void toggle_big_editor(pf::Hwnd main, int flag, AppEditor editor, int command) {
    const AppEditorOps& ops = app_editor_ops(editor);
    const Bar bar = Bar::one;
    if (OpenEditorFlags[flag]) {
        if (ops.close) ops.close();
        else if (const pf::Hwnd w = app_editor_window(editor)) pf::send_message(w, pf::WM_CLOSE, 0, 0);
        OpenEditorFlags[flag] = 0;
        return;
    }
    if (!ops.open) {
        editor_missing(&bar, command);
        return;
    }
    OpenEditorFlags[flag] = 1;
    ops.open(main);
}

void toggle_field_editor(pf::Hwnd main) {
    if (!OpenEditorFlags[kOpenField]) {
        toggle_big_editor(main, kOpenField, AppEditor::maded, kBtnField);
        return;
    }
    int closed = 1;
    if (app_hooks().maded_confirm_close) closed = app_hooks().maded_confirm_close(main);
    else if (const pf::Hwnd w = app_editor_window(AppEditor::maded)) pf::send_message(w, pf::WM_CLOSE, 0, 0);
    if (closed == 1) {
        toolbar_check_bar1(0, kBtnField);
        OpenEditorFlags[kOpenField] = 0;
    } else {
        toolbar_check_bar1(1, kBtnField);
    }
}

// ---- the sprite tool -----------------------------------------------------------------
std::string sprite_tool_program() {
    if (app_hooks().find_sprite_tool) return app_hooks().find_sprite_tool();
    return pf::process_find_beside_self(kSpriteProgram);
}

// Starts the tool from the folder of our own program (never one found in the project
// folder) with the project folder as its working folder. A tool that is not there is
// said so and its button stays released.
void start_sprite_tool() {
    const std::string program = sprite_tool_program();
    const bool started = !program.empty() && pf::process_start(program, app_sprite_tool_argv(), start_folder).started;
    if (!started) {
        msg_show(kNoSpriteToolText);
        toolbar_check_bar3(0, kBtnSpriteTool);
        return;
    }
    toolbar_check_bar3(1, kBtnSpriteTool);
}

void sprite_tool_menu() {
    const pf::Hwnd editor = app_find_window(kSpriteEditorTitle);
    const pf::Hwnd clip = app_find_window(kSpriteClipTitle);
    if (editor && clip) {
        pf::set_foreground_window(clip);
        pf::set_foreground_window(editor);
        return;
    }
    start_sprite_tool();
}

void sprite_tool_button() {
    const pf::Hwnd editor = app_find_window(kSpriteEditorTitle);
    const pf::Hwnd clip = app_find_window(kSpriteClipTitle);
    if (editor && clip) {
        pf::post_message(editor, pf::WM_CLOSE, 0, 0);
        pf::post_message(clip, pf::WM_CLOSE, 0, 0);
        toolbar_check_bar3(0, kBtnSpriteTool);
        return;
    }
    start_sprite_tool();
}

// ---- the rest -----------------------------------------------------------------------
void view_16i(pf::Hwnd main) {
    char file_name[kFileNameBufferSize] = {};
    static const char kFilter[] = "이미지화일 *.16I\0*.16i\0";
    pbox_open(main, file_name, kFilter, ".16i화일 보기", "16i", view16i_folder, kView16iPreviewType);
}

// The builder is a program of the project folder, started only on the user's command.
void start_builder() {
    const auto host_path = pf::file_host_path(kBuilderName, pf::FileAccess::read);
    if (!host_path || !pf::file_exists(kBuilderName)) return;
    pf::process_start(*host_path, {kBuilderName, kBuilderWord}, start_folder);
}

void choose_toolbar(pf::Hwnd main, int command) {
    for (int c : {kCmdToolbar1, kCmdToolbar2, kCmdToolbar3}) {
        if (c == command) dlgi_menu_check(main, c);
        else dlgi_menu_uncheck(main, c);
    }
    toolbar_hide_bars();
    if (command == kCmdToolbar1) toolbar_show_bar1();
    if (command == kCmdToolbar2) toolbar_show_bar2();
    if (command == kCmdToolbar3) toolbar_show_bar3();
}

void exit_command(pf::Hwnd main) {
    if (app_confirm_exit(main) == 1) pf::post_message(main, pf::WM_CLOSE, 0, 0);
}

void run_hook(void (*fn)(pf::Hwnd), pf::Hwnd main) {
    if (fn) fn(main);
    else editor_missing(nullptr, 0);
}

// Commands with an action of their own; false when the command is not one of them.
bool dispatch_special(pf::Hwnd main, int command) {
    switch (command) {
        case kCmdFieldEditor: single_editor(main, kOpenField, AppEditor::maded, true); return true;
        case kCmdMapEditor:
            single_editor(main, kOpenMapSource, AppEditor::mapsrc, true);
            activate_map_combination();
            return true;
        case kCmdObjectEditor: app_open_object_editor(); return true;
        case kCmdCharEditor: single_editor(main, kOpenCharacter, AppEditor::chared, true); return true;
        case kCmdScriptRun:
        case kBtnScriptRun: run_hook(app_hooks().scred_run_picked, main); return true;
        case kCmdFontReg:
        case kBtnFont: font_choose(main); return true;
        case kCmdSpriteTool: sprite_tool_menu(); return true;
        case kBtnSpriteTool: sprite_tool_button(); return true;
        case kCmdGameEnv:
            if (app_editor_window(AppEditor::gameenv)) msg_beep();
            else open_plain(main, AppEditor::gameenv);
            return true;
        case kBtnGameEnv:
            if (const pf::Hwnd w = app_editor_window(AppEditor::gameenv)) pf::post_message(w, pf::WM_CLOSE, 0, 0);
            else if (app_editor_ops(AppEditor::gameenv).open) app_editor_ops(AppEditor::gameenv).open(main);
            else editor_missing(&kBarThree, kBtnGameEnv);
            return true;
        case kCmdBmpTo16i:
        case kBtnBmpTo16i: run_hook(app_hooks().bmpconv_run, main); return true;
        case kCmdView16i:
        case kBtnView16i: view_16i(main); return true;
        case kCmdAbout:
        case kBtnAbout: app_show_about(main); return true;
        case kCmdEditorEnv: edu_show_env_dialog(main); return true;
        case kBtnEditorEnv:
            if (edu_get_env_dialog()) edu_close_env_dialog();
            else edu_show_env_dialog(main);
            return true;
        case kCmdExit:
        case kBtnExit: exit_command(main); return true;
        case kCmdBuildExecutable: start_builder(); return true;
        case kCmdToolbar1:
        case kCmdToolbar2:
        case kCmdToolbar3: choose_toolbar(main, command); return true;
        case kBtnField: toggle_field_editor(main); return true;
        case kBtnMapSource:
            toggle_big_editor(main, kOpenMapSource, AppEditor::mapsrc, kBtnMapSource);
            activate_map_combination();
            return true;
        case kBtnObject: toggle_big_editor(main, kOpenObject, AppEditor::osced, kBtnObject); return true;
        case kBtnChar: toggle_big_editor(main, kOpenCharacter, AppEditor::chared, kBtnChar); return true;
        default: return false;
    }
}

}  // namespace

void app_register_editor(AppEditor editor, const AppEditorOps& ops) {
    const auto i = static_cast<std::size_t>(editor);
    if (i < editor_table.size()) editor_table[i] = ops;
}

const AppEditorOps& app_editor_ops(AppEditor editor) {
    static const AppEditorOps none{};
    const auto i = static_cast<std::size_t>(editor);
    return i < editor_table.size() ? editor_table[i] : none;
}

AppHooks& app_hooks() { return hooks_in_force; }

pf::Hwnd app_editor_window(AppEditor editor) {
    const AppEditorOps& ops = app_editor_ops(editor);
    if (!ops.window) return pf::kNoWindow;
    const pf::Hwnd w = ops.window();
    return pf::is_window(w) ? w : pf::kNoWindow;
}

std::vector<std::string> app_sprite_tool_argv() {
    return {kSpriteProgram,
            std::to_string(kSpriteLaunchGuard),
            std::to_string(kMenuFaceWidth),
            std::to_string(kMenuFaceHeight),
            std::to_string(kTalkFaceWidth),
            std::to_string(kTalkFaceHeight)};
}

void app_open_object_editor() {
    const AppEditorOps& ops = app_editor_ops(AppEditor::osced);
    if (OpenEditorFlags[kOpenObject]) {
        // Its image window first, then its dialog, which ends up in front.
        if (const pf::Hwnd w = app_editor_window(AppEditor::osced)) pf::set_active_window(w);
        if (const pf::Hwnd d = ops.second_window ? ops.second_window() : pf::kNoWindow; d && pf::is_window(d))
            pf::set_active_window(d);
        return;
    }
    if (!ops.open) {
        editor_missing(nullptr, 0);
        return;
    }
    OpenEditorFlags[kOpenObject] = 1;
    ops.open(main_window);
}

void app_dispatch_command(pf::Hwnd main, pf::Wparam wp, pf::Lparam) {
    const int command = pf::loword(wp);
    if (command == 0) return;
    if (dispatch_special(main, command)) return;
    for (const PlainCommand& p : kPlainCommands) {
        if (p.command == command) {
            open_plain(main, p.editor);
            return;
        }
    }
    for (const ToggleButton& b : kToggleButtons) {
        if (b.command == command) {
            toggle(main, b);
            return;
        }
    }
}
