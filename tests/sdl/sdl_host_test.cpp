#include "platform/sdl/sdl_host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cerrno>
#include <signal.h>

#include <SDL.h>

#include "media/mouse.h"
#include "platform/ddraw.h"
#include "platform/dlg.h"
#include "platform/msgbox.h"
#include "platform/process.h"
#include "platform/restpl.h"
#include "platform/sdl/sdlpix.h"
#include "platform/dinput.h"
#include "platform/window_target.h"
#include "platform/wnd.h"
#include "tests/sdl/sdl_events.h"
#include "tests/sdl/sdl_offscreen.h"
#include "tests/testkit/testkit.h"
#include "tests/testkit/ui.h"

namespace {

// The sdl host on SDL's offscreen video driver with the software renderer, keeping every
// frame it draws so pixels can be checked where the model says things are.
class SdlHostTest : public testkit::HostTest {
protected:
    void start(int width, int height) {
        std::string error;
        host_ = sdltest::offscreen_host(width, height, &error);
        ASSERT_NE(host_, nullptr) << error;
        host_->keep_frames(true);
    }
    void TearDown() override {
        pf::host_install_headless();
        HostTest::TearDown();
    }
    // A visible top-level window of a plain class.
    pf::Hwnd make_window(const char* title, pf::Rect rect, std::uint32_t style) {
        if (!pf::class_exists("sdltest")) {
            pf::WndClass c;
            c.name = "sdltest";
            c.proc = pf::def_window_proc;
            pf::register_class(c);
        }
        return pf::create_window(0, "sdltest", title, style | pf::WS_VISIBLE, rect, pf::kNoWindow);
    }
    // A 640 x 480 x 16 full-screen game on a popup window w, with its primary surface.
    void make_game_screen(pf::Hwnd* w, pf::DisplayRef* dd, pf::SurfaceRef* primary) {
        *w = make_window("game", pf::Rect{0, 0, 640, 480}, pf::WS_POPUP);
        ASSERT_EQ(pf::dd_create(pf::DdDevice::default_device, nullptr, dd), pf::DD_OK);
        ASSERT_EQ((*dd)->set_cooperative_level(*w, pf::DDSCL_EXCLUSIVE | pf::DDSCL_FULLSCREEN), pf::DD_OK);
        ASSERT_EQ((*dd)->set_display_mode(640, 480, 16), pf::DD_OK);
        pf::SurfaceDesc desc;
        desc.flags = pf::DDSD_CAPS;
        desc.caps = pf::DDSCAPS_PRIMARYSURFACE;
        ASSERT_EQ((*dd)->create_surface(desc, primary), pf::DD_OK);
    }
    // Paints a window's whole client store one colour (565).
    static void fill_client(pf::Hwnd h, std::uint16_t pixel) {
        pf::ClientStore cs;
        ASSERT_TRUE(pf::window_target_hooks().client_store(h, &cs));
        for (int y = 0; y < cs.client_on_screen.height(); ++y) {
            for (int x = 0; x < cs.client_on_screen.width(); ++x) cs.pixels[y * cs.pitch_pixels + x] = pixel;
        }
    }
    // Saves the last frame as a PNG in the project folder (and, when QV_SHOTS names a
    // folder, there too, for a person to look at); true when written.
    bool shot(const std::string& name) {
        if (const char* dir = std::getenv("QV_SHOTS")) host_->save_screenshot(std::string(dir) + "/" + name);
        return host_->save_screenshot((project() / name).string());
    }
    pf::SdlHost* host_ = nullptr;
};

constexpr pf::ColorRef kDesktop = pf::rgb(0x3A, 0x6E, 0xA5);
constexpr pf::ColorRef kRed = pf::rgb(0xFF, 0, 0);
constexpr pf::ColorRef kBlue = pf::rgb(0, 0, 0xFF);
constexpr pf::ColorRef kBlack = pf::rgb(0, 0, 0);

TEST_F(SdlHostTest, starts_offscreen_and_the_window_is_the_screen) {
    start(800, 600);
    host_->draw_frame();
    EXPECT_EQ(host_->output_size(), (pf::Point{800, 600}));
    EXPECT_EQ(pf::screen_size(), (pf::Point{800, 600}));
    EXPECT_EQ(host_->frame_pixel(10, 10), kDesktop);
    EXPECT_TRUE(shot("desktop.png"));
}

TEST_F(SdlHostTest, windows_show_their_client_stores_where_the_model_puts_them_in_z_order) {
    start(800, 600);
    const pf::Hwnd back = make_window("back", pf::Rect{50, 50, 450, 350}, pf::WS_OVERLAPPEDWINDOW);
    const pf::Hwnd front = make_window("front", pf::Rect{300, 200, 700, 500}, pf::WS_OVERLAPPEDWINDOW);
    ASSERT_TRUE(back && front);
    fill_client(back, 0xF800);
    fill_client(front, 0x001F);
    host_->draw_frame();
    const pf::Point back_client = pf::client_to_screen(back, {0, 0});
    const pf::Point front_client = pf::client_to_screen(front, {0, 0});
    EXPECT_EQ(host_->frame_pixel(back_client.x, back_client.y), kRed);
    EXPECT_EQ(host_->frame_pixel(front_client.x, front_client.y), kBlue);
    // Where they overlap the window above wins; outside both the desktop shows.
    EXPECT_EQ(host_->frame_pixel(front_client.x + 20, front_client.y + 20), kBlue);
    EXPECT_EQ(host_->frame_pixel(20, 580), kDesktop);
    // One pixel left of and above the client area is frame, not client.
    EXPECT_NE(host_->frame_pixel(back_client.x - 1, back_client.y - 1), kRed);
    EXPECT_TRUE(shot("windows.png"));
    pf::set_active_window(back);
    host_->draw_frame();
    EXPECT_EQ(host_->frame_pixel(front_client.x + 20, front_client.y + 20), kRed);
}

TEST_F(SdlHostTest, exclusive_frame_fills_the_window_scaled_with_its_aspect_kept) {
    start(1000, 600);
    pf::Hwnd w = pf::kNoWindow;
    pf::DisplayRef dd;
    pf::SurfaceRef primary;
    ASSERT_NO_FATAL_FAILURE(make_game_screen(&w, &dd, &primary));
    pf::DdBltFx fx;
    fx.fill_color = 0xF800;
    const pf::Rect left{0, 0, 320, 480};
    ASSERT_EQ(primary->blt(&left, nullptr, nullptr, pf::DDBLT_COLORFILL | pf::DDBLT_WAIT, &fx), pf::DD_OK);
    fx.fill_color = 0x001F;
    const pf::Rect right{320, 0, 640, 480};
    ASSERT_EQ(primary->blt(&right, nullptr, nullptr, pf::DDBLT_COLORFILL | pf::DDBLT_WAIT, &fx), pf::DD_OK);
    host_->draw_frame();
    // 640 x 480 in 1000 x 600 is 800 x 600 at x 100: black bars left and right.
    EXPECT_EQ(host_->frame_pixel(50, 300), kBlack);
    EXPECT_EQ(host_->frame_pixel(110, 10), kRed);
    EXPECT_EQ(host_->frame_pixel(490, 590), kRed);
    EXPECT_EQ(host_->frame_pixel(510, 10), kBlue);
    EXPECT_EQ(host_->frame_pixel(890, 590), kBlue);
    EXPECT_EQ(host_->frame_pixel(950, 300), kBlack);
    EXPECT_TRUE(shot("exclusive.png"));
    // An unchanged screen is not uploaded again.
    const auto uploads = host_->texture_uploads();
    host_->draw_frame();
    EXPECT_EQ(host_->texture_uploads(), uploads);
}

pf::Hwnd g_closed = pf::kNoWindow;
pf::Lresult close_recorder(pf::Hwnd h, std::uint32_t m, pf::Wparam w, pf::Lparam l) {
    if (m == pf::WM_CLOSE) {
        g_closed = h;
        return 0;
    }
    return pf::def_window_proc(h, m, w, l);
}

TEST_F(SdlHostTest, closing_the_screen_closes_the_named_main_window_not_the_oldest) {
    start(640, 480);
    pf::WndClass c;
    c.name = "closerec";
    c.proc = close_recorder;
    pf::register_class(c);
    const pf::Hwnd splash = pf::create_window(0, "closerec", "splash", pf::WS_POPUP | pf::WS_VISIBLE,
                                              pf::Rect{100, 100, 200, 200}, pf::kNoWindow);
    const pf::Hwnd main = pf::create_window(0, "closerec", "main", pf::WS_POPUP | pf::WS_VISIBLE,
                                            pf::Rect{0, 0, 640, 40}, pf::kNoWindow);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    host_->pump();
    testkit::pump();
    EXPECT_EQ(g_closed, splash);  // no main window named: the oldest one

    g_closed = pf::kNoWindow;
    host_->set_main_window(main);
    SDL_PushEvent(&quit);
    host_->pump();
    testkit::pump();
    EXPECT_EQ(g_closed, main);
}

TEST_F(SdlHostTest, a_queued_key_press_arrives_as_a_persons_press_and_release) {
    start(640, 480);
    pf::KeyboardDevice keyboard;
    ASSERT_EQ(keyboard.set_buffer_size(16), pf::INPUT_OK);
    ASSERT_EQ(keyboard.acquire(), pf::INPUT_OK);
    ASSERT_TRUE(host_->queue_key_press(pf::SC_ESCAPE));
    ASSERT_TRUE(host_->queue_key_press(pf::SC_UP));
    EXPECT_FALSE(host_->queue_key_press(0));  // no key gives scan code 0
    host_->pump();
    std::array<pf::KeyEvent, 16> events{};
    std::uint32_t count = events.size();
    ASSERT_EQ(keyboard.get_data(events.data(), &count), pf::INPUT_OK);
    ASSERT_EQ(count, 4u);
    const std::uint32_t expected[] = {pf::SC_ESCAPE, pf::SC_UP};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(events[i * 2].scan_code, expected[i]);
        EXPECT_EQ(events[i * 2].data, pf::INPUT_DOWN);
        EXPECT_EQ(events[i * 2 + 1].data, 0u);
    }
}

TEST_F(SdlHostTest, keys_and_mouse_reach_the_input_devices_in_set1_codes) {
    start(640, 480);
    pf::KeyboardDevice keyboard;
    ASSERT_EQ(keyboard.set_buffer_size(16), pf::INPUT_OK);
    ASSERT_EQ(keyboard.acquire(), pf::INPUT_OK);
    pf::MouseDevice mouse;
    ASSERT_EQ(mouse.acquire(), pf::INPUT_OK);
    const SDL_Scancode keys[] = {SDL_SCANCODE_RCTRL, SDL_SCANCODE_UP, SDL_SCANCODE_A};
    for (const SDL_Scancode sc : keys) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = host_->sdl_window_id();
        e.key.state = SDL_PRESSED;
        e.key.keysym.scancode = sc;
        SDL_PushEvent(&e);
        e.key.repeat = 1;  // the key repeat is no new press for the device
        SDL_PushEvent(&e);
        e.type = SDL_KEYUP;
        e.key.state = SDL_RELEASED;
        e.key.repeat = 0;
        SDL_PushEvent(&e);
    }
    SDL_Event m{};
    m.type = SDL_MOUSEMOTION;
    m.motion.windowID = host_->sdl_window_id();
    m.motion.x = 100;
    m.motion.y = 100;
    m.motion.xrel = 7;
    m.motion.yrel = -3;
    SDL_PushEvent(&m);
    host_->pump();
    std::array<pf::KeyEvent, 16> events{};
    std::uint32_t count = events.size();
    ASSERT_EQ(keyboard.get_data(events.data(), &count), pf::INPUT_OK);
    ASSERT_EQ(count, 6u);
    const std::uint32_t expected[] = {0x9D, 0xC8, 0x1E};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(events[i * 2].scan_code, expected[i]);
        EXPECT_EQ(events[i * 2].data, pf::INPUT_DOWN);
        EXPECT_EQ(events[i * 2 + 1].scan_code, expected[i]);
        EXPECT_EQ(events[i * 2 + 1].data, 0u);
    }
    pf::MouseState ms;
    ASSERT_EQ(mouse.get_state(&ms), pf::INPUT_OK);
    EXPECT_EQ(ms.dx, 7);
    EXPECT_EQ(ms.dy, -3);
}

}  // namespace

namespace {

// The window loses the focus and gets it back (the desktop's focus events): a mouse whose
// reader waits for its notification hears of it, finds it lost, acquires it again and then
// gets the pointer's motion and the button.
TEST_F(SdlHostTest, a_mouse_lost_with_the_focus_is_taken_up_again_when_the_focus_returns) {
    start(640, 480);
    pf::MouseDevice mouse;
    int notified = 0;
    ASSERT_EQ(mouse.set_event_notification([&notified] { ++notified; }), pf::INPUT_OK);
    ASSERT_EQ(mouse.acquire(), pf::INPUT_OK);
    SDL_Event f{};
    f.type = SDL_WINDOWEVENT;
    f.window.windowID = host_->sdl_window_id();
    f.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&f);
    host_->pump();
    pf::MouseState ms;
    EXPECT_EQ(mouse.get_state(&ms), pf::DIERR_INPUTLOST);
    notified = 0;
    f.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&f);
    host_->pump();
    ASSERT_EQ(notified, 1) << "the waiting reader wakes";
    EXPECT_EQ(mouse.get_state(&ms), pf::DIERR_INPUTLOST);
    ASSERT_EQ(mouse.acquire(), pf::INPUT_OK);
    SDL_Event m{};
    m.type = SDL_MOUSEMOTION;
    m.motion.windowID = host_->sdl_window_id();
    m.motion.x = 120;
    m.motion.y = 90;
    m.motion.xrel = 12;
    m.motion.yrel = 5;
    SDL_PushEvent(&m);
    SDL_Event b{};
    b.type = SDL_MOUSEBUTTONDOWN;
    b.button.windowID = host_->sdl_window_id();
    b.button.button = SDL_BUTTON_LEFT;
    b.button.state = SDL_PRESSED;
    b.button.x = 120;
    b.button.y = 90;
    SDL_PushEvent(&b);
    for (int i = 0; i < 4; ++i) host_->pump();
    ASSERT_EQ(mouse.get_state(&ms), pf::INPUT_OK);
    EXPECT_EQ(ms.dx, 12);
    EXPECT_EQ(ms.dy, 5);
    EXPECT_TRUE(ms.buttons[0] & pf::INPUT_DOWN);
}

// A dialog that painted its picture before the host's first frame of it (in its init, as
// the sprite tool's editor does) shows the picture, not the background the host erases
// under it once: the host has it painted again.
std::intptr_t painting_dialog(pf::Hwnd h, std::uint32_t msg, pf::Wparam, pf::Lparam) {
    if (msg != pf::WM_INITDIALOG && msg != pf::WM_PAINT) return 0;
    pf::ClientStore cs;
    if (pf::window_target_hooks().client_store(h, &cs))
        for (int y = 0; y < cs.client_on_screen.height(); ++y)
            std::fill_n(cs.pixels + y * cs.pitch_pixels, cs.client_on_screen.width(), std::uint16_t{0xF800});
    if (msg == pf::WM_PAINT) pf::validate_window(h);
    return 1;
}

TEST_F(SdlHostTest, a_dialog_painted_before_its_first_frame_shows_its_picture) {
    start(800, 600);
    std::string err;
    ASSERT_TRUE(pf::res_load_text(R"(dialog 77 "그림"
  units pixels
  size 300 200
  style popup caption visible
end
)", "painted.tpl", &err)) << err;
    const pf::Hwnd d = pf::create_dialog(77, pf::kNoWindow, painting_dialog);
    ASSERT_NE(d, pf::kNoWindow);
    pf::Msg first;
    while (pf::peek_message(&first, pf::PM_REMOVE)) pf::dispatch_message(first);  // its paint, before any frame
    for (int i = 0; i < 3; ++i) {
        host_->draw_next_frame();
        host_->pump();
        pf::Msg m;
        while (pf::peek_message(&m, pf::PM_REMOVE)) pf::dispatch_message(m);
    }
    const pf::Point c = pf::client_to_screen(d, {10, 10});
    EXPECT_EQ(host_->frame_pixel(c.x, c.y), kRed);
    pf::destroy_window(d);
    pf::res_clear();
}

TEST_F(SdlHostTest, pointer_shows_the_models_shape) {
    start(640, 480);
    struct Case {
        int shape;
        int shown;
    };
    for (const Case k : {Case{128, SDL_SYSTEM_CURSOR_WAIT}, Case{pf::IDC_WAIT, SDL_SYSTEM_CURSOR_WAIT},
                         Case{138, SDL_SYSTEM_CURSOR_CROSSHAIR}, Case{pf::IDC_IBEAM, SDL_SYSTEM_CURSOR_IBEAM},
                         Case{pf::IDC_ARROW, -1}}) {
        pf::set_cursor_shape(k.shape);
        host_->draw_frame();
        EXPECT_EQ(host_->pointer_shown(), k.shown) << k.shape;
    }
}

// The full-screen window shows the exclusive screen's own pixels, straight from them:
// 565 as they are, 555 turned into 565, scaled into the fit rectangle with each window pixel
// taking the screen pixel under it, black around it; a changed screen is drawn once, an
// unchanged one not again.
TEST_F(SdlHostTest, the_full_screen_window_shows_the_exclusive_screens_pixels_uploaded_once_a_change) {
    for (const pf::PixelLayout layout : {pf::PixelLayout::rgb565, pf::PixelLayout::rgb555}) {
        SCOPED_TRACE(static_cast<int>(layout));
        pf::dd_desktop().layout = layout;
        start(1000, 600);
        host_->keep_frames(false);
        pf::Hwnd w = pf::kNoWindow;
        pf::DisplayRef dd;
        pf::SurfaceRef primary;
        ASSERT_NO_FATAL_FAILURE(make_game_screen(&w, &dd, &primary));
        const std::uint16_t mask = layout == pf::PixelLayout::rgb555 ? 0x7FFF : 0xFFFF;
        std::vector<std::uint16_t> screen(640 * 480);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) screen[y * 640 + x] = static_cast<std::uint16_t>((x * 37 + y * 1031) & mask);
        pf::LockedRect lr;
        ASSERT_EQ(primary->lock(nullptr, pf::DDLOCK_WAIT, &lr), pf::DD_OK);
        for (int y = 0; y < 480; ++y)
            std::copy_n(screen.data() + y * 640, 640, reinterpret_cast<std::uint16_t*>(reinterpret_cast<char*>(lr.pixels) + y * lr.pitch));
        ASSERT_EQ(primary->unlock(), pf::DD_OK);
        pf::Point size;
        auto expected = [&] {
            std::vector<std::uint16_t> s565(screen.size());
            pf::sdlpix_copy_to_565(screen.data(), 640, s565.data(), 640, 640, 480, layout == pf::PixelLayout::rgb555);
            const pf::Rect fit = pf::sdlpix_fit(640, 480, size.x, size.y);
            std::vector<std::uint32_t> e(static_cast<std::size_t>(size.x) * size.y, 0);
            for (int y = fit.top; y < fit.bottom; ++y)
                for (int x = fit.left; x < fit.right; ++x)
                    e[static_cast<std::size_t>(y) * size.x + x] =
                        pf::sdlpix_xrgb_of_565(s565[static_cast<std::size_t>((y - fit.top) * 480 / fit.height()) * 640 +
                                                    (x - fit.left) * 640 / fit.width()]) & 0xFFFFFF;
            return e;
        };
        const auto uploads = host_->texture_uploads();
        host_->draw_frame();
        EXPECT_EQ(host_->texture_uploads(), uploads + 1);
        std::vector<std::uint32_t> shown = host_->exclusive_window_pixels(&size);
        ASSERT_GT(size.x, 640);
        EXPECT_TRUE(shown == expected());
        host_->draw_frame();
        EXPECT_EQ(host_->texture_uploads(), uploads + 1);
        pf::DdBltFx fx;
        fx.fill_color = 0x001F;
        const pf::Rect dot{600, 400, 601, 401};
        ASSERT_EQ(primary->blt(&dot, nullptr, nullptr, pf::DDBLT_COLORFILL | pf::DDBLT_WAIT, &fx), pf::DD_OK);
        screen[400 * 640 + 600] = 0x001F;
        host_->draw_frame();
        EXPECT_EQ(host_->texture_uploads(), uploads + 2);
        shown = host_->exclusive_window_pixels(&size);
        EXPECT_TRUE(shown == expected());
        primary.reset();
        dd.reset();
        pf::destroy_window(w);
        pf::host_install_headless();
        pf::dd_desktop().layout = pf::PixelLayout::rgb565;
    }
}

}  // namespace

namespace {

// Over the full-screen game the game's pointer stands under the desktop's pointer, one to
// one in the 640 x 480 game screen, whatever the game's pointer speed: for a person's mouse
// (SDL reports the way too) and for the X test extension (places alone); and a click there
// is a game click at that place.
TEST_F(SdlHostTest, the_games_pointer_follows_the_desktops_one_to_one_and_clicks_there) {
    start(1000, 600);
    pf::Hwnd w = pf::kNoWindow;
    pf::DisplayRef dd;
    pf::SurfaceRef primary;
    ASSERT_NO_FATAL_FAILURE(make_game_screen(&w, &dd, &primary));
    pf::DdBltFx fx;
    fx.fill_color = 0x001F;
    ASSERT_EQ(primary->blt(nullptr, nullptr, nullptr, pf::DDBLT_COLORFILL | pf::DDBLT_WAIT, &fx), pf::DD_OK);
    host_->draw_frame();
    const std::uint32_t id = host_->exclusive_window_id();
    ASSERT_NE(id, 0u);
    int ww = 0, wh = 0;
    SDL_GetWindowSize(SDL_GetWindowFromID(id), &ww, &wh);
    const pf::Rect fit = pf::sdlpix_fit(640, 480, ww, wh);
    ASSERT_FALSE(fit.empty());
    ASSERT_EQ(mouse_init(w), 1);
    mouse_set_speed(mouse_default_speed());  // the fastest pointer: way x 1.9
    // Where the desktop's pointer stands over the full-screen window for a game point.
    auto desktop_at = [&](pf::Point g) {
        return pf::Point{fit.left + (g.x * fit.width() + 639) / 640, fit.top + (g.y * fit.height() + 479) / 480};
    };
    auto game_pointer_reaches = [](pf::Point g) {
        pf::Point p;
        for (int i = 0; i < 200; ++i) {
            mouse_get_pos(&p);
            if (p == g) return true;
            SDL_Delay(5);
        }
        return false;
    };
    pf::Point last = desktop_at({320, 240});
    struct Move {
        const char* source;
        pf::Point game;
        bool with_way;
    };
    const Move moves[] = {
        {"person's mouse", {330, 250}, true}, {"person's mouse", {100, 400}, true},
        {"person's mouse", {639, 0}, true},   {"X test extension", {200, 120}, false},
        {"X test extension", {205, 122}, false}, {"X test extension", {0, 479}, false},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(std::string(m.source) + " to " + std::to_string(m.game.x) + "," + std::to_string(m.game.y));
        const pf::Point d = desktop_at(m.game);
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = id;
        e.motion.x = d.x;
        e.motion.y = d.y;
        e.motion.xrel = m.with_way ? d.x - last.x : 0;
        e.motion.yrel = m.with_way ? d.y - last.y : 0;
        last = d;
        SDL_PushEvent(&e);
        host_->pump();
        EXPECT_TRUE(game_pointer_reaches(m.game));
    }
    // A click where the desktop's pointer stands is the game's click there.
    mouse_queue_clear();
    SDL_Event b{};
    b.type = SDL_MOUSEBUTTONDOWN;
    b.button.windowID = id;
    b.button.button = SDL_BUTTON_LEFT;
    b.button.state = SDL_PRESSED;
    b.button.clicks = 1;
    b.button.x = last.x;
    b.button.y = last.y;
    SDL_PushEvent(&b);
    for (int i = 0; i < 4; ++i) host_->pump();
    pf::Point at;
    std::int32_t code = 0, left = 0, right = 0;
    for (int i = 0; i < 200 && code == 0; ++i) {
        mouse_get_event(&at, &code, &left, &right);
        if (code == 0) SDL_Delay(5);
    }
    EXPECT_EQ(code, MOUSE_LEFT_DOWN);
    EXPECT_EQ(at, (pf::Point{0, 479}));
    mouse_shutdown();
}

}  // namespace

namespace {

// A message box the play opens while the full-screen game is up (a battle whose file is
// missing) is drawn over the game, has a window of its own on the desktop, and is answered
// by a click on its button or by Enter; the game's window stays meanwhile and the windows
// that were up under the game stay off the screen.
TEST_F(SdlHostTest, a_message_box_over_the_full_screen_game_is_drawn_over_it_and_answered_by_click_and_key) {
    struct Answer {
        const char* how;
        int expected;
    };
    for (const Answer a : {Answer{"click on No", pf::IDNO}, Answer{"Enter", pf::IDYES}}) {
        SCOPED_TRACE(a.how);
        start(1000, 600);
        const pf::Hwnd editor = make_window("editor", pf::Rect{600, 100, 900, 400}, pf::WS_OVERLAPPEDWINDOW);
        host_->draw_frame();  // on the desktop before the play
        pf::Hwnd w = pf::kNoWindow;
        pf::DisplayRef dd;
        pf::SurfaceRef primary;
        ASSERT_NO_FATAL_FAILURE(make_game_screen(&w, &dd, &primary));
        pf::set_active_window(w);
        pf::DdBltFx fx;
        fx.fill_color = 0xF800;
        ASSERT_EQ(primary->blt(nullptr, nullptr, nullptr, pf::DDBLT_COLORFILL | pf::DDBLT_WAIT, &fx), pf::DD_OK);
        host_->draw_frame();
        host_->draw_frame();
        ASSERT_NE(host_->exclusive_window_id(), 0u);
        // 640 x 480 in 1000 x 600: 800 x 600 at x 100; the editor's place shows the game.
        EXPECT_EQ(host_->frame_pixel(850, 300), kRed);
        auto button = std::make_shared<pf::Point>();
        bool seen = false;
        for (int i = 0; i < 2; ++i) host_->queue_frame_step([] {});
        host_->queue_frame_step([&, button] {
            const pf::Hwnd box = pf::get_active_window();
            ASSERT_EQ(pf::get_window_text(box), "전투");
            const pf::Rect r = pf::get_window_rect(pf::get_dlg_item(box, pf::IDNO));
            *button = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
            const pf::Point inside = pf::client_to_screen(box, {4, 4});
            EXPECT_NE(host_->frame_pixel(inside.x, inside.y), kRed);
            EXPECT_NE(host_->native_window_id(box), 0u);
            EXPECT_NE(host_->exclusive_window_id(), 0u);
            EXPECT_NE(host_->native_window_id(editor), 0u);
            EXPECT_EQ(host_->frame_pixel(850, 300), kRed);
            seen = true;
            if (a.expected == pf::IDNO) shot("box-over-game.png");
            if (a.expected == pf::IDNO) {
                SDL_Event e = sdltest::mouse_event(host_->sdl_window_id(), SDL_MOUSEMOTION, *button);
                SDL_PushEvent(&e);
            } else {
                SDL_Event e = sdltest::key_event(SDL_KEYDOWN, SDL_SCANCODE_RETURN, SDLK_RETURN);
                SDL_PushEvent(&e);
            }
        });
        host_->queue_frame_step([&, button] {
            SDL_Event e = a.expected == pf::IDNO ? sdltest::mouse_event(host_->sdl_window_id(), SDL_MOUSEBUTTONDOWN, *button)
                                                 : sdltest::key_event(SDL_KEYUP, SDL_SCANCODE_RETURN, SDLK_RETURN);
            SDL_PushEvent(&e);
        });
        host_->queue_frame_step([&, button] {
            SDL_Event e = sdltest::mouse_event(host_->sdl_window_id(), SDL_MOUSEBUTTONUP, *button);
            if (a.expected == pf::IDNO) SDL_PushEvent(&e);
        });
        // Past the steps a box nobody answers is ended from outside, so that a fault fails
        // the test instead of hanging it.
        for (int i = 0; i < 60; ++i) host_->queue_frame_step([] {});
        host_->queue_frame_step([] {
            if (const pf::Hwnd box = pf::get_active_window(); pf::get_window_text(box) == "전투")
                pf::end_dialog(box, pf::IDCANCEL);
        });
        EXPECT_EQ(pf::message_box(w, "전투 화일이 없읍니다.", "전투", pf::MB_YESNO), a.expected);
        EXPECT_TRUE(seen);
        primary.reset();
        dd.reset();
        pf::destroy_window(w);
        pf::destroy_window(editor);
        pf::host_install_headless();
    }
}

}  // namespace

namespace {

// A program the host started (the sprite tool from the toolbar) that ended leaves no zombie
// while the program goes on pumping: the host collects its exit.
TEST_F(SdlHostTest, a_started_program_that_ended_leaves_no_zombie) {
    start(640, 480);
    const pf::ProcessStart started = pf::process_start("/bin/true", {"true"}, "");
    ASSERT_TRUE(started.started);
    ASSERT_GT(started.pid, 0);
    bool reaped = false;
    for (int i = 0; i < 200 && !reaped; ++i) {
        host_->pump();
        SDL_Delay(10);
        // A zombie still answers the null signal; a collected child is gone.
        reaped = ::kill(started.pid, 0) != 0 && errno == ESRCH;
    }
    EXPECT_TRUE(reaped);
}

}  // namespace
