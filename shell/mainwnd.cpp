#include "shell/mainwnd.h"

#include "platform/wnd.h"
#include "shell/app_state.h"
#include "shell/childwnd.h"

pf::Haccel main_accel = 0;

namespace {
pf::Point kept_screen{};
}

MainwndHooks& mainwnd_hooks() {
    static MainwndHooks hooks;
    return hooks;
}

pf::Point mainwnd_screen_size() { return kept_screen; }

pf::Hwnd mainwnd_create(pf::WndProc proc, int menu_id, const char* title) {
    kept_screen = pf::screen_size();
    app_fill_start_folder();
    main_accel = pf::load_accelerators(kMainAccelId);
    const pf::Rect strip{0, 0, kept_screen.x, kMainStripHeight};
    childwnd_set_main_strip_rect(strip);
    const MainwndHooks& h = mainwnd_hooks();
    if (h.app_load_open_editors) h.app_load_open_editors();
    if (h.maineff_reset) h.maineff_reset();
    if (h.maineff_load) h.maineff_load();
    return childwnd_create(proc, menu_id, title, pf::WS_CAPTION | pf::WS_SYSMENU | pf::WS_MINIMIZEBOX, 0, 0,
                           strip.width(), strip.height());
}
