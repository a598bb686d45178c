// The list selection: its missing screen, the list of cursed items and its limit, and the
// ways it ends: Esc, a double click on a line, the select button with and without a line.
#include "gameui/jselect.h"

#include <gtest/gtest.h>

#include <string>

#include "media/kbd.h"
#include "platform/dinput.h"
#include "runtime/item.h"
#include "tests/gameui/gameui_fixture.h"
#include "tests/runtime/talk_fixture.h"
#include "tests/testkit/ui.h"

namespace {

using uitest::at;

class JselectTest : public talktest::TalkFixture {
protected:
    void SetUp() override {
        TalkFixture::SetUp();
        widget_module_reset();
    }
    void TearDown() override {
        jselect_close();
        widget_module_reset();
        TalkFixture::TearDown();
    }
    // jselect.dlg: a 200 x 130 background, the list at (10, 10) and the two buttons.
    void write_screen() {
        std::vector<uitest::PlacedWidget> w;
        w.push_back(uitest::list(dd.get(), kJselectList, "jlist.wgt", {10, 10}));
        w.push_back(uitest::button(dd.get(), kJselectSelect, "jsel.wgt", {10, 100}, 40, 16, 0x07E0));
        w.push_back(uitest::button(dd.get(), kJselectExit, "jexit.wgt", {60, 100}, 40, 16, 0xF800));
        ASSERT_TRUE(uitest::write_screen(dd.get(), kJselectFolder, kJselectScreen, std::move(w), 200, 130));
    }
    // n cursed items in the inventory, "저주검0" ...
    static void carry_cursed(int n) {
        for (int i = 0; i < n; ++i) {
            ItemRecord r;
            r.name = "저주검" + std::to_string(i);
            r.cursed = 1;
            const std::string file = "c" + std::to_string(i) + ".itm";
            ASSERT_TRUE(item_save(file.c_str(), r, {}));
            ASSERT_GT(inv_add_item(file.c_str()), 0);
        }
    }
    // The centred screen's top-left: ((640 - 200) / 2, (480 - 130) / 2).
    static constexpr pf::Point origin{220, 175};
    static MouseInput on(int x, int y, int code) { return at(origin.x + x, origin.y + y, code); }
};

TEST_F(JselectTest, without_its_screen_file_shows_its_message_and_chooses_nothing) {
    EXPECT_EQ(jselect_run(), nullptr);  // not armed: nothing at all
    EXPECT_TRUE(testkit::boxes().empty());
    jselect_arm();
    testkit::answer_message(pf::IDOK);
    EXPECT_EQ(jselect_run(), nullptr);
    ASSERT_EQ(testkit::boxes().size(), 1u);
    EXPECT_EQ(testkit::boxes().back().text, kJselectMissing);
    EXPECT_EQ(jselect_armed(), 0);
    EXPECT_EQ(jselect_screen(), nullptr);
}

TEST_F(JselectTest, lists_the_first_100_cursed_items) {
    write_screen();
    carry_cursed(101);
    ASSERT_EQ(jselect_open(), 1);
    EXPECT_EQ(jselect_list().size(), 100u);
    Widget* list = jselect_screen()->gscreen_find_widget(kJselectList);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->string_count, 100);
    EXPECT_STREQ(list->widget_get_string(99), "저주검99");
    EXPECT_EQ(list->text_colour, kJselectLineColour);
    EXPECT_EQ(jselect_screen()->rect.left, origin.x);
    EXPECT_EQ(jselect_screen()->rect.top, origin.y);
}

TEST_F(JselectTest, double_click_on_a_line_chooses_it_and_select_without_a_line_chooses_nothing) {
    write_screen();
    carry_cursed(3);
    ASSERT_EQ(jselect_open(), 1);
    char out[kJselectResult] = {};
    jselect_step(back.get(), on(50, 1, 0), out);  // the first frame lays the widgets out
    EXPECT_EQ(jselect_step(back.get(), on(30, 30, 1), out), 0);  // row 1 of the list
    EXPECT_EQ(jselect_step(back.get(), on(30, 30, 2), out), 0);
    EXPECT_EQ(jselect_step(back.get(), on(30, 30, 3), out), 1);
    EXPECT_STREQ(out, "저주검1");
    jselect_close();
    inv_reset();
    ASSERT_EQ(jselect_open(), 1);
    char none[kJselectResult] = {};
    jselect_step(back.get(), on(50, 1, 0), none);
    EXPECT_EQ(jselect_step(back.get(), on(20, 105, 1), none), 0);
    EXPECT_EQ(jselect_step(back.get(), on(20, 105, 2), none), 1);
    EXPECT_STREQ(none, "");
}

TEST_F(JselectTest, esc_ends_the_run_with_nothing_chosen) {
    write_screen();
    carry_cursed(2);
    ASSERT_EQ(kbd_init(0), 1);
    jselect_arm();
    pf::input_key(pf::SC_ESCAPE, true);
    EXPECT_EQ(jselect_run(), nullptr);
    EXPECT_EQ(jselect_armed(), 0);
    EXPECT_EQ(jselect_screen(), nullptr);
    EXPECT_EQ(inv_has_cursed_item(), 1);
    kbd_shutdown();
}

}  // namespace
