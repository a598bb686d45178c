// The base of the character editor's page tests: dialog 168 run with a character chosen,
// and a page or picker run from a button while a body looks at it.
#pragma once
#include <functional>
#include <string>

#include "assetedit/chared.h"
#include "assetedit/inj.h"
#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/file.h"
#include "tests/assetedit/editor_fixture.h"

namespace chartest {

class CharPageTest : public assettest::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        pf::file_create_folder("CETEM00");
    }
    // Runs body with dialog 168 up and the character "hero" typed in.
    void with_hero(const std::function<void(pf::Hwnd)>& body) {
        run_editor("캐릭터 에디터", [] { chared_open(); return 0; },
                   [&](pf::Hwnd d) {
                       EXPECT_TRUE(pf::act_type(pf::get_dlg_item(d, kCharedNameField), "hero"));
                       body(d);
                   },
                   [](pf::Hwnd d) {
                       if (pf::is_window(d)) pf::send_message(d, pf::WM_CLOSE, 0, 0);
                   });
    }
    // The same, after writing hero's .inj with the attribute and the job.
    void with_hero(int attribute, const std::function<void(pf::Hwnd)>& body, const char* job = "") {
        CharProfile p;
        p.name = "용사";
        p.attribute = static_cast<std::uint8_t>(attribute);
        p.job = job;
        ASSERT_EQ(inj_write_file("hero", p), 1);
        with_hero(body);
    }
    // Runs open (which runs the window titled caption modally); body runs while it is up.
    static void with_window(const char* caption, const std::function<void()>& open,
                            const std::function<void(pf::Hwnd)>& body) {
        bool ran = false;
        testkit::when_window(caption, [&](pf::Hwnd w) {
            ran = true;
            body(w);
            if (pf::is_window(w)) pf::send_message(w, pf::WM_CLOSE, 0, 0);
        });
        open();
        EXPECT_TRUE(ran) << testkit::utf8(caption);
    }
    static void click(pf::Hwnd d, int id) { EXPECT_TRUE(pf::act_click_id(d, id)) << id; }
    static std::string text(pf::Hwnd d, int id) { return pf::get_dlg_item_text(d, id); }
    static std::string get(const std::string& name) { return pf::file_read_all(name).value_or("<missing>"); }
};

}  // namespace chartest
