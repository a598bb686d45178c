#include "media/dlgi.h"

#include <gtest/gtest.h>

#include <string>

#include "media/dd.h"
#include "media/msg.h"
#include "media/util.h"
#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/headless/responder.h"
#include "platform/menu.h"
#include "platform/msgbox.h"
#include "platform/restpl.h"
#include "platform/wnd.h"
#include "tests/testkit/testkit.h"

namespace {

constexpr int kDialog = 9101, kMenu = 9102;
constexpr int kEdit = 10, kCheck = 11, kCombo = 12, kButton = 13, kCommand = 501;

// Queues the button the next message box is answered with.
void answer(int button) {
    pf::BoxAnswer a;
    a.kind = pf::BoxKind::message;
    a.button = button;
    pf::responder_push(a);
}

std::intptr_t quiet_proc(pf::Hwnd, std::uint32_t, pf::Wparam, pf::Lparam) { return 0; }

class DlgiTest : public testkit::HostTest {
protected:
    void SetUp() override {
        testkit::HostTest::SetUp();
        std::string error;
        ASSERT_TRUE(pf::res_load_text("dialog 9101 \"wrappers\"\n"
                                      "  size 200 120\n"
                                      "  control edit 10 5 5 60 12 \"\"\n"
                                      "  control autocheck 11 5 20 60 12 \"check\"\n"
                                      "  control combo 12 5 35 80 60 \"\" dropdownlist\n"
                                      "  control button 13 5 100 40 14 \"go\"\n"
                                      "end\n"
                                      "menu 9102\n"
                                      "  popup \"file\"\n"
                                      "    item \"open\" 501\n"
                                      "  end\n"
                                      "end\n",
                                      "dlgi_test", &error))
            << error;
        dlg = pf::create_dialog(kDialog, 0, quiet_proc);
        ASSERT_NE(dlg, 0u);
    }
    std::string combo_text(int index) {
        char buf[64];
        return dlgi_combo_get_text(dlg, kCombo, index, buf, sizeof buf) >= 0 ? buf : "<none>";
    }
    pf::Hwnd dlg = 0;
};

TEST_F(DlgiTest, numbers_texts_checks_and_visibility) {
    dlgi_set_int(dlg, kEdit, -42);
    EXPECT_EQ(dlgi_get_int(dlg, kEdit), -42);
    dlgi_set_text(dlg, kEdit, "12abc");
    EXPECT_EQ(dlgi_get_int(dlg, kEdit), 0) << "no number";
    dlgi_set_text(dlg, kEdit, "같은 이름");
    char small[6];
    EXPECT_EQ(dlgi_get_text(dlg, kEdit, small, sizeof small), 5);
    EXPECT_STREQ(small, "같은 ");
    EXPECT_EQ(dlgi_item(dlg, kEdit), pf::get_dlg_item(dlg, kEdit));
    EXPECT_EQ(dlgi_item(dlg, 999), 0u);

    dlgi_set_check(dlg, kCheck, 7);
    EXPECT_EQ(dlgi_is_checked(dlg, kCheck), 1);
    dlgi_set_check(dlg, kCheck, 0);
    EXPECT_EQ(dlgi_is_checked(dlg, kCheck), 0);

    dlgi_show(dlg, kButton, 0);
    EXPECT_FALSE(pf::is_window_visible(dlgi_item(dlg, kButton)));
    dlgi_show(dlg, kButton, 1);
    EXPECT_TRUE(pf::is_window_visible(dlgi_item(dlg, kButton)));
    dlgi_enable(dlg, kButton, 0);
    EXPECT_FALSE(pf::is_window_enabled(dlgi_item(dlg, kButton)));
    dlgi_enable(dlg, kButton, 1);
    EXPECT_TRUE(pf::is_window_enabled(dlgi_item(dlg, kButton)));
}

TEST_F(DlgiTest, combo_search_by_prefix_without_case_and_selection_rules) {
    for (const char* t : {"apple", "ABC file", "Abd", "zebra"}) dlgi_combo_add(dlg, kCombo, t);
    EXPECT_EQ(dlgi_combo_count(dlg, kCombo), 4);
    EXPECT_EQ(dlgi_combo_has("ab", dlg, kCombo), 1);
    EXPECT_EQ(dlgi_combo_has("abx", dlg, kCombo), 0);
    EXPECT_EQ(dlgi_combo_select_text("ab", dlg, kCombo), 1);
    EXPECT_EQ(dlgi_combo_get_sel(dlg, kCombo), 1);
    // The search starts after entry 0 and wraps, so entry 0 is found last.
    EXPECT_EQ(dlgi_combo_select_text("APP", dlg, kCombo), 1);
    EXPECT_EQ(dlgi_combo_get_sel(dlg, kCombo), 0);
    EXPECT_EQ(dlgi_combo_select_text("q", dlg, kCombo), 0);
    EXPECT_EQ(dlgi_combo_get_sel(dlg, kCombo), 0) << "no change when none is found";
    dlgi_combo_select_last(dlg, kCombo);
    EXPECT_EQ(dlgi_combo_get_sel(dlg, kCombo), 3);
    dlgi_combo_delete_sel(dlg, kCombo);
    EXPECT_EQ(dlgi_combo_count(dlg, kCombo), 3);
    dlgi_combo_delete(dlg, kCombo, 0);
    EXPECT_EQ(combo_text(0), "ABC file");
    char tiny[4];
    EXPECT_EQ(dlgi_combo_get_text(dlg, kCombo, 0, tiny, sizeof tiny), -1) << "an entry too long is refused";
    EXPECT_STREQ(tiny, "");
    EXPECT_EQ(combo_text(7), "<none>");
    dlgi_combo_select(dlg, kCombo, 1);
    EXPECT_EQ(dlgi_combo_get_sel(dlg, kCombo), 1);
    dlgi_combo_reset(dlg, kCombo);
    EXPECT_EQ(dlgi_combo_count(dlg, kCombo), 0);
    dlgi_combo_select_last(dlg, kCombo);
    EXPECT_EQ(dlgi_combo_get_sel(dlg, kCombo), -1) << "select last of an empty box clears the selection";
    dlgi_combo_delete_sel(dlg, kCombo);
    EXPECT_EQ(dlgi_combo_count(dlg, 999), -1);
}

pf::Lresult plain_proc(pf::Hwnd h, std::uint32_t m, pf::Wparam w, pf::Lparam l) { return pf::def_window_proc(h, m, w, l); }

TEST_F(DlgiTest, menu_check_marks_by_command) {
    UtilClassDesc desc;
    desc.proc = plain_proc;
    desc.menu_id = kMenu;
    desc.class_name = "dlgi_frame";
    EXPECT_NE(util_register_class(desc), 0);
    EXPECT_EQ(util_register_class(desc), 0) << "a name registered twice";
    desc.class_name = nullptr;
    EXPECT_EQ(util_register_class(desc), 0);
    const pf::Hwnd w = pf::create_window(0, "dlgi_frame", "frame", pf::WS_OVERLAPPEDWINDOW, pf::Rect{0, 0, 200, 200}, 0);
    ASSERT_NE(w, 0u);
    const pf::Hmenu menu = pf::get_menu(w);
    dlgi_menu_check(w, kCommand);
    EXPECT_EQ(pf::get_menu_state(menu, kCommand, pf::MF_BYCOMMAND) & pf::MF_CHECKED, pf::MF_CHECKED);
    dlgi_menu_uncheck(w, kCommand);
    EXPECT_EQ(pf::get_menu_state(menu, kCommand, pf::MF_BYCOMMAND) & pf::MF_CHECKED, 0);
}

TEST_F(DlgiTest, message_boxes_carry_their_captions_and_answers) {
    pf::set_active_window(dlg);
    answer(pf::IDOK);
    answer(pf::IDOK);
    answer(pf::IDYES);
    answer(pf::IDNO);
    answer(pf::IDOK);
    EXPECT_EQ(msg_show("같은 이름이 존재합니다."), pf::IDOK);
    EXPECT_EQ(msg_show_int(-7), pf::IDOK);
    EXPECT_EQ(msg_ask("저장할까요?"), 1);
    EXPECT_EQ(msg_ask("저장할까요?"), 0);
    EXPECT_FALSE(dd_create_fullscreen(dlg, 641, 480, 16));
    const auto& t = pf::transcript();
    ASSERT_EQ(t.size(), 5u);
    EXPECT_EQ(t[0].caption, "Message(string) for Programing");
    EXPECT_EQ(t[0].owner, dlg);
    EXPECT_EQ(t[0].text, "같은 이름이 존재합니다.");
    EXPECT_EQ(t[1].caption, "Message(int) for Programing");
    EXPECT_EQ(t[1].text, "-7");
    EXPECT_EQ(t[2].caption, "선택 하세요");
    EXPECT_EQ(t[2].flags & pf::MB_TYPEMASK, pf::MB_YESNO);
    EXPECT_EQ(t[4].text, "이컴퓨터의 그래픽카드는 641*480 16Bit 를 지원하지않읍니다");
    EXPECT_EQ(t[4].owner, dlg);
    msg_beep();
    ASSERT_FALSE(pf::beep_log().empty());
    EXPECT_EQ(pf::beep_log().back(), 0xFFFFFFFFu);
}

}  // namespace
