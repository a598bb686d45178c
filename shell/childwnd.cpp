#include "shell/childwnd.h"

#include <array>

#include "media/util.h"
#include "platform/wnd.h"
#include "shell/app_state.h"
#include "shell/edu.h"

namespace {

constexpr int kDefaultLeft = 100, kDefaultTop = 200, kDefaultWidth = 640, kDefaultHeight = 480;
constexpr int kMapWindowSize = 300;

std::array<WindowPlacement, 3> last_placements{};  // kinds 0, 1, 2
pf::Rect main_strip{};
bool show_on_create = true;

WindowPlacement default_placement(int kind) {
    switch (kind) {
    case kChildField:
        return {main_strip.left, main_strip.top + main_strip.height(), kDefaultWidth, kDefaultHeight};
    case kChildMapsrc: {
        const WindowPlacement& f = last_placements[kChildField];
        return {f.left + 10, f.top + 40, kMapWindowSize, kMapWindowSize};
    }
    case kChildMapcom: {
        const WindowPlacement& m = last_placements[kChildMapsrc];
        return {m.left + m.width, m.top, kMapWindowSize, kMapWindowSize};
    }
    default: return {kDefaultLeft, kDefaultTop, kDefaultWidth, kDefaultHeight};
    }
}

pf::Hwnd open_kind(int kind, pf::WndProc proc, int menu_id, const char* title, const char* class_name = nullptr) {
    WindowPlacement p;
    if (!ret_load_window(kind, &p)) p = default_placement(kind);
    if (kind <= kChildMapcom) last_placements[static_cast<std::size_t>(kind)] = p;
    return childwnd_create(proc, menu_id, title, childwnd_picture_style(), p.left, p.top, p.width, p.height,
                           class_name);
}

// The talk picture window has the talk box window's caption: a class named by the caption
// would be the talk box window's, with its window procedure, once that window was open.
constexpr const char* kTalkimgClass = "qv-talk-picture-window";

}  // namespace

std::uint32_t childwnd_picture_style() { return pf::WS_OVERLAPPEDWINDOW | pf::WS_HSCROLL | pf::WS_VSCROLL; }

std::uint16_t childwnd_register_class(pf::WndProc proc, int menu_id, const char* class_name) {
    constexpr std::uint32_t kClassStyle = 0x0001 | 0x0002 | 0x0020;  // vertical and horizontal redraw, own DC
    UtilClassDesc d;
    d.style = kClassStyle;
    d.proc = proc;
    d.instance = app_instance;
    d.menu_id = menu_id;
    d.class_name = class_name;
    return util_register_class(d);
}

pf::Hwnd childwnd_create(pf::WndProc proc, int menu_id, const char* title, std::uint32_t style, int left, int top,
                         int width, int height, const char* class_name) {
    const bool show = show_on_create;
    show_on_create = true;
    if (!title) return pf::kNoWindow;
    if (!class_name) class_name = title;
    childwnd_register_class(proc, menu_id, class_name);  // a class that exists already is kept
    const pf::Hwnd w = pf::create_window(pf::WS_EX_OVERLAPPEDWINDOW, class_name, title, style & ~pf::WS_VISIBLE,
                                         pf::Rect{left, top, left + width, top + height}, pf::kNoWindow);
    if (!w) return pf::kNoWindow;
    if (style & pf::WS_HSCROLL) pf::set_scroll_range(w, pf::SB_HORZ, 0, 0, false);
    if (style & pf::WS_VSCROLL) pf::set_scroll_range(w, pf::SB_VERT, 0, 0, false);
    if (show) pf::show_window(w, app_show_cmd);
    pf::update_window(w);
    return w;
}

pf::Hwnd childwnd_open_field(pf::WndProc proc, int menu_id, const char* title) {
    return open_kind(kChildField, proc, menu_id, title);
}
pf::Hwnd childwnd_open_mapsrc(pf::WndProc proc, int menu_id, const char* title) {
    return open_kind(kChildMapsrc, proc, menu_id, title);
}
pf::Hwnd childwnd_open_mapcom(pf::WndProc proc, int menu_id, const char* title) {
    return open_kind(kChildMapcom, proc, menu_id, title);
}
pf::Hwnd childwnd_open_object(pf::WndProc proc, int menu_id, const char* title) {
    return open_kind(kChildObject, proc, menu_id, title);
}
pf::Hwnd childwnd_open_char(pf::Hwnd, pf::WndProc proc, int menu_id, const char* title) {
    return open_kind(kChildChar, proc, menu_id, title);
}
pf::Hwnd childwnd_open_char_hidden(pf::WndProc proc, int menu_id, const char* title) {
    show_on_create = false;
    const pf::Hwnd w = open_kind(kChildChar, proc, menu_id, title);
    show_on_create = true;
    return w;
}
pf::Hwnd childwnd_open_talkbox(pf::Hwnd, pf::WndProc proc, int menu_id, const char* title) {
    return open_kind(kChildTalkbox, proc, menu_id, title);
}
pf::Hwnd childwnd_open_talkimg(pf::Hwnd, pf::WndProc proc, int menu_id, const char* title) {
    return open_kind(kChildTalkimg, proc, menu_id, title, kTalkimgClass);
}
pf::Hwnd childwnd_open_item(pf::Hwnd, pf::WndProc proc, int menu_id, const char* title) {
    return open_kind(kChildItem, proc, menu_id, title);
}
pf::Hwnd childwnd_open_sspr(pf::Hwnd, pf::WndProc proc, int menu_id, const char* title) {
    return open_kind(kChildSspr, proc, menu_id, title);
}
pf::Hwnd childwnd_open_sprite(pf::Hwnd, pf::WndProc proc, int menu_id, const char* title) {
    return open_kind(kChildSprite, proc, menu_id, title);
}

char* childwnd_get_field_dir() { return ret_kind_folder(kChildField, 0); }
char* childwnd_get_mapsrc_dir() { return ret_kind_folder(kChildMapsrc, 0); }
char* childwnd_get_image_dir() { return ret_kind_folder(kChildMapsrc, 1); }
char* childwnd_get_mapcom_dir() { return ret_kind_folder(kChildMapcom, 0); }
char* childwnd_get_object_dir() { return ret_kind_folder(kChildObject, 0); }
char* childwnd_get_char_dir() { return ret_kind_folder(kChildChar, 0); }
char* childwnd_get_talkbox_dir() { return ret_kind_folder(kChildTalkbox, 0); }

void childwnd_forget_all() {
    last_placements = {};
    main_strip = {};
    for (int kind = 0; kind < kChildKindCount; ++kind)
        for (int i = 0; i < ret_kind_folder_count(kind); ++i) edu_clear_path(ret_kind_folder(kind, i));
}

WindowPlacement childwnd_last_placement(int kind) {
    return kind >= 0 && kind <= kChildMapcom ? last_placements[static_cast<std::size_t>(kind)] : WindowPlacement{};
}

pf::Rect childwnd_main_strip_rect() { return main_strip; }
void childwnd_set_main_strip_rect(const pf::Rect& r) { main_strip = r; }
