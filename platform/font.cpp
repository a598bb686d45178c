// Fonts: LOGFONT records resolved through fontconfig to installed files and rendered with
// FreeType. Glyphs are rendered one bit a pixel: crisp on 16-bit surfaces, no blended
// fringe against a transparent colour key, and the same pixels on every run.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H
#include <iconv.h>

#include <algorithm>
#include <cmath>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>

#include "platform/font_internal.h"

namespace pf {
namespace {

// The Korean face everything falls back to, and the faces the system's own names stand for.
constexpr const char* kKoreanFace = "NanumGothic";
struct FaceAlias {
    const char* name;   // CP949 (a narrow literal), compared without regard to ASCII case
    const char* targets[3];
};
const FaceAlias kAliases[] = {
    {"굴림", {"NanumGothic"}},        {"굴림체", {"NanumGothicCoding", "NanumGothic"}},
    {"돋움", {"NanumGothic"}},        {"돋움체", {"NanumGothicCoding", "NanumGothic"}},
    {"바탕", {"NanumMyeongjo"}},      {"바탕체", {"NanumMyeongjo"}},
    {"궁서", {"NanumMyeongjo"}},      {"궁서체", {"NanumMyeongjo"}},
    {"System", {"NanumGothic"}},      {"Fixedsys", {"NanumGothicCoding", "NanumGothic"}},
    {"MS Sans Serif", {"NanumGothic"}}, {"Arial", {"Liberation Sans", "Nimbus Sans", "DejaVu Sans"}},
    {"Times New Roman", {"Liberation Serif", "Nimbus Roman", "DejaVu Serif"}},
    {"Courier New", {"Liberation Mono", "Nimbus Mono PS", "DejaVu Sans Mono"}},
};

bool same_name(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x < 0x80) x = static_cast<unsigned char>(std::tolower(x));
        if (y < 0x80) y = static_cast<unsigned char>(std::tolower(y));
        if (x != y) return false;
    }
    return true;
}

std::string cp949_to_utf8(const std::string& s) {
    std::string out;
    for (char32_t cp : cp949_to_code_points(s.data(), s.size())) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

struct Library {
    std::mutex mutex;
    FT_Library ft = nullptr;
    bool fc_ok = false;
    Library() {
        if (FT_Init_FreeType(&ft) != 0) ft = nullptr;
        fc_ok = FcInit() == FcTrue;
        // fontconfig keeps caches that only FcFini gives back; run it after every static
        // holder of a font has gone.
        if (fc_ok) std::atexit([] { FcFini(); });
    }
};

Library& lib() {
    static Library l;
    return l;
}

struct Match {
    std::string file;
    int index = 0;
    std::string family;
};

// The installed font fontconfig gives for a family, when its family really is that one
// (fontconfig always answers something; a stand-in of another family does not count).
bool match_exact(const std::string& family_utf8, bool bold, bool italic, Match* out) {
    if (!lib().fc_ok) return false;
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family_utf8.c_str()));
    FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pat, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result;
    FcPattern* found = FcFontMatch(nullptr, pat, &result);
    FcPatternDestroy(pat);
    if (!found) return false;
    bool ok = false;
    FcChar8* fam = nullptr;
    for (int i = 0; FcPatternGetString(found, FC_FAMILY, i, &fam) == FcResultMatch; ++i) {
        if (same_name(reinterpret_cast<const char*>(fam), family_utf8)) {
            ok = true;
            break;
        }
    }
    FcChar8* file = nullptr;
    if (ok && FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch) {
        out->file = reinterpret_cast<const char*>(file);
        out->index = 0;
        FcPatternGetInteger(found, FC_INDEX, 0, &out->index);
        FcChar8* first = nullptr;
        out->family = FcPatternGetString(found, FC_FAMILY, 0, &first) == FcResultMatch
                          ? reinterpret_cast<const char*>(first)
                          : family_utf8;
    } else {
        ok = false;
    }
    FcPatternDestroy(found);
    return ok;
}

// Resolves a CP949 face name: the family itself, then the stand-ins of the system's own
// names, then the Korean face.
bool resolve(const std::string& face_cp949, bool bold, bool italic, Match* out) {
    const std::string face_utf8 = cp949_to_utf8(face_cp949);
    if (!face_utf8.empty() && match_exact(face_utf8, bold, italic, out)) return true;
    for (const auto& alias : kAliases) {
        if (!same_name(alias.name, face_cp949)) continue;
        for (const char* t : alias.targets)
            if (t && match_exact(t, bold, italic, out)) return true;
    }
    return match_exact(kKoreanFace, bold, italic, out) || match_exact(kKoreanFace, false, false, out);
}

}  // namespace

namespace {

// One converter per thread, opened on first use: opening one for every text drawn cost
// more than drawing the text.
struct Cp949Converter {
    iconv_t cd = iconv_open("UTF-32LE", "CP949");
    ~Cp949Converter() {
        if (ok()) iconv_close(cd);
    }
    bool ok() const { return cd != reinterpret_cast<iconv_t>(-1); }
};

}  // namespace

std::u32string cp949_to_code_points(const char* text, std::size_t length) {
    std::u32string out;
    if (!text || length == 0) return out;
    thread_local Cp949Converter converter;
    if (!converter.ok()) {
        for (std::size_t i = 0; i < length; ++i) {
            const auto b = static_cast<unsigned char>(text[i]);
            out += b < 0x80 ? static_cast<char32_t>(b) : U'?';
        }
        return out;
    }
    iconv_t cd = converter.cd;
    out.reserve(length);
    std::size_t i = 0;
    while (i < length) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {  // plain ASCII needs no converter
            out += static_cast<char32_t>(b);
            ++i;
            continue;
        }
        // A lead byte and its trail (which may lie in the ASCII range), one character.
        std::array<char, 2> pair{text[i], i + 1 < length ? text[i + 1] : '\0'};
        char* ip = pair.data();
        std::size_t il = i + 1 < length ? 2 : 1;
        std::array<char, 4> buf{};
        char* op = buf.data();
        std::size_t ol = buf.size();
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        iconv(cd, &ip, &il, &op, &ol);
        const int err = errno;
        if (op != buf.data()) {
            char32_t cp = 0;
            for (int k = 3; k >= 0; --k) cp = (cp << 8) | static_cast<unsigned char>(buf[static_cast<std::size_t>(k)]);
            out += cp;
            i += static_cast<std::size_t>(ip - pair.data());
            continue;
        }
        if (err != EILSEQ) break;  // an incomplete character at the end
        out += U'?';
        ++i;
    }
    return out;
}

struct FontFaces {
    FT_Face main = nullptr;
    FT_Face fallback = nullptr;  // the Korean face, when main is another
    Match main_match;
    bool synth_bold = false;
    bool synth_italic = false;
    std::int32_t embolden = 0;   // 26.6 strength
    ~FontFaces() {
        std::lock_guard lock(lib().mutex);
        if (main) FT_Done_Face(main);
        if (fallback) FT_Done_Face(fallback);
    }
};

namespace {

struct Scale {
    double em = 16;       // pixels
    double x_em = 16;     // pixels, the horizontal size
};

// GDI sizes fonts by the Windows ascent and descent of the OS/2 table; other fonts by
// their ascender and descender.
void design_extent(FT_Face face, double* ascent, double* descent, double* avg_width) {
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 && os2->usWinAscent + os2->usWinDescent > 0) {
        *ascent = os2->usWinAscent;
        *descent = os2->usWinDescent;
    } else {
        *ascent = face->ascender;
        *descent = -face->descender;
    }
    *avg_width = os2 && os2->xAvgCharWidth > 0 ? os2->xAvgCharWidth : face->units_per_EM / 2.0;
}

Scale scale_for(FT_Face face, const LogFont& lf) {
    double asc, desc, avg;
    design_extent(face, &asc, &desc, &avg);
    const double upem = face->units_per_EM ? face->units_per_EM : 1000;
    Scale s;
    const double cell = lf.height > 0 ? lf.height : 16;
    s.em = lf.height < 0 ? -static_cast<double>(lf.height) : cell * upem / (asc + desc);
    s.em = std::clamp(s.em, 1.0, 1000.0);
    s.x_em = lf.width > 0 ? std::clamp(lf.width * upem / avg, 1.0, 1000.0) : s.em;
    return s;
}

void set_size(FT_Face face, const Scale& s) {
    FT_Set_Char_Size(face, static_cast<FT_F26Dot6>(std::lround(s.x_em * 64)),
                     static_cast<FT_F26Dot6>(std::lround(s.em * 64)), 72, 72);
}

TextMetrics metrics_for(FT_Face face, const LogFont& lf, const Scale& s) {
    double asc, desc, avg;
    design_extent(face, &asc, &desc, &avg);
    const double upem = face->units_per_EM ? face->units_per_EM : 1000;
    const double k = s.em / upem, kx = s.x_em / upem;
    TextMetrics m;
    m.ascent = static_cast<std::int32_t>(std::lround(asc * k));
    m.descent = static_cast<std::int32_t>(std::lround(desc * k));
    m.height = m.ascent + m.descent;
    m.internal_leading = std::max(0, m.height - static_cast<std::int32_t>(std::lround(s.em)));
    auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
    m.external_leading = hhea ? std::max<std::int32_t>(0, static_cast<std::int32_t>(std::lround(hhea->Line_Gap * k))) : 0;
    m.ave_char_width = std::max<std::int32_t>(1, static_cast<std::int32_t>(std::lround(avg * kx)));
    m.max_char_width = std::max<std::int32_t>(m.ave_char_width,
                                              static_cast<std::int32_t>(std::lround(face->max_advance_width * kx)));
    m.weight = lf.weight ? lf.weight : FW_NORMAL;
    m.charset = lf.charset;
    return m;
}

FT_Face open_face(const Match& m) {
    std::lock_guard lock(lib().mutex);
    if (!lib().ft) return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(lib().ft, m.file.c_str(), m.index, &face) != 0) return nullptr;
    return face;
}

}  // namespace

GdiFont::GdiFont(const LogFont& lf, std::unique_ptr<FontFaces> faces) : lf_(lf), faces_(std::move(faces)) {
    const Scale s = scale_for(faces_->main, lf_);
    set_size(faces_->main, s);
    if (faces_->fallback) set_size(faces_->fallback, s);
    metrics_ = metrics_for(faces_->main, lf_, s);
    faces_->embolden = faces_->synth_bold ? std::max<std::int32_t>(32, static_cast<std::int32_t>(s.em * 64 / 24)) : 0;
    // A slant of about 12 degrees simulates italic where a face has none of its own; the
    // Korean fallback face never has one.
    FT_Matrix shear{0x10000, 0x3800, 0, 0x10000};
    if (faces_->synth_italic) FT_Set_Transform(faces_->main, &shear, nullptr);
    if (lf_.italic && faces_->fallback) FT_Set_Transform(faces_->fallback, &shear, nullptr);
}

GdiFont::~GdiFont() = default;

const std::string& GdiFont::file() const { return faces_->main_match.file; }
const std::string& GdiFont::family() const { return faces_->main_match.family; }

std::shared_ptr<const Glyph> GdiFont::glyph(char32_t cp) {
    std::lock_guard lock(mutex_);
    if (auto it = cache_.find(cp); it != cache_.end()) return it->second;
    auto g = std::make_shared<Glyph>();
    FT_Face face = faces_->main;
    if (FT_Get_Char_Index(face, cp) == 0 && faces_->fallback && FT_Get_Char_Index(faces_->fallback, cp) != 0)
        face = faces_->fallback;
    const FT_Int32 load = FT_LOAD_TARGET_MONO | FT_LOAD_NO_BITMAP;
    if (FT_Load_Char(face, cp, load) == 0) {
        FT_GlyphSlot slot = face->glyph;
        if (faces_->embolden && slot->format == FT_GLYPH_FORMAT_OUTLINE)
            FT_Outline_Embolden(&slot->outline, faces_->embolden);
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) == 0) {
            const FT_Bitmap& bm = slot->bitmap;
            g->left = slot->bitmap_left;
            g->top = slot->bitmap_top;
            g->width = static_cast<std::int32_t>(bm.width);
            g->rows = static_cast<std::int32_t>(bm.rows);
            g->mask.assign(static_cast<std::size_t>(g->width) * g->rows, 0);
            for (std::int32_t y = 0; y < g->rows; ++y) {
                const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
                for (std::int32_t x = 0; x < g->width; ++x)
                    g->mask[static_cast<std::size_t>(y) * g->width + x] = (row[x >> 3] >> (7 - (x & 7))) & 1;
            }
        }
        g->advance = static_cast<std::int32_t>((slot->advance.x + 32) >> 6) + (faces_->embolden ? 1 : 0);
    }
    cache_.emplace(cp, g);
    return g;
}

namespace {

// Fonts are immutable once made (their glyph caches lock themselves), so equal records
// share one font: programs that make a font for every label they draw stay cheap.
struct FontCache {
    std::mutex mutex;
    std::map<std::array<std::uint8_t, kLogFontBytes>, std::weak_ptr<GdiFont>> fonts;
};

FontCache& font_cache() {
    static FontCache c;
    return c;
}

FontRef make_font(const LogFont& lf);

}  // namespace

FontRef gdi_create_font(const LogFont& lf) {
    // The face is compared as the name it stands for (bytes after a terminator do not count).
    LogFont key_font = lf;
    const std::size_t face_length = logfont_face(lf).size();
    std::fill(key_font.face.begin() + static_cast<std::ptrdiff_t>(face_length), key_font.face.end(), '\0');
    const auto key = logfont_to_bytes(key_font);
    auto& cache = font_cache();
    std::lock_guard lock(cache.mutex);
    if (auto it = cache.fonts.find(key); it != cache.fonts.end())
        if (auto f = it->second.lock()) return f;
    FontRef f = make_font(lf);
    if (f) cache.fonts[key] = f;
    return f;
}

namespace {

FontRef make_font(const LogFont& lf) {
    const bool bold = lf.weight >= 600;
    const bool italic = lf.italic != 0;
    Match m;
    if (!resolve(logfont_face(lf), bold, italic, &m)) return nullptr;
    auto faces = std::make_unique<FontFaces>();
    faces->main_match = m;
    faces->main = open_face(m);
    if (!faces->main) return nullptr;
    faces->synth_bold = bold && !(faces->main->style_flags & FT_STYLE_FLAG_BOLD);
    faces->synth_italic = italic && !(faces->main->style_flags & FT_STYLE_FLAG_ITALIC);
    Match korean;
    if (!same_name(m.family, kKoreanFace) && match_exact(kKoreanFace, bold, false, &korean))
        faces->fallback = open_face(korean);
    return std::make_shared<GdiFont>(lf, std::move(faces));
}

}  // namespace

std::string gdi_font_file(const FontRef& font) { return font ? font->file() : std::string(); }
std::string gdi_font_family(const FontRef& font) { return font ? font->family() : std::string(); }

}  // namespace pf
