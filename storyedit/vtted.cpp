#include "storyedit/vtted.h"

#include <cstring>

#include "media/le_bytes.h"
#include "media/msg.h"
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
#include "storyedit/vtked.h"

TalkTableEditor vtted_ed;

namespace {

constexpr const char* kVttFilter = "VTT화일 *.VTT\0*.vtt\0";

bool ask(pf::Hwnd owner, const char* text, const char* caption) {
    return pf::message_box(owner, text, caption, pf::MB_YESNO) == pf::IDYES;
}

// An empty record as the editor starts it: every flag on "once".
VttRecord fresh_record() {
    VttRecord r;
    r.curse_once = r.done_once = r.script_once = 1;
    return r;
}

// The folder kept after the window rectangle in another editor's placement file; the
// working folder when the file or the folder is missing.
void load_folder_after_rect(char* folder, const char* name) {
    std::memset(folder, 0, kPathBufSize);
    std::string bytes, text;
    if (regfile_load(name, &bytes) == RegRead::ok) {
        media::ByteReader r({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
        if (r.skip(16) && regfile_read_str(r, 0, static_cast<std::int32_t>(kPathBufSize - 1), &text) && !text.empty()) {
            std::memcpy(folder, text.data(), text.size());
            return;
        }
    }
    edu_get_current_dir(folder);
}

// The chosen file as the project stores it; false when the box was cancelled or the file
// was refused (with a beep).
bool choose(pf::Hwnd d, VttedBox box, std::string* out) {
    char name[kFileNameBufSize] = {};
    int chosen = 0;
    switch (box) {
        case VttedBox::item_group:
            chosen = edu_choose_open_file(d, name, "Item모음화일 *.STM\0*.stm\0", "Item모음화일 선택", "STM", 0,
                                          talk_folders.item_group);
            break;
        case VttedBox::dialogue:
            chosen = pbox_open(d, name, "VTK화일 *.VTK\0*.vtk\0", "VTK화일 로드", "VTK", talk_folders.talk, kPreviewVtk);
            break;
        case VttedBox::dialogue_or_table:
            chosen = pbox_open(d, name, "VTK/VTT화일 *.VTT;*.VTK\0*.vtt;*.vtk\0", "VTK/VTT화일 로드", "VTK",
                               talk_folders.talk, kPreviewVtk);
            break;
        case VttedBox::item:
            chosen = pbox_open(d, name, "Item화일 *.ITM\0*.itm\0", "Item화일 로드", "ITM", talk_folders.item, kPreviewItm);
            break;
        case VttedBox::script:
            chosen = edu_choose_open_file(d, name, "스크립터 화일 *.SCR\0*.scr\0", "스크립터 화일 로드", "SCR", 0,
                                          talk_folders.script);
            break;
    }
    if (!chosen) return false;
    char relative[kPathBufSize] = {};
    edu_strip_start_folder(name, relative);
    // A file outside the project, or a name the table cannot hold whole: refused, and
    // the field or the list keeps what it had.
    if (!relative[0] || std::strlen(relative) > kTalkNameMax) {
        msg_beep();
        return false;
    }
    *out = relative;
    return true;
}

int random_count(pf::Hwnd d) {
    return static_cast<int>(pf::send_dlg_item_message(d, kVttedRandomList, pf::CB_GETCOUNT, 0, 0));
}

std::string random_entry(pf::Hwnd d, int k) {
    char text[kFileNameBufSize] = {};
    const auto n = pf::send_dlg_item_message(d, kVttedRandomList, pf::CB_GETLBTEXTLEN, static_cast<pf::Wparam>(k), 0);
    if (n < 0 || n >= static_cast<pf::Lresult>(sizeof text)) return {};
    pf::send_dlg_item_message(d, kVttedRandomList, pf::CB_GETLBTEXT, static_cast<pf::Wparam>(k),
                              reinterpret_cast<pf::Lparam>(text));
    return text;
}

void add_random(pf::Hwnd d) {
    if (random_count(d) >= kTalkRandomMax) {
        const std::string text = std::to_string(kTalkRandomMax) + "개이상 등록할수 없읍니다.";
        msg_beep();
        msg_show(text.c_str());
        return;
    }
    std::string name;
    if (!choose(d, VttedBox::dialogue, &name)) return;
    const std::string lower = pf::cp949_lower(name);
    bool listed = false;
    for (int k = 0; k < random_count(d) && !listed; ++k) listed = pf::cp949_lower(random_entry(d, k)).starts_with(lower);
    if (listed && !ask(d, "같은화일이 이미 존재합니다.\r\n그래도, 등록할까요?", "존재확인")) return;
    edu_add_combo(d, kVttedRandomList, name.c_str());
}

void remove_random(pf::Hwnd d) {
    const int sel = edu_get_combo_sel(d, kVttedRandomList);
    if (sel < 0) return;
    pf::send_dlg_item_message(d, kVttedRandomList, pf::CB_DELETESTRING, static_cast<pf::Wparam>(sel), 0);
    edu_set_combo_sel(d, kVttedRandomList, sel < random_count(d) ? sel : -1);
}

void enable_item_group(pf::Hwnd d, int kind) {
    const int on = kind == kTalkKindStore || kind == kTalkKindTavern ? 1 : 0;
    for (const int id : {kVttedGroupPick, kVttedGroupField, kVttedGroupClear}) edu_enable_dlg_item(d, id, on);
}

const VttedField* field_of(int id, bool clear) {
    for (const VttedField& f : kVttedFields)
        if ((clear ? f.clear : f.pick) == id) return &f;
    return nullptr;
}

void ask_new(pf::Hwnd d) {
    if (!ask(d, "새로할까요?", "새로하기")) return;
    std::memset(vtted_ed.stem, 0, sizeof vtted_ed.stem);
    vtted_ed.record = fresh_record();
    vtted_show();
}

void init_dialog(pf::Hwnd d) {
    toolbar_check_bar1(1, kBtnTalkTable);
    vtted_ed.dialog = d;
    vtted_ed.record = fresh_record();
    for (const char* kind : kVttedKindNames) edu_add_combo(d, kVttedKind, kind);
    vtted_show();
    std::memset(vtted_ed.stem, 0, sizeof vtted_ed.stem);
    std::memset(vtted_ed.folder, 0, sizeof vtted_ed.folder);
    ret_load(d, "gametalk.ret", vtted_ed.folder);
    edu_load_dir(talk_folders.item_group, "gtitem.ret");
    edu_load_dir(talk_folders.chp, "gtk_chp.dir");
    edu_load_dir(talk_folders.talk, "vtk.dir");
    load_folder_after_rect(talk_folders.item, "itemdlg.ret");
    load_folder_after_rect(talk_folders.script, "script.ret");
}

void close_dialog(pf::Hwnd d) {
    toolbar_check_bar1(0, kBtnTalkTable);
    ret_save(d, "gametalk.ret", vtted_ed.folder);
    edu_save_dir(talk_folders.item_group, "gtitem.ret");
    edu_save_dir(talk_folders.chp, "gtk_chp.dir");
    edu_save_dir(talk_folders.talk, "vtk.dir");
    vtted_ed.dialog = 0;
    pf::end_dialog(d, 0);
}

void on_command(pf::Hwnd d, int id, int code) {
    if (id == kVttedKind) {
        if (code == pf::CBN_SELCHANGE) {
            vtted_ed.record.kind = std::max(0, edu_get_combo_sel(d, kVttedKind));
            enable_item_group(d, vtted_ed.record.kind);
        }
        return;
    }
    if (code != pf::BN_CLICKED) return;
    if (const VttedField* f = field_of(id, false)) {
        std::string name;
        if (choose(d, f->box, &name)) edu_set_dlg_text(d, f->field, name.c_str());
    } else if (const VttedField* c = field_of(id, true)) {
        edu_set_dlg_text(d, c->field, "");
    } else {
        switch (id) {
            case kVttedRandomAdd: add_random(d); break;
            case kVttedRandomRemove: remove_random(d); break;
            case kVttedSave: vtt_save(d); break;
            case kVttedLoad: vtt_load(d); break;
            case kVttedNew: ask_new(d); break;
            case kVttedContent: vtked_open(0); break;
            case kVttedHelp: vtted_help_open(d); break;
            case kVttedChange: msg_show("no change!"); break;
            case kVttedCancel: close_dialog(d); break;
            default: break;
        }
    }
}

std::intptr_t dialog_proc(pf::Hwnd d, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    switch (msg) {
        case pf::WM_INITDIALOG: init_dialog(d); return 1;
        case pf::WM_COMMAND:
            if (vtted_ed.dialog == d) on_command(d, pf::loword(wp), pf::hiword(wp));
            return 1;
        case pf::WM_CLOSE:
            if (vtted_ed.dialog == d) close_dialog(d);
            return 1;
        default: return 0;
    }
}

}  // namespace

int vtted_open(pf::Hwnd) {
    if (vtted_ed.dialog) {
        pf::set_active_window(vtted_ed.dialog);
        return 0;
    }
    pf::dialog_box(kVttedDialog, 0, dialog_proc);
    return 1;
}

void vtted_close() {
    if (vtted_ed.dialog) pf::post_message(vtted_ed.dialog, pf::WM_CLOSE, 0, 0);
}

pf::Hwnd vtted_get_hwnd() { return vtted_ed.dialog; }

void vtted_collect() {
    const pf::Hwnd d = vtted_ed.dialog;
    if (!d) return;
    VttRecord& r = vtted_ed.record;
    r = VttRecord{};
    r.kind = std::max(0, edu_get_combo_sel(d, kVttedKind));
    for (const VttedField& f : kVttedFields) r.*f.name = pf::cp949_cut(pf::get_dlg_item_text(d, f.field), kTalkNameMax);
    const int n = std::min(random_count(d), kTalkRandomMax);
    for (int k = 0; k < n; ++k) r.random_talks[static_cast<std::size_t>(k)] = pf::cp949_cut(random_entry(d, k), kTalkNameMax);
    r.random_count = n;
    r.curse_once = pf::is_dlg_button_checked(d, kVttedCurseOnce) ? 1 : 0;
    r.done_once = pf::is_dlg_button_checked(d, kVttedDoneOnce) ? 1 : 0;
    r.script_once = pf::is_dlg_button_checked(d, kVttedScriptOnce) ? 1 : 0;
}

void vtted_show() {
    const pf::Hwnd d = vtted_ed.dialog;
    if (!d) return;
    const VttRecord& r = vtted_ed.record;
    edu_set_combo_sel(d, kVttedKind, r.kind >= 0 && r.kind < 5 ? r.kind : 0);
    enable_item_group(d, r.kind);
    for (const VttedField& f : kVttedFields) edu_set_dlg_text(d, f.field, (r.*f.name).c_str());
    pf::send_dlg_item_message(d, kVttedRandomList, pf::CB_RESETCONTENT, 0, 0);
    for (int k = 0; k < r.random_count && k < kTalkRandomMax; ++k)
        if (!r.random_talks[static_cast<std::size_t>(k)].empty())
            edu_add_combo(d, kVttedRandomList, r.random_talks[static_cast<std::size_t>(k)].c_str());
    pf::check_radio_button(d, kVttedCurseOnce, kVttedCurseAlways, r.curse_once ? kVttedCurseOnce : kVttedCurseAlways);
    pf::check_radio_button(d, kVttedDoneOnce, kVttedDoneAlways, r.done_once ? kVttedDoneOnce : kVttedDoneAlways);
    pf::check_radio_button(d, kVttedScriptOnce, kVttedScriptAlways, r.script_once ? kVttedScriptOnce : kVttedScriptAlways);
}

int vtt_save(pf::Hwnd d) {
    vtted_collect();
    const VttRecord& r = vtted_ed.record;
    const bool empty = r.item_group.empty() && r.first_talk.empty() && r.random_count == 0 && r.curse_talk.empty() &&
                       r.item_cond_item.empty() && r.item_cond_talk.empty() && r.done_cond_talk.empty() &&
                       r.done_cond_reply.empty() && r.script_cond_script.empty() && r.script_cond_talk.empty();
    if (empty) return 0;
    char name[kFileNameBufSize] = {};
    std::memcpy(name, vtted_ed.stem, strnlen(vtted_ed.stem, sizeof vtted_ed.stem - 1));
    if (!edu_choose_save_file(d, name, kVttFilter, "VTT화일 저장", "VTT", talk_folders.talk)) return 0;
    if (!talk_write_vtt(name, r)) {
        msg_show("화일을 열수 없읍니다.");
        return 0;
    }
    edu_get_file_stem(name, vtted_ed.stem);
    return 1;
}

int vtt_load(pf::Hwnd d) {
    char name[kFileNameBufSize] = {};
    std::memcpy(name, vtted_ed.stem, strnlen(vtted_ed.stem, sizeof vtted_ed.stem - 1));
    if (!edu_choose_open_file(d, name, kVttFilter, "VTT화일 선택", "VTT", 0, talk_folders.talk)) return 0;
    VttRecord read;
    if (talk_load_vtt(name, read) != TalkRead::ok) return 0;  // another format was said there
    edu_get_file_stem(name, vtted_ed.stem);
    vtted_ed.record = read;
    vtted_show();
    return 1;
}
