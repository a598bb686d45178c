// The sample project's registry files, made by the sample maker, load with the runtime's
// loaders as test play will load them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "media/surf.h"
#include "runtime/baseitem.h"
#include "runtime/item.h"
#include "runtime/jobreg.h"
#include "runtime/maxval.h"
#include "runtime/mugi.h"
#include "runtime/sinreg.h"
#include "tests/runtime/regfile_fixture.h"
#include "tests/testkit/ui.h"

#ifdef QV_MAKE_SAMPLE_PROGRAM

namespace {

class SampleRegistriesTest : public regtest::RegFileTest {
protected:
    void TearDown() override {
        sinreg_clear();
        jobreg_free();
        mugi_free();
        maxval_load();
        RegFileTest::TearDown();
    }
};

TEST_F(SampleRegistriesTest, the_sample_project_registries_load_for_test_play) {
    const std::string command = std::string("\"") + QV_MAKE_SAMPLE_PROGRAM + "\" \"" + project().string() + "\" >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(sinreg_load(), RegRead::ok);
    EXPECT_EQ(sinreg_find("체력"), 0);
    EXPECT_EQ(sinreg_find("경험치"), 6);
    EXPECT_EQ(sinreg_find("GOLD"), 7);
    EXPECT_EQ(maxval_load(), RegRead::ok);
    EXPECT_EQ(maxval_get_stat(), 9999);
    EXPECT_EQ(mugi_load(), RegRead::ok);
    EXPECT_EQ(get_mugi_no("특(特)"), 6);
    EXPECT_EQ(jobreg_load(), RegRead::ok);
    EXPECT_EQ(jobreg_allows_weapon("전사", "검(劍)"), 1);
    EXPECT_EQ(jobreg_allows_armour("궁수", kWeightHeavy), 0);
    std::vector<std::string> items;
    EXPECT_EQ(baseitem_read_file(&items), RegRead::ok);
    EXPECT_EQ(items, (std::vector<std::string>{"item\\helmet.itm", "item\\greatsword.itm", "item\\cursedshield.itm",
                                               "item\\holywater.itm"}));
    // Every job's weapon kinds are weapon kinds of the list.
    for (int j = 0; j < jobreg_count(); ++j)
        for (const std::string& kind : jobreg_get(j)->weaponKind) EXPECT_GE(get_mugi_no(kind.c_str()), 0) << j;
}

TEST_F(SampleRegistriesTest, the_sample_items_are_written_as_the_item_editor_writes_them_and_preview) {
    const std::string command = std::string("\"") + QV_MAKE_SAMPLE_PROGRAM + "\" \"" + project().string() + "\" >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const pf::DisplayRef dd = surf_create_dd(pf::kNoWindow);
    for (const char* file : {"item\\potion.itm", "item\\sword.itm", "item\\cap.itm", "item\\helmet.itm",
                             "item\\greatsword.itm", "item\\cursedshield.itm", "item\\holywater.itm"}) {
        SCOPED_TRACE(file);
        ItemRecord item;
        ASSERT_TRUE(item_load(file, item));
        EXPECT_EQ(item.fixed_value, -1);
        EXPECT_EQ(item.picture_w, ITEM_PICTURE_SIZE);
        EXPECT_EQ(item.picture_h, ITEM_PICTURE_SIZE);
        char name[100] = {}, desc[200] = {}, kind[100] = {};
        const pf::SurfaceRef preview = item_load_preview(dd.get(), file, name, desc, kind);
        ASSERT_TRUE(preview);
        EXPECT_EQ(preview->width(), ITEM_PICTURE_SIZE);
    }
    EXPECT_TRUE(testkit::boxes().empty());  // no "item dxbuf = NULL"
}

}  // namespace

#endif
