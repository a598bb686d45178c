#include "gameui/widget_list.h"

#include <algorithm>
#include <cstring>

#include "platform/clock.h"

ListTiming list_timing;

namespace {

constexpr pf::ColorRef kGreen = 0x00FF00;
constexpr pf::ColorRef kBlue = 0xFF0000;
constexpr pf::ColorRef kWhite = 0xFFFFFF;

std::int32_t times(std::int32_t v, float scale) {
    return static_cast<std::int32_t>(static_cast<double>(v) * static_cast<double>(scale));
}

// Makes the text surface on the first draw that has a text area; clears it to 0.
pf::DdSurface* ready_text_surface(Widget& w, pf::DdDisplay* dd) {
    if (!w.text_surface && w.text_rect.width() > 0 && w.text_rect.height() > 0)
        w.text_surface = wsurf_create(dd, static_cast<std::uint16_t>(w.text_rect.width()),
                                      static_cast<std::uint16_t>(w.text_rect.height()), 1);
    if (!w.text_surface) return nullptr;
    pf::LockedRect lr;
    if (w.text_surface->lock(nullptr, pf::DDLOCK_WAIT, &lr) == pf::DD_OK) {
        for (std::int32_t y = 0; y < lr.height; ++y)
            std::memset(reinterpret_cast<std::uint8_t*>(lr.pixels) + static_cast<std::size_t>(y) * static_cast<std::size_t>(lr.pitch), 0,
                        2u * static_cast<std::size_t>(lr.width));
        w.text_surface->unlock();
    }
    return w.text_surface.get();
}

void key_black(pf::DdSurface* s) {
    const pf::ColorKey key{0, 0};
    s->set_color_key(pf::DDCKEY_SRCBLT, &key);
}

}  // namespace

void list_timing_reset() { list_timing = ListTiming{}; }

// ---- the list widget ---------------------------------------------------------------------

ListWidget::ListWidget() {
    image_count = 7;
    type = kWidgetList;
    widget_set_range(0, 0);
}

void ListWidget::widget_add_string(const char* text) {
    if (!text || !*text || string_count >= kWidgetStrings) return;
    Widget::widget_add_string(text);
    selection = string_count - 1;
    widget_set_range(0, string_count - 1);
}

void ListWidget::widget_remove_string(int i) {
    if (i < 0 || i >= string_count) return;
    if (i == selection) selection = -1;
    Widget::widget_remove_string(i);
    widget_set_range(0, string_count - 1);
}

std::int32_t ListWidget::visible_rows() const { return (text_rect.height() - 2) / kListLineHeight; }
std::int32_t ListWidget::max_top() const { return std::max(0, range_max - visible_rows() + 1); }

float ListWidget::scale() const {
    const std::int32_t top = max_top();
    if (top == range_min) return 0.0f;
    const std::int32_t track = bar_rect.height() - h(0) - h(2) - h(4);
    return static_cast<float>(track) / static_cast<float>(top - range_min);
}

std::int32_t ListWidget::pulse_level(std::int32_t p) { return (2 * p - 1) & 255; }

void ListWidget::widget_layout(pf::DdSurface*) {
    bar_rect.right = bar_rect.left + w(0);
    bar_rect.bottom = bar_rect.top + h(0) + h(2) + length;
    rect = pf::Rect{0, 0, std::max(bar_rect.right, text_rect.right), std::max(bar_rect.bottom, text_rect.bottom)};
}

void ListWidget::widget_draw(pf::Hwnd window, pf::DdSurface* surface, std::int32_t x, std::int32_t y, int,
                             pf::DdDisplay* dd) {
    if (!surface) return;
    widget_layout(surface);
    const pf::Point at = widget_to_screen(window, x, y);
    for (int i = 0; i < 6; ++i)
        if (!has_image(i)) return;
    if (has_image(6)) widget_blit(surface, at.x, at.y, images[6].get());
    widget_blit(surface, at.x + bar_rect.left, at.y + bar_rect.top, images[part_active && part == 0 ? 1 : 0].get());
    const int down = part_active && part == 1 ? 3 : 2;
    widget_blit(surface, at.x + bar_rect.left, at.y + bar_rect.bottom - h(down), images[static_cast<std::size_t>(down)].get());
    const int thumb = part_active && part == 2 ? 5 : 4;
    widget_blit(surface, at.x + bar_rect.left + ((w(0) - w(thumb)) >> 1), at.y + bar_rect.top + h(0) + thumb_offset,
                images[static_cast<std::size_t>(thumb)].get());

    if (!text_surface && text_rect.width() > 0 && text_rect.height() > 0) {
        text_surface = wsurf_create(dd, static_cast<std::uint16_t>(text_rect.width()),
                                    static_cast<std::uint16_t>(text_rect.height()), 1);
        drawn_on_ = nullptr;  // a new surface holds no lines yet
    }
    pf::DdSurface* text = text_surface.get();
    if (!text) return;
    const std::uint32_t now = pf::tick_count();
    std::vector<LineLook> lines;
    for (std::int32_t i = std::max(value, 0); i < kWidgetStrings; ++i) {
        const char* line = widget_get_string(i);
        if (!line) continue;
        const std::int32_t r = i - value;
        if (16 * r + 2 >= text->height()) break;  // lines below the surface are cut off
        if (r == hover_row) {
            if (now - list_timing.pulse_tick > kListPulseMs) {
                const std::int32_t v = pulse_level(pulse);
                pulse += pulse_step;
                // The level swings between 1 (pulse 1) and 113 (pulse -71) through 255 (pulse 0).
                if (pulse > 0) pulse_step = -1;
                else if (pulse < -70) pulse_step = 1;
                lines.push_back({r, line, pf::rgb(v, v, 0), true});
            }
            list_timing.pulse_tick = now;
            continue;
        }
        const pf::ColorRef c = marks[static_cast<std::size_t>(i)] == 1 ? mark_colour
                               : i == selection                       ? select_colour
                                                                      : text_colour;
        lines.push_back({r, line, c, false});
    }
    if (lines != drawn_lines_ || drawn_on_ != text) {
        ready_text_surface(*this, dd);
        for (const LineLook& l : lines) {
            if (l.framed)
                widget_draw_frame(pf::kNoWindow, text, pf::Rect{0, 16 * l.row + 1, text_rect.width(), 16 * l.row + 19}, kGreen);
            widget_draw_label(pf::kNoWindow, text, 5, 16 * l.row + 2, l.text.c_str(), l.colour);
        }
        drawn_lines_ = std::move(lines);
        drawn_on_ = text;
    }
    key_black(text);
    widget_blit(surface, at.x + text_rect.left, at.y + text_rect.top, text);
}

WidgetEvent ListWidget::widget_mouse_event(const MouseInput& m) {
    widget_layout(nullptr);
    const std::int32_t old = value;
    const std::int32_t top_max = max_top();
    const float s = scale();
    const std::int32_t track = bar_rect.height() - h(0) - h(2) - h(4);
    const pf::Rect up{bar_rect.left, bar_rect.top, bar_rect.right, bar_rect.top + h(0)};
    const pf::Rect down{bar_rect.left, bar_rect.bottom - h(2), bar_rect.right, bar_rect.bottom};
    const std::int32_t thumb_top = bar_rect.top + h(0) + thumb_offset;
    const pf::Rect thumb{bar_rect.left, thumb_top, bar_rect.left + w(4), thumb_top + h(4)};
    auto in = [&](const pf::Rect& r) { return widget_point_in_rect(r.left, r.top, r.right, r.bottom, m.x, m.y) != 0; };
    part_active = 0;
    const std::uint32_t now = pf::tick_count();
    auto step_allowed = [&] {
        return list_timing.first_step == 1 ||
               (now > list_timing.press_tick + kListRepeatDelayMs && now > list_timing.step_tick + kListRepeatMs);
    };
    if (pressed) {
        if ((part == 0 && in(up)) || (part == 1 && in(down))) {
            part_active = 1;
            if (step_allowed()) {
                list_timing.first_step = 0;
                list_timing.step_tick = now;
                value = part == 0 ? std::max(range_min, value - 1) : std::min(top_max, value + 1);
                thumb_offset = times(value, s);
            }
        } else if (part == 2) {
            std::int32_t v = s == 0.0f ? range_min
                                       : static_cast<std::int32_t>(static_cast<double>(m.y - h(4) / 2 - h(0) - bar_rect.top) /
                                                                   static_cast<double>(s));
            value = std::min(std::max(v, range_min), top_max);
            const std::int32_t off = m.y - bar_rect.top - h(0) - (h(0) >> 1);
            thumb_offset = off <= 0 ? 0 : off >= track ? track : off;
            part_active = 1;
        }
    }
    WidgetEvent result;
    if (!in(rect)) {
        hover_row = -1;
        if (m.code == 2) {
            pressed = 0;
            part = -1;
            part_active = 1;
            widget_captured = nullptr;
        }
        return result;
    }
    bool on_row = false;
    for (std::int32_t r = 0;; ++r) {
        const std::int32_t row_top = text_rect.top + 2 + kListLineHeight * r;
        if (row_top >= text_rect.bottom + 2) break;
        if (widget_point_in_rect(text_rect.left, row_top, text_rect.right, row_top + kListLineHeight, m.x, m.y)) {
            if (hover_row != r) {
                pulse = 0;
                pulse_step = -1;
            }
            hover_row = r;
            on_row = true;
            break;
        }
    }
    if (!on_row) hover_row = -1;
    if (m.code == 2) {
        if (pressed) {
            pressed = 0;
            part = -1;
            part_active = 1;
            list_timing.first_step = 0;
            list_timing.step_tick = 0;
            widget_captured = nullptr;
            if (WidgetCallback fn = widget_click_callback()) fn();
        }
        if (value != old) result = {1, this};
    } else if (m.code == 3) {
        const char* chosen = widget_get_string(selection);
        if (on_row && chosen && *chosen) result = {3, this};
    } else if (m.code == 1 && !widget_captured) {
        part = in(up) ? 0 : in(down) ? 1 : in(thumb) ? 2 : -1;
        const bool on_text = in(text_rect);
        if (on_text && part == -1) {
            const std::int32_t line = (m.y - text_rect.top - 2) / kListLineHeight + value;
            if (line >= 0 && line < kWidgetStrings && widget_get_string(line)) widget_select(line);
        }
        if (part != -1 || on_text) {
            pressed = 1;
            if (WidgetCallback fn = widget_press_callback()) fn();
            list_timing.first_step = 1;
            list_timing.step_tick = 0;
            part_active = part != -1 ? 1 : 0;
            list_timing.press_tick = now;
            widget_captured = this;
        }
    }
    image_index = pressed ? 1 : 0;
    return result;
}

// ---- the picture and the blank widget ------------------------------------------------------

PictureWidget::PictureWidget() {
    image_count = 1;
    type = kWidgetPicture;
}

void PictureWidget::widget_layout(pf::DdSurface*) {
    rect = pf::Rect{0, 0, std::max(w(0), text_rect.right), std::max(h(0), text_rect.bottom)};
}

void PictureWidget::widget_draw(pf::Hwnd window, pf::DdSurface* surface, std::int32_t x, std::int32_t y, int highlight,
                                pf::DdDisplay* dd) {
    if (!surface) return;
    widget_layout(surface);
    const pf::Point at = widget_to_screen(window, x, y);
    const pf::Rect drawn{rect.left + at.x, rect.top + at.y, rect.right + at.x, rect.bottom + at.y};
    widget_blit(surface, drawn.left, drawn.top, images[0].get());
    pf::DdSurface* text = ready_text_surface(*this, dd);
    if (!text) return;
    widget_draw_label(pf::kNoWindow, text, 5, 2, caption.data(), kWhite);
    key_black(text);
    widget_blit(surface, drawn.left + text_rect.left, drawn.top + text_rect.top, text);
    if (highlight == 1) {
        widget_draw_frame(pf::kNoWindow, surface, drawn, kGreen);
        widget_draw_frame(pf::kNoWindow, surface,
                          pf::Rect{drawn.left + text_rect.left, drawn.top + text_rect.top, drawn.left + text_rect.right,
                                   drawn.top + text_rect.bottom},
                          kBlue);
    }
}

BlankWidget::BlankWidget() {
    image_count = 1;
    type = kWidgetBlank;
}

void BlankWidget::widget_layout(pf::DdSurface*) {
    rect = pf::Rect{0, 0, std::max(w(0), text_rect.right), std::max(h(0), text_rect.bottom)};
}

void BlankWidget::widget_draw(pf::Hwnd, pf::DdSurface* surface, std::int32_t, std::int32_t, int, pf::DdDisplay*) {
    if (surface) widget_layout(surface);
}
