// The in-game widgets: small controls drawn onto the game's back surface and driven by the
// mouse record that a screen's loop reads once per frame. This module holds the base class
// (its record, its nine virtual operations, the string list, the mouse capture shared by
// the pressable widgets), the widget file (one file per control, made by a screen design
// tool; widget_save is our writer of the same format) and the surface and text utilities
// the widget classes and the screens use. The classes themselves live in widget_button,
// widget_scroll and widget_list.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/ddraw.h"
#include "platform/types.h"

inline constexpr int kWidgetImages = 10;          // state images at most
inline constexpr int kWidgetStrings = 100;        // strings (list lines) at most
inline constexpr int kWidgetTextBytes = 100;      // bytes of a name or a caption with its NUL
inline constexpr std::size_t kWidgetHeadBytes = 588;
inline constexpr std::size_t kWidgetImageStart = 1000;  // the first image block's offset when written
inline constexpr std::size_t kWidgetTrailerBytes = 40;

// The class of a widget, the type byte of its file.
enum WidgetType : std::uint8_t {
    kWidgetCheck = 1,
    kWidgetButton = 2,
    kWidgetEdit = 3,
    kWidgetVScroll = 4,
    kWidgetHScroll = 5,
    kWidgetList = 6,
    kWidgetVSlider = 7,
    kWidgetHSlider = 8,
    kWidgetPicture = 9,
    kWidgetBlank = 10,
};

// The mouse record of one frame: the pointer relative to the widget's origin, the frame's
// queued button event (0 none, 1 left down, 2 left up, 3 left double, 4..6 right), and the
// buttons held. Widgets read x, y and code.
struct MouseInput {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t code = 0;
    std::int32_t left = 0;
    std::int32_t right = 0;
};

class Widget;

// What a mouse or key event did: 0 nothing, 1 clicked or value changed, 2 edit field
// pressed, 3 list line double-clicked; the widget that did it (null with 0).
struct WidgetEvent {
    std::int16_t code = 0;
    Widget* source = nullptr;
};

struct WidgetSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

class Widget {
public:
    // Every field at its default, rect (50, 50, 100, 100); the class sets type and image_count.
    Widget();
    virtual ~Widget();
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    // ---- the nine virtual operations, in their table order ----
    // Draws the widget with its origin at (x, y) of the surface (client coordinates of the
    // window when one is given). Base: image image_index at (x + rect.left, y + rect.top).
    virtual void widget_draw(pf::Hwnd window, pf::DdSurface* surface, std::int32_t x, std::int32_t y,
                             int highlight, pf::DdDisplay* dd);
    // Removes string i (0 <= i < string_count), moving the later ones down; else nothing.
    virtual void widget_remove_string(int i);
    // Appends a copy of a non-empty text while fewer than 100 strings are held.
    virtual void widget_add_string(const char* text);
    // Recomputes rect from the images, texts and length. Base: nothing.
    virtual void widget_layout(pf::DdSurface* surface);
    virtual WidgetEvent widget_mouse_event(const MouseInput& mouse);
    // Code 0 in every class.
    virtual WidgetEvent widget_key_event(std::int32_t key);
    virtual void widget_set_range(std::int32_t min, std::int32_t max);
    virtual void widget_set_value(std::int32_t v);
    virtual std::int32_t widget_get_value();

    // ---- other operations ----
    const char* widget_get_name() const { return name.data(); }
    const char* widget_get_caption() const { return caption.data(); }
    std::uint8_t widget_get_type() const { return type; }
    pf::Rect widget_get_rect() const { return rect; }
    // Entry i of image_sizes; {0, 0} outside 0..9.
    WidgetSize widget_get_image_size(int i) const;
    void widget_set_state(std::int32_t s) { state = s; }
    std::int32_t widget_get_selection() const { return selection; }
    // 1 and selection = i when string i exists; else 0 and nothing changes.
    int widget_select(int i);
    // String i (0..99), null for an empty place or any other i.
    const char* widget_get_string(int i) const;
    // Replaces string i (0 <= i < string_count) by a non-empty text; else nothing.
    void widget_set_string(int i, const char* text);
    // Frees every string, string_count 0; selection, marks and range stay.
    void widget_clear_strings();
    // Mark of line i (0..99): 1 draws the line in mark_colour.
    void widget_set_mark(int i, std::uint8_t mark);
    void widget_set_mark_colour(pf::ColorRef c) { mark_colour = c; }
    void widget_set_select_colour(pf::ColorRef c) { select_colour = c; }
    void widget_set_text_colour(pf::ColorRef c) { text_colour = c; }
    // Sets the name and the caption (cut to 99 bytes at a whole character).
    void widget_set_name(const char* text);
    void widget_set_caption(const char* text);

    // Reads a widget file (folder\name, or name alone without a folder). 1; 0 for a missing
    // file, one too short for its trailer or head, or another type byte (the widget then
    // holds no images and no strings), and 0 without any change for an image count above
    // 10, a name or caption without its NUL, or an image block past the file's end.
    int widget_load(pf::DdDisplay* dd, const char* file, const char* folder);
    // Writes the widget as a widget file (through a temporary file). 1/0.
    int widget_save(const char* path) const;
    // Replaces image i (0..9) by the rectangle of a BMP picture; image_count grows to
    // i + 1 when needed. 1; 0 (old image kept) for a bad argument or picture.
    int widget_set_image_bmp(pf::DdDisplay* dd, int i, const char* path, const pf::Rect* rect);
    // Replaces image i (0..9) by a surface (its size recorded, keyed with black); the
    // sample maker's generated pictures go in this way. 1/0.
    int widget_set_image_surface(int i, pf::SurfaceRef image);
    // Releases image i (i <= 9) and leaves it empty.
    void widget_remove_image(int i);
    // Blits the current state image stretched into rect, without colour key.
    void widget_draw_stretched(pf::DdSurface* surface);
    // Releases every image, every string (string_count kept) and the text surface.
    void widget_release();

    // ---- the record ----
    std::array<pf::SurfaceRef, kWidgetImages> images{};
    std::array<WidgetSize, kWidgetImages> image_sizes{};
    std::uint8_t image_count = 0;
    pf::Rect rect{50, 50, 100, 100};
    pf::Point caption_pos{};
    std::uint8_t type = 0;
    std::array<char, kWidgetTextBytes> name{};
    std::array<char, kWidgetTextBytes> caption{};
    std::uint8_t image_index = 0;
    std::int32_t state = 0;
    std::int32_t pressed = 0;
    std::int32_t length = 0;
    pf::Rect bar_rect{};
    pf::Rect text_rect{};
    std::int32_t part = 0;
    std::int32_t part_active = 0;
    std::int32_t enabled = 1;
    pf::ColorRef select_colour = 0xFFFFFF;
    pf::ColorRef text_colour = 0x0A0A0A;
    pf::ColorRef mark_colour = 255;
    std::array<std::uint8_t, kWidgetStrings> marks{};
    std::int32_t value = 0;
    std::int32_t thumb_offset = 0;
    std::int32_t range_min = 0;
    std::int32_t range_max = 100;
    std::int32_t hover_row = -1;
    std::int32_t pulse = 0;
    std::int32_t pulse_step = 1;
    pf::SurfaceRef text_surface;
    std::int32_t string_count = 0;
    std::int32_t selection = -1;
    std::array<std::optional<std::string>, kWidgetStrings> strings{};

protected:
    // The widget's width and height of image i as integers (0 when absent).
    std::int32_t w(int i) const { return image_sizes[static_cast<std::size_t>(i)].width; }
    std::int32_t h(int i) const { return image_sizes[static_cast<std::size_t>(i)].height; }
    bool has_image(int i) const { return images[static_cast<std::size_t>(i)] != nullptr; }
};

// ---- module state shared by every widget ----
// The widget holding the mouse capture (null none).
extern Widget* widget_captured;
using WidgetCallback = void (*)();
// Called by button and list widgets when a press takes the capture / when it is released.
void widget_set_press_callback(WidgetCallback fn);
void widget_set_click_callback(WidgetCallback fn);
WidgetCallback widget_press_callback();
WidgetCallback widget_click_callback();
// Puts the capture, the callbacks, the caption icons and the list timing back to their start.
void widget_module_reset();

// ---- utilities ----
// 1 when left <= x < right and top <= y < bottom.
int widget_point_in_rect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                         std::int32_t x, std::int32_t y);
// (x, y) of the window's client area as screen coordinates; unchanged without a window.
pf::Point widget_to_screen(pf::Hwnd window, std::int32_t x, std::int32_t y);
// Through the surface's drawing context, with a transparent background and the context's
// own font: the text in 0x141414 at (x + 1, y + 1), then in the colour at (x, y).
void widget_draw_label(pf::Hwnd window, pf::DdSurface* surface, std::int32_t x, std::int32_t y, const char* text,
                       pf::ColorRef colour);
// A one-pixel frame around the rectangle in the colour.
void widget_draw_frame(pf::Hwnd window, pf::DdSurface* surface, const pf::Rect& rect, pf::ColorRef colour);
// Copies the source (whole) to (x, y) of the target, cut to the target, keyed with the
// source's colour key unless opaque is non-zero; waits for the blitter.
void widget_blit(pf::DdSurface* target, std::int32_t x, std::int32_t y, pf::DdSurface* source, int opaque = 0);

// A plain off-screen surface (system memory when the flag is 1); null for a size of 0.
pf::SurfaceRef wsurf_create(pf::DdDisplay* dd, std::uint16_t width, std::uint16_t height, int system_memory);
struct WsurfInfo {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint8_t bits = 0;
};
// 1 and the surface's size and bits per pixel; 0 without a surface.
int wsurf_get_info(pf::DdSurface* surface, WsurfInfo* out);
// A 16-bit format: per channel its mask, its maximum (the mask shifted down), its loss (3
// for 5 bits, 2 for 6) and its shift.
struct WsurfChannel {
    std::uint32_t mask = 0;
    std::uint32_t max = 0;
    std::int32_t loss = 0;
    std::int32_t shift = 0;
};
struct WsurfFormat {
    std::int32_t bits = 0;
    WsurfChannel red, green, blue;
};
// 1 and the format for a 16-bit RGB surface, 0 otherwise.
int wsurf_get_format(pf::DdSurface* surface, WsurfFormat* out);
// 1 when the surface is 16-bit with a channel at shift 11 (565).
int wsurf_is_565(pf::DdSurface* surface);
// The pixel value the colour takes on the surface (-1: the pixel at (0, 0) as it is); 0
// without a surface, 0xFFFFFFFF when the surface cannot be locked.
std::uint32_t wsurf_match_colour(pf::DdSurface* surface, std::int64_t colour);
// A new surface holding the rectangle (null: all) of an uncompressed 8- or 24-bit BMP with
// a 40-byte information header; a non-zero channel never turns 0. Null for anything else,
// a short pixel array or an empty area.
pf::SurfaceRef wsurf_load_bmp(pf::DdDisplay* dd, const char* path, const pf::Rect* rect);
