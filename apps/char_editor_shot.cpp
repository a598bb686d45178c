#include "apps/char_editor_shot.h"

// Only the sdl host takes screenshots.
#ifdef QV_HAVE_SDL_HOST

#include "apps/shot_run.h"
#include "assetedit/chared.h"
#include "assetedit/ckw.h"
#include "assetedit/sif.h"
#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/wnd.h"
#include "shell/app.h"
#include "shell/app_dispatch.h"

namespace {

ShotRun state;

void place(pf::Hwnd w, int x, int y) {
    if (!w) {
        ++state.failures;
        return;
    }
    pf::move_window(w, x, y, pf::get_window_rect(w).width(), pf::get_window_rect(w).height());
}

// Presses a button of the dialog through its own message queue, so that a page it opens
// runs its modal loop there and not inside this step.
void press(pf::Hwnd d, int id) {
    if (!d) ++state.failures;
    else pf::post_message(d, pf::WM_COMMAND, static_cast<pf::Wparam>(id), 0);
}

void step(pf::Hwnd, std::uint32_t, std::uintptr_t id, std::uint32_t) {
    ShotRun& s = state;
    s.sdl->draw_frame();
    const pf::Hwnd d = chared_get_dialog();
    switch (++s.ticks) {
        case 2:
            ShotRun::open_from_strip(kCmdCharEditor);
            break;
        case 6:
            place(d, 10, 100);
            if (d && !pf::act_type(pf::get_dlg_item(d, kCharedNameField), "hero")) ++s.failures;
            press(d, kCharedStats);
            break;
        case 10: place(sif_get_hwnd(), 440, 100); break;
        case 13:
            s.save(s.with_suffix("-stats"), "character stat page");
            if (const pf::Hwnd p = sif_get_hwnd()) pf::send_message(p, pf::WM_CLOSE, 0, 0);
            press(d, kCharedKeywords);
            break;
        case 17: place(ckw_get_hwnd(), 150, 130); break;
        case 20:
            s.save(s.path, "character keyword page");
            if (const pf::Hwnd p = ckw_get_hwnd()) pf::send_message(p, pf::WM_CLOSE, 0, 0);
            if (d) pf::post_message(d, pf::WM_CLOSE, 0, 0);
            break;
        case 23:
            s.finish(id);
            break;
        default: break;
    }
}

}  // namespace

void arm_char_editor_shot(pf::SdlHost* sdl, const std::string& path) {
    state.start(sdl, path, 0x510E, step);
}

int char_editor_shot_saved() { return state.saved; }

#endif  // QV_HAVE_SDL_HOST
