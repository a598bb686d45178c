#include "runtime/stairs.h"

#include <algorithm>
#include <cstdio>

#include "media/dd.h"
#include "media/msg.h"
#include "media/text.h"
#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/inject.h"
#include "platform/msg.h"
#include "platform/msgbox.h"
#include "platform/wnd.h"
#include "runtime/field.h"
#include "shell/edu.h"

std::array<Stair, kStairCount> stairs_table;
StairsToolState stairs_tool;
StairWalkState stairs_walk;

namespace {

StairsHooks g_hooks;

// The "계단" dialog's controls.
enum : int {
    kDrawRadio = 2011,
    kDeleteRadio = 2012,
    kModifyRadio = 2013,
    kShowCheck = 2014,
    kDeleteAllButton = 2015,
};
// The value dialog's edits.
enum : int { kStepsEdit = 2021, kLevelEdit = 2022 };

// The colour reference of the labels: yellow.
constexpr pf::ColorRef kLabelColour = 0x00FFFF;

bool in_table(int stair) { return stair >= 0 && stair < kStairCount; }

void repaint() {
    if (field_hooks().repaint) field_hooks().repaint();
}

void set_dirty() {
    if (g_hooks.set_dirty) g_hooks.set_dirty(1);
}

pf::Point cursor(pf::Hwnd window) {
    pf::Point p;
    if (g_hooks.cursor_pixel) {
        g_hooks.cursor_pixel(&p);
        return p;
    }
    const pf::Point screen = pf::cursor_pos();
    edu_field_mouse_to_px(window, 1, 0, 0, screen.x, screen.y, &p.x, &p.y);
    return p;
}

pf::Rect ordered(pf::Point a, pf::Point b) {
    return pf::Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// ---- the "계단" dialog ----------------------------------------------------------------

void choose_mode(pf::Hwnd dlg, std::int32_t mode) {
    stairs_tool.mode = mode;
    if (mode == kStairsDraw) stairs_tool.modify = 0;
    if (mode == kStairsModify) stairs_tool.modify = 1;
    pf::end_dialog(dlg, 1);
}

std::intptr_t tool_proc(pf::Hwnd dlg, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    switch (msg) {
    case pf::WM_INITDIALOG:
        pf::check_radio_button(dlg, kDrawRadio, kModifyRadio, kDrawRadio + stairs_tool.mode);
        edu_check_dlg(dlg, kShowCheck, stairs_tool.show);
        return 1;
    case pf::WM_COMMAND:
        switch (pf::loword(wp)) {
        case kDrawRadio: choose_mode(dlg, kStairsDraw); return 1;
        case kDeleteRadio: choose_mode(dlg, kStairsDelete); return 1;
        case kModifyRadio: choose_mode(dlg, kStairsModify); return 1;
        case kShowCheck:
            stairs_tool.show = stairs_tool.show ? 0 : 1;
            edu_check_dlg(dlg, kShowCheck, stairs_tool.show);
            repaint();
            return 1;
        case kDeleteAllButton:
            if (pf::message_box(dlg, "계단을 전부 삭제 할까요?", "계단삭제", pf::MB_YESNO) == pf::IDYES) {
                stairs_clear_all();
                repaint();
            }
            return 1;
        case pf::IDOK:
        case pf::IDCANCEL: pf::end_dialog(dlg, 1); return 1;
        default: return 0;
        }
    case pf::WM_CLOSE: pf::end_dialog(dlg, 1); return 1;
    default: return 0;
    }
}

// ---- the value dialog -----------------------------------------------------------------

std::intptr_t values_proc(pf::Hwnd dlg, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    const int s = stairs_tool.editing;
    if (!in_table(s)) return 0;
    Stair& st = stairs_table[s];
    switch (msg) {
    case pf::WM_INITDIALOG:
        if (st.steps < 1) st.steps = 1;
        {
            const std::int32_t steps = st.steps, level = st.level_delta;
            pf::set_dlg_item_int(dlg, kStepsEdit, steps);
            pf::set_dlg_item_int(dlg, kLevelEdit, level);
        }
        if (stairs_tool.modify) pf::show_window(pf::get_dlg_item(dlg, pf::IDCANCEL), pf::SW_HIDE);
        return 1;
    case pf::WM_COMMAND:
        switch (pf::loword(wp)) {
        case kStepsEdit:
            if (pf::hiword(wp) == pf::EN_CHANGE) st.steps = pf::get_dlg_item_int(dlg, kStepsEdit);
            return 1;
        case kLevelEdit:
            if (pf::hiword(wp) == pf::EN_CHANGE) st.level_delta = pf::get_dlg_item_int(dlg, kLevelEdit);
            return 1;
        case pf::IDOK:
            if (st.steps > 0)
                pf::end_dialog(dlg, 1);
            else
                msg_show_owned(dlg, "계단수는 1보다 작은수는 사용할수 없읍니다.");
            return 1;
        case pf::IDCANCEL:
            // Hidden in modify mode; Esc there closes like the window's close box.
            if (stairs_tool.modify) {
                pf::send_message(dlg, pf::WM_CLOSE, 0, 0);
                return 1;
            }
            stairs_clear(s);
            pf::end_dialog(dlg, 0);
            return 1;
        default: return 0;
        }
    case pf::WM_CLOSE:
        // Closing keeps the values; a step count below 1 would leave a stair nobody can
        // walk, so it becomes 1.
        if (st.steps < 1) st.steps = 1;
        pf::end_dialog(dlg, 1);
        return 1;
    default: return 0;
    }
}

}  // namespace

StairsHooks& stairs_hooks() { return g_hooks; }

void stairs_walk_reset() { stairs_walk = StairWalkState{}; }

void stairs_clear_all() { stairs_table.fill(Stair{}); }

void stairs_clear(int stair) {
    if (in_table(stair)) stairs_table[stair] = Stair{};
}

int stairs_find_free() {
    for (int i = 0; i < kStairCount; ++i)
        if (!stairs_table[i].used) return i;
    return -1;
}

void stairs_add_box(pf::Hwnd window, int stair, const pf::Rect& box) {
    if (!in_table(stair) || stairs_table[stair].used) return;
    Stair& s = stairs_table[stair];
    if (!s.has_first) {
        s.first = box;
        s.has_first = 1;
    } else if (!s.has_last) {
        s.last = box;
        s.has_last = 1;
    }
    if (s.has_first && s.has_last) {
        s.used = 1;
        set_dirty();
        stairs_values_open(window, stair);
    }
}

int stairs_hit_test(pf::Point p) {
    for (int i = 0; i < kStairCount; ++i) {
        const Stair& s = stairs_table[i];
        if ((s.has_first && edu_rect_has_point(&s.first, p.x, p.y)) ||
            (s.has_last && edu_rect_has_point(&s.last, p.x, p.y)))
            return i;
    }
    return -1;
}

int stairs_box_overlaps(const pf::Rect& box) {
    for (const Stair& s : stairs_table)
        if ((s.has_first && edu_rects_overlap(&box, &s.first)) || (s.has_last && edu_rects_overlap(&box, &s.last)))
            return 1;
    return 0;
}

void stairs_mark_complete() {
    for (Stair& s : stairs_table)
        if (s.has_first && s.has_last) s.used = 1;
}

int stairs_count_complete() {
    return static_cast<int>(
        std::count_if(stairs_table.begin(), stairs_table.end(), [](const Stair& s) { return s.has_first && s.has_last; }));
}

void stairs_write_mad(media::ByteWriter& out) {
    stairs_mark_complete();
    out.i32(stairs_count_complete());
    for (const Stair& s : stairs_table) {
        if (!s.used) continue;
        out.i32(s.has_first);
        out.i32(s.has_last);
        media::put_rect(out, s.first);
        media::put_rect(out, s.last);
        out.i32(s.steps);
        out.i32(s.level_delta);
    }
}

int stairs_read_mad(media::ByteReader& in) {
    stairs_walk_reset();
    stairs_clear_all();
    const std::int32_t n = in.i32();
    if (!in.ok() || n < 0 || n > kStairCount) return 0;
    for (std::int32_t i = 0; i < n; ++i) {
        Stair s;
        s.has_first = in.i32();
        s.has_last = in.i32();
        s.first = media::get_rect(in);
        s.last = media::get_rect(in);
        s.steps = in.i32();
        s.level_delta = in.i32();
        if (!in.ok()) return 0;
        s.used = 1;
        stairs_table[i] = s;
    }
    stairs_mark_complete();
    return 1;
}

void stairs_tool_open(pf::Hwnd window) { pf::dialog_box(kStairsDialog, window, &tool_proc); }

void stairs_tool_mouse(pf::Hwnd window, std::uint32_t msg) {
    const pf::Point at = cursor(window);
    if (stairs_tool.mode == kStairsDraw) {
        if (msg == pf::WM_LBUTTONDOWN) {
            if (stairs_tool.dragging) return;
            if (stairs_find_free() < 0) {
                msg_beep();
                msg_show_owned(window, "계단을 더이상 등록할수 없읍니다.");
                return;
            }
            stairs_tool.dragging = 1;
            stairs_tool.drag_start = stairs_tool.drag_end = at;
        } else if (msg == pf::WM_LBUTTONUP && stairs_tool.dragging) {
            stairs_tool.dragging = 0;
            stairs_tool.drag_end = at;
            const pf::Rect box = ordered(stairs_tool.drag_start, stairs_tool.drag_end);
            if (box.width() != 0 && box.height() != 0) {
                if (stairs_box_overlaps(box))
                    msg_show_owned(window, "계단박스가 중첩되면 안됩니다.");
                else
                    stairs_add_box(window, stairs_find_free(), box);
            }
            repaint();
        }
        return;
    }
    if (msg != pf::WM_LBUTTONDOWN) return;
    const int stair = stairs_hit_test(at);
    if (stair < 0) return;
    if (stairs_tool.mode == kStairsDelete) {
        if (pf::message_box(window, "삭제 할까요 ?", "계단", pf::MB_YESNO) == pf::IDYES) {
            stairs_clear(stair);
            repaint();
        }
    } else if (stairs_tool.mode == kStairsModify) {
        stairs_values_open(window, stair);
    }
}

void stairs_tool_drag(pf::Hwnd) {
    if (stairs_tool.dragging) repaint();
}

void stairs_draw_boxes(pf::DdSurface* surface, int view_x, int view_y, std::uint16_t colour) {
    if (!stairs_tool.show) return;
    char label[32];
    for (int i = 0; i < kStairCount; ++i) {
        const Stair& s = stairs_table[i];
        const struct {
            std::int32_t set;
            const pf::Rect* box;
            const char* name;
        } boxes[] = {{s.has_first, &s.first, "Fstep"}, {s.has_last, &s.last, "Lstep"}};
        for (const auto& b : boxes) {
            if (!b.set) continue;
            std::snprintf(label, sizeof label, "%s%d", b.name, i);
            text_out_trans(surface, b.box->left - view_x, b.box->top - view_y - 16, label, kLabelColour);
            dd_draw_rect(surface, b.box->left - view_x, b.box->top - view_y, b.box->right - view_x,
                         b.box->bottom - view_y, colour);
        }
    }
}

void stairs_draw_drag_box(pf::Hwnd window, pf::DdSurface* surface, int view_x, int view_y, std::uint16_t colour) {
    if (!stairs_tool.dragging) return;
    stairs_tool.drag_end = cursor(window);
    const pf::Rect r = ordered(stairs_tool.drag_start, stairs_tool.drag_end);
    dd_draw_rect(surface, r.left - view_x, r.top - view_y, r.right - view_x, r.bottom - view_y, colour);
}

void stairs_values_open(pf::Hwnd window, int stair) {
    if (!in_table(stair)) return;
    const int before = stairs_tool.editing;
    stairs_tool.editing = stair;
    pf::dialog_box(kStairValuesDialog, window, &values_proc);
    stairs_tool.editing = before;
}
