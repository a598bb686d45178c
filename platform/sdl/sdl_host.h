// The sdl host: the platform model on a real desktop. The model's screen is the desktop's
// usable area; each of its top-level windows is a borderless native window at the
// model's rectangle, whose frame, caption, menu bar and controls the host draws through
// Dear ImGui (client stores and surfaces as textures) into a canvas of the whole screen;
// the window manager moves, sizes, minimises and focuses them. Exclusive full-screen mode
// shows the 640 x 480 primary alone in a full-screen window, scaled with its aspect kept.
// Mouse, keyboard and text input become model calls; the audio callback pulls the layer's
// mix.
//
// The host never calls into a window procedure while it draws: what a person does during
// an ImGui frame is queued and delivered after the frame ends, because a procedure may run
// a modal loop that pumps and draws again.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/sdl/sdlime.h"
#include "platform/types.h"

struct SDL_KeyboardEvent;
struct SDL_MouseButtonEvent;

namespace pf {

// The exit code of a program whose display went away.
constexpr int kDisplayLostExitCode = 3;

struct SdlHostOptions {
    int width = 0;           // the screen of the model, pixels (0: the desktop's usable area)
    int height = 0;
    std::string title;       // CP949 caption of the SDL window
    bool hidden = false;     // no window on the desktop (tests under a real display)
    bool software = false;   // the full-screen game drawn on the processor, never by an accelerated renderer
    bool audio = true;       // open the sound card and play the mix
    bool timing = false;     // print once, on standard error, when the first frame was shown
};

class SdlHost : public Host {
public:
    // Starts SDL, the window, the renderer and ImGui. Null (with *error set) when SDL has
    // no usable video driver or the window cannot be made.
    static std::unique_ptr<SdlHost> create(const SdlHostOptions& options, std::string* error = nullptr);
    ~SdlHost() override;
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    bool is_headless() const override { return false; }
    // Typed characters come from SDL's text input and the keys' control characters.
    bool types_characters() const override { return true; }
    // Polls SDL's events, draws a frame when one is due (every 15 ms of real time while
    // the person is busy or test play shows, every 40 ms otherwise, or at once after
    // draw_next_frame), then delivers what the person did.
    void pump() override;
    // 10 ms while the person is busy or something moves, longer when all is still.
    unsigned wait_slice_ms() const override;
    // Plays a short tone through the layer's mixer when the host has a sound card.
    void beep(std::uint32_t kind) override;

    // Makes the next pump draw whatever the time since the last frame.
    void draw_next_frame() { force_draw_ = true; }
    // Draws one frame now (events are not polled) and delivers the actions of it.
    void draw_frame();
    // Keeps a copy of every drawn frame for frame_pixel and save_screenshot (tests).
    void keep_frames(bool on);
    // The colour of a pixel of the last kept frame (screen pixels), 0 outside it or when
    // no frame was kept.
    ColorRef frame_pixel(int x, int y) const;
    // Writes the last kept frame as a PNG; false when none was kept or the write failed.
    bool save_screenshot(const std::string& path) const;
    // Delivers a press and release of the key (a DirectInput scan code) as the desktop
    // delivers a person's: through the next poll, so the host's own boxes see it as well
    // as the model. False for a scan code no key gives.
    bool queue_key_press(std::uint8_t scan_code);
    // The size of the canvas the frames are drawn in: the model's screen, in pixels.
    Point output_size() const;
    // Layout metrics of what the host draws, in pixels: the pitch of a menu's lines and
    // the height of a one-line field or button row of the host's own boxes.
    int menu_line_height() const;
    int field_height() const;
    // SDL's id of the host's hidden window: events a test pushes with it carry screen
    // coordinates.
    std::uint32_t sdl_window_id() const;
    // The native window of a model window on the desktop: its rectangle in model screen
    // pixels (empty when the window has none), and SDL's id for it (0 when none).
    Rect native_rect(Hwnd window) const;
    std::uint32_t native_window_id(Hwnd window) const;
    // SDL's id of the full-screen window that shows the exclusive screen, 0 while none is up.
    std::uint32_t exclusive_window_id() const;
    // The full-screen window's pixels as last shown (0xRRGGBB, rows of the window's width,
    // top to bottom; its size in *size), for tests on the software host; empty while no
    // full-screen window is up.
    std::vector<std::uint32_t> exclusive_window_pixels(Point* size) const;
    // True while the host holds a model window's native window minimised on the desktop.
    bool native_minimised(Hwnd window) const;
    // How often the host asked the desktop to raise (and focus) one of the model's windows.
    int raise_requests() const;
    // How many floating native windows (menus, lists, tooltips, host boxes) are up.
    int floating_count() const;
    // True once the person closed the SDL window (the programs then close their main window).
    bool quit_requested() const { return quit_requested_; }
    // How many times the person asked to close the screen (the host's own boxes end then).
    std::uint64_t quit_count() const { return quit_count_; }
    // Names the program's main window: closing the screen (the SDL window's close box, or
    // the signal a desktop sends at log-out) closes it. Without one, or once it is gone, the
    // oldest visible top-level window without owner is closed.
    void set_main_window(Hwnd window) { main_window_ = window; }

    // Runs step at the start of the next frames, one step a frame, in order (tests use it
    // to act while a modal box of the host runs its own loop).
    void queue_frame_step(std::function<void()> step) { frame_steps_.push_back(std::move(step)); }
    // Queues something to run after the current frame, on the interface thread.
    void post_action(std::function<void()> action);
    // Frames drawn so far.
    std::uint64_t frames_drawn() const { return frames_drawn_; }
    // The SDL_SystemCursor the last frame showed for the model's pointer shape, -1 while
    // the arrow leaves the pointer to the host's own drawing.
    int pointer_shown() const;
    // Texture uploads made so far (the exclusive screen costs one a new frame).
    std::uint64_t texture_uploads() const { return texture_uploads_; }

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    SdlHost();
    void poll_events();
    // Draws a frame; with only_if_changed, a frame that would look like the last one is
    // not drawn out (the desktop keeps its pixels).
    void render_frame(bool only_if_changed);
    // One ImGui frame of the model, up to Render; characters noted since the atlas was
    // built join it first.
    void build_imgui_frame();
    void deliver_actions();
    void sync_screen_size();
    void place_input_method_window();
    void route_key(const SDL_KeyboardEvent& e);
    void route_mouse_button(const SDL_MouseButtonEvent& e);
    void route_ime(const ImeEvent& ev);

    std::unique_ptr<Impl> impl_;
    std::deque<std::function<void()>> actions_;
    std::deque<std::function<void()>> frame_steps_;
    bool drawing_ = false;
    bool force_draw_ = true;
    bool keep_frames_ = false;
    bool quit_requested_ = false;
    std::uint64_t quit_count_ = 0;
    Hwnd main_window_ = kNoWindow;
    std::uint64_t last_draw_ms_ = 0;
    std::uint64_t last_input_ms_ = 0;
    std::uint64_t last_change_ms_ = 0;  // when a frame last showed something new
    bool signal_seen_ = false;
    bool timing_ = false;
    bool timing_printed_ = false;
    std::uint64_t frames_drawn_ = 0;
    std::uint64_t texture_uploads_ = 0;
    std::vector<std::uint32_t> kept_frame_;  // ARGB8888
    int kept_w_ = 0;
    int kept_h_ = 0;
};

// Starts the sdl host and installs it as the current host; null (headless host left in
// place, *error set) when it cannot start.
SdlHost* sdl_host_install(const SdlHostOptions& options, std::string* error = nullptr);

// The installed sdl host, or null when the current host is another one.
SdlHost* sdl_host();

}  // namespace pf
