// Seams from the sprite tool's program (main window and editor dialog) to the tool's
// picture readers, open boxes, layer drawing and sound. Each entry starts on the tool's
// own function (st_image, st_preview, st_fx, st_snd); a caller may replace one, as the
// screenshot program replaces the picture box with a scripted choice.
#pragma once
#include <string>

#include "platform/ddraw.h"
#include "platform/types.h"

struct StFrame;

struct StHooks {
    // The picture open box: 1 with the chosen full path in path (500 bytes) and its folder
    // in folder (260 bytes), 0 when cancelled. Default: st_image_open_box.
    int (*image_open_box)(pf::Hwnd owner, char* path, char* folder) = nullptr;
    // The sprite file open box, as image_open_box. Default: st_spr_open_box.
    int (*spr_open_box)(pf::Hwnd owner, char* path, char* folder) = nullptr;
    // A picture file (PCX, BMP, .16i) as a new 565 surface, or null. Default: st_load_image.
    pf::SurfaceRef (*load_image)(pf::DdDisplay* dd, const char* path) = nullptr;
    // Draws the base (overlay 0) or overlay (1) picture of a frame into the 640 x 480
    // work surface with its effect, cut to the area. Default: st_draw_layer.
    void (*draw_layer)(pf::DdSurface* dest, const StFrame& frame, int overlay) = nullptr;
    // The WAV box starting in folder: 1 with the chosen path (500 bytes), 0 when
    // cancelled. Default: st_wavbox_open with template 127.
    int (*wav_box)(pf::Hwnd owner, char* path, const char* folder) = nullptr;
    // Starts sound for the editor (listener and range in work-area pixels); 1/0. Default:
    // st_snd_start.
    int (*snd_start)(pf::Hwnd window, int x, int y, int near_range, int far_range) = nullptr;
    // Stops it. Default: st_snd_stop.
    void (*snd_stop)() = nullptr;
    // Builds the effect tables once at start-up. Default: st_init_effect_tables.
    void (*init_effect_tables)() = nullptr;
};

// The table in force (the defaults filled in on first use).
StHooks& st_hooks();
// The table filled with the tool's own readers, boxes, effects and sound (st_hooks()'s start).
StHooks st_tool_hooks();
