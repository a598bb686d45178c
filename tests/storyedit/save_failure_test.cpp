// Saves that cannot be written, one table over the story editors, each saved the way its
// dialog saves: into a folder that does not exist (a folder named twice, as a person types
// "script/script.scr" in the script folder) and over a read-only file. Each editor says so
// in one box, writes nothing there, and a read-only file keeps its bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/file.h"
#include "platform/msg.h"
#include "platform/wnd.h"
#include "runtime/script.h"
#include "runtime/tbox.h"
#include "shell/app.h"
#include "shell/app_dispatch.h"
#include "shell/app_hooks.h"
#include "storyedit/face.h"
#include "storyedit/gmenued.h"
#include "storyedit/jbped.h"
#include "storyedit/jened.h"
#include "storyedit/menued.h"
#include "storyedit/oesed.h"
#include "storyedit/scred.h"
#include "storyedit/story_install.h"
#include "storyedit/tboxed.h"
#include "storyedit/vtked.h"
#include "storyedit/vtted.h"
#include "tests/storyedit/story_fixture.h"
#include "tests/testkit/ui.h"

namespace {

class SaveFailureTest : public storytest::StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        storyedit_install();
        for (const char* folder : {"script", "GMENU", "talkbox", "CETEM00", "battle", "talk"}) pf::file_create_folder(folder);
    }
    void TearDown() override {
        for (AppEditor e : {AppEditor::scred, AppEditor::vtked, AppEditor::vtted, AppEditor::menued})
            app_register_editor(e, AppEditorOps{});
        pbox_readers().text = nullptr;
        app_hooks() = AppHooks{};
        scred_hooks() = ScredHooks{};
        StoryTest::TearDown();
    }
    // The texts of the message boxes shown from index first on.
    static std::vector<std::string> texts_since(std::size_t first) {
        std::vector<std::string> out;
        const auto& boxes = testkit::boxes();
        for (std::size_t i = first; i < boxes.size(); ++i)
            if (boxes[i].kind == pf::BoxKind::message) out.push_back(boxes[i].text);
        return out;
    }
    // Opens an editor from the main menu; body runs with its dialog up, then close shuts it.
    static void with_dialog(int command, const char* caption, int close, const std::function<void(pf::Hwnd)>& body) {
        bool ran = false;
        testkit::when_window(caption, [&](pf::Hwnd d) {
            ran = true;
            body(d);
            if (pf::is_window(d)) pf::act_click_id(d, close);
        });
        app_dispatch_command(pf::kNoWindow, command, 0);
        EXPECT_TRUE(ran) << testkit::utf8(caption);
    }
};

// A save box answered with the path, and the box that follows with OK.
// A file already there is written over when the box asks.
void answer_save_then_ok(const std::string& path) {
    testkit::answer_save(path);
    if (pf::file_exists(path)) testkit::answer_message(pf::IDYES);
    testkit::answer_message(pf::IDOK);
}

// One editor's save: the file it cannot write (a project path; made read-only with "kept"
// first when read_only), how the save is made, and what the editor says.
struct FailedSave {
    const char* editor;
    const char* file;
    bool read_only;
    std::function<void(const std::string& full_path)> save;
    const char* message;
};

TEST_F(SaveFailureTest, every_story_editors_save_that_cannot_be_written_says_so_and_writes_nothing) {
    write_bmp("back.bmp", 640, 480, [](int, int) { return std::array<std::uint8_t, 3>{10, 20, 30}; });
    const auto script = [](const std::string& path) {
        with_dialog(kCmdScriptEditor, kScredDialogCaption, kScredOk, [&](pf::Hwnd d) {
            pf::set_dlg_item_text(d, kScredFirstEdit, "RUN");
            answer_save_then_ok(path);
            pf::act_click_id(d, kScredSave);
        });
    };
    const FailedSave saves[] = {
        {"script in a folder named twice", "script\\script\\script.scr", false, script, "화일을 열수 없읍니다."},
        {"script over a read-only file", "script\\kept.scr", true, script, "화일을 열수 없읍니다."},
        {"dialogue", "nowhere\\guard.vtk", false,
         [](const std::string& path) {
             with_dialog(kCmdTalkContent, kVtkedCaption, kVtkedOk, [&](pf::Hwnd d) {
                 pf::set_dlg_item_text(d, kVtkedRowIds[0].text, "어서 오세요");
                 answer_save_then_ok(path);
                 vtk_save(d);
             });
         },
         "화일을 열수 없읍니다."},
        {"talk table", "talk\\kept.vtt", true,
         [](const std::string& path) {
             with_dialog(kCmdTalkTable, kVttedCaption, kVttedCancel, [&](pf::Hwnd d) {
                 pf::set_dlg_item_text(d, kVttedGroupField, "item\\shop.stm");
                 answer_save_then_ok(path);
                 vtt_save(d);
             });
         },
         "화일을 열수 없읍니다."},
        {"menu book", "nowhere\\book.men", false,
         [](const std::string& path) {
             with_dialog(kCmdMainMenuEditor, kMenuedDialogCaption, kMenuedOk, [&](pf::Hwnd d) {
                 ASSERT_EQ(menued_set_picture("back.bmp"), 1);
                 answer_save_then_ok(path);
                 pf::act_click_id(d, kMenuedSave);
             });
         },
         "화일을 열수 없읍니다."},
        {"battle", "battle\\kept.jen", true, [](const std::string& path) { testkit::answer_message(pf::IDOK); jen_write(path.c_str()); },
         "화일을 열수 없읍니다."},
        {"battle background", "nowhere\\meadow.jbp", false,
         [](const std::string& path) {
             ASSERT_EQ(jbped_set_background("back.bmp"), 1);
             testkit::answer_message(pf::IDOK);
             jbped_write(path.c_str());
         },
         "화일을 열수 없읍니다."},
        {"object events", kOesFile, true, [](const std::string&) { testkit::answer_message(pf::IDOK); oes_write(pf::kNoWindow); }, "화일을 열수 없읍니다."},
        {"game menu", "GMENU\\gmenu.gmn", true, [](const std::string&) { testkit::answer_message(pf::IDOK); gmenued_write(); }, "화일을 열수 없읍니다."},
        {"talk boxes", kTboxFile, true, [](const std::string&) { testkit::answer_message(pf::IDOK); tboxed_save(); }, "화일을 저장할수 없읍니다."},
        {"talk face kinds", kFaceKindFile, true,
         [](const std::string&) {
             testkit::when_window("대화얼굴종류", [](pf::Hwnd w) {
                 testkit::answer_message(pf::IDOK);
                 pf::send_message(w, pf::WM_CLOSE, 0, 0);
             });
             face_open();
         },
         "ctk.key 화일을 저장하지 못했읍니다."},
        {"talk faces of a character", "CETEM00\\hero.ctd", true,
         [](const std::string&) {
             testkit::when_window("대화 등록", [](pf::Hwnd w) {
                 testkit::answer_message(pf::IDOK);
                 pf::send_message(w, pf::WM_CLOSE, 0, 0);
             });
             face_char_open(pf::kNoWindow, "hero");
         },
         "CETEM00\\hero.ctd 화일을 저장하지 못했읍니다."},
    };
    for (const FailedSave& s : saves) {
        SCOPED_TRACE(s.editor);
        if (s.read_only) {
            ASSERT_TRUE(pf::file_write_replace(s.file, "kept"));
            ASSERT_TRUE(pf::file_set_attributes(s.file, pf::kFileAttrReadOnly));
        }
        std::string path = full(s.file);
        for (char& c : path)
            if (c == '\\') c = '/';
        const std::size_t first = testkit::boxes().size();
        s.save(path);
        // The box's own question about writing over a file may come first.
        const std::vector<std::string> said = texts_since(first);
        ASSERT_FALSE(said.empty());
        EXPECT_EQ(said.back(), s.message) << testkit::utf8(said.back());
        EXPECT_EQ(std::count(said.begin(), said.end(), s.message), 1);
        if (s.read_only) EXPECT_EQ(pf::file_read_all(s.file).value_or(""), "kept");
        else EXPECT_FALSE(pf::file_exists(s.file));
    }
}

}  // namespace
