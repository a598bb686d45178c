// Seams from the sprite tool's program (main window and editor dialog) to the tool's
// picture readers, open boxes, layer drawing and sound. Each entry starts on a plain
// default built from the media library, so the program works before the tool's own
// versions are filled in (st_hooks() is a table anyone may fill once at start-up).
#pragma once
#include <string>

#include "platform/ddraw.h"
#include "platform/types.h"

struct StFrame;

struct StHooks {
    // The picture open box: 1 with the chosen full path in path (500 bytes) and its folder
    // in folder (260 bytes), 0 when cancelled. Default: the plain open box for
    // PCX, BMP and .16i files.
    int (*image_open_box)(pf::Hwnd owner, char* path, char* folder) = nullptr;
    // The sprite file open box, as image_open_box for "*.spr" files.
    int (*spr_open_box)(pf::Hwnd owner, char* path, char* folder) = nullptr;
    // A picture file as a new 565 surface, or null. Default: BMP files through the media
    // library.
    pf::SurfaceRef (*load_image)(pf::DdDisplay* dd, const char* path) = nullptr;
    // Draws the base (overlay 0) or overlay (1) picture of a frame into the 640 x 480
    // work surface with its effect. Default: a plain colour-keyed copy, cut to the area.
    void (*draw_layer)(pf::DdSurface* dest, const StFrame& frame, int overlay) = nullptr;
    // The WAV box: 1 with the chosen path (500 bytes), 0 when cancelled. Default: the
    // plain open box for "*.wav" starting in folder.
    int (*wav_box)(pf::Hwnd owner, char* path, const char* folder) = nullptr;
    // Starts sound for the editor (listener and range in work-area pixels); 1/0. Default:
    // the media library's snd_start.
    int (*snd_start)(pf::Hwnd window, int x, int y, int near_range, int far_range) = nullptr;
    // Stops it. Default: snd_stop.
    void (*snd_stop)() = nullptr;
    // Builds the effect tables once at start-up. Default: nothing.
    void (*init_effect_tables)() = nullptr;
};

// The table in force (defaults filled in on first use).
StHooks& st_hooks();
