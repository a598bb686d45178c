#include "media/movie.h"

#include <memory>
#include <string>

#include "media/kbd.h"
#include "media/mouse.h"
#include "media/surf.h"
#include "platform/clock.h"
#include "platform/cp949.h"
#include "platform/dinput.h"
#include "platform/dsound.h"
#include "platform/movie.h"
#include "platform/restpl.h"
#include "platform/wnd.h"

namespace {

struct MovieRun {
    pf::Hwnd window = pf::kNoWindow;
    pf::DisplayRef display;
    pf::SurfaceRef target;   // pictures go here, in screen pixels
    pf::ClipperRef clipper;  // only for a display of our own
    std::unique_ptr<pf::SoundDevice> sound;
    std::unique_ptr<pf::MoviePlayer> player;
    bool active = false;   // messages go to the movie only while set
    bool started = false;  // Enter and Escape end the movie only while set
    bool closed = false;   // the movie loop ends once set
};

MovieRun run;
MovieHooks hooks;

// A WM_QUIT taken off the queue by one of our loops, to be posted again once the movie
// is over: the program's own end must reach its main loop.
struct QuitSeen {
    bool seen = false;
    int code = 0;
};

// Dispatches what waits without waiting; a WM_QUIT met stops it and is remembered.
void dispatch_waiting(QuitSeen& quit) {
    pf::Msg m;
    while (!quit.seen && pf::peek_message(&m, pf::PM_REMOVE)) {
        if (m.message == pf::WM_QUIT) {
            quit = QuitSeen{true, static_cast<int>(m.wparam)};
            return;
        }
        pf::translate_message(m);
        pf::dispatch_message(m);
    }
}

void repost_quit(const QuitSeen& quit) {
    if (quit.seen) pf::post_quit(quit.code);
}

// Enter or Escape held on the test play's keyboard (nothing without one).
bool enter_or_escape_held() {
    kbd_poll();
    return kbd_is_down(pf::SC_RETURN) || kbd_is_down(pf::SC_ESCAPE);
}

// The key or button that started the movie must not end it at once.
void wait_start_keys_released(QuitSeen& quit) {
    bool (*held)() = hooks.start_keys_held;
    if (!held) {
        mouse_wait_release();
        held = &enter_or_escape_held;
    }
    while (!quit.seen && held()) {
        dispatch_waiting(quit);
        pf::sleep_ms(kMoviePollMs);
    }
    dispatch_waiting(quit);
}

bool make_own_target(pf::Hwnd window) {
    run.display = surf_create_dd(window);
    if (!run.display) return false;
    run.target = surf_create_primary(run.display.get());
    if (!run.target) return false;
    run.clipper = surf_create_clipper(window, run.display.get(), run.target.get());
    return run.clipper != nullptr;
}

void release_target() {
    run.player.reset();
    run.clipper.reset();
    run.target.reset();
    run.display.reset();
    run.sound.reset();
}

pf::Rect screen_rect(pf::Hwnd window, pf::Rect client) {
    const pf::Point tl = pf::client_to_screen(window, {client.left, client.top});
    return pf::Rect{tl.x, tl.y, tl.x + client.width(), tl.y + client.height()};
}

void start_movie() {
    if (run.player) run.player->start();
}

// Runs the movie's message loop until the movie is closed or a WM_QUIT arrives.
void movie_loop(QuitSeen& quit) {
    while (!run.closed && !quit.seen) {
        pf::Msg m;
        if (pf::peek_message(&m, pf::PM_REMOVE)) {
            if (m.message == pf::WM_QUIT) {
                quit = QuitSeen{true, static_cast<int>(m.wparam)};
                break;
            }
            pf::translate_message(m);
            pf::dispatch_message(m);
            continue;
        }
        if (!run.player || run.player->poll()) {
            pf::send_message(run.window, WM_MOVIE_DONE, 0, 0);
            continue;
        }
        pf::sleep_ms(kMoviePollMs);
    }
}

// Both operations: natural is false for movie_play's fixed rectangle.
void play(pf::Hwnd window, const char* path, bool natural, std::int32_t x, std::int32_t y, MoviePlacedFn placed) {
    if (!path || !pf::is_window(window) || run.window != pf::kNoWindow) return;
    QuitSeen quit;
    wait_start_keys_released(quit);
    if (quit.seen) {
        repost_quit(quit);
        return;
    }
    const std::string file = pf::cp949_cut(path, kMoviePathMax);
    if (!movie_begin(window)) {
        movie_end();
        return;
    }
    const pf::WndProc previous = pf::set_window_proc(window, movie_wnd_proc);

    const pf::Rect dest = natural ? screen_rect(window, pf::Rect{x, y, x, y}) : screen_rect(window, kMovieRect);
    run.player = pf::movie_player_open(file, run.display, run.target, dest, run.sound.get());
    if (!run.player) {
        movie_end();
        pf::set_window_proc(window, previous);
        return;
    }
    if (natural && placed) {
        const pf::Rect r = run.player->dest();
        placed(x, y, r.width(), r.height());
    }
    pf::send_message(window, WM_MOVIE_START, 0, 0);
    run.started = true;

    movie_loop(quit);

    run.started = false;
    run.player.reset();
    movie_end();
    pf::set_window_proc(window, previous);
    dispatch_waiting(quit);
    repost_quit(quit);
}

}  // namespace

MovieHooks& movie_hooks() { return hooks; }

int movie_begin(pf::Hwnd window) {
    release_target();
    run = MovieRun{};
    run.window = window;
    const bool borrowed = hooks.target && hooks.target(window, &run.display, &run.target) && run.display && run.target;
    if (!borrowed && !make_own_target(window)) return 0;
    // A movie without a sound output plays silent.
    if (pf::snd_create_device(nullptr, &run.sound) != pf::SND_OK) run.sound.reset();
    run.active = true;
    return 1;
}

void movie_end() {
    release_target();
    run = MovieRun{};
}

void movie_close() {
    if (run.player) run.player->stop();
    run.player.reset();
    run.active = false;
    run.closed = true;
}

int movie_forward_event(pf::Hwnd window, std::uint32_t msg, pf::Wparam, pf::Lparam) {
    // The player takes no window events of its own: it has no visible controls, and
    // pictures and sound follow the clock. What ends a movie is handled by the procedure.
    (void)msg;
    return run.active && window == run.window ? 1 : 0;
}

pf::Lresult movie_wnd_proc(pf::Hwnd window, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp) {
    movie_forward_event(window, msg, wp, lp);
    const bool end_key = msg == pf::WM_KEYUP && (wp == pf::VK_RETURN || wp == pf::VK_ESCAPE) && run.started;
    if (end_key || msg == pf::WM_LBUTTONUP || msg == WM_MOVIE_DONE) movie_close();
    if (msg == WM_MOVIE_START || msg == WM_MOVIE_GO) start_movie();
    return pf::def_window_proc(window, msg, wp, lp);
}

int movie_is_active() { return run.active ? 1 : 0; }

void movie_play(pf::Hwnd window, const char* path) { play(window, path, false, 0, 0, nullptr); }

void movie_play_cb(pf::Hwnd window, const char* path, std::int32_t x, std::int32_t y, MoviePlacedFn placed) {
    play(window, path, true, x, y, placed);
}
