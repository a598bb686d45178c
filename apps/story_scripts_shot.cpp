#include "apps/story_scripts_shot.h"

// Only the sdl host takes screenshots.
#ifdef QV_HAVE_SDL_HOST

#include "apps/shot_run.h"
#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/wnd.h"
#include "shell/app.h"
#include "shell/app_dispatch.h"
#include "shell/edu.h"
#include "storyedit/jbped.h"
#include "storyedit/scred.h"

namespace {

ShotRun state;

void fill_script() {
    const pf::Hwnd d = scred_get_hwnd();
    if (!d) {
        ++state.failures;
        return;
    }
    pf::move_window(d, 20, 100, pf::get_window_rect(d).width(), pf::get_window_rect(d).height());
    const char* lines[] = {"loadmap field2.mad 100 100", "loadchar hero\\hero.chp", "setchar hero\\hero.chp 120 200 down",
                           "RUN", "번쩍 2", "대화 talk\\guard.vtt"};
    int row = 0;
    for (const char* l : lines) pf::act_type(pf::get_dlg_item(d, kScredFirstEdit + 2 * row++), l);
    pf::act_pick(pf::get_dlg_item(d, kScredKeywords), 5);
}

void fill_composer() {
    const pf::Hwnd d = jbped_is_open();
    if (!d) {
        ++state.failures;
        return;
    }
    pf::move_window(d, 20, 100, pf::get_window_rect(d).width(), pf::get_window_rect(d).height());
    if (!jbped_read("battle\\meadow.jbp")) ++state.failures;
    if (jbped_ed.place_sprite >= 0) pf::act_click_id(d, kJbpedShowChars);  // the sample's mkb.spr
    edu_send_paint(d);
}

void step(pf::Hwnd, std::uint32_t, std::uintptr_t id, std::uint32_t) {
    ShotRun& s = state;
    s.sdl->draw_frame();
    switch (++s.ticks) {
        case 2:
            ShotRun::open_from_strip(kCmdScriptEditor);
            break;
        case 6: fill_script(); break;
        case 9:
            s.save(s.with_suffix("-script"), "script editor");
            if (const pf::Hwnd d = scred_get_hwnd()) pf::act_click_id(d, kScredOk);
            pf::post_message(main_window, pf::WM_COMMAND, kCmdBattleBack, 0);
            break;
        case 13: fill_composer(); break;
        case 17:
            s.save(s.path, "battle background composer");
            if (const pf::Hwnd d = jbped_is_open()) pf::act_click_id(d, kJbpedOk);
            s.finish(id);
            break;
        default: break;
    }
}

}  // namespace

void arm_story_scripts_shot(pf::SdlHost* sdl, const std::string& path) {
    state.start(sdl, path, 0x510E, step);
}

int story_scripts_shot_saved() { return state.saved; }

#endif  // QV_HAVE_SDL_HOST
