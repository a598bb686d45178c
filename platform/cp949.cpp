#include "platform/cp949.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>

namespace pf {
namespace {

char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char ascii_upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

template <typename Map>
void map_ascii_in_place(char* s, std::size_t n, Map map) {
    for (std::size_t i = 0; i < n;) {
        if (cp949_is_lead(static_cast<unsigned char>(s[i])) && i + 1 < n && s[i + 1] != '\0') {
            i += 2;  // the trail byte may look like a letter; it is not one
            continue;
        }
        s[i] = map(s[i]);
        ++i;
    }
}

// Bytes to step over at a CP949 sequence iconv refused: the whole pair when it looks like one.
std::size_t bad_cp949_length(const char* p, std::size_t left) {
    return (left >= 2 && cp949_is_lead(static_cast<unsigned char>(p[0])) &&
            cp949_is_trail(static_cast<unsigned char>(p[1])))
               ? 2
               : 1;
}

// Bytes to step over at a UTF-8 sequence iconv refused: a well-formed character that
// CP949 lacks is one replacement, a broken byte is one each.
std::size_t bad_utf8_length(const char* p, std::size_t left) {
    const auto c = static_cast<unsigned char>(p[0]);
    const std::size_t n = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c <= 0xDF ? 2 : 1;
    if (n == 1 || c > 0xF4 || n > left) return 1;
    for (std::size_t i = 1; i < n; ++i)
        if ((static_cast<unsigned char>(p[i]) & 0xC0) != 0x80) return 1;
    return n;
}

// One iconv descriptor per direction and thread: descriptors keep shift state and are
// not safe to share between threads.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (ok()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts s; on a bad sequence either fails or writes replacement and skips one byte
    // (a whole CP949 pair when it starts with a lead byte, a UTF-8 sequence byte by byte).
    std::optional<std::string> run(std::string_view s, const char* replacement, bool from_cp949) {
        if (!ok()) return std::nullopt;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        std::string out;
        char buf[256];
        char* in = const_cast<char*>(s.data());
        std::size_t in_left = s.size();
        while (in_left > 0) {
            char* o = buf;
            std::size_t o_left = sizeof buf;
            const std::size_t rc = iconv(cd_, &in, &in_left, &o, &o_left);
            out.append(buf, static_cast<std::size_t>(o - buf));
            if (rc != static_cast<std::size_t>(-1)) continue;
            if (errno == E2BIG) continue;
            if (!replacement) return std::nullopt;  // EILSEQ or EINVAL (cut short)
            out += replacement;
            const std::size_t skip = from_cp949 ? bad_cp949_length(in, in_left) : bad_utf8_length(in, in_left);
            in += skip;
            in_left -= skip;
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        return out;
    }

private:
    iconv_t cd_;
};

Converter& to_utf8() {
    thread_local Converter c("UTF-8", "CP949");
    return c;
}

Converter& from_utf8() {
    thread_local Converter c("CP949", "UTF-8");
    return c;
}

}  // namespace

bool cp949_is_lead(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

bool cp949_is_trail(unsigned char c) {
    return (c >= 0x41 && c <= 0x5A) || (c >= 0x61 && c <= 0x7A) || (c >= 0x81 && c <= 0xFE);
}

bool cp949_is_valid(std::string_view s) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c == 0x80 || c == 0xFF) return false;
        if (!cp949_is_lead(c)) continue;
        if (i + 1 >= s.size() || !cp949_is_trail(static_cast<unsigned char>(s[i + 1]))) return false;
        ++i;
    }
    return true;
}

std::size_t cp949_char_length(std::string_view s, std::size_t i) {
    return (i + 1 < s.size() && cp949_is_lead(static_cast<unsigned char>(s[i]))) ? 2 : 1;
}

std::string cp949_lower(std::string_view s) {
    std::string out(s);
    map_ascii_in_place(out.data(), out.size(), ascii_lower);
    return out;
}

std::string cp949_upper(std::string_view s) {
    std::string out(s);
    map_ascii_in_place(out.data(), out.size(), ascii_upper);
    return out;
}

void cp949_lower_in_place(char* s) {
    if (s) map_ascii_in_place(s, std::strlen(s), ascii_lower);
}

void cp949_upper_in_place(char* s) {
    if (s) map_ascii_in_place(s, std::strlen(s), ascii_upper);
}

int cp949_compare_nocase(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const std::size_t la = cp949_char_length(a, i), lb = cp949_char_length(b, j);
        for (std::size_t k = 0; k < std::min(la, lb); ++k) {
            const char ca = la == 1 ? ascii_lower(a[i + k]) : a[i + k];
            const char cb = lb == 1 ? ascii_lower(b[j + k]) : b[j + k];
            if (ca != cb) return static_cast<unsigned char>(ca) < static_cast<unsigned char>(cb) ? -1 : 1;
        }
        if (la != lb) return la < lb ? -1 : 1;  // same first byte: a lead byte sorts after
        i += la;
        j += lb;
    }
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

bool cp949_equal_nocase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && cp949_compare_nocase(a, b) == 0;
}

std::size_t cp949_cut_length(std::string_view s, std::size_t max_bytes) {
    std::size_t i = 0;
    while (i < s.size()) {
        const std::size_t len = cp949_char_length(s, i);
        if (i + len > max_bytes) break;
        i += len;
    }
    return i;
}

std::string cp949_cut(std::string_view s, std::size_t max_bytes) {
    return std::string(s.substr(0, cp949_cut_length(s, max_bytes)));
}

std::size_t cp949_copy_cut(char* dst, std::size_t dst_size, std::string_view s) {
    if (!dst || dst_size == 0) return 0;
    const std::size_t n = cp949_cut_length(s, dst_size - 1);
    std::memcpy(dst, s.data(), n);
    dst[n] = '\0';
    return n;
}

std::optional<std::string> cp949_to_utf8(std::string_view s) { return to_utf8().run(s, nullptr, true); }

std::optional<std::string> utf8_to_cp949(std::string_view s) { return from_utf8().run(s, nullptr, false); }

std::string cp949_to_utf8_lossy(std::string_view s) {
    return to_utf8().run(s, "\xEF\xBF\xBD", true).value_or(std::string());
}

std::string utf8_to_cp949_lossy(std::string_view s) {
    return from_utf8().run(s, "?", false).value_or(std::string());
}

}  // namespace pf
