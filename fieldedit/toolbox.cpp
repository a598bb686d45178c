#include "fieldedit/toolbox.h"

#include <algorithm>

#include "fieldedit/char_edit.h"
#include "fieldedit/maded.h"
#include "fieldedit/maded_hooks.h"
#include "fieldedit/maded_view.h"
#include "media/dd.h"
#include "media/surf.h"
#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/inject.h"
#include "platform/msg.h"
#include "platform/restpl.h"
#include "platform/wnd.h"
#include "runtime/chartype.h"
#include "runtime/field.h"
#include "shell/edu.h"
#include "shell/toolbar.h"

namespace {

ToolBoxState& S() { return toolbox_state(); }

pf::Hwnd host() { return S().box ? pf::get_dlg_item(S().box, kToolBoxHost) : pf::kNoWindow; }
pf::Hwnd minimap_control() { return S().box ? pf::get_dlg_item(S().box, kToolBoxMinimap) : pf::kNoWindow; }

// The dialogs' face colour, which the box paints under its controls.
constexpr int kFaceR = 0xD5, kFaceG = 0xD2, kFaceB = 0xCD;

// The box's display objects: the box paints its background and the minimap itself.
void minimap_create() {
    ToolBoxState& s = S();
    if (s.dd || !s.box) return;
    s.dd = dd_create(s.box);
    if (!s.dd) return;
    s.primary = dd_create_primary(s.dd.get());
    if (s.primary) s.clipper = dd_create_clipper(s.box, s.dd.get(), s.primary.get());
    s.minimap = dd_create_offscreen(s.dd.get(), kMinimapSize, kMinimapSize);
}

void paint_face() {
    ToolBoxState& s = S();
    if (!s.primary || !s.box) return;
    const pf::Rect client = pf::get_client_rect(s.box);
    if (client.empty()) return;
    if (!s.face || s.face->width() != client.width() || s.face->height() != client.height()) {
        s.face = dd_create_offscreen(s.dd.get(), client.width(), client.height());
        if (s.face) dd_fill_pixels(s.face.get(), dd_rgb16(kFaceR, kFaceG, kFaceB));
    }
    const pf::Point at = pf::client_to_screen(s.box, {0, 0});
    const pf::Rect to{at.x, at.y, at.x + client.width(), at.y + client.height()};
    if (s.face) edu_blt_fixed(s.primary.get(), &to, s.face.get(), nullptr);
}

void minimap_release() {
    ToolBoxState& s = S();
    s.face.reset();
    s.minimap.reset();
    s.clipper.reset();
    s.primary.reset();
    s.dd.reset();
}

void move_tools() {
    const ToolBoxState& s = S();
    if (s.tools) pf::move_window(s.tools, s.tools_place.left, s.tools_place.top, s.tools_place.width(), s.tools_place.height());
}

// The map group of the tool dialog; 1 when the id was one of its buttons.
int map_command(pf::Hwnd d, int id) {
    if (id < kMapToolFirst || id > kMapToolLast) return 0;
    const MadedHooks& h = maded_hooks();
    switch (id) {
        case kCmdObjectPanel: maded_open_object_panel(d); break;
        case kOptionMapMovable:
            field_model.map_movement.enabled = field_model.map_movement.enabled ? 0 : 1;
            maded_tools_sync_move_flag(d);
            field_repaint();
            break;
        case kOptionGrid:
        case kOptionGameView:
        case kCmdWholePreview: break;
        default:
            if (id == kToolObjectHideAll && h.fobj_hide_all) h.fobj_hide_all();
            if (id == kToolObjectShowAll && h.fobj_show_all) h.fobj_show_all();
            maded.map_tool = id;
            maded_tools_sync_checks(d);
            if (maded.window) edu_send_paint(maded.window);
            break;
    }
    return 1;
}

constexpr const char* kHostClass = "qv-toolbox-host";

pf::Lresult host_proc(pf::Hwnd h, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp) {
    return pf::def_window_proc(h, msg, wp, lp);
}

// The template's control 2239 marks where the tool dialog goes; a window of the program's
// own class takes its place and id, so that the dialog inside it is drawn and clipped.
void make_host() {
    const pf::Hwnd placeholder = host();
    if (!placeholder) return;
    const pf::Rect r = pf::get_window_rect(placeholder);
    const pf::Point origin = pf::client_to_screen(S().box, {0, 0});
    pf::destroy_window(placeholder);
    if (!pf::class_exists(kHostClass)) pf::register_class(pf::WndClass{kHostClass, host_proc});
    pf::create_window(0, kHostClass, "", pf::WS_CHILD | pf::WS_VISIBLE,
                      pf::Rect{r.left - origin.x, r.top - origin.y, r.right - origin.x, r.bottom - origin.y}, S().box,
                      kToolBoxHost);
}

}  // namespace

ToolBoxState& toolbox_state() {
    static ToolBoxState s;
    return s;
}

void toolbox_show(pf::Hwnd field_window, int flag) {
    ToolBoxState& s = S();
    if (!flag) {
        if (s.box) pf::send_message(s.box, pf::WM_CLOSE, 0, 0);
        return;
    }
    if (s.box || !field_window) return;
    const pf::DialogTemplate* t = pf::res_dialog(kToolBoxDialogId);
    if (!t) return;
    s.box = pf::create_child_dialog(*t, field_window, toolbox_proc);
    if (!s.box) return;
    make_host();
    minimap_create();
    toolbox_minimap_redraw();
    if (const pf::DialogTemplate* tools = pf::res_dialog(kToolDialogId)) pf::create_child_dialog(*tools, host(), toolbox_tools_proc);
    toolbox_layout(field_window);
}

void toolbox_layout(pf::Hwnd field_window) {
    ToolBoxState& s = S();
    if (!s.box || !field_window) return;
    const pf::Rect client = pf::get_client_rect(field_window);
    const pf::Rect box = pf::get_window_rect(s.box);
    const pf::Hwnd toolbar = toolbar_get_field();
    const int top = toolbar ? pf::get_window_rect(toolbar).bottom - pf::client_to_screen(field_window, {0, 0}).y : 0;
    pf::Rect status{0, 0, 0, 0};
    maded_get_window_rect(&status);
    const int status_h = status.height();
    const int height = std::max(0, client.height() - top - status_h);
    pf::move_window(s.box, client.width() - box.width(), top, box.width(), height);
    if (const pf::Hwnd h = host()) {
        const pf::Rect hr = pf::get_window_rect(h);
        const pf::Point origin = pf::client_to_screen(s.box, {0, 0});
        const int host_top = hr.top - origin.y;
        pf::move_window(h, hr.left - origin.x, host_top, hr.width(), std::max(0, height - host_top - 10));
        // A dialog scrolled to its end follows a taller host: no gap below it.
        const int host_bottom = std::max(0, height - host_top - 10);
        if (s.tools && s.tools_place.bottom < host_bottom && s.tools_place.top < 0) {
            const int d = std::min(host_bottom - s.tools_place.bottom, -s.tools_place.top);
            s.tools_place.top += d;
            s.tools_place.bottom += d;
            move_tools();
        }
    }
}

int toolbox_get_width() { return S().box ? pf::get_window_rect(S().box).width() : 0; }

pf::Hwnd toolbox_get_tools_dialog() { return S().tools; }

pf::DdSurface* toolbox_get_minimap() { return S().minimap.get(); }

void toolbox_paint_minimap() {
    ToolBoxState& s = S();
    const pf::Hwnd control = minimap_control();
    if (!s.minimap || !s.primary || !control) return;
    const pf::Point at = pf::client_to_screen(control, {0, 0});
    const pf::Rect to{at.x, at.y, at.x + kMinimapSize, at.y + kMinimapSize};
    edu_blt_fixed(s.primary.get(), &to, s.minimap.get(), nullptr);
}

void toolbox_repaint() {
    paint_face();
    toolbox_paint_minimap();
}

void toolbox_minimap_redraw() {
    if (!S().minimap) return;
    field_draw_minimap();
    toolbox_paint_minimap();
}

void toolbox_drag_tools(int dy) {
    ToolBoxState& s = S();
    const pf::Hwnd h = host();
    if (!s.tools || !h) return;
    const int host_bottom = pf::get_client_rect(h).height();
    s.tools_place.top -= dy;
    s.tools_place.bottom -= dy;
    bool clamped = false;
    if (s.tools_place.top > 0) {
        s.tools_place.bottom -= s.tools_place.top;
        s.tools_place.top = 0;
        clamped = true;
    } else if (s.tools_place.bottom < host_bottom) {
        const int height = s.tools_place.height();
        s.tools_place.bottom = host_bottom;
        s.tools_place.top = host_bottom - height;
        clamped = true;
    }
    if (!clamped) s.last_pointer.y -= dy;
    move_tools();
}

std::intptr_t toolbox_proc(pf::Hwnd d, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    switch (msg) {
        case pf::WM_INITDIALOG: S().box = d; return 1;
        case pf::WM_PAINT:
            toolbox_repaint();
            return 0;
        case pf::WM_COMMAND:
            if (pf::loword(wp) == kToolBoxClose) toolbox_toggle();  // closes it and clears 40126
            return 1;
        case pf::WM_CLOSE:
            minimap_release();
            if (S().tools) pf::destroy_window(S().tools);
            S().tools = pf::kNoWindow;
            S().box = pf::kNoWindow;
            pf::destroy_window(d);
            return 1;
        default: return 0;
    }
}

std::intptr_t toolbox_tools_proc(pf::Hwnd d, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    ToolBoxState& s = S();
    if (msg == pf::WM_COMMAND) {
        const int id = pf::loword(wp), code = pf::hiword(wp);
        if (maded_char_toolbox_command(d, id, code)) {
            maded_check_tool(kModeChars);
            return 1;
        }
        if (code == 0 && map_command(d, id)) {
            maded_tools_read_options(d);
            maded_check_tool(kModeMap);
            return 1;
        }
        return 0;
    }
    switch (msg) {
        case pf::WM_INITDIALOG: {
            s.tools = d;
            maded_tools_sync_checks(d);
            maded_tools_sync_move_flag(d);
            maded_char_toolbox_sync(d);
            const pf::Rect own = pf::get_window_rect(d);
            const int x = (pf::get_client_rect(host()).width() - own.width()) / 2 + 2;
            s.tools_place = {x, 0, x + own.width(), own.height()};
            move_tools();
            chartype_list_refresh();
            return 1;
        }
        case pf::WM_LBUTTONDOWN: s.last_pointer = pf::cursor_pos(); return 1;
        case pf::WM_MOUSEMOVE:
            if (wp & pf::MK_LBUTTON) toolbox_drag_tools(s.last_pointer.y - pf::cursor_pos().y);
            return 1;
        case pf::WM_CLOSE:
            s.tools = pf::kNoWindow;
            pf::destroy_window(d);
            return 1;
        default: return 0;
    }
}

void toolbox_install() {
    MadedHooks& h = maded_hooks();
    h.toolbox_show = toolbox_show;
    h.toolbox_layout = toolbox_layout;
    h.toolbox_repaint = toolbox_repaint;
    h.toolbox_paint_minimap = toolbox_paint_minimap;
    h.toolbox_width = toolbox_get_width;
    h.toolbox_tool_dialog = toolbox_get_tools_dialog;
    field_hooks().minimap_surface = toolbox_get_minimap;
}
