// The battle editor's dialog 230.
#include "storyedit/jened.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "media/msg.h"
#include "media/wavbox.h"
#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/msgbox.h"
#include "platform/wnd.h"
#include "shell/app_dispatch.h"
#include "shell/edu.h"
#include "shell/pbox.h"
#include "shell/ret.h"
#include "shell/toolbar.h"
#include "storyedit/jbped.h"

BattleEditor jened_ed;

namespace {

constexpr const char* kRetFile = "jende.ret";
constexpr const char* kCharDirFile = "jenchar.dir";
constexpr const char* kBattleDirFile = "jentoo.dir";
constexpr const char* kItemDirFile = "jenitem.dir";
constexpr const char* kJenFilter = "전투화일 *.JEN\0*.jen\0";
constexpr const char* kJenTitle = " 전투화일 ";

JenFile& battle() { return jened_ed.battle; }

void reset_battle() {
    battle() = JenFile{};
    battle().allies_from_party = 1;
}

void refresh() {
    const pf::Hwnd d = jened_ed.dialog;
    if (!d) return;
    jened_ed.refreshing = 1;
    JenFile& b = battle();
    edu_set_dlg_text(d, kJenedBack, b.background.c_str());
    edu_set_dlg_text(d, kJenedMusic, b.music.c_str());
    for (int i = 0; i < kJenedRows; ++i) {
        edu_set_dlg_text(d, kJenedLeftField + i, b.enemy[static_cast<std::size_t>(i)].c_str());
        edu_set_dlg_text(d, kJenedRightField + i, b.ally[static_cast<std::size_t>(i)].c_str());
        edu_set_dlg_text(d, kJenedItemField + i, b.rewards[static_cast<std::size_t>(i)].c_str());
    }
    edu_set_dlg_text(d, kJenedEnd, b.hp_end_name.c_str());
    edu_set_dlg_int(d, kJenedEndPercent, b.hp_end_percent);
    edu_check_dlg(d, kJenedWholeParty, b.allies_from_party);
    jened_ed.refreshing = 0;
}

// A chosen file made project-relative into *text and shown in field; a path without a
// project-relative form gives an empty text; one over 99 bytes is refused with a beep.
void take_path(const char* chosen, std::string* text, int field) {
    char relative[kPathBufSize] = {};
    if (!edu_make_relative_path(chosen, relative, sizeof relative)) relative[0] = 0;
    if (std::strlen(relative) > kJenedTextMax) {
        msg_beep();
        return;
    }
    *text = relative;
    if (jened_ed.dialog) edu_set_dlg_text(jened_ed.dialog, field, text->c_str());
}

void pick_package(pf::Hwnd d, std::string* text, int field) {
    char chosen[kFileNameBufSize] = {};
    if (pbox_open(d, chosen, "캐릭터 통합화일 *.CHP\0*.chp\0", "캐릭터 통합화일 선택", "CHP", jened_ed.char_dir, kPreviewChp))
        take_path(chosen, text, field);
}

void pick_item(pf::Hwnd d, int row) {
    char chosen[kFileNameBufSize] = {};
    if (pbox_open(d, chosen, "Item화일 *.ITM\0*.itm\0", "Item화일 선택", "ITM", jened_ed.item_dir, kPreviewItm))
        take_path(chosen, &battle().rewards[static_cast<std::size_t>(row)], kJenedItemField + row);
}

void pick_background(pf::Hwnd d) {
    char* folder = jbped_folder();
    if (!folder[0]) edu_get_current_dir(folder);
    char chosen[kFileNameBufSize] = {};
    if (pbox_open(d, chosen, "전투배경화일 *.JBP\0*.jbp\0", "전투배경 화일 로드", "JBP", folder, kPreviewJbp))
        take_path(chosen, &battle().background, kJenedBack);
}

void pick_music(pf::Hwnd d) {
    char chosen[kFileNameBufSize] = {};
    if (!wavbox_open(d, chosen, start_folder, 0, kWavBoxTemplate)) return;
    char relative[kPathBufSize] = {};
    if (!edu_make_relative_path(chosen, relative, sizeof relative) || std::strlen(relative) > kJenedTextMax) {
        msg_beep();  // nothing changes
        return;
    }
    battle().music = relative;
    edu_set_dlg_text(d, kJenedMusic, relative);
}

void save(pf::Hwnd d) {
    char chosen[kFileNameBufSize] = {};
    std::snprintf(chosen, sizeof chosen, "%s", jened_ed.path);
    if (!edu_choose_save_file(d, chosen, kJenFilter, kJenTitle, "JEN", jened_ed.battle_dir)) return;
    if (jen_write(chosen)) std::snprintf(jened_ed.path, sizeof jened_ed.path, "%s", chosen);
}

void load(pf::Hwnd d) {
    char chosen[kFileNameBufSize] = {};
    if (!edu_choose_open_file(d, chosen, kJenFilter, kJenTitle, "JEN", 0, jened_ed.battle_dir)) return;
    if (!jen_read(chosen)) return;
    std::snprintf(jened_ed.path, sizeof jened_ed.path, "%s", chosen);
    edu_set_dlg_text(d, kJenedFileName, chosen);
}

void new_battle(pf::Hwnd d) {
    if (pf::message_box(d, "새로할까요?", "New", pf::MB_YESNO) != pf::IDYES) return;
    reset_battle();
    refresh();
    edu_set_dlg_int(d, kJenedGold, 0);
}

void init_dialog(pf::Hwnd d) {
    BattleEditor& e = jened_ed;
    toolbar_check_bar2(1, kBtnBattle);
    std::memset(e.path, 0, sizeof e.path);
    e.dialog = d;
    ret_load(d, kRetFile, e.ret_folder);
    edu_load_dir(e.char_dir, kCharDirFile);
    edu_load_dir(e.battle_dir, kBattleDirFile);
    edu_load_dir(e.item_dir, kItemDirFile);
    reset_battle();
    refresh();
    edu_set_dlg_int(d, kJenedGold, 0);
}

void close_dialog(pf::Hwnd d) {
    BattleEditor& e = jened_ed;
    toolbar_check_bar2(0, kBtnBattle);
    e.dialog = 0;
    ret_save(d, kRetFile, e.ret_folder);
    edu_save_dir(e.char_dir, kCharDirFile);
    edu_save_dir(e.battle_dir, kBattleDirFile);
    edu_save_dir(e.item_dir, kItemDirFile);
    pf::end_dialog(d, 0);
}

// The row of a control among ten ids from first; -1 for none.
int row_of(int id, int first) { return id >= first && id < first + kJenedRows ? id - first : -1; }

void clear_text(pf::Hwnd d, std::string* text, int field) {
    text->clear();
    edu_set_dlg_text(d, field, "");
}

void on_command(pf::Hwnd d, int id) {
    JenFile& b = battle();
    if (const int r = row_of(id, kJenedLeftPick); r >= 0)
        return pick_package(d, &b.enemy[static_cast<std::size_t>(r)], kJenedLeftField + r);
    if (const int r = row_of(id, kJenedRightPick); r >= 0)
        return pick_package(d, &b.ally[static_cast<std::size_t>(r)], kJenedRightField + r);
    if (const int r = row_of(id, kJenedItemPick); r >= 0) return pick_item(d, r);
    if (const int r = row_of(id, kJenedLeftClear); r >= 0)
        return clear_text(d, &b.enemy[static_cast<std::size_t>(r)], kJenedLeftField + r);
    if (const int r = row_of(id, kJenedRightClear); r >= 0)
        return clear_text(d, &b.ally[static_cast<std::size_t>(r)], kJenedRightField + r);
    if (const int r = row_of(id, kJenedItemClear); r >= 0)
        return clear_text(d, &b.rewards[static_cast<std::size_t>(r)], kJenedItemField + r);
    switch (id) {
        case kJenedBackPick: return pick_background(d);
        case kJenedBackClear: b.background.clear(); return refresh();
        case kJenedMusicPick: return pick_music(d);
        case kJenedMusicClear: return clear_text(d, &b.music, kJenedMusic);
        case kJenedEndPick: return pick_package(d, &b.hp_end_name, kJenedEnd);
        case kJenedEndClear: return clear_text(d, &b.hp_end_name, kJenedEnd);
        case kJenedEndPercent:
            if (!jened_ed.refreshing) b.hp_end_percent = edu_get_dlg_int(d, kJenedEndPercent);
            return;
        case kJenedWholeParty:
            b.allies_from_party = b.allies_from_party ? 0 : 1;
            edu_check_dlg(d, kJenedWholeParty, b.allies_from_party);
            return;
        case kJenedSave: return save(d);
        case kJenedLoad: return load(d);
        case kJenedNew: return new_battle(d);
        case kJenedCancel: return close_dialog(d);
        default: return;
    }
}

std::intptr_t dialog_proc(pf::Hwnd d, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    switch (msg) {
        case pf::WM_INITDIALOG:
            init_dialog(d);
            return 1;
        case pf::WM_COMMAND:
            if (jened_ed.dialog == d) on_command(d, pf::loword(wp));
            return 1;
        case pf::WM_CLOSE:
            if (jened_ed.dialog == d) close_dialog(d);
            return 1;
        default:
            return 0;
    }
}

bool texts_fit(const JenFile& j) {
    auto fits = [](const std::string& s) { return s.size() <= kJenedTextMax; };
    bool ok = fits(j.background) && fits(j.hp_end_name) && fits(j.music);
    for (int i = 0; i < kJenedRows; ++i)
        ok = ok && fits(j.enemy[static_cast<std::size_t>(i)]) && fits(j.ally[static_cast<std::size_t>(i)]) &&
             fits(j.rewards[static_cast<std::size_t>(i)]);
    return ok;
}

}  // namespace

void jened_open() {
    if (jened_ed.dialog) return;
    pf::dialog_box(kJenedDialog, 0, dialog_proc);
}

pf::Hwnd jened_get_hwnd() { return jened_ed.dialog; }

void jened_close() {
    if (jened_ed.dialog) pf::post_message(jened_ed.dialog, pf::WM_CLOSE, 0, 0);
}

int jen_write(const char* path) {
    JenFile out = battle();
    if (jened_ed.dialog) out.gold = edu_get_dlg_int(jened_ed.dialog, kJenedGold);
    if (path && jen_write(path, out)) return 1;
    msg_show("화일을 열수 없읍니다.");
    return 0;
}

int jen_read(const char* path) {
    JenFile read;
    const RegRead got = path ? jen_read(path, &read) : RegRead::missing;
    if (got == RegRead::missing) return 0;
    if (got != RegRead::ok) {
        msg_show("전투화일의 형식이 다릅니다.");
        return 0;
    }
    if (!texts_fit(read)) {
        msg_show("전투화일의 이름이 99바이트를 넘습니다.");
        return 0;
    }
    battle() = std::move(read);
    refresh();
    if (jened_ed.dialog) edu_set_dlg_int(jened_ed.dialog, kJenedGold, battle().gold);
    return 1;
}
