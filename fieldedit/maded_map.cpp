#include "fieldedit/maded_map.h"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

#include "fieldedit/fobj_edit.h"
#include "fieldedit/maded.h"
#include "fieldedit/maded_hooks.h"
#include "fieldedit/maded_undo.h"
#include "fieldedit/maded_view.h"
#include "fieldedit/mapcom.h"
#include "fieldedit/mapsrc.h"
#include "media/dd.h"
#include "media/msg.h"
#include "media/text.h"
#include "platform/inject.h"
#include "platform/msg.h"
#include "platform/ctl.h"
#include "platform/msgbox.h"
#include "platform/wnd.h"
#include "runtime/field.h"
#include "runtime/fobj.h"
#include "runtime/maded_grid.h"
#include "runtime/osc.h"
#include "shell/edu.h"

namespace {

MadedHooks& hooks() { return maded_hooks(); }

void call(void (*hook)()) {
    if (hook) hook();
}
void call(void (*hook)(pf::Hwnd), pf::Hwnd window) {
    if (hook) hook(window);
}

constexpr int kCopyEntries = 15625;
constexpr int kNoFrame = 9999999;

// A copied cell: where it was taken from.
struct CopyCell {
    std::int32_t used = 0;
    std::int32_t row = 0, col = 0;
};

// The cells of a copy in row-major order over rows x columns from the frame's top-left.
struct CellCopy {
    std::array<CopyCell, kCopyEntries> cells{};
    int rows = 0, columns = 0;
    pf::Rect frame{kNoFrame, 0, 0, 0};
};

struct WholeCopyObject {
    std::int32_t used = 0;
    std::int32_t x = 0, y = 0;  // relative to the frame's top-left
    std::int32_t page = 0, slot = 0;
    std::int32_t source = -1;   // the placement copied
    OscObject* def = nullptr;
};

struct CopyBuffers {
    CellCopy area;
    CellCopy whole;
    std::array<WholeCopyObject, kWholeCopyObjects> objects{};
};

CopyBuffers& buffers() {
    static const std::unique_ptr<CopyBuffers> b = std::make_unique<CopyBuffers>();
    return *b;
}

// The left button as this module saw it last; the pointer's moves carry strokes on.
bool left_held = false;
// A stroke of a continuous tool is under way: its moves update the stroke's snapshot.
bool stroke_open = false;
// The cell the stroke acted on last (x column, y row): it goes on only in a new cell.
pf::Point stroke_cell{-1, -1};
// The pointer minus the moved placement's position, field pixels.
pf::Point object_offset;

int field_width() {
    std::int32_t w = 0, h = 0;
    fsize_get(w, h);
    return w;
}
int field_height() {
    std::int32_t w = 0, h = 0;
    fsize_get(w, h);
    return h;
}
bool in_field(int row, int col) { return row >= 0 && col >= 0 && row < field_height() && col < field_width(); }

void pointer_cell(pf::Hwnd window, int* row, int* col) {
    int x = 0, y = 0;
    field_cursor_cell(window, &x, &y);
    *row = y / MAP_CELL_H;
    *col = x / MAP_CELL_W;
}

void repaint(pf::Hwnd window) { pf::send_message(window, pf::WM_PAINT, 100, 0); }
void minimap() { call(hooks().toolbox_paint_minimap); }
bool ask(pf::Hwnd window, const char* text, const char* caption) {
    return pf::message_box(window, text, caption, pf::MB_YESNO) == pf::IDYES;
}

void paint(int row, int col, const std::uint16_t* pixels) {
    if (row < 0 || col < 0 || row >= kGridRows || col >= kGridCols) return;
    maded_put_tile(row, col, pixels);  // skips cells outside the field; a full pool says so
    maded_set_dirty(1);
}

// The stroke's snapshot: the first action of a stroke pushes one, its moves refresh it.
void stroke_snapshot() {
    if (stroke_open) {
        undo_store_head();
    } else {
        undo_push();
        stroke_open = true;
    }
}

// The tools that drag a rectangle from a press to its release.
bool is_drag_tool(int tool) {
    return tool == 1183 || tool == 1191 || tool == 1192 || tool == 1193 || tool == 1196 || tool == 1197;
}

bool has_mapsrc() {
    const MapPasteSource& s = maded_paste_source();
    return s.mapsrc_has_selection && s.mapsrc_has_selection();
}
bool has_mapcom() {
    const MapPasteSource& s = maded_paste_source();
    return s.mapcom_has_data && s.mapcom_has_data();
}

// ---- copies --------------------------------------------------------------------------

void clear_cells(CellCopy& c) {
    c.cells.fill(CopyCell{});
    c.rows = c.columns = 0;
    c.frame = {kNoFrame, 0, 0, 0};
}

void grow(pf::Rect& frame, const pf::Rect& box) {
    if (frame.left == kNoFrame) {
        frame = box;
        return;
    }
    frame.left = std::min(frame.left, box.left);
    frame.top = std::min(frame.top, box.top);
    frame.right = std::max(frame.right, box.right);
    frame.bottom = std::max(frame.bottom, box.bottom);
}

pf::Rect cell_box(int row, int col) {
    return {col * MAP_CELL_W, row * MAP_CELL_H, col * MAP_CELL_W + MAP_CELL_W - 1, row * MAP_CELL_H + MAP_CELL_H - 1};
}

// The bounding box of the used cells in first..last; false when none is used.
bool used_box(pf::Point first, pf::Point last, pf::Point* top_left, pf::Point* bottom_right) {
    bool any = false;
    for (int row = first.y; row <= last.y; ++row)
        for (int col = first.x; col <= last.x; ++col) {
            const FieldCell* c = maded_cell(row, col);
            if (!c || !c->used) continue;
            if (!any) {
                *top_left = {col, row};
                *bottom_right = {col, row};
                any = true;
            }
            top_left->x = std::min(top_left->x, col);
            top_left->y = std::min(top_left->y, row);
            bottom_right->x = std::max(bottom_right->x, col);
            bottom_right->y = std::max(bottom_right->y, row);
        }
    return any;
}

// Entries of the cells first..last, row-major; the frame grows with every used cell.
void take_cells(CellCopy& c, pf::Point first, pf::Point last) {
    c.rows = last.y - first.y + 1;
    c.columns = last.x - first.x + 1;
    int j = 0;
    for (int row = first.y; row <= last.y; ++row)
        for (int col = first.x; col <= last.x; ++col, ++j) {
            const FieldCell* cell = maded_cell(row, col);
            if (!cell || !cell->used || j >= kCopyEntries) continue;
            c.cells[j] = {1, row, col};
            grow(c.frame, cell_box(row, col));
        }
}

// Writes the copy's cells with its top-left at (row0, col0), reading each source cell as
// the field holds it now. extend: the scroll extents follow the written cells.
void paste_cells(pf::Hwnd window, const CellCopy& c, int row0, int col0, bool extend) {
    int j = 0;
    for (int row = row0; row < row0 + c.rows; ++row)
        for (int col = col0; col < col0 + c.columns; ++col, ++j) {
            const CopyCell& e = c.cells[j];
            if (!e.used || !in_field(row, col)) continue;
            const FieldCell* source = maded_cell(e.row, e.col);
            if (!source || !source->used) continue;
            const std::int32_t slot = source->tile;
            maded_cell(row, col)->used = 1;
            maded_cell_set_tile(row, col, slot);
            maded_set_dirty(1);
            if (extend)
                edu_extend_scroll(window, &maded.width_extent, &maded.height_extent, col * MAP_CELL_W,
                                  row * MAP_CELL_H, maded.zoom);
        }
    call(field_hooks().minimap_refresh);
    minimap();
}

// A placement's box in field pixels (its object's size; one cell without an object).
pf::Rect placement_box(const FieldObject& o) {
    const int w = o.def && o.def->header.width > 0 ? o.def->header.width : MAP_CELL_W;
    const int h = o.def && o.def->header.height > 0 ? o.def->header.height : MAP_CELL_H;
    return {o.x, o.y, o.x + w - 1, o.y + h - 1};
}

bool box_inside(const pf::Rect& box, const pf::Rect& area) {
    return box.left >= area.left && box.top >= area.top && box.right <= area.right && box.bottom <= area.bottom;
}

void draw_frame(pf::DdSurface* view, const pf::Rect& f, const char* label) {
    const int sx = maded.scroll_x, sy = maded.scroll_y;
    dd_draw_rect(view, f.left - sx, f.top - sy, f.right - sx, f.bottom - sy, maded.frame_colour);
    text_out_trans(view, f.left - sx + 3, f.top - sy + 3, label, pf::rgb(255, 255, 255));
}

void draw_at_pointer(pf::DdSurface* view, const pf::Rect& f, const char* label) {
    int x = 0, y = 0;
    field_cursor_cell(maded.window, &x, &y);
    draw_frame(view, {x, y, x + f.right - f.left, y + f.bottom - f.top}, label);
}

// ---- the left button -----------------------------------------------------------------

// The placement at the hovered index, used: its record, else null.
FieldObject* hovered_used() {
    if (maded.hovered < 0 || maded.hovered >= kFobjCount) return nullptr;
    FieldObject& o = fobj_table[maded.hovered];
    return o.used ? &o : nullptr;
}
// The same, shown in the editor.
FieldObject* hovered_shown() {
    FieldObject* o = hovered_used();
    return o && !o->editor_hidden ? o : nullptr;
}


// Tool 1191 deletes the placements meeting the dragged cells, the last row and column
// included (their far edges, not their top-left corners, bound the rectangle).
void delete_placements_in_drag() {
    pf::Point first, last;
    if (!hooks().fobj_delete_in_rect || !maded_drag_cells(&first, &last)) return;
    const pf::Rect box{first.x * MAP_CELL_W, first.y * MAP_CELL_H, last.x * MAP_CELL_W + MAP_CELL_W - 1,
                       last.y * MAP_CELL_H + MAP_CELL_H - 1};
    if (hooks().fobj_delete_in_rect(box) > 0) maded_set_dirty(1);
}

// Tool 1201: the screen pixel under the pointer becomes the one colour the view shows.
void pick_one_colour() {
    const pf::Point p = pf::cursor_pos();
    maded.one_colour_value = dd_get_pixel(maded.primary.get(), p.x, p.y);
    maded.one_colour = 1;
    field_repaint();
}

// The tools that act on the hovered placement at a press.
void on_object_press(pf::Hwnd window, int tool) {
    MadedHooks& h = hooks();
    switch (tool) {
        case 1189:
            if (FieldObject* o = hovered_shown()) {
                o->editor_hidden = 1;
                repaint(window);
            }
            break;
        case 1190:
            if (FieldObject* o = hovered_used()) {
                o->editor_hidden = 0;
                repaint(window);
            }
            break;
        case 1200:
            if (hovered_shown() && h.objpanel_select_placement) {
                h.objpanel_select_placement(maded.hovered);
                minimap();
                repaint(window);
            }
            break;
        case 1202:
            if (hovered_used() && h.fobj_move_values_open) h.fobj_move_values_open(window, maded.hovered);
            break;
        case 1204: {
            const char* path = h.edited_object_path ? h.edited_object_path() : nullptr;
            if (path && *path && h.osced_open_file) h.osced_open_file(path);
            break;
        }
        case 1205:
            if (hovered_used() && h.fobj_event_dialog_open) h.fobj_event_dialog_open(window, maded.hovered);
            break;
        default: break;
    }
}

// The tools that act at a release: a copy of the panel object, a deletion.
void on_object_release(pf::Hwnd window, int tool) {
    MadedHooks& h = hooks();
    if (tool == 1184 && h.object_copy_at_cursor) {
        // A click that placed nothing (no current object, outside the field, a full
        // table) must not push real history out of the ring.
        if (h.object_copy_at_cursor(window)) undo_push();
    } else if (tool == 1185 && hovered_used() && h.fobj_delete_ask && h.fobj_delete_ask(window, maded.hovered)) {
        maded.hovered = -1;
        maded_set_dirty(1);
        undo_push();
        minimap();
        repaint(window);
    } else if (tool == 1189 || tool == 1190) {
        on_object_press(window, tool);
    }
}

void drag_release(pf::Hwnd window, int tool) {
    maded.dragging = 0;
    int x = 0, y = 0;
    field_cursor_cell(window, &x, &y);
    maded.drag_end = {x / MAP_CELL_W, y / MAP_CELL_H};
    switch (tool) {
        case 1183:
            if (ask(window, "맵을 삭제할까요?", "맵삭제")) {
                maded_erase_area(window);
                undo_push();
            }
            break;
        case 1191:
            if (ask(window, "선택영역을 삭제할까요?", "영역삭제")) {
                delete_placements_in_drag();
                maded_erase_area(window);
                undo_push();
            }
            break;
        case 1192:
        case 1193:
            if (ask(window, "맵을 영역만큼 복사할까요?", "맵복사")) {
                maded_area_fill_from_source(window, tool);
                undo_push();  // the state after the fill is the head
            }
            break;
        case 1196: maded_area_copy_take(); break;
        case 1197: {
            pf::Point first, last;
            if (maded_drag_cells(&first, &last)) maded_whole_copy_take(first, last);
            break;
        }
        default: break;
    }
    repaint(window);
}

bool refuse_without_source(int tool) {
    if (tool == 1192 && !has_mapsrc()) {
        msg_beep();
        msg_show(kNoMapSource);
        return true;
    }
    if (tool == 1193 && !has_mapcom()) {
        msg_beep();
        msg_show(kNoMapCom);
        return true;
    }
    return false;
}

void object_move_press_or_release() {
    FieldObject* o = hovered_shown();
    if (!o) return;
    undo_push();
    minimap();
    pf::Point p;
    field_cursor_pixel(&p);
    object_offset = {p.x - o->x, p.y - o->y};
}

void on_press(pf::Hwnd window, int tool) {
    int row = 0, col = 0;
    pointer_cell(window, &row, &col);
    stroke_cell = {col, row};
    switch (tool) {
        case 1178: maded_paste_mapsrc(window); stroke_snapshot(); break;
        case 1179: maded_paste_mapcom(window); stroke_snapshot(); break;
        case 1180: maded_erase_at_cursor(window); stroke_snapshot(); break;
        case 1192:
        case 1193:
            if (refuse_without_source(tool)) break;
            [[fallthrough]];
        case 1183:
        case 1191:
        case 1196:
        case 1197:
            if (maded_drag_start(window)) {
                maded.dragging = 1;
                repaint(window);
            }
            break;
        case 1195: {
            if (maded_area_copy_has_data() && ask(window, "맵을 복사할까요?", "맵복사")) {
                maded_area_copy_paste_at(window, row, col);
                undo_push();
                repaint(window);
            }
            break;
        }
        case 1199: {
            if (!maded_whole_copy_has_data()) break;
            if (ask(window, "전체영역을 복사할까요?", "전체영역복사")) {
                maded_whole_copy_paste_at(window, row, col);
                undo_push();
            }
            minimap();
            repaint(window);
            break;
        }
        case 1186: object_move_press_or_release(); break;
        case 1201: pick_one_colour(); break;
        default: on_object_press(window, tool); break;
    }
}

void on_release(pf::Hwnd window, int tool) {
    stroke_open = false;
    if (is_drag_tool(tool)) {
        if (maded.dragging) drag_release(window, tool);
        else refuse_without_source(tool);
    } else if (tool == 1186) {
        object_move_press_or_release();
    } else {
        on_object_release(window, tool);
    }
}

// Moves the hovered placement with the pointer, snapped to whole cells; 1 when moved.
int object_drag_to_cursor() {
    FieldObject* o = hovered_shown();
    if (!o) return 0;
    pf::Point p;
    field_cursor_pixel(&p);
    o->x = MAP_CELL_W * ((p.x - object_offset.x) / MAP_CELL_W);
    o->y = MAP_CELL_H * ((p.y - object_offset.y) / MAP_CELL_H);
    maded_set_dirty(1);
    return 1;
}

}  // namespace

MapPasteSource& maded_paste_source() {
    static MapPasteSource source;
    return source;
}

void maded_map_lbutton(pf::Hwnd window, std::uint32_t msg) {
    const int tool = maded.map_tool;
    if (msg == pf::WM_LBUTTONDOWN) {
        left_held = true;
        on_press(window, tool);
    } else if (msg == pf::WM_LBUTTONUP) {
        left_held = false;
        on_release(window, tool);
    }
}

void maded_map_mousemove(pf::Hwnd window) {
    const int tool = maded.map_tool;
    if (is_drag_tool(tool)) {
        if (maded.dragging && left_held) repaint(window);
        return;
    }
    switch (tool) {
        case 1178:
        case 1179:
        case 1180:
            if ((tool == 1178 && has_mapsrc()) || (tool == 1179 && has_mapcom())) repaint(window);
            if (left_held && stroke_open) {  // the stroke goes on into each new cell
                int row = 0, col = 0;
                pointer_cell(window, &row, &col);
                if (pf::Point{col, row} != stroke_cell) on_press(window, tool);
            }
            break;
        case 1186:
            if (left_held && object_drag_to_cursor()) repaint(window);
            else call(hooks().hover_object, window);
            break;
        case 1184:
            if (hooks().objpanel_current_name && hooks().objpanel_current_name()) repaint(window);
            break;
        case 1185:
        case 1189:
        case 1190:
        case 1200:
        case 1202:
        case 1204: call(hooks().hover_object, window); break;
        case 1205: call(hooks().hover_event_object, window); break;
        case 1201:
            if (maded.one_colour) {
                maded.one_colour = 0;
                field_repaint();
            }
            break;
        case 1195:
            if (maded_area_copy_has_data()) repaint(window);
            break;
        case 1199:
            if (maded_whole_copy_has_data()) repaint(window);
            break;
        default: break;
    }
}

void maded_paste_mapsrc(pf::Hwnd window) {
    const MapPasteSource& s = maded_paste_source();
    if (!s.mapsrc_get_selected) return;
    int row0 = 0, col0 = 0;
    pointer_cell(window, &row0, &col0);
    int anchor_row = 0, anchor_col = 0;
    int row = 0, col = 0;
    for (int k = 0; const std::uint16_t* pixels = s.mapsrc_get_selected(k, &row, &col); ++k) {
        if (k == 0) {
            anchor_row = row;
            anchor_col = col;
        }
        paint(row - anchor_row + row0, col - anchor_col + col0, pixels);
    }
    minimap();
    repaint(window);
}

void maded_paste_mapcom(pf::Hwnd window) {
    const MapPasteSource& s = maded_paste_source();
    if (!s.mapcom_get_tile) return;
    int row0 = 0, col0 = 0;
    pointer_cell(window, &row0, &col0);
    int row = 0, col = 0;
    for (int k = 0; const std::uint16_t* pixels = s.mapcom_get_tile(k, &row, &col); ++k)
        paint(row0 + row, col0 + col, pixels);
    minimap();
    repaint(window);
}

void maded_erase_at_cursor(pf::Hwnd window) {
    int row = 0, col = 0;
    pointer_cell(window, &row, &col);
    const FieldCell* cell = maded_cell(row, col);
    if (!in_field(row, col) || !cell || !cell->used) return;
    maded_cell_set_tile(row, col, 0);
    maded_set_dirty(1);
    repaint(window);
    minimap();
}

int maded_drag_start(pf::Hwnd window) {
    int row = 0, col = 0;
    pointer_cell(window, &row, &col);
    if (!maded_cell_in_grid(row, col)) return 0;
    maded.drag_anchor = maded.drag_end = {col, row};
    return 1;
}

int maded_drag_cells(pf::Point* first, pf::Point* last) {
    maded_drag_normalize(first, last);
    const int w = field_width(), h = field_height();
    if (first->x >= w || first->y >= h || last->x < 0 || last->y < 0) return 0;
    first->x = std::max(first->x, 0);
    first->y = std::max(first->y, 0);
    last->x = std::min(last->x, w - 1);
    last->y = std::min(last->y, h - 1);
    return 1;
}

void maded_erase_area(pf::Hwnd) {
    pf::Point first, last;
    if (maded_drag_cells(&first, &last))
        for (int row = first.y; row <= last.y; ++row)
            for (int col = first.x; col <= last.x; ++col) {
                const FieldCell* cell = maded_cell(row, col);
                if (!cell || !cell->used) continue;
                maded_cell_set_tile(row, col, 0);
                maded_set_dirty(1);
            }
    minimap();
}

void maded_area_fill_from_source(pf::Hwnd, int tool) {
    const MapPasteSource& s = maded_paste_source();
    int h = 0, w = 0;
    const bool from_mapsrc = tool == 1192;
    if (from_mapsrc ? !(s.mapsrc_get_selection_cells && s.mapsrc_get_selected && s.mapsrc_get_selection_cells(&h, &w))
                    : !(s.mapcom_get_bounds_cells && s.mapcom_get_tile_at && s.mapcom_get_bounds_cells(&h, &w)))
        return;
    if (h <= 0 || w <= 0) return;
    pf::Point first, last;
    if (!maded_drag_cells(&first, &last)) return;
    for (int row = first.y, i = 0; row <= last.y; ++row, ++i) {
        for (int col = first.x, j = 0; col <= last.x; ++col, ++j) {
            int r = 0, c = 0;
            const std::uint16_t* pixels = from_mapsrc ? s.mapsrc_get_selected((i % h) * w + (j % w), &r, &c)
                                                      : s.mapcom_get_tile_at(i % h, j % w, h, w);
            if (pixels) paint(row, col, pixels);
        }
        if (from_mapsrc) minimap();
    }
    if (!from_mapsrc) minimap();
}

void maded_area_copy_clear() {
    clear_cells(buffers().area);
    call(hooks().char_forget);
}

void maded_area_copy_take() {
    maded_area_copy_clear();
    pf::Point first, last, top_left, bottom_right;
    if (!maded_drag_cells(&first, &last) || !used_box(first, last, &top_left, &bottom_right)) return;
    take_cells(buffers().area, top_left, bottom_right);
}

int maded_area_copy_has_data() { return buffers().area.frame.left != kNoFrame ? 1 : 0; }

int maded_area_copy_frame(pf::Rect* frame) {
    if (!maded_area_copy_has_data()) return 0;
    *frame = buffers().area.frame;
    return 1;
}

void maded_area_copy_paste_at(pf::Hwnd window, int row, int col) {
    if (maded_area_copy_has_data()) paste_cells(window, buffers().area, row, col, true);
}

void maded_whole_copy_clear() { clear_cells(buffers().whole); }

void maded_whole_copy_clear_objects() { buffers().objects.fill(WholeCopyObject{}); }

void maded_whole_copy_take(pf::Point first, pf::Point last) {
    maded_whole_copy_clear();
    maded_whole_copy_clear_objects();
    CopyBuffers& b = buffers();
    pf::Rect frame{kNoFrame, 0, 0, 0};
    pf::Point top_left, bottom_right;
    if (used_box(first, last, &top_left, &bottom_right))
        frame = {top_left.x * MAP_CELL_W, top_left.y * MAP_CELL_H, bottom_right.x * MAP_CELL_W + MAP_CELL_W - 1,
                 bottom_right.y * MAP_CELL_H + MAP_CELL_H - 1};
    const pf::Rect area{first.x * MAP_CELL_W, first.y * MAP_CELL_H, last.x * MAP_CELL_W + MAP_CELL_W - 1,
                        last.y * MAP_CELL_H + MAP_CELL_H - 1};
    int taken = 0;
    bool too_many = false;
    for (int i = 0; i < kFobjCount; ++i) {
        const FieldObject& o = fobj_table[i];
        if (!o.used || o.editor_hidden || !o.def) continue;
        const pf::Rect box = placement_box(o);
        if (!box_inside(box, area)) continue;
        if (taken == kWholeCopyObjects) {
            too_many = true;
            break;
        }
        b.objects[taken++] = {1, box.left, box.top, o.panel_page, o.panel_slot, i, o.def};
        grow(frame, box);
    }
    if (frame.left == kNoFrame) return;
    // Cells of every whole cell the frame touches.
    const pf::Point from{frame.left / MAP_CELL_W, frame.top / MAP_CELL_H};
    const pf::Point to{std::min(frame.right / MAP_CELL_W, kGridCols - 1), std::min(frame.bottom / MAP_CELL_H, kGridRows - 1)};
    b.whole.frame = frame;
    take_cells(b.whole, from, to);
    const pf::Point origin{from.x * MAP_CELL_W, from.y * MAP_CELL_H};
    for (int k = 0; k < taken; ++k) {
        b.objects[k].x -= origin.x;
        b.objects[k].y -= origin.y;
    }
    if (too_many) msg_show(kWholeCopyTooMany);
}

int maded_whole_copy_has_data() { return buffers().whole.frame.left != kNoFrame ? 1 : 0; }

int maded_whole_copy_frame(pf::Rect* frame) {
    if (!maded_whole_copy_has_data()) return 0;
    *frame = buffers().whole.frame;
    return 1;
}

int maded_whole_copy_object_count() {
    int n = 0;
    for (const WholeCopyObject& o : buffers().objects) n += o.used;
    return n;
}

void maded_whole_copy_paste_at(pf::Hwnd window, int row, int col) {
    if (!maded_whole_copy_has_data()) return;
    const CopyBuffers& b = buffers();
    paste_cells(window, b.whole, row, col, false);
    // New placements of the same panel objects; events, texts and movement stay behind.
    for (const WholeCopyObject& e : b.objects) {
        if (!e.used) continue;
        if (fobj_find_free() < 0) {
            msg_beep();
            break;
        }
        fobj_place_pasted(col * MAP_CELL_W + e.x, row * MAP_CELL_H + e.y, e.page, e.slot, e.def, e.source);
    }
    maded_set_dirty(1);
}

void maded_map_install() {
    MapPasteSource& source = maded_paste_source();
    source.mapsrc_has_selection = mapsrc_has_selection;
    source.mapsrc_get_selection_cells = mapsrc_get_selection_cells;
    source.mapsrc_get_selected = mapsrc_get_selected;
    source.mapcom_has_data = mapcom_has_data;
    source.mapcom_get_bounds_cells = mapcom_get_bounds_cells;
    source.mapcom_get_tile = mapcom_get_tile;
    source.mapcom_get_tile_at = mapcom_get_tile_at;
    MadedHooks& h = hooks();
    h.map_mousemove = maded_map_mousemove;
    h.map_lbutton = maded_map_lbutton;
    h.area_copy_clear = maded_area_copy_clear;
    h.whole_copy_clear = [] {
        maded_whole_copy_clear();
        maded_whole_copy_clear_objects();
    };
    h.area_copy_draw_frame = [](pf::DdSurface* view) {
        if (maded_area_copy_has_data()) draw_frame(view, buffers().area.frame, "맵영역");
    };
    h.area_copy_draw_cursor = [](pf::DdSurface* view) {
        if (maded_area_copy_has_data()) draw_at_pointer(view, buffers().area.frame, "선택맵복사");
    };
    h.whole_copy_draw = [](pf::DdSurface* view) {
        if (maded_whole_copy_has_data()) draw_frame(view, buffers().whole.frame, "전체영역");
    };
    h.whole_copy_draw_cursor = [](pf::DdSurface* view) {
        if (maded_whole_copy_has_data()) draw_at_pointer(view, buffers().whole.frame, "전체영역복사");
    };
}
