// The sample project's designer cuts an item picture from the sample sheet, makes a
// one-use antidote and saves it, then puts it in a store group with the sample's potion;
// the store lists both and the party inventory takes the new item.
#include <gtest/gtest.h>

#include "assetedit/grpitem.h"
#include "assetedit/itemimg.h"
#include "platform/ctl.h"
#include "platform/dlg.h"
#include "registry/itemmk.h"
#include "runtime/inv.h"
#include "runtime/sinreg.h"
#include "runtime/store.h"
#include "tests/assetedit/editor_fixture.h"
#include "tests/runtime/sample_fixture.h"

namespace {

constexpr const char* kAntidote = "item\\antidote.itm";
constexpr const char* kPotion = "item\\potion.itm";

class ItemSampleTest : public assettest::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        rttest::make_sample_project(project());
    }
    void TearDown() override {
        inv_free_all();
        store_clear_entries();
        sinreg_clear();
        EditorTest::TearDown();
    }
};

TEST_F(ItemSampleTest, a_new_antidote_goes_into_a_store_group_with_the_potion_and_into_the_inventory) {
    run_editor("아이템 만들기", [] { itemimg_open(pf::kNoWindow); return 0; },
               [&](pf::Hwnd d) {
                   ASSERT_EQ(itemimg_set_picture("sample\\walker.bmp"), 1);
                   drag_left(itemimg_get_hwnd(), {0, 0}, {31, 47});
                   ASSERT_NE(itemimg_band()[0], MOTION_NO_RECT) << "nothing was cut";
                   EXPECT_TRUE(pf::act_type(pf::get_dlg_item(d, kItemmkName), "해독약"));
                   EXPECT_TRUE(pf::act_click_id(d, kItemmkClass + 3));
                   EXPECT_TRUE(pf::act_pick(pf::get_dlg_item(d, kItemmkEffectKind), kEffectAntidote));
                   testkit::answer_save(full(kAntidote));
                   EXPECT_TRUE(pf::act_click_id(d, kItemmkSave));
                   EXPECT_EQ(pf::get_dlg_item_text(d, kItemmkFileName), "antidote.itm");
               },
               [](pf::Hwnd d) { pf::act_click_id(d, kItemmkOk); });
    ItemRecord made;
    ASSERT_EQ(item_load(kAntidote, made), 1);
    EXPECT_EQ(made.item_class, kClassSpecial);
    EXPECT_EQ(made.effect_kind, kEffectAntidote);

    run_editor("그룹 아이템 만들기", [] { grpitem_open(); return 0; },
               [&](pf::Hwnd d) {
                   for (const char* item : {kAntidote, kPotion}) {
                       testkit::answer_open(full(item));
                       EXPECT_TRUE(pf::act_click_id(d, grpitem_pick_id(item == kAntidote ? 0 : 1)));
                   }
                   testkit::answer_save(full("shop.stm"));
                   EXPECT_TRUE(pf::act_click_id(d, kGrpitemSave));
               },
               [](pf::Hwnd d) { pf::act_click_id(d, kGrpitemOk); });

    ASSERT_EQ(store_read_item_group("shop.stm"), 1);
    ASSERT_EQ(store_catalogue_count(), 2);
    EXPECT_STREQ(store_catalogue_name(0), "해독약");
    EXPECT_STREQ(store_catalogue_name(1), "회복약");
    inv_free_all();
    EXPECT_EQ(inv_add_item("item\\antidote.itm"), 1);
    EXPECT_EQ(inv_count_by_name("해독약"), 1);
}

}  // namespace
