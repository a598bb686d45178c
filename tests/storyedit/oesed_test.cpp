// The object-event script editor: entries by number, stored before another is shown, and
// the oes file they are written to and read from.
#include <gtest/gtest.h>

#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/file.h"
#include "platform/msgbox.h"
#include "platform/wnd.h"
#include "runtime/script.h"
#include "shell/app_dispatch.h"
#include "storyedit/oesed.h"
#include "storyedit/story_install.h"
#include "tests/storyedit/story_fixture.h"

namespace {

class Oesed : public storytest::StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        oesed_ed = ObjectEventEditor{};
        storyedit_install();
    }
    void TearDown() override {
        app_register_editor(AppEditor::oesed, AppEditorOps{});
        oesed_ed = ObjectEventEditor{};
        StoryTest::TearDown();
    }
    static void with_editor(const std::function<void(pf::Hwnd)>& body) {
        bool ran = false;
        testkit::when_window(kOesedDialogCaption, [&](pf::Hwnd d) {
            ran = true;
            body(d);
            if (oesed_get_hwnd()) pf::act_click_id(d, kOesedOk);
        });
        app_dispatch_command(pf::kNoWindow, kCmdEventScript, 0);
        EXPECT_TRUE(ran);
        EXPECT_EQ(oesed_get_hwnd(), pf::kNoWindow);
    }
    static void set_number(pf::Hwnd d, const std::string& n) {
        const pf::Hwnd e = pf::get_dlg_item(d, kOesedNumber);
        pf::send_message(e, pf::EM_SETSEL, 0, -1);
        ASSERT_TRUE(pf::act_type(e, n));
    }
    static std::string text(pf::Hwnd d, int id) { return pf::get_dlg_item_text(d, id); }
};

TEST_F(Oesed, the_number_field_stores_the_shown_entry_and_keeps_to_one_through_twenty) {
    with_editor([&](pf::Hwnd d) {
        EXPECT_EQ(text(d, kOesedNumber), "1");
        ASSERT_TRUE(pf::act_type(pf::get_dlg_item(d, kOesedKeyword1), "door"));
        set_number(d, "0");
        EXPECT_EQ(text(d, kOesedNumber), "1");
        EXPECT_EQ(oesed_ed.current, 1);
        EXPECT_EQ(text(d, kOesedKeyword1), "door");
        set_number(d, "2");
        EXPECT_EQ(text(d, kOesedKeyword1), "");
        EXPECT_EQ(oesed_ed.entries[0].keywords[0], "door");  // stored before entry 2 showed
        ASSERT_TRUE(pf::act_type(pf::get_dlg_item(d, kOesedKeyword3), "lamp"));
        set_number(d, "25");
        EXPECT_EQ(text(d, kOesedNumber), "20");
        EXPECT_EQ(oesed_ed.current, 20);
        EXPECT_EQ(oesed_ed.entries[1].keywords[2], "lamp");
        ASSERT_TRUE(pf::act_spin(pf::get_dlg_item(d, kOesedSpin), -1));
        EXPECT_EQ(oesed_ed.current, 19);
    });
}

TEST_F(Oesed, entries_are_saved_packed_and_read_back_renumbered) {
    pf::file_create_folder("scr");
    pf::file_write_replace("scr\\door.scr", std::string(4, '\0'));
    with_editor([&](pf::Hwnd d) {
        set_number(d, "2");
        ASSERT_TRUE(pf::act_type(pf::get_dlg_item(d, kOesedKeyword1), "door"));
        testkit::answer_open(full("scr/door.scr"));
        ASSERT_TRUE(pf::act_click_id(d, kOesedPickScript));
        EXPECT_EQ(text(d, kOesedScript), "scr\\door.scr");
        set_number(d, "5");
        testkit::answer_open(full("scr/door.scr"));
        ASSERT_TRUE(pf::act_click_id(d, kOesedPickScript));  // a script alone counts
        testkit::TempFolder outside;
        outside.write("far.scr", "x");
        const std::size_t beeps = pf::beep_log().size();
        testkit::answer_open((outside.path() / "far.scr").string());
        ASSERT_TRUE(pf::act_click_id(d, kOesedPickScript));
        EXPECT_EQ(pf::beep_log().size(), beeps + 1);
        EXPECT_EQ(text(d, kOesedScript), "scr\\door.scr");
        ASSERT_TRUE(pf::act_click_id(d, kOesedSave));  // stores entry 5 first
    });
    std::array<OesEntry, kScrObjectEvents> back{};
    ASSERT_EQ(scr_oes_read_file(kOesFile, &back), 1);
    EXPECT_EQ(back[0].keywords[0], "door");
    EXPECT_EQ(back[0].script, "scr\\door.scr");
    EXPECT_EQ(back[1].keywords[0], "");
    EXPECT_EQ(back[1].script, "scr\\door.scr");
    EXPECT_EQ(back[2].script, "");
    const std::string bytes = pf::file_read_all(kOesFile).value_or("");
    // Opened again it shows them as entries 1 and 2; saved again, the same bytes.
    with_editor([&](pf::Hwnd d) {
        EXPECT_EQ(text(d, kOesedKeyword1), "door");
        set_number(d, "2");
        EXPECT_EQ(text(d, kOesedScript), "scr\\door.scr");
        ASSERT_TRUE(pf::act_click_id(d, kOesedClearScript));
        EXPECT_EQ(text(d, kOesedScript), "");
    });
    EXPECT_EQ(pf::file_read_all(kOesFile).value_or(""), bytes);  // closing writes nothing
    EXPECT_TRUE(pf::file_exists("oes_scr.ret"));
}

TEST_F(Oesed, the_opener_activates_an_open_editor) {
    with_editor([&](pf::Hwnd d) {
        oesed_open();
        EXPECT_EQ(pf::get_active_window(), d);
    });
}

}  // namespace
