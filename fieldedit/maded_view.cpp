#include "fieldedit/maded_view.h"

#include <algorithm>
#include <cstdio>

#include "fieldedit/maded.h"
#include "fieldedit/maded_hooks.h"
#include "media/dd.h"
#include "media/fx16_blit.h"
#include "media/msg.h"
#include "media/surf.h"
#include "media/text.h"
#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/wnd.h"
#include "runtime/field.h"
#include "runtime/maded_grid.h"
#include "runtime/stairs.h"
#include "shell/edu.h"
#include "shell/toolbar.h"

const std::array<MapToolEntry, 28> kMapTools = {{
    {kToolSourcePaste, "맵소스복사", MapToolKind::tool},
    {kToolCombinationPaste, "맵조합복사", MapToolKind::tool},
    {kToolSourceFill, "소스영역복사", MapToolKind::tool},
    {kToolCombinationFill, "조합영역복사", MapToolKind::tool},
    {kToolErase, "맵삭제", MapToolKind::tool},
    {kToolEraseArea, "맵 영역삭제", MapToolKind::tool},
    {kToolOneColour, "맵 1색으로", MapToolKind::tool},
    {kOptionMapMovable, "맵이동가능", MapToolKind::option},
    {kToolObjectPlace, "오브젝트 복사", MapToolKind::tool},
    {kToolObjectDelete, "오브젝트 삭제", MapToolKind::tool},
    {kToolObjectMove, "오브젝트 이동", MapToolKind::tool},
    {kToolObjectHideAll, "오브... 전체숨김", MapToolKind::tool},
    {kToolObjectShowAll, "오브.. 전체표시", MapToolKind::tool},
    {kToolObjectHide, "오브젝트 숨김", MapToolKind::tool},
    {kToolObjectShow, "오브젝트 표시", MapToolKind::tool},
    {kToolObjectPick, "오브선택(마당)", MapToolKind::tool},
    {kToolMoveValues, "이동값", MapToolKind::tool},
    {kToolObjectEdit, "편집", MapToolKind::tool},
    {kToolObjectEvent, "이벤트 적용", MapToolKind::tool},
    {kCmdObjectPanel, "오브젝트선택", MapToolKind::command},
    {kToolMapAreaSelect, "맵 영역선택", MapToolKind::tool},
    {kToolMapAreaPaste, "맵 영역복사", MapToolKind::tool},
    {kToolWholeSelect, "영역선택", MapToolKind::tool},
    {kToolWholePaste, "영역복사", MapToolKind::tool},
    {kToolAreaDelete, "영역삭제", MapToolKind::tool},
    {kOptionGrid, "격자표시", MapToolKind::option},
    {kOptionGameView, "레벨출력", MapToolKind::option},
    {kCmdWholePreview, "전체보기", MapToolKind::command},
}};

WholeMapExtents maded_whole_extents;

namespace {

constexpr const char* kNoWholeMap = "전체맵이 없읍니다";
constexpr const char* kFitsWindow = "현화면으로도 전체맵을 볼수 있읍니다.";
constexpr int kWaitCursor = 128;
constexpr int kPreviewAlphaLevel = 14;
constexpr std::int32_t kNoBounds = 9999999;

// The whole-field preview of dialog 143: alive while the dialog runs.
pf::SurfaceRef whole_preview;

MadedHooks& hooks() { return maded_hooks(); }

// The used cells' extremes in rows and columns; none when no cell is used.
struct CellSpan {
    bool any = false;
    int min_row = 0, max_row = 0, min_col = 0, max_col = 0;
    void add(int row, int col) {
        if (!any) {
            any = true;
            min_row = max_row = row;
            min_col = max_col = col;
            return;
        }
        min_row = std::min(min_row, row);
        max_row = std::max(max_row, row);
        min_col = std::min(min_col, col);
        max_col = std::max(max_col, col);
    }
};

// The view's visible part: the client area cut to the view surface (pixels).
pf::Point visible_size() {
    const pf::Rect cr = pf::get_client_rect(maded.window);
    return {std::min(cr.width(), maded.view_width), std::min(cr.height(), maded.view_height)};
}

CellSpan draw_cells(pf::DdSurface* view) {
    CellSpan span;
    std::int32_t w = 0, h = 0;
    fsize_get(w, h);
    const pf::Point visible = visible_size();
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            const FieldCell* c = maded_cell(row, col);
            if (!c || !c->used) continue;
            span.add(row, col);
            if (!maded.one_colour) maded_draw_cell(view, row, col, visible.x - 1, visible.y - 1);
        }
    }
    return span;
}

// The map-movable rectangle and the whole-map extents from the cells and placements.
void update_extents(const CellSpan& cells) {
    pf::Rect box{kNoBounds, kNoBounds, -kNoBounds, -kNoBounds};
    bool any = false;
    auto join = [&](const pf::Rect& r) {
        box.left = std::min(box.left, r.left);
        box.top = std::min(box.top, r.top);
        box.right = std::max(box.right, r.right);
        box.bottom = std::max(box.bottom, r.bottom);
        any = true;
    };
    if (field_model.map_movement.enabled) {
        FieldRect& m = field_model.map_movement.rect;
        m = cells.any ? FieldRect{0, 0, cells.max_col * MAP_CELL_W + MAP_CELL_W, cells.max_row * MAP_CELL_H + MAP_CELL_H}
                      : FieldRect{};
    } else if (cells.any) {
        join(pf::Rect{cells.min_col * MAP_CELL_W, cells.min_row * MAP_CELL_H, cells.max_col * MAP_CELL_W + MAP_CELL_W,
                      cells.max_row * MAP_CELL_H + MAP_CELL_H});
    }
    pf::Rect placements;
    if (hooks().fobj_get_bounds && hooks().fobj_get_bounds(&placements) && placements.left != kNoBounds)
        join(placements);
    maded_whole_extents = any ? WholeMapExtents{box.left, box.top, box.right - box.left, box.bottom - box.top}
                              : WholeMapExtents{};
    std::int32_t w = 0, h = 0;
    fsize_get(w, h);
    field_model.pixel_width = w * MAP_CELL_W;
    field_model.pixel_height = h * MAP_CELL_H;
}

// Modes 5 and 6: the pointer's position and the chosen picture blended over the view.
void draw_position_preview(pf::DdSurface* view, pf::DdSurface* picture) {
    if (!picture) return;
    pf::Point p;
    field_cursor_pixel(&p);
    char text[40];
    std::snprintf(text, sizeof text, "%d %d", p.x, p.y);
    const int x = p.x - maded.scroll_x, y = p.y - maded.scroll_y;
    text_out_trans(view, x, y - 16, text, pf::rgb(255, 255, 255));
    fx16_alpha(view, x, y, picture, nullptr, 0, kPreviewAlphaLevel);
}

void draw_mode_overlay(pf::DdSurface* view) {
    const int sx = maded.scroll_x, sy = maded.scroll_y;
    switch (maded.mode) {
        case kModeMap:
            maded_object_popup(view);
            maded_draw_tool_cursor(view);
            if (hooks().whole_copy_draw) hooks().whole_copy_draw(view);
            break;
        case kModeChars:
            if (hooks().char_overlay) hooks().char_overlay(view);
            break;
        case kModePoints:
            if (hooks().points_overlay) hooks().points_overlay(view);
            break;
        case kModeStairs: stairs_draw_drag_box(maded.window, view, sx, sy, maded.select_colour); break;
        case kModeAreas:
            if (hooks().area_draw) hooks().area_draw(view, sx, sy);
            break;
        case kModeSprite: draw_position_preview(view, maded.sprite_preview.get()); break;
        case kModeClip: draw_position_preview(view, maded.clip_preview.get()); break;
        default: break;
    }
}

void frame_at_pointer(pf::DdSurface* view, int x, int y, int width, int height) {
    dd_draw_rect(view, x - maded.scroll_x, y - maded.scroll_y, x + width - 1 - maded.scroll_x,
                 y + height - 1 - maded.scroll_y, maded.frame_colour);
}

const char* popup_label(int tool) {
    switch (tool) {
        case kToolObjectDelete: return "삭제";
        case kToolObjectMove: return "이동";
        case kToolObjectHide: return "HIDE";
        case kToolObjectShow: return "SHOW";
        case kToolObjectPick: return "선택";
        case kToolObjectEdit: return "편집";
        case kToolObjectEvent: return "Event";
        default: return nullptr;
    }
}

// ---- the whole-field preview --------------------------------------------------------

void make_whole_preview(pf::Hwnd dlg) {
    const WholeMapExtents e = maded_whole_extents;
    if (e.width <= 0 || e.height <= 0) {
        msg_show_owned(dlg, kNoWholeMap);
        return;
    }
    if (whole_preview || !maded.dd) return;
    const pf::Rect cr = pf::get_client_rect(maded.window);
    if (cr.width() <= 0 || cr.height() <= 0) return;
    if (e.width <= cr.width() && e.height <= cr.height()) {
        msg_show_owned(dlg, kFitsWindow);
        return;
    }
    const int previous_cursor = edu_set_cursor(0, kWaitCursor);
    pf::SurfaceRef full = dd_create_offscreen(maded.dd.get(), e.width, e.height);
    // The aspect ratio is kept: the longer side relative to the client fills it.
    int w = cr.width(), h = cr.height();
    if (static_cast<long long>(e.height) * cr.width() > static_cast<long long>(e.width) * cr.height())
        w = std::max(1, static_cast<int>(static_cast<long long>(cr.height()) * e.width / e.height));
    else
        h = std::max(1, static_cast<int>(static_cast<long long>(cr.width()) * e.height / e.width));
    pf::SurfaceRef scaled = dd_create_offscreen(maded.dd.get(), w, h);
    if (full && scaled) {
        std::swap(maded.view, full);
        const pf::Point saved_scroll{maded.scroll_x, maded.scroll_y};
        const pf::Point saved_size{maded.view_width, maded.view_height};
        maded.scroll_x = e.left;
        maded.scroll_y = e.top;
        maded.view_width = e.width;
        maded.view_height = e.height;
        maded_render_all_cells();
        std::swap(maded.view, full);
        maded.scroll_x = saved_scroll.x;
        maded.scroll_y = saved_scroll.y;
        maded.view_width = saved_size.x;
        maded.view_height = saved_size.y;
        surf_blt(scaled.get(), nullptr, full.get(), nullptr, pf::DDBLT_WAIT);
        whole_preview = scaled;
        dd_clear_window(maded.window, maded.primary.get());
    }
    pf::dd_release(full);
    edu_restore_cursor(previous_cursor);
    if (maded.painting) field_repaint();
}

// Dialog 143's buttons that become the map tool, synchronise the boxes, repaint the
// field window now and end the dialog.
void choose_tool_and_end(pf::Hwnd dlg, int id) {
    maded.map_tool = id;
    maded_tools_sync_checks(dlg);
    if (maded.window) edu_send_paint(maded.window);
    pf::end_dialog(dlg, id);
}

void on_tools_command(pf::Hwnd dlg, int id) {
    if (id < kMapToolFirst || id > kMapToolLast) {
        pf::end_dialog(dlg, id);
        return;
    }
    switch (id) {
        case kOptionGrid:
        case kOptionGameView: pf::end_dialog(dlg, id); return;
        case kCmdObjectPanel: maded_open_object_panel(dlg); return;
        case kToolObjectHideAll:
            if (hooks().fobj_hide_all) hooks().fobj_hide_all();
            choose_tool_and_end(dlg, id);
            return;
        case kToolObjectShowAll:
            if (hooks().fobj_show_all) hooks().fobj_show_all();
            choose_tool_and_end(dlg, id);
            return;
        case kToolMoveValues:
        case kToolObjectEdit:
        case kToolObjectEvent: choose_tool_and_end(dlg, id); return;
        case kCmdWholePreview: make_whole_preview(dlg); return;
        case kOptionMapMovable:
            field_model.map_movement.enabled = field_model.map_movement.enabled ? 0 : 1;
            maded_tools_sync_move_flag(dlg);
            field_repaint();
            pf::end_dialog(dlg, id);
            return;
        default:
            maded.map_tool = id;
            maded_tools_sync_checks(dlg);
            pf::end_dialog(dlg, id);
            return;
    }
}

pf::Hwnd tool_dialog_of_toolbox() { return hooks().toolbox_tool_dialog ? hooks().toolbox_tool_dialog() : 0; }

}  // namespace

MapToolKind maded_map_tool_kind(int id) {
    for (const MapToolEntry& e : kMapTools)
        if (e.id == id) return e.kind;
    return MapToolKind::tool;
}

// ---- painting --------------------------------------------------------------------------

void maded_paint_view() {
    pf::DdSurface* view = maded.view.get();
    if (!maded.window || !view) return;
    edu_clear_client_area(maded.window, view);
    if (maded.one_colour) dd_fill_pixels(view, maded.one_colour_value);
    const CellSpan cells = draw_cells(view);
    const int sx = maded.scroll_x, sy = maded.scroll_y;
    if (hooks().fobj_draw_editor_view) hooks().fobj_draw_editor_view(view, sx, sy);
    update_extents(cells);
    if (maded.grid) edu_draw_field_grid(maded.window, sx, sy, view);
    if (hooks().player_label) hooks().player_label(view, sx, sy);
    draw_mode_overlay(view);
    if (hooks().area_copy_draw_frame) hooks().area_copy_draw_frame(view);
    maded_draw_drag_rect(view);
    if (hooks().char_debug_draw) hooks().char_debug_draw(view, sx, sy);
    if (hooks().points_draw) hooks().points_draw(view, sx, sy);
    stairs_draw_boxes(view, sx, sy, maded.select_colour);
}

void maded_draw_cell(pf::DdSurface* view, int row, int col, int right, int bottom) {
    const FieldCell* c = maded_cell(row, col);
    if (!view || !c || !c->surface) return;
    int x = c->x - maded.scroll_x, y = c->y - maded.scroll_y;
    if (x > right || y > bottom || x + MAP_CELL_W - 1 < 0 || y + MAP_CELL_H - 1 < 0) return;
    pf::Rect src{0, 0, MAP_CELL_W, MAP_CELL_H};
    if (x < 0) {
        src.left = -x;
        x = 0;
    }
    if (y < 0) {
        src.top = -y;
        y = 0;
    }
    // A cell cut by the right or bottom edge shows its part inside.
    src.right = std::min(src.right, src.left + right - x + 1);
    src.bottom = std::min(src.bottom, src.top + bottom - y + 1);
    if (src.empty()) return;
    surf_bltfast(view, x, y, c->surface.get(), &src, pf::DDBLTFAST_WAIT);
}

void maded_draw_tool_cursor(pf::DdSurface* view) {
    int x = 0, y = 0;
    field_cursor_cell(maded.window, &x, &y);
    int w = 0, h = 0;
    switch (maded.map_tool) {
        case kToolSourcePaste:
            if (hooks().mapsrc_selection_px && hooks().mapsrc_selection_px(&w, &h)) frame_at_pointer(view, x, y, w, h);
            break;
        case kToolCombinationPaste:
            if (hooks().mapcom_bounds_px && hooks().mapcom_bounds_px(&w, &h)) frame_at_pointer(view, x, y, w, h);
            break;
        case kToolObjectPlace:
            if (hooks().objpanel_current_size && hooks().objpanel_current_size(&w, &h))
                frame_at_pointer(view, x, y, w, h);
            break;
        case kToolMapAreaPaste:
            if (hooks().area_copy_draw_cursor) hooks().area_copy_draw_cursor(view);
            break;
        case kToolWholePaste:
            if (hooks().whole_copy_draw_cursor) hooks().whole_copy_draw_cursor(view);
            break;
        default: break;
    }
}

void maded_drag_normalize(pf::Point* first, pf::Point* last) {
    const pf::Point a = maded.drag_anchor, b = maded.drag_end;
    *first = {std::min(a.x, b.x), std::min(a.y, b.y)};
    *last = {std::max(a.x, b.x), std::max(a.y, b.y)};
}

void maded_draw_drag_rect(pf::DdSurface* view) {
    if (!maded.dragging) return;
    int x = 0, y = 0;
    field_cursor_cell(maded.window, &x, &y);
    maded.drag_end = {x / MAP_CELL_W, y / MAP_CELL_H};
    pf::Point first, last;
    maded_drag_normalize(&first, &last);
    dd_draw_rect(view, first.x * MAP_CELL_W - maded.scroll_x, first.y * MAP_CELL_H - maded.scroll_y,
                 last.x * MAP_CELL_W + MAP_CELL_W - maded.scroll_x, last.y * MAP_CELL_H + MAP_CELL_H - maded.scroll_y,
                 maded.select_colour);
}

void maded_object_popup(pf::DdSurface* view) {
    if (maded.hovered < 0 || !hooks().fobj_is_pickable || !hooks().fobj_is_pickable(maded.hovered)) return;
    const pf::Rect& b = maded.hovered_box;
    const int sx = maded.scroll_x, sy = maded.scroll_y;
    dd_draw_rect(view, b.left - sx, b.top - sy, b.right - sx, b.bottom - sy, maded.select_colour);
    if (const char* label = popup_label(maded.map_tool))
        text_out_trans(view, b.left - sx + 3, b.top - sy + 3, label, pf::rgb(255, 255, 0));
}

void maded_render_all_cells() {
    pf::DdSurface* view = maded.view.get();
    if (!view) return;
    dd_clear(view);
    for (int row = 0; row < kGridRows; ++row)
        for (int col = 0; col < kGridCols; ++col) {
            const FieldCell* c = maded_cell(row, col);
            if (c && c->used) maded_draw_cell(view, row, col, maded.view_width - 1, maded.view_height - 1);
        }
    if (hooks().fobj_draw_editor_view) hooks().fobj_draw_editor_view(view, maded.scroll_x, maded.scroll_y);
}

// ---- dialog 143 ------------------------------------------------------------------------------

std::intptr_t maded_show_tools() {
    if (!maded.window) return -1;
    return pf::dialog_box(kMapToolDialogId, maded.window, maded_tools_proc);
}

std::intptr_t maded_tools_proc(pf::Hwnd dlg, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    switch (msg) {
        case pf::WM_INITDIALOG:
            maded_tools_sync_checks(dlg);
            maded_tools_sync_move_flag(dlg);
            return 1;
        case pf::WM_COMMAND: on_tools_command(dlg, pf::loword(wp)); return 1;
        case pf::WM_CLOSE: pf::end_dialog(dlg, 0); return 1;
        case pf::WM_DESTROY:
            pf::dd_release(whole_preview);
            maded_tools_read_options(dlg);
            if (const pf::Hwnd tools = tool_dialog_of_toolbox()) maded_tools_sync_checks(tools);
            return 1;
        default: return 0;
    }
}

void maded_tools_sync_checks(pf::Hwnd dlg) {
    edu_check_dlg(dlg, kOptionGrid, maded.grid);
    edu_check_dlg(dlg, kOptionGameView, maded.game_view);
    maded_map_tool_radios(dlg);
}

void maded_tools_sync_move_flag(pf::Hwnd dlg) {
    edu_check_dlg(dlg, kOptionMapMovable, field_model.map_movement.enabled);
}

void maded_tools_read_options(pf::Hwnd dlg) {
    maded.grid = edu_is_dlg_checked(dlg, kOptionGrid);
    maded.game_view = edu_is_dlg_checked(dlg, kOptionGameView);
    if (maded.painting && maded.window) {
        if (maded.status_bar) pf::send_message(maded.status_bar, pf::WM_SIZE, 0, 0);
        field_repaint();
    }
    toolbar_check_grid(maded.grid);
    toolbar_check_gameview(maded.game_view);
}

void maded_map_tool_radios(pf::Hwnd dlg) {
    for (const MapToolEntry& e : kMapTools)
        if (e.kind == MapToolKind::tool) edu_check_dlg(dlg, e.id, e.id == maded.map_tool ? 1 : 0);
}

void maded_set_grid(int flag) {
    maded.grid = flag ? 1 : 0;
    const pf::Hwnd tools = tool_dialog_of_toolbox();
    edu_check_dlg(tools ? tools : maded.window, kOptionGrid, maded.grid);
    if (maded.painting) field_repaint();
}

void maded_set_game_view(int flag) {
    maded.game_view = flag ? 1 : 0;
    const pf::Hwnd tools = tool_dialog_of_toolbox();
    edu_check_dlg(tools ? tools : maded.window, kOptionGameView, maded.game_view);
    if (maded.painting) field_repaint();
}

void maded_open_object_panel(pf::Hwnd owner) {
    if (hooks().objpanel_dialog_is_open && hooks().objpanel_dialog_is_open()) {
        msg_beep();
        return;
    }
    if (hooks().objpanel_dialog_open) hooks().objpanel_dialog_open(owner);
    else msg_beep();
}

int maded_whole_preview_exists() { return whole_preview ? 1 : 0; }

pf::DdSurface* maded_whole_preview() { return whole_preview.get(); }
