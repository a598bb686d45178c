// Menus, accelerators, injected keys, mouse and input-method messages.
#include <string>
#include <vector>

#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/inject.h"
#include "platform/menu.h"
#include "platform/restpl.h"
#include "platform/wnd.h"
#include "tests/testkit/testkit.h"
#include "tests/testkit/ui.h"

namespace {

using InputTest = testkit::HostTest;

const char* kTemplates = R"(
menu 103
  item "게임마당" 40021
  popup "에디터"
    item "맵에디터" 40018
    item "메인메뉴" 40081 grayed
    separator
    popup "툴바 종류 선택"
      item "툴바1" 40173 checked
      item "툴바2" 40174
    end
  end
end

accel 109
  key F1 40020
  key C 1001 ctrl
end

dialog 500 "keys"
  units pixels
  size 300 120
  control edit 10 10 10 200 20 ""
  control edit 11 10 40 200 40 "" multiline wantreturn
  control defbutton 1 10 90 60 20 "확인"
  control button 2 80 90 60 20 "취소"
  control button 3 150 90 60 20 "other"
end
)";

std::vector<std::pair<std::uint32_t, int>> g_seen;  // (message, value)
pf::Lresult main_proc(pf::Hwnd h, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp) {
    switch (msg) {
    case pf::WM_COMMAND: g_seen.emplace_back(msg, pf::loword(wp)); return 0;
    case pf::WM_CHAR: g_seen.emplace_back(msg, static_cast<int>(wp)); return 0;
    case pf::WM_LBUTTONDOWN: g_seen.emplace_back(msg, pf::lparam_x(lp) * 1000 + pf::lparam_y(lp)); return 0;
    case pf::WM_IME_STARTCOMPOSITION:
    case pf::WM_IME_ENDCOMPOSITION: g_seen.emplace_back(msg, 0); return 0;
    case pf::WM_IME_COMPOSITION: g_seen.emplace_back(msg, static_cast<int>(wp)); return 0;
    default: return pf::def_window_proc(h, msg, wp, lp);
    }
}

void pump() {
    pf::Msg m;
    while (pf::peek_message(&m, pf::PM_REMOVE)) {
        pf::translate_message(m);
        pf::dispatch_message(m);
    }
}

class MainWindowTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        std::string err;
        ASSERT_TRUE(pf::res_load_text(kTemplates, "input.tpl", &err)) << err;
        pf::register_class({"main", &main_proc, 0, 103});
        win_ = pf::create_window(pf::WS_EX_OVERLAPPEDWINDOW, "main", "Quorvane    Ver 1.2",
                                 pf::WS_OVERLAPPEDWINDOW | pf::WS_VISIBLE, {0, 0, 400, 300}, 0);
        pump();
        g_seen.clear();
    }
    pf::Hwnd win_ = 0;
};

TEST_F(MainWindowTest, menu_items_by_command_with_check_and_gray_states) {
    pf::Hmenu bar = pf::get_menu(win_);
    ASSERT_NE(bar, 0u);
    EXPECT_EQ(pf::client_to_screen(win_, {0, 0}), (pf::Point{6, 44}));  // caption and menu
    EXPECT_EQ(pf::get_menu_item_count(bar), 2);
    EXPECT_EQ(pf::check_menu_item(bar, 40174, pf::MF_CHECKED), 0);  // found inside the nested popup
    EXPECT_EQ(pf::check_menu_item(bar, 40173, pf::MF_UNCHECKED), static_cast<int>(pf::MF_CHECKED));
    EXPECT_EQ(pf::get_menu_state(bar, 40174, 0) & pf::MF_CHECKED, pf::MF_CHECKED);
    EXPECT_EQ(pf::check_menu_item(bar, 99, pf::MF_CHECKED), -1);
    EXPECT_FALSE(pf::act_menu(win_, 40081));  // grayed in the template
    pf::enable_menu_item(bar, 40081, pf::MF_ENABLED);
    EXPECT_TRUE(pf::act_menu(win_, 40081));
    pf::enable_menu_item(bar, 40021, pf::MF_GRAYED);
    EXPECT_FALSE(pf::act_menu(win_, 40021));
    EXPECT_EQ(g_seen, (std::vector<std::pair<std::uint32_t, int>>{{pf::WM_COMMAND, 40081}}));
}

TEST_F(MainWindowTest, popup_menu_answers_from_the_responder) {
    pf::Hmenu pop = pf::get_sub_menu(pf::get_menu(win_), 1);
    testkit::answer_menu(40018);
    EXPECT_EQ(pf::track_popup_menu(pop, pf::TPM_RETURNCMD, 10, 10, win_), 40018);
    testkit::answer_menu(40018);
    EXPECT_EQ(pf::track_popup_menu(pop, 0, 10, 10, win_), 1);  // posted to the owner instead
    pump();
    EXPECT_EQ(g_seen, (std::vector<std::pair<std::uint32_t, int>>{{pf::WM_COMMAND, 40018}}));
    ASSERT_EQ(testkit::boxes().size(), 2u);
    EXPECT_EQ(testkit::boxes()[0].kind, pf::BoxKind::popup_menu);
}

TEST_F(MainWindowTest, accelerator_translates_keys_with_their_modifiers) {
    pf::Haccel acc = pf::load_accelerators(109);
    ASSERT_NE(acc, 0u);
    pf::inject_key_press(pf::VK_F1);
    pf::inject_key_press('C');  // without Ctrl: a plain letter
    pf::inject_key(pf::VK_CONTROL, true);
    pf::inject_key_press('C');
    pf::inject_key(pf::VK_CONTROL, false);
    pf::Msg m;
    while (pf::peek_message(&m, pf::PM_REMOVE)) {
        if (pf::translate_accelerator(win_, acc, m)) continue;
        pf::translate_message(m);
        pf::dispatch_message(m);
    }
    EXPECT_EQ(g_seen, (std::vector<std::pair<std::uint32_t, int>>{
                          {pf::WM_COMMAND, 40020}, {pf::WM_CHAR, 'c'}, {pf::WM_COMMAND, 1001}}));
}

TEST_F(MainWindowTest, clicks_go_to_the_window_under_the_point_in_client_pixels) {
    pf::inject_click({106, 64});
    pump();
    EXPECT_EQ(g_seen, (std::vector<std::pair<std::uint32_t, int>>{{pf::WM_LBUTTONDOWN, 100 * 1000 + 20}}));
    EXPECT_EQ(pf::window_from_point({800, 700}), pf::kNoWindow);
}

TEST_F(MainWindowTest, input_method_composition_and_commit_reach_the_focused_window) {
    pf::set_focus(win_);
    const std::string han = "한";
    ASSERT_EQ(han.size(), 2u);
    const int code = (static_cast<unsigned char>(han[0]) << 8) | static_cast<unsigned char>(han[1]);
    pf::ime_start_composition();
    pf::ime_update_composition(han);
    pf::ime_end_composition();
    pf::ime_commit(han);
    pump();
    EXPECT_EQ(g_seen, (std::vector<std::pair<std::uint32_t, int>>{{pf::WM_IME_STARTCOMPOSITION, 0},
                                                                 {pf::WM_IME_COMPOSITION, code},
                                                                 {pf::WM_IME_ENDCOMPOSITION, 0},
                                                                 {pf::WM_IME_COMPOSITION, code},
                                                                 {pf::WM_CHAR, static_cast<unsigned char>(han[0])},
                                                                 {pf::WM_CHAR, static_cast<unsigned char>(han[1])}}));
    EXPECT_FALSE(pf::ime_update_composition("a"));  // one double-byte character only
}

std::vector<int> g_commands;
std::vector<std::string> g_texts;
std::intptr_t keys_proc(pf::Hwnd h, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    if (msg == pf::WM_COMMAND && pf::hiword(wp) == pf::BN_CLICKED) {
        g_commands.push_back(pf::loword(wp));
        if (pf::loword(wp) == pf::IDCANCEL) {
            g_texts = {pf::get_dlg_item_text(h, 10), pf::get_dlg_item_text(h, 11)};
            pf::end_dialog(h, pf::IDCANCEL);
        }
        return 1;
    }
    return 0;
}

TEST_F(MainWindowTest, dialog_keys_enter_presses_the_default_button_and_esc_cancels) {
    // Each step runs once the messages of the one before have been handled.
    static pf::Hwnd dlg = 0;
    testkit::when_window("keys", [](pf::Hwnd d) {
        dlg = d;
        EXPECT_FALSE(pf::is_window_enabled(pf::get_owner(dlg)));
        pf::inject_chars("ab");               // typed into the focused first edit
        pf::inject_key_press(pf::VK_RETURN);  // the default button
    });
    testkit::at_next_wait([] {
        pf::set_focus(pf::get_dlg_item(dlg, 11));
        pf::inject_key_press(pf::VK_RETURN);  // a multi-line edit that wants it keeps it
    });
    testkit::at_next_wait([] {
        pf::set_focus(pf::get_dlg_item(dlg, 3));
        pf::inject_key_press(pf::VK_RETURN);  // a focused push button is pressed itself
    });
    testkit::at_next_wait([] {
        pf::inject_click(pf::client_to_screen(pf::get_owner(dlg), {5, 5}));  // the owner is blocked
        pf::inject_key_press(pf::VK_ESCAPE);
    });
    EXPECT_EQ(pf::dialog_box(500, win_, &keys_proc), pf::IDCANCEL);
    EXPECT_EQ(g_commands, (std::vector<int>{pf::IDOK, 3, pf::IDCANCEL}));
    EXPECT_EQ(g_texts, (std::vector<std::string>{"ab", "\r\n"}));
    EXPECT_EQ(pf::beep_log().size(), 1u);
    EXPECT_TRUE(pf::is_window_enabled(win_));
    EXPECT_EQ(pf::get_active_window(), win_);
}

}  // namespace
