#include "platform/sdl/sdl_host.h"

#include <backends/imgui_impl_sdl.h>
#include <backends/imgui_impl_sdlrenderer.h>
#include <imgui_freetype.h>
#include <imgui_internal.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cmath>
#include <cstring>

#include "platform/clock.h"
#include "platform/dinput.h"
#include "platform/dsound.h"
#include "platform/gdi.h"
#include "platform/inject.h"
#include "platform/msg.h"
#include "platform/wnd.h"
#include "platform/sdl/sdlkey.h"
#include "platform/ddraw.h"
#include "platform/process.h"
#include "platform/sdl/sdl_internal.h"
#include "platform/sdl/sdlpix.h"
#include "platform/sdl/sdltext.h"

namespace pf {
namespace {

// Frames follow the person's hand closely and test play's screen at its own pace; a
// screen nobody touches is looked at less often, and drawn only when what it shows
// changed (pictures that animate still move).
constexpr std::uint64_t kFrameIntervalMs = 15;
constexpr std::uint64_t kIdleFrameIntervalMs = 200;
constexpr std::uint64_t kIdleAfterMs = 1000;
constexpr std::uint64_t kStillAfterMs = 500;
constexpr unsigned kBusyWaitSliceMs = 10;
constexpr unsigned kIdleWaitSliceMs = 30;

// The beep: a short falling tone, mono 16-bit at the mixer's rate.
constexpr int kBeepRate = 44100;
constexpr int kBeepHz = 880;
constexpr int kBeepMs = 120;
constexpr std::uint64_t kTextureIdleFrames = 120;

// When the program started, near enough: the host's file is initialised before main runs.
const std::chrono::steady_clock::time_point g_started = std::chrono::steady_clock::now();

// The installed sdl host, kept beside the Host pointer so sdl_host() needs no RTTI walk.
SdlHost*& installed() {
    static SdlHost* h = nullptr;
    return h;
}

// The file of the installed font the layer resolves a face to (the same resolution the
// programs' own text uses); empty when none.
std::string font_file(const char* face, std::int32_t weight) {
    LogFont lf;
    lf.height = -13;
    lf.weight = weight;
    lf.charset = HANGUL_CHARSET;
    logfont_set_face(&lf, face);
    const FontRef font = gdi_create_font(lf);
    return font ? gdi_font_file(font) : std::string();
}

// The characters the atlas starts with: the Latin block, punctuation, arrows, shapes, CJK
// punctuation, compatibility jamo and full-width forms. Hangul syllables and every other
// character join when a text to be shown brings them, before the frame showing it.
void add_starter_glyphs(std::vector<bool>& wanted) {
    static const std::pair<unsigned, unsigned> ranges[] = {
        {0x0020, 0x00FF}, {0x2000, 0x206F}, {0x2190, 0x21FF}, {0x25A0, 0x25FF},
        {0x3000, 0x303F}, {0x3131, 0x3163}, {0xFF00, 0xFFEF},
    };
    for (const auto& [first, last] : ranges) {
        for (unsigned c = first; c <= last; ++c) wanted[c] = true;
    }
}

SdlHost::Impl*& noting_impl() {
    static SdlHost::Impl* impl = nullptr;
    return impl;
}

void note_text(std::string_view utf8) {
    SdlHost::Impl* impl = noting_impl();
    if (!impl || impl->glyphs_wanted.empty()) return;
    const char* end = utf8.data() + utf8.size();
    for (const char* p = utf8.data(); p < end && *p;) {
        unsigned int c = 0;
        const int n = ImTextCharFromUtf8(&c, p, end);
        if (n <= 0) break;
        p += n;
        if (c >= 0x20 && c < impl->glyphs_wanted.size() && !impl->glyphs_wanted[c]) {
            impl->glyphs_wanted[c] = true;
            impl->glyphs_grew = true;
        }
    }
}

// A classic grey dialog look: the programs' layouts and bitmaps were made for it.
void apply_style() {
    ImGuiStyle& s = ImGui::GetStyle();
    ImGui::StyleColorsLight(&s);
    s.WindowRounding = 0;
    s.ChildRounding = 0;
    s.FrameRounding = 0;
    s.PopupRounding = 0;
    s.ScrollbarRounding = 0;
    s.GrabRounding = 0;
    s.TabRounding = 0;
    s.WindowBorderSize = 0;
    s.FrameBorderSize = 1;
    s.PopupBorderSize = 1;
    s.WindowPadding = ImVec2(0, 0);
    s.FramePadding = ImVec2(3, 2);
    s.ItemSpacing = ImVec2(4, 2);
    s.ScrollbarSize = 16;
    s.AntiAliasedLines = false;
    s.AntiAliasedFill = false;
    ImVec4* c = s.Colors;
    const ImVec4 face(0xD5 / 255.0f, 0xD2 / 255.0f, 0xCD / 255.0f, 1.0f);
    c[ImGuiCol_Text] = ImVec4(0, 0, 0, 1);
    c[ImGuiCol_TextDisabled] = ImVec4(0.50f, 0.50f, 0.50f, 1);
    c[ImGuiCol_WindowBg] = face;
    c[ImGuiCol_ChildBg] = ImVec4(0, 0, 0, 0);
    c[ImGuiCol_PopupBg] = ImVec4(1, 1, 1, 1);
    c[ImGuiCol_Border] = ImVec4(0.50f, 0.50f, 0.50f, 1);
    c[ImGuiCol_FrameBg] = ImVec4(1, 1, 1, 1);
    c[ImGuiCol_FrameBgHovered] = ImVec4(1, 1, 1, 1);
    c[ImGuiCol_FrameBgActive] = ImVec4(1, 1, 1, 1);
    c[ImGuiCol_Button] = face;
    c[ImGuiCol_ButtonHovered] = ImVec4(0.88f, 0.87f, 0.84f, 1);
    c[ImGuiCol_ButtonActive] = ImVec4(0.72f, 0.71f, 0.68f, 1);
    c[ImGuiCol_Header] = ImGui::ColorConvertU32ToFloat4(kSelection);
    c[ImGuiCol_HeaderHovered] = ImVec4(0.75f, 0.82f, 0.95f, 1);
    c[ImGuiCol_HeaderActive] = ImGui::ColorConvertU32ToFloat4(kSelection);
    c[ImGuiCol_CheckMark] = ImVec4(0, 0, 0, 1);
    c[ImGuiCol_SliderGrab] = face;
    c[ImGuiCol_SliderGrabActive] = ImVec4(0.72f, 0.71f, 0.68f, 1);
    c[ImGuiCol_ScrollbarBg] = ImVec4(0.90f, 0.90f, 0.88f, 1);
    c[ImGuiCol_ScrollbarGrab] = face;
    c[ImGuiCol_ScrollbarGrabHovered] = ImVec4(0.88f, 0.87f, 0.84f, 1);
    c[ImGuiCol_ScrollbarGrabActive] = ImVec4(0.72f, 0.71f, 0.68f, 1);
    c[ImGuiCol_MenuBarBg] = face;
    c[ImGuiCol_TextSelectedBg] = ImVec4(0.04f, 0.14f, 0.42f, 0.35f);
    // A box of the host's own is a window of its own on the desktop: nothing is dimmed.
    c[ImGuiCol_ModalWindowDimBg] = ImVec4(0, 0, 0, 0);
}

// Builds the atlas of the wanted characters in the dialog face and its bold.
bool build_atlas(SdlHost::Impl& impl) {
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->Clear();
    io.Fonts->FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
    io.Fonts->FontBuilderFlags = ImGuiFreeTypeBuilderFlags_LightHinting;
    ImFontGlyphRangesBuilder ranges;
    for (std::size_t c = 0x20; c < impl.glyphs_wanted.size(); ++c) {
        if (impl.glyphs_wanted[c]) ranges.AddChar(static_cast<ImWchar>(c));
    }
    impl.glyph_ranges.clear();
    ranges.BuildRanges(&impl.glyph_ranges);
    ImFontConfig cfg;
    cfg.OversampleH = 1;
    cfg.OversampleV = 1;
    cfg.PixelSnapH = true;
    impl.font = nullptr;
    impl.font_bold = nullptr;
    if (!impl.font_regular_file.empty()) {
        impl.font = io.Fonts->AddFontFromFileTTF(impl.font_regular_file.c_str(), 13.0f, &cfg, impl.glyph_ranges.Data);
    }
    if (!impl.font_bold_file.empty()) {
        impl.font_bold = io.Fonts->AddFontFromFileTTF(impl.font_bold_file.c_str(), 13.0f, &cfg, impl.glyph_ranges.Data);
    }
    if (!impl.font) impl.font = io.Fonts->AddFontDefault();
    if (!impl.font_bold) impl.font_bold = impl.font;
    io.FontDefault = impl.font;
    return io.Fonts->Build();
}

bool load_fonts(SdlHost::Impl& impl) {
    impl.font_regular_file = font_file("NanumGothic", FW_NORMAL);
    impl.font_bold_file = font_file("NanumGothic", FW_BOLD);
    impl.glyphs_wanted.assign(0x10000, false);
    add_starter_glyphs(impl.glyphs_wanted);
    impl.glyphs_grew = false;
    noting_impl() = &impl;
    sdltext_set_observer([](const std::string& utf8) { note_text(utf8); });
    return build_atlas(impl);
}

void feed_imgui_mouse(SdlHost::Impl& impl) {
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = impl.mouse_inside ? im(impl.mouse.x, impl.mouse.y) : ImVec2(-FLT_MAX, -FLT_MAX);
    const std::uint32_t down = impl.mouse_held | impl.mouse_pressed;
    io.MouseDown[0] = (down & SDL_BUTTON_LMASK) != 0;
    io.MouseDown[1] = (down & SDL_BUTTON_RMASK) != 0;
    io.MouseDown[2] = (down & SDL_BUTTON_MMASK) != 0;
    impl.mouse_pressed = 0;
}

// The sound card plays the layer's mix: its callback pulls frames on SDL's audio thread.
void audio_callback(void*, Uint8* stream, int len) {
    snd_mix(reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(len) / 4);
}

void open_audio(SdlHost::Impl& impl) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;  // no sound card: the mix follows the clock
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = audio_callback;
    SDL_AudioSpec have{};
    impl.audio = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!impl.audio) return;
    snd_set_host_pulls(true);
    SDL_PauseAudioDevice(impl.audio, 0);
}

void set_error(std::string* error, const std::string& text) {
    if (error) *error = text;
}

}  // namespace

// ---- Impl -----------------------------------------------------------------------------

SdlHost::Impl::~Impl() {
    if (noting_impl() == this) {
        sdltext_set_observer(nullptr);
        noting_impl() = nullptr;
    }
    sdl_destroy_natives(*this);
    for (SDL_Cursor*& c : cursors) {
        if (c) SDL_FreeCursor(c);
        c = nullptr;
    }
    for (auto& [key, t] : textures) {
        if (t.texture) SDL_DestroyTexture(t.texture);
    }
    textures.clear();
    for (auto& [id, b] : bitmaps) {
        if (b.texture) SDL_DestroyTexture(b.texture);
    }
    bitmaps.clear();
    if (audio) {
        SDL_CloseAudioDevice(audio);
        snd_set_host_pulls(false);
    }
    if (imgui) {
        ImGui::SetCurrentContext(imgui);
        if (imgui_renderer_started) ImGui_ImplSDLRenderer_Shutdown();
        if (imgui_sdl_started) ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext(imgui);
    }
    if (renderer) SDL_DestroyRenderer(renderer);
    if (canvas) SDL_FreeSurface(canvas);
    if (window) SDL_DestroyWindow(window);
    if (sdl_started) SDL_Quit();
    if (ending_installed) sdl_ending_remove();
}

SdlTexture* SdlHost::Impl::texture(std::uint64_t key, int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    SdlTexture& t = textures[key];
    if (!t.texture || t.width != width || t.height != height) {
        if (t.texture) SDL_DestroyTexture(t.texture);
        t = SdlTexture{};
        t.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING,
                                      width, height);
        if (!t.texture) {
            textures.erase(key);
            return nullptr;
        }
        t.width = width;
        t.height = height;
    }
    t.last_used_frame = frame;
    return &t;
}

void SdlHost::Impl::upload(SdlTexture& t, const std::uint16_t* pixels, int pitch_pixels, bool from_555) {
    if (!t.texture || !pixels) return;
    if (!from_555) {
        SDL_UpdateTexture(t.texture, nullptr, pixels, pitch_pixels * 2);
    } else {
        void* dst = nullptr;
        int dst_pitch = 0;
        if (SDL_LockTexture(t.texture, nullptr, &dst, &dst_pitch) != 0) return;
        sdlpix_copy_to_565(pixels, pitch_pixels, static_cast<std::uint16_t*>(dst), dst_pitch / 2, t.width,
                           t.height, true);
        SDL_UnlockTexture(t.texture);
    }
    ++host->texture_uploads_;
}

bool SdlHost::Impl::upload_screen(SDL_Texture* texture, const DdScreenView& screen) {
    if (!texture || !screen.pixels) return false;
    void* dst = nullptr;
    int dst_pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &dst, &dst_pitch) != 0) return false;
    sdlpix_copy_to_565(screen.pixels, screen.width, static_cast<std::uint16_t*>(dst), dst_pitch / 2, screen.width,
                       screen.height, screen.layout == PixelLayout::rgb555);
    SDL_UnlockTexture(texture);
    ++host->texture_uploads_;
    return true;
}

void SdlHost::Impl::scale_screen_into(SDL_Surface* surface, const Rect& fit, const DdScreenView& screen) {
    if (!surface || !screen.pixels || fit.width() <= 0 || fit.height() <= 0) return;
    if (fit.left < 0 || fit.top < 0 || fit.right > surface->w || fit.bottom > surface->h) return;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    auto* dst = reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(surface->pixels) +
                                                 static_cast<std::ptrdiff_t>(fit.top) * surface->pitch) + fit.left;
    sdlpix_scale_to_xrgb(screen.pixels, screen.width, screen.width, screen.height,
                         screen.layout == PixelLayout::rgb555, dst, surface->pitch / 4, fit.width(), fit.height());
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (screen.serial != exclusive_serial) ++host->texture_uploads_;
}

void SdlHost::Impl::upload_if_changed(SdlTexture& t, const std::uint16_t* pixels, int pitch_pixels, bool from_555) {
    if (!t.texture || !pixels) return;
    const std::size_t w = static_cast<std::size_t>(t.width);
    const std::size_t rows = static_cast<std::size_t>(t.height);
    bool same = t.shadow.size() == w * rows;
    if (same) {
        for (std::size_t y = 0; y < rows && same; ++y) {
            same = std::memcmp(t.shadow.data() + y * w, pixels + static_cast<std::ptrdiff_t>(y) * pitch_pixels, w * 2) == 0;
        }
    }
    if (same) return;
    t.shadow.resize(w * rows);
    for (std::size_t y = 0; y < rows; ++y) {
        std::memcpy(t.shadow.data() + y * w, pixels + static_cast<std::ptrdiff_t>(y) * pitch_pixels, w * 2);
    }
    upload(t, pixels, pitch_pixels, from_555);
    content_changed = true;
}

void SdlHost::Impl::drop_unused_textures() {
    for (auto it = erased_dialogs.begin(); it != erased_dialogs.end();) {
        it = is_window(it->first) ? std::next(it) : erased_dialogs.erase(it);
    }
    for (auto it = textures.begin(); it != textures.end();) {
        if (frame - it->second.last_used_frame > kTextureIdleFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = textures.erase(it);
        } else {
            ++it;
        }
    }
}

// ---- SdlHost -------------------------------------------------------------------------

SdlHost::SdlHost() : impl_(std::make_unique<Impl>()) { impl_->host = this; }

SdlHost::~SdlHost() {
    if (installed() == this) installed() = nullptr;
    sdl_remove_box_hooks();
}

std::unique_ptr<SdlHost> SdlHost::create(const SdlHostOptions& options, std::string* error) {
    std::unique_ptr<SdlHost> host(new SdlHost());
    Impl& impl = *host->impl_;
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // The native windows show the software canvas through the desktop's own framebuffer
    // (shared memory under X), never through a renderer of their own.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    impl.software = options.software;
    host->timing_ = options.timing;
    // Signals are the host's: they end the program through its loops, not through SDL.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    sdl_ending_install();
    impl.ending_installed = true;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        set_error(error, std::string("SDL could not start: ") + SDL_GetError());
        return nullptr;
    }
    impl.sdl_started = true;
    sdl_ending_watch_display();
    impl.server_events = sdl_x11_watch_server_events();
    // The model's screen is the desktop's usable area (or the size asked for, there).
    SDL_Rect usable{0, 0, 1024, 768};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) usable = SDL_Rect{0, 0, 1024, 768};
    impl.origin = Point{usable.x, usable.y};
    const int width = options.width > 0 ? options.width : usable.w;
    const int height = options.height > 0 ? options.height : usable.h;
    const std::string title = sdltext_to_utf8(options.title);
    impl.window = SDL_CreateWindow(title.c_str(), 0, 0, 1, 1, SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS);
    if (!impl.window) {
        set_error(error, std::string("no window: ") + SDL_GetError());
        return nullptr;
    }
    impl.canvas = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    if (impl.canvas) impl.renderer = SDL_CreateSoftwareRenderer(impl.canvas);
    if (!impl.renderer) {
        set_error(error, std::string("no renderer: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(impl.renderer, SDL_BLENDMODE_BLEND);

    IMGUI_CHECKVERSION();
    impl.imgui = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    apply_style();
    if (!load_fonts(impl)) {
        set_error(error, "the font atlas could not be built");
        return nullptr;
    }
    impl.imgui_sdl_started = ImGui_ImplSDL2_InitForSDLRenderer(impl.window);
    impl.imgui_renderer_started = ImGui_ImplSDLRenderer_Init(impl.renderer);
    if (!impl.imgui_sdl_started || !impl.imgui_renderer_started) {
        set_error(error, "ImGui's SDL back ends could not start");
        return nullptr;
    }
    SDL_StartTextInput();
    host->sync_screen_size();
    sdl_install_box_hooks();
    if (options.audio) open_audio(impl);
    return host;
}

Point SdlHost::output_size() const {
    if (!impl_->canvas) return Point{0, 0};
    return Point{impl_->canvas->w, impl_->canvas->h};
}

int SdlHost::menu_line_height() const {
    // A menu line is the text and the menus' line spacing (4, see sdl_menu.cpp).
    return static_cast<int>(impl_->font->FontSize) + 4;
}

int SdlHost::field_height() const {
    return static_cast<int>(impl_->font->FontSize + ImGui::GetStyle().FramePadding.y * 2);
}

std::uint32_t SdlHost::sdl_window_id() const { return SDL_GetWindowID(impl_->window); }

void SdlHost::post_action(std::function<void()> action) { actions_.push_back(std::move(action)); }

void SdlHost::deliver_actions() {
    // One at a time from the front: an action may run a modal loop whose pumps deliver
    // the actions queued behind it, in order.
    while (!actions_.empty() && !drawing_) {
        std::function<void()> action = std::move(actions_.front());
        actions_.pop_front();
        action();
    }
}

void SdlHost::pump() {
    if (drawing_) return;
    // A program started from the programs' own buttons (the sprite tool) that ended leaves
    // no zombie behind while this one runs on.
    process_reap();
    if (const int sig = sdl_ending_signal()) {
        // Every loop ends: the quit is posted again at each pump until the program is out.
        if (!signal_seen_) {
            signal_seen_ = true;
            ++quit_count_;
        }
        post_quit(128 + sig);
    }
    if (!frame_steps_.empty()) {
        std::function<void()> step = std::move(frame_steps_.front());
        frame_steps_.pop_front();
        step();
        force_draw_ = true;
    }
    poll_events();
    const std::uint64_t now = SDL_GetTicks64();
    const bool busy = impl_->exclusive_shown || now - last_input_ms_ < kIdleAfterMs || now - last_change_ms_ < kStillAfterMs;
    const std::uint64_t interval = busy ? kFrameIntervalMs : kIdleFrameIntervalMs;
    if (force_draw_ || now - last_draw_ms_ >= interval) render_frame(!force_draw_);
    deliver_actions();
}

unsigned SdlHost::wait_slice_ms() const {
    const std::uint64_t now = SDL_GetTicks64();
    const bool busy = impl_->exclusive_shown || now - last_input_ms_ < kIdleAfterMs || now - last_change_ms_ < kStillAfterMs;
    return busy ? kBusyWaitSliceMs : kIdleWaitSliceMs;
}

void SdlHost::beep(std::uint32_t) {
    Impl& impl = *impl_;
    if (!impl.audio) return;  // no sound card: silent
    if (!impl.beep_tone) {
        if (snd_create_device(nullptr, &impl.beep_device) != SND_OK) return;
        const int frames = kBeepRate * kBeepMs / 1000;
        SoundBufferDesc desc;
        desc.flags = SNDBUF_STATIC;
        desc.bytes = static_cast<std::uint32_t>(frames * 2);
        desc.format = wave_format_pcm(kBeepRate, 1, 16);
        if (impl.beep_device->create_buffer(desc, &impl.beep_tone) != SND_OK) return;
        std::uint8_t* p1 = nullptr;
        std::uint8_t* p2 = nullptr;
        std::uint32_t n1 = 0;
        std::uint32_t n2 = 0;
        if (impl.beep_tone->lock(0, desc.bytes, &p1, &n1, &p2, &n2) != SND_OK) {
            impl.beep_tone.reset();
            return;
        }
        for (int i = 0; i < frames && static_cast<std::uint32_t>(i * 2 + 1) < n1; ++i) {
            const double t = static_cast<double>(i) / kBeepRate;
            const double fade = 1.0 - static_cast<double>(i) / frames;
            const auto v = static_cast<std::int16_t>(8000.0 * fade * std::sin(2.0 * 3.14159265358979 * kBeepHz * t));
            p1[i * 2] = static_cast<std::uint8_t>(v & 0xFF);
            p1[i * 2 + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
        }
        impl.beep_tone->unlock(p1, n1, p2, n2);
    }
    impl.beep_tone->set_position(0);
    impl.beep_tone->play(false);
}

namespace {

constexpr std::uint8_t kVkF4 = 0x73;

// Whether a mouse event at a screen point goes to the model: while a window holds the
// capture, or where the last frame left the point to a client area and the window there
// takes mouse messages itself. Controls the host draws take their clicks through ImGui.
bool mouse_goes_to_model(const SdlHost::Impl& impl, Point screen) {
    if (get_capture()) return true;
    // Over the full-screen game only a window drawn over it is hovered.
    if (!impl.hover_client) return false;
    const Hwnd h = window_from_point(screen);
    return h && get_top_level(h) == impl.hover_client && sdl_model_takes_mouse(h);
}

int device_button(Uint8 sdl_button) {
    switch (sdl_button) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        case SDL_BUTTON_X1: return 3;
        default: return -1;
    }
}

// Whether a click must wait for a frame: the frames before did not see the pointer where
// it is and the windows as they are (at most a few frames, so that a click never stays).
bool click_waits_for_frames(SdlHost::Impl& impl, const SDL_MouseButtonEvent& b) {
    const bool seen = impl.hover_settled && sdl_screen_point(impl, b.windowID, b.x, b.y) == impl.hover_mouse &&
                      sdl_top_windows_digest() == impl.hover_windows;
    if (b.timestamp != impl.held_click_time) {
        impl.held_click_time = b.timestamp;
        impl.held_click_frames = 0;
    }
    if (seen || impl.held_click_frames >= 3) return false;
    ++impl.held_click_frames;
    return true;
}

// A press whose window went while the button was down (test play's full-screen window ends
// on a press) leaves its release to whatever lies under the pointer then; over the bare
// desktop no window of the program hears it, SDL goes on counting the button as held and
// drops the next press. Once that press is known, the lost release is passed on at once
// (the frames see the button up), and SDL's next release of that button is taken as the
// whole click it ends. A frame runs after the release, so that the frames (and ImGui, fed
// the buttons' state once a frame) see the button up before that press, however quick.
void pass_on_lost_release(SdlHost::Impl& impl, Uint8 button, int x, int y) {
    SDL_Event up{};
    up.type = SDL_MOUSEBUTTONUP;
    up.button.timestamp = SDL_GetTicks();
    up.button.button = button;
    up.button.state = SDL_RELEASED;
    up.button.clicks = 1;
    up.button.x = x - impl.origin.x;  // no window: the point is the model's screen point
    up.button.y = y - impl.origin.y;
    impl.held_events.push_front(up);
    impl.press_dropped |= SDL_BUTTON(button);
    impl.lost_release |= SDL_BUTTON(button);
}

// Under X the server's own press comes to the host before SDL reads it: a press of a button
// SDL has not seen released is one SDL drops.
void notice_press_sdl_drops(SdlHost::Impl& impl, const SdlServerButton& b) {
    if (!b.pressed) return;
    const std::uint32_t mask = SDL_BUTTON(b.button);
    if (!(impl.mouse_held & mask) || (impl.press_dropped & mask)) return;
    pass_on_lost_release(impl, static_cast<Uint8>(b.button), b.desktop.x, b.desktop.y);
}

// SDL's event for the server's last button event takes the server's place for it. SDL keeps
// a place of its own, which a pointer grabbed and let go (a full-screen window gone while
// its button was down) leaves behind: a later jump of the pointer into the window is not
// seen, and the press lands where the release was. Over the exclusive screen SDL's place is
// kept (the game reads its own pointer). True when the place was taken.
bool take_server_place(SdlHost::Impl& impl, SDL_Event& e) {
    if (e.type != SDL_MOUSEBUTTONDOWN && e.type != SDL_MOUSEBUTTONUP) return false;
    if (!impl.server_button_waiting) return false;
    impl.server_button_waiting = false;
    const SdlServerButton& b = impl.server_button;
    if (b.button != e.button.button || b.pressed != (e.type == SDL_MOUSEBUTTONDOWN)) return false;
    if (impl.exclusive && impl.native_by_id(e.button.windowID) == impl.exclusive.get()) return false;
    e.button.windowID = 0;  // no window: the point is the model's screen point
    e.button.x = b.desktop.x - impl.origin.x;
    e.button.y = b.desktop.y - impl.origin.y;
    return true;
}

// Where the server's events do not come (another video driver), the server's button state
// is asked at each pump while a button is held with its window gone: released, and then
// pressed again with no word from SDL, means that press was dropped (a press shorter than
// one pump goes unseen). A release that SDL merely brings late clears the watch instead.
void notice_dropped_presses(SdlHost::Impl& impl) {
    for (Uint8 button = SDL_BUTTON_LEFT; button <= SDL_BUTTON_RIGHT; ++button) {
        const std::uint32_t mask = SDL_BUTTON(button);
        if (!(impl.mouse_held & mask) || (impl.press_dropped & mask)) continue;
        SDL_Window* pressed_in = SDL_GetWindowFromID(impl.press_window[button - 1]);
        if (pressed_in && !(SDL_GetWindowFlags(pressed_in) & SDL_WINDOW_HIDDEN)) continue;
        int x = 0, y = 0;
        if (!(SDL_GetGlobalMouseState(&x, &y) & mask)) {
            impl.seen_released |= mask;
            continue;
        }
        if (!(impl.seen_released & mask)) continue;
        impl.seen_released &= ~mask;
        pass_on_lost_release(impl, button, x, y);
    }
}

// An event just taken from SDL: a press or a release SDL does pass on ends the watch; the
// release that follows a dropped press becomes that press and its release, where the
// pointer stands (SDL's own point for it is the one before the lost release; placed is true
// when the event carries the server's place already).
void mend_dropped_press(SdlHost::Impl& impl, SDL_Event& e, bool placed) {
    if (e.type != SDL_MOUSEBUTTONDOWN && e.type != SDL_MOUSEBUTTONUP) return;
    if (e.button.button < SDL_BUTTON_LEFT || e.button.button > SDL_BUTTON_RIGHT) return;
    const std::uint32_t mask = SDL_BUTTON(e.button.button);
    impl.seen_released &= ~mask;
    if (e.type == SDL_MOUSEBUTTONDOWN) {
        impl.press_dropped &= ~mask;
        impl.press_window[e.button.button - 1] = e.button.windowID;
        return;
    }
    if (!(impl.press_dropped & mask)) return;
    impl.press_dropped &= ~mask;
    if (!placed) {
        int x = 0, y = 0;
        SDL_GetGlobalMouseState(&x, &y);
        e.button.windowID = 0;
        e.button.x = x - impl.origin.x;
        e.button.y = y - impl.origin.y;
    }
    impl.held_events.push_front(e);
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.state = SDL_PRESSED;
    impl.press_window[e.button.button - 1] = e.button.windowID;
}

// Where a motion puts the pointer. Under X it is the server's place: SDL's own place in a
// window can be stale after the pointer was grabbed and let go (it then reports the
// release's place with each later press and release, and ImGui would see the button
// released there). Over the exclusive screen SDL's place is kept (the game's pointer follows
// it, see feed_mouse_device).
Point motion_place(SdlHost::Impl& impl, const SDL_MouseMotionEvent& m) {
    const bool over_exclusive = impl.exclusive && impl.native_by_id(m.windowID) == impl.exclusive.get();
    if (!impl.server_events || over_exclusive) return sdl_screen_point(impl, m.windowID, m.x, m.y);
    int x = 0, y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    return Point{x - impl.origin.x, y - impl.origin.y};
}

// The mouse device's motion. Over the exclusive screen it is the pointer's place and way in
// that screen's own pixels, from one place to the next (what SDL reports as relative motion
// is desktop pixels, and is missing for some pointer sources); elsewhere SDL's motion.
void feed_mouse_device(SdlHost::Impl& impl, const SDL_MouseMotionEvent& m) {
    const Rect& fit = impl.exclusive_fit;
    if (impl.exclusive_shown && impl.exclusive && !fit.empty()) {
        // Whichever window SDL names, the pointer's place on the desktop tells where it is
        // over the full-screen window.
        int x = 0, y = 0, wx = 0, wy = 0;
        SDL_GetGlobalMouseState(&x, &y);
        SDL_GetWindowPosition(impl.exclusive->window, &wx, &wy);
        if (impl.native_by_id(m.windowID) == impl.exclusive.get()) x = m.x + wx, y = m.y + wy;
        const Point g{(x - wx - fit.left) * impl.exclusive_size.x / fit.width(),
                      (y - wy - fit.top) * impl.exclusive_size.y / fit.height()};
        // The game's pointer is put where the desktop's stands, one to one: moved by the way
        // alone, the game's own pointer speed would carry it away from the desktop's.
        const Point way = impl.game_pointer_known ? Point{g.x - impl.game_pointer.x, g.y - impl.game_pointer.y} : Point{};
        input_mouse_move_to(g.x, g.y, way.x, way.y);
        impl.game_pointer = g;
        impl.game_pointer_known = true;
        return;
    }
    impl.game_pointer_known = false;
    input_mouse_move(m.xrel, m.yrel);
}

bool is_plain_ascii(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

// Everything a person does reaches the model as actions after the frame, in the order it
// happened (the injections post messages; a press may activate a window first).
void SdlHost::route_mouse_button(const SDL_MouseButtonEvent& e) {
    const bool down = e.type == SDL_MOUSEBUTTONDOWN;
    const int button = device_button(e.button);
    if (button >= 0) input_mouse_button(button, down);
    if (e.button != SDL_BUTTON_LEFT && e.button != SDL_BUTTON_RIGHT) return;
    const Point p = impl_->mouse;
    if (!mouse_goes_to_model(*impl_, p)) return;
    const int model_button = e.button == SDL_BUTTON_LEFT ? 0 : 1;
    const bool twice = down && e.clicks == 2 && model_button == 0;
    post_action([p, model_button, down, twice] {
        const Hwnd h = window_from_point(p);
        if (twice && h && sdl_model_wants_double_clicks(h)) {
            const Point c = screen_to_client(h, p);
            post_message(h, WM_LBUTTONDBLCLK, MK_LBUTTON, make_lparam(c.x, c.y));
            return;
        }
        inject_mouse_button(p, model_button, down);
    });
}

void SdlHost::route_key(const SDL_KeyboardEvent& e) {
    const bool down = e.type == SDL_KEYDOWN;
    const std::uint8_t set1 = sdlkey_to_set1(e.keysym.scancode);
    // The keyboard device sees presses and releases, not the key repeat.
    if (set1 && !e.repeat) input_key(set1, down);
    const std::uint8_t vk = sdlkey_to_vk(e.keysym.scancode);
    if (!vk) return;
    if (impl_->imgui_text_active && !impl_->exclusive_shown) return;  // an ImGui field types it
    const bool alt = (e.keysym.mod & KMOD_ALT) != 0;
    const bool ctrl = (e.keysym.mod & KMOD_CTRL) != 0;
    const char control = (down && !alt && !ctrl) ? sdlkey_control_char(e.keysym.scancode) : 0;
    post_action([vk, down, alt, control] {
        if (down && alt && vk == kVkF4) {
            if (const Hwnd a = get_active_window()) inject_close(a);
            return;
        }
        inject_key(vk, down);
        // Keys that type a control character: SDL's text input never carries them.
        if (control) inject_chars(std::string(1, control));
    });
}

void SdlHost::route_ime(const ImeEvent& ev) {
    if (impl_->imgui_text_active) {
        // An ImGui field of the host (a file box's name) takes the commits.
        if (ev.kind == ImeEvent::Kind::commit) {
            sdl_note_text(ev.text);
            ImGui::GetIO().AddInputCharactersUTF8(ev.text.c_str());
        }
        return;
    }
    switch (ev.kind) {
        case ImeEvent::Kind::start:
            post_action([] { ime_start_composition(); });
            break;
        case ImeEvent::Kind::update: {
            const std::string cp949 = sdltext_from_utf8(ev.text);
            const unsigned ch = sdltext_last_char(cp949);
            if (ch > 0xFF) {
                const std::string two{static_cast<char>(ch >> 8), static_cast<char>(ch & 0xFF)};
                post_action([two] { ime_update_composition(two); });
            }
            break;
        }
        case ImeEvent::Kind::end:
            post_action([] { ime_end_composition(); });
            break;
        case ImeEvent::Kind::commit: {
            // Plain keys type characters; the input method's text comes as its result.
            std::string cp949 = sdltext_from_utf8(ev.text);
            const bool plain = is_plain_ascii(ev.text);
            post_action([cp949 = std::move(cp949), plain] {
                if (plain) inject_chars(cp949);
                else ime_commit(cp949);
            });
            break;
        }
    }
}

void SdlHost::poll_events() {
    Impl& impl = *impl_;
    ImGui::SetCurrentContext(impl.imgui);
    SDL_Event e;
    std::vector<SDL_Scancode> went_down;  // keys pressed in this batch
    if (impl.mouse_held && !impl.server_events) notice_dropped_presses(impl);
    bool fresh = false;  // the event came from SDL now (not held back or made here)
    auto next_event = [&impl, &fresh](SDL_Event* out) {
        fresh = impl.held_events.empty();
        if (fresh) return SDL_PollEvent(out) != 0;
        *out = impl.held_events.front();
        impl.held_events.pop_front();
        return true;
    };
    while (next_event(&e)) {
        if (e.type == SDL_SYSWMEVENT) {
            SdlServerButton b;
            if (sdl_x11_button_event(e.syswm.msg, &b)) {
                impl.server_button = b;
                impl.server_button_waiting = true;
                notice_press_sdl_drops(impl, b);
            }
            continue;
        }
        if (e.type == SDL_KEYUP && impl.imgui_text_active &&
            std::find(went_down.begin(), went_down.end(), e.key.keysym.scancode) != went_down.end()) {
            impl.held_events.push_front(e);
            force_draw_ = true;
            break;
        }
        if (e.type == SDL_KEYDOWN) went_down.push_back(e.key.keysym.scancode);
        if (fresh) mend_dropped_press(impl, e, take_server_place(impl, e));
        if ((e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) && click_waits_for_frames(impl, e.button)) {
            // The pointer or the windows moved since the last frames: the frames see them first.
            impl.mouse = sdl_screen_point(impl, e.button.windowID, e.button.x, e.button.y);
            impl.held_events.push_front(e);
            force_draw_ = true;
            break;
        }
        last_input_ms_ = SDL_GetTicks64();
        const bool ends_lost_press = !fresh && e.type == SDL_MOUSEBUTTONUP && (impl.lost_release & SDL_BUTTON(e.button.button));
        if (ends_lost_press) impl.lost_release &= ~SDL_BUTTON(e.button.button);
        switch (e.type) {
            case SDL_QUIT:
                // Closing the screen closes the program's main window, as its close box would:
                // the main window decides what closing means.
                quit_requested_ = true;
                ++quit_count_;
                post_action([main = main_window_] {
                    if (main && is_window(main)) {
                        inject_close(main);
                        return;
                    }
                    Hwnd first = kNoWindow;
                    for (const Hwnd h : get_children(kNoWindow)) {
                        if (!get_owner(h) && is_window_visible(h) && (!first || h < first)) first = h;
                    }
                    if (first) inject_close(first);
                    else post_quit(0);
                });
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input_lose_focus();
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) input_regain_focus();
                if (e.window.event == SDL_WINDOWEVENT_LEAVE) impl.mouse_inside = false;
                sdl_native_window_event(impl, e.window);
                force_draw_ = true;
                break;
            case SDL_TEXTEDITING:
                impl.ime.editing(e.edit.text);
                continue;  // the translator decides what ImGui and the model see
            case SDL_TEXTINPUT:
                impl.ime.input(e.text.text);
                for (const ImeEvent& ev : impl.ime.take()) route_ime(ev);
                continue;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Esc ends the host's own box at once, whatever ImGui's focus, and closes an
                // open menu before the model sees the key.
                if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_ESCAPE) {
                    if (sdl_cancel_host_box(impl)) continue;
                    if (sdl_menu_open()) {
                        impl.close_menus = true;
                        force_draw_ = true;
                        continue;
                    }
                }
                if (e.type == SDL_KEYDOWN && sdlkey_ends_composition(e.key.keysym.scancode)) impl.ime.commit_before_action();
                for (const ImeEvent& ev : impl.ime.take()) route_ime(ev);
                route_key(e.key);
                break;
            case SDL_MOUSEMOTION: {
                feed_mouse_device(impl, e.motion);
                const Point p = motion_place(impl, e.motion);
                impl.mouse = p;
                impl.mouse_inside = true;
                if (mouse_goes_to_model(impl, p)) post_action([p] { inject_mouse_move(p); });
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                const std::uint32_t mask = SDL_BUTTON(e.button.button);
                impl.mouse = sdl_screen_point(impl, e.button.windowID, e.button.x, e.button.y);
                impl.mouse_inside = true;
                if (e.type == SDL_MOUSEBUTTONDOWN) {
                    impl.mouse_held |= mask;
                    impl.mouse_pressed |= mask;
                    if (e.button.button == SDL_BUTTON_LEFT) impl.double_pressed = e.button.clicks >= 2;
                    impl.ime.commit_before_action();
                    for (const ImeEvent& ev : impl.ime.take()) route_ime(ev);
                } else {
                    impl.mouse_held &= ~mask;
                }
                route_mouse_button(e.button);
                break;
            }
            case SDL_MOUSEWHEEL:
                input_mouse_wheel(e.wheel.y * 120);
                break;
            default:
                break;
        }
        ImGui_ImplSDL2_ProcessEvent(&e);
        for (const ImeEvent& ev : impl.ime.take()) route_ime(ev);
        if (ends_lost_press) {
            force_draw_ = true;
            break;
        }
    }
    impl.ime.flush();
    for (const ImeEvent& ev : impl.ime.take()) route_ime(ev);
    impl.preedit = impl.ime.composing() ? impl.ime.composition() : std::string();
    sdl_note_text(impl.preedit);
}

void SdlHost::place_input_method_window() {
    // The input method's candidate window opens below the focused edit, not in a corner.
    const Hwnd focus = get_focus();
    const Rect r = focus ? get_window_rect(focus) : Rect{};
    if (r == impl_->ime_rect) return;
    impl_->ime_rect = r;
    if (r.empty()) return;
    SDL_Rect sr{r.left, r.top, r.width(), r.height()};
    SDL_SetTextInputRect(&sr);
}

void SdlHost::sync_screen_size() {
    const Point size = output_size();
    if (size.x <= 0 || size.y <= 0) return;
    set_screen_size(size.x, size.y);
    dd_desktop().width = size.x;
    dd_desktop().height = size.y;
    // Fonts asked for at the device's resolution use the screen's real pixels per inch
    // where the video driver knows them, else 96.
    float horizontal = 0.0f, vertical = 0.0f;
    const int display = impl_->window ? SDL_GetWindowDisplayIndex(impl_->window) : 0;
    const bool known = SDL_GetDisplayDPI(display < 0 ? 0 : display, nullptr, &horizontal, &vertical) == 0;
    dd_desktop().pixels_per_inch_x = known && horizontal > 0.0f ? horizontal : 96.0;
    dd_desktop().pixels_per_inch_y = known && vertical > 0.0f ? vertical : 96.0;
}

namespace {

// What a frame draws, as bytes: two frames with the same bytes (and no texture with new
// pixels) look the same.
void draw_data_bytes(const ImDrawData* d, std::vector<unsigned char>* out) {
    out->clear();
    auto put = [out](const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        out->insert(out->end(), b, b + n);
    };
    for (int i = 0; i < d->CmdListsCount; ++i) {
        const ImDrawList* l = d->CmdLists[i];
        put(l->VtxBuffer.Data, static_cast<std::size_t>(l->VtxBuffer.Size) * sizeof(ImDrawVert));
        put(l->IdxBuffer.Data, static_cast<std::size_t>(l->IdxBuffer.Size) * sizeof(ImDrawIdx));
        for (const ImDrawCmd& c : l->CmdBuffer) {
            put(&c.ClipRect, sizeof c.ClipRect);
            put(&c.TextureId, sizeof c.TextureId);
            put(&c.VtxOffset, sizeof c.VtxOffset);
            put(&c.IdxOffset, sizeof c.IdxOffset);
            put(&c.ElemCount, sizeof c.ElemCount);
        }
    }
}

// The system pointer that shows a pointer shape of the model; -1 for the arrow, which
// ImGui draws as its own pointer (and changes over its text fields and edges).
int system_pointer_of(int shape) {
    switch (shape) {
        case 0:
        case IDC_ARROW: return -1;
        case IDC_IBEAM: return SDL_SYSTEM_CURSOR_IBEAM;
        case IDC_WAIT:
        case 128: return SDL_SYSTEM_CURSOR_WAIT;  // the programs' own wait pointer
        case IDC_SIZEALL: return SDL_SYSTEM_CURSOR_SIZEALL;
        case IDC_HAND: return SDL_SYSTEM_CURSOR_HAND;
        default: return SDL_SYSTEM_CURSOR_CROSSHAIR;  // IDC_CROSS and the editors' tool pointers
    }
}

// Shows the model's pointer shape; the arrow leaves the pointer to ImGui.
void apply_pointer_shape(SdlHost::Impl& impl) {
    const int wanted = impl.exclusive_shown ? -1 : system_pointer_of(cursor_shape());
    ImGuiIO& io = ImGui::GetIO();
    if (wanted < 0) {
        io.ConfigFlags &= ~ImGuiConfigFlags_NoMouseCursorChange;
    } else {
        io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
        SDL_Cursor*& c = impl.cursors[static_cast<std::size_t>(wanted)];
        if (!c) c = SDL_CreateSystemCursor(static_cast<SDL_SystemCursor>(wanted));
        if (c) SDL_SetCursor(c);
    }
    impl.pointer_shown = wanted;
}

}  // namespace

void SdlHost::keep_frames(bool on) {
    keep_frames_ = on;
    impl_->keep_frames = on;
}

int SdlHost::pointer_shown() const { return impl_->pointer_shown; }

void SdlHost::draw_frame() { render_frame(false); }

void SdlHost::build_imgui_frame() {
    Impl& impl = *impl_;
    if (impl.glyphs_grew) {
        impl.glyphs_grew = false;
        ImGui_ImplSDLRenderer_DestroyFontsTexture();
        build_atlas(impl);
        ImGui_ImplSDLRenderer_CreateFontsTexture();
        impl.last_draw_data.clear();
    }
    ImGui_ImplSDLRenderer_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(impl.canvas->w), static_cast<float>(impl.canvas->h));
    io.DisplayFramebufferScale = ImVec2(1, 1);
    feed_imgui_mouse(impl);
    ImGui::NewFrame();
    sdl_draw_model(impl);
    impl.double_pressed = false;
    apply_pointer_shape(impl);
    // Test play draws its own pointer; the system's stays away from the exclusive screen
    // (and shows over a window drawn over it).
    if (impl.exclusive_shown && !GImGui->HoveredWindow) ImGui::SetMouseCursor(ImGuiMouseCursor_None);
    place_input_method_window();
    impl.imgui_text_active = io.WantTextInput;
    ImGui::Render();
}

void SdlHost::render_frame(bool only_if_changed) {
    Impl& impl = *impl_;
    ImGui::SetCurrentContext(impl.imgui);
    drawing_ = true;
    force_draw_ = false;
    ++impl.frame;
    impl.content_changed = false;
    build_imgui_frame();
    if (impl.glyphs_grew) {
        // The frame's texts brought characters the atlas lacked: it is built again with
        // them before anything is shown.
        build_imgui_frame();
    }
    sdl_show_exclusive(impl);
    std::vector<unsigned char> bytes;
    draw_data_bytes(ImGui::GetDrawData(), &bytes);
    const bool same = bytes == impl.last_draw_data && !impl.content_changed;
    if (!only_if_changed || !same) {
        impl.last_draw_data = std::move(bytes);
        SDL_SetRenderDrawColor(impl.renderer, 0x3A, 0x6E, 0xA5, 0xFF);
        SDL_RenderClear(impl.renderer);
        ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
        SDL_RenderPresent(impl.renderer);
        if (keep_frames_) {
            const Point size = output_size();
            kept_frame_.assign(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y), 0);
            if (SDL_RenderReadPixels(impl.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, kept_frame_.data(),
                                     size.x * 4) == 0) {
                kept_w_ = size.x;
                kept_h_ = size.y;
            } else {
                kept_w_ = kept_h_ = 0;
            }
        }
        sdl_sync_natives(impl);
        if (!same) last_change_ms_ = SDL_GetTicks64();
        if (timing_ && !timing_printed_ && (!impl.natives.empty() || impl.exclusive)) {
            timing_printed_ = true;
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - g_started);
            std::fprintf(stderr, "%s: first frame shown %lld ms after start\n", program_invocation_short_name,
                         static_cast<long long>(ms.count()));
            std::fflush(stderr);
        }
    }
    impl.drop_unused_textures();
    if (impl.glyphs_grew) force_draw_ = true;  // drawn again with the new characters
    ++frames_drawn_;
    last_draw_ms_ = SDL_GetTicks64();
    drawing_ = false;
}

ColorRef SdlHost::frame_pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= kept_w_ || y >= kept_h_) return 0;
    const std::uint32_t p = kept_frame_[static_cast<std::size_t>(y) * static_cast<std::size_t>(kept_w_) +
                                        static_cast<std::size_t>(x)];
    return rgb(static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF));
}

bool SdlHost::queue_key_press(std::uint8_t scan_code) {
    int found = SDL_SCANCODE_UNKNOWN;
    for (int sc = 1; scan_code != 0 && sc < SDL_NUM_SCANCODES && found == SDL_SCANCODE_UNKNOWN; ++sc)
        if (sdlkey_to_set1(sc) == scan_code) found = sc;
    if (found == SDL_SCANCODE_UNKNOWN) return false;
    for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = static_cast<SDL_Scancode>(found);
        e.key.keysym.sym = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(found));
        if (SDL_PushEvent(&e) < 0) return false;
    }
    return true;
}

bool SdlHost::save_screenshot(const std::string& path) const {
    if (kept_w_ <= 0 || kept_h_ <= 0) return false;
    std::vector<unsigned char> rgb_bytes(static_cast<std::size_t>(kept_w_) * static_cast<std::size_t>(kept_h_) * 3);
    for (std::size_t i = 0; i < kept_frame_.size(); ++i) {
        rgb_bytes[i * 3 + 0] = static_cast<unsigned char>((kept_frame_[i] >> 16) & 0xFF);
        rgb_bytes[i * 3 + 1] = static_cast<unsigned char>((kept_frame_[i] >> 8) & 0xFF);
        rgb_bytes[i * 3 + 2] = static_cast<unsigned char>(kept_frame_[i] & 0xFF);
    }
    return stbi_write_png(path.c_str(), kept_w_, kept_h_, 3, rgb_bytes.data(), kept_w_ * 3) != 0;
}

SdlHost* sdl_host_install(const SdlHostOptions& options, std::string* error) {
    std::unique_ptr<SdlHost> h = SdlHost::create(options, error);
    if (!h) return nullptr;
    SdlHost* raw = h.get();
    host_install(std::move(h));
    clock_set_virtual(false);
    installed() = raw;
    return raw;
}

SdlHost* sdl_host() { return installed(); }

SdlHost::Impl& sdl_impl(SdlHost& host) { return host.impl(); }

void sdl_note_text(std::string_view utf8) { note_text(utf8); }

void sdl_run_modal(SdlHost& host, const std::function<bool()>& done) {
    const std::uint64_t quits = host.quit_count();
    while (!done() && host.quit_count() == quits) {
        host.pump();
        Msg m;
        while (peek_message(&m, PM_REMOVE)) {
            if (m.message == WM_QUIT) {
                post_quit(static_cast<int>(m.wparam));
                return;
            }
            translate_message(m);
            dispatch_message(m);
        }
        SDL_WaitEventTimeout(nullptr, 5);
    }
}

}  // namespace pf
