#include "media/pcx.h"

#include <array>
#include <memory>
#include <vector>

#include "media/le_bytes.h"
#include "platform/file.h"

namespace {

// The file's length in bytes, keeping its position; -1 when it cannot be learned.
long file_length(std::FILE* file) {
    long here = std::ftell(file);
    if (here < 0 || std::fseek(file, 0, SEEK_END) != 0) return -1;
    long length = std::ftell(file);
    std::fseek(file, here, SEEK_SET);
    return length;
}

constexpr std::uint64_t kMostPixelsPerBodyByte = 63;

}  // namespace

int pcx_read_header(std::FILE* file, std::int32_t* width, std::int32_t* height) {
    if (!file) return 0;
    std::array<std::uint8_t, PCX_HEADER_BYTES> header{};
    if (std::fread(header.data(), 1, header.size(), file) != header.size()) return 0;
    media::ByteReader r(header);
    r.skip(3);
    std::uint8_t bits = r.u8();
    std::int32_t xmin = r.i16(), ymin = r.i16(), xmax = r.i16(), ymax = r.i16();
    r.seek(65);
    std::uint8_t planes = r.u8();
    if (bits != 8 || planes != 1) return 0;
    std::int32_t w = xmax - xmin + 1;
    std::int32_t h = ymax - ymin + 1;
    if (w <= 0 || h <= 0) return 0;
    if (width) *width = w;
    if (height) *height = h;
    return 1;
}

int pcx_read_palette(std::FILE* file, std::uint8_t* palette) {
    if (!file || !palette) return 0;
    long here = std::ftell(file);
    long length = file_length(file);
    if (here < 0 || length < PCX_PALETTE_BYTES) return 0;
    bool read = std::fseek(file, length - PCX_PALETTE_BYTES, SEEK_SET) == 0 &&
                std::fread(palette, 1, PCX_PALETTE_BYTES, file) == PCX_PALETTE_BYTES;
    std::fseek(file, here, SEEK_SET);
    return read ? 1 : 0;
}

void pcx_decode_body(std::span<const std::uint8_t> body, std::uint8_t* out, std::int32_t width,
                     std::int32_t height) {
    if (!out || width <= 0 || height <= 0) return;
    const std::uint64_t total = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
    std::uint64_t sum = 0;
    std::int64_t row = 0;
    std::int32_t column = 0;
    std::size_t i = 0;
    while (sum < total && i < body.size()) {
        std::uint8_t b = body[i++];
        std::uint32_t count = 1;
        std::uint8_t value = b;
        if (b >= 192) {
            if (i >= body.size()) break;
            count = b & 63u;
            value = body[i++];
        }
        std::uint8_t* line = out + static_cast<std::uint64_t>(row) * width;
        // What does not fit in this row is dropped; the next run begins the next row.
        for (std::uint32_t k = 0; k < count && column < width; ++k) line[column++] = value;
        if (column >= width) {
            column = 0;
            ++row;
        }
        sum += count;
        if (row >= height) break;
    }
}

int pcx_decode(std::FILE* file, std::uint8_t* out, std::int32_t width, std::int32_t height) {
    if (!file || !out) return 0;
    long length = file_length(file);
    if (length < PCX_HEADER_BYTES + PCX_PALETTE_BYTES) return 0;
    std::vector<std::uint8_t> body(static_cast<std::size_t>(length - PCX_HEADER_BYTES - PCX_PALETTE_BYTES));
    long here = std::ftell(file);
    bool read = std::fseek(file, PCX_HEADER_BYTES, SEEK_SET) == 0 &&
                std::fread(body.data(), 1, body.size(), file) == body.size();
    std::fseek(file, here, SEEK_SET);
    if (!read) return 0;
    pcx_decode_body(body, out, width, height);
    return 1;
}

void pcx_palette_to_565(const std::uint8_t* palette, std::uint16_t* colours) {
    for (int i = 0; i < 256; ++i)
        colours[i] = media::rgb_to_565(palette[i * 3], palette[i * 3 + 1], palette[i * 3 + 2]);
}

int pcx_load_picture(const char* path, media::Picture565& out) {
    if (!path) return 0;
    pf::FileHandle file = pf::file_open(path, "rb");
    if (!file) return 0;
    std::int32_t width = 0, height = 0;
    if (!pcx_read_header(file.get(), &width, &height)) return 0;
    long length = file_length(file.get());
    if (length < PCX_HEADER_BYTES + PCX_PALETTE_BYTES) return 0;
    std::uint64_t body = static_cast<std::uint64_t>(length - PCX_HEADER_BYTES - PCX_PALETTE_BYTES);
    std::uint64_t pixels = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
    if (pixels > body * kMostPixelsPerBodyByte) return 0;
    std::array<std::uint8_t, PCX_PALETTE_BYTES> palette{};
    if (!pcx_read_palette(file.get(), palette.data())) return 0;
    std::vector<std::uint8_t> indices(pixels, 0);
    if (!pcx_decode(file.get(), indices.data(), width, height)) return 0;
    std::array<std::uint16_t, 256> colours{};
    pcx_palette_to_565(palette.data(), colours.data());
    out.resize(width, height);
    for (std::uint64_t i = 0; i < pixels; ++i) out.pixels[i] = colours[indices[i]];
    return 1;
}
