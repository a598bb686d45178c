#include "assetedit/objattr.h"

#include <algorithm>
#include <cstring>

#include "assetedit/osced.h"
#include "media/msg.h"
#include "media/surf.h"
#include "media/wavbox.h"
#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/msg.h"
#include "platform/wnd.h"
#include "shell/app_state.h"
#include "shell/edu.h"

namespace {

// ---- dialog 160 ----------------------------------------------------------------------

struct AllState {
    ObjFrame* frame = nullptr;
    int after_cut = 0;
    int key_choice = kObjNoChange;
    int event_choice = kObjNoChange;
    std::int32_t effect = 0;
    int result = 0;
};
AllState g_all;

constexpr int kLevelMax = 20;

int effect_kind(std::int32_t effect) { return static_cast<int>(static_cast<std::uint32_t>(effect) >> 16); }
int effect_level(std::int32_t effect) { return effect & 0xFFFF; }
std::int32_t make_effect(int kind, int level) {
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(kind) << 16) | (static_cast<std::uint32_t>(level) & 0xFFFF));
}

void show_effect(pf::Hwnd d) {
    const int kind = effect_kind(g_all.effect), level = effect_level(g_all.effect);
    edu_check_dlg(d, kObjAllAlpha, kind == 0);
    edu_check_dlg(d, kObjAllDark, kind == 1);
    edu_check_dlg(d, kObjAllBright, kind == 2);
    edu_set_dlg_int(d, kObjAllLevel, level);
    if (kind == 0)
        if (const pf::Hwnd bar = pf::get_dlg_item(d, kObjAllScroll)) pf::set_scroll_pos(bar, pf::SB_CTL, level, true);
}

void choose_kind(pf::Hwnd d, int kind) {
    int level = effect_level(g_all.effect);
    if (kind == 0) {
        edu_set_dlg_text(d, kObjAllRangeLabel, "20");
        if (const pf::Hwnd bar = pf::get_dlg_item(d, kObjAllScroll)) pf::set_scroll_range(bar, pf::SB_CTL, 0, kLevelMax, true);
    } else {
        level = std::min(level, 31);
    }
    g_all.effect = make_effect(kind, level);
    show_effect(d);
}

void on_level_scroll(pf::Hwnd d, pf::Wparam wp) {
    int pos = effect_level(g_all.effect);
    switch (pf::loword(wp)) {
        case pf::SB_LINELEFT: pos -= 1; break;
        case pf::SB_LINERIGHT: pos += 1; break;
        case pf::SB_PAGELEFT: pos -= 2; break;
        case pf::SB_PAGERIGHT: pos += 2; break;
        case pf::SB_THUMBPOSITION:
        case pf::SB_THUMBTRACK: pos = pf::hiword(wp); break;
        default: return;
    }
    pos = std::clamp(pos, 0, kLevelMax);
    if (const pf::Hwnd bar = pf::get_dlg_item(d, kObjAllScroll)) pf::set_scroll_pos(bar, pf::SB_CTL, pos, true);
    g_all.effect = make_effect(effect_kind(g_all.effect), pos);
    edu_set_dlg_int(d, kObjAllLevel, pos);
}

void set_radios(pf::Hwnd d, std::initializer_list<int> ids, int checked) {
    for (int id : ids) edu_check_dlg(d, id, id == checked);
}

void apply_all() {
    ObjFrame& f = *g_all.frame;
    f.effect = g_all.effect;
    object_data_keyall_set(f, g_all.key_choice);
    if (g_all.event_choice != kObjNoChange)
        for (ObjAttrCell& c : f.cells) c.event = static_cast<std::uint8_t>(g_all.event_choice);
}

std::intptr_t all_proc(pf::Hwnd d, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    switch (msg) {
        case pf::WM_INITDIALOG:
            if (const pf::Hwnd bar = pf::get_dlg_item(d, kObjAllScroll)) {
                pf::set_scroll_range(bar, pf::SB_CTL, 0, kLevelMax, false);
                pf::set_scroll_page(bar, pf::SB_CTL, 1, false);
            }
            show_effect(d);
            if (g_all.after_cut) edu_check_dlg(d, kObjAllNoEvent, 1);
            return 1;
        case pf::WM_HSCROLL:
            on_level_scroll(d, wp);
            return 1;
        case pf::WM_ACTIVATE:
            // The dialog goes away as soon as another window becomes active.
            if (pf::loword(wp) == pf::WA_INACTIVE) {
                pf::show_window(d, pf::SW_HIDE);
                pf::end_dialog(d, 0);
            }
            return 1;
        case pf::WM_COMMAND: {
            const int id = pf::loword(wp);
            if (pf::hiword(wp) != pf::BN_CLICKED) return 1;
            switch (id) {
                case kObjAllAlpha: choose_kind(d, 0); break;
                case kObjAllDark: choose_kind(d, 1); break;
                case kObjAllBright: choose_kind(d, 2); break;
                case kObjAllKeyBlack: g_all.key_choice = kOscKeyBlack; break;
                case kObjAllKeyOpaque: g_all.key_choice = kOscKeyOpaque; break;
                case kObjAllKeyNone:
                    g_all.key_choice = kObjNoChange;
                    set_radios(d, {kObjAllKeyBlack, kObjAllKeyOpaque}, 0);
                    break;
                case kObjAllWall: g_all.event_choice = kOscEventWall; break;
                case kObjAllFire: g_all.event_choice = kOscEventFire; break;
                case kObjAllNoEvent: g_all.event_choice = kOscEventNone; break;
                case kObjAllEventNone:
                    g_all.event_choice = kObjNoChange;
                    set_radios(d, {kObjAllWall, kObjAllFire, kObjAllNoEvent}, 0);
                    break;
                case pf::IDOK:
                    apply_all();
                    g_all.result = 1;
                    pf::end_dialog(d, 1);
                    break;
                case pf::IDCANCEL: pf::end_dialog(d, 0); break;
                default: break;
            }
            return 1;
        }
        case pf::WM_CLOSE: pf::end_dialog(d, 0); return 1;
        default: return 0;
    }
}

// ---- dialog 159 ----------------------------------------------------------------------

struct CellState {
    pf::Hwnd dialog = 0;
    ObjAttrCell* cell = nullptr;
    // The frame the cell belongs to and its cells as they were at the opening: a frame
    // cleared, replaced or moved since holds other cells, and the dialog closes.
    const ObjFrame* frame = nullptr;
    const ObjAttrCell* cells = nullptr;
    std::size_t cell_count = 0;
    bool placed = false;
    pf::Rect placement;
    char folder[kPathBufSize] = {};
};
CellState g_cell;

int play_radio(std::uint8_t mode) { return mode <= 3 ? kObjCellPlay + 1 + mode : kObjCellPlay; }

void show_cell(pf::Hwnd d) {
    const ObjAttrCell& c = *g_cell.cell;
    for (int i = 0; i < 5; ++i) {
        edu_check_dlg(d, kObjCellPlay + i, kObjCellPlay + i == play_radio(c.play_mode));
        edu_enable_dlg_item(d, kObjCellPlay + i, 0);
    }
    edu_set_dlg_text(d, kObjCellWav, c.wav.data());
    for (int i = 0; i < 3; ++i) edu_check_dlg(d, kObjCellKey + i, c.key_colour == i);
    for (int i = 0; i < 3; ++i) edu_check_dlg(d, kObjCellEvent + i, c.event == i);
}

void set_wav(pf::Hwnd d, const char* path) {
    ObjAttrCell& c = *g_cell.cell;
    if (std::strcmp(c.wav.data(), path) != 0) osced.changed = 1;
    c.wav.fill(0);
    std::strncpy(c.wav.data(), path, OSC_MAX_WAV);
    edu_set_dlg_text(d, kObjCellWav, c.wav.data());
}

void pick_wav(pf::Hwnd d) {
    char chosen[kFileNameBufSize] = {};
    if (!wavbox_open_ex(d, chosen, nullptr, 0, kObjWavTemplate, kObjWavCheck)) return;
    char relative[kPathBufSize] = {};
    if (!edu_make_relative_path(chosen, relative, sizeof relative)) relative[0] = 0;
    // A path the cell cannot hold is refused, not cut.
    if (std::strlen(relative) > static_cast<std::size_t>(OSC_MAX_WAV)) {
        msg_beep();
        return;
    }
    set_wav(d, relative);
}

void set_value(std::uint8_t& field, int value) {
    if (field != value) osced.changed = 1;
    field = static_cast<std::uint8_t>(value);
}

void close_cell(pf::Hwnd d) {
    osc_attrib_folder_write(g_cell.folder);
    g_cell.placement = pf::get_window_rect(d);
    g_cell.placed = true;
    g_cell.dialog = 0;
    g_cell.cell = nullptr;
    g_cell.frame = nullptr;
    // Gone from the screen at once, even while a newer dialog runs inside its loop.
    pf::show_window(d, pf::SW_HIDE);
    pf::end_dialog(d, 0);
}

std::intptr_t cell_proc(pf::Hwnd d, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    switch (msg) {
        case pf::WM_INITDIALOG:
            g_cell.dialog = d;
            if (g_cell.placed)
                pf::move_window(d, g_cell.placement.left, g_cell.placement.top, g_cell.placement.width(),
                                g_cell.placement.height(), true);
            osc_attrib_folder_read(g_cell.folder, sizeof g_cell.folder);
            show_cell(d);
            return 1;
        case pf::WM_COMMAND: {
            if (!g_cell.cell || pf::hiword(wp) != pf::BN_CLICKED) return 1;
            if (!objattr_cell_frame_holds()) {
                close_cell(d);
                return 1;
            }
            const int id = pf::loword(wp);
            if (id == kObjCellWavPick) pick_wav(d);
            else if (id == kObjCellWavClear) set_wav(d, "");
            else if (id >= kObjCellKey && id < kObjCellKey + 3) set_value(g_cell.cell->key_colour, id - kObjCellKey);
            else if (id >= kObjCellEvent && id < kObjCellEvent + 3) set_value(g_cell.cell->event, id - kObjCellEvent);
            else if (id == pf::IDOK || id == pf::IDCANCEL) close_cell(d);
            return 1;
        }
        case pf::WM_CLOSE: close_cell(d); return 1;
        default: return 0;
    }
}

}  // namespace

int objattr_all_open(pf::Hwnd, ObjFrame& frame, int after_cut) {
    if (!frame.used) {
        msg_beep();
        return 0;
    }
    g_all = AllState{};
    g_all.frame = &frame;
    g_all.after_cut = after_cut;
    g_all.effect = frame.effect;
    pf::dialog_box(kObjAllDialog, 0, all_proc);
    g_all.frame = nullptr;
    return g_all.result;
}

int objattr_all_result() { return g_all.result; }

void object_data_keyall_set(ObjFrame& frame, int choice) {
    if (choice == kObjNoChange || choice < 0) return;
    for (int i = 0; i < frame.rows; ++i)
        for (int j = 0; j < frame.cols; ++j) {
            ObjAttrCell& c = frame.cells[static_cast<std::size_t>(i * frame.cols + j)];
            if (choice != kOscKeyAuto) {
                c.key_colour = static_cast<std::uint8_t>(choice);
                continue;
            }
            OscTile tile;
            if (!osc_cut_tile(frame.picture.get(), frame.rows, frame.cols, i, j, tile)) {
                msg_beep();
                msg_show("object_data_keyall_set()-Getdata()");
            }
            c.key_colour = std::find(tile.begin(), tile.end(), 0) != tile.end() ? kOscKeyBlack : kOscKeyOpaque;
        }
}

void objattr_auto_keycolour(ObjFrame& frame) { object_data_keyall_set(frame, kOscKeyAuto); }

int objattr_cell_at(pf::Hwnd editor_dialog, pf::Point s, const ObjFrame& f) {
    if (!f.used || f.cells.empty()) return -1;
    const pf::Rect w = pf::get_window_rect(editor_dialog);
    const int left = w.left + kOscedViewDx, top = w.top + kOscedViewDy;
    const int right = left + kOscedViewW, bottom = top + kOscedViewH;
    if (s.x < left || s.x >= right || s.y < top || s.y >= bottom) return -1;
    const int c = (s.x - left) / 16, r = (bottom - 1 - s.y) / 16;
    const int col = c + f.col_scroll, row = f.rows + r - f.row_scroll - f.visible_rows;
    if (col < 0 || col >= f.cols || row < 0 || row >= f.rows) return -1;
    return row * f.cols + col;
}

void objattr_cell_open(pf::Hwnd editor_dialog, pf::Point screen, ObjFrame& frame) {
    if (g_cell.dialog) return;
    const int k = objattr_cell_at(editor_dialog, screen, frame);
    if (k < 0) return;
    g_cell.cell = &frame.cells[static_cast<std::size_t>(k)];
    g_cell.frame = &frame;
    g_cell.cells = frame.cells.data();
    g_cell.cell_count = frame.cells.size();
    pf::dialog_box(kObjCellDialog, 0, cell_proc);
}

int objattr_cell_frame_holds() {
    const ObjFrame* f = g_cell.frame;
    return f && f->used && f->cells.data() == g_cell.cells && f->cells.size() == g_cell.cell_count ? 1 : 0;
}

void objattr_cell_frame_changed(const ObjFrame& frame) {
    if (g_cell.dialog && g_cell.frame == &frame) close_cell(g_cell.dialog);
}

void objattr_cell_close() {
    if (g_cell.dialog) close_cell(g_cell.dialog);
}

pf::Hwnd objattr_cell_dialog() { return g_cell.dialog; }
