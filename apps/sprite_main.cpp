// The sprite tool's program entry: picks the host (the sdl host, or the headless one with
// --headless or when no screen can be had) and runs the tool with the five numbers of its
// command line.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/host.h"
#include "spritetool/st_install.h"
#include "spritetool/st_main.h"
#ifdef QV_HAVE_SDL_HOST
#include "platform/sdl/sdl_host.h"
#endif

namespace {

#ifdef QV_HAVE_SDL_HOST
bool sdl_quit_requested() {
    const pf::SdlHost* h = pf::sdl_host();
    return h && h->quit_requested();
}
#endif

}  // namespace

int main(int argc, char** argv) {
    bool headless = false;
    bool timing = false;
    std::vector<const char*> args;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && std::strcmp(argv[i], "--headless") == 0) {
            headless = true;
            continue;
        }
        if (i > 0 && std::strcmp(argv[i], "--timing") == 0) {
            timing = true;
            continue;
        }
        args.push_back(argv[i]);
    }
#ifdef QV_HAVE_SDL_HOST
    if (!headless) {
        pf::SdlHostOptions o;
        o.title = ST_MAIN_TITLE;
        o.timing = timing;
        std::string error;
        if (pf::sdl_host_install(o, &error)) {
            st_quit_requested = &sdl_quit_requested;
        } else {
            std::fprintf(stderr, "sprite: no screen (%s); running headless\n", error.c_str());
            headless = true;
        }
    }
#else
    headless = true;
#endif
    if (headless) pf::host_install_headless();
    st_install_tool_hooks();
    return st_winmain(static_cast<int>(args.size()), args.data());
}
