// The model's controls drawn and operated through ImGui. Each control is drawn from the
// model's state getters at the rectangle the model gives it; what a person does with it
// becomes the model's action (act_click, act_pick, act_scroll...), queued with
// post_action and delivered after the frame. Typing goes to the focused control as
// character messages (the host's keyboard routing), so an edit types as the model says.
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/cp949.h"
#include "platform/ctl.h"
#include "platform/ddraw.h"
#include "platform/dlg.h"
#include "platform/msg.h"
#include "platform/sdl/sdl_internal.h"
#include "platform/sdl/sdltext.h"
#include "platform/window_target.h"
#include "platform/wnd.h"

namespace pf {
namespace {

// How far below the pointer a tooltip starts: past the pointer's own picture.
constexpr float kTooltipBelowPointer = 22;

constexpr ImU32 kWhite = IM_COL32(0xFF, 0xFF, 0xFF, 0xFF);
constexpr ImU32 kGrayText = IM_COL32(0x80, 0x80, 0x80, 0xFF);
constexpr int kComboClosedHeight = 21;
constexpr int kArrow = 16;

struct Ctl {
    Hwnd h = kNoWindow;
    CtlKind kind = CtlKind::none;
    Rect r;                   // screen pixels
    std::uint32_t style = 0;
    bool enabled = true;
};

ImVec2 tl(const Rect& r) { return im(r.left, r.top); }
ImVec2 br(const Rect& r) { return im(r.right, r.bottom); }
ImVec2 sz(const Rect& r) { return im(std::max(1, r.width()), std::max(1, r.height())); }

// The label without its mnemonic marks: "&&" is one '&', a lone '&' disappears.
std::string label_of(const std::string& cp949) {
    std::string out;
    for (std::size_t i = 0; i < cp949.size(); ++i) {
        if (cp949[i] == '&') {
            if (i + 1 < cp949.size() && cp949[i + 1] == '&') {
                out += '&';
                ++i;
            }
            continue;
        }
        out += cp949[i];
    }
    return sdltext_to_utf8(out);
}

void post(SdlHost::Impl& impl, std::function<void()> f) { impl.host->post_action(std::move(f)); }

// Text in r: left, centred or right, vertically centred for one line or from the top
// when it wraps; grey and etched when disabled.
void draw_text(ImDrawList* dl, const Rect& r, const std::string& utf8, int align, bool enabled, bool vcenter,
               ImU32 colour = kBlack) {
    if (utf8.empty()) return;
    ImFont* font = ImGui::GetFont();
    const float fs = ImGui::GetFontSize();
    const float w = static_cast<float>(std::max(1, r.width()));
    ImVec2 size = font->CalcTextSizeA(fs, FLT_MAX, 0.0f, utf8.c_str());
    const bool wraps = size.x > w && !vcenter;
    if (wraps) size = font->CalcTextSizeA(fs, FLT_MAX, w, utf8.c_str());
    float x = static_cast<float>(r.left);
    if (!wraps && align == 1) x += std::floor((w - size.x) / 2);
    if (!wraps && align == 2) x += w - size.x;
    float y = static_cast<float>(r.top);
    if (vcenter) y += std::floor((static_cast<float>(r.height()) - size.y) / 2);
    dl->PushClipRect(tl(r), br(r), true);
    const float wrap = wraps ? w : 0.0f;
    if (!enabled) {
        dl->AddText(font, fs, ImVec2(x + 1, y + 1), kWhite, utf8.c_str(), nullptr, wrap);
        dl->AddText(font, fs, ImVec2(x, y), kGrayText, utf8.c_str(), nullptr, wrap);
    } else {
        dl->AddText(font, fs, ImVec2(x, y), colour, utf8.c_str(), nullptr, wrap);
    }
    dl->PopClipRect();
}

int text_align(const Ctl& c) {
    if (c.kind == CtlKind::static_text) {
        const std::uint32_t a = c.style & 0x3;
        return a == SS_CENTER ? 1 : a == SS_RIGHT ? 2 : 0;
    }
    return (c.style & BS_LEFT) ? 0 : 1;
}

// ---- buttons ---------------------------------------------------------------------

void draw_push_button(SdlHost::Impl& impl, ImDrawList* dl, const Ctl& c, bool checked_look) {
    ImGui::SetCursorScreenPos(tl(c.r));
    const bool clicked = ImGui::InvisibleButton("##btn", sz(c.r));
    if (getenv("DBG") && ImGui::IsItemHovered()) fprintf(stderr, "hover btn %u active=%d\n", c.h, ImGui::IsItemActive());
    const bool held = (ImGui::IsItemActive() && ImGui::IsItemHovered()) || button_pushed(c.h) || checked_look;
    Rect r = c.r;
    dl->AddRectFilled(tl(r), br(r), kFace);
    const bool is_default = (c.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    if (c.style & BS_FLAT) {
        sdl_frame_rect(dl, r, held ? kDark : kShadow);
    } else {
        if (is_default) {
            sdl_frame_rect(dl, r, kBlack);
            r = Rect{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
        }
        if (held) {
            sdl_frame_rect(dl, r, kShadow);
        } else {
            sdl_draw_edge(dl, tl(r), br(r), false);
        }
    }
    const int o = held ? 1 : 0;
    const int pad = (c.style & BS_LEFT) ? 6 : 3;
    draw_text(dl, Rect{r.left + pad + o, r.top + 2 + o, r.right - 3 + o, r.bottom - 2 + o},
              label_of(get_window_text(c.h)), text_align(c), c.enabled, true);
    if (get_focus() == c.h) {
        const Rect f{r.left + 3, r.top + 3, r.right - 3, r.bottom - 3};
        sdl_frame_rect(dl, f, kShadow);
    }
    if (clicked) post(impl, [h = c.h] { act_click(h); });
}

void draw_check_mark(ImDrawList* dl, ImVec2 box_min, ImU32 colour) {
    const ImVec2 a(box_min.x + 3, box_min.y + 6);
    const ImVec2 b(box_min.x + 5.5f, box_min.y + 9);
    const ImVec2 d(box_min.x + 10, box_min.y + 3.5f);
    dl->AddLine(a, b, colour, 2.0f);
    dl->AddLine(b, d, colour, 2.0f);
}

void draw_check_or_radio(SdlHost::Impl& impl, ImDrawList* dl, const Ctl& c) {
    ImGui::SetCursorScreenPos(tl(c.r));
    const bool clicked = ImGui::InvisibleButton("##chk", sz(c.r));
    const bool held = ImGui::IsItemActive() && ImGui::IsItemHovered();
    const int state = button_check(c.h);
    const float cy = std::floor(static_cast<float>(c.r.top + c.r.bottom) / 2);
    const ImVec2 bmin(static_cast<float>(c.r.left), cy - 6);
    const ImVec2 bmax(bmin.x + 13, bmin.y + 13);
    const ImU32 fill = (!c.enabled || held) ? kFace : kWhite;
    if (c.kind == CtlKind::radio_button) {
        const ImVec2 centre(bmin.x + 6.5f, bmin.y + 6.5f);
        dl->AddCircleFilled(centre, 6.0f, kShadow, 20);
        dl->AddCircleFilled(ImVec2(centre.x + 0.5f, centre.y + 0.5f), 5.5f, kLight, 20);
        dl->AddCircleFilled(centre, 5.0f, fill, 20);
        if (state == BST_CHECKED) dl->AddCircleFilled(centre, 2.5f, c.enabled ? kBlack : kGrayText, 12);
    } else {
        dl->AddRectFilled(bmin, bmax, fill);
        sdl_draw_edge(dl, bmin, bmax, true);
        if (state == BST_CHECKED) draw_check_mark(dl, bmin, c.enabled ? kBlack : kGrayText);
        if (state == BST_INDETERMINATE) draw_check_mark(dl, bmin, kGrayText);
    }
    draw_text(dl, Rect{c.r.left + 17, c.r.top, c.r.right, c.r.bottom}, label_of(get_window_text(c.h)), 0,
              c.enabled, true);
    if (clicked) post(impl, [h = c.h] { act_click(h); });
}

void draw_group_box(ImDrawList* dl, const Ctl& c) {
    const std::string label = label_of(get_window_text(c.h));
    const float fs = ImGui::GetFontSize();
    const float top = static_cast<float>(c.r.top) + std::floor(fs / 2);
    const int t = static_cast<int>(top);
    sdl_frame_rect(dl, Rect{c.r.left + 1, t + 1, c.r.right, c.r.bottom}, kLight);
    sdl_frame_rect(dl, Rect{c.r.left, t, c.r.right - 1, c.r.bottom - 1}, kShadow);
    if (label.empty()) return;
    const ImVec2 ts = ImGui::CalcTextSize(label.c_str());
    const ImVec2 tmin(static_cast<float>(c.r.left + 7), static_cast<float>(c.r.top));
    dl->AddRectFilled(tmin, ImVec2(tmin.x + ts.x + 4, tmin.y + ts.y), kFace);
    draw_text(dl, Rect{c.r.left + 9, c.r.top, c.r.right - 4, c.r.top + static_cast<int>(ts.y) + 1}, label, 0,
              c.enabled, false);
}

// ---- edits -----------------------------------------------------------------------

// The UTF-8 form of the first n CP949 bytes, for measuring where a caret stands.
std::string utf8_prefix(const std::string& cp949, int n) {
    n = std::clamp(n, 0, static_cast<int>(cp949.size()));
    return sdltext_to_utf8(cp949.substr(0, static_cast<std::size_t>(n)));
}

float text_width(const std::string& utf8) { return ImGui::CalcTextSize(utf8.c_str()).x; }

// How far into a CP949 text x pixels reach: the byte of the character boundary nearest x.
int byte_at_x(const std::string& cp949, float x) {
    int p = 0;
    float left = 0;
    const int n = static_cast<int>(cp949.size());
    while (p < n) {
        const int next = p + static_cast<int>(std::max<std::size_t>(1, cp949_char_length(cp949, static_cast<std::size_t>(p))));
        const float right = text_width(utf8_prefix(cp949, next));
        if (x < (left + right) / 2) return p;
        p = std::min(next, n);
        left = right;
    }
    return n;
}

// One line of an edit's text: its bytes from start to end, without its line break.
struct EditTextLine {
    int start = 0;
    int end = 0;
};

std::vector<EditTextLine> lines_of(const std::string& t) {
    std::vector<EditTextLine> lines;
    int start = 0;
    for (;;) {
        const std::size_t nl = t.find('\n', static_cast<std::size_t>(start));
        int end = nl == std::string::npos ? static_cast<int>(t.size()) : static_cast<int>(nl);
        const int next = end + 1;
        if (end > start && t[static_cast<std::size_t>(end - 1)] == '\r') --end;
        lines.push_back({start, end});
        if (nl == std::string::npos) return lines;
        start = next;
    }
}

// Where an edit's text stands in its box as last drawn, to find the byte under the pointer.
struct EditLayout {
    std::string shown;             // CP949, as drawn ('*' for a password)
    std::vector<EditTextLine> lines;
    int first = 0;                 // the first line shown
    float x0 = 0, y0 = 0;          // where the first shown line starts
    float line_h = 0;

    int byte_at(ImVec2 p) const {
        if (lines.empty()) return 0;
        const int row = line_h > 0 ? static_cast<int>(std::floor((p.y - y0) / line_h)) : 0;
        const EditTextLine& l = lines[static_cast<std::size_t>(std::clamp(first + row, 0, static_cast<int>(lines.size()) - 1))];
        const std::string text = shown.substr(static_cast<std::size_t>(l.start), static_cast<std::size_t>(l.end - l.start));
        return l.start + byte_at_x(text, p.x - x0);
    }
};

// The selection's part on a line (bytes, clamped to it) drawn behind it in the selection
// colour, and its text over it in white.
void draw_line_selection(ImDrawList* dl, const std::string& line, ImVec2 at, float h, int from, int to) {
    if (to <= from) return;
    const float a = at.x + text_width(utf8_prefix(line, from));
    const float b = at.x + text_width(utf8_prefix(line, to));
    dl->AddRectFilled(ImVec2(a, at.y), ImVec2(std::max(b, a + 3), at.y + h), kSelection);
    dl->PushClipRect(ImVec2(a, at.y), ImVec2(b, at.y + h), true);
    dl->AddText(at, kWhite, sdltext_to_utf8(line).c_str());
    dl->PopClipRect();
}

EditLayout draw_edit_box(SdlHost::Impl& impl, ImDrawList* dl, const Ctl& c, const Rect& box, Hwnd focus_target) {
    const bool read_only = (c.style & ES_READONLY) != 0;
    const bool focused = get_focus() == focus_target;
    dl->AddRectFilled(tl(box), br(box), (read_only || !c.enabled) ? kFace : kWhite);
    const bool edged = (get_ex_style(c.h) & WS_EX_CLIENTEDGE) || (c.style & WS_BORDER) || c.kind == CtlKind::combo_box;
    if (edged) sdl_draw_edge(dl, tl(box), br(box), true);
    const Rect inner{box.left + 3, box.top + 2, box.right - 3, box.bottom - 2};
    EditLayout lay;
    lay.shown = get_window_text(c.h);
    if (c.style & ES_PASSWORD) lay.shown.assign(lay.shown.size(), '*');
    const std::string& text = lay.shown;
    const bool multiline = c.kind == CtlKind::edit && (c.style & ES_MULTILINE);
    const auto [sel_start, sel_end] = edit_selection(c.h);
    const int caret = std::clamp(edit_caret(c.h), 0, static_cast<int>(text.size()));
    const float fs = ImGui::GetFontSize();
    lay.line_h = multiline ? std::max(fs + 2, 15.0f) : static_cast<float>(inner.height());
    lay.lines = multiline ? lines_of(text) : std::vector<EditTextLine>{{0, static_cast<int>(text.size())}};
    int caret_line = 0;
    while (caret_line + 1 < static_cast<int>(lay.lines.size()) && lay.lines[static_cast<std::size_t>(caret_line + 1)].start <= caret)
        ++caret_line;
    const EditTextLine& cl = lay.lines[static_cast<std::size_t>(caret_line)];
    const std::string caret_text = text.substr(static_cast<std::size_t>(cl.start), static_cast<std::size_t>(cl.end - cl.start));
    float caret_x = text_width(utf8_prefix(caret_text, caret - cl.start));
    const std::string composing = focused ? impl.preedit : std::string();
    const float compose_w = composing.empty() ? 0.0f : text_width(composing);
    // Scroll so that the caret (and a composition) stays inside the box: sideways on one
    // line, by lines on several.
    float scroll = 0.0f;
    const float room = static_cast<float>(inner.width()) - 2;
    if (caret_x + compose_w > room) scroll = caret_x + compose_w - room;
    const int visible = std::max(1, static_cast<int>(static_cast<float>(inner.height()) / lay.line_h));
    lay.first = multiline ? std::max(0, caret_line - visible + 1) : 0;
    lay.x0 = static_cast<float>(inner.left) - scroll;
    lay.y0 = multiline ? static_cast<float>(inner.top) : static_cast<float>(inner.top) + std::floor((lay.line_h - fs) / 2);
    dl->PushClipRect(tl(inner), br(inner), true);
    for (int i = lay.first; i < static_cast<int>(lay.lines.size()) && i < lay.first + visible + 1; ++i) {
        const EditTextLine& l = lay.lines[static_cast<std::size_t>(i)];
        const std::string line = text.substr(static_cast<std::size_t>(l.start), static_cast<std::size_t>(l.end - l.start));
        const ImVec2 at(lay.x0, lay.y0 + static_cast<float>(i - lay.first) * lay.line_h);
        dl->AddText(at, c.enabled ? kBlack : kGrayText, sdltext_to_utf8(line).c_str());
        if (focused) {
            draw_line_selection(dl, line, at, fs + 1, std::max(sel_start, l.start) - l.start, std::min(sel_end, l.end) - l.start);
        }
    }
    const float cy = lay.y0 + static_cast<float>(caret_line - lay.first) * lay.line_h;
    if (!composing.empty()) {
        // The syllable being composed stands at the caret, underlined, until it is committed.
        const float cx = lay.x0 + caret_x;
        dl->AddRectFilled(ImVec2(cx, cy), ImVec2(cx + compose_w, cy + fs + 1), IM_COL32(0xFF, 0xF4, 0xC0, 0xFF));
        dl->AddText(ImVec2(cx, cy), kBlack, composing.c_str());
        dl->AddLine(ImVec2(cx, cy + fs + 1), ImVec2(cx + compose_w, cy + fs + 1), kBlack);
        caret_x += compose_w;
    }
    const bool blink = std::fmod(ImGui::GetTime(), 1.0) < 0.6;
    if (focused && !read_only && blink) {
        const float cx = lay.x0 + caret_x;
        dl->AddLine(ImVec2(cx, cy), ImVec2(cx, cy + fs + 1), kBlack);
    }
    dl->PopClipRect();
    return lay;
}

// The pointer on an edit line: a press puts the caret under it (Shift: extends the
// selection), a drag selects, a double click selects the word; each becomes the model's.
void point_at_edit(SdlHost::Impl& impl, const Rect& box, Hwnd target, const char* id, const EditLayout& lay) {
    ImGui::SetCursorScreenPos(tl(box));
    ImGui::InvisibleButton(id, sz(box));
    const ImVec2 m = ImGui::GetMousePos();
    const int pos = lay.byte_at(m);
    if (ImGui::IsItemActivated()) {
        const bool extend = ImGui::GetIO().KeyShift;
        post(impl, [target, pos, extend] { act_edit_click(target, pos, extend); });
    } else if (ImGui::IsItemActive() && ImGui::IsMouseDragging(ImGuiMouseButton_Left, 2.0f)) {
        post(impl, [target, pos] { act_edit_drag(target, pos); });
    }
    if (ImGui::IsItemActivated() && impl.double_pressed) {
        post(impl, [target, pos] { act_edit_select_word(target, pos); });
    }
    if (ImGui::IsItemHovered()) ImGui::SetMouseCursor(ImGuiMouseCursor_TextInput);
}

void draw_edit(SdlHost::Impl& impl, ImDrawList* dl, const Ctl& c) {
    point_at_edit(impl, c.r, c.h, "##edit", draw_edit_box(impl, dl, c, c.r, c.h));
}

// ---- lists -----------------------------------------------------------------------

// What the pointer did on the lines of a list: the line clicked (pressed and released on
// it) and the line under the pointer, -1 none.
struct ListPointer {
    int clicked = -1;
    int hovered = -1;
};

// The lines of a list or combo list inside box (a child region that scrolls), with the
// lines marked selected (for a drop-down list, the line the keys moved to). When the line
// to follow changes (and when the list appears) the view scrolls to it: to its top line
// (a list's top index), or just enough to show it (the line the keys moved to).
ListPointer draw_list_lines(const Ctl& c, const Rect& box, const char* id, const std::vector<int>& marked, int follow,
                            bool follow_at_top) {
    const std::vector<std::string> items = ctl_items(c.h);
    ImGui::SetCursorScreenPos(tl(box));
    ImGui::PushStyleColor(ImGuiCol_ChildBg, c.enabled ? ImVec4(1, 1, 1, 1) : ImVec4(0.83f, 0.82f, 0.78f, 1));
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 0));
    ImGui::BeginChild(id, sz(box), false, ImGuiWindowFlags_NoSavedSettings);
    ImGuiStorage* st = ImGui::GetStateStorage();
    const ImGuiID kept_id = ImGui::GetID("##kept");
    if (ImGui::IsWindowAppearing() || st->GetInt(kept_id, -2) != follow) {
        // Only when the line changes, so the wheel and the scroll bar scroll freely.
        st->SetInt(kept_id, follow);
        const float y = static_cast<float>(std::max(follow, 0) * kListItemHeight);
        const float h = static_cast<float>(box.height());
        if (follow_at_top || y < ImGui::GetScrollY()) ImGui::SetScrollY(y);
        else if (y + kListItemHeight > ImGui::GetScrollY() + h) ImGui::SetScrollY(y + kListItemHeight - h);
    }
    ImDrawList* dl = ImGui::GetWindowDrawList();
    ListPointer out;
    const float width = ImGui::GetContentRegionAvail().x;
    ImGuiListClipper clipper;
    clipper.Begin(static_cast<int>(items.size()), static_cast<float>(kListItemHeight));
    while (clipper.Step()) {
        for (int i = clipper.DisplayStart; i < clipper.DisplayEnd; ++i) {
            ImGui::PushID(i);
            const ImVec2 p = ImGui::GetCursorScreenPos();
            const bool sel = std::find(marked.begin(), marked.end(), i) != marked.end();
            const bool clicked = ImGui::InvisibleButton("##line", ImVec2(std::max(1.0f, width), static_cast<float>(kListItemHeight)));
            const bool hovered = ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem);
            const ImVec2 q(p.x + width, p.y + kListItemHeight);
            if (sel) dl->AddRectFilled(p, q, c.enabled ? kSelection : kGrayText);
            else if (hovered) dl->AddRectFilled(p, q, IM_COL32(0xE8, 0xEE, 0xF8, 0xFF));
            const std::string utf8 = sdltext_to_utf8(items[static_cast<std::size_t>(i)]);
            dl->AddText(ImVec2(p.x + 2, p.y + std::floor((kListItemHeight - ImGui::GetFontSize()) / 2)),
                        sel ? kWhite : (c.enabled ? kBlack : kGrayText), utf8.c_str());
            if (clicked) out.clicked = i;
            if (hovered) out.hovered = i;
            ImGui::PopID();
        }
    }
    ImGui::EndChild();
    ImGui::PopStyleVar();
    ImGui::PopStyleColor();
    return out;
}

// The lines selected in a list or combo box, as drawn.
std::vector<int> selected_lines(const Ctl& c) {
    const bool multi = c.kind == CtlKind::list_box && (c.style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL));
    if (multi) return list_selected(c.h);
    const int cur = ctl_cur_sel(c.h);
    return cur >= 0 ? std::vector<int>{cur} : std::vector<int>{};
}

// A list that is always shown (a list box, a simple combo's list): a click picks the line,
// a double click is the model's double click.
void draw_shown_list(SdlHost::Impl& impl, const Ctl& c, const Rect& box, const char* id) {
    const ListPointer lp = draw_list_lines(c, box, id, selected_lines(c), list_top_index(c.h), true);
    if (lp.clicked >= 0) {
        post(impl, [h = c.h, i = lp.clicked] {
            if (get_focus() != h) set_focus(h);  // a click gives a list the focus, as on any desktop
            if (is_window(h)) act_pick(h, i);
        });
    }
    if (lp.hovered >= 0 && ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left)) {
        post(impl, [h = c.h, i = lp.hovered] { act_double_click(h, i); });
    }
}

void draw_list_box(SdlHost::Impl& impl, ImDrawList* dl, const Ctl& c) {
    dl->AddRectFilled(tl(c.r), br(c.r), c.enabled ? kWhite : kFace);
    sdl_draw_edge(dl, tl(c.r), br(c.r), true);
    const Rect inner{c.r.left + 2, c.r.top + 2, c.r.right - 2, c.r.bottom - 2};
    draw_shown_list(impl, c, inner, "##list");
}

void draw_arrow(ImDrawList* dl, ImVec2 centre, int dir, ImU32 colour) {
    // dir: 0 up, 1 down, 2 left, 3 right
    const float s = 3.5f;
    ImVec2 a, b, d;
    switch (dir) {
        case 0: a = {centre.x - s, centre.y + s / 2}; b = {centre.x + s + 1, centre.y + s / 2}; d = {centre.x + 0.5f, centre.y - s / 2 - 0.5f}; break;
        case 1: a = {centre.x - s, centre.y - s / 2}; b = {centre.x + s + 1, centre.y - s / 2}; d = {centre.x + 0.5f, centre.y + s / 2 + 0.5f}; break;
        case 2: a = {centre.x + s / 2, centre.y - s}; b = {centre.x + s / 2, centre.y + s + 1}; d = {centre.x - s / 2 - 0.5f, centre.y + 0.5f}; break;
        default: a = {centre.x - s / 2, centre.y - s}; b = {centre.x - s / 2, centre.y + s + 1}; d = {centre.x + s / 2 + 0.5f, centre.y + 0.5f}; break;
    }
    dl->AddTriangleFilled(a, b, d, colour);
}

// A small raised button with an arrow; true on each press (repeats while held).
bool arrow_button(ImDrawList* dl, const char* id, const Rect& r, int dir, bool enabled) {
    ImGui::SetCursorScreenPos(tl(r));
    ImGui::PushButtonRepeat(true);
    const bool pressed = ImGui::InvisibleButton(id, sz(r));
    ImGui::PopButtonRepeat();
    const bool held = ImGui::IsItemActive() && ImGui::IsItemHovered();
    dl->AddRectFilled(tl(r), br(r), kFace);
    if (held) sdl_frame_rect(dl, r, kShadow);
    else sdl_draw_edge(dl, tl(r), br(r), false);
    const float o = held ? 1.0f : 0.0f;
    draw_arrow(dl, ImVec2(std::floor((r.left + r.right) / 2.0f) + o, std::floor((r.top + r.bottom) / 2.0f) + o), dir,
               enabled ? kBlack : kGrayText);
    return pressed && enabled;
}

// A click on a combo box's arrow (or on a drop-down list's box): the combo takes the focus,
// as a click gives it, and its list opens or closes.
void toggle_list(SdlHost::Impl& impl, Hwnd h) {
    post(impl, [h] {
        if (get_focus() != h) set_focus(h);
        if (is_window(h)) act_drop(h, !combo_dropped(h));
    });
}

void draw_combo(SdlHost::Impl& impl, ImDrawList* dl, const Ctl& c) {
    const std::uint32_t type = c.style & CBS_TYPEMASK;
    const int closed_h = type == CBS_SIMPLE ? std::min(c.r.height(), kComboClosedHeight)
                                            : std::min(c.r.height(), kComboClosedHeight);
    const Rect top{c.r.left, c.r.top, c.r.right, c.r.top + closed_h};
    if (type == CBS_SIMPLE) {
        point_at_edit(impl, top, c.h, "##cedit", draw_edit_box(impl, dl, c, top, c.h));
        const Rect list{c.r.left, top.bottom + 1, c.r.right, c.r.bottom};
        if (list.height() > 4) {
            dl->AddRectFilled(tl(list), br(list), kWhite);
            sdl_draw_edge(dl, tl(list), br(list), true);
            draw_shown_list(impl, c, Rect{list.left + 2, list.top + 2, list.right - 2, list.bottom - 2}, "##clist");
        }
        return;
    }
    const Rect arrow{top.right - kArrow - 2, top.top + 2, top.right - 2, top.bottom - 2};
    if (type == CBS_DROPDOWN) {
        point_at_edit(impl, Rect{top.left, top.top, arrow.left, top.bottom}, c.h, "##cedit",
                      draw_edit_box(impl, dl, c, top, c.h));
    } else {
        // A drop-down list: the whole box opens the list; the chosen line shows in it.
        ImGui::SetCursorScreenPos(tl(top));
        if (ImGui::InvisibleButton("##cbox", sz(Rect{top.left, top.top, arrow.left, top.bottom}))) toggle_list(impl, c.h);
        dl->AddRectFilled(tl(top), br(top), c.enabled ? kWhite : kFace);
        sdl_draw_edge(dl, tl(top), br(top), true);
        const int sel = ctl_cur_sel(c.h);
        const bool focused = get_focus() == c.h;
        const Rect txt{top.left + 3, top.top + 3, arrow.left - 1, top.bottom - 3};
        if (focused) dl->AddRectFilled(tl(txt), br(txt), kSelection);
        const std::vector<std::string> items = ctl_items(c.h);
        const std::string shown = sel >= 0 && sel < static_cast<int>(items.size())
                                      ? items[static_cast<std::size_t>(sel)] : get_window_text(c.h);
        draw_text(dl, Rect{txt.left + 1, txt.top, txt.right, txt.bottom}, sdltext_to_utf8(shown), 0, c.enabled, true,
                  focused ? kWhite : kBlack);
    }
    if (arrow_button(dl, "##carrow", arrow, 1, c.enabled)) toggle_list(impl, c.h);
    if (combo_dropped(c.h)) impl.dropped_combos.push_back(c.h);
}

// ---- scroll bars, sliders, up-downs ------------------------------------------------

struct ScrollRequest {
    int code = -1;  // SB_..., -1 none
    int pos = 0;
    bool end = false;  // also SB_ENDSCROLL after it
};

// A scroll bar in r over min..max with page and pos; what the person asked for.
ScrollRequest scroll_bar(ImDrawList* dl, const char* id, const Rect& r, bool vertical, int min, int max, int page,
                         int pos, bool enabled) {
    ScrollRequest req;
    ImGui::PushID(id);
    dl->AddRectFilled(tl(r), br(r), IM_COL32(0xE8, 0xE6, 0xE0, 0xFF));
    const int len = vertical ? r.height() : r.width();
    const int thick = vertical ? r.width() : r.height();
    const int arrow = std::min(thick, len / 2);
    const Rect a1 = vertical ? Rect{r.left, r.top, r.right, r.top + arrow} : Rect{r.left, r.top, r.left + arrow, r.bottom};
    const Rect a2 = vertical ? Rect{r.left, r.bottom - arrow, r.right, r.bottom} : Rect{r.right - arrow, r.top, r.right, r.bottom};
    if (arrow_button(dl, "##a1", a1, vertical ? 0 : 2, enabled)) req = {SB_LINEUP, pos, true};
    if (arrow_button(dl, "##a2", a2, vertical ? 1 : 3, enabled)) req = {SB_LINEDOWN, pos, true};
    const int track = len - 2 * arrow;
    const int range = std::max(0, max - min);
    if (track > 8 && range > 0 && enabled) {
        const int span = range + std::max(page, 1);
        const int thumb = std::clamp(page > 0 ? track * page / span : 16, 8, track);
        const int travel = track - thumb;
        const int top_pos = std::max(range - std::max(page - 1, 0), 1);
        const int at = travel * std::clamp(pos - min, 0, top_pos) / top_pos;
        const int t0 = (vertical ? a1.bottom : a1.right) + at;
        const Rect th = vertical ? Rect{r.left, t0, r.right, t0 + thumb} : Rect{t0, r.top, t0 + thumb, r.bottom};
        // The track: a press above or below the thumb pages.
        const Rect tr = vertical ? Rect{r.left, a1.bottom, r.right, a2.top} : Rect{a1.right, r.top, a2.left, r.bottom};
        ImGui::SetCursorScreenPos(tl(th));
        ImGui::InvisibleButton("##thumb", sz(th));
        ImGuiStorage* st = ImGui::GetStateStorage();
        const ImGuiID grab_id = ImGui::GetID("##grab");
        if (ImGui::IsItemActivated()) st->SetInt(grab_id, vertical ? static_cast<int>(ImGui::GetMousePos().y) - th.top
                                                                   : static_cast<int>(ImGui::GetMousePos().x) - th.left);
        if (ImGui::IsItemActive() && travel > 0) {
            const float m = vertical ? ImGui::GetMousePos().y : ImGui::GetMousePos().x;
            const int want = static_cast<int>(m) - st->GetInt(grab_id) - (vertical ? a1.bottom : a1.right);
            const int p = min + std::clamp(want, 0, travel) * top_pos / travel;
            if (p != pos) req = {SB_THUMBTRACK, p, false};
        }
        if (ImGui::IsItemDeactivated() && travel > 0) {
            const float m = vertical ? ImGui::GetMousePos().y : ImGui::GetMousePos().x;
            const int want = static_cast<int>(m) - st->GetInt(grab_id) - (vertical ? a1.bottom : a1.right);
            req = {SB_THUMBPOSITION, min + std::clamp(want, 0, travel) * top_pos / travel, true};
        }
        const Rect before = vertical ? Rect{tr.left, tr.top, tr.right, th.top} : Rect{tr.left, tr.top, th.left, tr.bottom};
        const Rect after = vertical ? Rect{tr.left, th.bottom, tr.right, tr.bottom} : Rect{th.right, tr.top, tr.right, tr.bottom};
        ImGui::PushButtonRepeat(true);
        if (!before.empty()) {
            ImGui::SetCursorScreenPos(tl(before));
            if (ImGui::InvisibleButton("##pg1", sz(before))) req = {SB_PAGEUP, pos, true};
        }
        if (!after.empty()) {
            ImGui::SetCursorScreenPos(tl(after));
            if (ImGui::InvisibleButton("##pg2", sz(after))) req = {SB_PAGEDOWN, pos, true};
        }
        ImGui::PopButtonRepeat();
        dl->AddRectFilled(tl(th), br(th), kFace);
        sdl_draw_edge(dl, tl(th), br(th), false);
    }
    ImGui::PopID();
    return req;
}

void deliver_scroll(SdlHost::Impl& impl, Hwnd h, const ScrollRequest& req, int bar) {
    if (req.code < 0) return;
    post(impl, [h, req, bar] {
        act_scroll(h, req.code, req.pos, bar);
        if (req.end && is_window(h)) act_scroll(h, SB_ENDSCROLL, req.pos, bar);
    });
}

void draw_scroll_control(SdlHost::Impl& impl, ImDrawList* dl, const Ctl& c) {
    const RangeState rs = ctl_range(c.h);
    const bool vertical = (c.style & SBS_VERT) != 0;
    deliver_scroll(impl, c.h, scroll_bar(dl, "##sb", c.r, vertical, rs.min, rs.max, rs.page, rs.pos, c.enabled), SB_CTL);
}

void draw_slider(SdlHost::Impl& impl, ImDrawList* dl, const Ctl& c) {
    const RangeState rs = ctl_range(c.h);
    const bool vertical = (c.style & TBS_VERT) != 0;
    const int len = vertical ? c.r.height() : c.r.width();
    const int travel = std::max(1, len - 12);
    const int range = std::max(1, rs.max - rs.min);
    const int at = travel * std::clamp(rs.pos - rs.min, 0, range) / range;
    // The channel, then the thumb.
    if (vertical) {
        const float x = std::floor((c.r.left + c.r.right) / 2.0f);
        sdl_draw_edge(dl, ImVec2(x - 2, c.r.top + 4.0f), ImVec2(x + 2, c.r.bottom - 4.0f), true);
    } else {
        const float y = std::floor((c.r.top + c.r.bottom) / 2.0f);
        sdl_draw_edge(dl, ImVec2(c.r.left + 4.0f, y - 2), ImVec2(c.r.right - 4.0f, y + 2), true);
    }
    const Rect th = vertical ? Rect{c.r.left + 2, c.r.top + at, c.r.right - 2, c.r.top + at + 12}
                             : Rect{c.r.left + at, c.r.top + 2, c.r.left + at + 12, c.r.bottom - 2};
    dl->AddRectFilled(tl(th), br(th), kFace);
    sdl_draw_edge(dl, tl(th), br(th), false);
    ImGui::SetCursorScreenPos(tl(c.r));
    ImGui::InvisibleButton("##slider", sz(c.r));
    if (ImGui::IsItemActive() && c.enabled) {
        const float m = vertical ? ImGui::GetMousePos().y - c.r.top : ImGui::GetMousePos().x - c.r.left;
        const int p = rs.min + std::clamp(static_cast<int>(m) - 6, 0, travel) * range / travel;
        if (p != rs.pos) post(impl, [h = c.h, p] { act_slide(h, p); });
    }
}

void draw_up_down(SdlHost::Impl& impl, ImDrawList* dl, const Ctl& c) {
    const bool horizontal = (c.style & UDS_HORZ) != 0;
    const Rect a = horizontal ? Rect{c.r.left, c.r.top, c.r.left + c.r.width() / 2, c.r.bottom}
                              : Rect{c.r.left, c.r.top, c.r.right, c.r.top + c.r.height() / 2};
    const Rect b = horizontal ? Rect{a.right, c.r.top, c.r.right, c.r.bottom}
                              : Rect{c.r.left, a.bottom, c.r.right, c.r.bottom};
    if (arrow_button(dl, "##up", a, horizontal ? 2 : 0, c.enabled)) {
        post(impl, [h = c.h, horizontal] { act_spin(h, horizontal ? -1 : 1); });
    }
    if (arrow_button(dl, "##down", b, horizontal ? 3 : 1, c.enabled)) {
        post(impl, [h = c.h, horizontal] { act_spin(h, horizontal ? 1 : -1); });
    }
}

// ---- bars ------------------------------------------------------------------------

void draw_status_bar(ImDrawList* dl, const Ctl& c) {
    dl->AddRectFilled(tl(c.r), br(c.r), kFace);
    for (const StatusPartInfo& p : status_parts(c.h)) {
        const Rect r{c.r.left + p.rect.left, c.r.top + p.rect.top + 2, c.r.left + p.rect.right - 2, c.r.top + p.rect.bottom};
        if (r.empty()) continue;
        sdl_frame_rect(dl, r, kShadow);
        dl->AddRectFilled(ImVec2(r.left + 1.0f, r.bottom - 1.0f), ImVec2(r.right - 1.0f, static_cast<float>(r.bottom)), kLight);
        draw_text(dl, Rect{r.left + 3, r.top, r.right - 2, r.bottom}, sdltext_to_utf8(p.text), 0, true, true);
    }
}

void draw_toolbar(SdlHost::Impl& impl, ImDrawList* dl, const Ctl& c) {
    dl->AddRectFilled(tl(c.r), br(c.r), kFace);
    dl->AddLine(tl(c.r), ImVec2(static_cast<float>(c.r.right), static_cast<float>(c.r.top)), kLight);
    const int bitmap = toolbar_bitmap(c.h);
    const bool flat = (c.style & TBSTYLE_FLAT) != 0;
    for (const ToolButtonInfo& info : toolbar_buttons(c.h)) {
        const ToolButton& b = info.button;
        if (b.state & TBSTATE_HIDDEN) continue;
        const Rect r{c.r.left + info.rect.left, c.r.top + info.rect.top, c.r.left + info.rect.right, c.r.top + info.rect.bottom};
        if (b.style & TBSTYLE_SEP) {
            const float x = std::floor((r.left + r.right) / 2.0f);
            dl->AddLine(ImVec2(x, r.top + 2.0f), ImVec2(x, r.bottom - 2.0f), kShadow);
            dl->AddLine(ImVec2(x + 1, r.top + 2.0f), ImVec2(x + 1, r.bottom - 2.0f), kLight);
            continue;
        }
        ImGui::PushID(b.command);
        ImGui::SetCursorScreenPos(tl(r));
        const bool enabled = c.enabled && (b.state & TBSTATE_ENABLED);
        const bool clicked = ImGui::InvisibleButton("##tb", sz(r));
        const bool hovered = ImGui::IsItemHovered();
        const bool held = ImGui::IsItemActive() && hovered;
        const bool down = held || (b.state & (TBSTATE_CHECKED | TBSTATE_PRESSED));
        if (b.state & TBSTATE_CHECKED) {
            dl->AddRectFilled(tl(r), br(r), IM_COL32(0xEC, 0xEA, 0xE6, 0xFF));
        }
        if (down) sdl_draw_edge(dl, tl(r), br(r), true);
        else if (!flat || (hovered && enabled)) {
            if (flat) sdl_frame_rect(dl, r, kShadow);
            else sdl_draw_edge(dl, tl(r), br(r), false);
        }
        const int o = down ? 1 : 0;
        sdl_draw_bitmap_image(impl, dl, bitmap, b.image, Rect{r.left + 3 + o, r.top + 3 + o, r.right - 3 + o, r.bottom - 3 + o},
                              enabled);
        const std::uint64_t key = (static_cast<std::uint64_t>(c.h) << 32) | static_cast<std::uint32_t>(b.command);
        if (ImGui::IsItemActivated()) impl.tooltip_pressed = key;
        else if (!hovered && impl.tooltip_pressed == key) impl.tooltip_pressed = 0;
        if (hovered && impl.tooltip_pressed != key) {
            const std::string tip = sdl_cached_tooltip(impl, c.h, b.command);
            if (!tip.empty() && GImGui->HoveredIdTimer > 0.5f) {
                // Below the pointer, so the buttons beside this one stay in sight.
                const ImVec2 m = ImGui::GetMousePos();
                ImGui::SetNextWindowPos(ImVec2(std::floor(m.x), std::floor(m.y) + kTooltipBelowPointer));
                ImGui::SetTooltip("%s", tip.c_str());
            }
        }
        if (clicked && enabled) post(impl, [h = c.h, cmd = b.command] { act_toolbar_click(h, cmd); });
        ImGui::PopID();
    }
}

void draw_picture(SdlHost::Impl& impl, ImDrawList* dl, const Ctl& c) {
    // The caller paints a picture area with surfaces: its pixels are in the window's store
    // already. A picture with a bitmap resource shows the bitmap.
    if (const int bitmap = picture_bitmap(c.h)) sdl_draw_bitmap_image(impl, dl, bitmap, -1, c.r, true);
    if (c.style & WS_BORDER) sdl_frame_rect(dl, c.r, kBlack);
    if (get_ex_style(c.h) & WS_EX_CLIENTEDGE) sdl_draw_edge(dl, tl(c.r), br(c.r), true);
}

void draw_static(SdlHost::Impl& impl, ImDrawList* dl, const Ctl& c) {
    if ((c.style & 0x1F) == SS_BITMAP) {
        draw_picture(impl, dl, c);
        return;
    }
    draw_text(dl, c.r, label_of(get_window_text(c.h)), text_align(c), c.enabled, false);
}

void draw_control(SdlHost::Impl& impl, ImDrawList* dl, const Ctl& c) {
    switch (c.kind) {
        case CtlKind::static_text: draw_static(impl, dl, c); break;
        case CtlKind::push_button: draw_push_button(impl, dl, c, false); break;
        case CtlKind::check_box:
            if (c.style & BS_PUSHLIKE) draw_push_button(impl, dl, c, button_check(c.h) == BST_CHECKED);
            else draw_check_or_radio(impl, dl, c);
            break;
        case CtlKind::radio_button:
            if (c.style & BS_PUSHLIKE) draw_push_button(impl, dl, c, button_check(c.h) == BST_CHECKED);
            else draw_check_or_radio(impl, dl, c);
            break;
        case CtlKind::group_box: draw_group_box(dl, c); break;
        case CtlKind::edit: draw_edit(impl, dl, c); break;
        case CtlKind::list_box: draw_list_box(impl, dl, c); break;
        case CtlKind::combo_box: draw_combo(impl, dl, c); break;
        case CtlKind::scroll_bar: draw_scroll_control(impl, dl, c); break;
        case CtlKind::slider: draw_slider(impl, dl, c); break;
        case CtlKind::picture: draw_picture(impl, dl, c); break;
        case CtlKind::status_bar: draw_status_bar(dl, c); break;
        case CtlKind::toolbar: draw_toolbar(impl, dl, c); break;
        case CtlKind::up_down: draw_up_down(impl, dl, c); break;
        case CtlKind::none: break;
    }
}

// A window's client area in screen pixels.
Rect client_on_screen(Hwnd h) {
    const Point o = client_to_screen(h, Point{0, 0});
    const Rect cr = get_client_rect(h);
    return Rect{o.x, o.y, o.x + cr.width(), o.y + cr.height()};
}

void draw_children_of(SdlHost::Impl& impl, ImDrawList* dl, Hwnd parent, bool parent_enabled) {
    const std::vector<Hwnd> kids = get_children(parent);
    // Children show, and take the pointer, only inside their parent's client area: a tall
    // dialog inside a smaller host is cut at the host's edges, not drawn over what lies
    // beyond them.
    const Rect area = client_on_screen(parent);
    ImGui::PushClipRect(tl(area), br(area), true);
    // Group boxes first: they frame the controls drawn inside them.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Hwnd h : kids) {
            if (!(get_style(h) & WS_VISIBLE)) continue;
            Ctl c;
            c.h = h;
            c.kind = ctl_kind(h);
            if ((c.kind == CtlKind::group_box) != (pass == 0)) continue;
            c.r = get_window_rect(h);
            c.style = get_style(h);
            c.enabled = parent_enabled && is_window_enabled(h);
            ImGui::PushID(static_cast<int>(h));
            ImGui::BeginDisabled(!c.enabled);
            draw_control(impl, dl, c);
            if (c.kind == CtlKind::none) {
                // A window of the program's own class: its pixels are in the store; its own
                // children (a dialog inside a file box, controls on a picture) still show.
                sdl_draw_window_scroll_bars(impl, h, client_on_screen(h));
                draw_children_of(impl, dl, h, c.enabled);
            }
            ImGui::EndDisabled();
            ImGui::PopID();
        }
    }
    ImGui::PopClipRect();
}

}  // namespace

void sdl_draw_children(SdlHost::Impl& impl, std::uint32_t top_level) {
    draw_children_of(impl, ImGui::GetWindowDrawList(), top_level, is_window_enabled(top_level));
}

void sdl_draw_window_scroll_bars(SdlHost::Impl& impl, std::uint32_t hwnd, const Rect& client) {
    ImDrawList* dl = ImGui::GetWindowDrawList();
    const ScrollInfo v = get_scroll_info(hwnd, SB_VERT);
    const ScrollInfo hz = get_scroll_info(hwnd, SB_HORZ);
    const bool enabled = is_window_enabled(hwnd);
    if (v.visible) {
        const Rect r{client.right, client.top, client.right + kScrollBarSize, client.bottom};
        ImGui::PushID(static_cast<int>(hwnd));
        deliver_scroll(impl, hwnd, scroll_bar(dl, "##vs", r, true, v.min, v.max, v.page, v.pos, enabled), SB_VERT);
        ImGui::PopID();
    }
    if (hz.visible) {
        const Rect r{client.left, client.bottom, client.right, client.bottom + kScrollBarSize};
        ImGui::PushID(static_cast<int>(hwnd));
        deliver_scroll(impl, hwnd, scroll_bar(dl, "##hs", r, false, hz.min, hz.max, hz.page, hz.pos, enabled), SB_HORZ);
        ImGui::PopID();
    }
    if (v.visible && hz.visible) {
        dl->AddRectFilled(im(client.right, client.bottom), im(client.right + kScrollBarSize, client.bottom + kScrollBarSize), kFace);
    }
}

void sdl_draw_dropped_combos(SdlHost::Impl& impl) {
    const std::vector<Hwnd> combos = std::move(impl.dropped_combos);
    impl.dropped_combos.clear();
    for (const Hwnd h : combos) {
        if (!is_window(h) || !combo_dropped(h)) continue;
        const Rect r = get_window_rect(h);
        const int lines = std::max(1, static_cast<int>(ctl_items(h).size()));
        const int top = r.top + std::min(r.height(), kComboClosedHeight);
        const int room = std::max(r.bottom - top, kListItemHeight * 3 + 4);
        const int height = std::min(room, lines * kListItemHeight + 4);
        const Rect list{r.left, top, r.right, top + height};
        ImGui::SetNextWindowPos(tl(list));
        ImGui::SetNextWindowSize(sz(list));
        const std::string name = "##drop" + std::to_string(h);
        ImGui::Begin(name.c_str(), nullptr,
                     ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                         ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoBringToFrontOnFocus);
        ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
        ImDrawList* dl = ImGui::GetWindowDrawList();
        dl->AddRectFilled(tl(list), br(list), kWhite);
        sdl_frame_rect(dl, list, kBlack);
        Ctl c;
        c.h = h;
        c.kind = CtlKind::combo_box;
        c.r = r;
        c.style = get_style(h);
        const int hot = combo_hot_line(h);
        const ListPointer lp = draw_list_lines(c, Rect{list.left + 1, list.top + 1, list.right - 1, list.bottom - 1}, "##drop",
                                               hot >= 0 ? std::vector<int>{hot} : std::vector<int>{}, hot, false);
        // The list and the combo's own box are where the pointer works on the list (by
        // place: the line pressed is the active item then, and ImGui counts no window as
        // hovered while an item is active).
        const Rect box{r.left, r.top, r.right, top};
        const ImGuiIO& io = ImGui::GetIO();
        auto on_list = [&](ImVec2 p) {
            const Point q{static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y))};
            return list.contains(q) || box.contains(q);
        };
        // A press anywhere else closes the list without a choice; a release on a line after
        // a press on the list or the box (a click, a slow click, a drag from the box) picks it.
        if (ImGui::IsMouseClicked(ImGuiMouseButton_Left) && !on_list(io.MousePos)) post(impl, [h] { act_drop(h, false); });
        if (ImGui::IsMouseReleased(ImGuiMouseButton_Left) && lp.hovered >= 0 && on_list(io.MouseClickedPos[ImGuiMouseButton_Left]))
            post(impl, [h, i = lp.hovered] {
                if (combo_dropped(h)) act_pick(h, i);
            });
        ImGui::End();
    }
}

bool sdl_model_takes_mouse(std::uint32_t hwnd) {
    // Controls are operated through ImGui; windows of the programs' own classes, picture
    // areas and texts get the mouse messages themselves.
    switch (ctl_kind(hwnd)) {
        case CtlKind::none:
        case CtlKind::picture:
        case CtlKind::static_text:
        case CtlKind::group_box:
            return true;
        default:
            return false;
    }
}

bool sdl_model_wants_double_clicks(std::uint32_t hwnd) { return ctl_kind(hwnd) == CtlKind::none; }

}  // namespace pf
