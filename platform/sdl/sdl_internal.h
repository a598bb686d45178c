// Inside the sdl host: the SDL and ImGui objects the host's drawing files share.
#pragma once
#include <SDL.h>
#include <imgui.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/sdl/sdl_host.h"
#include "platform/sdl/sdlime.h"

namespace pf {

// A streaming RGB565 texture kept from frame to frame under a key (a window, a surface).
struct SdlTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    std::uint64_t content_serial = 0;  // what was last uploaded, when the source numbers its changes
    std::uint64_t last_used_frame = 0;
};

struct SdlHost::Impl {
    SdlHost* host = nullptr;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    ImGuiContext* imgui = nullptr;
    ImFont* font = nullptr;          // dialog text
    ImFont* font_bold = nullptr;     // captions
    SDL_AudioDeviceID audio = 0;
    bool sdl_started = false;
    bool imgui_sdl_started = false;
    bool imgui_renderer_started = false;
    SdlImeTranslator ime;
    std::unordered_map<std::uint64_t, SdlTexture> textures;
    std::uint64_t frame = 0;
    std::uint64_t exclusive_serial = 0;  // the exclusive screen's frame last uploaded

    ~Impl();
    // The texture for key sized width x height (made or remade as needed); null on failure.
    SdlTexture* texture(std::uint64_t key, int width, int height);
    // Uploads 16-bit pixels (pitch in pixels) into a texture; counts the upload.
    void upload(SdlTexture& t, const std::uint16_t* pixels, int pitch_pixels, bool from_555);
    // Frees textures not used for a few frames (windows that went away).
    void drop_unused_textures();
};

// Draws the model: its top-level windows with their frames and controls, or the
// exclusive screen. Runs inside an ImGui frame; never calls a window procedure, only
// queues actions with host.post_action.
void sdl_draw_model(SdlHost::Impl& impl);

// The UTF-8 form of a literal written in a u8 string (ImGui takes UTF-8; narrow literals
// are CP949 in this code base).
inline const char* u8s(const char8_t* s) { return reinterpret_cast<const char*>(s); }

}  // namespace pf
