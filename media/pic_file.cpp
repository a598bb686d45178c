#include "media/pic_file.h"

#include <string_view>

#include "platform/file.h"

namespace media {

bool pic_read_whole(const char* path, std::vector<std::uint8_t>& out) {
    out.clear();
    if (!path) return false;
    std::optional<std::string> bytes = pf::file_read_all(path);
    if (!bytes) return false;
    out.assign(bytes->begin(), bytes->end());
    return true;
}

bool pic_write_replace(const char* path, std::span<const std::uint8_t> bytes) {
    if (!path) return false;
    return pf::file_write_replace(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace media
