#include "runtime/npcev.h"

#include <array>
#include <cstring>

#include "media/msg.h"
#include "platform/dlg.h"
#include "platform/msg.h"
#include "shell/edu.h"

std::array<NpcEvent, kNpcEventCount> npcev_table;

namespace {

bool in_table(int event) { return event >= 0 && event < kNpcEventCount; }

// The dialog's controls.
enum : int {
    kKeywordEdit = 2091,
    kKeywordPick = 2092,
    kKeywordClear = 2093,
    kItemEdit = 2094,
    kItemPick = 2095,
    kItemClear = 2096,
    kTalkPick = 2097,
    kTalkEdit = 2098,
    kTalkClear = 2099,
};

// A text of the event block: int32 length and bytes; a missing length reads as empty.
bool read_text(media::ByteReader& in, std::size_t max_len, std::string& text) {
    text.clear();
    if (!in.has(4)) return true;
    const std::int32_t n = in.i32();
    if (n <= 0) return n == 0;
    if (static_cast<std::size_t>(n) > max_len) return false;
    const std::uint8_t* p = in.take(static_cast<std::size_t>(n));
    if (!p) return false;
    text.assign(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n));
    return true;
}

void write_text(media::ByteWriter& out, const std::string& text) {
    out.i32(static_cast<std::int32_t>(text.size()));
    out.text(text);
}

// The dialog's record while it runs.
int dialog_event = -1;

void pick_talk_file(pf::Hwnd dlg) {
    std::array<char, kPathBufSize> folder{};
    std::array<char, kFileNameBufSize> chosen{};
    edu_load_dir(folder.data(), "ceve_vtk.dir");
    if (!edu_choose_open_file(dlg, chosen.data(), "대화화일 *.VTT\0*.VTT\0\0", "대화화일 선택", "VTT", 0,
                              folder.data()))
        return;
    edu_save_dir(folder.data(), "ceve_vtk.dir");
    std::array<char, kPathBufSize> relative{};
    // A talk table outside the project folder cannot be stored as a reference.
    if (!edu_make_relative_path(chosen.data(), relative.data(), kPathBufSize) || !relative[0]) {
        msg_beep();
        return;
    }
    pf::set_dlg_item_text(dlg, kTalkEdit, relative.data());
}

// Takes the talk file from its field; a record left without anything is deleted.
void finish(pf::Hwnd dlg) {
    NpcEvent& e = npcev_table[dialog_event];
    e.talk_file = pf::get_dlg_item_text(dlg, kTalkEdit);
    if (e.talk_file.size() > kNpcTextMax) e.talk_file.clear();
    if (e.revisit_keyword.empty() && e.item_file.empty() && e.talk_file.empty()) {
        npcev_delete(dialog_event);
        dialog_event = -1;
    }
    pf::end_dialog(dlg, 1);
}

std::intptr_t dialog_proc(pf::Hwnd dlg, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    switch (msg) {
    case pf::WM_INITDIALOG: {
        const NpcEvent& e = npcev_table[dialog_event];
        pf::set_dlg_item_text(dlg, kKeywordEdit, e.revisit_keyword);
        pf::set_dlg_item_text(dlg, kItemEdit, e.item_file);
        pf::set_dlg_item_text(dlg, kTalkEdit, e.talk_file);
        for (int id : {kKeywordPick, kKeywordClear, kItemPick, kItemClear}) edu_enable_dlg_item(dlg, id, 0);
        return 1;
    }
    case pf::WM_COMMAND:
        switch (pf::loword(wp)) {
        case kTalkPick: pick_talk_file(dlg); return 1;
        case kTalkClear: pf::set_dlg_item_text(dlg, kTalkEdit, ""); return 1;
        case pf::IDOK:
        case pf::IDCANCEL: finish(dlg); return 1;
        default: return 0;
        }
    case pf::WM_CLOSE: finish(dlg); return 1;
    default: return 0;
    }
}

}  // namespace

void npcev_init() { npcev_table.fill(NpcEvent{}); }

void npcev_clear_all() {
    for (NpcEvent& e : npcev_table)
        if (e.used) e = NpcEvent{};
}

void npcev_delete(int event) {
    if (in_table(event) && npcev_table[event].used) npcev_table[event] = NpcEvent{};
}

void npcev_blank(int event) {
    if (in_table(event)) npcev_table[event] = NpcEvent{};
}

int npcev_find_free() {
    for (int i = 0; i < kNpcEventCount; ++i)
        if (!npcev_table[i].used) return i;
    return -1;
}

const char* npcev_get_revisit_keyword(int event) {
    if (!in_table(event) || npcev_table[event].revisit_keyword.empty()) return nullptr;
    return npcev_table[event].revisit_keyword.c_str();
}

const char* npcev_get_talk_file(int event) {
    if (!in_table(event) || !npcev_table[event].used || npcev_table[event].talk_file.empty()) return nullptr;
    return npcev_table[event].talk_file.c_str();
}

void npcev_write(media::ByteWriter& out, int event) {
    out.i32(event);
    if (event < 0) return;
    const NpcEvent e = in_table(event) ? npcev_table[event] : NpcEvent{};
    write_text(out, e.revisit_keyword);
    write_text(out, e.item_file);
    write_text(out, e.talk_file);
}

int npcev_read(media::ByteReader& in, int* event) {
    const std::int32_t index = in.i32();
    if (!in.ok()) return 0;
    if (index < 0) {
        *event = index;
        return 1;
    }
    if (index >= kNpcEventCount) return 0;
    NpcEvent e;
    if (!read_text(in, kNpcTextMax, e.revisit_keyword) || !read_text(in, kNpcItemFileMax, e.item_file) ||
        !read_text(in, kNpcTextMax, e.talk_file))
        return 0;
    e.used = 1;
    npcev_table[index] = std::move(e);
    *event = index;
    return 1;
}

void npcev_dialog_open(pf::Hwnd owner, int* event) {
    int index = in_table(*event) ? *event : -1;
    if (index < 0) index = npcev_find_free();
    if (index < 0) {
        msg_beep();
        return;
    }
    if (!npcev_table[index].used) {
        npcev_table[index] = NpcEvent{};
        npcev_table[index].used = 1;
    }
    std::array<char, kPathBufSize> char_folder{};
    edu_load_dir(char_folder.data(), "CharEnt.dir");
    dialog_event = index;
    pf::dialog_box(kNpcEventDialog, owner, &dialog_proc);
    edu_save_dir(char_folder.data(), "CharEnt.dir");
    // A dialog that could not run leaves a new record empty: it goes again.
    const NpcEvent& e = npcev_table[index];
    if (dialog_event >= 0 && e.revisit_keyword.empty() && e.item_file.empty() && e.talk_file.empty()) {
        npcev_delete(index);
        dialog_event = -1;
    }
    *event = dialog_event;
    dialog_event = -1;
}
