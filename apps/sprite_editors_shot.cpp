#include "apps/sprite_editors_shot.h"

// Only the sdl host takes screenshots.
#ifdef QV_HAVE_SDL_HOST

#include <cstring>

#include "apps/shot_run.h"
#include "assetedit/bsped.h"
#include "assetedit/sprmk.h"
#include "assetedit/ssp.h"
#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/wnd.h"
#include "shell/app.h"
#include "shell/app_dispatch.h"
#include "shell/edu.h"

namespace {

constexpr const char* kPicture = "sample\\walker.bmp";
constexpr const char* kComposed = "sample\\flame.spr";

ShotRun state;

void place_beside(pf::Hwnd picture, pf::Hwnd dialog) {
    if (picture) pf::move_window(picture, 0, 90, 330, 420);
    if (dialog) {
        const pf::Rect r = pf::get_window_rect(dialog);
        pf::move_window(dialog, 334, 90, r.width(), r.height());
    }
}

// Cuts a band of the loaded sample picture; false when nothing was cut.
bool cut_ssp(int target, std::array<std::int32_t, 4> band) {
    ssp_set_target(target);
    ssp_pic.band = band;
    return ssp_cut_picture() == 1;
}

void fill_selected_sprite() {
    place_beside(ssp_get_hwnd(), ssp_get_dialog());
    const bool ok = ssp_set_picture(kPicture) && cut_ssp(0, {0, 0, 31, 47}) && cut_ssp(1, {64, 0, 95, 47});
    if (!ok) ++state.failures;
    edu_send_paint(ssp_get_hwnd());
    edu_send_paint(ssp_get_dialog());
}

// Two walking poses as the composer's frames, saved as the sample's composed sprite.
void fill_composer() {
    if (const pf::Hwnd w = sprmk_get_hwnd()) pf::move_window(w, 0, 90, 220, 300);
    if (const pf::Hwnd d = sprmk_get_dialog())
        pf::move_window(d, 224, 90, pf::get_window_rect(d).width(), pf::get_window_rect(d).height());
    bool ok = sprmk_set_picture(kPicture) == 1;
    for (int i = 0; ok && i < 2; ++i) {
        sprmk_ed.current = i;
        ok = sprmk_cut_band({32 * i, 0, 32 * i + 31, 47}) == 1;
    }
    sprmk_ed.fps = 8;
    ok = ok && sprmk_write(kComposed) == 1;
    if (ok) std::strcpy(sprmk_ed.path, kComposed);
    if (!ok) ++state.failures;
    edu_send_paint(sprmk_get_dialog());
}

void fill_black_sprite() {
    BlackSprite& b = bsped_ed.sprite;
    b.sounds[0] = "sample\\step.wav";
    b.frames[0] = 1;
    b.full_screen = 1;
    if (b.sprite != kComposed) ++state.failures;
    bsped_show();
    if (const pf::Hwnd d = bsped_get_hwnd())
        pf::move_window(d, 40, 120, pf::get_window_rect(d).width(), pf::get_window_rect(d).height());
}

void step(pf::Hwnd, std::uint32_t, std::uintptr_t id, std::uint32_t) {
    ShotRun& s = state;
    s.sdl->draw_frame();
    switch (++s.ticks) {
        case 2:
            ShotRun::open_from_strip(kCmdSelectedSprite);
            break;
        case 6: fill_selected_sprite(); break;
        case 10:
            s.save(s.path, "selected sprite editor");
            if (const pf::Hwnd d = ssp_get_dialog()) pf::act_click_id(d, kSspOk);
            pf::post_message(main_window, pf::WM_COMMAND, kCmdBlackSprite, 0);
            break;
        case 14:
            if (const pf::Hwnd d = bsped_get_hwnd()) pf::post_message(d, pf::WM_COMMAND, kBspedCompose, 0);
            break;
        case 18: fill_composer(); break;
        case 22:
            s.save(s.with_suffix("-composer"), "sprite composer");
            if (const pf::Hwnd d = sprmk_get_dialog()) pf::act_click_id(d, kSprmkOk);
            break;
        case 26: fill_black_sprite(); break;
        case 30:
            s.save(s.with_suffix("-bsp"), "black sprite editor");
            if (const pf::Hwnd d = bsped_get_hwnd()) pf::act_click_id(d, kBspedCancel);
            s.finish(id);
            break;
        default: break;
    }
}

}  // namespace

void arm_sprite_editors_shot(pf::SdlHost* sdl, const std::string& path) {
    state.start(sdl, path, 0x510C, step);
}

int sprite_editors_shot_saved() { return state.saved; }

#endif  // QV_HAVE_SDL_HOST
