#include "platform/ctl.h"

#include <cstring>

#include "platform/dlg.h"
#include "platform/inject.h"
#include "platform/msg.h"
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

// ---- the caret, the keys and the pointer on edits and combo boxes --------------------

const char* kFields = R"(
dialog 410 "fields"
  units pixels
  size 400 300
  style popup caption visible
  control edit 50 10 10 100 20 "15" tabstop
  control edit 51 10 40 100 20 "" tabstop
  control edit 52 10 70 100 60 "" multiline wantreturn tabstop
  control combo 53 120 10 100 100 "" dropdownlist vscroll tabstop
  control combo 54 120 40 100 100 "" dropdown vscroll tabstop
  control defbutton 1 300 260 80 24 "OK"
  control button 2 210 260 80 24 "Cancel"
end
)";

std::intptr_t focusing_dlg(pf::Hwnd h, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    if (msg == pf::WM_INITDIALOG) {
        for (const char* s : {"성(聖)", "마(魔)", "물(水)", "불(火)", "무속성"}) {
            pf::send_dlg_item_message(h, 53, pf::CB_ADDSTRING, 0, reinterpret_cast<pf::Lparam>(s));
            pf::send_dlg_item_message(h, 54, pf::CB_ADDSTRING, 0, reinterpret_cast<pf::Lparam>(s));
        }
        pf::send_dlg_item_message(h, 53, pf::CB_SETCURSEL, 4, 0);
        return 1;  // the focus goes to the first control
    }
    if (msg == pf::WM_COMMAND) g_commands.emplace_back(pf::loword(wp), pf::hiword(wp));
    return 0;
}

class FieldKeysTest : public CtlTest {
protected:
    void SetUp() override {
        CtlTest::SetUp();
        std::string err;
        ASSERT_TRUE(pf::res_load_text(kFields, "fields.tpl", &err)) << err;
        g_commands.clear();
        dlg_ = pf::create_dialog(410, pf::kNoWindow, &focusing_dlg);
        ASSERT_TRUE(dlg_);
    }
    pf::Hwnd item(int id) { return pf::get_dlg_item(dlg_, id); }
    int count(int id, int code) {
        return static_cast<int>(std::count(g_commands.begin(), g_commands.end(), std::pair{id, code}));
    }
    // The message loop of a program with a modeless dialog.
    void loop() {
        pf::Msg m;
        while (pf::peek_message(&m, pf::PM_REMOVE))
            if (!pf::is_dialog_message(dlg_, m)) {
                pf::translate_message(m);
                pf::dispatch_message(m);
            }
    }
    // Keys as a person presses them: "H" Home, "E" End, "<" ">" "^" "v" the arrows, "D"
    // Delete, "B" Backspace, "R" Enter, "X" Esc, "4" F4, "T" Tab; "S", "C" and "A" before a
    // key hold Shift, Ctrl or Alt with it; any other character in quotes 'x' is typed.
    void keys(const std::string& script) {
        for (std::size_t i = 0; i < script.size(); ++i) {
            if (script[i] == '\'') {
                const std::size_t end = script.find('\'', i + 1);
                pf::inject_chars(script.substr(i + 1, end - i - 1));
                loop();
                i = end;
                continue;
            }
            std::uint16_t hold = 0;
            if (script[i] == 'S') hold = pf::VK_SHIFT;
            if (script[i] == 'C') hold = pf::VK_CONTROL;
            if (script[i] == 'A') hold = pf::VK_MENU;
            if (hold) ++i;
            const std::uint16_t vk = key_of(script[i]);
            if (hold) pf::inject_key(hold, true);
            pf::inject_key_press(vk);
            if (vk == pf::VK_BACK) pf::inject_chars("\b");
            if (hold) pf::inject_key(hold, false);
            loop();
        }
    }
    static std::uint16_t key_of(char k) {
        switch (k) {
            case 'H': return pf::VK_HOME;
            case 'E': return pf::VK_END;
            case '<': return pf::VK_LEFT;
            case '>': return pf::VK_RIGHT;
            case '^': return pf::VK_UP;
            case 'v': return pf::VK_DOWN;
            case 'D': return pf::VK_DELETE;
            case 'B': return pf::VK_BACK;
            case 'R': return pf::VK_RETURN;
            case 'X': return pf::VK_ESCAPE;
            case '4': return pf::VK_F4;
            case 'T': return pf::VK_TAB;
            default: ADD_FAILURE() << "no key " << k; return 0;
        }
    }
    pf::Hwnd dlg_ = 0;
};

struct EditKeyCase {
    const char* name;
    int id;
    const char* text;
    const char* script;
    const char* expected;
    int caret;
};

TEST_F(FieldKeysTest, caret_keys_delete_and_backspace_work_anywhere_in_the_text) {
    const EditKeyCase cases[] = {
        {"end, two left, delete", 51, "12345", "E<<D", "1235", 3},
        {"home, right, backspace", 51, "12345", "H>B", "2345", 0},
        {"a Korean character is one step and one delete", 51, "가나다", "E<D", "가나", 4},
        {"shift with an arrow selects, delete removes it", 51, "가나다", "H>S>D", "가다", 2},
        {"ctrl with left goes to the word before", 51, "abc def", "EC<'X'", "abc Xdef", 5},
        {"left ends a selection at its start", 51, "abcd", "HS>S><'X'", "Xabcd", 1},
        {"shift-left from the end, typing replaces", 51, "abcd", "ES<S<'X'", "abX", 3},
        {"right and delete at the end change nothing", 51, "ab", "E>D", "ab", 2},
        {"home on the second line of a multi-line edit", 52, "ab\r\ncd", "CEH'X'", "ab\r\nXcd", 5},
        {"up keeps the column", 52, "ab\r\ncd", "CE<^'X'", "aXb\r\ncd", 2},
        {"a line break is one character", 52, "ab\r\ncd", "CE<<<D", "abcd", 2},
        {"a combo's edit line takes the caret keys", 54, "abc", "E<D", "ab", 2},
    };
    for (const EditKeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        pf::set_window_text(item(c.id), c.text);
        pf::set_focus(item(c.id));
        keys(c.script);
        EXPECT_EQ(testkit::utf8(pf::get_window_text(item(c.id))), testkit::utf8(c.expected));
        EXPECT_EQ(pf::edit_caret(item(c.id)), c.caret);
    }
}

TEST_F(FieldKeysTest, a_field_focused_on_opening_or_by_tab_has_its_text_selected_so_typing_replaces_it) {
    ASSERT_EQ(pf::get_focus(), item(50));
    keys("'300'");
    EXPECT_EQ(pf::get_window_text(item(50)), "300");
    pf::set_window_text(item(51), "abc");
    keys("T'x'");
    EXPECT_EQ(pf::get_window_text(item(51)), "x");
    // Shift+Tab goes back, selecting again.
    keys("ST'7'");
    EXPECT_EQ(pf::get_window_text(item(50)), "7");
}

TEST_F(FieldKeysTest, the_pointer_puts_the_caret_extends_and_selects_a_word) {
    const pf::Hwnd e = item(51);
    pf::set_window_text(e, "길 조심하게");
    EXPECT_TRUE(pf::act_edit_click(e, 6));  // on the trail byte of 심: at its start
    EXPECT_EQ(pf::get_focus(), e);
    EXPECT_EQ(pf::edit_caret(e), 5);
    keys("D");
    EXPECT_EQ(pf::get_window_text(e), "길 조하게");
    EXPECT_TRUE(pf::act_edit_click(e, 0));
    EXPECT_TRUE(pf::act_edit_click(e, 2, true));  // Shift-click
    EXPECT_EQ(pf::edit_selection(e), (std::pair{0, 2}));
    EXPECT_TRUE(pf::act_edit_drag(e, 3));
    EXPECT_EQ(pf::edit_selection(e), (std::pair{0, 3}));
    EXPECT_TRUE(pf::act_edit_select_word(e, 6));
    EXPECT_EQ(pf::edit_selection(e), (std::pair{3, 9}));
    keys("'ok'");
    EXPECT_EQ(pf::get_window_text(e), "길 ok");
    // A drop-down list has no edit line to point at.
    EXPECT_FALSE(pf::act_edit_click(item(53), 0));
}

TEST_F(FieldKeysTest, keys_pick_a_line_of_a_drop_down_list) {
    const pf::Hwnd list = item(53);
    pf::set_focus(list);
    // Closed: the arrows pick the line before or after at once.
    keys("^");
    EXPECT_EQ(pf::ctl_cur_sel(list), 3);
    EXPECT_EQ(count(53, pf::CBN_SELCHANGE), 1);
    // Alt+Down opens; the arrows move in the open list; Enter picks and closes, and the
    // dialog's default button is not pressed.
    keys("Av");
    EXPECT_TRUE(pf::combo_dropped(list));
    EXPECT_EQ(count(53, pf::CBN_DROPDOWN), 1);
    keys("^^");
    EXPECT_EQ(pf::combo_hot_line(list), 1);
    EXPECT_EQ(pf::ctl_cur_sel(list), 3);
    keys("R");
    EXPECT_FALSE(pf::combo_dropped(list));
    EXPECT_EQ(pf::ctl_cur_sel(list), 1);
    EXPECT_EQ(pf::get_window_text(list), "마(魔)");
    EXPECT_EQ(count(53, pf::CBN_SELENDOK), 1);
    EXPECT_EQ(count(53, pf::CBN_SELCHANGE), 2);
    EXPECT_EQ(count(1, pf::BN_CLICKED), 0);
    // Esc closes the open list without a choice, and does not cancel the dialog.
    keys("4vX");
    EXPECT_FALSE(pf::combo_dropped(list));
    EXPECT_EQ(pf::ctl_cur_sel(list), 1);
    EXPECT_EQ(count(53, pf::CBN_SELENDCANCEL), 1);
    EXPECT_EQ(count(2, pf::BN_CLICKED), 0);
    // F4 opens and F4 takes the line the keys went to; End goes to the last line.
    keys("4E4");
    EXPECT_EQ(pf::ctl_cur_sel(list), 4);
    // With the list closed, Enter is the dialog's again.
    keys("R");
    EXPECT_EQ(count(1, pf::BN_CLICKED), 1);
    // Tab leaves an open list for the next control, and the list closes.
    keys("4T");
    EXPECT_FALSE(pf::combo_dropped(list));
    EXPECT_EQ(pf::get_focus(), item(54));
}

TEST_F(FieldKeysTest, keys_pick_a_line_of_a_combo_with_an_edit_line) {
    const pf::Hwnd combo = item(54);
    pf::set_focus(combo);
    keys("vv");
    EXPECT_EQ(pf::ctl_cur_sel(combo), 1);
    EXPECT_EQ(pf::get_window_text(combo), "마(魔)");
    keys("Avvv");
    EXPECT_EQ(pf::combo_hot_line(combo), 3);
    keys("R");
    EXPECT_EQ(pf::get_window_text(combo), "불(火)");
    // Home and End stay the edit line's.
    keys("H'x'");
    EXPECT_EQ(pf::get_window_text(combo), "x불(火)");
}

}  // namespace
