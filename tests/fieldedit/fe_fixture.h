// The field editor's tests: the program's templates, a project folder that the file layer
// and start_folder point at, fresh editor and field state, and helpers that make a field
// with tiles and read the editor's view and window back.
#pragma once
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include <sys/wait.h>

#include "fieldedit/maded.h"
#include "fieldedit/maded_hooks.h"
#include "fieldedit/maded_view.h"
#include "media/dd.h"
#include "platform/ctl.h"
#include "platform/file.h"
#include "platform/inject.h"
#include "platform/menu.h"
#include "platform/restpl.h"
#include "platform/wnd.h"
#include "runtime/chartype.h"
#include "runtime/fchar.h"
#include "runtime/field.h"
#include "runtime/fobj.h"
#include "runtime/maded_grid.h"
#include "runtime/objpanel.h"
#include "runtime/stairs.h"
#include "shell/app.h"
#include "shell/app_hooks.h"
#include "shell/app_state.h"
#include "shell/edu.h"
#include "shell/toolbar.h"
#include "tests/runtime/regfile_fixture.h"
#include "tests/testkit/testkit.h"
#include "tests/testkit/ui.h"

namespace fetest {

// Three tile colours the tests paint with (565).
inline const std::uint16_t kRed = 0xF800, kGreen = 0x07E0, kBlue = 0x001F;

inline std::array<std::uint16_t, kTilePixels> tile_of(std::uint16_t colour) {
    std::array<std::uint16_t, kTilePixels> p{};
    p.fill(colour);
    return p;
}

class FieldEditTest : public regtest::RegFileTest {
protected:
    void SetUp() override {
        RegFileTest::SetUp();
        std::string error;
        pf::res_clear();
        ASSERT_TRUE(pf::res_load_folder(QV_RESOURCE_DIR, &error)) << error;
        reset_state();
        first_box_ = testkit::boxes().size();
    }
    void TearDown() override {
        if (maded.window) {
            maded.dirty = 0;
            pf::send_message(maded.window, pf::WM_CLOSE, 0, 0);
        }
        reset_state();
        app_register_editor(AppEditor::maded, {});
        app_hooks().maded_confirm_close = nullptr;
        app_hooks().maded_ask_save = nullptr;
        RegFileTest::TearDown();
    }
    static void reset_state() {
        maded_grid_free();
        objpanel_clear();
        fobj_reset_all();
        fchar_release_all();
        chartype_clear_all();
        stairs_clear_all();
        maded = FieldEditorState{};
        maded_hooks_reset();
        field_hooks_reset();
        stairs_hooks() = StairsHooks{};
        edu_field_hooks() = EduFieldHooks{};
        field_model = FieldModel{};
        field_set_ddraw(nullptr);
        fsize_set(kFieldMinWidth, kFieldMinHeight);
        OpenEditorFlags = {};
    }
    // Opens the editor; the window.
    pf::Hwnd open() {
        EXPECT_EQ(maded_open(), 1);
        EXPECT_NE(maded.window, pf::kNoWindow);
        return maded.window;
    }
    // Paints cell (row, col) with one colour through the tile pool.
    static void paint_cell(int row, int col, std::uint16_t colour) {
        const auto pixels = tile_of(colour);
        maded_put_tile(row, col, pixels.data());
    }
    // The screen point inside field cell (row, col) at the zoom and scroll in force.
    static pf::Point cell_point(int row, int col) {
        const pf::Point client = pf::client_to_screen(maded.window, pf::Point{0, 0});
        const int top = pf::get_window_rect(toolbar_get_field()).bottom;
        return {client.x + (col * 16 + 4) * maded.zoom - maded.scroll_x * maded.zoom,
                top + (row * 16 + 4) * maded.zoom - maded.scroll_y * maded.zoom};
    }
    // A press at the first cell ({column, row}), moves over the others, a release at the last.
    static void stroke(const std::vector<pf::Point>& cells) {
        pf::inject_mouse_move(cell_point(cells.front().y, cells.front().x));
        pf::inject_mouse_button(cell_point(cells.front().y, cells.front().x), 0, true);
        testkit::pump();
        for (const pf::Point& c : cells) {
            pf::inject_mouse_move(cell_point(c.y, c.x));
            testkit::pump();
        }
        pf::inject_mouse_button(cell_point(cells.back().y, cells.back().x), 0, false);
        testkit::pump();
    }
    // The texts of the message boxes shown since the test began.
    std::vector<std::string> box_texts() const {
        std::vector<std::string> out;
        const auto& all = testkit::boxes();
        for (std::size_t i = first_box_; i < all.size(); ++i)
            if (all[i].kind == pf::BoxKind::message) out.push_back(all[i].text);
        return out;
    }
    bool said(const std::string& text) const {
        for (const std::string& t : box_texts())
            if (t == text) return true;
        return false;
    }
    // A pixel of the view surface.
    static std::uint16_t view_pixel(int x, int y) { return dd_get_pixel(maded.view.get(), x, y); }
    // A pixel of the composited screen.
    static std::uint16_t screen_pixel(int x, int y) {
        const std::vector<std::uint16_t> s = pf::read_screen();
        const pf::Point size = pf::screen_size();
        return s[static_cast<std::size_t>(y) * static_cast<std::size_t>(size.x) + static_cast<std::size_t>(x)];
    }
    // The menu state bits of an item of the editor's menu (-1 none).
    static int menu_state(int command) {
        return pf::get_menu_state(pf::get_menu(maded.window), static_cast<std::uint32_t>(command), pf::MF_BYCOMMAND);
    }
    static std::string status_text() {
        const auto parts = pf::status_parts(maded.status_bar);
        return parts.empty() ? std::string() : parts[0].text;
    }
    std::size_t first_box_ = 0;
};

#ifdef QV_EDITOR_PROGRAM
// Runs the editor program on the sdl host (SDL's offscreen driver) in the project folder
// with the options given, its standard error going to the file errors; its exit code (-1
// when it did not exit).
inline int run_editor(const std::filesystem::path& project, const std::string& options,
                      const std::string& errors = "/dev/null") {
    const auto registry = project / "run";
    std::filesystem::create_directories(registry);
    std::filesystem::permissions(registry, std::filesystem::perms::owner_all);
    const std::string command = "cd '" + project.string() + "' && XDG_RUNTIME_DIR='" + registry.string() +
                                "' SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 "
                                "timeout -s KILL 60 '" +
                                QV_EDITOR_PROGRAM + "' --size 1024 768 " + options + " 2>'" + errors + "'";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
#endif

}  // namespace fetest
