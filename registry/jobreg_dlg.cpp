#include "registry/jobreg_dlg.h"

#include <array>
#include <string>
#include <vector>

#include "media/dlgi.h"
#include "media/msg.h"
#include "platform/dlg.h"
#include "platform/msg.h"
#include "platform/wnd.h"
#include "registry/mugi_dlg.h"
#include "registry/regdlg.h"
#include "runtime/jobreg.h"
#include "shell/ret.h"
#include "shell/toolbar.h"

namespace {

constexpr std::array<int, 4> kArmourBoxes = {kJobregArmourNone, kJobregArmourLight, kJobregArmourHeavy,
                                             kJobregArmourBoth};

struct State {
    pf::Hwnd window = pf::kNoWindow;
    std::vector<JobDef> rows;   // row i is list entry i
    std::vector<JobDef> saved;  // what jigup.dat holds now
    int shown = -1;             // the row the controls show, -1 none
    bool read_refused = false;
};
State st;

std::string picked_job;
bool picked = false;

void tick_armour(pf::Hwnd dlg, int box) {
    for (int id : kArmourBoxes) dlgi_set_check(dlg, id, id == box ? 1 : 0);
}

std::int32_t ticked_class() {
    for (std::size_t i = 0; i < kArmourBoxes.size(); ++i)
        if (dlgi_is_checked(st.window, kArmourBoxes[i])) return static_cast<std::int32_t>(i) - 1;
    return kArmourNone;
}

// Shows row index (a free row when there is none).
void show_job(pf::Hwnd dlg, int index) {
    st.shown = index >= 0 && index < static_cast<int>(st.rows.size()) ? index : -1;
    const JobDef job = st.shown >= 0 ? st.rows[static_cast<std::size_t>(st.shown)] : JobDef{};
    regdlg_combo_fill(dlg, kJobregWeaponList, job.weaponKind);
    const std::int32_t c = job.armourClass;
    tick_armour(dlg, c >= kArmourLight && c <= kArmourBoth ? kArmourBoxes[static_cast<std::size_t>(c + 1)]
                                                           : kJobregArmourNone);
}

// Stores what the controls show into the shown job's row.
void store_shown(pf::Hwnd dlg) {
    if (st.shown < 0) return;
    JobDef& job = st.rows[static_cast<std::size_t>(st.shown)];
    job.weaponKind = regdlg_combo_items(dlg, kJobregWeaponList);
    job.armourClass = ticked_class();
}

void on_init(pf::Hwnd dlg) {
    toolbar_check_bar2(1, kJobregToolbarButton);
    st = State{};
    st.window = dlg;
    std::vector<JobDef> file_jobs;
    st.read_refused = jobreg_read_file(&file_jobs) == RegRead::refused;
    for (JobDef& job : file_jobs)
        if (!job.name.empty()) st.rows.push_back(std::move(job));
    st.saved = st.rows;
    for (const JobDef& job : st.rows) dlgi_combo_add(dlg, kJobregList, job.name.c_str());
    if (!st.rows.empty()) dlgi_combo_select(dlg, kJobregList, 0);
    show_job(dlg, 0);
    ret_load(dlg, kJobregPlacementFile, nullptr);
    if (st.read_refused) regdlg_say_unreadable(kJobFileName);
}

void add_job(pf::Hwnd dlg) {
    std::array<char, kJobregNameMax + 1> name{};
    dlgi_get_text(dlg, kJobregNameEdit, name.data(), static_cast<int>(name.size()));
    if (!name[0]) return;
    store_shown(dlg);
    if (dlgi_combo_has(name.data(), dlg, kJobregList)) {
        msg_show("같은 이름이 존재합니다.");
        return;
    }
    if (static_cast<int>(st.rows.size()) >= JOBREG_MAX) {
        msg_show("직업을 더이상 등록할수 없읍니다");
        return;
    }
    st.rows.push_back(JobDef{name.data(), kArmourNone, {}});
    dlgi_combo_add(dlg, kJobregList, name.data());
    dlgi_combo_select_last(dlg, kJobregList);
    show_job(dlg, static_cast<int>(st.rows.size()) - 1);
}

// The row leaves with its list entry; the controls then show the job that took its place
// without storing them anywhere (they belonged to the job just deleted).
void delete_job(pf::Hwnd dlg) {
    const int sel = regdlg_combo_delete_keep_place(dlg, kJobregList);
    if (sel < 0 || sel >= static_cast<int>(st.rows.size())) return;
    st.rows.erase(st.rows.begin() + sel);
    st.shown = -1;
    show_job(dlg, dlgi_combo_get_sel(dlg, kJobregList));
}

void select_job(pf::Hwnd dlg) {
    store_shown(dlg);
    show_job(dlg, dlgi_combo_get_sel(dlg, kJobregList));
}

void add_weapon_kind(pf::Hwnd dlg) {
    if (st.shown < 0) {
        msg_beep();  // no job to give it to
        return;
    }
    mugi_pick_kind(dlg);
    const char* kind = mugi_get_picked_kind();
    if (!kind) return;
    if (dlgi_combo_has(kind, dlg, kJobregWeaponList)) {
        msg_show("같은 종류의 무기가 이미 등록되었읍니다.");
        return;
    }
    if (dlgi_combo_count(dlg, kJobregWeaponList) >= JOB_WEAPON_MAX) {
        msg_show("직업에 따른 무기종류를 더이상 등록할수 없읍니다");
        return;
    }
    dlgi_combo_add(dlg, kJobregWeaponList, kind);
    dlgi_combo_select_last(dlg, kJobregWeaponList);
}

// Stores the shown job and writes the jobs; true when jigup.dat now holds them.
bool save(pf::Hwnd dlg) {
    store_shown(dlg);
    if (st.read_refused) {
        regdlg_say_kept(kJobFileName);
        return false;
    }
    if (!jobreg_save_file(st.rows)) {
        regdlg_say_not_written(kJobFileName);
        return false;
    }
    st.saved = st.rows;
    msg_show("Save OK!");
    return true;
}

void on_close(pf::Hwnd dlg) {
    if (!st.window) return;  // closing already
    store_shown(dlg);
    if (!st.read_refused && st.rows != st.saved && regdlg_ask_save() && !save(dlg)) return;
    toolbar_check_bar2(0, kJobregToolbarButton);
    ret_save(dlg, kJobregPlacementFile, nullptr);
    st = State{};
    pf::end_dialog(dlg, 1);
}

void on_command(pf::Hwnd dlg, int id, int code) {
    switch (id) {
        case kJobregList:
            if (code == pf::CBN_SELCHANGE) select_job(dlg);
            break;
        case kJobregAddButton: add_job(dlg); break;
        case kJobregDeleteButton: delete_job(dlg); break;
        case kJobregWeaponButton: add_weapon_kind(dlg); break;
        case kJobregWeaponDelete: regdlg_combo_delete_keep_place(dlg, kJobregWeaponList); break;
        case kJobregArmourNone:
        case kJobregArmourLight:
        case kJobregArmourHeavy:
        case kJobregArmourBoth: tick_armour(dlg, id); break;
        case kJobregSaveButton: save(dlg); break;
        case kJobregOkButton: pf::send_message(dlg, pf::WM_CLOSE, 0, 0); break;
        default: break;
    }
}

std::intptr_t dialog_proc(pf::Hwnd dlg, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    switch (msg) {
        case pf::WM_INITDIALOG: on_init(dlg); return 1;
        case pf::WM_COMMAND: on_command(dlg, pf::loword(wp), pf::hiword(wp)); return 1;
        case pf::WM_CLOSE: on_close(dlg); return 1;
        default: return 0;
    }
}

std::intptr_t picker_proc(pf::Hwnd dlg, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    switch (msg) {
        case pf::WM_INITDIALOG: {
            std::vector<JobDef> jobs;
            jobreg_read_file(&jobs);
            std::vector<std::string> names;
            for (const JobDef& job : jobs)
                if (!job.name.empty()) names.push_back(job.name);
            regdlg_combo_fill(dlg, kJobregList, names);
            return 1;
        }
        case pf::WM_COMMAND:
            regdlg_list_picker_command(dlg, pf::loword(wp), kJobregList, kJobregPickButton, kJobregPickerOk, &picked_job,
                                       &picked);
            return 1;
        case pf::WM_CLOSE: pf::end_dialog(dlg, 1); return 1;
        default: return 0;
    }
}

}  // namespace

void jobreg_open(pf::Hwnd) {
    if (st.window) return;
    pf::dialog_box(kJobregDialogId, pf::kNoWindow, dialog_proc);
}

void jobreg_close() {
    if (st.window) pf::post_message(st.window, pf::WM_CLOSE, 0, 0);
}

pf::Hwnd jobreg_get_hwnd() { return st.window; }

void jobreg_pick_job(pf::Hwnd owner) {
    picked = false;
    picked_job.clear();
    pf::dialog_box(kJobregPickerDialogId, owner, picker_proc);
}

const char* jobreg_get_picked_job() { return picked ? picked_job.c_str() : nullptr; }
