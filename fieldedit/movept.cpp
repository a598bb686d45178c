#include "fieldedit/movept.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "fieldedit/maded.h"
#include "fieldedit/maded_hooks.h"
#include "media/dd.h"
#include "media/msg.h"
#include "media/text.h"
#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/msg.h"
#include "platform/msgbox.h"
#include "platform/wnd.h"
#include "runtime/mad.h"
#include "runtime/maded_grid.h"
#include "shell/app_state.h"
#include "shell/childwnd.h"
#include "shell/edu.h"

namespace {

constexpr const char* kFieldFilter = "맵마당 선택 *.MAD\0*.mad\0\0";
constexpr const char* kFieldBoxTitle = "맵마당 화일 선택";
constexpr int kTextMax = kFieldPathSize - 1;
constexpr int kListRows = 10, kListLast = kFieldPoints - kListRows + 1;  // positions 1..41
constexpr std::uint32_t kMoveColour = 0xFFFFFF, kArrivalColour = 0xFFFF;

MovePointState& S() { return movept_state(); }
pf::Hwnd move_dialog = pf::kNoWindow;  // dialog 188 while it runs

FieldRect cell_box(int x, int y) { return {x, y, x + MAP_CELL_W, y + MAP_CELL_H}; }

bool holds(const FieldRect& r, int x, int y) { return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom; }

template <typename Table>
int first_free(const Table& t) {
    for (int i = 0; i < static_cast<int>(t.size()); ++i)
        if (!t[static_cast<std::size_t>(i)].used) return i;
    return -1;
}

MovePoint* editing_move() {
    const int i = S().editing_move;
    return i >= 0 && i < kFieldPoints && field_model.moves[i].used ? &field_model.moves[i] : nullptr;
}
ArrivalPoint* editing_arrival() {
    const int i = S().editing_arrival;
    return i >= 0 && i < kFieldPoints && field_model.arrivals[i].used ? &field_model.arrivals[i] : nullptr;
}

std::string cut(const std::string& text) { return text.substr(0, kTextMax); }

void repaint(pf::Hwnd window) {
    if (window) pf::send_message(window, pf::WM_PAINT, 100, 0);
}

// A move point without its target field or arrival name goes.
void check_move(int index) {
    MovePoint& m = field_model.moves[static_cast<std::size_t>(index)];
    if (m.used && (m.target_field.empty() || m.target_arrival.empty())) m = MovePoint{};
}

void edit_move(pf::Hwnd window, int index) {
    S().editing_move = index;
    movept_move_dialog_open(window);
    check_move(index);
    S().editing_move = -1;
}

void edit_arrival(pf::Hwnd window, int index) {
    S().editing_arrival = index;
    movept_arrival_dialog_open(window);
    movept_check_arrival(index);
    S().editing_arrival = -1;
}

// Asks for every used point holding the cell's centre, one by one.
template <typename Table>
void delete_at(pf::Hwnd window, Table& table, int x, int y, const char* caption) {
    for (auto& p : table) {
        if (!p.used || !holds(p.rect, x, y)) continue;
        if (pf::message_box(window, kPointDeleteQuestion, caption, pf::MB_YESNO) == pf::IDYES) p = {};
    }
}

void left_down(pf::Hwnd window, int x, int y) {
    MovePointState& s = S();
    const int cx = x + MAP_CELL_W / 2, cy = y + MAP_CELL_H / 2;
    switch (s.tool) {
        case kPointAddMove:
            if (s.dragging) break;
            if (first_free(field_model.moves) < 0) {
                msg_show(kMovePointsFull);
                break;
            }
            s.dragging = 1;
            s.drag_start = {x, y};
            break;
        case kPointAddArrival: {
            const int i = first_free(field_model.arrivals);
            if (i < 0) {
                msg_show(kArrivalsFull);
                break;
            }
            field_model.arrivals[i] = ArrivalPoint{1, cell_box(x, y), "", ""};
            edit_arrival(window, i);
            maded_set_dirty(1);
            break;
        }
        case kPointDeleteMove:
            delete_at(window, field_model.moves, cx, cy, "이동점 삭제");
            maded_set_dirty(1);
            break;
        case kPointDeleteArrival:
            delete_at(window, field_model.arrivals, cx, cy, "도착점 삭제");
            maded_set_dirty(1);
            break;
        case kPointEditMove:
            if (const int i = movept_move_at(cx, cy); i >= 0) {
                edit_move(window, i);
                maded_set_dirty(1);
            }
            break;
        case kPointEditArrival:
            if (const int i = movept_arrival_at(cx, cy); i >= 0) {
                edit_arrival(window, i);
                maded_set_dirty(1);
            }
            break;
        default: break;
    }
}

void left_up(pf::Hwnd window, int x, int y) {
    MovePointState& s = S();
    if (s.tool != kPointAddMove || !s.dragging) return;
    s.dragging = 0;
    const int i = first_free(field_model.moves);
    if (i < 0) return;
    MovePoint& m = field_model.moves[static_cast<std::size_t>(i)];
    m = MovePoint{};
    m.used = 1;
    m.rect = {s.drag_start.x, s.drag_start.y, x + MAP_CELL_W, y + MAP_CELL_H};
    edit_move(window, i);
    maded_set_dirty(1);
}

const char* tool_label(int tool) {
    switch (tool) {
        case kPointAddMove: return "이동점";
        case kPointAddArrival: return "도착점";
        case kPointDeleteMove: return "이-삭제";
        case kPointDeleteArrival: return "도-삭제";
        case kPointEditMove: return "이-수정";
        case kPointEditArrival: return "도-수정";
        default: return "";
    }
}

template <typename Point>
void draw_points(pf::DdSurface* view, const Point* points, int sx, int sy, std::uint32_t colour, const char* mark,
                 const std::string Point::*first, const std::string Point::*second) {
    const auto box_colour = static_cast<std::uint16_t>(colour & 0xFFFF);
    const pf::ColorRef text = colour;
    for (int i = 0; i < kFieldPoints; ++i) {
        const Point& p = points[i];
        if (!p.used) continue;
        const FieldRect& r = p.rect;
        dd_draw_rect(view, std::min(r.left, r.right) - sx, std::min(r.top, r.bottom) - sy, std::max(r.left, r.right) - sx,
                     std::max(r.top, r.bottom) - sy, box_colour);
        text_out_trans(view, r.left - sx, r.top - sy - 16, mark, text);
        text_out_trans(view, r.left - sx, r.bottom - sy, (p.*first).c_str(), text);
        text_out_trans(view, r.left - sx, r.bottom - sy + 16, (p.*second).c_str(), text);
    }
}

// Moves top below the texts under the used points' boxes that a label from (x, top),
// width wide and 16 high, would meet; true when it moved.
template <class Point>
bool move_below_point_texts(const Point* points, const std::string Point::*first, const std::string Point::*second,
                            int x, int width, int* top) {
    bool moved = false;
    for (int i = 0; i < kFieldPoints; ++i) {
        const Point& p = points[i];
        if (!p.used) continue;
        const int bytes = static_cast<int>(std::max((p.*first).size(), (p.*second).size()));
        const int left = p.rect.left, texts_top = p.rect.bottom, texts_bottom = p.rect.bottom + 32;
        const bool meets = x < left + bytes * 8 && left < x + width && *top < texts_bottom && texts_top < *top + 16;
        if (bytes > 0 && meets) {
            *top = texts_bottom;
            moved = true;
        }
    }
    return moved;
}

// ---- dialog 190 -------------------------------------------------------------------------

void fill_list(pf::Hwnd d) {
    const int first = S().list_first;
    for (int row = 0; row < kListRows; ++row) {
        const int entry = first - 1 + row;
        edu_set_dlg_int(d, kListFirstButton + row, entry + 1);
        const ArrivalPoint& a = S().target_arrivals[static_cast<std::size_t>(entry)];
        edu_set_dlg_text(d, kListFirstName + row, a.used ? a.name.c_str() : "");
    }
    pf::set_scroll_pos(pf::get_dlg_item(d, kListScroll), pf::SB_CTL, first, true);
}

void scroll_list(pf::Hwnd d, int code, int thumb) {
    int& first = S().list_first;
    switch (code) {
        case pf::SB_LINEUP: --first; break;
        case pf::SB_LINEDOWN: ++first; break;
        case pf::SB_PAGEUP: first -= 5; break;
        case pf::SB_PAGEDOWN: first += 5; break;
        case pf::SB_THUMBTRACK:
        case pf::SB_THUMBPOSITION: first = thumb; break;
        case pf::SB_TOP: first = 1; break;
        case pf::SB_BOTTOM: first = kListLast; break;
        default: break;
    }
    first = std::clamp(first, 1, kListLast);
    fill_list(d);
}

void pick_row(int row) {
    const int entry = S().list_first - 1 + row;
    const ArrivalPoint& a = S().target_arrivals[static_cast<std::size_t>(entry)];
    MovePoint* m = editing_move();
    if (!a.used || !m) return;
    m->target_arrival = a.name;
    if (move_dialog) edu_set_dlg_text(move_dialog, kMoveArrival, a.name.c_str());
}

// ---- dialog 188 ---------------------------------------------------------------------------

void choose_arrival(pf::Hwnd d) {
    const MovePoint* m = editing_move();
    if (!m || m->target_field.empty()) return;
    if (!movept_read_target_arrivals(d, m->target_field.c_str())) msg_show(kTargetUnreadable);
}

void choose_field(pf::Hwnd d) {
    MovePoint* m = editing_move();
    char chosen[kFileNameBufSize] = {};
    if (!m || !edu_choose_open_file(d, chosen, kFieldFilter, kFieldBoxTitle, "MAD", 0, childwnd_get_field_dir()))
        return;
    char relative[kFileNameBufSize * 2] = {};
    if (!edu_make_relative_path(chosen, relative, sizeof relative) || std::strlen(relative) > kTextMax) {
        msg_beep();
        return;
    }
    m->target_field = relative;
    edu_set_dlg_text(d, kMoveField, relative);
    choose_arrival(d);
}

}  // namespace

MovePointState& movept_state() {
    static MovePointState s;
    return s;
}

void movept_clear_moves() {
    field_model.moves = {};
    S().editing_move = -1;
}

void movept_clear_arrivals() {
    field_model.arrivals = {};
    S().editing_arrival = -1;
}

void movept_check_moves() {
    std::int32_t w = 0, h = 0;
    fsize_get(w, h);
    for (MovePoint& m : field_model.moves)
        if (m.used && (m.rect.right - m.rect.left > w * MAP_CELL_W || m.rect.bottom - m.rect.top > h * MAP_CELL_H))
            m = MovePoint{};
}

void movept_check_arrivals() {
    for (ArrivalPoint& a : field_model.arrivals)
        if (a.used && (a.rect.right - a.rect.left > MAP_CELL_W || a.rect.bottom - a.rect.top > MAP_CELL_H))
            a = ArrivalPoint{};
}

void movept_check_arrival(int index) {
    if (index < 0 || index >= kFieldPoints) return;
    ArrivalPoint& a = field_model.arrivals[static_cast<std::size_t>(index)];
    if (!a.used) return;
    if (a.name.empty() || a.keyword.empty()) {
        a = ArrivalPoint{};
        return;
    }
    for (int i = 0; i < kFieldPoints; ++i) {
        const ArrivalPoint& other = field_model.arrivals[static_cast<std::size_t>(i)];
        if (i == index || !other.used || other.name != a.name) continue;
        a = ArrivalPoint{};
        msg_show(kArrivalDuplicate);
        return;
    }
}

int movept_move_at(int x, int y) {
    for (int i = 0; i < kFieldPoints; ++i)
        if (field_model.moves[i].used && holds(field_model.moves[i].rect, x, y)) return i;
    return -1;
}

int movept_arrival_at(int x, int y) {
    for (int i = 0; i < kFieldPoints; ++i)
        if (field_model.arrivals[i].used && holds(field_model.arrivals[i].rect, x, y)) return i;
    return -1;
}

int movept_read_target_arrivals(pf::Hwnd dialog188, const char* target_field) {
    S().target_arrivals = {};
    if (!mad_read_arrivals(target_field, S().target_arrivals)) return 0;
    S().list_first = 1;
    const pf::Hwnd owner = dialog188 ? dialog188 : field_get_editor_hwnd();
    pf::dialog_box(kArrivalListDialogId, owner, movept_list_proc, 0);
    return 1;
}

void movept_tools_open(pf::Hwnd owner) { pf::dialog_box(kMoveToolsDialogId, owner, movept_tools_proc); }
void movept_move_dialog_open(pf::Hwnd owner) { pf::dialog_box(kMovePointDialogId, owner, movept_move_proc); }
void movept_arrival_dialog_open(pf::Hwnd owner) { pf::dialog_box(kArrivalDialogId, owner, movept_arrival_proc); }

std::intptr_t movept_tools_proc(pf::Hwnd d, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    MovePointState& s = S();
    switch (msg) {
        case pf::WM_INITDIALOG:
            edu_check_dlg(d, s.tool, 1);
            edu_check_dlg(d, kPointShowMoves, s.show_moves);
            edu_check_dlg(d, kPointShowArrivals, s.show_arrivals);
            return 1;
        case pf::WM_COMMAND:
            switch (const int id = pf::loword(wp)) {
                case kPointShowMoves: s.show_moves = s.show_moves ? 0 : 1; break;
                case kPointShowArrivals: s.show_arrivals = s.show_arrivals ? 0 : 1; break;
                case kPointAddMove:
                case kPointAddArrival:
                case kPointDeleteMove:
                case kPointDeleteArrival:
                case kPointEditMove:
                case kPointEditArrival:
                    s.tool = id;
                    pf::end_dialog(d, id);
                    break;
                case pf::IDCANCEL: pf::end_dialog(d, 0); break;
                default: break;
            }
            field_repaint();
            return 1;
        case pf::WM_CLOSE: pf::end_dialog(d, 0); return 1;
        default: return 0;
    }
}

std::intptr_t movept_move_proc(pf::Hwnd d, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    switch (msg) {
        case pf::WM_INITDIALOG:
            move_dialog = d;
            if (const MovePoint* m = editing_move()) {
                edu_set_dlg_text(d, kMoveField, m->target_field.c_str());
                edu_set_dlg_text(d, kMoveArrival, m->target_arrival.c_str());
                edu_check_dlg(d, kMoveInner, m->inner);
            }
            return 1;
        case pf::WM_COMMAND:
            switch (pf::loword(wp)) {
                case kMoveChooseField: choose_field(d); break;
                case kMoveChooseArrival: choose_arrival(d); break;
                case kMoveInner:
                    if (MovePoint* m = editing_move()) m->inner = m->inner ? 0 : 1;
                    break;
                case kMoveOkButton:
                case pf::IDCANCEL: pf::end_dialog(d, 0); break;
                default: break;
            }
            return 1;
        case pf::WM_CLOSE: pf::end_dialog(d, 0); return 1;
        case pf::WM_DESTROY: move_dialog = pf::kNoWindow; return 0;
        default: return 0;
    }
}

std::intptr_t movept_arrival_proc(pf::Hwnd d, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    switch (msg) {
        case pf::WM_INITDIALOG:
            if (const ArrivalPoint* a = editing_arrival()) {
                edu_set_dlg_text(d, kArrivalName, a->name.c_str());
                edu_set_dlg_text(d, kArrivalKeyword, a->keyword.c_str());
            }
            return 1;
        case pf::WM_COMMAND: {
            ArrivalPoint* a = editing_arrival();
            const int id = pf::loword(wp);
            if (id == kArrivalName && pf::hiword(wp) == pf::EN_CHANGE) {
                if (a) a->name = cut(pf::get_dlg_item_text(d, kArrivalName));
            } else if (id == kArrivalChooseKeyword) {
                const MadedHooks& h = maded_hooks();
                const char* keyword = h.ckey_pick ? h.ckey_pick() : nullptr;
                if (!h.ckey_pick) msg_beep();
                if (a && keyword && keyword[0]) {
                    a->keyword = cut(keyword);
                    edu_set_dlg_text(d, kArrivalKeyword, a->keyword.c_str());
                }
            } else if (id == kArrivalOk || id == pf::IDCANCEL) {
                pf::end_dialog(d, 0);
            }
            return 1;
        }
        case pf::WM_CLOSE: pf::end_dialog(d, 0); return 1;
        default: return 0;
    }
}

std::intptr_t movept_list_proc(pf::Hwnd d, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    switch (msg) {
        case pf::WM_INITDIALOG: {
            if (move_dialog) {
                const pf::Rect owner = pf::get_window_rect(move_dialog);
                const pf::Rect own = pf::get_window_rect(d);
                pf::move_window(d, owner.right, owner.top, own.width(), own.height());
            }
            pf::set_scroll_range(pf::get_dlg_item(d, kListScroll), pf::SB_CTL, 1, kListLast, false);
            fill_list(d);
            return 1;
        }
        case pf::WM_VSCROLL: scroll_list(d, pf::loword(wp), static_cast<std::int16_t>(pf::hiword(wp))); return 1;
        case pf::WM_COMMAND: {
            const int id = pf::loword(wp);
            if (id >= kListFirstButton && id < kListFirstButton + kListRows) pick_row(id - kListFirstButton);
            else if (id == kListOk || id == pf::IDCANCEL) pf::end_dialog(d, 0);
            return 1;
        }
        case pf::WM_CLOSE: pf::end_dialog(d, 0); return 1;
        default: return 0;
    }
}

void maded_points_mousemove(pf::Hwnd window) {
    MovePointState& s = S();
    int x = 0, y = 0;
    field_cursor_cell(window, &x, &y);
    if (s.dragging) {
        s.highlight = 1;
        s.highlight_box = {s.drag_start.x, s.drag_start.y, x + MAP_CELL_W, y + MAP_CELL_H};
    } else {
        s.highlight = x / MAP_CELL_W < kGridCols && y / MAP_CELL_H < kGridRows && x >= 0 && y >= 0 ? 1 : 0;
        s.highlight_box = cell_box(x, y);
    }
    repaint(window);
}

void maded_points_lbutton(pf::Hwnd window, std::uint32_t msg) {
    int x = 0, y = 0;
    field_cursor_cell(window, &x, &y);
    if (msg == pf::WM_LBUTTONDOWN) left_down(window, x, y);
    else if (msg == pf::WM_LBUTTONUP) left_up(window, x, y);
    repaint(window);
}

void maded_points_overlay(pf::DdSurface* view) {
    const MovePointState& s = S();
    if (!s.highlight || !view) return;
    const FieldRect& b = s.highlight_box;
    const int sx = maded.scroll_x, sy = maded.scroll_y;
    dd_draw_rect(view, b.left - sx, b.top - sy, b.right - sx, b.bottom - sy, maded.select_colour);
    text_out_trans(view, b.left - sx, b.top - sy - 16, tool_label(s.tool), pf::rgb(255, 255, 0));
}

void movept_draw_move_points(pf::DdSurface* view, int scroll_x, int scroll_y, std::uint32_t colour) {
    if (view)
        draw_points(view, field_model.moves.data(), scroll_x, scroll_y, colour, "이", &MovePoint::target_field,
                    &MovePoint::target_arrival);
}

void movept_draw_arrival_points(pf::DdSurface* view, int scroll_x, int scroll_y, std::uint32_t colour) {
    if (view)
        draw_points(view, field_model.arrivals.data(), scroll_x, scroll_y, colour, "도", &ArrivalPoint::name,
                    &ArrivalPoint::keyword);
}

int movept_label_top_clear_of_points(int x, int top, int width) {
    // Each move goes down past one point's texts, so the passes end after at most all of them.
    for (int pass = 0; pass <= 2 * kFieldPoints; ++pass) {
        bool moved = false;
        if (S().show_moves)
            moved = move_below_point_texts(field_model.moves.data(), &MovePoint::target_field,
                                           &MovePoint::target_arrival, x, width, &top);
        if (S().show_arrivals)
            moved = move_below_point_texts(field_model.arrivals.data(), &ArrivalPoint::name, &ArrivalPoint::keyword, x,
                                           width, &top) || moved;
        if (!moved) break;
    }
    return top;
}

void maded_points_draw(pf::DdSurface* view, int scroll_x, int scroll_y) {
    if (S().show_moves) movept_draw_move_points(view, scroll_x, scroll_y, kMoveColour);
    if (S().show_arrivals) movept_draw_arrival_points(view, scroll_x, scroll_y, kArrivalColour);
}

void movept_install() {
    MadedHooks& h = maded_hooks();
    h.points_mousemove = maded_points_mousemove;
    h.points_lbutton = maded_points_lbutton;
    h.points_tools_open = movept_tools_open;
    h.points_overlay = maded_points_overlay;
    h.points_draw = maded_points_draw;
    h.points_check = [] {
        movept_check_moves();
        movept_check_arrivals();
        return 1;
    };
}
