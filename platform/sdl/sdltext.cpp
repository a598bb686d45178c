#include "platform/sdl/sdltext.h"

#include <iconv.h>

#include <cerrno>

namespace pf {
namespace {

// One converter a direction, opened once: iconv_open is far dearer than a conversion and
// the host converts every label of every frame.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts in; at a sequence the target cannot take, appends replacement (when not
    // empty) and skips skip_bytes of input.
    std::string run(std::string_view in, std::string_view replacement, std::size_t skip_bytes) {
        std::string out;
        if (cd_ == reinterpret_cast<iconv_t>(-1) || in.empty()) return out;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char* src = const_cast<char*>(in.data());
        std::size_t src_left = in.size();
        char buf[512];
        while (src_left > 0) {
            char* dst = buf;
            std::size_t dst_left = sizeof buf;
            const std::size_t r = iconv(cd_, &src, &src_left, &dst, &dst_left);
            out.append(buf, static_cast<std::size_t>(dst - buf));
            if (r != static_cast<std::size_t>(-1)) continue;
            if (errno == E2BIG) continue;
            // EILSEQ or EINVAL (a sequence cut at the end): replace and go on.
            out.append(replacement);
            const std::size_t step = skip_bytes < src_left ? skip_bytes : src_left;
            src += step;
            src_left -= step;
        }
        return out;
    }

private:
    iconv_t cd_;
};

std::size_t utf8_sequence_length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

}  // namespace

namespace {
void (*g_observer)(const std::string&) = nullptr;
}  // namespace

void sdltext_set_observer(void (*observer)(const std::string& utf8)) { g_observer = observer; }

std::string sdltext_to_utf8(std::string_view cp949) {
    static Converter c("UTF-8", "CP949");
    // A bad lead byte is skipped alone, so the following character still shows.
    std::string out = c.run(cp949, "\xEF\xBF\xBD", 1);
    if (g_observer) g_observer(out);
    return out;
}

std::string sdltext_from_utf8(std::string_view utf8) {
    static Converter c("CP949", "UTF-8");
    std::string out;
    // Character by character, so that one character CP949 lacks drops alone; runs of
    // ASCII are the same in both and are copied as they are.
    std::size_t i = 0;
    while (i < utf8.size()) {
        const std::size_t n = utf8_sequence_length(static_cast<unsigned char>(utf8[i]));
        if (n == 1) {
            std::size_t j = i;
            while (j < utf8.size() && static_cast<unsigned char>(utf8[j]) < 0x80) ++j;
            if (j == i) {
                ++i;  // a stray continuation byte
                continue;
            }
            out.append(utf8.substr(i, j - i));
            i = j;
            continue;
        }
        if (i + n > utf8.size()) break;
        out += c.run(utf8.substr(i, n), {}, n);
        i += n;
    }
    return out;
}

unsigned sdltext_last_char(std::string_view cp949) {
    // Walk from the start: a trail byte can look like a lead byte, so only a forward
    // scan knows where the last character begins.
    std::size_t i = 0;
    std::size_t last = 0;
    while (i < cp949.size()) {
        last = i;
        const auto b = static_cast<unsigned char>(cp949[i]);
        i += (b >= 0x81 && b <= 0xFE && i + 1 < cp949.size()) ? 2 : 1;
    }
    if (cp949.empty()) return 0;
    if (i - last == 2) {
        return static_cast<unsigned>(static_cast<unsigned char>(cp949[last])) << 8 |
               static_cast<unsigned char>(cp949[last + 1]);
    }
    return static_cast<unsigned char>(cp949[last]);
}

}  // namespace pf
