// How programs on the sdl host end: a signal at start-up, in the main loop or while a box
// of the model is open ends the loops; and, with the real programs on a virtual X server,
// stopping the server ends each of them at once with one line and its exit code, again
// and again, and SIGTERM or SIGINT ends them.
#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/ctl.h"
#include "platform/msg.h"
#include "platform/msgbox.h"
#include "platform/sdl/sdl_host.h"
#include "platform/wnd.h"
#include "tests/sdl/sdl_offscreen.h"
#include "tests/testkit/testkit.h"

namespace {

class SdlSignalTest : public testkit::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        std::string error;
        host_ = sdltest::offscreen_host(640, 480, &error);
        ASSERT_NE(host_, nullptr) << error;
    }
    void TearDown() override {
        pf::host_install_headless();
        HostTest::TearDown();
    }
    // The main loop of a program: true when it ended with code.
    static bool loop_ends_with(int code) {
        pf::Msg m;
        for (int i = 0; i < 1000; ++i) {
            if (!pf::get_message(&m)) return static_cast<int>(m.wparam) == code;
            pf::dispatch_message(m);
        }
        return false;
    }
    pf::SdlHost* host_ = nullptr;
};

TEST_F(SdlSignalTest, a_signal_at_start_up_ends_the_first_loop) {
    for (const int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig);
        ::raise(sig);
        EXPECT_TRUE(loop_ends_with(128 + sig));
        pf::host_install_headless();
        pf::SdlHostOptions o;
        o.software = true;
        o.audio = false;
        host_ = pf::sdl_host_install(o);
        ASSERT_NE(host_, nullptr);
    }
}

TEST_F(SdlSignalTest, a_signal_in_the_main_loop_ends_it) {
    const pf::Hwnd w = pf::create_window(0, "STATIC", "창", pf::WS_OVERLAPPEDWINDOW | pf::WS_VISIBLE,
                                         pf::Rect{10, 10, 300, 200}, pf::kNoWindow);
    ASSERT_NE(w, pf::kNoWindow);
    pf::post_message(w, pf::WM_NULL, 0, 0);
    pf::Msg m;
    ASSERT_TRUE(pf::get_message(&m));
    ::raise(SIGTERM);
    EXPECT_TRUE(loop_ends_with(128 + SIGTERM));
}

TEST_F(SdlSignalTest, a_signal_while_a_box_is_open_ends_the_box_and_the_loop) {
    const pf::Hwnd w = pf::create_window(0, "STATIC", "창", pf::WS_OVERLAPPEDWINDOW | pf::WS_VISIBLE,
                                         pf::Rect{10, 10, 300, 200}, pf::kNoWindow);
    host_->queue_frame_step([] {});
    host_->queue_frame_step([] { ::raise(SIGINT); });
    const int answer = pf::message_box(w, "끝낼까요?", "질문", pf::MB_YESNO);
    EXPECT_NE(answer, pf::IDYES);
    EXPECT_TRUE(loop_ends_with(128 + SIGINT));
}

// ---- the programs on a virtual X server -------------------------------------------------

#if defined(QV_EDITOR_PROGRAM) && defined(QV_SPRITE_PROGRAM)

bool have_xvfb() { return std::system("command -v Xvfb >/dev/null 2>&1") == 0; }

// A child process with its standard error read through a pipe.
struct Child {
    pid_t pid = -1;
    int err = -1;  // read end of its standard error
    std::string text;
};

Child spawn(const std::vector<std::string>& argv, const std::string& display, const std::string& folder,
            int extra_fd = -1) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY);
        if (null >= 0) ::dup2(null, STDOUT_FILENO);
        ::close(fds[0]);
        if (!display.empty()) ::setenv("DISPLAY", display.c_str(), 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::unsetenv("SDL_VIDEODRIVER");
        // A window registry of its own: another test's program is not this one's copy.
        ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
        // Under the leak checker the programs' exit codes stay theirs.
        ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        if (!folder.empty() && ::chdir(folder.c_str()) != 0) ::_exit(126);
        (void)extra_fd;
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
    return Child{pid, fds[0], {}};
}

// Reads what the child wrote until needle shows or ms pass; true when it showed.
bool read_until(Child& c, const std::string& needle, int ms) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (c.text.find(needle) == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd p{c.err, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
        char buf[512];
        const ssize_t n = ::read(c.err, buf, sizeof buf);
        if (n > 0) c.text.append(buf, static_cast<std::size_t>(n));
        else if (n == 0) return c.text.find(needle) != std::string::npos;
    }
    return true;
}

// The child's wait status once it ended within ms; -1 when it still runs (it is killed).
int wait_ended(Child& c, int ms) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    int status = 0;
    while (std::chrono::steady_clock::now() < until) {
        if (::waitpid(c.pid, &status, WNOHANG) == c.pid) {
            read_until(c, "\x01", 50);  // what it wrote last
            ::close(c.err);
            return status;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(c.pid, SIGKILL);
    ::waitpid(c.pid, &status, 0);
    ::close(c.err);
    return -1;
}

// A virtual X server on a display it picks itself.
struct Xvfb {
    pid_t pid = -1;
    std::string display;
    std::string screen = "1280x1024x24";
    bool start() {
        int fds[2];
        if (::pipe(fds) != 0) return false;
        pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            const int null = ::open("/dev/null", O_WRONLY);
            if (null >= 0) {
                ::dup2(null, STDOUT_FILENO);
                ::dup2(null, STDERR_FILENO);
            }
            const std::string fd = std::to_string(fds[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                     static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        while (::poll(&p, 1, 5000) > 0) {
            char ch = 0;
            if (::read(fds[0], &ch, 1) != 1 || ch == '\n') break;
            number += ch;
        }
        ::close(fds[0]);
        display = ":" + number;
        return !number.empty();
    }
    void stop() {
        if (pid <= 0) return;
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        pid = -1;
    }
    ~Xvfb() { stop(); }
};

struct Program {
    const char* name;
    std::vector<std::string> argv;
};

std::vector<Program> programs() {
    return {
        {"editor", {QV_EDITOR_PROGRAM, "--timing"}},
        {"sprite", {QV_SPRITE_PROGRAM, "--timing", "1366687762", "124", "100", "140", "140"}},
    };
}

constexpr const char* kShown = "first frame shown";

// What an ending left in the project folder: no half-written file (the writers' temporary
// files are renamed whole or removed), and hwnd.dat, when there, whole (five flags).
void expect_files_whole(const std::filesystem::path& folder) {
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
        if (name == "hwnd.dat") {
            EXPECT_EQ(std::filesystem::file_size(e.path()), 20u);
        }
    }
}
constexpr int kStartMs = 20000;

class ProgramEndingTest : public ::testing::TestWithParam<int> {};

// One run: the program on a server of its own until its first frame, the server killed,
// the program ended within 2 s with its code and one line, its files whole.
void display_loss_run(const Program& p, const std::string& label) {
    SCOPED_TRACE(label);
    testkit::TempFolder folder;
    Xvfb x;
    ASSERT_TRUE(x.start());
    Child c = spawn(p.argv, x.display, folder.path().string());
    ASSERT_TRUE(read_until(c, kShown, kStartMs)) << c.text;
    x.stop();
    const int status = wait_ended(c, 2000);
    ASSERT_NE(status, -1) << "still running 2 s after the display went";
    ASSERT_TRUE(WIFEXITED(status)) << c.text;
    EXPECT_EQ(WEXITSTATUS(status), pf::kDisplayLostExitCode);
    const std::size_t line = c.text.find("the display went away");
    ASSERT_NE(line, std::string::npos) << c.text;
    EXPECT_EQ(c.text.find("the display went away", line + 1), std::string::npos);
    expect_files_whole(folder.path());
}

TEST_P(ProgramEndingTest, losing_the_display_ends_the_program_within_two_seconds_twenty_times) {
    if (!have_xvfb()) GTEST_SKIP() << "no Xvfb";
    const Program p = programs()[static_cast<std::size_t>(GetParam())];
    // Twenty runs, four side by side (each with its own server and folder).
    constexpr int kRuns = 20;
    constexpr int kSideBySide = 4;
    for (int round = 0; round < kRuns / kSideBySide; ++round) {
        std::vector<std::thread> runs;
        for (int i = 0; i < kSideBySide; ++i) {
            const std::string label = std::string(p.name) + " run " + std::to_string(round * kSideBySide + i);
            runs.emplace_back([&p, label] { display_loss_run(p, label); });
        }
        for (std::thread& t : runs) t.join();
    }
}

TEST_P(ProgramEndingTest, sigterm_and_sigint_end_the_program_at_start_up_and_in_its_loop) {
    if (!have_xvfb()) GTEST_SKIP() << "no Xvfb";
    const Program p = programs()[static_cast<std::size_t>(GetParam())];
    testkit::TempFolder folder;
    Xvfb x;
    ASSERT_TRUE(x.start());
    for (const int sig : {SIGTERM, SIGINT}) {
        for (const bool started : {false, true}) {
            SCOPED_TRACE(std::string(p.name) + " signal " + std::to_string(sig) + (started ? " in the loop" : " at start-up"));
            Child c = spawn(p.argv, x.display, folder.path().string());
            if (started) ASSERT_TRUE(read_until(c, kShown, kStartMs)) << c.text;
            else std::this_thread::sleep_for(std::chrono::milliseconds(150));
            ::kill(c.pid, sig);
            const int status = wait_ended(c, 5000);
            ASSERT_NE(status, -1) << "still running 5 s after the signal";
            // Before the host is up the signal's own action ends it; after, its loops do.
            if (WIFSIGNALED(status)) {
                EXPECT_FALSE(started);
                EXPECT_EQ(WTERMSIG(status), sig);
            } else {
                ASSERT_TRUE(WIFEXITED(status));
                EXPECT_EQ(WEXITSTATUS(status), 128 + sig) << c.text;
            }
            expect_files_whole(folder.path());
        }
    }
}

// ---- stacking under a window manager ----------------------------------------------------

bool have_tool(const char* name) { return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0; }

// What a command printed (its first 4 KiB), run with DISPLAY set.
std::string output_of(const std::string& display, const std::string& command) {
    const std::string full = "DISPLAY=" + display + " " + command + " 2>/dev/null";
    FILE* f = ::popen(full.c_str(), "r");
    if (!f) return {};
    std::string out(4096, '\0');
    out.resize(std::fread(out.data(), 1, out.size(), f));
    ::pclose(f);
    return out;
}

// The title (UTF-8) of the window the X server stacks topmost among the managed ones, and
// of the active one, as the window manager reports them.
std::string top_title(const std::string& display) {
    const std::string list = output_of(display, "xprop -root _NET_CLIENT_LIST_STACKING");
    const std::size_t last = list.find_last_of(' ');
    if (last == std::string::npos) return {};
    std::string id = list.substr(last + 1);
    while (!id.empty() && (id.back() == '\n' || id.back() == ',')) id.pop_back();
    const std::string name = output_of(display, "xprop -id " + id + " _NET_WM_NAME");
    const std::size_t q = name.find('"');
    return q == std::string::npos ? std::string() : name.substr(q + 1, name.rfind('"') - q - 1);
}

std::string active_title(const std::string& display) {
    const std::string a = output_of(display, "xprop -root _NET_ACTIVE_WINDOW");
    const std::size_t hash = a.find("# ");
    if (hash == std::string::npos) return {};
    std::string id = a.substr(hash + 2);
    while (!id.empty() && id.back() == '\n') id.pop_back();
    const std::string name = output_of(display, "xprop -id " + id + " _NET_WM_NAME");
    const std::size_t q = name.find('"');
    return q == std::string::npos ? std::string() : name.substr(q + 1, name.rfind('"') - q - 1);
}

// Titles as the X server holds them (UTF-8; narrow literals here are CP949).
std::string utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// Waits up to ms for the topmost and active window to carry this title.
bool comes_up_on_top(const std::string& display, const std::string& title, int ms) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < until) {
        if (top_title(display) == title && active_title(display) == title) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return false;
}

// True when the window with this title is topmost and active at each of ten looks 150 ms
// apart (the desktop and the program do not trade the focus).
bool stays_on_top(const std::string& display, const std::string& title) {
    for (int i = 0; i < 10; ++i) {
        if (top_title(display) != title || active_title(display) != title) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
    return true;
}

// The authoring program under openbox: the abilities dialog its menu opens comes up above
// the field editor and active, and the maximum stats dialog then above the abilities
// dialog; and both stay so (no trading of the focus).
TEST(DesktopStackingTest, dialogs_a_menu_opens_come_up_on_top_and_active_under_a_window_manager) {
    if (!have_xvfb() || !have_tool("openbox") || !have_tool("xdotool") || !have_tool("xprop"))
        GTEST_SKIP() << "needs Xvfb, openbox, xdotool and xprop";
    testkit::TempFolder folder;
    Xvfb x;
    ASSERT_TRUE(x.start());
    Child wm = spawn({"openbox"}, x.display, folder.path().string());
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    Child c = spawn({QV_EDITOR_PROGRAM, "--timing"}, x.display, folder.path().string());
    ASSERT_TRUE(read_until(c, kShown, kStartMs)) << c.text;
    std::this_thread::sleep_for(std::chrono::milliseconds(5000));  // the splash goes
    auto click = [&](int px, int py) {
        output_of(x.display, "xdotool mousemove " + std::to_string(px) + " " + std::to_string(py) + " click 1");
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    };
    click(139, 32);  // "기본등록"
    click(140, 68);  // its "캐릭터능력"
    EXPECT_TRUE(comes_up_on_top(x.display, utf8(u8"캐릭터 능력등록"), 5000)) << top_title(x.display);
    EXPECT_TRUE(stays_on_top(x.display, utf8(u8"캐릭터 능력등록")));
    click(139, 32);
    click(150, 255);  // "능력치 최대값"
    EXPECT_TRUE(comes_up_on_top(x.display, utf8(u8"캐릭터 능력치 최대값"), 5000)) << top_title(x.display);
    EXPECT_TRUE(stays_on_top(x.display, utf8(u8"캐릭터 능력치 최대값")));
    ::kill(c.pid, SIGKILL);
    wait_ended(c, 2000);
    ::kill(wm.pid, SIGKILL);
    wait_ended(wm, 2000);
}

#ifdef QV_MAKE_SAMPLE_PROGRAM

// The managed windows as the X server stacks them, lowest first: (id, UTF-8 title).
std::vector<std::pair<std::string, std::string>> stacking(const std::string& display) {
    std::vector<std::pair<std::string, std::string>> out;
    const std::string list = output_of(display, "xprop -root _NET_CLIENT_LIST_STACKING");
    std::size_t at = list.find("# ");
    if (at == std::string::npos) return out;
    at += 2;
    while (at < list.size()) {
        std::size_t end = list.find_first_of(", \n", at);
        if (end == std::string::npos) end = list.size();
        const std::string id = list.substr(at, end - at);
        if (!id.empty()) {
            const std::string name = output_of(display, "xprop -id " + id + " _NET_WM_NAME");
            const std::size_t q = name.find('"');
            out.emplace_back(id, q == std::string::npos ? std::string() : name.substr(q + 1, name.rfind('"') - q - 1));
        }
        at = list.find_first_not_of(", \n", end);
        if (at == std::string::npos) break;
    }
    return out;
}

// The titles of the stacking, lowest first, for messages.
std::string stacking_text(const std::string& display) {
    std::string text;
    for (const auto& [id, title] : stacking(display)) text += "[" + title + "] ";
    return text;
}

// True when the window titled upper is stacked above the one titled lower (both there).
bool stacked_above(const std::string& display, const std::string& upper, const std::string& lower) {
    int u = -1, l = -1, i = 0;
    for (const auto& [id, title] : stacking(display)) {
        if (title == upper) u = i;
        if (title == lower) l = i;
        ++i;
    }
    return u >= 0 && l >= 0 && u > l;
}

// A desktop of its own: a virtual X server with openbox and one program on a fresh copy of
// the sample project; clicks land at points of a window found by its title.
class DesktopSession {
public:
    explicit DesktopSession(std::vector<std::string> argv, std::string screen = "1280x1024x24") : argv_(std::move(argv)) {
        x_.screen = std::move(screen);
    }
    ~DesktopSession() {
        if (program_.pid > 0) {
            ::kill(program_.pid, SIGKILL);
            wait_ended(program_, 2000);
        }
        if (wm_.pid > 0) {
            ::kill(wm_.pid, SIGKILL);
            wait_ended(wm_, 2000);
        }
    }
    // True once the program showed its first frame (and its splash had time to go);
    // prepare changes the fresh sample project before the program starts.
    bool start(int settle_ms, const std::function<void(const std::filesystem::path&)>& prepare = {}) {
        const std::string make = std::string("\"") + QV_MAKE_SAMPLE_PROGRAM + "\" \"" + folder_.path().string() + "\" >/dev/null 2>&1";
        if (std::system(make.c_str()) != 0 || !x_.start()) return false;
        if (prepare) prepare(folder_.path());
        wm_ = spawn({"openbox"}, x_.display, folder_.path().string());
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        program_ = spawn(argv_, x_.display, folder_.path().string());
        if (!read_until(program_, kShown, kStartMs)) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(settle_ms));
        return true;
    }
    const std::string& display() const { return x_.display; }
    const std::string& log() const { return program_.text; }
    // The project folder the program runs in.
    std::filesystem::path folder() const { return folder_.path(); }
    // Clicks at (dx, dy) from the top-left corner of the window titled title (at the screen
    // point itself for an empty title), the button held hold_ms as a hand holds it (0: at
    // once); false when no such window is up.
    bool click(const std::string& title, int dx, int dy, int hold_ms = 0) {
        int x = 0, y = 0;
        if (!title.empty() && !origin_of(title, &x, &y)) return false;
        const std::string at = "xdotool mousemove " + std::to_string(x + dx) + " " + std::to_string(y + dy);
        output_of(x_.display, hold_ms > 0 ? at + " sleep 0.2 mousedown 1 sleep " + std::to_string(hold_ms / 1000.0) + " mouseup 1"
                                          : at + " click 1");
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        return true;
    }
    // The X id of the window titled title, empty when none is up.
    std::string id_of(const std::string& title) const {
        for (const auto& [id, t] : stacking(x_.display))
            if (t == title) return id;
        return {};
    }
    // "Iconic" or "Normal" as the window manager keeps the window titled title.
    std::string wm_state(const std::string& title) const {
        const std::string id = id_of(title);
        if (id.empty()) return {};
        const std::string s = output_of(x_.display, "xprop -id " + id + " WM_STATE");
        for (const char* state : {"Iconic", "Normal", "Withdrawn"})
            if (s.find(state) != std::string::npos) return state;
        return {};
    }
    // Waits up to ms for the window titled title to be in state.
    bool reaches_state(const std::string& title, const std::string& state, int ms) const {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < until) {
            if (wm_state(title) == state) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        return false;
    }
    // The place and size of the window titled title on the screen; false when none is up.
    bool geometry_of(const std::string& title, int* x, int* y, int* w, int* h) const {
        for (const auto& [id, t] : stacking(x_.display)) {
            if (t != title) continue;
            const std::string g = output_of(x_.display, "xdotool getwindowgeometry " + id);
            const std::size_t at = g.find("Position: "), size = g.find("Geometry: ");
            if (at == std::string::npos || size == std::string::npos) return false;
            return std::sscanf(g.c_str() + at + 10, "%d,%d", x, y) == 2 && std::sscanf(g.c_str() + size + 10, "%dx%d", w, h) == 2;
        }
        return false;
    }
    // Asks the window manager to minimise or to restore (activate) the window titled title.
    void wm_minimise(const std::string& title) { wm_command("windowminimize", title); }
    void wm_restore(const std::string& title) { wm_command("windowactivate", title); }
    // True while the program runs.
    bool alive() {
        int status = 0;
        return ::waitpid(program_.pid, &status, WNOHANG) == 0;
    }
    void key(const char* name) {
        output_of(x_.display, std::string("xdotool key ") + name);
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    }

private:
    void wm_command(const char* command, const std::string& title) {
        const std::string id = id_of(title);
        if (!id.empty()) output_of(x_.display, std::string("xdotool ") + command + " " + id);
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    }
    bool origin_of(const std::string& title, int* x, int* y) {
        int w = 0, h = 0;
        return geometry_of(title, x, y, &w, &h);
    }
    std::vector<std::string> argv_;
    testkit::TempFolder folder_;
    Xvfb x_;
    Child wm_;
    Child program_;
};

bool have_desktop_tools() {
    return have_xvfb() && have_tool("openbox") && have_tool("xdotool") && have_tool("xprop");
}

// The authoring program under openbox on the sample project: every window, dialog and file
// box a command opens comes up above the window it was opened from and active, stays so,
// and goes back to it when closed; a click on a lower window raises it.
TEST(DesktopStackingTest, editors_and_their_file_boxes_come_up_over_the_window_that_opened_them) {
    if (!have_desktop_tools()) GTEST_SKIP() << "needs Xvfb, openbox, xdotool and xprop";
    DesktopSession s({QV_EDITOR_PROGRAM, "--timing"});
    ASSERT_TRUE(s.start(5000)) << s.log();
    const std::string& d = s.display();
    const std::string field = utf8(u8"게임 마당"), combination = utf8(u8"맵 조합");
    const std::string motion = utf8(u8"캐릭터 에디터"), motion_pictures = utf8(u8"이미지(images)-캐릭터 에디터용");
    const std::string object = utf8(u8"오브젝트 에디터"), object_pictures = utf8(u8"이미지(images)");
    auto editors_menu = [&](int line_y) {
        s.click("", 87, 32);  // "에디터"
        s.click("", 100, line_y);
    };
    {
        SCOPED_TRACE("map editor, then the motion editor over its combination");
        editors_menu(51);  // "맵에디터"
        EXPECT_TRUE(comes_up_on_top(d, combination, 5000)) << stacking_text(d);
        editors_menu(102);  // "캐릭터동작에디터"
        EXPECT_TRUE(comes_up_on_top(d, motion, 5000)) << stacking_text(d);
        EXPECT_TRUE(stays_on_top(d, motion));
        EXPECT_TRUE(stacked_above(d, motion, combination)) << stacking_text(d);
    }
    {
        SCOPED_TRACE("the motion editor's clip file box");
        ASSERT_TRUE(s.click(motion, 584, 61));  // "LOAD"
        EXPECT_TRUE(comes_up_on_top(d, utf8(u8"캐릭터 화일 로드"), 5000)) << stacking_text(d);
        EXPECT_TRUE(stays_on_top(d, utf8(u8"캐릭터 화일 로드")));
        s.key("Escape");
        EXPECT_TRUE(comes_up_on_top(d, motion, 5000)) << stacking_text(d);
    }
    {
        SCOPED_TRACE("the motion editor's picture file box, from its picture window raised by a click");
        ASSERT_TRUE(s.click(motion_pictures, 31, 32));  // "화일(F)"
        EXPECT_TRUE(stacked_above(d, motion_pictures, motion)) << stacking_text(d);
        ASSERT_TRUE(s.click(motion_pictures, 46, 52));  // "이미지화일 로드"
        EXPECT_TRUE(comes_up_on_top(d, utf8(u8"오브젝트 이미지화일 로드"), 5000)) << stacking_text(d);
        EXPECT_TRUE(stays_on_top(d, utf8(u8"오브젝트 이미지화일 로드")));
        s.key("Escape");
        EXPECT_TRUE(comes_up_on_top(d, motion_pictures, 5000)) << stacking_text(d);
    }
    {
        SCOPED_TRACE("the object editor closed and opened again: its picture window over the field editor");
        editors_menu(68);  // "오브젝트 에디터"
        EXPECT_TRUE(comes_up_on_top(d, object, 5000)) << stacking_text(d);
        ASSERT_TRUE(s.click(object, 54, 399));  // "확인"
        editors_menu(68);
        EXPECT_TRUE(comes_up_on_top(d, object, 5000)) << stacking_text(d);
        EXPECT_TRUE(stays_on_top(d, object));
        EXPECT_TRUE(stacked_above(d, object_pictures, field)) << stacking_text(d);
        // The field editor raised by a click covers it; a click on what shows of the picture
        // window raises that again.
        ASSERT_TRUE(s.click(field, 40, 457));
        EXPECT_TRUE(comes_up_on_top(d, field, 5000)) << stacking_text(d);
        ASSERT_TRUE(s.click(object_pictures, 590, 60));
        EXPECT_TRUE(comes_up_on_top(d, object_pictures, 5000)) << stacking_text(d);
        EXPECT_TRUE(stays_on_top(d, object_pictures));
    }
}

// Every kind of window of the authoring program under openbox, minimised by its caption
// button and by the window manager, and restored by the window manager: the program keeps
// running and the window comes back where it was (the main strip takes its editors along).
TEST(DesktopStackingTest, every_kind_of_window_minimises_and_restores_and_the_program_runs_on) {
    if (!have_desktop_tools()) GTEST_SKIP() << "needs Xvfb, openbox, xdotool and xprop";
    DesktopSession s({QV_EDITOR_PROGRAM, "--timing", "--field", "field1.mad"});
    ASSERT_TRUE(s.start(5000)) << s.log();
    const std::string& d = s.display();
    const std::string strip = utf8(u8"Quorvane    Ver 1.2"), field = utf8(u8"게임 마당");
    const std::string combination = utf8(u8"맵 조합"), motion = utf8(u8"캐릭터 에디터");
    const std::string pictures = utf8(u8"이미지(images)-캐릭터 에디터용");
    s.click("", 87, 32);
    s.click("", 95, 51);  // "맵에디터"
    s.click("", 87, 32);
    s.click("", 100, 102);  // "캐릭터동작에디터"
    ASSERT_TRUE(comes_up_on_top(d, motion, 5000)) << stacking_text(d);
    struct Kind {
        const char* what;
        std::string title;
        int button_dx, button_dy;  // its minimise button from its top-left corner
    };
    const Kind kinds[] = {
        {"field editor", field, 610, 12},         {"map combination", combination, 270, 13},
        {"motion editor", motion, 608, 12},       {"picture window", pictures, 611, 12},
        {"main strip", strip, 1250, 13},
    };
    for (const Kind& k : kinds) {
        for (const bool by_button : {true, false}) {
            SCOPED_TRACE(std::string(k.what) + (by_button ? " by its button" : " by the window manager"));
            const std::string id = s.id_of(k.title);
            ASSERT_FALSE(id.empty()) << stacking_text(d);
            const std::string before = output_of(d, "xdotool getwindowgeometry " + id);
            if (by_button) {
                s.wm_restore(k.title);  // on top, as a person sees it before the click
                s.click(k.title, k.button_dx, k.button_dy);
            } else {
                s.wm_minimise(k.title);
            }
            EXPECT_TRUE(s.reaches_state(k.title, "Iconic", 5000));
            std::this_thread::sleep_for(std::chrono::milliseconds(1000));
            ASSERT_TRUE(s.alive()) << s.log();
            s.wm_restore(k.title);
            EXPECT_TRUE(s.reaches_state(k.title, "Normal", 5000));
            ASSERT_TRUE(s.alive()) << s.log();
            EXPECT_EQ(output_of(d, "xdotool getwindowgeometry " + id), before);
            for (const std::string& t : {strip, field, combination, motion, pictures})
                EXPECT_EQ(s.wm_state(t), "Normal") << t;
        }
    }
}

// Each editor's picture window goes with its dialog under openbox: the dialog minimised by
// the window manager takes the picture window along and brings it back restored, and the
// other way round; the main strip minimised takes every picture window and dialog along and
// brings them back (the item editor's picture window among them). As the X server reports
// the windows' states.
TEST(DesktopStackingTest, picture_windows_minimise_and_restore_with_their_dialogs_and_the_main_strip) {
    if (!have_desktop_tools()) GTEST_SKIP() << "needs Xvfb, openbox, xdotool and xprop";
    DesktopSession s({QV_EDITOR_PROGRAM, "--timing", "--field", "field1.mad"});
    ASSERT_TRUE(s.start(5000)) << s.log();
    const std::string& d = s.display();
    const std::string strip = utf8(u8"Quorvane    Ver 1.2");
    struct Pair {
        const char* what;
        std::string dialog, picture;
    };
    const Pair pairs[] = {
        {"object editor", utf8(u8"오브젝트 에디터"), utf8(u8"이미지(images)")},
        {"motion editor", utf8(u8"캐릭터 에디터"), utf8(u8"이미지(images)-캐릭터 에디터용")},
        {"item editor", utf8(u8"아이템 만들기"), utf8(u8"이미지(images)-Item 에디터용")},
    };
    s.click("", 87, 32);
    s.click("", 100, 68);  // "오브젝트 에디터"
    s.click("", 87, 32);
    s.click("", 100, 102);  // "캐릭터동작에디터"
    s.click("", 741, 32);   // "툴바 종류 선택"
    s.click("", 716, 86);   // its "툴바3"
    s.click("", 81, 56);    // toolbar 3's item editor button
    for (const Pair& p : pairs) {
        ASSERT_FALSE(s.id_of(p.dialog).empty()) << p.what << ": " << stacking_text(d);
        ASSERT_FALSE(s.id_of(p.picture).empty()) << p.what << ": " << stacking_text(d);
    }
    for (const Pair& p : pairs) {
        for (const bool dialog_first : {true, false}) {
            SCOPED_TRACE(std::string(p.what) + (dialog_first ? ": its dialog minimised" : ": its picture window minimised"));
            s.wm_minimise(dialog_first ? p.dialog : p.picture);
            EXPECT_TRUE(s.reaches_state(p.dialog, "Iconic", 5000));
            EXPECT_TRUE(s.reaches_state(p.picture, "Iconic", 5000));
            s.wm_restore(dialog_first ? p.dialog : p.picture);
            EXPECT_TRUE(s.reaches_state(p.dialog, "Normal", 5000));
            EXPECT_TRUE(s.reaches_state(p.picture, "Normal", 5000));
            ASSERT_TRUE(s.alive()) << s.log();
        }
    }
    {
        SCOPED_TRACE("the main strip minimised");
        s.wm_minimise(strip);
        EXPECT_TRUE(s.reaches_state(strip, "Iconic", 5000));
        for (const Pair& p : pairs) {
            EXPECT_TRUE(s.reaches_state(p.dialog, "Iconic", 5000)) << p.what;
            EXPECT_TRUE(s.reaches_state(p.picture, "Iconic", 5000)) << p.what;
        }
        s.wm_restore(strip);
        EXPECT_TRUE(s.reaches_state(strip, "Normal", 5000));
        for (const Pair& p : pairs) {
            EXPECT_TRUE(s.reaches_state(p.dialog, "Normal", 5000)) << p.what;
            EXPECT_TRUE(s.reaches_state(p.picture, "Normal", 5000)) << p.what;
        }
        ASSERT_TRUE(s.alive()) << s.log();
    }
}

// The X id of the window the window manager keeps active, empty when none.
std::string active_id(const std::string& display) {
    const std::string a = output_of(display, "xprop -root _NET_ACTIVE_WINDOW");
    const std::size_t hash = a.find("# ");
    if (hash == std::string::npos) return {};
    std::string id = a.substr(hash + 2);
    while (!id.empty() && (id.back() == '\n' || id.back() == ',')) id.pop_back();
    return id;
}

// The id of a managed window that covers the whole screen (1280 x 1024 unless said), empty
// when none.
std::string full_screen_window(const std::string& display, const std::string& size = "1280x1024") {
    for (const auto& [id, title] : stacking(display)) {
        const std::string g = output_of(display, "xdotool getwindowgeometry " + id);
        if (g.find("Position: 0,0 ") != std::string::npos && g.find("Geometry: " + size) != std::string::npos) return id;
    }
    return {};
}

// The full-screen window once one is up (waiting up to tries x 200 ms), empty when none came.
std::string wait_for_full_screen_window(const std::string& display, const std::string& size = "1280x1024", int tries = 25) {
    std::string game;
    for (int i = 0; i < tries && game.empty(); ++i) {
        game = full_screen_window(display, size);
        if (game.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return game;
}

// Test play under openbox: Run brings up one window over the whole screen, in the desktop's
// full-screen state and active, so that the keys reach the game; ending the play takes it
// away and the field editor is there as before.
TEST(DesktopStackingTest, test_play_covers_the_screen_full_screen_and_active_and_the_editor_comes_back) {
    if (!have_desktop_tools()) GTEST_SKIP() << "needs Xvfb, openbox, xdotool and xprop";
    DesktopSession s({QV_EDITOR_PROGRAM, "--timing", "--field", "field1.mad"});
    ASSERT_TRUE(s.start(5000)) << s.log();
    const std::string& d = s.display();
    const std::string field = utf8(u8"게임 마당");
    ASSERT_TRUE(comes_up_on_top(d, field, 5000)) << stacking_text(d);
    const std::string field_geometry = output_of(d, "xdotool getwindowgeometry " + s.id_of(field));
    ASSERT_TRUE(s.click(field, 147, 56));  // the run button
    const std::string game = wait_for_full_screen_window(d);
    ASSERT_FALSE(game.empty()) << stacking_text(d);
    EXPECT_NE(output_of(d, "xprop -id " + game + " _NET_WM_STATE").find("_NET_WM_STATE_FULLSCREEN"), std::string::npos);
    EXPECT_EQ(active_id(d), game);
    // Esc opens the play's end menu; its end button (held a moment, as a hand clicks) ends it.
    s.key("Escape");
    output_of(d, "xdotool mousemove 464 512 sleep 0.3 mousedown 1 sleep 0.15 mouseup 1");
    bool gone = false;
    for (int i = 0; i < 25 && !gone; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        gone = full_screen_window(d).empty();
    }
    EXPECT_TRUE(gone) << stacking_text(d);
    ASSERT_TRUE(s.alive()) << s.log();
    EXPECT_TRUE(comes_up_on_top(d, field, 5000)) << stacking_text(d);
    EXPECT_EQ(output_of(d, "xdotool getwindowgeometry " + s.id_of(field)), field_geometry);
    EXPECT_EQ(s.wm_state(field), "Normal");
}

// A box the play opens over the full-screen game (the sample's random battle, a minute into
// the play, without its turn screen file) comes up over the game, active, and a click on its button answers it:
// the box goes and the game is back in front, active, so that the play goes on.
TEST(DesktopStackingTest, a_box_the_play_opens_comes_up_over_the_game_and_a_click_answers_it) {
    if (!have_desktop_tools()) GTEST_SKIP() << "needs Xvfb, openbox, xdotool and xprop";
    DesktopSession s({QV_EDITOR_PROGRAM, "--timing", "--field", "field1.mad"});
    ASSERT_TRUE(s.start(5000, [](const std::filesystem::path& folder) {
        std::filesystem::remove(folder / "gmf_data" / "turn.dlg");
    })) << s.log();
    const std::string& d = s.display();
    const std::string field = utf8(u8"게임 마당"), box = "Message(string) for Programing";
    ASSERT_TRUE(comes_up_on_top(d, field, 5000)) << stacking_text(d);
    ASSERT_TRUE(s.click(field, 147, 56));  // the run button
    const std::string game = wait_for_full_screen_window(d);
    ASSERT_FALSE(game.empty()) << stacking_text(d);
    // The field's random battle comes after a minute (a loaded machine takes its time to
    // load the battle).
    ASSERT_TRUE(comes_up_on_top(d, box, 150000)) << stacking_text(d);
    EXPECT_TRUE(stacked_above(d, box, field)) << stacking_text(d);
    EXPECT_EQ(full_screen_window(d), game);
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_TRUE(s.geometry_of(box, &x, &y, &w, &h));
    ASSERT_TRUE(s.click(box, w / 2, h - 28));  // its "확인"
    bool gone = false;
    for (int i = 0; i < 25 && !gone; ++i) {
        gone = s.id_of(box).empty();
        if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    EXPECT_TRUE(gone) << stacking_text(d);
    ASSERT_TRUE(s.alive()) << s.log();
    EXPECT_EQ(full_screen_window(d), game);
    for (int i = 0; i < 25 && active_id(d) != game; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(active_id(d), game) << stacking_text(d);
}

// The screen as the X server shows it, read through ImageMagick's import (empty when the
// picture could not be taken).
struct ScreenPicture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    std::array<int, 3> at(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0};
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
    // The share of pixels on the segment from (x0, y0) to (x1, y1) (a row or a column) that
    // pass is.
    template <typename Is>
    double share(int x0, int y0, int x1, int y1, Is is) const {
        int n = 0, yes = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x, ++n) yes += is(at(x, y)) ? 1 : 0;
        return n ? static_cast<double>(yes) / n : 0.0;
    }
};

ScreenPicture take_screen(const std::string& display, const std::filesystem::path& file) {
    ScreenPicture p;
    output_of(display, "import -window root -depth 8 \"" + file.string() + "\"");
    FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return p;
    int max = 0;
    if (std::fscanf(f, "P6 %d %d %d", &p.width, &p.height, &max) == 3 && max == 255 && std::fgetc(f) != EOF) {
        p.rgb.resize(static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 3);
        if (std::fread(p.rgb.data(), 1, p.rgb.size(), f) != p.rgb.size()) p = ScreenPicture{};
    } else {
        p = ScreenPicture{};
    }
    std::fclose(f);
    return p;
}

bool is_face(const std::array<int, 3>& c) {
    return std::abs(c[0] - 0xD5) <= 8 && std::abs(c[1] - 0xD2) <= 8 && std::abs(c[2] - 0xCD) <= 8;
}
bool is_not_black(const std::array<int, 3>& c) { return c[0] + c[1] + c[2] > 48; }

// The field editor sized larger by a drag on its frame's corner, as a hand does it under
// openbox: the window takes the new size and its contents follow: the status bar along the
// new bottom, the scroll bar down the new right edge, the tool box docked at the new right.
TEST(DesktopStackingTest, the_field_editor_sized_by_its_frame_lays_out_its_bars_and_tool_box_anew) {
    if (!have_desktop_tools() || !have_tool("import")) GTEST_SKIP() << "needs Xvfb, openbox, xdotool, xprop and import";
    DesktopSession s({QV_EDITOR_PROGRAM, "--timing", "--field", "field1.mad"});
    ASSERT_TRUE(s.start(5000)) << s.log();
    const std::string& d = s.display();
    const std::string field = utf8(u8"게임 마당");
    ASSERT_TRUE(comes_up_on_top(d, field, 5000)) << stacking_text(d);
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_TRUE(s.geometry_of(field, &x, &y, &w, &h));
    ASSERT_EQ(w, 640);
    ASSERT_EQ(h, 480);
    const int cx = x + w - 2, cy = y + h - 2;
    output_of(d, "xdotool mousemove " + std::to_string(cx) + " " + std::to_string(cy) + " sleep 0.3 mousedown 1 sleep 0.3 mousemove " +
                     std::to_string(cx + 150) + " " + std::to_string(cy + 120) + " sleep 0.3 mousemove " + std::to_string(cx + 300) + " " +
                     std::to_string(cy + 240) + " sleep 0.3 mouseup 1");
    for (int i = 0; i < 25 && (w != 940 || h != 720); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        ASSERT_TRUE(s.geometry_of(field, &x, &y, &w, &h));
    }
    ASSERT_EQ(w, 940);
    ASSERT_EQ(h, 720);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ASSERT_TRUE(s.alive()) << s.log();
    testkit::TempFolder pictures;
    const ScreenPicture screen = take_screen(d, pictures.path() / "screen.ppm");
    ASSERT_GT(screen.width, 0);
    const int right = x + w, bottom = y + h;
    // The status bar lies just above the horizontal scroll bar, right across the window.
    const int status_y = bottom - 3 - pf::kScrollBarSize - 10;
    EXPECT_GT(screen.share(x + 660, status_y, right - 40, status_y, is_face), 0.9);
    // The vertical scroll bar runs down the new right edge.
    const int bar_x = right - 3 - pf::kScrollBarSize / 2;
    EXPECT_GT(screen.share(bar_x, y + 80, bar_x, bottom - 60, is_not_black), 0.95);
    // The tool box stands at the new right edge of the client area, down to the status bar.
    const int box_right = right - 3 - pf::kScrollBarSize;
    EXPECT_GT(screen.share(box_right - 200, y + h / 2, box_right - 4, y + h / 2, is_face), 0.4);
    EXPECT_GT(screen.share(box_right - 100, y + 120, box_right - 100, status_y - 20, is_not_black), 0.9);
}

// A play ends on the press of its end button. On a wide screen the full-screen game stands
// beside the field editor, so the release falls on the bare desktop once the full-screen
// window went; the menu's Run then starts the next play at its first click, every time,
// a quick click (down and up before the program's next look) as well as a held one.
TEST(DesktopStackingTest, a_play_ended_over_the_bare_desktop_leaves_the_next_click_on_run_whole) {
    if (!have_desktop_tools()) GTEST_SKIP() << "needs Xvfb, openbox, xdotool and xprop";
    DesktopSession s({QV_EDITOR_PROGRAM, "--timing", "--field", "field1.mad"}, "1920x1080x24");
    ASSERT_TRUE(s.start(5000)) << s.log();
    const std::string& d = s.display();
    const std::string field = utf8(u8"게임 마당");
    ASSERT_TRUE(comes_up_on_top(d, field, 5000)) << stacking_text(d);
    const std::string field_geometry = output_of(d, "xdotool getwindowgeometry " + s.id_of(field));
    for (int play = 0; play < 3; ++play) {
        SCOPED_TRACE(play);
        // The field editor back in its place first (a slow build takes its time).
        for (int i = 0; i < 25 && output_of(d, "xdotool getwindowgeometry " + s.id_of(field)) != field_geometry; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        // and active again, as a person sees it before clicking (a loaded machine takes its
        // time to hand the focus back after the play).
        for (int i = 0; play > 0 && i < 25 && active_id(d) != s.id_of(field); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        ASSERT_TRUE(s.click(field, 225, 32, play == 1 ? 120 : 0));  // the menu bar's "실행(Run)", quick or held
        const std::string game = wait_for_full_screen_window(d, "1920x1080", 50);
        ASSERT_FALSE(game.empty()) << "one click on Run did not start the play";
        // The play takes keys once its window is active and its loop runs (a loaded machine
        // may show the window before either).
        for (int i = 0; i < 25 && active_id(d) != game; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(200));
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        s.key("Escape");
        // The end button: (232, 240) of the game's screen, 2.25 times over from x 240. Held
        // briefly, the release falls on the bare desktop; held long, the field editor has the
        // focus again and takes the release, the pointer standing outside it.
        output_of(d, std::string("xdotool mousemove 762 540 sleep 0.3 mousedown 1 sleep ") + (play == 1 ? "1.5" : "0.15") + " mouseup 1");
        bool gone = false;
        for (int i = 0; i < 50 && !gone; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            gone = full_screen_window(d, "1920x1080").empty();
        }
        ASSERT_TRUE(gone) << stacking_text(d);
        ASSERT_TRUE(s.alive()) << s.log();
    }
}

// The sprite tool under openbox: its sprite and picture file boxes come up above its
// editor and active, and the editor is back on top when they close.
TEST(DesktopStackingTest, the_sprite_tools_file_boxes_come_up_over_its_editor) {
    if (!have_desktop_tools()) GTEST_SKIP() << "needs Xvfb, openbox, xdotool and xprop";
    DesktopSession s({QV_SPRITE_PROGRAM, "--timing", "1366687762", "124", "100", "140", "140"});
    ASSERT_TRUE(s.start(2000)) << s.log();
    const std::string& d = s.display();
    const std::string editor = utf8(u8"스프라이트에디터");
    ASSERT_TRUE(comes_up_on_top(d, editor, 5000)) << stacking_text(d);
    struct Box {
        const char* what;
        int dx, dy;
        std::string title;
    };
    const Box boxes[] = {
        {"불러오기", 699, 649, utf8(u8"Sprite화일 - 선택")},
        {"배경그림선택", 927, 414, utf8(u8"이미지화일 - 선택")},
    };
    for (const Box& b : boxes) {
        SCOPED_TRACE(b.what);
        ASSERT_TRUE(s.click(editor, b.dx, b.dy));
        EXPECT_TRUE(comes_up_on_top(d, b.title, 5000)) << stacking_text(d);
        EXPECT_TRUE(stays_on_top(d, b.title));
        s.key("Escape");
        EXPECT_TRUE(comes_up_on_top(d, editor, 5000)) << stacking_text(d);
    }
}

// The placements of a field file as (page, slot, x, y): the records after its "MADOBJ"
// tag; empty when the file or the tag is missing.
struct PlacementRecord {
    std::int32_t x, y, page, slot;
};
std::vector<PlacementRecord> placements_in(const std::filesystem::path& field) {
    std::ifstream in(field, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::size_t tag = bytes.find("MADOBJ");
    if (tag == std::string::npos) return {};
    auto i32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (int b = 3; b >= 0; --b) v = (v << 8) | static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(b)]);
        return static_cast<std::int32_t>(v);
    };
    std::size_t at = tag + 6;
    if (at + 4 > bytes.size()) return {};
    const std::int32_t count = i32(at);
    at += 4;
    std::vector<PlacementRecord> out;
    for (std::int32_t k = 0; k < count && at + 16 <= bytes.size(); ++k, at += 16)
        out.push_back({i32(at), i32(at + 4), i32(at + 8), i32(at + 12)});
    return out;
}

// The object panel from the field editor's map tools under openbox, as a person uses it:
// the right button on the field opens "마당 도구들", its "오브젝트선택" brings the panel up
// over it and active while the tools stay, a click on the chest's thumbnail chooses it,
// "종료" goes back to the tools, "오브젝트 복사" closes them, and a click on the field
// places the chest there, as the saved field shows.
TEST(DesktopStackingTest, the_object_panel_from_the_map_tools_chooses_an_object_that_a_click_places) {
    if (!have_desktop_tools()) GTEST_SKIP() << "needs Xvfb, openbox, xdotool and xprop";
    DesktopSession s({QV_EDITOR_PROGRAM, "--timing", "--field", "field1.mad"});
    ASSERT_TRUE(s.start(5000)) << s.log();
    const std::string& d = s.display();
    const std::string field = utf8(u8"게임 마당"), tools = utf8(u8"마당 도구들"), panel = utf8(u8"오브젝트 판넬");
    ASSERT_TRUE(comes_up_on_top(d, field, 5000)) << stacking_text(d);
    const std::filesystem::path file = s.folder() / "field1.mad";
    const std::vector<PlacementRecord> before = placements_in(file);
    ASSERT_FALSE(before.empty());
    // The sample's chest is the panel's fourth entry (page 0, slot 3).
    auto chests = [](const std::vector<PlacementRecord>& v) {
        std::vector<PlacementRecord> out;
        for (const PlacementRecord& r : v)
            if (r.page == 0 && r.slot == 3) out.push_back(r);
        return out;
    };
    const std::size_t chests_before = chests(before).size();

    output_of(d, "xdotool mousemove 200 300 sleep 0.2 click 3");  // a grass cell in map mode
    ASSERT_TRUE(comes_up_on_top(d, tools, 5000)) << stacking_text(d);
    ASSERT_TRUE(s.click(tools, 245, 309));  // "오브젝트선택"
    EXPECT_TRUE(comes_up_on_top(d, panel, 5000)) << stacking_text(d);
    EXPECT_TRUE(stays_on_top(d, panel));
    EXPECT_TRUE(stacked_above(d, panel, tools)) << stacking_text(d);
    // The chest's thumbnail: slot 3 of the grid at (20, 210) from the window's corner.
    ASSERT_TRUE(s.click(panel, 20 + 33 * 3 + 12, 210 + 12));
    ASSERT_TRUE(s.click(panel, 91, 168));  // "종료(&x)"
    EXPECT_TRUE(comes_up_on_top(d, tools, 5000)) << stacking_text(d);
    ASSERT_TRUE(s.click(tools, 182, 58));  // "오브젝트 복사": the tool is chosen, the dialog ends
    EXPECT_TRUE(comes_up_on_top(d, field, 5000)) << stacking_text(d);
    // Column 3, row 18 of the field view (its top-left at (7, 98) of the window).
    ASSERT_TRUE(s.click(field, 7 + 3 * 16 + 8, 98 + 18 * 16 + 8));
    ASSERT_TRUE(s.click(field, 93, 56));  // the toolbar's save button: the loaded file
    const std::vector<PlacementRecord> after = chests(placements_in(file));
    ASSERT_EQ(after.size(), chests_before + 1) << "the click placed no chest";
    bool at_the_click = false;
    for (const PlacementRecord& r : after)
        at_the_click = at_the_click || (r.x == 3 * 16 && r.y == 18 * 16);
    EXPECT_TRUE(at_the_click);
    ASSERT_TRUE(s.alive()) << s.log();
}

// The character editor's personal page under openbox, by mouse and keys as a person uses
// it: its attribute list takes "불(火)" from a click on its line, then "대지(地)" from the
// keys, and the page's file keeps each.
TEST(DesktopStackingTest, the_personal_pages_attribute_list_takes_a_line_picked_by_mouse_and_by_keys) {
    if (!have_desktop_tools()) GTEST_SKIP() << "needs Xvfb, openbox, xdotool and xprop";
    DesktopSession s({QV_EDITOR_PROGRAM, "--timing"});
    ASSERT_TRUE(s.start(5000)) << s.log();
    const std::string& d = s.display();
    const std::string chared = utf8(u8"캐릭터 에디터"), personal = utf8(u8"인적사항");
    s.click("", 700, 600);  // the splash, which stands until a click (the bare desktop once it is gone)
    s.click("", 87, 32);    // "에디터"
    s.click("", 100, 85);   // "캐릭터 에디터"
    ASSERT_TRUE(comes_up_on_top(d, chared, 5000)) << stacking_text(d);
    output_of(d, "xdotool type --delay 100 tester");  // into the name field, which has the focus
    // Client pixels: dialog 168 has a caption alone, the page a caption in a modal frame.
    const int top = pf::kCaptionHeight, edge = 3;
    auto open_page = [&] {
        ASSERT_TRUE(s.click(chared, 16 + 62, top + 98 + 13));  // "인적사항"
        ASSERT_TRUE(comes_up_on_top(d, personal, 5000)) << stacking_text(d);
    };
    // The attribute list 2140 at (240, 128), 170 wide; its lines below its 21-pixel box.
    auto attribute_line = [&](int i) { return top + edge + 128 + 21 + 1 + i * pf::kListItemHeight + pf::kListItemHeight / 2; };
    auto close_page = [&] {
        ASSERT_TRUE(s.click(personal, edge + 320 + 45, top + edge + 292 + 13));  // "확인"
        s.key("Return");  // the notice that the attribute changed
        ASSERT_TRUE(comes_up_on_top(d, chared, 5000)) << stacking_text(d);
    };
    auto attribute_kept = [&] {
        std::ifstream f(s.folder() / "CETEM00" / "tester.inj", std::ios::binary);
        const std::string inj((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        // The record ends with the attribute byte and the job, an empty string (4 bytes).
        return inj.size() >= 5 ? static_cast<int>(static_cast<unsigned char>(inj[inj.size() - 5])) : -1;
    };
    open_page();
    ASSERT_TRUE(s.click(personal, edge + 240 + 160, top + edge + 128 + 10));  // the list's arrow
    ASSERT_TRUE(s.click(personal, edge + 240 + 30, attribute_line(3), 300));  // "불(火)", held a little
    if (const char* dir = std::getenv("QV_SHOTS"))
        output_of(d, std::string("import -window root \"") + dir + "/desktop-attribute-fire.png\"");
    close_page();
    EXPECT_EQ(attribute_kept(), 3);
    open_page();
    ASSERT_TRUE(s.click(personal, edge + 240 + 30, top + edge + 128 + 10));  // the list's box: open, focused
    s.key("Down");
    s.key("Down");
    s.key("Return");  // the list's choice, not the page's "확인"
    ASSERT_TRUE(comes_up_on_top(d, personal, 5000)) << stacking_text(d);
    close_page();
    EXPECT_EQ(attribute_kept(), 5);
}

#endif

INSTANTIATE_TEST_SUITE_P(Programs, ProgramEndingTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& i) { return programs()[static_cast<std::size_t>(i.param)].name; });

#endif

}  // namespace
