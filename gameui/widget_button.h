// Three widget classes: the check widget (a picture that toggles between ticked and not
// ticked on each click), the button widget (normal, hover, pressed, latched and dimmed
// looks; a caption shown as a small text box above it when it has no hover picture) and
// the edit widget (a field that only reports that it was pressed, so that its owner can
// start text entry); and the caption text box with its font.
#pragma once
#include <cstdint>

#include "gameui/widget.h"
#include "platform/gdi.h"

class CheckWidget : public Widget {
public:
    CheckWidget();
    void widget_draw(pf::Hwnd window, pf::DdSurface* surface, std::int32_t x, std::int32_t y, int highlight,
                     pf::DdDisplay* dd) override;
    // rect from the largest image, grown by the caption's width + 10; caption_pos beside it.
    void widget_layout(pf::DdSurface* surface) override;
    // A press and release inside flips state and answers 1.
    WidgetEvent widget_mouse_event(const MouseInput& mouse) override;
};

class ButtonWidget : public Widget {
public:
    ButtonWidget();
    void widget_draw(pf::Hwnd window, pf::DdSurface* surface, std::int32_t x, std::int32_t y, int highlight,
                     pf::DdDisplay* dd) override;
    // rect = (0, 0, width and height of image 0).
    void widget_layout(pf::DdSurface* surface) override;
    // Answers 1 on a release inside that ends a press begun inside.
    WidgetEvent widget_mouse_event(const MouseInput& mouse) override;
};

class EditWidget : public Widget {
public:
    EditWidget();
    // Records where the field was drawn (text_rect's left and top); a green frame with
    // highlight 1. The caption and the text are drawn by the field's owner.
    void widget_draw(pf::Hwnd window, pf::DdSurface* surface, std::int32_t x, std::int32_t y, int highlight,
                     pf::DdDisplay* dd) override;
    // rect = (0, 0, (caption bytes + length) x 16, 16).
    void widget_layout(pf::DdSurface* surface) override;
    // A press inside empties string 0 and answers 2.
    WidgetEvent widget_mouse_event(const MouseInput& mouse) override;
};

// The widget whose images 0, 1 and 2 the caption box draws in place of '!', '@' and '#'
// (null: those signs are left out). A null argument is ignored.
void widget_set_caption_icons(Widget* icons);
Widget* widget_get_caption_icons();
void widget_caption_icons_reset();

// A box of the box colour whose bottom-right corner lies at (x - 2, y - 2), holding the text
// ('\' breaks a line) in the text colour, in 8-point Arial. Nothing for an empty text.
void widget_draw_text_box(pf::DdSurface* surface, std::int32_t x, std::int32_t y, const char* text,
                          pf::ColorRef text_colour, pf::ColorRef box_colour);
// A font of height and width in tenths of a point (width 0: the face's own width) at the
// logical resolution (96 pixels per inch) when logical is set, else at the screen's real
// resolution; attribute bits: 1 bold, 2 italic, 4 underline, 8 strike-out.
pf::FontRef widget_make_font(pf::Dc& dc, const char* face, std::int32_t height, std::int32_t width,
                             std::uint32_t attributes, int logical);
