#include "platform/ctl.h"

#include <cstring>

#include "platform/dlg.h"
#include "platform/restpl.h"
#include "platform/wnd.h"
#include "tests/testkit/testkit.h"
#include "tests/testkit/ui.h"

namespace {

using CtlTest = testkit::HostTest;

const char* kControls = R"(
dialog 400 "controls"
  units pixels
  size 400 300
  control combo 10 10 10 100 100 "" dropdown limit=8
  control combo 11 10 40 100 100 ""
  control listbox 12 120 10 100 100 "" sort
  control edit 20 10 120 100 20 "" limit=5
  control edit 21 10 150 100 20 "" number
  control edit 22 10 180 100 20 "ro" readonly
  control autoradio 30 230 10 60 16 "a" group
  control autoradio 31 230 30 60 16 "b"
  control autoradio 32 230 50 60 16 "c"
  control autoradio 33 230 70 60 16 "d" group
  control autocheck 34 230 90 60 16 "x"
  control auto3state 35 230 110 60 16 "y"
  control edit 40 300 10 40 20 "" number
  control updown 41 340 10 16 20 "" buddy=40
  control slider 42 230 140 100 20 ""
  control status 43 0 0 0 0 "ready"
end
)";

std::vector<std::pair<int, int>> g_commands;  // (control id, notification)
std::intptr_t recording_dlg(pf::Hwnd, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    if (msg == pf::WM_COMMAND) g_commands.emplace_back(pf::loword(wp), pf::hiword(wp));
    return 0;
}

class ControlsTest : public CtlTest {
protected:
    void SetUp() override {
        CtlTest::SetUp();
        std::string err;
        ASSERT_TRUE(pf::res_load_text(kControls, "controls.tpl", &err)) << err;
        dlg_ = pf::create_dialog(400, pf::kNoWindow, &recording_dlg);
        ASSERT_TRUE(dlg_);
        g_commands.clear();
    }
    pf::Hwnd item(int id) { return pf::get_dlg_item(dlg_, id); }
    int count(int id, int code) {
        return static_cast<int>(std::count(g_commands.begin(), g_commands.end(), std::pair{id, code}));
    }
    pf::Hwnd dlg_ = 0;
};

TEST_F(ControlsTest, find_string_matches_prefix_without_case_from_the_entry_after_start_wrapping) {
    pf::Hwnd combo = item(10);
    for (const char* s : {"Apple", "banana", "Cherry", "apricot", "한글", "한국", "\x81\x61"})
        pf::send_message(combo, pf::CB_ADDSTRING, 0, reinterpret_cast<pf::Lparam>(s));
    struct Case {
        int start;
        const char* text;
        int found;
    } cases[] = {
        {-1, "ap", 0},       // from the top
        {0, "AP", 3},        // the entry after the start
        {3, "ap", 0},        // wrapping to entry 0
        {1, "CH", 2},        {-1, "x", pf::CB_ERR},
        {4, "한", 5},        {5, "한", 4},
        {-1, "\x81\x41", pf::CB_ERR},  // a trail byte 'A' is no letter: no match with 'a'
        {6, "", 0},          // the empty text begins every entry
    };
    for (auto& c : cases)
        EXPECT_EQ(pf::send_message(combo, pf::CB_FINDSTRING, static_cast<pf::Wparam>(c.start), reinterpret_cast<pf::Lparam>(c.text)),
                  c.found)
            << c.start << " " << testkit::utf8(c.text);
    EXPECT_EQ(pf::send_message(combo, pf::CB_FINDSTRINGEXACT, static_cast<pf::Wparam>(-1), reinterpret_cast<pf::Lparam>("APPLE")), 0);
    EXPECT_EQ(pf::send_message(combo, pf::CB_FINDSTRINGEXACT, static_cast<pf::Wparam>(-1), reinterpret_cast<pf::Lparam>("app")), pf::CB_ERR);
}

TEST_F(ControlsTest, selection_after_delete_follows_the_system) {
    struct Case {
        int selected, deleted, after;
    } cases[] = {{2, 0, 1}, {2, 2, -1}, {2, 4, 2}, {-1, 1, -1}};
    for (auto& c : cases) {
        for (pf::Hwnd box : {item(11), item(12)}) {
            const bool combo = pf::ctl_kind(box) == pf::CtlKind::combo_box;
            pf::send_message(box, combo ? pf::CB_RESETCONTENT : pf::LB_RESETCONTENT, 0, 0);
            for (const char* s : {"a", "b", "c", "d", "e"})
                pf::send_message(box, combo ? pf::CB_ADDSTRING : pf::LB_ADDSTRING, 0, reinterpret_cast<pf::Lparam>(s));
            pf::send_message(box, combo ? pf::CB_SETCURSEL : pf::LB_SETCURSEL, static_cast<pf::Wparam>(c.selected), 0);
            pf::send_message(box, combo ? pf::CB_DELETESTRING : pf::LB_DELETESTRING, static_cast<pf::Wparam>(c.deleted), 0);
            EXPECT_EQ(pf::send_message(box, combo ? pf::CB_GETCURSEL : pf::LB_GETCURSEL, 0, 0), c.after)
                << (combo ? "combo" : "list") << " sel " << c.selected << " del " << c.deleted;
        }
    }
    // A drop-down list shows its selection; -1 or a line past the end clears it.
    pf::Hwnd list = item(11);
    EXPECT_EQ(pf::send_message(list, pf::CB_SETCURSEL, 1, 0), 1);
    EXPECT_EQ(pf::get_window_text(list), "c");  // the last case left a, c, d, e
    EXPECT_EQ(pf::send_message(list, pf::CB_SETCURSEL, 99, 0), pf::CB_ERR);
    EXPECT_EQ(pf::send_message(list, pf::CB_GETCURSEL, 0, 0), -1);
    EXPECT_EQ(pf::get_window_text(list), "");
    EXPECT_TRUE(g_commands.empty()) << "programmatic changes notify nothing";
    // A person's pick does notify.
    EXPECT_TRUE(pf::act_pick(list, 3));
    EXPECT_EQ(count(11, pf::CBN_SELCHANGE), 1);
    EXPECT_EQ(pf::get_window_text(list), "e");
}

TEST_F(ControlsTest, sorted_list_inserts_in_order_without_case) {
    pf::Hwnd list = item(12);
    for (const char* s : {"pear", "Apple", "banana"}) pf::send_message(list, pf::LB_ADDSTRING, 0, reinterpret_cast<pf::Lparam>(s));
    EXPECT_EQ(pf::ctl_items(list), (std::vector<std::string>{"Apple", "banana", "pear"}));
}

TEST_F(ControlsTest, text_limit_counts_cp949_bytes_and_never_splits_a_character) {
    pf::Hwnd e = item(20);  // limit 5
    EXPECT_TRUE(pf::act_type(e, "가나다"));  // 6 bytes: the third character does not fit whole
    EXPECT_EQ(pf::get_window_text(e), "가나");
    EXPECT_EQ(count(20, pf::EN_MAXTEXT), 1);
    EXPECT_EQ(count(20, pf::EN_CHANGE), 1);
    pf::act_type(e, "a");
    EXPECT_EQ(pf::get_window_text(e), "가나a");
    pf::act_type(e, "\b\b");  // the backspaces take a whole character each
    EXPECT_EQ(pf::get_window_text(e), "가");
    // Setting the text keeps only what the limit holds, cut on a character boundary.
    pf::set_window_text(e, "ab가나다");
    EXPECT_EQ(pf::get_window_text(e), "ab가");
    char buf[4];
    EXPECT_EQ(pf::get_window_text(e, buf, sizeof buf), 2);  // "ab" and not half of 가
    EXPECT_STREQ(buf, "ab");
    // A combo's edit line is limited the same way.
    pf::Hwnd combo = item(10);
    pf::act_type(combo, "1234567가");
    EXPECT_EQ(pf::get_window_text(combo), "1234567");
    EXPECT_EQ(count(10, pf::CBN_EDITCHANGE), 1);
}

TEST_F(ControlsTest, setting_an_edit_text_notifies_at_once) {
    pf::set_dlg_item_text(dlg_, 21, "12");
    EXPECT_EQ(count(21, pf::EN_CHANGE), 1);
    EXPECT_FALSE(pf::act_type(item(21), "3x"));  // numbers only: refused whole, with a beep
    EXPECT_EQ(pf::get_window_text(item(21)), "12");
    EXPECT_EQ(pf::beep_log().size(), 1u);
    EXPECT_FALSE(pf::act_type(item(22), "z"));  // read-only
    pf::send_message(item(21), pf::EM_SETSEL, 0, -1);
    pf::send_message(item(21), pf::EM_REPLACESEL, 0, reinterpret_cast<pf::Lparam>("7"));
    EXPECT_EQ(pf::get_window_text(item(21)), "7");
    pf::enable_window(item(20), false);
    EXPECT_FALSE(pf::act_type(item(20), "a"));  // a disabled control ignores the person
}

TEST_F(ControlsTest, buttons_check_radio_groups_and_three_states) {
    pf::act_click(item(30));
    pf::act_click(item(33));  // its own group
    EXPECT_EQ(pf::button_check(item(30)), pf::BST_CHECKED);
    pf::act_click(item(32));
    EXPECT_EQ(pf::button_check(item(30)), pf::BST_UNCHECKED);
    EXPECT_EQ(pf::button_check(item(32)), pf::BST_CHECKED);
    EXPECT_EQ(pf::button_check(item(33)), pf::BST_CHECKED);
    pf::act_click(item(34));
    EXPECT_EQ(pf::is_dlg_button_checked(dlg_, 34), pf::BST_CHECKED);
    pf::act_click(item(34));
    EXPECT_EQ(pf::is_dlg_button_checked(dlg_, 34), pf::BST_UNCHECKED);
    std::vector<int> states;
    for (int i = 0; i < 3; ++i) {
        pf::act_click(item(35));
        states.push_back(pf::button_check(item(35)));
    }
    EXPECT_EQ(states, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(count(32, pf::BN_CLICKED), 1);
    pf::check_radio_button(dlg_, 30, 32, 31);
    EXPECT_EQ(pf::button_check(item(31)), pf::BST_CHECKED);
    EXPECT_EQ(pf::button_check(item(32)), pf::BST_UNCHECKED);
}

TEST_F(ControlsTest, updown_moves_its_buddy_and_slider_reports_its_thumb) {
    pf::Hwnd spin = item(41);
    EXPECT_EQ(pf::updown_buddy(spin), item(40));
    pf::send_message(spin, pf::UDM_SETRANGE, 0, pf::make_lparam(20, 1));
    pf::set_dlg_item_int(dlg_, 40, 19);  // typed into the buddy: the spin starts there
    pf::act_spin(spin, 1);
    pf::act_spin(spin, 1);  // held at the upper end
    EXPECT_EQ(pf::get_dlg_item_int(dlg_, 40), 20);
    EXPECT_EQ(pf::ctl_range(spin).pos, 20);
    pf::Hwnd slider = item(42);
    pf::send_message(slider, pf::TBM_SETRANGE, 1, pf::make_lparam(0, 10));
    EXPECT_TRUE(pf::act_slide(slider, 15));
    EXPECT_EQ(pf::send_message(slider, pf::TBM_GETPOS, 0, 0), 10);
    pf::Hwnd status = item(43);
    EXPECT_EQ(pf::get_window_rect(status).bottom, pf::get_window_rect(dlg_).bottom - 3);  // along the bottom
    int rights[] = {100, -1};
    pf::send_message(status, pf::SB_SETPARTS, 2, reinterpret_cast<pf::Lparam>(rights));
    pf::send_message(status, pf::SB_SETTEXTA, 1, reinterpret_cast<pf::Lparam>("x=3"));
    auto parts = pf::status_parts(status);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[1].text, "x=3");
    EXPECT_EQ(parts[1].rect.left, 100);
}

// The tooltip procedure the shell installs over a toolbar: calls the old one, then
// answers the text for its own commands.
pf::WndProc g_old_toolbar_proc;
pf::Lresult tooltip_proc(pf::Hwnd h, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp) {
    pf::Lresult r = pf::call_window_proc(g_old_toolbar_proc, h, msg, wp, lp);
    if (msg == pf::WM_NOTIFY) {
        auto* req = reinterpret_cast<pf::TooltipRequest*>(lp);
        if (req->hdr.code == pf::TTN_NEEDTEXTA && req->hdr.id_from == 40151) std::strcpy(req->buffer, "맵 격자 On/Off");
    }
    return r;
}

TEST_F(ControlsTest, toolbar_check_group_and_tooltips) {
    std::vector<pf::ToolButton> buttons = {
        {0, 0, 0, pf::TBSTYLE_SEP},
        {0, 40064, pf::TBSTATE_ENABLED, pf::TBSTYLE_CHECKGROUP},
        {1, 40065, pf::TBSTATE_ENABLED, pf::TBSTYLE_CHECKGROUP},
        {2, 40143, pf::TBSTATE_ENABLED, pf::TBSTYLE_CHECKGROUP},
        {0, 0, 0, pf::TBSTYLE_SEP},
        {3, 40151, pf::TBSTATE_ENABLED, pf::TBSTYLE_CHECK},
        {4, 40129, pf::TBSTATE_ENABLED, pf::TBSTYLE_BUTTON},
    };
    pf::Hwnd tb = pf::create_toolbar(dlg_, pf::WS_VISIBLE | pf::TBSTYLE_TOOLTIPS | pf::CCS_TOP, 0, 272, buttons, 16, 16);
    ASSERT_TRUE(tb);
    EXPECT_EQ(pf::get_window_rect(tb).width(), pf::get_client_rect(dlg_).width());
    pf::act_toolbar_click(tb, 40065);
    pf::act_toolbar_click(tb, 40143);
    auto state = [&](int cmd) { return pf::send_message(tb, pf::TB_GETSTATE, static_cast<pf::Wparam>(cmd), 0); };
    EXPECT_EQ(state(40065), pf::TBSTATE_ENABLED);
    EXPECT_EQ(state(40143), pf::TBSTATE_ENABLED | pf::TBSTATE_CHECKED);
    pf::act_toolbar_click(tb, 40151);
    pf::act_toolbar_click(tb, 40151);  // a check button flips back
    EXPECT_EQ(state(40151), pf::TBSTATE_ENABLED);
    pf::send_message(tb, pf::TB_SETSTATE, 40151, pf::TBSTATE_ENABLED | pf::TBSTATE_CHECKED);
    EXPECT_EQ(pf::send_message(tb, pf::TB_ISBUTTONCHECKED, 40151, 0), 1);
    EXPECT_EQ(state(99999), -1);
    EXPECT_EQ(count(40143, pf::BN_CLICKED), 1);
    g_old_toolbar_proc = pf::set_window_proc(tb, &tooltip_proc);
    EXPECT_EQ(pf::toolbar_tooltip(tb, 40151), "맵 격자 On/Off");
    EXPECT_EQ(pf::toolbar_tooltip(tb, 40129), "");
    auto infos = pf::toolbar_buttons(tb);
    ASSERT_EQ(infos.size(), 7u);
    EXPECT_EQ(infos[1].rect, (pf::Rect{8, 2, 31, 24}));  // after the separator, 16 + 7 by 16 + 6
}

}  // namespace

namespace {

// A handler that writes a corrected value back on every change, as some registries do.
std::intptr_t correcting_dlg(pf::Hwnd h, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    if (msg == pf::WM_COMMAND && pf::loword(wp) == 20 && pf::hiword(wp) == pf::EN_CHANGE) {
        ++g_commands.emplace_back(20, 0).second;
        pf::set_dlg_item_text(h, 20, pf::get_dlg_item_text(h, 20) + "1");  // never settles
    }
    return 0;
}

TEST_F(CtlTest, a_change_handler_that_writes_back_cannot_recurse_forever) {
    std::string err;
    ASSERT_TRUE(pf::res_load_text(kControls, "controls.tpl", &err)) << err;
    pf::Hwnd d = pf::create_dialog(400, pf::kNoWindow, &correcting_dlg);
    g_commands.clear();
    pf::set_dlg_item_text(d, 20, "x");
    EXPECT_LE(g_commands.size(), 10u);
    EXPECT_EQ(pf::get_dlg_item_text(d, 20), "x1111");  // and the limit of 5 holds
}

TEST_F(CtlTest, list_text_copies_never_overrun_or_split) {
    std::string err;
    ASSERT_TRUE(pf::res_load_text(kControls, "controls.tpl", &err)) << err;
    pf::Hwnd d = pf::create_dialog(400, pf::kNoWindow, &recording_dlg);
    pf::Hwnd list = pf::get_dlg_item(d, 12);
    pf::send_message(list, pf::LB_ADDSTRING, 0, reinterpret_cast<pf::Lparam>("a한글"));
    char buf[5];
    EXPECT_EQ(pf::list_get_text(list, 0, buf, sizeof buf), 3);
    EXPECT_STREQ(buf, "a한");
    EXPECT_EQ(pf::list_get_text(list, 1, buf, sizeof buf), -1);
}

}  // namespace
