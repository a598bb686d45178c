// The talk editors end to end: a dialogue and the sample guard's talk table written in the
// two editors are what test play plays when the hero touches the guard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ctl.h"
#include "platform/dinput.h"
#include "platform/dlg.h"
#include "platform/msgbox.h"
#include "platform/restpl.h"
#include "platform/wnd.h"
#include "runtime/chartype.h"
#include "runtime/clip.h"
#include "runtime/fchar.h"
#include "runtime/field.h"
#include "runtime/fmove.h"
#include "runtime/game.h"
#include "runtime/inv.h"
#include "runtime/jobreg.h"
#include "runtime/mad.h"
#include "runtime/sinreg.h"
#include "runtime/talk.h"
#include "runtime/talkfile.h"
#include "shell/app_hooks.h"
#include "shell/pbox.h"
#include "storyedit/story_install.h"
#include "storyedit/vtked.h"
#include "storyedit/vtted.h"
#include "tests/runtime/field_fixture.h"
#include "tests/runtime/sample_fixture.h"
#include "tests/testkit/ui.h"

namespace {

pf::Lresult window_proc(pf::Hwnd w, std::uint32_t m, pf::Wparam wp, pf::Lparam lp) {
    return pf::def_window_proc(w, m, wp, lp);
}

struct Seen {
    std::vector<std::vector<std::string>> pages;
    int guard = -1;
    int reached = -1;
    int potions = 0;
};
Seen seen;

int potions() {
    const int slot = inv_find_file("item\\potion.itm");
    return slot < 0 ? 0 : inv_table[static_cast<std::size_t>(slot)].carried;
}

void read_page(const std::vector<std::string>& lines, int, int) {
    seen.pages.push_back(lines);
    pf::input_key(pf::SC_RETURN, true);
    pf::input_key(pf::SC_RETURN, false);
}

// Walks the hero left to the guard and touches him until the talk has given the item.
void walk_and_touch(int frame) {
    const Fchar* hero = fchar_at(field_get_player());
    if (frame == 1) {
        char name[] = "npc\\guard.chp";
        seen.guard = fchar_find_by_name(name);
        pf::input_key(pf::SC_LEFT, true);
    }
    if (seen.reached < 0 && hero && hero->x <= 236) {
        seen.reached = frame;
        pf::input_key(pf::SC_LEFT, false);
    }
    if (seen.reached >= 0 && !game_talk_armed() && seen.pages.empty() && (frame - seen.reached) % 10 == 1)
        move_hooks().arm_npc_talk(seen.guard, field_get_player());
    seen.potions = potions();
    if (seen.potions > 0 || frame == 300) game_request_quit();
}

class TalkPlay : public rttest::FieldTest {
protected:
    void SetUp() override {
        FieldTest::SetUp();
        std::string err;
        pf::res_clear();
        ASSERT_TRUE(pf::res_load_folder(QV_RESOURCE_DIR, &err)) << err;
        game_hooks_reset();
        game_set_speed(100);
        chartype_table_init();
        clip_table_init();
        fchar_table_init();
        pf::register_class(pf::WndClass{"qv-talk-play", window_proc});
        window = pf::create_window(0, "qv-talk-play", "게임 마당", pf::WS_OVERLAPPEDWINDOW | pf::WS_VISIBLE,
                                   pf::Rect{10, 20, 710, 520}, 0);
        ASSERT_NE(window, 0u);
        rttest::make_sample_project(project());
        storyedit_install();
        vtked_ed = DialogueEditor{};
        vtted_ed = TalkTableEditor{};
        talk_folders = TalkFolders{};
        seen = Seen{};
    }
    void TearDown() override {
        talk_hooks_reset();
        game_hooks_reset();
        move_hooks_reset();
        jobreg_hooks() = JobregHooks{};
        fchar_release_all();
        chartype_clear_all();
        clip_free_all();
        sinreg_clear();
        vtked_ed = DialogueEditor{};
        vtted_ed = TalkTableEditor{};
        app_hooks() = AppHooks{};
        pbox_readers() = PboxReaders{};
        FieldTest::TearDown();
    }
    std::string full(const std::string& rel) const { return (project() / rel).string(); }
    pf::Hwnd window = 0;
};

TEST_F(TalkPlay, a_dialogue_named_as_the_guards_first_talk_plays_and_gives_its_item) {
    bool wrote_dialogue = false;
    testkit::when_window(kVtkedCaption, [&](pf::Hwnd d) {
        pf::act_click_id(d, kVtkedRowIds[0].speaker);  // "상대"
        pf::set_dlg_item_text(d, kVtkedRowIds[0].text, "이 물약을 가져가게.");
        pf::set_dlg_item_text(d, kVtkedRowIds[0].face, "기본");
        pf::act_click_id(d, kVtkedRowIds[1].speaker);
        pf::set_dlg_item_text(d, kVtkedRowIds[1].text, "ITEM_JUDA item\\potion.itm");
        testkit::answer_save(full("talk/gift.vtk"));
        testkit::answer_message(pf::IDOK);
        wrote_dialogue = vtk_save(d) == 1;
        pf::act_click_id(d, kVtkedOk);
    });
    vtked_open(0);
    ASSERT_TRUE(wrote_dialogue);

    bool wrote_table = false;
    testkit::when_window(kVttedCaption, [&](pf::Hwnd d) {
        testkit::answer_open(full("talk/guard.vtt"));
        ASSERT_EQ(vtt_load(d), 1);
        testkit::answer_open(full("talk/gift.vtk"));
        pf::act_click_id(d, 2305);  // the first talk's "..."
        EXPECT_EQ(pf::get_dlg_item_text(d, 2304), "talk\\gift.vtk");
        testkit::answer_save(full("talk/guard.vtt"));
        testkit::answer_message(pf::IDYES);  // replace the sample's table
        wrote_table = vtt_save(d) == 1;
        pf::act_click_id(d, kVttedCancel);
    });
    vtted_open(0);
    ASSERT_TRUE(wrote_table);

    ASSERT_EQ(mad_load("field1.mad"), 1);
    ASSERT_EQ(game_place_env_player(), 1);
    talk_hooks().page_presented = read_page;
    game_hooks().after_frame = walk_and_touch;
    const int before = potions();
    ASSERT_EQ(game_run_test_play(window), 1);
    ASSERT_GE(seen.reached, 0) << "the hero never reached the guard";
    ASSERT_FALSE(seen.pages.empty());
    EXPECT_EQ(seen.pages[0], (std::vector<std::string>{"이 물약을 가져가게."}));
    EXPECT_EQ(seen.potions, before + 1);
}

}  // namespace
