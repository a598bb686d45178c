// The CP949 rules the controls follow, through the layer's CP949 helpers: where
// characters begin, and comparison without regard to case that never folds the trail
// byte of a double-byte character (a trail byte can lie in 'A'..'Z').
#include <cstddef>
#include <string>

#include "platform/cp949.h"
#include "platform/wnd_internal.h"

namespace pf {

bool wmi_lead_byte(unsigned char c) { return cp949_is_lead(c); }

int wmi_casecmp_prefix(const std::string& text, const std::string& prefix) {
    const std::string t = cp949_lower(text), p = cp949_lower(prefix);
    if (p.size() > t.size()) return -1;
    return t.compare(0, p.size(), p) == 0 ? 0 : 1;
}

int wmi_casecmp(const std::string& a, const std::string& b) { return cp949_compare_nocase(a, b); }

std::size_t wmi_cut(const std::string& text, std::size_t max_bytes) { return cp949_cut_length(text, max_bytes); }

}  // namespace pf
