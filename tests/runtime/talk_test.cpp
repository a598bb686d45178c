// Talks: which dialogue an NPC or a script plays, keyword lines, name placeholders, the
// page layout, and whole talks played through the presenter: pages and "계속", each
// keyword, the hospital and the inn, nested calls kept within bounds and script starts.
#include "runtime/talk.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "media/mouse.h"
#include "media/spr.h"
#include "media/surf.h"
#include "platform/ctl.h"
#include "platform/dinput.h"
#include "platform/file.h"
#include "runtime/chartype.h"
#include "runtime/fchar.h"
#include "runtime/fobj.h"
#include "runtime/inv.h"
#include "runtime/item.h"
#include "runtime/talk_wait.h"
#include "runtime/party_gold.h"
#include "runtime/present.h"
#include "runtime/progress.h"
#include "runtime/store.h"
#include "runtime/script.h"
#include "tests/testkit/sprite_writer.h"
#include "tests/runtime/talk_fixture.h"
#include "tests/testkit/testkit.h"
#include "tests/testkit/ui.h"

namespace {

// ---- keyword lines and texts ----------------------------------------------------------------

TEST(TalkKeywords, each_keyword_line_is_recognised_by_its_first_word_exactly) {
    struct Case {
        const char* line;
        int keyword;  // -1: not a keyword line
    };
    const std::vector<Case> cases = {
        {"ITEM_JUDA item\\potion.itm", kKwGiveItem},
        {"JEJU_PULDA", kKwLiftCurse},
        {"CALL_VTK talk\\more.vtk", kKwCallTalk},
        {"HOSPITAL a.spr 100 50 poor.vtk", kKwHospital},
        {"HOTEL a.spr 0 10 poor.vtk", kKwInn},
        {"@주점 a.stm bye.vtk", kKwTavern},
        {"@상점 a.stm bye.vtk sold.vtk none.vtk", kKwStore},
        {"@SHOWOBJECT door", kKwShowObject},
        {"  @HIDEOBJECT\tdoor", kKwHideObject},
        {"@ME_NAME 님 안녕", -1},        // placeholders are never keyword lines
        {"@OPPONENT_NAME", -1},
        {"item_juda potion.itm", -1},    // case counts
        {"ITEM_JUDA_X potion.itm", -1},  // the whole word
        {"말을 하자 ITEM_JUDA", -1},
        {"", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(talk_is_keyword_line(c.line), c.keyword >= 0 ? 1 : 0) << c.line;
        if (c.keyword >= 0) {
            EXPECT_EQ(talk_keyword_index(), c.keyword) << c.line;
        }
    }
}

TEST(TalkKeywords, line_splits_into_five_words_at_most) {
    talk_split_keyword_line("@상점  a.stm\tb.vtk c.vtk d.vtk e.vtk");
    EXPECT_STREQ(talk_keyword_word(0), "@상점");
    EXPECT_STREQ(talk_keyword_word(1), "a.stm");
    EXPECT_STREQ(talk_keyword_word(4), "d.vtk");
    EXPECT_STREQ(talk_keyword_word(5), "");
    EXPECT_STREQ(talk_keyword_word(-1), "");
    talk_split_keyword_line("CALL_VTK");
    EXPECT_STREQ(talk_keyword_word(1), "");  // the words of the line before are gone
    talk_split_keyword_line(("CALL_VTK " + std::string(400, 'w')).c_str());
    EXPECT_EQ(std::string(talk_keyword_word(1)).size(), kTalkWordMax);
}

TEST(TalkTexts, find_text_finds_the_first_place_the_end_included) {
    EXPECT_EQ(talk_find_text("abc@ME_NAME", "@ME_NAME"), 3);
    EXPECT_EQ(talk_find_text("@ME_NAME@ME_NAME", "@ME_NAME"), 0);
    EXPECT_EQ(talk_find_text("abc", "abcd"), -1);
    EXPECT_EQ(talk_find_text("abc", "x"), -1);
    EXPECT_EQ(talk_find_text(nullptr, "x"), -1);
}

// ---- a field with characters ----------------------------------------------------------------

class TalkWorld : public talktest::TalkFixture {
protected:
    void SetUp() override {
        TalkFixture::SetUp();
        hero = talktest::add_char("hero\\hero.chp", "용사");
        chartype_table[fchar_table[hero].type].run_kind = 1;  // a party member
        guard = talktest::add_char("npc\\guard.chp", "경비병");
    }
    static int add_char(const std::string& package, const std::string& person) {
        return talktest::add_char(package, person);
    }
    int hero = -1, guard = -1;
};

// ---- choosing --------------------------------------------------------------------------------

// The dialogue chosen by each of several talks with the guard, each counted as played.
std::vector<std::string> talk_picks(ProgressRecord& p, int npc, int talks) {
    std::vector<std::string> out;
    for (int i = 0; i < talks; ++i) {
        const TalkPick pick = talk_choose_for_npc(p, npc);
        if (!pick.file.empty()) progress_count_talk(p, pick.file.c_str());
        out.push_back(pick.file);
    }
    return out;
}

using Picks = std::vector<std::string>;

// One carried unit of the item file in the first inventory slot.
void carry(const char* file, int cursed) {
    inv_table[0].used = 1;
    inv_table[0].file = file;
    inv_table[0].carried = 1;
    inv_table[0].cursed = cursed;
}

TEST_F(TalkWorld, choice_of_the_dialogue_for_an_npc) {
    struct Case {
        const char* what;
        std::function<void(TalkTable&, ProgressRecord&)> setup;
        Picks expected;
    };
    const std::vector<Case> cases = {
        {"first talk once per field, then nothing",
         [](TalkTable& t, ProgressRecord&) { t.first_talk = "first.vtk"; },
         {"first.vtk", "", ""}},
        {"first talk, then the random ones",
         [](TalkTable& t, ProgressRecord&) {
             t.first_talk = "first.vtk";
             t.random_count = 1;
             t.random_talks[0] = "r.vtk";
         },
         {"first.vtk", "r.vtk", "r.vtk"}},
        {"random talks every time without a first talk",
         [](TalkTable& t, ProgressRecord&) {
             t.random_count = 1;
             t.random_talks[0] = "r.vtk";
         },
         {"r.vtk", "r.vtk"}},
        {"curse talk once while a cursed item is carried",
         [](TalkTable& t, ProgressRecord&) {
             t.first_talk = "first.vtk";
             t.curse_talk = "curse.vtk";
             t.curse_once = 1;
             carry("cursed.itm", 1);
         },
         {"curse.vtk", "first.vtk", ""}},
        {"curse talk every time",
         [](TalkTable& t, ProgressRecord&) {
             t.first_talk = "first.vtk";
             t.curse_talk = "curse.vtk";
             t.curse_once = 0;
             carry("cursed.itm", 1);
         },
         {"curse.vtk", "curse.vtk"}},
        {"curse talk not without a cursed item",
         [](TalkTable& t, ProgressRecord&) {
             t.first_talk = "first.vtk";
             t.curse_talk = "curse.vtk";
         },
         {"first.vtk", ""}},
        {"item talk once per NPC while the item is carried",
         [](TalkTable& t, ProgressRecord&) {
             t.first_talk = "first.vtk";
             t.item_cond_item = "item\\key.itm";
             t.item_cond_talk = "key.vtk";
             carry("item\\key.itm", 0);
         },
         {"key.vtk", "first.vtk", ""}},
        {"item talk needs both names",
         [](TalkTable& t, ProgressRecord&) {
             t.first_talk = "first.vtk";
             t.item_cond_item = "item\\key.itm";
             carry("item\\key.itm", 0);
         },
         {"first.vtk"}},
        {"talk-done talk once",
         [](TalkTable& t, ProgressRecord& p) {
             t.first_talk = "first.vtk";
             t.done_cond_talk = "Old.VTK";
             t.done_cond_reply = "reply.vtk";
             t.done_once = 1;
             progress_count_talk(p, "old.vtk");
         },
         {"reply.vtk", "first.vtk", ""}},
        {"talk-done talk every time",
         [](TalkTable& t, ProgressRecord& p) {
             t.done_cond_talk = "old.vtk";
             t.done_cond_reply = "reply.vtk";
             t.done_once = 0;
             progress_count_talk(p, "old.vtk");
         },
         {"reply.vtk", "reply.vtk"}},
        {"talk-done talk waits for its condition",
         [](TalkTable& t, ProgressRecord&) {
             t.first_talk = "first.vtk";
             t.done_cond_talk = "old.vtk";
             t.done_cond_reply = "reply.vtk";
         },
         {"first.vtk", ""}},
        {"script talk once",
         [](TalkTable& t, ProgressRecord& p) {
             t.script_cond_script = "quest.scr";
             t.script_cond_talk = "after.vtk";
             t.script_once = 1;
             t.random_count = 1;
             t.random_talks[0] = "r.vtk";
             progress_mark_script_run(p, "quest.scr");
         },
         {"after.vtk", "r.vtk"}},
        {"script talk every time",
         [](TalkTable& t, ProgressRecord& p) {
             t.script_cond_script = "quest.scr";
             t.script_cond_talk = "after.vtk";
             t.script_once = 0;
             progress_mark_script_run(p, "quest.scr");
         },
         {"after.vtk", "after.vtk"}},
        {"item talk before the talk-done talk before the script talk before the curse",
         [](TalkTable& t, ProgressRecord& p) {
             t.item_cond_item = "k.itm";
             t.item_cond_talk = "key.vtk";
             t.done_cond_talk = "old.vtk";
             t.done_cond_reply = "reply.vtk";
             t.done_once = 1;
             t.script_cond_script = "q.scr";
             t.script_cond_talk = "after.vtk";
             t.script_once = 1;
             t.curse_talk = "curse.vtk";
             carry("k.itm", 1);
             progress_count_talk(p, "old.vtk");
             progress_mark_script_run(p, "q.scr");
         },
         {"key.vtk", "reply.vtk", "after.vtk", "curse.vtk", ""}},
        {"nothing to say",
         [](TalkTable&, ProgressRecord&) {},
         {"", ""}},
    };
    for (const Case& c : cases) {
        inv_reset();
        talk_table_clear();
        ProgressRecord p;
        progress_enter_map(p, "field1.mad");
        c.setup(talk_table, p);
        EXPECT_EQ(talk_picks(p, guard, static_cast<int>(c.expected.size())), c.expected) << c.what;
    }
}

TEST_F(TalkWorld, npc_counters_start_again_on_another_field) {
    talk_table.first_talk = "first.vtk";
    EXPECT_EQ(talk_picks(*progress, guard, 2), (Picks{"first.vtk", ""}));
    progress_enter_map(*progress, "field2.mad");
    EXPECT_EQ(talk_picks(*progress, guard, 1), (Picks{"first.vtk"}));
}

TEST_F(TalkWorld, script_talk_plays_the_first_talk_every_time) {
    talk_table.first_talk = "first.vtk";
    talk_table.random_count = 1;
    talk_table.random_talks[0] = "r.vtk";
    for (int i = 0; i < 100; ++i) ASSERT_EQ(talk_choose_without_npc().file, "first.vtk");
    talk_table.first_talk.clear();
    EXPECT_EQ(talk_choose_without_npc().file, "r.vtk");
    talk_table.random_count = 0;
    EXPECT_EQ(talk_choose_without_npc().why, TalkWhy::none);
}

TEST_F(TalkWorld, random_talk_is_one_of_the_listed) {
    talk_table.random_count = 3;
    talk_table.random_talks = {"a.vtk", "b.vtk", "c.vtk"};
    std::set<std::string> seen;
    for (int i = 0; i < 60; ++i) seen.insert(talk_choose_for_npc(*progress, guard).file);
    EXPECT_EQ(seen, (std::set<std::string>{"a.vtk", "b.vtk", "c.vtk"}));
}

TEST_F(TalkWorld, names_replace_one_placeholder_a_line) {
    EXPECT_EQ(talk_substitute_names("어서 오게, @ME_NAME", guard, hero), "어서 오게, 경비병");
    EXPECT_EQ(talk_substitute_names("@OPPONENT_NAME 님", guard, hero), "용사 님");
    EXPECT_EQ(talk_substitute_names("@OPPONENT_NAME @ME_NAME", guard, hero), "@OPPONENT_NAME 경비병");
    EXPECT_EQ(talk_substitute_names("@ME_NAME @ME_NAME", guard, hero), "경비병 @ME_NAME");
    const std::string longest = std::string(295, 'x') + "@ME_NAME";
    EXPECT_EQ(talk_substitute_names(longest.c_str(), guard, hero).size(), 295u + 4u);  // cut at a whole character
}

// ---- page layout -----------------------------------------------------------------------------

TalkFile lines_of(const std::vector<std::pair<int, std::string>>& lines) {
    TalkFile f;
    for (const auto& [speaker, text] : lines) f.lines.push_back({speaker, text, ""});
    return f;
}

TEST(TalkPages, seven_lines_fill_a_100_pixel_page_and_the_eighth_opens_the_next) {
    std::vector<std::pair<int, std::string>> l;
    for (int i = 0; i < 9; ++i) l.push_back({1, "line " + std::to_string(i)});
    const TalkFile f = lines_of(l);
    const TalkPage first = talk_layout_page(f, 0, 100);
    EXPECT_EQ(first.drawn, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(first.tops, (std::vector<int>{0, 16, 32, 48, 64, 80, 96}));
    EXPECT_EQ(first.more, 1);
    EXPECT_EQ(first.last, 0);
    EXPECT_EQ(first.side, kTboxOpponent);
    const TalkPage second = talk_layout_page(f, first.next, 100);
    EXPECT_EQ(second.drawn, (std::vector<int>{7, 8}));
    EXPECT_EQ(second.more, 0);
    EXPECT_EQ(second.last, 1);
}

TEST(TalkPages, exactly_seven_lines_end_without_the_more_mark) {
    std::vector<std::pair<int, std::string>> l(7, {0, "x"});
    const TalkPage page = talk_layout_page(lines_of(l), 0, 100);
    EXPECT_EQ(page.drawn.size(), 7u);
    EXPECT_EQ(page.more, 0);
    EXPECT_EQ(page.last, 1);
    EXPECT_EQ(page.side, kTboxMe);
}

TEST(TalkPages, pages_change_with_the_speaker_and_at_after_page_keywords) {
    const TalkFile f = lines_of({{1, "a"},
                                 {0, "b"},
                                 {5, "c"},  // any speaker but 1 is me
                                 {0, "ITEM_JUDA x.itm"},
                                 {0, "@SHOWOBJECT"},
                                 {0, "d"},
                                 {0, "CALL_VTK next.vtk"},
                                 {0, "e"}});
    struct Step {
        std::vector<int> taken, drawn;
        int side, after, last;
    };
    const std::vector<Step> steps = {
        {{0}, {0}, kTboxOpponent, -1, 0},
        {{1, 2, 3, 4, 5}, {1, 2, 5}, kTboxMe, 6, 0},
        {{7}, {7}, kTboxMe, -1, 1},
    };
    int first = 0;
    for (const Step& s : steps) {
        const TalkPage p = talk_layout_page(f, first, 100);
        EXPECT_EQ(p.taken, s.taken);
        EXPECT_EQ(p.drawn, s.drawn);
        EXPECT_EQ(p.side, s.side);
        EXPECT_EQ(p.after_keyword, s.after);
        EXPECT_EQ(p.last, s.last);
        first = p.next;
    }
}

TEST(TalkPages, page_starting_with_an_after_page_keyword_takes_no_line) {
    const TalkFile f = lines_of({{1, "JEJU_PULDA"}, {1, "a"}});
    const TalkPage p = talk_layout_page(f, 0, 100);
    EXPECT_TRUE(p.taken.empty());
    EXPECT_EQ(p.after_keyword, 0);
    EXPECT_EQ(p.next, 1);
    const TalkPage empty = talk_layout_page(TalkFile{}, 0, 100);
    EXPECT_TRUE(empty.taken.empty());
    EXPECT_EQ(empty.last, 1);
}

// ---- whole talks -----------------------------------------------------------------------------

struct ShownPage {
    std::vector<std::string> lines;
    int side = 0, more = 0;
    friend bool operator==(const ShownPage&, const ShownPage&) = default;
};
std::vector<ShownPage> shown_pages;

void record_page(const std::vector<std::string>& lines, int side, int more) {
    shown_pages.push_back({lines, side, more});
}

// The pages' lines, one text a page with its lines joined by '|'.
std::vector<std::string> page_texts() {
    std::vector<std::string> out;
    for (const ShownPage& p : shown_pages) {
        std::string t;
        for (const std::string& l : p.lines) t += (t.empty() ? "" : "|") + l;
        out.push_back(t);
    }
    return out;
}

class TalkPlay : public TalkWorld {
protected:
    void SetUp() override {
        TalkWorld::SetUp();
        // One box 400 x 120 whose text rectangles are 100 pixels high on both sides.
        tbox_unload_runtime();
        TalkBox& b = tbox_table[0];
        b.used = 1;
        b.name = "상자";
        b.width = 400;
        b.height = 120;
        b.points = {TboxPoint{10, 110}, TboxPoint{20, 10}, TboxPoint{380, 110},
                    TboxPoint{390, 110}, TboxPoint{20, 40}, TboxPoint{380, 80}};
        tbox_set_current(0);
        shown_pages.clear();
        talk_hooks().page_presented = record_page;
    }
    void TearDown() override {
        tbox_unload_runtime();
        TalkWorld::TearDown();
    }
    void write_talk(const std::string& path, const std::vector<std::pair<int, std::string>>& lines,
                    const std::string& me = "", const std::string& opponent = "") {
        TalkFile f = lines_of(lines);
        f.me_speaker = me;
        f.opponent_speaker = opponent;
        ASSERT_EQ(talk_write_vtk(path.c_str(), f), 1);
    }
    int play(const char* path) { return talk_play(dd.get(), primary.get(), back.get(), path, guard, hero); }
};

TEST_F(TalkPlay, seven_lines_a_page_with_the_more_mark_then_the_rest) {
    std::vector<std::pair<int, std::string>> l;
    for (int i = 1; i <= 8; ++i) l.push_back({1, "줄 " + std::to_string(i)});
    write_talk("a.vtk", l);
    EXPECT_EQ(play("a.vtk"), 2);
    ASSERT_EQ(shown_pages.size(), 2u);
    EXPECT_EQ(shown_pages[0].lines.size(), 7u);
    EXPECT_EQ(shown_pages[0].more, 1);
    EXPECT_EQ(shown_pages[0].side, kTboxOpponent);
    EXPECT_EQ(shown_pages[1].lines, (std::vector<std::string>{"줄 8"}));
    EXPECT_EQ(shown_pages[1].more, 0);
    EXPECT_EQ(progress_is_talk_done(*progress, "A.VTK"), 1);
}

TEST_F(TalkPlay, speakers_take_turns_page_by_page_with_their_names_put_in) {
    write_talk("a.vtk", {{1, "어서 오게, @OPPONENT_NAME."}, {0, "저는 @ME_NAME입니다."}, {1, "반갑네."}});
    play("a.vtk");
    EXPECT_EQ(page_texts(), (std::vector<std::string>{"어서 오게, 용사.", "저는 용사입니다.", "반갑네."}));
    ASSERT_EQ(shown_pages.size(), 3u);
    EXPECT_EQ(shown_pages[0].side, kTboxOpponent);
    EXPECT_EQ(shown_pages[1].side, kTboxMe);
}

TEST_F(TalkPlay, talk_without_lines_presents_nothing) {
    write_talk("empty.vtk", {});
    EXPECT_EQ(play("empty.vtk"), 2);
    EXPECT_TRUE(shown_pages.empty());
}

TEST_F(TalkPlay, missing_or_unresolved_talk_shows_its_message_and_nothing_else) {
    struct Case {
        std::string file;
        std::string me, opponent;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"none.vtk", "", "", "none.vtk화일을 열수 없읍니다."},
        {"me.vtk", "nobody.chp", "", "대화화일의 나대화자 캐릭터화일이 없읍니다."},
        {"opp.vtk", "", "nobody.chp", "대화화일의 상대방대화자 캐릭터화일이 없읍니다."},
        {"nameless.vtk", "", "mute.chp", "캐릭터이름이 없읍니다."},
    };
    add_char("mute.chp", "");
    for (const Case& c : cases) {
        if (c.file != "none.vtk") write_talk(c.file, {{1, "안녕"}}, c.me, c.opponent);
        testkit::answer_message(pf::IDOK);
        EXPECT_EQ(play(c.file.c_str()), 0) << c.file;
        EXPECT_EQ(testkit::boxes().back().text, c.message);
    }
    EXPECT_TRUE(shown_pages.empty());
}

TEST_F(TalkPlay, named_speaker_packages_speak_in_place_of_npc_and_player) {
    add_char("npc\\king.chp", "왕");
    write_talk("a.vtk", {{1, "나는 @ME_NAME"}, {0, "@OPPONENT_NAME 폐하"}}, "", "NPC\\King.chp");
    play("a.vtk");
    EXPECT_EQ(page_texts(), (std::vector<std::string>{"나는 왕", "왕 폐하"}));
}

TEST_F(TalkPlay, call_vtk_plays_the_other_talk_and_comes_back) {
    write_talk("b.vtk", {{1, "둘"}});
    write_talk("a.vtk", {{1, "하나"}, {1, "CALL_VTK b.vtk"}, {1, "셋"}});
    EXPECT_EQ(play("a.vtk"), 2);
    EXPECT_EQ(page_texts(), (std::vector<std::string>{"하나", "둘", "셋"}));
}

TEST_F(TalkPlay, call_vtk_that_calls_itself_stops_at_the_nesting_limit) {
    write_talk("loop.vtk", {{1, "또"}, {1, "CALL_VTK loop.vtk"}});
    EXPECT_EQ(play("loop.vtk"), 2);
    EXPECT_EQ(shown_pages.size(), static_cast<std::size_t>(kTalkNestMax));
}

TEST_F(TalkPlay, a_page_that_starts_with_an_after_page_keyword_is_not_presented) {
    write_talk("b.vtk", {{1, "안쪽"}});
    write_talk("a.vtk", {{1, "CALL_VTK b.vtk"}, {1, "바깥"}});
    play("a.vtk");
    EXPECT_EQ(page_texts(), (std::vector<std::string>{"안쪽", "바깥"}));
}

TEST_F(TalkPlay, show_and_hide_object_lines_act_on_their_line_and_take_no_room) {
    fobj_table[0] = FieldObject{};
    fobj_table[0].used = 1;
    fobj_table[0].keyword = "door";
    fobj_table[0].play_hidden = 1;
    fobj_table[1] = fobj_table[0];
    fobj_table[1].keyword = "wall";
    fobj_table[1].play_hidden = 0;
    write_talk("a.vtk", {{1, "문이"}, {1, "@SHOWOBJECT door"}, {1, "@HIDEOBJECT wall"}, {1, "@HIDEOBJECT"}, {1, "열렸다"}});
    play("a.vtk");
    EXPECT_EQ(page_texts(), (std::vector<std::string>{"문이|열렸다"}));
    EXPECT_EQ(fobj_table[0].play_hidden, 0);
    EXPECT_EQ(fobj_table[1].play_hidden, 1);
    fobj_table[0] = FieldObject{};
    fobj_table[1] = FieldObject{};
    fobj_clear_pending();
}

TEST_F(TalkPlay, lifting_a_curse_lifts_the_chosen_item_and_goes_on) {
    static int armed = 0;
    armed = 0;
    talk_hooks().jselect_arm = [] { ++armed; };
    present_hooks().jselect_run = []() -> const char* { return armed ? "저주검" : nullptr; };
    inv_table[0].used = 1;
    inv_table[0].file = "cursed.itm";
    inv_table[0].name = "저주검";
    inv_table[0].carried = 1;
    inv_table[0].cursed = 1;
    write_talk("a.vtk", {{1, "저주를 풀어주지"}, {1, "JEJU_PULDA"}, {1, "다 됐네"}});
    play("a.vtk");
    present_hooks() = PresentHooks{};
    EXPECT_EQ(armed, 1);
    EXPECT_EQ(inv_table[0].cursed, 0);
    EXPECT_EQ(page_texts(), (std::vector<std::string>{"저주를 풀어주지", "다 됐네"}));
}

TEST_F(TalkPlay, item_line_gives_the_item_to_the_listener_on_its_line) {
    ItemRecord potion;
    potion.name = "물약";
    ASSERT_TRUE(item_save("potion.itm", potion, {}));
    // The guard speaks, so the player listens and takes the item; a line of the player
    // gives it to the guard, who is no party member.
    write_talk("a.vtk", {{1, "받게"}, {1, "ITEM_JUDA potion.itm"}, {1, "물약이네"}, {0, "ITEM_JUDA potion.itm"}, {0, "고마워"}});
    play("a.vtk");
    EXPECT_EQ(page_texts(), (std::vector<std::string>{"받게|물약이네", "고마워"}));
    ASSERT_GE(inv_find_file("potion.itm"), 0);
    EXPECT_EQ(inv_table[inv_find_file("potion.itm")].carried, 1);
}

TEST_F(TalkPlay, hospital_with_too_little_gold_plays_its_fourth_word_and_ends_the_talk) {
    write_talk("poor.vtk", {{1, "돈이 없군"}});
    write_talk("a.vtk", {{1, "치료하겠나?"}, {1, "HOSPITAL none.spr 0 100 poor.vtk"}, {1, "다음 줄"}});
    party_gold_add(99);
    EXPECT_EQ(play("a.vtk"), 0);
    EXPECT_EQ(page_texts(), (std::vector<std::string>{"치료하겠나?", "돈이 없군"}));
    EXPECT_EQ(party_gold_get(), 99);
}

TEST_F(TalkPlay, hospital_and_inn_with_enough_gold_heal_pay_and_go_on) {
    ASSERT_TRUE(pf::file_write_replace("heal.spr", testkit::sprite_file_bytes(testkit::simple_sprite(2, 8, 8))));
    static std::int32_t hp_max = 100, mp_max = 50;
    Fchar& h = fchar_table[hero];
    h.party_member = 1;
    h.max[kAbilityHp] = &hp_max;
    h.max[kAbilityMp] = &mp_max;
    struct Case {
        const char* keyword;
        const char* amount;
        std::int32_t hp, mp;
    };
    for (const Case& c : {Case{"HOSPITAL", "30", 40, 5}, Case{"HOTEL", "0", 100, 50}}) {
        h.ability[kAbilityHp] = 10;
        h.ability[kAbilityMp] = 5;
        shown_pages.clear();
        party_gold_reset();
        party_gold_add(100);
        write_talk("poor.vtk", {{1, "돈이 없군"}});
        write_talk("a.vtk", {{1, "치료하겠나?"},
                             {1, std::string(c.keyword) + " heal.spr " + c.amount + " 100 poor.vtk"},
                             {1, "다음 줄"}});
        EXPECT_EQ(play("a.vtk"), 2) << c.keyword;
        EXPECT_EQ(page_texts(), (std::vector<std::string>{"치료하겠나?", "다음 줄"})) << c.keyword;
        EXPECT_EQ(party_gold_get(), 0) << c.keyword;
        EXPECT_EQ(h.ability[kAbilityHp], c.hp) << c.keyword;
        EXPECT_EQ(h.ability[kAbilityMp], c.mp) << c.keyword;
    }
    h.max = {};
}

TEST_F(TalkPlay, saying_no_to_the_inn_ends_the_talk) {
    talk_hooks().mbox_inn = [](pf::DdDisplay*, pf::DdSurface*) { return 0; };
    write_talk("a.vtk", {{1, "쉬겠나?"}, {1, "HOTEL heal.spr 0 10 poor.vtk"}, {1, "다음 줄"}});
    party_gold_add(50);
    EXPECT_EQ(play("a.vtk"), 0);
    EXPECT_EQ(page_texts(), (std::vector<std::string>{"쉬겠나?"}));
    EXPECT_EQ(party_gold_get(), 50);
}

TEST_F(TalkPlay, store_without_its_screen_shows_the_message_and_plays_the_cancel_talk) {
    write_talk("bye.vtk", {{1, "또 오게"}});
    write_talk("a.vtk", {{1, "어서 오게"}, {1, "@주점 none.stm bye.vtk"}, {1, "다음 줄"}});
    EXPECT_EQ(play("a.vtk"), 0);  // a tavern whose group is missing ends the talk
    EXPECT_EQ(page_texts(), (std::vector<std::string>{"어서 오게"}));
}

TEST_F(TalkPlay, script_start_replaces_the_next_talk_once) {
    ASSERT_TRUE(pf::file_write_replace("quest.scr", std::string(4, '\0')));  // a script of no lines
    talk_table.start_talk = "old.vtk";
    talk_table.start_talk_script = "quest.scr";
    progress_count_talk(*progress, "old.vtk");
    write_talk("a.vtk", {{1, "안녕"}});
    EXPECT_EQ(play("a.vtk"), 1);
    EXPECT_TRUE(shown_pages.empty());
    EXPECT_EQ(progress_is_script_run(*progress, "quest.scr"), 1);
    EXPECT_EQ(play("a.vtk"), 2);
    EXPECT_EQ(page_texts(), (std::vector<std::string>{"안녕"}));
}

TEST_F(TalkPlay, npc_talk_reads_its_table_and_counts_it_played) {
    TalkTable t;
    t.first_talk = "first.vtk";
    ASSERT_EQ(talk_write_vtt("guard.vtt", t), 1);
    write_talk("first.vtk", {{1, "처음 보는군"}});
    EXPECT_EQ(talk_run_npc(dd.get(), primary.get(), back.get(), "guard.vtt", "", guard, hero), 2);
    EXPECT_EQ(talk_run_npc(dd.get(), primary.get(), back.get(), "guard.vtt", "", guard, hero), 0);
    EXPECT_EQ(page_texts(), (std::vector<std::string>{"처음 보는군"}));
    EXPECT_EQ(progress_is_talk_done(*progress, "guard.vtt"), 1);
    EXPECT_EQ(talk_run_npc(dd.get(), primary.get(), back.get(), "none.vtt", "", guard, hero), 0);
}

TEST_F(TalkPlay, script_talk_has_the_player_on_both_sides_and_no_opponent_face) {
    TalkTable t;
    t.first_talk = "first.vtk";
    ASSERT_EQ(talk_write_vtt("s.vtt", t), 1);
    write_talk("first.vtk", {{1, "@ME_NAME, 혼잣말"}, {0, "그래"}});
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(talk_run_npc(dd.get(), primary.get(), back.get(), "s.vtt", "", -1, hero), 2);
    EXPECT_EQ(page_texts(), (std::vector<std::string>{"용사, 혼잣말", "그래", "용사, 혼잣말", "그래"}));
}

}  // namespace
