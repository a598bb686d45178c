#include "fieldedit/maded_play.h"

#include "fieldedit/char_edit.h"
#include "fieldedit/maded.h"
#include "fieldedit/maded_hooks.h"
#include "fieldedit/movept.h"
#include "runtime/depth.h"
#include "runtime/game.h"
#include "runtime/script.h"
#include "runtime/game_motion.h"

namespace {

// A field read from its file holds no party: the environment's player package stands in
// at the first arrival point, so that a saved field can be played again at once.
void run_from_editor(pf::Hwnd window, pf::DdSurface*, pf::DdSurface*, int, int) {
    game_place_env_player();
    game_run_test_play(window);
}

void after_play() {
    maded_setup_scroll();
    field_repaint();
}

void forget_path() {
    maded_set_path("");
    maded_set_dirty(1);
}

// The field editor, opened when it is not, holds the field a script runs on.
pf::Hwnd field_window_for_script() {
    maded_open();
    return field_get_editor_hwnd();
}

// A script's loadmap replaced the field: it is the file's as read, seen from its top-left.
void after_script_load() {
    maded_set_dirty(0);
    maded_setup_scroll();
    field_repaint();
}

}  // namespace

void maded_play_install() {
    ScriptHooks& s = scr_hooks();
    s.open_field_editor = field_window_for_script;
    s.field_loaded_pre_run = after_script_load;
    maded_hooks().run_test_play = run_from_editor;
    game_motion_install();
    GameHooks& g = game_hooks();
    g.editor_hide_tools = maded_hide_toolbox_for_play;
    g.editor_restore_tools = maded_restore_toolbox_after_play;
    g.editor_after_play = after_play;
    g.editor_forget_path = forget_path;
    g.editor_debug_points = maded_points_draw;
    g.editor_debug_char_boxes = maded_char_debug_boxes;
    depth_install_game_hooks();
}
