// The base of the sprite and character editors' tests: a project folder that is
// start_folder, the program's templates loaded and a 16-bit display checked, and the
// undoing of what assetedit_install fills.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

#include "fieldedit/animbox.h"
#include "media/dd.h"
#include "platform/file.h"
#include "platform/inject.h"
#include "platform/restpl.h"
#include "platform/wnd.h"
#include "shell/app_hooks.h"
#include "shell/pbox.h"
#include "tests/runtime/clip_fixture.h"
#include "tests/testkit/sprite_writer.h"
#include "tests/testkit/ui.h"

namespace assettest {

class EditorTest : public cliptest::ProjectTest {
protected:
    void SetUp() override {
        ProjectTest::SetUp();
        std::string err;
        pf::res_clear();
        ASSERT_TRUE(pf::res_load_folder(QV_RESOURCE_DIR, &err)) << err;
        dd_check_display16(pf::kNoWindow);
    }
    // A display of its own for pictures made outside the editors.
    static pf::DisplayRef make_display() {
        pf::DisplayRef dd;
        pf::dd_create(pf::DdDevice::default_device, nullptr, &dd);
        if (dd) dd->set_cooperative_level(0, pf::DDSCL_NORMAL);
        return dd;
    }
    // A project file as the file boxes hand it out.
    static std::string full(const std::string& rel) { return std::string(start_folder) + "/" + rel; }
    static std::string last_box_text() { return testkit::boxes().empty() ? "" : testkit::boxes().back().text; }
    // Runs an editor's opener (which returns once its modal dialog ends); body runs with
    // the window titled caption up, then finish closes what is still open. The opener's
    // result.
    static int run_editor(const char* caption, const std::function<int()>& open,
                          const std::function<void(pf::Hwnd)>& body, const std::function<void(pf::Hwnd)>& finish) {
        bool ran = false;
        testkit::when_window(caption, [&](pf::Hwnd d) {
            ran = true;
            body(d);
            finish(d);
        });
        const int result = open();
        EXPECT_TRUE(ran) << testkit::utf8(caption);
        return result;
    }
    // A project-relative path of exactly n bytes (n of 8 or more) naming the file f.<ext>
    // (three letters) in a folder of its own, which is made.
    static std::string path_of_length(std::size_t n, const char* ext) {
        const std::string folder = "L" + std::string(n - 7, 'd');
        pf::file_create_folder(folder);
        return folder + "\\f." + ext;
    }
    // A project-relative path as the file boxes hand it out.
    static std::string chosen(std::string rel) {
        for (char& c : rel)
            if (c == '\\') c = '/';
        return full(rel);
    }
    // A block of red over [x0, x1) x [y0, y1) of a BMP.
    struct Block {
        int x0, y0, x1, y1;
        std::uint8_t red = 255;
    };
    // Writes a 24-bit BMP of w x h, black with the blocks (later ones over earlier ones).
    static std::string write_bmp(const std::string& name, int w, int h, std::initializer_list<Block> blocks) {
        testkit::BmpPicture b;
        b.width = w;
        b.height = h;
        b.bits = 24;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                std::uint8_t r = 0;
                for (const Block& k : blocks)
                    if (x >= k.x0 && x < k.x1 && y >= k.y0 && y < k.y1) r = k.red;
                b.rgb.push_back({r, 0, 0});
            }
        pf::file_write_replace(name, testkit::bmp_file_bytes(b));
        return name;
    }
    // Drags the left button over a window between two client points.
    static void drag_left(pf::Hwnd w, pf::Point from, pf::Point to) {
        pf::set_active_window(w);
        const pf::Point a = pf::client_to_screen(w, from), b = pf::client_to_screen(w, to);
        pf::inject_mouse_move(a);
        pf::inject_mouse_button(a, 0, true);
        testkit::pump();  // the press takes the mouse before it moves on
        pf::inject_mouse_move(b);
        pf::inject_mouse_button(b, 0, false);
        testkit::pump();
    }
    // Empties every entry, hook and preview reader the installer fills.
    static void uninstall() {
        for (int e = 0; e < static_cast<int>(AppEditor::count); ++e)
            app_register_editor(static_cast<AppEditor>(e), AppEditorOps{});
        app_hooks() = AppHooks{};
        animbox_hooks() = AnimBoxHooks{};
        for (int type : {kPreviewOsc, kPreviewChr, kPreviewSsp, kPreviewSpr, kPreviewBsp})
            pbox_readers().picture[static_cast<std::size_t>(type)] = nullptr;
    }
};

}  // namespace assettest
