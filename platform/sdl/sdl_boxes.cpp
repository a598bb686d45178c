// The common boxes on a real screen: open and save file boxes listing real folders (the
// caller's hook dialog and its preview sit inside the box window the model made), the
// font box listing installed fonts, and the colour box. Each runs modally in the host's
// own loop until the person answers; the rest of the program keeps drawing meanwhile.
#include <fontconfig/fontconfig.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "platform/commdlg.h"
#include "platform/ctl.h"
#include "platform/file.h"
#include "platform/msgbox.h"
#include "platform/sdl/sdl_internal.h"
#include "platform/sdl/sdltext.h"
#include "platform/wnd.h"

namespace fs = std::filesystem;

namespace pf {
namespace {

// The host's file controls beside a caller's template: their width, the gap before them,
// and the least width that still counts as room for them.
constexpr int kHostFileArea = 420;
constexpr int kHostFileAreaGap = 6;
constexpr int kHostFileAreaMin = 200;
// The control of a caller's template that marks where the standard file controls go.
constexpr int kStandardControlsPlace = 1119;

std::string& remembered_folder() {
    static std::string f;  // UTF-8, the folder the last box ended in
    return f;
}

std::string lower_ascii(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A stored folder (CP949, backslashes or slashes, relative to the working folder) as a
// UTF-8 file-system path that exists; empty when it does not.
std::string folder_from_stored(const std::string& cp949) {
    if (cp949.empty()) return {};
    std::string p = sdltext_to_utf8(cp949);
    std::replace(p.begin(), p.end(), '\\', '/');
    std::error_code ec;
    fs::path path(p);
    if (path.is_relative()) path = fs::current_path(ec) / path;
    if (fs::is_directory(path, ec)) return fs::weakly_canonical(path, ec).string();
    return {};
}

void list_folder(SdlFileBox& b) {
    b.entries.clear();
    b.selected = -1;
    std::error_code ec;
    const std::string pattern =
        b.filter >= 0 && b.filter < static_cast<int>(b.filters.size()) ? b.filters[static_cast<std::size_t>(b.filter)].second : "";
    for (fs::directory_iterator it(b.folder, fs::directory_options::skip_permission_denied, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.') continue;
        const bool dir = it->is_directory(ec);
        if (!dir) {
            const std::string cp = sdltext_from_utf8(name);
            if (!file_filter_lists(pattern, cp)) continue;
        }
        sdl_note_text(name);
        b.entries.push_back(SdlFileEntry{name, dir});
    }
    std::sort(b.entries.begin(), b.entries.end(), [](const SdlFileEntry& x, const SdlFileEntry& y) {
        if (x.is_dir != y.is_dir) return x.is_dir;
        return lower_ascii(x.name) < lower_ascii(y.name);
    });
}

void set_name(SdlFileBox& b, const std::string& utf8) {
    std::snprintf(b.name, sizeof b.name, "%s", utf8.c_str());
}

void go_to(SdlFileBox& b, const fs::path& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return;
    b.folder = fs::weakly_canonical(folder, ec).string();
    sdl_note_text(b.folder);
    list_folder(b);
}

std::string cp949_path(const fs::path& p) { return sdltext_from_utf8(p.string()); }

// The person pressed Open / Save (or double-clicked a file, or pressed Enter).
void accept(SdlHost::Impl& impl, SdlFileBox& b) {
    std::string name = b.name;
    if (name.empty()) return;
    std::replace(name.begin(), name.end(), '\\', '/');
    fs::path p(name);
    if (p.is_relative()) p = fs::path(b.folder) / p;
    std::error_code ec;
    if (fs::is_directory(p, ec)) {
        go_to(b, p);
        set_name(b, "");
        return;
    }
    if (b.save && p.extension().empty() && b.request && !b.request->default_ext.empty()) {
        p += "." + sdltext_to_utf8(b.request->default_ext);
    }
    const bool must_exist = !b.save && b.request && (b.request->flags & OFN_FILEMUSTEXIST);
    if (must_exist && !fs::exists(p, ec)) {
        const Hwnd box = b.box;
        const std::string text = sdltext_from_utf8(p.filename().string()) + "\n파일을 찾을 수 없습니다.";
        const std::string title = b.request ? b.request->title : std::string();
        impl.host->post_action([box, text, title] { message_box(box, text, title, MB_OK | MB_ICONWARNING); });
        return;
    }
    b.result.ok = true;
    b.result.path = cp949_path(p);
    b.result.filter_index = b.filter + 1;
    b.answered = true;
    remembered_folder() = b.folder;
}

// The caller's own part of a box: its hook dialog made from a template, which is
// narrower than the box (an empty hook covers the whole client area). Null when none.
Hwnd template_part(Hwnd box) {
    const Rect client = get_client_rect(box);
    for (const Hwnd h : get_children(box)) {
        if (!is_window_visible(h) || ctl_kind(h) != CtlKind::none) continue;
        if (get_window_rect(h).width() < client.width() - kHostFileAreaMin) return h;
    }
    return kNoWindow;
}

// Room for the host's file controls beside a caller's template: the box grows to the
// template's width plus the controls' and to the standard box's client height (callers
// paint below their templates too, as a preview), staying on the screen.
void make_room_beside_template(Hwnd box) {
    const Hwnd part = template_part(box);
    if (!part) return;
    const Rect w = get_window_rect(box);
    const Rect c = get_client_rect(box);
    const int frame_w = w.width() - c.width();
    const int frame_h = w.height() - c.height();
    const int width = get_window_rect(part).width() + kHostFileAreaGap + kHostFileArea + frame_w;
    const int height = std::max(w.height(), kFileBoxHeight + frame_h);
    if (width <= w.width() && height <= w.height()) return;
    const Point s = screen_size();
    const int x = std::max(0, std::min(w.left, s.x - width));
    const int y = std::max(0, std::min(w.top, s.y - height));
    move_window(box, x, y, std::max(width, w.width()), height);
}

// The part of the box's client area the caller leaves free: the file controls go there.
// Beside a template, the columns right of it; otherwise the largest band around the
// controls of the hook dialog.
Rect free_area(Hwnd box, const Rect& client) {
    for (const Hwnd part : get_children(box)) {
        if (ctl_kind(part) != CtlKind::none || !is_window_visible(part)) continue;
        if (const Hwnd place = get_dlg_item(part, kStandardControlsPlace); place && is_window_visible(place))
            return get_window_rect(place);
    }
    if (const Hwnd part = template_part(box)) {
        return Rect{get_window_rect(part).right + kHostFileAreaGap, client.top, client.right, client.bottom};
    }
    Rect used{};
    bool any = false;
    std::vector<Hwnd> stack = get_children(box);
    while (!stack.empty()) {
        const Hwnd h = stack.back();
        stack.pop_back();
        if (!is_window_visible(h)) continue;
        if (ctl_kind(h) == CtlKind::none) {
            for (Hwnd c : get_children(h)) stack.push_back(c);
            continue;
        }
        const Rect r = get_window_rect(h);
        used = any ? Rect{std::min(used.left, r.left), std::min(used.top, r.top), std::max(used.right, r.right),
                          std::max(used.bottom, r.bottom)}
                   : r;
        any = true;
    }
    if (!any) return client;
    const Rect left{client.left, client.top, used.left - 6, client.bottom};
    const Rect right{used.right + 6, client.top, client.right, client.bottom};
    const Rect top{client.left, client.top, client.right, used.top - 6};
    const Rect bottom{client.left, used.bottom + 6, client.right, client.bottom};
    const Rect* best = &left;
    for (const Rect* r : {&right, &top, &bottom}) {
        if (static_cast<long>(std::max(0, r->width())) * std::max(0, r->height()) >
            static_cast<long>(std::max(0, best->width())) * std::max(0, best->height())) {
            best = r;
        }
    }
    return *best;
}

void draw_preedit_near_item(SdlHost::Impl& impl) {
    if (impl.preedit.empty() || !ImGui::IsItemActive()) return;
    const ImVec2 min = ImGui::GetItemRectMin();
    const ImVec2 max = ImGui::GetItemRectMax();
    ImDrawList* dl = ImGui::GetForegroundDrawList();
    const ImVec2 ts = ImGui::CalcTextSize(impl.preedit.c_str());
    const ImVec2 p(max.x - ts.x - 6, min.y + 2);
    dl->AddRectFilled(ImVec2(p.x - 2, p.y - 1), ImVec2(p.x + ts.x + 2, p.y + ts.y + 1), IM_COL32(0xFF, 0xF4, 0xC0, 0xFF));
    dl->AddText(p, kBlack, impl.preedit.c_str());
    (void)max;
}

}  // namespace

void sdl_draw_file_box(SdlHost::Impl& impl, std::uint32_t box, const Rect& client) {
    SdlFileBox& b = impl.file_box;
    if (!b.active || b.box != box || b.answered) return;
    const Rect area = free_area(box, client);
    if (area.width() < 200 || area.height() < 150) return;
    const int pad = 8;
    const float row = ImGui::GetFrameHeight();
    ImGui::SetCursorScreenPos(im(area.left + pad, area.top + pad));
    ImGui::BeginGroup();
    ImGui::PushItemWidth(static_cast<float>(area.width() - 2 * pad));
    const float label_w = 70;
    const float inner_w = static_cast<float>(area.width() - 2 * pad);

    // The folder, with a button up one level.
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(u8s(u8"찾는 위치:"));
    ImGui::SameLine(label_w);
    ImGui::SetNextItemWidth(inner_w - label_w - 50);
    ImGui::InputText("##folder", b.folder.data(), b.folder.size() + 1, ImGuiInputTextFlags_ReadOnly);
    ImGui::SameLine();
    if (ImGui::Button(u8s(u8"위로"), ImVec2(44, 0))) go_to(b, fs::path(b.folder).parent_path());

    // The folder's entries: folders first, then the files of the chosen type.
    // Three rows of fields and the list between them fill the area exactly, so the name
    // row and its button stand a fixed distance above the area's bottom.
    const float spacing = ImGui::GetStyle().ItemSpacing.y;
    const float list_h = static_cast<float>(area.height() - 2 * pad) - row * 3 - spacing * 3;
    ImGui::PushStyleColor(ImGuiCol_ChildBg, ImVec4(1, 1, 1, 1));
    ImGui::BeginChild("##files", ImVec2(inner_w, std::max(60.0f, list_h)), true);
    for (int i = 0; i < static_cast<int>(b.entries.size()); ++i) {
        const SdlFileEntry& e = b.entries[static_cast<std::size_t>(i)];
        const std::string label = (e.is_dir ? std::string(u8s(u8"[폴더] ")) : std::string()) + e.name;
        ImGui::PushID(i);
        if (sdl_selectable(label.c_str(), b.selected == i, ImGuiSelectableFlags_AllowDoubleClick)) {
            b.selected = i;
            if (!e.is_dir) {
                set_name(b, e.name);
                const std::string path = cp949_path(fs::path(b.folder) / e.name);
                impl.host->post_action([box, path] { file_box_select(box, path); });
            }
            if (ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left)) {
                if (e.is_dir) {
                    const fs::path next = fs::path(b.folder) / e.name;
                    ImGui::PopID();
                    go_to(b, next);
                    break;
                }
                accept(impl, b);
            }
        }
        ImGui::PopID();
    }
    ImGui::EndChild();
    ImGui::PopStyleColor();

    // The name and the type, with the two buttons beside them.
    const float button_w = 76;
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(u8s(u8"파일 이름:"));
    ImGui::SameLine(label_w);
    ImGui::SetNextItemWidth(inner_w - label_w - button_w - 8);
    if (ImGui::InputText("##name", b.name, sizeof b.name, ImGuiInputTextFlags_EnterReturnsTrue)) accept(impl, b);
    draw_preedit_near_item(impl);
    ImGui::SameLine();
    if (ImGui::Button(b.save ? u8s(u8"저장") : u8s(u8"열기"), ImVec2(button_w, 0))) accept(impl, b);
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(u8s(u8"파일 형식:"));
    ImGui::SameLine(label_w);
    ImGui::SetNextItemWidth(inner_w - label_w - button_w - 8);
    const std::string current = b.filter >= 0 && b.filter < static_cast<int>(b.filters.size())
                                    ? sdltext_to_utf8(b.filters[static_cast<std::size_t>(b.filter)].first)
                                    : std::string(u8s(u8"모든 파일"));
    if (ImGui::BeginCombo("##type", current.c_str())) {
        for (int i = 0; i < static_cast<int>(b.filters.size()); ++i) {
            const std::string d = sdltext_to_utf8(b.filters[static_cast<std::size_t>(i)].first);
            ImGui::PushID(i);
            if (sdl_selectable(d.c_str(), i == b.filter)) {
                b.filter = i;
                list_folder(b);
            }
            ImGui::PopID();
        }
        ImGui::EndCombo();
    }
    ImGui::SameLine();
    if (ImGui::Button(u8s(u8"취소"), ImVec2(button_w, 0))) {
        b.result = FileBoxResult{};
        b.answered = true;
    }
    if (ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape)) && ImGui::IsWindowFocused(ImGuiFocusedFlags_RootAndChildWindows)) {
        b.result = FileBoxResult{};
        b.answered = true;
    }
    ImGui::PopItemWidth();
    ImGui::EndGroup();
}

bool sdl_file_box_close(SdlHost::Impl& impl, std::uint32_t box) {
    if (!impl.file_box.active || impl.file_box.box != box) return false;
    impl.file_box.result = FileBoxResult{};
    impl.file_box.answered = true;
    return true;
}

namespace {

FileBoxResult run_file_box(const FileBoxRequest& request, bool save, Hwnd box) {
    SdlHost* host = sdl_host();
    if (!host) return {};
    SdlHost::Impl& impl = sdl_impl(*host);
    SdlFileBox& b = impl.file_box;
    b = SdlFileBox{};
    b.active = true;
    b.box = box;
    b.save = save;
    b.request = &request;
    b.filters = file_filter_pairs(request.filter);
    b.filter = std::clamp(request.filter_index - 1, 0, std::max(0, static_cast<int>(b.filters.size()) - 1));
    if (b.filters.empty()) b.filter = -1;
    // The folder: the caller's, else where the last box ended, else the working folder.
    std::string folder = folder_from_stored(request.initial_folder);
    std::string name = sdltext_to_utf8(request.file_name);
    std::replace(name.begin(), name.end(), '\\', '/');
    if (const std::size_t slash = name.find_last_of('/'); slash != std::string::npos) {
        const std::string in = folder_from_stored(sdltext_from_utf8(name.substr(0, slash)));
        if (!in.empty()) folder = in;
        name = name.substr(slash + 1);
    }
    std::error_code ec;
    if (folder.empty()) folder = remembered_folder();
    if (folder.empty() || !fs::is_directory(folder, ec)) folder = fs::current_path(ec).string();
    b.folder = folder;
    set_name(b, name);
    list_folder(b);
    for (std::size_t i = 0; i < b.entries.size(); ++i) {
        if (!b.entries[i].is_dir && b.entries[i].name == name) b.selected = static_cast<int>(i);
    }
    make_room_beside_template(box);
    sdl_run_modal(*host, [&b, box] { return b.answered || !is_window(box); });
    FileBoxResult result = b.answered ? b.result : FileBoxResult{};
    b = SdlFileBox{};
    return result;
}

// ---- the font box ------------------------------------------------------------------

std::vector<std::pair<std::string, std::string>> installed_families() {
    // (shown, face): the Korean name first where the font has one.
    std::vector<std::pair<std::string, std::string>> out;
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* os = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* set = FcFontList(nullptr, pattern, os);
    std::set<std::string> seen;
    if (set) {
        for (int i = 0; i < set->nfont; ++i) {
            FcChar8* first = nullptr;
            if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &first) != FcResultMatch || !first) continue;
            std::string face = reinterpret_cast<const char*>(first);
            if (!seen.insert(face).second) continue;
            std::string shown = face;
            FcChar8* other = nullptr;
            for (int n = 1; FcPatternGetString(set->fonts[i], FC_FAMILY, n, &other) == FcResultMatch; ++n) {
                const std::string alt = reinterpret_cast<const char*>(other);
                if (!alt.empty() && static_cast<unsigned char>(alt[0]) >= 0x80) {
                    shown = alt + " (" + face + ")";
                    break;
                }
            }
            out.emplace_back(shown, face);
        }
        FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(os);
    FcPatternDestroy(pattern);
    std::sort(out.begin(), out.end());
    return out;
}

bool run_font_box(Hwnd owner, LogFont* font, std::uint32_t flags) {
    (void)owner;
    (void)flags;
    SdlHost* host = sdl_host();
    if (!host || !font) return false;
    SdlHost::Impl& impl = sdl_impl(*host);
    SdlFontBox& f = impl.font_box;
    f = SdlFontBox{};
    f.active = true;
    f.families = installed_families();
    for (const auto& family : f.families) sdl_note_text(family.first);
    const std::string face = sdltext_to_utf8(logfont_face(*font));
    for (int i = 0; i < static_cast<int>(f.families.size()); ++i) {
        if (f.families[static_cast<std::size_t>(i)].second == face ||
            f.families[static_cast<std::size_t>(i)].first.find(face) == 0) {
            f.family = i;
        }
    }
    if (f.family < 0 && !f.families.empty()) f.family = 0;
    f.size = font->height != 0 ? std::abs(font->height) : 12;
    f.bold = font->weight >= FW_BOLD;
    f.italic = font->italic != 0;
    sdl_run_modal(*host, [&f] { return f.answered; });
    const bool ok = f.ok && f.family >= 0;
    if (ok) {
        LogFont out;
        out.height = -f.size;
        out.weight = f.bold ? FW_BOLD : FW_NORMAL;
        out.italic = f.italic ? 1 : 0;
        out.charset = HANGUL_CHARSET;
        logfont_set_face(&out, sdltext_from_utf8(f.families[static_cast<std::size_t>(f.family)].second));
        *font = out;
    }
    f = SdlFontBox{};
    return ok;
}

// ---- the colour box ------------------------------------------------------------------

bool run_color_box(Hwnd owner, ColorRef* color, std::array<ColorRef, 16>* custom, std::uint32_t flags) {
    (void)owner;
    (void)flags;
    SdlHost* host = sdl_host();
    if (!host || !color) return false;
    SdlHost::Impl& impl = sdl_impl(*host);
    SdlColorBox& c = impl.color_box;
    c = SdlColorBox{};
    c.active = true;
    c.rgb[0] = static_cast<float>(colorref_r(*color)) / 255.0f;
    c.rgb[1] = static_cast<float>(colorref_g(*color)) / 255.0f;
    c.rgb[2] = static_cast<float>(colorref_b(*color)) / 255.0f;
    if (custom) c.custom = *custom;
    sdl_run_modal(*host, [&c] { return c.answered; });
    const bool ok = c.ok;
    if (ok) {
        *color = rgb(static_cast<int>(c.rgb[0] * 255.0f + 0.5f), static_cast<int>(c.rgb[1] * 255.0f + 0.5f),
                     static_cast<int>(c.rgb[2] * 255.0f + 0.5f));
        if (custom) *custom = c.custom;
    }
    c = SdlColorBox{};
    return ok;
}

ImVec4 colour_vec(ColorRef c) {
    return ImVec4(static_cast<float>(colorref_r(c)) / 255.0f, static_cast<float>(colorref_g(c)) / 255.0f,
                  static_cast<float>(colorref_b(c)) / 255.0f, 1.0f);
}

}  // namespace

void sdl_draw_host_boxes(SdlHost::Impl& impl) {
    SdlFontBox& f = impl.font_box;
    if (f.active && !f.answered) {
        if (!ImGui::IsPopupOpen(u8s(u8"글꼴"))) ImGui::OpenPopup(u8s(u8"글꼴"));
        ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(10, 8));
        ImGui::PushStyleColor(ImGuiCol_PopupBg, ImGui::ColorConvertU32ToFloat4(kFace));
        if (ImGui::BeginPopupModal(u8s(u8"글꼴"), nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
            ImGui::TextUnformatted(u8s(u8"글꼴:"));
            ImGui::PushStyleColor(ImGuiCol_ChildBg, ImVec4(1, 1, 1, 1));
            ImGui::BeginChild("##families", ImVec2(280, 200), true);
            for (int i = 0; i < static_cast<int>(f.families.size()); ++i) {
                ImGui::PushID(i);
                if (sdl_selectable(f.families[static_cast<std::size_t>(i)].first.c_str(), f.family == i)) f.family = i;
                if (ImGui::IsWindowAppearing() && f.family == i) ImGui::SetScrollHereY();
                ImGui::PopID();
            }
            ImGui::EndChild();
            ImGui::SameLine();
            ImGui::BeginChild("##sizes", ImVec2(70, 200), true);
            for (int s : {8, 9, 10, 11, 12, 13, 14, 16, 18, 20, 22, 24, 26, 28, 32, 36, 48, 72}) {
                if (sdl_selectable(std::to_string(s).c_str(), f.size == s)) f.size = s;
            }
            ImGui::EndChild();
            ImGui::PopStyleColor();
            ImGui::SameLine();
            ImGui::BeginGroup();
            ImGui::Checkbox(u8s(u8"굵게"), &f.bold);
            ImGui::Checkbox(u8s(u8"기울임"), &f.italic);
            ImGui::EndGroup();
            ImGui::TextUnformatted(u8s(u8"보기: 가나다라 AaBbYyZz 123"));
            ImGui::Separator();
            if (ImGui::Button(u8s(u8"확인"), ImVec2(80, 0))) {
                f.ok = true;
                f.answered = true;
                ImGui::CloseCurrentPopup();
            }
            ImGui::SameLine();
            if (ImGui::Button(u8s(u8"취소"), ImVec2(80, 0)) || ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape))) {
                f.answered = true;
                ImGui::CloseCurrentPopup();
            }
            ImGui::EndPopup();
        }
        ImGui::PopStyleColor();
        ImGui::PopStyleVar();
    }
    SdlColorBox& c = impl.color_box;
    if (c.active && !c.answered) {
        if (!ImGui::IsPopupOpen(u8s(u8"색"))) ImGui::OpenPopup(u8s(u8"색"));
        ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(10, 8));
        ImGui::PushStyleColor(ImGuiCol_PopupBg, ImGui::ColorConvertU32ToFloat4(kFace));
        if (ImGui::BeginPopupModal(u8s(u8"색"), nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
            // The basic colours, then the person's own, then the picker.
            static constexpr ColorRef kBasic[] = {
                rgb(255, 128, 128), rgb(255, 255, 128), rgb(128, 255, 128), rgb(0, 255, 128),
                rgb(128, 255, 255), rgb(0, 128, 255),   rgb(255, 128, 192), rgb(255, 128, 255),
                rgb(255, 0, 0),     rgb(255, 255, 0),   rgb(128, 255, 0),   rgb(0, 255, 64),
                rgb(0, 255, 255),   rgb(0, 128, 192),   rgb(128, 128, 192), rgb(255, 0, 255),
                rgb(128, 64, 64),   rgb(255, 128, 64),  rgb(0, 255, 0),     rgb(0, 128, 128),
                rgb(0, 64, 128),    rgb(128, 128, 255), rgb(128, 0, 64),    rgb(255, 0, 128),
                rgb(128, 0, 0),     rgb(255, 128, 0),   rgb(0, 128, 0),     rgb(0, 128, 64),
                rgb(0, 0, 255),     rgb(0, 0, 160),     rgb(128, 0, 128),   rgb(128, 0, 255),
                rgb(64, 0, 0),      rgb(128, 64, 0),    rgb(0, 64, 0),      rgb(0, 64, 64),
                rgb(0, 0, 128),     rgb(0, 0, 64),      rgb(64, 0, 64),     rgb(64, 0, 128),
                rgb(0, 0, 0),       rgb(128, 128, 0),   rgb(128, 128, 64),  rgb(128, 128, 128),
                rgb(64, 128, 128),  rgb(192, 192, 192), rgb(64, 0, 64),     rgb(255, 255, 255),
            };
            ImGui::TextUnformatted(u8s(u8"기본 색:"));
            for (int i = 0; i < 48; ++i) {
                ImGui::PushID(i);
                if (i % 8) ImGui::SameLine();
                if (ImGui::ColorButton("##b", colour_vec(kBasic[i]), ImGuiColorEditFlags_NoTooltip, ImVec2(20, 16))) {
                    const ImVec4 v = colour_vec(kBasic[i]);
                    c.rgb[0] = v.x;
                    c.rgb[1] = v.y;
                    c.rgb[2] = v.z;
                }
                ImGui::PopID();
            }
            ImGui::TextUnformatted(u8s(u8"사용자 지정 색:"));
            for (int i = 0; i < 16; ++i) {
                ImGui::PushID(100 + i);
                if (i % 8) ImGui::SameLine();
                if (ImGui::ColorButton("##c", colour_vec(c.custom[static_cast<std::size_t>(i)]), ImGuiColorEditFlags_NoTooltip,
                                       ImVec2(20, 16))) {
                    const ImVec4 v = colour_vec(c.custom[static_cast<std::size_t>(i)]);
                    c.rgb[0] = v.x;
                    c.rgb[1] = v.y;
                    c.rgb[2] = v.z;
                }
                ImGui::PopID();
            }
            ImGui::SetNextItemWidth(220);
            ImGui::ColorPicker3("##pick", c.rgb, ImGuiColorEditFlags_NoSidePreview | ImGuiColorEditFlags_DisplayRGB);
            if (ImGui::Button(u8s(u8"사용자 지정 색에 추가"))) {
                c.custom[static_cast<std::size_t>(c.next_custom)] =
                    rgb(static_cast<int>(c.rgb[0] * 255.0f + 0.5f), static_cast<int>(c.rgb[1] * 255.0f + 0.5f),
                        static_cast<int>(c.rgb[2] * 255.0f + 0.5f));
                c.next_custom = (c.next_custom + 1) % 16;
            }
            ImGui::Separator();
            if (ImGui::Button(u8s(u8"확인"), ImVec2(80, 0))) {
                c.ok = true;
                c.answered = true;
                ImGui::CloseCurrentPopup();
            }
            ImGui::SameLine();
            if (ImGui::Button(u8s(u8"취소"), ImVec2(80, 0)) || ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape))) {
                c.answered = true;
                ImGui::CloseCurrentPopup();
            }
            ImGui::EndPopup();
        }
        ImGui::PopStyleColor();
        ImGui::PopStyleVar();
    }
}

bool sdl_cancel_host_box(SdlHost::Impl& impl) {
    if (impl.font_box.active && !impl.font_box.answered) {
        impl.font_box.answered = true;
        return true;
    }
    if (impl.color_box.active && !impl.color_box.answered) {
        impl.color_box.answered = true;
        return true;
    }
    if (impl.tracked.menu && !impl.tracked.answered) {
        impl.tracked.answered = true;
        return true;
    }
    if (impl.file_box.active && !impl.file_box.answered) {
        impl.file_box.result = FileBoxResult{};
        impl.file_box.answered = true;
        return true;
    }
    return false;
}

void sdl_install_box_hooks() {
    BoxHooks& h = box_hooks();
    h.file_box = &run_file_box;
    h.font = &run_font_box;
    h.color = &run_color_box;
    h.popup = &sdl_track_popup;
}

void sdl_remove_box_hooks() { box_hooks() = BoxHooks{}; }

}  // namespace pf
