#include "media/text.h"

#include <optional>

#include "media/font.h"
#include "platform/gdi.h"

namespace {

// What one text operation sets on the context; unset members keep the context's own.
struct TextStyle {
    std::optional<pf::ColorRef> text_colour;
    std::optional<pf::ColorRef> back_colour;
    std::optional<int> back_mode;
};

// The context's colours and mode as they were, put back when the drawing is done.
struct SavedStyle {
    pf::ColorRef text_colour;
    pf::ColorRef back_colour;
    int back_mode;
};

SavedStyle apply_style(pf::Dc& dc, const TextStyle& style) {
    SavedStyle old{dc.text_color(), dc.bk_color(), dc.bk_mode()};
    if (style.text_colour) dc.set_text_color(*style.text_colour);
    if (style.back_colour) dc.set_bk_color(*style.back_colour);
    if (style.back_mode) dc.set_bk_mode(*style.back_mode);
    return old;
}

void restore_style(pf::Dc& dc, const SavedStyle& old) {
    dc.set_text_color(old.text_colour);
    dc.set_bk_color(old.back_colour);
    dc.set_bk_mode(old.back_mode);
}

void draw_text(pf::DdSurface* surface, std::int32_t x, std::int32_t y, const char* text, const TextStyle& style) {
    if (!surface || !text) return;
    pf::DcRef dc;
    if (pf::dd_get_dc(*surface, &dc) != pf::DD_OK) return;
    const SavedStyle old = apply_style(*dc, style);
    if (pf::FontRef font = font_current()) {
        pf::FontRef previous = dc->select_font(font);
        dc->text_out(x, y, text);
        dc->select_font(previous);
    } else {
        dc->text_out(x, y, text);
    }
    restore_style(*dc, old);
    pf::dd_release_dc(*surface, dc);
}

}  // namespace

void text_out(pf::DdSurface* surface, std::int32_t x, std::int32_t y, const char* text) {
    draw_text(surface, x, y, text, TextStyle{});
}

void text_out_bk(pf::DdSurface* surface, std::int32_t x, std::int32_t y, const char* text, pf::ColorRef back) {
    draw_text(surface, x, y, text, TextStyle{pf::rgb(0, 0, 0), back, pf::OPAQUE});
}

void text_out_trans(pf::DdSurface* surface, std::int32_t x, std::int32_t y, const char* text,
                    pf::ColorRef colour) {
    draw_text(surface, x, y, text, TextStyle{colour, std::nullopt, pf::TRANSPARENT});
}

void text_out_shadow(pf::DdSurface* surface, std::int32_t x, std::int32_t y, const char* text,
                     pf::ColorRef colour) {
    text_out_trans(surface, x + 1, y + 1, text, kTextShadowColour);
    text_out_trans(surface, x, y, text, colour);
}
