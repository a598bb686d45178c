// The sprite tool's one open sprite: 400 frame slots, each with a base picture, an
// optional overlay picture, three collision and three hit boxes, and the operations that
// make, insert, delete and clear frames. Used frames occupy slots 0..count-1 without gaps;
// the rectangles are authoritative, the file offsets are derived when writing.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ddraw.h"
#include "platform/types.h"

constexpr int ST_MAX_FRAMES = 400;
constexpr int ST_SOUND_MAX = 99;        // bytes of a frame's sound path
constexpr int ST_FILE_NAME_MAX = 259;   // bytes of the sprite's file name
constexpr int ST_BOXES = 3;             // collision boxes and hit boxes a frame
constexpr int ST_DEFAULT_SPEED = 18;    // frames per second of a new sprite
constexpr int ST_WORK_W = 640;          // the work area the frames are placed in, pixels
constexpr int ST_WORK_H = 480;

// A collision or hit box in work-area pixels, normalised (left <= right, top <= bottom).
struct StBox {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const StBox&, const StBox&) = default;
};

// One picture layer of a frame (the base picture or the overlay "윗그림").
struct StLayer {
    pf::Rect rect;                    // placement in the work area (right = left + width)
    std::int32_t x = 0, y = 0;        // file offset: frame 0's base left/top minus this left/top
    std::uint8_t effect = 0;          // 0 Normal .. 7 Smoke
    std::uint8_t level = 0;           // index in the effect's list of levels
    std::int32_t one_colour_flag = 0;  // 1: the effect applies only to pixels of one_colour
    std::uint16_t one_colour = 0;
    std::int32_t cellophane_colour = 0;  // 0x00BBGGRR
    std::int32_t smoke_colour = 0;       // 0x00BBGGRR
    std::int32_t opaque = 0;             // 1: colour 0 is drawn instead of being transparent
    pf::SurfaceRef picture;              // 565 pixels; null: none
    pf::Rect rect_backup;                // rect when a drag started
};

struct StFrame {
    std::int32_t used = 0;
    StLayer base;
    std::int32_t repeat = 1;      // playback ticks the frame is held, at least 1
    std::string sound;            // WAV path relative to the data folder, at most 99 bytes
    std::int32_t sound_slot = -1;  // registered sound during playback, -1 otherwise
    std::array<std::uint8_t, 20> reserved{};  // carried through files, never set here
    StLayer overlay;              // overlay.picture null: no overlay
    std::array<std::optional<StBox>, ST_BOXES> collision;  // "충돌BOX"
    std::array<std::optional<StBox>, ST_BOXES> hit;        // "타격BOX"
    std::array<std::optional<StBox>, ST_BOXES> collision_backup;
    std::array<std::optional<StBox>, ST_BOXES> hit_backup;
};

struct StSprite {
    std::int32_t speed = ST_DEFAULT_SPEED;  // frames per second
    std::int32_t abs_x = 0, abs_y = 0;      // frame 0's base left and top in the work area
    std::int32_t abs_flag = 0;              // 1: placed by absolute coordinates
    std::int32_t anim_type = 0;             // 0 Normal (loop), 1 PingPong
    std::array<std::uint8_t, 16> reserved{};  // as read from the last file; new keeps them
    std::int32_t event_frame = -1;          // -1 none
    std::array<std::unique_ptr<StFrame>, ST_MAX_FRAMES> frames;  // records exist after st_frames_init
    std::int32_t current = 0;               // frame being edited, 0..399
    std::string file_name;                  // last loaded or saved, at most 259 bytes
    std::int32_t saved = 1;                 // 1: nothing changed since new, load or save
};

// The tool's open sprite (editor state).
extern StSprite st_sprite;

// Puts the sprite back as new (speed, placement, name, saved mark) and makes the 400
// records, every slot reset.
void st_frames_init();
// Empties slot (0..399; nothing otherwise): every field back to a new frame's, pictures and
// boxes released. Also sets the sprite's abs_x and abs_y to 0.
void st_frame_reset(int slot);
// Resets the slot and makes it a used frame whose base picture is a new 300 x 50 surface
// with "그림 데이타입력" in white at 0, 0, placed at 0, 0, 300, 50. 1, or 0 when the slot is
// outside 0..399 (the frame stays used without a picture when the surface cannot be made).
int st_frame_new_placeholder(pf::DdDisplay* dd, int slot);
// Resets all 400 slots and sets anim_type to 0 (new and load).
void st_frames_clear();
// Frees every record (shutdown) and sets anim_type to 0.
void st_frames_free();
// Number of used slots.
int st_frame_count();
// 1 when 0 <= i < 400 and slot i is used, else 0.
int st_frame_valid(int i);
// The record of slot i, null outside 0..399 or before st_frames_init.
StFrame* st_frame_at(int i);

// Editor operations on the current frame; the dialog is asked to redraw (WM_PAINT, wParam 0).
// Only when current is a valid frame: slots current..398 move up by one (slot 399's frame
// is lost), slot current gets a placeholder. Saved is not changed. 1 when inserted, else 0.
int st_editor_insert_frame(pf::DdDisplay* dd, pf::Hwnd dialog);

// Choices of the "Frame Delete" dialog.
enum class StDeleteChoice { cancel, overlay, frame };
// Runs the modal dialog "Frame Delete" over owner: "윗그림삭제", "FRAME삭제" or "취소"
// (closing it counts as cancel).
StDeleteChoice st_frame_delete_ask(pf::Hwnd owner);
// Applies a choice to the current frame (nothing when it is not valid): overlay releases
// the overlay and marks the sprite unsaved; frame removes the frame, moves the later ones
// down and puts a fresh record in slot 399 (saved unchanged, current keeps its index).
// 1 when something was deleted.
int st_frame_delete_apply(StDeleteChoice choice);
// Only when current is a valid frame: st_frame_delete_ask, then st_frame_delete_apply and
// a redraw. 1 when something was deleted.
int st_editor_delete_frame(pf::Hwnd dialog);
