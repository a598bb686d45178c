#include "platform/menu.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "platform/commdlg.h"
#include "platform/headless/responder.h"
#include "platform/restpl.h"
#include "platform/wnd.h"
#include "platform/wnd_internal.h"

namespace pf {
namespace {

struct MenuRec {
    std::vector<MenuItemInfo> items;
};

struct Menus {
    std::map<Hmenu, MenuRec> menus;
    std::map<Haccel, std::vector<AccelKey>> accels;
    Hmenu next = 0x1000;
    Haccel next_accel = 0x1000;
};

Menus& menus() {
    static Menus m;
    return m;
}

}  // namespace

void menu_forget_all() {
    menus().menus.clear();
    menus().accels.clear();
}

namespace {

MenuRec* find_menu(Hmenu h) {
    auto it = menus().menus.find(h);
    return it == menus().menus.end() ? nullptr : &it->second;
}

// The item named by command (searching every popup) or by position.
MenuItemInfo* find_item(Hmenu menu, std::uint32_t item, std::uint32_t flags) {
    MenuRec* m = find_menu(menu);
    if (!m) return nullptr;
    if (flags & MF_BYPOSITION) return item < m->items.size() ? &m->items[item] : nullptr;
    for (auto& it : m->items) {
        if (!(it.flags & (MF_POPUP | MF_SEPARATOR)) && it.command == static_cast<int>(item)) return &it;
        if (it.flags & MF_POPUP)
            if (MenuItemInfo* inner = find_item(it.popup, item, flags)) return inner;
    }
    return nullptr;
}

Hmenu build_from(const std::vector<MenuItemTemplate>& items) {
    Hmenu h = create_menu();
    for (auto& t : items) {
        if (t.flags & MF_POPUP) {
            Hmenu sub = build_from(t.items);
            append_menu(h, t.flags | MF_POPUP, sub, t.text);
        } else {
            append_menu(h, t.flags, static_cast<std::uintptr_t>(t.command), t.text);
        }
    }
    return h;
}

bool item_usable(const MenuItemInfo* it) { return it && !(it->flags & (MF_GRAYED | MF_DISABLED)); }

void collect_texts(Hmenu menu, std::string* out) {
    for (auto& it : menu_items(menu)) {
        if (it.flags & MF_SEPARATOR) continue;
        if (!out->empty()) *out += '|';
        *out += it.text;
        if (it.flags & MF_POPUP) {
            *out += '>';
            collect_texts(it.popup, out);
        }
    }
}

}  // namespace

std::uint32_t wmi_menu_for_class(int menu_id) { return res_menu(menu_id) ? load_menu(menu_id) : 0; }

Hmenu create_menu() {
    Hmenu h = menus().next++;
    menus().menus[h] = MenuRec{};
    return h;
}

bool destroy_menu(Hmenu menu) {
    MenuRec* m = find_menu(menu);
    if (!m) return false;
    std::vector<Hmenu> popups;
    for (auto& it : m->items)
        if (it.flags & MF_POPUP) popups.push_back(it.popup);
    menus().menus.erase(menu);
    for (Hmenu p : popups) destroy_menu(p);
    return true;
}

bool append_menu(Hmenu menu, std::uint32_t flags, std::uintptr_t id, const std::string& text) {
    MenuRec* m = find_menu(menu);
    if (!m) return false;
    MenuItemInfo it;
    it.text = (flags & MF_SEPARATOR) ? std::string{} : text;
    it.flags = flags & ~MF_BYPOSITION;
    if (flags & MF_POPUP)
        it.popup = static_cast<Hmenu>(id);
    else if (!(flags & MF_SEPARATOR))
        it.command = static_cast<int>(id);
    m->items.push_back(it);
    return true;
}

Hmenu load_menu(int template_id) {
    const MenuTemplate* t = res_menu(template_id);
    return t ? build_from(t->items) : 0;
}

bool set_menu(Hwnd hwnd, Hmenu menu) {
    WindowRec* w = wnd_find(hwnd);
    if (!w) return false;
    w->menu = menu;
    wnd_resize_store(*w);
    send_message(hwnd, WM_SIZE, SIZE_RESTORED,
                 make_lparam(get_client_rect(hwnd).width(), get_client_rect(hwnd).height()));
    return true;
}

Hmenu get_menu(Hwnd hwnd) {
    WindowRec* w = wnd_find(hwnd);
    return w ? w->menu : 0;
}

Hmenu get_sub_menu(Hmenu menu, int position) {
    MenuRec* m = find_menu(menu);
    if (!m || position < 0 || position >= static_cast<int>(m->items.size())) return 0;
    const auto& it = m->items[static_cast<std::size_t>(position)];
    return (it.flags & MF_POPUP) ? it.popup : 0;
}

std::vector<MenuItemInfo> menu_items(Hmenu menu) {
    MenuRec* m = find_menu(menu);
    return m ? m->items : std::vector<MenuItemInfo>{};
}

int get_menu_item_count(Hmenu menu) {
    MenuRec* m = find_menu(menu);
    return m ? static_cast<int>(m->items.size()) : -1;
}

int check_menu_item(Hmenu menu, std::uint32_t item, std::uint32_t flags) {
    MenuItemInfo* it = find_item(menu, item, flags);
    if (!it) return -1;
    int old = static_cast<int>(it->flags & MF_CHECKED);
    it->flags = (it->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
    return old;
}

int enable_menu_item(Hmenu menu, std::uint32_t item, std::uint32_t flags) {
    MenuItemInfo* it = find_item(menu, item, flags);
    if (!it) return -1;
    int old = static_cast<int>(it->flags & (MF_GRAYED | MF_DISABLED));
    it->flags = (it->flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    return old;
}

int get_menu_state(Hmenu menu, std::uint32_t item, std::uint32_t flags) {
    MenuItemInfo* it = find_item(menu, item, flags);
    return it ? static_cast<int>(it->flags) : -1;
}

int track_popup_menu(Hmenu menu, std::uint32_t flags, int x, int y, Hwnd owner) {
    if (!find_menu(menu)) return 0;
    int chosen = 0;
    BoxRecord rec;
    rec.kind = BoxKind::popup_menu;
    rec.owner = owner;
    collect_texts(menu, &rec.text);
    rec.flags = flags;
    if (responder_answers_boxes()) {
        BoxAnswer a;
        if (responder_take(BoxKind::popup_menu, "", rec.text, &a)) {
            chosen = a.command;
            if (chosen && !item_usable(find_item(menu, static_cast<std::uint32_t>(chosen), MF_BYCOMMAND))) {
                headless_report_failure("popup menu answer " + std::to_string(chosen) + " is no usable item of \"" +
                                        rec.text + "\"");
                chosen = 0;
            }
        } else {
            rec.unanswered = true;
        }
    } else if (box_hooks().popup) {
        chosen = box_hooks().popup(menu, x, y, owner);
        if (chosen && !item_usable(find_item(menu, static_cast<std::uint32_t>(chosen), MF_BYCOMMAND))) chosen = 0;
    }
    rec.answer = chosen;
    transcript_add(rec);
    if (flags & TPM_RETURNCMD) return chosen;
    if (chosen && owner) post_message(owner, WM_COMMAND, make_wparam(static_cast<std::uint32_t>(chosen), 0), 0);
    return chosen ? 1 : 0;
}

bool act_menu(Hwnd hwnd, int command) {
    Hmenu bar = get_menu(hwnd);
    if (!bar || !is_window_enabled(hwnd)) return false;
    if (!item_usable(find_item(bar, static_cast<std::uint32_t>(command), MF_BYCOMMAND))) return false;
    send_message(hwnd, WM_COMMAND, make_wparam(static_cast<std::uint32_t>(command), 0), 0);
    return true;
}

// ---- accelerators -------------------------------------------------------------------
Haccel create_accelerator_table(const std::vector<AccelKey>& keys) {
    Haccel h = menus().next_accel++;
    menus().accels[h] = keys;
    return h;
}

Haccel load_accelerators(int template_id) {
    const AccelTemplate* t = res_accel(template_id);
    if (!t) return 0;
    std::vector<AccelKey> keys;
    for (auto& e : t->entries) keys.push_back(AccelKey{e.flags, e.key, e.command});
    return create_accelerator_table(keys);
}

bool translate_accelerator(Hwnd hwnd, Haccel table, const Msg& m) {
    if (m.message != WM_KEYDOWN && m.message != WM_SYSKEYDOWN) return false;
    auto it = menus().accels.find(table);
    if (it == menus().accels.end() || !is_window(hwnd)) return false;
    const auto& keys = wm().keys;
    const bool ctrl = keys[VK_CONTROL], shift = keys[VK_SHIFT], alt = keys[VK_MENU];
    for (const AccelKey& k : it->second) {
        if (k.key != (m.wparam & 0xFFFF)) continue;
        if (((k.flags & FCONTROL) != 0) != ctrl || ((k.flags & FSHIFT) != 0) != shift || ((k.flags & FALT) != 0) != alt)
            continue;
        send_message(hwnd, WM_COMMAND, make_wparam(static_cast<std::uint32_t>(k.command), 1), 0);
        return true;
    }
    return false;
}

}  // namespace pf
