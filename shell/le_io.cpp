#include "shell/le_io.h"

#include <array>

void le_put_i32(std::string& bytes, std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>((v >> shift) & 0xFF));
}

void le_put_str(std::string& bytes, std::string_view text) {
    le_put_i32(bytes, static_cast<std::int32_t>(text.size()));
    bytes.append(text);
}

bool le_write_i32(std::FILE* file, std::int32_t value) {
    std::string b;
    le_put_i32(b, value);
    return file && std::fwrite(b.data(), 1, b.size(), file) == b.size();
}

bool le_write_str(std::FILE* file, std::string_view text) {
    std::string b;
    le_put_str(b, text);
    return file && std::fwrite(b.data(), 1, b.size(), file) == b.size();
}

bool le_read_i32(std::FILE* file, std::int32_t* value) {
    std::array<unsigned char, 4> b{};
    if (!file || std::fread(b.data(), 1, b.size(), file) != b.size()) return false;
    *value = static_cast<std::int32_t>(static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
                                       (static_cast<std::uint32_t>(b[2]) << 16) |
                                       (static_cast<std::uint32_t>(b[3]) << 24));
    return true;
}

bool le_read_str(std::FILE* file, std::size_t max_len, std::string* text) {
    std::int32_t n = 0;
    if (!le_read_i32(file, &n) || n < 0 || static_cast<std::size_t>(n) > max_len) return false;
    std::string s(static_cast<std::size_t>(n), '\0');
    if (n > 0 && std::fread(s.data(), 1, s.size(), file) != s.size()) return false;
    *text = std::move(s);
    return true;
}
