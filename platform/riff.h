// Buffered reading of RIFF files (WAV): open, descend into a chunk by id, read, ascend, seek.
// A chunk whose size runs past the end of the file or of the chunk that holds it is refused
// as truncated, so a reader never trusts a size the file cannot back.
#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/file.h"

namespace pf {

// A four-character code as the file stores it (first character in the low byte).
constexpr std::uint32_t fourcc(char a, char b, char c, char d) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(a)) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(b)) << 8) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(c)) << 16) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(d)) << 24);
}
constexpr std::uint32_t FOURCC_RIFF = fourcc('R', 'I', 'F', 'F');
constexpr std::uint32_t FOURCC_LIST = fourcc('L', 'I', 'S', 'T');
constexpr std::uint32_t FOURCC_WAVE = fourcc('W', 'A', 'V', 'E');
constexpr std::uint32_t FOURCC_FMT = fourcc('f', 'm', 't', ' ');
constexpr std::uint32_t FOURCC_DATA = fourcc('d', 'a', 't', 'a');

// Results: 0 is success.
constexpr int RIFF_OK = 0;
constexpr int RIFFERR_CANNOT_OPEN = -1;      // the file does not open for reading
constexpr int RIFFERR_CHUNK_NOT_FOUND = -2;  // no such chunk before the end of the parent
constexpr int RIFFERR_TRUNCATED = -3;        // a chunk's size runs past its parent or the file
constexpr int RIFFERR_CANNOT_SEEK = -4;      // a position outside the file
constexpr int RIFFERR_CANNOT_READ = -5;      // a read failed

// Flags of RiffFile::descend.
constexpr unsigned RIFF_FIND_CHUNK = 0x10;  // find the chunk with ck.id
constexpr unsigned RIFF_FIND_RIFF = 0x20;   // find a "RIFF" chunk with form type ck.form_type
constexpr unsigned RIFF_FIND_LIST = 0x40;   // find a "LIST" chunk with list type ck.form_type

// One chunk: its id, the size of its contents, the form type (RIFF and LIST only) and where
// its contents start in the file (after the form type for RIFF and LIST), all in bytes.
struct RiffChunk {
    std::uint32_t id = 0;
    std::uint32_t size = 0;
    std::uint32_t form_type = 0;
    std::uint32_t data_offset = 0;
};

// An open RIFF file, read through a buffer. Closed when destroyed.
class RiffFile {
public:
    // Opens a stored path (CP949, resolved by the layer's files) for reading; null when it
    // does not open.
    static std::unique_ptr<RiffFile> open(const std::string& path);
    ~RiffFile();
    RiffFile(const RiffFile&) = delete;
    RiffFile& operator=(const RiffFile&) = delete;

    // Reads the next chunk header at the current position inside parent (null: the whole
    // file) and, with a FIND flag, skips chunks until one matches. On RIFF_OK ck describes
    // the chunk and the position is the start of its contents. RIFFERR_CHUNK_NOT_FOUND when
    // the parent ends first, RIFFERR_TRUNCATED when a chunk's size runs past the parent or
    // the file (the position is then unspecified).
    int descend(RiffChunk& ck, const RiffChunk* parent, unsigned flags);
    // Moves to just after ck's contents (and its pad byte, for an odd size); RIFF_OK, or
    // RIFFERR_CANNOT_SEEK when that lies past the end of the file.
    int ascend(const RiffChunk& ck);
    // Reads up to bytes into out from the current position; returns the count read (less at
    // the end of the file), or -1 when the read failed.
    long read(void* out, long bytes);
    // Moves to offset from origin (SEEK_SET, SEEK_CUR, SEEK_END); returns the new position
    // in bytes, or -1 when it would lie outside 0 .. the file size.
    long seek(long offset, int origin);
    // The current position in bytes.
    long tell() const;
    // The file's size in bytes.
    long size() const { return size_; }

    // Use open; public only so that open can make it.
    RiffFile(FileHandle f, long size);

private:
    int read_header(RiffChunk& ck, long limit);
    FileHandle file_;
    long size_;
};

}  // namespace pf
