// The sprite tool's sound: the media library's effects started at the exclusive level with
// the tool's own 100 ms stream timer, the master volume, the preview stop and the WAV box
// with its listen preview.
#pragma once
#include <cstdint>

#include "platform/types.h"

inline constexpr std::uint32_t ST_STREAM_PERIOD_MS = 100;  // the stream timer's period
inline constexpr std::uint32_t ST_STREAM_RESOLUTION_MS = 50;
inline constexpr int ST_WAVBOX_TEMPLATE = 127;
inline constexpr int ST_WAVBOX_LISTEN = 1049;  // the template's check box "미리듣기"

// Starts sound for the window with the listener point and the near and far distances
// (pixels) at the exclusive level, with the tool's stream timer in place of the library's.
// 1, or 0 when no sound device could be had.
int st_snd_start(pf::Hwnd window, std::int32_t listener_x, std::int32_t listener_y, std::int32_t near_distance,
                 std::int32_t far_distance);
// Stops the stream timer and every sound, and lets the device go.
void st_snd_stop();
// Sets the master volume, clamped to 0..100, on the preview channels and every voice.
void st_snd_set_volume(std::int32_t volume);
// Stops and releases preview channel 0 while the device exists.
void st_snd_preview_stop();

// The stream timer: a resolution of 50 ms and a periodic 100 ms timer. 1 when made, 0
// when the resolution was refused or no timer could be had.
int st_music_timer_start();
// Starts the timer and, only when it runs, closes the stream records and sets the stream
// volume to 100; no message on failure.
void st_music_init();
// Kills the timer, gives the resolution back, waits while a refill runs, then closes
// every stream.
void st_music_shutdown();
// One tick of the timer: a stream at its end is stopped, any other refilled.
void st_music_timer_proc();
// 1 while stream 0..9 plays.
int st_stream_playing(int stream);
// Stops stream 0..9.
void st_stream_stop(int stream);
// 1 while the stream timer runs.
int st_music_timer_running();

// Runs the WAV box over owner: path_buf holds 500 bytes; start_folder (null: the working
// folder) is the working folder again afterwards and the first remembered folder. While
// the check box is ticked, selecting a .WAV file plays it once. 1 with the chosen path,
// 0 on Cancel, or for a null path_buf after "filename==NULL" ("filebox error").
int st_wavbox_open(pf::Hwnd owner, char* path_buf, const char* start_folder, std::uintptr_t instance,
                   int template_id);
// The box's hook.
std::intptr_t st_wavbox_hook_proc(pf::Hwnd hook, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp);
