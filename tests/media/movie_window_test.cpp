#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "media/kbd.h"
#include "media/movie.h"
#include "platform/clock.h"
#include "platform/dinput.h"
#include "platform/headless/responder.h"
#include "platform/msg.h"
#include "platform/restpl.h"
#include "platform/window_target.h"
#include "platform/wnd.h"
#include "tests/testkit/ffmpeg.h"
#include "tests/testkit/testkit.h"

namespace {

enum class Hue { none, red, green, other };
Hue hue_of(std::uint16_t p) {
    if (p == 0) return Hue::none;
    const int r = p >> 11, g = (p >> 5) & 63, b = p & 31;
    if (r > 20 && g < 16 && b < 8) return Hue::red;
    if (g > 20 && r < 8 && b < 8) return Hue::green;
    return Hue::other;
}

int game_keyups = 0;
pf::Lresult game_proc(pf::Hwnd w, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp) {
    if (msg == pf::WM_KEYUP) ++game_keyups;
    return pf::def_window_proc(w, msg, wp, lp);
}

// Runs fn once the clock has reached at_ms (at a wait of the interface thread).
void at_time(std::uint64_t at_ms, std::function<void()> fn) {
    pf::headless_queue_step([at_ms, fn] {
        if (pf::clock_now_ms() < at_ms) return false;
        fn();
        return true;
    });
}

class MovieWindowTest : public testkit::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        if (!testkit::ffmpeg_available()) GTEST_SKIP() << "ffmpeg is not installed";
        game_keyups = 0;
        movie_hooks() = MovieHooks{};
        pf::register_class({"GameWindowForMovies", game_proc});
        window = pf::create_window(0, "GameWindowForMovies", "game", pf::WS_POPUP | pf::WS_VISIBLE,
                                   pf::Rect{0, 0, 640, 480}, pf::kNoWindow);
        ASSERT_NE(window, pf::kNoWindow);
        pf::set_focus(window);
        movie = (project() / "intro.mov").string();
        ASSERT_TRUE(testkit::ffmpeg_red_green_movie(movie));
    }
    Hue client_hue(int x, int y) {
        pf::ClientStore store;
        EXPECT_TRUE(pf::get_client_store(window, &store));
        return hue_of(store.pixels[y * store.pitch_pixels + x]);
    }
    void expect_window_given_back() {
        EXPECT_EQ(pf::get_window_proc(window), &game_proc);
        EXPECT_EQ(movie_is_active(), 0);
    }
    static bool quit_waiting(int* code) {
        pf::Msg m;
        while (pf::peek_message(&m, pf::PM_REMOVE)) {
            if (m.message == pf::WM_QUIT) {
                *code = static_cast<int>(m.wparam);
                return true;
            }
        }
        return false;
    }

    pf::Hwnd window = pf::kNoWindow;
    std::string movie;
};

TEST_F(MovieWindowTest, plays_to_its_end_scaled_into_the_band_between_the_bars) {
    movie_play(window, movie.c_str());
    EXPECT_GE(pf::clock_now_ms(), 1000u);
    EXPECT_LT(pf::clock_now_ms(), 1300u);
    EXPECT_EQ(client_hue(0, 53), Hue::green);
    EXPECT_EQ(client_hue(639, 426), Hue::green);
    EXPECT_EQ(client_hue(320, 52), Hue::none);
    EXPECT_EQ(client_hue(320, 427), Hue::none);
    expect_window_given_back();
    int code = 0;
    EXPECT_FALSE(quit_waiting(&code)) << "its own end posts no quit";
}

TEST_F(MovieWindowTest, ends_early_on_enter_escape_or_a_click_and_not_on_other_keys) {
    struct Case {
        const char* what;
        std::uint32_t msg;
        pf::Wparam wp;
        bool ends;
    };
    const Case cases[] = {
        {"Enter released", pf::WM_KEYUP, pf::VK_RETURN, true},
        {"Escape released", pf::WM_KEYUP, pf::VK_ESCAPE, true},
        {"left button released", pf::WM_LBUTTONUP, 0, true},
        {"space released", pf::WM_KEYUP, pf::VK_SPACE, false},
        {"Enter pressed", pf::WM_KEYDOWN, pf::VK_RETURN, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::uint64_t start = pf::clock_now_ms();
        pf::Hwnd w = window;
        at_time(start + 300, [w, c] { pf::post_message(w, c.msg, c.wp, 0); });
        movie_play(window, movie.c_str());
        const std::uint64_t played = pf::clock_now_ms() - start;
        if (c.ends) {
            EXPECT_GE(played, 300u);
            EXPECT_LT(played, 400u);
            EXPECT_EQ(client_hue(320, 240), Hue::red) << "the picture of that moment stays";
        } else {
            EXPECT_GE(played, 1000u);
        }
        expect_window_given_back();
        EXPECT_EQ(game_keyups, 0) << "the movie window takes the keys while it plays";
    }
}

TEST_F(MovieWindowTest, key_held_at_the_start_is_waited_for_and_does_not_end_the_movie) {
    pf::set_foreground_window(window);
    ASSERT_EQ(kbd_init(window), 1);
    pf::input_key(pf::SC_RETURN, true);
    pf::Hwnd w = window;
    at_time(200, [w] {
        pf::input_key(pf::SC_RETURN, false);
        pf::post_message(w, pf::WM_KEYUP, pf::VK_RETURN, 0);
    });
    movie_play(window, movie.c_str());
    EXPECT_GE(pf::clock_now_ms(), 1200u);
    EXPECT_EQ(game_keyups, 1) << "the release went to the game window before the movie";
    expect_window_given_back();
    kbd_shutdown();
}

TEST_F(MovieWindowTest, quit_during_the_movie_is_posted_again) {
    at_time(300, [] { pf::post_quit(7); });
    movie_play(window, movie.c_str());
    EXPECT_LT(pf::clock_now_ms(), 1000u);
    expect_window_given_back();
    int code = 0;
    ASSERT_TRUE(quit_waiting(&code));
    EXPECT_EQ(code, 7);
}

TEST_F(MovieWindowTest, natural_size_at_a_point_is_told_to_the_caller) {
    static std::vector<int> placed;
    placed.clear();
    movie_play_cb(window, movie.c_str(), 100, 60, [](std::int32_t l, std::int32_t t, std::int32_t w, std::int32_t h) {
        placed = {l, t, w, h, static_cast<int>(pf::clock_now_ms())};
    });
    ASSERT_EQ(placed.size(), 5u);
    EXPECT_EQ(placed[0], 100);
    EXPECT_EQ(placed[1], 60);
    EXPECT_EQ(placed[2], 64);
    EXPECT_EQ(placed[3], 48);
    EXPECT_EQ(placed[4], 0) << "told before the movie starts";
    EXPECT_EQ(client_hue(100, 60), Hue::green);
    EXPECT_EQ(client_hue(163, 107), Hue::green);
    EXPECT_EQ(client_hue(164, 107), Hue::none);
    EXPECT_EQ(client_hue(163, 108), Hue::none);
}

TEST_F(MovieWindowTest, missing_or_broken_movie_returns_at_once) {
    const std::string junk = testkit::TempFolder().path().string();  // a folder, not a file
    std::string not_movie = (project() / "note.mov").string();
    {
        std::FILE* f = std::fopen(not_movie.c_str(), "wb");
        std::fputs("not a movie at all", f);
        std::fclose(f);
    }
    for (const std::string& path : {std::string("missing.mov"), not_movie, junk}) {
        SCOPED_TRACE(path);
        movie_play(window, path.c_str());
        EXPECT_EQ(pf::clock_now_ms(), 0u);
        expect_window_given_back();
    }
    movie_play(window, nullptr);
    movie_play(pf::kNoWindow, movie.c_str());
    EXPECT_EQ(pf::clock_now_ms(), 0u);
}

}  // namespace
