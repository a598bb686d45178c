#include "platform/riff.h"

#include <algorithm>
#include <array>

namespace pf {
namespace {

std::uint32_t le32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// The end of a chunk's contents in the file, in bytes.
long chunk_end(const RiffChunk& ck) {
    const bool has_type = ck.id == FOURCC_RIFF || ck.id == FOURCC_LIST;
    return static_cast<long>(ck.data_offset) - (has_type ? 4 : 0) + static_cast<long>(ck.size);
}

bool matches(const RiffChunk& found, const RiffChunk& wanted, unsigned flags) {
    if (flags & RIFF_FIND_RIFF) return found.id == FOURCC_RIFF && found.form_type == wanted.form_type;
    if (flags & RIFF_FIND_LIST) return found.id == FOURCC_LIST && found.form_type == wanted.form_type;
    if (flags & RIFF_FIND_CHUNK) return found.id == wanted.id;
    return true;
}

}  // namespace

std::unique_ptr<RiffFile> RiffFile::open(const std::string& path) {
    FileHandle f = file_open(path, "rb");
    if (!f) return nullptr;
    long size = -1;
    if (std::fseek(f.get(), 0, SEEK_END) == 0) size = std::ftell(f.get());
    if (size < 0 || std::fseek(f.get(), 0, SEEK_SET) != 0) return nullptr;
    return std::make_unique<RiffFile>(std::move(f), size);
}

RiffFile::RiffFile(FileHandle f, long size) : file_(std::move(f)), size_(size) {}

RiffFile::~RiffFile() = default;

long RiffFile::tell() const { return std::ftell(file_.get()); }

long RiffFile::read(void* out, long bytes) {
    if (bytes < 0) return -1;
    if (bytes == 0) return 0;
    const std::size_t got = std::fread(out, 1, static_cast<std::size_t>(bytes), file_.get());
    if (got < static_cast<std::size_t>(bytes) && std::ferror(file_.get())) return -1;
    return static_cast<long>(got);
}

long RiffFile::seek(long offset, int origin) {
    long base = 0;
    if (origin == SEEK_CUR) base = tell();
    else if (origin == SEEK_END) base = size_;
    else if (origin != SEEK_SET) return -1;
    if (base < 0 || (offset < 0 && -offset > base)) return -1;
    const long target = base + offset;
    if (target > size_) return -1;
    if (std::fseek(file_.get(), target, SEEK_SET) != 0) return -1;
    return target;
}

// Reads one chunk header at the current position; the chunk must end by limit.
int RiffFile::read_header(RiffChunk& ck, long limit) {
    const long start = tell();
    if (start < 0 || limit - start < 8) return RIFFERR_CHUNK_NOT_FOUND;
    std::array<std::uint8_t, 8> head{};
    if (read(head.data(), 8) != 8) return RIFFERR_CHUNK_NOT_FOUND;
    ck.id = le32(head.data());
    ck.size = le32(head.data() + 4);
    ck.form_type = 0;
    ck.data_offset = static_cast<std::uint32_t>(start + 8);
    if (static_cast<long long>(ck.size) > static_cast<long long>(limit) - (start + 8)) return RIFFERR_TRUNCATED;
    if (ck.id == FOURCC_RIFF || ck.id == FOURCC_LIST) {
        std::array<std::uint8_t, 4> type{};
        if (ck.size < 4 || read(type.data(), 4) != 4) return RIFFERR_TRUNCATED;
        ck.form_type = le32(type.data());
        ck.data_offset += 4;
    }
    return RIFF_OK;
}

int RiffFile::descend(RiffChunk& ck, const RiffChunk* parent, unsigned flags) {
    const long limit = parent ? std::min<long>(chunk_end(*parent), size_) : size_;
    const RiffChunk wanted = ck;
    while (true) {
        RiffChunk found;
        const int r = read_header(found, limit);
        if (r != RIFF_OK) return r;
        if (matches(found, wanted, flags)) {
            ck = found;
            return RIFF_OK;
        }
        // Skip the whole chunk, its pad byte included, and look at the next one.
        const long next = chunk_end(found) + (found.size & 1);
        if (next >= limit) return RIFFERR_CHUNK_NOT_FOUND;
        if (seek(next, SEEK_SET) < 0) return RIFFERR_CHUNK_NOT_FOUND;
    }
}

int RiffFile::ascend(const RiffChunk& ck) {
    long end = chunk_end(ck) + (ck.size & 1);
    if (end > size_ && end - 1 == size_ && (ck.size & 1)) end = size_;  // a missing last pad byte
    return seek(end, SEEK_SET) < 0 ? RIFFERR_CANNOT_SEEK : RIFF_OK;
}

}  // namespace pf
