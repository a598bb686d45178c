#pragma once
// The picture window the character motion editor and the object editor share: a loaded
// BMP shown scrolled in a child window, with a rubber band dragged over it, whose editor
// dialog minimises and restores with it. Each editor keeps its own state; this works on
// references to it.
#include <cstdint>

#include "platform/ddraw.h"
#include "platform/msg.h"
#include "platform/types.h"
#include "platform/wnd.h"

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
// with the window.
void picwnd_on_size(pf::Hwnd window, pf::Wparam wp, const PicWindowParts& p, int zoom, pf::Hwnd dialog);
// Puts a dragged band's corners in order (left <= right, top <= bottom); true when the
// band has an area.
bool picwnd_order_band(std::int32_t& left, std::int32_t& top, std::int32_t& right, std::int32_t& bottom);
