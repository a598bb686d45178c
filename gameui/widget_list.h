// The list widget (up to 100 text lines 16 pixels apart in a text area with its own
// scroll bar, a selected line, marked lines and a hover line that pulses in yellow), the
// picture widget (one picture and its caption) and the blank widget (draws nothing).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "gameui/widget_scroll.h"

// The arrows' auto-repeat and the hover pulse, shared by every list widget: ticks in ms.
struct ListTiming {
    std::uint32_t press_tick = 0;
    std::uint32_t step_tick = 0;
    std::int32_t first_step = 0;
    std::uint32_t pulse_tick = 0;
};
extern ListTiming list_timing;
void list_timing_reset();

inline constexpr std::int32_t kListLineHeight = 16;
inline constexpr std::uint32_t kListRepeatDelayMs = 300;
inline constexpr std::uint32_t kListRepeatMs = 50;
inline constexpr std::uint32_t kListPulseMs = 10;

// Images: 0/1 up arrow (pressed), 2/3 down arrow (pressed), 4/5 thumb (pressed), 6 the
// background; value is the first visible line, range_max the last line's index.
class ListWidget : public ValueWidget {
public:
    ListWidget();
    // Appends a line and selects it; the range follows (0, lines - 1).
    void widget_add_string(const char* text) override;
    // Removes a line; removing the selected one leaves no selection.
    void widget_remove_string(int i) override;
    void widget_layout(pf::DdSurface* surface) override;
    // Nothing unless images 0..5 exist; the lines need the text surface made from dd.
    void widget_draw(pf::Hwnd window, pf::DdSurface* surface, std::int32_t x, std::int32_t y, int highlight,
                     pf::DdDisplay* dd) override;
    // A press selects the line under it (no event); 3 for a double click on a row while the
    // selected line has text; 1 when the first visible line changed in the release's record.
    WidgetEvent widget_mouse_event(const MouseInput& mouse) override;
    // Rows the text area shows, and the largest first visible line.
    std::int32_t visible_rows() const;
    std::int32_t max_top() const;
    float scale() const;
    // The colour level of the hover line while pulse has this value: (2 x pulse - 1) AND 255.
    static std::int32_t pulse_level(std::int32_t pulse);

private:
    // What one visible line was drawn as; the text surface is drawn again only when the
    // lines to draw differ from those it holds.
    struct LineLook {
        std::int32_t row = 0;
        std::string text;
        pf::ColorRef colour = 0;
        bool framed = false;
        friend bool operator==(const LineLook&, const LineLook&) = default;
    };
    std::vector<LineLook> drawn_lines_;
    const pf::DdSurface* drawn_on_ = nullptr;
};

class PictureWidget : public Widget {
public:
    PictureWidget();
    void widget_layout(pf::DdSurface* surface) override;
    // Image 0 and, when the text area has a width, the caption in white on it.
    void widget_draw(pf::Hwnd window, pf::DdSurface* surface, std::int32_t x, std::int32_t y, int highlight,
                     pf::DdDisplay* dd) override;
};

class BlankWidget : public Widget {
public:
    BlankWidget();
    void widget_layout(pf::DdSurface* surface) override;
    void widget_draw(pf::Hwnd window, pf::DdSurface* surface, std::int32_t x, std::int32_t y, int highlight,
                     pf::DdDisplay* dd) override;
};
