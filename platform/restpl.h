// Resource templates: dialogs, menus, accelerator tables and toolbars, kept as text files
// under resources/ (CP949 in memory; the files are UTF-8 sources like the code, so the
// loader takes text already in CP949 and the programs load the files through
// res_load_file, which converts them).
//
// The format, one statement a line; '#' starts a comment outside quotes; strings are in
// double quotes with \" \\ \n \t escapes; numbers are decimal (negative allowed) or 0x hex:
//
//   dialog ID "CAPTION"                 a dialog; its lines up to "end":
//     size W H                          client size (required), dialog units unless pixels
//     units pixels                      all sizes and positions of this dialog in pixels
//     base BX BY                        base units (default 8 x 16: x px = du * BX / 4,
//                                       y px = du * BY / 8), the same on every machine
//     pos X Y                           top-left on the screen; default: centred
//     style WORD...                     popup caption sysmenu modalframe minimizebox
//                                       thickframe border dlgframe visible child
//                                       sysmodal (default: popup caption sysmenu visible)
//     font SIZE "FACE"                  kept for the hosts that draw the dialog
//     control KIND ID X Y W H "TEXT" [WORD...]
//   end
//
//   KIND: static picture button defbutton check autocheck 3state auto3state radio
//         autoradio group edit listbox combo scrollbar slider updown status toolbar
//   WORD: hidden disabled group tabstop notab border clientedge vscroll hscroll left
//         center right readonly number multiline wantreturn password autohscroll
//         autovscroll sort notify multisel extsel flat pushlike vert horz wrap
//         setbuddyint autobuddy arrowkeys dropdown dropdownlist simple
//         limit=N (edit or combo text limit, bytes)  buddy=ID (up-down)
//         bitmap=N (picture)  toolbar=ID (a toolbar template)
//   Control ids are unique within a dialog, except -1 (texts nobody addresses).
//
//   menu ID                             a menu bar (or a popup's items):
//     item "TEXT" COMMAND [grayed] [checked] [disabled]
//     separator
//     popup "TEXT" [grayed]  ...  end
//   end
//
//   accel ID
//     key KEY COMMAND [ctrl] [shift] [alt]   KEY: F1..F12 A..Z 0..9 ESC ENTER TAB SPACE
//   end                                      BACK DELETE INSERT HOME END PGUP PGDN LEFT
//                                            RIGHT UP DOWN, or a virtual-key number
//
//   toolbar ID bitmap BITMAP image W H
//     button COMMAND IMAGE [check] [group] [hidden] [disabled]   group: check-group
//     sep
//   end
//
// Ids are unique per kind across everything loaded. A load that fails keeps nothing of
// the text it was given and says why with the source name and line.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ctl.h"
#include "platform/types.h"

namespace pf {

struct CtlTemplate {
    std::string kind;           // as written
    int id = 0;
    Rect rect;                  // left, top, right, bottom in the dialog's units
    std::string text;
    std::uint32_t style = 0;    // WS_ and the class's own bits
    std::uint32_t ex_style = 0;
    int limit = -1;             // text limit in bytes, -1 none
    int buddy = 0;              // up-down buddy control id, 0 none (auto buddy)
    int bitmap = 0;             // picture bitmap id
    int toolbar = 0;            // toolbar template id
    int line = 0;               // source line, for messages
};

struct DialogTemplate {
    int id = 0;
    std::string caption;
    int width = 0, height = 0;  // client size in the dialog's units
    bool has_pos = false;
    int x = 0, y = 0;
    bool pixels = false;
    int base_x = 8, base_y = 16;
    std::uint32_t style = 0;
    std::uint32_t ex_style = 0;
    int font_size = 0;
    std::string font_face;
    std::vector<CtlTemplate> controls;
    std::string source;         // "file:line" of the dialog statement
};

struct MenuItemTemplate {
    std::string text;
    int command = 0;
    std::uint32_t flags = 0;    // MF_GRAYED, MF_CHECKED, MF_SEPARATOR, MF_POPUP...
    std::vector<MenuItemTemplate> items;  // a popup's items
};

struct MenuTemplate {
    int id = 0;
    std::vector<MenuItemTemplate> items;
};

struct AccelEntry {
    std::uint8_t flags = 0;     // FVIRTKEY, FSHIFT, FCONTROL, FALT
    std::uint16_t key = 0;      // virtual key
    int command = 0;
};

struct AccelTemplate {
    int id = 0;
    std::vector<AccelEntry> entries;
};

struct ToolbarTemplate {
    int id = 0;
    int bitmap = 0;
    int image_w = 16, image_h = 16;
    std::vector<ToolButton> buttons;
};

// Loads templates from text (CP949); source names it in messages. False with *error set
// ("source:line: what") on bad syntax, a duplicate id or a duplicate control id; nothing
// of this text is kept then.
bool res_load_text(const std::string& text, const std::string& source, std::string* error);
// Loads a UTF-8 template file (converted to CP949). False with *error when it cannot be
// read or fails as res_load_text does.
bool res_load_file(const std::string& path, std::string* error);
// Loads every *.tpl file of a folder in name order; false at the first failure.
bool res_load_folder(const std::string& folder, std::string* error);
// Forgets every template.
void res_clear();

// The template of an id, nullptr when none is loaded (res_last_error then says so).
const DialogTemplate* res_dialog(int id);
const MenuTemplate* res_menu(int id);
const AccelTemplate* res_accel(int id);
const ToolbarTemplate* res_toolbar(int id);
// The last lookup failure or load error, for the message a caller shows or logs.
std::string res_last_error();

// A rectangle of a dialog's template in pixels of its client area.
Rect res_to_pixels(const DialogTemplate& d, Rect r);

// Virtual-key codes the templates and injection use.
constexpr std::uint16_t VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_SHIFT = 0x10, VK_CONTROL = 0x11,
                        VK_MENU = 0x12, VK_ESCAPE = 0x1B, VK_SPACE = 0x20, VK_PRIOR = 0x21, VK_NEXT = 0x22,
                        VK_END = 0x23, VK_HOME = 0x24, VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27,
                        VK_DOWN = 0x28, VK_INSERT = 0x2D, VK_DELETE = 0x2E, VK_F1 = 0x70, VK_F2 = 0x71,
                        VK_F3 = 0x72, VK_F4 = 0x73, VK_F5 = 0x74, VK_F6 = 0x75, VK_F7 = 0x76, VK_F8 = 0x77,
                        VK_F9 = 0x78, VK_F10 = 0x79, VK_F11 = 0x7A, VK_F12 = 0x7B, VK_PROCESSKEY = 0xE5;
constexpr std::uint8_t FVIRTKEY = 0x01, FSHIFT = 0x04, FCONTROL = 0x08, FALT = 0x10;

}  // namespace pf
