// Private to the window model: the window record and the table that owns them. Only the
// model's own .cpp files include this.
#pragma once
#include <cstdint>
#include <array>
#include <map>
#include <mutex>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/msg.h"
#include "platform/wnd.h"

namespace pf {

struct ListEntry {
    std::string text;
    std::intptr_t data = 0;
    bool selected = false;  // multi-selection lists
};

// A toolbar button as the toolbar keeps it.
struct ToolButtonState {
    int image = 0;
    int command = 0;
    std::uint8_t state = 0;  // TBSTATE_ bits
    std::uint8_t style = 0;  // TBSTYLE_ bits
};

struct StatusPart {
    int right = -1;  // right edge in client pixels, -1 to the end
    std::string text;
};

// Everything a built-in control keeps; each kind uses its own fields.
struct ControlState {
    int kind = 0;  // CtlKind
    // buttons
    int check = 0;         // BST_UNCHECKED / CHECKED / INDETERMINATE
    bool pushed = false;   // BST_PUSHED: held down
    // edits and the edit line of a combo box
    int limit = 30000;     // CP949 bytes
    int sel_start = 0;     // selection in bytes
    int sel_end = 0;
    bool caret_at_start = false;  // the caret stands at sel_start (a selection made leftwards)
    // lists and combo boxes
    std::vector<ListEntry> items;
    int cur_sel = -1;
    int top_index = 0;
    bool dropped = false;
    int hot = -1;          // the line the keys move to in an open drop-down list
    // scroll bars, sliders and up-downs
    int range_min = 0;
    int range_max = 100;
    int pos = 0;
    int page = 0;
    Hwnd buddy = kNoWindow;
    // toolbars
    std::vector<ToolButtonState> buttons;
    int bitmap_id = 0;
    int button_w = 16;
    int button_h = 16;
    // status bars
    std::vector<StatusPart> parts;
    // picture areas
    int bitmap = 0;
    // typing: the lead byte of a double-byte character whose trail byte is still to come
    int pending_lead = -1;
    // nesting of change notifications, so a handler that writes back cannot recurse forever
    int notify_depth = 0;
    bool mouse_down = false;
};

struct WindowRec {
    Hwnd id = kNoWindow;
    std::string class_name;
    WndProc proc = nullptr;
    std::thread::id thread;
    Hwnd parent = kNoWindow;  // children only
    Hwnd owner = kNoWindow;   // top-level only
    std::uint32_t style = 0;
    std::uint32_t ex_style = 0;
    Rect rect;                 // screen (top-level) or parent client (child) pixels
    Rect restore_rect;         // the rectangle before minimising
    std::string text;
    int ctl_id = 0;
    std::uint32_t menu = 0;    // menu handle of a top-level window, 0 none
    std::intptr_t user = 0;
    std::intptr_t dialog_data = 0;  // the dialog record of a dialog window
    bool needs_paint = false;
    bool minimized = false;
    bool destroying = false;
    std::vector<Hwnd> children;  // creation order
    std::array<ScrollInfo, 2> bars{};
    std::vector<std::uint16_t> store;  // client backing store of a top-level window
    int store_w = 0;
    int store_h = 0;
    std::unique_ptr<ControlState> ctl;
};

struct TimerRec {
    Hwnd hwnd = kNoWindow;
    std::uintptr_t id = 0;
    std::uint32_t interval = 0;
    std::uint64_t due = 0;
    TimerProc proc = nullptr;
};

// The window table. The interface thread owns the windows; other threads only post and
// send, which look a window's thread up under the table's lock.
struct WindowModel {
    std::recursive_mutex lock;  // guards windows and classes
    std::unordered_map<Hwnd, std::unique_ptr<WindowRec>> windows;
    std::map<std::string, WndClass> classes;
    bool builtin_classes = false;  // the controls' classes are in `classes`
    std::vector<Hwnd> z_order;  // top-level windows, topmost first
    Hwnd next_handle = 0x100;
    Hwnd active = kNoWindow;
    Hwnd focus = kNoWindow;
    Hwnd capture = kNoWindow;
    std::vector<TimerRec> timers;
    std::vector<std::uint32_t> beeps;
    Point screen{1024, 768};
    Point cursor{0, 0};
    std::array<bool, 256> keys{};  // virtual keys held down (injected or from the host)
    bool share_titles = false;
    int cursor_shape = 32512;
    int cursor_count = 0;     // publish titles to, and find them in, our other programs
};

WindowModel& wm();
// The window record of hwnd, nullptr when it does not exist (or is being destroyed and
// its record is gone). Never keep it across a call of a window procedure.
WindowRec* wnd_find(Hwnd hwnd);
// Recomputes the top-level store after a size change.
void wnd_resize_store(WindowRec& w);
// Registers the built-in control classes once.
void ctl_register_builtin_classes();
// The control state of hwnd, nullptr when it is no built-in control.
ControlState* ctl_state(Hwnd hwnd);
// Empties the calling thread's queue of posted messages and its quit request.
void msgq_clear_mine();
// Forgets every dialog record (the windows are gone).
void dlg_forget_all();
// Forgets every menu and accelerator table.
void menu_forget_all();
// Stops sharing titles with our other programs and forgets that a program chose.
void wmi_share_reset();
// Drops the timers of a window that is going away.
void msgq_forget_window(Hwnd hwnd);
// Sends WM_PAINT to one window of the calling thread that needs it; false when none.
bool msgq_deliver_paint(Msg* out, bool remove);
// Loads the menu template of a class for a new window; 0 when it does not exist.
std::uint32_t wmi_menu_for_class(int menu_id);
// A window record outside the z-order (a stand-in for another program's window); 0 on failure.
Hwnd wmi_create_detached(const std::string& class_name, const std::string& title);
// The set of top-level titles changed: republishes them when titles are shared.
void wmi_titles_changed();
// Serves other programs' requests for our windows when titles are shared (never blocks).
void wmi_poll_shared();
// A stand-in for another program's window with this title, 0 when none is published.
Hwnd wmi_find_remote(const std::string& title);
// True when hwnd stands for another program's window; activation is asked of it then.
bool wmi_activate_remote(Hwnd hwnd);
// Whether the current host is headless (virtual clock and responders).
bool model_is_headless();
// CP949 helpers used by the controls: lead-byte test and case-insensitive comparison
// that never folds a trail byte.
bool wmi_lead_byte(unsigned char c);
int wmi_casecmp_prefix(const std::string& text, const std::string& prefix);  // 0 = text begins with prefix
int wmi_casecmp(const std::string& a, const std::string& b);                  // <0, 0, >0
// The longest prefix of text of at most max_bytes bytes that ends on a character boundary.
std::size_t wmi_cut(const std::string& text, std::size_t max_bytes);

}  // namespace pf
