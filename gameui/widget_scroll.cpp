#include "gameui/widget_scroll.h"

#include <algorithm>

namespace {

// trunc(value x scale) with the product taken at full precision, as the float scale is.
std::int32_t times(std::int32_t v, float scale) {
    return static_cast<std::int32_t>(static_cast<double>(v) * static_cast<double>(scale));
}
std::int32_t over(std::int32_t v, float scale) {
    return static_cast<std::int32_t>(static_cast<double>(v) / static_cast<double>(scale));
}

struct Box {
    std::int32_t l, t, r, b;
    bool holds(std::int32_t x, std::int32_t y) const { return widget_point_in_rect(l, t, r, b, x, y) != 0; }
};

}  // namespace

// ---- range and value ---------------------------------------------------------------------

void ValueWidget::widget_set_range(std::int32_t min, std::int32_t max) {
    range_min = min;
    range_max = max;
}

void ValueWidget::widget_set_value(std::int32_t v) {
    value = std::max(v, range_min);
    if (value >= range_max) value = range_max;
}

std::int32_t ValueWidget::widget_get_value() { return value; }

std::int32_t ValueWidget::clamped(std::int32_t v) const {
    v = std::max(v, range_min);
    return std::min(v, range_max);
}
std::int32_t ValueWidget::step_down() const { return std::max(range_min, value - 1); }
std::int32_t ValueWidget::step_up() const { return std::min(range_max, value + 1); }

// ---- scroll bars -------------------------------------------------------------------------

ScrollWidget::ScrollWidget(bool vertical) : vertical_(vertical) {
    image_count = 6;
    type = vertical ? kWidgetVScroll : kWidgetHScroll;
}

float ScrollWidget::scale() const {
    if (range_max == range_min) return 0.0f;
    const std::int32_t track = vertical_ ? length - h(0) - h(2) - h(4) : length - w(0) - w(2) - w(4);
    return static_cast<float>(track) / static_cast<float>(range_max - range_min);
}

std::int32_t ScrollWidget::thumb_at() const { return (vertical_ ? h(0) : w(0)) + times(value, scale()); }

void ScrollWidget::widget_layout(pf::DdSurface*) {
    rect = vertical_ ? pf::Rect{0, 0, w(0), length} : pf::Rect{0, 0, length, h(0)};
}

void ScrollWidget::widget_draw(pf::Hwnd window, pf::DdSurface* surface, std::int32_t x, std::int32_t y, int,
                               pf::DdDisplay*) {
    if (!surface) return;
    widget_layout(surface);
    const pf::Point at = widget_to_screen(window, x, y);
    for (int i = 0; i < 6; ++i)
        if (!has_image(i)) return;
    const std::int32_t t = thumb_at();
    auto img = [&](int active_part, int normal) {
        return images[static_cast<std::size_t>(part_active && part == active_part ? normal + 1 : normal)].get();
    };
    widget_blit(surface, at.x, at.y, img(0, 0));
    if (vertical_) {
        widget_blit(surface, at.x, at.y + length - h(2), img(1, 2));
        widget_blit(surface, at.x, at.y + t, img(2, 4));
    } else {
        widget_blit(surface, at.x + length - w(2), at.y, img(1, 2));
        widget_blit(surface, at.x + t, at.y, img(2, 4));
    }
}

WidgetEvent ScrollWidget::widget_mouse_event(const MouseInput& m) {
    const std::int32_t old = value;
    const float s = scale();
    const std::int32_t t = thumb_at();
    const Box first{0, 0, w(0), h(0)};
    const Box second = vertical_ ? Box{0, length - h(2), w(2), length} : Box{length - w(2), 0, length, h(2)};
    const Box thumb = vertical_ ? Box{0, t, w(4), t + h(4)} : Box{t, 0, t + w(4), h(4)};
    part_active = 0;
    if (pressed) {
        if (part == 0 && first.holds(m.x, m.y)) {
            part_active = 1;
            value = step_down();
        } else if (part == 1 && second.holds(m.x, m.y)) {
            part_active = 1;
            value = step_up();
        } else if (part == 2) {
            const std::int32_t drag = vertical_ ? m.y - h(4) / 2 - h(0) : m.x - w(4) / 2 - w(0);
            value = clamped(s == 0.0f ? range_min : over(drag, s));
            part_active = 1;
        }
    }
    const bool inside = widget_point_in_rect(rect.left, rect.top, rect.right, rect.bottom, m.x, m.y) != 0;
    WidgetEvent result;
    if (inside && m.code == 1) {
        pressed = 1;
        part = first.holds(m.x, m.y) ? 0 : second.holds(m.x, m.y) ? 1 : thumb.holds(m.x, m.y) ? 2 : -1;
        part_active = part != -1 ? 1 : 0;
    } else if (inside && m.code == 2) {
        if (first.holds(m.x, m.y) && part == 0) value = step_down();
        else if (second.holds(m.x, m.y) && part == 1) value = step_up();
        if (pressed) {
            pressed = 0;
            part = -1;
            part_active = 1;
        }
        if (value != old) result = {1, this};
    } else if (!inside && m.code == 2) {
        pressed = 0;
        part = -1;
        part_active = 1;
    }
    if (inside) image_index = pressed ? 1 : 0;
    return result;
}

// ---- sliders -----------------------------------------------------------------------------

SliderWidget::SliderWidget(bool vertical) : vertical_(vertical) {
    image_count = 3;
    type = vertical ? kWidgetVSlider : kWidgetHSlider;
}

float SliderWidget::scale() const {
    if (range_max == range_min) return 0.0f;
    return static_cast<float>(vertical_ ? h(0) : w(0)) / static_cast<float>(range_max - range_min);
}

std::int32_t SliderWidget::knob_at() const { return times(value, scale()); }

void SliderWidget::widget_layout(pf::DdSurface*) {
    rect = vertical_ ? pf::Rect{0, 0, w(1), h(0) + 2 * h(1)} : pf::Rect{0, 0, w(0) + 2 * w(1), h(1)};
}

void SliderWidget::widget_draw(pf::Hwnd window, pf::DdSurface* surface, std::int32_t x, std::int32_t y, int,
                               pf::DdDisplay*) {
    if (!surface) return;
    widget_layout(surface);
    const pf::Point at = widget_to_screen(window, x, y);
    const std::int32_t t = knob_at();
    if (has_image(0)) {
        if (vertical_) widget_blit(surface, at.x + w(1) / 2 - w(0) / 2 - 1, at.y + h(1) / 2, images[0].get());
        else widget_blit(surface, at.x + w(1) / 2, at.y + h(1) / 2 - h(0) / 2 - 1, images[0].get());
    }
    if (!has_image(1) || !has_image(2)) return;
    pf::DdSurface* knob = images[part_active && part == 3 ? 2 : 1].get();
    if (vertical_) widget_blit(surface, at.x, at.y + t, knob);
    else widget_blit(surface, at.x + t, at.y, knob);
}

WidgetEvent SliderWidget::widget_mouse_event(const MouseInput& m) {
    const std::int32_t old = value;
    const float s = scale();
    const std::int32_t t = knob_at();
    const std::int32_t hw = w(1) / 2, hh = h(1) / 2;
    const Box before = vertical_ ? Box{-hw, 0, hw, t - hh} : Box{0, -hh, t - hw, hh};
    const Box after = vertical_ ? Box{-hw, t + hh, hw, length} : Box{t + hw, -hh, length, hh};
    const Box knob = vertical_ ? Box{-w(1), t, w(1), t + h(1)} : Box{t, -h(1), t + w(1), h(1)};
    part_active = 0;
    if (pressed) {
        if (part == 1 && before.holds(m.x, m.y)) {
            part_active = 1;
            value = step_down();
        } else if (part == 2 && after.holds(m.x, m.y)) {
            part_active = 1;
            value = step_up();
        } else if (part == 3) {
            value = clamped(s == 0.0f ? range_min : over(vertical_ ? m.y - hh : m.x - hw, s));
            part_active = 1;
        }
    }
    const bool inside = widget_point_in_rect(rect.left, rect.top, rect.right, rect.bottom, m.x, m.y) != 0;
    WidgetEvent result;
    if (inside && m.code == 1) {
        pressed = 1;
        part = before.holds(m.x, m.y) ? 1 : after.holds(m.x, m.y) ? 2 : knob.holds(m.x, m.y) ? 3 : -1;
        part_active = part != -1 ? 1 : 0;
    } else if (m.code == 2 && pressed) {
        pressed = 0;
        part = -1;
        part_active = 1;
        if (inside && value != old) result = {1, this};
    }
    if (inside) image_index = pressed ? 1 : 0;
    return result;
}
