// Game screens: one in-game window made of a background and up to 50 widgets, read from a
// screen file (.dlg) in the project's gmf_data folder beside the widget files it names.
// The owner of a screen draws it every frame of its loop, routes the frame's mouse record
// to it and acts on the widget events that come back; widgets are found by their names.
// gscreen_save is our writer of the same format (the sample maker uses it).
#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "gameui/widget.h"
#include "platform/ddraw.h"
#include "platform/types.h"

inline constexpr int kScreenWidgets = 50;
inline constexpr std::size_t kScreenHeadBytes = 5664;
inline constexpr std::size_t kScreenRowsAt = 10000;  // background rows start here
inline constexpr std::size_t kWidgetTypeProbeBytes = 988;

// Background modes: the low four bits choose the kind, the next four the variant.
inline constexpr std::uint32_t kScreenModeColour = 0x00;      // rect filled with colour
inline constexpr std::uint32_t kScreenModeColourHalf = 0x10;  // colour blended 50 % into rect
inline constexpr std::uint32_t kScreenModeImage = 0x01;       // backdrop, else the background image

// A new widget of the class of a type byte 1..9; null for any other type (10 included).
std::unique_ptr<Widget> gscreen_make_widget(std::uint8_t type);

class GameScreen {
public:
    // No widgets, rect (0, 0, 300, 200), colour 0xC80000, mode 1, no background.
    GameScreen();
    ~GameScreen();
    GameScreen(const GameScreen&) = delete;
    GameScreen& operator=(const GameScreen&) = delete;

    // Deletes every widget and releases the background; names and count stay.
    void gscreen_release();
    // Reads folder\file (file alone without a folder) with its widgets and background. 1;
    // 0 with the screen untouched for a missing or short file or a count above 50; 0 when a
    // widget cannot be made (those made so far stay) or the background surface cannot be.
    int gscreen_load(pf::DdDisplay* dd, const char* file, const char* folder);
    // Makes the widget of a widget file in slot count. 1; 0 when full (50), when the file
    // cannot be read or is shorter than 988 bytes, or its type byte is not 1..9.
    int gscreen_load_widget(pf::DdDisplay* dd, const char* file, const char* folder);
    // Writes the screen file (through a temporary file): 1; 0 when it cannot be written or
    // when the screen has no background (the 10000 head bytes are written all the same).
    int gscreen_save(const char* file) const;

    // The background by the mode, then (while draw_widgets) the widgets at rect's top-left
    // plus their positions; with a window, the background moves by its client origin.
    void gscreen_draw(pf::Hwnd window, pf::DdSurface* target, int highlight, pf::DdDisplay* dd);
    // Only the background image (plain or half-tone) at rect's top-left, whatever the mode.
    void gscreen_draw_background(pf::Hwnd window, pf::DdSurface* target);
    // The background image half-toned at rect's top-left (moved to the frame's edge when
    // negative); nothing when that lies past the target.
    void gscreen_draw_halftone(pf::Hwnd window, pf::DdSurface* target);
    // The frame's mouse record to each widget in slot order, made widget-local; the first
    // non-zero answer ends the pass.
    WidgetEvent gscreen_mouse_event(const MouseInput& mouse);

    // The first widget of that exact name; null none.
    Widget* gscreen_find_widget(const char* name);
    // rect's size for a colour screen, the background's for an image screen, 0 otherwise.
    std::int32_t gscreen_get_width() const;
    std::int32_t gscreen_get_height() const;
    // The frame point at the centre of the named widget's first image; (0, 0) none.
    pf::Point gscreen_widget_centre(pf::Hwnd window, const char* name) const;
    void gscreen_set_rect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
    // Deletes widget i (0 <= i < count) and moves the later slots down.
    void gscreen_remove_widget(int i);
    // The first slot whose widget rectangle, moved by its position, holds the screen-local
    // point; -1 none.
    int gscreen_hit_test(std::int32_t x, std::int32_t y) const;
    pf::Rect gscreen_get_client_rect() const;
    void gscreen_set_width(std::int32_t w) { rect.right = rect.left + w; }
    void gscreen_set_height(std::int32_t h) { rect.bottom = rect.top + h; }
    pf::Point gscreen_to_local(pf::Point p) const { return {p.x - rect.left, p.y - rect.top}; }
    // A BMP picture as the background (its size recorded, colour key 0). 1/0.
    int gscreen_load_background(pf::DdDisplay* dd, const char* path);
    void gscreen_free_background();
    // The background surface as given (its size recorded).
    void gscreen_set_background(pf::SurfaceRef surface);
    // The colour as the surface's pixel value; nothing without a surface.
    void gscreen_set_halftone_colour(pf::DdSurface* surface, pf::ColorRef colour);
    // Puts a widget into slot count with its file name and position (the screen writer's
    // way of building a screen). 1; 0 when full.
    int gscreen_add_widget(std::unique_ptr<Widget> widget, const char* file, pf::Point position);

    // ---- the record ----
    std::uint8_t reserved0 = 0;
    pf::SurfaceRef background;
    std::int32_t bg_width = 0;
    std::int32_t bg_height = 0;
    pf::Rect rect{0, 0, 300, 200};
    std::uint32_t colour = 0xC80000;
    std::uint32_t mode = kScreenModeImage;
    std::array<std::array<char, kWidgetTextBytes>, kScreenWidgets> widget_files{};
    std::array<std::unique_ptr<Widget>, kScreenWidgets> widgets{};
    std::array<pf::Point, kScreenWidgets> positions{};
    std::uint8_t count = 0;
    std::int32_t halftone = 0;
    std::int32_t reserved1 = 1;
    std::int32_t halftone_colour = 0;
    std::int32_t draw_widgets = 1;
    pf::DdSurface* backdrop = nullptr;  // not owned
};

// What an in-game screen's loop takes each frame: the window messages pumped, the keyboard
// polled and its next scan code (0 none) in key, and the next mouse event with the pointer.
MouseInput gscreen_frame_input(int* key);

// The RGB colour as a pixel of the surface (565 when a channel sits at shift 11, else 555).
std::uint16_t gscreen_pixel_of(pf::DdSurface* surface, pf::ColorRef rgb);
// The rectangle filled with the colour; nothing without a surface.
void gscreen_fill_solid(pf::DdSurface* surface, const pf::Rect& rect, pf::ColorRef rgb);
// The colour blended 50 % into the rectangle; nothing without a surface.
void gscreen_fill_half(pf::DdSurface* surface, const pf::Rect& rect, pf::ColorRef rgb);
