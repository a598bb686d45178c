// The base of the story editors' tests: a project folder that is start_folder, the
// program's templates loaded, a 16-bit display checked, and pictures made in code.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "media/dd.h"
#include "platform/file.h"
#include "platform/inject.h"
#include "platform/wnd.h"
#include "platform/restpl.h"
#include "shell/app_hooks.h"
#include "shell/pbox.h"
#include "storyedit/jbped.h"
#include "storyedit/jened.h"
#include "tests/runtime/clip_fixture.h"
#include "tests/runtime/sample_fixture.h"
#include "tests/testkit/sprite_writer.h"
#include "tests/testkit/ui.h"

namespace storytest {

// A left-button drag over a picture drawn at (dx, dy) from dialog d's top-left corner,
// from one picture point to another (screen pixels through the pointer); the same point
// twice is a click.
inline void drag_picture(pf::Hwnd d, int dx, int dy, pf::Point from, pf::Point to) {
    const pf::Rect w = pf::get_window_rect(d);
    const pf::Point a{w.left + dx + from.x, w.top + dy + from.y}, b{w.left + dx + to.x, w.top + dy + to.y};
    pf::set_active_window(d);
    pf::inject_mouse_move(a);
    pf::inject_mouse_button(a, 0, true);
    testkit::pump();
    pf::inject_mouse_move(b);
    testkit::pump();
    pf::inject_mouse_button(b, 0, false);
    testkit::pump();
}

class StoryTest : public cliptest::ProjectTest {
protected:
    void SetUp() override {
        ProjectTest::SetUp();
        std::string err;
        pf::res_clear();
        ASSERT_TRUE(pf::res_load_folder(QV_RESOURCE_DIR, &err)) << err;
        dd_check_display16(pf::kNoWindow);
    }
    void TearDown() override {
        app_register_editor(AppEditor::gmenued, AppEditorOps{});
        app_register_editor(AppEditor::menued, AppEditorOps{});
        pbox_readers().picture[kPreviewMnu] = nullptr;
        ProjectTest::TearDown();
    }
    // A project file as the file boxes hand it out.
    static std::string full(const std::string& rel) { return std::string(start_folder) + "/" + rel; }
    static std::string last_box_text() { return testkit::boxes().empty() ? "" : testkit::boxes().back().text; }
    static void drag_picture(pf::Hwnd d, int dx, int dy, pf::Point from, pf::Point to) {
        storytest::drag_picture(d, dx, dy, from, to);
    }
    // A 24-bit BMP of w x h whose pixel (x, y) has the colour colour(x, y) (r, g, b).
    static std::string write_bmp(const std::string& name, int w, int h,
                                 const std::function<std::array<std::uint8_t, 3>(int, int)>& colour) {
        testkit::BmpPicture b;
        b.width = w;
        b.height = h;
        b.bits = 24;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) b.rgb.push_back(colour(x, y));
        pf::file_write_replace(name, testkit::bmp_file_bytes(b));
        return name;
    }
};

// The sample project written into the test's folder, with the battle editor and the
// battle background composer empty and the composer's layout at its start values.
class SampleStoryTest : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        rttest::make_sample_project(std::filesystem::path(start_folder));
        reset_battle_editors();
    }
    void TearDown() override {
        reset_battle_editors();
        StoryTest::TearDown();
    }
    static void reset_battle_editors() {
        jbped_ed = BattleBackComposer{};
        jened_ed = BattleEditor{};
        jbp_layout = JbpLayout{};
        jbp_layout_compute(jbp_layout);
    }
};

}  // namespace storytest
