#include "storyedit/vtked.h"

#include <algorithm>
#include <cstring>
#include <sstream>
#include <vector>

#include "media/msg.h"
#include "media/sprbox.h"
#include "media/util.h"
#include "platform/cp949.h"
#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/msgbox.h"
#include "platform/wnd.h"
#include "runtime/regfile.h"
#include "shell/app_dispatch.h"
#include "shell/edu.h"
#include "shell/pbox.h"
#include "shell/ret.h"
#include "shell/toolbar.h"
#include "storyedit/face.h"

TalkFolders talk_folders;
DialogueEditor vtked_ed;

namespace {

constexpr const char* kMe = "나";
constexpr const char* kOpponent = "상대";
constexpr const char* kVtkFilter = "VTK화일 *.VTK\0*.vtk\0";
constexpr int kSpriteBoxTemplate = 245;

bool ask(pf::Hwnd owner, const char* text, const char* caption) {
    return pf::message_box(owner, text, caption, pf::MB_YESNO) == pf::IDYES;
}

std::string dlg_text(pf::Hwnd d, int id) { return pf::get_dlg_item_text(d, id); }

std::vector<std::string> words_of(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

bool contains_lower(const std::string& text, const char* part) {
    return pf::cp949_lower(text).find(part) != std::string::npos;
}

bool starts_with(const std::string& text, const char* keyword) {
    return text.compare(0, std::strlen(keyword), keyword) == 0;
}

VtkLine& line_at(int number) { return vtked_ed.lines[static_cast<std::size_t>(number - 1)]; }

// ---- the keyword picker ------------------------------------------------------------------

struct Picker {
    std::string result;
    pf::Hwnd page = 0;
    int page_y = 0;       // the page's top inside the frame, pixels (0 or above)
    int min_y = 0;        // frame height - page height
    pf::Point origin{};   // the frame's top left in the picker's client area
    pf::Point last{};     // the pointer's last screen position during a drag
};
Picker picker;

std::intptr_t page_proc(pf::Hwnd page, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp) {
    switch (msg) {
        case pf::WM_INITDIALOG: return 1;
        case pf::WM_LBUTTONDOWN:
            picker.last = pf::client_to_screen(page, {pf::lparam_x(lp), pf::lparam_y(lp)});
            return 1;
        case pf::WM_MOUSEMOVE: {
            if (!(wp & pf::MK_LBUTTON)) return 1;
            const pf::Point now = pf::client_to_screen(page, {pf::lparam_x(lp), pf::lparam_y(lp)});
            picker.page_y = std::clamp(picker.page_y + (now.y - picker.last.y), std::min(picker.min_y, 0), 0);
            picker.last = now;
            const pf::Rect r = pf::get_client_rect(page);
            pf::move_window(page, picker.origin.x, picker.origin.y + picker.page_y, r.width(), r.height(), true);
            return 1;
        }
        case pf::WM_COMMAND: {
            const auto* id = std::find(kVtkkwSelectIds.begin(), kVtkkwSelectIds.end(), pf::loword(wp));
            if (id == kVtkkwSelectIds.end()) return 1;
            picker.result = talk_keyword_table[static_cast<std::size_t>(id - kVtkkwSelectIds.begin())];
            pf::post_message(pf::get_parent(page), pf::WM_CLOSE, 0, 0);
            return 1;
        }
        default: return 0;
    }
}

void end_picker(pf::Hwnd d) {
    if (picker.page) pf::destroy_window(picker.page);
    picker.page = 0;
    pf::end_dialog(d, 0);
}

std::intptr_t picker_proc(pf::Hwnd d, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    switch (msg) {
        case pf::WM_INITDIALOG: {
            // The page is a child of the picker laid over the frame; the picker's button
            // stays above it.
            const pf::Hwnd frame = pf::get_dlg_item(d, kVtkkwFrame);
            const pf::Rect at = pf::get_window_rect(frame);
            picker.origin = pf::screen_to_client(d, {at.left, at.top});
            picker.page = pf::create_dialog(kVtkkwPage, d, page_proc);
            picker.page_y = 0;
            if (picker.page) {
                const pf::Rect page = pf::get_client_rect(picker.page);
                picker.min_y = pf::get_client_rect(frame).height() - page.height();
                pf::move_window(picker.page, picker.origin.x, picker.origin.y, page.width(), page.height(), true);
                pf::set_window_pos(pf::get_dlg_item(d, kVtkkwOk), pf::HWND_TOP, 0, 0, 0, 0, pf::SWP_NOMOVE | pf::SWP_NOSIZE);
            }
            return 1;
        }
        case pf::WM_COMMAND:
            if (pf::loword(wp) == kVtkkwOk) end_picker(d);
            return 1;
        case pf::WM_CLOSE: end_picker(d); return 1;
        default: return 0;
    }
}

std::intptr_t help_proc(pf::Hwnd d, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    if (msg == pf::WM_INITDIALOG) return 1;
    if ((msg == pf::WM_COMMAND && pf::loword(wp) == kTalkHelpOk) || msg == pf::WM_CLOSE) {
        pf::end_dialog(d, 0);
        return 1;
    }
    return 0;
}

// ---- the rows ------------------------------------------------------------------------------

// A row's controls by any of its ids; -1 when the id is no row's.
int row_of(int id, int VtkedRowIds::*member) {
    for (int r = 0; r < kVtkedRows; ++r)
        if (kVtkedRowIds[static_cast<std::size_t>(r)].*member == id) return r;
    return -1;
}

const VtkedRowIds& row_ids(int r) { return kVtkedRowIds[static_cast<std::size_t>(r)]; }

void choose_keyword(pf::Hwnd d, int r) {
    const char* picked = vtkkw_pick(d);
    if (!picked) return;
    if (std::strcmp(picked, "JEJU_PULDA") == 0 && dlg_text(d, row_ids(r).speaker) == kMe) {
        msg_beep();
        msg_show("대상이 상대로 되어있어야 합니다.");
        return;
    }
    if (!dlg_text(d, row_ids(r).text).empty() && !ask(d, "기존대화가 지워집니다. 키워드로 대치할까요?", "키워드"))
        return;
    edu_set_dlg_text(d, row_ids(r).text, picked);
}

// The dialogue box of the keyword lines; 1 with the full path in name.
int choose_keyword_dialogue(pf::Hwnd d, char* name) {
    return pbox_open(d, name, kVtkFilter, "VTK화일 로드", "VTK", talk_folders.talk, kPreviewVtk);
}

void choose_row_file(pf::Hwnd d, int r) {
    const std::string text = dlg_text(d, row_ids(r).text);
    char name[kFileNameBufSize] = {};
    int chosen = 0;
    if (starts_with(text, "ITEM_JUDA")) {
        chosen = pbox_open(d, name, "Item화일 *.ITM\0*.itm\0", "Item화일 로드", "ITM", talk_folders.item, kPreviewItm);
    } else if (starts_with(text, "CALL_VTK")) {
        chosen = choose_keyword_dialogue(d, name);
    } else if (starts_with(text, "HOSPITAL") || starts_with(text, "HOTEL")) {
        chosen = contains_lower(text, ".spr") ? choose_keyword_dialogue(d, name)
                                              : sprbox_open(d, name, start_folder, 0, kSpriteBoxTemplate);
    } else if (starts_with(text, "@주점") || starts_with(text, "@상점")) {
        chosen = contains_lower(text, ".stm")
                     ? choose_keyword_dialogue(d, name)
                     : edu_choose_open_file(d, name, "Item모음화일 *.STM\0*.stm\0", "Item모음화일 선택", "STM", 0,
                                            talk_folders.item_group);
    }
    if (!chosen) return;
    char relative[kFileNameBufSize] = {};
    if (!edu_make_relative_path(name, relative, sizeof relative)) {
        msg_beep();
        return;
    }
    // A line the row cannot hold whole is refused: cut, it would name another file.
    const std::string line = text + " " + relative;
    if (line.size() > kVtkedFieldMax) {
        msg_beep();
        return;
    }
    edu_set_dlg_text(d, row_ids(r).text, line.c_str());
}

// The talk face picker's choice goes into the row; closing it without one empties the row.
void choose_face(pf::Hwnd d, int r) {
    face_pick_kind(d);
    const char* kind = face_picked_kind();
    edu_set_dlg_text(d, row_ids(r).face, pf::cp949_cut(kind ? kind : "", kVtkedFieldMax).c_str());
}

void choose_speaker(pf::Hwnd d, int field) {
    char name[kFileNameBufSize] = {};
    if (!pbox_open(d, name, "캐릭터 통합화일 *.CHP\0*.chp\0", "캐릭터 통합화일 로드", "CHP", talk_folders.chp,
                   kPreviewChp))
        return;
    char relative[kPathBufSize] = {};
    edu_strip_start_folder(name, relative);
    // A package outside the project, or one the field cannot hold whole: the field keeps
    // the speaker it had.
    if (!relative[0] || std::strlen(relative) > kVtkedSpeakerMax) {
        msg_beep();
        return;
    }
    edu_set_dlg_text(d, field, relative);
}

void show_kind(pf::Hwnd d) {
    pf::check_radio_button(d, kVtkedKindCurse, kVtkedKindPlain, vtked_ed.kind == 1 ? kVtkedKindCurse : kVtkedKindPlain);
}

void ask_new(pf::Hwnd d) {
    if (!ask(d, "대화 입력기를 초기화할까요?", "대화 입력기를 초기화")) return;
    vtked_clear_buffer();
    vtked_ed.top = 1;
    pf::set_scroll_pos(pf::get_dlg_item(d, kVtkedScroll), pf::SB_CTL, 1, true);
    show_kind(d);
    vtked_show();
}

void on_scroll(pf::Wparam wp) {
    int top = vtked_ed.top;
    switch (pf::loword(wp)) {
        case pf::SB_LINEUP: --top; break;
        case pf::SB_LINEDOWN: ++top; break;
        case pf::SB_PAGEUP: top -= kVtkedRows; break;
        case pf::SB_PAGEDOWN: top += kVtkedRows; break;
        case pf::SB_THUMBPOSITION:
        case pf::SB_THUMBTRACK: top = pf::hiword(wp); break;
        case pf::SB_TOP: top = 1; break;
        case pf::SB_BOTTOM: top = kVtkedTopLast; break;
        default: return;
    }
    vtked_scroll_to(top);
}

void init_dialog(pf::Hwnd d) {
    toolbar_check_bar1(1, kBtnTalkContent);
    vtked_ed.dialog = d;
    pf::set_scroll_range(pf::get_dlg_item(d, kVtkedScroll), pf::SB_CTL, 1, kVtkedTopLast, false);
    pf::set_scroll_pos(pf::get_dlg_item(d, kVtkedScroll), pf::SB_CTL, 1, true);
    vtked_ed.top = 1;
    vtked_clear_buffer();
    show_kind(d);
    std::memset(vtked_ed.stem, 0, sizeof vtked_ed.stem);
    std::memset(vtked_ed.folder, 0, sizeof vtked_ed.folder);
    std::memset(vtked_ed.extra_folder, 0, sizeof vtked_ed.extra_folder);
    vtked_show();
    ret_load(d, "vtk.ret", vtked_ed.extra_folder);
    ret_load(d, "vtk1.ret", vtked_ed.folder);
    edu_load_dir(talk_folders.item_group, "gtitem.ret");
}

void close_dialog(pf::Hwnd d) {
    toolbar_check_bar1(0, kBtnTalkContent);
    edu_save_dir(talk_folders.item_group, "gtitem.ret");
    ret_save(d, "vtk1.ret", vtked_ed.folder);
    ret_save(d, "vtk.ret", vtked_ed.extra_folder);
    vtked_ed.dialog = 0;
    pf::end_dialog(d, 0);
}

void on_command(pf::Hwnd d, int id) {
    if (int r = row_of(id, &VtkedRowIds::speaker); r >= 0) {
        edu_set_dlg_text(d, id, dlg_text(d, id) == kMe ? kOpponent : kMe);
    } else if ((r = row_of(id, &VtkedRowIds::keyword)) >= 0) {
        choose_keyword(d, r);
    } else if ((r = row_of(id, &VtkedRowIds::file)) >= 0) {
        choose_row_file(d, r);
    } else if ((r = row_of(id, &VtkedRowIds::face_pick)) >= 0) {
        choose_face(d, r);
    } else if ((r = row_of(id, &VtkedRowIds::face_clear)) >= 0) {
        edu_set_dlg_text(d, row_ids(r).face, "");
    } else if ((r = row_of(id, &VtkedRowIds::insert)) >= 0) {
        vtked_collect();
        vtked_insert_line(vtked_ed.top + r);
        vtked_show();
    } else if ((r = row_of(id, &VtkedRowIds::remove)) >= 0) {
        if (!ask(d, "라인을 삭제할까요?", "줄삭제")) return;
        vtked_collect();
        vtked_delete_line(vtked_ed.top + r);
        vtked_show();
    } else {
        switch (id) {
            case kVtkedMePick: choose_speaker(d, kVtkedMeField); break;
            case kVtkedOppPick: choose_speaker(d, kVtkedOppField); break;
            case kVtkedMeClear: edu_set_dlg_text(d, kVtkedMeField, ""); break;
            case kVtkedOppClear: edu_set_dlg_text(d, kVtkedOppField, ""); break;
            case kVtkedKindPlain: vtked_ed.kind = 0; break;
            case kVtkedKindCurse: vtked_ed.kind = 1; break;
            case kVtkedSave: vtk_save(d); break;
            case kVtkedLoad: vtk_load(d); break;
            case kVtkedNew: ask_new(d); break;
            case kVtkedHelp: vtked_help_open(d); break;
            case kVtkedOk: close_dialog(d); break;
            default: break;
        }
    }
}

std::intptr_t dialog_proc(pf::Hwnd d, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    switch (msg) {
        case pf::WM_INITDIALOG: init_dialog(d); return 1;
        case pf::WM_COMMAND:
            if (vtked_ed.dialog == d && pf::hiword(wp) == pf::BN_CLICKED) on_command(d, pf::loword(wp));
            return 1;
        case pf::WM_VSCROLL:
            if (vtked_ed.dialog == d) on_scroll(wp);
            return 1;
        case pf::WM_CLOSE:
            if (vtked_ed.dialog == d) close_dialog(d);
            return 1;
        default: return 0;
    }
}

}  // namespace

int vtked_open(pf::Hwnd) {
    if (vtked_ed.dialog) {
        pf::set_active_window(vtked_ed.dialog);
        return 0;
    }
    pf::dialog_box(kVtkedDialog, 0, dialog_proc);
    return 1;
}

void vtked_close() {
    if (vtked_ed.dialog) pf::post_message(vtked_ed.dialog, pf::WM_CLOSE, 0, 0);
}

pf::Hwnd vtked_get_hwnd() { return vtked_ed.dialog; }

void vtked_clear_buffer() {
    vtked_ed.kind = 0;
    vtked_ed.me_speaker.clear();
    vtked_ed.opponent_speaker.clear();
    vtked_ed.lines.fill(VtkLine{});
}

int vtked_line_count() {
    for (int i = VTK_MAX_LINES; i > 0; --i)
        if (!line_at(i).text.empty() || !line_at(i).face.empty()) return i;
    return 0;
}

void vtked_insert_line(int line) {
    if (line < 1 || line > VTK_MAX_LINES) return;
    auto& l = vtked_ed.lines;
    std::move_backward(l.begin() + (line - 1), l.end() - 1, l.end());
    line_at(line) = VtkLine{};
}

void vtked_delete_line(int line) {
    if (line < 1 || line > VTK_MAX_LINES) return;
    auto& l = vtked_ed.lines;
    std::move(l.begin() + line, l.end(), l.begin() + (line - 1));
    l.back() = VtkLine{};
}

std::string vtked_check_keywords(int count) {
    for (int i = 1; i <= std::min(count, VTK_MAX_LINES); ++i) {
        const std::vector<std::string> w = words_of(line_at(i).text);
        if (w.empty() || (w[0] != "HOSPITAL" && w[0] != "HOTEL")) continue;
        if (w.size() < 5) return w[0] + " 의 키워드는 4개의 인자값을 가져야만합니다.";
        if (!util_file_exists(w[1].c_str())) return w[1] + " 화일이 존재하지 않읍니다.";
        if (!contains_lower(w[1], ".spr")) return "첫번째 인자가 스프라이트 화일이어야만 됩니다.";
        if (!util_file_exists(w[4].c_str())) return w[4] + " 화일이 존재하지 않읍니다.";
        if (!contains_lower(w[4], ".vtk")) return "네번째 인자가 VTK대화화일 이어야만 됩니다.";
    }
    return {};
}

void vtked_collect() {
    const pf::Hwnd d = vtked_ed.dialog;
    if (!d) return;
    vtked_ed.me_speaker = pf::cp949_cut(dlg_text(d, kVtkedMeField), kVtkedSpeakerMax);
    vtked_ed.opponent_speaker = pf::cp949_cut(dlg_text(d, kVtkedOppField), kVtkedSpeakerMax);
    for (int r = 0; r < kVtkedRows; ++r) {
        VtkLine& l = line_at(vtked_ed.top + r);
        l.speaker = dlg_text(d, row_ids(r).speaker) == kMe ? 0 : 1;
        l.text = pf::cp949_cut(dlg_text(d, row_ids(r).text), kVtkedFieldMax);
        l.face = pf::cp949_cut(dlg_text(d, row_ids(r).face), kVtkedFieldMax);
    }
}

void vtked_show() {
    const pf::Hwnd d = vtked_ed.dialog;
    if (!d) return;
    edu_set_dlg_text(d, kVtkedMeField, vtked_ed.me_speaker.c_str());
    edu_set_dlg_text(d, kVtkedOppField, vtked_ed.opponent_speaker.c_str());
    for (int r = 0; r < kVtkedRows; ++r) {
        const VtkLine& l = line_at(vtked_ed.top + r);
        edu_set_dlg_int(d, row_ids(r).number, vtked_ed.top + r);
        edu_set_dlg_text(d, row_ids(r).speaker, l.speaker == 1 ? kOpponent : kMe);
        edu_set_dlg_text(d, row_ids(r).text, l.text.c_str());
        edu_set_dlg_text(d, row_ids(r).face, l.face.c_str());
    }
}

void vtked_scroll_to(int top) {
    vtked_collect();
    vtked_ed.top = std::clamp(top, 1, kVtkedTopLast);
    if (vtked_ed.dialog) pf::set_scroll_pos(pf::get_dlg_item(vtked_ed.dialog, kVtkedScroll), pf::SB_CTL, vtked_ed.top, true);
    vtked_show();
}

int vtk_save(pf::Hwnd d) {
    vtked_collect();
    const int count = vtked_line_count();
    if (count == 0) return 0;
    if (const std::string fault = vtked_check_keywords(count); !fault.empty()) {
        msg_show(fault.c_str());
        return 0;
    }
    char name[kFileNameBufSize] = {};
    std::memcpy(name, vtked_ed.stem, strnlen(vtked_ed.stem, sizeof vtked_ed.stem - 1));
    if (!edu_choose_save_file(d, name, kVtkFilter, "VTK화일 저장", "VTK", vtked_ed.folder)) return 0;
    TalkFile file;
    file.kind = d ? (pf::is_dlg_button_checked(d, kVtkedKindCurse) ? 1 : 0) : vtked_ed.kind;
    file.me_speaker = vtked_ed.me_speaker;
    file.opponent_speaker = vtked_ed.opponent_speaker;
    for (int i = 1; i <= count; ++i) file.lines.push_back({line_at(i).speaker, line_at(i).text, line_at(i).face});
    if (!talk_write_vtk(name, file)) {
        msg_show("화일을 열수 없읍니다.");
        return 0;
    }
    edu_get_file_stem(name, vtked_ed.stem);
    msg_show("저장하였읍니다.");
    return 1;
}

int vtk_load(pf::Hwnd d) {
    char name[kFileNameBufSize] = {};
    std::memcpy(name, vtked_ed.stem, strnlen(vtked_ed.stem, sizeof vtked_ed.stem - 1));
    if (!pbox_open(d, name, kVtkFilter, "VTK화일 로드", "VTK", vtked_ed.folder, kPreviewVtk)) return 0;
    TalkFile file;
    if (talk_load_vtk(name, file) != TalkRead::ok) return 0;  // another format was said there
    vtked_clear_buffer();
    vtked_ed.top = 1;
    edu_get_file_stem(name, vtked_ed.stem);
    vtked_ed.kind = file.kind == 1 ? 1 : 0;
    vtked_ed.me_speaker = file.me_speaker;
    vtked_ed.opponent_speaker = file.opponent_speaker;
    for (std::size_t i = 0; i < file.lines.size(); ++i) {
        VtkLine& l = vtked_ed.lines[i];
        l.speaker = file.lines[i].speaker == 1 ? 1 : 0;
        l.text = pf::cp949_cut(file.lines[i].text, kVtkedFieldMax);
        l.face = pf::cp949_cut(file.lines[i].face, kVtkedFieldMax);
    }
    if (d) {
        pf::set_scroll_pos(pf::get_dlg_item(d, kVtkedScroll), pf::SB_CTL, 1, true);
        show_kind(d);
    }
    vtked_show();
    return 1;
}

const char* vtkkw_pick(pf::Hwnd owner) {
    picker.result.clear();
    pf::dialog_box(kVtkkwDialog, owner, picker_proc);
    return picker.result.empty() ? nullptr : picker.result.c_str();
}

void vtked_help_open(pf::Hwnd owner) { pf::dialog_box(kVtkedHelpDialog, owner, help_proc); }
void vtted_help_open(pf::Hwnd owner) { pf::dialog_box(kVttedHelpDialog, owner, help_proc); }

void vtked_preview_text(pf::Hwnd dialog, int edit_id, const char* path) {
    std::string bytes;
    if (!path || regfile_load(path, &bytes) != RegRead::ok) return;
    TalkFile file;
    std::string text;
    if (talk_parse_vtk({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, file) != TalkRead::ok) {
        text = "VTK화일 형식이 다릅니다.";
        msg_beep();
    } else {
        for (const TalkLine& l : file.lines) text += pf::cp949_cut(l.text, 199) + "\r\n";
    }
    constexpr pf::Lparam kEnd = 0x7FFFFFFF;
    pf::send_dlg_item_message(dialog, edit_id, pf::EM_SETSEL, static_cast<pf::Wparam>(kEnd), kEnd);
    pf::send_dlg_item_message(dialog, edit_id, pf::EM_REPLACESEL, 0, reinterpret_cast<pf::Lparam>(text.c_str()));
}

pf::Hwnd vtkkw_page() { return picker.page; }
int vtkkw_page_top() { return picker.page ? picker.page_y : 0; }
