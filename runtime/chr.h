// The character animation clip file (.CHR, "CHARANIM"): the one reader and writer of the
// format. The runtime's clip table (runtime/clip.h) plays what chr_parse reads; the
// character motion editor writes clips with chr_write and reads them back with chr_read;
// previews take a clip's first frame with motion_load_first_frame.
//
// Layout (little-endian int32 fields, strings as an int32 length and the bytes): the 8
// bytes "CHARANIM", fps, step x, step y, frame count, link path, end mode, then per frame
// x, y, w, h, sound path, four box values and the picture: h rows of w 565 pixels cut
// into bands of CHR_BAND_ROWS rows, the full bands first from the bottom of the picture
// upwards (each band's rows top to bottom), then the h mod 16 top rows.
//
// In memory a frame's picture is plain: w x h pixels, the top row first, no bands.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/ddraw.h"

// Frames a clip holds at most.
constexpr int MOTION_MAX_FRAMES = 50;
// In the left field of a rectangle: there is no rectangle (no rubber band, no box).
constexpr std::int32_t MOTION_NO_RECT = 9999999;
// Pixel rows of one band of a frame's picture (the map cell height).
constexpr int CHR_BAND_ROWS = 16;
// A frame's largest picture, pixels (the motion editor's work area; 22 bands).
constexpr int CHR_MAX_WIDTH = 384;
constexpr int CHR_MAX_HEIGHT = 352;
constexpr int CHR_MAX_BANDS = CHR_MAX_HEIGHT / CHR_BAND_ROWS;
// Longest link path and sound path a clip keeps, bytes without terminator.
constexpr int CHR_MAX_LINK = 299;
constexpr int CHR_MAX_SOUND = 99;
// The character's position in the motion editor's work area; a stored box is relative
// to it.
constexpr std::int32_t MOTION_ORIGIN_X = 192;
constexpr std::int32_t MOTION_ORIGIN_Y = 176;

// What the end of a clip without a link does.
enum ChrEndMode : std::int32_t { kChrEndNormal = 0, kChrEndRepeat = 1, kChrEndPingPong = 2 };

// One frame as stored.
struct ChrFrame {
    std::int32_t x = 0, y = 0;  // top-left corner relative to the character's position
    std::int32_t w = 0, h = 0;  // picture size, pixels
    std::string sound;          // WAV path as stored (project-relative); empty = none
    std::array<std::int32_t, 4> box{MOTION_NO_RECT - MOTION_ORIGIN_X, 0, 0, 0};  // as stored
    std::vector<std::uint16_t> pixels;  // w x h 565 pixels, top row first; 0 transparent
    // Set by chr_parse_stored only (pixels stay empty then): the picture's bytes as the file
    // stores them, banded, inside the parsed bytes; valid while those bytes are.
    std::span<const std::uint8_t> stored;
};

// One clip as stored.
struct ChrClip {
    std::int32_t fps = 0;                 // frames per second as stored (not clamped)
    std::int32_t step_x = 0, step_y = 0;  // per frame, pixels, as stored (not clamped)
    std::string link;                     // path of the clip that follows; empty = none
    std::int32_t end_mode = kChrEndNormal;
    std::vector<ChrFrame> frames;
};

// Why a clip file was refused.
enum class ChrError {
    none,
    missing,         // the file does not open
    bad_magic,       // the first 8 bytes are not "CHARANIM" (only when the magic is checked)
    truncated,       // the file ends inside a field or a picture
    bad_frame_count, // below 0 or above MOTION_MAX_FRAMES
    bad_link,        // a link of CHR_MAX_LINK + 1 bytes or more
    bad_sound,       // a sound path of CHR_MAX_SOUND + 1 bytes or more
    bad_size,        // a width outside 1..CHR_MAX_WIDTH or a height outside 1..CHR_MAX_HEIGHT
};

// Whether a reader compares the magic (the runtime skips it unchecked; the editor and the
// previews compare it).
enum class ChrMagic { skip, check };

// Reads a whole clip from bytes into clip (replaced). At most max_frames frames are read
// (the rest of the file is not looked at); the header's frame count is still checked. The
// picture of a frame is complete or the clip is refused. ChrError::none on success; clip
// is left empty on a refusal.
ChrError chr_parse(std::span<const std::uint8_t> bytes, ChrClip& clip, ChrMagic magic,
                   int max_frames = MOTION_MAX_FRAMES);
// chr_parse that leaves each frame's picture where it is in bytes (ChrFrame::stored) instead
// of decoding it into pixels: for a loader that copies the bands on into surfaces, so
// bytes must outlive the clip's use. Same checks and refusals as chr_parse.
ChrError chr_parse_stored(std::span<const std::uint8_t> bytes, ChrClip& clip, ChrMagic magic);
// chr_parse of the file at path (stored form, relative to the working folder).
ChrError chr_read(const char* path, ChrClip& clip, ChrMagic magic, int max_frames = MOTION_MAX_FRAMES);
// The file's bytes of a clip. The caller keeps the limits (frames, sizes, strings);
// every frame's pixels hold w x h values.
std::vector<std::uint8_t> chr_encode(const ChrClip& clip);
// Writes the clip to a temporary file beside path and renames it over path. 1, or 0 when
// the clip breaks a limit (nothing written) or the file cannot be written (an old file
// stays as it was).
int chr_write(const char* path, const ChrClip& clip);

// Bands of a picture h rows high: ceil(h / 16); 0 for h <= 0.
int chr_band_count(int h);
// The picture rows of band b (0 the bottom band): first row and row count; the top band
// holds h mod 16 rows when h is not a multiple of 16. 0 rows for a band outside.
void chr_band_rows(int h, int band, int* first_row, int* rows);

// The first frame of the clip file as a w x h surface of the display (keyed with 0), which
// the caller owns; null when the file does not open, has no frame or is damaged, and a
// beep and null when its magic is not "CHARANIM".
pf::SurfaceRef motion_load_first_frame(pf::DdDisplay* dd, const char* path);
// Copies band b (0 the bottom band, chr_band_rows) of a frame read by chr_parse_stored into
// a surface of at least w x that band's rows, row by row with its pitch; 1, or 0 for a
// band outside, a frame without its stored picture, a failed lock or a smaller surface.
int chr_stored_band_to_surface(const ChrFrame& frame, int band, pf::DdSurface* surface);
// Copies w x h pixels (top row first) into a surface of at least that size, row by row
// with its pitch; 1, or 0 when the lock fails or the surface is smaller.
int chr_pixels_to_surface(const std::uint16_t* pixels, int w, int h, pf::DdSurface* surface);
