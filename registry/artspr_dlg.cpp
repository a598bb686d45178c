#include "registry/artspr_dlg.h"

#include <string>
#include <vector>

#include "media/dlgi.h"
#include "media/msg.h"
#include "platform/dlg.h"
#include "platform/msg.h"
#include "platform/wnd.h"
#include "registry/regdlg.h"
#include "registry/skillreg_dlg.h"
#include "runtime/artdata.h"
#include "shell/ret.h"
#include "shell/toolbar.h"

namespace {

constexpr int kPageStep = 10;
constexpr const char* kSavedText = "저장완료";

// The open dialog: its window, its own copy of the skills (for their names), the count
// artdata had and the page position.
struct Dialog {
    pf::Hwnd window = pf::kNoWindow;
    std::vector<SkillDef> skills;
    int count = 1;
    int position = 0;
    bool sprites_refused = false;
};
Dialog st;

std::size_t index_of_row(int r) { return static_cast<std::size_t>(st.position + r); }

const std::string& skill_name(int r) {
    static const std::string none;
    const std::size_t i = index_of_row(r);
    return i < st.skills.size() ? st.skills[i].name : none;
}

void show_rows(pf::Hwnd dlg) {
    const SkillSprites& table = skill_sprite_table();
    for (int r = 0; r < kArtsprRows; ++r) {
        const std::string& sprite = table.skill[index_of_row(r)];
        dlgi_set_int(dlg, skill_list_number_id(r), st.position + r + 1);
        dlgi_set_text(dlg, artspr_name_id(r), skill_name(r).c_str());
        dlgi_set_text(dlg, artspr_path_id(r), sprite.c_str());
        dlgi_enable(dlg, artspr_choose_id(r), !skill_name(r).empty());
        dlgi_enable(dlg, artspr_clear_id(r), !sprite.empty());
    }
    dlgi_set_text(dlg, kArtsprBasicPath, table.basic.c_str());
    dlgi_enable(dlg, kArtsprBasicClear, !table.basic.empty());
    pf::set_scroll_pos(pf::get_dlg_item(dlg, kSkillScrollBar), pf::SB_CTL, st.position, true);
}

void on_init(pf::Hwnd dlg) {
    toolbar_check_bar2(1, kArtsprToolbarButton);
    ret_load(dlg, kArtsprPlacementFile, nullptr);
    st = Dialog{};
    st.window = dlg;
    st.count = artdata_read(kArtdataFileName, &st.skills) == RegRead::ok ? static_cast<int>(st.skills.size()) : 1;
    skill_sprite_table() = SkillSprites{};
    st.sprites_refused = artspr_read(kArtsprFileName, &skill_sprite_table()) == RegRead::refused;
    const pf::Hwnd bar = pf::get_dlg_item(dlg, kSkillScrollBar);
    pf::set_scroll_range(bar, pf::SB_CTL, 0, ARTDATA_MAX - 1, false);
    pf::set_scroll_page(bar, pf::SB_CTL, kArtsprRows, false);
    show_rows(dlg);
    if (st.sprites_refused) regdlg_say_unreadable(kArtsprFileName);
}

void choose(pf::Hwnd dlg, std::string* sprite) {
    std::string path;
    if (regdlg_choose_sprite(dlg, &path, ARTDATA_TEXT_MAX)) *sprite = path;
}

void on_save() {
    if (st.sprites_refused) regdlg_say_kept(kArtsprFileName);
    else if (artspr_write(kArtsprFileName, skill_sprite_table(), st.count)) msg_show(kSavedText);
    else regdlg_say_not_written(kArtsprFileName);
}

void end_dialog(pf::Hwnd dlg, bool keep_placement) {
    if (!st.window) return;  // ending already
    toolbar_check_bar2(0, kArtsprToolbarButton);
    if (keep_placement) ret_save(dlg, kArtsprPlacementFile, nullptr);
    st = Dialog{};
    pf::end_dialog(dlg, 1);
}

// A button of row r; false when id is none of them.
bool press_row_button(pf::Hwnd dlg, int r, int id) {
    std::string& sprite = skill_sprite_table().skill[index_of_row(r)];
    if (id == artspr_choose_id(r) && !skill_name(r).empty()) choose(dlg, &sprite);
    else if (id == artspr_clear_id(r)) sprite.clear();
    else return false;
    return true;
}

void on_command(pf::Hwnd dlg, int id) {
    if (id == kArtsprSaveButton) return on_save();
    if (id == kArtsprOkButton) return end_dialog(dlg, false);
    if (id == kArtsprBasicChoose) choose(dlg, &skill_sprite_table().basic);
    else if (id == kArtsprBasicClear) skill_sprite_table().basic.clear();
    else {
        bool pressed = false;
        for (int r = 0; r < kArtsprRows && !pressed; ++r) pressed = press_row_button(dlg, r, id);
        if (!pressed) return;
    }
    show_rows(dlg);
}

std::intptr_t dialog_proc(pf::Hwnd dlg, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    switch (msg) {
        case pf::WM_INITDIALOG: on_init(dlg); return 1;
        case pf::WM_VSCROLL:
            if (st.window) {
                const int p = regdlg_scroll_target(wp, st.position, 0, kSkillListScrollLast, kPageStep, true);
                if (p >= 0) st.position = p;
                show_rows(dlg);
            }
            return 1;
        case pf::WM_COMMAND:
            if (st.window && pf::hiword(wp) == pf::BN_CLICKED) on_command(dlg, pf::loword(wp));
            return 1;
        case pf::WM_CLOSE: end_dialog(dlg, true); return 1;
        default: return 0;
    }
}

int row_base(int r) { return r == 0 ? 1104 : 1111 + 4 * (r - 1); }
bool valid_row(int r) { return r >= 0 && r < kArtsprRows; }

}  // namespace

int artspr_name_id(int r) { return valid_row(r) ? row_base(r) : 0; }
int artspr_path_id(int r) { return valid_row(r) ? row_base(r) + 1 : 0; }
int artspr_choose_id(int r) { return valid_row(r) ? row_base(r) + 2 : 0; }
int artspr_clear_id(int r) { return valid_row(r) ? 1021 + r : 0; }

void artspr_open(std::uintptr_t) {
    if (st.window) return;
    pf::dialog_box(kArtsprDialogId, pf::kNoWindow, dialog_proc);
}

void artspr_close() {
    if (st.window) pf::post_message(st.window, pf::WM_CLOSE, 0, 0);
}

pf::Hwnd artspr_get_hwnd() { return st.window; }
