// The store screens: buying with the button and with a double click until the gold runs
// short, selling with the list rebuilt and cursed lines refused, and the store without
// its screen file.
#include "gameui/gstore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameui/gameui_hooks.h"
#include "runtime/item.h"
#include "shell/le_io.h"
#include "tests/gameui/gameui_fixture.h"
#include "tests/runtime/talk_fixture.h"
#include "tests/testkit/ui.h"

namespace {

using uitest::at;

std::vector<std::string> pages;

class StoreScreenTest : public talktest::TalkFixture {
protected:
    void SetUp() override {
        TalkFixture::SetUp();
        widget_module_reset();
        hero = talktest::add_char("hero.chp", "용사");
        keeper = talktest::add_char("keeper.chp", "주인");
        write_item("herb.itm", "약초", 10, 0);
        write_item("sword.itm", "장검", 15, 0);
        write_item("ring.itm", "저주반지", 5, 1);
        std::string group;
        le_put_i32(group, 2);
        le_put_str(group, "herb.itm");
        le_put_str(group, "sword.itm");
        ASSERT_TRUE(pf::file_write_replace("shop.stm", group));
    }
    void TearDown() override {
        gstore_close();
        widget_module_reset();
        TalkFixture::TearDown();
    }
    static void write_item(const char* path, const char* name, std::int32_t price, std::int32_t cursed) {
        ItemRecord r;
        r.name = name;
        r.price = price;
        r.cursed = cursed;
        ASSERT_TRUE(item_save(path, r, {}));
    }
    // The screen file of that store screen: a 200 x 130 background, the list at (10, 10),
    // the picture frame at (130, 10), the deal button at (10, 100), exit at (60, 100).
    void write_screen(StoreScreen screen) {
        const char* deal = screen == StoreScreen::sell ? kGstoreSell : screen == StoreScreen::buy ? kGstoreBuy : kGstoreTavernBuy;
        std::vector<uitest::PlacedWidget> w;
        w.push_back(uitest::list(dd.get(), kGstoreList, "list.wgt", {10, 10}));
        auto pic = std::make_unique<PictureWidget>();
        pic->widget_set_image_surface(0, uitest::solid(dd.get(), 60, 60, 0x2222));
        pic->widget_set_name(kGstorePicture);
        w.push_back({std::move(pic), "pic.wgt", {130, 10}});
        w.push_back(uitest::button(dd.get(), deal, "deal.wgt", {10, 100}, 40, 16, 0x07E0));
        w.push_back(uitest::button(dd.get(), kGstoreExit, "exit.wgt", {60, 100}, 40, 16, 0xF800));
        ASSERT_TRUE(uitest::write_screen(dd.get(), kStoreScreenFolder, gstore_screen_file(screen), std::move(w), 200, 130));
    }
    // One frame with a mouse record at (x, y) of the centred screen ((220, 175) on the frame).
    int frame(StoreScreen s, int x, int y, int code) {
        return gstore_frame(s, back.get(), at(220 + x, 175 + y, code), 1000);
    }
    void click(StoreScreen s, int x, int y) {
        frame(s, x, y, 1);
        frame(s, x, y, 2);
    }
    Widget* list() { return gstore_screen()->gscreen_find_widget(kGstoreList); }
    int hero = -1, keeper = -1;
};

TEST_F(StoreScreenTest, buy_button_buys_the_selected_line_until_the_gold_runs_short) {
    write_screen(StoreScreen::buy);
    store_clear_catalogue();
    ASSERT_EQ(store_read_item_group("shop.stm"), 1);
    ASSERT_EQ(gstore_open(StoreScreen::buy), 1);
    EXPECT_EQ(list()->string_count, 2);
    EXPECT_EQ(list()->selection, 0);
    EXPECT_STREQ(list()->widget_get_string(0), "약초 : 10G");
    party_gold_add(20);
    frame(StoreScreen::buy, 0, 0, 0);  // lays the widgets out
    click(StoreScreen::buy, 15, 105);
    click(StoreScreen::buy, 15, 105);
    EXPECT_EQ(inv_count_by_name("약초"), 2);
    EXPECT_EQ(party_gold_get(), 0);  // exactly the price in gold still buys
    click(StoreScreen::buy, 15, 105);
    EXPECT_EQ(inv_count_by_name("약초"), 2);
    EXPECT_EQ(store_flash_text(), "돈이 모자랍니다.");
    EXPECT_EQ(frame(StoreScreen::buy, 65, 105, 1), 0);
    EXPECT_EQ(frame(StoreScreen::buy, 65, 105, 2), 1);  // the exit button
    // The selected line's picture stands centred on the picture frame: (220 + 160, 175 + 40) - 36.
    EXPECT_NE(uitest::pixel(back.get(), 380 - 36, 215 - 36), 0x2222);
}

TEST_F(StoreScreenTest, double_click_buys_the_line_that_its_first_click_selected) {
    write_screen(StoreScreen::buy);
    store_clear_catalogue();
    ASSERT_EQ(store_read_item_group("shop.stm"), 1);
    ASSERT_EQ(gstore_open(StoreScreen::buy), 1);
    party_gold_add(100);
    frame(StoreScreen::buy, 0, 0, 0);
    click(StoreScreen::buy, 30, 30);  // a single click on line 1 only selects it
    EXPECT_EQ(list()->selection, 1);
    EXPECT_EQ(inv_count_by_name("장검"), -1);  // none carried
    frame(StoreScreen::buy, 30, 30, 1);
    frame(StoreScreen::buy, 30, 30, 2);
    frame(StoreScreen::buy, 30, 30, 3);  // queues a press at the pointer
    EXPECT_EQ(inv_count_by_name("장검"), -1);  // none carried
    frame(StoreScreen::buy, 30, 30, 1);  // that press
    EXPECT_EQ(inv_count_by_name("장검"), 1);
    EXPECT_EQ(party_gold_get(), 85);
}

TEST_F(StoreScreenTest, selling_rebuilds_the_list_and_cursed_lines_are_refused) {
    write_screen(StoreScreen::sell);
    ASSERT_GT(inv_add_item("herb.itm"), 0);
    ASSERT_GT(inv_add_item("ring.itm"), 0);
    store_clear_catalogue();
    store_catalogue_from_inventory();
    ASSERT_EQ(gstore_open(StoreScreen::sell), 1);
    ASSERT_EQ(list()->string_count, 2);
    EXPECT_STREQ(list()->widget_get_string(0), "약초 : 10G : 1");
    EXPECT_EQ(list()->marks[0], 0);
    EXPECT_EQ(list()->marks[1], 1);
    EXPECT_EQ(list()->mark_colour, kGstoreUnsellableColour);
    frame(StoreScreen::sell, 0, 0, 0);
    click(StoreScreen::sell, 15, 105);
    EXPECT_EQ(inv_count_by_name("약초"), -1);  // none carried
    EXPECT_EQ(store_sold(), 1);
    ASSERT_EQ(list()->string_count, 1);
    EXPECT_EQ(list()->selection, 0);  // the same number: now the ring
    click(StoreScreen::sell, 15, 105);
    EXPECT_EQ(store_flash_text(), "판매 불가!");
    EXPECT_EQ(inv_count_by_name("저주반지"), 1);
}

TEST_F(StoreScreenTest, store_without_its_screen_shows_one_message_and_plays_its_word_2) {
    gameui_install_hooks();
    store_hooks().mbox_store = nullptr;  // the question's default: buy
    talk_hooks().page_presented = [](const std::vector<std::string>& lines, int, int) {
        for (const std::string& l : lines) pages.push_back(l);
    };
    pages.clear();
    TalkFile bye;
    bye.lines.push_back({1, "잘 가게.", ""});
    ASSERT_EQ(talk_write_vtk("bye.vtk", bye), 1);
    TalkFile t;
    t.lines.push_back({1, "@상점 shop.stm bye.vtk", ""});
    ASSERT_EQ(talk_write_vtk("store.vtk", t), 1);
    testkit::answer_message(pf::IDOK);
    talk_play(dd.get(), primary.get(), back.get(), "store.vtk", keeper, hero);
    ASSERT_EQ(testkit::boxes().size(), 1u);
    EXPECT_EQ(testkit::boxes()[0].text, kStoreMissingScreen);
    EXPECT_EQ(pages, std::vector<std::string>{"잘 가게."});
}

}  // namespace
