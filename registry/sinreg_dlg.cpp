#include "registry/sinreg_dlg.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "media/dlgi.h"
#include "media/msg.h"
#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/msg.h"
#include "platform/wnd.h"
#include "registry/regdlg.h"
#include "registry/registry.h"
#include "runtime/sinreg.h"
#include "shell/ret.h"
#include "shell/toolbar.h"

int sinreg_picked_ability_type = -1;

namespace {

constexpr std::array<int, kSinregRows> kNumberIds = {1381, 1395, 1396, 1397, 1398, 1399, 1400, 1401, 1402, 1403};
constexpr std::array<int, kSinregRows> kNameIds = {1380, 1386, 1387, 1388, 1389, 1390, 1391, 1392, 1393, 1394};
constexpr std::array<int, kSinregRows> kTypeIds = {1382, 1405, 1406, 1407, 1408, 1409, 1410, 1411, 1412, 1413};
constexpr std::array<int, STAT_TYPE_COUNT> kPickNumberIds = {1381, 1395, 1396, 1397, 1398, 1399,
                                                             1400, 1401, 1402, 1403, 1405, 1407};
constexpr std::array<int, STAT_TYPE_COUNT> kPickTextIds = {1380, 1386, 1387, 1388, 1389, 1390,
                                                           1391, 1392, 1393, 1394, 1404, 1406};
constexpr int kPageStep = 5;
constexpr const char* kNoType = "NON";

// The open registry: its window, its own 50 rows and where they came from.
struct Registry {
    pf::Hwnd window = pf::kNoWindow;
    std::vector<AbilityDef> rows;
    int position = 1;     // the first row shown is rows[position - 1]
    bool ready = false;
    bool unlocked = false;
    bool read_refused = false;
};
Registry reg;

// The pickers' state.
std::string picked_name;
bool picked = false;
int picked_stat_type = -1;
bool picker_ready = false;

int index_of(const auto& ids, int id) {
    const auto it = std::find(ids.begin(), ids.end(), id);
    return it == ids.end() ? -1 : static_cast<int>(it - ids.begin());
}

const char* type_text(int type) {
    const char* name = sinreg_stat_type_name(type);
    return name ? name : kNoType;
}

void show_page(pf::Hwnd dlg) {
    for (int k = 0; k < kSinregRows; ++k) {
        const AbilityDef& a = reg.rows[static_cast<std::size_t>(reg.position - 1 + k)];
        dlgi_set_int(dlg, kNumberIds[k], reg.position + k);
        dlgi_set_text(dlg, kNameIds[k], a.name.c_str());
        dlgi_set_text(dlg, kTypeIds[k], type_text(a.statType));
    }
}

void read_names_back(pf::Hwnd dlg) {
    std::array<char, SINREG_NAME_MAX + 1> text{};
    for (int k = 0; k < kSinregRows; ++k) {
        dlgi_get_text(dlg, kNameIds[k], text.data(), static_cast<int>(text.size()));
        reg.rows[static_cast<std::size_t>(reg.position - 1 + k)].name = text.data();
    }
}

void enable_rows(pf::Hwnd dlg, int flag) {
    for (int k = 0; k < kSinregRows; ++k) {
        dlgi_enable(dlg, kNumberIds[k], flag);
        dlgi_enable(dlg, kNameIds[k], flag);
        dlgi_enable(dlg, kTypeIds[k], flag);
    }
    dlgi_enable(dlg, kSinregScrollBar, flag);
}

void on_init(pf::Hwnd dlg) {
    toolbar_check_bar2(1, kSinregToolbarButton);
    reg = Registry{};
    std::vector<AbilityDef> file_rows;
    reg.read_refused = sinreg_read_file(&file_rows) == RegRead::refused;
    reg.rows.assign(SINREG_MAX, AbilityDef{});
    std::copy(file_rows.begin(), file_rows.end(), reg.rows.begin());
    ret_load(dlg, kSinregPlacementFile, nullptr);
    reg.window = dlg;
    enable_rows(dlg, 0);
    const pf::Hwnd bar = pf::get_dlg_item(dlg, kSinregScrollBar);
    pf::set_scroll_range(bar, pf::SB_CTL, 1, kSinregScrollMax, false);
    pf::set_scroll_pos(bar, pf::SB_CTL, 1, true);
    show_page(dlg);
    reg.ready = true;
    if (reg.read_refused) regdlg_say_unreadable(kAbilityFileName);
}

void on_scroll(pf::Hwnd dlg, pf::Wparam wp) {
    read_names_back(dlg);
    int p = reg.position;
    switch (pf::loword(wp)) {
        case pf::SB_LINEUP: --p; break;
        case pf::SB_LINEDOWN: ++p; break;
        case pf::SB_PAGEUP: p -= kPageStep; break;
        case pf::SB_PAGEDOWN: p += kPageStep; break;
        case pf::SB_THUMBPOSITION: p = static_cast<std::int16_t>(pf::hiword(wp)); break;
        case pf::SB_TOP: p = 1; break;
        case pf::SB_BOTTOM: p = kSinregScrollMax; break;
        default: return;  // tracking and the end of a scroll redraw nothing
    }
    reg.position = std::clamp(p, 1, kSinregScrollMax);
    pf::set_scroll_pos(pf::get_dlg_item(dlg, kSinregScrollBar), pf::SB_CTL, reg.position, true);
    show_page(dlg);
}

void on_code_changed(pf::Hwnd dlg) {
    std::array<char, SINREG_NAME_MAX + 1> text{};
    dlgi_get_text(dlg, kSinregCodeEdit, text.data(), static_cast<int>(text.size()));
    if (!reg.unlocked && registry_settings().ability_code == text.data()) {
        reg.unlocked = true;
        enable_rows(dlg, 1);
    }
}

void on_type_button(pf::Hwnd dlg, int k) {
    if (!reg.ready) return;
    sinreg_pick_stat_type(dlg);
    const int t = sinreg_get_picked_stat_type();
    if (t < 0) return;
    reg.rows[static_cast<std::size_t>(reg.position - 1 + k)].statType = t;
    dlgi_set_text(dlg, kTypeIds[k], type_text(t));
}

void on_close(pf::Hwnd dlg) {
    if (!reg.window) return;  // closing already
    toolbar_check_bar2(0, kSinregToolbarButton);
    reg.ready = false;
    read_names_back(dlg);
    // A file that could not be read is left as it is rather than replaced by what the
    // dialog could show of it.
    if (!reg.read_refused && !sinreg_save(reg.rows)) regdlg_say_not_written(kAbilityFileName);
    reg.rows.clear();
    reg.window = pf::kNoWindow;
    ret_save(dlg, kSinregPlacementFile, nullptr);
    sinreg_load();
    pf::end_dialog(dlg, 1);
}

std::intptr_t registry_proc(pf::Hwnd dlg, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    switch (msg) {
        case pf::WM_INITDIALOG: on_init(dlg); return 1;
        case pf::WM_VSCROLL: on_scroll(dlg, wp); return 1;
        case pf::WM_COMMAND: {
            const int id = pf::loword(wp);
            if (id == kSinregCodeEdit) on_code_changed(dlg);
            else if (const int k = index_of(kTypeIds, id); k >= 0) on_type_button(dlg, k);
            return 1;
        }
        case pf::WM_CLOSE: on_close(dlg); return 1;
        default: return 0;
    }
}

// ---- the pickers ------------------------------------------------------------------------

// Dialog 182 serves both pickers.
enum class PickerMode { stat_type, ability };
PickerMode picker_mode = PickerMode::stat_type;

void fill_stat_types(pf::Hwnd dlg) {
    for (int k = 0; k < STAT_TYPE_COUNT; ++k) dlgi_set_text(dlg, kPickTextIds[k], STAT_TYPE_NAMES[k]);
    picked_stat_type = -1;
}

void fill_abilities(pf::Hwnd dlg) {
    picked_name.clear();
    sinreg_picked_ability_type = -1;
    std::vector<AbilityDef> rows;
    sinreg_read_file(&rows);
    for (int k = 0; k < STAT_TYPE_COUNT; ++k) {
        dlgi_enable(dlg, kPickTextIds[k], 0);
        const std::size_t i = static_cast<std::size_t>(k);
        dlgi_set_text(dlg, kPickTextIds[k], i < rows.size() ? rows[i].name.c_str() : "");
    }
}

void pick_ability_line(pf::Hwnd dlg, int k) {
    const char* name = sinreg_get_name(k);
    if (!name || !*name) return;
    // A longer name could not be found again once cut to the picked name's room.
    if (std::string_view(name).size() > static_cast<std::size_t>(kSinregPickedNameMax)) {
        msg_beep();
        return;
    }
    picked_name = name;
    sinreg_picked_ability_type = sinreg_get_type(k);
    picked = true;
    pf::send_message(dlg, pf::WM_CLOSE, 0, 0);
}

void pick_line(pf::Hwnd dlg, int k) {
    if (picker_mode == PickerMode::ability) {
        pick_ability_line(dlg, k);
        return;
    }
    picked_stat_type = k;
    pf::send_message(dlg, pf::WM_CLOSE, 0, 0);
}

std::intptr_t picker_proc(pf::Hwnd dlg, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    switch (msg) {
        case pf::WM_INITDIALOG:
            if (picker_mode == PickerMode::ability) fill_abilities(dlg);
            else fill_stat_types(dlg);
            picker_ready = true;
            return 1;
        case pf::WM_COMMAND:
            if (const int k = index_of(kPickNumberIds, pf::loword(wp)); k >= 0 && picker_ready) pick_line(dlg, k);
            return 1;
        case pf::WM_CLOSE:
            picker_ready = false;
            pf::end_dialog(dlg, 1);
            return 1;
        default: return 0;
    }
}

}  // namespace

int sinreg_row_number_id(int k) { return k >= 0 && k < kSinregRows ? kNumberIds[k] : 0; }
int sinreg_row_name_id(int k) { return k >= 0 && k < kSinregRows ? kNameIds[k] : 0; }
int sinreg_row_type_id(int k) { return k >= 0 && k < kSinregRows ? kTypeIds[k] : 0; }
int sinreg_pick_number_id(int k) { return k >= 0 && k < STAT_TYPE_COUNT ? kPickNumberIds[k] : 0; }
int sinreg_pick_text_id(int k) { return k >= 0 && k < STAT_TYPE_COUNT ? kPickTextIds[k] : 0; }

void sinreg_open(pf::Hwnd) {
    if (reg.window) return;
    pf::dialog_box(kSinregDialogId, pf::kNoWindow, registry_proc);
}

void sinreg_close() {
    if (reg.window) pf::post_message(reg.window, pf::WM_CLOSE, 0, 0);
}

pf::Hwnd sinreg_get_hwnd() { return reg.window; }

void sinreg_pick_ability(pf::Hwnd owner) {
    picked = false;
    picker_mode = PickerMode::ability;
    pf::dialog_box(kSinregPickerDialogId, owner, picker_proc);
}

const char* sinreg_get_picked_ability() { return picked ? picked_name.c_str() : nullptr; }

void sinreg_pick_stat_type(pf::Hwnd owner) {
    picker_mode = PickerMode::stat_type;
    pf::dialog_box(kSinregPickerDialogId, owner, picker_proc);
}

int sinreg_get_picked_stat_type() { return picked_stat_type; }
