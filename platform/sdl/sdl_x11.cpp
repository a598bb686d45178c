// What the sdl host asks of the X server itself, beside SDL.
#include "platform/sdl/sdl_internal.h"

#include <SDL_syswm.h>

#include <string_view>

namespace pf {

// The desktop's full-screen state asked for directly under X, for a window not yet shown.
// SDL's own switch to full screen waits for the window manager to move and size the window
// (up to 100 ms, and the whole time when the window already covers the screen or no window
// manager runs); a window that carries the state when it is mapped is shown full screen by
// the window manager at once, and covers the screen by its own size without one.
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

// The server's own events come as SDL_SYSWMEVENT before SDL reads them: a press SDL drops
// (it still counts the button as held) shows there, and every button's true place.
bool sdl_x11_watch_server_events() {
#if defined(QV_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::string_view(driver) != "x11") return false;
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    return true;
#else
    return false;
#endif
}

bool sdl_x11_button_event(const SDL_SysWMmsg* msg, SdlServerButton* out) {
#if defined(QV_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
    if (!msg || msg->subsystem != SDL_SYSWM_X11) return false;
    const XEvent& e = msg->msg.x11.event;
    if (e.type != ButtonPress && e.type != ButtonRelease) return false;
    // The server's buttons 1 to 3 are SDL's left, middle and right; 4 and 5 are the wheel.
    if (e.xbutton.button < 1 || e.xbutton.button > 3) return false;
    out->button = static_cast<int>(e.xbutton.button);
    out->pressed = e.type == ButtonPress;
    out->desktop = Point{e.xbutton.x_root, e.xbutton.y_root};
    return true;
#else
    (void)msg;
    (void)out;
    return false;
#endif
}

}  // namespace pf
