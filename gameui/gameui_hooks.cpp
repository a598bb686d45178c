#include "gameui/gameui_hooks.h"

#include "gameui/gmenu.h"
#include "gameui/gmenu_status.h"
#include "gameui/itemwnd.h"
#include "gameui/gstore.h"
#include "gameui/jselect.h"
#include "gameui/mbox.h"
#include "gameui/msglog.h"
#include "gameui/option.h"
#include "gameui/panel.h"
#include "gameui/status.h"
#include "gameui/save.h"
#include "gameui/savescr.h"
#include "gameui/textin.h"
#include "platform/clock.h"
#include "media/mouse.h"
#include "runtime/ability.h"
#include "runtime/fmotion.h"
#include "runtime/maineff.h"
#include "runtime/game.h"
#include "runtime/fchar_equip.h"
#include "runtime/inv.h"
#include "runtime/inv_use.h"
#include "runtime/present.h"
#include "runtime/store.h"
#include "runtime/talk.h"

namespace {

// The main menu from the game loop's menu key: its open time is a pause of the play, and
// the panel button held when it opened is let go.
std::int32_t run_main_menu(pf::DdDisplay* dd, pf::DdSurface* primary, pf::DdSurface* back, std::int32_t width,
                           std::int32_t height, std::int32_t cx, std::int32_t cy) {
    const std::uint32_t start = pf::tick_count();
    const std::int32_t r = gmenu_run(dd, primary, back, width, height, cx, cy);
    *panel_pause_total_ptr() += pf::tick_count() - start;
    panel_release_button();
    return r;
}

}  // namespace

void gameui_install_hooks() {
    store_hooks().run_screen = gstore_run_screen;
    store_hooks().dim_screen = gmenu_dim_screen;
    store_hooks().mbox_store = mbox_store;
    talk_hooks().mbox_hospital = mbox_hospital;
    talk_hooks().mbox_inn = mbox_inn;
    talk_hooks().jselect_arm = jselect_arm;
    present_hooks().jselect_run = jselect_run;
    present_hooks().inv_lift_curse_by_name = inv_lift_curse_by_name;
    inv_hooks().msglog_add = [](const char* text, std::uint32_t colour) { msglog_add(text, colour); };
    game_hooks().msglog_draw = msglog_draw;
    game_hooks().msglog_free = msglog_free;
    game_hooks().option_load_byu = option_load_byu;
    game_hooks().option_save_byu = option_save_byu;
    game_hooks().option_load_config = option_load_config;
    game_hooks().option_save_config = option_save_config;
    game_hooks().game_wndproc = textin_wndproc;
    // The V and T keys of the game window: the debug view and the animation timing.
    game_hooks().debug_view_on = textin_view_flag;
    fmotion_hooks().timing_on = textin_timing_flag;
    // An item's change counts the status screen's numbers up again; the mouse's reset lets
    // go of the panel's pressed button, and a left button up arms the next click's sound.
    ability_hooks().status_gauges_reset = status_count_again;
    mouse_hooks.panel_release_button = panel_release_button;
    mouse_hooks.maineff_arm_click = maineff_arm_click;
    game_hooks().textin_show_help = textin_show_help;
    game_hooks().panel_load = panel_load;
    game_hooks().panel_unload = panel_unload;
    game_hooks().panel_frame = panel_frame;
    // The status screen, its item windows and the slot it has chosen.
    panel_hooks().open_status = gmenu_open_status;
    fchar_equip_hooks().itemwnd_rebuild = itemwnd_rebuild;
    inv_use_hooks().status_get_equip_slot = status_get_equip_slot;
    game_hooks().panel_open_menu = panel_open_menu;
    game_hooks().gmenu_run = run_main_menu;
    panel_hooks().open_exit = gmenu_open_exit;
    panel_hooks().open_option = gmenu_open_option;
    gmenu_hooks().status_screen_run = status_screen_run;
    game_hooks().panel_rebuild_party = panel_rebuild_party;
    game_hooks().panel_reset_pause_total = panel_reset_pause_total;
    game_hooks().save_apply_pending_load = save_apply_pending_load;
    panel_hooks().open_saveload = save_screen_open;
    gmenu_hooks().save_screen_run = save_screen_run;
    gmenu_hooks().save_load_pending = save_load_pending;
    gmenu_hooks().save_clear_pending = save_clear_pending;
}
