// Talk tables and dialogue files: what is written reads back, and every damaged or
// oversized file is refused whole, without reading past its bytes.
#include "runtime/talkfile.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/file.h"
#include "platform/ctl.h"
#include "shell/le_io.h"
#include "tests/testkit/testkit.h"
#include "tests/testkit/ui.h"

namespace {

std::span<const std::uint8_t> span_of(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

TalkTable full_table() {
    TalkTable t;
    t.kind = kTalkKindHospital;
    t.item_group = "store\\a.stm";
    t.first_talk = "talk\\first.vtk";
    t.random_count = 3;
    t.random_talks = {"r0.vtk", "r1.vtk", "r2.vtk"};
    t.curse_talk = "curse.vtk";
    t.curse_once = 0;
    t.item_cond_item = "item\\key.itm";
    t.item_cond_talk = "key.vtk";
    t.done_cond_talk = "first.vtk";
    t.done_cond_reply = "reply.vtk";
    t.script_cond_script = "s.scr";
    t.script_cond_talk = "after.vtk";
    t.done_once = 1;
    t.script_once = 1;
    t.start_item = "item\\map.itm";
    t.start_item_script = "map.scr";
    t.start_talk = "x.vtt";
    t.start_talk_script = "x.scr";
    t.start_script = "y.scr";
    t.start_script_next = "z.scr";
    return t;
}

TalkFile two_line_file() {
    TalkFile f;
    f.kind = 1;
    f.me_speaker = "hero\\hero.chp";
    f.lines = {{1, "어서 오게, @ME_NAME.", "웃음"}, {0, "안녕하세요.", ""}};
    return f;
}

bool same(const TalkTable& a, const TalkTable& b) { return talk_vtt_bytes(a) == talk_vtt_bytes(b); }

class TalkFileTest : public testkit::HostTest {};

TEST_F(TalkFileTest, table_reads_back_as_written) {
    const TalkTable t = full_table();
    ASSERT_EQ(talk_write_vtt("a.vtt", t), 1);
    ASSERT_EQ(talk_read_vtt("a.vtt"), 1);
    EXPECT_TRUE(same(talk_table, t));
    EXPECT_EQ(talk_table.random_talks[2], "r2.vtk");
    EXPECT_EQ(talk_table.curse_once, 0);
    EXPECT_EQ(talk_table.start_script_next, "z.scr");
}

TEST_F(TalkFileTest, cleared_table_has_curse_once_set_and_nothing_else) {
    talk_table = full_table();
    talk_table_clear();
    EXPECT_EQ(talk_table.curse_once, 1);
    EXPECT_EQ(talk_table.done_once, 0);
    EXPECT_EQ(talk_table.random_count, 0);
    EXPECT_TRUE(talk_table.first_talk.empty());
}

TEST_F(TalkFileTest, missing_table_reads_nothing_silently) {
    talk_table = full_table();
    EXPECT_EQ(talk_read_vtt("none.vtt"), 0);
    EXPECT_TRUE(talk_table.first_talk.empty());
    EXPECT_TRUE(testkit::boxes().empty());
}

TEST_F(TalkFileTest, refuses_table_of_another_magic_with_its_message) {
    std::string b = talk_vtt_bytes(full_table());
    b[3] = '2';
    ASSERT_TRUE(pf::file_write_replace("b.vtt", b));
    testkit::answer_message(pf::IDOK);
    EXPECT_EQ(talk_read_vtt("b.vtt"), 0);
    ASSERT_EQ(testkit::boxes().size(), 1u);
    EXPECT_EQ(testkit::boxes()[0].text, "VTT화일이 아닙니다.");
}

TEST_F(TalkFileTest, refuses_every_truncated_table) {
    const std::string b = talk_vtt_bytes(full_table());
    TalkTable t;
    for (std::size_t n = 0; n < b.size(); ++n)
        EXPECT_EQ(talk_parse_vtt(span_of(b.substr(0, n)), t), TalkRead::refused) << n;
    EXPECT_EQ(talk_parse_vtt(span_of(b), t), TalkRead::ok);
}

// A table's fields past their limits: the random count, a name's length (also negative).
TEST_F(TalkFileTest, refuses_tables_past_their_limits) {
    const auto header = [] {
        std::string b("VTT1.00", 8);
        le_put_i32(b, 0);
        le_put_str(b, "");
        return b;
    };
    std::string eleven = header();
    le_put_str(eleven, "");
    le_put_i32(eleven, 11);
    for (int i = 0; i < 11; ++i) le_put_str(eleven, "r.vtk");
    std::string long_name = header();
    le_put_str(long_name, std::string(200, 'a'));
    std::string negative = header();
    le_put_i32(negative, -5);
    std::string huge = header();
    le_put_i32(huge, 0x7FFFFFFF);
    TalkTable t;
    for (const std::string* b : {&eleven, &long_name, &negative, &huge}) {
        EXPECT_EQ(talk_parse_vtt(span_of(*b), t), TalkRead::refused);
        EXPECT_TRUE(t.first_talk.empty());
    }
    TalkTable big = full_table();
    big.random_count = 11;
    EXPECT_TRUE(talk_vtt_bytes(big).empty());
    big.random_count = 1;
    big.first_talk = std::string(200, 'x');
    EXPECT_EQ(talk_write_vtt("big.vtt", big), 0);
    EXPECT_FALSE(pf::file_exists("big.vtt"));
}

TEST_F(TalkFileTest, a_name_of_199_bytes_is_kept_whole) {
    TalkTable t;
    t.first_talk = std::string(199, 'n');
    TalkTable back;
    ASSERT_EQ(talk_parse_vtt(span_of(talk_vtt_bytes(t)), back), TalkRead::ok);
    EXPECT_EQ(back.first_talk, t.first_talk);
}

TEST_F(TalkFileTest, dialogue_reads_back_as_written) {
    ASSERT_EQ(talk_write_vtk("d.vtk", two_line_file()), 1);
    TalkFile f;
    ASSERT_EQ(talk_read_vtk("d.vtk", f), 1);
    EXPECT_EQ(f.kind, 1);
    EXPECT_EQ(f.me_speaker, "hero\\hero.chp");
    EXPECT_TRUE(f.opponent_speaker.empty());
    ASSERT_EQ(f.lines.size(), 2u);
    EXPECT_EQ(f.lines[0].speaker, 1);
    EXPECT_EQ(f.lines[0].text, "어서 오게, @ME_NAME.");
    EXPECT_EQ(f.lines[0].face, "웃음");
    EXPECT_TRUE(f.lines[1].face.empty());
}

TEST_F(TalkFileTest, dialogue_of_no_lines_reads_as_empty) {
    TalkFile f;
    ASSERT_EQ(talk_parse_vtk(span_of(talk_vtk_bytes(TalkFile{})), f), TalkRead::ok);
    EXPECT_TRUE(f.lines.empty());
}

TEST_F(TalkFileTest, refuses_every_truncated_dialogue) {
    const std::string b = talk_vtk_bytes(two_line_file());
    TalkFile f;
    for (std::size_t n = 0; n < b.size(); ++n) {
        EXPECT_EQ(talk_parse_vtk(span_of(b.substr(0, n)), f), TalkRead::refused) << n;
        EXPECT_TRUE(f.lines.empty());
    }
}

TEST_F(TalkFileTest, refuses_dialogues_past_their_limits) {
    const auto with_lines = [](std::int32_t count, const std::string& text) {
        std::string b("VIL_TALK1.2", 12);
        le_put_i32(b, 0);
        le_put_i32(b, 0);
        le_put_i32(b, 0);
        le_put_i32(b, count);
        for (std::int32_t i = 0; i < std::min(count, 101); ++i) {
            le_put_i32(b, 0);
            le_put_str(b, text);
            le_put_str(b, "");
        }
        return b;
    };
    TalkFile f;
    EXPECT_EQ(talk_parse_vtk(span_of(with_lines(100, std::string(100, 'a'))), f), TalkRead::ok);
    EXPECT_EQ(f.lines.size(), 100u);
    EXPECT_EQ(talk_parse_vtk(span_of(with_lines(101, "a")), f), TalkRead::refused);
    EXPECT_EQ(talk_parse_vtk(span_of(with_lines(1, std::string(101, 'a'))), f), TalkRead::refused);
    EXPECT_EQ(talk_parse_vtk(span_of(with_lines(-1, "a")), f), TalkRead::refused);
    // A count the bytes cannot hold is refused before lines are made for it.
    std::string short_count = with_lines(0, "");
    short_count.replace(short_count.size() - 4, 4, std::string("\x32\x00\x00\x00", 4));
    EXPECT_EQ(talk_parse_vtk(span_of(short_count), f), TalkRead::refused);
    TalkFile big;
    big.lines.resize(101);
    EXPECT_TRUE(talk_vtk_bytes(big).empty());
}

TEST_F(TalkFileTest, refused_dialogue_shows_its_message_and_missing_one_none) {
    TalkFile f;
    EXPECT_EQ(talk_load_vtk("none.vtk", f), TalkRead::missing);
    EXPECT_TRUE(testkit::boxes().empty());
    ASSERT_TRUE(pf::file_write_replace("bad.vtk", std::string("VIL_TALK1.1\0\0\0\0\0", 16)));
    testkit::answer_message(pf::IDOK);
    EXPECT_EQ(talk_load_vtk("bad.vtk", f), TalkRead::refused);
    ASSERT_EQ(testkit::boxes().size(), 1u);
    EXPECT_EQ(testkit::boxes()[0].text, "VTK화일 형식이 다릅니다.");
}

}  // namespace
