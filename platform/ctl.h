// Dialog controls: static text, push buttons, check boxes, radio buttons, group boxes,
// edits, list boxes, combo boxes, scroll bars, sliders, picture areas, status bars,
// toolbars and up-down controls. Each is a child window of a built-in class that answers
// the messages callers send it (CB_FINDSTRING, EM_REPLACESEL, TB_SETSTATE...) and tells
// its parent what happened through WM_COMMAND (low word the control id, high word the
// notification, lParam the control), WM_NOTIFY or WM_HSCROLL / WM_VSCROLL.
//
// State getters let a host draw every control; the act_ functions are what a person does
// (click, type, pick, scroll): the sdl host and the tests call the same ones, so both see
// the same notifications. An action on a disabled or hidden control does nothing and
// returns false.
//
// Text is CP949; lengths, limits and selections are bytes, and no limit or cut ever
// splits a double-byte character.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/msg.h"
#include "platform/types.h"
#include "platform/wnd.h"

namespace pf {

// Built-in class names.
inline constexpr const char* kClassStatic = "STATIC";
inline constexpr const char* kClassButton = "BUTTON";
inline constexpr const char* kClassEdit = "EDIT";
inline constexpr const char* kClassListBox = "LISTBOX";
inline constexpr const char* kClassComboBox = "COMBOBOX";
inline constexpr const char* kClassScrollBar = "SCROLLBAR";
inline constexpr const char* kClassSlider = "#slider";
inline constexpr const char* kClassPicture = "#picture";
inline constexpr const char* kClassStatusBar = "#status";
inline constexpr const char* kClassToolbar = "#toolbar";
inline constexpr const char* kClassUpDown = "#updown";

enum class CtlKind {
    none, static_text, push_button, check_box, radio_button, group_box, edit, list_box,
    combo_box, scroll_bar, slider, picture, status_bar, toolbar, up_down
};

// ---- styles -------------------------------------------------------------------------
constexpr std::uint32_t SS_LEFT = 0x0, SS_CENTER = 0x1, SS_RIGHT = 0x2, SS_BITMAP = 0xE, SS_NOTIFY = 0x100;
constexpr std::uint32_t BS_PUSHBUTTON = 0x0, BS_DEFPUSHBUTTON = 0x1, BS_CHECKBOX = 0x2, BS_AUTOCHECKBOX = 0x3,
                        BS_RADIOBUTTON = 0x4, BS_3STATE = 0x5, BS_AUTO3STATE = 0x6, BS_GROUPBOX = 0x7,
                        BS_AUTORADIOBUTTON = 0x9, BS_TYPEMASK = 0xF, BS_LEFT = 0x100, BS_PUSHLIKE = 0x1000,
                        BS_FLAT = 0x8000;
constexpr std::uint32_t ES_LEFT = 0x0, ES_MULTILINE = 0x4, ES_PASSWORD = 0x20, ES_AUTOVSCROLL = 0x40,
                        ES_AUTOHSCROLL = 0x80, ES_READONLY = 0x800, ES_WANTRETURN = 0x1000, ES_NUMBER = 0x2000;
constexpr std::uint32_t LBS_NOTIFY = 0x1, LBS_SORT = 0x2, LBS_MULTIPLESEL = 0x8, LBS_EXTENDEDSEL = 0x800;
constexpr std::uint32_t CBS_SIMPLE = 0x1, CBS_DROPDOWN = 0x2, CBS_DROPDOWNLIST = 0x3, CBS_TYPEMASK = 0x3,
                        CBS_AUTOHSCROLL = 0x40, CBS_SORT = 0x100;
constexpr std::uint32_t SBS_HORZ = 0x0, SBS_VERT = 0x1;
constexpr std::uint32_t TBS_HORZ = 0x0, TBS_VERT = 0x2;
constexpr std::uint32_t UDS_WRAP = 0x1, UDS_SETBUDDYINT = 0x2, UDS_AUTOBUDDY = 0x10, UDS_ARROWKEYS = 0x20,
                        UDS_HORZ = 0x40;
constexpr std::uint32_t CCS_TOP = 0x1, CCS_BOTTOM = 0x3;
constexpr std::uint32_t TBSTYLE_TOOLTIPS = 0x100, TBSTYLE_WRAPABLE = 0x200, TBSTYLE_FLAT = 0x800;

// ---- buttons -----------------------------------------------------------------------
constexpr std::uint32_t BM_GETCHECK = 0x00F0, BM_SETCHECK = 0x00F1, BM_GETSTATE = 0x00F2, BM_SETSTATE = 0x00F3,
                        BM_CLICK = 0x00F5;
constexpr int BST_UNCHECKED = 0, BST_CHECKED = 1, BST_INDETERMINATE = 2, BST_PUSHED = 4, BST_FOCUS = 8;
constexpr int BN_CLICKED = 0;
// Dialog command ids of the standard buttons.
constexpr int IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7;

// ---- edits -------------------------------------------------------------------------
constexpr std::uint32_t EM_GETSEL = 0x00B0, EM_SETSEL = 0x00B1, EM_GETLINECOUNT = 0x00BA, EM_REPLACESEL = 0x00C2,
                        EM_LIMITTEXT = 0x00C5, EM_SETLIMITTEXT = 0x00C5, EM_SETREADONLY = 0x00CF,
                        EM_GETLIMITTEXT = 0x00D5;
constexpr int EN_SETFOCUS = 0x0100, EN_KILLFOCUS = 0x0200, EN_CHANGE = 0x0300, EN_UPDATE = 0x0400,
              EN_MAXTEXT = 0x0501;
constexpr int kDefaultEditLimit = 30000;  // bytes an edit takes before a limit is set

// ---- list boxes ----------------------------------------------------------------------
constexpr std::uint32_t LB_ADDSTRING = 0x0180, LB_INSERTSTRING = 0x0181, LB_DELETESTRING = 0x0182,
                        LB_RESETCONTENT = 0x0184, LB_SETSEL = 0x0185, LB_SETCURSEL = 0x0186, LB_GETSEL = 0x0187,
                        LB_GETCURSEL = 0x0188, LB_GETTEXT = 0x0189, LB_GETTEXTLEN = 0x018A, LB_GETCOUNT = 0x018B,
                        LB_SELECTSTRING = 0x018C, LB_GETTOPINDEX = 0x018E, LB_FINDSTRING = 0x018F,
                        LB_GETSELCOUNT = 0x0190, LB_GETSELITEMS = 0x0191, LB_SETTOPINDEX = 0x0197,
                        LB_GETITEMDATA = 0x0199, LB_SETITEMDATA = 0x019A, LB_FINDSTRINGEXACT = 0x01A2;
constexpr int LB_ERR = -1;
constexpr int LBN_SELCHANGE = 1, LBN_DBLCLK = 2, LBN_SETFOCUS = 4, LBN_KILLFOCUS = 5;
constexpr int kListItemHeight = 16;  // pixels of one list line

// ---- combo boxes -------------------------------------------------------------------
constexpr std::uint32_t CB_GETEDITSEL = 0x0140, CB_LIMITTEXT = 0x0141, CB_SETEDITSEL = 0x0142,
                        CB_ADDSTRING = 0x0143, CB_DELETESTRING = 0x0144, CB_GETCOUNT = 0x0146,
                        CB_GETCURSEL = 0x0147, CB_GETLBTEXT = 0x0148, CB_GETLBTEXTLEN = 0x0149,
                        CB_INSERTSTRING = 0x014A, CB_RESETCONTENT = 0x014B, CB_FINDSTRING = 0x014C,
                        CB_SELECTSTRING = 0x014D, CB_SETCURSEL = 0x014E, CB_SHOWDROPDOWN = 0x014F,
                        CB_GETITEMDATA = 0x0150, CB_SETITEMDATA = 0x0151, CB_GETDROPPEDSTATE = 0x0157,
                        CB_FINDSTRINGEXACT = 0x0158;
constexpr int CB_ERR = -1;
constexpr int CBN_SELCHANGE = 1, CBN_DBLCLK = 2, CBN_SETFOCUS = 3, CBN_KILLFOCUS = 4, CBN_EDITCHANGE = 5,
              CBN_EDITUPDATE = 6, CBN_DROPDOWN = 7, CBN_CLOSEUP = 8, CBN_SELENDOK = 9, CBN_SELENDCANCEL = 10;

// ---- scroll bars, sliders, up-downs ------------------------------------------------
constexpr std::uint32_t SBM_SETPOS = 0x00E0, SBM_GETPOS = 0x00E1, SBM_SETRANGE = 0x00E2, SBM_GETRANGE = 0x00E3;
constexpr std::uint32_t TBM_GETPOS = WM_USER, TBM_GETRANGEMIN = WM_USER + 1, TBM_GETRANGEMAX = WM_USER + 2,
                        TBM_SETPOS = WM_USER + 5, TBM_SETRANGE = WM_USER + 6, TBM_SETRANGEMIN = WM_USER + 7,
                        TBM_SETRANGEMAX = WM_USER + 8;
constexpr int TB_LINEUP = 0, TB_LINEDOWN = 1, TB_PAGEUP = 2, TB_PAGEDOWN = 3, TB_THUMBPOSITION = 4,
              TB_THUMBTRACK = 5, TB_TOP = 6, TB_BOTTOM = 7, TB_ENDTRACK = 8;
constexpr std::uint32_t UDM_SETRANGE = WM_USER + 101, UDM_GETRANGE = WM_USER + 102, UDM_SETPOS = WM_USER + 103,
                        UDM_GETPOS = WM_USER + 104, UDM_SETBUDDY = WM_USER + 105, UDM_GETBUDDY = WM_USER + 106;
constexpr int UDN_DELTAPOS = -722;

// ---- status bars ---------------------------------------------------------------------
constexpr std::uint32_t SB_SETTEXTA = WM_USER + 1, SB_GETTEXTA = WM_USER + 2, SB_GETTEXTLENGTHA = WM_USER + 3,
                        SB_SETPARTS = WM_USER + 4, SB_GETPARTS = WM_USER + 6, SB_GETRECT = WM_USER + 10;
constexpr int kStatusBarHeight = 20;

// ---- toolbars --------------------------------------------------------------------
constexpr std::uint32_t TB_ENABLEBUTTON = WM_USER + 1, TB_CHECKBUTTON = WM_USER + 2, TB_PRESSBUTTON = WM_USER + 3,
                        TB_HIDEBUTTON = WM_USER + 4, TB_ISBUTTONENABLED = WM_USER + 9,
                        TB_ISBUTTONCHECKED = WM_USER + 10, TB_ISBUTTONPRESSED = WM_USER + 11,
                        TB_SETSTATE = WM_USER + 17, TB_GETSTATE = WM_USER + 18, TB_BUTTONCOUNT = WM_USER + 24,
                        TB_AUTOSIZE = WM_USER + 33;
constexpr std::uint8_t TBSTATE_CHECKED = 0x01, TBSTATE_PRESSED = 0x02, TBSTATE_ENABLED = 0x04,
                       TBSTATE_HIDDEN = 0x08;
constexpr std::uint8_t TBSTYLE_BUTTON = 0x00, TBSTYLE_SEP = 0x01, TBSTYLE_CHECK = 0x02, TBSTYLE_GROUP = 0x04,
                       TBSTYLE_CHECKGROUP = 0x06;
constexpr int TTN_NEEDTEXTA = -520;

// The header of every WM_NOTIFY record.
struct NmHdr {
    Hwnd hwnd_from = kNoWindow;
    std::uintptr_t id_from = 0;  // a control id, or the command a tooltip is asked for
    int code = 0;
};

// TTN_NEEDTEXTA: the receiver puts the tooltip into buffer (or points text at one).
struct TooltipRequest {
    NmHdr hdr;
    const char* text = nullptr;
    char buffer[80] = {};
};

// UDN_DELTAPOS: an up-down is about to move by delta from pos; answering non-zero refuses.
struct UpDownNotify {
    NmHdr hdr;
    int pos = 0;
    int delta = 0;
};

// A toolbar button at creation.
struct ToolButton {
    int image = 0;      // index of the picture in the toolbar's bitmap
    int command = 0;    // WM_COMMAND id sent to the parent
    std::uint8_t state = TBSTATE_ENABLED;
    std::uint8_t style = TBSTYLE_BUTTON;
};

// ---- creating controls outside templates ---------------------------------------------
// A toolbar across the top of parent's client area (pictures image_w x image_h from
// bitmap resource bitmap_id). Returns the toolbar, 0 when parent is no window.
Hwnd create_toolbar(Hwnd parent, std::uint32_t style, int id, int bitmap_id, const std::vector<ToolButton>& buttons,
                    int image_w, int image_h);
// A status bar along the bottom of parent's client area; 0 when parent is no window.
Hwnd create_status_bar(Hwnd parent, std::uint32_t style, const std::string& text, int id);

// ---- state getters --------------------------------------------------------------
CtlKind ctl_kind(Hwnd h);                       // none when h is no control
int button_check(Hwnd h);                       // BST_ state of a check box or radio, 0 otherwise
bool button_pushed(Hwnd h);                     // held down (BM_SETSTATE)
std::vector<std::string> ctl_items(Hwnd h);     // lines of a list or combo box
// Copies line index of a list or combo box into buf (capacity bytes with the terminator,
// never half a character); returns the bytes copied, -1 when there is no such line. The
// safe form of LB_GETTEXT / CB_GETLBTEXT, which trust the caller's buffer to hold the line.
int list_get_text(Hwnd h, int index, char* buf, int capacity);
int ctl_cur_sel(Hwnd h);                        // selected line, -1 none
std::vector<int> list_selected(Hwnd h);         // selected lines of a multi-selection list
int list_top_index(Hwnd h);                     // first line shown
bool combo_dropped(Hwnd h);                     // drop-down list open
int combo_hot_line(Hwnd h);                     // line the keys moved to in the open list, -1 none
std::pair<int, int> edit_selection(Hwnd h);     // start and end byte of the selection
int edit_limit(Hwnd h);                         // bytes the edit takes
struct RangeState {
    int min = 0, max = 0, pos = 0, page = 0;
};
RangeState ctl_range(Hwnd h);                   // scroll bar, slider or up-down
Hwnd updown_buddy(Hwnd h);                      // the up-down's buddy, 0 none
struct ToolButtonInfo {
    ToolButton button;
    Rect rect;                                  // toolbar client pixels
};
std::vector<ToolButtonInfo> toolbar_buttons(Hwnd h);
int toolbar_bitmap(Hwnd h);                     // bitmap resource id of the toolbar's pictures
struct StatusPartInfo {
    Rect rect;                                  // status bar client pixels
    std::string text;
};
std::vector<StatusPartInfo> status_parts(Hwnd h);
int picture_bitmap(Hwnd h);                     // bitmap resource id of a picture control, 0 none
// Whether a check box or radio button changes itself when clicked (auto styles).
bool button_is_auto(Hwnd h);

// ---- actions --------------------------------------------------------------------
// Clicks a button (push, check, radio; an auto check box toggles, an auto 3-state box
// cycles, an auto radio button checks itself and clears the other radios of its group),
// then BN_CLICKED to the parent.
bool act_click(Hwnd h);
// Types text into an edit (or a combo box's edit line) at its selection, as a person
// would: refused by a read-only edit; non-digits refused (with a beep) by a numbers-only
// edit; cut at the text limit without splitting a character (EN_MAXTEXT when cut); a
// backspace '\b' removes the character before the caret. One EN_UPDATE and EN_CHANGE.
bool act_type(Hwnd h, const std::string& text);
// The pointer on an edit (or a combo box's edit line), at byte pos of its text (the host
// finds which byte lies under the pointer): a click focuses it and puts the caret there
// (with extend, as Shift-click, the selection grows from where it began); a drag moves
// the caret's end of the selection; a double click selects the word there (a run of
// characters without blanks, or a run of blanks). Positions are kept on character starts.
bool act_edit_click(Hwnd h, int pos, bool extend = false);
bool act_edit_drag(Hwnd h, int pos);
bool act_edit_select_word(Hwnd h, int pos);
// The byte where an edit's caret stands (one end of its selection).
int edit_caret(Hwnd h);
// Picks line index of a list or combo box as a person would (toggles it in a
// multi-selection list): the selection, the combo's text, then LBN_SELCHANGE or
// CBN_SELCHANGE (a dropped combo closes first with CBN_SELENDOK and CBN_CLOSEUP).
bool act_pick(Hwnd h, int index);
// A double click on a line: the pick, then LBN_DBLCLK / CBN_DBLCLK.
bool act_double_click(Hwnd h, int index);
// Opens (CBN_DROPDOWN) or closes (CBN_CLOSEUP) a combo box's list.
bool act_drop(Hwnd h, bool open);
// A scroll request on a scroll-bar control (to its parent) or on a window's own bar
// (bar SB_HORZ / SB_VERT, to the window): WM_HSCROLL / WM_VSCROLL with the code and the
// thumb position. The position does not move by itself; the receiver sets it.
bool act_scroll(Hwnd h, int code, int thumb_pos, int bar = SB_CTL);
// Moves a slider's thumb to pos (clamped), then WM_HSCROLL (WM_VSCROLL for a vertical
// slider) with TB_THUMBPOSITION and TB_ENDTRACK.
bool act_slide(Hwnd h, int pos);
// Presses an up-down's arrow: UDN_DELTAPOS, the new position (clamped, or wrapped with
// UDS_WRAP), the buddy's text, then WM_VSCROLL (WM_HSCROLL for UDS_HORZ) SB_THUMBPOSITION.
bool act_spin(Hwnd h, int delta);
// Clicks a toolbar button by command: a check button flips, a check-group button checks
// itself and releases the rest of its group; then WM_COMMAND to the toolbar's parent.
bool act_toolbar_click(Hwnd toolbar, int command);
// The tooltip of a toolbar button: asks through WM_NOTIFY TTN_NEEDTEXTA sent to the
// toolbar (which passes it to its parent). Empty when nobody answers.
std::string toolbar_tooltip(Hwnd toolbar, int command);

// Sends WM_COMMAND (id, notification) from a control to its parent.
void ctl_notify(Hwnd ctl, int notification);

}  // namespace pf
