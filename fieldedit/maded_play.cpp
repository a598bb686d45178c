#include "fieldedit/maded_play.h"

#include "fieldedit/maded.h"
#include "fieldedit/maded_hooks.h"
#include "runtime/game.h"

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

}  // namespace

void maded_play_install() {
    maded_hooks().run_test_play = run_from_editor;
    GameHooks& g = game_hooks();
    g.editor_hide_tools = maded_hide_toolbox_for_play;
    g.editor_restore_tools = maded_restore_toolbox_after_play;
    g.editor_after_play = after_play;
    g.editor_forget_path = forget_path;
}
