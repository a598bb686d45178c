// The common boxes: open and save file boxes (title, filters, initial folder and name,
// flags, and a caller's hook dialog that follows the selection and paints a preview),
// font choice and colour choice. In the headless host the responder queue answers them
// and the transcript records them; a real host runs them through box_hooks().
//
// A file box is a top-level window of its own while it runs. A caller's hook (with its
// template, or an empty one) is a child dialog of it: it gets WM_INITDIALOG with lParam
// the request, WM_NOTIFY CDN_SELCHANGE whenever the selection moves (and asks the box,
// its parent, for the selected path with CDM_GETFILEPATH), WM_PAINT after each change and
// WM_DESTROY when the box closes.
#pragma once
#include <array>
#include <concepts>
#include <cstdint>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/gdi.h"
#include "platform/menu.h"
#include "platform/msg.h"
#include "platform/types.h"

namespace pf {

constexpr std::uint32_t OFN_READONLY = 0x1, OFN_OVERWRITEPROMPT = 0x2, OFN_HIDEREADONLY = 0x4, OFN_NOCHANGEDIR = 0x8,
                        OFN_ENABLEHOOK = 0x20, OFN_ENABLETEMPLATE = 0x40, OFN_ALLOWMULTISELECT = 0x200,
                        OFN_PATHMUSTEXIST = 0x800, OFN_FILEMUSTEXIST = 0x1000, OFN_EXPLORER = 0x80000;
constexpr int CDN_INITDONE = -601, CDN_SELCHANGE = -602;
constexpr std::uint32_t CDM_GETSPEC = WM_USER + 100, CDM_GETFILEPATH = WM_USER + 101, CDM_GETFOLDERPATH = WM_USER + 102;
constexpr std::uint32_t CF_SCREENFONTS = 0x1, CF_INITTOLOGFONTSTRUCT = 0x40, CF_EFFECTS = 0x100;
constexpr std::uint32_t CC_RGBINIT = 0x1, CC_FULLOPEN = 0x2;

// A filter text as callers write it, pairs of zero-terminated description and pattern
// ("그림 *.BMP\0*.bmp\0\0"), with its length: a text that lacks its closing empty string,
// or its pattern, is read only to its end. A character array (a literal) keeps its whole
// length; a bare pointer gives no length, so only its first string, the description, is
// read (its patterns then come from the description).
class FileFilter {
public:
    constexpr FileFilter() = default;
    constexpr FileFilter(std::nullptr_t) {}
    template <std::size_t N>
    constexpr FileFilter(const char (&text)[N]) : text_(text, N - 1) {}
    template <typename Pointer>
        requires std::same_as<Pointer, const char*> || std::same_as<Pointer, char*>
    constexpr FileFilter(const Pointer& text) : text_(text ? std::string_view(text) : std::string_view()) {}
    constexpr explicit FileFilter(std::string_view text) : text_(text) {}
    constexpr std::string_view text() const { return text_; }

private:
    std::string_view text_;
};

struct FileBoxRequest {
    Hwnd owner = kNoWindow;
    std::string title;
    // Description and pattern pairs, as callers write them: "그림 *.BMP\0*.bmp\0\0".
    FileFilter filter;
    int filter_index = 1;
    std::string initial_folder;
    std::string file_name;       // the name the box starts with
    std::string default_ext;     // without the dot
    std::uint32_t flags = 0;     // OFN_...
    int template_id = 0;         // the hook's dialog template, 0 none
    DlgProc hook = nullptr;      // the hook procedure, nullptr none
    Lparam cust_data = 0;        // handed to the hook through the request
};

struct FileBoxResult {
    bool ok = false;             // false: cancelled
    std::string path;            // the chosen file, in the system's form: CP949, '\' between folders
    int filter_index = 1;
};

// WM_NOTIFY record a hook receives.
struct FileBoxNotify {
    NmHdr hdr;                   // hwnd_from the box, code CDN_...
    const FileBoxRequest* request = nullptr;
};

// Runs an open or save box modally over the request's owner and returns the choice, its
// path in the system's form (CP949, backslashes) whatever the host gave; the selection a
// hook asks for (CDM_GETFILEPATH...) is in that form too. With
// OFN_OVERWRITEPROMPT a save box asks (a Yes/No message box) before choosing a file that
// exists; No cancels.
FileBoxResult open_file_box(const FileBoxRequest& request);
FileBoxResult save_file_box(const FileBoxRequest& request);
// Moves a running box's selection to path: the hook hears CDN_SELCHANGE and paints. For
// the host that runs the box. False when box is no running file box.
bool file_box_select(Hwnd box, const std::string& path);
// The pairs of a filter text: (description, pattern) until the empty string or the
// text's end. A description without its pattern takes the words of the description that
// hold '*' or '?' ("이미지화일 *.BMP" lists *.BMP), joined with ';'.
std::vector<std::pair<std::string, std::string>> file_filter_pairs(FileFilter filter);
// The names a pattern of a pair lists: its ';'-separated parts, spaces trimmed; "*" when
// it has none.
std::vector<std::string> file_filter_patterns(const std::string& pattern);
// True when a file name is listed under a pair's pattern (any part matches, without
// regard to case).
bool file_filter_lists(const std::string& pattern, std::string_view name);

// The font box: starts from *font (with CF_INITTOLOGFONTSTRUCT), fills it on OK with the
// face, height, weight and italic chosen (width, escapement and the rest cleared, charset
// Hangul). True for OK.
bool choose_font(Hwnd owner, LogFont* font, std::uint32_t flags);
// The colour box: starts from *color (CC_RGBINIT), with 16 custom colours that the box
// may change; true with *color set for OK.
bool choose_color(Hwnd owner, ColorRef* color, std::array<ColorRef, 16>* custom, std::uint32_t flags);

// What a real host provides to run the boxes (the headless host uses the responders).
// A member left null answers Cancel.
struct BoxHooks {
    // Runs a file box window (the model made it and its hook); the host moves the
    // selection with file_box_select and returns the choice.
    FileBoxResult (*file_box)(const FileBoxRequest& request, bool save, Hwnd box) = nullptr;
    bool (*font)(Hwnd owner, LogFont* font, std::uint32_t flags) = nullptr;
    bool (*color)(Hwnd owner, ColorRef* color, std::array<ColorRef, 16>* custom, std::uint32_t flags) = nullptr;
    // Returns the command chosen from a popup menu, 0 dismissed.
    int (*popup)(Hmenu menu, int x, int y, Hwnd owner) = nullptr;
};
BoxHooks& box_hooks();

// Size of a file box window in pixels.
constexpr int kFileBoxWidth = 680;
constexpr int kFileBoxHeight = 420;

}  // namespace pf
