#include "registry/magicreg_dlg.h"

#include <algorithm>
#include <array>
#include <memory>

#include "media/dlgi.h"
#include "media/msg.h"
#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/msg.h"
#include "platform/wnd.h"
#include "registry/regdlg.h"
#include "registry/registry.h"
#include "registry/sinreg_dlg.h"
#include "runtime/mabep.h"
#include "shell/ret.h"
#include "shell/toolbar.h"

namespace {

constexpr int kEffectLines = kMagicregRows * MAGIC_EFFECTS;
constexpr std::array<int, kEffectLines> kStatClearIds = {1584, 1585, 1586, 1587, 1588, 1589,
                                                         1590, 1591, 1592, 1593, 1597, 1598};
constexpr int kAmountBase = 1600, kStatBase = 1620, kStatPickBase = 1640, kTargetBase = 1660;
constexpr int kPageStep = 5;
constexpr const char* kSaveFailedText = "저장이 되지않읍니다.";
constexpr const char* kSavedText = "저장완료";
constexpr const char* kEnemyText = "적군";
constexpr const char* kOwnSideText = "아군";

constexpr int target_index(MagicTargetBox box) { return static_cast<int>(box); }

// The open registry: its window, its own table, the attribute shown and where each
// attribute's page stood.
struct Registry {
    pf::Hwnd window = pf::kNoWindow;
    std::unique_ptr<MagicBook> book;
    int attribute = 0;
    std::array<int, MAGIC_ATTR_COUNT> positions{1, 1, 1, 1, 1, 1};
    bool read_refused = false;
    bool unlocked = false;
    int position() const { return positions[attribute]; }
};
Registry reg;

MagicDef& spell_of_row(int r) {
    return reg.book->spells[reg.attribute][static_cast<std::size_t>(reg.position() - 1 + r)];
}

std::string text_of(pf::Hwnd dlg, int id) {
    std::array<char, MAGIC_NAME_MAX + 1> text{};
    dlgi_get_text(dlg, id, text.data(), static_cast<int>(text.size()));
    return text.data();
}

void show_targets(pf::Hwnd dlg, int r, const MagicDef& m) {
    const int enemy = magicreg_target_id(r, MagicTargetBox::enemy);
    const int one = magicreg_target_id(r, MagicTargetBox::one);
    const int whole = magicreg_target_id(r, MagicTargetBox::whole);
    const int everyone = magicreg_target_id(r, MagicTargetBox::everyone);
    dlgi_set_check(dlg, enemy, m.enemy == 1);
    dlgi_set_text(dlg, enemy, m.enemy == 1 ? kEnemyText : kOwnSideText);
    dlgi_set_check(dlg, one, m.oneTarget == 1);
    dlgi_set_check(dlg, whole, m.oneTarget == 0);
    dlgi_set_check(dlg, everyone, m.allTargets == 1);
    for (int id : {enemy, one, whole}) dlgi_enable(dlg, id, m.allTargets != 1);
}

void show_page(pf::Hwnd dlg) {
    for (int r = 0; r < kMagicregRows; ++r) {
        const MagicDef& m = spell_of_row(r);
        dlgi_set_int(dlg, magicreg_number_id(r), reg.position() + r);
        dlgi_set_text(dlg, magicreg_name_id(r), m.name.c_str());
        dlgi_set_int(dlg, magicreg_mp_id(r), m.mpCost);
        dlgi_set_int(dlg, magicreg_ap_id(r), m.apCost);
        for (int e = 0; e < MAGIC_EFFECTS; ++e) {
            dlgi_set_int(dlg, magicreg_amount_id(r, e), m.amount[e]);
            dlgi_set_text(dlg, magicreg_stat_id(r, e), m.statName[e].c_str());
        }
        show_targets(dlg, r, m);
    }
    pf::set_scroll_pos(pf::get_dlg_item(dlg, kMagicScrollBar), pf::SB_CTL, reg.position(), true);
}

// The page's edits back into the table (the target boxes write at once).
void read_page_back(pf::Hwnd dlg) {
    for (int r = 0; r < kMagicregRows; ++r) {
        MagicDef& m = spell_of_row(r);
        m.name = text_of(dlg, magicreg_name_id(r));
        m.mpCost = dlgi_get_int(dlg, magicreg_mp_id(r));
        m.apCost = dlgi_get_int(dlg, magicreg_ap_id(r));
        for (int e = 0; e < MAGIC_EFFECTS; ++e) {
            m.amount[e] = dlgi_get_int(dlg, magicreg_amount_id(r, e));
            m.statName[e] = text_of(dlg, magicreg_stat_id(r, e));
        }
    }
}

void enable_naming(pf::Hwnd dlg, int flag) {
    for (int r = 0; r < kMagicregRows; ++r) {
        dlgi_enable(dlg, magicreg_name_id(r), flag);
        dlgi_enable(dlg, magicreg_remove_id(r), flag);
    }
}

void on_init(pf::Hwnd dlg) {
    enable_naming(dlg, 0);
    toolbar_check_bar2(1, kMagicregToolbarButton);
    reg = Registry{};
    reg.book = std::make_unique<MagicBook>();
    magic_fill_attribute_list(dlg);
    reg.window = dlg;
    const pf::Hwnd bar = pf::get_dlg_item(dlg, kMagicScrollBar);
    pf::set_scroll_range(bar, pf::SB_CTL, 1, kMagicregScrollMax, false);
    pf::set_scroll_pos(bar, pf::SB_CTL, 1, true);
    ret_load(dlg, kMagicregPlacementFile, nullptr);
    reg.read_refused = mabep_read_file(reg.book.get()) == RegRead::refused;
    show_page(dlg);
    if (reg.read_refused) regdlg_say_unreadable(kMagicFileName);
}

void on_attribute_changed(pf::Hwnd dlg) {
    const int a = dlgi_combo_get_sel(dlg, kMagicAttrList);
    if (a < 0 || a >= MAGIC_ATTR_COUNT || a == reg.attribute) return;
    read_page_back(dlg);
    reg.attribute = a;
    show_page(dlg);
}

void on_scroll(pf::Hwnd dlg, pf::Wparam wp) {
    read_page_back(dlg);
    const int p = regdlg_scroll_target(wp, reg.position(), 1, kMagicregScrollMax, kPageStep, true);
    if (p < 0) return;
    reg.positions[reg.attribute] = p;
    show_page(dlg);
}

void on_code_changed(pf::Hwnd dlg) {
    if (reg.unlocked || text_of(dlg, kMagicCodeEdit) != registry_settings().skill_magic_code) return;
    reg.unlocked = true;
    enable_naming(dlg, 1);
}

void on_target_box(pf::Hwnd dlg, int r, MagicTargetBox box) {
    const int enemy = magicreg_target_id(r, MagicTargetBox::enemy);
    const int one = magicreg_target_id(r, MagicTargetBox::one);
    const int whole = magicreg_target_id(r, MagicTargetBox::whole);
    const int everyone = magicreg_target_id(r, MagicTargetBox::everyone);
    switch (box) {
        case MagicTargetBox::enemy: dlgi_set_text(dlg, enemy, dlgi_is_checked(dlg, enemy) ? kEnemyText : kOwnSideText); break;
        case MagicTargetBox::one: dlgi_set_check(dlg, whole, !dlgi_is_checked(dlg, one)); break;
        case MagicTargetBox::whole: dlgi_set_check(dlg, one, !dlgi_is_checked(dlg, whole)); break;
        case MagicTargetBox::everyone:
            for (int id : {enemy, one, whole}) dlgi_enable(dlg, id, !dlgi_is_checked(dlg, everyone));
            break;
    }
    MagicDef& m = spell_of_row(r);
    m.enemy = dlgi_is_checked(dlg, enemy);
    m.oneTarget = dlgi_is_checked(dlg, one);
    m.allTargets = dlgi_is_checked(dlg, everyone);
}

void on_stat_pick(pf::Hwnd dlg, int r, int e) {
    sinreg_pick_ability(dlg);
    const char* name = sinreg_get_picked_ability();
    if (sinreg_picked_ability_type == -1 || !name) return;
    spell_of_row(r).statName[e] = name;
    dlgi_set_text(dlg, magicreg_stat_id(r, e), name);
}

void on_stat_clear(pf::Hwnd dlg, int r, int e) {
    dlgi_set_int(dlg, magicreg_amount_id(r, e), 0);
    dlgi_set_text(dlg, magicreg_stat_id(r, e), "");
    MagicDef& m = spell_of_row(r);
    m.amount[e] = 0;
    m.statName[e].clear();
}

// Frees the row's spell but for its AP cost. What was typed into the other rows is read
// back first, so removing one spell loses no edit of another.
void on_remove(pf::Hwnd dlg, int r) {
    read_page_back(dlg);
    MagicDef& m = spell_of_row(r);
    MagicDef freed;
    freed.apCost = m.apCost;
    m = freed;
    show_page(dlg);
}

void on_save(pf::Hwnd dlg) {
    read_page_back(dlg);
    if (reg.read_refused) {
        regdlg_say_kept(kMagicFileName);
        return;
    }
    msg_show(mabep_save_file(*reg.book) ? kSavedText : kSaveFailedText);
}

void on_close(pf::Hwnd dlg) {
    if (!reg.window) return;  // closing already
    toolbar_check_bar2(0, kMagicregToolbarButton);
    ret_save(dlg, kMagicregPlacementFile, nullptr);
    reg = Registry{};
    pf::end_dialog(dlg, 1);
}

// The row and line of a control among the registry's per-row controls; false when none.
bool find_row_control(int id, int (*id_of)(int, int), int lines, int* r, int* e) {
    for (int rr = 0; rr < kMagicregRows; ++rr)
        for (int ee = 0; ee < lines; ++ee)
            if (id_of(rr, ee) == id) {
                *r = rr;
                *e = ee;
                return true;
            }
    return false;
}

int target_id_by_index(int r, int b) { return magicreg_target_id(r, static_cast<MagicTargetBox>(b)); }
int remove_id_of(int r, int) { return magicreg_remove_id(r); }

void on_command(pf::Hwnd dlg, int id, int code) {
    int r = 0, e = 0;
    if (id == kMagicCodeEdit) on_code_changed(dlg);
    else if (id == kMagicAttrList && code == pf::CBN_SELCHANGE) on_attribute_changed(dlg);
    else if (id == kMagicSaveButton) on_save(dlg);
    else if (id == kMagicOkButton) on_close(dlg);
    else if (code != pf::BN_CLICKED) return;
    else if (find_row_control(id, target_id_by_index, 4, &r, &e)) on_target_box(dlg, r, static_cast<MagicTargetBox>(e));
    else if (find_row_control(id, magicreg_stat_pick_id, MAGIC_EFFECTS, &r, &e)) on_stat_pick(dlg, r, e);
    else if (find_row_control(id, magicreg_stat_clear_id, MAGIC_EFFECTS, &r, &e)) on_stat_clear(dlg, r, e);
    else if (reg.unlocked && find_row_control(id, remove_id_of, 1, &r, &e)) on_remove(dlg, r);
}

std::intptr_t registry_proc(pf::Hwnd dlg, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    switch (msg) {
        case pf::WM_INITDIALOG: on_init(dlg); return 1;
        case pf::WM_VSCROLL:
            if (reg.window) on_scroll(dlg, wp);
            return 1;
        case pf::WM_COMMAND:
            if (reg.window) on_command(dlg, pf::loword(wp), pf::hiword(wp));
            return 1;
        case pf::WM_CLOSE: on_close(dlg); return 1;
        default: return 0;
    }
}

// ---- the magic picker -------------------------------------------------------------------

struct Picker {
    std::unique_ptr<MagicBook> book;
    int attribute = 0;
    int position = 1;
    std::string picked;
};
Picker picker;

void show_picker_page(pf::Hwnd dlg) {
    for (int k = 0; k < kMagicPickerRows; ++k) {
        dlgi_set_int(dlg, magic_list_number_id(k), picker.position + k);
        const MagicDef& m = picker.book->spells[picker.attribute][static_cast<std::size_t>(picker.position - 1 + k)];
        dlgi_set_text(dlg, magic_list_name_id(k), m.name.c_str());
    }
    pf::set_scroll_pos(pf::get_dlg_item(dlg, kMagicScrollBar), pf::SB_CTL, picker.position, true);
}

void on_picker_init(pf::Hwnd dlg) {
    picker.book = std::make_unique<MagicBook>();
    picker.attribute = 0;
    picker.position = 1;
    mabep_read_file(picker.book.get());
    magic_fill_attribute_list(dlg);
    pf::set_scroll_range(pf::get_dlg_item(dlg, kMagicScrollBar), pf::SB_CTL, 1, kMagicPickerScrollMax, false);
    show_picker_page(dlg);
}

void on_picker_command(pf::Hwnd dlg, int id, int code) {
    if (id == kMagicOkButton) {
        pf::send_message(dlg, pf::WM_CLOSE, 0, 0);
    } else if (id == kMagicAttrList && code == pf::CBN_SELCHANGE) {
        const int a = dlgi_combo_get_sel(dlg, kMagicAttrList);
        if (a >= 0 && a < MAGIC_ATTR_COUNT) picker.attribute = a;
        show_picker_page(dlg);
    } else {
        for (int k = 0; k < kMagicPickerRows; ++k) {
            if (id != magic_list_number_id(k)) continue;
            const MagicDef& m = picker.book->spells[picker.attribute][static_cast<std::size_t>(picker.position - 1 + k)];
            if (m.name.empty()) return;
            picker.picked = m.name;
            pf::send_message(dlg, pf::WM_CLOSE, 0, 0);
            return;
        }
    }
}

std::intptr_t picker_proc(pf::Hwnd dlg, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    switch (msg) {
        case pf::WM_INITDIALOG: on_picker_init(dlg); return 1;
        case pf::WM_VSCROLL: {
            if (!picker.book) return 1;
            const int p = regdlg_scroll_target(wp, picker.position, 1, kMagicPickerScrollMax, kPageStep, true);
            if (p > 0) picker.position = p;
            show_picker_page(dlg);
            return 1;
        }
        case pf::WM_COMMAND:
            if (picker.book) on_picker_command(dlg, pf::loword(wp), pf::hiword(wp));
            return 1;
        case pf::WM_CLOSE:
            picker.book.reset();
            pf::end_dialog(dlg, 1);
            return 1;
        default: return 0;
    }
}

}  // namespace

int magicreg_number_id(int r) { return r >= 0 && r < kMagicregRows ? 1554 + 3 * r : 0; }
int magicreg_name_id(int r) { return r >= 0 && r < kMagicregRows ? 1833 + 3 * r : 0; }
int magicreg_mp_id(int r) { return r >= 0 && r < kMagicregRows ? 1865 + r : 0; }
int magicreg_ap_id(int r) { return r >= 0 && r < kMagicregRows ? 2380 + r : 0; }
int magicreg_remove_id(int r) { return r >= 0 && r < kMagicregRows ? 1553 + 3 * r : 0; }

int magicreg_target_id(int r, MagicTargetBox box) {
    return r >= 0 && r < kMagicregRows ? kTargetBase + 4 * r + target_index(box) : 0;
}

namespace {
bool effect_line(int r, int e) { return r >= 0 && r < kMagicregRows && e >= 0 && e < MAGIC_EFFECTS; }
}  // namespace

int magicreg_amount_id(int r, int e) { return effect_line(r, e) ? kAmountBase + MAGIC_EFFECTS * r + e : 0; }
int magicreg_stat_id(int r, int e) { return effect_line(r, e) ? kStatBase + MAGIC_EFFECTS * r + e : 0; }
int magicreg_stat_pick_id(int r, int e) { return effect_line(r, e) ? kStatPickBase + MAGIC_EFFECTS * r + e : 0; }
int magicreg_stat_clear_id(int r, int e) {
    return effect_line(r, e) ? kStatClearIds[static_cast<std::size_t>(MAGIC_EFFECTS * r + e)] : 0;
}

int magic_list_number_id(int k) { return k >= 0 && k < kMagicPickerRows ? 1554 + 3 * k : 0; }
int magic_list_name_id(int k) { return k >= 0 && k < kMagicPickerRows ? 1833 + 3 * k : 0; }

void magic_fill_attribute_list(pf::Hwnd dlg) {
    dlgi_combo_reset(dlg, kMagicAttrList);
    for (int a = 0; a < MAGIC_ATTR_COUNT; ++a) dlgi_combo_add(dlg, kMagicAttrList, MAGIC_ATTR_NAMES[a]);
    dlgi_combo_select(dlg, kMagicAttrList, 0);
}

void magicreg_open(pf::Hwnd) {
    if (reg.window) return;
    pf::dialog_box(kMagicregDialogId, pf::kNoWindow, registry_proc);
}

void magicreg_close() {
    if (reg.window) pf::post_message(reg.window, pf::WM_CLOSE, 0, 0);
}

pf::Hwnd magicreg_get_hwnd() { return reg.window; }

std::string magicreg_pick_magic(pf::Hwnd owner) {
    picker.picked.clear();
    pf::dialog_box(kMagicPickerDialogId, owner, picker_proc);
    return picker.picked;
}
