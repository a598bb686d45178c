// The four value widgets: vertical and horizontal scroll bars (two arrows and a thumb) and
// vertical and horizontal sliders (a track and a knob). Each keeps value within
// [range_min, range_max], changes it by one per frame while an arrow or the area beside
// the knob is held, follows a dragged thumb or knob, and answers 1 when the press that
// changed it ends. The scale (pixels per step) is a 32-bit float; its products and
// quotients are truncated toward zero.
#pragma once
#include <cstdint>

#include "gameui/widget.h"

// What scroll bars and sliders share: the range, the value and the clamping.
class ValueWidget : public Widget {
public:
    // Stores the range; the value is not touched.
    void widget_set_range(std::int32_t min, std::int32_t max) override;
    // value = max(v, range_min), but range_max when that is not below range_max.
    void widget_set_value(std::int32_t v) override;
    std::int32_t widget_get_value() override;

protected:
    // The value clamped the way a drag clamps it.
    std::int32_t clamped(std::int32_t v) const;
    std::int32_t step_down() const;
    std::int32_t step_up() const;
};

// Scroll bars: images 0/1 first arrow (pressed), 2/3 second arrow (pressed), 4/5 thumb
// (pressed); length is the bar's length.
class ScrollWidget : public ValueWidget {
public:
    explicit ScrollWidget(bool vertical);
    // Nothing unless all six images exist.
    void widget_draw(pf::Hwnd window, pf::DdSurface* surface, std::int32_t x, std::int32_t y, int highlight,
                     pf::DdDisplay* dd) override;
    void widget_layout(pf::DdSurface* surface) override;
    WidgetEvent widget_mouse_event(const MouseInput& mouse) override;
    // Pixels per step (0 for an empty range) and the thumb's offset along the bar.
    float scale() const;
    std::int32_t thumb_at() const;

private:
    bool vertical_;
};

class VScrollWidget : public ScrollWidget {
public:
    VScrollWidget() : ScrollWidget(true) {}
};
class HScrollWidget : public ScrollWidget {
public:
    HScrollWidget() : ScrollWidget(false) {}
};

// Sliders: image 0 the track, 1 the knob, 2 the knob pressed; length is the end of the area
// after the knob.
class SliderWidget : public ValueWidget {
public:
    explicit SliderWidget(bool vertical);
    void widget_draw(pf::Hwnd window, pf::DdSurface* surface, std::int32_t x, std::int32_t y, int highlight,
                     pf::DdDisplay* dd) override;
    void widget_layout(pf::DdSurface* surface) override;
    WidgetEvent widget_mouse_event(const MouseInput& mouse) override;
    float scale() const;
    std::int32_t knob_at() const;

private:
    bool vertical_;
};

class VSliderWidget : public SliderWidget {
public:
    VSliderWidget() : SliderWidget(true) {}
};
class HSliderWidget : public SliderWidget {
public:
    HSliderWidget() : SliderWidget(false) {}
};
