#include "platform/commdlg.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "platform/file.h"
#include "platform/headless/responder.h"
#include "platform/msgbox.h"
#include "platform/restpl.h"
#include "platform/wnd.h"
#include "platform/wnd_internal.h"

namespace pf {
namespace {

inline constexpr const char* kClassFileBox = "#filebox";

struct RunningBox {
    const FileBoxRequest* request = nullptr;
    Hwnd hook = kNoWindow;
    std::string selection;
};

std::map<Hwnd, RunningBox>& running() {
    static std::map<Hwnd, RunningBox> r;
    return r;
}

// A path as the system's boxes hand it out: CP949 with backslashes between folders ('/'
// and '\' are never trail bytes of a CP949 character, so a plain swap is safe).
std::string system_form(std::string path) {
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

// Copies text into a caller's buffer of cap bytes; answers the bytes the whole text needs
// with its terminator (so an answer above cap means it did not fit and nothing was copied).
Lresult answer_text(const std::string& text, Wparam cap, Lparam buf) {
    const auto need = static_cast<Lresult>(text.size() + 1);
    if (buf && static_cast<Lresult>(cap) >= need) std::memcpy(reinterpret_cast<char*>(buf), text.c_str(), text.size() + 1);
    return need;
}

Lresult file_box_proc(Hwnd h, std::uint32_t msg, Wparam wp, Lparam lp) {
    auto it = running().find(h);
    if (it == running().end()) return def_window_proc(h, msg, wp, lp);
    const std::string& sel = it->second.selection;
    const std::size_t slash = sel.find_last_of("\\/");
    switch (msg) {
    case CDM_GETFILEPATH: return answer_text(sel, wp, lp);
    case CDM_GETSPEC: return answer_text(slash == std::string::npos ? sel : sel.substr(slash + 1), wp, lp);
    case CDM_GETFOLDERPATH: return answer_text(slash == std::string::npos ? std::string{} : sel.substr(0, slash), wp, lp);
    case WM_CLOSE: return 0;  // the box ends through its answer, not by being closed
    default: return def_window_proc(h, msg, wp, lp);
    }
}

void ensure_class() {
    if (!class_exists(kClassFileBox)) register_class(WndClass{kClassFileBox, &file_box_proc, 0, 0});
}

std::string box_text(const FileBoxRequest& r) {
    std::string t = r.initial_folder;
    if (!r.file_name.empty()) t += (t.empty() ? "" : "\\") + r.file_name;
    return t;
}

FileBoxResult run_file_box(const FileBoxRequest& req, bool save) {
    ensure_class();
    const BoxKind kind = save ? BoxKind::save_file : BoxKind::open_file;
    BoxRecord rec;
    rec.kind = kind;
    rec.owner = req.owner;
    rec.caption = req.title;
    rec.text = box_text(req);
    rec.flags = req.flags;

    Point s = screen_size();
    const int x = std::max((s.x - kFileBoxWidth) / 2, 0), y = std::max((s.y - kFileBoxHeight) / 2, 0);
    Hwnd box = create_window(WS_EX_DLGMODALFRAME, kClassFileBox, req.title, WS_POPUP | WS_CAPTION | WS_SYSMENU,
                             Rect{x, y, x + kFileBoxWidth, y + kFileBoxHeight}, req.owner);
    FileBoxResult result;
    if (!box) {
        transcript_add(rec);
        return result;
    }
    running()[box] = RunningBox{&req, kNoWindow, system_form(req.file_name)};
    const bool owner_enabled = req.owner && is_window_enabled(req.owner);
    if (owner_enabled) enable_window(req.owner, false);
    show_window(box, SW_SHOW);
    if (req.hook) {
        DialogTemplate empty;
        empty.pixels = true;
        empty.width = kFileBoxWidth - 6;
        empty.height = kFileBoxHeight - 25;
        const DialogTemplate* t = req.template_id ? res_dialog(req.template_id) : nullptr;
        Hwnd hook = create_child_dialog(t ? *t : empty, box, req.hook, reinterpret_cast<Lparam>(&req));
        running()[box].hook = hook;
        if (hook) update_window(hook);
    }

    if (responder_answers_boxes()) {
        BoxAnswer a;
        if (responder_take(kind, req.title, rec.text, &a)) {
            for (const std::string& sel : a.selections) file_box_select(box, sel);
            if (a.ok && running()[box].selection != system_form(a.path)) file_box_select(box, a.path);
            result.ok = a.ok && !a.path.empty();
            result.path = a.path;
        } else {
            rec.unanswered = true;
        }
    } else if (box_hooks().file_box) {
        result = box_hooks().file_box(req, save, box);
    }

    if (result.ok && save && (req.flags & OFN_OVERWRITEPROMPT) && file_exists(result.path)) {
        const std::string question = result.path + " 파일이 이미 있습니다.\n바꾸시겠습니까?";
        if (message_box(box, question, req.title, MB_YESNO | MB_ICONWARNING) != IDYES) result = FileBoxResult{};
    }
    if (!result.ok) result.path.clear();
    result.path = system_form(std::move(result.path));
    if (owner_enabled && is_window(req.owner)) enable_window(req.owner, true);
    running().erase(box);
    destroy_window(box);
    rec.answer = result.ok ? 1 : 0;
    rec.path = result.path;
    transcript_add(rec);
    return result;
}

}  // namespace

BoxHooks& box_hooks() {
    static BoxHooks h;
    return h;
}

FileBoxResult open_file_box(const FileBoxRequest& request) { return run_file_box(request, false); }
FileBoxResult save_file_box(const FileBoxRequest& request) { return run_file_box(request, true); }

bool file_box_select(Hwnd box, const std::string& path) {
    auto it = running().find(box);
    if (it == running().end()) return false;
    it->second.selection = system_form(path);
    Hwnd hook = it->second.hook;
    if (!is_window(hook)) return true;
    FileBoxNotify n;
    n.hdr = NmHdr{box, 0, CDN_SELCHANGE};
    n.request = it->second.request;
    send_message(hook, WM_NOTIFY, 0, reinterpret_cast<Lparam>(&n));
    if (is_window(hook)) {
        invalidate_window(hook);
        update_window(hook);
    }
    return true;
}

namespace {

// The next zero-terminated piece of text from pos, or to its end; pos moves past it.
std::string_view next_piece(std::string_view text, std::size_t& pos) {
    if (pos >= text.size()) return {};
    std::size_t end = text.find('\0', pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view piece = text.substr(pos, end - pos);
    pos = end + 1;
    return piece;
}

// The words of a description that are patterns ("Image files(*.pcx;*.bmp;)" names
// *.pcx and *.bmp), joined with ';'.
std::string patterns_named_in(std::string_view desc) {
    constexpr std::string_view kBetween = " \t()[];,";
    std::string out;
    std::size_t pos = 0;
    while (pos < desc.size()) {
        std::size_t end = desc.find_first_of(kBetween, pos);
        if (end == std::string_view::npos) end = desc.size();
        const std::string_view word = desc.substr(pos, end - pos);
        if (word.find_first_of("*?") != std::string_view::npos) {
            if (!out.empty()) out += ';';
            out += word;
        }
        pos = end + 1;
    }
    return out;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> file_filter_pairs(FileFilter filter) {
    std::vector<std::pair<std::string, std::string>> out;
    const std::string_view text = filter.text();
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::string_view desc = next_piece(text, pos);
        if (desc.empty()) break;
        std::string pattern(next_piece(text, pos));
        if (pattern.empty()) pattern = patterns_named_in(desc);
        out.emplace_back(std::string(desc), std::move(pattern));
    }
    return out;
}

std::vector<std::string> file_filter_patterns(const std::string& pattern) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= pattern.size()) {
        std::size_t end = pattern.find(';', start);
        if (end == std::string::npos) end = pattern.size();
        std::string one = pattern.substr(start, end - start);
        one.erase(0, one.find_first_not_of(' '));
        one.erase(one.find_last_not_of(' ') + 1);
        if (!one.empty()) parts.push_back(one);
        start = end + 1;
    }
    if (parts.empty()) parts.push_back("*");
    return parts;
}

bool file_filter_lists(const std::string& pattern, std::string_view name) {
    for (const std::string& p : file_filter_patterns(pattern))
        if (file_name_matches(p, name)) return true;
    return false;
}

bool choose_font(Hwnd owner, LogFont* font, std::uint32_t flags) {
    if (!font) return false;
    BoxRecord rec;
    rec.kind = BoxKind::font;
    rec.owner = owner;
    rec.caption = "글꼴";
    rec.text = logfont_face(*font);
    rec.flags = flags;
    bool ok = false;
    if (responder_answers_boxes()) {
        BoxAnswer a;
        if (responder_take(BoxKind::font, rec.caption, rec.text, &a)) {
            ok = a.ok;
            if (ok) {
                LogFont f;
                f.height = a.height;
                f.weight = a.weight;
                f.italic = a.italic ? 1 : 0;
                f.charset = HANGUL_CHARSET;
                logfont_set_face(&f, a.face);
                *font = f;
                rec.path = a.face;
            }
        } else {
            rec.unanswered = true;
        }
    } else if (box_hooks().font) {
        ok = box_hooks().font(owner, font, flags);
        if (ok) rec.path = logfont_face(*font);
    }
    rec.answer = ok ? 1 : 0;
    transcript_add(rec);
    return ok;
}

bool choose_color(Hwnd owner, ColorRef* color, std::array<ColorRef, 16>* custom, std::uint32_t flags) {
    if (!color) return false;
    BoxRecord rec;
    rec.kind = BoxKind::color;
    rec.owner = owner;
    rec.caption = "색";
    rec.text = std::to_string(*color);
    rec.flags = flags;
    bool ok = false;
    if (responder_answers_boxes()) {
        BoxAnswer a;
        if (responder_take(BoxKind::color, rec.caption, rec.text, &a)) {
            ok = a.ok;
            if (ok) *color = a.color & 0x00FFFFFF;
        } else {
            rec.unanswered = true;
        }
    } else if (box_hooks().color) {
        ok = box_hooks().color(owner, color, custom, flags);
    }
    rec.answer = ok ? 1 : 0;
    if (ok) rec.path = std::to_string(*color);
    transcript_add(rec);
    return ok;
}

}  // namespace pf
