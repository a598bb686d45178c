#include "assetedit/lhv.h"

#include <algorithm>

#include "assetedit/chared.h"
#include "assetedit/charfile.h"
#include "assetedit/charspr.h"
#include "assetedit/min.h"
#include "media/dlgi.h"
#include "media/msg.h"
#include "platform/dlg.h"
#include "platform/wnd.h"
#include "registry/skillreg_dlg.h"
#include "runtime/mabep.h"
#include "runtime/maxval.h"
#include "runtime/regfile.h"
#include "shell/le_io.h"
#include "shell/ret.h"

namespace {

struct Page {
    LevelGains gains;
    int first = 1, last = 1;
};
Page page;

std::string file_of() {
    const char* name = chared_get_char_name();
    return name ? charfile_path(name, "lhv") : std::string();
}

bool read_file(LevelGains* gains) {
    std::string bytes;
    const std::string path = file_of();
    return !path.empty() && regfile_load(path, &bytes) == RegRead::ok && lhv_parse(bytes, gains);
}

void show_rows(pf::Hwnd dlg) {
    for (int i = 0; i < kCharsprRows; ++i) {
        const std::size_t e = static_cast<std::size_t>(page.first + i - 1);
        dlgi_set_int(dlg, charspr_label_id(i), page.first + i);
        dlgi_set_text(dlg, charspr_name_id(i), page.gains.magic[e].c_str());
        dlgi_set_text(dlg, charspr_sprite_id(i), page.gains.skill[e].c_str());
    }
    pf::set_scroll_pos(pf::get_dlg_item(dlg, kCharsprScrollBar), pf::SB_CTL, page.first, true);
}

std::string cut(const char* name) {
    std::string s = name;
    if (s.size() > static_cast<std::size_t>(kLhvNameMax)) s.resize(kLhvNameMax);
    return s;
}

void pick_magic(pf::Hwnd dlg, std::size_t e) {
    min_pick_magic(dlg);
    const char* magic = min_get_picked_magic();
    if (!magic) return;
    const std::string name = cut(magic);
    for (std::size_t k = 0; k < page.gains.magic.size(); ++k)
        if (k != e && !name.empty() && page.gains.magic[k] == name) {
            msg_beep();
            msg_show("같은 마법이 존재합니다");
            return;
        }
    page.gains.magic[e] = name;
}

void pick_skill(pf::Hwnd dlg, std::size_t e) {
    const char* skill = skillreg_pick_skill(dlg, 0);
    if (!skill) return;
    const std::string name = cut(skill);
    const auto first = std::find(page.gains.skill.begin(), page.gains.skill.end(), name);
    if (!name.empty() && first != page.gains.skill.end() && static_cast<std::size_t>(first - page.gains.skill.begin()) != e) {
        msg_show("이미 등록된 기술 입니다.");
        return;
    }
    page.gains.skill[e] = name;
}

void on_command(pf::Hwnd dlg, int id) {
    if (id == kCharsprOk) return (void)pf::send_message(dlg, pf::WM_CLOSE, 0, 0);
    for (int i = 0; i < kCharsprRows; ++i) {
        const std::size_t e = static_cast<std::size_t>(page.first + i - 1);
        if (id == charspr_name_pick_id(i)) pick_magic(dlg, e);
        else if (id == charspr_name_clear_id(i)) page.gains.magic[e].clear();
        else if (id == charspr_sprite_pick_id(i)) pick_skill(dlg, e);
        else if (id == charspr_sprite_clear_id(i)) page.gains.skill[e].clear();
        else continue;
        show_rows(dlg);
        return;
    }
}

std::intptr_t dialog_proc(pf::Hwnd dlg, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    switch (msg) {
        case pf::WM_INITDIALOG:
            maxval_load();
            page.last = std::max(1, maxval_get_level() - kCharsprRows + 1);
            page.first = 1;
            pf::set_scroll_range(pf::get_dlg_item(dlg, kCharsprScrollBar), pf::SB_CTL, 1, page.last, false);
            ret_load(dlg, kLhvPlacementFile, nullptr);
            if (!read_file(&page.gains)) page.gains = LevelGains{};
            show_rows(dlg);
            return 1;
        case pf::WM_VSCROLL:
            page.first = charspr_scroll(wp, page.first, page.last);
            show_rows(dlg);
            return 1;
        case pf::WM_COMMAND: on_command(dlg, pf::loword(wp)); return 1;
        case pf::WM_CLOSE: {
            ret_save(dlg, kLhvPlacementFile, nullptr);
            const std::string path = file_of();
            if (!path.empty()) regfile_write(path, lhv_file_bytes(page.gains));
            pf::end_dialog(dlg, 1);
            return 1;
        }
        default: return 0;
    }
}

}  // namespace

std::string lhv_file_bytes(const LevelGains& gains) {
    std::string out;
    le_put_i32(out, CHAR_LEVELS);
    for (int r = 0; r < CHAR_LEVELS; ++r) {
        le_put_str(out, gains.magic[static_cast<std::size_t>(r)]);
        le_put_str(out, gains.skill[static_cast<std::size_t>(r)]);
    }
    return out;
}

int lhv_parse(const std::string& bytes, LevelGains* gains) {
    *gains = LevelGains{};
    media::ByteReader r = regfile_reader(bytes);
    const std::int32_t n = r.i32();
    if (!r.ok() || n < 0 || n > CHAR_LEVELS) return 0;
    LevelGains g;
    for (std::int32_t i = 0; i < n; ++i) {
        regfile_read_str(r, 0, kLhvNameMax, &g.magic[static_cast<std::size_t>(i)]);
        regfile_read_str(r, 0, kLhvNameMax, &g.skill[static_cast<std::size_t>(i)]);
    }
    if (!r.ok()) return 0;
    *gains = g;
    return 1;
}

int lhv_check_attribute(pf::Hwnd, int attribute) {
    LevelGains gains;
    if (!read_file(&gains)) return 1;
    mabep_load();
    int ok = 1;
    for (const std::string& magic : gains.magic) {
        if (magic.empty() || mabep_attr_of(magic.c_str()) == attribute) continue;
        msg_beep();
        msg_show(("레벨마법중 \"" + magic + "\"은(는) 캐릭터의 마법속성과 다릅니다.\n레벨마법을 다시 입력하세요!").c_str());
        ok = 0;
        break;
    }
    mabep_free();
    return ok;
}

void lhv_open(pf::Hwnd owner) { pf::dialog_box(kLhvDialogId, owner, dialog_proc); }
