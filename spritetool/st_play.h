// Lining the frames of the open sprite up against the current one, centring pictures in
// the 640 x 480 work area, and playing the sprite back. Everything works on st_sprite
// (st_frame.h) and on one picture layer, the base or the overlay picture.
#pragma once
#include <cstdint>
#include <functional>

#include "spritetool/st_frame.h"

constexpr int ST_ANCHORS = 13;

// Which picture of a frame an operation moves.
enum class StLayerSel { base, overlay };

// The rectangle of the chosen layer of a frame.
pf::Rect& st_layer_rect(StFrame& f, StLayerSel layer);

// Moves every collision and hit box of the frame by (dx, dy) pixels.
void st_frame_shift_boxes(StFrame& f, int dx, int dy);

// The new left and top (work-area pixels) that anchor (0..12) gives a rectangle r lined up
// against the current rectangle c; r unchanged for an anchor outside 0..12.
pf::Point st_anchor_origin(int anchor, const pf::Rect& c, const pf::Rect& r);

// Lines every used frame's layer up against the current frame's by the anchor, keeping
// sizes; with the base layer the boxes follow, with the overlay they stay. Nothing when
// the current slot holds no frame or the anchor is outside 0..12. 1 when aligned, else 0.
int st_align_frames(int anchor, StLayerSel layer);

// Centres the layer in the work area (left 320 - width / 2, top 240 - height / 2): every
// used frame with all_frames, else the current one when it is used. Boxes follow the base
// layer. The number of frames moved.
int st_centre_in_area(StLayerSel layer, bool all_frames);

// Milliseconds of one playback tick: 1000 / speed, 0 for a speed of 0 or below.
int st_play_interval(std::int32_t speed);

// Where playback is: the frame shown, the ticks it has left and the direction of a
// ping-pong turn (+1 forward, -1 backward).
struct StPlayCursor {
    int index = 0;
    int ticks_left = 1;
    int direction = 1;
};

// The frame after index in a sprite of count frames: anim_type 0 loops, 1 turns at both
// ends (0, 1, 2, 1, 0, ...); any other type, or count < 2, stays on 0. direction in/out.
int st_play_next_index(int index, int& direction, int count, std::int32_t anim_type);

// The cursor at the start: frame 0 with its repeat (at least 1).
StPlayCursor st_play_begin();

// One tick: counts the frame's ticks down and steps to the next frame (taking its repeat,
// at least 1) when they run out. True when the frame shown changed.
bool st_play_tick(StPlayCursor& c, int count, std::int32_t anim_type);

// Registers the sound of every used frame with a sound name (sound_slot; -1 when it does
// not load).
void st_play_register_sounds();
// Forgets every frame's sound_slot and frees all registered sounds.
void st_play_release_sounds();

// What the playback loop asks of the editor.
struct StPlayIo {
    std::function<void(int frame)> show;  // compose and present this frame
    std::function<bool()> stop_requested;  // true once the person asked to stop
};

// True while st_play_run runs.
bool st_play_is_playing();

// Plays the sprite from frame 0 until io.stop_requested, then makes the frame that was
// current current again. Nothing when count is 0. Waits between ticks pump the windows'
// non-input messages (input is dropped, a left-button press also stops). The number of
// ticks shown.
int st_play_run(int count, const StPlayIo& io);
