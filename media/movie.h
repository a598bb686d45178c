// The movie window: plays a movie file inside a window (the game window during a test
// play) and returns when it has ended: at its end, on Enter or Escape once it has
// started, or on a left-button release. The window's procedure is replaced for the
// length of the movie and put back afterwards.
#pragma once
#include <cstdint>

#include "platform/ddraw.h"
#include "platform/msg.h"
#include "platform/types.h"

// Private messages of the movie window.
inline constexpr std::uint32_t WM_MOVIE_DONE = 2024;   // the movie has played to its end
inline constexpr std::uint32_t WM_MOVIE_START = 2025;  // start the movie
inline constexpr std::uint32_t WM_MOVIE_GO = 2026;     // set it going (same as start)

// Where movie_play puts the movie, in the window's client pixels.
inline constexpr pf::Rect kMovieRect{0, 53, 640, 53 + 374};
// Longest movie path kept, in bytes.
inline constexpr int kMoviePathMax = 251;
// Pause between two looks at a movie when no message waits, in milliseconds.
inline constexpr std::uint32_t kMoviePollMs = 10;

// Told once before the movie starts where it lies: left, top, width and height in the
// window's client pixels.
using MoviePlacedFn = void (*)(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height);

// What the movie window needs from others, filled by their owners.
struct MovieHooks {
    // True while the left mouse button, Enter or Escape is held. Null: the test play's
    // mouse is waited for (mouse_wait_release) and then its keyboard's Enter and Escape.
    bool (*start_keys_held)() = nullptr;
    // The display and the surface (in screen pixels) that pictures go to, for a window
    // whose screen is held by someone else (the test play's full-screen primary); false
    // or null: the movie makes a display of its own with a primary clipped to the window.
    bool (*target)(pf::Hwnd window, pf::DisplayRef* display, pf::SurfaceRef* surface) = nullptr;
};
// The hooks in force (never null).
MovieHooks& movie_hooks();

// Plays the movie at path (CP949 stored path) in the window scaled into kMovieRect and
// returns when it has ended; at once when the file is missing or no movie.
void movie_play(pf::Hwnd window, const char* path);
// The same at the movie's natural size with its top-left at (x, y) of the client area;
// placed (when not null) is called once before the movie starts.
void movie_play_cb(pf::Hwnd window, const char* path, std::int32_t x, std::int32_t y, MoviePlacedFn placed);

// The pieces of a movie run, for the window procedure and for tests.
// Makes the movie's drawing target for the window and marks the movie active: 1, or 0
// when no target can be had.
int movie_begin(pf::Hwnd window);
// Lets the drawing target go and clears the active flag.
void movie_end();
// Ends the movie: disposes of it, clears the active flag and ends the movie loop.
void movie_close();
// Hands a window message to the playing movie while it is active; 1 when it took it.
int movie_forward_event(pf::Hwnd window, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp);
// The window procedure during a movie: ends it on Enter or Escape released after the
// start, on a left-button release and on WM_MOVIE_DONE; starts it on WM_MOVIE_START and
// WM_MOVIE_GO; everything then goes to the default procedure.
pf::Lresult movie_wnd_proc(pf::Hwnd window, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp);
// 1 while a movie is active (between movie_begin and its close or end).
int movie_is_active();
