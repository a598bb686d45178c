#include "apps/story_menus_shot.h"

// Only the sdl host takes screenshots.
#ifdef QV_HAVE_SDL_HOST

#include "apps/shot_run.h"
#include "gameui/gmn.h"
#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/file.h"
#include "platform/wnd.h"
#include "shell/app.h"
#include "shell/app_dispatch.h"
#include "shell/edu.h"
#include "storyedit/gmenued.h"
#include "storyedit/menued.h"

namespace {

ShotRun state;

// The editor shows the project's own game menu; a project without one gets an example
// (written in the run's copy of the folder).
void write_game_menu() {
    if (pf::file_exists(kGmnPath)) return;
    GmenuFiles f;
    const char* sprites[] = {"gmenu\\status.ssp", "gmenu\\files.ssp", "gmenu\\option.ssp",
                             "gmenu\\quit.ssp",   "gmenu\\end.ssp",   "gmenu\\goon.ssp"};
    for (int k = 0; k < GMN_SPRITES; ++k) f.sprites[static_cast<std::size_t>(k)] = sprites[k];
    f.menus = {"gmenu\\status.mnu", "gmenu\\files.mnu", "gmenu\\option.mnu"};
    if (!pf::file_is_folder("GMENU")) pf::file_create_folder("GMENU");
    if (!gmn_write(kGmnPath, f)) ++state.failures;
}

// A selection page drawn in code: three menu items on colour 0, with a box dragged
// loosely around each (the boxes shrink to the items).
void fill_selection_page() {
    const pf::Hwnd d = menued_get_hwnd();
    if (!d) {
        ++state.failures;
        return;
    }
    pf::move_window(d, 0, 90, pf::get_window_rect(d).width(), pf::get_window_rect(d).height());
    pf::act_click_id(d, kMenuedFf);
    MenuPage& p = menued_ed.book.pages[1];
    p.pixels.assign(static_cast<std::size_t>(MEN_W) * MEN_H, 0);
    for (int item = 0; item < 3; ++item)
        for (int y = 120 + item * 90; y < 180 + item * 90; ++y)
            for (int x = 220; x < 420; ++x)
                p.pixels[static_cast<std::size_t>(y) * MEN_W + x] =
                    static_cast<std::uint16_t>(((x - 220) / 7 << 11) | ((y - 120 - item * 90) << 5) | (10 + item * 8));
    p.used = 1;
    for (int item = 0; item < 3; ++item)
        if (menued_add_box({200, 100 + item * 90}, {440, 190 + item * 90}) < 0) ++state.failures;
    edu_send_paint(d);
}

void step(pf::Hwnd, std::uint32_t, std::uintptr_t id, std::uint32_t) {
    ShotRun& s = state;
    s.sdl->draw_frame();
    switch (++s.ticks) {
        case 2:
            write_game_menu();
            ShotRun::open_from_strip(kCmdGameMenuEditor);
            break;
        case 6:
            if (const pf::Hwnd d = gmenued_get_hwnd())
                pf::move_window(d, 40, 120, pf::get_window_rect(d).width(), pf::get_window_rect(d).height());
            break;
        case 9:
            s.save(s.with_suffix("-gmenu"), "game menu editor");
            if (const pf::Hwnd d = gmenued_get_hwnd()) pf::act_click_id(d, kGmenuedOk);
            pf::post_message(main_window, pf::WM_COMMAND, kCmdMainMenuEditor, 0);
            break;
        case 13: fill_selection_page(); break;
        case 17:
            s.save(s.path, "menu editor");
            if (const pf::Hwnd d = menued_get_hwnd()) pf::act_click_id(d, kMenuedOk);
            s.finish(id);
            break;
        default: break;
    }
}

}  // namespace

void arm_story_menus_shot(pf::SdlHost* sdl, const std::string& path) {
    state.start(sdl, path, 0x510D, step);
}

int story_menus_shot_saved() { return state.saved; }

#endif  // QV_HAVE_SDL_HOST
