#include "platform/png.h"

#include <png.h>

#include <cstdio>
#include <cstring>

namespace pf {
namespace {

// A 5- or 6-bit channel spread over 0..255, so that white stays white in the picture.
std::uint8_t spread5(unsigned v) { return static_cast<std::uint8_t>((v << 3) | (v >> 2)); }
std::uint8_t spread6(unsigned v) { return static_cast<std::uint8_t>((v << 2) | (v >> 4)); }

}  // namespace

bool png_save_pixels16(const std::string& path, const std::uint16_t* pixels, std::int32_t width,
                       std::int32_t height, std::int32_t pitch_pixels, PixelLayout layout) {
    if (!pixels || width <= 0 || height <= 0 || pitch_pixels < width) return false;
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
    for (std::int32_t y = 0; y < height; ++y) {
        const std::uint16_t* row = pixels + static_cast<std::ptrdiff_t>(y) * pitch_pixels;
        std::uint8_t* out = rgb.data() + static_cast<std::size_t>(y) * width * 3;
        for (std::int32_t x = 0; x < width; ++x) {
            const unsigned p = row[x];
            if (layout == PixelLayout::rgb555) {
                out[x * 3 + 0] = spread5((p >> 10) & 0x1F);
                out[x * 3 + 1] = spread5((p >> 5) & 0x1F);
            } else {
                out[x * 3 + 0] = spread5((p >> 11) & 0x1F);
                out[x * 3 + 1] = spread6((p >> 5) & 0x3F);
            }
            out[x * 3 + 2] = spread5(p & 0x1F);
        }
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    const std::string temp = path + ".tmp";
    const bool ok = png_image_write_to_file(&image, temp.c_str(), 0, rgb.data(), width * 3, nullptr) != 0;
    png_image_free(&image);
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

bool png_save_surface(const std::string& path, DdSurface& surface) {
    LockedRect lr;
    if (surface.lock(nullptr, DDLOCK_WAIT | DDLOCK_READONLY, &lr) != DD_OK) return false;
    const PixelLayout layout =
        surface.pixel_format().green_mask == 0x03E0 ? PixelLayout::rgb555 : PixelLayout::rgb565;
    const bool ok = png_save_pixels16(path, lr.pixels, lr.width, lr.height, lr.pitch / 2, layout);
    surface.unlock();
    return ok;
}

bool png_save_frame(const std::string& path, const DdFrame& frame) {
    if (frame.pixels.size() < static_cast<std::size_t>(frame.width) * frame.height) return false;
    return png_save_pixels16(path, frame.pixels.data(), frame.width, frame.height, frame.width, frame.layout);
}

bool png_load_rgb(const std::string& path, std::int32_t* width, std::int32_t* height, std::vector<std::uint8_t>* rgb) {
    if (!width || !height || !rgb) return false;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGB;
    if (image.width == 0 || image.height == 0 || image.width > 32768 || image.height > 32768) {
        png_image_free(&image);
        return false;
    }
    std::vector<std::uint8_t> buf(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, buf.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    *width = static_cast<std::int32_t>(image.width);
    *height = static_cast<std::int32_t>(image.height);
    *rgb = std::move(buf);
    return true;
}

}  // namespace pf
