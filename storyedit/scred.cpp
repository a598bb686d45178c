// The script editor's dialog 216 and the script-run command.
#include "storyedit/scred.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "media/msg.h"
#include "media/sprbox.h"
#include "media/wavbox.h"
#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/file.h"
#include "platform/msgbox.h"
#include "platform/wnd.h"
#include "runtime/script.h"
#include "shell/app_dispatch.h"
#include "shell/edu.h"
#include "shell/pbox.h"
#include "shell/ret.h"
#include "shell/toolbar.h"

ScriptEditor scred_ed;

namespace {

ScredHooks hooks;

constexpr const char* kRetFile = "script.ret";
constexpr const char* kScrFilter = "스크립터 화일 *.SCR\0*.scr\0";
constexpr int kPageStep = 5;
constexpr int kCallScriptRow = 1;

int number_id(int row) { return kScredFirstNumber + 2 * row; }
int edit_id(int row) { return kScredFirstEdit + 2 * row; }
int line_of_row(int row) { return scred_ed.top - 1 + row; }

void refresh() {
    const pf::Hwnd d = scred_ed.dialog;
    if (!d) return;
    scred_ed.refreshing = 1;
    for (int i = 0; i < kScredRows; ++i) {
        edu_set_dlg_int(d, number_id(i), scred_ed.top + i);
        edu_set_dlg_text(d, edit_id(i), scred_ed.lines[static_cast<std::size_t>(line_of_row(i))].c_str());
    }
    scred_ed.refreshing = 0;
}

// A notification of row i's edit: its text becomes the line, which (unless the editor is
// writing the rows itself) becomes the current line.
void take_row(pf::Hwnd d, int row) {
    char text[kScredLineMax + 1] = {};
    edu_get_dlg_text(d, edit_id(row), text, static_cast<int>(sizeof text));
    const int line = line_of_row(row);
    scred_ed.lines[static_cast<std::size_t>(line)] = text;
    if (!scred_ed.refreshing) scred_ed.current = line;
}

void set_top(int top) {
    scred_ed.top = std::clamp(top, 1, kScredLastTop);
    if (scred_ed.dialog)
        pf::set_scroll_pos(pf::get_dlg_item(scred_ed.dialog, kScredScroll), pf::SB_CTL, scred_ed.top, true);
    refresh();
}

void on_scroll(pf::Wparam wp) {
    int top = scred_ed.top;
    switch (pf::loword(wp)) {
        case pf::SB_LINEUP: --top; break;
        case pf::SB_LINEDOWN: ++top; break;
        case pf::SB_PAGEUP: top -= kPageStep; break;
        case pf::SB_PAGEDOWN: top += kPageStep; break;
        case pf::SB_THUMBPOSITION:
        case pf::SB_THUMBTRACK: top = static_cast<std::int16_t>(pf::hiword(wp)); break;
        case pf::SB_TOP: top = 1; break;
        case pf::SB_BOTTOM: top = kScredLastTop; break;
        default: return;
    }
    set_top(top);
}

int selected_row(pf::Hwnd d) {
    const int row = static_cast<int>(pf::send_dlg_item_message(d, kScredKeywords, pf::LB_GETCURSEL, 0, 0));
    return row >= 0 && row < kScredHelpRows ? row : -1;
}

void on_keyword_chosen(pf::Hwnd d) {
    const int row = selected_row(d);
    if (row < 0) return;
    const ScriptHelpRow& r = script_help_table[static_cast<std::size_t>(row)];
    if (r.file_type >= 0) edu_set_combo_sel(d, kScredFileType, r.file_type);
    edu_set_dlg_text(d, kScredHelp, r.help);
    if (row == kCallScriptRow) msg_beep();  // a called script must be the last line
}

void paste_keyword(pf::Hwnd d) {
    const int row = selected_row(d);
    if (row < 0) return;
    const char* word = script_help_table[static_cast<std::size_t>(row)].word;
    if (*word) scred_append(word);
    refresh();
}

// ---- the file pickers -----------------------------------------------------------------

struct PlainPicker {
    const char* filter;
    const char* title;
    const char* ext;
    const char* dir_file;
    int preview;  // -1: the plain open box
};
// Types 0..4 and 6..9; type 5 is the keyword picker, 10..12 have boxes of their own.
constexpr PlainPicker kPlainPickers[] = {
    {"맵마당 로드 *.MAD\0*.mad\0", "맵마당 화일 로드", "MAD", "scr1.dir", -1},
    {"BLACK SPRITE *.BSP\0*.bsp\0", "BLACK SPRITE화일 선택", "BSP", "scr2.dir", kPreviewBsp},
    {"스크립터 이동화일 *.SMO\0*.smo\0", "스크립터 이동화일 저장", "SMO", "scr3.dir", -1},
    {"대화화일 *.VTT\0*.vtt\0", "대화화일 선택", "VTT", "scr4.dir", -1},
    {"캐릭터 통합화일 *.CHP\0*.chp\0", "캐릭터 통합화일 로드", "CHP", "scr0.dir", kPreviewChp},
    {nullptr, nullptr, nullptr, nullptr, -1},
    {kScrFilter, "스크립터 화일 선택", "SCR", "scr6.dir", -1},
    {"전투화일 *.JEN\0*.jen\0", " 전투화일 ", "JEN", "scr5.dir", -1},
    {"Item화일 *.ITM\0*.itm\0", "Item화일 선택", "ITM", "scr6.dir", kPreviewItm},
    {"동영상 화일 *.MOV;\0*.mov;\0", "동영상 화일 선택", "MOV", "scr6.dir", -1},
};
constexpr int kKeywordType = 5, kSpriteType = 10, kChrType = 11, kWavType = 12;

// The chosen file's full path, or "" when the box was cancelled.
std::string run_plain_picker(pf::Hwnd d, const PlainPicker& p) {
    char folder[kPathBufSize] = {};
    edu_load_dir(folder, p.dir_file);
    char chosen[kFileNameBufSize] = {};
    const int ok = p.preview < 0 ? edu_choose_open_file(d, chosen, p.filter, p.title, p.ext, 0, folder)
                                 : pbox_open(d, chosen, p.filter, p.title, p.ext, folder, p.preview);
    edu_save_dir(folder, p.dir_file);  // also when cancelled
    return ok ? chosen : "";
}

void start_anim_folder() {
    if (!scred_ed.anim_folder[0]) std::snprintf(scred_ed.anim_folder, sizeof scred_ed.anim_folder, "%s", start_folder);
}

std::string run_picker(pf::Hwnd d, int type) {
    char chosen[kFileNameBufSize] = {};
    switch (type) {
        case kSpriteType: return sprbox_open(d, chosen, start_folder, 0, kSprBoxTemplate) ? chosen : "";
        case kChrType:
            start_anim_folder();
            return pbox_open(d, chosen, "캐릭터 화일 *.CHR\0*.chr\0", "캐릭터 화일 로드", "CHR", scred_ed.anim_folder,
                             kPreviewChr)
                       ? chosen
                       : "";
        case kWavType:
            start_anim_folder();
            return wavbox_open(d, chosen, start_folder, 0, kWavBoxTemplate) ? chosen : "";
        default:
            if (type < 0 || type >= static_cast<int>(std::size(kPlainPickers)) || type == kKeywordType) return "";
            return run_plain_picker(d, kPlainPickers[type]);
    }
}

void pick_file(pf::Hwnd d) {
    const int type = edu_get_combo_sel(d, kScredFileType);
    if (type == kKeywordType) {
        if (!hooks.ckey_pick) {
            msg_beep();
            return;
        }
        const char* keyword = hooks.ckey_pick();
        scred_append(std::string(" ") + (keyword ? keyword : ""));  // also when nothing was picked
        refresh();
        return;
    }
    const std::string chosen = run_picker(d, type);
    if (chosen.empty()) return;
    scred_append_path(chosen.c_str());
    refresh();
}

// ---- save, load, new, run -------------------------------------------------------------

void save(pf::Hwnd d) {
    char name[kFileNameBufSize] = {};
    std::snprintf(name, sizeof name, "%s", scred_ed.file_name);
    if (!edu_choose_save_file(d, name, kScrFilter, "스크립터 화일 저장", "SCR", scred_ed.folder)) return;
    std::snprintf(scred_ed.file_name, sizeof scred_ed.file_name, "%s", name);
    scred_write_scr(name);
}

void load(pf::Hwnd d) {
    char name[kFileNameBufSize] = {};
    if (!edu_choose_open_file(d, name, kScrFilter, "스크립터 화일 로드", "SCR", 0, scred_ed.folder)) return;
    std::snprintf(scred_ed.file_name, sizeof scred_ed.file_name, "%s", name);
    if (!scred_read_scr(name)) msg_beep();
    set_top(1);
}

void new_script(pf::Hwnd d) {
    if (pf::message_box(d, "새로할까요?", "New", pf::MB_YESNO) != pf::IDYES) return;
    for (std::string& l : scred_ed.lines) l.clear();
    scred_ed.current = 0;
    set_top(1);
}

// A name for the run's own copy of the lines, beside no file of the project.
std::string run_file_name() {
    char name[32] = {};
    for (int i = 0;; ++i) {
        std::snprintf(name, sizeof name, "~scred%d.scr", i);
        if (!pf::file_exists(name)) return name;
    }
}

void run_lines(pf::Hwnd d) {
    const std::string temp = run_file_name();
    if (!scred_write_scr(temp.c_str())) return;
    scr_run_from_editor(temp.c_str());
    pf::file_delete(temp);
    if (scred_ed.dialog == d) pf::set_active_window(d);
}

// ---- the dialog -----------------------------------------------------------------------

void init_dialog(pf::Hwnd d) {
    toolbar_check_bar1(1, kBtnScript);
    for (const ScriptHelpRow& r : script_help_table)
        pf::send_dlg_item_message(d, kScredKeywords, pf::LB_ADDSTRING, 0, reinterpret_cast<pf::Lparam>(r.list_text));
    for (const char* t : script_file_types) edu_add_combo(d, kScredFileType, t);
    pf::send_dlg_item_message(d, kScredKeywords, pf::LB_SETCURSEL, 0, 0);
    edu_set_combo_sel(d, kScredFileType, 0);
    edu_set_dlg_text(d, kScredHelp, script_help_table[0].help);
    for (std::string& l : scred_ed.lines) l.clear();
    scred_ed.dialog = d;
    const pf::Hwnd bar = pf::get_dlg_item(d, kScredScroll);
    pf::set_scroll_range(bar, pf::SB_CTL, 1, kScredLastTop, false);
    std::memset(scred_ed.folder, 0, sizeof scred_ed.folder);
    ret_load(d, kRetFile, scred_ed.folder);
    std::memset(scred_ed.file_name, 0, sizeof scred_ed.file_name);
    set_top(1);
}

void close_dialog(pf::Hwnd d) {
    toolbar_check_bar1(0, kBtnScript);
    for (std::string& l : scred_ed.lines) l = std::string();
    scred_ed.dialog = 0;
    ret_save(d, kRetFile, scred_ed.folder);
    pf::end_dialog(d, 0);
}

// The row of a control among ten ids first, first + step, ...; -1 for none.
int row_of(int id, int first, int step) {
    const int k = id - first;
    return k >= 0 && k % step == 0 && k / step < kScredRows ? k / step : -1;
}

void on_command(pf::Hwnd d, int id, int code) {
    if (const int r = row_of(id, kScredFirstEdit, 2); r >= 0) return take_row(d, r);
    if (const int r = row_of(id, kScredFirstNumber, 2); r >= 0) return scred_insert_line(line_of_row(r)), refresh();
    if (const int r = row_of(id, kScredFirstDel, 1); r >= 0) return scred_delete_line(line_of_row(r)), refresh();
    if (const int r = row_of(id, kScredFirstCls, 1); r >= 0) {
        scred_ed.lines[static_cast<std::size_t>(line_of_row(r))].clear();
        return refresh();
    }
    switch (id) {
        case kScredKeywords:
            if (code == pf::LBN_SELCHANGE) on_keyword_chosen(d);
            return;
        case kScredPaste: return paste_keyword(d);
        case kScredPickFile: return pick_file(d);
        case kScredSave: return save(d);
        case kScredLoad: return load(d);
        case kScredNew: return new_script(d);
        case kScredRun: return run_lines(d);
        case kScredOk: return close_dialog(d);
        default: return;
    }
}

std::intptr_t dialog_proc(pf::Hwnd d, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    switch (msg) {
        case pf::WM_INITDIALOG:
            init_dialog(d);
            return 1;
        case pf::WM_COMMAND:
            if (scred_ed.dialog == d) on_command(d, pf::loword(wp), pf::hiword(wp));
            return 1;
        case pf::WM_VSCROLL:
            if (scred_ed.dialog == d) on_scroll(wp);
            return 1;
        case pf::WM_CLOSE:
            if (scred_ed.dialog == d) close_dialog(d);
            return 1;
        default:
            return 0;
    }
}

}  // namespace

ScredHooks& scred_hooks() { return hooks; }

void scred_open() {
    if (scred_ed.dialog) {
        pf::set_active_window(scred_ed.dialog);
        return;
    }
    pf::dialog_box(kScredDialog, 0, dialog_proc);
}

pf::Hwnd scred_get_hwnd() { return scred_ed.dialog; }

void scred_close() {
    if (scred_ed.dialog) pf::post_message(scred_ed.dialog, pf::WM_CLOSE, 0, 0);
}

int scred_run_file(pf::Hwnd owner) {
    if (scred_ed.running) return 0;
    scred_ed.running = 1;
    char chosen[kFileNameBufSize] = {};
    int result = 0;
    if (edu_choose_open_file(owner, chosen, kScrFilter, "실행할 스크립터 화일 선택", "SCR", 0, scred_ed.folder) &&
        chosen[0]) {
        char tail[kPathBufSize] = {};
        edu_strip_start_folder(chosen, tail);
        result = scr_run_from_editor(tail[0] ? tail : chosen);
    }
    scred_ed.running = 0;
    return result;
}

int scred_run_picked() { return scred_run_file(0); }

int scred_write_scr(const char* path) {
    std::vector<std::string> lines(scred_ed.lines.begin(), scred_ed.lines.end());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].size() <= kScrLineMax) continue;
        char text[120] = {};
        std::snprintf(text, sizeof text, "%d번째 줄이 %d바이트보다 깁니다.\n저장하지 않았읍니다.", static_cast<int>(i + 1),
                      static_cast<int>(kScrLineMax));
        msg_show(text);
        return 0;
    }
    if (scr_write_file(path, lines, kScrLineMax)) return 1;
    msg_show("화일을 열수 없읍니다.");
    return 0;
}

int scred_read_scr(const char* path) {
    std::vector<std::string> read;
    if (!scr_read_file(path, kScredLineMax, &read)) return 0;
    for (std::string& l : scred_ed.lines) l.clear();
    for (std::size_t i = 0; i < read.size(); ++i) {
        std::string& line = scred_ed.lines[i];
        line = read[i];
        if (const std::size_t z = line.find('\0'); z != std::string::npos) line.resize(z);
    }
    return 1;
}

void scred_insert_line(int index) {
    if (index < 0 || index >= kScredLines) return;
    for (int j = kScredLines - 1; j > index; --j)
        scred_ed.lines[static_cast<std::size_t>(j)] = scred_ed.lines[static_cast<std::size_t>(j - 1)];
    scred_ed.lines[static_cast<std::size_t>(index)].clear();
}

void scred_delete_line(int index) {
    if (index < 0 || index >= kScredLines) return;
    for (int j = index; j < kScredLines - 1; ++j)
        scred_ed.lines[static_cast<std::size_t>(j)] = scred_ed.lines[static_cast<std::size_t>(j + 1)];
    scred_ed.lines[kScredLines - 1].clear();
}

int scred_append(const std::string& text) {
    std::string& line = scred_ed.lines[static_cast<std::size_t>(std::clamp(scred_ed.current, 0, kScredLines - 1))];
    if (line.size() + text.size() > kScredLineMax) {
        msg_beep();
        return 0;
    }
    line += text;
    return 1;
}

int scred_append_path(const char* chosen) {
    char tail[kPathBufSize] = {};
    edu_strip_start_folder(chosen, tail);
    if (!tail[0]) {  // outside the project folder: its own path is never written
        msg_beep();
        return 0;
    }
    return scred_append(std::string(" ") + tail);
}
