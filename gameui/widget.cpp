#include "gameui/widget.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <vector>

#include "gameui/widget_button.h"
#include "gameui/widget_list.h"
#include "media/le_bytes.h"
#include "platform/cp949.h"
#include "platform/file.h"
#include "platform/gdi.h"
#include "platform/wnd.h"

Widget* widget_captured = nullptr;

namespace {

WidgetCallback press_callback = nullptr;
WidgetCallback click_callback = nullptr;

constexpr pf::ColorRef kLabelShadow = 0x141414;

void copy_text(std::array<char, kWidgetTextBytes>& to, const char* text) {
    to.fill(0);
    const std::string cut = pf::cp949_cut(text ? text : "", kWidgetTextBytes - 1);
    std::memcpy(to.data(), cut.data(), cut.size());
}

bool has_nul(const std::uint8_t* p, std::size_t n) { return std::memchr(p, 0, n) != nullptr; }

// Offsets of the head fields the loader takes.
constexpr std::size_t kOffSizes = 48, kOffImageCount = 128, kOffType = 156, kOffName = 157, kOffCaption = 257,
                      kOffLength = 368, kOffBarRect = 372, kOffTextRect = 388, kOffSelectColour = 416,
                      kOffTextColour = 420;

std::int32_t le_i32_at(const std::uint8_t* p) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                                     (static_cast<std::uint32_t>(p[2]) << 16) |
                                     (static_cast<std::uint32_t>(p[3]) << 24));
}

}  // namespace

// ---- module state ------------------------------------------------------------------------

void widget_set_press_callback(WidgetCallback fn) { press_callback = fn; }
void widget_set_click_callback(WidgetCallback fn) { click_callback = fn; }
WidgetCallback widget_press_callback() { return press_callback; }
WidgetCallback widget_click_callback() { return click_callback; }

void widget_module_reset() {
    widget_captured = nullptr;
    press_callback = nullptr;
    click_callback = nullptr;
    widget_caption_icons_reset();
    list_timing_reset();
}

// ---- construction ------------------------------------------------------------------------

Widget::Widget() = default;

Widget::~Widget() {
    // A screen deleted in the middle of a press must not leave the capture on freed memory.
    if (widget_captured == this) widget_captured = nullptr;
    widget_release();
}

void Widget::widget_release() {
    for (pf::SurfaceRef& s : images) s.reset();
    for (auto& s : strings) s.reset();
    text_surface.reset();
}

// ---- virtual operations: base behaviour ----------------------------------------------------

void Widget::widget_draw(pf::Hwnd, pf::DdSurface* surface, std::int32_t x, std::int32_t y, int, pf::DdDisplay*) {
    if (!surface || image_index >= kWidgetImages) return;
    widget_blit(surface, x + rect.left, y + rect.top, images[image_index].get());
}

void Widget::widget_remove_string(int i) {
    if (i < 0 || i >= string_count || i >= kWidgetStrings) return;
    for (int k = i; k + 1 < string_count; ++k) strings[static_cast<std::size_t>(k)] = std::move(strings[static_cast<std::size_t>(k + 1)]);
    strings[static_cast<std::size_t>(string_count - 1)].reset();
    --string_count;
}

void Widget::widget_add_string(const char* text) {
    if (!text || !*text || string_count >= kWidgetStrings) return;
    strings[static_cast<std::size_t>(string_count)] = std::string(text);
    ++string_count;
}

void Widget::widget_layout(pf::DdSurface*) {}
WidgetEvent Widget::widget_mouse_event(const MouseInput&) { return {}; }
WidgetEvent Widget::widget_key_event(std::int32_t) { return {}; }
void Widget::widget_set_range(std::int32_t, std::int32_t) {}
void Widget::widget_set_value(std::int32_t) {}
std::int32_t Widget::widget_get_value() { return 0; }

// ---- other operations --------------------------------------------------------------------

WidgetSize Widget::widget_get_image_size(int i) const {
    return i >= 0 && i < kWidgetImages ? image_sizes[static_cast<std::size_t>(i)] : WidgetSize{};
}

int Widget::widget_select(int i) {
    if (i < 0 || i >= string_count || !strings[static_cast<std::size_t>(i)]) return 0;
    selection = i;
    return 1;
}

const char* Widget::widget_get_string(int i) const {
    if (i < 0 || i >= kWidgetStrings) return nullptr;
    const auto& s = strings[static_cast<std::size_t>(i)];
    return s ? s->c_str() : nullptr;
}

void Widget::widget_set_string(int i, const char* text) {
    if (i < 0 || i >= string_count || !text || !*text) return;
    strings[static_cast<std::size_t>(i)] = std::string(text);
}

void Widget::widget_clear_strings() {
    for (auto& s : strings) s.reset();
    string_count = 0;
}

void Widget::widget_set_mark(int i, std::uint8_t mark) {
    if (i >= 0 && i < kWidgetStrings) marks[static_cast<std::size_t>(i)] = mark;
}

void Widget::widget_set_name(const char* text) { copy_text(name, text); }
void Widget::widget_set_caption(const char* text) { copy_text(caption, text); }

// ---- the widget file ---------------------------------------------------------------------

int Widget::widget_load(pf::DdDisplay* dd, const char* file, const char* folder) {
    const std::string path = folder ? std::string(folder) + "\\" + (file ? file : "") : std::string(file ? file : "");
    const std::optional<std::string> got = pf::file_read_all(path);
    const std::size_t n = got ? got->size() : 0;
    const auto* bytes = got ? reinterpret_cast<const std::uint8_t*>(got->data()) : nullptr;
    if (!got || n < kWidgetTrailerBytes || n < kWidgetHeadBytes || bytes[kOffType] != type) {
        widget_release();
        return 0;
    }
    // Everything is checked before the widget changes: a damaged file leaves it as it was.
    const std::uint8_t count = bytes[kOffImageCount];
    if (count > kWidgetImages) return 0;
    if (!has_nul(bytes + kOffName, kWidgetTextBytes) || !has_nul(bytes + kOffCaption, kWidgetTextBytes)) return 0;
    std::array<WidgetSize, kWidgetImages> sizes = image_sizes;
    for (int i = 0; i < count; ++i) {
        const std::uint8_t* p = bytes + kOffSizes + 8 * static_cast<std::size_t>(i);
        sizes[static_cast<std::size_t>(i)] = {le_i32_at(p) & 0xFFFF, le_i32_at(p + 4) & 0xFFFF};
    }
    std::array<std::uint32_t, kWidgetImages> offsets{};
    for (int i = 0; i < kWidgetImages; ++i) {
        offsets[static_cast<std::size_t>(i)] =
            static_cast<std::uint32_t>(le_i32_at(bytes + n - kWidgetTrailerBytes + 4 * static_cast<std::size_t>(i)));
        const std::uint32_t at = offsets[static_cast<std::size_t>(i)];
        const std::uint64_t block = 2ull * static_cast<std::uint64_t>(sizes[static_cast<std::size_t>(i)].width) *
                                    static_cast<std::uint64_t>(sizes[static_cast<std::size_t>(i)].height);
        if (at != 0 && block != 0 && static_cast<std::uint64_t>(at) + block > n) return 0;
    }

    widget_release();
    image_count = count;
    image_sizes = sizes;
    std::memcpy(name.data(), bytes + kOffName, kWidgetTextBytes);
    std::memcpy(caption.data(), bytes + kOffCaption, kWidgetTextBytes);
    media::ByteReader in(std::span<const std::uint8_t>(bytes, n));
    in.seek(kOffLength);
    length = in.i32();
    in.seek(kOffBarRect);
    bar_rect = media::get_rect(in);
    in.seek(kOffTextRect);
    text_rect = media::get_rect(in);
    in.seek(kOffSelectColour);
    select_colour = in.u32();
    in.seek(kOffTextColour);
    text_colour = in.u32();
    image_index = 0;
    state = 0;
    mark_colour = 255;
    marks.fill(0);
    hover_row = -1;
    pulse_step = 1;

    for (int i = 0; i < kWidgetImages; ++i) {
        const std::uint32_t at = offsets[static_cast<std::size_t>(i)];
        const WidgetSize sz = image_sizes[static_cast<std::size_t>(i)];
        if (at == 0) continue;
        pf::SurfaceRef s = wsurf_create(dd, static_cast<std::uint16_t>(sz.width), static_cast<std::uint16_t>(sz.height), 1);
        if (!s) continue;
        pf::LockedRect lr;
        if (s->lock(nullptr, pf::DDLOCK_WAIT, &lr) != pf::DD_OK) continue;
        const std::size_t row_bytes = 2u * static_cast<std::size_t>(sz.width);
        for (std::int32_t y = 0; y < sz.height; ++y)
            std::memcpy(reinterpret_cast<std::uint8_t*>(lr.pixels) + static_cast<std::size_t>(y) * static_cast<std::size_t>(lr.pitch),
                        bytes + at + static_cast<std::size_t>(y) * row_bytes, row_bytes);
        s->unlock();
        const std::uint32_t black = wsurf_match_colour(s.get(), 0);
        const pf::ColorKey key{black, black};
        s->set_color_key(pf::DDCKEY_SRCBLT, &key);
        images[static_cast<std::size_t>(i)] = std::move(s);
    }
    return 1;
}

int Widget::widget_save(const char* path) const {
    if (!path || !*path) return 0;
    media::ByteWriter out;
    out.u32(0);  // reserved
    out.u8(0);
    out.u8(0);
    out.u8(0);
    out.u8(0);
    for (int i = 0; i < kWidgetImages; ++i) out.u32(0);  // image references: meaningless on disk
    for (const WidgetSize& s : image_sizes) {
        out.i32(s.width);
        out.i32(s.height);
    }
    out.u8(image_count);
    out.u8(0);
    out.u8(0);
    out.u8(0);
    media::put_rect(out, rect);
    out.i32(caption_pos.x);
    out.i32(caption_pos.y);
    out.u8(type);
    out.bytes(name.data(), name.size());
    out.bytes(caption.data(), caption.size());
    out.u8(image_index);
    out.u8(0);
    out.u8(0);
    out.i32(state);
    out.i32(pressed);
    out.i32(length);
    media::put_rect(out, bar_rect);
    media::put_rect(out, text_rect);
    out.i32(part);
    out.i32(part_active);
    out.i32(enabled);
    out.u32(select_colour);
    out.u32(text_colour);
    out.u32(mark_colour);
    out.bytes(marks.data(), marks.size());
    out.i32(value);
    out.i32(thumb_offset);
    out.i32(range_min);
    out.i32(range_max);
    out.i32(hover_row);
    out.i32(pulse);
    out.i32(pulse_step);
    for (int i = 0; i < 4; ++i) out.u32(0);  // reserved
    out.u32(0);                                 // text surface reference
    out.i32(string_count);
    out.i32(selection);
    out.u32(0);  // reserved
    if (out.size() != kWidgetHeadBytes) return 0;
    out.data().resize(kWidgetImageStart, 0);

    std::array<std::int32_t, kWidgetImages> offsets{};
    for (int i = 0; i < kWidgetImages; ++i) {
        pf::DdSurface* s = images[static_cast<std::size_t>(i)].get();
        if (!s) continue;
        const std::int32_t width = std::min(s->width(), image_sizes[static_cast<std::size_t>(i)].width);
        const std::int32_t height = std::min(s->height(), image_sizes[static_cast<std::size_t>(i)].height);
        pf::LockedRect lr;
        if (s->lock(nullptr, pf::DDLOCK_WAIT, &lr) != pf::DD_OK) return 0;
        offsets[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(out.size());
        for (std::int32_t y = 0; y < height; ++y)
            out.bytes(reinterpret_cast<const std::uint8_t*>(lr.pixels) + static_cast<std::size_t>(y) * static_cast<std::size_t>(lr.pitch),
                      2u * static_cast<std::size_t>(width));
        s->unlock();
    }
    for (std::int32_t o : offsets) out.i32(o);
    const auto& d = out.data();
    return pf::file_write_replace(path, std::string_view(reinterpret_cast<const char*>(d.data()), d.size())) ? 1 : 0;
}

int Widget::widget_set_image_bmp(pf::DdDisplay* dd, int i, const char* path, const pf::Rect* r) {
    if (i < 0 || i >= kWidgetImages || !dd || !r || !path || !*path) return 0;
    pf::SurfaceRef s = wsurf_load_bmp(dd, path, r);
    if (!s) return 0;
    return widget_set_image_surface(i, std::move(s));
}

int Widget::widget_set_image_surface(int i, pf::SurfaceRef image) {
    if (i < 0 || i >= kWidgetImages || !image) return 0;
    WsurfInfo info;
    wsurf_get_info(image.get(), &info);
    const std::uint32_t black = wsurf_match_colour(image.get(), 0);
    const pf::ColorKey key{black, black};
    image->set_color_key(pf::DDCKEY_SRCBLT, &key);
    images[static_cast<std::size_t>(i)] = std::move(image);
    image_sizes[static_cast<std::size_t>(i)] = {info.width, info.height};
    if (i >= image_count) image_count = static_cast<std::uint8_t>(i + 1);
    return 1;
}

void Widget::widget_remove_image(int i) {
    if (i >= 0 && i < kWidgetImages) images[static_cast<std::size_t>(i)].reset();
}

void Widget::widget_draw_stretched(pf::DdSurface* surface) {
    if (!surface || image_index >= kWidgetImages || !images[image_index] || rect.empty()) return;
    surface->blt(&rect, images[image_index].get(), nullptr, pf::DDBLT_WAIT, nullptr);
}

// ---- utilities ---------------------------------------------------------------------------

int widget_point_in_rect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom, std::int32_t x,
                         std::int32_t y) {
    return left <= x && x < right && top <= y && y < bottom ? 1 : 0;
}

pf::Point widget_to_screen(pf::Hwnd window, std::int32_t x, std::int32_t y) {
    return window ? pf::client_to_screen(window, pf::Point{x, y}) : pf::Point{x, y};
}

void widget_draw_label(pf::Hwnd window, pf::DdSurface* surface, std::int32_t x, std::int32_t y, const char* text,
                       pf::ColorRef colour) {
    if (!surface || !text || !*text) return;
    const pf::Point at = widget_to_screen(window, x, y);
    pf::DcRef dc;
    if (pf::dd_get_dc(*surface, &dc) != pf::DD_OK) return;
    dc->set_bk_mode(pf::TRANSPARENT);
    dc->set_text_color(kLabelShadow);
    dc->text_out(at.x + 1, at.y + 1, text);
    dc->set_text_color(colour);
    dc->text_out(at.x, at.y, text);
    pf::dd_release_dc(*surface, dc);
}

void widget_draw_frame(pf::Hwnd window, pf::DdSurface* surface, const pf::Rect& r, pf::ColorRef colour) {
    if (!surface) return;
    const pf::Point a = widget_to_screen(window, r.left, r.top);
    const pf::Point b = widget_to_screen(window, r.right, r.bottom);
    pf::DcRef dc;
    if (pf::dd_get_dc(*surface, &dc) != pf::DD_OK) return;
    dc->frame_rect(pf::Rect{a.x, a.y, b.x, b.y}, colour);
    pf::dd_release_dc(*surface, dc);
}

void widget_blit(pf::DdSurface* target, std::int32_t x, std::int32_t y, pf::DdSurface* source, int opaque) {
    if (!target || !source) return;
    pf::Rect src{0, 0, source->width(), source->height()};
    if (x < 0) {
        src.left -= x;
        x = 0;
    }
    if (y < 0) {
        src.top -= y;
        y = 0;
    }
    src.right = std::min(src.right, src.left + (target->width() - x));
    src.bottom = std::min(src.bottom, src.top + (target->height() - y));
    if (src.empty()) return;
    const std::uint32_t flags = pf::DDBLTFAST_WAIT | (opaque ? pf::DDBLTFAST_NOCOLORKEY : pf::DDBLTFAST_SRCCOLORKEY);
    pf::ColorKey key;
    if (!opaque && source->get_color_key(pf::DDCKEY_SRCBLT, &key) != pf::DD_OK) {
        target->blt_fast(x, y, source, &src, pf::DDBLTFAST_WAIT);
        return;
    }
    target->blt_fast(x, y, source, &src, flags);
}

pf::SurfaceRef wsurf_create(pf::DdDisplay* dd, std::uint16_t width, std::uint16_t height, int system_memory) {
    if (!dd || width == 0 || height == 0) return nullptr;
    pf::SurfaceDesc d;
    d.flags = pf::DDSD_CAPS | pf::DDSD_WIDTH | pf::DDSD_HEIGHT;
    d.caps = pf::DDSCAPS_OFFSCREENPLAIN | (system_memory == 1 ? pf::DDSCAPS_SYSTEMMEMORY : 0u);
    d.width = width;
    d.height = height;
    pf::SurfaceRef s;
    if (dd->create_surface(d, &s) != pf::DD_OK) return nullptr;
    return s;
}

int wsurf_get_info(pf::DdSurface* surface, WsurfInfo* out) {
    if (!surface || !out) return 0;
    pf::SurfaceDesc d;
    if (surface->get_surface_desc(&d) != pf::DD_OK) return 0;
    out->width = d.width;
    out->height = d.height;
    out->bits = static_cast<std::uint8_t>(d.format.bits);
    return 1;
}

namespace {

WsurfChannel channel_of(std::uint32_t mask) {
    WsurfChannel c;
    c.mask = mask;
    if (!mask) return c;
    while (!((mask >> c.shift) & 1)) ++c.shift;
    c.max = mask >> c.shift;
    int width = 0;
    while ((c.max >> width) & 1) ++width;
    c.loss = 8 - width;
    return c;
}

}  // namespace

int wsurf_get_format(pf::DdSurface* surface, WsurfFormat* out) {
    if (!surface || !out) return 0;
    const pf::PixelFormat f = surface->pixel_format();
    if (f.bits != 16 || !f.red_mask || !f.green_mask || !f.blue_mask) return 0;
    out->bits = f.bits;
    out->red = channel_of(f.red_mask);
    out->green = channel_of(f.green_mask);
    out->blue = channel_of(f.blue_mask);
    return 1;
}

int wsurf_is_565(pf::DdSurface* surface) {
    WsurfFormat f;
    if (!wsurf_get_format(surface, &f)) return 0;
    return f.red.shift == 11 || f.green.shift == 11 || f.blue.shift == 11 ? 1 : 0;
}

std::uint32_t wsurf_match_colour(pf::DdSurface* surface, std::int64_t colour) {
    if (!surface) return 0;
    pf::ColorRef old = pf::CLR_INVALID;
    const bool probe = colour != -1;
    if (probe) {
        pf::DcRef dc;
        if (pf::dd_get_dc(*surface, &dc) == pf::DD_OK) {
            old = dc->get_pixel(0, 0);
            dc->set_pixel(0, 0, static_cast<pf::ColorRef>(colour));
            pf::dd_release_dc(*surface, dc);
        }
    }
    std::uint32_t result = 0xFFFFFFFFu;
    pf::LockedRect lr;
    if (surface->lock(nullptr, pf::DDLOCK_WAIT, &lr) == pf::DD_OK) {
        WsurfInfo info;
        wsurf_get_info(surface, &info);
        const std::uint32_t mask = info.bits >= 32 ? 0xFFFFFFFFu : ((1u << info.bits) - 1u);
        result = static_cast<std::uint32_t>(lr.pixels[0]) & mask;
        surface->unlock();
    }
    if (probe && old != pf::CLR_INVALID) {
        pf::DcRef dc;
        if (pf::dd_get_dc(*surface, &dc) == pf::DD_OK) {
            dc->set_pixel(0, 0, old);
            pf::dd_release_dc(*surface, dc);
        }
    }
    return result;
}

pf::SurfaceRef wsurf_load_bmp(pf::DdDisplay* dd, const char* path, const pf::Rect* r) {
    if (!path) return nullptr;
    const std::optional<std::string> got = pf::file_read_all(path);
    if (!got) return nullptr;
    media::ByteReader in(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(got->data()), got->size()));
    const std::uint16_t magic = in.u16();
    in.skip(12);
    const std::uint32_t info_size = in.u32();
    const std::int32_t pw = in.i32();
    const std::int32_t ph = in.i32();
    in.u16();  // planes
    const std::uint16_t bit_count = in.u16();
    const std::uint32_t compression = in.u32();
    in.skip(12);
    const std::uint32_t used_colours = in.u32();
    in.u32();
    if (!in.ok() || magic != 0x4D42 || info_size != 40 || compression != 0) return nullptr;
    if ((bit_count != 8 && bit_count != 24) || pw <= 0 || ph <= 0 || pw > 16384 || ph > 16384) return nullptr;

    std::int32_t width = pw, height = ph, col0 = 0, row0 = 0;
    if (r) {
        width = std::min(r->right, pw) - r->left;
        height = std::min(r->bottom, ph) - r->top;
        col0 = std::max(r->left, 0);
        row0 = std::max(r->top, 0);
    }
    if (width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF) return nullptr;

    std::array<std::array<std::uint8_t, 3>, 256> table{};
    if (bit_count == 8) {
        const std::uint32_t entries = used_colours ? used_colours : 256;
        if (entries > 256) return nullptr;
        for (std::uint32_t i = 0; i < entries; ++i) {
            table[i] = {in.u8(), in.u8(), in.u8()};  // blue, green, red
            in.u8();
        }
    }
    const std::size_t bytes_pp = bit_count / 8;
    const std::size_t stride = (static_cast<std::size_t>(pw) * bytes_pp + 3) & ~static_cast<std::size_t>(3);
    const std::uint8_t* pixels = in.take(stride * static_cast<std::size_t>(ph));
    if (!pixels) return nullptr;

    pf::SurfaceRef s = wsurf_create(dd, static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height), 1);
    WsurfFormat f;
    if (!s || !wsurf_get_format(s.get(), &f)) return nullptr;
    auto channel = [](std::uint8_t c, const WsurfChannel& ch) -> std::uint32_t {
        std::uint32_t v = (static_cast<std::uint32_t>(c) >> ch.loss) << ch.shift;
        if (c != 0 && v == 0) v = 1u << ch.shift;  // no dark colour may turn into the transparent black
        return v;
    };
    pf::LockedRect lr;
    if (s->lock(nullptr, pf::DDLOCK_WAIT, &lr) != pf::DD_OK) return nullptr;
    for (std::int32_t y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint16_t*>(reinterpret_cast<std::uint8_t*>(lr.pixels) + static_cast<std::size_t>(y) * static_cast<std::size_t>(lr.pitch));
        std::fill(row, row + width, 0);
        const std::int32_t src_row = ph - y - row0 - 1;
        if (src_row < 0 || src_row >= ph) continue;
        const std::uint8_t* src = pixels + static_cast<std::size_t>(src_row) * stride;
        for (std::int32_t x = 0; x < width && col0 + x < pw; ++x) {
            std::uint8_t b, g, rr;
            if (bit_count == 8) {
                const auto& e = table[src[col0 + x]];
                b = e[0];
                g = e[1];
                rr = e[2];
            } else {
                const std::uint8_t* p = src + static_cast<std::size_t>(col0 + x) * 3;
                b = p[0];
                g = p[1];
                rr = p[2];
            }
            row[x] = static_cast<std::uint16_t>(channel(rr, f.red) | channel(g, f.green) | channel(b, f.blue));
        }
    }
    s->unlock();
    return s;
}
