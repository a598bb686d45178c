#include "registry/skillreg_dlg.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "battle/skill.h"
#include "media/dlgi.h"
#include "platform/cp949.h"
#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/msg.h"
#include "platform/msgbox.h"
#include "platform/wnd.h"
#include "registry/regdlg.h"
#include "registry/registry.h"
#include "runtime/artdata.h"
#include "shell/ret.h"
#include "shell/toolbar.h"

namespace {

constexpr std::array<int, kSkillregRows> kKiIds = {1018, 1020, 1019};
constexpr std::array<int, kSkillPickerRows> kListNumberIds = {1090, 1091, 1092, 1094, 1095,
                                                              1096, 1097, 1098, 1099, 1100};
constexpr int kAmountBase = 1200, kAbilityBase = 1220, kAbilityPickBase = 1240, kAbilityClearBase = 1260,
              kWeaponBase = 1280, kWeaponPickBase = 1284, kTargetBase = 1290;
constexpr int kPageStep = 3, kPickerPageStep = 10;
constexpr const char* kEnemyText = "적군";
constexpr const char* kOwnSideText = "아군";

// The open registry: its window, its own 100 rows, the page position and the pickers it
// was given.
struct Registry {
    pf::Hwnd window = pf::kNoWindow;
    std::vector<SkillDef> rows = std::vector<SkillDef>(ARTDATA_MAX);
    int position = 0;
    bool unlocked = false;
    bool showing = false;  // the rows are being shown: their edits' changes are not typing
    RegPickOp pick_ability = nullptr;
    RegPickedOp picked_ability = nullptr;
    RegPickOp pick_kind = nullptr;
    RegPickedOp picked_kind = nullptr;
};
Registry reg;

SkillDef& skill_of_row(int r) { return reg.rows[static_cast<std::size_t>(reg.position + r)]; }

std::string edit_text(pf::Hwnd dlg, int id) {
    std::array<char, ARTDATA_TEXT_BYTES> text{};
    dlgi_get_text(dlg, id, text.data(), static_cast<int>(text.size()));
    return text.data();
}

void show_count(pf::Hwnd dlg) {
    const auto named = std::count_if(reg.rows.begin(), reg.rows.end(), [](const SkillDef& s) { return !s.name.empty(); });
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), "현재 등록된 기술 수 : %d/%d", static_cast<int>(named), ARTDATA_MAX);
    dlgi_set_text(dlg, kSkillregCountText, text.data());
}

void show_targets(pf::Hwnd dlg, int r, const SkillDef& s) {
    const int enemy = skillreg_target_id(r, SkillTargetBox::enemy);
    const int one = skillreg_target_id(r, SkillTargetBox::one);
    const int whole = skillreg_target_id(r, SkillTargetBox::whole);
    const bool all = s.allTargets == 1;
    dlgi_set_check(dlg, skillreg_target_id(r, SkillTargetBox::everyone), all);
    dlgi_set_check(dlg, enemy, !all && s.enemy == 1);
    dlgi_set_text(dlg, enemy, s.enemy == 1 ? kEnemyText : kOwnSideText);
    dlgi_set_check(dlg, one, !all && s.oneTarget == 1);
    dlgi_set_check(dlg, whole, !all && s.oneTarget != 1);
    for (int id : {enemy, one, whole}) dlgi_enable(dlg, id, !all);
}

void show_rows(pf::Hwnd dlg) {
    reg.showing = true;
    for (int r = 0; r < kSkillregRows; ++r) {
        const SkillDef& s = skill_of_row(r);
        dlgi_set_int(dlg, skillreg_number_id(r), reg.position + r + 1);
        dlgi_set_text(dlg, skillreg_name_id(r), s.name.c_str());
        dlgi_set_int(dlg, skillreg_ki_id(r), s.kiCost);
        for (int e = 0; e < 4; ++e) {
            dlgi_set_int(dlg, skillreg_amount_id(r, e), s.amount[e]);
            dlgi_set_text(dlg, skillreg_ability_id(r, e), s.abilityName[e].c_str());
        }
        dlgi_set_text(dlg, skillreg_weapon_id(r), s.weapon.c_str());
        dlgi_set_int(dlg, skillreg_ap_id(r), s.apCost);
        show_targets(dlg, r, s);
    }
    pf::set_scroll_pos(pf::get_dlg_item(dlg, kSkillScrollBar), pf::SB_CTL, reg.position, true);
    show_count(dlg);
    reg.showing = false;
}

void enable_naming(pf::Hwnd dlg, int flag) {
    for (int r = 0; r < kSkillregRows; ++r) {
        dlgi_enable(dlg, skillreg_name_id(r), flag);
        dlgi_enable(dlg, skillreg_remove_id(r), flag);
    }
}

// The registry's table as a caller clears it before reading: every row free.
void clear_rows() { reg.rows.assign(ARTDATA_MAX, SkillDef{}); }

void on_init(pf::Hwnd dlg) {
    toolbar_check_bar2(1, kSkillregToolbarButton);
    ret_load(dlg, kSkillregPlacementFile, nullptr);
    reg.window = dlg;
    clear_rows();
    skillreg_load(kArtdataFileName);
    reg.position = 0;
    enable_naming(dlg, 0);
    const pf::Hwnd bar = pf::get_dlg_item(dlg, kSkillScrollBar);
    pf::set_scroll_range(bar, pf::SB_CTL, 0, ARTDATA_MAX - 1, false);
    pf::set_scroll_page(bar, pf::SB_CTL, kSkillregRows, false);
    show_rows(dlg);
}

void on_code_changed(pf::Hwnd dlg) {
    if (reg.unlocked || edit_text(dlg, kSkillregCodeEdit) != registry_settings().skill_magic_code) return;
    reg.unlocked = true;
    enable_naming(dlg, 1);
    dlgi_enable(dlg, kSkillregCodeEdit, 0);
}

// A typed change of one of the row's edits, stored at once.
bool store_typing(pf::Hwnd dlg, int id) {
    for (int r = 0; r < kSkillregRows; ++r) {
        SkillDef& s = skill_of_row(r);
        if (id == skillreg_name_id(r)) {
            s.name = edit_text(dlg, id);
            show_count(dlg);
            return true;
        }
        if (id == skillreg_ki_id(r)) return s.kiCost = dlgi_get_int(dlg, id), true;
        if (id == skillreg_ap_id(r)) return s.apCost = dlgi_get_int(dlg, id), true;
        for (int e = 0; e < 4; ++e)
            if (id == skillreg_amount_id(r, e)) return s.amount[e] = dlgi_get_int(dlg, id), true;
    }
    return false;
}

void pick_into(pf::Hwnd dlg, RegPickOp pick, RegPickedOp picked, std::string* field) {
    if (!pick || !picked) return;
    pick(dlg);
    if (const char* name = picked()) *field = pf::cp949_cut(name, ARTDATA_TEXT_MAX);
}

// A button of row r; false when id is none of them.
bool press_row_button(pf::Hwnd dlg, int r, int id) {
    SkillDef& s = skill_of_row(r);
    for (int e = 0; e < 4; ++e) {
        if (id == skillreg_ability_pick_id(r, e)) {
            pick_into(dlg, reg.pick_ability, reg.picked_ability, &s.abilityName[e]);
            return true;
        }
        if (id == skillreg_ability_clear_id(r, e)) {
            s.amount[e] = 0;
            s.abilityName[e].clear();
            return true;
        }
    }
    if (id == skillreg_weapon_pick_id(r)) pick_into(dlg, reg.pick_kind, reg.picked_kind, &s.weapon);
    else if (id == skillreg_target_id(r, SkillTargetBox::enemy)) s.enemy = s.enemy ? 0 : 1;
    else if (id == skillreg_target_id(r, SkillTargetBox::one)) s.oneTarget = 1;
    else if (id == skillreg_target_id(r, SkillTargetBox::whole)) s.oneTarget = 0;
    else if (id == skillreg_target_id(r, SkillTargetBox::everyone)) s.allTargets = s.allTargets == 1 ? 0 : 1;
    else if (id == skillreg_remove_id(r) && reg.unlocked) s = SkillDef{};
    else return false;
    return true;
}

void on_save(pf::Hwnd dlg) {
    if (skillreg_save(kArtdataFileName)) pf::message_box(dlg, "기술 saved!", "저장", pf::MB_OK);
    else pf::message_box(dlg, "...", "Save Failed.", pf::MB_OK);
    show_rows(dlg);
}

void end_registry(pf::Hwnd dlg, bool keep_placement) {
    if (!reg.window) return;  // ending already
    toolbar_check_bar2(0, kSkillregToolbarButton);
    if (keep_placement) ret_save(dlg, kSkillregPlacementFile, nullptr);
    reg = Registry{};
    pf::end_dialog(dlg, 1);
}

void on_command(pf::Hwnd dlg, int id, int code) {
    if (id == kSkillregCodeEdit) {
        if (code == pf::EN_CHANGE) on_code_changed(dlg);
        return;
    }
    if (code == pf::EN_CHANGE) {
        if (!reg.showing) store_typing(dlg, id);
        return;
    }
    if (code != pf::BN_CLICKED) return;
    if (id == kSkillregSaveButton) return on_save(dlg);
    if (id == kSkillregOkButton) return end_registry(dlg, false);
    for (int r = 0; r < kSkillregRows; ++r)
        if (press_row_button(dlg, r, id)) return show_rows(dlg);
}

std::intptr_t registry_proc(pf::Hwnd dlg, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    switch (msg) {
        case pf::WM_INITDIALOG: on_init(dlg); return 1;
        case pf::WM_VSCROLL:
            if (reg.window) {
                const int p = regdlg_scroll_target(wp, reg.position, 0, kSkillregScrollLast, kPageStep, true);
                if (p >= 0) reg.position = p;
                show_rows(dlg);
            }
            return 1;
        case pf::WM_COMMAND:
            if (reg.window) on_command(dlg, pf::loword(wp), pf::hiword(wp));
            return 1;
        case pf::WM_CLOSE: end_registry(dlg, true); return 1;
        default: return 0;
    }
}

// ---- the skill picker -------------------------------------------------------------------

std::array<std::string, kSkillFilterSlots> weapon_filter;

struct Picker {
    bool open = false;
    std::vector<SkillDef> rows;
    int position = 0;
    std::string picked;
    bool was_picked = false;
};
Picker picker;

bool in_filter(const std::string& weapon) {
    return !weapon.empty() && std::find(weapon_filter.begin(), weapon_filter.end(), weapon) != weapon_filter.end();
}

const std::string& picker_name(int k) {
    static const std::string none;
    const std::size_t i = static_cast<std::size_t>(picker.position + k);
    return i < picker.rows.size() ? picker.rows[i].name : none;
}

void show_picker(pf::Hwnd dlg) {
    for (int k = 0; k < kSkillPickerRows; ++k) {
        dlgi_set_int(dlg, skill_list_number_id(k), picker.position + k + 1);
        dlgi_set_text(dlg, skillreg_pick_name_id(k), picker_name(k).c_str());
    }
    pf::set_scroll_pos(pf::get_dlg_item(dlg, kSkillScrollBar), pf::SB_CTL, picker.position, true);
}

void on_picker_init(pf::Hwnd dlg) {
    std::vector<SkillDef> rows;
    artdata_read(kArtdataFileName, &rows);
    std::erase_if(rows, [](const SkillDef& s) { return !in_filter(s.weapon); });
    picker.rows = artdata_pack(rows);
    picker.position = 0;
    const pf::Hwnd bar = pf::get_dlg_item(dlg, kSkillScrollBar);
    pf::set_scroll_range(bar, pf::SB_CTL, 0, ARTDATA_MAX - 1, false);
    pf::set_scroll_page(bar, pf::SB_CTL, kSkillPickerRows, false);
    show_picker(dlg);
    picker.open = true;
}

std::intptr_t picker_proc(pf::Hwnd dlg, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    switch (msg) {
        case pf::WM_INITDIALOG: on_picker_init(dlg); return 1;
        case pf::WM_VSCROLL:
            if (picker.open) {
                const int p = regdlg_scroll_target(wp, picker.position, 0, kSkillListScrollLast, kPickerPageStep, true);
                if (p >= 0) picker.position = p;
                show_picker(dlg);
            }
            return 1;
        case pf::WM_COMMAND: {
            if (!picker.open || pf::hiword(wp) != pf::BN_CLICKED) return 1;
            const int id = pf::loword(wp);
            for (int k = 0; k < kSkillPickerRows; ++k)
                if (id == skill_list_number_id(k)) {
                    picker.picked = picker_name(k);
                    picker.was_picked = true;
                    pf::send_message(dlg, pf::WM_CLOSE, 0, 0);
                    return 1;
                }
            if (id == kSkillPickerOkButton) pf::send_message(dlg, pf::WM_CLOSE, 0, 0);
            return 1;
        }
        case pf::WM_CLOSE:
            picker.open = false;
            picker.rows.clear();
            pf::end_dialog(dlg, 1);
            return 1;
        default: return 0;
    }
}

bool row_line(int r, int e) { return r >= 0 && r < kSkillregRows && e >= 0 && e < 4; }

}  // namespace

int skillreg_number_id(int r) { return r >= 0 && r < kSkillregRows ? 1001 + r : 0; }
int skillreg_name_id(int r) { return r >= 0 && r < kSkillregRows ? 1011 + r : 0; }
int skillreg_ki_id(int r) { return r >= 0 && r < kSkillregRows ? kKiIds[static_cast<std::size_t>(r)] : 0; }
int skillreg_ap_id(int r) { return r >= 0 && r < kSkillregRows ? 1122 + r : 0; }
int skillreg_weapon_id(int r) { return r >= 0 && r < kSkillregRows ? kWeaponBase + r : 0; }
int skillreg_weapon_pick_id(int r) { return r >= 0 && r < kSkillregRows ? kWeaponPickBase + r : 0; }
int skillreg_remove_id(int r) { return r >= 0 && r < kSkillregRows ? 1084 + r : 0; }
int skillreg_target_id(int r, SkillTargetBox box) {
    return r >= 0 && r < kSkillregRows ? kTargetBase + 4 * r + static_cast<int>(box) : 0;
}
int skillreg_amount_id(int r, int e) { return row_line(r, e) ? kAmountBase + 4 * r + e : 0; }
int skillreg_ability_id(int r, int e) { return row_line(r, e) ? kAbilityBase + 4 * r + e : 0; }
int skillreg_ability_pick_id(int r, int e) { return row_line(r, e) ? kAbilityPickBase + 4 * r + e : 0; }
int skillreg_ability_clear_id(int r, int e) { return row_line(r, e) ? kAbilityClearBase + 4 * r + e : 0; }
int skill_list_number_id(int k) {
    return k >= 0 && k < kSkillPickerRows ? kListNumberIds[static_cast<std::size_t>(k)] : 0;
}
int skillreg_pick_name_id(int k) { return k >= 0 && k < kSkillPickerRows ? 1102 + k : 0; }

void skillreg_open(pf::Hwnd, std::uintptr_t, RegPickOp pick_ability, RegPickedOp picked_ability, RegPickOp pick_kind,
                   RegPickedOp picked_kind) {
    if (reg.window) return;
    reg = Registry{};
    reg.pick_ability = pick_ability;
    reg.picked_ability = picked_ability;
    reg.pick_kind = pick_kind;
    reg.picked_kind = picked_kind;
    pf::dialog_box(kSkillregDialogId, pf::kNoWindow, registry_proc);
}

void skillreg_close() {
    if (reg.window) pf::post_message(reg.window, pf::WM_CLOSE, 0, 0);
}

pf::Hwnd skillreg_get_hwnd() { return reg.window; }

int skillreg_save(const char* file) {
    std::vector<SkillDef> packed = artdata_pack(reg.rows);
    packed.resize(ARTDATA_MAX, artdata_zero_row());
    reg.rows = std::move(packed);
    return file && artdata_write(file, reg.rows) ? 1 : 0;
}

int skillreg_load(const char* file) {
    std::vector<SkillDef> rows;
    if (!file || artdata_read(file, &rows) != RegRead::ok) return 0;
    std::copy(rows.begin(), rows.end(), reg.rows.begin());
    return 1;
}

const char* skillreg_pick_skill(pf::Hwnd owner, std::uintptr_t) {
    skillreg_filter_clear();
    skill_weapons_to_filter(skillreg_filter_add_weapon);
    picker.picked.clear();
    picker.was_picked = false;
    pf::dialog_box(kSkillPickerDialogId, owner, picker_proc);
    return picker.was_picked ? picker.picked.c_str() : nullptr;
}

void skillreg_filter_clear() { weapon_filter.fill(std::string()); }

void skillreg_filter_add_weapon(const char* name) {
    if (!name || !*name) return;
    for (std::string& slot : weapon_filter)
        if (slot.empty()) {
            slot = pf::cp949_cut(name, ARTDATA_TEXT_MAX);
            return;
        }
}
