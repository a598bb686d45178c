#include "storyedit/gmenued.h"

#include <cstring>
#include <string>

#include "media/msg.h"
#include "platform/dlg.h"
#include "platform/file.h"
#include "platform/wnd.h"
#include "shell/app_dispatch.h"
#include "shell/edu.h"
#include "shell/pbox.h"
#include "shell/ret.h"
#include "shell/toolbar.h"

GameMenuEditor gmenued_ed;

namespace {

constexpr const char* kRetFile = "gamemenu.ret";

std::string& slot_name(int k) {
    return k < GMN_SPRITES ? gmenued_ed.files.sprites[static_cast<std::size_t>(k)]
                           : gmenued_ed.files.menus[static_cast<std::size_t>(k - GMN_SPRITES)];
}

void show_slot(int k) {
    if (gmenued_ed.dialog) edu_set_dlg_text(gmenued_ed.dialog, kGmenuedSlots[static_cast<std::size_t>(k)].field, slot_name(k).c_str());
}

void init_dialog(pf::Hwnd d) {
    toolbar_check_bar1(1, kBtnGameMenu);
    gmenued_ed.files = GmenuFiles{};
    gmn_read(kGmnPath, gmenued_ed.files);  // a missing or foreign file leaves them empty
    gmenued_ed.dialog = d;
    for (int k = 0; k < GMENUED_SLOTS; ++k) show_slot(k);
    std::memset(gmenued_ed.folder, 0, sizeof gmenued_ed.folder);
    ret_load(d, kRetFile, gmenued_ed.folder);
}

void close_dialog(pf::Hwnd d) {
    toolbar_check_bar1(0, kBtnGameMenu);
    ret_save(d, kRetFile, gmenued_ed.folder);
    gmenued_ed.dialog = 0;
    gmenued_write();
    pf::end_dialog(d, 0);
}

// The slot whose choose (or, with clear, clear) button has this id; -1 for none.
int slot_of(int id, bool clear) {
    for (int k = 0; k < GMENUED_SLOTS; ++k) {
        const GmenuedSlotIds& s = kGmenuedSlots[static_cast<std::size_t>(k)];
        if ((clear ? s.clear : s.choose) == id) return k;
    }
    return -1;
}

std::intptr_t dialog_proc(pf::Hwnd d, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    switch (msg) {
        case pf::WM_INITDIALOG:
            init_dialog(d);
            return 1;
        case pf::WM_COMMAND: {
            if (gmenued_ed.dialog != d) return 1;
            const int id = pf::loword(wp);
            if (id == kGmenuedOk) close_dialog(d);
            else if (const int k = slot_of(id, false); k >= 0) gmenued_choose(k);
            else if (const int c = slot_of(id, true); c >= 0) gmenued_clear(c);
            return 1;
        }
        case pf::WM_CLOSE:
            if (gmenued_ed.dialog == d) close_dialog(d);
            return 1;
        default:
            return 0;
    }
}

}  // namespace

int gmenued_open(pf::Hwnd) {
    if (gmenued_ed.dialog) {
        pf::set_active_window(gmenued_ed.dialog);
        return 0;
    }
    pf::dialog_box(kGmenuedDialog, 0, dialog_proc);
    return 1;
}

void gmenued_close() {
    if (gmenued_ed.dialog) pf::post_message(gmenued_ed.dialog, pf::WM_CLOSE, 0, 0);
}

pf::Hwnd gmenued_get_hwnd() { return gmenued_ed.dialog; }

int gmenued_choose(int k) {
    if (k < 0 || k >= GMENUED_SLOTS) return 0;
    const bool sprite = k < GMN_SPRITES;
    char name[kFileNameBufSize] = {};
    if (!pbox_open(gmenued_ed.dialog, name, sprite ? "선택 스프라이트 *.SSP\0*.ssp\0" : "메뉴화일 *.MNU\0*.mnu\0",
                   sprite ? "선택 스프라이트 선택" : "메뉴화일 선택", sprite ? "SSP" : "MNU", gmenued_ed.folder,
                   sprite ? kPreviewSsp : kPreviewMnu))
        return 0;
    char relative[kFileNameBufSize] = {};
    if (!edu_make_relative_path(name, relative, sizeof relative) || std::strlen(relative) > GMN_MAX_NAME) {
        msg_beep();
        return 0;
    }
    slot_name(k) = relative;
    show_slot(k);
    return 1;
}

void gmenued_clear(int k) {
    if (k < 0 || k >= GMENUED_SLOTS) return;
    slot_name(k).clear();
    show_slot(k);
}

int gmenued_write() {
    if (!pf::file_is_folder("GMENU")) pf::file_create_folder("GMENU");
    if (gmn_write(kGmnPath, gmenued_ed.files)) return 1;
    msg_show("화일을 열수 없읍니다.");
    return 0;
}
