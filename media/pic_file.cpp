#include "media/pic_file.h"

#include <cstdio>
#include <memory>
#include <string>

namespace media {
namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

bool pic_read_whole(const char* path, std::vector<std::uint8_t>& out) {
    out.clear();
    if (!path) return false;
    FilePtr f(std::fopen(path, "rb"));
    if (!f) return false;
    std::uint8_t chunk[65536];
    for (;;) {
        std::size_t got = std::fread(chunk, 1, sizeof chunk, f.get());
        out.insert(out.end(), chunk, chunk + got);
        if (got < sizeof chunk) break;
    }
    if (std::ferror(f.get())) {
        out.clear();
        return false;
    }
    return true;
}

bool pic_write_replace(const char* path, std::span<const std::uint8_t> bytes) {
    if (!path) return false;
    std::string temp = std::string(path) + ".tmp~";
    {
        FilePtr f(std::fopen(temp.c_str(), "wb"));
        if (!f) return false;
        bool written = std::fwrite(bytes.data(), 1, bytes.size(), f.get()) == bytes.size();
        bool closed = std::fclose(f.release()) == 0;
        if (!written || !closed) {
            std::remove(temp.c_str());
            return false;
        }
    }
    if (std::rename(temp.c_str(), path) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace media
