// The object-event script editor's dialog 310.
#include "storyedit/oesed.h"

#include <cstring>

#include "media/msg.h"
#include "platform/dlg.h"
#include "platform/wnd.h"
#include "shell/app_dispatch.h"
#include "shell/edu.h"
#include "shell/ret.h"
#include "shell/toolbar.h"

ObjectEventEditor oesed_ed;

namespace {

constexpr const char* kRetFile = "oes_scr.ret";
constexpr int kTextBuf = static_cast<int>(kOesTextMax) + 1;
constexpr std::array<int, 3> kKeywordIds{kOesedKeyword1, kOesedKeyword2, kOesedKeyword3};

bool valid(int e) { return e >= 1 && e <= kScrObjectEvents; }
OesEntry& entry(int e) { return oesed_ed.entries[static_cast<std::size_t>(e - 1)]; }

void show_entry(pf::Hwnd d, int e) {
    if (!valid(e)) return;
    for (std::size_t k = 0; k < kKeywordIds.size(); ++k) edu_set_dlg_text(d, kKeywordIds[k], entry(e).keywords[k].c_str());
    edu_set_dlg_text(d, kOesedScript, entry(e).script.c_str());
}

void store_entry(pf::Hwnd d, int e) {
    if (!valid(e)) return;
    char text[kTextBuf] = {};
    for (std::size_t k = 0; k < kKeywordIds.size(); ++k) {
        edu_get_dlg_text(d, kKeywordIds[k], text, kTextBuf);
        entry(e).keywords[k] = text;
    }
    edu_get_dlg_text(d, kOesedScript, text, kTextBuf);
    entry(e).script = text;
}

// The number field changed: the shown entry is stored before another is shown; a number
// outside 1..20 is put back into it (which brings this notification back).
void on_number(pf::Hwnd d) {
    const int v = edu_get_dlg_int(d, kOesedNumber);
    if (v != oesed_ed.current) {
        store_entry(d, oesed_ed.current);
        oesed_ed.current = v;
        show_entry(d, v);
    }
    if (v < 1) edu_set_dlg_int(d, kOesedNumber, 1);
    else if (v > kScrObjectEvents) edu_set_dlg_int(d, kOesedNumber, kScrObjectEvents);
}

void pick_script(pf::Hwnd d) {
    char chosen[kFileNameBufSize] = {};
    if (!edu_choose_open_file(d, chosen, "스크립터 화일 *.SCR\0*.scr\0", "스크립터 화일 로드", "SCR", 0, oesed_ed.folder))
        return;
    char relative[kFileNameBufSize] = {};
    if (!edu_make_relative_path(chosen, relative, sizeof relative) || std::strlen(relative) > kOesTextMax) {
        msg_beep();  // outside the project, or longer than the field
        return;
    }
    edu_set_dlg_text(d, kOesedScript, relative);
}

void init_dialog(pf::Hwnd d) {
    toolbar_check_bar1(1, kBtnEventScript);
    oesed_ed.dialog = d;
    oesed_ed.current = 1;
    pf::send_dlg_item_message(d, kOesedSpin, pf::UDM_SETRANGE, 0, pf::make_lparam(kScrObjectEvents, 1));
    edu_set_dlg_int(d, kOesedNumber, 1);
    oes_read();
    show_entry(d, 1);
    std::memset(oesed_ed.folder, 0, sizeof oesed_ed.folder);
    ret_load(d, kRetFile, oesed_ed.folder);
}

void close_dialog(pf::Hwnd d) {
    toolbar_check_bar1(0, kBtnEventScript);
    oesed_ed.dialog = 0;
    ret_save(d, kRetFile, oesed_ed.folder);
    pf::end_dialog(d, 0);
}

std::intptr_t dialog_proc(pf::Hwnd d, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    switch (msg) {
        case pf::WM_INITDIALOG:
            init_dialog(d);
            return 1;
        case pf::WM_COMMAND:
            if (oesed_ed.dialog != d) return 1;
            switch (pf::loword(wp)) {
                case kOesedNumber: on_number(d); break;
                case kOesedPickScript: pick_script(d); break;
                case kOesedClearScript: edu_set_dlg_text(d, kOesedScript, ""); break;
                case kOesedSave: oes_write(d); break;
                case kOesedOk: close_dialog(d); break;
                default: break;
            }
            return 1;
        case pf::WM_CLOSE:
            if (oesed_ed.dialog == d) close_dialog(d);
            return 1;
        default:
            return 0;
    }
}

}  // namespace

void oesed_open() {
    if (oesed_ed.dialog) {
        pf::set_active_window(oesed_ed.dialog);
        return;
    }
    pf::dialog_box(kOesedDialog, 0, dialog_proc);
}

pf::Hwnd oesed_get_hwnd() { return oesed_ed.dialog; }

void oesed_close() {
    if (oesed_ed.dialog) pf::post_message(oesed_ed.dialog, pf::WM_CLOSE, 0, 0);
}

int oes_read() { return scr_oes_read_file(kOesFile, &oesed_ed.entries); }

int oes_write(pf::Hwnd dialog) {
    if (dialog) store_entry(dialog, oesed_ed.current);
    if (scr_oes_write_file(kOesFile, oesed_ed.entries)) return 1;
    msg_show("화일을 열수 없읍니다.");
    return 0;
}
