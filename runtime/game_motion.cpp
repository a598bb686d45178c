#include "runtime/game_motion.h"

#include <string>

#include "runtime/flink_move.h"
#include "runtime/fmotion.h"
#include "runtime/fmove.h"
#include "runtime/game.h"
#include "runtime/game_script.h"
#include "runtime/jobreg.h"
#include "runtime/script.h"

namespace {

void camera(MoveView& out) {
    const GameCamera& c = game_camera();
    out.view_x = c.view_x;
    out.view_y = c.view_y;
    out.field = {c.left, c.top, c.right, c.bottom};
    out.height = game_viewport().height;
}

// The link names a field of the one being left, which the load replaces: it is copied
// first.
void load_at_edge(const char* link, int edge, int x, int y, int box_w, int box_h) {
    if (!link) return;
    const std::string name = link;
    field_load_at_edge(name.c_str(), edge, x, y, box_w, box_h);
}

int input_disabled() { return game_options().input_enabled ? 0 : 1; }
void enable_input() { game_options().input_enabled = 1; }
int left_held() { return game_get_mouse_state()[3] ? 1 : 0; }

}  // namespace

void game_motion_update(int player, std::uint32_t tick, std::int32_t view_x, std::int32_t view_y) {
    fchar_update_all(player, game_get_player_clip_state(), static_cast<std::int32_t>(tick), view_x, view_y);
}

void game_motion_install() {
    game_hooks().fchar_update_all = game_motion_update;
    MoveHooks& m = move_hooks();
    m.camera = camera;
    m.scroll_left = [](int dx) { game_scroll_left(dx); };
    m.scroll_up = [](int dy) { game_scroll_up(dy); };
    m.load_at_edge = load_at_edge;
    m.check_move_points = flink_check_move_points;
    m.jump = flink_jump;
    m.frame_key = game_get_last_key;
    FmotionHooks& h = fmotion_hooks();
    h.input_disabled = input_disabled;
    h.enable_input = enable_input;
    h.left_held = left_held;
    h.message_owner = game_get_window;
    h.script_moves_done = scr_end_wait;
    h.note_finished_char = game_note_finished_char;
    jobreg_hooks().game_is_running = game_is_running;
}
