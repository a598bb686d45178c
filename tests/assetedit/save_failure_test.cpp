// Saves that cannot be written in the sprite and item group editors, one table through
// their dialogs as a person saves: into a folder that does not exist and over a read-only
// file. Each editor says so once, writes nothing there and leaves a read-only file as it
// was. (The object and motion editors' own tests cover their saves the same way.)
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "assetedit/asset_install.h"
#include "assetedit/bsped.h"
#include "assetedit/grpitem.h"
#include "assetedit/ssp.h"
#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/file.h"
#include "platform/wnd.h"
#include "shell/app_dispatch.h"
#include "tests/assetedit/editor_fixture.h"
#include "tests/testkit/sprite_writer.h"

namespace {

class AssetSaveFailureTest : public assettest::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        ssp_ed = SelectedSprite{};
        bsped_ed = BlackSpriteEditor{};
        assetedit_install();
        pf::file_create_folder("item");
        pf::file_write_replace("item\\herb.itm", "ITEM1.1");
        testkit::Spr10Layout fire;
        testkit::Spr10FrameLayout f;
        f.width = 5;
        f.height = 3;
        f.pixels.assign(15, 0x07E0);
        fire.frames = {f};
        pf::file_write_replace("fire.spr", testkit::spr10_file_bytes(fire));
        write_bmp("menu.bmp", 40, 20, {{1, 1, 9, 5, 255}, {20, 2, 26, 12, 128}});
    }
    void TearDown() override {
        ssp_ed = SelectedSprite{};
        bsped_ed = BlackSpriteEditor{};
        uninstall();
        EditorTest::TearDown();
    }
};

// An editor: its caption and opener, how it is given something to save, its save button,
// its closing button and what it says when the file cannot be written.
struct Editor {
    const char* name;
    const char* ext;
    const char* caption;
    std::function<void()> open;
    std::function<void(pf::Hwnd)> fill;
    int save, close;
    const char* message;
};

// Where a save is aimed: a folder that is not there, or a read-only file holding "kept".
struct Target {
    const char* what;
    const char* file;
    bool read_only;
};

TEST_F(AssetSaveFailureTest, each_sprite_and_item_group_save_that_cannot_be_written_says_so_and_writes_nothing) {
    const Editor editors[] = {
        {"selected sprites", "ssp", kSspDialogCaption, [] { app_dispatch_command(pf::kNoWindow, kCmdSelectedSprite, 0); },
         [](pf::Hwnd d) {
             ASSERT_EQ(ssp_set_picture("menu.bmp"), 1);
             drag_left(ssp_get_hwnd(), {0, 0}, {12, 8});
             ASSERT_TRUE(pf::act_click_id(d, kSspSelectedButton));
             drag_left(ssp_get_hwnd(), {18, 0}, {30, 15});
         },
         kSspSave, kSspOk, "화일을 열수 없읍니다."},
        {"black sprite", "bsp", kBspedDialogCaption, [] { app_dispatch_command(pf::kNoWindow, kCmdBlackSprite, 0); },
         [](pf::Hwnd d) {
             testkit::answer_open(full("fire.spr"), {full("fire.spr")});
             ASSERT_TRUE(pf::act_click_id(d, kBspedSpriteButton));
         },
         kBspedSave, 0, "화일을 열수 없읍니다."},
        {"item group", "stm", "그룹 아이템 만들기", [] { grpitem_open(); },
         [](pf::Hwnd d) {
             testkit::answer_open(full("item/herb.itm"));
             ASSERT_TRUE(pf::act_click_id(d, grpitem_pick_id(0)));
         },
         kGrpitemSave, 0, nullptr},
    };
    const Target targets[] = {{"a folder that does not exist", "nowhere/deeper/x", false}, {"a read-only file", "kept", true}};
    for (const Editor& e : editors)
        for (const Target& t : targets) {
            SCOPED_TRACE(std::string(e.name) + " into " + t.what);
            ssp_ed = SelectedSprite{};
            bsped_ed = BlackSpriteEditor{};
            const std::string path = std::string(t.file) + "." + e.ext;
            if (t.read_only) {
                ASSERT_TRUE(pf::file_write_replace(path, "kept"));
                ASSERT_TRUE(pf::file_set_attributes(path, pf::kFileAttrReadOnly));
            }
            // The item group names the file it could not write, in the stored form.
            std::string stored = path;
            std::replace(stored.begin(), stored.end(), '/', '\\');
            const std::string message = e.message ? e.message : stored + " 화일을 저장하지 못했읍니다.";
            const std::size_t first = testkit::boxes().size();
            bool ran = false;
            testkit::when_window(e.caption, [&](pf::Hwnd d) {
                ran = true;
                e.fill(d);
                testkit::answer_save(full(path));
                if (t.read_only) testkit::answer_message(pf::IDYES);  // the box asks to write over it
                testkit::answer_message(pf::IDOK);
                ASSERT_TRUE(pf::act_click_id(d, e.save));
                if (!pf::is_window(d)) return;
                if (e.close) pf::act_click_id(d, e.close);
                else pf::send_message(d, pf::WM_CLOSE, 0, 0);
            });
            e.open();
            ASSERT_TRUE(ran);
            std::vector<std::string> said;
            for (std::size_t i = first; i < testkit::boxes().size(); ++i) said.push_back(testkit::boxes()[i].text);
            EXPECT_EQ(std::count(said.begin(), said.end(), message), 1) << testkit::utf8(said.empty() ? "" : said.back());
            if (t.read_only) EXPECT_EQ(pf::file_read_all(path).value_or(""), "kept");
            else EXPECT_FALSE(pf::file_exists(path));
        }
}

}  // namespace
