// The dialogue content editor: its 100-line buffer, the keyword line check, the rows of
// dialog 292, the keyword picker and .VTK files read and written through the talk files.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/file.h"
#include "platform/msg.h"
#include "platform/msgbox.h"
#include "platform/wnd.h"
#include "runtime/talkfile.h"
#include "shell/app_dispatch.h"
#include "storyedit/face.h"
#include "storyedit/story_install.h"
#include "storyedit/vtked.h"
#include "tests/storyedit/story_fixture.h"

namespace {

class Vtked : public storytest::StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        vtked_ed = DialogueEditor{};
        talk_folders = TalkFolders{};
        storyedit_install();
    }
    void TearDown() override {
        vtked_ed = DialogueEditor{};
        app_register_editor(AppEditor::vtked, AppEditorOps{});
        pbox_readers().text = nullptr;
        app_hooks() = AppHooks{};
        StoryTest::TearDown();
    }
    // Opens dialog 292 from the main menu; body runs with it up, then "확인" closes it.
    static void with_editor(const std::function<void(pf::Hwnd)>& body) {
        bool ran = false;
        testkit::when_window(kVtkedCaption, [&](pf::Hwnd d) {
            ran = true;
            body(d);
            if (vtked_get_hwnd()) pf::act_click_id(d, kVtkedOk);
        });
        app_dispatch_command(pf::kNoWindow, kCmdTalkContent, 0);
        EXPECT_TRUE(ran);
        EXPECT_EQ(vtked_get_hwnd(), pf::kNoWindow);
    }
    static void fill(int line, const std::string& text, const std::string& face = "", int speaker = 0) {
        vtked_ed.lines[static_cast<std::size_t>(line - 1)] = VtkLine{speaker, text, face};
    }
    static const VtkLine& line(int n) { return vtked_ed.lines[static_cast<std::size_t>(n - 1)]; }
    static std::string row_text(pf::Hwnd d, int r) { return pf::get_dlg_item_text(d, kVtkedRowIds[r].text); }
    static void type_row(pf::Hwnd d, int r, const std::string& s) {
        pf::set_dlg_item_text(d, kVtkedRowIds[r].text, s);
    }
    // Picks keyword k in the picker the next button press opens.
    static void pick_keyword_next(int k) {
        testkit::when_window(kVtkkwCaption, [k](pf::Hwnd) {
            ASSERT_NE(vtkkw_page(), pf::kNoWindow);
            pf::act_click_id(vtkkw_page(), kVtkkwSelectIds[static_cast<std::size_t>(k)]);
        });
    }
    static std::string bytes_of(const std::string& path) {
        return pf::file_read_all(path).value_or("");
    }
};

TEST_F(Vtked, line_count_ends_at_the_last_line_with_text_or_face) {
    EXPECT_EQ(vtked_line_count(), 0);
    fill(3, "hello");
    fill(7, "", "웃음");
    fill(9, "", "", 1);  // a speaker alone does not count
    EXPECT_EQ(vtked_line_count(), 7);
}

TEST_F(Vtked, insert_drops_line_100_and_delete_moves_the_rest_up) {
    for (int i = 1; i <= VTK_MAX_LINES; ++i) fill(i, std::to_string(i));
    vtked_insert_line(1);
    EXPECT_EQ(line(1).text, "");
    EXPECT_EQ(line(2).text, "1");
    EXPECT_EQ(line(100).text, "99");
    for (int i = 1; i <= VTK_MAX_LINES; ++i) fill(i, std::to_string(i));
    vtked_delete_line(3);
    EXPECT_EQ(line(3).text, "4");
    EXPECT_EQ(line(99).text, "100");
    EXPECT_EQ(line(100).text, "");
    vtked_insert_line(100);
    EXPECT_EQ(line(100).text, "");
    vtked_insert_line(0);  // outside the buffer: nothing
    vtked_delete_line(101);
    EXPECT_EQ(line(99).text, "100");
}

TEST_F(Vtked, hospital_and_hotel_lines_need_four_arguments_and_their_files) {
    pf::file_write_replace("heal.spr", "x");
    pf::file_write_replace("test.vtk", "x");
    pf::file_write_replace("pic.bmp", "x");
    struct Case {
        const char* line;
        const char* fault;
    } cases[] = {
        {"HOSPITAL heal.spr 100 50 test.vtk", ""},
        {"HOTEL heal.spr 0 5 test.vtk", ""},
        {"HOSPITAL heal.spr 100 50", "HOSPITAL 의 키워드는 4개의 인자값을 가져야만합니다."},
        {"HOTEL pic.bmp 1 2 test.vtk", "첫번째 인자가 스프라이트 화일이어야만 됩니다."},
        {"HOTEL gone.spr 1 2 test.vtk", "gone.spr 화일이 존재하지 않읍니다."},
        {"HOTEL heal.spr 1 2 gone.vtk", "gone.vtk 화일이 존재하지 않읍니다."},
        {"HOTEL heal.spr 1 2 pic.bmp", "네번째 인자가 VTK대화화일 이어야만 됩니다."},
        {"ITEM_JUDA gone.itm", ""},
        {"HOSPITALS", ""},
    };
    for (const Case& c : cases) {
        vtked_clear_buffer();
        fill(2, c.line);
        EXPECT_EQ(vtked_check_keywords(2), c.fault) << c.line;
    }
}

TEST_F(Vtked, a_saved_dialogue_reads_back_with_the_same_bytes_and_plays) {
    with_editor([&](pf::Hwnd d) {
        EXPECT_EQ(vtked_open(0), 0);  // a second opener activates the open editor
        pf::act_click_id(d, kVtkedKindCurse);
        type_row(d, 0, "어서 오세요");
        pf::act_click_id(d, kVtkedRowIds[1].speaker);
        EXPECT_EQ(pf::get_dlg_item_text(d, kVtkedRowIds[1].speaker), "상대");
        type_row(d, 1, "ITEM_JUDA item\\potion.itm");
        type_row(d, 4, "끝");
        testkit::answer_save(full("guard.vtk"));
        testkit::answer_message(pf::IDOK);
        EXPECT_EQ(vtk_save(d), 1);
        EXPECT_EQ(last_box_text(), "저장하였읍니다.");
    });
    TalkFile file;
    ASSERT_EQ(talk_load_vtk("guard.vtk", file), TalkRead::ok);
    EXPECT_EQ(file.kind, 1);
    ASSERT_EQ(file.lines.size(), 5u);
    EXPECT_EQ(file.lines[1].speaker, 1);
    EXPECT_EQ(file.lines[1].text, "ITEM_JUDA item\\potion.itm");
    EXPECT_EQ(file.lines[2].text, "");
    const std::string saved = bytes_of("guard.vtk");
    EXPECT_EQ(talk_vtk_bytes(file), saved);

    with_editor([&](pf::Hwnd d) {
        testkit::answer_open(full("guard.vtk"));
        EXPECT_EQ(vtk_load(d), 1);
        EXPECT_EQ(row_text(d, 0), "어서 오세요");
        EXPECT_TRUE(pf::is_dlg_button_checked(d, kVtkedKindCurse));
        testkit::answer_save(full("again.vtk"));
        testkit::answer_message(pf::IDOK);
        vtk_save(d);
    });
    EXPECT_EQ(bytes_of("again.vtk"), saved);
}

TEST_F(Vtked, a_foreign_file_changes_nothing_and_a_failed_write_says_so) {
    pf::file_write_replace("other.vtk", "VIL_TALK1.1");
    with_editor([&](pf::Hwnd d) {
        type_row(d, 0, "keep");
        vtked_collect();
        testkit::answer_open(full("other.vtk"));
        testkit::answer_message(pf::IDOK);
        EXPECT_EQ(vtk_load(d), 0);
        EXPECT_EQ(last_box_text(), "VTK화일 형식이 다릅니다.");
        EXPECT_EQ(row_text(d, 0), "keep");
        testkit::answer_save(full("gone/keep.vtk"));  // a folder that is not there
        testkit::answer_message(pf::IDOK);
        EXPECT_EQ(vtk_save(d), 0);
        EXPECT_EQ(last_box_text(), "화일을 열수 없읍니다.");
    });
}

TEST_F(Vtked, nothing_to_save_and_a_faulty_keyword_line_write_nothing) {
    with_editor([&](pf::Hwnd d) {
        pf::act_click_id(d, kVtkedRowIds[3].speaker);  // a speaker alone
        EXPECT_EQ(vtk_save(d), 0);
        type_row(d, 0, "HOTEL pic.bmp 1 2");
        testkit::answer_message(pf::IDOK);
        EXPECT_EQ(vtk_save(d), 0);
        EXPECT_EQ(last_box_text(), "HOTEL 의 키워드는 4개의 인자값을 가져야만합니다.");
    });
    for (const auto& e : std::filesystem::directory_iterator(project())) EXPECT_NE(e.path().extension(), ".vtk");
}

TEST_F(Vtked, typed_text_keeps_99_bytes_at_a_character_boundary_when_scrolled) {
    with_editor([&](pf::Hwnd d) {
        type_row(d, 0, std::string(150, 'a'));
        std::string korean = "a";
        for (int i = 0; i < 60; ++i) korean += "가";
        type_row(d, 1, korean);
        pf::act_scroll(pf::get_dlg_item(d, kVtkedScroll), pf::SB_LINEDOWN, 0);
        EXPECT_EQ(vtked_ed.top, 2);
        EXPECT_EQ(line(1).text.size(), 99u);
        EXPECT_EQ(line(2).text.size(), 99u);  // 1 + 49 characters
        EXPECT_EQ(row_text(d, 0), line(2).text);
        pf::act_scroll(pf::get_dlg_item(d, kVtkedScroll), pf::SB_BOTTOM, 0);
        EXPECT_EQ(vtked_ed.top, kVtkedTopLast);
        EXPECT_EQ(pf::get_dlg_item_text(d, kVtkedRowIds[9].number), "100");
    });
}

TEST_F(Vtked, row_delete_asks_and_insert_empties_the_row) {
    with_editor([&](pf::Hwnd d) {
        for (int r = 0; r < 4; ++r) type_row(d, r, std::to_string(r + 1));
        testkit::answer_message(pf::IDNO);
        pf::act_click_id(d, kVtkedRowIds[2].remove);
        EXPECT_EQ(row_text(d, 2), "3");
        EXPECT_EQ(last_box_text(), "라인을 삭제할까요?");
        testkit::answer_message(pf::IDYES);
        pf::act_click_id(d, kVtkedRowIds[2].remove);
        EXPECT_EQ(row_text(d, 2), "4");
        pf::act_click_id(d, kVtkedRowIds[0].insert);
        EXPECT_EQ(row_text(d, 0), "");
        EXPECT_EQ(row_text(d, 1), "1");
    });
}

TEST_F(Vtked, keyword_picks_follow_the_speaker_and_ask_before_replacing) {
    with_editor([&](pf::Hwnd d) {
        pick_keyword_next(1);  // JEJU_PULDA on a "나" row
        testkit::answer_message(pf::IDOK);
        const std::size_t beeps = pf::beep_log().size();
        pf::act_click_id(d, kVtkedRowIds[0].keyword);
        EXPECT_EQ(pf::beep_log().size(), beeps + 1);
        EXPECT_EQ(last_box_text(), "대상이 상대로 되어있어야 합니다.");
        EXPECT_EQ(row_text(d, 0), "");
        type_row(d, 1, "old text");
        pick_keyword_next(3);
        testkit::answer_message(pf::IDNO);
        pf::act_click_id(d, kVtkedRowIds[1].keyword);
        EXPECT_EQ(row_text(d, 1), "old text");
        pick_keyword_next(3);
        testkit::answer_message(pf::IDYES);
        pf::act_click_id(d, kVtkedRowIds[1].keyword);
        EXPECT_EQ(row_text(d, 1), "@ME_NAME");
        EXPECT_EQ(last_box_text(), "기존대화가 지워집니다. 키워드로 대치할까요?");
    });
}

TEST_F(Vtked, the_file_button_builds_a_store_line_from_its_item_group_then_dialogues) {
    pf::file_write_replace("shop.stm", "x");
    pf::file_write_replace("none.vtk", "x");
    with_editor([&](pf::Hwnd d) {
        type_row(d, 0, "@상점");
        testkit::answer_open(full("shop.stm"));
        pf::act_click_id(d, kVtkedRowIds[0].file);
        EXPECT_EQ(testkit::boxes().back().caption, "Item모음화일 선택");
        testkit::answer_open(full("none.vtk"));
        pf::act_click_id(d, kVtkedRowIds[0].file);
        EXPECT_EQ(testkit::boxes().back().caption, "VTK화일 로드");
        EXPECT_EQ(row_text(d, 0), "@상점 shop.stm none.vtk");
        type_row(d, 1, "plain words");
        const std::size_t shown = testkit::boxes().size();
        pf::act_click_id(d, kVtkedRowIds[1].file);  // no keyword: no box
        EXPECT_EQ(testkit::boxes().size(), shown);
    });
}

// A chosen file that would make the row's line too long, or a package outside the project,
// is refused with a beep and the field keeps what it had.
TEST_F(Vtked, the_file_and_speaker_buttons_refuse_what_the_fields_cannot_hold) {
    const std::string dialogue = std::string(80, 'd') + ".vtk";  // "CALL_VTK " + 84 bytes = 93
    const std::string longer = std::string(87, 'd') + ".vtk";    // 100 bytes in the row
    const std::string talk = talk_vtk_bytes(TalkFile{});  // previewed without complaint
    pf::file_write_replace(dialogue, talk);
    pf::file_write_replace(longer, talk);
    pf::file_write_replace("hero.chp", "x");
    with_editor([&](pf::Hwnd d) {
        type_row(d, 0, "CALL_VTK");
        testkit::answer_open(full(longer));
        const std::size_t beeps = pf::beep_log().size();
        pf::act_click_id(d, kVtkedRowIds[0].file);
        EXPECT_EQ(pf::beep_log().size(), beeps + 1);
        EXPECT_EQ(row_text(d, 0), "CALL_VTK");
        testkit::answer_open(full(dialogue));
        pf::act_click_id(d, kVtkedRowIds[0].file);
        EXPECT_EQ(row_text(d, 0), "CALL_VTK " + dialogue);

        testkit::answer_open(full("hero.chp"));
        pf::act_click_id(d, kVtkedMePick);
        EXPECT_EQ(pf::get_dlg_item_text(d, kVtkedMeField), "hero.chp");
        testkit::answer_open("/elsewhere/npc.chp");
        pf::act_click_id(d, kVtkedMePick);
        EXPECT_EQ(pf::beep_log().size(), beeps + 2);
        EXPECT_EQ(pf::get_dlg_item_text(d, kVtkedMeField), "hero.chp");
    });
}

TEST_F(Vtked, the_keyword_page_follows_a_drag_within_the_frame) {
    bool ran = false;
    testkit::when_window(kVtkkwCaption, [&](pf::Hwnd picker) {
        ran = true;
        const pf::Hwnd page = vtkkw_page();
        ASSERT_NE(page, pf::kNoWindow);
        const int overhang = pf::get_client_rect(page).height() -
                             pf::get_client_rect(pf::get_dlg_item(picker, kVtkkwFrame)).height();
        ASSERT_GT(overhang, 0);
        const auto at = [](int y) { return static_cast<pf::Lparam>((y & 0xFFFF) << 16 | 10); };
        pf::send_message(page, pf::WM_LBUTTONDOWN, pf::MK_LBUTTON, at(200));
        pf::send_message(page, pf::WM_MOUSEMOVE, pf::MK_LBUTTON, at(150));
        EXPECT_EQ(vtkkw_page_top(), -50);
        pf::send_message(page, pf::WM_MOUSEMOVE, pf::MK_LBUTTON, at(-2000));
        EXPECT_EQ(vtkkw_page_top(), -overhang);
        pf::send_message(page, pf::WM_MOUSEMOVE, 0, at(4000));  // button up: no move
        EXPECT_EQ(vtkkw_page_top(), -overhang);
        pf::send_message(page, pf::WM_MOUSEMOVE, pf::MK_LBUTTON, at(4000));
        EXPECT_EQ(vtkkw_page_top(), 0);
        pf::act_click_id(picker, kVtkkwOk);
    });
    EXPECT_EQ(vtkkw_pick(pf::kNoWindow), nullptr);
    EXPECT_TRUE(ran);
}

TEST_F(Vtked, the_box_preview_lists_a_dialogues_lines) {
    TalkFile file;
    file.lines = {{0, "하나", ""}, {1, "둘", "웃음"}};
    ASSERT_EQ(talk_write_vtk("two.vtk", file), 1);
    pf::file_write_replace("bad.vtk", "NOT_A_TALK");
    struct Case {
        const char* path;
        const char* shown;
    } cases[] = {{"two.vtk", "하나\r\n둘\r\n"}, {"bad.vtk", "VTK화일 형식이 다릅니다."}, {"gone.vtk", ""}};
    for (const Case& c : cases) {
        const pf::Hwnd box = pf::create_dialog(kPboxTextTemplate, pf::kNoWindow,
                                               [](pf::Hwnd, std::uint32_t, pf::Wparam, pf::Lparam) -> std::intptr_t { return 0; });
        ASSERT_NE(box, pf::kNoWindow);
        pf::set_dlg_item_text(box, kPboxTextEdit, "old");
        pbox_show_vtk(box, c.path);
        EXPECT_EQ(pf::get_dlg_item_text(box, kPboxTextEdit), c.shown) << c.path;
        pf::destroy_window(box);
    }
}

}  // namespace

namespace {

TEST_F(Vtked, the_face_button_takes_the_picked_kind_and_a_closed_picker_empties_the_row) {
    FaceKindTable kinds{};
    kinds[0] = "웃음";
    pf::file_write_replace(kFaceKindFile, ctkkey_file_bytes(kinds));
    with_editor([&](pf::Hwnd d) {
        testkit::when_window("대화얼굴종류", [](pf::Hwnd picker) { pf::act_click_id(picker, face_number_id(0)); });
        pf::act_click_id(d, kVtkedRowIds[2].face_pick);
        EXPECT_EQ(pf::get_dlg_item_text(d, kVtkedRowIds[2].face), "웃음");
        testkit::when_window("대화얼굴종류", [](pf::Hwnd picker) { pf::act_click_id(picker, kFaceKindOk); });
        pf::act_click_id(d, kVtkedRowIds[2].face_pick);
        EXPECT_EQ(pf::get_dlg_item_text(d, kVtkedRowIds[2].face), "");
    });
}

}  // namespace
