// The pointer of a test play: the pointer sprites of main_spr.dat (20 slots), the default
// arrow, the 100 x 100 save-under surface that lets a frame and the mouse thread take the
// pointer out of a picture again, and the click marks of slot 0's sprite.
#pragma once
#include <cstdint>

#include "media/surf.h"
#include "platform/ddraw.h"
#include "runtime/mainspr.h"

constexpr int kPointerSlots = kMainSprSlots;
constexpr int kPointerSaveSize = 100;   // the save-under surface is 100 x 100 pixels
constexpr int kPointerScreenW = 640;
constexpr int kPointerScreenH = 480;
constexpr int kPointerArrowSize = 32;   // the drawn default arrow is 32 x 32

// Empties the slots, loads the sprites main_spr.dat names (a missing or refused file or a
// missing sprite leaves slots empty), makes the save-under and the default arrow, takes
// the click-mark hotspot and hooks the pointer to the mouse thread. 1, or 0 without a display.
int pointer_init(pf::DdDisplay* dd, CreateSurfaceFn create);
// Reads main_spr.dat into the slots again (after pointer_init).
void pointer_load_sprites(pf::DdDisplay* dd, CreateSurfaceFn create);
// Releases the surfaces and every slot's sprite, unhooks the mouse thread.
void pointer_free();
// The current slot's instance: starts one at (x, y) in loop mode when the slot has a
// sprite and none runs.
void pointer_start(std::int32_t x, std::int32_t y);
// pointer_start at the mouse's position.
void pointer_start_at_mouse();
// Stops the current instance.
void pointer_stop();
// Moves the current instance.
void pointer_move(std::int32_t x, std::int32_t y);
// 1 when the current pointer runs as a sprite instance (row and instance given), else 0.
int pointer_get_instance(std::int32_t* row, std::int32_t* instance);
// Draws the pointer at (x, y) into the surface, keeping what it covers in the save-under
// and the covered screen rectangle as the pointer rectangle.
void pointer_draw(pf::DdSurface* surface, std::uint32_t now, std::int32_t x, std::int32_t y);
// The same, giving the covered rectangle instead of keeping it.
void pointer_draw_save(pf::DdSurface* surface, std::uint32_t now, std::int32_t x, std::int32_t y, pf::Rect* out);
// Puts the save-under back under the pointer rectangle / under the given rectangle.
void pointer_restore_background(pf::DdSurface* surface);
void pointer_restore_rect(pf::DdSurface* surface, const pf::Rect& rect);
// The union of two rectangles.
void pointer_rect_union(const pf::Rect& a, const pf::Rect& b, pf::Rect* out);
// 1 when the rectangles share a point (edges inclusive).
int pointer_rects_overlap(const pf::Rect& a, const pf::Rect& b);
// The pointer rectangle now (what the pointer covers on the screen).
pf::Rect pointer_get_rect();
// On the mouse thread under pointer_lock: moves the pointer picture to (x, y) on the
// screen from the shown surface (nothing while the presenter is busy).
void pointer_update_from_thread(std::int32_t x, std::int32_t y);
// Click marks: two instances of slot 0's sprite at the click less the hotspot.
void pointer_click_effect(const std::int32_t* mouse_record);
// Remembers the view origin (after a field load).
void pointer_remember_scroll(std::int32_t view_x, std::int32_t view_y);
// Shifts the marks by the view's move since the last call and draws them.
void pointer_draw_click_marks(pf::DdSurface* surface, std::uint32_t now, std::int32_t view_x, std::int32_t view_y);
// 1 when pointer_draw_click_marks may draw something now (a mark still plays).
int pointer_click_marks_playing();
// Target cursors: the slot's sprite at (x, y) in loop mode with the key; instance or -1.
std::int32_t pointer_play_at(std::int32_t slot, std::int32_t x, std::int32_t y, std::int32_t key);
void pointer_stop_instance(std::int32_t slot, std::int32_t instance);
// The slot's sprite object row, -1 for none.
std::int32_t pointer_sprite_row(std::int32_t slot);
// The largest pointer picture the save-under takes: 100 x 100.
void pointer_default_size(std::int32_t* width, std::int32_t* height);
// A BMP picture of that name as a keyed (black) system-memory surface; null when missing.
pf::SurfaceRef pointer_load_bitmap(pf::DdDisplay* dd, const char* name, std::int32_t* width, std::int32_t* height);
// The default arrow now in use and its size (tests).
pf::DdSurface* pointer_arrow(std::int32_t* width, std::int32_t* height);
