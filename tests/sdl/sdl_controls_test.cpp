// Drop-down lists and text fields on the sdl host, operated by SDL events as a person
// would: every kind of drop-down list the resource templates use picked by the mouse and
// by the keys, the caret placed by clicks and moved by keys, a field focused by the dialog
// replaced by typing, and syllables of the input method kept when a key or a click ends
// them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/wnd.h"
#include "tests/sdl/sdl_dialog_fixture.h"
#include "tests/testkit/ui.h"

namespace {

constexpr int kDialog = 9200;
constexpr int kInterval = 2047, kName = 2048, kAttribute = 2140, kShort = 2141, kKeys = 1326, kTyped = 2142,
              kSimple = 2143, kOk = 1616;

const char* kTemplate = R"(
dialog 9200 "목록과 입력란"
  units pixels
  size 520 300
  pos 20 20
  style popup caption sysmenu visible
  control static -1 12 16 110 16 "맵전투발생시간"
  control edit 2047 130 14 60 20 "15" tabstop
  control edit 2048 130 44 200 20 "" tabstop
  control combo 2140 12 80 150 200 "" dropdownlist vscroll tabstop
  control combo 2141 172 80 150 200 "" dropdownlist tabstop
  control combo 1326 332 80 150 200 "" dropdownlist vscroll tabstop
  control combo 2142 12 200 150 80 "" dropdown vscroll tabstop
  control combo 2143 172 170 150 100 "" simple vscroll tabstop
  control defbutton 1616 410 260 90 26 "확인"
end
)";

const char* const kAttributes[] = {"성(聖)", "마(魔)", "물(水)", "불(火)", "바람(風)", "대지(地)", "무속성"};

std::vector<std::pair<int, int>> g_commands;  // (control id, notification)
std::string g_name_at_ok;                     // the name field's text when "확인" was pressed

std::intptr_t dialog_proc(pf::Hwnd dlg, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    if (msg == pf::WM_INITDIALOG) {
        for (const int id : {kAttribute, kShort, kTyped, kSimple})
            for (const char* s : kAttributes) pf::send_dlg_item_message(dlg, id, pf::CB_ADDSTRING, 0, reinterpret_cast<pf::Lparam>(s));
        for (int k = 0; k < 256; ++k) {
            const std::string name = k == 0 ? "NULL" : "KEY" + std::to_string(k);
            pf::send_dlg_item_message(dlg, kKeys, pf::CB_ADDSTRING, 0, reinterpret_cast<pf::Lparam>(name.c_str()));
        }
        for (const int id : {kAttribute, kShort, kSimple}) pf::send_dlg_item_message(dlg, id, pf::CB_SETCURSEL, 6, 0);
        pf::send_dlg_item_message(dlg, kKeys, pf::CB_SETCURSEL, 0, 0);
        return 1;
    }
    if (msg == pf::WM_COMMAND) {
        g_commands.emplace_back(pf::loword(wp), pf::hiword(wp));
        if (pf::loword(wp) == kOk) g_name_at_ok = pf::get_dlg_item_text(dlg, kName);
        return 1;
    }
    return 0;
}

class SdlControlsTest : public sdltest::SdlDialogFixture {
protected:
    void SetUp() override {
        SdlDialogFixture::SetUp();
        g_commands.clear();
        g_name_at_ok.clear();
        open(kTemplate, kDialog, dialog_proc);
        frames();
    }
    int count(int id, int code) const {
        return static_cast<int>(std::count(g_commands.begin(), g_commands.end(), std::pair{id, code}));
    }
    // The closed box of a combo (its top 21 pixels), its arrow and line i of its open list.
    pf::Point box_of(int id) const { return {rect(id).left + 20, rect(id).top + 10}; }
    pf::Point arrow_of(int id) const { return {rect(id).right - 10, rect(id).top + 10}; }
    pf::Point line_of(int id, int i) const {
        return {rect(id).left + 30, rect(id).top + 21 + 1 + i * pf::kListItemHeight + pf::kListItemHeight / 2};
    }
    // The dialog's text cp949 as UTF-8, for readable failures.
    std::string text(int id) const { return testkit::utf8(pf::get_dlg_item_text(dlg_, id)); }
};

// ---- drop-down lists ------------------------------------------------------------------

struct DropCase {
    const char* name;
    int id;
    bool by_box;   // opened by a click on the box (a drop-down list), not on its arrow
    int line;
};

TEST_F(SdlControlsTest, a_click_on_a_line_of_an_open_list_picks_it_and_closes_the_list) {
    const DropCase cases[] = {
        {"attribute list, scroll bar, by its arrow", kAttribute, false, 3},
        {"attribute list, scroll bar, by its box", kAttribute, true, 1},
        {"list without a scroll bar", kShort, false, 4},
        {"256 keys, scroll bar", kKeys, false, 2},
        {"list with an edit line", kTyped, false, 3},
    };
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.name);
        g_commands.clear();
        click(c.by_box ? box_of(c.id) : arrow_of(c.id));
        ASSERT_TRUE(pf::combo_dropped(item(c.id)));
        EXPECT_EQ(pf::get_focus(), item(c.id));
        click(line_of(c.id, c.line));
        EXPECT_FALSE(pf::combo_dropped(item(c.id)));
        EXPECT_EQ(pf::ctl_cur_sel(item(c.id)), c.line);
        EXPECT_EQ(count(c.id, pf::CBN_SELCHANGE), 1);
        EXPECT_EQ(count(c.id, pf::CBN_SELENDOK), 1);
    }
    EXPECT_EQ(text(kAttribute), testkit::utf8("마(魔)"));
    EXPECT_EQ(text(kTyped), testkit::utf8("불(火)"));
}

TEST_F(SdlControlsTest, a_slow_press_and_release_on_a_line_picks_it) {
    click(arrow_of(kAttribute));
    ASSERT_TRUE(pf::combo_dropped(item(kAttribute)));
    move_to(line_of(kAttribute, 3));
    button(line_of(kAttribute, 3), true, 1, 12);  // held for a dozen frames
    EXPECT_TRUE(pf::combo_dropped(item(kAttribute)));
    button(line_of(kAttribute, 3), false);
    EXPECT_FALSE(pf::combo_dropped(item(kAttribute)));
    EXPECT_EQ(text(kAttribute), testkit::utf8("불(火)"));
    // A press on the box, a drag onto a line of the open list and the release there pick it.
    click(box_of(kShort));
    move_to(box_of(kShort));
    button(box_of(kShort), true);
    move_to(line_of(kShort, 2));
    button(line_of(kShort, 2), false);
    EXPECT_FALSE(pf::combo_dropped(item(kShort)));
    EXPECT_EQ(pf::ctl_cur_sel(item(kShort)), 2);
}

TEST_F(SdlControlsTest, a_press_outside_the_open_list_closes_it_without_a_choice) {
    click(arrow_of(kAttribute));
    ASSERT_TRUE(pf::combo_dropped(item(kAttribute)));
    click({rect(kOk).left - 60, rect(kOk).top + 5});  // the dialog's bare face
    EXPECT_FALSE(pf::combo_dropped(item(kAttribute)));
    EXPECT_EQ(pf::ctl_cur_sel(item(kAttribute)), 6);
    EXPECT_EQ(count(kAttribute, pf::CBN_SELCHANGE), 0);
    // The scroll bar of an open list scrolls it and keeps it open.
    click(arrow_of(kKeys));
    const pf::Rect keys = rect(kKeys);
    click({keys.right - 8, keys.bottom - 8});
    EXPECT_TRUE(pf::combo_dropped(item(kKeys)));
    EXPECT_EQ(pf::ctl_cur_sel(item(kKeys)), 0);
}

struct KeyPickCase {
    const char* name;
    int id;
};

TEST_F(SdlControlsTest, keys_open_the_list_move_in_it_and_enter_picks) {
    const KeyPickCase cases[] = {
        {"attribute list", kAttribute},
        {"list without a scroll bar", kShort},
        {"256 keys", kKeys},
        {"list with an edit line", kTyped},
    };
    for (const KeyPickCase& c : cases) {
        SCOPED_TRACE(c.name);
        pf::set_focus(item(c.id));
        pf::send_message(item(c.id), pf::CB_SETCURSEL, 0, 0);
        frames();
        // Closed, Down and Up pick at once.
        tap(SDL_SCANCODE_DOWN);
        tap(SDL_SCANCODE_DOWN);
        tap(SDL_SCANCODE_UP);
        EXPECT_EQ(pf::ctl_cur_sel(item(c.id)), 1);
        // Alt+Down opens; Down moves in the open list; Enter picks and closes.
        tap_with(SDL_SCANCODE_LALT, KMOD_LALT, SDL_SCANCODE_DOWN);
        ASSERT_TRUE(pf::combo_dropped(item(c.id)));
        tap(SDL_SCANCODE_DOWN);
        tap(SDL_SCANCODE_DOWN);
        EXPECT_EQ(pf::ctl_cur_sel(item(c.id)), 1);
        tap(SDL_SCANCODE_RETURN);
        EXPECT_FALSE(pf::combo_dropped(item(c.id)));
        EXPECT_EQ(pf::ctl_cur_sel(item(c.id)), 3);
        EXPECT_EQ(count(kOk, pf::BN_CLICKED), 0);  // Enter was the list's, not the dialog's
    }
    // In a long list the keys go past the lines in view, and the list follows.
    pf::set_focus(item(kKeys));
    tap_with(SDL_SCANCODE_LALT, KMOD_LALT, SDL_SCANCODE_DOWN);
    tap(SDL_SCANCODE_END);
    EXPECT_EQ(pf::combo_hot_line(item(kKeys)), 255);
    tap(SDL_SCANCODE_UP);
    frames();
    // The line the keys went to is in view, drawn marked inside the open list (which shows
    // a dozen of the 256 lines).
    const pf::Rect k = rect(kKeys);
    int marked = 0;
    for (int y = k.top + 22; y < k.bottom; ++y) marked += host_->frame_pixel(k.right - 25, y) == pf::rgb(0x0A, 0x24, 0x6A);
    EXPECT_EQ(marked, pf::kListItemHeight);
    shot("keys-list-end.png");
    tap(SDL_SCANCODE_RETURN);
    EXPECT_EQ(text(kKeys), "KEY254");
}

TEST_F(SdlControlsTest, a_simple_combo_picks_by_click_and_keys) {
    const pf::Rect r = rect(kSimple);
    click({r.left + 30, r.top + 21 + 1 + 2 + 2 * pf::kListItemHeight + pf::kListItemHeight / 2});
    EXPECT_EQ(pf::ctl_cur_sel(item(kSimple)), 2);
    EXPECT_EQ(text(kSimple), testkit::utf8("물(水)"));
    tap(SDL_SCANCODE_DOWN);
    EXPECT_EQ(pf::ctl_cur_sel(item(kSimple)), 3);
}

TEST_F(SdlControlsTest, an_open_list_goes_with_its_dialog) {
    click(arrow_of(kKeys));
    ASSERT_TRUE(pf::combo_dropped(item(kKeys)));
    const pf::Point inside = line_of(kKeys, 5);
    const pf::ColorRef list_white = host_->frame_pixel(inside.x + 60, inside.y);
    ASSERT_EQ(list_white, pf::rgb(0xFF, 0xFF, 0xFF));
    ASSERT_EQ(host_->floating_count(), 1);  // the list's own window on the desktop
    pf::destroy_window(dlg_);
    frames();
    EXPECT_NE(host_->frame_pixel(inside.x + 60, inside.y), list_white);
    EXPECT_EQ(host_->floating_count(), 0);
}

// ---- text fields ------------------------------------------------------------------------

TEST_F(SdlControlsTest, the_field_focused_when_the_dialog_opens_is_replaced_by_typing) {
    ASSERT_EQ(pf::get_focus(), item(kInterval));
    text_event(SDL_TEXTINPUT, u8"300");
    EXPECT_EQ(text(kInterval), "300");
    // Tab goes to the next field with its text selected: typing replaces it too.
    pf::set_dlg_item_text(dlg_, kName, "abc");
    tap(SDL_SCANCODE_TAB);
    ASSERT_EQ(pf::get_focus(), item(kName));
    text_event(SDL_TEXTINPUT, u8"x");
    EXPECT_EQ(text(kName), "x");
}

TEST_F(SdlControlsTest, a_click_puts_the_caret_where_it_lands_and_the_keys_edit_there) {
    pf::set_dlg_item_text(dlg_, kName, "1234567890");
    frames();
    const pf::Rect r = rect(kName);
    // Well inside the digits (they are some 7 pixels wide each).
    click({r.left + 3 + 30, (r.top + r.bottom) / 2});
    ASSERT_EQ(pf::get_focus(), item(kName));
    const int caret = pf::edit_caret(item(kName));
    ASSERT_GT(caret, 0);
    ASSERT_LT(caret, 10);
    tap(SDL_SCANCODE_DELETE);
    std::string expected = "1234567890";
    expected.erase(static_cast<std::size_t>(caret), 1);
    EXPECT_EQ(text(kName), expected);
    // Backspace, Home, End, Left and Right work at any place.
    tap(SDL_SCANCODE_BACKSPACE);
    expected.erase(static_cast<std::size_t>(caret - 1), 1);
    EXPECT_EQ(text(kName), expected);
    tap(SDL_SCANCODE_HOME);
    tap(SDL_SCANCODE_RIGHT);
    text_event(SDL_TEXTINPUT, u8"a");
    tap(SDL_SCANCODE_END);
    tap(SDL_SCANCODE_LEFT);
    text_event(SDL_TEXTINPUT, u8"z");
    expected.insert(1, "a");
    expected.insert(expected.size() - 1, "z");
    EXPECT_EQ(text(kName), expected);
    // Shift with the arrows selects; typing replaces the selection.
    tap(SDL_SCANCODE_HOME);
    key(SDL_SCANCODE_LSHIFT, true, KMOD_LSHIFT);
    tap(SDL_SCANCODE_RIGHT, KMOD_LSHIFT);
    tap(SDL_SCANCODE_RIGHT, KMOD_LSHIFT);
    key(SDL_SCANCODE_LSHIFT, false);
    text_event(SDL_TEXTINPUT, u8"Q");
    expected.replace(0, 2, "Q");
    EXPECT_EQ(text(kName), expected);
}

TEST_F(SdlControlsTest, a_click_moves_over_korean_by_whole_characters_and_a_double_click_selects_a_word) {
    pf::set_dlg_item_text(dlg_, kName, "길 조심하게");
    frames();
    const pf::Rect r = rect(kName);
    for (int x = r.left + 3; x < r.right - 3; x += 3) {
        click({x, (r.top + r.bottom) / 2});
        const int caret = pf::edit_caret(item(kName));
        // Never inside a two-byte character: 길 0-1, space 2, then 조 심 하 게 from 3.
        EXPECT_TRUE(caret == 0 || caret == 2 || (caret >= 3 && (caret - 3) % 2 == 0)) << x << ": " << caret;
    }
    // Past the end of the text: the caret at the end; a double click there: the word before.
    const pf::Point end{r.right - 10, (r.top + r.bottom) / 2};
    move_to(end);
    button(end, true, 1);
    button(end, false, 1);
    button(end, true, 2);
    button(end, false, 2);
    EXPECT_EQ(pf::edit_selection(item(kName)), (std::pair{3, 11}));
    text_event(SDL_TEXTINPUT, u8"x");
    EXPECT_EQ(text(kName), testkit::utf8("길 x"));
    shot("edit-after-word.png");
}

// ---- the input method -----------------------------------------------------------------

TEST_F(SdlControlsTest, a_click_that_ends_a_composition_keeps_its_syllable) {
    click(centre(kName));
    text_event(SDL_TEXTINPUT, u8"길 조심하");
    text_event(SDL_TEXTEDITING, u8"ㄱ");
    text_event(SDL_TEXTEDITING, u8"게");
    // The click on "확인" ends the composition; the input method's commit comes after it.
    click(centre(kOk));
    text_event(SDL_TEXTINPUT, u8"게");
    text_event(SDL_TEXTEDITING, u8"");
    EXPECT_EQ(testkit::utf8(g_name_at_ok), testkit::utf8("길 조심하게"));
    EXPECT_EQ(text(kName), testkit::utf8("길 조심하게"));
}

TEST_F(SdlControlsTest, a_key_that_ends_a_composition_keeps_its_syllable) {
    click(centre(kName));
    text_event(SDL_TEXTEDITING, u8"길");
    // Enter overtakes the input method's commit of the syllable it ended.
    tap(SDL_SCANCODE_RETURN);
    text_event(SDL_TEXTINPUT, u8"길");
    EXPECT_EQ(testkit::utf8(g_name_at_ok), testkit::utf8("길"));
    EXPECT_EQ(text(kName), testkit::utf8("길"));
    // Tab likewise, before the focus moves on.
    pf::set_focus(item(kName));
    tap(SDL_SCANCODE_END);
    text_event(SDL_TEXTEDITING, u8"게");
    tap(SDL_SCANCODE_TAB);
    text_event(SDL_TEXTINPUT, u8"게");
    EXPECT_EQ(text(kName), testkit::utf8("길게"));
}

}  // namespace
