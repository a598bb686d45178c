// Inside the drawing contexts: a resolved font with its FreeType faces and glyph cache.
#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gdi.h"

namespace pf {

// One rendered glyph: a one-bit-a-pixel coverage mask (a byte each) and its placement
// relative to the pen on the baseline.
struct Glyph {
    std::int32_t left = 0;     // from the pen to the mask's first column
    std::int32_t top = 0;      // from the baseline up to the mask's first row
    std::int32_t width = 0;
    std::int32_t rows = 0;
    std::int32_t advance = 0;  // pixels the pen moves on
    std::vector<std::uint8_t> mask;  // width x rows, 1 = ink
};

struct FontFaces;

// CP949 text as Unicode code points; a byte sequence that is no CP949 character becomes
// '?' (one byte skipped), an incomplete character at the end is dropped.
std::u32string cp949_to_code_points(const char* text, std::size_t length);

}  // namespace pf

namespace pf {
class GdiFont {
public:
    GdiFont(const LogFont& lf, std::unique_ptr<FontFaces> faces);
    ~GdiFont();
    const LogFont& logfont() const { return lf_; }
    // The glyph of a code point (from the Korean fallback face when the font lacks it).
    std::shared_ptr<const Glyph> glyph(char32_t cp);
    const TextMetrics& metrics() const { return metrics_; }
    const std::string& file() const;
    const std::string& family() const;

private:
    LogFont lf_;
    std::unique_ptr<FontFaces> faces_;
    TextMetrics metrics_;
    std::mutex mutex_;
    std::unordered_map<char32_t, std::shared_ptr<const Glyph>> cache_;
};
}  // namespace pf
