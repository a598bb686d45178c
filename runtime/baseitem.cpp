#include "runtime/baseitem.h"

#include <cstdint>

#include "platform/cp949.h"

BaseitemHooks& baseitem_hooks() {
    static BaseitemHooks hooks;
    return hooks;
}

RegRead baseitem_read_file(std::vector<std::string>* paths) {
    paths->clear();
    return regfile_read_counted(kBaseItemFileName, INT32_MAX, [paths](media::ByteReader& r, std::int32_t count) {
        // Every entry takes at least its four length bytes: a larger count cannot be real.
        if (static_cast<std::size_t>(count) > r.remaining() / 4) return false;
        std::vector<std::string> read;
        for (std::int32_t i = 0; i < count; ++i) {
            const std::size_t at = r.position();
            const std::int32_t length = r.i32();
            if (!r.ok()) return false;
            if (length <= 0) continue;  // an empty entry: no bytes follow
            r.seek(at);
            std::string path;
            if (!regfile_read_str(r, 1, BASEITEM_PATH_MAX, &path)) return false;
            read.push_back(std::move(path));
        }
        *paths = std::move(read);
        return true;
    });
}

std::string baseitem_file_bytes(const std::vector<std::string>& paths) {
    std::string bytes;
    regfile_put_str_list(bytes, paths);
    return bytes;
}

bool baseitem_save(const std::vector<std::string>& paths) {
    return regfile_write(kBaseItemFileName, baseitem_file_bytes(paths));
}

void baseitem_give_all() {
    std::vector<std::string> paths;
    if (baseitem_read_file(&paths) != RegRead::ok) return;
    if (!baseitem_hooks().inv_add_item) return;
    for (const std::string& p : paths) baseitem_hooks().inv_add_item(pf::cp949_lower(p).c_str());
}
