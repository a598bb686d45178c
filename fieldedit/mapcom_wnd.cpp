// The map combination window: menu 131, the three tools under the left button, dialog
// 132, drawing and scrolling, and closing together with the map source editor.
#include <array>
#include <utility>

#include "fieldedit/mapcom.h"
#include "fieldedit/mapview.h"
#include "media/dd.h"
#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/msg.h"
#include "platform/wnd.h"
#include "shell/app.h"
#include "shell/childwnd.h"
#include "shell/edu.h"
#include "shell/ret.h"

namespace {

constexpr std::array<int, 4> kZoomCommands = {kMapcomCmdZoom1, kMapcomCmdZoom2, kMapcomCmdZoom4, kMapcomCmdZoom8};

MapComState& C() { return mapcom_state(); }

void paint() {
    MapComState& c = C();
    if (!c.window || !c.back || !c.primary) return;
    pf::show_cursor(false);
    const pf::Rect cr = pf::get_client_rect(c.window);
    edu_clear_client_area(c.window, c.back.get());
    for (const MapComTile& t : c.tiles)
        if (t.used) mapview_put_tile(c.back.get(), t.pixels.data(), t.x - c.view_x, t.y - c.view_y);
    if (c.grid) mapview_draw_grid(c.back.get(), cr.width(), cr.height(), c.view_x, c.view_y);
    if (!c.band.empty())
        dd_draw_rect(c.back.get(), c.band.left - c.view_x, c.band.top - c.view_y, c.band.right - c.view_x - 1,
                     c.band.bottom - c.view_y - 1, dd_rgb16(200, 200, 0));
    edu_blt_to_window(c.window, c.primary.get(), c.back.get(), c.zoom);
    pf::show_cursor(true);
}

std::intptr_t tool_dialog_proc(pf::Hwnd d, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    if (msg == pf::WM_INITDIALOG) return 1;
    if (msg == pf::WM_CLOSE) {
        pf::end_dialog(d, kMapcomDlgCancel);
        return 1;
    }
    if (msg != pf::WM_COMMAND) return 0;
    const int id = pf::loword(wp);
    switch (id) {
        case kMapcomPlace: case kMapcomDelete: case kMapcomArea: case kMapcomGridOn: case kMapcomGridOff:
        case kMapcomDlgCancel: case pf::IDCANCEL:
            pf::end_dialog(d, id);
            return 1;
        default: return 1;
    }
}

void tool_dialog(pf::Hwnd h) {
    switch (pf::dialog_box(kMapcomDialog, h, tool_dialog_proc)) {
        case kMapcomPlace: mapcom_set_tool(0); break;
        case kMapcomDelete: mapcom_set_tool(1); break;
        case kMapcomArea: mapcom_set_tool(2); break;
        case kMapcomGridOn: C().grid = 1; break;
        case kMapcomGridOff: C().grid = 0; break;
        default: break;
    }
    edu_send_paint(h);
}

void on_command(pf::Hwnd h, int id) {
    switch (id) {
        case kMapcomCmdNew:
            mapcom_new();
            edu_send_paint(h);
            return;
        case kMapcomCmdLoad:
            mapcom_read();
            edu_set_hscroll_pos(h, C().view_x);
            edu_set_vscroll_pos(h, C().view_y);
            edu_send_paint(h);
            return;
        case kMapcomCmdSave: mapcom_save(); return;
        case kMapcomCmdSaveAs: mapcom_save_as(); return;
        case kMapcomCmdEnd:
            pf::post_message(h, pf::WM_CLOSE, 0, 0);
            edu_send_paint(h);
            return;
        case kMapcomCmdRedraw: edu_send_paint(h); return;
        case kMapcomCmdZoom1: case kMapcomCmdZoom2: case kMapcomCmdZoom4: case kMapcomCmdZoom8:
            mapview_set_zoom(h, kZoomCommands, id, &C().zoom);
            return;
        default: return;
    }
}

// The left button's action of tool 0 or 1 at a canvas point.
void stamp(pf::Hwnd h, pf::Point p) {
    if (C().tool == 0) mapcom_place(p.x, p.y);
    else mapcom_delete_at(p.x, p.y);
    edu_send_paint(h);
}

pf::Lresult wnd_proc(pf::Hwnd h, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp) {
    MapComState& c = C();
    const auto point = [&] { return mapview_point(h, lp, c.zoom, c.view_x, c.view_y); };
    switch (msg) {
        case pf::WM_PAINT:
            if (c.window == h) paint();
            pf::validate_window(h);
            return 0;
        case pf::WM_COMMAND: on_command(h, pf::loword(wp)); return 0;
        case pf::WM_LBUTTONDOWN:
            pf::set_capture(h);
            if (c.tool == 2) {
                mapcom_area_press(point().x, point().y);
                edu_send_paint(h);
            } else {
                c.placing = 1;
                stamp(h, point());
            }
            return 0;
        case pf::WM_MOUSEMOVE:
            if (c.tool == 2 && c.area_drag) {
                mapcom_area_move(point().x, point().y);
                edu_send_paint(h);
            } else if (c.tool != 2 && c.placing && (wp & pf::MK_LBUTTON)) {
                stamp(h, point());
            } else {
                mapcom_set_tool(c.tool);
            }
            return 0;
        case pf::WM_LBUTTONUP:
            if (pf::get_capture() == h) pf::release_capture();
            c.placing = 0;
            if (c.area_drag) {
                mapcom_area_release();
                edu_send_paint(h);
            }
            return 0;
        case pf::WM_RBUTTONDOWN:
            c.placing = 0;
            c.area_drag = 0;
            if (pf::get_capture() == h) pf::release_capture();
            tool_dialog(h);
            return 0;
        case pf::WM_HSCROLL:
            c.view_x = edu_on_hscroll(h, wp, 16, c.extent_w, c.zoom) / c.zoom;
            edu_send_paint(h);
            return 0;
        case pf::WM_VSCROLL:
            c.view_y = edu_on_vscroll(h, wp, 16, c.extent_h, c.zoom) / c.zoom;
            edu_send_paint(h);
            return 0;
        case pf::WM_SIZE:
            edu_setup_hscroll(h, c.extent_w, c.zoom);
            edu_setup_vscroll(h, c.extent_h, c.zoom);
            if (wp == 100) pf::show_window(h, pf::SW_MINIMIZE);
            if (wp == 101) pf::show_window(h, pf::SW_RESTORE);
            edu_send_paint(h);
            return 0;
        case pf::WM_CLOSE:
            if (c.window != h) return pf::def_window_proc(h, msg, wp, lp);
            // Both windows close together, so both are asked before either goes.
            if (!mapcom_confirm_close() || !mapsrc_confirm_close()) return 0;
            mapcom_release(h);
            if (const pf::Hwnd s = mapsrc_get_hwnd()) {
                mapsrc_release(s);
                pf::post_message(s, pf::WM_CLOSE, 0, 0);
            }
            return pf::def_window_proc(h, msg, wp, lp);
        default:
            return pf::def_window_proc(h, msg, wp, lp);
    }
}

}  // namespace

void mapcom_set_tool(int tool) {
    static constexpr int kCursors[] = {kPlaceCursor, kDeleteCursor, kAreaCursor};
    if (tool < 0 || tool > 2) return;
    C().tool = tool;
    edu_set_cursor(0, kCursors[tool]);
}

void mapcom_release(pf::Hwnd window) {
    MapComState& c = C();
    if (!c.window) return;
    mapcom_clear();
    c.clipper.reset();
    c.back.reset();
    c.primary.reset();
    c.dd.reset();
    ret_save_window(kChildMapcom, window);
    c.window = 0;
    c.changed = 0;
}

void mapcom_open() {
    MapComState& c = C();
    if (c.window) return;
    mapcom_clear();
    c.changed = 0;
    c.file_name.clear();
    c.zoom = 1;
    const pf::Hwnd w = childwnd_open_mapcom(wnd_proc, kMapcomMenu, kMapcomCaption);
    if (!w) return;
    c.window = w;
    MapViewSurfaces made = mapview_make_surfaces(w);
    c.dd = std::move(made.dd);
    c.primary = std::move(made.primary);
    c.back = std::move(made.back);
    c.clipper = std::move(made.clipper);
    if (!c.clipper) c.back.reset();  // placing stays off without the whole set
    edu_send_paint(w);
    mapview_check_zoom(w, kZoomCommands, kMapcomCmdZoom1);
}

pf::Hwnd mapcom_get_hwnd() { return C().window; }

void mapcom_close() {
    if (C().window) pf::post_message(C().window, pf::WM_CLOSE, 0, 0);
}
