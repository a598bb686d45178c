#include "assetedit/cma.h"

#include <algorithm>

#include "assetedit/chared.h"
#include "assetedit/charfile.h"
#include "assetedit/charspr.h"
#include "assetedit/min.h"
#include "battle/skill.h"
#include "media/dlgi.h"
#include "media/msg.h"
#include "platform/dlg.h"
#include "platform/wnd.h"
#include "registry/skillreg_dlg.h"
#include "runtime/mabep.h"
#include "runtime/regfile.h"
#include "shell/le_io.h"
#include "shell/ret.h"

namespace {

struct Page {
    BaseNames names;
    bool skills = false;  // the base skills page (else base magic)
    std::array<char, 300> folder{};
};
Page page;

const char* ext() { return page.skills ? "cgi" : "cma"; }

std::string file_of(const char* extension) {
    const char* name = chared_get_char_name();
    return name ? charfile_path(name, extension) : std::string();
}

bool read_names(const char* extension, BaseNames* names) {
    std::string bytes;
    const std::string path = file_of(extension);
    return !path.empty() && regfile_load(path, &bytes) == RegRead::ok && cma_parse(bytes, names);
}

void show_rows(pf::Hwnd dlg) {
    for (int i = 0; i < kCmaSlots; ++i) {
        dlgi_set_int(dlg, charspr_label_id(i), i + 1);
        dlgi_set_text(dlg, charspr_name_id(i), page.names[static_cast<std::size_t>(i)].c_str());
    }
}

// The name for slot i, or "" after the refusal of a name another slot holds.
void take(pf::Hwnd dlg, int i, const char* picked) {
    if (!picked) return;
    std::string name = picked;
    if (name.size() > static_cast<std::size_t>(kCmaNameMax)) name.resize(kCmaNameMax);
    const auto first = std::find(page.names.begin(), page.names.end(), name);
    const int at = first == page.names.end() ? -1 : static_cast<int>(first - page.names.begin());
    if (!name.empty() && at >= 0 && at != i) {
        msg_show(page.skills ? "이미 등록된 기술 입니다." : "이미 등록된 마법이 존재합니다.");
        return;
    }
    page.names[static_cast<std::size_t>(i)] = name;
    show_rows(dlg);
}

void pick(pf::Hwnd dlg, int i) {
    if (page.skills) return take(dlg, i, skillreg_pick_skill(dlg, 0));
    min_pick_magic(dlg);
    take(dlg, i, min_get_picked_magic());
}

std::intptr_t dialog_proc(pf::Hwnd dlg, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    switch (msg) {
        case pf::WM_INITDIALOG:
            ret_load(dlg, page.skills ? kCgiPlacementFile : kCmaPlacementFile, page.folder.data());
            page.names = {};
            read_names(ext(), &page.names);
            if (page.skills)
                for (std::string& n : page.names)
                    if (!n.empty() && !skill_usable_has(n.c_str())) n.clear();
            show_rows(dlg);
            return 1;
        case pf::WM_COMMAND: {
            const int id = pf::loword(wp);
            if (id == kCharsprOk) return pf::send_message(dlg, pf::WM_CLOSE, 0, 0), 1;
            for (int i = 0; i < kCmaSlots; ++i) {
                if (id == charspr_name_pick_id(i)) pick(dlg, i);
                if (id == charspr_name_clear_id(i)) {
                    page.names[static_cast<std::size_t>(i)].clear();
                    show_rows(dlg);
                }
            }
            return 1;
        }
        case pf::WM_CLOSE: {
            ret_save(dlg, page.skills ? kCgiPlacementFile : kCmaPlacementFile, page.folder.data());
            const std::string path = file_of(ext());
            if (!path.empty()) regfile_write(path, cma_file_bytes(page.names));
            pf::end_dialog(dlg, 1);
            return 1;
        }
        default: return 0;
    }
}

}  // namespace

std::string cma_file_bytes(const BaseNames& names) {
    std::string body;
    std::int32_t n = 0;
    for (const std::string& name : names)
        if (!name.empty()) {
            le_put_str(body, name);
            ++n;
        }
    std::string out;
    le_put_i32(out, n);
    return out + body;
}

int cma_parse(const std::string& bytes, BaseNames* names) {
    *names = {};
    media::ByteReader r = regfile_reader(bytes);
    const std::int32_t n = r.i32();
    if (!r.ok() || n < 0 || n > kCmaSlots) return 0;
    BaseNames read;
    for (std::int32_t i = 0; i < n; ++i) regfile_read_str(r, 0, kCmaNameMax, &read[static_cast<std::size_t>(i)]);
    if (!r.ok()) return 0;
    *names = read;
    return 1;
}

int cma_check_attribute(pf::Hwnd, int attribute) {
    BaseNames names;
    if (!read_names("cma", &names)) return 1;
    mabep_load();
    int ok = 1;
    for (const std::string& magic : names) {
        if (magic.empty() || mabep_attr_of(magic.c_str()) == attribute) continue;
        msg_beep();
        msg_show(("기본마법중 \"" + magic + "\"은(는) 캐릭터의 마법속성과 다릅니다.\n기본마법을 다시 입력하세요!").c_str());
        ok = 0;
        break;
    }
    mabep_free();
    return ok;
}

void cma_open(pf::Hwnd owner) {
    page.skills = false;
    pf::dialog_box(kCmaDialogId, owner, dialog_proc);
}

void cgi_open(pf::Hwnd owner) {
    page.skills = true;
    pf::dialog_box(kCgiDialogId, owner, dialog_proc);
}
