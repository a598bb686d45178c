#include "apps/story_pictures_shot.h"

// Only the sdl host takes screenshots.
#ifdef QV_HAVE_SDL_HOST

#include "apps/shot_run.h"
#include "assetedit/chared.h"
#include "media/surf.h"
#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/wnd.h"
#include "shell/app.h"
#include "shell/app_dispatch.h"
#include "storyedit/tboxed.h"
#include "storyedit/timed.h"

namespace {

ShotRun state;
constexpr const char* kSheet = "sample\\walker.bmp";
constexpr int kWaitSteps = 40;  // 2 s for a window to come up
int waited = 0;

void place(pf::Hwnd w, int x, int y, int width = 0, int height = 0) {
    if (!w) {
        ++state.failures;
        return;
    }
    const pf::Rect r = pf::get_window_rect(w);
    pf::move_window(w, x, y, width ? width : r.width(), height ? height : r.height());
}

// Presses a button of the dialog through its own message queue, so that a window it opens
// runs its modal loop there and not inside this step.
void press(pf::Hwnd d, int id) {
    if (!d) ++state.failures;
    else pf::post_message(d, pf::WM_COMMAND, static_cast<pf::Wparam>(id), 0);
}

// Holds the steps at this one until the window stands (or the wait runs out); true when
// it stands.
bool stands(pf::Hwnd w) {
    if (w) {
        waited = 0;
        return true;
    }
    if (++waited < kWaitSteps) --state.ticks;
    else ++state.failures;
    return false;
}

// A new box, as a cut of a 600 x 240 panel gives it (a light frame round a dark fill, the
// fill its transparent colour), in the first box the sample leaves free.
void cut_new_box() {
    int box = 1;
    while (box < kTboxCount && tboxed.boxes[static_cast<std::size_t>(box)].used) ++box;
    if (box == kTboxCount || !tboxed.dd) {
        ++state.failures;
        return;
    }
    pf::act_click_id(tboxed.dialog, tboxed_number_id(box));
    constexpr int kW = 600, kH = 240;
    const std::uint16_t frame = 0xCE5C, fill = 0x1109;
    pf::SurfaceRef panel = surf_create_cleared(tboxed.dd.get(), kW, kH);
    if (SurfLock lock(panel.get()); lock.ok())
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                lock.view().row(y)[x] = x < 4 || y < 4 || x >= kW - 4 || y >= kH - 4 ? frame : fill;
    if (tbox_set_picture(tbox_get_hwnd(), panel.get(), kW, kH) != 1) ++state.failures;
    tboxed.boxes[static_cast<std::size_t>(box)].key = fill;
    tboxed_set_level(90);
}

void step(pf::Hwnd, std::uint32_t, std::uintptr_t id, std::uint32_t) {
    ShotRun& s = state;
    s.sdl->draw_frame();
    switch (++s.ticks) {
        case 2: ShotRun::open_from_strip(kCmdTalkBox); break;
        case 3:
            if (!stands(tboxed.dialog)) break;
            place(tbox_get_hwnd(), 4, 60, 420, 520);
            place(tboxed.dialog, 430, 60);
            if (tbox_load_bmp(kSheet) != 1) ++s.failures;
            cut_new_box();
            break;
        case 8:
            s.save(s.with_suffix("-tbox"), "talk box editor");
            press(tboxed.dialog, kTboxedOk);
            break;
        case 10: pf::post_message(main_window, pf::WM_COMMAND, kCmdCharEditor, 0); break;
        case 11:
            if (!stands(chared_get_dialog())) break;
            // The character's pages open once it has a name.
            if (!pf::act_type(pf::get_dlg_item(chared_get_dialog(), kCharedNameField), "hero")) ++s.failures;
            press(chared_get_dialog(), kCharedTalkPictures);
            break;
        case 12:
            if (!stands(timed.dialog)) break;
            place(tim_get_hwnd(), 4, 60, 360, 520);
            place(timed.dialog, 370, 60);
            if (tim_load_bmp(kSheet) != 1 || tim_cut(0, 0, 31, 47) != 1) ++s.failures;
            break;
        case 17:
            s.save(s.with_suffix("-tim"), "talk picture editor");
            if (const pf::Hwnd w = tim_get_hwnd()) pf::post_message(w, pf::WM_CLOSE, 0, 0);
            break;
        case 20:
            if (const pf::Hwnd d = chared_get_dialog()) pf::post_message(d, pf::WM_CLOSE, 0, 0);
            break;
        case 23: s.finish(id); break;
        default: break;
    }
}

}  // namespace

void arm_story_pictures_shot(pf::SdlHost* sdl, const std::string& path) {
    state.start(sdl, path, 0x5151, step);
}

int story_pictures_shot_saved() { return state.saved; }

#endif  // QV_HAVE_SDL_HOST
