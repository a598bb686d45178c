#include "gameui/gmes.h"

#include <cstring>

#include "media/msg.h"

GmesBuffer gmes_buffer;
GmesBuffer gmes_buffer1;

namespace {

int clear(GmesBuffer& b) {
    b = GmesBuffer{};
    return 1;
}

const char* line_of(const GmesBuffer& b, int i) {
    return i >= 0 && i < static_cast<int>(b.lines.size()) ? b.lines[static_cast<std::size_t>(i)].data() : "";
}

}  // namespace

void gmes_append(GmesBuffer& b, const char* text, const char* refusal) {
    if (!text) return;
    const std::size_t n = std::strlen(text);
    if (n > kGmesMaxText) {
        msg_show(refusal);
        return;
    }
    auto& line = b.lines[static_cast<std::size_t>(b.count)];
    line.fill(0);
    std::memcpy(line.data(), text, n);
    if (static_cast<std::int32_t>(n) > b.widest) b.widest = static_cast<std::int32_t>(n);
    if (++b.count >= kGmesLines) b.count = kGmesLines - 1;
}

int gmes_clear() { return clear(gmes_buffer); }
int gmes_clear1() { return clear(gmes_buffer1); }
void gmes_set(const char* text) { gmes_append(gmes_buffer, text, "gmes_set is over"); }
void gmes_set1(const char* text) { gmes_append(gmes_buffer1, text, "gmes_set1 is over"); }
const char* gmes_get_line(int i) { return line_of(gmes_buffer, i); }
const char* gmes_get_line1(int i) { return line_of(gmes_buffer1, i); }
