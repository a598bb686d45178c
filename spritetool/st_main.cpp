#include "spritetool/st_main.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "media/dlgi.h"
#include "media/le_bytes.h"
#include "media/msg.h"
#include "media/surf.h"
#include "platform/commdlg.h"
#include "platform/ctl.h"
#include "platform/file.h"
#include "platform/inject.h"
#include "platform/menu.h"
#include "platform/msg.h"
#include "platform/restpl.h"
#include "platform/wnd.h"
#include "spritetool/st_editor.h"
#include "spritetool/st_hooks.h"
#include "spritetool/st_surf.h"

namespace {

constexpr int kMainMenu = 108;
constexpr int kAccelTable = 129;
constexpr int kStatusId = 1;
constexpr int kWholeClipEdge = 999999;
constexpr std::uint16_t kOutlineColour = st_rgb565(255, 255, 0);
constexpr std::uint16_t kCrossColour = st_rgb565(255, 255, 255);

// Commands the main window passes on to the editor (its plain-letter keys).
constexpr std::array<int, 11> kEditorCommands = {1001, 1004, 1010, 1011, 1012, 1013, 1014, 1016, 1018, 1019, 1115};

StApp g_app;

// ---- resources -------------------------------------------------------------------------

void load_templates() {
    std::string error;
#ifdef QV_RESOURCE_DIR
    const std::string dir = QV_RESOURCE_DIR;
    if (!pf::res_menu(kMainMenu)) pf::res_load_folder(dir + "/spritetool", &error);
    if (!pf::res_dialog(128) && pf::file_exists(dir + "/spritetool.tpl"))
        pf::res_load_file(dir + "/spritetool.tpl", &error);  // the tool's small dialogs
    if (!pf::res_dialog(127)) pf::res_load_file(dir + "/media_boxes.tpl", &error);
#endif
}

std::string format_size_item(const char* format, int w, int h) {
    char buf[128];
    std::snprintf(buf, sizeof buf, format, w, h);
    return buf;
}

void append_items(pf::Hmenu menu, const std::vector<pf::MenuItemTemplate>& items) {
    for (const auto& it : items) {
        if (it.flags & pf::MF_SEPARATOR) {
            pf::append_menu(menu, pf::MF_SEPARATOR, 0, "");
        } else if (!it.items.empty() || (it.flags & pf::MF_POPUP)) {
            const pf::Hmenu sub = pf::create_menu();
            append_items(sub, it.items);
            pf::append_menu(menu, pf::MF_POPUP | (it.flags & pf::MF_GRAYED), sub, it.text);
        } else {
            std::string text = it.text;
            if (it.command == ST_CMD_MENU_FACE)
                text = format_size_item("Quorvane용 ---메뉴얼굴(%d*%d)", g_app.args.menu_w, g_app.args.menu_h);
            if (it.command == ST_CMD_TALK_FACE)
                text = format_size_item("Quorvane용 ---대화얼굴(%d*%d)", g_app.args.talk_w, g_app.args.talk_h);
            pf::append_menu(menu, it.flags & ~pf::MF_POPUP, static_cast<std::uintptr_t>(it.command), text);
        }
    }
}

// Menu 108 with the two face items carrying the sizes of the command line.
pf::Hmenu make_main_menu() {
    const pf::MenuTemplate* t = pf::res_menu(kMainMenu);
    if (!t) return 0;
    const pf::Hmenu m = pf::create_menu();
    append_items(m, t->items);
    return m;
}

// ---- geometry --------------------------------------------------------------------------

// The client area without the status bar, client pixels.
pf::Rect view_rect() {
    pf::Rect r = pf::get_client_rect(g_app.main);
    if (g_app.status) r.bottom = std::max(r.top, r.bottom - pf::kStatusBarHeight);
    return r;
}

void place_status_bar() {
    if (!g_app.status) return;
    const pf::Rect c = pf::get_client_rect(g_app.main);
    pf::move_window(g_app.status, 0, c.bottom - pf::kStatusBarHeight, c.right, pf::kStatusBarHeight);
}

int extent_of(int bar) { return bar == pf::SB_HORZ ? g_app.picture_w + 40 : g_app.picture_h + 60; }
int client_of(int bar) {
    const pf::Rect v = view_rect();
    return bar == pf::SB_HORZ ? v.right - v.left : v.bottom - v.top;
}
int& pos_of(int bar) { return bar == pf::SB_HORZ ? g_app.hpos : g_app.vpos; }

void clamp_pos(int bar) {
    int& pos = pos_of(bar);
    const int limit = extent_of(bar) - client_of(bar);
    if (limit > 0 && pos > limit) pos = limit;
    if (pos < 0) pos = 0;
}

void set_scroll_ranges() {
    for (int bar : {pf::SB_HORZ, pf::SB_VERT}) {
        const int size = bar == pf::SB_HORZ ? g_app.picture_w : g_app.picture_h;
        if (size <= 0) {
            pf::show_scroll_bar(g_app.main, bar, false);
            continue;
        }
        pf::show_scroll_bar(g_app.main, bar, true);
        const int extent = extent_of(bar);
        pf::set_scroll_range(g_app.main, bar, 0, extent, false);
        pf::set_scroll_page(g_app.main, bar, std::min(extent + 1, client_of(bar)), false);
    }
    for (int bar : {pf::SB_HORZ, pf::SB_VERT}) {
        clamp_pos(bar);
        pf::set_scroll_pos(g_app.main, bar, pos_of(bar), true);
    }
    place_status_bar();
}

void on_scroll(int bar, int code, int thumb) {
    int& pos = pos_of(bar);
    const bool fits = extent_of(bar) <= client_of(bar);
    switch (code) {
        case pf::SB_LINEUP: --pos; break;
        case pf::SB_LINEDOWN: ++pos; break;
        case pf::SB_PAGEUP: if (!fits) pos -= 16; break;
        case pf::SB_PAGEDOWN: if (!fits) pos += 16; break;
        case pf::SB_THUMBPOSITION:
        case pf::SB_THUMBTRACK: if (!fits) pos = thumb; break;
        case pf::SB_TOP: if (bar == pf::SB_VERT && !fits) pos = 0; break;
        case pf::SB_BOTTOM: if (bar == pf::SB_VERT && !fits) pos = extent_of(bar) - client_of(bar); break;
        default: return;
    }
    clamp_pos(bar);
    pf::set_scroll_pos(g_app.main, bar, pos, true);
    st_main_redraw();
}

// ---- drawing ---------------------------------------------------------------------------

void draw_picture_into_back() {
    pf::DdSurface* back = g_app.back.get();
    surf_clear(back);
    if (!g_app.picture) return;
    const pf::Rect v = view_rect();
    const int dx = std::max(0, ST_MARGIN - g_app.hpos), dy = std::max(0, ST_MARGIN - g_app.vpos);
    const int sx = std::max(0, g_app.hpos - ST_MARGIN), sy = std::max(0, g_app.vpos - ST_MARGIN);
    const int w = std::min({g_app.picture_w - sx, v.right - dx, back->width() - dx});
    const int h = std::min({g_app.picture_h - sy, v.bottom - dy, back->height() - dy});
    if (w <= 0 || h <= 0) return;
    const pf::Rect src{sx, sy, sx + w, sy + h};
    back->blt_fast(dx, dy, g_app.picture.get(), &src, pf::DDBLTFAST_NOCOLORKEY | pf::DDBLTFAST_WAIT);
}

void draw_selection_outline() {
    pf::Rect s = g_app.selection;
    if (s.left == s.right) return;
    if (!g_app.dragging) {
        const int ox = ST_MARGIN - g_app.hpos, oy = ST_MARGIN - g_app.vpos;
        s = pf::Rect{s.left + ox, s.top + oy, s.right + ox, s.bottom + oy};
    }
    st_frame_rect(g_app.back.get(), s.left, s.top, s.right, s.bottom, kOutlineColour);
}

void draw_cross_lines() {
    const pf::Point c = pf::screen_to_client(g_app.main, pf::cursor_pos());
    const pf::Rect v = view_rect();
    if (c.x < v.left || c.x >= v.right || c.y < v.top || c.y >= v.bottom) return;
    pf::DdSurface* back = g_app.back.get();
    st_hline(back, c.y, 0, back->width() - 1, kCrossColour);
    st_vline(back, c.x, 0, back->height() - 1, kCrossColour);
}

void present_back() {
    const pf::Rect v = view_rect();
    if (v.right <= v.left || v.bottom <= v.top || !g_app.primary) return;
    const pf::Point o = pf::client_to_screen(g_app.main, {0, 0});
    const pf::Rect dst{o.x, o.y, o.x + v.right, o.y + v.bottom};
    const pf::Rect src{0, 0, std::min(v.right, g_app.back->width()), std::min(v.bottom, g_app.back->height())};
    st_blit_555_rect(g_app.primary.get(), &dst, g_app.back.get(), &src);
}

void update_status_text() {
    if (!g_app.status) return;
    char buf[600];
    if (g_app.picture)
        std::snprintf(buf, sizeof buf, "File-%s Xres-%d Yres-%d", g_app.picture_path.c_str(), g_app.picture_w,
                      g_app.picture_h);
    else
        std::snprintf(buf, sizeof buf, "File-non selected Xres-%d Yres-%d", g_app.picture_w, g_app.picture_h);
    pf::send_message(g_app.status, pf::SB_SETTEXTA, 0, reinterpret_cast<pf::Lparam>(buf));
}

void request_redraw() {
    if (g_app.main) pf::send_message(g_app.main, pf::WM_PAINT, ST_PAINT_NOW, 0);
}

// ---- display objects -----------------------------------------------------------------

void release_display() {
    pf::dd_release(g_app.back);
    pf::dd_release(g_app.picture);
    pf::dd_release(g_app.clipper);
    pf::dd_release(g_app.primary);
    pf::dd_release(g_app.dd);
}

void setup_display() {
    g_app.dd = surf_create_dd_last(g_app.main);
    if (!g_app.dd) return;
    g_app.primary = surf_create_primary(g_app.dd.get());
    if (!g_app.primary) return;
    const pf::Point screen = pf::screen_size();
    g_app.back = st_create_surface(g_app.dd.get(), screen.x, screen.y);
    if (!g_app.back) return;
    g_app.clipper = surf_create_clipper(g_app.main, g_app.dd.get(), g_app.primary.get());
    if (!g_app.clipper) return;
    if (pf::SurfaceRef probe = st_create_surface_sys(g_app.dd.get(), 50, 50)) st_probe_display_format(probe.get());
    g_app.picture.reset();
    g_app.picture_path.clear();
    g_app.picture_w = g_app.picture_h = 0;
    g_app.selection = pf::Rect{};
}

// ---- commands and mouse ------------------------------------------------------------------

void choose_clip_option(StClipOption o) {
    dlgi_menu_uncheck(g_app.main, ST_CMD_AUTO_CLIP);
    dlgi_menu_uncheck(g_app.main, ST_CMD_USER_CLIP);
    dlgi_menu_check(g_app.main, o == StClipOption::auto_clip ? ST_CMD_AUTO_CLIP : ST_CMD_USER_CLIP);
    g_app.clip_option = o;
}

void choose_size_mode(StSizeMode m) {
    for (int c : {ST_CMD_MENU_FACE, ST_CMD_TALK_FACE, ST_CMD_FREE_SIZE}) dlgi_menu_uncheck(g_app.main, c);
    dlgi_menu_check(g_app.main, m == StSizeMode::menu_face   ? ST_CMD_MENU_FACE
                                : m == StSizeMode::talk_face ? ST_CMD_TALK_FACE
                                                             : ST_CMD_FREE_SIZE);
    g_app.size_mode = m;
}

void open_picture() {
    char path[500] = {};
    if (!st_hooks().image_open_box(g_app.main, path, g_app.image_folder)) return;
    pf::SurfaceRef s = st_hooks().load_image(g_app.dd.get(), path);
    if (!s) return;
    g_app.picture = std::move(s);
    g_app.picture_path = path;
    g_app.picture_w = g_app.picture->width();
    g_app.picture_h = g_app.picture->height();
    g_app.hpos = g_app.vpos = 0;
    set_scroll_ranges();
    g_app.hpos = g_app.vpos = 0;
    pf::set_scroll_pos(g_app.main, pf::SB_HORZ, 0, true);
    pf::set_scroll_pos(g_app.main, pf::SB_VERT, 0, true);
    g_app.selection = pf::Rect{};
    request_redraw();
}

void follow_cursor(int x, int y) {
    pf::Rect& s = g_app.selection;
    switch (g_app.size_mode) {
        case StSizeMode::menu_face:
            s = pf::Rect{x, y, x + g_app.args.menu_w - 1, y + g_app.args.menu_h - 1};
            break;
        case StSizeMode::talk_face:
            s = pf::Rect{x, y, x + g_app.args.talk_w - 1, y + g_app.args.talk_h - 1};
            break;
        case StSizeMode::free:
            s.right = x;
            s.bottom = y;
            break;
    }
}

void on_left_down(int x, int y) {
    if (g_app.dragging) return;
    if (g_app.size_mode == StSizeMode::free)
        g_app.selection = pf::Rect{x, y, x, y};
    else
        follow_cursor(x, y);
    g_app.dragging = true;
    // A release outside the window must still end the drag.
    pf::set_capture(g_app.main);
    request_redraw();
}

void on_left_up(int x, int y) {
    if (!g_app.dragging) return;
    follow_cursor(x, y);
    g_app.dragging = false;
    pf::release_capture();
    st_rect_normalise(g_app.selection);
    if (!g_app.back) return;
    draw_picture_into_back();
    st_clip_to_editor(g_app.dd.get(), g_app.back.get(), g_app.selection, true);
}

bool is_editor_command(int command) {
    return std::find(kEditorCommands.begin(), kEditorCommands.end(), command) != kEditorCommands.end();
}

// Plain-letter accelerators must not take the letters a person types into an edit.
bool focus_takes_text() {
    const pf::Hwnd f = pf::get_focus();
    if (!f) return false;
    const pf::CtlKind k = pf::ctl_kind(f);
    return k == pf::CtlKind::edit || k == pf::CtlKind::combo_box || pf::ctl_kind(pf::get_parent(f)) == pf::CtlKind::combo_box;
}

}  // namespace

StApp& st_app() { return g_app; }

StCommandLine st_parse_command_line(int argc, const char* const* argv) {
    StCommandLine c;
    std::array<std::int32_t*, 5> fields = {&c.guard, &c.menu_w, &c.menu_h, &c.talk_w, &c.talk_h};
    for (int i = 0; i < 5 && i + 1 < argc; ++i) {
        const char* s = argv[i + 1];
        char* end = nullptr;
        const long v = std::strtol(s, &end, 10);
        if (end == s) break;  // "%d" stops at the first field that is no number
        *fields[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(v);
    }
    return c;
}

pf::Hwnd st_find_window(const char* title) { return pf::find_window_by_title(title); }

pf::Hwnd st_create_main_window(const char* title) {
    if (!pf::class_exists(title)) pf::register_class(pf::WndClass{title, &st_main_wnd_proc, 0x23, 0});
    const pf::Point screen = pf::screen_size();
    const pf::Rect r{(screen.x - 640) / 2, (screen.y - 480) / 2, (screen.x - 640) / 2 + 640, (screen.y - 480) / 2 + 480};
    const pf::Hwnd h = pf::create_window(0, title, title,
                                         pf::WS_POPUP | pf::WS_OVERLAPPEDWINDOW | pf::WS_HSCROLL | pf::WS_VSCROLL, r, 0);
    if (!h) return 0;
    pf::set_menu(h, make_main_menu());
    choose_clip_option(StClipOption::auto_clip);
    choose_size_mode(StSizeMode::free);
    set_scroll_ranges();
    std::array<std::string, 5> strings;
    if (st_ret_read(h, g_app.start_folder, strings)) {
        std::memset(g_app.image_folder, 0, sizeof g_app.image_folder);
        std::memcpy(g_app.image_folder, strings[0].data(), std::min<std::size_t>(strings[0].size(), 259));
    }
    pf::show_window(h, pf::SW_SHOW);
    pf::update_window(h);
    return h;
}

void st_main_redraw() {
    if (g_app.back) {
        draw_picture_into_back();
        draw_selection_outline();
        draw_cross_lines();
        present_back();
    }
    update_status_text();
}

void st_main_command(pf::Hwnd hwnd, int command) {
    if (is_editor_command(command)) {
        if (const pf::Hwnd ed = st_editor_get_hwnd()) pf::send_message(ed, pf::WM_COMMAND, pf::make_wparam(command, 0), 0);
        return;
    }
    switch (command) {
        case ST_CMD_OPEN: open_picture(); break;
        case ST_CMD_EXIT: pf::post_message(hwnd, pf::WM_CLOSE, 0, 0); break;
        case ST_CMD_AUTO_CLIP: choose_clip_option(StClipOption::auto_clip); break;
        case ST_CMD_USER_CLIP: choose_clip_option(StClipOption::user_clip); break;
        case ST_CMD_WHOLE_CLIP:
            if (g_app.picture) {
                g_app.selection = pf::Rect{0, 0, kWholeClipEdge, kWholeClipEdge};
                st_clip_to_editor(g_app.dd.get(), g_app.picture.get(), g_app.selection, false);
            }
            break;
        case ST_CMD_MENU_FACE: choose_size_mode(StSizeMode::menu_face); request_redraw(); break;
        case ST_CMD_TALK_FACE: choose_size_mode(StSizeMode::talk_face); request_redraw(); break;
        case ST_CMD_FREE_SIZE: choose_size_mode(StSizeMode::free); request_redraw(); break;
        default: break;
    }
}

pf::Lresult st_main_wnd_proc(pf::Hwnd hwnd, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp) {
    switch (msg) {
        case pf::WM_CREATE:
            g_app.main = hwnd;
            g_app.status = pf::create_status_bar(hwnd, pf::WS_CHILD | pf::WS_VISIBLE, "", kStatusId);
            place_status_bar();
            return 0;
        case pf::WM_PAINT:
            st_main_redraw();
            pf::validate_window(hwnd);
            return 0;
        case pf::WM_MOVE:
            st_main_redraw();
            return 0;
        case pf::WM_SIZE:
            if (wp == pf::SIZE_MINIMIZED) {
                g_app.minimised = true;
                st_editor_minimize();
            } else {
                if (wp == pf::SIZE_RESTORED && g_app.minimised) {
                    g_app.minimised = false;
                    st_editor_restore();
                }
                set_scroll_ranges();
            }
            return 0;
        case pf::WM_HSCROLL:
            on_scroll(pf::SB_HORZ, pf::loword(wp), static_cast<std::int16_t>(pf::hiword(wp)));
            return 0;
        case pf::WM_VSCROLL:
            on_scroll(pf::SB_VERT, pf::loword(wp), static_cast<std::int16_t>(pf::hiword(wp)));
            return 0;
        case pf::WM_COMMAND:
            st_main_command(hwnd, pf::loword(wp));
            return 0;
        case pf::WM_LBUTTONDOWN:
            on_left_down(pf::lparam_x(lp), pf::lparam_y(lp));
            return 0;
        case pf::WM_MOUSEMOVE:
            if (g_app.dragging) follow_cursor(pf::lparam_x(lp), pf::lparam_y(lp));
            st_main_redraw();
            return 0;
        case pf::WM_RBUTTONDOWN:
            if (g_app.dragging) {
                g_app.dragging = false;
                pf::release_capture();
                g_app.selection = pf::Rect{};
                request_redraw();
            }
            return 0;
        case pf::WM_LBUTTONUP:
            on_left_up(pf::lparam_x(lp), pf::lparam_y(lp));
            return 0;
        case ST_MSG_FOREGROUND:
            pf::set_foreground_window(hwnd);
            return 0;
        case pf::WM_CLOSE: {
            release_display();
            st_editor_close();
            st_ret_write(hwnd, g_app.start_folder, {g_app.image_folder, "", "", "", ""});
            pf::destroy_window(hwnd);
            return 0;
        }
        case pf::WM_DESTROY:
            g_app.main = pf::kNoWindow;
            g_app.status = pf::kNoWindow;
            pf::post_quit(0);
            return 0;
        default:
            return pf::def_window_proc(hwnd, msg, wp, lp);
    }
}

// ---- clipping --------------------------------------------------------------------------

void st_clip_to_editor(pf::DdDisplay* dd, pf::DdSurface* source, pf::Rect& selection, bool convert) {
    if (!dd || !source) return;
    pf::SurfaceRef clip = g_app.clip_option == StClipOption::auto_clip ? st_auto_clip(dd, source, selection)
                                                                       : st_user_clip(dd, source, selection);
    if (!clip) {
        selection = pf::Rect{};
        request_redraw();
        return;
    }
    if (convert) {
        const int ox = g_app.hpos - ST_MARGIN, oy = g_app.vpos - ST_MARGIN;
        selection = pf::Rect{selection.left + ox, selection.top + oy, selection.right + ox, selection.bottom + oy};
    }
    request_redraw();
    st_editor_take_clip(g_app.main, clip.get(), selection);
    pf::dd_release(clip);
}

namespace {

// Step 1 and 2 of both clips: false when r lies wholly outside the source; else r is
// clamped to it (and may come out empty, which the callers refuse).
bool clamp_to_source(const pf::DdSurface& source, pf::Rect& r) {
    const int w = source.width(), h = source.height();
    if (r.right < 0 || r.left > w || r.bottom < 0 || r.top > h) return false;
    r.left = std::max(r.left, 0);
    r.top = std::max(r.top, 0);
    r.right = std::min(r.right, w - 1);
    r.bottom = std::min(r.bottom, h - 1);
    return r.left <= r.right && r.top <= r.bottom;
}

pf::SurfaceRef copy_out_rect(pf::DdDisplay* dd, pf::DdSurface* source, const pf::Rect& r) {
    pf::SurfaceRef s = st_create_surface_sys(dd, r.right - r.left + 1, r.bottom - r.top + 1);
    if (!s) return nullptr;
    surf_clear(s.get());
    const pf::ColorKey key{0, 0};
    s->set_color_key(pf::DDCKEY_SRCBLT, &key);
    const pf::Rect src{r.left, r.top, r.right + 1, r.bottom + 1};
    if (s->blt_fast(0, 0, source, &src, pf::DDBLTFAST_NOCOLORKEY | pf::DDBLTFAST_WAIT) != pf::DD_OK) return nullptr;
    return s;
}

}  // namespace

pf::SurfaceRef st_user_clip(pf::DdDisplay* dd, pf::DdSurface* source, const pf::Rect& rect) {
    if (!dd || !source) return nullptr;
    pf::Rect r = rect;
    if (!clamp_to_source(*source, r)) return nullptr;
    return copy_out_rect(dd, source, r);
}

pf::SurfaceRef st_auto_clip(pf::DdDisplay* dd, pf::DdSurface* source, pf::Rect& r) {
    if (!dd || !source) return nullptr;
    if (!clamp_to_source(*source, r)) return nullptr;
    {
        SurfLock lock(source);
        if (!lock.ok()) return nullptr;
        if (!st_find_bounds(lock.view().bits, lock.view().stride(), r)) return nullptr;
    }
    if (r.left == r.right || r.top == r.bottom) return nullptr;
    return copy_out_rect(dd, source, r);
}

int st_find_bounds(const std::uint16_t* pixels, int pitch, pf::Rect& r) {
    auto row_has = [&](int y, int l, int rr) {
        for (int x = l; x <= rr; ++x)
            if (pixels[static_cast<std::ptrdiff_t>(y) * pitch + x]) return true;
        return false;
    };
    auto col_has = [&](int x, int t, int b) {
        for (int y = t; y <= b; ++y)
            if (pixels[static_cast<std::ptrdiff_t>(y) * pitch + x]) return true;
        return false;
    };
    const int top0 = r.top, bottom0 = r.bottom;
    while (r.top <= r.bottom && !row_has(r.top, r.left, r.right)) ++r.top;
    if (r.top > r.bottom) {
        r.top = r.bottom = 0;
        return 0;
    }
    while (!row_has(r.bottom, r.left, r.right)) --r.bottom;
    while (r.left <= r.right && !col_has(r.left, top0, bottom0)) ++r.left;
    if (r.left > r.right) {
        r.left = r.right = 0;
        return 0;
    }
    while (!col_has(r.right, top0, bottom0)) --r.right;
    return 1;
}

// ---- paths, state files, save box ----------------------------------------------------------

namespace {

bool is_sep(char c) { return c == '/' || c == '\\'; }

std::string without_trailing_seps(std::string s) {
    while (s.size() > 1 && is_sep(s.back())) s.pop_back();
    return s;
}

}  // namespace

int st_relative_data_path(const std::string& folder, const std::string& path, std::string& out) {
    const std::string d = without_trailing_seps(folder);
    bool below = !d.empty() && path.size() > d.size() + 1 && is_sep(path[d.size()]);
    for (std::size_t i = 0; below && i < d.size(); ++i)
        below = is_sep(d[i]) ? is_sep(path[i]) : d[i] == path[i];
    if (!below) {
        msg_beep();
        std::string text = path + "화일은 " + folder + "의 하위디렉토리에 테이타가 존재해야합니다.";
        if (text.size() > 499) text.resize(499);
        msg_show(text.c_str());
        return 0;
    }
    out = path.substr(d.size() + 1);
    std::replace(out.begin(), out.end(), '/', '\\');
    return 1;
}

namespace {

std::string ret_name(pf::Hwnd window, const std::string& folder) {
    const std::string title = pf::get_window_text(window);
    if (title.empty()) return {};
    return folder + "\\" + title + ".ret";
}

}  // namespace

int st_ret_write(pf::Hwnd window, const std::string& folder, const std::array<std::string, 5>& strings) {
    const std::string name = ret_name(window, folder);
    const pf::Rect client = pf::get_client_rect(window);
    if (name.empty() || client.right <= client.left || client.bottom <= client.top || pf::is_iconic(window)) return 0;
    const pf::Rect r = pf::get_window_rect(window);
    media::ByteWriter w;
    w.i32(r.left);
    w.i32(r.top);
    w.i32(r.right - r.left);
    w.i32(r.bottom - r.top);
    for (const auto& s : strings) {
        w.i32(static_cast<std::int32_t>(s.size()));
        w.text(s);
    }
    const auto& bytes = w.data();
    return pf::file_write_replace(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())) ? 1 : 0;
}

int st_ret_read(pf::Hwnd window, const std::string& folder, std::array<std::string, 5>& strings) {
    const std::string name = ret_name(window, folder);
    if (name.empty()) return 0;
    const auto file = pf::file_read_all(name);
    if (!file) return 0;
    media::ByteReader in(std::span(reinterpret_cast<const std::uint8_t*>(file->data()), file->size()));
    const std::int32_t left = in.i32(), top = in.i32(), width = in.i32(), height = in.i32();
    if (!in.ok()) return 0;
    std::array<std::string, 5> got;
    for (auto& s : got) {
        const std::int32_t n = in.i32();
        if (!in.ok() || n < 0 || !in.has(static_cast<std::size_t>(n))) break;
        const auto* p = in.take(static_cast<std::size_t>(n));
        // The buffers hold 259 bytes and a terminator; the rest of a longer string is skipped.
        s.assign(reinterpret_cast<const char*>(p), std::min<std::size_t>(static_cast<std::size_t>(n), 259));
    }
    strings = got;
    pf::set_window_pos(window, pf::HWND_NOTOPMOST, left, top, width, height, pf::SWP_SHOWWINDOW);
    return 1;
}

int st_save_box(pf::Hwnd owner, char* path, pf::FileFilter filter, const char* title, const char* ext, char* folder) {
    pf::FileBoxRequest r;
    r.owner = owner;
    r.title = title;
    r.filter = filter;
    r.default_ext = ext;
    r.file_name = path;
    r.initial_folder = folder;
    r.flags = pf::OFN_OVERWRITEPROMPT | pf::OFN_HIDEREADONLY;
    const pf::FileBoxResult res = pf::save_file_box(r);
    if (!g_app.start_folder.empty()) pf::file_set_current_folder(g_app.start_folder);
    if (!res.ok || res.path.empty()) return 0;
    const std::size_t n = std::min<std::size_t>(res.path.size(), 499);
    std::memcpy(path, res.path.data(), n);
    path[n] = 0;
    std::memset(folder, 0, 260);
    const auto cut = res.path.find_last_of("/\\");
    if (cut != std::string::npos) std::memcpy(folder, res.path.data(), std::min<std::size_t>(cut, 259));
    return 1;
}

void st_close_main_window() {
    if (g_app.main) pf::post_message(g_app.main, pf::WM_CLOSE, 0, 0);
}

void st_minimize_main_window() {
    if (!g_app.main || pf::is_iconic(g_app.main)) return;
    pf::show_window(g_app.main, pf::SW_MINIMIZE);
}

void st_restore_main_window() {
    if (!g_app.main || !pf::is_iconic(g_app.main)) return;
    pf::show_window(g_app.main, pf::SW_RESTORE);
}

// ---- start-up and the loop ---------------------------------------------------------------

int st_start(int argc, const char* const* argv) {
    g_app.args = st_parse_command_line(argc, argv);
    const StCommandLine& a = g_app.args;
    if (a.guard != ST_LAUNCH_GUARD || (a.menu_w == 0 && a.menu_h == 0 && a.talk_w == 0 && a.talk_h == 0)) {
        msg_show("Quorvane용 프로그램 입니다");
        return -1;
    }
    const pf::Hwnd running_main = st_find_window(ST_MAIN_TITLE);
    const pf::Hwnd running_editor = st_find_window(ST_EDITOR_TITLE);
    if (running_main && running_editor) {
        pf::set_foreground_window(running_main);
        pf::set_foreground_window(running_editor);
        return 0;
    }
    g_app.start_folder = pf::file_current_folder();
    load_templates();
    g_app.accel = pf::load_accelerators(kAccelTable);
    if (!st_create_main_window(ST_MAIN_TITLE)) return -1;
    if (st_display_depth(g_app.main) == 16) {
        st_hooks().init_effect_tables();
        setup_display();
        st_editor_create();
    } else {
        msg_beep();
        msg_show("이프로그램은 하이칼라(16bit)모드에서만 사용가능합니다.");
        pf::post_message(g_app.main, pf::WM_CLOSE, 0, 0);
    }
    return 1;
}

bool (*st_quit_requested)() = nullptr;

namespace {

constexpr std::uintptr_t kQuitPollTimer = 7;

void poll_host_quit(pf::Hwnd, std::uint32_t, std::uintptr_t, std::uint32_t) {
    static bool asked = false;
    if (!asked && st_quit_requested && st_quit_requested() && g_app.main) {
        asked = true;
        pf::post_message(g_app.main, pf::WM_CLOSE, 0, 0);
    }
}

}  // namespace

void st_handle_message(const pf::Msg& m) {
    const pf::Haccel accel = g_app.accel;
    if (accel && g_app.main && !focus_takes_text() && pf::translate_accelerator(g_app.main, accel, m)) return;
    pf::translate_message(m);
    pf::dispatch_message(m);
}

int st_run_loop() {
    if (st_quit_requested && g_app.main) pf::set_timer(g_app.main, kQuitPollTimer, 200, &poll_host_quit);
    pf::Msg m;
    while (pf::get_message(&m)) st_handle_message(m);
    return static_cast<int>(m.wparam);
}

int st_winmain(int argc, const char* const* argv) {
    const int started = st_start(argc, argv);
    if (started <= 0) return started;
    return st_run_loop();
}
