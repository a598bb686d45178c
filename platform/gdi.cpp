#include "platform/gdi.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/dd_internal.h"
#include "platform/font_internal.h"

namespace pf {
namespace {

// Positions beyond this lie off every surface; drawing there is skipped before any
// arithmetic on them could overflow.
constexpr std::int32_t kCoordLimit = 1 << 24;

bool far_off(std::int64_t v) { return v <= -kCoordLimit || v >= kCoordLimit; }

std::int32_t get_i32(const std::uint8_t* p) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                                     (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24));
}

void put_i32(std::uint8_t* p, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(u >> (8 * i));
}

// The font a context uses before any is selected: the system's Korean face, 16-pixel cell.
FontRef default_font() {
    static std::mutex mutex;
    static FontRef font;
    std::lock_guard lock(mutex);
    if (!font) {
        LogFont lf;
        lf.height = 16;
        lf.weight = FW_NORMAL;
        lf.charset = HANGUL_CHARSET;
        logfont_set_face(&lf, "굴림");
        font = gdi_create_font(lf);
    }
    return font;
}

}  // namespace

bool logfont_from_bytes(const std::uint8_t* b, std::size_t size, LogFont* out) {
    if (!b || !out || size < kLogFontBytes) return false;
    LogFont lf;
    lf.height = get_i32(b + 0);
    lf.width = get_i32(b + 4);
    lf.escapement = get_i32(b + 8);
    lf.orientation = get_i32(b + 12);
    lf.weight = get_i32(b + 16);
    lf.italic = b[20];
    lf.underline = b[21];
    lf.strike_out = b[22];
    lf.charset = b[23];
    lf.out_precision = b[24];
    lf.clip_precision = b[25];
    lf.quality = b[26];
    lf.pitch_and_family = b[27];
    std::memcpy(lf.face.data(), b + 28, lf.face.size());
    *out = lf;
    return true;
}

std::array<std::uint8_t, kLogFontBytes> logfont_to_bytes(const LogFont& lf) {
    std::array<std::uint8_t, kLogFontBytes> b{};
    put_i32(b.data() + 0, lf.height);
    put_i32(b.data() + 4, lf.width);
    put_i32(b.data() + 8, lf.escapement);
    put_i32(b.data() + 12, lf.orientation);
    put_i32(b.data() + 16, lf.weight);
    b[20] = lf.italic;
    b[21] = lf.underline;
    b[22] = lf.strike_out;
    b[23] = lf.charset;
    b[24] = lf.out_precision;
    b[25] = lf.clip_precision;
    b[26] = lf.quality;
    b[27] = lf.pitch_and_family;
    std::memcpy(b.data() + 28, lf.face.data(), lf.face.size());
    return b;
}

std::string logfont_face(const LogFont& lf) {
    const std::size_t n = strnlen(lf.face.data(), lf.face.size());
    return std::string(lf.face.data(), n);
}

void logfont_set_face(LogFont* lf, const std::string& cp949) {
    if (!lf) return;
    lf->face.fill(0);
    std::size_t n = 0;
    // Whole characters only: a lead byte (0x81..0xFE) takes its trail byte with it.
    while (n < cp949.size()) {
        const std::size_t step = static_cast<unsigned char>(cp949[n]) >= 0x81 ? 2 : 1;
        if (n + step > lf->face.size() - 1 || n + step > cp949.size()) break;
        n += step;
    }
    std::memcpy(lf->face.data(), cp949.data(), n);
}

std::int32_t dib_stride(std::int32_t width, std::int32_t bits) {
    return static_cast<std::int32_t>(((static_cast<std::int64_t>(width) * bits + 31) / 32) * 4);
}

namespace {

constexpr std::int32_t kLogicalPixelsPerInch = 96;

// A length of the screen in whole millimetres at a resolution (96 when none is known).
std::int32_t millimetres(std::int32_t pixels, double per_inch) {
    if (!(per_inch > 0.0)) per_inch = kLogicalPixelsPerInch;
    return static_cast<std::int32_t>(pixels * 25.4 / per_inch + 0.5);
}

}  // namespace

std::int32_t gdi_desktop_caps(int index) {
    std::lock_guard lock(dd_mutex());
    const DdDesktop& d = dd_desktop();
    switch (index) {
        case BITSPIXEL: return d.bits;
        case PLANES: return 1;
        case HORZRES: return d.width;
        case VERTRES: return d.height;
        case HORZSIZE: return millimetres(d.width, d.pixels_per_inch_x);
        case VERTSIZE: return millimetres(d.height, d.pixels_per_inch_y);
        case LOGPIXELSX:
        case LOGPIXELSY: return kLogicalPixelsPerInch;
        default: return 0;
    }
}

// ---- contexts on surfaces

DdResult dd_get_dc(DdSurface& surface, DcRef* out) {
    if (!out) return DDERR_INVALIDPARAMS;
    auto dc = std::make_shared<Dc>(surface.pixel_format().green_mask == 0x03E0 ? PixelLayout::rgb555
                                                                                : PixelLayout::rgb565);
    DdPixels px;
    if (DdResult r = dd_dc_begin(surface, dc.get(), &px); r != DD_OK) return r;
    dc->target_ = {px.pixels, px.pitch, px.width, px.height};
    dc->surface_ = surface.shared_from_this();
    *out = std::move(dc);
    return DD_OK;
}

DdResult dd_release_dc(DdSurface& surface, DcRef& dc) {
    if (!dc) return DDERR_NODC;
    const DdResult r = dd_dc_end(surface, dc.get());
    if (r == DDERR_NODC) return r;
    dc->target_ = {};
    dc->surface_.reset();
    dc.reset();
    return r;
}

std::uint16_t Dc::pixel_of(ColorRef c) const {
    const int r = colorref_r(c), g = colorref_g(c), b = colorref_b(c);
    if (layout_ == PixelLayout::rgb555)
        return static_cast<std::uint16_t>(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
    return static_cast<std::uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

ColorRef Dc::color_of(std::uint16_t p) const {
    if (layout_ == PixelLayout::rgb555)
        return rgb(((p >> 10) & 0x1F) << 3, ((p >> 5) & 0x1F) << 3, (p & 0x1F) << 3);
    return rgb(((p >> 11) & 0x1F) << 3, ((p >> 5) & 0x3F) << 2, (p & 0x1F) << 3);
}

ColorRef Dc::set_text_color(ColorRef c) { return std::exchange(text_color_, c); }
ColorRef Dc::set_bk_color(ColorRef c) { return std::exchange(bk_color_, c); }
ColorRef Dc::set_pen_color(ColorRef c) { return std::exchange(pen_color_, c); }

int Dc::set_bk_mode(int mode) {
    if (mode != TRANSPARENT && mode != OPAQUE) return 0;
    return std::exchange(bk_mode_, mode);
}

FontRef Dc::select_font(FontRef font) { return std::exchange(font_, std::move(font)); }

FontRef Dc::active_font() { return font_ ? font_ : default_font(); }

void Dc::put(std::int32_t x, std::int32_t y, std::uint16_t v) {
    if (x < 0 || y < 0 || x >= target_.width || y >= target_.height || !target_.pixels) return;
    target_.pixels[static_cast<std::ptrdiff_t>(y) * target_.pitch + x] = v;
}

ColorRef Dc::set_pixel(std::int32_t x, std::int32_t y, ColorRef c) {
    if (x < 0 || y < 0 || x >= target_.width || y >= target_.height || !target_.pixels) return CLR_INVALID;
    const std::uint16_t v = pixel_of(c);
    put(x, y, v);
    return color_of(v);
}

ColorRef Dc::get_pixel(std::int32_t x, std::int32_t y) const {
    if (x < 0 || y < 0 || x >= target_.width || y >= target_.height || !target_.pixels) return CLR_INVALID;
    return color_of(target_.pixels[static_cast<std::ptrdiff_t>(y) * target_.pitch + x]);
}

void Dc::fill_rect(const Rect& r, ColorRef c) {
    const Rect clip = rect_intersect(r, Rect{0, 0, target_.width, target_.height});
    if (clip.empty() || !target_.pixels) return;
    const std::uint16_t v = pixel_of(c);
    for (std::int32_t y = clip.top; y < clip.bottom; ++y)
        std::fill_n(target_.pixels + static_cast<std::ptrdiff_t>(y) * target_.pitch + clip.left, clip.width(), v);
}

void Dc::frame_rect(const Rect& r, ColorRef c) {
    if (r.empty() || far_off(r.left) || far_off(r.top) || far_off(r.right) || far_off(r.bottom)) return;
    fill_rect({r.left, r.top, r.right, r.top + 1}, c);
    fill_rect({r.left, r.bottom - 1, r.right, r.bottom}, c);
    fill_rect({r.left, r.top, r.left + 1, r.bottom}, c);
    fill_rect({r.right - 1, r.top, r.right, r.bottom}, c);
}

void Dc::move_to(std::int32_t x, std::int32_t y) { pen_ = {x, y}; }

void Dc::line_to(std::int32_t x1, std::int32_t y1) {
    // Bresenham from the pen, every pixel clipped on its own; the end point is not drawn.
    std::int64_t x = pen_.x, y = pen_.y;
    const std::int64_t dx = std::llabs(x1 - x), dy = -std::llabs(y1 - y);
    const int sx = x < x1 ? 1 : -1, sy = y < y1 ? 1 : -1;
    std::int64_t err = dx + dy;
    const std::uint16_t v = pixel_of(pen_color_);
    std::int64_t steps = std::max(dx, -dy);
    // A line wholly beside the surface draws nothing, however long it is.
    if ((x < 0 && x1 < 0) || (y < 0 && y1 < 0) || (x >= target_.width && x1 >= target_.width) ||
        (y >= target_.height && y1 >= target_.height))
        steps = 0;
    while (steps-- > 0 && !(x == x1 && y == y1)) {
        if (x >= 0 && y >= 0 && x < target_.width && y < target_.height) put(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), v);
        const std::int64_t e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
    pen_ = {x1, y1};
}

bool Dc::get_text_metrics(TextMetrics* out) {
    auto font = active_font();
    if (!out || !font) return false;
    *out = font->metrics();
    return true;
}

bool Dc::get_text_extent(const char* text, std::int32_t length, Size* out) {
    auto font = active_font();
    if (!out || !font || !text) return false;
    const std::size_t n = length < 0 ? std::strlen(text) : static_cast<std::size_t>(length);
    std::int32_t w = 0;
    for (char32_t cp : cp949_to_code_points(text, n)) w += font->glyph(cp)->advance;
    *out = {w, font->metrics().height};
    return true;
}

bool Dc::text_out(std::int32_t x, std::int32_t y, const char* text, std::int32_t length) {
    auto font = active_font();
    if (!font || !text) return false;
    if (far_off(x) || far_off(y)) return true;
    const std::size_t n = length < 0 ? std::strlen(text) : static_cast<std::size_t>(length);
    const std::u32string cps = cp949_to_code_points(text, n);
    const TextMetrics& m = font->metrics();
    std::vector<std::shared_ptr<const Glyph>> glyphs;
    std::int32_t width = 0;
    for (char32_t cp : cps) {
        glyphs.push_back(font->glyph(cp));
        width += glyphs.back()->advance;
    }
    if (bk_mode_ == OPAQUE) fill_rect({x, y, x + width, y + m.height}, bk_color_);
    const std::uint16_t ink = pixel_of(text_color_);
    const std::int32_t baseline = y + m.ascent;
    std::int32_t pen = x;
    for (const auto& g : glyphs) {
        for (std::int32_t gy = 0; gy < g->rows; ++gy) {
            const std::int32_t py = baseline - g->top + gy;
            if (py < 0 || py >= target_.height) continue;
            for (std::int32_t gx = 0; gx < g->width; ++gx)
                if (g->mask[static_cast<std::size_t>(gy) * g->width + gx]) put(pen + g->left + gx, py, ink);
        }
        pen += g->advance;
    }
    const LogFont& lf = font->logfont();
    const std::int32_t thick = std::max(1, m.height / 16);
    if (lf.underline) fill_rect({x, baseline + 1, x + width, baseline + 1 + thick}, text_color_);
    if (lf.strike_out) {
        const std::int32_t sy = baseline - m.ascent / 3;
        fill_rect({x, sy, x + width, sy + thick}, text_color_);
    }
    return true;
}

bool Dc::stretch_dib(const Rect& dst, const DibView& dib, const Rect& src) {
    if (!target_.pixels || !dib.pixels || (dib.bits != 16 && dib.bits != 24)) return false;
    if (dib.width <= 0 || dib.height == 0 || dib.width > 65536 || std::llabs(dib.height) > 65536) return false;
    const std::int32_t rows = dib.height < 0 ? -dib.height : dib.height;
    const std::int64_t stride = dib_stride(dib.width, dib.bits);
    if (static_cast<std::int64_t>(dib.size) < stride * rows) return false;
    if (src.empty() || src.left < 0 || src.top < 0 || src.right > dib.width || src.bottom > rows) return false;
    if (dst.empty() || far_off(dst.left) || far_off(dst.top) || far_off(dst.right) || far_off(dst.bottom)) return true;
    const Rect clip = rect_intersect(dst, Rect{0, 0, target_.width, target_.height});
    const std::int64_t dw = dst.width(), dh = dst.height(), sw = src.width(), sh = src.height();
    for (std::int32_t y = clip.top; y < clip.bottom; ++y) {
        const std::int64_t sy = src.top + ((y - dst.top) * 2 + 1) * sh / (dh * 2);
        const std::int64_t row = dib.height > 0 ? rows - 1 - sy : sy;  // bottom-up unless top-down
        const std::uint8_t* line = dib.pixels + row * stride;
        std::uint16_t* out = target_.pixels + static_cast<std::ptrdiff_t>(y) * target_.pitch;
        for (std::int32_t x = clip.left; x < clip.right; ++x) {
            const std::int64_t sx = src.left + ((x - dst.left) * 2 + 1) * sw / (dw * 2);
            ColorRef c;
            if (dib.bits == 24) {
                const std::uint8_t* p = line + sx * 3;
                c = rgb(p[2], p[1], p[0]);
            } else {
                const std::uint16_t v = static_cast<std::uint16_t>(line[sx * 2] | (line[sx * 2 + 1] << 8));
                if (dib.rgb565) {
                    c = rgb(((v >> 11) & 0x1F) << 3, ((v >> 5) & 0x3F) << 2, (v & 0x1F) << 3);
                } else {
                    c = rgb(((v >> 10) & 0x1F) << 3, ((v >> 5) & 0x1F) << 3, (v & 0x1F) << 3);
                }
            }
            out[x] = pixel_of(c);
        }
    }
    return true;
}

}  // namespace pf
