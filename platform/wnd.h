// The window model: window classes, windows with parent and owner, styles, the fixed
// frame metrics, text, show/hide/enable/move/size, activation, focus, z-order, capture,
// window scroll bars, lookup by title, beeps and the composited screen.
//
// Geometry: a top-level window's rectangle is in screen pixels; a child's is in its
// parent's client pixels. The frame around the client area is fixed per style (no
// measuring), so a layout is the same on every machine:
//   top-level with caption and menu          client origin +(6, 44), right/bottom edge 6
//   otherwise, the edge is the frame (thick frame 4, dialog frame 3, thin border 1)
//   plus 2 for a client edge (WS_EX_CLIENTEDGE); a caption adds 19 on top, a menu 19;
//   a vertical scroll bar takes 16 from the right, a horizontal one 16 from the bottom.
// Each top-level window keeps a backing store of its client area (16-bit pixels); a
// child's client area is a part of its top-level window's store.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/msg.h"
#include "platform/types.h"

namespace pf {

// ---- styles -------------------------------------------------------------------------
constexpr std::uint32_t WS_OVERLAPPED = 0x00000000;
constexpr std::uint32_t WS_POPUP = 0x80000000;
constexpr std::uint32_t WS_CHILD = 0x40000000;
constexpr std::uint32_t WS_MINIMIZE = 0x20000000;
constexpr std::uint32_t WS_VISIBLE = 0x10000000;
constexpr std::uint32_t WS_DISABLED = 0x08000000;
constexpr std::uint32_t WS_CLIPSIBLINGS = 0x04000000;
constexpr std::uint32_t WS_CLIPCHILDREN = 0x02000000;
constexpr std::uint32_t WS_MAXIMIZE = 0x01000000;
constexpr std::uint32_t WS_BORDER = 0x00800000;
constexpr std::uint32_t WS_DLGFRAME = 0x00400000;
constexpr std::uint32_t WS_CAPTION = 0x00C00000;  // border and dialog frame together
constexpr std::uint32_t WS_VSCROLL = 0x00200000;
constexpr std::uint32_t WS_HSCROLL = 0x00100000;
constexpr std::uint32_t WS_SYSMENU = 0x00080000;
constexpr std::uint32_t WS_THICKFRAME = 0x00040000;
constexpr std::uint32_t WS_GROUP = 0x00020000;
constexpr std::uint32_t WS_TABSTOP = 0x00010000;
constexpr std::uint32_t WS_MINIMIZEBOX = 0x00020000;
constexpr std::uint32_t WS_MAXIMIZEBOX = 0x00010000;
constexpr std::uint32_t WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

constexpr std::uint32_t WS_EX_DLGMODALFRAME = 0x00000001;
constexpr std::uint32_t WS_EX_TOPMOST = 0x00000008;
constexpr std::uint32_t WS_EX_TOOLWINDOW = 0x00000080;
constexpr std::uint32_t WS_EX_WINDOWEDGE = 0x00000100;
constexpr std::uint32_t WS_EX_CLIENTEDGE = 0x00000200;
constexpr std::uint32_t WS_EX_OVERLAPPEDWINDOW = WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE;

// Show commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;

// set_window_pos flags and insert-after values.
constexpr std::uint32_t SWP_NOSIZE = 0x0001;
constexpr std::uint32_t SWP_NOMOVE = 0x0002;
constexpr std::uint32_t SWP_NOZORDER = 0x0004;
constexpr std::uint32_t SWP_NOACTIVATE = 0x0010;
constexpr std::uint32_t SWP_SHOWWINDOW = 0x0040;
constexpr std::uint32_t SWP_HIDEWINDOW = 0x0080;
constexpr Hwnd HWND_TOP = 0;
constexpr Hwnd HWND_BOTTOM = 1;
constexpr Hwnd HWND_TOPMOST = 0xFFFFFFFFu;
constexpr Hwnd HWND_NOTOPMOST = 0xFFFFFFFEu;

// get_window relations.
constexpr int GW_HWNDFIRST = 0;
constexpr int GW_HWNDLAST = 1;
constexpr int GW_HWNDNEXT = 2;
constexpr int GW_HWNDPREV = 3;
constexpr int GW_OWNER = 4;
constexpr int GW_CHILD = 5;

// Scroll bars of a window (and SB_CTL for a scroll-bar control).
constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;
constexpr int SB_CTL = 2;
// Scroll request codes (low word of WM_HSCROLL / WM_VSCROLL wParam).
constexpr int SB_LINEUP = 0;
constexpr int SB_LINELEFT = 0;
constexpr int SB_LINEDOWN = 1;
constexpr int SB_LINERIGHT = 1;
constexpr int SB_PAGEUP = 2;
constexpr int SB_PAGELEFT = 2;
constexpr int SB_PAGEDOWN = 3;
constexpr int SB_PAGERIGHT = 3;
constexpr int SB_THUMBPOSITION = 4;
constexpr int SB_THUMBTRACK = 5;
constexpr int SB_TOP = 6;
constexpr int SB_LEFT = 6;
constexpr int SB_BOTTOM = 7;
constexpr int SB_RIGHT = 7;
constexpr int SB_ENDSCROLL = 8;

// Fixed sizes of the frame (pixels).
constexpr int kCaptionHeight = 19;
constexpr int kMenuBarHeight = 19;
constexpr int kScrollBarSize = 16;

// ---- classes and windows ----------------------------------------------------------
struct WndClass {
    std::string name;        // compared exactly
    WndProc proc = nullptr;  // the class's window procedure (required)
    std::uint32_t style = 0; // CS_ bits, kept for callers that read them back
    int menu_id = 0;         // a menu template loaded for each window of the class; 0 none
};

// Registers a class. Returns a non-zero class number, or 0 when the name exists already
// or the procedure is missing.
std::uint16_t register_class(const WndClass& c);

// True when a class of that name exists (the built-in control classes included).
bool class_exists(const std::string& name);

// Creates a window of a class. rect: screen pixels for a top-level window, parent client
// pixels for a child (WS_CHILD with a parent). parent: for WS_CHILD the parent; for a
// top-level window the owner (0 none). id: the control id of a child. create_param comes
// to WM_CREATE in lParam. Sends WM_CREATE (a result of -1 destroys the window and gives 0)
// and, when visible, shows it. Returns the window, or 0 when the class is unknown.
Hwnd create_window(std::uint32_t ex_style, const std::string& class_name, const std::string& title,
                   std::uint32_t style, Rect rect, Hwnd parent, int id = 0, Lparam create_param = 0);

// Destroys a window, its children first and its owned windows, each getting WM_DESTROY;
// focus, capture and activation move away from it. False when hwnd names no window.
bool destroy_window(Hwnd hwnd);

// True while hwnd names a window that exists.
bool is_window(Hwnd hwnd);

// The procedure in force for hwnd (nullptr when no window).
WndProc get_window_proc(Hwnd hwnd);

// Replaces hwnd's procedure (subclassing); returns the previous one, which the new one
// calls with call_window_proc. nullptr when no window.
WndProc set_window_proc(Hwnd hwnd, WndProc proc);

// Calls a procedure with a message; 0 for a null procedure.
Lresult call_window_proc(WndProc proc, Hwnd hwnd, std::uint32_t msg, Wparam wp, Lparam lp);

// The default answer to a message: WM_CLOSE destroys the window, WM_SETTEXT/GETTEXT keep
// the text, WM_PAINT validates; everything else 0.
Lresult def_window_proc(Hwnd hwnd, std::uint32_t msg, Wparam wp, Lparam lp);

// A pointer-sized value the window keeps for its user (0 at creation); set returns the
// previous one.
std::intptr_t get_window_user(Hwnd hwnd);
std::intptr_t set_window_user(Hwnd hwnd, std::intptr_t value);

// ---- relations --------------------------------------------------------------------
Hwnd get_parent(Hwnd hwnd);  // the parent of a child; 0 for a top-level window
Hwnd get_owner(Hwnd hwnd);   // the owner of a top-level window; 0 none
// The top-level window that hwnd belongs to (itself when it is top-level); 0 when none.
Hwnd get_top_level(Hwnd hwnd);
// A related window (GW_...): for top-level windows NEXT is the one below in z-order,
// PREV the one above; for children the sibling order. 0 when there is none.
Hwnd get_window(Hwnd hwnd, int relation);
// Children of hwnd in creation order (0: the top-level windows, topmost first).
std::vector<Hwnd> get_children(Hwnd hwnd);
// The class name of hwnd; empty when no window.
std::string get_class_name(Hwnd hwnd);
// The control id of a child; 0 otherwise.
int get_control_id(Hwnd hwnd);
// The first child of parent with the control id; 0 when none.
Hwnd get_child_by_id(Hwnd parent, int id);

// ---- styles and text ----------------------------------------------------------------
std::uint32_t get_style(Hwnd hwnd);     // WS_ bits plus the class's own low bits
std::uint32_t get_ex_style(Hwnd hwnd);  // WS_EX_ bits
// Replaces the style bits (the visible and disabled bits follow show/enable); returns
// the previous style. The frame is recomputed.
std::uint32_t set_style(Hwnd hwnd, std::uint32_t style);
std::uint32_t set_ex_style(Hwnd hwnd, std::uint32_t ex_style);

// Sets the window text through WM_SETTEXT (controls react: an edit notifies EN_CHANGE).
bool set_window_text(Hwnd hwnd, const std::string& text);
// The window text (through WM_GETTEXT, so a combo box answers with its edit text).
std::string get_window_text(Hwnd hwnd);
// Copies the text into buf (capacity bytes with the terminator), never cutting a
// double-byte character in half; returns the bytes copied, 0 when capacity is 0.
int get_window_text(Hwnd hwnd, char* buf, int capacity);
// Bytes of the window text.
int get_window_text_length(Hwnd hwnd);

// ---- showing, enabling, placing ----------------------------------------------------
// Shows or hides (SW_...); returns whether it was visible before. A top-level window
// shown with SW_SHOW/SW_SHOWNORMAL/SW_RESTORE is activated; SW_MINIMIZE minimises
// (WM_SIZE SIZE_MINIMIZED, client area empty) and SW_RESTORE restores.
bool show_window(Hwnd hwnd, int cmd);
// True when hwnd and every parent have WS_VISIBLE.
bool is_window_visible(Hwnd hwnd);
bool is_iconic(Hwnd hwnd);  // minimised
// Enables or disables (WM_ENABLE); returns whether it was disabled before.
bool enable_window(Hwnd hwnd, bool enable);
// True when hwnd has no WS_DISABLED (its parents are not looked at, as callers expect).
bool is_window_enabled(Hwnd hwnd);
// Moves and sizes (WM_MOVE, WM_SIZE when they change). rect as for create_window.
bool move_window(Hwnd hwnd, int x, int y, int width, int height, bool repaint = true);
// Position, size, z-order and show state in one call (SWP_ flags, HWND_ insert-after).
bool set_window_pos(Hwnd hwnd, Hwnd insert_after, int x, int y, int width, int height, std::uint32_t flags);
// The window rectangle in screen pixels, frame included; empty when no window.
Rect get_window_rect(Hwnd hwnd);
// The client rectangle: (0, 0, client width, client height); empty while minimised.
Rect get_client_rect(Hwnd hwnd);
// The frame sizes of a style: client origin offset (left, top) and the right and bottom
// edges, as a Rect of four widths.
Rect frame_metrics(std::uint32_t style, std::uint32_t ex_style, bool has_menu, bool top_level);
// Client pixels of hwnd to screen pixels and back.
Point client_to_screen(Hwnd hwnd, Point p);
Point screen_to_client(Hwnd hwnd, Point p);

// ---- activation, focus, capture, z-order ------------------------------------------
// Activates the top-level window of hwnd (brings it to the top; WM_ACTIVATE to the old
// and new one); returns the previously active window.
Hwnd set_active_window(Hwnd hwnd);
Hwnd get_active_window();
// The foreground window: the active window of the program.
bool set_foreground_window(Hwnd hwnd);
Hwnd get_foreground_window();
// Gives the keyboard focus (WM_KILLFOCUS to the old window, WM_SETFOCUS to the new,
// activating its top-level window); returns the previous focus. 0 takes the focus away.
Hwnd set_focus(Hwnd hwnd);
Hwnd get_focus();
// Mouse capture: every mouse message goes to the capture window until released.
Hwnd set_capture(Hwnd hwnd);
bool release_capture();
Hwnd get_capture();
// Moves a top-level window to the top of the z-order without activating it.
bool bring_window_to_top(Hwnd hwnd);

// ---- painting -----------------------------------------------------------------------
// Marks hwnd as needing a WM_PAINT (delivered when its queue is otherwise empty).
bool invalidate_window(Hwnd hwnd);
// Sends WM_PAINT now when hwnd needs one.
bool update_window(Hwnd hwnd);
// Marks hwnd as painted.
bool validate_window(Hwnd hwnd);

// ---- window scroll bars (and scroll-bar controls with SB_CTL) -----------------------
struct ScrollInfo {
    int min = 0;
    int max = 0;
    int page = 0;
    int pos = 0;
    bool visible = false;  // shown (a window bar hides while its range is empty)
};
// Sets the range; the position is kept inside it. A window bar with min == max hides.
bool set_scroll_range(Hwnd hwnd, int bar, int min, int max, bool redraw);
// Sets the page (0..range+1); the position is kept inside the range.
bool set_scroll_page(Hwnd hwnd, int bar, int page, bool redraw);
// Sets the position, clamped to min..max - max(page - 1, 0); returns the previous one.
int set_scroll_pos(Hwnd hwnd, int bar, int pos, bool redraw);
int get_scroll_pos(Hwnd hwnd, int bar);
// The whole state of a bar (all zero when no window).
ScrollInfo get_scroll_info(Hwnd hwnd, int bar);
// Shows or hides a window's scroll bar (the client area changes).
bool show_scroll_bar(Hwnd hwnd, int bar, bool show);

// ---- lookup ----------------------------------------------------------------------
// The topmost visible, enabled window at a screen point, descending into children (the
// transparent ones, statics, group boxes and picture areas, pass the point to their
// parent). 0 when no window is there.
Hwnd window_from_point(Point screen);
// A top-level window whose text equals the title exactly (up to 299 bytes compared),
// walking the z-order down from the foreground window, then up from it; the foreground
// window itself is never compared. With no foreground window every top-level window is
// looked at from the top. 0 when none matches.
Hwnd find_window_by_title(const std::string& title);

// Shares this program's top-level titles with our other programs through the window
// registry, so that find_window_by_title finds their windows too (as stand-ins: posting
// WM_CLOSE to one asks that program to close it, activating it asks it to come forward),
// and they find ours. On by default in a real host; in the headless host the registry
// stays off until a test names its folder (xreg_set_folder).
void wnd_share_titles(bool on);
// True when hwnd stands for a window of another program.
bool is_remote_window(Hwnd hwnd);

// ---- the mouse pointer's look ---------------------------------------------------------
// Standard pointer shapes (cursor resource ids of the system).
constexpr int IDC_ARROW = 32512, IDC_IBEAM = 32513, IDC_WAIT = 32514, IDC_CROSS = 32515, IDC_SIZEALL = 32646,
              IDC_HAND = 32649;
// Makes a pointer shape current: a standard id or a program's cursor resource id; returns
// the previous one. The host draws it.
int set_cursor_shape(int id);
int cursor_shape();  // IDC_ARROW at start
// Shows (true) or hides (false) the pointer, counted: it shows while the count is 0 or
// more. Returns the new count.
int show_cursor(bool show);
int cursor_show_count();

// ---- beeps and screen -------------------------------------------------------------
// A beep of the given kind (0xFFFFFFFF the simple beep). The headless host records it.
void message_beep(std::uint32_t kind);
// The beeps made so far, in order.
const std::vector<std::uint32_t>& beep_log();

// The screen size in pixels (1024 x 768 unless set).
Point screen_size();
void set_screen_size(int width, int height);

// The composited screen: every visible top-level window bottom to top, its frame in a
// fixed grey and its client area from its backing store; the desktop is 0. 16-bit pixels
// row by row, screen width x screen height.
std::vector<std::uint16_t> read_screen();
// Writes the composited screen as a PNG (565 pixels); false when it cannot be written.
bool save_screen_png(const std::string& path);
// The colour of a window frame in read_screen.
constexpr std::uint16_t kFramePixel = 0xC618;

// The backing store of hwnd's client area: first pixel of its top row, the row pitch in
// pixels and the client rectangle on the screen. False when no window or no client area.
struct ClientStore;
bool get_client_store(Hwnd hwnd, ClientStore* out);

// Destroys every window and forgets every class, dialog, menu, timer, posted message,
// beep, held key and pointer state: the model as a fresh program finds it (tests, benchmarks).
void wnd_reset_all();

}  // namespace pf
