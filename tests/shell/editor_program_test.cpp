// The editor program itself on the sdl host (SDL's offscreen driver): its screen shows the
// main strip across the top, 83 pixels high, with its menu and toolbar, and the Exit
// command asks its question before the program ends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <utility>

#include "platform/png.h"
#include "tests/testkit/testkit.h"

#ifdef QV_EDITOR_PROGRAM

namespace {

class EditorProgramTest : public testkit::HostTest {};

struct Picture {
    std::int32_t width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
    std::uint32_t at(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
        return rgb[i] << 16 | rgb[i + 1] << 8 | rgb[i + 2];
    }
    // Pixels of row y between x0 and x1 that differ from colour.
    int differing(int y, int x0, int x1, std::uint32_t colour) const {
        int n = 0;
        for (int x = x0; x < x1; ++x) n += at(x, y) != colour;
        return n;
    }
};

TEST_F(EditorProgramTest, shows_the_main_strip_and_asks_before_exit) {
    const std::string shot = (project() / "main.png").string();
    // A window registry of its own, so an editor that another test run has open
    // elsewhere does not count as a running copy.
    const auto registry = project() / "run";
    std::filesystem::create_directory(registry);
    std::filesystem::permissions(registry, std::filesystem::perms::owner_all);
    // A record of no open editors: the strip alone, without the field editor below it.
    std::filesystem::create_directories(project());
    { std::ofstream(project() / "hwnd.dat", std::ios::binary) << std::string(20, '\0'); }
    const std::string command = "cd '" + project().string() + "' && XDG_RUNTIME_DIR='" + registry.string() +
                                "' SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 "
                                "timeout -s KILL 60 '" +
                                QV_EDITOR_PROGRAM + "' --size 1024 768 --shot '" + shot + "' 2>/dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the program did not end through its exit question";
    if (const char* dir = std::getenv("QV_SHOTS")) {
        std::system(("cp '" + shot + "' '" + project().string() + "/main-exit.png' '" + dir + "/'").c_str());
    }
    Picture p;
    ASSERT_TRUE(pf::png_load_rgb(shot, &p.width, &p.height, &p.rgb));
    ASSERT_EQ(p.width, 1024);
    ASSERT_EQ(p.height, 768);
    const std::uint32_t desktop = p.at(5, 700);
    // Rows 0..82 are the strip from the left edge to the right edge; row 83 is desktop
    // again away from the splash in the middle.
    for (int y : {0, 10, 30, 60, 82}) EXPECT_EQ(p.differing(y, 0, 1024, desktop), 1024) << "row " << y;
    EXPECT_EQ(p.differing(83, 0, 300, desktop), 0);
    EXPECT_EQ(p.differing(83, 724, 1024, desktop), 0);
    // The menu bar has text on it and the toolbar row has its pictures.
    const std::uint32_t face = p.at(1000, 70);
    EXPECT_GT(p.differing(32, 10, 600, p.at(650, 32)), 50);
    EXPECT_GT(p.differing(58, 10, 360, face), 100);
    // The exit question was on the screen.
    Picture q;
    ASSERT_TRUE(pf::png_load_rgb((project() / "main-exit.png").string(), &q.width, &q.height, &q.rgb));
    ASSERT_EQ(q.rgb.size(), p.rgb.size());
    int changed = 0;
    for (int y = 250; y < 520; ++y)
        for (int x = 300; x < 724; ++x) changed += q.at(x, y) != p.at(x, y);
    EXPECT_GT(changed, 200 * 80);
}

// The editor on the offscreen driver with the display named; its shell command (the
// program itself in place of the shell, within a time limit when limited).
std::string editor_on(const std::filesystem::path& project, const std::filesystem::path& registry,
                      const std::string& display, const std::string& options, bool limited = true) {
    return "cd '" + project.string() + "' && DISPLAY='" + display + "' XDG_RUNTIME_DIR='" + registry.string() +
           "' SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 exec " +
           (limited ? "timeout -s KILL 60 '" : "'") + QV_EDITOR_PROGRAM + "' --size 800 600 " + options;
}

// The exit status and the standard error of a command.
std::pair<int, std::string> run_with_errors(const std::string& command) {
    std::string errors;
    FILE* p = ::popen((command + " 2>&1 >/dev/null").c_str(), "r");
    if (!p) return {-1, errors};
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, p)) errors += buffer;
    const int status = ::pclose(p);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, errors};
}

TEST_F(EditorProgramTest, a_running_copy_stops_a_second_one_on_its_display_alone) {
    const auto registry = project() / "run";
    std::filesystem::create_directories(registry);
    std::filesystem::permissions(registry, std::filesystem::perms::owner_all);
    { std::ofstream(project() / "hwnd.dat", std::ios::binary) << std::string(20, '\0'); }
    // The first copy stays open on display :71 until the test ends it.
    const std::string first = "{ " + editor_on(project(), registry, ":71", "", false) + "; } >/dev/null 2>&1 & echo $!";
    FILE* p = ::popen(first.c_str(), "r");
    ASSERT_NE(p, nullptr);
    int pid = 0;
    ASSERT_EQ(std::fscanf(p, "%d", &pid), 1);
    ::pclose(p);
    const auto entries = [&registry] {
        int n = 0;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(registry / "qv-windows-_71", ec))
            n += e.path().extension() == ".win";
        return n;
    };
    for (int i = 0; i < 300 && entries() == 0; ++i) ::usleep(20000);
    ASSERT_GT(entries(), 0) << "the first copy never published its windows";

    const std::string shot = (project() / "other.png").string();
    const auto [other_code, other_errors] = run_with_errors(editor_on(project(), registry, ":72", "--shot '" + shot + "'"));
    EXPECT_EQ(other_code, 0) << other_errors;
    EXPECT_TRUE(std::filesystem::exists(shot));

    const std::string same_shot = (project() / "same.png").string();
    const auto [same_code, same_errors] = run_with_errors(editor_on(project(), registry, ":71", "--shot '" + same_shot + "'"));
    EXPECT_NE(same_code, 0);  // a shot run that saved no picture
    EXPECT_FALSE(std::filesystem::exists(same_shot));
    EXPECT_NE(same_errors.find("another copy is running on this display"), std::string::npos) << same_errors;
    ::kill(pid, SIGKILL);  // the first copy, started by this test
}

}  // namespace

#elif defined(QV_EDITOR_PROGRAM_MISSING)

TEST(EditorProgramTest, the_editor_program_is_built_with_the_sdl_host) {
    FAIL() << "shell/CMakeLists.txt has no `editor` executable";
}

#endif
