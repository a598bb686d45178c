#include "media/font.h"

#include <optional>
#include <string>
#include <string_view>

#include "platform/commdlg.h"
#include "platform/file.h"

namespace {

pf::FontRef loaded_font;
std::int32_t line_height = -1;
bool choosing = false;

// The system's font box with no initial choice; underline and strike-out can be chosen,
// the colour chosen is not kept. True with *out filled when the designer confirmed.
bool run_font_box(pf::Hwnd owner, pf::LogFont* out) {
    return pf::choose_font(owner, out, pf::CF_SCREENFONTS | pf::CF_EFFECTS);
}

// Clears the re-entry flag on every way out of font_choose.
struct ChoosingGuard {
    ChoosingGuard() { choosing = true; }
    ~ChoosingGuard() { choosing = false; }
    ChoosingGuard(const ChoosingGuard&) = delete;
    ChoosingGuard& operator=(const ChoosingGuard&) = delete;
};

std::optional<pf::LogFont> read_font_file() {
    const auto bytes = pf::file_read_all(kFontFileName);
    if (!bytes) return std::nullopt;
    pf::LogFont lf;
    // A file shorter than one record is refused: a font made from half a record would
    // be whatever the missing bytes happen to be.
    if (!pf::logfont_from_bytes(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size(), &lf))
        return std::nullopt;
    return lf;
}

// Measured with the loaded font selected, so that rows spaced by it do not overlap when
// the chosen font is larger than the context's own.
std::int32_t measure_line_height(pf::DdSurface& surface, const pf::FontRef& font) {
    pf::DcRef dc;
    if (pf::dd_get_dc(surface, &dc) != pf::DD_OK) return -1;
    pf::FontRef previous = dc->select_font(font);
    pf::TextMetrics tm;
    const bool ok = dc->get_text_metrics(&tm);
    dc->select_font(previous);
    pf::dd_release_dc(surface, dc);
    return ok ? tm.height + tm.external_leading : -1;
}

}  // namespace

void font_choose(pf::Hwnd owner) {
    if (choosing) return;
    ChoosingGuard guard;
    pf::LogFont chosen;  // zeroed: no initial choice
    if (!run_font_box(owner, &chosen)) return;
    const auto record = pf::logfont_to_bytes(chosen);
    // Dropped silently when the file cannot be written; the old choice stays intact.
    pf::file_write_replace(kFontFileName,
                           std::string_view(reinterpret_cast<const char*>(record.data()), record.size()));
}

void font_load(pf::DdSurface* surface) {
    line_height = -1;
    loaded_font.reset();
    const auto lf = read_font_file();
    if (!lf) return;
    loaded_font = pf::gdi_create_font(*lf);
    if (!loaded_font || !surface) return;
    line_height = measure_line_height(*surface, loaded_font);
}

std::int32_t font_line_height() { return line_height; }

int font_free() {
    if (!loaded_font) return 0;
    loaded_font.reset();
    return 1;
}

pf::FontRef font_current() { return loaded_font; }
