// The sdl host's picture of the window model: top-level windows in z-order with their
// frames, captions, menu bars and client stores (minimised ones are the desktop's), or the
// exclusive screen with the windows shown while it is up (a play's message box) over it.
#include <imgui_internal.h>

#include <algorithm>
#include <string>

#include "platform/ddraw.h"
#include "platform/dlg.h"
#include "platform/msg.h"
#include "platform/sdl/sdl_internal.h"
#include "platform/sdl/sdlpix.h"
#include "platform/sdl/sdltext.h"
#include "platform/window_target.h"
#include "platform/wnd.h"

namespace pf {
namespace {

constexpr ImGuiWindowFlags kTopFlags =
    ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
    ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoCollapse |
    ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoNavFocus |
    ImGuiWindowFlags_NoBackground;
constexpr int kCaptionButton = 16;

bool from_555() { return dd_desktop().layout == PixelLayout::rgb555; }

// The frame parts of a top-level window, in screen pixels.
struct FrameLayout {
    Rect window;
    Rect client;       // the client area (empty when minimised)
    Rect caption;      // empty without a caption
    Rect menu;         // empty without a menu bar
    int frame = 0;     // width of the outer frame
    bool client_edge = false;
};

FrameLayout layout_of(Hwnd h) {
    FrameLayout f;
    f.window = get_window_rect(h);
    const std::uint32_t style = get_style(h);
    const std::uint32_t ex = get_ex_style(h);
    const bool caption = (style & WS_CAPTION) == WS_CAPTION;
    const bool menu = sdl_has_menu_bar(h);
    const Rect m = frame_metrics(style, ex, menu, true);
    f.client_edge = (ex & WS_EX_CLIENTEDGE) != 0 || (caption && menu);
    f.frame = std::max(0, m.left - (f.client_edge ? 2 : 0));
    const Rect cr = get_client_rect(h);
    const Point origin = client_to_screen(h, Point{0, 0});
    f.client = Rect{origin.x, origin.y, origin.x + cr.width(), origin.y + cr.height()};
    int y = f.window.top + f.frame;
    if (caption) {
        f.caption = Rect{f.window.left + f.frame, y, f.window.right - f.frame, y + kCaptionHeight};
        y += kCaptionHeight;
    }
    if (menu) f.menu = Rect{f.window.left + f.frame, y, f.window.right - f.frame, y + kMenuBarHeight};
    return f;
}

void post_close(SdlHost& host, Hwnd h) {
    if (sdl_file_box_close(sdl_impl(host), h)) return;
    post_message(h, WM_CLOSE, 0, 0);
}

// A small square button of the caption (close, minimise) with its glyph; true when clicked.
bool caption_button(ImDrawList* dl, const char* id, ImVec2 min, int glyph) {
    ImGui::SetCursorScreenPos(min);
    const ImVec2 size(kCaptionButton - 2, kCaptionButton - 2);
    const bool clicked = ImGui::InvisibleButton(id, size);
    const bool held = ImGui::IsItemActive() && ImGui::IsItemHovered();
    const ImVec2 max(min.x + size.x, min.y + size.y);
    dl->AddRectFilled(min, max, kFace);
    sdl_draw_edge(dl, min, max, held);
    const float o = held ? 1.0f : 0.0f;
    const ImVec2 c(min.x + size.x / 2 + o, min.y + size.y / 2 + o);
    if (glyph == 0) {  // close: a cross
        dl->AddLine(ImVec2(c.x - 3.5f, c.y - 3.5f), ImVec2(c.x + 3.5f, c.y + 3.5f), kBlack, 1.6f);
        dl->AddLine(ImVec2(c.x + 3.5f, c.y - 3.5f), ImVec2(c.x - 3.5f, c.y + 3.5f), kBlack, 1.6f);
    } else {  // minimise: a bar at the bottom
        dl->AddRectFilled(ImVec2(c.x - 4, c.y + 2), ImVec2(c.x + 3, c.y + 4), kBlack);
    }
    return clicked;
}

void draw_caption(SdlHost::Impl& impl, ImDrawList* dl, Hwnd h, const FrameLayout& f, bool active) {
    const Rect& c = f.caption;
    const ImU32 left = active ? IM_COL32(0x0A, 0x24, 0x6A, 0xFF) : IM_COL32(0x80, 0x80, 0x80, 0xFF);
    const ImU32 right = active ? IM_COL32(0xA6, 0xCA, 0xF0, 0xFF) : IM_COL32(0xC0, 0xC0, 0xC0, 0xFF);
    dl->AddRectFilledMultiColor(im(c.left, c.top), im(c.right, c.bottom), left, right, right, left);
    const std::uint32_t style = get_style(h);
    int buttons_left = c.right;
    if (style & WS_SYSMENU) {
        buttons_left -= kCaptionButton;
        if (caption_button(dl, "##close", im(buttons_left, c.top + 2), 0)) {
            impl.host->post_action([h, host = impl.host] { post_close(*host, h); });
        }
    }
    if (style & WS_MINIMIZEBOX) {
        buttons_left -= kCaptionButton;
        if (caption_button(dl, "##min", im(buttons_left, c.top + 2), 1)) {
            impl.host->post_action([h] { show_window(h, SW_MINIMIZE); });
        }
    }
    const std::string title = sdltext_to_utf8(get_window_text(h));
    ImGui::PushFont(impl.font_bold);
    dl->PushClipRect(im(c.left, c.top), im(buttons_left - 2, c.bottom), true);
    const float ty = static_cast<float>(c.top) + (kCaptionHeight - ImGui::GetFontSize()) / 2;
    dl->AddText(ImVec2(static_cast<float>(c.left + 4), ty), active ? kLight : kFace,
                title.c_str());
    dl->PopClipRect();
    ImGui::PopFont();

    // Dragging the caption moves the window, live, as the model's move.
    ImGui::SetCursorScreenPos(im(c.left, c.top));
    const int drag_w = std::max(1, buttons_left - c.left);
    ImGui::InvisibleButton("##caption", im(drag_w, kCaptionHeight));
    if (ImGui::IsItemActive() && ImGui::IsMouseDragging(ImGuiMouseButton_Left, 0.0f)) {
        const ImVec2 d = ImGui::GetMouseDragDelta(ImGuiMouseButton_Left, 0.0f);
        const int dx = static_cast<int>(d.x);
        const int dy = static_cast<int>(d.y);
        if (dx != 0 || dy != 0) {
            ImGui::ResetMouseDragDelta(ImGuiMouseButton_Left);
            const Rect w = f.window;
            impl.host->post_action([h, w, dx, dy] { move_window(h, w.left + dx, w.top + dy, w.width(), w.height()); });
        }
    }
}

// The bottom-right grip of a sizable window: dragging it sizes the window.
void draw_size_grip(SdlHost::Impl& impl, ImDrawList* dl, Hwnd h, const FrameLayout& f) {
    const Rect& w = f.window;
    const int g = std::max(8, f.frame + 4);
    ImGui::SetCursorScreenPos(im(w.right - g, w.bottom - g));
    ImGui::InvisibleButton("##grip", im(g, g));
    if (ImGui::IsItemHovered() || ImGui::IsItemActive()) ImGui::SetMouseCursor(ImGuiMouseCursor_ResizeNWSE);
    for (int i = 0; i < 3; ++i) {
        const float o = static_cast<float>(3 + i * 3);
        dl->AddLine(ImVec2(w.right - 2.0f, w.bottom - o - 1), ImVec2(w.right - o - 1, w.bottom - 2.0f), kShadow);
    }
    if (ImGui::IsItemActive() && ImGui::IsMouseDragging(ImGuiMouseButton_Left, 0.0f)) {
        const ImVec2 d = ImGui::GetMouseDragDelta(ImGuiMouseButton_Left, 0.0f);
        const int dx = static_cast<int>(d.x);
        const int dy = static_cast<int>(d.y);
        if (dx != 0 || dy != 0) {
            ImGui::ResetMouseDragDelta(ImGuiMouseButton_Left);
            impl.host->post_action([h, w, dx, dy] {
                move_window(h, w.left, w.top, std::max(kSizableMinWidth, w.width() + dx), std::max(kSizableMinHeight, w.height() + dy));
            });
        }
    }
}

// The face colour in the display's 16-bit layout.
std::uint16_t face_pixel() {
    return from_555() ? static_cast<std::uint16_t>((0xD5 >> 3) << 10 | (0xD2 >> 3) << 5 | (0xCD >> 3))
                      : static_cast<std::uint16_t>((0xD5 >> 3) << 11 | (0xD2 >> 2) << 5 | (0xCD >> 3));
}

// A dialog's class paints its background in the face colour, as the system erases it
// before the first paint; the procedure and its picture areas paint over that. Done once a
// store size, so what the program painted stays; what it painted before this first frame
// is painted again (the window is invalidated after the frame).
void erase_dialog_background(SdlHost::Impl& impl, Hwnd h, const ClientStore& cs) {
    const std::string cls = get_class_name(h);
    if (cls != kClassDialog && cls != "#filebox") return;
    const Point size{cs.client_on_screen.width(), cs.client_on_screen.height()};
    auto it = impl.erased_dialogs.find(h);
    if (it != impl.erased_dialogs.end() && it->second == size) return;
    impl.erased_dialogs[h] = size;
    const std::uint16_t face = face_pixel();
    for (int y = 0; y < size.y; ++y) std::fill_n(cs.pixels + static_cast<std::ptrdiff_t>(y) * cs.pitch_pixels, size.x, face);
    impl.host->post_action([h] {
        if (is_window(h)) invalidate_window(h);
    });
}

void draw_client(SdlHost::Impl& impl, ImDrawList* dl, Hwnd h, const FrameLayout& f) {
    if (f.client.empty()) return;
    ClientStore cs;
    const auto hook = window_target_hooks().client_store;
    if (hook && hook(h, &cs) && cs.pixels && !cs.client_on_screen.empty()) {
        erase_dialog_background(impl, h, cs);
        const Rect& r = cs.client_on_screen;
        if (SdlTexture* t = impl.texture(h, r.width(), r.height())) {
            impl.upload_if_changed(*t, cs.pixels, cs.pitch_pixels, from_555());
            dl->AddImage(reinterpret_cast<ImTextureID>(t->texture), im(r.left, r.top), im(r.right, r.bottom));
        }
    } else {
        dl->AddRectFilled(im(f.client.left, f.client.top), im(f.client.right, f.client.bottom), kLight);
    }
}

// The window manager's hold on the window: its caption (but the caption's buttons) drags,
// its frame sizes it when the style has a sizing frame.
void record_frame_parts(SdlHost::Impl& impl, Hwnd h, const FrameLayout& f) {
    SdlFrameParts parts;
    if (!f.caption.empty()) {
        const std::uint32_t style = get_style(h);
        int buttons = (style & WS_SYSMENU) ? kCaptionButton : 0;
        if (style & WS_MINIMIZEBOX) buttons += kCaptionButton;
        parts.caption = Rect{f.caption.left - f.window.left, f.caption.top - f.window.top,
                             f.caption.right - buttons - 2 - f.window.left, f.caption.bottom - f.window.top};
    }
    if (get_style(h) & WS_THICKFRAME) parts.frame = std::max(f.frame, 4);
    impl.frame_parts[h] = parts;
}

void draw_top_level(SdlHost::Impl& impl, Hwnd h, Hwnd active) {
    const FrameLayout f = layout_of(h);
    if (f.window.empty()) return;
    ImGui::SetNextWindowPos(im(f.window.left, f.window.top));
    ImGui::SetNextWindowSize(im(f.window.width(), f.window.height()));
    const std::string name = "##top" + std::to_string(h);
    ImGui::Begin(name.c_str(), nullptr, kTopFlags);
    ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
    ImGui::PushID(static_cast<int>(h));
    ImDrawList* dl = ImGui::GetWindowDrawList();
    const bool enabled = is_window_enabled(h);
    // A window a modal dialog disabled takes no clicks, but keeps its normal look.
    ImGui::PushStyleVar(ImGuiStyleVar_DisabledAlpha, 1.0f);
    ImGui::BeginDisabled(!enabled);

    if (f.frame > 0 || !f.caption.empty()) {
        dl->AddRectFilled(im(f.window.left, f.window.top), im(f.window.right, f.window.bottom), kFace);
        if (f.frame >= 2) sdl_draw_edge(dl, im(f.window.left, f.window.top), im(f.window.right, f.window.bottom), false);
        else if (f.frame == 1) sdl_frame_rect(dl, f.window, kBlack);
    }
    draw_client(impl, dl, h, f);
    if (f.client_edge && !f.client.empty()) {
        sdl_draw_edge(dl, im(f.client.left - 2, f.client.top - 2), im(f.client.right + 2, f.client.bottom + 2), true);
    }
    sdl_draw_window_scroll_bars(impl, h, f.client);
    sdl_draw_children(impl, h);
    sdl_draw_file_box(impl, h, f.client);

    // The client area takes the pointer where no control is: the model gets its mouse.
    if (!f.client.empty()) {
        ImGui::SetCursorScreenPos(im(f.client.left, f.client.top));
        ImGui::InvisibleButton("##client", im(f.client.width(), f.client.height()),
                               ImGuiButtonFlags_MouseButtonLeft | ImGuiButtonFlags_MouseButtonRight);
        if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem)) impl.hover_client = h;
    }
    if (!f.menu.empty()) sdl_draw_menu_bar(impl, h, f.menu);
    if (!f.caption.empty()) draw_caption(impl, dl, h, f, h == active && impl.app_focused);
    record_frame_parts(impl, h, f);
    if (get_style(h) & WS_THICKFRAME) draw_size_grip(impl, dl, h, f);

    // A click anywhere in an inactive window activates it, as the model's activation.
    if (enabled && h != active && ImGui::IsWindowHovered(ImGuiHoveredFlags_ChildWindows) &&
        (ImGui::IsMouseClicked(ImGuiMouseButton_Left) || ImGui::IsMouseClicked(ImGuiMouseButton_Right))) {
        impl.host->post_action([h] {
            if (is_window(h)) set_active_window(h);
        });
    }
    ImGui::EndDisabled();
    ImGui::PopStyleVar();
    ImGui::PopID();
    ImGui::End();
}

// The exclusive screen alone, scaled to the window with its aspect kept; a new frame costs
// one texture upload, straight from the screen, an unchanged one none.
bool draw_exclusive(SdlHost::Impl& impl) {
    impl.exclusive_screen = DdScreenView{};
    SdlTexture* t = nullptr;
    dd_exclusive_read([&impl, &t](const DdScreenView& screen) {
        if (screen.serial == 0 || !screen.pixels) return;
        impl.exclusive_screen = screen;
        impl.exclusive_screen.pixels = nullptr;
        // The full-screen window shows it; the canvas too when frames are kept for reading.
        if (!impl.keep_frames) return;
        t = impl.texture(kExclusiveTextureKey, screen.width, screen.height);
        if (!t || t->content_serial == screen.serial) return;
        SDL_SetTextureScaleMode(t->texture, SDL_ScaleModeLinear);
        impl.upload(*t, screen.pixels, screen.width, screen.layout == PixelLayout::rgb555);
        t->content_serial = screen.serial;
        impl.content_changed = true;
    });
    const DdScreenView& screen = impl.exclusive_screen;
    if (screen.serial == 0) return false;
    if (!t) return true;
    const ImVec2 area = ImGui::GetIO().DisplaySize;
    const Rect fit = sdlpix_fit(screen.width, screen.height, static_cast<int>(area.x), static_cast<int>(area.y));
    ImDrawList* dl = ImGui::GetBackgroundDrawList();
    dl->AddRectFilled(ImVec2(0, 0), area, kBlack);
    dl->AddImage(reinterpret_cast<ImTextureID>(t->texture), im(fit.left, fit.top), im(fit.right, fit.bottom));
    return true;
}

// The windows up when the full-screen game first shows stay under it; one of them hidden
// meanwhile comes over the game when it is shown again. Back on the desktop, all are drawn.
void note_windows_under_game(SdlHost::Impl& impl) {
    if (!impl.exclusive_shown) {
        impl.under_game.clear();
        impl.under_game_taken = false;
        return;
    }
    if (!impl.under_game_taken) {
        impl.under_game_taken = true;
        for (const Hwnd h : get_children(kNoWindow))
            if (is_window_visible(h)) impl.under_game.insert(h);
        return;
    }
    std::erase_if(impl.under_game, [](Hwnd h) { return !is_window(h) || !is_window_visible(h); });
}

}  // namespace

bool sdl_over_game(const SdlHost::Impl& impl, std::uint32_t hwnd) {
    return impl.exclusive_shown && !impl.under_game.contains(hwnd);
}

void sdl_frame_rect(ImDrawList* dl, const Rect& r, ImU32 colour) {
    if (r.empty()) return;
    const float l = static_cast<float>(r.left), t = static_cast<float>(r.top);
    const float rr = static_cast<float>(r.right), b = static_cast<float>(r.bottom);
    dl->AddRectFilled(ImVec2(l, t), ImVec2(rr, t + 1), colour);
    dl->AddRectFilled(ImVec2(l, b - 1), ImVec2(rr, b), colour);
    dl->AddRectFilled(ImVec2(l, t), ImVec2(l + 1, b), colour);
    dl->AddRectFilled(ImVec2(rr - 1, t), ImVec2(rr, b), colour);
}

void sdl_draw_edge(ImDrawList* dl, ImVec2 min, ImVec2 max, bool sunken) {
    const ImU32 outer_tl = sunken ? kShadow : kLight;
    const ImU32 outer_br = sunken ? kLight : kDark;
    const ImU32 inner_tl = sunken ? kDark : kFace;
    const ImU32 inner_br = sunken ? kFace : kShadow;
    const float l = min.x, t = min.y, r = max.x - 1, b = max.y - 1;
    dl->AddRectFilled(ImVec2(l, t), ImVec2(r, t + 1), outer_tl);
    dl->AddRectFilled(ImVec2(l, t), ImVec2(l + 1, b), outer_tl);
    dl->AddRectFilled(ImVec2(l, b), ImVec2(r + 1, b + 1), outer_br);
    dl->AddRectFilled(ImVec2(r, t), ImVec2(r + 1, b + 1), outer_br);
    dl->AddRectFilled(ImVec2(l + 1, t + 1), ImVec2(r - 1, t + 2), inner_tl);
    dl->AddRectFilled(ImVec2(l + 1, t + 1), ImVec2(l + 2, b - 1), inner_tl);
    dl->AddRectFilled(ImVec2(l + 1, b - 1), ImVec2(r, b), inner_br);
    dl->AddRectFilled(ImVec2(r - 1, t + 1), ImVec2(r, b), inner_br);
}

std::size_t sdl_top_windows_digest() {
    std::size_t d = 0;
    auto mix = [&d](std::size_t v) { d ^= v + 0x9E3779B97F4A7C15ull + (d << 6) + (d >> 2); };
    for (const Hwnd h : get_children(kNoWindow)) {
        const Rect r = get_window_rect(h);
        mix(h);
        mix(static_cast<std::size_t>(is_window_visible(h)) | static_cast<std::size_t>(is_iconic(h)) << 1 |
            static_cast<std::size_t>(is_window_enabled(h)) << 2);
        for (const int v : {r.left, r.top, r.right, r.bottom}) mix(static_cast<std::size_t>(static_cast<unsigned>(v)));
    }
    return d;
}

void sdl_draw_model(SdlHost::Impl& impl) {
    impl.hover_client = 0;
    const std::size_t windows = sdl_top_windows_digest();
    impl.hover_settled = impl.hover_mouse == impl.mouse && impl.hover_windows == windows;
    impl.hover_mouse = impl.mouse;
    impl.hover_windows = windows;
    impl.frame_parts.clear();
    if (impl.close_menus) {
        impl.close_menus = false;
        if (GImGui->OpenPopupStack.Size > 0) ImGui::ClosePopupToLevel(0, true);
    }
    impl.exclusive_shown = draw_exclusive(impl);
    note_windows_under_game(impl);
    const std::vector<Hwnd> tops = get_children(kNoWindow);  // topmost first
    const Hwnd active = get_active_window();
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        const Hwnd h = *it;
        if (!is_window_visible(h) || is_iconic(h)) continue;
        if (impl.exclusive_shown && !sdl_over_game(impl, h)) continue;
        draw_top_level(impl, h, active);
    }
    sdl_draw_popups(impl);
    // The model's windows were put in its z-order above everything; open menus and boxes
    // belong above them.
    for (ImGuiPopupData& p : GImGui->OpenPopupStack) {
        if (p.Window) ImGui::BringWindowToDisplayFront(p.Window);
    }
}

bool sdl_selectable(const char* label, bool selected, int flags) {
    if (selected) ImGui::PushStyleColor(ImGuiCol_Text, ImGui::ColorConvertU32ToFloat4(kLight));
    const bool picked = ImGui::Selectable(label, selected, flags);
    if (selected) ImGui::PopStyleColor();
    return picked;
}

}  // namespace pf
