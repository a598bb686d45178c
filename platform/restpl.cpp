#include "platform/restpl.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/menu.h"
#include "platform/wnd.h"

namespace pf {
namespace {

struct Store {
    std::map<int, DialogTemplate> dialogs;
    std::map<int, MenuTemplate> menus;
    std::map<int, AccelTemplate> accels;
    std::map<int, ToolbarTemplate> toolbars;
    std::string last_error;
};

Store& store() {
    static Store s;
    return s;
}

// A syntax failure with its line; thrown inside the parser only.
struct ParseError {
    int line;
    std::string what;
};

struct Token {
    std::string text;
    bool quoted = false;
};

std::vector<Token> tokenize(const std::string& line, int line_no) {
    std::vector<Token> out;
    std::size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            Token t{"", true};
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char d = line[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                if (d == '\\' && i < line.size()) {
                    char e = line[i++];
                    t.text += e == 'n' ? '\n' : e == 't' ? '\t' : e;
                } else {
                    t.text += d;
                }
            }
            if (!closed) throw ParseError{line_no, "a string has no closing quote"};
            out.push_back(t);
        } else {
            Token t;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#') t.text += line[i++];
            out.push_back(t);
        }
    }
    return out;
}

int to_int(const Token& t, int line, const char* what) {
    if (t.quoted || t.text.empty()) throw ParseError{line, std::string("expected a number for ") + what};
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(t.text.c_str(), &end, 0);
    if (errno || !end || *end || v < INT32_MIN || v > INT32_MAX)
        throw ParseError{line, std::string("\"") + t.text + "\" is no number (" + what + ")"};
    return static_cast<int>(v);
}

// The parser over a whole text: statements and nested blocks.
class Parser {
public:
    Parser(const std::string& text, std::string source) : source_(std::move(source)) {
        std::istringstream in(text);
        std::string l;
        int n = 0;
        while (std::getline(in, l)) {
            ++n;
            auto toks = tokenize(l, n);
            if (!toks.empty()) lines_.push_back({n, std::move(toks)});
        }
    }

    void parse(Store& into) {
        while (pos_ < lines_.size()) {
            auto& [n, t] = lines_[pos_++];
            const std::string& head = t[0].text;
            if (head == "dialog")
                add(into.dialogs, parse_dialog(n, t), n, "dialog");
            else if (head == "menu")
                add(into.menus, parse_menu(n, t), n, "menu");
            else if (head == "accel")
                add(into.accels, parse_accel(n, t), n, "accelerator table");
            else if (head == "toolbar")
                add(into.toolbars, parse_toolbar(n, t), n, "toolbar");
            else
                throw ParseError{n, "unknown statement \"" + head + "\""};
        }
    }

private:
    using Line = std::pair<int, std::vector<Token>>;

    template <typename Map, typename T>
    void add(Map& m, T value, int line, const char* what) {
        if (m.count(value.id) || existing(m, value.id))
            throw ParseError{line, std::string("duplicate ") + what + " id " + std::to_string(value.id)};
        m.emplace(value.id, std::move(value));
    }

    template <typename Map>
    bool existing(const Map&, int id) const;

    const Line& next_line(int opened_at) {
        if (pos_ >= lines_.size()) throw ParseError{opened_at, "missing \"end\""};
        return lines_[pos_++];
    }

    static void need(const std::vector<Token>& t, std::size_t n, int line, const char* form) {
        if (t.size() < n) throw ParseError{line, std::string("expected: ") + form};
    }

    DialogTemplate parse_dialog(int n, const std::vector<Token>& t) {
        need(t, 3, n, "dialog ID \"CAPTION\"");
        DialogTemplate d;
        d.id = to_int(t[1], n, "dialog id");
        d.caption = t[2].text;
        d.source = source_ + ":" + std::to_string(n);
        d.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
        bool sized = false;
        std::set<int> ids;
        while (true) {
            const auto& [ln, l] = next_line(n);
            const std::string& h = l[0].text;
            if (h == "end") break;
            if (h == "size") {
                need(l, 3, ln, "size W H");
                d.width = to_int(l[1], ln, "width");
                d.height = to_int(l[2], ln, "height");
                if (d.width <= 0 || d.height <= 0) throw ParseError{ln, "a dialog needs a positive size"};
                sized = true;
            } else if (h == "pos") {
                need(l, 3, ln, "pos X Y");
                d.x = to_int(l[1], ln, "x");
                d.y = to_int(l[2], ln, "y");
                d.has_pos = true;
            } else if (h == "units") {
                need(l, 2, ln, "units pixels");
                if (l[1].text != "pixels" && l[1].text != "dialog") throw ParseError{ln, "units are pixels or dialog"};
                d.pixels = l[1].text == "pixels";
            } else if (h == "base") {
                need(l, 3, ln, "base BX BY");
                d.base_x = to_int(l[1], ln, "base x");
                d.base_y = to_int(l[2], ln, "base y");
                if (d.base_x <= 0 || d.base_y <= 0) throw ParseError{ln, "base units must be positive"};
            } else if (h == "style") {
                d.style = 0;
                for (std::size_t i = 1; i < l.size(); ++i) d.style |= dialog_style_word(l[i].text, ln, &d.ex_style);
            } else if (h == "font") {
                need(l, 3, ln, "font SIZE \"FACE\"");
                d.font_size = to_int(l[1], ln, "font size");
                d.font_face = l[2].text;
            } else if (h == "control") {
                CtlTemplate c = parse_control(ln, l);
                if (c.id != -1 && !ids.insert(c.id).second)
                    throw ParseError{ln, "duplicate control id " + std::to_string(c.id) + " in dialog " + std::to_string(d.id)};
                d.controls.push_back(std::move(c));
            } else {
                throw ParseError{ln, "unknown dialog line \"" + h + "\""};
            }
        }
        if (!sized) throw ParseError{n, "dialog " + std::to_string(d.id) + " has no size"};
        return d;
    }

    static std::uint32_t dialog_style_word(const std::string& w, int ln, std::uint32_t* ex) {
        if (w == "popup") return WS_POPUP;
        if (w == "child") return WS_CHILD;
        if (w == "caption") return WS_CAPTION;
        if (w == "sysmenu") return WS_SYSMENU;
        if (w == "minimizebox") return WS_MINIMIZEBOX;
        if (w == "thickframe") return WS_THICKFRAME;
        if (w == "border") return WS_BORDER;
        if (w == "dlgframe") return WS_DLGFRAME;
        if (w == "visible") return WS_VISIBLE;
        if (w == "modalframe") {
            *ex |= WS_EX_DLGMODALFRAME;
            return 0;
        }
        if (w == "sysmodal") {
            *ex |= WS_EX_TOPMOST;
            return 0;
        }
        if (w == "clientedge") {
            *ex |= WS_EX_CLIENTEDGE;
            return 0;
        }
        throw ParseError{ln, "unknown dialog style \"" + w + "\""};
    }

    CtlTemplate parse_control(int ln, const std::vector<Token>& l) {
        need(l, 8, ln, "control KIND ID X Y W H \"TEXT\"");
        CtlTemplate c;
        c.line = ln;
        c.kind = l[1].text;
        c.id = to_int(l[2], ln, "control id");
        int x = to_int(l[3], ln, "x"), y = to_int(l[4], ln, "y");
        int w = to_int(l[5], ln, "width"), h = to_int(l[6], ln, "height");
        if (w < 0 || h < 0) throw ParseError{ln, "a control's size cannot be negative"};
        c.rect = Rect{x, y, x + w, y + h};
        if (!l[7].quoted) throw ParseError{ln, "expected the control's text in quotes"};
        c.text = l[7].text;
        c.style = WS_CHILD | WS_VISIBLE | kind_style(c.kind, ln);
        for (std::size_t i = 8; i < l.size(); ++i) control_word(c, l[i], ln);
        return c;
    }

    static std::uint32_t kind_style(const std::string& k, int ln) {
        if (k == "static") return SS_LEFT;
        if (k == "picture") return SS_BITMAP;
        if (k == "button") return BS_PUSHBUTTON | WS_TABSTOP;
        if (k == "defbutton") return BS_DEFPUSHBUTTON | WS_TABSTOP;
        if (k == "check") return BS_CHECKBOX | WS_TABSTOP;
        if (k == "autocheck") return BS_AUTOCHECKBOX | WS_TABSTOP;
        if (k == "3state") return BS_3STATE | WS_TABSTOP;
        if (k == "auto3state") return BS_AUTO3STATE | WS_TABSTOP;
        if (k == "radio") return BS_RADIOBUTTON;
        if (k == "autoradio") return BS_AUTORADIOBUTTON;
        if (k == "group") return BS_GROUPBOX;
        if (k == "edit") return ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
        if (k == "listbox") return LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP;
        if (k == "combo") return CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
        if (k == "scrollbar") return SBS_HORZ;
        if (k == "slider") return TBS_HORZ | WS_TABSTOP;
        if (k == "updown") return UDS_SETBUDDYINT | UDS_ARROWKEYS;
        if (k == "status") return 0;
        if (k == "toolbar") return CCS_TOP;
        throw ParseError{ln, "unknown control kind \"" + k + "\""};
    }

    static void control_word(CtlTemplate& c, const Token& t, int ln) {
        const std::string& w = t.text;
        auto value = [&](const char* key) -> int {
            return to_int(Token{w.substr(std::char_traits<char>::length(key)), false}, ln, key);
        };
        auto starts = [&](const char* key) { return w.rfind(key, 0) == 0; };
        if (t.quoted) throw ParseError{ln, "unexpected text \"" + w + "\""};
        if (w == "hidden") c.style &= ~WS_VISIBLE;
        else if (w == "disabled") c.style |= WS_DISABLED;
        else if (w == "group") c.style |= WS_GROUP;
        else if (w == "tabstop") c.style |= WS_TABSTOP;
        else if (w == "notab") c.style &= ~WS_TABSTOP;
        else if (w == "border") c.style |= WS_BORDER;
        else if (w == "clientedge") c.ex_style |= WS_EX_CLIENTEDGE;
        else if (w == "vscroll") c.style |= WS_VSCROLL;
        else if (w == "hscroll") c.style |= WS_HSCROLL;
        else if (w == "left") c.style |= BS_LEFT;
        else if (w == "center") c.style |= SS_CENTER;
        else if (w == "right") c.style |= SS_RIGHT;
        else if (w == "readonly") c.style |= ES_READONLY;
        else if (w == "number") c.style |= ES_NUMBER;
        else if (w == "multiline") c.style |= ES_MULTILINE;
        else if (w == "wantreturn") c.style |= ES_WANTRETURN;
        else if (w == "password") c.style |= ES_PASSWORD;
        else if (w == "autohscroll") c.style |= ES_AUTOHSCROLL;
        else if (w == "autovscroll") c.style |= ES_AUTOVSCROLL;
        else if (w == "sort") c.style |= (c.kind == "combo" ? CBS_SORT : LBS_SORT);
        else if (w == "notify") c.style |= LBS_NOTIFY;
        else if (w == "multisel") c.style |= LBS_MULTIPLESEL;
        else if (w == "extsel") c.style |= LBS_EXTENDEDSEL;
        else if (w == "flat") c.style |= BS_FLAT;
        else if (w == "pushlike") c.style |= BS_PUSHLIKE;
        else if (w == "vert") c.style |= (c.kind == "slider" ? TBS_VERT : SBS_VERT);
        else if (w == "horz") c.style |= (c.kind == "updown" ? UDS_HORZ : 0);
        else if (w == "wrap") c.style |= (c.kind == "toolbar" ? TBSTYLE_WRAPABLE : UDS_WRAP);
        else if (w == "setbuddyint") c.style |= UDS_SETBUDDYINT;
        else if (w == "autobuddy") c.style |= UDS_AUTOBUDDY;
        else if (w == "arrowkeys") c.style |= UDS_ARROWKEYS;
        else if (w == "dropdown") c.style = (c.style & ~CBS_TYPEMASK) | CBS_DROPDOWN;
        else if (w == "dropdownlist") c.style = (c.style & ~CBS_TYPEMASK) | CBS_DROPDOWNLIST;
        else if (w == "simple") c.style = (c.style & ~CBS_TYPEMASK) | CBS_SIMPLE;
        else if (starts("limit=")) c.limit = value("limit=");
        else if (starts("buddy=")) c.buddy = value("buddy=");
        else if (starts("bitmap=")) c.bitmap = value("bitmap=");
        else if (starts("toolbar=")) c.toolbar = value("toolbar=");
        else throw ParseError{ln, "unknown control word \"" + w + "\""};
        if (c.limit < -1) throw ParseError{ln, "a text limit cannot be negative"};
    }

    MenuTemplate parse_menu(int n, const std::vector<Token>& t) {
        need(t, 2, n, "menu ID");
        MenuTemplate m;
        m.id = to_int(t[1], n, "menu id");
        m.items = parse_menu_items(n);
        return m;
    }

    std::vector<MenuItemTemplate> parse_menu_items(int opened_at) {
        std::vector<MenuItemTemplate> items;
        while (true) {
            const auto& [ln, l] = next_line(opened_at);
            const std::string& h = l[0].text;
            if (h == "end") return items;
            MenuItemTemplate it;
            if (h == "separator") {
                it.flags = MF_SEPARATOR;
            } else if (h == "item") {
                need(l, 3, ln, "item \"TEXT\" COMMAND");
                it.text = l[1].text;
                it.command = to_int(l[2], ln, "command");
                for (std::size_t i = 3; i < l.size(); ++i) it.flags |= menu_word(l[i].text, ln);
            } else if (h == "popup") {
                need(l, 2, ln, "popup \"TEXT\"");
                it.text = l[1].text;
                it.flags = MF_POPUP;
                for (std::size_t i = 2; i < l.size(); ++i) it.flags |= menu_word(l[i].text, ln);
                it.items = parse_menu_items(ln);
            } else {
                throw ParseError{ln, "unknown menu line \"" + h + "\""};
            }
            items.push_back(std::move(it));
        }
    }

    static std::uint32_t menu_word(const std::string& w, int ln) {
        if (w == "grayed") return MF_GRAYED;
        if (w == "disabled") return MF_DISABLED;
        if (w == "checked") return MF_CHECKED;
        throw ParseError{ln, "unknown menu word \"" + w + "\""};
    }

    AccelTemplate parse_accel(int n, const std::vector<Token>& t) {
        need(t, 2, n, "accel ID");
        AccelTemplate a;
        a.id = to_int(t[1], n, "accelerator id");
        while (true) {
            const auto& [ln, l] = next_line(n);
            if (l[0].text == "end") break;
            if (l[0].text != "key") throw ParseError{ln, "unknown accelerator line \"" + l[0].text + "\""};
            need(l, 3, ln, "key KEY COMMAND");
            AccelEntry e;
            e.flags = FVIRTKEY;
            e.key = key_code(l[1], ln);
            e.command = to_int(l[2], ln, "command");
            for (std::size_t i = 3; i < l.size(); ++i) {
                const std::string& w = l[i].text;
                if (w == "ctrl") e.flags |= FCONTROL;
                else if (w == "shift") e.flags |= FSHIFT;
                else if (w == "alt") e.flags |= FALT;
                else throw ParseError{ln, "unknown accelerator word \"" + w + "\""};
            }
            a.entries.push_back(e);
        }
        return a;
    }

    static std::uint16_t key_code(const Token& t, int ln) {
        static const std::map<std::string, std::uint16_t> names = {
            {"ESC", VK_ESCAPE}, {"ENTER", VK_RETURN}, {"TAB", VK_TAB}, {"SPACE", VK_SPACE}, {"BACK", VK_BACK},
            {"DELETE", VK_DELETE}, {"INSERT", VK_INSERT}, {"HOME", VK_HOME}, {"END", VK_END}, {"PGUP", VK_PRIOR},
            {"PGDN", VK_NEXT}, {"LEFT", VK_LEFT}, {"RIGHT", VK_RIGHT}, {"UP", VK_UP}, {"DOWN", VK_DOWN}};
        const std::string& w = t.text;
        if (auto it = names.find(w); it != names.end()) return it->second;
        if (w.size() == 1 && ((w[0] >= 'A' && w[0] <= 'Z') || (w[0] >= '0' && w[0] <= '9')))
            return static_cast<std::uint16_t>(w[0]);
        if (w.size() >= 2 && w[0] == 'F' && std::all_of(w.begin() + 1, w.end(), ::isdigit)) {
            int f = std::atoi(w.c_str() + 1);
            if (f >= 1 && f <= 12) return static_cast<std::uint16_t>(VK_F1 + f - 1);
        }
        int v = to_int(t, ln, "key");
        if (v <= 0 || v > 0xFE) throw ParseError{ln, "key " + w + " is out of range"};
        return static_cast<std::uint16_t>(v);
    }

    ToolbarTemplate parse_toolbar(int n, const std::vector<Token>& t) {
        need(t, 7, n, "toolbar ID bitmap BITMAP image W H");
        if (t[2].text != "bitmap" || t[4].text != "image") throw ParseError{n, "expected: toolbar ID bitmap BITMAP image W H"};
        ToolbarTemplate tb;
        tb.id = to_int(t[1], n, "toolbar id");
        tb.bitmap = to_int(t[3], n, "bitmap");
        tb.image_w = to_int(t[5], n, "image width");
        tb.image_h = to_int(t[6], n, "image height");
        if (tb.image_w <= 0 || tb.image_h <= 0) throw ParseError{n, "toolbar pictures need a positive size"};
        while (true) {
            const auto& [ln, l] = next_line(n);
            const std::string& h = l[0].text;
            if (h == "end") break;
            ToolButton b;
            if (h == "sep") {
                b.style = TBSTYLE_SEP;
                b.state = 0;
            } else if (h == "button") {
                need(l, 3, ln, "button COMMAND IMAGE");
                b.command = to_int(l[1], ln, "command");
                b.image = to_int(l[2], ln, "image");
                for (std::size_t i = 3; i < l.size(); ++i) {
                    const std::string& w = l[i].text;
                    if (w == "check") b.style |= TBSTYLE_CHECK;
                    else if (w == "group") b.style |= TBSTYLE_CHECKGROUP;
                    else if (w == "hidden") b.state |= TBSTATE_HIDDEN;
                    else if (w == "disabled") b.state &= static_cast<std::uint8_t>(~TBSTATE_ENABLED);
                    else throw ParseError{ln, "unknown toolbar word \"" + w + "\""};
                }
            } else {
                throw ParseError{ln, "unknown toolbar line \"" + h + "\""};
            }
            tb.buttons.push_back(b);
        }
        return tb;
    }

    std::string source_;
    std::vector<Line> lines_;
    std::size_t pos_ = 0;
};

template <typename Map>
bool Parser::existing(const Map& m, int id) const {
    // Ids already loaded from earlier texts count as taken too.
    const Store& s = store();
    if constexpr (std::is_same_v<Map, std::map<int, DialogTemplate>>) return s.dialogs.count(id) != 0 && &m != &s.dialogs;
    if constexpr (std::is_same_v<Map, std::map<int, MenuTemplate>>) return s.menus.count(id) != 0 && &m != &s.menus;
    if constexpr (std::is_same_v<Map, std::map<int, AccelTemplate>>) return s.accels.count(id) != 0 && &m != &s.accels;
    if constexpr (std::is_same_v<Map, std::map<int, ToolbarTemplate>>) return s.toolbars.count(id) != 0 && &m != &s.toolbars;
    return false;
}

std::string utf8_to_cp949(const std::string& in, bool* ok) {
    iconv_t cd = iconv_open("CP949", "UTF-8");
    *ok = cd != reinterpret_cast<iconv_t>(-1);
    if (!*ok) return {};
    std::string out(in.size() * 2 + 16, '\0');
    char* src = const_cast<char*>(in.data());
    std::size_t src_left = in.size();
    char* dst = out.data();
    std::size_t dst_left = out.size();
    std::size_t r = iconv(cd, &src, &src_left, &dst, &dst_left);
    iconv_close(cd);
    *ok = r != static_cast<std::size_t>(-1);
    out.resize(out.size() - dst_left);
    return out;
}

}  // namespace

bool res_load_text(const std::string& text, const std::string& source, std::string* error) {
    Store staged;  // nothing is kept unless the whole text parses
    try {
        Parser p(text, source);
        p.parse(staged);
    } catch (const ParseError& e) {
        std::string msg = source + ":" + std::to_string(e.line) + ": " + e.what;
        store().last_error = msg;
        if (error) *error = msg;
        return false;
    }
    auto& s = store();
    s.dialogs.merge(staged.dialogs);
    s.menus.merge(staged.menus);
    s.accels.merge(staged.accels);
    s.toolbars.merge(staged.toolbars);
    return true;
}

bool res_load_file(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::string msg = path + ": cannot be read";
        store().last_error = msg;
        if (error) *error = msg;
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    bool ok = false;
    std::string cp949 = utf8_to_cp949(ss.str(), &ok);
    if (!ok) {
        std::string msg = path + ": is not UTF-8 text that CP949 can hold";
        store().last_error = msg;
        if (error) *error = msg;
        return false;
    }
    return res_load_text(cp949, std::filesystem::path(path).filename().string(), error);
}

bool res_load_folder(const std::string& folder, std::string* error) {
    std::vector<std::string> files;
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(folder, ec))
        if (e.path().extension() == ".tpl") files.push_back(e.path().string());
    if (ec) {
        std::string msg = folder + ": cannot be listed";
        store().last_error = msg;
        if (error) *error = msg;
        return false;
    }
    std::sort(files.begin(), files.end());
    for (auto& f : files)
        if (!res_load_file(f, error)) return false;
    return true;
}

void res_clear() {
    auto& s = store();
    s.dialogs.clear();
    s.menus.clear();
    s.accels.clear();
    s.toolbars.clear();
}

namespace {
template <typename Map>
const typename Map::mapped_type* lookup(const Map& m, int id, const char* what) {
    auto it = m.find(id);
    if (it != m.end()) return &it->second;
    store().last_error = std::string("no ") + what + " template " + std::to_string(id) + " is loaded";
    return nullptr;
}
}  // namespace

const DialogTemplate* res_dialog(int id) { return lookup(store().dialogs, id, "dialog"); }
const MenuTemplate* res_menu(int id) { return lookup(store().menus, id, "menu"); }
const AccelTemplate* res_accel(int id) { return lookup(store().accels, id, "accelerator"); }
const ToolbarTemplate* res_toolbar(int id) { return lookup(store().toolbars, id, "toolbar"); }
std::string res_last_error() { return store().last_error; }

Rect res_to_pixels(const DialogTemplate& d, Rect r) {
    if (d.pixels) return r;
    auto px = [&](int v) { return v * d.base_x / 4; };
    auto py = [&](int v) { return v * d.base_y / 8; };
    return Rect{px(r.left), py(r.top), px(r.right), py(r.bottom)};
}

}  // namespace pf
