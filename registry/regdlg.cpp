#include "registry/regdlg.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "media/dlgi.h"
#include "media/msg.h"
#include "media/sprbox.h"
#include "platform/msg.h"
#include "platform/wnd.h"
#include "shell/app_state.h"
#include "shell/edu.h"

namespace {

constexpr int kEntryBytes = 1000;  // room for any entry the registries keep

}  // namespace

void regdlg_say_unreadable(const char* file) {
    msg_show((std::string(file) + " 화일을 읽을 수 없읍니다. 이 화일은 고쳐 쓰지 않습니다.").c_str());
}

void regdlg_say_not_written(const char* file) {
    msg_show((std::string(file) + " 화일을 저장하지 못했읍니다.").c_str());
}

void regdlg_say_kept(const char* file) {
    msg_show((std::string(file) + " 화일을 읽을 수 없었으므로 저장하지 않았읍니다.").c_str());
}

bool regdlg_write_unless_refused(bool read_refused, const char* file, const std::function<bool()>& write) {
    if (read_refused) {
        regdlg_say_kept(file);
        return false;
    }
    if (!write()) {
        regdlg_say_not_written(file);
        return false;
    }
    return true;
}

int regdlg_ask_save() { return msg_ask("바뀐 내용을 저장하지 않았읍니다. 저장할까요?"); }

bool regdlg_project_path(const char* chosen, std::string* stored) {
    std::array<char, kPathBufSize> relative{};
    if (!edu_make_relative_path(chosen, relative.data(), static_cast<int>(relative.size()))) {
        msg_beep();
        return false;
    }
    *stored = relative.data();
    return true;
}

void regdlg_show_rows(pf::Hwnd dlg, int first_id, int rows, const std::string* texts) {
    for (int i = 0; i < rows; ++i) dlgi_set_text(dlg, first_id + i, texts[i].c_str());
}

std::vector<std::string> regdlg_combo_items(pf::Hwnd dlg, int id) {
    std::vector<std::string> items;
    const int n = dlgi_combo_count(dlg, id);
    std::array<char, kEntryBytes> text{};
    for (int i = 0; i < n; ++i)
        if (dlgi_combo_get_text(dlg, id, i, text.data(), kEntryBytes) >= 0) items.emplace_back(text.data());
    return items;
}

void regdlg_combo_fill(pf::Hwnd dlg, int id, const std::vector<std::string>& texts) {
    dlgi_combo_reset(dlg, id);
    for (const std::string& t : texts) dlgi_combo_add(dlg, id, t.c_str());
    if (!texts.empty()) dlgi_combo_select(dlg, id, 0);
}

int regdlg_combo_delete_keep_place(pf::Hwnd dlg, int id, bool to_last) {
    const int sel = dlgi_combo_get_sel(dlg, id);
    if (sel < 0) return -1;
    dlgi_combo_delete(dlg, id, sel);
    const int n = dlgi_combo_count(dlg, id);
    dlgi_combo_select(dlg, id, sel < n ? sel : (to_last && n > 0 ? n - 1 : -1));
    return sel;
}

void regdlg_list_picker_command(pf::Hwnd dlg, int command, int list_id, int pick_id, int close_id,
                                std::string* picked, bool* was_picked) {
    if (command == close_id) {
        pf::send_message(dlg, pf::WM_CLOSE, 0, 0);
        return;
    }
    if (command != pick_id) return;
    std::array<char, kEntryBytes> text{};
    const int sel = dlgi_combo_get_sel(dlg, list_id);
    if (sel < 0 || dlgi_combo_get_text(dlg, list_id, sel, text.data(), kEntryBytes) <= 0) return;
    *picked = text.data();
    *was_picked = true;
    pf::send_message(dlg, pf::WM_CLOSE, 0, 0);
}

int regdlg_scroll_target(pf::Wparam wp, int position, int low, int high, int page, bool track) {
    int p = position;
    switch (pf::loword(wp)) {
        case pf::SB_LINEUP: --p; break;
        case pf::SB_LINEDOWN: ++p; break;
        case pf::SB_PAGEUP: p -= page; break;
        case pf::SB_PAGEDOWN: p += page; break;
        case pf::SB_TOP: p = low; break;
        case pf::SB_BOTTOM: p = high; break;
        case pf::SB_THUMBPOSITION: p = static_cast<std::int16_t>(pf::hiword(wp)); break;
        case pf::SB_THUMBTRACK:
            if (!track) return -1;
            p = static_cast<std::int16_t>(pf::hiword(wp));
            break;
        default: return -1;
    }
    return std::clamp(p, low, high);
}

bool regdlg_choose_sprite(pf::Hwnd owner, std::string* path, int max_bytes) {
    std::array<char, kFileNameBufSize> chosen{};
    if (!sprbox_open(owner, chosen.data(), nullptr, 0, kSprBoxTemplate)) return false;
    std::array<char, kPathBufSize> relative{};
    if (!edu_make_relative_path(chosen.data(), relative.data(), static_cast<int>(relative.size())) || !relative[0] ||
        std::strlen(relative.data()) > static_cast<std::size_t>(max_bytes))
        return false;
    *path = relative.data();
    return true;
}
