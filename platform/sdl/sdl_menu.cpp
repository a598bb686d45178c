// Menu bars and tracked popup menus of the model, drawn with ImGui's popups. A choice from
// a menu bar is the model's act_menu; a tracked popup answers the model's popup hook.
#include <imgui_internal.h>

#include <string>

#include "platform/commdlg.h"
#include "platform/menu.h"
#include "platform/msg.h"
#include "platform/sdl/sdl_internal.h"
#include "platform/sdl/sdltext.h"
#include "platform/wnd.h"

namespace pf {
namespace {

constexpr float kGrayedAlpha = 0.45f;

// A menu item's text without mnemonic marks, split at the tab before its shortcut.
std::pair<std::string, std::string> menu_label(const std::string& cp949) {
    std::string text;
    for (std::size_t i = 0; i < cp949.size(); ++i) {
        if (cp949[i] == '&') {
            if (i + 1 < cp949.size() && cp949[i + 1] == '&') {
                text += '&';
                ++i;
            }
            continue;
        }
        text += cp949[i];
    }
    const std::size_t tab = text.find('\t');
    if (tab == std::string::npos) return {sdltext_to_utf8(text), {}};
    return {sdltext_to_utf8(text.substr(0, tab)), sdltext_to_utf8(text.substr(tab + 1))};
}

bool usable(const MenuItemInfo& item) { return !(item.flags & (MF_GRAYED | MF_DISABLED)); }

// The items of a popup; chosen gets the command of the item picked (0 none).
void draw_items(Hmenu popup, int* chosen) {
    int index = 0;
    for (const MenuItemInfo& item : menu_items(popup)) {
        ImGui::PushID(index++);
        if (item.flags & MF_SEPARATOR) {
            ImGui::Separator();
        } else if (item.flags & MF_POPUP) {
            const auto [text, shortcut] = menu_label(item.text);
            if (ImGui::BeginMenu(text.c_str(), usable(item))) {
                draw_items(item.popup, chosen);
                ImGui::EndMenu();
            }
        } else {
            const auto [text, shortcut] = menu_label(item.text);
            if (ImGui::MenuItem(text.c_str(), shortcut.empty() ? nullptr : shortcut.c_str(),
                                (item.flags & MF_CHECKED) != 0, usable(item))) {
                *chosen = item.command;
            }
        }
        ImGui::PopID();
    }
}

void push_menu_style() {
    ImGui::SetNextWindowSizeConstraints(ImVec2(150, 0), ImVec2(FLT_MAX, FLT_MAX));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(3, 3));
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(6, 4));
    // A disabled window's menus keep its look, but grayed items look grayed.
    ImGui::PushStyleVar(ImGuiStyleVar_DisabledAlpha, kGrayedAlpha);
    ImGui::PushStyleColor(ImGuiCol_PopupBg, ImGui::ColorConvertU32ToFloat4(kFace));
    ImGui::PushStyleColor(ImGuiCol_HeaderHovered, ImVec4(0xC1 / 255.0f, 0xD2 / 255.0f, 0xEE / 255.0f, 1));
}

void pop_menu_style() {
    ImGui::PopStyleColor(2);
    ImGui::PopStyleVar(3);
}

}  // namespace

bool sdl_has_menu_bar(std::uint32_t hwnd) { return get_menu(hwnd) != 0; }

bool sdl_menu_open() { return GImGui && GImGui->OpenPopupStack.Size > 0; }

void sdl_draw_menu_bar(SdlHost::Impl& impl, std::uint32_t hwnd, const Rect& bar) {
    const Hmenu menu = get_menu(hwnd);
    if (!menu) return;
    ImDrawList* dl = ImGui::GetWindowDrawList();
    dl->AddRectFilled(im(bar.left, bar.top), im(bar.right, bar.bottom), kFace);
    const std::vector<MenuItemInfo> items = menu_items(menu);
    int x = bar.left + 2;
    bool any_open = false;
    for (std::size_t i = 0; i < items.size(); ++i) {
        any_open |= ImGui::IsPopupOpen(("##mp" + std::to_string(i)).c_str());
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        const MenuItemInfo& item = items[i];
        const auto [text, shortcut] = menu_label(item.text);
        const int w = static_cast<int>(ImGui::CalcTextSize(text.c_str()).x) + 14;
        const Rect r{x, bar.top + 1, x + w, bar.bottom - 1};
        x += w;
        ImGui::PushID(static_cast<int>(i));
        const std::string popup_id = "##mp" + std::to_string(i);
        ImGui::SetCursorScreenPos(im(r.left, r.top));
        const bool clicked = ImGui::InvisibleButton("##mb", im(r.width(), r.height()));
        // An open menu blocks the bar's hover, but moving over another title still counts.
        const bool hovered = ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenBlockedByPopup);
        ImGui::PopID();
        const bool open = ImGui::IsPopupOpen(popup_id.c_str());
        const bool enabled = usable(item) && is_window_enabled(hwnd);
        const bool popup = (item.flags & MF_POPUP) != 0;
        // Pressing an item opens its menu; while one is open, moving to another opens that one.
        const bool want_open = enabled && popup && !open && (clicked || (hovered && any_open));
        if (want_open) {
            ImGui::OpenPopup(popup_id.c_str());
            impl.host->post_action([hwnd, sub = item.popup, i] {
                if (is_window(hwnd)) send_message(hwnd, WM_INITMENUPOPUP, sub, static_cast<Lparam>(i));
            });
        }
        if (clicked && enabled && !popup && item.command) {
            impl.host->post_action([hwnd, cmd = item.command] { act_menu(hwnd, cmd); });
        }
        if (open) sdl_draw_edge(dl, im(r.left, r.top), im(r.right, r.bottom), true);
        else if (hovered && enabled) sdl_frame_rect(dl, r, kShadow);
        const ImVec2 ts = ImGui::CalcTextSize(text.c_str());
        const float ty = static_cast<float>(r.top) + (static_cast<float>(r.height()) - ts.y) / 2;
        dl->AddText(ImVec2(static_cast<float>(r.left + 7), ty), enabled ? kBlack : kShadow, text.c_str());

        ImGui::SetNextWindowPos(im(r.left, bar.bottom));
        push_menu_style();
        if (ImGui::BeginPopup(popup_id.c_str())) {
            int chosen = 0;
            draw_items(item.popup, &chosen);
            if (chosen) {
                impl.host->post_action([hwnd, chosen] { act_menu(hwnd, chosen); });
                ImGui::CloseCurrentPopup();
            }
            ImGui::EndPopup();
        }
        pop_menu_style();
    }
}

void sdl_draw_popups(SdlHost::Impl& impl) {
    sdl_draw_dropped_combos(impl);
    sdl_draw_host_boxes(impl);
    SdlTrackedPopup& t = impl.tracked;
    if (!t.menu || t.answered) return;
    if (!t.opened) {
        ImGui::OpenPopup("##tracked");
        t.opened = true;
    }
    ImGui::SetNextWindowPos(im(t.x, t.y));
    push_menu_style();
    if (ImGui::BeginPopup("##tracked")) {
        int chosen = 0;
        draw_items(t.menu, &chosen);
        if (chosen) {
            t.command = chosen;
            t.answered = true;
            ImGui::CloseCurrentPopup();
        }
        ImGui::EndPopup();
    } else {
        t.answered = true;  // dismissed by a click elsewhere or Esc
    }
    pop_menu_style();
}

int sdl_track_popup(Hmenu menu, int x, int y, Hwnd owner) {
    SdlHost* host = sdl_host();
    if (!host) return 0;
    SdlHost::Impl& impl = sdl_impl(*host);
    impl.tracked = SdlTrackedPopup{};
    impl.tracked.menu = menu;
    impl.tracked.x = x;
    impl.tracked.y = y;
    if (owner) send_message(owner, WM_INITMENUPOPUP, menu, 0);
    sdl_run_modal(*host, [&impl] { return impl.tracked.answered; });
    const int command = impl.tracked.command;
    impl.tracked = SdlTrackedPopup{};
    return command;
}

}  // namespace pf
