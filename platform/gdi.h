// Drawing contexts on surfaces: fonts from LOGFONT-shaped records, text in CP949 with
// colours and background modes, text extents and metrics, pixels, rectangles, lines and
// bitmaps stretched into a surface. A context holds its surface the way a lock does:
// while it is open, blits and locks of that surface are refused as busy.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ddraw.h"
#include "platform/types.h"

namespace pf {

// A font description, field for field the 60-byte record programs keep in files.
struct LogFont {
    std::int32_t height = 0;        // < 0: character (em) height in pixels; > 0: cell height; 0: default
    std::int32_t width = 0;         // average character width in pixels; 0: from the height
    std::int32_t escapement = 0;    // tenths of a degree (kept, not drawn)
    std::int32_t orientation = 0;   // tenths of a degree (kept, not drawn)
    std::int32_t weight = 0;        // 0 default, 400 normal, 700 bold
    std::uint8_t italic = 0;
    std::uint8_t underline = 0;
    std::uint8_t strike_out = 0;
    std::uint8_t charset = 0;
    std::uint8_t out_precision = 0;
    std::uint8_t clip_precision = 0;
    std::uint8_t quality = 0;
    std::uint8_t pitch_and_family = 0;
    std::array<char, 32> face{};    // CP949, terminated within the 32 bytes when shorter
};

constexpr std::size_t kLogFontBytes = 60;
constexpr std::uint8_t HANGUL_CHARSET = 129;
constexpr std::int32_t FW_NORMAL = 400;
constexpr std::int32_t FW_BOLD = 700;

// Reads a LogFont from its 60-byte little-endian record; false (out untouched) when fewer
// than 60 bytes are given.
bool logfont_from_bytes(const std::uint8_t* bytes, std::size_t size, LogFont* out);
// Writes the 60-byte little-endian record.
std::array<std::uint8_t, kLogFontBytes> logfont_to_bytes(const LogFont& font);
// The face name as a CP949 string, cut at its terminator or at 32 bytes (never past them).
std::string logfont_face(const LogFont& font);
// Sets the face name, cut to 31 bytes (never in the middle of a double-byte character).
void logfont_set_face(LogFont* font, const std::string& cp949);

class GdiFont;
using FontRef = std::shared_ptr<GdiFont>;

// Makes a font (CreateFontIndirect). The face resolves through fontconfig to an installed
// font file; a face no installed font has falls back to a Korean face. Null only when
// no usable font file exists at all.
FontRef gdi_create_font(const LogFont& font);
// The font file a font was resolved to (for tests and diagnostics).
std::string gdi_font_file(const FontRef& font);
// The family name (UTF-8) of the file a font was resolved to.
std::string gdi_font_family(const FontRef& font);

struct Size {
    std::int32_t cx = 0;
    std::int32_t cy = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// Text metrics of the selected font, in pixels.
struct TextMetrics {
    std::int32_t height = 0;            // ascent + descent: the text cell's height
    std::int32_t ascent = 0;
    std::int32_t descent = 0;
    std::int32_t internal_leading = 0;  // height - em size
    std::int32_t external_leading = 0;  // extra space the font asks for between lines
    std::int32_t ave_char_width = 0;
    std::int32_t max_char_width = 0;
    std::int32_t weight = 0;
    std::uint8_t charset = 0;
};

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;
// GetPixel / SetPixel failure.
constexpr ColorRef CLR_INVALID = 0xFFFFFFFF;

// A bitmap in memory, in the layout of device-independent bitmaps: rows padded to 4
// bytes, bottom-up when height > 0, top-down when height < 0. 24-bit pixels are B, G, R;
// 16-bit pixels are 555 unless rgb565 is set.
struct DibView {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t bits = 24;          // 16 or 24
    bool rgb565 = false;
    const std::uint8_t* pixels = nullptr;
    std::size_t size = 0;            // bytes available at pixels
};

// Bytes in one row of a DIB of this width and depth.
std::int32_t dib_stride(std::int32_t width, std::int32_t bits);

// A drawing context on a surface. Made by dd_get_dc, ended by dd_release_dc.
class Dc;
using DcRef = std::shared_ptr<Dc>;
DdResult dd_get_dc(DdSurface& surface, DcRef* out);
DdResult dd_release_dc(DdSurface& surface, DcRef& dc);

class Dc {
public:
    explicit Dc(PixelLayout layout) : layout_(layout) {}
    Dc(const Dc&) = delete;
    Dc& operator=(const Dc&) = delete;

    // Sets the text colour; returns the old one.
    ColorRef set_text_color(ColorRef c);
    // Sets the background colour (opaque text); returns the old one.
    ColorRef set_bk_color(ColorRef c);
    // TRANSPARENT or OPAQUE; returns the old mode, 0 for another value (nothing changes).
    int set_bk_mode(int mode);
    ColorRef text_color() const { return text_color_; }
    ColorRef bk_color() const { return bk_color_; }
    int bk_mode() const { return bk_mode_; }
    // Selects a font (null: the context's own font); returns the one selected before
    // (null when that was the context's own).
    FontRef select_font(FontRef font);
    // Selects the pen colour for lines and frames (one pixel wide); returns the old colour.
    ColorRef set_pen_color(ColorRef c);

    // Draws CP949 text with its cell's top-left at (x, y); length -1 means up to the
    // terminator. Opaque mode fills the cell (extent x cell height) with the background
    // colour first. Clipped to the surface. False when the text cannot be converted.
    bool text_out(std::int32_t x, std::int32_t y, const char* text, std::int32_t length = -1);
    // Width (sum of advances) and cell height of CP949 text in the selected font.
    bool get_text_extent(const char* text, std::int32_t length, Size* out);
    // Metrics of the selected font.
    bool get_text_metrics(TextMetrics* out);

    // Sets one pixel to the colour as the surface can show it; returns that colour, or
    // CLR_INVALID outside the surface.
    ColorRef set_pixel(std::int32_t x, std::int32_t y, ColorRef c);
    // The colour of one pixel (channels with their unused low bits clear), CLR_INVALID
    // outside the surface.
    ColorRef get_pixel(std::int32_t x, std::int32_t y) const;
    // Fills a rectangle (clipped) with a colour.
    void fill_rect(const Rect& r, ColorRef c);
    // Draws a one-pixel frame inside the rectangle's edges (clipped) in a colour.
    void frame_rect(const Rect& r, ColorRef c);
    // Moves the pen without drawing.
    void move_to(std::int32_t x, std::int32_t y);
    // Draws a line in the pen colour from the pen to (x, y), the end point left out, and
    // moves the pen there.
    void line_to(std::int32_t x, std::int32_t y);
    // Stretches src_rect of a bitmap into dst_rect of the surface (nearest pixel, clipped
    // to the surface). False, drawing nothing, for a bitmap whose bytes are fewer than its
    // size needs, an unsupported depth or a source rectangle outside the bitmap.
    bool stretch_dib(const Rect& dst_rect, const DibView& dib, const Rect& src_rect);

    // The 16-bit pixel a colour becomes on this surface.
    std::uint16_t pixel_of(ColorRef c) const;
    // The colour of a 16-bit pixel.
    ColorRef color_of(std::uint16_t p) const;

private:
    friend DdResult dd_get_dc(DdSurface&, DcRef*);
    friend DdResult dd_release_dc(DdSurface&, DcRef&);
    struct Target {
        std::uint16_t* pixels = nullptr;
        std::int32_t pitch = 0;  // pixels
        std::int32_t width = 0;
        std::int32_t height = 0;
    };

    void put(std::int32_t x, std::int32_t y, std::uint16_t v);
    FontRef active_font();

    PixelLayout layout_;
    ColorRef text_color_ = rgb(0, 0, 0);
    ColorRef bk_color_ = rgb(255, 255, 255);
    int bk_mode_ = OPAQUE;
    ColorRef pen_color_ = rgb(0, 0, 0);
    Point pen_;
    FontRef font_;
    Target target_;        // empty once released
    SurfaceRef surface_;   // kept alive while the context is open
};

// Opens a drawing context on a surface (GetDC). DD_OK and *out; DDERR_DCALREADYCREATED
// when one is open; DDERR_SURFACELOST, DDERR_SURFACEBUSY (locked) and the other failures
// of a lock.
DdResult dd_get_dc(DdSurface& surface, DcRef* out);
// Ends a drawing context (ReleaseDC) and empties the holder. DD_OK; DDERR_NODC when the
// context is not the surface's open one.
DdResult dd_release_dc(DdSurface& surface, DcRef& dc);

// GetDeviceCaps indexes of the desktop.
constexpr int BITSPIXEL = 12;
constexpr int PLANES = 14;
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int HORZSIZE = 4;
constexpr int VERTSIZE = 6;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;
// The desktop's device caps (bits per pixel, planes = 1, screen size in pixels and in
// millimetres at the screen's real resolution, 96 logical pixels per inch); 0 for another
// index.
std::int32_t gdi_desktop_caps(int index);

}  // namespace pf
