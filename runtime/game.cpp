#include "runtime/game.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "media/dd.h"
#include "media/font.h"
#include "media/fx16.h"
#include "media/kbd.h"
#include "media/mouse.h"
#include "media/msg.h"
#include "media/music.h"
#include "media/snd.h"
#include "media/spr.h"
#include "media/sprite.h"
#include "platform/clock.h"
#include "platform/file.h"
#include "platform/menu.h"
#include "platform/restpl.h"
#include "platform/wnd.h"
#include "runtime/chartype.h"
#include "runtime/clip.h"
#include "runtime/depth.h"
#include "runtime/fchar_ailment.h"
#include "runtime/artdata.h"
#include "runtime/fchar_battle.h"
#include "runtime/fchar_change.h"
#include "runtime/fchar_draw.h"
#include "runtime/fchar_level.h"
#include "runtime/fchar.h"
#include "runtime/fchar_battle.h"
#include "runtime/fchar_save.h"
#include "runtime/fchar_script.h"
#include "runtime/fmotion.h"
#include "runtime/fmove.h"
#include "runtime/field.h"
#include "runtime/fmove.h"
#include "runtime/fobj.h"
#include "runtime/gameenv.h"
#include "runtime/fobj_run.h"
#include "runtime/game_script.h"
#include "runtime/inv.h"
#include "runtime/jobreg.h"
#include "runtime/mabep.h"
#include "runtime/mad.h"
#include "runtime/maded_grid.h"
#include "runtime/maineff.h"
#include "runtime/maplayer.h"
#include "runtime/mapstate.h"
#include "runtime/maxval.h"
#include "runtime/mugi.h"
#include "runtime/objpanel.h"
#include "runtime/talk_wait.h"
#include "runtime/pointer.h"
#include "runtime/present.h"
#include "runtime/progress.h"
#include "runtime/script.h"
#include "runtime/stairs.h"
#include "runtime/talk.h"
#include "runtime/tbox.h"
#include "shell/app_state.h"

namespace {

constexpr int kScreenW = 640;
constexpr int kScreenH = 480;
constexpr int kKeyEsc = 1, kKeyM = 50;
constexpr int kKeyUp = 200, kKeyDown = 208, kKeyLeft = 203, kKeyRight = 205;
constexpr int kWalkStep = 4;  // pixels a frame of the plain walk

struct QueuedChange {
    std::int32_t kind = 0, placement = 0, a = 0, b = 0, c = 0;
};

struct GameSession {
    pf::DisplayRef dd;
    pf::SurfaceRef primary;
    pf::ClipperRef clipper;
    pf::SurfaceRef back;
    pf::SurfaceRef back2;
    pf::Hwnd window = 0;
    int running = 0;
    int loop_active = 0;
    int over = 0;
    int end = 0;
    int key = 0;
    GameMouseRecord mouse{};
    int field_changed = 0;
    std::int32_t scroll_dx = 0, scroll_dy = 0;
    std::uint32_t last_frame_end = 0;
    std::uint32_t play_start = 0;
    std::uint32_t loop_start = 0;
    std::int32_t menu_result = 0;
    int frame_number = 0;
    int player_clip_state = 0;
    int panel_loaded = 0;
    int reload_map_menu = 0;  // the party changed: the panel is read again at the next frame
    std::array<QueuedChange, kObjectQueueSize> queue{};
    int queue_read = 0, queue_write = 0, queue_count = 0;
    std::unique_ptr<ProgressRecord> progress;
    int talk_armed = 0;
    std::string talk_file, talk_data;
    int talk_speaker = -1;
    std::string refused_field;  // the last field change refused, said once
};
GameSession session;
GameOptions options;
GameCamera camera;
GameViewport viewport;
GameHooks hooks;

// The game window without the in-game interface: closing it ends the play (the window
// itself stays the editor's).
pf::Lresult plain_game_wndproc(pf::Hwnd w, std::uint32_t m, pf::Wparam wp, pf::Lparam lp) {
    if (m == pf::WM_CLOSE) {
        game_request_quit();
        return 0;
    }
    if (m == pf::WM_KEYUP && wp == pf::VK_F7) field_shadows_on();
    if (m == pf::WM_KEYUP && wp == pf::VK_F8) field_shadows_off();
    return pf::def_window_proc(w, m, wp, lp);
}

// What the editor's window was before the play.
struct SavedWindow {
    pf::Rect rect;
    std::uint32_t style = 0, ex_style = 0;
    pf::Hmenu menu = 0;
    pf::WndProc proc = nullptr;
    std::int32_t view_x = 0, view_y = 0;
};

void call(void (*hook)()) {
    if (hook) hook();
}

void pump() {
    if (mouse_hooks.app_pump_messages)
        mouse_hooks.app_pump_messages();
    else
        kbd_pump_default();
}

SavedWindow make_game_window(pf::Hwnd window) {
    SavedWindow s;
    s.rect = pf::get_window_rect(window);
    s.style = pf::get_style(window);
    s.ex_style = pf::get_ex_style(window);
    s.menu = pf::get_menu(window);
    s.proc = pf::get_window_proc(window);
    field_get_scroll(s.view_x, s.view_y);
    pf::set_style(window, pf::WS_POPUP);
    pf::set_ex_style(window, 0x80000000u);
    pf::set_window_proc(window, hooks.game_wndproc ? hooks.game_wndproc : plain_game_wndproc);
    pf::set_menu(window, 0);
    pf::show_scroll_bar(window, pf::SB_HORZ, false);
    pf::show_scroll_bar(window, pf::SB_VERT, false);
    return s;
}

void give_window_back(pf::Hwnd window, const SavedWindow& s) {
    pf::set_window_proc(window, s.proc);
    if (!session.field_changed) {
        field_model.scroll_x = s.view_x;
        field_model.scroll_y = s.view_y;
    }
    pf::set_style(window, s.style);
    pf::set_ex_style(window, s.ex_style);
    pf::set_menu(window, s.menu);
    pf::set_window_pos(window, pf::HWND_NOTOPMOST, s.rect.left, s.rect.top, s.rect.width(), s.rect.height(),
                       pf::SWP_SHOWWINDOW);
    pf::show_scroll_bar(window, pf::SB_HORZ, true);
    pf::show_scroll_bar(window, pf::SB_VERT, true);
    if (hooks.editor_set_open) hooks.editor_set_open(1);
    // The objects' hidden flags and triggers go back to the edited field's; a field
    // entered during the play keeps its own, as its file gave them.
    if (!session.field_changed) fobj_restore_run_state();
    call(hooks.editor_restore_tools);
    call(hooks.editor_after_play);
}

void start_parts(pf::Hwnd window) {
    fchar_build_active_list();
    session.field_changed = 0;
    session.refused_field.clear();
    mapstate_reset_keep_current();
    call(hooks.option_load_byu);
    fx16_init();
    mabep_load();
    call(hooks.skill_load);
    if (field_hooks().battle_list_load) field_hooks().battle_list_load(mad_get_path());
    artspr_load(kArtsprFileName);
    msprite_clear();
    msprite_load();
    snd_start(window, 320, 240, 300, 640);
    maineff_reset();
    maineff_load();
    objpanel_load_sounds();  // the table was cleared: the objects' old slots name nothing
    fchar_level_hooks().maineff_play = maineff_play;  // the level-up sound
    game_set_play_start(pf::tick_count());
    jobreg_load();
    mugi_load();
    fchar_reset_player_anchor();
    walk_target_clear();
    clip_load_sounds();
    call(hooks.editor_hide_tools);
    game_create_progress();
    progress_enter_map(*session.progress, mad_get_path());
    game_reset_object_queue();
    scr_area_reset_counter();
    fobj_apply_saved_presence();
    field_sync_visit_state();
    scr_load_object_events();
    fchar_swap_list_clear();
    fobj_clear_pending();
    fobj_install_move_hooks();
    maxval_load();
    // The party's type tables are kept to be given back at the end; every character
    // starts the play cured, and those outside the party get their magic and skills.
    fchar_snapshot_store_party();
    fchar_cure_poison_all();
    fchar_clear_paralysis_all();
    fchar_init_npc_abilities();
}

void stop_parts() {
    fchar_snapshot_restore_party();
    fchar_swap_list_restore();
    chartype_restore_start_levels();
    scr_free_object_events();
    game_free_progress();
    session.running = 0;
    field_model.game_running = 0;
    clip_unload_sounds();
    mugi_free();
    jobreg_free();
    mabep_free();
    call(hooks.skill_free);
    call(hooks.msglog_free);
    font_free();
    snd_stop();
    maineff_free();
    call(hooks.option_save_byu);
    mapstate_reset_keep_current();
}

void release_display() {
    session.clipper.reset();
    session.back.reset();
    session.back2.reset();
    session.primary.reset();
    session.dd.reset();
}

// The full-screen display with its primary, clipper and two back surfaces; what cannot be
// made stays null (the presenter then refuses to start).
void setup_display(pf::Hwnd window) {
    session.dd = dd_create_fullscreen(window, kScreenW, kScreenH, 16);
    if (!session.dd) return;
    session.primary = dd_create_primary_fs(session.dd.get());
    if (session.primary) session.clipper = dd_create_clipper(window, session.dd.get(), session.primary.get());
    inv_reset();
    session.back = dd_create_offscreen_rt(session.dd.get(), kScreenW, kScreenH);
    session.back2 = dd_create_offscreen_rt(session.dd.get(), kScreenW, kScreenH);
}

void player_pos(std::int32_t& x, std::int32_t& y) {
    x = y = 0;
    fchar_get_pos(field_get_player(), x, y);
}

void load_map_menu() {
    if (hooks.panel_load && session.dd)
        session.panel_loaded = hooks.panel_load(session.dd.get(), "sprite\\mmenu.spr", dd_create_offscreen_cb);
    if (!session.panel_loaded) fchar_scroll_boxes_default();
}

void loop_teardown() {
    inv_free_all();
    call(hooks.option_save_config);
    session.loop_active = 0;
    session.window = 0;
    tbox_unload_runtime();
    pf::show_cursor(true);
    fobj_restore_positions();
    kbd_shutdown();
    mouse_shutdown();
    pointer_free();
    spr_stop_everything();
    if (session.panel_loaded) call(hooks.panel_unload);
    session.panel_loaded = 0;
    present_free();
    maded_free_cell_list();
    release_display();
    fchar_reset_layers();
    fobj_reset_anim(session.loop_start);
    block_list_clear();
    if (session.field_changed) fchar_reset_npcs_to_start(); else fchar_reset_all_to_start();
}

void take_input() {
    session.key = 0;
    session.mouse = {};
    if (!options.input_enabled || scr_is_running()) {
        kbd_flush();
        return;
    }
    kbd_poll();
    session.key = kbd_pop();
    pf::Point p;
    std::int32_t code = 0, left = 0, right = 0;
    mouse_get_event(&p, &code, &left, &right);
    session.mouse = {p.x, p.y, code, left, right};
}

// A left press above the panel starts the player's walk towards the clicked map point;
// a held left button moves that point.
void mouse_walk() {
    const pf::Point map{session.mouse[0] + camera.view_x, session.mouse[1] + camera.view_y};
    if (session.mouse[2] == MOUSE_LEFT_DOWN && session.mouse[1] < game_viewport().height) {
        pointer_click_effect(session.mouse.data());
        pf::Point foot;
        if (fchar_player_foot_point(foot)) walk_target_start(1, foot, map);
    } else if (session.mouse[3]) {
        walk_target_update(map);
    }
}

// 0 when the key ends the play.
int handle_keys(std::uint32_t& tick) {
    if (session.key == kKeyEsc) {
        const std::int32_t r = hooks.panel_open_menu ? hooks.panel_open_menu(session.back2.get()) : kGameEndPlay;
        if (r == kGameEndPlay) return 0;
    } else if (session.key == kKeyM) {
        options.map_layer = options.map_layer ? 0 : 1;
    } else if (session.key != 0 && session.key == gameenv().help_key && hooks.textin_show_help) {
        hooks.textin_show_help(session.dd.get(), session.primary.get());
        tick = pf::tick_count();
    }
    return 1;
}

void draw_frame(std::uint32_t tick) {
    pf::DdSurface* back = session.back.get();
    std::int32_t dx = 0, dy = 0;
    game_get_scroll(&dx, &dy);
    if (options.map_layer && hooks.field_draw_map_layer)
        hooks.field_draw_map_layer(back, camera.view_x, camera.view_y, dx, dy);
    else if (options.map_layer)
        game_draw_cells(back, camera.view_x, camera.view_y);
    else
        dd_clear(back);
    pointer_draw_click_marks(back, tick, camera.view_x, camera.view_y);
    walk_target_steer();
    (hooks.field_draw_frame ? hooks.field_draw_frame : game_draw_chars)(back, camera.view_x, camera.view_y, tick);
}

// The V key's overlay over the drawn field: what the field editor shows of its points and
// characters, and every stair's boxes.
void draw_debug_overlay() {
    if (!hooks.debug_view_on || !hooks.debug_view_on()) return;
    pf::DdSurface* back = session.back.get();
    if (hooks.editor_debug_points) hooks.editor_debug_points(back, camera.view_x, camera.view_y);
    if (hooks.editor_debug_char_boxes) hooks.editor_debug_char_boxes(back, camera.view_x, camera.view_y);
    stairs_draw_boxes(back, camera.view_x, camera.view_y, std_colours[0]);
}

// The player's box size (the type's union of frames), at least 1 x 1.
void player_box(int player, std::int32_t& w, std::int32_t& h) {
    std::int32_t r[4] = {0, 0, 0, 0};
    w = h = 16;
    if (fchar_get_box(player, r)) {
        w = std::max(1, r[2] - r[0]);
        h = std::max(1, r[3] - r[1]);
    }
}

// The linked field of the edge the player stands past, and the edge; null when none.
const char* crossed_edge(std::int32_t x, std::int32_t y, int& edge) {
    const std::int32_t w = field_model.pixel_width - 16, h = field_model.pixel_height;
    if (y < 0 && *fieldlinks_get_up()) return edge = kEdgeUp, fieldlinks_get_up();
    if (y >= h && *fieldlinks_get_down()) return edge = kEdgeDown, fieldlinks_get_down();
    if (x < 0 && *fieldlinks_get_left()) return edge = kEdgeLeft, fieldlinks_get_left();
    if (x >= w && *fieldlinks_get_right()) return edge = kEdgeRight, fieldlinks_get_right();
    return nullptr;
}

int walk_clip_for(int type, int dx, int dy) {
    int k = -1;
    if (dy < 0) k = dx < 0 ? 4 : dx > 0 ? 5 : 0;
    else if (dy > 0) k = dx < 0 ? 6 : dx > 0 ? 7 : 1;
    else if (dx < 0) k = 2;
    else if (dx > 0) k = 3;
    return k < 0 ? -1 : chartype_find_keyword_clip(type, WALK_KEYWORDS[k]);
}

void advance_frame(Fchar& c, std::uint32_t tick) {
    if (c.clip < 0 || c.clip >= CLIP_TABLE_SIZE || !clip_table[c.clip].used) return;
    const AnimClip& clip = clip_table[c.clip];
    if (clip.frame_count <= 0) return;
    const auto due = static_cast<std::uint32_t>(std::max(clip.frame_delay, 1));
    if (tick - static_cast<std::uint32_t>(c.last_frame_tick) < due) return;
    c.last_frame_tick = static_cast<std::int32_t>(tick);
    c.frame = (c.frame + 1) % clip.frame_count;
}

// Cells that show a picture of their own (every cell of the grid is used, most with the
// blank tile).
int cells_with_pictures() {
    int n = 0;
    for (const FieldCell& cell : field_cells) n += cell.used && cell.tile > 0 ? 1 : 0;
    return n;
}

// A frame that ends after its script line: nothing is drawn, moved or presented.
int end_frame_early() {
    if (hooks.after_frame) hooks.after_frame(session.frame_number);
    ++session.frame_number;
    return session.end || session.over ? 0 : 1;
}

// The frame's end: the tests' hook, the frame count, and whether the loop goes on.
int end_frame() {
    if (hooks.after_frame) hooks.after_frame(session.frame_number);
    ++session.frame_number;
    return session.menu_result == kGameEndPlay || session.end || session.over ? 0 : 1;
}

// The armed talk as a modal screen over the frame just drawn; the frame ends with it.
int run_armed_talk() {
    if (hooks.msglog_draw) hooks.msglog_draw(session.back.get());
    if (session.panel_loaded && options.panel_shown && hooks.panel_frame)
        hooks.panel_frame(session.back.get(), session.mouse, session.key);
    const std::string file = session.talk_file, data = session.talk_data;
    const int speaker = session.talk_speaker;
    session.talk_armed = 0;
    talk_run_npc(session.dd.get(), session.primary.get(), session.back.get(), file.c_str(), data.c_str(), speaker,
                 field_get_player());
    return end_frame();
}

}  // namespace

GameHooks& game_hooks() { return hooks; }
void game_hooks_reset() { hooks = GameHooks{}; }
GameOptions& game_options() { return options; }
GameCamera& game_camera() { return camera; }
const GameViewport& game_viewport() { return viewport; }
void game_set_viewport(const GameViewport& v) { viewport = v; }

// ---- drawing and moving without the depth drawing and the character motion ------------

void game_draw_cells(pf::DdSurface* back, std::int32_t view_x, std::int32_t view_y) {
    if (!back) return;
    dd_clear(back);
    std::int32_t cols = 0, rows = 0;
    fsize_get(cols, rows);
    const int c0 = std::max(0, view_x / 16), r0 = std::max(0, view_y / 16);
    const int c1 = std::min(cols, (view_x + kScreenW + 15) / 16), r1 = std::min(rows, (view_y + kScreenH + 15) / 16);
    for (int r = r0; r < r1; ++r)
        for (int c = c0; c < c1; ++c) {
            const FieldCell* cell = maded_cell(r, c);
            if (!cell || !cell->used || !cell->surface) continue;
            spr_blit_clipped(back, cell->x - view_x, cell->y - view_y, cell->surface.get(), nullptr, 1);
        }
}

void game_draw_chars(pf::DdSurface* back, std::int32_t view_x, std::int32_t view_y, std::uint32_t) {
    if (!back) return;
    for (int i = 0; i < fchar_active_count; ++i) {
        const Fchar* c = fchar_at(fchar_active_list[i]);
        if (!c || !c->used || c->clip < 0 || c->clip >= CLIP_TABLE_SIZE) continue;
        const AnimClip& clip = clip_table[c->clip];
        if (!clip.used || c->frame < 0 || c->frame >= clip.frame_count || !clip.frames[c->frame]) continue;
        const ClipFrame& f = *clip.frames[c->frame];
        const std::int32_t left = c->x + f.x - view_x, top = c->y + f.y - view_y;
        for (int b = 0; b < f.band_count; ++b) {
            if (!f.bands[b]) continue;
            const std::int32_t band_h = f.bands[b]->height();
            spr_blit_clipped(back, left, top + f.h - 16 * b - band_h, f.bands[b].get(), nullptr, 0);
        }
    }
}

void game_move_player_by_keys(int player, std::uint32_t tick, std::int32_t, std::int32_t) {
    Fchar* c = fchar_at(player);
    if (!c || !c->used) return;
    const int dx = (kbd_is_down(kKeyRight) ? kWalkStep : 0) - (kbd_is_down(kKeyLeft) ? kWalkStep : 0);
    const int dy = (kbd_is_down(kKeyDown) ? kWalkStep : 0) - (kbd_is_down(kKeyUp) ? kWalkStep : 0);
    const int clip = (dx || dy) ? walk_clip_for(c->type, dx, dy) : c->start_clip;
    if (clip >= 0 && clip != c->clip) fchar_set_clip(player, clip);
    c->x += dx;
    c->y += dy;
    advance_frame(*c, tick);
    int edge = 0;
    if (const char* link = crossed_edge(c->x, c->y, edge)) {
        std::int32_t w = 0, h = 0;
        player_box(player, w, h);
        const std::string name = link;
        if (field_load_at_edge(name.c_str(), edge, c->x, c->y, w, h)) return;
    }
    c->x = std::clamp(c->x, 0, std::max(0, field_model.pixel_width - 17));
    c->y = std::clamp(c->y, 0, std::max(0, field_model.pixel_height - 1));
    // The view follows the player within the field.
    game_init_camera(field_model.pixel_width, field_model.pixel_height, c->x, c->y);
}

// ---- the test play ---------------------------------------------------------------------

int game_place_env_player() {
    if (field_has_player()) return 1;
    const std::string package = field_model.env.player_package;
    if (package.empty() || !pf::file_exists(package)) return 0;
    if (chartype_find(package.c_str()) < 0 && !chartype_register(package.c_str(), package.c_str())) return 0;
    chartype_selected = chartype_find(package.c_str());
    std::int32_t x = field_model.pixel_width / 2, y = field_model.pixel_height / 2;
    for (const ArrivalPoint& a : field_model.arrivals)
        if (a.used) {
            x = (a.rect.left + a.rect.right) / 2;
            y = a.rect.bottom;
            break;
        }
    fchar_place_selected(x, y);
    return field_has_player();
}

void game_reload_map_menu() {
    if (!session.loop_active) return;
    if (session.panel_loaded) call(hooks.panel_unload);
    session.panel_loaded = 0;
    load_map_menu();
}

void game_request_map_menu_reload() {
    if (session.loop_active) session.reload_map_menu = 1;
}

void game_switch_player(int instance) {
    std::int32_t x = 0, y = 0, step_x = 0, step_y = 0;
    const int had_spot = fchar_get_pos_and_anchor(field_get_player(), x, y, step_x, step_y);
    if (field_set_player(instance) && had_spot) fchar_set_pos_facing_step(instance, x, y, step_x, step_y);
    // The panel shows the player: its list and position follow, also after a refused switch.
    if (hooks.panel_rebuild_party) hooks.panel_rebuild_party();
}

namespace {

// A play that went to other fields gives the editor back the field it was editing, as it
// stood at the start (its path, its edits and their undo steps): the last field's own
// characters go, the party stays, and everyone is back at the start.
struct EditedField {
    bool kept = false;
    std::string path, bytes;
    std::array<FcharPoint, kFcharCount> party_start{};  // the placed positions the play may move
    // Who the editor's characters are, by name: a game loaded in the play rebuilds the
    // type and character tables in its own order, so the slots alone no longer say.
    std::array<std::string, CHARTYPE_MAX> type_names{};
    std::vector<SavedChar> party;
    bool party_kept = false;  // a party too large for the records is left to the slots
    int player = kNoPlayer, selected_type = -1;
};

EditedField keep_edited_field() {
    EditedField e;
    e.path = field_model.path;
    // The tiles stay in their slots, so that the editor's undo steps still name them.
    e.kept = mad_field_bytes(e.bytes, false) != 0;
    for (int i = 0; i < kFcharCount; ++i) e.party_start[i] = {fchar_table[i].placed_x, fchar_table[i].placed_y};
    for (int t = 0; t < CHARTYPE_MAX; ++t)
        if (chartype_table[t].used) e.type_names[t] = chartype_table[t].name_key;
    e.party_kept = fchar_save_party(e.party) >= 0;
    e.player = field_get_player();
    e.selected_type = chartype_selected;
    return e;
}

bool type_is(int type, const std::string& name) {
    return type >= 0 && type < CHARTYPE_MAX && chartype_table[type].used && chartype_table[type].name_key == name;
}

// Every type the editor had in its slot, every party member in its slot with its type and
// that type's clips, and the same player.
bool same_characters_as_kept(const EditedField& e) {
    for (int t = 0; t < CHARTYPE_MAX; ++t)
        if (!e.type_names[t].empty() && !type_is(t, e.type_names[t])) return false;
    for (const SavedChar& r : e.party) {
        const Fchar* c = fchar_at(r.instance);
        if (!c || !c->used || !c->party_member || !type_is(c->type, r.name_key)) return false;
        if (fchar_find_clip_code(c->type, c->clip) < 0 || fchar_find_clip_code(c->type, c->start_clip) < 0) return false;
    }
    return field_get_player() == e.player;
}

// The kept types registered again in their own slots: the free slots before a kept one
// are held while the later ones register.
void register_kept_types(const EditedField& e) {
    int last = -1;
    for (int t = 0; t < CHARTYPE_MAX; ++t)
        if (!e.type_names[t].empty()) last = t;
    std::vector<int> held;
    for (int t = 0; t <= last; ++t) {
        const std::string& name = e.type_names[t];
        if (name.empty()) {
            if (!chartype_table[t].used) {
                chartype_table[t].used = 1;
                held.push_back(t);
            }
            continue;
        }
        if (chartype_find(name.c_str()) < 0) chartype_register(name.c_str(), name.c_str());
    }
    for (const int t : held) chartype_table[t] = CharType{};
}

// The editor's types and party as they were before the play, the field's own characters
// left to the field bytes read after.
void rebuild_kept_characters(const EditedField& e) {
    fchar_reset_world();
    field_model.player = kNoPlayer;
    register_kept_types(e);
    for (const SavedChar& r : e.party) {
        chartype_selected = chartype_find(r.name_key.c_str());
        if (chartype_selected < 0 || SetFchar_by_no(r.instance, 0, 0) < 0) continue;
        // The record's own values: its start point, stats and clip.
        fchar_load_party_record(r.instance, r.image.data(), r.clip_code);
    }
    if (e.player != kNoPlayer) field_set_player(e.player);
}

bool load_edited_bytes(const EditedField& e) {
    FieldHooks& h = field_hooks();
    void (*const undo_reset)() = h.undo_reset;
    h.undo_reset = nullptr;  // the same field: its undo steps still hold
    const int back = mad_load_bytes(e.path.c_str(), e.bytes);
    h.undo_reset = undo_reset;
    return back != 0;
}

void return_to_edited_field(const EditedField& e) {
    maded_free_field_chars();
    for (int i = 0; i < kFcharCount; ++i)
        if (fchar_table[i].used) {
            fchar_table[i].placed_x = e.party_start[i].x;
            fchar_table[i].placed_y = e.party_start[i].y;
        }
    if (!load_edited_bytes(e)) return;
    // A game loaded in the play (or a party changed by its scripts) left other characters
    // in the slots: the editor's own come back by name, as they stood before the play.
    if (e.party_kept && !same_characters_as_kept(e)) {
        rebuild_kept_characters(e);
        if (!load_edited_bytes(e)) return;
        const int selected = e.selected_type;
        if (selected >= 0 && selected < CHARTYPE_MAX && type_is(selected, e.type_names[selected]))
            chartype_selected = selected;
    }
    fchar_build_active_list();
    fchar_reset_all_to_start();
    session.field_changed = 0;
}

}  // namespace

int game_run_test_play(pf::Hwnd window) {
    if (fobj_count() == 0 && cells_with_pictures() == 0 && fchar_count_used() == 0) {
        msg_beep();
        return 0;
    }
    if (!field_has_player()) {
        msg_beep();
        msg_show_owned(window, "진행 캐릭터를 선택하세요");
        return 0;
    }
    fobj_backup_run_state();
    // The edited field as it stands, to come back to should the play leave it.
    const EditedField edited = keep_edited_field();
    std::int32_t cols = 0, rows = 0;
    fsize_get(cols, rows);
    camera = GameCamera{};
    camera.width = cols * 16;
    camera.height = rows * 16;
    camera.right = camera.width;
    camera.bottom = camera.height;
    const SavedWindow saved = make_game_window(window);
    start_parts(window);
    session.running = 1;
    field_model.game_running = 1;
    game_main_loop(window);
    if (session.field_changed && edited.kept) return_to_edited_field(edited);
    stop_parts();
    give_window_back(window, saved);
    // Without the edited field to come back to, the field the play ended on holds the
    // play's state: it has no file of its own, so the next Save asks for a name instead
    // of writing over the field file the play loaded.
    if (session.field_changed) {
        field_model.path.clear();
        call(hooks.editor_forget_path);
    }
    return 1;
}

int game_main_loop(pf::Hwnd window) {
    session.end = 0;
    session.over = 0;
    session.window = window;
    session.loop_start = pf::tick_count();
    fobj_reset_anim(session.loop_start);
    fobj_build_active_list();
    fobj_save_positions();
    gameenv_load_runtime();
    setup_display(window);
    if (session.back) font_load(session.back.get());
    session.panel_loaded = 0;
    session.reload_map_menu = 0;
    load_map_menu();
    if (hooks.panel_load && session.dd && !session.panel_loaded) msg_show_owned(window, "맵 메뉴가 없읍니다.");
    // A character who joins or leaves the party, or a change of character, has the panel
    // (and its list of members) read again.
    fchar_script_hooks().game_reload_map_menu = game_request_map_menu_reload;
    fchar_change_hooks().game_reload_map_menu = game_request_map_menu_reload;
    if (!session.primary || !session.back || !session.back2 ||
        !present_init(session.dd.get(), session.primary.get(), &session.back, &session.back2)) {
        // Without a presenter no frame can be shown: the play ends here.
        msg_show_owned(window, "ERROR:game_page_flip_init");
        loop_teardown();
        return 0;
    }
    fchar_init_party_stats();
    call(hooks.wskill_init_groups);
    pointer_init(session.dd.get(), dd_create_offscreen_cb);
    kbd_init(window);
    if (!mouse_init(window)) msg_show_owned(window, "dx mouse not enable!");
    pointer_start_at_mouse();
    pf::show_cursor(false);
    session.menu_result = 0;
    call(hooks.option_load_config);
    tbox_load_runtime(session.dd.get());
    tbox_reload_current(session.dd.get());
    session.talk_armed = 0;
    options.input_enabled = 1;
    scr_hooks().arm_talk = [](const char* talk_file) { game_arm_talk(talk_file, "", -1); };
    move_hooks().arm_npc_talk = game_arm_npc_talk;
    move_hooks().event_key = [] { return static_cast<int>(gameenv().event_key); };
    if (options.music_on && *maded_get_env_music()) music_play(maded_get_env_music());
    scr_reset_state();
    game_wait_reset();
    std::int32_t px = 0, py = 0;
    player_pos(px, py);
    game_init_camera(field_model.pixel_width, field_model.pixel_height, px, py);
    pointer_remember_scroll(camera.view_x, camera.view_y);
    fchar_push_counter = 0;
    fchar_reset_all_to_start();
    session.player_clip_state = 0;
    field_reset_viewport();
    fchar_set_view_size();
    maded_build_cell_list();
    fchar_script_walk_reset();
    fchar_glide_reset();
    session.loop_active = 1;
    session.frame_number = 0;
    session.last_frame_end = pf::tick_count();
    while (game_run_frame()) {
    }
    loop_teardown();
    return 1;
}

int game_run_frame() {
    call(hooks.save_apply_pending_load);
    // The time spent in screens is counted afresh for each frame's encounter check.
    call(hooks.panel_reset_pause_total);
    if (session.end || session.over) return 0;
    if (session.reload_map_menu) {
        session.reload_map_menu = 0;
        game_reload_map_menu();
    }
    game_apply_object_queue();
    pump();
    session.key = 0;
    // A script line other than "통과", or a script started by an area, ends the frame.
    if (scr_frame()) return end_frame_early();
    take_input();
    mouse_walk();
    std::uint32_t tick = pf::tick_count();
    if (!handle_keys(tick)) return 0;
    draw_frame(tick);
    draw_debug_overlay();
    if (scr_is_running() && scr_is_waiting()) game_wait_step(session.back.get(), tick);
    if (session.talk_armed) return run_armed_talk();
    game_wait_end_test();
    game_wait_frame();
    if (hooks.msglog_draw) hooks.msglog_draw(session.back.get());
    if (session.panel_loaded && options.panel_shown && hooks.panel_frame) {
        session.menu_result = hooks.panel_frame(session.back.get(), session.mouse, session.key);
        present_frame(tick);
    } else if (session.key != 0 && session.key == gameenv().menu_key && hooks.gmenu_run) {
        std::int32_t aux = 0, cx = 0, cy = 0;
        fchar_get_draw_pos(field_get_player(), aux, cx, cy, camera.view_x, camera.view_y);
        session.menu_result =
            hooks.gmenu_run(session.dd.get(), session.primary.get(), session.back.get(), 640, 480, cx, cy);
    } else {
        present_frame(tick);
    }
    if (session.over) return 0;
    if (!scr_is_running() && hooks.battle_encounter_due && hooks.battle_run && hooks.battle_encounter_due(tick)) {
        maineff_play(kEffBattle);
        if (hooks.battle_run(session.dd.get(), session.primary.get(), session.back.get()) == 2) session.over = 1;
        if (session.over) return 0;
    }
    (hooks.fchar_update_all ? hooks.fchar_update_all : game_move_player_by_keys)(field_get_player(), tick,
                                                                                    camera.view_x, camera.view_y);
    session.player_clip_state = game_update_player_clip(field_get_player());
    game_wait_frame_end();
    return end_frame();
}

void game_wait_frame() {
    const auto interval = static_cast<std::uint32_t>(options.frame_interval_ms);
    pump();
    for (;;) {
        const std::uint32_t passed = pf::tick_count() - session.last_frame_end;
        if (passed >= interval) break;
        // Sleeps the rest of the interval in short naps, pumping messages between them.
        pf::sleep_ms(std::min<std::uint32_t>(interval - passed, 2));
        pump();
    }
    session.last_frame_end = pf::tick_count();
}

// ---- the record and the options --------------------------------------------------------

int game_is_running() { return session.running; }
int game_loop_is_active() { return session.loop_active; }
int game_get_player_clip_state() { return session.player_clip_state; }

int game_update_player_clip(int player) {
    const int clip = fchar_key_clip(player);
    if (clip < 0) {
        fchar_push_counter = 0;
        return 0;
    }
    if (clip == fchar_get_clip(player)) return 1;
    fchar_set_clip(player, clip);
    return 2;
}
pf::Hwnd game_get_window() { return session.window; }
pf::DdDisplay* game_get_ddraw() { return session.dd.get(); }
pf::DdSurface* game_get_primary() { return session.primary.get(); }
pf::DdSurface* game_get_back() { return session.back.get(); }
ProgressRecord* game_progress() { return session.progress.get(); }
ProgressRecord& game_create_progress() {
    session.progress = std::make_unique<ProgressRecord>();
    return *session.progress;
}
void game_free_progress() { session.progress.reset(); }
void game_arm_talk(const char* talk_file, const char* data, int speaker) {
    session.talk_armed = 1;
    session.talk_file = talk_file ? talk_file : "";
    session.talk_data = data ? data : "";
    session.talk_speaker = speaker;
}

void game_arm_npc_talk(int npc, int) {
    if (fchar_is_not_shown(npc)) return;
    Fchar* c = fchar_at(npc);
    if (!c || !c->talk_file || !*c->talk_file) return;
    if (!pf::file_exists(c->talk_file)) {
        msg_show((std::string(c->talk_file) + "화일이 존재하지않읍니다.").c_str());
        c->talk_file = nullptr;
        return;
    }
    game_arm_talk(c->talk_file, "", npc);
}

int game_talk_armed() { return session.talk_armed; }

int game_get_last_key() { return session.key; }
const GameMouseRecord& game_get_mouse_state() { return session.mouse; }
void game_get_view_origin(std::int32_t* x, std::int32_t* y) {
    *x = camera.view_x;
    *y = camera.view_y;
}
void game_get_scroll(std::int32_t* dx, std::int32_t* dy) {
    *dx = session.scroll_dx;
    *dy = session.scroll_dy;
    session.scroll_dx = session.scroll_dy = 0;
}
void game_set_over() { session.over = 1; }
int game_is_over() { return session.over; }
void game_request_quit() { session.end = 1; }
void game_request_end() {
    if (scr_is_running()) session.end = 1;
}
void game_set_loading() { session.field_changed = 1; }
void game_clear_loading() { session.field_changed = 0; }
int game_is_loading() { return session.field_changed; }

int game_music_enabled() { return options.music_on; }
int game_effects_enabled() { return options.effects_on; }
void game_set_music_enabled(int on) {
    options.music_on = on ? 1 : 0;
    if (options.music_on) music_resume(); else music_pause();
}
void game_set_effects_enabled(int on) {
    options.effects_on = on ? 1 : 0;
    if (options.effects_on) snd_enable(); else snd_disable();
}
void game_toggle_music() { game_set_music_enabled(!options.music_on); }
void game_toggle_effects() { game_set_effects_enabled(!options.effects_on); }
std::int32_t game_get_speed() { return options.speed; }
void game_set_speed(std::int32_t speed) {
    options.speed = std::clamp(speed, 0, 100);
    options.frame_interval_ms = options.speed == 0 ? 1000 : 1000 / options.speed;
}

// ---- camera ----------------------------------------------------------------------------

void game_init_camera(std::int32_t pixel_width, std::int32_t pixel_height, std::int32_t x, std::int32_t y) {
    const std::int32_t w = pixel_width - 16, h = pixel_height, v = game_viewport().height;
    camera.width = w;
    camera.height = h;
    if (w <= kScreenW || x < kScreenW / 2) camera.view_x = 0;
    else if (w - x >= kScreenW / 2) camera.view_x = x - kScreenW / 2;
    else camera.view_x = w - kScreenW;
    if (v >= h || y < v / 2) camera.view_y = 0;
    else if (h - y < v / 2) camera.view_y = h - v;
    else camera.view_y = y - v / 2;
    camera.left = -camera.view_x;
    camera.top = -camera.view_y;
    camera.right = w - camera.view_x;
    camera.bottom = h - camera.view_y;
    field_model.scroll_x = camera.view_x;
    field_model.scroll_y = camera.view_y;
}

namespace {

// Moves the view origin down by dy rows and the field rectangle up with it.
void shift_view_y(std::int32_t dy) {
    camera.view_y += dy;
    field_model.scroll_y = camera.view_y;
    camera.top -= dy;
    camera.bottom -= dy;
}

}  // namespace

void game_fit_camera_bottom() {
    const std::int32_t past = camera.view_y - camera.height + kScreenH;
    if (past > 0) shift_view_y(-std::min(past, camera.view_y));
}

void game_fit_camera_player(std::int32_t viewport_h) {
    pf::Rect r{};
    if (!fchar_player_view_rect(camera.view_x, camera.view_y, r)) return;
    if (r.bottom > viewport_h) shift_view_y(r.bottom - viewport_h);
}

void game_scroll_left(std::int32_t dx) {
    camera.view_x += dx;
    field_model.scroll_x = camera.view_x;
    camera.left -= dx;
    camera.right -= dx;
    session.scroll_dx = dx / 2;
}

void game_scroll_up(std::int32_t dy) {
    shift_view_y(dy);
    session.scroll_dy = dy / 2;
}

void game_set_play_start(std::uint32_t tick) { session.play_start = tick; }
std::uint32_t game_play_time_ms() { return pf::tick_count() - session.play_start; }
void game_play_time_text(char* out) {
    const std::uint32_t s = game_play_time_ms() / 1000;
    std::snprintf(out, 16, "%2d:%2d:%2d", static_cast<int>(s / 3600), static_cast<int>((s / 60) % 60),
                  static_cast<int>(s % 60));
}

// ---- object change queue ---------------------------------------------------------------

int game_queue_object_change(std::int32_t kind, std::int32_t placement, std::int32_t a, std::int32_t b,
                             std::int32_t c) {
    // A count beside the two indexes: a ring holding all 50 would otherwise look empty,
    // and the 51st entry would overwrite the oldest.
    if (!session.window || session.queue_count >= kObjectQueueSize) return 0;
    session.queue[session.queue_write] = QueuedChange{kind, placement, a, b, c};
    session.queue_write = (session.queue_write + 1) % kObjectQueueSize;
    ++session.queue_count;
    return 1;
}

void game_reset_object_queue() { session.queue_read = session.queue_write = session.queue_count = 0; }

void game_apply_object_queue() {
    while (session.queue_count > 0) {
        const QueuedChange& e = session.queue[session.queue_read];
        if (e.kind == 0) {
            fobj_build_active_list();
            if (session.progress) progress_set_object_hidden(*session.progress, e.placement, 1);
        }
        session.queue_read = (session.queue_read + 1) % kObjectQueueSize;
        --session.queue_count;
    }
}

// ---- field change ----------------------------------------------------------------------

namespace {

// Loads another field in the play and, when place is set, puts the player at (x, y).
int load_field_in_play(const char* path, bool place, std::int32_t x, std::int32_t y) {
    // The target is checked whole before anything of the current field goes: a missing or
    // damaged file leaves the play where it was (a damaged one with the reader's message).
    // A player held against an edge asks again every step: the refusal is said once.
    if (path && session.refused_field == path) return 0;
    if (!path || !*path || !pf::file_exists(path) || !mad_check(path)) {
        if (path) session.refused_field = path;
        msg_beep();
        return 0;
    }
    session.refused_field.clear();
    game_set_loading();
    maded_free_field_chars();
    const int shown = mouse_cursor_is_on();
    if (shown) mouse_cursor_off();
    pointer_stop();
    const std::string link = path;
    const std::string old_path = field_model.path;
    // The new field's record is current while it loads, so that the objects shown or
    // hidden by name while it was away are recorded in it.
    if (session.progress) progress_enter_map(*session.progress, link.c_str());
    const int loaded = mad_load(link.c_str());
    if (shown) mouse_cursor_on();
    pointer_start_at_mouse();
    fchar_build_active_list();
    // A field read ends the walk towards a clicked point and any stair walk.
    walk_target_cancel();
    stairs_walk_reset();
    maded_build_cell_list();
    if (!loaded) {
        if (session.progress) progress_enter_map(*session.progress, old_path.c_str());
        return 0;
    }
    field_sync_visit_state();
    // Characters hidden everywhere stay hidden on every field entered.
    if (session.progress) fchar_hide_listed_on_load(*session.progress);
    fobj_apply_saved_presence();
    fobj_init_runtime();
    fobj_build_active_list();
    fobj_save_positions();
    if (place) fchar_set_player_pos(x, y);
    if (const Fchar* player = fchar_at(field_get_player())) {
        x = player->x;
        y = player->y;
    }
    game_init_camera(field_model.pixel_width, field_model.pixel_height, x, y);
    pointer_remember_scroll(camera.view_x, camera.view_y);
    if (options.music_on && *maded_get_env_music()) music_play(maded_get_env_music());
    kbd_ring_clear();
    // A field whose environment names a player character hands control to it.
    field_apply_player_character();
    return 1;
}

}  // namespace

int field_load_at(const char* path, std::int32_t x, std::int32_t y) { return load_field_in_play(path, true, x, y); }

int field_change_in_game(const char* path, std::int32_t x, std::int32_t y) {
    mapstate_clear();
    const int loaded = load_field_in_play(path, x != 0 && y != 0, x, y);
    if (loaded && x != 0 && y != 0)
        if (Fchar* player = fchar_at(field_get_player())) {
            player->placed_x = x;
            player->placed_y = y;
        }
    return loaded;
}

int field_load_pre_run(const char* path) {
    if (!path || !*path || !mad_check(path)) return 0;
    fchar_release_all();
    chartype_clear_all();
    field_model.player = kNoPlayer;
    mapstate_clear();
    objpanel_clear();
    const int loaded = mad_load(path);
    if (scr_hooks().field_loaded_pre_run) scr_hooks().field_loaded_pre_run();
    return loaded;
}

int field_start_script_run(pf::Hwnd window) {
    ScriptState& s = scr_state();
    s.running = 1;
    s.waiting = 0;
    s.wait_mode = kWaitWalk;
    if (Fchar* player = fchar_at(field_get_player())) {
        field_model.player_x = player->placed_x;
        field_model.player_y = player->placed_y;
    }
    // As the field editor's Run: a field without a party takes its environment's player.
    game_place_env_player();
    return game_run_test_play(window);
}

int field_load_at_edge(const char* link, int edge, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
    std::int32_t height = 0, width = 0;
    if (!link || !mad_read_size(link, height, width)) return 0;
    const std::int32_t pw = width * 16, ph = height * 16, hw = w / 2, hh = h / 2;
    switch (edge) {
        case kEdgeUp: y = ph - hh; break;
        case kEdgeDown: y = hh; break;
        case kEdgeLeft: x = pw - hw - 16; break;
        default: x = hw; break;
    }
    return field_load_at(link, x, y);
}
