#include "shell/toolbar.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/ctl.h"
#include "platform/wnd.h"

namespace {

struct Tip {
    int command;
    const char* text;
};

// Tooltips of the main toolbars' commands (the exit command 40201 is on all three).
constexpr std::array<Tip, 39> kMainTips = {{
    {40161, "게임마당 윈도우를 ON/OFF시킵니다."},
    {40162, "맵에디터"},
    {40163, "오브젝트에디터"},
    {40164, "캐릭터에디터"},
    {40165, "캐릭터 동작에디터"},
    {40166, "스크립터 작성"},
    {40167, "스크립터 실행"},
    {40168, "오브젝트 이벤트를 위한 스크립터 작성"},
    {40169, "대화박스 등록"},
    {40170, "대화내용 입력기"},
    {40171, "대화에디터"},
    {40172, "게임상에서의 메뉴에디터"},
    {40201, "에디터를 종료 합니다."},
    {40175, "기본 효과음을 등록합니다."},
    {40176, "캐릭터 능력의 종류를 등록합니다."},
    {40177, "기본 스프라이트를 등록합니다."},
    {40178, "마법 종류를 등록합니다."},
    {40179, "마법 효과 스프라이트를 등록합니다."},
    {40180, "기술 종류를 등록합니다."},
    {40181, "기술 효과 스프라이트를 등록합니다."},
    {40182, "전투 종류를 등록합니다."},
    {40206, "전투 배경을 만듭니다."},
    {40183, "대화얼굴 종류를 등록합니다."},
    {40184, "캐릭터 행동 키워드를 등록합니다."},
    {40185, "게임에 사용할 폰트를 지정합니다."},
    {40186, "게임 시작시에 기본적으로 보유하는 아이템등록!"},
    {40187, "캐릭터 능력치 의 최대값을 등록합니다."},
    {40188, "무기 종류를 등록합니다."},
    {40189, "직업 종류를 등록합니다."},
    {40190, "게임 실행시에 도움말 화일을 등록합니다."},
    {40192, "스프라이트 에디트를 실행시킵니다."},
    {40193, "선택 스프라이트 에디트를 실행시킵니다."},
    {40194, "아이템 에디트를 실행시킵니다."},
    {40195, "에디터 기본 설정을 보여줍니다."},
    {40196, ".BMP를 .16i 화일로 바꿔 줍니다."},
    {40197, ".16i화일을 볼수 있읍니다."},
    {40198, "상점등에 등록할 그룹아이템을 만듭니다."},
    {40199, "도움말"},
    {40200, "에디터 환경을 보여 줍니다."},
}};

constexpr std::array<Tip, 23> kFieldTips = {{
    {40064, "맵 콘트롤"},
    {40065, "캐릭터 콘트롤"},
    {40129, "에디터를 새로 작성합니다"},
    {40130, "에디터를 오브젝트를 제외하고 새로 작성합니다"},
    {40131, "화일 열기"},
    {40132, "저장"},
    {40133, "새이름으로 저장"},
    {40134, "게임마당 종료"},
    {40135, "실행"},
    {40136, "Undo"},
    {40138, "도구박스 On/Off"},
    {40139, "맵(필드)의 기본환경을 작성."},
    {40140, "Quorvane Ver1.2에 대하여..."},
    {40143, "필드 이동"},
    {40144, "계단 만들기"},
    {40145, "맵 스크립터 영역 작성"},
    {40146, "맵 연결"},
    {40147, "맵 전투 작성"},
    {40148, "맵 최적화"},
    {40149, "맵을 검사합니다."},
    {40151, "맵 격자 On/Off"},
    {40152, "맵을 실제 게임에서 사용하는 형태로 출력합니다."},
    {40155, "맵(필드)의 크기변경"},
}};

constexpr std::uint32_t kBarStyle = pf::WS_CHILD | pf::WS_VISIBLE | pf::WS_CLIPSIBLINGS | pf::WS_DLGFRAME |
                                    pf::TBSTYLE_TOOLTIPS | pf::TBSTYLE_WRAPABLE | pf::CCS_TOP;

pf::ToolButton sep() { return pf::ToolButton{0, 0, pf::TBSTATE_ENABLED, pf::TBSTYLE_SEP}; }
pf::ToolButton check(int command, int image) {
    return pf::ToolButton{image, command, pf::TBSTATE_ENABLED, pf::TBSTYLE_CHECK};
}
pf::ToolButton plain(int command, int image) {
    return pf::ToolButton{image, command, pf::TBSTATE_ENABLED, pf::TBSTYLE_BUTTON};
}
pf::ToolButton group(int command, int image) {
    return pf::ToolButton{image, command, pf::TBSTATE_ENABLED, pf::TBSTYLE_CHECKGROUP};
}

std::vector<pf::ToolButton> bar1_buttons() {
    return {sep(),          check(40161, 0), sep(),          check(40162, 1),  check(40163, 2),
            check(40164, 3), check(40165, 4), check(40166, 5), plain(40167, 6),  check(40168, 7),
            check(40169, 8), check(40170, 9), check(40171, 10), check(40172, 11), sep(),
            sep(),           sep(),           plain(40201, 12)};
}

std::vector<pf::ToolButton> bar2_buttons() {
    return {sep(),           check(40175, 0),  check(40176, 1),  check(40177, 2),  check(40178, 3),
            check(40179, 4),  check(40180, 5),  check(40181, 6),  check(40182, 7),  check(40206, 8),
            check(40183, 9),  check(40184, 10), plain(40185, 11), check(40186, 12), check(40187, 13),
            check(40188, 14), check(40189, 15), check(40190, 16), sep(),            sep(),
            sep(),            plain(40201, 17)};
}

std::vector<pf::ToolButton> bar3_buttons() {
    return {sep(),          check(40192, 0), check(40193, 1), check(40194, 2), sep(),
            check(40195, 3), sep(),          plain(40196, 4), plain(40197, 5), check(40198, 6),
            sep(),          plain(40199, 7), sep(),          check(40200, 8), sep(),
            plain(40201, 9)};
}

std::vector<pf::ToolButton> field_buttons() {
    return {sep(),           plain(40129, 0),  plain(40130, 1),  plain(40131, 2),  plain(40132, 3),
            plain(40133, 4),  sep(),            plain(40135, 5),  plain(40136, 6),  sep(),
            check(40138, 7),  sep(),            plain(40140, 8),  plain(40134, 9),  sep(),
            sep(),            sep(),            sep(),            group(40064, 10), group(40065, 11),
            group(40143, 12), group(40144, 13), group(40145, 14), sep(),            sep(),
            sep(),            sep(),            plain(40146, 15), plain(40147, 16), plain(40148, 17),
            plain(40149, 18), sep(),            check(40151, 19), check(40152, 20), sep(),
            plain(40139, 21), plain(40155, 22)};
}

// One toolbar of this module: its window, the procedure the tooltip procedure replaced,
// and its buttons (so it answers tooltips only for its own commands).
struct Bar {
    pf::Hwnd hwnd = pf::kNoWindow;
    pf::WndProc previous = nullptr;
    std::vector<pf::ToolButton> buttons;
};
constexpr int kFieldBar = 0;
std::array<Bar, 4> bars{};  // 0 the field toolbar, 1..3 the main toolbars

constexpr std::array<int, 5> kTools = {40064, 40065, 40143, 40144, 40145};

bool bar_has_command(const Bar& b, int command) {
    return command != 0 && std::any_of(b.buttons.begin(), b.buttons.end(),
                                       [&](const pf::ToolButton& t) { return t.command == command; });
}

template <std::size_t N>
const char* find_tip(const std::array<Tip, N>& tips, int command) {
    for (const Tip& t : tips)
        if (t.command == command) return t.text;
    return nullptr;
}

Bar* bar_of(pf::Hwnd h) {
    for (Bar& b : bars)
        if (b.hwnd && b.hwnd == h) return &b;
    return nullptr;
}

pf::Lresult tooltip_proc(pf::Hwnd h, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp) {
    Bar* b = bar_of(h);
    if (!b) return pf::def_window_proc(h, msg, wp, lp);
    const int index = static_cast<int>(b - bars.data());
    pf::WndProc previous = b->previous;
    const pf::Lresult result = pf::call_window_proc(previous, h, msg, wp, lp);
    if (msg == pf::WM_NOTIFY && lp) {
        auto* req = reinterpret_cast<pf::TooltipRequest*>(lp);
        if (req->hdr.code == pf::TTN_NEEDTEXTA) {
            const char* text = toolbar_tooltip_text(index, static_cast<int>(req->hdr.id_from));
            if (text) {
                std::memset(req->buffer, 0, sizeof req->buffer);
                std::strncpy(req->buffer, text, sizeof req->buffer - 1);
            }
        }
    } else if (msg == pf::WM_DESTROY) {
        // The toolbar goes with its window; forget it so nobody uses a stale handle.
        if (Bar* gone = bar_of(h)) *gone = Bar{};
    }
    return result;
}

void create_bar(int index, pf::Hwnd parent, int bitmap, std::vector<pf::ToolButton> buttons, int image_size) {
    Bar& b = bars[static_cast<std::size_t>(index)];
    b = Bar{};
    const pf::Hwnd h = pf::create_toolbar(parent, kBarStyle, 0, bitmap, buttons, image_size, image_size);
    if (!h) return;
    b.hwnd = h;
    b.buttons = std::move(buttons);
    b.previous = pf::set_window_proc(h, &tooltip_proc);
}

void set_checked(int index, int command, int flag) {
    const pf::Hwnd h = bars[static_cast<std::size_t>(index)].hwnd;
    if (!h) return;
    const std::uint8_t state = flag ? (pf::TBSTATE_ENABLED | pf::TBSTATE_CHECKED) : pf::TBSTATE_ENABLED;
    pf::send_message(h, pf::TB_SETSTATE, static_cast<pf::Wparam>(command), state);
}

int is_checked(int index, int command) {
    const pf::Hwnd h = bars[static_cast<std::size_t>(index)].hwnd;
    if (!h) return 0;
    const pf::Lresult s = pf::send_message(h, pf::TB_GETSTATE, static_cast<pf::Wparam>(command), 0);
    return s >= 0 && (s & pf::TBSTATE_CHECKED) ? 1 : 0;
}

void show_bar(int index, bool show) {
    const pf::Hwnd h = bars[static_cast<std::size_t>(index)].hwnd;
    if (h) pf::show_window(h, show ? pf::SW_SHOW : pf::SW_HIDE);
}

}  // namespace

const char* toolbar_tooltip_text(int bar, int command) {
    if (bar < 0 || bar > 3) return nullptr;
    const Bar& b = bars[static_cast<std::size_t>(bar)];
    if (!bar_has_command(b, command)) return nullptr;
    return bar == kFieldBar ? find_tip(kFieldTips, command) : find_tip(kMainTips, command);
}

void toolbar_create_bar1(pf::Hwnd main_window) { create_bar(1, main_window, kBar1Bitmap, bar1_buttons(), 20); }
void toolbar_create_bar2(pf::Hwnd main_window) { create_bar(2, main_window, kBar2Bitmap, bar2_buttons(), 20); }
void toolbar_create_bar3(pf::Hwnd main_window) { create_bar(3, main_window, kBar3Bitmap, bar3_buttons(), 20); }
pf::Hwnd toolbar_get_bar1() { return bars[1].hwnd; }
pf::Hwnd toolbar_get_bar2() { return bars[2].hwnd; }
pf::Hwnd toolbar_get_bar3() { return bars[3].hwnd; }
void toolbar_check_bar1(int flag, int command) { set_checked(1, command, flag); }
void toolbar_check_bar2(int flag, int command) { set_checked(2, command, flag); }
void toolbar_check_bar3(int flag, int command) { set_checked(3, command, flag); }

void toolbar_hide_bars() {
    for (int i = 1; i <= 3; ++i) show_bar(i, false);
}
void toolbar_show_bar1() { show_bar(1, true); }
void toolbar_show_bar2() { show_bar(2, true); }
void toolbar_show_bar3() { show_bar(3, true); }

void toolbar_create_field(pf::Hwnd field_window) {
    create_bar(kFieldBar, field_window, kFieldBarBitmap, field_buttons(), 16);
    if (!bars[kFieldBar].hwnd) return;
    toolbar_check_toolbox(1);
    toolbar_check_grid(1);
    toolbar_select_tool(kCmdToolMap);
}

pf::Hwnd toolbar_get_field() {
    Bar& b = bars[kFieldBar];
    if (b.hwnd && !pf::is_window(b.hwnd)) b = Bar{};
    return b.hwnd;
}
void toolbar_hide_field() { show_bar(kFieldBar, false); }
void toolbar_show_field() { show_bar(kFieldBar, true); }

void toolbar_fit_field(pf::Hwnd field_window) {
    const pf::Hwnd h = toolbar_get_field();
    if (!h) return;
    const pf::Rect own = pf::get_window_rect(h);
    pf::move_window(h, 0, 0, pf::get_client_rect(field_window).width(), own.height(), true);
}

void toolbar_check_toolbox(int flag) { set_checked(kFieldBar, kCmdToolbox, flag); }
void toolbar_check_grid(int flag) { set_checked(kFieldBar, kCmdGrid, flag); }
void toolbar_check_gameview(int flag) { set_checked(kFieldBar, kCmdGameView, flag); }
void toolbar_check_field(int command, int flag) { set_checked(kFieldBar, command, flag); }
int toolbar_is_grid() { return is_checked(kFieldBar, kCmdGrid); }
int toolbar_is_gameview() { return is_checked(kFieldBar, kCmdGameView); }
int toolbar_is_checked(int command) { return is_checked(kFieldBar, command); }

void toolbar_select_tool(int command) {
    for (int t : kTools) set_checked(kFieldBar, t, 0);
    if (std::find(kTools.begin(), kTools.end(), command) != kTools.end()) set_checked(kFieldBar, command, 1);
}
