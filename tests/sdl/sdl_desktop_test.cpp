// The sdl host on a desktop: native windows at the model's rectangles, the desktop's moves,
// sizes, focus and close boxes coming back to the model, menus operated by keys and hover,
// readable selected rows, and the beep reaching the mixer. On SDL's offscreen video driver.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "gameui/textin.h"
#include "platform/clock.h"
#include "platform/commdlg.h"
#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/dsound.h"
#include "platform/menu.h"
#include "platform/restpl.h"
#include "platform/sdl/sdl_host.h"
#include "platform/wnd.h"
#include "tests/sdl/sdl_events.h"
#include "tests/sdl/sdl_offscreen.h"
#include "tests/testkit/testkit.h"

namespace {

std::vector<int> g_commands;
int g_closes = 0;
int g_presses = 0;

pf::Lresult window_proc(pf::Hwnd h, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp) {
    if (msg == pf::WM_COMMAND) g_commands.push_back(pf::loword(wp));
    if (msg == pf::WM_CLOSE) ++g_closes;
    if (msg == pf::WM_LBUTTONDOWN || msg == pf::WM_RBUTTONDOWN) ++g_presses;
    return pf::def_window_proc(h, msg, wp, lp);
}

constexpr int kOpen = 501, kQuit = 502, kCut = 601, kPaste = 602;

class SdlDesktopTest : public testkit::HostTest {
protected:
    void start(bool audio = false) {
        g_commands.clear();
        g_closes = 0;
        std::string error;
        host_ = sdltest::offscreen_host(900, 600, &error, audio);
        ASSERT_NE(host_, nullptr) << error;
        host_->keep_frames(true);
        if (!pf::class_exists("deskwin")) pf::register_class(pf::WndClass{"deskwin", &window_proc, 0, 0});
        win_ = pf::create_window(0, "deskwin", "데스크톱 창", pf::WS_OVERLAPPEDWINDOW | pf::WS_VISIBLE,
                                 pf::Rect{40, 40, 500, 400}, pf::kNoWindow);
        const pf::Hmenu bar = pf::create_menu();
        const pf::Hmenu file = pf::create_menu();
        pf::append_menu(file, pf::MF_STRING, kOpen, "열기(&O)...");
        pf::append_menu(file, pf::MF_STRING, kQuit, "끝내기(&X)");
        const pf::Hmenu edit = pf::create_menu();
        pf::append_menu(edit, pf::MF_STRING, kCut, "잘라내기");
        pf::append_menu(edit, pf::MF_STRING | pf::MF_GRAYED, kPaste, "붙여넣기");
        pf::append_menu(bar, pf::MF_POPUP, file, "파일(&F)");
        pf::append_menu(bar, pf::MF_POPUP, edit, "편집(&E)");
        pf::set_menu(win_, bar);
    }
    void TearDown() override {
        pf::res_clear();
        pf::host_install_headless();
        HostTest::TearDown();
    }
    void run_frames(int n) {
        for (int i = 0; i < n; ++i) {
            host_->draw_next_frame();
            host_->pump();
            pf::Msg m;
            while (pf::peek_message(&m, pf::PM_REMOVE)) pf::dispatch_message(m);
        }
    }
    void push_now(SDL_Event e) {
        SDL_PushEvent(&e);
        run_frames(2);
    }
    void move_to(pf::Point p) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = host_->sdl_window_id();
        e.motion.x = p.x;
        e.motion.y = p.y;
        push_now(e);
    }
    void click(pf::Point p) {
        move_to(p);
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.windowID = host_->sdl_window_id();
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = SDL_PRESSED;
        e.button.clicks = 1;
        e.button.x = p.x;
        e.button.y = p.y;
        push_now(e);
        e.type = SDL_MOUSEBUTTONUP;
        e.button.state = SDL_RELEASED;
        push_now(e);
    }
    static SDL_Event key_event(Uint32 type, SDL_Scancode code, SDL_Keycode sym) { return sdltest::key_event(type, code, sym); }
    void press_escape() {
        push_now(key_event(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE));
        push_now(key_event(SDL_KEYUP, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE));
    }
    // The n-th title of the menu bar (0: "파일", 1: "편집"), where the host draws it.
    pf::Point title(int n) const {
        const pf::Rect w = pf::get_window_rect(win_);
        return {w.left + 20 + n * 45, w.top + 4 + pf::kCaptionHeight + pf::kMenuBarHeight / 2};
    }
    // The n-th line of a menu that dropped from the title at t.
    pf::Point menu_line(pf::Point t, int n) const {
        const int line = host_->menu_line_height();
        return {t.x + 10, t.y + pf::kMenuBarHeight / 2 + 3 + n * line + line / 2};
    }
    void shot(const std::string& name) {
        if (const char* dir = std::getenv("QV_SHOTS")) host_->save_screenshot(std::string(dir) + "/" + name);
    }
    pf::SdlHost* host_ = nullptr;
    pf::Hwnd win_ = pf::kNoWindow;
};

TEST_F(SdlDesktopTest, each_top_level_window_is_a_native_window_at_its_rectangle) {
    start();
    const pf::Hwnd second = pf::create_window(0, "deskwin", "둘째", pf::WS_OVERLAPPEDWINDOW | pf::WS_VISIBLE,
                                              pf::Rect{520, 60, 820, 300}, pf::kNoWindow);
    run_frames(2);
    EXPECT_EQ(host_->native_rect(win_), pf::get_window_rect(win_));
    EXPECT_EQ(host_->native_rect(second), pf::get_window_rect(second));
    EXPECT_NE(host_->native_window_id(win_), host_->native_window_id(second));
    // The model moves and sizes a window: its native window follows.
    pf::move_window(second, 500, 100, 320, 260);
    run_frames(1);
    EXPECT_EQ(host_->native_rect(second), (pf::Rect{500, 100, 820, 360}));
    // A hidden or destroyed window leaves the desktop.
    pf::show_window(second, pf::SW_HIDE);
    run_frames(1);
    EXPECT_EQ(host_->native_window_id(second), 0u);
    pf::destroy_window(second);
    run_frames(1);
    EXPECT_NE(host_->native_window_id(win_), 0u);
}

// What the window manager did to a native window, as SDL reports it, and what the model
// then shows.
struct DesktopCase {
    const char* name;
    Uint8 event;
    int data1;
    int data2;
    std::function<void(pf::Hwnd main, pf::Hwnd other)> check;
};

TEST_F(SdlDesktopTest, the_desktops_moves_sizes_focus_and_close_reach_the_model) {
    const DesktopCase cases[] = {
        {"moved by its caption", SDL_WINDOWEVENT_MOVED, 100, 120,
         [](pf::Hwnd, pf::Hwnd o) { EXPECT_EQ(pf::get_window_rect(o), (pf::Rect{100, 120, 400, 360})); }},
        {"sized by its frame", SDL_WINDOWEVENT_SIZE_CHANGED, 350, 200,
         [](pf::Hwnd, pf::Hwnd o) { EXPECT_EQ(pf::get_window_rect(o), (pf::Rect{520, 60, 870, 260})); }},
        {"focused", SDL_WINDOWEVENT_FOCUS_GAINED, 0, 0,
         [](pf::Hwnd, pf::Hwnd o) { EXPECT_EQ(pf::get_active_window(), o); }},
        {"minimised", SDL_WINDOWEVENT_MINIMIZED, 0, 0, [](pf::Hwnd, pf::Hwnd o) { EXPECT_TRUE(pf::is_iconic(o)); }},
        {"closed", SDL_WINDOWEVENT_CLOSE, 0, 0,
         [](pf::Hwnd, pf::Hwnd o) {
             EXPECT_EQ(g_closes, 1);
             EXPECT_FALSE(pf::is_window(o));
         }},
    };
    for (const DesktopCase& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        const pf::Hwnd other = pf::create_window(0, "deskwin", "둘째", pf::WS_OVERLAPPEDWINDOW | pf::WS_VISIBLE,
                                                 pf::Rect{520, 60, 820, 300}, pf::kNoWindow);
        pf::set_active_window(win_);
        run_frames(2);
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = host_->native_window_id(other);
        e.window.event = c.event;
        e.window.data1 = c.data1;
        e.window.data2 = c.data2;
        push_now(e);
        c.check(win_, other);
        for (const pf::Hwnd h : {win_, other}) {
            if (pf::is_window(h)) pf::destroy_window(h);
        }
        pf::host_install_headless();
    }
}

// A window that answers its size messages as the field editor does: a restore or
// minimise request it hears is carried out on itself, and every size refreshes its scroll
// bar and its status bar.
pf::Lresult sizing_proc(pf::Hwnd h, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp) {
    if (msg == pf::WM_SIZE) {
        for (const pf::Hwnd c : pf::get_children(h)) pf::send_message(c, pf::WM_SIZE, 0, 0);
        pf::show_scroll_bar(h, pf::SB_HORZ, true);
        if (wp == pf::SIZE_RESTORED && pf::is_iconic(h)) pf::show_window(h, pf::SW_RESTORE);
        if (wp == pf::SIZE_MINIMIZED && !pf::is_iconic(h)) pf::show_window(h, pf::SW_MINIMIZE);
        return 0;
    }
    return pf::def_window_proc(h, msg, wp, lp);
}

TEST_F(SdlDesktopTest, minimise_by_the_caption_button_or_the_desktop_and_restore_keep_the_window) {
    start();
    if (!pf::class_exists("sizewin")) pf::register_class(pf::WndClass{"sizewin", &sizing_proc, 0, 0});
    const pf::Hwnd w = pf::create_window(0, "sizewin", "마당", pf::WS_OVERLAPPEDWINDOW | pf::WS_HSCROLL | pf::WS_VISIBLE,
                                         pf::Rect{100, 80, 500, 380}, pf::kNoWindow);
    pf::create_status_bar(w, pf::WS_CHILD | pf::WS_VISIBLE | pf::CCS_BOTTOM, "", 7);
    run_frames(2);
    const pf::Rect r = pf::get_window_rect(w);
    const pf::Point minimise_button{r.right - 4 - 24, r.top + 4 + 9};
    SDL_Event restored{};
    restored.type = SDL_WINDOWEVENT;
    restored.window.windowID = host_->native_window_id(w);
    restored.window.event = SDL_WINDOWEVENT_RESTORED;
    SDL_Event minimised = restored;
    minimised.window.event = SDL_WINDOWEVENT_MINIMIZED;
    for (const char* route : {"caption button", "desktop"}) {
        SCOPED_TRACE(route);
        if (route[0] == 'c')
            click(minimise_button);
        else
            push_now(minimised);
        run_frames(2);
        ASSERT_TRUE(pf::is_window(w));
        EXPECT_TRUE(pf::is_iconic(w));
        EXPECT_TRUE(host_->native_minimised(w));
        // The window manager restores it: the model follows a frame later, and the host
        // never minimises it again meanwhile.
        SDL_PushEvent(&restored);
        for (int frame = 0; frame < 3; ++frame) {
            run_frames(1);
            EXPECT_FALSE(host_->native_minimised(w)) << frame;
        }
        ASSERT_TRUE(pf::is_window(w));
        EXPECT_FALSE(pf::is_iconic(w));
        EXPECT_FALSE(host_->native_minimised(w));
        EXPECT_EQ(pf::get_window_rect(w), r);
    }
    pf::destroy_window(w);
}

// The desktop moves the focus to a window while the model's active window is another: the
// model follows it, and the host does not raise its older choice meanwhile (the two would
// trade the focus for ever). A window the program itself activates is raised once.
TEST_F(SdlDesktopTest, the_desktops_focus_is_followed_without_a_tug_of_war) {
    start();
    const pf::Hwnd other = pf::create_window(0, "deskwin", "둘째", pf::WS_OVERLAPPEDWINDOW | pf::WS_VISIBLE,
                                             pf::Rect{520, 60, 820, 300}, pf::kNoWindow);
    pf::set_active_window(win_);
    run_frames(2);
    const int raised = host_->raise_requests();
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    for (int round = 0; round < 3; ++round) {
        e.window.windowID = host_->native_window_id(round % 2 ? win_ : other);
        SDL_PushEvent(&e);
        run_frames(2);
        EXPECT_EQ(pf::get_active_window(), round % 2 ? win_ : other) << round;
    }
    EXPECT_EQ(host_->raise_requests(), raised);
    pf::set_active_window(win_);
    run_frames(2);
    EXPECT_EQ(host_->raise_requests(), raised + 1);
    pf::destroy_window(other);
}

// The first click after a window over another went away (a file box closed), or after the
// pointer moved into another window, with no frame drawn in between: it reaches the window
// now under the pointer.
TEST_F(SdlDesktopTest, the_first_click_after_the_windows_or_the_pointer_moved_reaches_its_window) {
    start();
    const pf::Rect r = pf::get_window_rect(win_);
    const pf::Point inside{r.left + 200, r.bottom - 60};
    auto press_and_release = [this](pf::Point p, Uint8 button, bool with_motion) {
        SDL_Event e{};
        if (with_motion) {
            e.type = SDL_MOUSEMOTION;
            e.motion.windowID = host_->sdl_window_id();
            e.motion.x = p.x;
            e.motion.y = p.y;
            SDL_PushEvent(&e);
        }
        e = SDL_Event{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.windowID = host_->sdl_window_id();
        e.button.button = button;
        e.button.state = SDL_PRESSED;
        e.button.clicks = 1;
        e.button.x = p.x;
        e.button.y = p.y;
        SDL_PushEvent(&e);
        e.type = SDL_MOUSEBUTTONUP;
        e.button.state = SDL_RELEASED;
        SDL_PushEvent(&e);
    };
    for (const Uint8 button : {Uint8{SDL_BUTTON_LEFT}, Uint8{SDL_BUTTON_RIGHT}}) {
        SCOPED_TRACE(button);
        // A box over the window, with the pointer resting on it; it goes, and the click follows.
        const pf::Hwnd box = pf::create_window(0, "deskwin", "상자", pf::WS_POPUP | pf::WS_CAPTION | pf::WS_VISIBLE,
                                               pf::Rect{r.left + 100, r.top + 100, r.right - 40, r.bottom - 20},
                                               pf::kNoWindow);
        move_to(inside);
        run_frames(2);
        g_presses = 0;
        pf::destroy_window(box);
        press_and_release(inside, button, false);
        run_frames(3);
        EXPECT_EQ(g_presses, 1) << "after the box went";
        // The pointer moves in from outside and clicks in the same moment.
        move_to({r.right + 50, r.bottom + 50});
        run_frames(2);
        g_presses = 0;
        press_and_release({inside.x - 20, inside.y}, button, true);
        run_frames(3);
        EXPECT_EQ(g_presses, 1) << "after the pointer moved in";
    }
}

TEST_F(SdlDesktopTest, moving_to_another_title_switches_the_open_menu) {
    start();
    run_frames(2);
    click(title(0));
    move_to(title(1));
    run_frames(2);
    EXPECT_EQ(host_->floating_count(), 1);  // the one open menu has a window of its own
    shot("menu_hover.png");
    click(menu_line(title(1), 0));
    EXPECT_EQ(g_commands, (std::vector<int>{kCut}));
}

TEST_F(SdlDesktopTest, esc_closes_an_open_menu_without_a_command) {
    start();
    run_frames(2);
    click(title(0));
    EXPECT_EQ(host_->floating_count(), 1);
    press_escape();
    EXPECT_EQ(host_->floating_count(), 0);
    click(menu_line(title(0), 1));  // where "끝내기" was
    EXPECT_TRUE(g_commands.empty());
}

// The test-play keys are key releases in the game window, as a person types them.
TEST_F(SdlDesktopTest, v_and_t_released_in_the_game_window_toggle_the_debug_view_and_the_timing) {
    start();
    if (!pf::class_exists("gamewin")) pf::register_class(pf::WndClass{"gamewin", &textin_wndproc, 0, 0});
    const pf::Hwnd game = pf::create_window(0, "gamewin", "게임", pf::WS_POPUP | pf::WS_VISIBLE,
                                            pf::Rect{60, 60, 700, 540}, pf::kNoWindow);
    pf::set_focus(game);
    run_frames(2);
    struct Key {
        SDL_Scancode code;
        SDL_Keycode sym;
        int (*flag)();
    };
    for (const Key k : {Key{SDL_SCANCODE_V, SDLK_v, textin_view_flag}, Key{SDL_SCANCODE_T, SDLK_t, textin_timing_flag}}) {
        const int before = k.flag();
        push_now(key_event(SDL_KEYDOWN, k.code, k.sym));
        EXPECT_EQ(k.flag(), before) << k.sym;  // the press alone changes nothing
        push_now(key_event(SDL_KEYUP, k.code, k.sym));
        EXPECT_EQ(k.flag(), before ? 0 : 1) << k.sym;
        push_now(key_event(SDL_KEYDOWN, k.code, k.sym));
        push_now(key_event(SDL_KEYUP, k.code, k.sym));
        EXPECT_EQ(k.flag(), before) << k.sym;
    }
    pf::destroy_window(game);
}

// The darkest and the lightest pixel of a line of a kept frame between x0 and x1, as the
// sums of their channels.
std::pair<int, int> darkest_and_lightest(const pf::SdlHost& host, int y, int x0, int x1) {
    int dark = 3 * 255;
    int light = 0;
    for (int x = x0; x < x1; ++x) {
        const pf::ColorRef c = host.frame_pixel(x, y);
        const int sum = pf::colorref_r(c) + pf::colorref_g(c) + pf::colorref_b(c);
        dark = std::min(dark, sum);
        light = std::max(light, sum);
    }
    return {dark, light};
}

TEST_F(SdlDesktopTest, grayed_menu_item_is_drawn_gray_and_gives_no_command) {
    start();
    run_frames(2);
    click(title(1));
    shot("menu_grayed.png");
    const int line = host_->menu_line_height();
    const pf::Point enabled = menu_line(title(1), 0);
    const pf::Point grayed = menu_line(title(1), 1);
    int enabled_dark = 3 * 255;
    int grayed_dark = 3 * 255;
    for (int dy = -line / 2; dy < line / 2; ++dy) {
        enabled_dark = std::min(enabled_dark, darkest_and_lightest(*host_, enabled.y + dy, enabled.x - 4, enabled.x + 60).first);
        grayed_dark = std::min(grayed_dark, darkest_and_lightest(*host_, grayed.y + dy, grayed.x - 4, grayed.x + 60).first);
    }
    EXPECT_LT(enabled_dark, 60);   // black text
    EXPECT_GT(grayed_dark, 250);   // grey text, nothing near black
    click(grayed);
    EXPECT_TRUE(g_commands.empty());
}

// Every line of the frame that holds a run of the selection colour (a selected row) holds
// only colours lighter than it beside it: the row's text is light.
void expect_selected_rows_readable(const pf::SdlHost& host, pf::Rect area) {
    const pf::ColorRef selection = pf::rgb(0x0A, 0x24, 0x6A);
    int rows = 0;
    int text_rows = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        int first = -1;
        int last = -1;
        for (int x = area.left; x < area.right; ++x) {
            if (host.frame_pixel(x, y) != selection) continue;
            if (first < 0) first = x;
            last = x;
        }
        if (first < 0 || last - first < 40) continue;
        ++rows;
        const auto [dark, light] = darkest_and_lightest(host, y, first, last + 1);
        EXPECT_GE(dark, 0x0A + 0x24 + 0x6A) << "dark text on the selection at line " << y;
        if (light > 600) ++text_rows;
    }
    EXPECT_GT(rows, 5);
    EXPECT_GT(text_rows, 2);
}

constexpr const char* kListTemplate = R"(
dialog 9200 "목록"
  units pixels
  size 300 200
  pos 560 40
  control listbox 1003 10 10 200 150 "" clientedge notify vscroll
end
)";

std::intptr_t list_proc(pf::Hwnd dlg, std::uint32_t msg, pf::Wparam, pf::Lparam) {
    if (msg != pf::WM_INITDIALOG) return 0;
    for (const char* s : {"검(劍)", "도(刀)", "창(槍)"}) {
        pf::send_dlg_item_message(dlg, 1003, pf::LB_ADDSTRING, 0, reinterpret_cast<pf::Lparam>(s));
    }
    pf::send_dlg_item_message(dlg, 1003, pf::LB_SETCURSEL, 1, 0);
    return 1;
}

TEST_F(SdlDesktopTest, selected_rows_are_light_on_the_selection_colour) {
    start();
    // A list box of the model.
    std::string error;
    ASSERT_TRUE(pf::res_load_text(kListTemplate, "test", &error)) << error;
    const pf::Hwnd dlg = pf::create_dialog(9200, pf::kNoWindow, list_proc);
    ASSERT_NE(dlg, pf::kNoWindow);
    run_frames(2);
    {
        SCOPED_TRACE("list box");
        expect_selected_rows_readable(*host_, pf::get_window_rect(dlg));
    }
    pf::destroy_window(dlg);
    // The host's file box, with the file it was given selected.
    testkit::TempFolder folder;
    folder.write("a.bmp", "x");
    folder.write("b.bmp", "y");
    pf::FileBoxRequest r;
    r.owner = win_;
    r.title = "그림 열기";
    r.filter = "그림 (*.bmp)\0*.bmp\0\0";
    r.initial_folder = folder.path().string();
    r.file_name = "b.bmp";
    for (int i = 0; i < 2; ++i) host_->queue_frame_step([] {});
    host_->queue_frame_step([this] {
        shot("filebox_selection.png");
        SCOPED_TRACE("file box");
        expect_selected_rows_readable(*host_, pf::Rect{0, 0, 900, 600});
    });
    host_->queue_frame_step([] {
        SDL_Event e = key_event(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
        SDL_PushEvent(&e);
    });
    EXPECT_FALSE(pf::open_file_box(r).ok);
    // The host's font box, with the caller's face selected.
    for (int i = 0; i < 2; ++i) host_->queue_frame_step([] {});
    host_->queue_frame_step([this] {
        shot("fontbox_selection.png");
        SCOPED_TRACE("font box");
        expect_selected_rows_readable(*host_, pf::Rect{0, 0, 900, 600});
    });
    host_->queue_frame_step([] {
        SDL_Event e = key_event(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
        SDL_PushEvent(&e);
    });
    pf::LogFont font;
    pf::logfont_set_face(&font, "NanumGothic");
    font.height = -12;
    EXPECT_FALSE(pf::choose_font(win_, &font, 0));
}

// The loudest sample the mixer played while the host ran for a while (real time, bounded).
int loudest_played(pf::SdlHost& host) {
    int loudest = 0;
    const std::uint64_t until = pf::clock_now_ms() + 3000;
    while (pf::clock_now_ms() < until && loudest < 1000) {
        host.pump();
        SDL_Delay(10);
        for (const std::int16_t s : pf::snd_capture_peek()) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
    }
    return loudest;
}

TEST_F(SdlDesktopTest, beep_plays_a_tone_through_the_mixer) {
    start(true);
    pf::snd_capture_begin(5);
    pf::message_beep(0xFFFFFFFFu);
    EXPECT_GE(loudest_played(*host_), 1000);
    pf::snd_capture_end();
}

TEST_F(SdlDesktopTest, beep_without_a_sound_card_is_silent_and_recorded) {
    start(false);
    pf::snd_capture_begin(5);
    pf::message_beep(0xFFFFFFFFu);
    run_frames(3);
    for (const std::int16_t s : pf::snd_capture_end()) ASSERT_EQ(s, 0);
    EXPECT_EQ(pf::beep_log().size(), 1u);
}


// A toolbar whose button opens another window, on a window that answers the button's
// tooltip: held over the button, the pointer brings the tooltip; a click on the button,
// whose command opens the window, puts it away while the pointer stays there; once the
// pointer left the button and came back it shows again.
constexpr int kOpenCommand = 701;
pf::Hwnd g_opened = pf::kNoWindow;

pf::Lresult toolbar_owner_proc(pf::Hwnd h, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp) {
    if (msg == pf::WM_NOTIFY && lp) {
        auto* req = reinterpret_cast<pf::TooltipRequest*>(lp);
        if (req->hdr.code == pf::TTN_NEEDTEXTA && req->hdr.id_from == kOpenCommand) std::strcpy(req->buffer, "창을 엽니다");
        return 0;
    }
    if (msg == pf::WM_COMMAND && pf::loword(wp) == kOpenCommand && !g_opened)
        g_opened = pf::create_window(0, "deskwin", "열린 창", pf::WS_OVERLAPPEDWINDOW | pf::WS_VISIBLE,
                                     pf::Rect{420, 250, 880, 580}, pf::kNoWindow);
    return pf::def_window_proc(h, msg, wp, lp);
}

TEST_F(SdlDesktopTest, a_toolbar_tooltip_goes_when_its_button_opens_a_window_until_the_pointer_leaves_it) {
    start();
    g_opened = pf::kNoWindow;
    if (!pf::class_exists("tipowner")) pf::register_class(pf::WndClass{"tipowner", &toolbar_owner_proc, 0, 0});
    const pf::Hwnd owner = pf::create_window(0, "tipowner", "도구 줄", pf::WS_OVERLAPPEDWINDOW | pf::WS_VISIBLE,
                                             pf::Rect{40, 420, 400, 590}, pf::kNoWindow);
    const pf::Hwnd bar = pf::create_toolbar(owner, pf::WS_VISIBLE | pf::TBSTYLE_TOOLTIPS | pf::CCS_TOP, 0, 0,
                                            {pf::ToolButton{0, kOpenCommand}}, 20, 20);
    ASSERT_NE(bar, pf::kNoWindow);
    pf::set_active_window(owner);
    run_frames(2);
    const std::vector<pf::ToolButtonInfo> buttons = pf::toolbar_buttons(bar);
    ASSERT_EQ(buttons.size(), 1u);
    const pf::Rect tr = pf::get_window_rect(bar);
    const pf::Point on_button{tr.left + (buttons[0].rect.left + buttons[0].rect.right) / 2,
                              tr.top + (buttons[0].rect.top + buttons[0].rect.bottom) / 2};
    // The tooltip comes after the pointer rested half a second over the button.
    auto rest = [&] {
        for (int i = 0; i < 40; ++i) {
            run_frames(1);
            SDL_Delay(20);
        }
    };
    move_to(on_button);
    rest();
    EXPECT_EQ(host_->floating_count(), 1);
    click(on_button);
    ASSERT_NE(g_opened, pf::kNoWindow);
    rest();
    EXPECT_EQ(host_->floating_count(), 0);
    move_to({tr.left + 200, tr.top + 60});
    run_frames(2);
    move_to(on_button);
    rest();
    EXPECT_EQ(host_->floating_count(), 1);
}

}  // namespace
