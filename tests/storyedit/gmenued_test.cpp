// The game menu editor: the nine names it keeps in gmenu\gmenu.gmn, chosen in the preview
// boxes and read by the in-game main menu.
#include <gtest/gtest.h>

#include <filesystem>

#include "gameui/gmn.h"
#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/file.h"
#include "platform/msgbox.h"
#include "shell/app_dispatch.h"
#include "storyedit/gmenued.h"
#include "storyedit/story_install.h"
#include "tests/storyedit/story_fixture.h"

namespace {

class Gmenued : public storytest::StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        gmenued_ed = GameMenuEditor{};
        gmn_free();
    }
    void TearDown() override {
        gmenued_ed = GameMenuEditor{};
        gmn_free();
        StoryTest::TearDown();
    }
    // Runs dialog 205 from the main menu; body runs with it up, then "확인" closes it.
    static void with_editor(const std::function<void(pf::Hwnd)>& body) {
        bool ran = false;
        testkit::when_window(kGmenuedDialogCaption, [&](pf::Hwnd d) {
            ran = true;
            body(d);
            if (gmenued_get_hwnd()) pf::act_click_id(d, kGmenuedOk);
        });
        app_dispatch_command(pf::kNoWindow, kCmdGameMenuEditor, 0);
        EXPECT_TRUE(ran);
        EXPECT_EQ(gmenued_get_hwnd(), pf::kNoWindow);
    }
};

TEST_F(Gmenued, closing_with_every_slot_empty_writes_44_bytes) {
    storyedit_install();
    with_editor([](pf::Hwnd) { EXPECT_EQ(gmenued_open(0), 0); });  // open: activated, not twice
    EXPECT_EQ(std::filesystem::file_size(project() / "GMENU" / "gmenu.gmn"), 44u);
    EXPECT_TRUE(std::filesystem::exists(project() / "gamemenu.ret"));
}

TEST_F(Gmenued, six_sprites_and_three_menus_chosen_are_read_back_by_the_game) {
    storyedit_install();
    for (int k = 0; k < GMENUED_SLOTS; ++k)
        pf::file_write_replace((k < GMN_SPRITES ? "s" : "m") + std::to_string(k) + (k < GMN_SPRITES ? ".ssp" : ".mnu"), "x");
    with_editor([&](pf::Hwnd d) {
        for (int k = 0; k < GMENUED_SLOTS; ++k) {
            const std::string name = (k < GMN_SPRITES ? "s" : "m") + std::to_string(k) + (k < GMN_SPRITES ? ".ssp" : ".mnu");
            testkit::answer_open(full(name));
            ASSERT_TRUE(pf::act_click_id(d, kGmenuedSlots[static_cast<std::size_t>(k)].choose)) << k;
            EXPECT_EQ(pf::get_dlg_item_text(d, kGmenuedSlots[static_cast<std::size_t>(k)].field), name) << k;
        }
        ASSERT_TRUE(pf::act_click_id(d, kGmenuedSlots[7].clear));
        EXPECT_EQ(pf::get_dlg_item_text(d, kGmenuedSlots[7].field), "");
        testkit::TempFolder outside;
        outside.write("far.ssp", "x");
        const std::size_t beeps = pf::beep_log().size();
        testkit::answer_open((outside.path() / "far.ssp").string());
        ASSERT_TRUE(pf::act_click_id(d, kGmenuedSlots[0].choose));  // outside the project: refused
        EXPECT_EQ(pf::beep_log().size(), beeps + 1);
        EXPECT_EQ(pf::get_dlg_item_text(d, kGmenuedSlots[0].field), "s0.ssp");
    });
    ASSERT_EQ(gmn_load(), 1);
    for (int k = 0; k < GMN_SPRITES; ++k) EXPECT_STREQ(gmn_sprite(k), ("s" + std::to_string(k) + ".ssp").c_str());
    EXPECT_STREQ(gmn_menu(0), "m6.mnu");
    EXPECT_EQ(gmn_menu(1), nullptr);
    // Opened again, it shows what it wrote and writes the same bytes.
    const std::string before = pf::file_read_all(kGmnPath).value_or("");
    with_editor([&](pf::Hwnd d) { EXPECT_EQ(pf::get_dlg_item_text(d, kGmenuedSlots[4].field), "s4.ssp"); });
    EXPECT_EQ(pf::file_read_all(kGmnPath).value_or(""), before);
}

TEST_F(Gmenued, a_foreign_file_gives_empty_names_and_a_failed_write_says_so) {
    storyedit_install();
    pf::file_create_folder("gmenu");
    pf::file_write_replace(kGmnPath, "NOTGMENU" + std::string(36, '\0'));
    EXPECT_EQ(gmn_load(), 0);
    EXPECT_EQ(gmn_sprite(0), nullptr);
    with_editor([&](pf::Hwnd d) {
        for (const GmenuedSlotIds& s : kGmenuedSlots) EXPECT_EQ(pf::get_dlg_item_text(d, s.field), "");
    });
    // A file where its folder should be: nothing can be written, and it says so.
    std::filesystem::remove_all(project() / "gmenu");
    pf::file_write_replace("gmenu", "in the way");
    with_editor([&](pf::Hwnd) { testkit::answer_message(pf::IDOK); });
    EXPECT_EQ(last_box_text(), "화일을 열수 없읍니다.");
}

}  // namespace
