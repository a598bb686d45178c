#include "fieldedit/char_edit.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fieldedit/maded.h"
#include "fieldedit/maded_hooks.h"
#include "fieldedit/maded_undo.h"
#include "fieldedit/movept.h"
#include "media/dd.h"
#include "media/msg.h"
#include "media/text.h"
#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/msg.h"
#include "platform/msgbox.h"
#include "platform/wnd.h"
#include "runtime/chartype.h"
#include "runtime/clip.h"
#include "runtime/fchar.h"
#include "runtime/fchar_draw.h"
#include "runtime/fchar_script.h"
#include "runtime/field.h"
#include "runtime/npcev.h"
#include "shell/app_state.h"
#include "shell/edu.h"
#include "shell/pbox.h"
#include "shell/ret.h"

namespace {

constexpr const char* kPackageFilter = "캐릭터 통합화일 *.CHP\0*.chp\0\0";
constexpr const char* kPackageTitle = "캐릭터 통합화일 로드";
constexpr const char* kMoveFilter = "스크립터 이동화일 *.SMO\0*.smo\0\0";
constexpr const char* kMoveTitle = "스크립터 이동화일 저장";

CharEditState& S() { return char_edit_state(); }
char package_folder[kPathBufSize] = {};
char move_folder[kPathBufSize] = {};

const ClipFrame* first_frame(const Fchar& c) {
    if (!c.used || c.clip < 0 || c.clip >= CLIP_TABLE_SIZE) return nullptr;
    const AnimClip& clip = clip_table[static_cast<std::size_t>(c.clip)];
    return clip.used && clip.frame_count > 0 && clip.frames[0] ? clip.frames[0].get() : nullptr;
}

bool player_kind(const Fchar& c) {
    return c.type >= 0 && c.type < CHARTYPE_MAX && chartype_table[static_cast<std::size_t>(c.type)].used &&
           chartype_table[static_cast<std::size_t>(c.type)].run_kind == kCharKindPlayer;
}

enum class Who { any, npc, player };

int hit(int x, int y, pf::Rect* box, Who who) {
    for (int i = 0; i < kFcharCount; ++i) {
        const Fchar& c = fchar_table[static_cast<std::size_t>(i)];
        pf::Rect b;
        if (!fchar_placed_frame_box(i, &b) || !edu_rect_has_point(&b, x, y)) continue;
        if ((who == Who::npc && player_kind(c)) || (who == Who::player && !player_kind(c))) continue;
        if (box) *box = b;
        return i;
    }
    return -1;
}

int hit_for_tool(int tool, int x, int y, pf::Rect* box) {
    switch (tool) {
        case kCharEvent:
        case kCharPath: return fchar_hit_npc(x, y, box);
        case kCharPlayer: return fchar_hit_player_kind(x, y, box);
        default: return fchar_hit_any(x, y, box);
    }
}

void repaint(pf::Hwnd window) {
    if (window) pf::send_message(window, pf::WM_PAINT, 100, 0);
}

pf::Point pointer() {
    pf::Point p;
    field_cursor_pixel(&p);
    return p;
}

void path_reset(int instance) {
    if (Fchar* c = fchar_at(instance); c && c->used && c->path_count > 1) c->path_count = 1;
}

void path_click(int x, int y) {
    CharEditState& s = S();
    const pf::Point p = char_path_point(s.path_char, x, y);
    fchar_path_add(s.path_char, p.x, p.y);
    maded_set_dirty(1);
}

void left_down(pf::Hwnd window) {
    CharEditState& s = S();
    const pf::Point p = pointer();
    pf::Rect box;
    switch (s.tool) {
        case kCharPlace:
            if (fchar_place_selected(p.x, p.y) < 0) break;  // nothing placed: no undo step
            maded_set_dirty(1);
            undo_push();
            break;
        case kCharDelete: {
            const int i = fchar_hit_any(p.x, p.y, &box);
            if (i < 0 || pf::message_box(window, kCharDeleteQuestion, "캐릭터 삭제", pf::MB_YESNO) != pf::IDYES) break;
            fchar_remove(i);
            s.hovered = -1;
            maded_set_dirty(1);
            undo_push();
            break;
        }
        case kCharMove:
            s.dragged = fchar_hit_any(p.x, p.y, &s.drag_box);
            s.drag_start = p;
            break;
        case kCharPlayer:
            if (const int i = fchar_hit_player_kind(p.x, p.y, &box); i >= 0 && field_set_player(i)) maded_set_dirty(1);
            break;
        case kCharStartMotion:
            if (const int i = fchar_hit_any(p.x, p.y, &box); i >= 0) {
                fchar_next_start_clip(i);
                fchar_placed_frame_box(i, &s.hovered_box);
                maded_set_dirty(1);
                undo_push();
            }
            break;
        case kCharPath:
        case kCharScriptPath: {
            const int i = s.tool == kCharPath ? fchar_hit_npc(p.x, p.y, &box) : fchar_hit_any(p.x, p.y, &box);
            if (i >= 0 && i != s.path_char) {
                if (s.tool == kCharScriptPath) path_reset(i);
                s.path_char = i;
            } else if (i < 0 && fchar_at(s.path_char) && fchar_at(s.path_char)->used) {
                path_click(p.x, p.y);
            }
            break;
        }
        case kCharEvent:
            if (const int i = fchar_hit_npc(p.x, p.y, &box); i >= 0) {
                npcev_dialog_open(window, &fchar_table[static_cast<std::size_t>(i)].npc_event);
                maded_set_dirty(1);
            }
            break;
        default: break;
    }
    repaint(window);
}

void left_up(pf::Hwnd window) {
    CharEditState& s = S();
    if (s.tool != kCharMove || s.dragged < 0) return;
    fchar_commit_move(s.dragged);
    s.dragged = -1;
    maded_set_dirty(1);
    undo_push();
    repaint(window);
}

const char* hover_label(int tool) {
    switch (tool) {
        case kCharDelete: return "삭제";
        case kCharMove: return "이동";
        case kCharPlayer: return "선택";
        case kCharStartMotion: return "변경";
        case kCharEvent: return "이벤트";
        default: return nullptr;
    }
}

void frame_with_label(pf::DdSurface* view, const pf::Rect& b, std::uint16_t colour, const char* label,
                      pf::ColorRef text) {
    const int sx = maded.scroll_x, sy = maded.scroll_y;
    dd_draw_rect(view, b.left - sx, b.top - sy, b.right - sx, b.bottom - sy, colour);
    text_out_trans(view, b.left - sx, b.bottom - sy + 3, label, text);
}

void path_overlay(pf::DdSurface* view) {
    const CharEditState& s = S();
    const char* label = s.tool == kCharScriptPath ? "스크립터이동경로" : "경로추가/삭제";
    const pf::Point p = pointer();
    const int sx = maded.scroll_x, sy = maded.scroll_y;
    text_out_trans(view, p.x - sx, p.y - sy - 16, label, pf::rgb(255, 255, 255));
    pf::Rect box;
    if (s.path_char >= 0 && fchar_placed_frame_box(s.path_char, &box)) {
        frame_with_label(view, box, 0, label, pf::rgb(255, 255, 255));
        fchar_draw_path(view, s.path_char);
        const pf::Point next = char_path_point(s.path_char, p.x, p.y);
        const std::uint16_t white = dd_rgb16(255, 255, 255);
        const Fchar& c = fchar_table[static_cast<std::size_t>(s.path_char)];
        for (int i = 0; i < c.path_count && i < kFcharPathPoints; ++i) {
            const FcharPoint& q = c.path[static_cast<std::size_t>(i)];
            if (q.x == next.x) dd_vline(view, q.x - sx, std::min(q.y, next.y) - sy, std::max(q.y, next.y) - sy, white);
            else if (q.y == next.y) dd_hline(view, q.y - sy, std::min(q.x, next.x) - sx, std::max(q.x, next.x) - sx, white);
        }
        dd_draw_rect(view, next.x - 3 - sx, next.y - 3 - sy, next.x + 3 - sx, next.y + 3 - sy, white);
    }
    if (s.hovered >= 0 && s.hovered != s.path_char)
        frame_with_label(view, s.hovered_box, maded.select_colour, "이동경로", pf::rgb(255, 255, 0));
}

std::string file_name_of(const char* path) {
    const std::string p = path ? path : "";
    const std::size_t cut = p.rfind('\\');
    return cut == std::string::npos ? p : p.substr(cut + 1);
}

// The selected entry of the tool box's type list; empty when none.
std::string selected_type(pf::Hwnd d) {
    const pf::Hwnd combo = pf::get_dlg_item(d, kCharTypeList);
    const auto index = pf::send_message(combo, pf::CB_GETCURSEL, 0, 0);
    if (index < 0) return {};
    char text[kPathBufSize] = {};
    const auto n = pf::send_message(combo, pf::CB_GETLBTEXTLEN, static_cast<pf::Wparam>(index), 0);
    if (n < 0 || n >= static_cast<pf::Lresult>(sizeof text)) return {};
    pf::send_message(combo, pf::CB_GETLBTEXT, static_cast<pf::Wparam>(index), reinterpret_cast<pf::Lparam>(text));
    return text;
}

void show_name(pf::Hwnd d) { edu_set_dlg_text(d, kCharTypeName, S().type_name.data()); }

void take_name(const std::string& name) { std::snprintf(S().type_name.data(), S().type_name.size(), "%s", name.c_str()); }

// The tool box's tool dialog and its type list (combo 2248); none while the tool box is
// closed.
pf::Hwnd toolbox_tools() {
    const MadedHooks& h = maded_hooks();
    return h.toolbox_tool_dialog ? h.toolbox_tool_dialog() : pf::kNoWindow;
}
pf::Hwnd type_list() {
    const pf::Hwnd tools = toolbox_tools();
    return tools ? pf::get_dlg_item(tools, kCharTypeList) : pf::kNoWindow;
}

// Selects the list's entry at index and makes its type the one new placements use; the
// type name follows the list, as a pick in it does.
void select_listed(pf::Hwnd combo, pf::Lresult index, const char* name) {
    pf::send_message(combo, pf::CB_SETCURSEL, static_cast<pf::Wparam>(index), 0);
    if (chartype_select(name) >= 0) take_name(name);
}

// The list's entry holding exactly name; -1 none.
pf::Lresult listed_index(pf::Hwnd combo, const char* name) {
    const auto count = pf::send_message(combo, pf::CB_GETCOUNT, 0, 0);
    for (pf::Lresult i = 0; i < count; ++i) {
        char text[kPathBufSize] = {};
        const auto n = pf::send_message(combo, pf::CB_GETLBTEXTLEN, static_cast<pf::Wparam>(i), 0);
        if (n < 0 || n >= static_cast<pf::Lresult>(sizeof text)) continue;
        pf::send_message(combo, pf::CB_GETLBTEXT, static_cast<pf::Wparam>(i), reinterpret_cast<pf::Lparam>(text));
        if (std::strcmp(text, name) == 0) return i;
    }
    return -1;
}

// Empties the tool box's type list; 1 when the tool box exists.
int clear_type_list() {
    const pf::Hwnd combo = type_list();
    if (!combo) return 0;
    pf::send_message(combo, pf::CB_RESETCONTENT, 0, 0);
    return 1;
}

void load_move_file(pf::Hwnd d) {
    edu_load_dir(move_folder, kScriptMoveDirFile);
    char chosen[kFileNameBufSize] = {};
    if (edu_choose_open_file(d, chosen, kMoveFilter, kMoveTitle, "SMO", 0, move_folder)) smo_read(chosen);
    edu_save_dir(move_folder, kScriptMoveDirFile);
}

void close_tool(pf::Hwnd d) {
    ret_save(d, kCharToolRetFile, package_folder);
    // The tool box's radios and options show what the dialog chose.
    if (const pf::Hwnd tools = toolbox_tools()) maded_char_toolbox_sync(tools);
    pf::end_dialog(d, 0);
}

// Dialog 185 shows the type the tool box has selected (its file name), when there is a
// tool box.
void take_toolbox_selection() {
    const pf::Hwnd tools = toolbox_tools();
    if (tools) take_name(file_name_of(selected_type(tools).c_str()));
}

}  // namespace

CharEditState& char_edit_state() {
    static CharEditState s;
    return s;
}

int fchar_placed_frame_box(int instance, pf::Rect* box) {
    const Fchar* c = fchar_at(instance);
    const ClipFrame* f = c ? first_frame(*c) : nullptr;
    if (!f) return 0;
    if (box) *box = {c->placed_x + f->x, c->placed_y + f->y, c->placed_x + f->x + f->w, c->placed_y + f->y + f->h};
    return 1;
}

int fchar_hit_any(int x, int y, pf::Rect* box) { return hit(x, y, box, Who::any); }
int fchar_hit_npc(int x, int y, pf::Rect* box) { return hit(x, y, box, Who::npc); }
int fchar_hit_player_kind(int x, int y, pf::Rect* box) { return hit(x, y, box, Who::player); }

int fchar_next_start_clip(int instance) {
    Fchar* c = fchar_at(instance);
    if (!c || !c->used || c->type < 0 || c->type >= CHARTYPE_MAX) return -1;
    const CharType& t = chartype_table[static_cast<std::size_t>(c->type)];
    int next = -1;
    if (c->clip == t.base_clip && t.base_clip >= 0) {
        if (t.keywords.empty()) return -1;
        next = t.keywords.front().clip;
    } else {
        for (std::size_t i = 0; i < t.keywords.size(); ++i) {
            if (t.keywords[i].clip != c->clip) continue;
            if (i + 1 < t.keywords.size()) next = t.keywords[i + 1].clip;
            else next = t.base_clip >= 0 ? t.base_clip : t.keywords.front().clip;
            break;
        }
    }
    if (next < 0) return -1;
    c->clip = next;
    c->start_clip = next;
    return next;
}

int fchar_shift(int instance, int dx, int dy) {
    Fchar* c = fchar_at(instance);
    if (!c || !c->used) return 0;
    c->x = c->placed_x + dx;
    c->y = c->placed_y + dy;
    return 1;
}

void fchar_commit_move(int instance) {
    Fchar* c = fchar_at(instance);
    if (!c || !c->used) return;
    const int dx = c->x - c->placed_x, dy = c->y - c->placed_y;
    c->placed_x = c->x;
    c->placed_y = c->y;
    for (int i = 0; i < c->path_count && i < kFcharPathPoints; ++i) {
        c->path[static_cast<std::size_t>(i)].x += dx;
        c->path[static_cast<std::size_t>(i)].y += dy;
    }
}

pf::Point char_path_point(int instance, int x, int y) {
    FcharPoint nearest{x, y};
    fchar_path_nearest(instance, x, y, nearest);
    if (std::abs(x - nearest.x) < std::abs(y - nearest.y)) return {nearest.x, y};
    return {x, nearest.y};
}

void maded_char_mousemove(pf::Hwnd window) {
    CharEditState& s = S();
    const pf::Point p = pointer();
    if (s.tool == kCharMove && s.dragged >= 0) {  // a drag runs from the press to the release
        const int dx = p.x - s.drag_start.x, dy = p.y - s.drag_start.y;
        fchar_shift(s.dragged, dx, dy);
        s.hovered_box = {s.drag_box.left + dx, s.drag_box.top + dy, s.drag_box.right + dx, s.drag_box.bottom + dy};
        repaint(window);
        return;
    }
    pf::Rect box;
    const int i = hit_for_tool(s.tool, p.x, p.y, &box);
    const bool changed = i != s.hovered;
    s.hovered = i;
    s.hovered_box = i >= 0 ? box : pf::Rect{};
    if (changed || s.tool == kCharPath || s.tool == kCharScriptPath) repaint(window);
}

void maded_char_lbutton(pf::Hwnd window, std::uint32_t msg) {
    if (msg == pf::WM_LBUTTONDOWN) left_down(window);
    else if (msg == pf::WM_LBUTTONUP) left_up(window);
}

void maded_char_rbutton(pf::Hwnd window) {
    CharEditState& s = S();
    if (s.tool != kCharScriptPath || !fchar_at(s.path_char) || !fchar_at(s.path_char)->used) return;
    if (fchar_at(s.path_char)->path_count > 1) {
        edu_load_dir(move_folder, kScriptMoveDirFile);
        char chosen[kFileNameBufSize] = {};
        if (edu_choose_save_file(window, chosen, kMoveFilter, kMoveTitle, "SMO", move_folder)) smo_write(s.path_char, chosen);
        edu_save_dir(move_folder, kScriptMoveDirFile);
    }
    path_reset(s.path_char);
}

void maded_char_overlay(pf::DdSurface* view) {
    const CharEditState& s = S();
    if (!view) return;
    if (s.tool == kCharPath || s.tool == kCharScriptPath) {
        path_overlay(view);
        return;
    }
    if (const char* label = hover_label(s.tool); label && (s.hovered >= 0 || s.dragged >= 0))
        frame_with_label(view, s.hovered_box, maded.select_colour, label, pf::rgb(255, 255, 0));
}

void maded_player_label(pf::DdSurface* view, int scroll_x, int scroll_y) {
    const int player = field_get_player();
    if (player == kNoPlayer || !view) return;
    std::int32_t x = 0, y = 0, r[4] = {};
    if (!fchar_get_frame_rect(player, x, y, r)) {
        field_clear_player();
        return;
    }
    dd_draw_rect(view, r[0] - scroll_x, r[1] - scroll_y, r[2] - scroll_x, r[3] - scroll_y, 0);
    // Below the frame, and below the texts of a point the player stands on (the start
    // arrival point after a test play), which are drawn later and would cover it.
    static constexpr char kLabel[] = "진행";
    const int top = movept_label_top_clear_of_points(r[0], r[3] + 3, 8 * static_cast<int>(sizeof kLabel - 1));
    text_out_trans(view, r[0] - scroll_x, top - scroll_y, kLabel, pf::rgb(255, 255, 255));
}

void maded_char_debug_boxes(pf::DdSurface* view, int scroll_x, int scroll_y) {
    if (S().show_boxes) fchar_draw_debug_boxes(view, scroll_x, scroll_y);
}

void maded_char_debug_draw(pf::DdSurface* view, int scroll_x, int scroll_y) {
    const CharEditState& s = S();
    maded_char_debug_boxes(view, scroll_x, scroll_y);
    if (s.show_positions) fchar_draw_debug_coords(view, scroll_x, scroll_y);
    if (s.show_paths) smo_preview_draw(view, scroll_x, scroll_y);
}

void maded_reload_char_type(const char* saved_path) {
    if (!field_get_editor_hwnd() || !saved_path) return;
    char relative[kFileNameBufSize * 2] = {};
    if (edu_make_relative_path(saved_path, relative, sizeof relative)) chartype_reload(relative);
}

int maded_register_char_package(const char* chosen) {
    char relative[kPathBufSize] = {};
    edu_strip_start_folder(chosen, relative);
    const char* name = relative[0] ? relative : chosen;
    if (!chartype_register(chosen, name)) return 0;
    maded_char_list_take(name);
    take_name(file_name_of(name));
    return 1;
}

int maded_char_list_clear() {
    S().type_name.fill(0);
    return clear_type_list();
}

void maded_char_list_add(const char* name) {
    const pf::Hwnd combo = type_list();
    if (!combo || !name) return;
    edu_add_combo(toolbox_tools(), kCharTypeList, name);
    select_listed(combo, pf::send_message(combo, pf::CB_GETCOUNT, 0, 0) - 1, name);
}

void maded_char_list_take(const char* name) {
    const pf::Hwnd combo = type_list();
    if (!combo || !name) return;
    const pf::Lresult index = listed_index(combo, name);
    if (index < 0) maded_char_list_add(name);
    else select_listed(combo, index, name);
}

void maded_char_toolbox_sync(pf::Hwnd d) {
    const CharEditState& s = S();
    for (const int id : {kCharPlace, kCharDelete, kCharMove, kCharPlayer, kCharStartMotion, kCharPath, kCharEvent,
                         kCharScriptPath})
        edu_check_dlg(d, id, id == s.tool ? 1 : 0);
    edu_check_dlg(d, kCharShowBoxes, s.show_boxes);
    edu_check_dlg(d, kCharShowPositions, s.show_positions);
    edu_check_dlg(d, kCharShowPaths, s.show_paths);
}

int maded_char_toolbox_command(pf::Hwnd d, int id, int code) {
    CharEditState& s = S();
    switch (id) {
        case kCharRegister: {
            char chosen[kFileNameBufSize] = {};
            if (!pbox_open(d, chosen, kPackageFilter, kPackageTitle, "CHP", package_folder, kPreviewChp)) return 1;
            char relative[kPathBufSize] = {};
            edu_strip_start_folder(chosen, relative);
            const char* name = relative[0] ? relative : chosen;
            if (!chartype_register(chosen, name)) return 1;
            maded_char_list_take(name);  // the type name becomes the whole relative path
            return 1;
        }
        case kCharDeleteType: {
            const std::string name = selected_type(d);
            if (!name.empty()) chartype_delete(d, name.c_str());
            return 1;
        }
        case kCharDeleteUnused: chartype_delete_unused(d); return 1;
        case kCharTypeList:
            if (code == pf::CBN_SELCHANGE) {
                const std::string name = selected_type(d);
                if (chartype_select(name.c_str()) >= 0) take_name(name);
            }
            return 1;
        case kCharScriptPath: smo_preview_clear(); [[fallthrough]];
        case kCharPlace:
        case kCharDelete:
        case kCharMove:
        case kCharPlayer:
        case kCharStartMotion:
        case kCharPath:
        case kCharEvent:
            if (code != 0) return 0;
            s.tool = id;
            s.hovered = -1;
            maded_char_toolbox_sync(d);
            return 1;
        case kCharShowBoxes:
        case kCharShowPositions:
        case kCharShowPaths: {
            if (code != 0) return 0;
            int& flag = id == kCharShowBoxes ? s.show_boxes : id == kCharShowPositions ? s.show_positions : s.show_paths;
            flag = flag ? 0 : 1;
            field_repaint();
            return 1;
        }
        case kCharLoadPath: load_move_file(d); return 1;
        default: return 0;
    }
}

namespace {

// The direction radios of dialog 191 and their directions; "중앙 그림자" (1492) has none.
struct ShadowRadio {
    int id, direction;
};
constexpr ShadowRadio kShadowRadios[] = {{1488, 0}, {1489, 1}, {1491, 2}, {1490, 3}, {kShadowNone, -1}};
int shadow_filling = 0;

void shadow_radios(pf::Hwnd d) {
    for (const ShadowRadio& r : kShadowRadios) edu_check_dlg(d, r.id, r.direction == field_model.shadow.direction);
    edu_check_dlg(d, 1492, 0);
}

}  // namespace

void maded_shadow_dialog_open(pf::Hwnd owner) { pf::dialog_box(kShadowDialogId, owner, maded_shadow_proc); }

std::intptr_t maded_shadow_proc(pf::Hwnd d, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    switch (msg) {
        case pf::WM_INITDIALOG:
            ret_load(d, "cshadow.ret", nullptr);
            shadow_radios(d);
            shadow_filling = 1;
            edu_set_dlg_int(d, kShadowSize, field_model.shadow.size);
            shadow_filling = 0;
            return 1;
        case pf::WM_COMMAND: {
            const int id = pf::loword(wp);
            if (id == kShadowSize && pf::hiword(wp) == pf::EN_CHANGE && !shadow_filling) {
                const int typed = edu_get_dlg_int(d, kShadowSize);
                const int size = std::clamp(typed, 0, 31);
                field_model.shadow.size = size;
                if (size != typed) {
                    shadow_filling = 1;
                    edu_set_dlg_int(d, kShadowSize, size);
                    shadow_filling = 0;
                }
                maded_set_dirty(1);
                field_repaint();
                return 1;
            }
            for (const ShadowRadio& r : kShadowRadios)
                if (id == r.id) {
                    field_model.shadow.direction = r.direction;
                    shadow_radios(d);
                    maded_set_dirty(1);
                    field_repaint();
                }
            if (id == kShadowOk || id == pf::IDCANCEL) pf::send_message(d, pf::WM_CLOSE, 0, 0);
            return 1;
        }
        case pf::WM_CLOSE:
            ret_save(d, "cshadow.ret", nullptr);
            pf::end_dialog(d, 0);
            return 1;
        default: return 0;
    }
}

void maded_char_tool_open(pf::Hwnd owner) { pf::dialog_box(kCharToolDialogId, owner, maded_char_tool_proc); }

std::intptr_t maded_char_tool_proc(pf::Hwnd d, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    CharEditState& s = S();
    switch (msg) {
        case pf::WM_INITDIALOG:
            ret_load(d, kCharToolRetFile, package_folder);
            take_toolbox_selection();
            edu_check_dlg(d, s.tool, 1);
            edu_check_dlg(d, kCharShowBoxes, s.show_boxes);
            edu_check_dlg(d, kCharShowPositions, s.show_positions);
            edu_check_dlg(d, kCharShowPaths, s.show_paths);
            show_name(d);
            return 1;
        case pf::WM_COMMAND:
            switch (const int id = pf::loword(wp)) {
                case kCharRegister: {
                    char chosen[kFileNameBufSize] = {};
                    if (pbox_open(d, chosen, kPackageFilter, kPackageTitle, "CHP", package_folder, kPreviewChp) &&
                        maded_register_char_package(chosen))
                        show_name(d);
                    break;
                }
                case kCharScriptPath: smo_preview_clear(); [[fallthrough]];
                case kCharPlace:
                case kCharDelete:
                case kCharMove:
                case kCharPlayer:
                case kCharStartMotion:
                case kCharPath:
                case kCharEvent:
                    s.tool = id;
                    s.hovered = -1;
                    close_tool(d);
                    break;
                case kCharShowBoxes:
                case kCharShowPositions:
                case kCharShowPaths: {
                    int& flag = id == kCharShowBoxes ? s.show_boxes : id == kCharShowPositions ? s.show_positions
                                                                                              : s.show_paths;
                    flag = flag ? 0 : 1;
                    close_tool(d);
                    field_repaint();
                    break;
                }
                case kCharLoadPath: load_move_file(d); break;
                case kCharOk:
                case pf::IDCANCEL: close_tool(d); break;
                default: break;
            }
            return 1;
        case pf::WM_CLOSE: close_tool(d); return 1;
        default: return 0;
    }
}

void char_edit_install() {
    MadedHooks& h = maded_hooks();
    h.char_mousemove = maded_char_mousemove;
    h.char_lbutton = maded_char_lbutton;
    h.char_rbutton = maded_char_rbutton;
    h.char_tool_open = maded_char_tool_open;
    h.char_tool_reset = [] {
        S().tool = kCharPlace;
        S().type_name.fill(0);
    };
    h.char_list_clear = [] { maded_char_list_clear(); };
    chartype_hooks().chartool_list_clear = clear_type_list;
    chartype_hooks().chartool_list_add = maded_char_list_add;
    h.char_type_name = [] { return S().type_name[0] ? static_cast<const char*>(S().type_name.data()) : nullptr; };
    h.char_forget = [] {
        S().hovered = S().dragged = S().path_char = -1;
    };
    h.char_forget_if_unused = [] {
        if (!fchar_at(S().path_char) || !fchar_at(S().path_char)->used) S().path_char = -1;
    };
    h.player_label = maded_player_label;
    h.char_overlay = maded_char_overlay;
    h.char_debug_draw = maded_char_debug_draw;
}
