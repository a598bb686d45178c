// Picture windows with their placement files, the main strip, its toolbars and the
// field toolbar, and the test-play help.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <string>

#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/file.h"
#include "platform/menu.h"
#include "platform/restpl.h"
#include "platform/wnd.h"
#include "shell/childwnd.h"
#include "shell/edu.h"
#include "shell/mainwnd.h"
#include "shell/runhelp.h"
#include "shell/toolbar.h"
#include "tests/testkit/testkit.h"
#include "tests/testkit/ui.h"

namespace {

constexpr int kMenu = 9001;

std::string le32(std::int32_t v) {
    std::string b;
    for (int s = 0; s < 32; s += 8) b.push_back(static_cast<char>((static_cast<std::uint32_t>(v) >> s) & 0xFF));
    return b;
}
std::string str(const std::string& s) { return le32(static_cast<std::int32_t>(s.size())) + s; }

// The editors write their placement while their window closes.
std::array<int, 64> kind_of_window{};
pf::Lresult editor_proc(pf::Hwnd h, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp) {
    if (msg == pf::WM_CLOSE) ret_save_window(kind_of_window[h % 64], h);
    return pf::def_window_proc(h, msg, wp, lp);
}

using Opener = std::function<pf::Hwnd(const char*)>;
struct Kind {
    int kind;
    Opener open;
    char* (*folder)();  // the file boxes' folder, null when only stored
};

std::array<Kind, 10> kinds() {
    return {{
        {0, [](const char* t) { return childwnd_open_field(editor_proc, kMenu, t); }, childwnd_get_field_dir},
        {1, [](const char* t) { return childwnd_open_mapsrc(editor_proc, kMenu, t); }, childwnd_get_mapsrc_dir},
        {2, [](const char* t) { return childwnd_open_mapcom(editor_proc, kMenu, t); }, childwnd_get_mapcom_dir},
        {3, [](const char* t) { return childwnd_open_object(editor_proc, kMenu, t); }, childwnd_get_object_dir},
        {4, [](const char* t) { return childwnd_open_char(0, editor_proc, kMenu, t); }, childwnd_get_char_dir},
        {5, [](const char* t) { return childwnd_open_talkbox(0, editor_proc, kMenu, t); }, childwnd_get_talkbox_dir},
        {6, [](const char* t) { return childwnd_open_talkimg(0, editor_proc, kMenu, t); }, nullptr},
        {7, [](const char* t) { return childwnd_open_item(0, editor_proc, kMenu, t); }, nullptr},
        {8, [](const char* t) { return childwnd_open_sspr(0, editor_proc, kMenu, t); }, nullptr},
        {9, [](const char* t) { return childwnd_open_sprite(0, editor_proc, kMenu, t); }, nullptr},
    }};
}

class Shell : public testkit::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        app_fill_start_folder();
        childwnd_forget_all();
        std::string err;
        ASSERT_TRUE(pf::res_load_text("menu 9001\n popup \"화일\"\n  item \"닫기\" 100\n end\nend\n", "test.tpl", &err))
            << err;
        ASSERT_TRUE(pf::res_load_file(QV_RESOURCE_DIR "/shell.tpl", &err)) << err;
    }
    pf::Hwnd open(const Kind& k) {
        const std::string title = "kind" + std::to_string(k.kind);
        const pf::Hwnd w = k.open(title.c_str());
        if (w) kind_of_window[w % 64] = k.kind;
        return w;
    }
};

TEST_F(Shell, ten_kinds_open_with_placement_menu_and_scroll_bars_and_close_writing_ret) {
    for (const Kind& k : kinds()) {
        const WindowPlacement p{20 + k.kind, 30 + k.kind, 400 + k.kind, 300 + k.kind};
        std::string bytes = le32(p.left) + le32(p.top) + le32(p.width) + le32(p.height);
        for (int i = 0; i < ret_kind_folder_count(k.kind); ++i) bytes += str("fold" + std::to_string(k.kind * 10 + i));
        ASSERT_TRUE(pf::file_write_replace(ret_kind_file(k.kind), bytes));

        const pf::Hwnd w = open(k);
        ASSERT_NE(w, 0u) << k.kind;
        EXPECT_EQ(pf::get_window_rect(w), (pf::Rect{p.left, p.top, p.left + p.width, p.top + p.height})) << k.kind;
        EXPECT_TRUE(pf::is_window_visible(w));
        EXPECT_EQ(pf::get_owner(w), 0u);
        EXPECT_NE(pf::get_menu(w), 0u);
        EXPECT_EQ(pf::get_style(w) & (pf::WS_HSCROLL | pf::WS_VSCROLL), pf::WS_HSCROLL | pf::WS_VSCROLL);
        EXPECT_FALSE(pf::get_scroll_info(w, pf::SB_HORZ).visible);  // until an editor sets a range
        EXPECT_FALSE(pf::get_scroll_info(w, pf::SB_VERT).visible);
        if (k.folder) {
            EXPECT_STREQ(k.folder(), ("fold" + std::to_string(k.kind * 10)).c_str());
        }

        if (k.folder) std::strcpy(k.folder(), "changed");
        pf::move_window(w, 5, 6, 320, 240);
        pf::send_message(w, pf::WM_CLOSE, 0, 0);
        std::string want = le32(5) + le32(6) + le32(320) + le32(240);
        for (int i = 0; i < ret_kind_folder_count(k.kind); ++i)
            want += str(i == 0 && k.folder ? std::string("changed") : "fold" + std::to_string(k.kind * 10 + i));
        EXPECT_EQ(*pf::file_read_all(ret_kind_file(k.kind)), want) << k.kind;
    }
}

TEST_F(Shell, default_placements_follow_the_strip_and_the_field_editor) {
    const pf::Hwnd strip = mainwnd_create(&pf::def_window_proc, 0, "strip");
    ASSERT_NE(strip, 0u);
    EXPECT_EQ(pf::get_window_rect(strip), (pf::Rect{0, 0, pf::screen_size().x, kMainStripHeight}));
    const auto k = kinds();
    const pf::Hwnd field = open(k[0]);
    EXPECT_EQ(pf::get_window_rect(field), (pf::Rect{0, 83, 640, 83 + 480}));
    const pf::Hwnd map = open(k[1]);
    EXPECT_EQ(pf::get_window_rect(map), (pf::Rect{10, 123, 310, 423}));
    const pf::Hwnd com = open(k[2]);
    EXPECT_EQ(pf::get_window_rect(com), (pf::Rect{310, 123, 610, 423}));
    EXPECT_EQ(pf::get_window_rect(open(k[3])), (pf::Rect{100, 200, 740, 680}));
    // Without a file every folder of the kind is the working folder.
    EXPECT_STREQ(childwnd_get_image_dir(), start_folder);
    EXPECT_STREQ(childwnd_get_char_dir(), "");
    open(k[4]);
    EXPECT_STREQ(childwnd_get_char_dir(), start_folder);
}

TEST_F(Shell, map_source_window_without_a_field_editor_opens_at_10_40) {
    EXPECT_EQ(pf::get_window_rect(open(kinds()[1])), (pf::Rect{10, 40, 310, 340}));
}

TEST_F(Shell, minimised_picture_window_leaves_its_ret_untouched) {
    const Kind k = kinds()[3];
    const pf::Hwnd w = open(k);
    pf::send_message(w, pf::WM_CLOSE, 0, 0);
    const std::string before = *pf::file_read_all("object.ret");
    const pf::Hwnd again = open(k);
    pf::move_window(again, 1, 1, 200, 200);
    pf::show_window(again, pf::SW_MINIMIZE);
    pf::send_message(again, pf::WM_CLOSE, 0, 0);
    EXPECT_EQ(*pf::file_read_all("object.ret"), before);
}

TEST_F(Shell, short_ret_counts_as_missing_and_talk_pictures_keep_the_shared_folder) {
    ASSERT_TRUE(pf::file_write_replace("char.ret", le32(1) + le32(2) + le32(3) + le32(4) + str("pictures")));
    ASSERT_TRUE(pf::file_write_replace("talkimgm.ret", le32(1) + le32(2)));
    const auto k = kinds();
    open(k[4]);
    EXPECT_STREQ(childwnd_get_char_dir(), "pictures");
    EXPECT_EQ(pf::get_window_rect(open(k[6])), (pf::Rect{100, 200, 740, 680}));
    EXPECT_STREQ(childwnd_get_char_dir(), "pictures");
    WindowPlacement p;
    EXPECT_EQ(ret_load_window(10, &p), 0);
    EXPECT_EQ(ret_load_window(-1, &p), 0);
}

TEST_F(Shell, hidden_character_frame_is_created_without_being_shown) {
    const pf::Hwnd w = childwnd_open_char_hidden(editor_proc, kMenu, "charframe");
    ASSERT_NE(w, 0u);
    EXPECT_FALSE(pf::is_window_visible(w));
    EXPECT_TRUE(pf::is_window_visible(open(kinds()[5])));  // only that one call hides
}

TEST_F(Shell, main_toolbars_check_buttons_and_tooltips) {
    const pf::Hwnd strip = mainwnd_create(&pf::def_window_proc, 0, "strip");
    toolbar_create_bar1(strip);
    toolbar_create_bar2(strip);
    toolbar_create_bar3(strip);
    const pf::Hwnd b1 = toolbar_get_bar1(), b2 = toolbar_get_bar2(), b3 = toolbar_get_bar3();
    ASSERT_TRUE(b1 && b2 && b3);
    EXPECT_EQ(pf::toolbar_bitmap(b1), kBar1Bitmap);

    // A check button stays pressed until clicked again; a plain one springs back.
    ASSERT_TRUE(pf::act_toolbar_click(b1, 40162));
    EXPECT_TRUE(pf::send_message(b1, pf::TB_GETSTATE, 40162, 0) & pf::TBSTATE_CHECKED);
    pf::act_toolbar_click(b1, 40167);
    EXPECT_FALSE(pf::send_message(b1, pf::TB_GETSTATE, 40167, 0) & pf::TBSTATE_CHECKED);
    toolbar_check_bar1(0, 40162);
    EXPECT_EQ(pf::send_message(b1, pf::TB_GETSTATE, 40162, 0), pf::TBSTATE_ENABLED);
    toolbar_check_bar3(1, 40200);
    EXPECT_EQ(pf::send_message(b3, pf::TB_GETSTATE, 40200, 0), pf::TBSTATE_ENABLED | pf::TBSTATE_CHECKED);

    struct Tip {
        pf::Hwnd bar;
        int command;
        std::string text;
    } tips[] = {
        {b1, 40162, "맵에디터"},
        {b2, 40206, "전투 배경을 만듭니다."},
        {b3, 40197, ".16i화일을 볼수 있읍니다."},
        {b1, 40201, "에디터를 종료 합니다."},
        {b2, 40201, "에디터를 종료 합니다."},
        {b1, 40175, ""},  // a command of another toolbar
        {b3, 40131, ""},  // a field toolbar command
    };
    for (const Tip& t : tips) EXPECT_EQ(pf::toolbar_tooltip(t.bar, t.command), t.text) << t.command;

    // Toolbar 2's exit button shows the exit picture.
    for (const auto& b : pf::toolbar_buttons(b2))
        if (b.button.command == 40201) {
            EXPECT_EQ(b.button.image, 17);
        }

    toolbar_hide_bars();
    EXPECT_FALSE(pf::is_window_visible(b2));
    toolbar_show_bar2();
    EXPECT_TRUE(pf::is_window_visible(b2));
}

TEST_F(Shell, field_toolbar_tools_form_one_check_group) {
    const pf::Hwnd field = open(kinds()[0]);
    toolbar_create_field(field);
    const pf::Hwnd bar = toolbar_get_field();
    ASSERT_NE(bar, 0u);
    EXPECT_EQ(toolbar_is_checked(kCmdToolbox), 1);
    EXPECT_EQ(toolbar_is_grid(), 1);
    EXPECT_EQ(toolbar_is_gameview(), 0);
    EXPECT_EQ(toolbar_is_checked(40064), 1);

    pf::act_toolbar_click(bar, 40144);
    EXPECT_EQ(toolbar_is_checked(40144), 1);
    EXPECT_EQ(toolbar_is_checked(40064), 0);
    toolbar_select_tool(40065);
    EXPECT_EQ(toolbar_is_checked(40065), 1);
    EXPECT_EQ(toolbar_is_checked(40144), 0);
    toolbar_select_tool(40131);  // not a tool: all five released
    for (int t : {40064, 40065, 40143, 40144, 40145}) EXPECT_EQ(toolbar_is_checked(t), 0) << t;
    toolbar_check_gameview(1);
    EXPECT_EQ(toolbar_is_gameview(), 1);

    EXPECT_EQ(pf::toolbar_tooltip(bar, 40151), "맵 격자 On/Off");
    EXPECT_EQ(pf::toolbar_tooltip(bar, 40162), "");

    pf::move_window(field, 0, 0, 800, 500);
    toolbar_fit_field(field);
    EXPECT_EQ(pf::get_window_rect(bar).width(), pf::get_client_rect(field).width());

    // The field view starts below the toolbar at the client's left edge.
    const int left = pf::client_to_screen(field, {0, 0}).x, top = pf::get_window_rect(bar).bottom;
    int row = 0, col = 0, x = 0, y = 0;
    edu_field_mouse_to_cell(field, 2, 0, 16, left + 70, top + 10, &row, &col);
    EXPECT_EQ(col, 35 / 16);
    EXPECT_EQ(row, (5 + 16) / 16);
    edu_field_mouse_to_px(field, 1, 3, 4, left + 7, top + 9, &x, &y);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 13);

    pf::destroy_window(field);
    EXPECT_EQ(toolbar_get_field(), 0u);
    EXPECT_EQ(toolbar_is_grid(), 0);
}

TEST_F(Shell, run_help_closes_with_its_button) {
    testkit::when_window("실행도움말", [](pf::Hwnd dlg) { pf::act_click_id(dlg, 2313); });
    EXPECT_EQ(runhelp_open(0), 1);
}

}  // namespace
