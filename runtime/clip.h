// The runtime's animation clips: clip_table holds 1000 clips read from .CHR files
// (runtime/chr.h), each frame's picture cut into surfaces of CHR_BAND_ROWS rows so that
// the depth drawing places every band by itself. A clip belongs to the character type
// that loaded it (its keyword or motion-match list) and is freed with that type.
//
// A clip's index 0..999 is its identity everywhere; -1 means no clip.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ddraw.h"
#include "runtime/chr.h"

constexpr int CLIP_TABLE_SIZE = 1000;
// Links followed from one clip at most; a longer chain ends with link -1.
constexpr int CLIP_MAX_CHAIN = 64;
// Bytes of a clip's name with its terminator.
constexpr int CLIP_NAME_SIZE = 50;
// Fastest and slowest step per frame a clip keeps, pixels.
constexpr int CLIP_MAX_STEP = 15;

// One frame of a clip; owned by its clip.
struct ClipFrame {
    std::int32_t x = 0, y = 0;  // top-left corner relative to the character's position
    std::int32_t w = 0, h = 0;  // pixels (h at most CHR_MAX_HEIGHT)
    std::int32_t sound = -1;    // SoundSlot of the frame's sound, -1 none (only while loaded)
    std::array<std::int32_t, 4> box{};  // as stored; the runtime reads nothing from it
    std::string sound_file;     // WAV path as stored; empty when the frame has none
    std::int32_t band_count = 0;  // ceil(h / 16)
    // Band 0 holds the bottom 16 rows, band 1 the 16 above, ...; the topmost band holds
    // h mod 16 rows when h is not a multiple of 16. Each is w wide, keyed with 0.
    std::array<pf::SurfaceRef, CHR_MAX_BANDS> bands{};
};

// One record of clip_table.
struct AnimClip {
    std::int32_t used = 0;
    char name[CLIP_NAME_SIZE] = {};  // the .CHR path's file stem
    std::int32_t frame_delay = 0;    // ms per frame: 1000 / fps, 0 when fps < 1
    std::int32_t step_x = 0, step_y = 0;  // pixels per frame, -15..15
    std::int32_t frame_count = 0;    // 0..MOTION_MAX_FRAMES
    std::int32_t link = -1;          // the clip that follows, -1 none
    std::int32_t end_mode = 0;       // ChrEndMode as read (other values kept)
    std::int32_t linked = 0;         // 0 a keyword's own clip; 1 a link, motion-match or script clip
    std::array<std::unique_ptr<ClipFrame>, MOTION_MAX_FRAMES> frames{};  // null past frame_count
};

extern std::array<AnimClip, CLIP_TABLE_SIZE> clip_table;

// The box a character type grows while its keyword clips load: the union of their
// frames, relative to the character's position (right and bottom exclusive).
struct ClipBounds {
    std::int32_t left = MOTION_NO_RECT, top = MOTION_NO_RECT;
    std::int32_t right = -MOTION_NO_RECT, bottom = -MOTION_NO_RECT;
};

// The display that band surfaces are made on (the field model's). Null (the default)
// makes the module use a display of its own, made at the first load.
void clip_set_display(pf::DisplayRef dd);

// Empties all records without freeing anything (used once, before anything is loaded).
void clip_table_init();
// Frees every used clip (sound names, band surfaces, frames) and empties all records.
void clip_free_all();
// Frees the clip and the clips its link chain leads to; nothing for an index outside
// 0..999 or a free record (so freeing a chain twice is harmless).
void clip_free(int clip);
// The first free index, -1 when all 1000 are used.
int clip_find_free();
// Loads a .CHR (stored path; an absolute path inside the project folder is made relative)
// into a free record and, at once, the clip its link names (linked 1). linked: 0 for a
// keyword's own clip, 1 for the others; when 0 and bounds is not null, every frame widens
// bounds. The new index, or -1 when the file does not open, is refused (bad counts,
// sizes, string lengths, a truncated file) or the table is full. A link that fails
// leaves link -1. A link naming a clip already in the chain being loaded closes the
// chain on that clip's linked copy, so a cycle plays for ever in a few records; a chain
// longer than CLIP_MAX_CHAIN ends with link -1.
int clip_load(const char* path, int linked, ClipBounds* bounds);
// The clip's name, or null for a free record or an index outside 0..999.
const char* clip_get_name(int clip);
// 1 when the clip is used and its name equals name exactly (letter case counts), else 0.
int clip_has_name(int clip, const char* name);
// The clip's link, -1 for none, a free record or an index outside.
int clip_get_link(int clip);
// The used clip at that index; null for a free record or an index outside 0..999.
const AnimClip* clip_used(int clip);
// Registers every frame's sound file with the sound table (frames with the same file share
// a slot).
void clip_load_sounds();
// Frees every frame's sound slot and sets it to -1.
void clip_unload_sounds();
