// The editor's shot modes and the registries' shot program on the sample project (SDL's
// offscreen driver): each ends with status 0 within its time, writes exactly the pictures
// it names and leaves the project folder byte for byte as it found it; a run whose program
// opens a message box answers it itself and goes on. Each mode is a test of its own, so
// that ctest runs them side by side.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>
#include <sys/wait.h>

#include "tests/testkit/testkit.h"

#if defined(QV_EDITOR_PROGRAM) && defined(QV_MAKE_SAMPLE_PROGRAM) && defined(QV_REGISTRY_SHOT_PROGRAM)

namespace {

namespace fs = std::filesystem;

// Every file below a folder with its bytes, by its path relative to the folder; folders
// are listed too (with no bytes), so that a new empty one counts.
std::map<std::string, std::string> folder_bytes(const fs::path& folder) {
    std::map<std::string, std::string> out;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(e.path(), folder).string();
        if (e.is_directory()) {
            out[name + "/"];
            continue;
        }
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        out[name] = bytes.str();
    }
    return out;
}

// What differs between two listings, for messages.
std::string differences(const std::map<std::string, std::string>& before,
                        const std::map<std::string, std::string>& after) {
    std::string text;
    for (const auto& [name, bytes] : after) {
        const auto it = before.find(name);
        if (it == before.end()) text += " new " + name + ";";
        else if (it->second != bytes) text += " changed " + name + ";";
    }
    for (const auto& [name, bytes] : before)
        if (!after.count(name)) text += " gone " + name + ";";
    return text;
}

struct ShotMode {
    const char* name;
    bool registry_program;              // build/apps/registry_shot, else the editor
    const char* options;                // "@" stands for the picture path named
    std::vector<const char*> pictures;  // the files the run writes: "@" and a suffix
    // A picture the run may miss, and the status it then ends with: the fight's damage
    // number shows only after a hit that leaves the enemy standing, which the battle's
    // timing decides (a slow build's first hit may already be the last).
    const char* timing_bound_picture = nullptr;
    int status_without_it = 0;
};

void PrintTo(const ShotMode& m, std::ostream* os) { *os << m.name; }

const ShotMode kModes[] = {
    {"shot", false, "--shot @.png", {"@.png", "@-exit.png"}},
    {"motion", false, "--motion-shot @.png 'sample\\walker.bmp'", {"@.png"}},
    {"object", false, "--object-shot @.png", {"@.png"}},
    {"map", false, "--map-shot @.png", {"@.png"}},
    {"sprite_editors", false, "--sprite-editors-shot @.png", {"@.png", "@-composer.png", "@-bsp.png"}},
    {"char", false, "--char-shot @.png", {"@.png", "@-stats.png"}},
    {"story_menus", false, "--story-menus-shot @.png", {"@.png", "@-gmenu.png"}},
    {"story_scripts", false, "--story-scripts-shot @.png", {"@.png", "@-script.png"}},
    {"story_talks", false, "--story-talks-shot @.png", {"@.png", "@-vtk.png", "@-keywords.png"}},
    {"story_pictures", false, "--story-pictures-shot @.png", {"@-tbox.png", "@-tim.png"}},
    {"registry", false, "--registry-shot @.png", {"@-magic.png", "@-skill.png"}},
    {"item", false, "--item-shot @.png", {"@.png"}},
    {"play", false, "--field field1.mad --play-shot @.png", {"@.png", "@-before.png"}},
    {"panel", false, "--field field1.mad --panel-shot @.png", {"@.png", "@-hover.png"}},
    {"tools", false, "--field field1.mad --tools-shot @.png", {"@.png"}},
    {"store", false, "--field field1.mad --store-shot @.png", {"@.png", "@-question.png"}},
    {"textin", false, "--field field1.mad --textin-shot @.png", {"@.png"}},
    {"status", false, "--field field1.mad --status-shot @.png", {"@.png"}},
    {"saveload", false, "--field field1.mad --saveload-shot @.png", {"@.png"}},
    {"menu", false, "--field field1.mad --menu-shot @.png", {"@.png", "@-option.png", "@-exit.png"}},
    {"battle", false, "--field field1.mad --battle-shot @.png", {"@.png"}},
    {"battle_fight", false, "--field field1.mad --battle-fight-shot @", {"@-victory.png"}, "@-damage.png", 12},
    {"registry_shot", true, "@", {"@-sounds.png", "@-sprites.png"}},
};

std::string with_picture(std::string text, const std::string& picture) {
    for (std::size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at + picture.size()))
        text.replace(at, 1, picture);
    return text;
}

// A fresh sample project in project/ of a temporary folder, with the run's window
// registry and standard error beside it (outside the project).
class ShotModeTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(project());
        fs::create_directories(registry());
        fs::permissions(registry(), fs::perms::owner_all);
        const std::string make = std::string("'") + QV_MAKE_SAMPLE_PROGRAM + "' '" + project().string() + "' >/dev/null 2>&1";
        ASSERT_EQ(std::system(make.c_str()), 0);
    }
    fs::path project() const { return folder_.path() / "project"; }
    fs::path registry() const { return folder_.path() / "run"; }
    fs::path errors() const { return folder_.path() / "errors.txt"; }
    std::string error_text() const { return folder_.read("errors.txt"); }
    // Runs the mode in the project folder, the editor's with the options more as well; its
    // exit status, -1 when it did not end by itself within two minutes.
    int run(const ShotMode& m, const std::string& more = "") const {
        const std::string picture = (project() / m.name).string();
        const std::string program = m.registry_program ? std::string("'") + QV_REGISTRY_SHOT_PROGRAM + "'"
                                                       : std::string("'") + QV_EDITOR_PROGRAM + "' --size 1024 768 " + more;
        const std::string command = "cd '" + project().string() + "' && XDG_RUNTIME_DIR='" + registry().string() +
                                    "' SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 "
                                    "timeout -s KILL 120 " + program + " " + with_picture(m.options, picture) +
                                    " >/dev/null 2>'" + errors().string() + "'";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Runs the mode and checks that it wrote its pictures and nothing else.
    void run_and_compare(const ShotMode& m) {
        const auto before = folder_bytes(project());
        const int status = run(m);
        auto after = folder_bytes(project());
        const bool missed = m.timing_bound_picture && !after.count(with_picture(m.timing_bound_picture, m.name));
        ASSERT_EQ(status, missed ? m.status_without_it : 0) << error_text();
        if (m.timing_bound_picture) after.erase(with_picture(m.timing_bound_picture, m.name));
        for (const char* suffix : m.pictures) {
            const std::string name = with_picture(suffix, m.name);
            EXPECT_EQ(after.count(name), 1u) << name << " was not written";
            after.erase(name);
        }
        EXPECT_TRUE(before == after) << "the run changed the project:" << differences(before, after);
        if (const char* dir = std::getenv("QV_SHOTS"))
            for (const char* suffix : m.pictures)
                fs::copy_file(project() / with_picture(suffix, m.name), fs::path(dir) / with_picture(suffix, m.name),
                              fs::copy_options::overwrite_existing);
    }

    testkit::TempFolder folder_;
};

class EachShotMode : public ShotModeTest, public ::testing::WithParamInterface<ShotMode> {};

TEST_P(EachShotMode, writes_its_pictures_and_leaves_the_project_as_it_was) { run_and_compare(GetParam()); }

INSTANTIATE_TEST_SUITE_P(ShotModes, EachShotMode, ::testing::ValuesIn(kModes),
                         [](const ::testing::TestParamInfo<ShotMode>& i) { return std::string(i.param.name); });

const ShotMode& mode_named(const std::string& name) {
    for (const ShotMode& m : kModes)
        if (m.name == name) return m;
    return kModes[0];
}

bool says(const std::string& text, const char8_t* what) {
    return text.find(reinterpret_cast<const char*>(what)) != std::string::npos;
}

// Without the bottom panel's sprite the play says so in a message box: the shot run
// answers it as nobody chose, says so, and plays on to its pictures.
TEST_F(ShotModeTest, answers_the_box_of_a_project_without_the_panel_sprite) {
    fs::remove(project() / "sprite" / "mmenu.spr");
    run_and_compare(mode_named("play"));
    EXPECT_TRUE(says(error_text(), u8"맵 메뉴가 없읍니다.")) << error_text();
}

// Without the buy screen's file the store says so in a box, which the run answers; the
// store shot then never sees its screen, and the run ends when its time is up, with the
// status of a run out of time and the project as it was. The run's time leaves room for a
// loaded machine to reach the store's box.
TEST_F(ShotModeTest, a_run_that_cannot_go_on_ends_when_its_time_is_up) {
    fs::remove(project() / "gmf_data" / "ssanda.DLG");
    const auto before = folder_bytes(project());
    EXPECT_EQ(run(mode_named("store"), "--shot-time 20"), 14) << error_text();
    EXPECT_TRUE(says(error_text(), u8"저주 GMF화일이 없읍니다.")) << error_text();
    EXPECT_TRUE(says(error_text(), u8"did not end within 20 s")) << error_text();
    auto after = folder_bytes(project());
    after.erase("store-question.png");
    EXPECT_TRUE(before == after) << differences(before, after);
}

}  // namespace

#endif
