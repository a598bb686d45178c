#include "gameui/widget_button.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

Widget* caption_icons = nullptr;

constexpr pf::ColorRef kGreen = 0x00FF00;
constexpr std::int32_t kEditCell = 16;
constexpr std::int32_t kPixelsPerInch = 96;

// The icon index of a caption sign, -1 for any other byte.
int icon_of(char c) {
    switch (c) {
        case '!': return 0;
        case '@': return 1;
        case '#': return 2;
        default: return -1;
    }
}

pf::Size extent(pf::Dc& dc, const std::string& text) {
    pf::Size s;
    if (!text.empty()) dc.get_text_extent(text.c_str(), static_cast<std::int32_t>(text.size()), &s);
    return s;
}

struct CaptionLine {
    std::string text;  // the line without its icon signs
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// The caption's lines measured in the selected font.
std::vector<CaptionLine> measure(pf::Dc& dc, const std::string& caption) {
    std::vector<CaptionLine> lines;
    std::size_t start = 0;
    while (start < caption.size()) {
        std::size_t end = caption.find('\\', start);
        if (end == std::string::npos) end = caption.size();
        CaptionLine line;
        std::int32_t icons_w = 0, icons_h = 0;
        for (std::size_t i = start; i < end; ++i) {
            const int icon = icon_of(caption[i]);
            if (icon < 0) {
                line.text += caption[i];
            } else if (caption_icons) {
                const WidgetSize s = caption_icons->widget_get_image_size(icon);
                icons_w += s.width + 1;
                icons_h = std::max(icons_h, s.height + 1);
            }
        }
        const pf::Size t = extent(dc, line.text.empty() ? std::string(" ") : line.text);
        line.width = (line.text.empty() ? 0 : t.cx) + icons_w;
        line.height = std::max(t.cy, icons_h);
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

}  // namespace

void widget_set_caption_icons(Widget* icons) {
    if (icons) caption_icons = icons;
}
Widget* widget_get_caption_icons() { return caption_icons; }
void widget_caption_icons_reset() { caption_icons = nullptr; }

namespace {

// Pixels per inch across and down: the logical resolution, or the device's pixels over
// its size in millimetres.
struct Resolution {
    double x = kPixelsPerInch, y = kPixelsPerInch;
};

Resolution font_resolution(bool logical) {
    if (logical) return {static_cast<double>(pf::gdi_desktop_caps(pf::LOGPIXELSX)),
                         static_cast<double>(pf::gdi_desktop_caps(pf::LOGPIXELSY))};
    auto per_inch = [](int pixels, int millimetres) {
        const std::int32_t mm = pf::gdi_desktop_caps(millimetres);
        return mm > 0 ? pf::gdi_desktop_caps(pixels) * 25.4 / mm : static_cast<double>(kPixelsPerInch);
    };
    return {per_inch(pf::HORZRES, pf::HORZSIZE), per_inch(pf::VERTRES, pf::VERTSIZE)};
}

}  // namespace

pf::FontRef widget_make_font(pf::Dc& dc, const char* face, std::int32_t height, std::int32_t width,
                             std::uint32_t attributes, int logical) {
    const Resolution res = font_resolution(logical != 0);
    const double py = static_cast<double>(height) * res.y / 72.0;
    const double px = static_cast<double>(width) * res.x / 72.0;
    pf::LogFont lf;
    lf.height = -static_cast<std::int32_t>(std::fabs(py) / 10.0 + 0.5);
    lf.weight = (attributes & 1) ? pf::FW_BOLD : 0;
    lf.italic = (attributes & 2) ? 1 : 0;
    lf.underline = (attributes & 4) ? 1 : 0;
    lf.strike_out = (attributes & 8) ? 1 : 0;
    pf::logfont_set_face(&lf, face ? face : "");
    pf::FontRef font = pf::gdi_create_font(lf);
    if (width && font && py != 0.0) {
        const pf::FontRef old = dc.select_font(font);
        pf::TextMetrics tm;
        dc.get_text_metrics(&tm);
        dc.select_font(old);
        lf.width = static_cast<std::int32_t>(tm.ave_char_width * std::fabs(px) / std::fabs(py) + 0.5);
        font = pf::gdi_create_font(lf);
    }
    return font;
}

void widget_draw_text_box(pf::DdSurface* surface, std::int32_t x, std::int32_t y, const char* text,
                          pf::ColorRef text_colour, pf::ColorRef box_colour) {
    if (!surface || !text || !*text) return;
    const std::string caption = text;
    pf::DcRef dc;
    if (pf::dd_get_dc(*surface, &dc) != pf::DD_OK) return;
    auto take_font = [&] {
        dc->select_font(widget_make_font(*dc, "Arial", 80, 80, 0, 1));
        dc->set_text_color(text_colour);
        dc->set_bk_color(box_colour);
        dc->set_bk_mode(pf::TRANSPARENT);
    };
    take_font();
    const std::vector<CaptionLine> lines = measure(*dc, caption);
    std::int32_t W = 0, H = 0;
    for (const CaptionLine& l : lines) {
        W = std::max(W, l.width);
        H += l.height;
    }
    const std::int32_t x0 = x - W - 4, y0 = y - H - 4;
    dc->fill_rect(pf::Rect{x0 - 2, y0 - 2, x0 + W + 2, y0 + H + 2}, box_colour);

    std::int32_t px = x0, py = y0;
    std::size_t line = 0;
    std::string segment;
    auto draw_segment = [&] {
        if (!segment.empty()) dc->text_out(px, py, segment.c_str());
    };
    for (char c : caption) {
        if (c == '\\') {
            draw_segment();
            segment.clear();
            px = x0;
            py += line < lines.size() ? lines[line].height : 0;
            ++line;
            continue;
        }
        const int icon = icon_of(c);
        if (icon < 0) {
            if (segment.size() < 99) segment += c;
            continue;
        }
        if (!caption_icons) continue;
        draw_segment();
        px += (segment.empty() ? 0 : extent(*dc, segment).cx) + 1;
        segment.clear();
        // A blit cannot run while the drawing context holds the surface.
        pf::dd_release_dc(*surface, dc);
        widget_blit(surface, px, py, caption_icons->images[static_cast<std::size_t>(icon)].get());
        px += caption_icons->widget_get_image_size(icon).width + 1;
        if (pf::dd_get_dc(*surface, &dc) != pf::DD_OK) return;
        take_font();
    }
    draw_segment();
    pf::dd_release_dc(*surface, dc);
}

// ---- the check widget --------------------------------------------------------------------

CheckWidget::CheckWidget() {
    image_count = 4;
    type = kWidgetCheck;
}

void CheckWidget::widget_layout(pf::DdSurface* surface) {
    if (!surface) return;
    std::int32_t mw = 0, mh = 0;
    for (int i = 0; i < kWidgetImages; ++i)
        if (has_image(i)) {
            mw = std::max(mw, w(i));
            mh = std::max(mh, h(i));
        }
    pf::Size cs;
    pf::DcRef dc;
    if (caption[0] && pf::dd_get_dc(*surface, &dc) == pf::DD_OK) {
        dc->get_text_extent(caption.data(), -1, &cs);
        pf::dd_release_dc(*surface, dc);
    }
    rect = pf::Rect{0, 0, mw + cs.cx + 10, mh};
    caption_pos = pf::Point{mw + 10, mh / 2 - cs.cy / 2};
}

void CheckWidget::widget_draw(pf::Hwnd window, pf::DdSurface* surface, std::int32_t x, std::int32_t y, int,
                              pf::DdDisplay*) {
    if (!surface) return;
    widget_layout(surface);
    const pf::Point at = widget_to_screen(window, x, y);
    if (image_index < kWidgetImages) widget_blit(surface, at.x, at.y, images[image_index].get());
    widget_draw_label(window, surface, x + caption_pos.x, y + caption_pos.y, caption.data(), 0xFFFFFF);
}

WidgetEvent CheckWidget::widget_mouse_event(const MouseInput& m) {
    WidgetEvent result;
    if (widget_point_in_rect(rect.left, rect.top, rect.right, rect.bottom, m.x, m.y)) {
        if (m.code == 1 && !widget_captured) {
            widget_captured = this;
            pressed = 1;
        } else if (m.code == 2 && pressed) {
            widget_captured = nullptr;
            state = state ? 0 : 1;
            pressed = 0;
            result = {1, this};
        }
        image_index = static_cast<std::uint8_t>((state ? 2 : 0) + (pressed ? 1 : 0));
        return result;
    }
    if (m.code == 2) {
        pressed = 0;
        if (widget_captured == this) widget_captured = nullptr;
    }
    image_index = state ? 2 : 0;
    return result;
}

// ---- the button widget -------------------------------------------------------------------

ButtonWidget::ButtonWidget() {
    image_count = 6;
    type = kWidgetButton;
}

void ButtonWidget::widget_layout(pf::DdSurface* surface) {
    if (!surface) return;
    rect = pf::Rect{0, 0, w(0), h(0)};
}

WidgetEvent ButtonWidget::widget_mouse_event(const MouseInput& m) {
    WidgetEvent result;
    if (!widget_point_in_rect(rect.left, rect.top, rect.right, rect.bottom, m.x, m.y)) {
        if (m.code == 2) {
            pressed = 0;
            widget_captured = nullptr;
        }
        image_index = 0;
        return result;
    }
    if (m.code == 1) {
        if (!widget_captured) {
            pressed = 1;
            widget_captured = this;
            if (WidgetCallback fn = widget_press_callback()) fn();
        }
        image_index = pressed ? 2 : 0;
    } else if (m.code == 2) {
        widget_captured = nullptr;
        if (pressed) {
            pressed = 0;
            result = {1, this};
            if (WidgetCallback fn = widget_click_callback()) fn();
        }
        image_index = 0;
    } else if (!pressed && !widget_captured) {
        image_index = enabled ? 1 : 4;
    } else {
        image_index = pressed ? 2 : 0;
    }
    return result;
}

void ButtonWidget::widget_draw(pf::Hwnd window, pf::DdSurface* surface, std::int32_t x, std::int32_t y, int,
                               pf::DdDisplay*) {
    if (!surface) return;
    widget_layout(surface);
    const pf::Point at = widget_to_screen(window, x, y);
    x = at.x;
    y = at.y;
    auto image = [&](int i) { return images[static_cast<std::size_t>(i)].get(); };
    auto draw_latched = [&] {
        if (has_image(5)) widget_blit(surface, x - ((w(5) - w(0)) >> 1), y - ((h(5) - h(0)) >> 1), image(5));
    };
    if (!enabled) {
        widget_blit(surface, x, y, image(3));
        if (image_index == 4) widget_blit(surface, x + w(0) - w(4), y - h(4) - 3, image(4));
        return;
    }
    if (image_index == 1) {
        if (state) draw_latched();
        else widget_blit(surface, x, y, image(0));
        if (has_image(1)) widget_blit(surface, x + w(0) - w(1), y - h(1) - 3, image(1));
        else widget_draw_text_box(surface, x + w(0), y, caption.data(), select_colour, text_colour);
    } else if (image_index == 0) {
        if (state) draw_latched();
        else widget_blit(surface, x, y, image(0));
    } else if (image_index < kWidgetImages) {
        widget_blit(surface, x, y, image(image_index));
    }
}

// ---- the edit widget ---------------------------------------------------------------------

EditWidget::EditWidget() {
    image_count = 0;
    type = kWidgetEdit;
}

void EditWidget::widget_layout(pf::DdSurface*) {
    const auto bytes = static_cast<std::int32_t>(std::strlen(caption.data()));
    rect = pf::Rect{0, 0, (bytes + length) * kEditCell, kEditCell};
}

void EditWidget::widget_draw(pf::Hwnd window, pf::DdSurface* surface, std::int32_t x, std::int32_t y, int highlight,
                             pf::DdDisplay*) {
    widget_layout(surface);
    const pf::Point at = widget_to_screen(window, x, y);
    const pf::Rect drawn{rect.left + at.x, rect.top + at.y, rect.right + at.x, rect.bottom + at.y};
    text_rect.left = drawn.left;
    text_rect.top = drawn.top;
    if (highlight == 1) widget_draw_frame(pf::kNoWindow, surface, drawn, kGreen);
}

WidgetEvent EditWidget::widget_mouse_event(const MouseInput& m) {
    if (m.code != 1 || !widget_point_in_rect(rect.left, rect.top, rect.right, rect.bottom, m.x, m.y)) return {};
    widget_remove_string(0);
    if (string_count < 1) string_count = 1;
    return {2, this};
}
