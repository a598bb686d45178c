// A look at the sound effect and pointer sprite registries on the sdl host: run in a
// project folder (the sample project), it fills maineff.eff and main_spr.dat with the
// project's sound and sprite, opens each dialog, and writes a screenshot of each while it
// is up: PREFIX-sounds.png and PREFIX-sprites.png (argv[1] is PREFIX, default
// "registry_shot"). It works on a copy of the folder, so the project's own files stay as
// they were, and answers its boxes itself. For people checking the dialogs' layout; needs
// a display (xvfb-run works).
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "apps/shot_folder.h"
#include "platform/dlg.h"
#include "platform/headless/responder.h"
#include "platform/host.h"
#include "platform/restpl.h"
#include "platform/sdl/sdl_host.h"
#include "platform/wnd.h"
#include "registry/sndreg_dlg.h"
#include "registry/sprreg_dlg.h"
#include "runtime/maineff.h"
#include "runtime/mainspr.h"
#include "shell/app_state.h"

namespace {

// The rows a designer of the sample would fill.
bool fill_files() {
    MainEffectNames sounds;
    for (int i : {kEffMenu, kEffMouseDown, kEffMouseUp, kEffLevelUp}) sounds[static_cast<std::size_t>(i)] = "sample\\step.wav";
    MainSprNames sprites;
    for (int i : {0, 2, 3, 10}) sprites[static_cast<std::size_t>(i)] = "sample\\walker.spr";
    return maineff_write_file(sounds) && mainspr_write_file(sprites);
}

// Opens a dialog with open, lets it draw a few frames, saves the screen to path and
// presses the dialog's cancel button.
bool shoot(pf::SdlHost* host, void (*open)(pf::Hwnd), pf::Hwnd (*window)(), int cancel, const std::string& path) {
    auto saved = std::make_shared<bool>(false);
    for (int i = 0; i < 4; ++i) host->queue_frame_step([] {});
    host->queue_frame_step([host, path, saved] { *saved = host->save_screenshot(path); });
    host->queue_frame_step([window, cancel] {
        if (const pf::Hwnd dlg = window()) pf::act_click_id(dlg, cancel);
    });
    open(pf::kNoWindow);
    std::printf("%s %s\n", *saved ? "wrote" : "could not write", path.c_str());
    return *saved;
}

}  // namespace

int main(int argc, char** argv) {
    ShotFolder folder;
    std::string error;
    if (!folder.enter(&error)) {
        std::fprintf(stderr, "registry_shot: %s\n", error.c_str());
        return 1;
    }
    const std::string prefix = folder.picture_path(argc > 1 ? argv[1] : "registry_shot");
    pf::responder_answer_everywhere(true);
    const ShotDeadline deadline(ShotDeadline::kDefaultSeconds, folder, "registry_shot");
    pf::SdlHostOptions o;
    o.width = 1024;
    o.height = 600;
    o.software = true;
    o.audio = false;
    o.title = "registry shot";
    pf::SdlHost* host = pf::sdl_host_install(o, &error);
    if (!host) {
        std::fprintf(stderr, "registry_shot: %s\n", error.c_str());
        return 1;
    }
    host->keep_frames(true);
    if (!pf::res_load_folder(QV_RESOURCE_DIR, &error)) {
        std::fprintf(stderr, "registry_shot: %s\n", error.c_str());
        return 1;
    }
    app_fill_start_folder();
    if (!fill_files()) {
        std::fprintf(stderr, "registry_shot: cannot write the registry files here\n");
        return 1;
    }
    bool ok = shoot(host, sndreg_open, sndreg_get_hwnd, kSndregCancelButton, prefix + "-sounds.png");
    ok = shoot(host, sprreg_open, sprreg_get_hwnd, kSprregCancelButton, prefix + "-sprites.png") && ok;
    pf::host_install_headless();
    return ok ? 0 : 1;
}
