// The desktop's side of the sdl host: every top-level window of the model is a borderless
// native window at the model's rectangle, showing its part of the canvas the frame was
// drawn in; menus, lists, tooltips and the host's own boxes that float above the windows
// get native popup windows of their own; the exclusive display is a full-screen window.
// The window manager moves (by the caption), sizes (by the frame), minimises, restores and
// focuses them; what it did comes back to the model as its own calls.
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/ddraw.h"
#include "platform/dinput.h"
#include "platform/msg.h"
#include "platform/sdl/sdl_internal.h"
#include "platform/sdl/sdlpix.h"
#include "platform/sdl/sdltext.h"
#include "platform/wnd.h"

namespace pf {

SdlNative::~SdlNative() {
    if (window) SDL_DestroyWindow(window);
}

namespace {

// Where the window manager may take hold of a window: the caption drags it, the frame
// sizes it; everything else is the program's.
SDL_HitTestResult hit_test(SDL_Window*, const SDL_Point* p, void* data) {
    const SdlNative* n = static_cast<const SdlNative*>(data);
    const SdlFrameParts& f = n->parts;
    const int w = n->rect.width();
    const int h = n->rect.height();
    if (f.frame > 0) {
        const int g = std::max(f.frame, 4);
        const bool l = p->x < g, r = p->x >= w - g, t = p->y < g, b = p->y >= h - g;
        if (t && l) return SDL_HITTEST_RESIZE_TOPLEFT;
        if (t && r) return SDL_HITTEST_RESIZE_TOPRIGHT;
        if (b && l) return SDL_HITTEST_RESIZE_BOTTOMLEFT;
        if (b && r) return SDL_HITTEST_RESIZE_BOTTOMRIGHT;
        if (t) return SDL_HITTEST_RESIZE_TOP;
        if (b) return SDL_HITTEST_RESIZE_BOTTOM;
        if (l) return SDL_HITTEST_RESIZE_LEFT;
        if (r) return SDL_HITTEST_RESIZE_RIGHT;
    }
    if (f.caption.contains(Point{p->x, p->y})) return SDL_HITTEST_DRAGGABLE;
    return SDL_HITTEST_NORMAL;
}

std::unique_ptr<SdlNative> make_native(const SdlHost::Impl& impl, const Rect& r, Uint32 flags, const std::string& title) {
    auto n = std::make_unique<SdlNative>();
    n->window = SDL_CreateWindow(sdltext_to_utf8(title).c_str(), impl.origin.x + r.left, impl.origin.y + r.top,
                                 std::max(1, r.width()), std::max(1, r.height()),
                                 flags | SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN);
    if (!n->window) return nullptr;
    n->id = SDL_GetWindowID(n->window);
    n->rect = r;
    n->title = title;
    return n;
}

// Puts a native window where the model has it (the window manager's own moves were
// written back to the model already, so they are no change here).
void place(const SdlHost::Impl& impl, SdlNative& n, const Rect& r) {
    if (n.rect == r) return;
    if (n.rect.left != r.left || n.rect.top != r.top) {
        SDL_SetWindowPosition(n.window, impl.origin.x + r.left, impl.origin.y + r.top);
    }
    if (n.rect.width() != r.width() || n.rect.height() != r.height()) {
        SDL_SetWindowSize(n.window, std::max(1, r.width()), std::max(1, r.height()));
    }
    n.rect = r;
    n.dirty = true;
}

// True when the window's surface already holds the canvas's pixels of its rectangle.
bool surface_matches(const SDL_Surface* canvas, const SDL_Surface* ws, const Rect& r) {
    if (ws->format->format != canvas->format->format || ws->w != r.width() || ws->h != r.height()) return false;
    if (r.left < 0 || r.top < 0 || r.right > canvas->w || r.bottom > canvas->h) return false;
    const std::size_t row = static_cast<std::size_t>(r.width()) * 4;
    for (int y = 0; y < r.height(); ++y) {
        const auto* a = static_cast<const unsigned char*>(canvas->pixels) +
                        static_cast<std::ptrdiff_t>(r.top + y) * canvas->pitch + static_cast<std::ptrdiff_t>(r.left) * 4;
        const auto* b = static_cast<const unsigned char*>(ws->pixels) + static_cast<std::ptrdiff_t>(y) * ws->pitch;
        if (std::memcmp(a, b, row) != 0) return false;
    }
    return true;
}

// Gives a native window its part of the canvas when it changed (or the desktop lost it).
void present(SdlHost::Impl& impl, SdlNative& n) {
    SDL_Surface* ws = SDL_GetWindowSurface(n.window);
    if (!ws) return;
    if (!n.dirty && surface_matches(impl.canvas, ws, n.rect)) return;
    SDL_FillRect(ws, nullptr, SDL_MapRGB(ws->format, 0x3A, 0x6E, 0xA5));
    SDL_Rect src{n.rect.left, n.rect.top, n.rect.width(), n.rect.height()};
    SDL_Rect dst{0, 0, n.rect.width(), n.rect.height()};
    SDL_BlitSurface(impl.canvas, &src, ws, &dst);
    SDL_UpdateWindowSurface(n.window);
    n.dirty = false;
}

// A window with a sizing frame can be sized by the window manager; any other keeps the
// size the program gives it (the window manager is told its least and most are that).
void sync_resizable(SdlNative& n) {
    const bool sizable = n.parts.frame > 0;
    if (n.resizable == sizable) return;
    n.resizable = sizable;
    if (sizable) SDL_SetWindowMinimumSize(n.window, kSizableMinWidth, kSizableMinHeight);
    SDL_SetWindowResizable(n.window, sizable ? SDL_TRUE : SDL_FALSE);
}

void sync_title(SdlNative& n, const std::string& title) {
    if (n.title == title) return;
    n.title = title;
    SDL_SetWindowTitle(n.window, sdltext_to_utf8(title).c_str());
}

SdlNative* native_of(SdlHost::Impl& impl, Hwnd h) {
    auto it = impl.natives.find(h);
    return it == impl.natives.end() ? nullptr : it->second.get();
}

// The native window of a visible top-level window, made when it has none yet. A window
// over the full-screen game is that window's transient: the window manager keeps it in
// the game's layer, above the game.
SdlNative* top_level_native(SdlHost::Impl& impl, Hwnd h, const Rect& r) {
    if (SdlNative* n = native_of(impl, h)) return n;
    const Hwnd owner = get_owner(h);
    const Uint32 flags = owner ? SDL_WINDOW_SKIP_TASKBAR : 0;
    std::unique_ptr<SdlNative> n = make_native(impl, r, flags, get_window_text(h));
    if (!n) return nullptr;
    n->hwnd = h;
    SDL_SetWindowHitTest(n->window, hit_test, n.get());
    if (sdl_over_game(impl, h) && impl.exclusive) {
        n->over_game = true;
        SDL_SetWindowModalFor(n->window, impl.exclusive->window);
    } else if (SdlNative* o = native_of(impl, get_top_level(owner))) {
        SDL_SetWindowModalFor(n->window, o->window);
    }
    SdlNative* raw = n.get();
    impl.natives[h] = std::move(n);
    return raw;
}

void sync_top_levels(SdlHost::Impl& impl) {
    const std::vector<Hwnd> tops = get_children(kNoWindow);  // topmost first
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        const Hwnd h = *it;
        if (!is_window_visible(h)) continue;
        if (impl.exclusive_shown && !sdl_over_game(impl, h)) {
            // Under the full-screen game: left as it is until the game goes.
            if (SdlNative* n = native_of(impl, h)) n->seen_frame = impl.frame;
            continue;
        }
        const bool iconic = is_iconic(h);
        SdlNative* existing = native_of(impl, h);
        const Rect r = iconic && existing ? existing->rect : get_window_rect(h);
        if (r.empty()) continue;
        SdlNative* n = top_level_native(impl, h, r);
        if (!n) continue;
        n->seen_frame = impl.frame;
        sync_title(*n, get_window_text(h));
        // Only a change of the model's state is passed on: a minimise or restore that the
        // desktop reported reaches the model one action later, and must not be undone
        // meanwhile from the model's older state.
        if (iconic != n->model_iconic) {
            n->model_iconic = iconic;
            if (iconic && n->shown && !n->minimised) {
                SDL_MinimizeWindow(n->window);
                n->minimised = true;
            } else if (!iconic && n->minimised) {
                SDL_RestoreWindow(n->window);
                n->minimised = false;
                n->dirty = true;
            }
        }
        if (iconic) continue;
        place(impl, *n, r);
        if (auto p = impl.frame_parts.find(h); p != impl.frame_parts.end()) n->parts = p->second;
        sync_resizable(*n);
        if (!n->shown) {
            SDL_ShowWindow(n->window);
            n->shown = true;
            n->dirty = true;
        }
        present(impl, *n);
    }
    for (auto it = impl.natives.begin(); it != impl.natives.end();) {
        if (it->second->seen_frame != impl.frame) {
            if (impl.synced_active == it->first) impl.synced_active = 0;
            it = impl.natives.erase(it);
        } else {
            ++it;
        }
    }
}

// The model's activation raises its window on the desktop (the desktop's focus already
// went to the window it activates itself).
// While the full-screen game is up, a window under it that the model activates (the game's
// own, when a box over it closes) gives the desktop's focus back to the game instead:
// raised, it would come up over the game.
bool raise_active(SdlHost::Impl& impl) {
    const Hwnd active = get_active_window();
    // The desktop moved the focus and the model has not heard of it yet: raising the
    // model's older choice now would take the focus back, and the two would trade it for
    // ever.
    if (impl.desktop_focus_pending > 0) return false;
    if (active == impl.synced_active) return false;
    SdlNative* n = impl.exclusive_shown && !sdl_over_game(impl, active) ? impl.exclusive.get() : native_of(impl, active);
    if (!n || !n->shown || n->minimised) return false;
    impl.synced_active = active;
    ++impl.raise_requests;
    SDL_RaiseWindow(n->window);
    return true;
}

// Root ImGui windows other than the model's top-level windows: menus, dropped lists,
// tooltips and the host's boxes.
bool is_floating(const ImGuiWindow* w) {
    if (!w->Active || w->Hidden || (w->Flags & ImGuiWindowFlags_ChildWindow) || w->RootWindow != w) return false;
    if (std::strncmp(w->Name, "##top", 5) == 0 || std::strcmp(w->Name, "Debug##Default") == 0) return false;
    return w->Size.x >= 1 && w->Size.y >= 1;
}

void sync_floating(SdlHost::Impl& impl, bool raise) {
    const Point screen = screen_size();
    for (ImGuiWindow* w : GImGui->Windows) {
        if (!is_floating(w)) continue;
        Rect r{static_cast<int>(std::floor(w->Pos.x)), static_cast<int>(std::floor(w->Pos.y)),
               static_cast<int>(std::ceil(w->Pos.x + w->Size.x)), static_cast<int>(std::ceil(w->Pos.y + w->Size.y))};
        r = Rect{std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, screen.x), std::min(r.bottom, screen.y)};
        if (r.empty()) continue;
        auto& slot = impl.floating[w->ID];
        if (!slot) {
            const Uint32 kind = (w->Flags & ImGuiWindowFlags_Tooltip) ? SDL_WINDOW_TOOLTIP : SDL_WINDOW_POPUP_MENU;
            slot = make_native(impl, r, kind | SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_ALWAYS_ON_TOP, std::string());
            if (!slot) continue;
        }
        SdlNative& n = *slot;
        n.seen_frame = impl.frame;
        place(impl, n, r);
        if (!n.shown) {
            SDL_ShowWindow(n.window);
            n.shown = true;
            n.dirty = true;
        } else if (raise) {
            // Mapped again, it stands above the window just raised. SDL_RaiseWindow would
            // also ask the desktop to activate it, and the desktop, which cannot focus such
            // a window, then hands the focus to another of the program's windows.
            SDL_HideWindow(n.window);
            SDL_ShowWindow(n.window);
            n.dirty = true;
        }
        present(impl, n);
    }
    for (auto it = impl.floating.begin(); it != impl.floating.end();) {
        it = it->second->seen_frame != impl.frame ? impl.floating.erase(it) : std::next(it);
    }
}

enum class RendererChoice { automatic, accelerated, software };

// QV_PLAY_RENDERER=accelerated or software chooses the full-screen game's renderer (to
// measure both); otherwise it is chosen by what the accelerated one turns out to be.
RendererChoice exclusive_renderer_choice() {
    const char* v = std::getenv("QV_PLAY_RENDERER");
    if (!v) return RendererChoice::automatic;
    if (std::strcmp(v, "accelerated") == 0) return RendererChoice::accelerated;
    if (std::strcmp(v, "software") == 0) return RendererChoice::software;
    return RendererChoice::automatic;
}

// Whether an "accelerated" renderer is OpenGL drawn by the processor (Mesa's llvmpipe,
// softpipe and the like, as on a machine without a graphics processor).
bool renders_in_software(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(r, &info) != 0 || !info.name) return false;
    if (std::strncmp(info.name, "opengl", 6) != 0) return (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    using GetString = const unsigned char* (*)(unsigned int);
    const auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!get_string) return false;
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = get_string(kGlRenderer);
    if (!name) return false;
    const std::string s(reinterpret_cast<const char*>(name));
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR", "lavapipe"})
        if (s.find(soft) != std::string::npos) return true;
    return false;
}

// True when OpenGL here can only draw on the processor, known without making a renderer:
// Mesa is told to draw in software, or the machine has no graphics device at all (no DRM
// node, no NVIDIA device), as a machine without a graphics processor.
bool plainly_without_graphics_processor() {
    if (const char* v = std::getenv("LIBGL_ALWAYS_SOFTWARE"); v && *v && std::strcmp(v, "0") != 0) return true;
    std::error_code ec;
    for (const char* device : {"/dev/nvidiactl", "/dev/nvidia0"})
        if (std::filesystem::exists(device, ec)) return false;
    for (std::filesystem::directory_iterator it("/dev/dri", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return false;
    }
    return true;
}

// The full-screen game's accelerated renderer, or null when the game is drawn on the
// processor. A graphics library that draws on the processor scales the picture on many
// threads, and scaling it ourselves costs a fraction of that: the processor path is taken
// there. Whether the accelerated one draws on the processor is told by the machine when it
// has no graphics device, or else asked of one accelerated renderer, once: making one
// costs about 100 ms, and later plays of the same run remember the answer.
SDL_Renderer* make_accelerated_renderer(SdlHost::Impl& impl, SDL_Window* window) {
    const RendererChoice choice = exclusive_renderer_choice();
    if (impl.software || choice == RendererChoice::software) return nullptr;
    if (choice == RendererChoice::automatic) {
        if (impl.accelerated_on_processor < 0 && plainly_without_graphics_processor()) impl.accelerated_on_processor = 1;
        if (impl.accelerated_on_processor == 1) return nullptr;
    }
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (r && choice == RendererChoice::automatic && impl.accelerated_on_processor < 0) {
        impl.accelerated_on_processor = renders_in_software(r) ? 1 : 0;
        if (impl.accelerated_on_processor == 1) {
            SDL_DestroyRenderer(r);
            r = nullptr;
        }
    }
    return r;
}

// Window surfaces our own scaler writes: 32-bit, red in the third byte, blue in the first.
bool direct_format(const SDL_Surface* s) {
    return s && s->format && (s->format->format == SDL_PIXELFORMAT_RGB888 || s->format->format == SDL_PIXELFORMAT_ARGB8888);
}

// Where the exclusive screen is drawn on the processor: straight into the window's surface
// when its layout is one our scaler writes, else through SDL's software renderer.
void choose_processor_path(SdlHost::Impl& impl, SDL_Window* window) {
    impl.exclusive_direct = direct_format(SDL_GetWindowSurface(window));
    if (!impl.exclusive_direct) impl.exclusive_renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// Fills the window surface around the fit rectangle black.
void fill_bars(SDL_Surface* ws, const Rect& fit) {
    const Uint32 black = SDL_MapRGB(ws->format, 0, 0, 0);
    const SDL_Rect bars[] = {{0, 0, ws->w, fit.top},
                             {0, fit.bottom, ws->w, ws->h - fit.bottom},
                             {0, fit.top, fit.left, fit.height()},
                             {fit.right, fit.top, ws->w - fit.right, fit.height()}};
    for (const SDL_Rect& b : bars)
        if (b.w > 0 && b.h > 0) SDL_FillRect(ws, &b, black);
}

// The exclusive screen scaled into the window's surface. A new frame is written over the
// fit rectangle alone and only that part is sent to the desktop; the black bars around it
// are filled when the surface is new or changed size, or the desktop lost the window's
// pixels (then the whole surface goes again).
void show_in_surface(SdlHost::Impl& impl) {
    SdlNative& n = *impl.exclusive;
    SDL_Surface* ws = SDL_GetWindowSurface(n.window);
    if (!direct_format(ws)) return;
    const bool whole = n.dirty || impl.exclusive_surface_filled != ws->pixels ||
                       impl.exclusive_surface_size != Point{ws->w, ws->h};
    if (!whole && impl.exclusive_serial == impl.exclusive_screen.serial) return;
    const Rect fit = sdlpix_fit(impl.exclusive_screen.width, impl.exclusive_screen.height, ws->w, ws->h);
    bool drawn = false;
    dd_exclusive_read([&](const DdScreenView& now) {
        if (!now.pixels || now.width != impl.exclusive_screen.width || now.height != impl.exclusive_screen.height) return;
        impl.scale_screen_into(ws, fit, now);
        impl.exclusive_serial = now.serial;
        drawn = true;
    });
    if (!drawn) return;
    impl.exclusive_fit = fit;
    impl.exclusive_size = Point{impl.exclusive_screen.width, impl.exclusive_screen.height};
    if (whole) {
        fill_bars(ws, fit);
        impl.exclusive_surface_filled = ws->pixels;
        impl.exclusive_surface_size = Point{ws->w, ws->h};
        SDL_UpdateWindowSurface(n.window);
    } else {
        const SDL_Rect r{fit.left, fit.top, fit.width(), fit.height()};
        SDL_UpdateWindowSurfaceRects(n.window, &r, 1);
    }
    n.dirty = false;
}

}  // namespace

SdlNative* SdlHost::Impl::native_by_id(std::uint32_t id) {
    for (auto& [h, n] : natives) {
        if (n->id == id) return n.get();
    }
    for (auto& [key, n] : floating) {
        if (n->id == id) return n.get();
    }
    if (exclusive && exclusive->id == id) return exclusive.get();
    return nullptr;
}

void sdl_sync_natives(SdlHost::Impl& impl) {
    sync_top_levels(impl);
    const bool raised = raise_active(impl);
    sync_floating(impl, raised);
}

Point sdl_screen_point(SdlHost::Impl& impl, std::uint32_t window_id, int x, int y) {
    const SdlNative* n = impl.native_by_id(window_id);
    if (!n || n == impl.exclusive.get()) return Point{x, y};
    return Point{n->rect.left + x, n->rect.top + y};
}

void sdl_native_window_event(SdlHost::Impl& impl, const SDL_WindowEvent& e) {
    SdlNative* n = impl.native_by_id(e.windowID);
    if (!n) return;
    n->dirty = true;
    // The program's active window looks active only while the desktop's focus is in one of
    // the program's windows (a focus that moves between them is lost and found at once).
    if (e.event == SDL_WINDOWEVENT_FOCUS_GAINED) impl.app_focused = true;
    if (e.event == SDL_WINDOWEVENT_FOCUS_LOST) impl.app_focused = false;
    const Hwnd h = n->hwnd;
    if (!h) return;
    SdlHost& host = *impl.host;
    switch (e.event) {
        case SDL_WINDOWEVENT_MOVED: {
            if (n->minimised) break;
            const Rect r{e.data1 - impl.origin.x, e.data2 - impl.origin.y, e.data1 - impl.origin.x + n->rect.width(),
                         e.data2 - impl.origin.y + n->rect.height()};
            if (r == n->rect) break;
            n->rect = r;
            host.post_action([h, r] {
                if (is_window(h)) move_window(h, r.left, r.top, r.width(), r.height());
            });
            break;
        }
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            if (n->minimised || (e.data1 == n->rect.width() && e.data2 == n->rect.height())) break;
            const Rect r{n->rect.left, n->rect.top, n->rect.left + e.data1, n->rect.top + e.data2};
            n->rect = r;
            host.post_action([h, r] {
                if (is_window(h)) move_window(h, r.left, r.top, r.width(), r.height());
            });
            break;
        }
        case SDL_WINDOWEVENT_MINIMIZED:
            n->minimised = true;
            host.post_action([h] {
                if (is_window(h) && !is_iconic(h)) show_window(h, SW_MINIMIZE);
            });
            break;
        case SDL_WINDOWEVENT_RESTORED:
            if (!n->minimised) break;
            n->minimised = false;
            host.post_action([h] {
                if (is_window(h) && is_iconic(h)) show_window(h, SW_RESTORE);
            });
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            // The desktop focused the window: the model activates it, or, while a modal
            // box disables it, the box comes forward instead.
            impl.synced_active = h;
            ++impl.desktop_focus_pending;
            host.post_action([h, &impl] {
                --impl.desktop_focus_pending;
                if (!is_window(h)) return;
                if (is_window_enabled(h)) {
                    if (get_active_window() != h) set_active_window(h);
                    impl.synced_active = get_active_window();
                } else {
                    impl.synced_active = 0;
                }
            });
            break;
        case SDL_WINDOWEVENT_CLOSE:
            host.post_action([h, &impl] {
                if (!is_window(h)) return;
                if (!sdl_file_box_close(impl, h)) post_message(h, WM_CLOSE, 0, 0);
            });
            break;
        default:
            break;
    }
}

void sdl_show_exclusive(SdlHost::Impl& impl) {
    if (!impl.exclusive_shown) {
        if (impl.exclusive_texture) SDL_DestroyTexture(impl.exclusive_texture);
        if (impl.exclusive_renderer) SDL_DestroyRenderer(impl.exclusive_renderer);
        impl.exclusive_texture = nullptr;
        impl.exclusive_renderer = nullptr;
        impl.exclusive_direct = false;
        impl.exclusive_surface_filled = nullptr;
        if (impl.exclusive) {
            // Back on the desktop: the windows show their pixels again, the active one in
            // front; one that came over the game is made anew, a transient of its owner.
            std::erase_if(impl.natives, [](const auto& e) { return e.second->over_game; });
            impl.exclusive.reset();
            for (auto& [h, n] : impl.natives) n->dirty = true;
            impl.synced_active = 0;
        }
        impl.exclusive_serial = 0;
        return;
    }
    const DdScreenView& frame = impl.exclusive_screen;
    if (!impl.exclusive) {
        // Made at the size the desktop will give it, so that the first frame is placed as
        // the later ones are (a window made at the picture's size is shown once before the
        // desktop sizes it to the whole screen).
        SDL_Rect b{impl.origin.x, impl.origin.y, frame.width, frame.height};
        const int display = impl.window ? SDL_GetWindowDisplayIndex(impl.window) : 0;
        if (SDL_GetDisplayBounds(std::max(display, 0), &b) != 0) b = SDL_Rect{impl.origin.x, impl.origin.y, frame.width, frame.height};
        const Rect r{b.x - impl.origin.x, b.y - impl.origin.y, b.x - impl.origin.x + b.w, b.y - impl.origin.y + b.h};
        // Under X the window carries the full-screen state from the start; elsewhere SDL
        // switches it.
        const char* driver = SDL_GetCurrentVideoDriver();
        const bool under_x = driver && std::strcmp(driver, "x11") == 0;
        impl.exclusive = make_native(impl, r, under_x ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP,
                                     get_window_text(get_active_window()));
        if (!impl.exclusive) return;
        const bool state_given = under_x && sdl_x11_full_screen_when_shown(impl.exclusive->window);
        impl.exclusive_renderer = make_accelerated_renderer(impl, impl.exclusive->window);
        if (!impl.exclusive_renderer) choose_processor_path(impl, impl.exclusive->window);
        SDL_ShowWindow(impl.exclusive->window);
        impl.exclusive->shown = true;
        if (under_x && !state_given) SDL_SetWindowFullscreen(impl.exclusive->window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        SDL_RaiseWindow(impl.exclusive->window);
        impl.exclusive_serial = 0;
    }
    if (impl.exclusive_direct) {
        show_in_surface(impl);
        return;
    }
    SDL_Renderer* r = impl.exclusive_renderer;
    if (!r) return;
    int tw = 0;
    int th = 0;
    if (impl.exclusive_texture) SDL_QueryTexture(impl.exclusive_texture, nullptr, nullptr, &tw, &th);
    if (!impl.exclusive_texture || tw != frame.width || th != frame.height) {
        if (impl.exclusive_texture) SDL_DestroyTexture(impl.exclusive_texture);
        impl.exclusive_texture =
            SDL_CreateTexture(r, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, frame.width, frame.height);
        if (!impl.exclusive_texture) return;
        SDL_SetTextureScaleMode(impl.exclusive_texture, SDL_ScaleModeLinear);
        impl.exclusive_serial = 0;
    }
    if (impl.exclusive_serial == frame.serial && !impl.exclusive->dirty) return;
    if (impl.exclusive_serial != frame.serial) {
        // Straight from the screen into the texture: no copy of the picture in between.
        bool uploaded = false;
        dd_exclusive_read([&impl, &uploaded](const DdScreenView& now) {
            if (!now.pixels || now.width != impl.exclusive_screen.width || now.height != impl.exclusive_screen.height) return;
            uploaded = impl.upload_screen(impl.exclusive_texture, now);
            if (uploaded) impl.exclusive_serial = now.serial;
        });
        if (!uploaded) return;
    }
    int ow = 0;
    int oh = 0;
    SDL_GetRendererOutputSize(r, &ow, &oh);
    const Rect fit = sdlpix_fit(frame.width, frame.height, ow, oh);
    impl.exclusive_fit = fit;
    impl.exclusive_size = Point{frame.width, frame.height};
    const SDL_Rect dst{fit.left, fit.top, fit.width(), fit.height()};
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0xFF);
    SDL_RenderClear(r);
    SDL_RenderCopy(r, impl.exclusive_texture, nullptr, &dst);
    SDL_RenderPresent(r);
    impl.exclusive->dirty = false;
}

Rect SdlHost::native_rect(Hwnd window) const {
    auto it = impl_->natives.find(window);
    if (it == impl_->natives.end()) return Rect{};
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    SDL_GetWindowPosition(it->second->window, &x, &y);
    SDL_GetWindowSize(it->second->window, &w, &h);
    x -= impl_->origin.x;
    y -= impl_->origin.y;
    return Rect{x, y, x + w, y + h};
}

std::uint32_t SdlHost::native_window_id(Hwnd window) const {
    auto it = impl_->natives.find(window);
    return it == impl_->natives.end() ? 0 : it->second->id;
}

std::uint32_t SdlHost::exclusive_window_id() const { return impl_->exclusive ? impl_->exclusive->id : 0; }

std::vector<std::uint32_t> SdlHost::exclusive_window_pixels(Point* size) const {
    *size = Point{};
    if (!impl_->exclusive) return {};
    int w = 0;
    int h = 0;
    std::vector<std::uint32_t> out;
    if (impl_->exclusive_direct) {
        const SDL_Surface* ws = SDL_GetWindowSurface(impl_->exclusive->window);
        if (!direct_format(ws)) return {};
        w = ws->w;
        h = ws->h;
        out.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        for (int y = 0; y < h; ++y)
            std::memcpy(out.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w),
                        static_cast<const unsigned char*>(ws->pixels) + static_cast<std::ptrdiff_t>(y) * ws->pitch,
                        static_cast<std::size_t>(w) * 4);
    } else {
        SDL_Renderer* r = impl_->exclusive_renderer;
        if (!r || SDL_GetRendererOutputSize(r, &w, &h) != 0) return {};
        out.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGB888, out.data(), w * 4) != 0) return {};
    }
    for (std::uint32_t& p : out) p &= 0xFFFFFF;
    *size = Point{w, h};
    return out;
}

bool SdlHost::native_minimised(Hwnd window) const {
    auto it = impl_->natives.find(window);
    return it != impl_->natives.end() && it->second->minimised;
}

int SdlHost::raise_requests() const { return impl_->raise_requests; }

int SdlHost::floating_count() const { return static_cast<int>(impl_->floating.size()); }

void sdl_destroy_natives(SdlHost::Impl& impl) {
    impl.exclusive_shown = false;
    sdl_show_exclusive(impl);
    impl.floating.clear();
    impl.natives.clear();
}

}  // namespace pf
