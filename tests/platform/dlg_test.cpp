#include "platform/dlg.h"

#include <gtest/gtest-spi.h>

#include "platform/ctl.h"
#include "platform/host.h"
#include "platform/msgbox.h"
#include "platform/restpl.h"
#include "platform/wnd.h"
#include "tests/testkit/testkit.h"
#include "tests/testkit/ui.h"

namespace {

using DlgTest = testkit::HostTest;

const char* kTemplates = R"(
# a small dialog in dialog units
dialog 300 "시험"
  size 232 87
  font 9 "굴림"
  control static -1 10 10 40 10 "이름"
  control edit 1001 50 10 100 12 "" limit=10
  control defbutton 1 10 60 40 14 "확인"
  control button 2 60 60 40 14 "취소"
end

dialog 301 "inner"
  units pixels
  size 200 100
  control button 1 10 10 60 20 "OK"
end
)";

void load() {
    std::string err;
    ASSERT_TRUE(pf::res_load_text(kTemplates, "test.tpl", &err)) << err;
}

int g_answer = 0;
std::intptr_t asking_proc(pf::Hwnd h, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    if (msg == pf::WM_COMMAND && pf::loword(wp) == 1) {
        g_answer = pf::message_box(h, "저장할까요?", "질문", pf::MB_YESNO | pf::MB_ICONQUESTION);
        return 1;
    }
    if (msg == pf::WM_CLOSE) {
        pf::end_dialog(h, 7);
        return 1;
    }
    return 0;
}

TEST_F(DlgTest, modal_dialog_without_owner_ends_when_a_close_is_posted_from_outside) {
    load();
    testkit::answer_message(pf::IDYES);
    pf::Hwnd seen = 0;
    testkit::when_window("시험", [&](pf::Hwnd dlg) {
        seen = dlg;
        EXPECT_EQ(pf::get_client_rect(dlg), (pf::Rect{0, 0, 464, 174}));  // 232 x 87 units, 8 x 16 base
        EXPECT_EQ(pf::get_window_rect(pf::get_dlg_item(dlg, 1001)).width(), 200);
        EXPECT_EQ(pf::get_focus(), pf::get_dlg_item(dlg, 1001));
        pf::act_click_id(dlg, 1);
        pf::post_message(dlg, pf::WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(pf::dialog_box(300, pf::kNoWindow, &asking_proc), 7);
    EXPECT_FALSE(pf::is_window(seen));
    EXPECT_EQ(g_answer, pf::IDYES);
    ASSERT_EQ(testkit::boxes().size(), 1u);
    const pf::BoxRecord& box = testkit::boxes()[0];
    EXPECT_EQ(box.owner, seen);
    EXPECT_EQ(box.caption, "질문");
    EXPECT_EQ(box.text, "저장할까요?");
    EXPECT_EQ(box.flags, pf::MB_YESNO | pf::MB_ICONQUESTION);
    EXPECT_EQ(box.answer, pf::IDYES);
}

int g_unanswered = 0;
TEST_F(DlgTest, an_unanswered_box_fails_the_test_naming_caption_and_text) {
    EXPECT_NONFATAL_FAILURE(g_unanswered = pf::message_box(0, "Overwrite the file?", "Save as", pf::MB_YESNOCANCEL),
                            "\"Save as\", text \"Overwrite the file?\"");
    EXPECT_EQ(g_unanswered, pf::IDCANCEL);
    EXPECT_NONFATAL_FAILURE(g_unanswered = pf::message_box(0, "q", "c", pf::MB_YESNO), "unanswered message box");
    EXPECT_EQ(g_unanswered, pf::IDNO);
    ASSERT_EQ(testkit::boxes().size(), 2u);
    EXPECT_TRUE(testkit::boxes()[1].unanswered);
}

TEST_F(DlgTest, without_a_reporter_an_unanswered_box_takes_its_cancel_answer_and_says_so_in_utf8) {
    pf::headless_set_failure_reporter(nullptr);  // as in a program on the headless host
    testing::internal::CaptureStderr();
    const int answer = pf::message_box(0, "저장할까요?", "질문", pf::MB_YESNO);
    const std::string said = testing::internal::GetCapturedStderr();
    testkit::ui_install_failure_reporter();
    EXPECT_EQ(answer, pf::IDNO);
    EXPECT_NE(said.find(reinterpret_cast<const char*>(u8"저장할까요?")), std::string::npos) << said;
    ASSERT_FALSE(testkit::boxes().empty());
    EXPECT_TRUE(testkit::boxes().back().unanswered);
}

// Each level opens the next from its init, three deep; each ends with its own code.
int g_depth = 0;
std::vector<std::intptr_t> g_results;
std::intptr_t nesting_proc(pf::Hwnd h, std::uint32_t msg, pf::Wparam, pf::Lparam lp) {
    if (msg == pf::WM_INITDIALOG) {
        const int level = static_cast<int>(lp);
        pf::set_window_user(h, level);
        if (level < 3) {
            pf::post_message(h, pf::WM_USER, 0, 0);
        } else {
            g_depth = level;
            pf::end_dialog(h, 100 + level);
        }
        return 1;
    }
    if (msg == pf::WM_USER) {
        const int level = static_cast<int>(pf::get_window_user(h));
        EXPECT_FALSE(pf::is_window_enabled(pf::get_owner(h)) && level > 1) << "the owner is disabled while it runs";
        g_results.push_back(pf::dialog_box(301, h, &nesting_proc, level + 1));
        EXPECT_TRUE(pf::is_window_enabled(h));
        pf::end_dialog(h, 100 + level);
        return 1;
    }
    return 0;
}

TEST_F(DlgTest, modal_dialogs_nest_and_each_returns_its_code) {
    load();
    g_results.push_back(pf::dialog_box(301, pf::kNoWindow, &nesting_proc, 1));
    EXPECT_EQ(g_depth, 3);
    EXPECT_EQ(g_results, (std::vector<std::intptr_t>{103, 102, 101}));
    EXPECT_TRUE(pf::get_children(pf::kNoWindow).empty());
}

std::intptr_t quiet_proc(pf::Hwnd, std::uint32_t, pf::Wparam, pf::Lparam) { return 0; }

TEST_F(DlgTest, quit_ends_a_modal_loop_and_is_posted_again) {
    load();
    testkit::when_window("inner", [](pf::Hwnd) { pf::post_quit(5); });
    EXPECT_EQ(pf::dialog_box(301, pf::kNoWindow, &quiet_proc), 0);
    pf::Msg m;
    EXPECT_FALSE(pf::get_message(&m));
    EXPECT_EQ(m.wparam, 5u);
}

TEST_F(DlgTest, modeless_dialog_lives_until_ended) {
    load();
    pf::Hwnd d = pf::create_dialog(301, pf::kNoWindow, &quiet_proc);
    ASSERT_TRUE(pf::is_window(d));
    EXPECT_TRUE(pf::is_window_visible(d));
    EXPECT_FALSE(pf::dialog_is_modal(d));
    pf::end_dialog(d, 1);
    EXPECT_FALSE(pf::is_window(d));
}

TEST_F(DlgTest, item_numbers_read_as_the_system_reads_them) {
    load();
    pf::Hwnd d = pf::create_dialog(300, pf::kNoWindow, &quiet_proc);
    struct Case {
        const char* text;
        int value;
        bool ok;
    } cases[] = {{"42", 42, true}, {"  -17", -17, true}, {"12 ", 12, true}, {"12a", 0, false},
                 {"", 0, false},   {"-", 0, false},      {"99999999999", 0, false}};
    for (auto& c : cases) {
        pf::set_dlg_item_text(d, 1001, c.text);
        bool ok = !c.ok;
        EXPECT_EQ(pf::get_dlg_item_int(d, 1001, &ok), c.value) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
    pf::set_dlg_item_int(d, 1001, -5);
    EXPECT_EQ(pf::get_dlg_item_text(d, 1001), "-5");
}

TEST_F(DlgTest, bad_templates_are_refused_with_a_clear_error) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"dialog 1 \"a\"\n size 10 10\n control button 5 0 0 1 1 \"x\"\n control edit 5 0 0 1 1 \"\"\nend\n",
         "bad.tpl:4: duplicate control id 5 in dialog 1"},
        {"dialog 1 \"a\"\n size 10 10\n", "bad.tpl:1: missing \"end\""},
        {"dialog 1 \"a\"\n control wheel 5 0 0 1 1 \"x\"\nend\n", "bad.tpl:2: unknown control kind \"wheel\""},
        {"dialog 1 \"a\nend\n", "bad.tpl:1: a string has no closing quote"},
        {"dialog x \"a\"\nend\n", "bad.tpl:1: \"x\" is no number (dialog id)"},
        {"dialog 1 \"a\"\nend\n", "bad.tpl:1: dialog 1 has no size"},
        {"menu 3\n item \"a\" 1 bold\nend\n", "bad.tpl:2: unknown menu word \"bold\""},
        {"frobnicate 3\n", "bad.tpl:1: unknown statement \"frobnicate\""},
    };
    for (auto& c : cases) {
        std::string err;
        EXPECT_FALSE(pf::res_load_text(c.text, "bad.tpl", &err));
        EXPECT_EQ(err, c.error);
    }
    EXPECT_EQ(pf::res_dialog(1), nullptr);  // nothing of a failed text is kept
    load();
    std::string err;
    EXPECT_FALSE(pf::res_load_text("dialog 300 \"again\"\n size 1 1\nend\n", "dup.tpl", &err));
    EXPECT_EQ(err, "dup.tpl:1: duplicate dialog id 300");
}

TEST_F(DlgTest, missing_template_is_a_clear_failure) {
    EXPECT_EQ(pf::dialog_box(999, pf::kNoWindow, &quiet_proc), -1);
    EXPECT_EQ(pf::res_last_error(), "no dialog template 999 is loaded");
    EXPECT_EQ(pf::create_dialog(999, pf::kNoWindow, &quiet_proc), pf::kNoWindow);
}

}  // namespace

namespace {

TEST_F(DlgTest, a_step_waiting_for_a_window_that_never_comes_fails_and_is_dropped) {
    pf::register_class({"ticker", &pf::def_window_proc});
    pf::Hwnd w = pf::create_window(0, "ticker", "", pf::WS_POPUP, {0, 0, 1, 1}, 0);
    pf::set_timer(w, 1, 1000);  // keeps messages coming
    testkit::when_window("no such window", [](pf::Hwnd) {});
    pf::Msg m;
    EXPECT_NONFATAL_FAILURE(
        while (pf::headless_pending_steps() > 0) {
            pf::get_message(&m);
            pf::dispatch_message(m);
        },
        "a test step waited for something that never happened");
}

}  // namespace

namespace {

std::intptr_t closing_proc(pf::Hwnd h, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    if (msg == pf::WM_CLOSE || (msg == pf::WM_COMMAND && pf::loword(wp) == pf::IDCANCEL)) {
        pf::end_dialog(h, 42);
        return 1;
    }
    return 0;
}

TEST_F(DlgTest, test_kit_runs_a_modal_dialog_and_closes_it_afterwards) {
    load();
    std::string typed;
    EXPECT_EQ(testkit::run_modal(300, &closing_proc, [&](pf::Hwnd d) {
                  pf::act_type(pf::get_dlg_item(d, 1001), "이름");
                  typed = pf::get_dlg_item_text(d, 1001);
              }),
              42);
    EXPECT_EQ(typed, "이름");
}

}  // namespace

namespace {

// A host that is not headless: boxes run as dialogs a person answers.
class PersonHost : public pf::Host {
public:
    bool is_headless() const override { return false; }
};

TEST_F(DlgTest, on_a_real_host_a_message_box_is_a_dialog_a_person_answers) {
    pf::host_install(std::make_unique<PersonHost>());
    testkit::when_window("질문", [](pf::Hwnd box) {
        EXPECT_EQ(pf::ctl_kind(pf::get_dlg_item(box, pf::IDYES)), pf::CtlKind::push_button);
        EXPECT_NE(pf::get_dlg_item(box, pf::IDNO), pf::kNoWindow);
        EXPECT_EQ(pf::get_dlg_item(box, pf::IDCANCEL), pf::kNoWindow);
        pf::act_click_id(box, pf::IDNO);
    });
    EXPECT_EQ(pf::message_box(0, "끝낼까요?", "질문", pf::MB_YESNO), pf::IDNO);
    testkit::when_window("알림", [](pf::Hwnd box) { pf::post_message(box, pf::WM_CLOSE, 0, 0); });
    EXPECT_EQ(pf::message_box(0, "완료", "알림", pf::MB_OK), pf::IDOK);  // closed: its only button
    EXPECT_TRUE(pf::get_children(pf::kNoWindow).empty());
}

}  // namespace
