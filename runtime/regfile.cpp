#include "runtime/regfile.h"

#include <optional>

#include "platform/file.h"
#include "shell/le_io.h"

RegRead regfile_load(std::string_view path, std::string* bytes) {
    bytes->clear();
    if (!pf::file_exists(path)) return RegRead::missing;
    std::optional<std::string> all = pf::file_read_all(path);
    if (!all) return RegRead::refused;
    *bytes = std::move(*all);
    return RegRead::ok;
}

bool regfile_read_str(media::ByteReader& r, std::int32_t min_len, std::int32_t max_len, std::string* text) {
    const std::int32_t n = r.i32();
    if (!r.ok() || n < min_len || n > max_len || static_cast<std::size_t>(n) > r.remaining()) {
        r.seek(static_cast<std::size_t>(-1));  // fails the reader
        return false;
    }
    const std::uint8_t* p = r.take(static_cast<std::size_t>(n));
    text->assign(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n));
    return true;
}

bool regfile_write(std::string_view path, std::string_view bytes) { return pf::file_write_replace(path, bytes); }

media::ByteReader regfile_reader(const std::string& bytes) {
    return media::ByteReader(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

RegRead regfile_read_counted(std::string_view path, std::int32_t max_count,
                             const std::function<bool(media::ByteReader& r, std::int32_t count)>& body) {
    std::string bytes;
    const RegRead got = regfile_load(path, &bytes);
    if (got != RegRead::ok) return got;
    media::ByteReader r = regfile_reader(bytes);
    const std::int32_t count = r.i32();
    if (!r.ok() || count < 0 || count > max_count) return RegRead::refused;
    return body(r, count) && r.ok() ? RegRead::ok : RegRead::refused;
}

void regfile_put_str_list(std::string& bytes, const std::vector<std::string>& texts) {
    le_put_i32(bytes, static_cast<std::int32_t>(texts.size()));
    for (const std::string& t : texts) le_put_str(bytes, t);
}
