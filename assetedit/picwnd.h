#pragma once
// The picture window the character motion editor and the object editor share: a loaded
// BMP shown scrolled in a child window, with a rubber band dragged over it, whose editor
// dialog minimises and restores with it. Each editor keeps its own state; this works on
// references to it.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/ddraw.h"
#include "platform/dlg.h"
#include "platform/msg.h"
#include "platform/types.h"
#include "platform/wnd.h"
#include "runtime/chr.h"

// The parts of an editor's state a picture window works on.
struct PicWindowParts {
    pf::DisplayRef& dd;
    pf::SurfaceRef& primary;
    pf::ClipperRef& clipper;
    pf::SurfaceRef& back;     // the screen's size
    pf::SurfaceRef& picture;  // the loaded BMP; null before one is loaded
    std::int32_t& width;      // the picture's size, pixels
    std::int32_t& height;
    std::int32_t& extent_x;   // the scroll bars' extent, pixels
    std::int32_t& extent_y;
    std::int32_t& scroll_x;   // the picture pixel at the window's top left
    std::int32_t& scroll_y;
};

// Makes the window's display, primary surface, screen-sized back buffer and clipper (each
// null when the one before it could not be made).
void picwnd_create_surfaces(const PicWindowParts& p, pf::Hwnd window);
// Frees the picture and the display objects.
void picwnd_release(const PicWindowParts& p);
// The picture pixel under a mouse message's client point, at the zoom and with the scroll
// (not clamped: a point left of or above the window may be negative).
pf::Point picwnd_point(pf::Hwnd window, pf::Lparam lp, int zoom, int scroll_x, int scroll_y);
// Paints the scrolled picture and, unless band is null, the band (picture pixels) in the
// colour; nothing without a back buffer and primary surface.
void picwnd_paint(pf::Hwnd window, const PicWindowParts& p, int zoom, const pf::Rect* band, std::uint16_t colour);
// Handles WM_HSCROLL or WM_VSCROLL: moves the scroll by 16-pixel lines and repaints.
void picwnd_on_scroll(pf::Hwnd window, std::uint32_t msg, pf::Wparam wp, const PicWindowParts& p, int zoom);
// Handles WM_SIZE: sets up both scroll bars, and minimises or restores the dialog (0: none)
// and the window itself (a minimise the main strip sends) together.
void picwnd_on_size(pf::Hwnd window, pf::Wparam wp, const PicWindowParts& p, int zoom, pf::Hwnd dialog);
// Puts a dragged band's corners in order (left <= right, top <= bottom); true when the
// band has an area.
bool picwnd_order_band(std::int32_t& left, std::int32_t& top, std::int32_t& right, std::int32_t& bottom);

// The whole state of a picture window of the motion editor's kind: its display objects,
// the loaded BMP with its scroll, and the rubber band.
struct PicWindow {
    pf::Hwnd window = 0;
    pf::DisplayRef dd;
    pf::SurfaceRef primary;
    pf::ClipperRef clipper;
    pf::SurfaceRef back;              // the screen's size
    pf::SurfaceRef picture;           // the loaded BMP
    std::int32_t width = 0, height = 0;
    std::int32_t extent_x = 0, extent_y = 0;  // size + size / 5
    std::int32_t scroll_x = 0, scroll_y = 0;
    std::array<std::int32_t, 4> band{MOTION_NO_RECT, MOTION_NO_RECT, MOTION_NO_RECT, MOTION_NO_RECT};  // picture px
    std::int32_t dragging = 0;
    std::int32_t ready = 0;
    // The widest band the drag makes: while its second corner lies more than this many
    // pixels from the first, it is held limit - 1 pixels away. 0: no limit.
    std::int32_t band_limit = 0;
    PicWindowParts parts() {
        return {dd, primary, clipper, back, picture, width, height, extent_x, extent_y, scroll_x, scroll_y};
    }
};

// Takes a new picture window: makes its surfaces, clears band, scroll and picture, marks
// it ready and asks it to redraw.
void picwnd_init(PicWindow& p, pf::Hwnd window);
// Releases its objects and forgets the window.
void picwnd_close(PicWindow& p);
// Loads a BMP into it (band and scroll cleared, extents size + size / 5); 1, or 0 when the
// picture does not load.
int picwnd_set_picture(PicWindow& p, const char* path);
// Paints the picture and the band (yellow) while ready.
void picwnd_paint_state(PicWindow& p);
// The rubber band's mouse messages (left down, move, up); on release a band with an area
// calls cut, else the band goes. True when the message was one of them.
bool picwnd_band_mouse(PicWindow& p, std::uint32_t msg, pf::Lparam lp, int (*cut)());
// Cuts the band (picture pixels, edges inclusive) out of the picture: clamped to the
// picture, trimmed to its non-zero pixels, refused when one pixel wide or high. The piece
// as a new surface on the window's display with its size in w and h; null (and the band
// removed) when nothing is cut.
pf::SurfaceRef picwnd_cut_band(PicWindow& p, int* w, int* h);
// The top-left w x h pixels of a surface, rows from the top; empty when the lock fails or
// the surface is smaller.
std::vector<std::uint16_t> picwnd_surface_pixels(pf::DdSurface* surface, int w, int h);
// The display an editor's pictures are made on: dd when it is set, else a new display
// (normal cooperative level) kept in dd; null when none can be made.
pf::DdDisplay* picwnd_editor_display(pf::DisplayRef& dd);
// Blits a w x h picture keyed with colour 0 at (x, y) of work, cut to work's size.
void picwnd_blit_clipped(pf::DdSurface* work, pf::DdSurface* pic, int x, int y, int w, int h);
// The messages every picture window handles alike: paint, scroll, the rubber band (cut
// is called on a release with an area), menu 151's commands (40059 calls load, 40060
// closes the window) and WM_SIZE (the dialog minimises and restores with it). True when
// msg was one of them (the procedure returns 0).
bool picwnd_common_message(PicWindow& p, pf::Hwnd dialog, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp,
                           int (*cut)(), void (*load)());
// Takes a just-opened picture window (0 when it could not be opened: returns 0), and runs
// the editor's dialog modally without owner beside it; 1 once the dialog has ended.
int picwnd_run_editor(PicWindow& p, pf::Hwnd window, int dialog_id, pf::DlgProc proc);
// An editor dialog's WM_SIZE: it minimises and restores itself and its picture window
// (0: none) together.
void picwnd_dialog_on_size(pf::Hwnd dialog, pf::Wparam wp, pf::Hwnd picture);
