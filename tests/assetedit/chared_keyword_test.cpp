// The character keyword page, the motion matching page, the common keywords and their
// picker.
#include <gtest/gtest.h>

#include "assetedit/chared.h"
#include "assetedit/ckey.h"
#include "assetedit/ckw.h"
#include "assetedit/mat.h"
#include "media/kbd.h"
#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/file.h"
#include "tests/assetedit/chared_fixture.h"
#include "tests/runtime/regfile_fixture.h"

namespace {

using regtest::i32;
using regtest::str;

class KeywordTest : public chartest::CharPageTest {
protected:
    static CharKeywordRow row(const char* word, int key, int ctrl, const char* clip) {
        return CharKeywordRow{word, key, ctrl, clip};
    }
    // A comkey.def whose entries are given, the rest free.
    static void common(std::initializer_list<std::pair<int, CommonKeyword>> entries) {
        CommonKeywordTable t;
        for (const auto& [i, e] : entries) t[static_cast<std::size_t>(i)] = e;
        pf::file_write_replace(kCkeyFileName, comkey_file_bytes(t));
    }
};

TEST_F(KeywordTest, rows_0_3_and_7_come_back_as_rows_0_to_2) {
    CharKeywordTable rows;
    rows[0] = row("WALK", 200, 0, "walk.chr");
    rows[3] = row("", 0, 0, "stand.chr");
    rows[5] = row("", 30, 0, "");    // one key only: not written
    rows[7] = row("", 30, 31, "");   // both keys: written with empty texts
    const std::string bytes = ckw_file_bytes(rows);
    EXPECT_EQ(bytes, "CHARKEYWORD" + i32(3) + str("WALK") + i32(200) + i32(0) + str("walk.chr") + str("") + i32(0) +
                         i32(0) + str("stand.chr") + str("") + i32(30) + i32(31) + str(""));
    pf::file_create_folder("CETEM00");
    pf::file_write_replace("CETEM00\\hero.ckw", bytes);
    with_hero([&](pf::Hwnd d) {
        with_window("캐릭터 키워드", [&] { click(d, kCharedKeywords); }, [&](pf::Hwnd p) {
            EXPECT_EQ(text(p, ckw_keyword_id(0)), "WALK");
            EXPECT_EQ(text(p, ckw_key_id(0)), key_name_table[200].data());
            EXPECT_EQ(text(p, ckw_clip_id(1)), "stand.chr");
            EXPECT_EQ(text(p, ckw_ctrl_key_id(2)), key_name_table[31].data());
            EXPECT_EQ(text(p, ckw_clip_id(3)), "");
            click(p, ckw_clear_row_id(1));
        });
    });
    CharKeywordTable back;
    ASSERT_EQ(ckw_parse(get("CETEM00\\hero.ckw"), &back), 1);
    EXPECT_EQ(back[0], rows[0]);
    EXPECT_EQ(back[1], rows[7]);
    EXPECT_EQ(back[2], CharKeywordRow{});
}

TEST_F(KeywordTest, the_hand_over_refuses_what_the_rows_cannot_take) {
    struct Case {
        const char* word;
        int key, ctrl;
        const char* message;  // null: taken
    };
    ckw_rows() = {};
    ckw_rows()[4] = row("RUN", 40, 41, "run.chr");
    const Case cases[] = {{"", 0, 0, "테이타 없음."},
                          {"JUMP", 0, 5, "테이타가 잘못되었읍니다."},
                          {"RUN", 9, 9, "키워드를 이미사용중 입니다."},
                          {"DASH", 40, 41, "제어키를 이미사용중 입니다."},
                          {"DASH", 40, 42, nullptr}};
    for (const Case& c : cases) {
        const std::size_t before = testkit::boxes().size();
        if (c.message) testkit::answer_message(pf::IDOK);
        EXPECT_EQ(chared_take_common_keyword(c.word, c.key, c.ctrl), c.message ? 0 : 1) << c.word;
        if (c.message) {
            ASSERT_EQ(testkit::boxes().size(), before + 1);
            EXPECT_EQ(testkit::boxes().back().text, c.message);
        }
    }
    EXPECT_STREQ(chared_get_picked_keyword(), "DASH");
    testkit::answer_message(pf::IDOK);
    chared_take_common_keyword("", 0, 0);
    EXPECT_STREQ(chared_get_picked_keyword(), "");
}

TEST_F(KeywordTest, the_check_finds_repeated_keywords_and_keys) {
    struct Case {
        CharKeywordRow a, b;
        const char* conflict;
    };
    const Case cases[] = {{row("A", 1, 0, ""), row("A", 2, 0, ""), "키워드 중복"},
                          {row("A", 5, 6, ""), row("B", 5, 6, ""), "제어키 중복"},
                          {row("A", 0, 6, ""), row("B", 0, 6, ""), nullptr},
                          {row("A", 5, 6, ""), row("B", 5, 7, ""), nullptr}};
    for (const Case& c : cases) {
        CharKeywordTable t;
        t[2] = c.a;
        t[30] = c.b;
        const char* found = ckw_find_conflict(t);
        EXPECT_EQ(found ? std::string(found) : "", c.conflict ? c.conflict : "") << c.a.keyword;
    }
    with_hero([&](pf::Hwnd d) {
        with_window("캐릭터 키워드", [&] { click(d, kCharedKeywords); }, [&](pf::Hwnd p) {
            testkit::answer_message(pf::IDOK);
            click(p, kCkwCheck);
            EXPECT_EQ(last_box_text(), "OK !");
        });
    });
}

TEST_F(KeywordTest, the_picker_hands_a_common_keyword_to_the_target_row) {
    common({{0, {"WALK", 200, 0}}, {12, {"ATTACK", 30, 29}}});
    with_hero([&](pf::Hwnd d) {
        with_window("캐릭터 키워드", [&] { click(d, kCharedKeywords); }, [&](pf::Hwnd p) {
            with_window("공용키워드 선택", [&] { click(p, ckw_take_id(2)); }, [&](pf::Hwnd picker) {
                EXPECT_EQ(text(picker, ckey_pick_keyword_id(0)), "WALK");
                pf::act_scroll(pf::get_dlg_item(picker, kCkeyPickerScrollBar), pf::SB_PAGEDOWN, 0);
                EXPECT_EQ(text(picker, ckey_pick_number_id(0)), "6");
                EXPECT_EQ(text(picker, ckey_pick_keyword_id(7)), "ATTACK");
                click(picker, ckey_pick_number_id(7));
            });
            EXPECT_EQ(text(p, ckw_keyword_id(2)), "ATTACK");
            EXPECT_EQ(text(p, ckw_ctrl_key_id(2)), key_name_table[29].data());
        });
    });
    EXPECT_STREQ(ckey_get_picked(), "ATTACK");
    CharKeywordTable back;
    ASSERT_EQ(ckw_parse(get("CETEM00\\hero.ckw"), &back), 1);
    EXPECT_EQ(back[0], row("ATTACK", 30, 29, ""));
}

TEST_F(KeywordTest, common_keywords_keep_50_entries_and_the_first_ten_fixed) {
    common({{0, {"WALK", 200, 0}}});
    with_window("공통 동작 키워드", [] { ckey_open(); }, [&](pf::Hwnd d) {
        EXPECT_EQ(pf::is_window_enabled(pf::get_dlg_item(d, ckey_keyword_id(0))), false);
        pf::act_scroll(pf::get_dlg_item(d, kCkeyScrollBar), pf::SB_THUMBPOSITION, 9);
        EXPECT_EQ(text(d, ckey_number_id(0)), "9");
        EXPECT_FALSE(pf::is_window_enabled(pf::get_dlg_item(d, ckey_keyword_id(1))));
        EXPECT_TRUE(pf::is_window_enabled(pf::get_dlg_item(d, ckey_keyword_id(2))));
        EXPECT_TRUE(pf::act_type(pf::get_dlg_item(d, ckey_keyword_id(2)), "jump"));
    });
    const std::string bytes = get(kCkeyFileName);
    CommonKeywordTable expected;
    expected[0] = {"WALK", 200, 0};
    expected[10] = {"JUMP", 0, 0};
    EXPECT_EQ(bytes, comkey_file_bytes(expected));
    EXPECT_EQ(bytes.size(), 7u + 50 * 12 + 8);
    pf::file_write_replace(kCkeyFileName, "KEYWORD" + str(std::string(60, 'x')));
    comkey_table()[3].keyword = "kept?";
    EXPECT_EQ(comkey_read(), 0);
    EXPECT_EQ(comkey_table(), CommonKeywordTable{});
}

TEST_F(KeywordTest, a_mat_with_forms_0_and_2_counts_2_and_keeps_20_rows) {
    MotionMatchTable rows = mat_default_rows();
    rows[0].clip = "stand.chr";
    rows[2].clip = "tired.chr";
    rows[5].clip = "ignored.chr";  // form -1
    const std::string bytes = mat_file_bytes(rows);
    EXPECT_EQ(bytes.substr(0, 11), "CHATMAT" + i32(2));
    EXPECT_EQ(bytes.size(), 11u + 20 * 8 + 9 + 9 + 11);
    MotionMatchTable back;
    ASSERT_EQ(mat_parse(bytes, &back), 1);
    EXPECT_EQ(back, rows);
    pf::file_create_folder("CETEM00");
    pf::file_write_replace("stand.chr", "x");
    with_hero([&](pf::Hwnd d) {
        with_window("동작일치", [&] { click(d, kCharedMotionMatch); }, [&](pf::Hwnd p) {
            EXPECT_EQ(text(p, mat_name_id(0)), "Base Form");
            EXPECT_EQ(text(p, mat_name_id(3)), "NON");
            click(p, mat_choose_id(3));  // no form: a beep only
            testkit::answer_open(full("stand.chr"));
            click(p, mat_choose_id(0));
            EXPECT_EQ(text(p, mat_clip_id(0)), "stand.chr");  // stored relative
        });
    });
    ASSERT_EQ(mat_parse(get("CETEM00\\hero.mat"), &back), 1);
    EXPECT_EQ(back[0].clip, "stand.chr");
    pf::file_write_replace("CETEM00\\hero.mat", "NOTAMAT");
    with_hero([&](pf::Hwnd d) {
        testkit::answer_message(pf::IDOK);
        with_window("동작일치", [&] { click(d, kCharedMotionMatch); }, [](pf::Hwnd) {});
        EXPECT_EQ(last_box_text(), ".MAT 화일이 아닙니다.");
    });
}

}  // namespace
