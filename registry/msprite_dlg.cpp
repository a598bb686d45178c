#include "registry/msprite_dlg.h"

#include <memory>

#include "media/dlgi.h"
#include "media/msg.h"
#include "platform/dlg.h"
#include "platform/msg.h"
#include "platform/wnd.h"
#include "registry/magicreg_dlg.h"
#include "registry/regdlg.h"
#include "runtime/mabep.h"
#include "shell/ret.h"
#include "shell/toolbar.h"

namespace {

constexpr int kPageStep = 5;
constexpr const char* kSavedText = "저장완료";

// The open dialog: its window, its own copy of the spells (for their names), the
// attribute shown and the page position.
struct Dialog {
    pf::Hwnd window = pf::kNoWindow;
    std::unique_ptr<MagicBook> book;
    int attribute = 0;
    int position = 1;
    bool sprites_refused = false;
};
Dialog dlg_state;

int slot_of_row(int r) { return dlg_state.position - 1 + r; }

const MagicDef& spell_of_row(int r) {
    return dlg_state.book->spells[dlg_state.attribute][static_cast<std::size_t>(slot_of_row(r))];
}

std::string& sprite_of_row(int r) { return msprite_table()[dlg_state.attribute][static_cast<std::size_t>(slot_of_row(r))]; }

void show_page(pf::Hwnd dlg) {
    for (int r = 0; r < kMspriteRows; ++r) {
        dlgi_set_int(dlg, magic_list_number_id(r), dlg_state.position + r);
        dlgi_set_text(dlg, magic_list_name_id(r), spell_of_row(r).name.c_str());
        dlgi_set_text(dlg, msprite_path_id(r), sprite_of_row(r).c_str());
    }
    pf::set_scroll_pos(pf::get_dlg_item(dlg, kMagicScrollBar), pf::SB_CTL, dlg_state.position, true);
}

void on_init(pf::Hwnd dlg) {
    toolbar_check_bar2(1, kMspriteToolbarButton);
    dlg_state = Dialog{};
    dlg_state.book = std::make_unique<MagicBook>();
    magic_fill_attribute_list(dlg);
    const pf::Hwnd bar = pf::get_dlg_item(dlg, kMagicScrollBar);
    pf::set_scroll_range(bar, pf::SB_CTL, 1, kMspriteScrollMax, false);
    pf::set_scroll_pos(bar, pf::SB_CTL, 1, true);
    mabep_read_file(dlg_state.book.get());
    msprite_clear();
    dlg_state.sprites_refused = msprite_load() == RegRead::refused;
    show_page(dlg);
    dlg_state.window = dlg;
    ret_load(dlg, kMspritePlacementFile, nullptr);
    if (dlg_state.sprites_refused) regdlg_say_unreadable(kMagicSpriteFileName);
}

void on_choose(pf::Hwnd dlg, int r) {
    if (spell_of_row(r).name.empty()) return;
    std::string path;
    if (!regdlg_choose_sprite(dlg, &path, MAGIC_SPRITE_PATH_MAX)) return;
    sprite_of_row(r) = path;
    show_page(dlg);
}

void on_save() {
    if (dlg_state.sprites_refused) {
        regdlg_say_kept(kMagicSpriteFileName);
        return;
    }
    if (msprite_save()) msg_show(kSavedText);
    else regdlg_say_not_written(kMagicSpriteFileName);
}

void on_close(pf::Hwnd dlg) {
    if (!dlg_state.window) return;  // closing already
    toolbar_check_bar2(0, kMspriteToolbarButton);
    ret_save(dlg, kMspritePlacementFile, nullptr);
    dlg_state = Dialog{};
    pf::end_dialog(dlg, 1);
}

void on_command(pf::Hwnd dlg, int id, int code) {
    if (id == kMagicOkButton) {
        on_close(dlg);
    } else if (id == kMagicSaveButton) {
        on_save();
    } else if (id == kMagicAttrList && code == pf::CBN_SELCHANGE) {
        const int a = dlgi_combo_get_sel(dlg, kMagicAttrList);
        if (a >= 0 && a < MAGIC_ATTR_COUNT) dlg_state.attribute = a;
        show_page(dlg);
    } else {
        for (int r = 0; r < kMspriteRows; ++r) {
            if (id == msprite_choose_id(r)) on_choose(dlg, r);
            if (id == msprite_clear_id(r)) {
                sprite_of_row(r).clear();
                show_page(dlg);
            }
        }
    }
}

std::intptr_t dialog_proc(pf::Hwnd dlg, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    switch (msg) {
        case pf::WM_INITDIALOG: on_init(dlg); return 1;
        case pf::WM_VSCROLL: {
            if (!dlg_state.window) return 1;
            const int p = regdlg_scroll_target(wp, dlg_state.position, 1, kMspriteScrollMax, kPageStep, true);
            if (p > 0) dlg_state.position = p;
            show_page(dlg);
            return 1;
        }
        case pf::WM_COMMAND:
            if (dlg_state.window) on_command(dlg, pf::loword(wp), pf::hiword(wp));
            return 1;
        case pf::WM_CLOSE: on_close(dlg); return 1;
        default: return 0;
    }
}

}  // namespace

int msprite_path_id(int r) { return r >= 0 && r < kMspriteRows ? 2219 + 3 * r : 0; }
int msprite_choose_id(int r) { return r >= 0 && r < kMspriteRows ? 2220 + 3 * r : 0; }
int msprite_clear_id(int r) { return r >= 0 && r < kMspriteRows ? 2221 + 3 * r : 0; }

void msprite_open(pf::Hwnd) {
    if (dlg_state.window) return;
    pf::dialog_box(kMspriteDialogId, pf::kNoWindow, dialog_proc);
}

void msprite_close() {
    if (dlg_state.window) pf::post_message(dlg_state.window, pf::WM_CLOSE, 0, 0);
}

pf::Hwnd msprite_get_hwnd() { return dlg_state.window; }
