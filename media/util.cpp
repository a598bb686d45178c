#include "media/util.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

#include "platform/cp949.h"
#include "platform/file.h"
#include "platform/wnd.h"

namespace {

constexpr std::size_t kContainsLimit = 299;  // longer texts are searched in their first 299 bytes

// The one search the find calls share.
pf::FileSearch& shared_search() {
    static pf::FileSearch search;
    return search;
}

// The folder part of a pattern, with its separator ("data\" of "data\*.itm"); empty
// when the pattern names no folder.
std::string folder_of(std::string_view pattern) {
    const std::size_t cut = pattern.find_last_of("\\/");
    return cut == std::string_view::npos ? std::string() : std::string(pattern.substr(0, cut + 1));
}

}  // namespace

std::int32_t util_clamp32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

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
    const std::string lowered = pf::cp949_lower(pf::cp949_cut(text, kContainsLimit));
    return lowered.find(needle) != std::string::npos ? 1 : 0;
}

int util_last_index(const char* text, char ch) {
    if (!text) return -1;
    const std::size_t n = std::strlen(text);
    for (std::size_t i = n; i-- > 1;)
        if (text[i] == ch) return static_cast<int>(i);
    return -1;
}

int util_file_exists(const char* path) {
    if (!path) return 0;
    return pf::file_open(path, "rb") ? 1 : 0;
}

int util_find_first(const char* pattern) {
    util_find_close();
    if (!pattern) return 0;
    return shared_search().start(pattern) ? 1 : 0;
}

int util_find_next_file(char* name) {
    pf::FileSearch& search = shared_search();
    if (!name || !search.is_open()) return 0;
    for (;;) {
        const pf::FileFound& here = search.current();
        const bool is_folder = (here.attributes & pf::kFileAttrDirectory) != 0;
        if (!is_folder) pf::cp949_copy_cut(name, kUtilMaxPath, here.name);
        if (!search.next()) return 0;
        if (!is_folder) return 1;
    }
}

void util_find_close() {
    if (shared_search().is_open()) shared_search().close();
}

void util_clear_readonly(const char* pattern) {
    if (!pattern) return;
    // A search of its own, so that a listing the caller walks with the shared one goes on.
    pf::FileSearch search;
    if (!search.start(pattern)) return;
    const std::string folder = folder_of(pattern);
    do {
        const pf::FileFound& f = search.current();
        if (!(f.attributes & pf::kFileAttrDirectory)) pf::file_set_attributes(folder + f.name, pf::kFileAttrArchive);
    } while (search.next());
    search.close();
}

std::uint16_t util_register_class(const UtilClassDesc& desc) {
    if (!desc.class_name || !*desc.class_name || !desc.proc) return 0;
    pf::WndClass c;
    c.name = desc.class_name;
    c.proc = desc.proc;
    c.style = desc.style;
    c.menu_id = desc.menu_id;
    return pf::register_class(c);
}
