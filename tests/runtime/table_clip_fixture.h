// Clips put straight into the clip table for the character tests: frames of 20 x 40
// pixels with the foot at the character's position.
#pragma once
#include <memory>

#include "runtime/chr.h"
#include "runtime/clip.h"

namespace cliptest {

// Clip record index with the step (dx, dy) per frame, 100 ms a frame.
inline AnimClip& put_table_clip(int index, int dx, int dy, int frames = 1, int end_mode = kChrEndRepeat,
                                int link = -1) {
    AnimClip& c = clip_table[index];
    c.used = 1;
    c.step_x = dx;
    c.step_y = dy;
    c.frame_count = frames;
    c.end_mode = end_mode;
    c.link = link;
    c.frame_delay = 100;
    for (int i = 0; i < frames; ++i) {
        c.frames[i] = std::make_unique<ClipFrame>();
        c.frames[i]->x = -10;
        c.frames[i]->y = -40;
        c.frames[i]->w = 20;
        c.frames[i]->h = 40;
    }
    return c;
}

}  // namespace cliptest
