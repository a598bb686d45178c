#include "assetedit/ckey.h"

#include <cstring>

#include "assetedit/ckw.h"
#include "media/dlgi.h"
#include "media/kbd.h"
#include "platform/cp949.h"
#include "platform/dlg.h"
#include "platform/wnd.h"
#include "registry/regdlg.h"
#include "runtime/regfile.h"
#include "shell/le_io.h"
#include "shell/ret.h"
#include "shell/toolbar.h"

namespace {

constexpr int kPageStep = 5;
constexpr int kStoredKeywordMax = 51;  // the 52-byte field of an entry
constexpr int kPickedMax = 49;

struct State {
    CommonKeywordTable table;
    pf::Hwnd dialog = pf::kNoWindow;
    int first = 1;
    pf::Hwnd picker = pf::kNoWindow;
    int picker_first = 1;
    bool picker_moved = false;
    int mode = 1;
    std::string picked;
};
State st;

CommonKeyword& entry_of(int first, int i) { return st.table[static_cast<std::size_t>(first + i - 1)]; }

std::string combo_text(pf::Hwnd dlg, int id) {
    std::array<char, 32> name{};
    dlgi_get_text(dlg, id, name.data(), static_cast<int>(name.size()));
    return name.data();
}

void store_rows(pf::Hwnd dlg) {
    for (int i = 0; i < kCkeyVisible; ++i) {
        CommonKeyword& e = entry_of(st.first, i);
        e.key = kbd_code_by_name(combo_text(dlg, ckey_key_id(i)).c_str());
        e.ctrl_key = kbd_code_by_name(combo_text(dlg, ckey_ctrl_key_id(i)).c_str());
        std::array<char, kCkeyKeywordMax + 1> word{};
        dlgi_get_text(dlg, ckey_keyword_id(i), word.data(), static_cast<int>(word.size()));
        e.keyword = pf::cp949_upper(word.data());
    }
}

void show_rows(pf::Hwnd dlg) {
    for (int i = 0; i < kCkeyVisible; ++i) {
        const CommonKeyword& e = entry_of(st.first, i);
        const bool fixed = st.first + i - 1 < kCkeyFixed;
        dlgi_set_int(dlg, ckey_number_id(i), st.first + i);
        dlgi_set_text(dlg, ckey_keyword_id(i), e.keyword.c_str());
        kbd_set_item_name(dlg, ckey_key_id(i), e.key);
        kbd_set_item_name(dlg, ckey_ctrl_key_id(i), e.ctrl_key);
        for (int id : {ckey_keyword_id(i), ckey_key_id(i), ckey_ctrl_key_id(i)}) dlgi_enable(dlg, id, fixed ? 0 : 1);
    }
    pf::set_scroll_pos(pf::get_dlg_item(dlg, kCkeyScrollBar), pf::SB_CTL, st.first, true);
}

std::intptr_t dialog_proc(pf::Hwnd dlg, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    switch (msg) {
        case pf::WM_INITDIALOG:
            toolbar_check_bar2(1, kCkeyToolbarButton);
            st.dialog = dlg;
            st.first = 1;
            comkey_read();
            for (int i = 0; i < kCkeyVisible; ++i) {
                kbd_fill_combo(dlg, ckey_key_id(i));
                kbd_fill_combo(dlg, ckey_ctrl_key_id(i));
            }
            pf::set_scroll_range(pf::get_dlg_item(dlg, kCkeyScrollBar), pf::SB_CTL, 1, kCkeyFirstLast, false);
            show_rows(dlg);
            ret_load(dlg, kCkeyPlacementFile, nullptr);
            return 1;
        case pf::WM_VSCROLL: {
            store_rows(dlg);
            const int p = regdlg_scroll_target(wp, st.first, 1, kCkeyFirstLast, kPageStep, true);
            if (p > 0) st.first = p;
            show_rows(dlg);
            return 1;
        }
        case pf::WM_COMMAND:
            if (pf::loword(wp) == kCkeyOk) pf::send_message(dlg, pf::WM_CLOSE, 0, 0);
            return 1;
        case pf::WM_CLOSE:
            toolbar_check_bar2(0, kCkeyToolbarButton);
            store_rows(dlg);
            comkey_write();
            ret_save(dlg, kCkeyPlacementFile, nullptr);
            st.dialog = pf::kNoWindow;
            pf::end_dialog(dlg, 1);
            return 1;
        default: return 0;
    }
}

void show_picker_rows(pf::Hwnd dlg) {
    for (int i = 0; i < kCkeyVisible; ++i) {
        const CommonKeyword& e = entry_of(st.picker_first, i);
        if (st.picker_moved) dlgi_set_int(dlg, ckey_pick_number_id(i), st.picker_first + i);
        dlgi_set_text(dlg, ckey_pick_keyword_id(i), e.keyword.c_str());
        kbd_set_item_name(dlg, ckey_pick_key_id(i), e.key);
        kbd_set_item_name(dlg, ckey_pick_ctrl_key_id(i), e.ctrl_key);
    }
    pf::set_scroll_pos(pf::get_dlg_item(dlg, kCkeyPickerScrollBar), pf::SB_CTL, st.picker_first, true);
}

void pick_entry(pf::Hwnd dlg, int i) {
    const CommonKeyword& e = entry_of(st.picker_first, i);
    if (st.mode == 0) chared_take_common_keyword(e.keyword.c_str(), e.key, e.ctrl_key);
    st.picked = e.keyword.substr(0, kPickedMax);
    pf::send_message(dlg, pf::WM_CLOSE, 0, 0);
}

std::intptr_t picker_proc(pf::Hwnd dlg, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    switch (msg) {
        case pf::WM_INITDIALOG:
            st.picker = dlg;
            st.picked.clear();
            st.picker_first = 1;
            st.picker_moved = false;
            comkey_read();
            pf::set_scroll_range(pf::get_dlg_item(dlg, kCkeyPickerScrollBar), pf::SB_CTL, 1, kCkeyFirstLast, false);
            show_picker_rows(dlg);
            ret_load(dlg, kCkeyPickerPlacementFile, nullptr);
            return 1;
        case pf::WM_VSCROLL: {
            const int p = regdlg_scroll_target(wp, st.picker_first, 1, kCkeyFirstLast, kPageStep, true);
            if (p > 0) st.picker_first = p;
            st.picker_moved = true;
            show_picker_rows(dlg);
            return 1;
        }
        case pf::WM_COMMAND:
            for (int i = 0; i < kCkeyVisible; ++i)
                if (pf::loword(wp) == ckey_pick_number_id(i)) pick_entry(dlg, i);
            return 1;
        case pf::WM_ACTIVATE:
            if (pf::loword(wp) == pf::WA_INACTIVE && st.picker) pf::post_message(dlg, pf::WM_CLOSE, 0, 0);
            return 0;
        case pf::WM_CLOSE:
            if (!st.picker) return 1;
            ret_save(dlg, kCkeyPickerPlacementFile, nullptr);
            st.picker = pf::kNoWindow;
            pf::end_dialog(dlg, 1);
            return 1;
        default: return 0;
    }
}

}  // namespace

CommonKeywordTable& comkey_table() { return st.table; }

std::string comkey_file_bytes(const CommonKeywordTable& table) {
    std::string out = kCkeyMagic;
    for (const CommonKeyword& e : table) {
        le_put_str(out, e.keyword);
        le_put_i32(out, e.key);
        le_put_i32(out, e.ctrl_key);
    }
    return out;
}

int comkey_read() {
    st.table = CommonKeywordTable{};
    std::string bytes;
    const std::size_t magic = std::strlen(kCkeyMagic);
    if (regfile_load(kCkeyFileName, &bytes) != RegRead::ok || bytes.compare(0, magic, kCkeyMagic) != 0) return 0;
    media::ByteReader r = regfile_reader(bytes);
    r.skip(magic);
    CommonKeywordTable read;
    for (CommonKeyword& e : read) {
        regfile_read_str(r, 0, kStoredKeywordMax, &e.keyword);
        e.key = r.i32();
        e.ctrl_key = r.i32();
    }
    if (!r.ok()) return 0;
    st.table = read;
    return 1;
}

int comkey_write() { return regfile_write(kCkeyFileName, comkey_file_bytes(st.table)) ? 1 : 0; }

int ckey_open() {
    if (st.dialog) return 0;
    pf::dialog_box(kCkeyDialogId, pf::kNoWindow, dialog_proc);
    return 1;
}

void ckey_close() {
    if (st.dialog) pf::post_message(st.dialog, pf::WM_CLOSE, 0, 0);
}

pf::Hwnd ckey_get_hwnd() { return st.dialog; }

int ckey_pick(int mode) {
    if (st.picker) return 1;
    st.mode = mode;
    pf::dialog_box(kCkeyPickerId, pf::kNoWindow, picker_proc);
    return 1;
}

const char* ckey_get_picked() { return st.picked.c_str(); }
