// The desktop's full-screen state asked for directly under X, for a window not yet shown.
// SDL's own switch to full screen waits for the window manager to move and size the window
// (up to 100 ms, and the whole time when the window already covers the screen or no window
// manager runs); a window that carries the state when it is mapped is shown full screen by
// the window manager at once, and covers the screen by its own size without one.
#include "platform/sdl/sdl_internal.h"

#include <SDL_syswm.h>

namespace pf {

bool sdl_x11_full_screen_when_shown(SDL_Window* window) {
#if defined(QV_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    Display* display = info.info.x11.display;
    const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
    const Atom full_screen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
    if (state == None || full_screen == None) return false;
    XChangeProperty(display, info.info.x11.window, state, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&full_screen), 1);
    XFlush(display);
    return true;
#else
    (void)window;
    return false;
#endif
}

}  // namespace pf
