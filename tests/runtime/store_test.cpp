// The tavern and the store: catalogues read from item groups within their limit, list
// lines and the gold as shown, the screens reached through their hook (and their missing
// screen's message without it), buying and selling with the party gold, and the talk
// that follows.
#include "runtime/store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "media/surf.h"
#include "platform/ctl.h"
#include "platform/file.h"
#include "runtime/chartype.h"
#include "runtime/fchar.h"
#include "runtime/inv.h"
#include "runtime/item.h"
#include "runtime/talk_wait.h"
#include "runtime/party_gold.h"
#include "runtime/present.h"
#include "runtime/talk.h"
#include "shell/le_io.h"
#include "tests/runtime/talk_fixture.h"
#include "tests/testkit/testkit.h"
#include "tests/testkit/ui.h"

namespace {

std::vector<std::string> pages;

class StoreTest : public talktest::TalkFixture {
protected:
    void SetUp() override {
        TalkFixture::SetUp();
        hero = talktest::add_char("hero.chp", "용사");
        keeper = talktest::add_char("keeper.chp", "주인");
        pages.clear();
        talk_hooks().page_presented = [](const std::vector<std::string>& lines, int, int) {
            for (const std::string& l : lines) pages.push_back(l);
        };
    }
    static void write_item(const std::string& path, const std::string& name, std::int32_t price) {
        ItemRecord r;
        r.name = name;
        r.price = price;
        r.picture_w = r.picture_h = 0;
        ASSERT_TRUE(item_save(path.c_str(), r, {}));
    }
    static void write_group(const std::string& path, const std::vector<std::string>& items) {
        std::string b;
        le_put_i32(b, static_cast<std::int32_t>(items.size()));
        for (const std::string& i : items) le_put_str(b, i);
        ASSERT_TRUE(pf::file_write_replace(path, b));
    }
    static void write_talk(const std::string& path, const std::vector<std::string>& lines) {
        TalkFile f;
        for (const std::string& l : lines) f.lines.push_back({1, l, ""});
        ASSERT_EQ(talk_write_vtk(path.c_str(), f), 1);
    }
    int play(const char* path) { return talk_play(dd.get(), primary.get(), back.get(), path, keeper, hero); }
    int hero = -1, keeper = -1;
};

TEST(StoreGold, gold_of_more_than_six_characters_is_cut_to_three_and_dots) {
    const std::vector<std::pair<std::int32_t, std::string>> cases = {
        {0, "0"},           {999999, "999999"},        {1234567, "123..."},
        {2147483647, "214..."}, {-12345, "-12345"},    {-123456, "-12..."},
    };
    for (const auto& [gold, text] : cases) EXPECT_EQ(store_gold_text(gold), text) << gold;
}

TEST(StoreLines, a_line_names_its_item_by_the_text_before_its_first_separator) {
    EXPECT_EQ(store_line_name("약초 : 10G"), "약초");
    EXPECT_EQ(store_line_name("약초 : 10G : 3"), "약초");
    EXPECT_EQ(store_line_name("약초"), "약초");
    EXPECT_EQ(store_line_name(""), "");
}

TEST_F(StoreTest, item_group_lists_its_readable_items_with_their_prices) {
    write_item("herb.itm", "약초", 10);
    write_item("sword.itm", "장검", 250);
    write_group("shop.stm", {"HERB.ITM", "sword.itm"});
    store_clear_catalogue();
    ASSERT_EQ(store_read_item_group("shop.stm"), 1);
    EXPECT_EQ(store_catalogue_count(), 2);
    EXPECT_EQ(store_catalogue.entries[0].file, "herb.itm");
    EXPECT_EQ(store_list_lines(StoreScreen::buy), (std::vector<std::string>{"약초 : 10G", "장검 : 250G"}));
    EXPECT_EQ(store_item_price("장검 : 250G"), 250);
    EXPECT_STREQ(store_item_file("약초 : 10G"), "herb.itm");
    EXPECT_EQ(store_item_price("없는것 : 1G"), -1);
    EXPECT_NE(store_item_picture("약초 : 10G"), nullptr);
    EXPECT_EQ(store_item_picture("없는것"), nullptr);
}

TEST_F(StoreTest, item_that_cannot_be_read_is_not_offered) {
    write_item("herb.itm", "약초", 10);
    write_group("shop.stm", {"gone.itm", "herb.itm"});
    store_clear_catalogue();
    testkit::answer_message(pf::IDOK);  // the item reader's box for the missing file
    ASSERT_EQ(store_read_item_group("shop.stm"), 1);
    EXPECT_EQ(store_catalogue_name(0), nullptr);
    EXPECT_STREQ(store_catalogue_name(1), "약초");
    EXPECT_EQ(store_list_lines(StoreScreen::tavern), (std::vector<std::string>{"약초 : 10G"}));
}

TEST_F(StoreTest, refuses_item_groups_of_more_than_200_entries_or_damaged) {
    write_item("herb.itm", "약초", 10);
    write_group("full.stm", std::vector<std::string>(200, "herb.itm"));
    write_group("over.stm", std::vector<std::string>(201, "herb.itm"));
    std::string cut;
    le_put_i32(cut, 2);
    le_put_str(cut, "herb.itm");
    ASSERT_TRUE(pf::file_write_replace("cut.stm", cut));
    store_clear_catalogue();
    EXPECT_EQ(store_read_item_group("full.stm"), 1);
    EXPECT_EQ(store_catalogue_count(), 200);
    for (const char* bad : {"over.stm", "cut.stm", "none.stm"}) {
        EXPECT_EQ(store_read_item_group(bad), 0) << bad;
        EXPECT_EQ(store_catalogue_count(), 0) << bad;
    }
}

TEST_F(StoreTest, chosen_line_with_too_little_gold_flashes_and_buys_nothing) {
    write_item("sword.itm", "장검", 250);
    write_group("shop.stm", {"sword.itm"});
    store_clear_catalogue();
    ASSERT_EQ(store_read_item_group("shop.stm"), 1);
    party_gold_add(249);
    EXPECT_EQ(store_choose_line(StoreScreen::buy, "장검 : 250G", 1000), 0);
    EXPECT_EQ(store_flash_text(), "돈이 모자랍니다.");
    EXPECT_EQ(party_gold_get(), 249);
    EXPECT_EQ(store_choose_line(StoreScreen::buy, "없는것 : 1G", 1000), 0);
}

TEST_F(StoreTest, tavern_without_its_screen_shows_the_message_and_ends_the_talk) {
    write_item("ale.itm", "맥주", 5);
    write_group("pub.stm", {"ale.itm"});
    write_talk("bye.vtk", {"또 오게"});
    write_talk("a.vtk", {"어서 오게", "@주점 pub.stm bye.vtk", "다음 줄"});
    testkit::answer_message(pf::IDOK);
    EXPECT_EQ(play("a.vtk"), 0);
    EXPECT_EQ(testkit::boxes().back().text, kStoreMissingScreen);
    EXPECT_EQ(pages, (std::vector<std::string>{"어서 오게"}));
}

TEST_F(StoreTest, store_plays_its_follow_up_talks_by_what_happened) {
    write_item("herb.itm", "약초", 10);
    write_group("shop.stm", {"herb.itm"});
    write_talk("cancel.vtk", {"다음에 또"});
    write_talk("sold.vtk", {"고맙네"});
    write_talk("kept.vtk", {"안 파는군"});
    write_talk("a.vtk", {"무엇을 하겠나", "@상점 shop.stm cancel.vtk sold.vtk kept.vtk", "다음 줄"});
    struct Case {
        int choice;
        int screen_runs;  // 1: the screen hook runs (and does nothing)
        std::vector<std::string> pages;
        bool message;
    };
    const std::vector<Case> cases = {
        {3, 1, {"무엇을 하겠나", "다음에 또"}, false},  // cancel
        {1, 1, {"무엇을 하겠나", "다음에 또"}, false},  // left the buy screen without buying
        {1, 0, {"무엇을 하겠나", "다음에 또"}, true},   // no buy screen
        {2, 1, {"무엇을 하겠나", "안 파는군"}, false},  // left the sell screen without selling
        {2, 0, {"무엇을 하겠나", "안 파는군"}, true},   // no sell screen
    };
    static int choice = 0, runs = 0;
    for (const Case& c : cases) {
        pages.clear();
        choice = c.choice;
        runs = c.screen_runs;
        store_hooks().mbox_store = [](pf::DdDisplay*, pf::DdSurface*) { return choice; };
        store_hooks().run_screen = [](StoreScreen) { return runs; };
        const std::size_t boxes = testkit::boxes().size();
        if (c.message) testkit::answer_message(pf::IDOK);
        EXPECT_EQ(play("a.vtk"), 0) << c.choice;
        EXPECT_EQ(pages, c.pages) << c.choice;
        EXPECT_EQ(testkit::boxes().size(), boxes + (c.message ? 1 : 0)) << c.choice;
    }
}

TEST_F(StoreTest, screens_get_their_kind_and_a_darkened_backdrop) {
    write_item("herb.itm", "약초", 10);
    write_group("shop.stm", {"herb.itm"});
    static std::vector<StoreScreen> opened;
    static std::vector<std::string> listed;
    static int had_background = 0;
    opened.clear();
    listed.clear();
    store_hooks().run_screen = [](StoreScreen s) {
        opened.push_back(s);
        for (const std::string& l : store_list_lines(s)) listed.push_back(l);
        had_background += store_background() != nullptr;
        return 1;
    };
    talk_split_keyword_line("@주점 shop.stm");
    EXPECT_EQ(store_run_tavern(dd.get(), primary.get(), back.get(), keeper, hero), 0);
    EXPECT_EQ(opened, (std::vector<StoreScreen>{StoreScreen::tavern}));
    EXPECT_EQ(listed, (std::vector<std::string>{"약초 : 10G"}));
    EXPECT_EQ(had_background, 1);
    EXPECT_EQ(store_background(), nullptr);  // gone with the store
    EXPECT_EQ(store_catalogue_count(), 0);
}

TEST_F(StoreTest, buying_with_exactly_the_price_leaves_no_gold) {
    write_item("sword.itm", "장검", 250);
    write_group("shop.stm", {"sword.itm"});
    store_clear_catalogue();
    ASSERT_EQ(store_read_item_group("shop.stm"), 1);
    party_gold_add(250);
    EXPECT_EQ(store_choose_line(StoreScreen::buy, "장검 : 250G", 1000), 1);
    EXPECT_EQ(party_gold_get(), 0);
    EXPECT_EQ(store_flash_text(), "구입");
    EXPECT_EQ(store_bought(), 1);
    EXPECT_EQ(inv_count_by_name("장검"), 1);
    EXPECT_EQ(store_choose_line(StoreScreen::buy, "장검 : 250G", 1000), 0);  // nothing left to pay with
    EXPECT_EQ(inv_count_by_name("장검"), 1);
}

TEST_F(StoreTest, item_of_price_zero_is_not_sold) {
    write_item("free.itm", "공짜", 0);
    write_group("shop.stm", {"free.itm"});
    store_clear_catalogue();
    ASSERT_EQ(store_read_item_group("shop.stm"), 1);
    party_gold_add(10);
    EXPECT_EQ(store_choose_line(StoreScreen::buy, "공짜 : 0G", 1000), 0);
    EXPECT_EQ(inv_count_by_name("공짜"), -1);
    EXPECT_EQ(party_gold_get(), 10);
}

TEST_F(StoreTest, selling_pays_40_percent_and_refuses_cursed_items) {
    write_item("sword.itm", "장검", 250);
    ItemRecord cursed;
    cursed.name = "저주검";
    cursed.price = 100;
    cursed.cursed = 1;
    ASSERT_TRUE(item_save("cursed.itm", cursed, {}));
    ASSERT_GT(inv_add_item("sword.itm"), 0);
    ASSERT_GT(inv_add_item("sword.itm"), 0);
    ASSERT_GT(inv_add_item("cursed.itm"), 0);
    store_clear_catalogue();
    store_catalogue_from_inventory();
    EXPECT_EQ(store_list_lines(StoreScreen::sell),
              (std::vector<std::string>{"장검 : 250G : 2", "저주검 : 100G : 1"}));
    EXPECT_EQ(store_list_marks(), (std::vector<int>{0, 1}));
    EXPECT_EQ(store_choose_line(StoreScreen::sell, "장검 : 250G : 2", 1000), 1);
    EXPECT_EQ(party_gold_get(), 100);
    EXPECT_EQ(store_sold(), 1);
    EXPECT_EQ(store_choose_line(StoreScreen::sell, "저주검 : 100G : 1", 1000), 0);
    EXPECT_EQ(store_flash_text(), "판매 불가!");
    EXPECT_EQ(party_gold_get(), 100);
    EXPECT_EQ(store_choose_line(StoreScreen::sell, "장검 : 250G : 1", 1000), 1);
    EXPECT_EQ(party_gold_get(), 200);
    store_catalogue_from_inventory();
    EXPECT_EQ(store_list_lines(StoreScreen::sell), (std::vector<std::string>{"저주검 : 100G : 1"}));
}

TEST_F(StoreTest, buying_in_the_store_goes_on_with_the_talk_and_selling_plays_the_sold_talk) {
    write_item("herb.itm", "약초", 10);
    write_group("shop.stm", {"herb.itm"});
    write_talk("cancel.vtk", {"다음에 또"});
    write_talk("sold.vtk", {"고맙네"});
    write_talk("kept.vtk", {"안 파는군"});
    write_talk("a.vtk", {"무엇을 하겠나", "@상점 shop.stm cancel.vtk sold.vtk kept.vtk", "다음 줄"});
    static int choice = 1;
    store_hooks().mbox_store = [](pf::DdDisplay*, pf::DdSurface*) { return choice; };
    store_hooks().run_screen = [](StoreScreen s) {
        const std::vector<std::string> lines = store_list_lines(s);
        if (!lines.empty()) store_choose_line(s, lines[0].c_str(), 0);
        return 1;
    };
    party_gold_add(10);
    choice = 1;
    EXPECT_EQ(play("a.vtk"), 2);
    EXPECT_EQ(pages, (std::vector<std::string>{"무엇을 하겠나", "다음 줄"}));
    EXPECT_EQ(party_gold_get(), 0);
    pages.clear();
    choice = 2;
    EXPECT_EQ(play("a.vtk"), 0);
    EXPECT_EQ(pages, (std::vector<std::string>{"무엇을 하겠나", "고맙네"}));
    EXPECT_EQ(party_gold_get(), 4);  // 40 % of 10
    EXPECT_EQ(inv_count_kinds(), 0);
}

TEST_F(StoreTest, sell_list_keeps_the_first_200_carried_kinds) {
    for (int i = 0; i < 201; ++i) {
        const std::string file = "i" + std::to_string(i) + ".itm";
        write_item(file, "물건" + std::to_string(i), 1);
        ASSERT_GT(inv_add_item(file.c_str()), 0);
    }
    store_clear_catalogue();
    store_catalogue_from_inventory();
    EXPECT_EQ(store_catalogue_count(), kStoreEntries);
}

}  // namespace
