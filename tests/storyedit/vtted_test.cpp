// The talk table editor: dialog 290, its random list, its talk kinds and .VTT files read
// and written through the talk files.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/file.h"
#include "platform/msgbox.h"
#include "platform/wnd.h"
#include "runtime/talkfile.h"
#include "shell/app_dispatch.h"
#include "shell/edu.h"
#include "storyedit/story_install.h"
#include "storyedit/vtked.h"
#include "storyedit/vtted.h"
#include "tests/storyedit/story_fixture.h"

namespace {

class Vtted : public storytest::StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        vtted_ed = TalkTableEditor{};
        talk_folders = TalkFolders{};
        storyedit_install();
    }
    void TearDown() override {
        vtted_ed = TalkTableEditor{};
        for (AppEditor e : {AppEditor::vtked, AppEditor::vtted}) app_register_editor(e, AppEditorOps{});
        pbox_readers().text = nullptr;
        app_hooks() = AppHooks{};
        StoryTest::TearDown();
    }
    static void with_editor(const std::function<void(pf::Hwnd)>& body) {
        bool ran = false;
        testkit::when_window(kVttedCaption, [&](pf::Hwnd d) {
            ran = true;
            body(d);
            if (vtted_get_hwnd()) pf::act_click_id(d, kVttedCancel);
        });
        app_dispatch_command(pf::kNoWindow, kCmdTalkTable, 0);
        EXPECT_TRUE(ran);
        EXPECT_EQ(vtted_get_hwnd(), pf::kNoWindow);
    }
    static int list_count(pf::Hwnd d) {
        return static_cast<int>(pf::send_dlg_item_message(d, kVttedRandomList, pf::CB_GETCOUNT, 0, 0));
    }
    // Adds name to the random list; question: the answer to a repeat's question, 0 for none.
    static void add_random(pf::Hwnd d, const std::string& name, int question = 0) {
        testkit::answer_open(full(name));
        if (question) testkit::answer_message(question);
        pf::act_click_id(d, kVttedRandomAdd);
    }
    static bool group_enabled(pf::Hwnd d) {
        return pf::is_window_enabled(pf::get_dlg_item(d, kVttedGroupPick)) &&
               pf::is_window_enabled(pf::get_dlg_item(d, kVttedGroupField));
    }
    static std::string bytes_of(const std::string& path) { return pf::file_read_all(path).value_or(""); }
};

TEST_F(Vtted, a_table_with_only_script_starts_saves_nothing) {
    with_editor([&](pf::Hwnd d) {
        EXPECT_EQ(vtted_open(0), 0);  // a second opener activates the open editor
        pf::set_dlg_item_text(d, 2342, "a.scr");
        pf::set_dlg_item_text(d, 2351, "b.scr");
        const std::size_t shown = testkit::boxes().size();
        EXPECT_EQ(vtt_save(d), 0);
        EXPECT_EQ(testkit::boxes().size(), shown);  // no save box
    });
}

TEST_F(Vtted, the_random_list_holds_ten_and_asks_before_a_repeat) {
    for (int k = 0; k < 10; ++k) pf::file_write_replace("t" + std::to_string(k) + ".vtk", "x");
    with_editor([&](pf::Hwnd d) {
        add_random(d, "t0.vtk");
        add_random(d, "t0.vtk", pf::IDNO);
        EXPECT_EQ(last_box_text(), "같은화일이 이미 존재합니다.\r\n그래도, 등록할까요?");
        EXPECT_EQ(list_count(d), 1);
        add_random(d, "t0.vtk", pf::IDYES);
        EXPECT_EQ(list_count(d), 2);
        for (int k = 2; k < 10; ++k) add_random(d, "t" + std::to_string(k) + ".vtk");
        EXPECT_EQ(list_count(d), 10);
        testkit::answer_message(pf::IDOK);
        const std::size_t beeps = pf::beep_log().size();
        pf::act_click_id(d, kVttedRandomAdd);
        EXPECT_EQ(pf::beep_log().size(), beeps + 1);
        EXPECT_EQ(last_box_text(), "10개이상 등록할수 없읍니다.");
        EXPECT_EQ(list_count(d), 10);
        testkit::answer_save(full("npc.vtt"));
        EXPECT_EQ(vtt_save(d), 1);
        bool helped = false;
        testkit::when_window("대화 에디터 도움말", [&](pf::Hwnd help) {
            helped = true;
            pf::act_click_id(help, 2297);
        });
        pf::act_click_id(d, kVttedHelp);
        EXPECT_TRUE(helped);
        edu_set_combo_sel(d, kVttedRandomList, 9);
        pf::act_click_id(d, kVttedRandomRemove);
        EXPECT_EQ(edu_get_combo_sel(d, kVttedRandomList), -1);  // the last entry removed: no selection
        edu_set_combo_sel(d, kVttedRandomList, 0);
        pf::act_click_id(d, kVttedRandomRemove);
        EXPECT_EQ(edu_get_combo_sel(d, kVttedRandomList), 0);
    });
    TalkTable t;
    ASSERT_EQ(talk_load_vtt("npc.vtt", t), TalkRead::ok);
    EXPECT_EQ(t.random_count, 10);
    EXPECT_EQ(t.random_talks[0], "t0.vtk");
    EXPECT_EQ(t.random_talks[1], "t0.vtk");
}

// A file outside the project is refused with a beep: the field and the random list keep
// what they had.
TEST_F(Vtted, a_file_outside_the_project_is_refused_and_the_field_kept) {
    pf::file_write_replace("first.vtk", talk_vtk_bytes(TalkFile{}));  // previewed without complaint
    with_editor([&](pf::Hwnd d) {
        testkit::answer_open(full("first.vtk"));
        pf::act_click_id(d, kVttedFields[1].pick);
        EXPECT_EQ(pf::get_dlg_item_text(d, kVttedFields[1].field), "first.vtk");
        const std::size_t beeps = pf::beep_log().size();
        testkit::answer_open("/elsewhere/other.vtk");
        pf::act_click_id(d, kVttedFields[1].pick);
        EXPECT_EQ(pf::beep_log().size(), beeps + 1);
        EXPECT_EQ(pf::get_dlg_item_text(d, kVttedFields[1].field), "first.vtk");
        add_random(d, "first.vtk");
        testkit::answer_open("/elsewhere/other.vtk");
        pf::act_click_id(d, kVttedRandomAdd);
        EXPECT_EQ(pf::beep_log().size(), beeps + 2);
        EXPECT_EQ(list_count(d), 1);
    });
}

TEST_F(Vtted, store_kind_enables_the_item_group_and_a_table_reads_back_with_the_same_bytes) {
    pf::file_write_replace("shop.stm", "x");
    pf::file_write_replace("hello.vtk", "x");
    with_editor([&](pf::Hwnd d) {
        EXPECT_FALSE(group_enabled(d));
        pf::act_pick(pf::get_dlg_item(d, kVttedKind), kTalkKindStore);
        EXPECT_TRUE(group_enabled(d));
        testkit::answer_open(full("shop.stm"));
        pf::act_click_id(d, kVttedGroupPick);
        testkit::answer_open(full("hello.vtk"));
        pf::act_click_id(d, 2305);
        pf::act_click_id(d, kVttedDoneAlways);
        testkit::answer_save(full("shop.vtt"));
        EXPECT_EQ(vtt_save(d), 1);
    });
    TalkTable t;
    ASSERT_EQ(talk_load_vtt("shop.vtt", t), TalkRead::ok);
    EXPECT_EQ(t.kind, kTalkKindStore);
    EXPECT_EQ(t.item_group, "shop.stm");
    EXPECT_EQ(t.first_talk, "hello.vtk");
    EXPECT_EQ(t.done_once, 0);
    EXPECT_EQ(t.curse_once, 1);
    const std::string saved = bytes_of("shop.vtt");
    with_editor([&](pf::Hwnd d) {
        testkit::answer_open(full("shop.vtt"));
        EXPECT_EQ(vtt_load(d), 1);
        EXPECT_TRUE(group_enabled(d));
        EXPECT_TRUE(pf::is_dlg_button_checked(d, kVttedDoneAlways));
        pf::act_pick(pf::get_dlg_item(d, kVttedKind), kTalkKindPlain);
        EXPECT_FALSE(group_enabled(d));
        EXPECT_EQ(pf::get_dlg_item_text(d, kVttedGroupField), "shop.stm");  // kept while disabled
        pf::act_pick(pf::get_dlg_item(d, kVttedKind), kTalkKindStore);
        testkit::answer_save(full("again.vtt"));
        EXPECT_EQ(vtt_save(d), 1);
    });
    EXPECT_EQ(bytes_of("again.vtt"), saved);
}

TEST_F(Vtted, a_foreign_file_changes_nothing_and_a_failed_write_says_so) {
    pf::file_write_replace("other.vtt", "VTT1.01");
    with_editor([&](pf::Hwnd d) {
        pf::set_dlg_item_text(d, 2304, "keep.vtk");
        testkit::answer_open(full("other.vtt"));
        testkit::answer_message(pf::IDOK);
        EXPECT_EQ(vtt_load(d), 0);
        EXPECT_EQ(last_box_text(), "VTT화일이 아닙니다.");
        EXPECT_EQ(pf::get_dlg_item_text(d, 2304), "keep.vtk");
        testkit::answer_save(full("gone/keep.vtt"));  // a folder that is not there
        testkit::answer_message(pf::IDOK);
        EXPECT_EQ(vtt_save(d), 0);
        EXPECT_EQ(last_box_text(), "화일을 열수 없읍니다.");
    });
}

}  // namespace
