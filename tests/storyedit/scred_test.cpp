// The script editor: rows over the 200 lines, the keyword list and its paste, the file
// pickers' project-relative names, and the .SCR files it saves and loads.
#include <gtest/gtest.h>

#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/file.h"
#include "platform/msgbox.h"
#include "platform/wnd.h"
#include "runtime/script.h"
#include "shell/app_dispatch.h"
#include "shell/edu.h"
#include "storyedit/scred.h"
#include "storyedit/story_install.h"
#include "tests/storyedit/story_fixture.h"

namespace {

std::string le32(std::int32_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF));
    return s;
}

class Scred : public storytest::StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        scred_ed = ScriptEditor{};
        storyedit_install();
    }
    void TearDown() override {
        app_register_editor(AppEditor::scred, AppEditorOps{});
        app_hooks().scred_run_picked = nullptr;
        scred_hooks() = ScredHooks{};
        scred_ed = ScriptEditor{};
        StoryTest::TearDown();
    }
    static void with_editor(const std::function<void(pf::Hwnd)>& body) {
        bool ran = false;
        testkit::when_window(kScredDialogCaption, [&](pf::Hwnd d) {
            ran = true;
            body(d);
            if (scred_get_hwnd()) pf::act_click_id(d, kScredOk);
        });
        app_dispatch_command(pf::kNoWindow, kCmdScriptEditor, 0);
        EXPECT_TRUE(ran);
        EXPECT_EQ(scred_get_hwnd(), pf::kNoWindow);
    }
    static void type_row(pf::Hwnd d, int row, const std::string& text) {
        ASSERT_TRUE(pf::act_type(pf::get_dlg_item(d, kScredFirstEdit + 2 * row), text));
    }
    static std::string row_text(pf::Hwnd d, int row) { return pf::get_dlg_item_text(d, kScredFirstEdit + 2 * row); }
    static void pick_keyword(pf::Hwnd d, int row) { ASSERT_TRUE(pf::act_pick(pf::get_dlg_item(d, kScredKeywords), row)); }
    static const std::string& line(int i) { return scred_ed.lines[static_cast<std::size_t>(i)]; }
};

TEST_F(Scred, saved_lines_are_packed_and_reload_as_consecutive_lines) {
    with_editor([&](pf::Hwnd d) {
        type_row(d, 0, "loadmap a.mad");
        type_row(d, 2, "loadchar hero.chp");
        type_row(d, 4, "RUN");
        testkit::answer_save(full("intro.scr"));
        ASSERT_TRUE(pf::act_click_id(d, kScredSave));
        EXPECT_EQ(pf::file_read_all("intro.scr").value_or(""),
                  le32(3) + le32(13) + "loadmap a.mad" + le32(17) + "loadchar hero.chp" + le32(3) + "RUN");
        testkit::answer_message(pf::IDYES);
        ASSERT_TRUE(pf::act_click_id(d, kScredNew));
        EXPECT_EQ(row_text(d, 0), "");
        testkit::answer_open(full("intro.scr"));
        ASSERT_TRUE(pf::act_click_id(d, kScredLoad));
        EXPECT_EQ(row_text(d, 0), "loadmap a.mad");
        EXPECT_EQ(row_text(d, 1), "loadchar hero.chp");
        EXPECT_EQ(row_text(d, 2), "RUN");
        EXPECT_EQ(row_text(d, 4), "");
        // Saved again it gives the same bytes; an empty script is four zero bytes.
        testkit::answer_save(full("again.scr"));
        ASSERT_TRUE(pf::act_click_id(d, kScredSave));
        EXPECT_EQ(pf::file_read_all("again.scr"), pf::file_read_all("intro.scr"));
        testkit::answer_message(pf::IDYES);
        ASSERT_TRUE(pf::act_click_id(d, kScredNew));
        testkit::answer_save(full("empty.scr"));
        ASSERT_TRUE(pf::act_click_id(d, kScredSave));
        EXPECT_EQ(pf::file_read_all("empty.scr").value_or("?"), std::string(4, '\0'));
        testkit::answer_open(full("empty.scr"));
        type_row(d, 3, "stale");
        ASSERT_TRUE(pf::act_click_id(d, kScredLoad));
        EXPECT_EQ(row_text(d, 3), "");
    });
}

TEST_F(Scred, a_line_the_interpreter_cannot_take_is_refused_at_saving_with_its_number) {
    with_editor([&](pf::Hwnd d) {
        type_row(d, 0, "RUN");
        type_row(d, 6, std::string(100, 'x'));
        testkit::answer_save(full("long.scr"));
        testkit::answer_message(pf::IDOK);
        ASSERT_TRUE(pf::act_click_id(d, kScredSave));
        EXPECT_EQ(last_box_text(), "7번째 줄이 99바이트보다 깁니다.\n저장하지 않았읍니다.");
        EXPECT_FALSE(pf::file_exists("long.scr"));
        // A file of more lines or longer ones than the editor holds changes nothing.
        pf::file_write_replace("wide.scr", le32(1) + le32(300) + std::string(300, 'w'));
        testkit::answer_open(full("wide.scr"));
        const std::size_t beeps = pf::beep_log().size();
        ASSERT_TRUE(pf::act_click_id(d, kScredLoad));
        EXPECT_EQ(pf::beep_log().size(), beeps + 1);
        EXPECT_EQ(row_text(d, 0), "RUN");
    });
}

TEST_F(Scred, rows_insert_delete_and_scroll_over_the_two_hundred_lines) {
    with_editor([&](pf::Hwnd d) {
        scred_ed.lines[199] = "last";
        scred_ed.lines[0] = "first";
        ASSERT_TRUE(pf::act_click_id(d, kScredFirstNumber));  // insert at line 1: line 200 is lost
        EXPECT_EQ(line(0), "");
        EXPECT_EQ(line(1), "first");
        EXPECT_EQ(line(199), line(198));
        EXPECT_NE(line(199), "last");
        scred_ed.lines[199] = "last";
        ASSERT_TRUE(pf::act_click_id(d, kScredFirstDel));  // delete line 1: line 200 empties
        EXPECT_EQ(line(0), "first");
        EXPECT_EQ(line(198), "last");
        EXPECT_EQ(line(199), "");
        const pf::Hwnd bar = pf::get_dlg_item(d, kScredScroll);
        ASSERT_TRUE(pf::act_scroll(bar, pf::SB_BOTTOM, 0));
        EXPECT_EQ(scred_ed.top, kScredLastTop);
        EXPECT_EQ(pf::get_dlg_item_text(d, kScredFirstNumber), "191");
        EXPECT_EQ(pf::get_dlg_item_text(d, kScredFirstNumber + 18), "200");
        EXPECT_EQ(row_text(d, 8), "last");
        ASSERT_TRUE(pf::act_scroll(bar, pf::SB_LINEDOWN, 0));
        ASSERT_TRUE(pf::act_scroll(bar, pf::SB_PAGEDOWN, 0));
        EXPECT_EQ(scred_ed.top, kScredLastTop);
        ASSERT_TRUE(pf::act_scroll(bar, pf::SB_PAGEUP, 0));
        EXPECT_EQ(scred_ed.top, kScredLastTop - 5);
        ASSERT_TRUE(pf::act_click_id(d, kScredFirstCls + 3));
        EXPECT_EQ(line(kScredLastTop - 5 + 2), "");
        // Typing in a row makes its line the current one.
        type_row(d, 1, "x");
        EXPECT_EQ(scred_ed.current, kScredLastTop - 5);
        EXPECT_EQ(line(kScredLastTop - 5), "x");
    });
}

TEST_F(Scred, keywords_paste_their_words_and_preselect_their_file_types) {
    with_editor([&](pf::Hwnd d) {
        EXPECT_EQ(pf::ctl_items(pf::get_dlg_item(d, kScredKeywords)).size(), 68u);
        EXPECT_EQ(pf::get_dlg_item_text(d, kScredHelp), "loadmap [맵화일이름.map] Xpos Ypos");
        pf::ctl_notify(pf::get_dlg_item(d, kScredFirstEdit + 6), pf::EN_SETFOCUS);  // line 4 becomes current
        pick_keyword(d, 5);
        EXPECT_EQ(edu_get_combo_sel(d, kScredFileType), 4);
        ASSERT_TRUE(pf::act_click_id(d, kScredPaste));
        pick_keyword(d, 37);
        EXPECT_EQ(edu_get_combo_sel(d, kScredFileType), 4);  // a row without a type keeps it
        ASSERT_TRUE(pf::act_click_id(d, kScredPaste));
        pick_keyword(d, 6);
        ASSERT_TRUE(pf::act_click_id(d, kScredPaste));  // inserts nothing
        EXPECT_EQ(row_text(d, 3), "loadchar up");
        EXPECT_EQ(pf::get_dlg_item_text(d, kScredHelp), "");
        const std::size_t beeps = pf::beep_log().size();
        pick_keyword(d, 1);
        EXPECT_EQ(pf::beep_log().size(), beeps + 1);
        EXPECT_EQ(edu_get_combo_sel(d, kScredFileType), 6);
        // A word past the line's 299 bytes is refused with a beep.
        scred_ed.lines[3] = std::string(295, 'a');
        pick_keyword(d, 7);
        ASSERT_TRUE(pf::act_click_id(d, kScredPaste));
        EXPECT_EQ(line(3), std::string(295, 'a') + "RUN");
        ASSERT_TRUE(pf::act_click_id(d, kScredPaste));
        EXPECT_EQ(pf::beep_log().size(), beeps + 2);
        EXPECT_EQ(line(3).size(), 298u);
    });
}

TEST_F(Scred, a_chosen_file_is_appended_relative_to_the_project_folder) {
    pf::file_create_folder("char");
    pf::file_write_replace("char\\hero.chp", "x");
    pf::file_write_replace("room.mad", "x");
    with_editor([&](pf::Hwnd d) {
        type_row(d, 0, "loadchar");
        edu_set_combo_sel(d, kScredFileType, 4);
        testkit::answer_open(full("char/hero.chp"));
        ASSERT_TRUE(pf::act_click_id(d, kScredPickFile));
        EXPECT_EQ(row_text(d, 0), "loadchar char\\hero.chp");
        EXPECT_EQ(line(0).find(start_folder), std::string::npos);
        EXPECT_TRUE(pf::file_exists("scr0.dir"));  // the type's folder is kept
        // A cancelled box changes nothing but still keeps its folder.
        edu_set_combo_sel(d, kScredFileType, 0);
        testkit::answer_file_cancel();
        ASSERT_TRUE(pf::act_click_id(d, kScredPickFile));
        EXPECT_EQ(row_text(d, 0), "loadchar char\\hero.chp");
        EXPECT_TRUE(pf::file_exists("scr1.dir"));
        // A file outside the project, and a path past the line's capacity: beeps.
        testkit::TempFolder outside;
        outside.write("far.mad", "x");
        const std::size_t beeps = pf::beep_log().size();
        testkit::answer_open((outside.path() / "far.mad").string());
        ASSERT_TRUE(pf::act_click_id(d, kScredPickFile));
        scred_ed.lines[0] = std::string(295, 'a');
        testkit::answer_open(full("room.mad"));
        ASSERT_TRUE(pf::act_click_id(d, kScredPickFile));
        EXPECT_EQ(pf::beep_log().size(), beeps + 2);
        EXPECT_EQ(line(0), std::string(295, 'a'));
        // The common keyword picker: the blank and its keyword; without it a beep.
        scred_ed.lines[0] = "SHOWOBJECT";
        edu_set_combo_sel(d, kScredFileType, 5);
        ASSERT_TRUE(pf::act_click_id(d, kScredPickFile));
        EXPECT_EQ(pf::beep_log().size(), beeps + 3);
        scred_hooks().ckey_pick = [] { return "door"; };
        ASSERT_TRUE(pf::act_click_id(d, kScredPickFile));
        EXPECT_EQ(line(0), "SHOWOBJECT door");
    });
}

TEST_F(Scred, the_sprite_clip_and_wave_pickers_append_their_files_too) {
    pf::file_create_folder("fx");
    pf::file_write_replace("fx\\boom.wav", "x");
    pf::file_write_replace("fx\\spark.spr", testkit::sprite_file_bytes(testkit::simple_sprite(1, 4, 4)));
    pf::file_write_replace("fx\\walk.chr", "x");
    with_editor([&](pf::Hwnd d) {
        type_row(d, 0, "WAVEPLAY");
        for (const auto& [type, file] : {std::pair{12, "fx/boom.wav"}, std::pair{10, "fx/spark.spr"}, std::pair{11, "fx/walk.chr"}}) {
            edu_set_combo_sel(d, kScredFileType, type);
            testkit::answer_open(full(file));
            ASSERT_TRUE(pf::act_click_id(d, kScredPickFile)) << type;
        }
        EXPECT_EQ(line(0), "WAVEPLAY fx\\boom.wav fx\\spark.spr fx\\walk.chr");
    });
}

TEST_F(Scred, the_opener_activates_an_open_editor_and_the_button_toggles_it) {
    bool ran = false;
    testkit::when_window(kScredDialogCaption, [&](pf::Hwnd d) {
        ran = true;
        scred_open();  // open already: no second dialog
        EXPECT_EQ(pf::get_active_window(), d);
        app_dispatch_command(pf::kNoWindow, kBtnScript, 0);  // the button closes it
    });
    app_dispatch_command(pf::kNoWindow, kBtnScript, 0);
    EXPECT_TRUE(ran);
    EXPECT_EQ(scred_get_hwnd(), pf::kNoWindow);
    EXPECT_TRUE(pf::file_exists("script.ret"));
}

}  // namespace
