// The authoring program: the sdl host for people (`--headless` selects the headless one),
// the resource templates, then the entry. `--shot FILE` saves the screen as a PNG once
// the main strip stands and ends the program (for tests and people checking the look).
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/host.h"
#include "platform/restpl.h"
#include "platform/wnd.h"
#include "shell/app.h"
#ifdef QV_HAVE_SDL_HOST
#include "platform/sdl/sdl_host.h"
#endif

#ifndef QV_RESOURCE_DIR
#define QV_RESOURCE_DIR "resources"
#endif

namespace {

struct Options {
    bool headless = false;
    std::string shot;
    int width = 0;
    int height = 0;
};

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--headless") == 0) o.headless = true;
        else if (std::strcmp(argv[i], "--shot") == 0 && i + 1 < argc) o.shot = argv[++i];
        else if (std::strcmp(argv[i], "--size") == 0 && i + 2 < argc) {
            o.width = std::atoi(argv[++i]);
            o.height = std::atoi(argv[++i]);
        }
    }
    return o;
}

#ifdef QV_HAVE_SDL_HOST
// Once the main loop runs, draws a few frames, saves the screen and closes the program.
void arm_screenshot(pf::SdlHost* sdl, const std::string& path) {
    sdl->keep_frames(true);
    struct Shot {
        pf::SdlHost* sdl;
        std::string path;
        int frames = 0;
    };
    static Shot shot{sdl, path};
    pf::set_timer(main_window, 0x5107, 50, [](pf::Hwnd, std::uint32_t, std::uintptr_t id, std::uint32_t) {
        shot.sdl->draw_frame();
        if (++shot.frames < 4) return;
        pf::kill_timer(main_window, id);
        const bool saved = shot.sdl->save_screenshot(shot.path);
        std::fprintf(stderr, "editor: screenshot %s %s\n", shot.path.c_str(), saved ? "saved" : "failed");
        pf::post_quit(saved ? 0 : 3);
    });
}
#endif

}  // namespace

int main(int argc, char** argv) {
    const Options o = parse(argc, argv);
    bool headless = o.headless;
#ifdef QV_HAVE_SDL_HOST
    pf::SdlHost* sdl = nullptr;
    if (!headless) {
        pf::SdlHostOptions so;
        so.title = kMainTitle;
        if (o.width > 0 && o.height > 0) {
            so.width = o.width;
            so.height = o.height;
        }
        so.software = !o.shot.empty();
        so.audio = o.shot.empty();
        std::string error;
        sdl = pf::sdl_host_install(so, &error);
        if (!sdl) {
            std::fprintf(stderr, "editor: no screen (%s); running headless\n", error.c_str());
            headless = true;
        }
    }
#else
    headless = true;
#endif
    if (headless) pf::host_install_headless();
    std::string error;
    if (!pf::res_load_folder(QV_RESOURCE_DIR, &error)) {
        std::fprintf(stderr, "editor: %s\n", error.c_str());
        return 1;
    }
    int code = 0;
    if (!app_enter(0, pf::SW_SHOWNORMAL, &code)) return code;
#ifdef QV_HAVE_SDL_HOST
    if (sdl && !o.shot.empty()) arm_screenshot(sdl, o.shot);
#endif
    return app_message_loop();
}
