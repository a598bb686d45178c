#include "fieldedit/fsettings.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "fieldedit/maded.h"
#include "fieldedit/maded_hooks.h"
#include "media/msg.h"
#include "media/wavbox.h"
#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/msg.h"
#include "platform/msgbox.h"
#include "platform/wnd.h"
#include "runtime/chartype.h"
#include "runtime/fchar_script.h"
#include "runtime/field.h"
#include "runtime/mad.h"
#include "runtime/maded_grid.h"
#include "shell/app_state.h"
#include "shell/childwnd.h"
#include "shell/edu.h"
#include "shell/pbox.h"
#include "shell/ret.h"

namespace {

constexpr const char* kBattleFilter = "전투화일 *.JEN\0*.jen\0\0";
constexpr const char* kBattleBoxTitle = " 전투화일 ";
constexpr const char* kBattleRetFile = "madjenin.ret";
constexpr const char* kFieldFilter = "맵마당 로드 *.MAD\0*.mad\0\0";
constexpr const char* kFieldBoxTitle = "맵마당 화일 로드";
constexpr const char* kPackageFilter = "캐릭터 통합화일 *.CHP\0*.chp\0\0";
constexpr const char* kPackageTitle = "캐릭터 통합화일 로드";
constexpr const char* kBackgroundDirFile = "madwhan.dir";
constexpr const char* kPackageDirFile = "madwvhg.dir";
constexpr int kTextMax = kFieldPathSize - 1;
constexpr int kMusicMax = kFieldMusicSize - 1;
constexpr int kRows = 10, kLastFirst = kBattleSlots - kRows + 1;  // 1..11
constexpr int kWavBoxTemplate = 127;

char battle_folder[kPathBufSize] = {};
char background_folder[kPathBufSize] = {};
char package_folder[kPathBufSize] = {};
int battle_first = 1;
int size_applied = 0;

// A chosen file as the field stores it (project-relative, at most max bytes); empty,
// after a beep, outside the project or too long.
std::string relative_of(const char* chosen, std::size_t max) {
    char relative[kFileNameBufSize * 2] = {};
    if (!chosen || !edu_make_relative_path(chosen, relative, sizeof relative) || std::strlen(relative) > max) {
        msg_beep();
        return {};
    }
    return relative;
}

// ---- dialog 231 ----------------------------------------------------------------------

void show_rows(pf::Hwnd d) {
    for (int r = 0; r < kRows; ++r) {
        edu_set_dlg_int(d, kBattleFirstRow + r, battle_first + r);
        edu_set_dlg_text(d, kBattleFirstEdit + 3 * r, fbattle_names()[static_cast<std::size_t>(battle_first + r - 1)].c_str());
    }
    pf::set_scroll_pos(pf::get_dlg_item(d, kBattleScroll), pf::SB_CTL, battle_first, true);
}

void battle_scroll(pf::Hwnd d, int code, int thumb) {
    switch (code) {
        case pf::SB_LINEUP: --battle_first; break;
        case pf::SB_LINEDOWN: ++battle_first; break;
        case pf::SB_PAGEUP: battle_first -= 5; break;
        case pf::SB_PAGEDOWN: battle_first += 5; break;
        case pf::SB_THUMBTRACK:
        case pf::SB_THUMBPOSITION: battle_first = thumb; break;
        case pf::SB_TOP: battle_first = 1; break;
        case pf::SB_BOTTOM: battle_first = kLastFirst; break;
        default: return;
    }
    battle_first = std::clamp(battle_first, 1, kLastFirst);
    show_rows(d);
}

void battle_command(pf::Hwnd d, int id) {
    const int offset = id - kBattleFirstEdit;
    if (offset >= 0 && offset < 3 * kRows && offset % 3 != 0) {
        std::string& slot = fbattle_names()[static_cast<std::size_t>(battle_first - 1 + offset / 3)];
        if (offset % 3 == 2) {
            slot.clear();
        } else {
            char chosen[kFileNameBufSize] = {};
            if (!edu_choose_open_file(d, chosen, kBattleFilter, kBattleBoxTitle, "JEN", 0, battle_folder)) return;
            const std::string path = relative_of(chosen, kTextMax);
            if (path.empty()) return;
            slot = path;
        }
        show_rows(d);
        return;
    }
    if (id == kBattleSave) {
        if (fbattle_store().write && mad_get_path()[0]) fbattle_store().write(mad_get_path(), fbattle_names());
        pf::send_message(d, pf::WM_CLOSE, 0, 0);
    } else if (id == kBattleCancel || id == pf::IDCANCEL) {
        pf::send_message(d, pf::WM_CLOSE, 0, 0);
    }
}

// ---- dialog 208 ------------------------------------------------------------------------

void show_env(pf::Hwnd d) {
    const FieldEnv& e = field_model.env;
    edu_set_dlg_int(d, kEnvInterval, e.battle_interval_s);
    edu_set_dlg_text(d, kEnvMusic, e.music.c_str());
    edu_set_dlg_text(d, kEnvPlayer, e.player_package.c_str());
}

int type_named(const std::string& name) {
    for (int i = 0; i < CHARTYPE_MAX; ++i)
        if (chartype_table[static_cast<std::size_t>(i)].used && chartype_table[static_cast<std::size_t>(i)].name_key == name)
            return i;
    return -1;
}

void env_command(pf::Hwnd d, int id) {
    FieldEnv& e = field_model.env;
    switch (id) {
        case kEnvMusicChoose: {
            char chosen[kFileNameBufSize] = {};
            char folder[kPathBufSize] = {};
            edu_get_current_dir(folder);
            if (!wavbox_open(d, chosen, folder, 0, kWavBoxTemplate)) break;
            if (const std::string path = relative_of(chosen, kMusicMax); !path.empty()) e.music = path;
            show_env(d);
            maded_set_dirty(1);
            break;
        }
        case kEnvMusicClear:
            e.music.clear();
            show_env(d);
            maded_set_dirty(1);
            break;
        case kEnvPlayerChoose: {
            char chosen[kFileNameBufSize] = {};
            if (pbox_open(d, chosen, kPackageFilter, kPackageTitle, "CHP", package_folder, kPreviewChp) &&
                maded_env_take_player(d, chosen))
                show_env(d);
            break;
        }
        case kEnvPlayerClear:
            e.player_package.clear();
            show_env(d);
            maded_set_dirty(1);
            break;
        case kEnvOk:
        case pf::IDCANCEL: pf::send_message(d, pf::WM_CLOSE, 0, 0); break;
        default: break;
    }
}

// ---- dialog 202 ----------------------------------------------------------------------------

std::string& link_of(int link) {
    FieldLinks& l = field_model.links;
    return link == 0 ? l.up : link == 1 ? l.down : link == 2 ? l.left : l.right;
}

void show_links(pf::Hwnd d) {
    for (int i = 0; i < 4; ++i) edu_set_dlg_text(d, kLinkUp + i, link_of(i).c_str());
}

// The size of another field file against this one: 0 when it cannot be read, else 1
// with same set when the width (up, down) or height (left, right) is equal.
int compare_size(int link, const char* path, bool* same) {
    std::int32_t h = 0, w = 0, fw = 0, fh = 0;
    if (!mad_read_size(path, h, w)) return 0;
    fsize_get(fw, fh);
    *same = link < 2 ? w == fw : h == fh;
    return 1;
}

int link_for_button(int id) {
    switch (id) {
        case kLinkUpChoose: return 0;
        case kLinkDownChoose: return 1;
        case kLinkLeftChoose: return 2;
        case kLinkRightChoose: return 3;
        default: return -1;
    }
}

int link_for_clear(int id) {
    switch (id) {
        case kLinkUpClear: return 0;
        case kLinkDownClear: return 1;
        case kLinkLeftClear: return 2;
        case kLinkRightClear: return 3;
        default: return -1;
    }
}

// ---- dialog 239 ----------------------------------------------------------------------------

void show_size(pf::Hwnd d) {
    const SizeChoice& c = fsize_choice();
    edu_set_dlg_int(d, kSizeWidth, c.width);
    edu_set_dlg_int(d, kSizeHeight, c.height);
    pf::set_scroll_pos(pf::get_dlg_item(d, kSizeWidthBar), pf::SB_CTL, c.width - kFieldMinWidth, true);
    pf::set_scroll_pos(pf::get_dlg_item(d, kSizeHeightBar), pf::SB_CTL, c.height - kFieldMinHeight, true);
}

int scrolled(int value, int minimum, int range, int code, int thumb) {
    switch (code) {
        case pf::SB_LINEUP: --value; break;
        case pf::SB_LINEDOWN: ++value; break;
        case pf::SB_PAGEUP: value -= 5; break;
        case pf::SB_PAGEDOWN: value += 5; break;
        case pf::SB_THUMBTRACK:
        case pf::SB_THUMBPOSITION: value = minimum + thumb; break;
        default: break;
    }
    return std::clamp(value, minimum, minimum + range);
}

void apply_size(pf::Hwnd d) {
    std::int32_t w = 0, h = 0;
    fsize_get(w, h);
    const SizeChoice& c = fsize_choice();
    if ((c.width < w || c.height < h) &&
        pf::message_box(d, kShrinkQuestion, "확인 메세지", pf::MB_YESNO) != pf::IDYES)
        return;
    fsize_set(c.width, c.height);
    size_applied = 1;
    pf::send_message(d, pf::WM_CLOSE, 0, 0);
}

}  // namespace

FbattleStore& fbattle_store() {
    static FbattleStore s;
    return s;
}

BattleNames& fbattle_names() {
    static BattleNames names;
    return names;
}

void fbattle_show_dialog(pf::Hwnd owner) { pf::dialog_box(kBattleListDialogId, owner, fbattle_dialog_proc); }

std::intptr_t fbattle_dialog_proc(pf::Hwnd d, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    switch (msg) {
        case pf::WM_INITDIALOG:
            fbattle_names() = {};
            if (fbattle_store().read && mad_get_path()[0]) fbattle_store().read(mad_get_path(), fbattle_names());
            ret_load(d, kBattleRetFile, battle_folder);
            battle_first = 1;
            pf::set_scroll_range(pf::get_dlg_item(d, kBattleScroll), pf::SB_CTL, 1, kLastFirst, false);
            show_rows(d);
            return 1;
        case pf::WM_VSCROLL: battle_scroll(d, pf::loword(wp), static_cast<std::int16_t>(pf::hiword(wp))); return 1;
        case pf::WM_COMMAND: battle_command(d, pf::loword(wp)); return 1;
        case pf::WM_CLOSE:
            ret_save(d, kBattleRetFile, battle_folder);
            pf::end_dialog(d, 0);
            return 1;
        default: return 0;
    }
}

void maded_show_env_dialog(pf::Hwnd owner) { pf::dialog_box(kEnvDialogId, owner, maded_env_proc); }

int maded_env_take_player(pf::Hwnd owner, const char* chosen) {
    const std::string path = relative_of(chosen, kTextMax);
    if (path.empty()) return 0;
    const int selected = chartype_selected;
    int type = type_named(path);
    const bool registered_now = type < 0;
    if (registered_now) {
        if (!chartype_register(path.c_str(), path.c_str()) || (type = type_named(path)) < 0) {
            msg_show_owned(owner, kCannotLoadCharacter);
            chartype_selected = selected;
            return 0;
        }
    }
    int taken = 0;
    if (chartype_table[static_cast<std::size_t>(type)].run_kind != kCharKindPlayer) msg_show_owned(owner, kNotPartyCharacter);
    else if (chartype_check_walk_clips(type)) taken = 1;
    if (taken) {
        field_model.env.player_package = path;
        maded_set_dirty(1);
    }
    // A type registered only to be looked at goes again.
    if (registered_now) fchar_script_kill(path.c_str());
    chartype_selected = selected < CHARTYPE_MAX && selected >= 0 && chartype_table[static_cast<std::size_t>(selected)].used
                            ? selected
                            : -1;
    return taken;
}

std::intptr_t maded_env_proc(pf::Hwnd d, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    switch (msg) {
        case pf::WM_INITDIALOG:
            edu_load_dir(background_folder, kBackgroundDirFile);
            edu_load_dir(package_folder, kPackageDirFile);
            show_env(d);
            return 1;
        case pf::WM_COMMAND: env_command(d, pf::loword(wp)); return 1;
        case pf::WM_CLOSE: {
            FieldEnv& e = field_model.env;
            const int seconds = edu_get_dlg_int(d, kEnvInterval);
            if (seconds != e.battle_interval_s) maded_set_dirty(1);
            e.battle_interval_s = seconds;
            e.battle_interval_ms = static_cast<std::int32_t>(std::clamp<std::int64_t>(
                static_cast<std::int64_t>(seconds) * 1000, INT32_MIN, INT32_MAX));
            edu_save_dir(background_folder, kBackgroundDirFile);
            edu_save_dir(package_folder, kPackageDirFile);
            pf::end_dialog(d, 0);
            return 1;
        }
        default: return 0;
    }
}

void flink_show_dialog(pf::Hwnd) { pf::dialog_box(kLinksDialogId, pf::kNoWindow, flink_dialog_proc); }

int flink_take(int link, const char* chosen) {
    if (link < 0 || link > 3) return 0;
    const std::string path = relative_of(chosen, kTextMax);
    bool same = false;
    if (path.empty() || !compare_size(link, path.c_str(), &same)) return 0;
    if (!same) {
        msg_show(link < 2 ? kWidthDiffers : kHeightDiffers);
        return 0;
    }
    link_of(link) = path;
    maded_set_dirty(1);
    return 1;
}

int flink_check_all() {
    for (int i = 0; i < 4; ++i) {
        const std::string& link = link_of(i);
        if (link.empty()) continue;
        bool same = false;
        if (!compare_size(i, link.c_str(), &same)) {
            msg_show((link + "(를)을 열수없읍니다.").c_str());
            return 0;
        }
        if (!same) {
            msg_show((link + " " + (i < 2 ? kWidthDiffers : kHeightDiffers)).c_str());
            return 0;
        }
    }
    return 1;
}

std::intptr_t flink_dialog_proc(pf::Hwnd d, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    switch (msg) {
        case pf::WM_INITDIALOG: show_links(d); return 1;
        case pf::WM_COMMAND: {
            const int id = pf::loword(wp);
            if (const int link = link_for_button(id); link >= 0) {
                char chosen[kFileNameBufSize] = {};
                if (edu_choose_open_file(d, chosen, kFieldFilter, kFieldBoxTitle, "MAD", 0, childwnd_get_field_dir()) &&
                    flink_take(link, chosen))
                    show_links(d);
            } else if (const int cleared = link_for_clear(id); cleared >= 0) {
                link_of(cleared).clear();
                maded_set_dirty(1);
                show_links(d);
            } else if (id == kLinkOk || id == pf::IDCANCEL) {
                pf::end_dialog(d, 0);
            }
            return 1;
        }
        case pf::WM_CLOSE: pf::end_dialog(d, 0); return 1;
        default: return 0;
    }
}

void SizeChoice::set_width(int w) {
    width = std::clamp(w, static_cast<int>(kFieldMinWidth), static_cast<int>(kFieldMaxWidth));
    if (ratio) height = std::clamp(width * 3 / 4, static_cast<int>(kFieldMinHeight), static_cast<int>(kFieldMaxHeight));
}

void SizeChoice::set_height(int h) {
    height = std::clamp(h, static_cast<int>(kFieldMinHeight), static_cast<int>(kFieldMaxHeight));
    if (ratio) width = std::clamp(height * 4 / 3, static_cast<int>(kFieldMinWidth), static_cast<int>(kFieldMaxWidth));
}

SizeChoice& fsize_choice() {
    static SizeChoice c;
    return c;
}

int fsize_dialog_applied() { return size_applied; }

void fsize_show_dialog(pf::Hwnd owner) {
    size_applied = 0;
    pf::dialog_box(kSizeDialogId, owner, fsize_dialog_proc);
    // Only an applied size refits the field; a cancelled dialog changes nothing.
    if (size_applied) {
        maded_fit_size();
        maded_set_dirty(1);
    }
}

std::intptr_t fsize_dialog_proc(pf::Hwnd d, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp) {
    SizeChoice& c = fsize_choice();
    switch (msg) {
        case pf::WM_INITDIALOG: {
            std::int32_t w = 0, h = 0;
            fsize_get(w, h);
            c.width = w;
            c.height = h;
            pf::set_scroll_range(pf::get_dlg_item(d, kSizeWidthBar), pf::SB_CTL, 0, kFieldMaxWidth - kFieldMinWidth, false);
            pf::set_scroll_range(pf::get_dlg_item(d, kSizeHeightBar), pf::SB_CTL, 0, kFieldMaxHeight - kFieldMinHeight,
                                 false);
            edu_check_dlg(d, kSizeRatio, c.ratio);
            show_size(d);
            return 1;
        }
        case pf::WM_HSCROLL: {
            const auto bar = static_cast<pf::Hwnd>(lp);
            const int code = pf::loword(wp), thumb = static_cast<std::int16_t>(pf::hiword(wp));
            if (bar == pf::get_dlg_item(d, kSizeWidthBar))
                c.set_width(scrolled(c.width, kFieldMinWidth, kFieldMaxWidth - kFieldMinWidth, code, thumb));
            else if (bar == pf::get_dlg_item(d, kSizeHeightBar))
                c.set_height(scrolled(c.height, kFieldMinHeight, kFieldMaxHeight - kFieldMinHeight, code, thumb));
            show_size(d);
            return 1;
        }
        case pf::WM_COMMAND:
            switch (pf::loword(wp)) {
                case kSizeRatio: c.ratio = edu_is_dlg_checked(d, kSizeRatio); break;
                case kSizeApply: apply_size(d); break;
                case kSizeCancel:
                case pf::IDCANCEL: pf::send_message(d, pf::WM_CLOSE, 0, 0); break;
                default: break;
            }
            return 1;
        case pf::WM_CLOSE:
            c.ratio = edu_is_dlg_checked(d, kSizeRatio);
            pf::end_dialog(d, 0);
            return 1;
        default: return 0;
    }
}

void fsettings_install() {
    MadedHooks& h = maded_hooks();
    h.fbattle_show_dialog = fbattle_show_dialog;
    h.env_show_dialog = maded_show_env_dialog;
    h.flink_show_dialog = flink_show_dialog;
    h.fsize_show_dialog = fsize_show_dialog;
    h.flink_check_all = flink_check_all;
}
