// CP949 helpers the window model needs for control text: where characters begin, and
// comparison without regard to case that never folds the trail byte of a double-byte
// character (a trail byte can lie in 'A'..'Z').
#include <cstddef>
#include <string>

#include "platform/wnd_internal.h"

namespace pf {
namespace {

unsigned char fold(unsigned char c) { return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c; }

// Compares a and b from the start; stops after `limit` bytes of b. Returns <0, 0, >0.
int compare_folded(const std::string& a, const std::string& b, bool prefix_only) {
    std::size_t i = 0;
    while (true) {
        if (i >= b.size()) return (prefix_only || i >= a.size()) ? 0 : 1;
        if (i >= a.size()) return -1;
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        if (wmi_lead_byte(ca) || wmi_lead_byte(cb)) {
            // A double-byte character matches only byte for byte, both bytes together.
            if (ca != cb) return ca < cb ? -1 : 1;
            if (i + 1 < a.size() && i + 1 < b.size()) {
                const auto ta = static_cast<unsigned char>(a[i + 1]);
                const auto tb = static_cast<unsigned char>(b[i + 1]);
                if (ta != tb) return ta < tb ? -1 : 1;
            } else if (i + 1 < b.size()) {
                return -1;
            } else if (i + 1 < a.size()) {
                return prefix_only ? 0 : 1;
            }
            i += 2;
            continue;
        }
        const unsigned char fa = fold(ca), fb = fold(cb);
        if (fa != fb) return fa < fb ? -1 : 1;
        ++i;
    }
}

}  // namespace

bool wmi_lead_byte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

int wmi_casecmp_prefix(const std::string& text, const std::string& prefix) { return compare_folded(text, prefix, true); }

int wmi_casecmp(const std::string& a, const std::string& b) { return compare_folded(a, b, false); }

std::size_t wmi_cut(const std::string& text, std::size_t max_bytes) {
    if (text.size() <= max_bytes) return text.size();
    std::size_t i = 0;
    while (i < max_bytes) {
        const std::size_t step = wmi_lead_byte(static_cast<unsigned char>(text[i])) ? 2 : 1;
        if (i + step > max_bytes) break;
        i += step;
    }
    return i;
}

}  // namespace pf
