// Menus (bars and popups, from templates or built in code; items by command id with check
// and gray states), popup tracking, and accelerator tables.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/msg.h"
#include "platform/types.h"

namespace pf {

// A menu handle; 0 is no menu.
using Hmenu = std::uint32_t;
// An accelerator table handle; 0 is none.
using Haccel = std::uint32_t;

constexpr std::uint32_t MF_BYCOMMAND = 0x0000, MF_BYPOSITION = 0x0400, MF_ENABLED = 0x0000, MF_GRAYED = 0x0001,
                        MF_DISABLED = 0x0002, MF_UNCHECKED = 0x0000, MF_CHECKED = 0x0008, MF_POPUP = 0x0010,
                        MF_STRING = 0x0000, MF_SEPARATOR = 0x0800;
constexpr std::uint32_t TPM_LEFTALIGN = 0x0000, TPM_RIGHTBUTTON = 0x0002, TPM_NONOTIFY = 0x0080,
                        TPM_RETURNCMD = 0x0100;

struct MenuItemInfo {
    std::string text;
    int command = 0;          // 0 for separators and popups
    std::uint32_t flags = 0;  // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_POPUP, MF_SEPARATOR
    Hmenu popup = 0;          // the popup of a MF_POPUP item
};

// An empty menu bar or popup; never 0.
Hmenu create_menu();
// Destroys a menu and its popups; false when it does not exist.
bool destroy_menu(Hmenu menu);
// Appends an item: a command (id), a popup (flags MF_POPUP, id the popup's handle) or a
// separator. False when the menu does not exist.
bool append_menu(Hmenu menu, std::uint32_t flags, std::uintptr_t id, const std::string& text);
// A menu made from template id; 0 when no such template is loaded.
Hmenu load_menu(int template_id);
// Gives a top-level window its menu bar (0 removes it); its client area changes with the
// frame. False when hwnd is no window.
bool set_menu(Hwnd hwnd, Hmenu menu);
// The menu bar of a window; 0 none.
Hmenu get_menu(Hwnd hwnd);
// The popup at a position of a menu; 0 when that item is no popup.
Hmenu get_sub_menu(Hmenu menu, int position);
// Items of a menu, for hosts that draw it.
std::vector<MenuItemInfo> menu_items(Hmenu menu);
int get_menu_item_count(Hmenu menu);  // -1 when no menu

// Sets an item's check mark (MF_CHECKED or MF_UNCHECKED, by command through every popup
// or MF_BYPOSITION); returns the previous MF_CHECKED bit, -1 when there is no such item.
int check_menu_item(Hmenu menu, std::uint32_t item, std::uint32_t flags);
// Enables or grays an item (MF_ENABLED, MF_GRAYED, MF_DISABLED); returns the previous
// gray and disabled bits, -1 when there is no such item.
int enable_menu_item(Hmenu menu, std::uint32_t item, std::uint32_t flags);
// The item's flags, -1 when there is no such item.
int get_menu_state(Hmenu menu, std::uint32_t item, std::uint32_t flags);

// Tracks a popup modally at screen (x, y) for owner. The person's choice (in the headless
// host, the responder's answer) is returned with TPM_RETURNCMD, else posted to the owner
// as WM_COMMAND and the result is non-zero when something was chosen. 0: dismissed, or
// the choice was grayed or no item of the menu.
int track_popup_menu(Hmenu menu, std::uint32_t flags, int x, int y, Hwnd owner);

// A person chose command from hwnd's menu bar: WM_COMMAND (command, 0) to hwnd. False
// (nothing sent) when the bar has no such command or it is grayed or disabled.
bool act_menu(Hwnd hwnd, int command);

// ---- accelerators -------------------------------------------------------------------
struct AccelKey {
    std::uint8_t flags = 0;  // FVIRTKEY, FSHIFT, FCONTROL, FALT (restpl.h)
    std::uint16_t key = 0;   // virtual key
    int command = 0;
};
// A table from template id; 0 when none is loaded.
Haccel load_accelerators(int template_id);
// A table from entries; never 0.
Haccel create_accelerator_table(const std::vector<AccelKey>& keys);
// When m is a key-down whose key and the held Ctrl, Shift and Alt match an entry, sends
// WM_COMMAND (command, 1) to hwnd and returns true; false otherwise.
bool translate_accelerator(Hwnd hwnd, Haccel table, const Msg& m);

}  // namespace pf
