// Bitmap resources the host draws for toolbars and picture controls, and the tooltip
// texts it asks the model for. A bitmap resource N is the file bitmaps/N.png or
// bitmaps/N.bmp under the resource folder; its light grey (C0 C0 C0) and magenta pixels
// are transparent, as toolbar pictures were drawn. A toolbar's pictures stand side by side,
// each as wide as the bitmap is high.
#include <stb_image.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "platform/ctl.h"
#include "platform/sdl/sdl_internal.h"
#include "platform/sdl/sdltext.h"

namespace pf {
namespace {

#ifdef QV_RESOURCE_DIR
constexpr const char* kResourceDir = QV_RESOURCE_DIR;
#else
constexpr const char* kResourceDir = "resources";
#endif

SdlBitmap load_bitmap(SDL_Renderer* renderer, int id) {
    SdlBitmap b;
    for (const char* ext : {".png", ".bmp"}) {
        const std::string path = std::string(kResourceDir) + "/bitmaps/" + std::to_string(id) + ext;
        if (!std::filesystem::exists(path)) continue;
        int w = 0;
        int h = 0;
        int n = 0;
        unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 4);
        if (!px) continue;
        for (int i = 0; i < w * h; ++i) {
            unsigned char* p = px + i * 4;
            const bool grey = p[0] == 0xC0 && p[1] == 0xC0 && p[2] == 0xC0;
            const bool magenta = p[0] == 0xFF && p[1] == 0x00 && p[2] == 0xFF;
            if (grey || magenta) p[3] = 0;
        }
        b.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, w, h);
        if (b.texture) {
            SDL_UpdateTexture(b.texture, nullptr, px, w * 4);
            SDL_SetTextureBlendMode(b.texture, SDL_BLENDMODE_BLEND);
            b.width = w;
            b.height = h;
        }
        stbi_image_free(px);
        break;
    }
    return b;
}

}  // namespace

void sdl_draw_bitmap_image(SdlHost::Impl& impl, ImDrawList* dl, int bitmap_id, int image, const Rect& r,
                           bool enabled) {
    auto it = impl.bitmaps.find(bitmap_id);
    if (it == impl.bitmaps.end()) it = impl.bitmaps.emplace(bitmap_id, load_bitmap(impl.renderer, bitmap_id)).first;
    const SdlBitmap& b = it->second;
    const ImU32 tint = enabled ? IM_COL32(0xFF, 0xFF, 0xFF, 0xFF) : IM_COL32(0xFF, 0xFF, 0xFF, 0x60);
    if (b.texture && image < 0) {
        dl->AddImage(reinterpret_cast<ImTextureID>(b.texture), im(r.left, r.top), im(r.left + b.width, r.top + b.height),
                     ImVec2(0, 0), ImVec2(1, 1), tint);
        return;
    }
    if (b.texture && b.height > 0 && (image + 1) * b.height <= b.width) {
        // One square picture of the strip, centred in r.
        const float u0 = static_cast<float>(image * b.height) / static_cast<float>(b.width);
        const float u1 = static_cast<float>((image + 1) * b.height) / static_cast<float>(b.width);
        const int x = r.left + (r.width() - b.height) / 2;
        const int y = r.top + (r.height() - b.height) / 2;
        dl->AddImage(reinterpret_cast<ImTextureID>(b.texture), im(x, y), im(x + b.height, y + b.height), ImVec2(u0, 0),
                     ImVec2(u1, 1), tint);
        return;
    }
    if (image < 0) return;
    // No picture: the button still shows which one it is.
    const std::string n = std::to_string(image + 1);
    const ImVec2 ts = ImGui::CalcTextSize(n.c_str());
    const float cx = static_cast<float>(r.left + r.right) / 2;
    const float cy = static_cast<float>(r.top + r.bottom) / 2;
    dl->AddRect(ImVec2(cx - 7, cy - 7), ImVec2(cx + 7, cy + 7), enabled ? kShadow : IM_COL32(0xB0, 0xB0, 0xB0, 0xFF));
    dl->AddText(ImVec2(std::floor(cx - ts.x / 2), std::floor(cy - ts.y / 2)), enabled ? kDark : kShadow, n.c_str());
}

std::string sdl_cached_tooltip(SdlHost::Impl& impl, std::uint32_t toolbar, int command) {
    const std::uint64_t key = (static_cast<std::uint64_t>(toolbar) << 32) | static_cast<std::uint32_t>(command);
    auto it = impl.tooltips.find(key);
    if (it != impl.tooltips.end()) return it->second;
    impl.tooltips.emplace(key, std::string());
    // Asking calls the toolbar's procedure and its parent's: after the frame.
    impl.host->post_action([&impl, toolbar, command, key] {
        if (!is_window(toolbar)) return;
        impl.tooltips[key] = sdltext_to_utf8(toolbar_tooltip(toolbar, command));
    });
    return {};
}

}  // namespace pf
