#include "assetedit/oscxchg.h"

#include <sstream>

#include "assetedit/osced.h"
#include "platform/cp949.h"
#include "platform/dlg.h"
#include "platform/file.h"
#include "platform/msg.h"
#include "platform/msgbox.h"

namespace {

constexpr int kPanelPages = 9;
constexpr int kPanelSlots = 17;

struct Session {
    std::vector<OscxchgPair> pairs;
    int exchanged = 0;
};
Session session;

bool ask(pf::Hwnd owner, const std::string& text, const char* caption) {
    return pf::message_box(owner, text, caption, pf::MB_YESNO) == pf::IDYES;
}

const char* panel_path(int page, int slot) {
    const auto get = osced_hooks().objpanel_get_path;
    const char* path = get ? get(page, slot) : nullptr;
    return path && *path ? path : nullptr;
}

const OscxchgPair* mapping_of(const char* path) {
    for (const OscxchgPair& p : session.pairs)
        if (pf::cp949_equal_nocase(p.from, path)) return &p;
    return nullptr;
}

// Both files of every pair must exist; differing sizes ask whether to go on.
bool check_pairs(pf::Hwnd owner) {
    for (std::size_t i = 0; i < session.pairs.size(); ++i) {
        const OscxchgPair& p = session.pairs[i];
        const auto from = pf::file_read_all(p.from);
        const auto to = pf::file_read_all(p.to);
        if (!from || !to) {
            pf::message_box(owner, (from ? p.to : p.from) + "이 없음", "", pf::MB_OK);
            return false;
        }
        if (from->size() != to->size()) {
            const std::string text = std::to_string(i + 1) + ". " + p.from + " 와 " + p.to + "의 크기가다릅니다.\n계속할까요?";
            if (!ask(owner, text, "에러")) return false;
        }
    }
    return true;
}

// Every used entry takes its mapped file; an entry without a mapping stops the pass
// (false), the entries before it keeping their new files.
bool exchange_entries(pf::Hwnd dlg) {
    const auto replace = osced_hooks().objpanel_replace;
    for (int page = 0; page < kPanelPages; ++page)
        for (int slot = 0; slot < kPanelSlots; ++slot) {
            const char* path = panel_path(page, slot);
            if (!path) continue;
            const std::string old_path = path;
            const OscxchgPair* p = mapping_of(path);
            if (!p) {
                pf::message_box(dlg, old_path + "의 맵핑화일이 없읍니다.", "", pf::MB_OK);
                return false;
            }
            pf::set_dlg_item_text(dlg, kOscxchgLine1, old_path);
            pf::set_dlg_item_text(dlg, kOscxchgLine2, p->to);
            if (replace) replace(page, slot, p->to.c_str());
            const char* now = panel_path(page, slot);
            if (now && p->to == now) ++session.exchanged;  // the panel may refuse a path
            pf::set_dlg_item_text(dlg, kOscxchgLine3, std::to_string(session.exchanged) + "개 교환");
        }
    return true;
}

void delete_unused(pf::Hwnd dlg) {
    const auto unused = osced_hooks().fobj_panel_object_unused;
    const auto drop = osced_hooks().objpanel_delete;
    if (!unused || !drop || !ask(dlg, "사용되지 않는 오브를 삭제할까요?", "YES/NO")) return;
    int deleted = 0;
    for (int page = 0; page < kPanelPages; ++page)
        for (int slot = 0; slot < kPanelSlots; ++slot)
            if (panel_path(page, slot) && unused(page, slot)) {
                drop(page, slot);
                ++deleted;
            }
    pf::set_dlg_item_text(dlg, kOscxchgLine3, std::to_string(deleted) + "개 삭제");
}

std::intptr_t dialog_proc(pf::Hwnd dlg, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    switch (msg) {
        case pf::WM_INITDIALOG: return 1;
        case pf::WM_COMMAND:
            if (pf::loword(wp) == kOscxchgExchange) {
                if (exchange_entries(dlg)) delete_unused(dlg);
            } else if (pf::loword(wp) == kOscxchgClose) {
                pf::end_dialog(dlg, 1);
            }
            return 1;
        case pf::WM_CLOSE: pf::end_dialog(dlg, 1); return 1;
        default: return 0;
    }
}

}  // namespace

std::vector<OscxchgPair> oscxchg_parse(const std::string& text) {
    std::vector<OscxchgPair> pairs;
    std::istringstream lines(text);
    std::string line;
    while (static_cast<int>(pairs.size()) < kOscxchgMaxPairs && std::getline(lines, line)) {
        std::istringstream words(line);
        OscxchgPair p;
        if (!(words >> p.from >> p.to)) break;
        p.from = pf::cp949_lower(p.from);
        pairs.push_back(std::move(p));
    }
    return pairs;
}

int oscxchg_run(pf::Hwnd owner) {
    if (!ask(owner, "오브젝트를 바꿀까요?", "Object exchange")) return 0;
    const auto text = pf::file_read_all("object.map");
    if (!text) {
        pf::message_box(owner, "object maping is not found", "", pf::MB_OK);
        return 0;
    }
    session = {};
    session.pairs = oscxchg_parse(*text);
    int exchanged = 0;
    if (check_pairs(owner)) {
        pf::dialog_box(kOscxchgDialog, owner, dialog_proc);
        exchanged = session.exchanged;
    }
    session = {};
    return exchanged;
}
