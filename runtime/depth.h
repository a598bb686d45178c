// Depth-sorted drawing of what stands on the field: object cells and character bands are
// cut into 16-pixel pieces and put into 100 drawing lists; the lists are drawn 0 to 99,
// each sorted by the lower edge of its pieces so that what stands lower on the screen
// covers what stands higher. A second set of lists (flying characters) is drawn after the
// first without sorting. Also the frame's rectangle pool, the blocking rectangles that
// the object cells leave for the character movement, the shadow switch and the frame's
// field drawing during play.
//
// Every table here is fixed and reused: a frame allocates nothing.
#pragma once
#include <array>
#include <cstdint>

#include "media/pixels16.h"
#include "platform/ddraw.h"
#include "platform/types.h"

struct OscObject;

constexpr int kDepthLists = 100;         // lists 0..99 of a set
constexpr int kDepthListEntries = 4000;  // entries of one list
constexpr int kFrameRectPool = 30000;    // rectangles of one frame's drawing
constexpr int kBlockListSize = 10000;    // blocking rectangles of one frame

// One thing to draw. Rectangles are {left, top, right, bottom}, right and bottom
// exclusive, and live in frame_rect_pool.
struct DrawEntry {
    std::int32_t keyed = 0;   // 1: colour 0 transparent; 0: opaque
    std::int32_t shadow = 0;  // 1: a shadow strip; 2: an object's two rows' strips as one
    // The object frame's effect word (0 for characters): low 16 bits a level L, high 16
    // bits (signed) the kind H: 0 alpha, 1 darken, 2 brighten; others draw nothing.
    std::int32_t effect = 0;
    const pf::Rect* src = nullptr;      // inside surface
    const pf::Rect* dst = nullptr;      // on the drawing surface
    pf::DdSurface* surface = nullptr;   // an object tile or a character band
    std::int32_t depth_key = 0;         // lower edge of the unclipped destination
    // When set, the source pixels themselves (an object row's picture, for a run of cells
    // drawn in one piece) in place of the surface's.
    Pixels16 pixels{};
};

struct DepthList {
    std::int32_t count = 0;
    std::array<DrawEntry, kDepthListEntries> entries{};
};
struct DepthListSet {
    std::array<DepthList, kDepthLists> lists{};
};
// The first set (objects and ground characters) and the top set (flying characters).
extern DepthListSet depth_lists;
extern DepthListSet depth_lists_top;

// Sets the counts of all 200 lists to 0.
void depth_lists_clear();
// Appends an entry to list `list` of the set and returns it for the caller to fill; null
// (nothing written) when the list number is outside 0..99 or the list is full.
DrawEntry* depth_add(DepthListSet& set, int list);

// ---- the frame's rectangle pool ------------------------------------------------------
// Rectangles handed out by moving a counter; the counter goes back to 0 when a frame's
// drawing starts, so rectangles live until then.
void depth_rects_reset();
// Two fresh rectangles (destination and source) set to dst and src; false (nothing
// taken) when fewer than two are left.
bool depth_rects_take(const pf::Rect& dst, const pf::Rect& src, pf::Rect*& out_dst, pf::Rect*& out_src);
// Gives the last two rectangles taken back to the pool.
void depth_rects_give_back();
// Rectangles taken since the last reset.
int depth_rects_used();

// ---- blocking rectangles ------------------------------------------------------------
// A wall cell drawn this frame: the placement's slot and its visible screen rectangle.
struct BlockEntry {
    std::int32_t placement = 0;
    const pf::Rect* rect = nullptr;
};
extern std::array<BlockEntry, kBlockListSize> block_list;
extern std::int32_t block_list_count;
// Empties the list (each frame's drawing starts so).
void block_list_clear();
// Appends one entry; 1, or 0 when the list is full.
int block_list_add(std::int32_t placement, const pf::Rect* rect);

// ---- viewport and shadows -----------------------------------------------------------
// The size destinations are clipped against: 640 by the viewport height during play,
// the editor window's client area in its depth view. Negative values count as 0.
void depth_set_viewport(std::int32_t width, std::int32_t height);
std::int32_t depth_viewport_width();
std::int32_t depth_viewport_height();
// The viewport becomes 640 by the play's current viewport height.
void field_reset_viewport();
// The shadow switch of the first set (on at start; keys F7 and F8 during play).
void field_shadows_on();
void field_shadows_off();
int field_shadows_enabled();

// ---- object cells ---------------------------------------------------------------------
// Cuts frame `frame` of the object placed at (x, y) field pixels into entries of
// depth_lists (view x, view y: the view origin) and registers its visible wall cells in
// block_list under `placement`; the first form also plays the sounds of the cells it
// adds. The surface plays no part. Nothing for a null definition or a frame outside it.
void fobj_draw_cells(pf::DdSurface* surface, const OscObject* def, int frame, std::int32_t view_x,
                     std::int32_t view_y, std::int32_t x, std::int32_t y, std::int32_t placement);
void fobj_draw_cells_silent(pf::DdSurface* surface, const OscObject* def, int frame, std::int32_t view_x,
                            std::int32_t view_y, std::int32_t x, std::int32_t y, std::int32_t placement);

// The field editor's plain object drawing: frame `frame` at (x, y) field pixels less the
// view origin, bottom row first, cells wholly outside the surface skipped, cut at the left
// and top; key modes 0 and 255 keyed, 1 opaque, others not drawn. The editor's scroll
// range grows to take in the object.
void fobj_editor_draw_cells(const OscObject* def, int frame, pf::DdSurface* surface, std::int32_t view_x,
                            std::int32_t view_y, std::int32_t x, std::int32_t y);
// Every cell of the frame at (x, y) surface pixels, keyed, whatever its key mode.
void fobj_editor_draw_whole(const OscObject* def, int frame, pf::DdSurface* surface, std::int32_t x,
                            std::int32_t y);

// ---- drawing --------------------------------------------------------------------------
// Draws both sets onto the surface: the first set's lists 0..99, each in ascending order
// of depth key (entries of equal keys in the order they were added), shadows only while
// the switch is on; then the top set's shadows darkened and its other entries, in the
// order added.
void depth_draw(pf::DdSurface* surface);

// One frame of field drawing during play: lists, pool and blocking list emptied; every
// placement of the play's active list stepped and cut into the lists; the characters'
// bands; then depth_draw.
void field_draw_frame(pf::DdSurface* surface, std::int32_t view_x, std::int32_t view_y, std::uint32_t now);

// Makes the game loop draw through field_draw_map_layer and field_draw_frame. Through
// these hooks a frame whose objects' entries, map layer and shadow switch are those of
// the frame before copies the picture that drawing left and draws again only where the
// characters are (the lists, the pool and the walls are made as ever).
void depth_install_game_hooks();
// Frames drawn so far from that kept picture.
std::uint32_t field_frames_from_kept_picture();
