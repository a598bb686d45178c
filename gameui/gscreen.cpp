#include "gameui/gscreen.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <span>
#include <string>

#include "gameui/widget_button.h"
#include "gameui/widget_list.h"
#include "gameui/widget_scroll.h"
#include "media/bmp.h"
#include "media/kbd.h"
#include "media/mouse.h"
#include "shell/app.h"
#include "media/le_bytes.h"
#include "platform/file.h"

namespace {

// Head offsets of the screen file.
constexpr std::size_t kOffPresence = 4, kOffBgWidth = 8, kOffRect = 16, kOffColour = 32, kOffMode = 36,
                      kOffNames = 40, kOffPositions = 5240, kOffCount = 5640, kOffHalftone = 5644,
                      kOffHalftoneColour = 5652;

std::string joined(const char* file, const char* folder) {
    const std::string f = file ? file : "";
    return folder ? std::string(folder) + "\\" + f : f;
}

// The half-tone blend of two 16-bit pixels.
std::uint16_t half_of(std::uint16_t s, std::uint16_t d, std::uint16_t mask) {
    return static_cast<std::uint16_t>(((s >> 1) & mask) + ((d >> 1) & mask));
}

// The rectangle cut to the surface; empty when nothing of it lies inside.
pf::Rect inside(pf::DdSurface* s, const pf::Rect& r) {
    return pf::Rect{std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, s->width()),
                    std::min(r.bottom, s->height())};
}

}  // namespace

std::unique_ptr<Widget> gscreen_make_widget(std::uint8_t type) {
    switch (type) {
        case kWidgetCheck: return std::make_unique<CheckWidget>();
        case kWidgetButton: return std::make_unique<ButtonWidget>();
        case kWidgetEdit: return std::make_unique<EditWidget>();
        case kWidgetVScroll: return std::make_unique<VScrollWidget>();
        case kWidgetHScroll: return std::make_unique<HScrollWidget>();
        case kWidgetList: return std::make_unique<ListWidget>();
        case kWidgetVSlider: return std::make_unique<VSliderWidget>();
        case kWidgetHSlider: return std::make_unique<HSliderWidget>();
        case kWidgetPicture: return std::make_unique<PictureWidget>();
        default: return nullptr;
    }
}

GameScreen::GameScreen() = default;
GameScreen::~GameScreen() { gscreen_release(); }

void GameScreen::gscreen_release() {
    for (auto& w : widgets) w.reset();
    background.reset();
}

// ---- the screen file ---------------------------------------------------------------------

namespace {

// A screen's corners and its widgets' positions are pixels of the 640 x 480 frame; one
// further from it than the frame's own width or height could show nothing, and its sums
// when drawing and routing the mouse would overflow.
constexpr std::int32_t kFrameW = 640, kFrameH = 480;

bool on_frame(std::int32_t x, std::int32_t y) { return x >= -kFrameW && x <= kFrameW && y >= -kFrameH && y <= kFrameH; }

// The head's rect and the first count positions all on the frame (the head is all there).
bool placements_on_frame(media::ByteReader in, int count) {
    in.seek(kOffRect);
    const std::int32_t left = in.i32(), top = in.i32(), right = in.i32(), bottom = in.i32();
    if (!on_frame(left, top) || !on_frame(right, bottom)) return false;
    in.seek(kOffPositions);
    for (int i = 0; i < count; ++i) {
        const std::int32_t x = in.i32(), y = in.i32();
        if (!on_frame(x, y)) return false;
    }
    return in.ok();
}

}  // namespace

int GameScreen::gscreen_load(pf::DdDisplay* dd, const char* file, const char* folder) {
    const std::optional<std::string> got = pf::file_read_all(joined(file, folder));
    if (!got || got->size() < kScreenHeadBytes) return 0;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(got->data());
    media::ByteReader in(std::span<const std::uint8_t>(bytes, got->size()));
    const std::uint8_t head_count = bytes[kOffCount];
    // A count past the 50 slots would name widgets beyond the table.
    if (head_count > kScreenWidgets) return 0;
    if (!placements_on_frame(in, head_count)) return 0;

    gscreen_release();
    in.seek(kOffPresence);
    const std::uint32_t presence = in.u32();
    in.seek(kOffBgWidth);
    bg_width = in.i32() & 0xFFFF;
    bg_height = in.i32() & 0xFFFF;
    in.seek(kOffRect);
    rect.left = in.i32();
    rect.top = in.i32();
    rect.right = in.i32();
    rect.bottom = in.i32();
    in.seek(kOffColour);
    colour = in.u32();
    in.seek(kOffMode);
    mode = in.u32();
    in.seek(kOffHalftone);
    halftone = in.i32();
    in.seek(kOffHalftoneColour);
    halftone_colour = in.i32();
    count = 0;
    for (int i = 0; i < head_count; ++i) {
        auto& slot_name = widget_files[static_cast<std::size_t>(i)];
        slot_name.fill(0);
        const std::uint8_t* stored = bytes + kOffNames + static_cast<std::size_t>(i) * kWidgetTextBytes;
        std::memcpy(slot_name.data(), stored, kWidgetTextBytes - 1);  // a name without its NUL is cut
        // Each widget keeps its file index as its slot, so an empty name leaves its slot
        // empty instead of moving the later widgets onto other positions.
        count = static_cast<std::uint8_t>(i);
        if (slot_name[0]) {
            const std::string name(slot_name.data());
            if (!gscreen_load_widget(dd, name.c_str(), folder)) return 0;
        } else {
            count = static_cast<std::uint8_t>(i + 1);
        }
        in.seek(kOffPositions + 8 * static_cast<std::size_t>(i));
        positions[static_cast<std::size_t>(i)].x = in.i32();
        positions[static_cast<std::size_t>(i)].y = in.i32();
    }
    if (presence == 0) return 1;

    pf::SurfaceRef s = wsurf_create(dd, static_cast<std::uint16_t>(bg_width), static_cast<std::uint16_t>(bg_height), 1);
    if (!s) return 0;
    pf::LockedRect lr;
    if (s->lock(nullptr, pf::DDLOCK_WAIT, &lr) == pf::DD_OK) {
        const std::size_t row_bytes = 2u * static_cast<std::size_t>(bg_width);
        for (std::int32_t y = 0; y < bg_height; ++y) {
            auto* row = reinterpret_cast<std::uint8_t*>(lr.pixels) + static_cast<std::size_t>(y) * static_cast<std::size_t>(lr.pitch);
            const std::size_t from = kScreenRowsAt + static_cast<std::size_t>(y) * row_bytes;
            if (from >= got->size()) break;  // missing rows leave the rest as it is
            std::memcpy(row, bytes + from, std::min(row_bytes, got->size() - from));
        }
        s->unlock();
    }
    const pf::ColorKey key{0, 0};
    s->set_color_key(pf::DDCKEY_SRCBLT, &key);
    background = std::move(s);
    return 1;
}

int GameScreen::gscreen_load_widget(pf::DdDisplay* dd, const char* file, const char* folder) {
    if (count >= kScreenWidgets) return 0;
    const std::string path = joined(file, folder);
    const std::optional<std::string> got = pf::file_read_all(path);
    if (!got || got->size() < kWidgetTypeProbeBytes) return 0;
    const auto type = static_cast<std::uint8_t>((*got)[156]);
    widgets[count].reset();
    std::unique_ptr<Widget> w = gscreen_make_widget(type);
    if (!w) return 0;
    w->widget_load(dd, path.c_str(), nullptr);
    widgets[count] = std::move(w);
    auto& slot_name = widget_files[count];
    slot_name.fill(0);
    std::strncpy(slot_name.data(), file ? file : "", kWidgetTextBytes - 1);
    ++count;
    return 1;
}

int GameScreen::gscreen_add_widget(std::unique_ptr<Widget> widget, const char* file, pf::Point position) {
    if (count >= kScreenWidgets || !widget) return 0;
    widgets[count] = std::move(widget);
    widget_files[count].fill(0);
    std::strncpy(widget_files[count].data(), file ? file : "", kWidgetTextBytes - 1);
    positions[count] = position;
    ++count;
    return 1;
}

int GameScreen::gscreen_save(const char* file) const {
    if (!file || !*file) return 0;
    media::ByteWriter out;
    out.u32(reserved0);
    out.u32(background ? 1 : 0);
    out.i32(bg_width);
    out.i32(bg_height);
    out.i32(rect.left);
    out.i32(rect.top);
    out.i32(rect.right);
    out.i32(rect.bottom);
    out.u32(colour);
    out.u32(mode);
    for (const auto& n : widget_files) out.bytes(n.data(), n.size());
    for (int i = 0; i < kScreenWidgets; ++i) out.u32(0);  // widget references: meaningless on disk
    for (const pf::Point& p : positions) {
        out.i32(p.x);
        out.i32(p.y);
    }
    out.u32(count);
    out.i32(halftone);
    out.i32(reserved1);
    out.i32(halftone_colour);
    out.i32(draw_widgets);
    out.u32(0);  // the backdrop reference
    if (out.size() != kScreenHeadBytes) return 0;
    out.data().resize(kScreenRowsAt, 0);
    bool rows = false;
    if (background) {
        pf::LockedRect lr;
        if (background->lock(nullptr, pf::DDLOCK_WAIT, &lr) == pf::DD_OK) {
            const std::int32_t w = std::min(bg_width, background->width());
            for (std::int32_t y = 0; y < std::min(bg_height, background->height()); ++y)
                out.bytes(reinterpret_cast<const std::uint8_t*>(lr.pixels) + static_cast<std::size_t>(y) * static_cast<std::size_t>(lr.pitch),
                          2u * static_cast<std::size_t>(w));
            background->unlock();
            rows = true;
        }
    }
    const auto& d = out.data();
    const bool written = pf::file_write_replace(file, std::string_view(reinterpret_cast<const char*>(d.data()), d.size()));
    return written && rows ? 1 : 0;
}

MouseInput gscreen_frame_input(int* key) {
    app_pump_messages();
    kbd_poll();
    const int k = kbd_pop();
    if (key) *key = k;
    MouseInput m;
    pf::Point p;
    mouse_get_event(&p, &m.code, &m.left, &m.right);
    m.x = p.x;
    m.y = p.y;
    return m;
}

// ---- drawing -----------------------------------------------------------------------------

std::uint16_t gscreen_pixel_of(pf::DdSurface* surface, pf::ColorRef rgb) {
    const int r = pf::colorref_r(rgb), g = pf::colorref_g(rgb), b = pf::colorref_b(rgb);
    if (wsurf_is_565(surface)) return static_cast<std::uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
    return static_cast<std::uint16_t>(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
}

void gscreen_fill_solid(pf::DdSurface* surface, const pf::Rect& r, pf::ColorRef rgb) {
    if (!surface) return;
    pf::Rect cut = inside(surface, r);
    if (cut.empty()) return;
    pf::DdBltFx fx;
    fx.fill_color = gscreen_pixel_of(surface, rgb);
    surface->blt(&cut, nullptr, nullptr, pf::DDBLT_COLORFILL | pf::DDBLT_WAIT, &fx);
}

void gscreen_fill_half(pf::DdSurface* surface, const pf::Rect& r, pf::ColorRef rgb) {
    if (!surface) return;
    const pf::Rect cut = inside(surface, r);
    if (cut.empty()) return;
    const std::uint16_t mask = wsurf_is_565(surface) ? 0x7BEF : 0x3DEF;
    const auto c = static_cast<std::uint16_t>((gscreen_pixel_of(surface, rgb) >> 1) & mask);
    pf::LockedRect lr;
    if (surface->lock(nullptr, pf::DDLOCK_WAIT, &lr) != pf::DD_OK) return;
    for (std::int32_t y = cut.top; y < cut.bottom; ++y) {
        auto* row = reinterpret_cast<std::uint16_t*>(reinterpret_cast<std::uint8_t*>(lr.pixels) + static_cast<std::size_t>(y) * static_cast<std::size_t>(lr.pitch));
        for (std::int32_t x = cut.left; x < cut.right; ++x) row[x] = static_cast<std::uint16_t>(c + ((row[x] >> 1) & mask));
    }
    surface->unlock();
}

void GameScreen::gscreen_draw_halftone(pf::Hwnd window, pf::DdSurface* target) {
    if (!target || !background) return;
    const pf::Point at = widget_to_screen(window, rect.left, rect.top);
    const std::int32_t x0 = at.x > 0 ? at.x : 0, y0 = at.y > 0 ? at.y : 0;
    const std::int32_t width = std::min({target->width(), x0 + bg_width, x0 + background->width()}) - x0;
    const std::int32_t height = std::min({target->height(), y0 + bg_height, y0 + background->height()}) - y0;
    // A screen placed past the frame has nothing to draw (and nothing to write past it).
    if (width <= 0 || height <= 0) return;
    if (target->pixel_format().bits != 16) return;
    pf::LockedRect src, dst;
    if (background->lock(nullptr, pf::DDLOCK_WAIT, &src) != pf::DD_OK) return;
    if (target->lock(nullptr, pf::DDLOCK_WAIT, &dst) != pf::DD_OK) {
        background->unlock();
        return;
    }
    const auto key = static_cast<std::uint16_t>(halftone_colour & 0xFFFF);
    for (std::int32_t r = 0; r < height; ++r) {
        const auto* s = reinterpret_cast<const std::uint16_t*>(reinterpret_cast<const std::uint8_t*>(src.pixels) + static_cast<std::size_t>(r) * static_cast<std::size_t>(src.pitch));
        auto* d = reinterpret_cast<std::uint16_t*>(reinterpret_cast<std::uint8_t*>(dst.pixels) + static_cast<std::size_t>(y0 + r) * static_cast<std::size_t>(dst.pitch)) + x0;
        for (std::int32_t c = 0; c < width; ++c) {
            if (s[c] == 0) continue;
            d[c] = s[c] == key ? half_of(s[c], d[c], 0x7BEF) : s[c];
        }
    }
    target->unlock();
    background->unlock();
}

void GameScreen::gscreen_draw_background(pf::Hwnd window, pf::DdSurface* target) {
    if (!target || !background) return;
    if (halftone) {
        gscreen_draw_halftone(window, target);
        return;
    }
    const pf::Point at = widget_to_screen(window, rect.left, rect.top);
    widget_blit(target, at.x, at.y, background.get());
}

void GameScreen::gscreen_draw(pf::Hwnd window, pf::DdSurface* target, int highlight, pf::DdDisplay* dd) {
    if (!target) return;
    const std::uint32_t kind = mode & 0x0F, variant = mode & 0xF0;
    const pf::Point at = widget_to_screen(window, rect.left, rect.top);
    const pf::Rect placed{at.x, at.y, at.x + rect.width(), at.y + rect.height()};
    if (kind == 0 && variant == 0) {
        gscreen_fill_solid(target, placed, colour);
    } else if (kind == 0 && variant == 0x10) {
        gscreen_fill_half(target, placed, colour);
    } else if (kind == 1 && variant == 0) {
        if (backdrop) widget_blit(target, 0, 0, backdrop, 1);
        else gscreen_draw_background(window, target);
    }
    if (!draw_widgets) return;
    for (int i = 0; i < count; ++i) {
        Widget* w = widgets[static_cast<std::size_t>(i)].get();
        if (w)
            w->widget_draw(window, target, rect.left + positions[static_cast<std::size_t>(i)].x,
                           rect.top + positions[static_cast<std::size_t>(i)].y, highlight, dd);
    }
}

// ---- the mouse and lookups ---------------------------------------------------------------

WidgetEvent GameScreen::gscreen_mouse_event(const MouseInput& mouse) {
    for (int i = 0; i < kScreenWidgets; ++i) {
        Widget* w = widgets[static_cast<std::size_t>(i)].get();
        if (!w) continue;
        MouseInput local = mouse;
        local.x = mouse.x - rect.left - positions[static_cast<std::size_t>(i)].x;
        local.y = mouse.y - rect.top - positions[static_cast<std::size_t>(i)].y;
        const WidgetEvent e = w->widget_mouse_event(local);
        if (e.code != 0) return e;
    }
    return {};
}

Widget* GameScreen::gscreen_find_widget(const char* name) {
    if (!name) return nullptr;
    for (int i = 0; i < count; ++i) {
        Widget* w = widgets[static_cast<std::size_t>(i)].get();
        if (w && std::strcmp(w->widget_get_name(), name) == 0) return w;
    }
    return nullptr;
}

std::int32_t GameScreen::gscreen_get_width() const {
    if ((mode & 0x0F) == 0) return rect.width();
    return (mode & 0x0F) == 1 ? bg_width : 0;
}

std::int32_t GameScreen::gscreen_get_height() const {
    if ((mode & 0x0F) == 0) return rect.height();
    return (mode & 0x0F) == 1 ? bg_height : 0;
}

pf::Point GameScreen::gscreen_widget_centre(pf::Hwnd window, const char* name) const {
    for (int i = 0; i < count; ++i) {
        const Widget* w = widgets[static_cast<std::size_t>(i)].get();
        if (!w || !name || std::strcmp(w->widget_get_name(), name) != 0) continue;
        const WidgetSize s = w->widget_get_image_size(0);
        return widget_to_screen(window, rect.left + positions[static_cast<std::size_t>(i)].x + (s.width >> 1),
                                rect.top + positions[static_cast<std::size_t>(i)].y + (s.height >> 1));
    }
    return {};
}

void GameScreen::gscreen_set_rect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    rect = pf::Rect{left, top, right, bottom};
}

void GameScreen::gscreen_remove_widget(int i) {
    if (i < 0 || i >= count || !widgets[static_cast<std::size_t>(i)]) return;
    widgets[static_cast<std::size_t>(i)].reset();
    for (int k = i; k + 1 < count; ++k) {
        widgets[static_cast<std::size_t>(k)] = std::move(widgets[static_cast<std::size_t>(k + 1)]);
        positions[static_cast<std::size_t>(k)] = positions[static_cast<std::size_t>(k + 1)];
        widget_files[static_cast<std::size_t>(k)] = widget_files[static_cast<std::size_t>(k + 1)];
    }
    const auto last = static_cast<std::size_t>(count - 1);
    widgets[last].reset();
    positions[last] = {};
    widget_files[last].fill(0);
    --count;
}

int GameScreen::gscreen_hit_test(std::int32_t x, std::int32_t y) const {
    for (int i = 0; i < count; ++i) {
        const Widget* w = widgets[static_cast<std::size_t>(i)].get();
        if (!w) continue;
        const pf::Rect r = w->widget_get_rect();
        const pf::Point p = positions[static_cast<std::size_t>(i)];
        if (widget_point_in_rect(r.left + p.x, r.top + p.y, r.right + p.x, r.bottom + p.y, x, y)) return i;
    }
    return -1;
}

pf::Rect GameScreen::gscreen_get_client_rect() const { return pf::Rect{0, 0, rect.width(), rect.height()}; }

int GameScreen::gscreen_load_background(pf::DdDisplay* dd, const char* path) {
    if (!dd || !path) return 0;
    pf::SurfaceRef s = bmp_load_surface(dd, path);
    if (!s) return 0;
    const pf::ColorKey key{0, 0};
    s->set_color_key(pf::DDCKEY_SRCBLT, &key);
    gscreen_set_background(std::move(s));
    return 1;
}

void GameScreen::gscreen_free_background() { background.reset(); }

void GameScreen::gscreen_set_background(pf::SurfaceRef surface) {
    background = std::move(surface);
    bg_width = background ? background->width() : 0;
    bg_height = background ? background->height() : 0;
}

void GameScreen::gscreen_set_halftone_colour(pf::DdSurface* surface, pf::ColorRef c) {
    if (surface) halftone_colour = gscreen_pixel_of(surface, c);
}
