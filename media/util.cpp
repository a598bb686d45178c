#include "media/util.h"

#include <cstring>
#include <string>

namespace {

constexpr std::size_t kContainsLimit = 299;  // longer texts are searched in their first 299 bytes

bool is_lead_byte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

// Lower-cases ASCII letters; the trail byte of a double-byte character is left alone even
// when it lies in 'A'..'Z'.
std::string lower_ascii_cp949(const char* text, std::size_t limit) {
    std::string out;
    for (std::size_t i = 0; i < limit && text[i]; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (is_lead_byte(c) && i + 1 < limit && text[i + 1]) {
            out += text[i];
            out += text[++i];
            continue;
        }
        out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : text[i];
    }
    return out;
}

}  // namespace

int util_point_in_rect(const pf::Rect& rect, pf::Point point) {
    return point.x >= rect.left && point.x <= rect.right && point.y >= rect.top && point.y <= rect.bottom;
}

std::int32_t util_round_div(std::int32_t a, std::int32_t b) {
    if (b == 0) return 0;  // gauges and scroll bars with an empty range show nothing
    const std::int64_t q = (static_cast<std::int64_t>(a) * 100 / b + 50) / 100;
    if (q > INT32_MAX) return INT32_MAX;
    if (q < INT32_MIN) return INT32_MIN;
    return static_cast<std::int32_t>(q);
}

int util_contains(const char* text, const char* needle) {
    if (!text || !needle) return 0;
    if (!*needle) return 1;
    return lower_ascii_cp949(text, kContainsLimit).find(needle) != std::string::npos ? 1 : 0;
}

int util_last_index(const char* text, char ch) {
    if (!text) return -1;
    const std::size_t n = std::strlen(text);
    for (std::size_t i = n; i-- > 1;)
        if (text[i] == ch) return static_cast<int>(i);
    return -1;
}
