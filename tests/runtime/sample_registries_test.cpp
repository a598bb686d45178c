// The sample project's registry files, made by the sample maker, load with the runtime's
// loaders as test play will load them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "runtime/baseitem.h"
#include "runtime/jobreg.h"
#include "runtime/maxval.h"
#include "runtime/mugi.h"
#include "runtime/sinreg.h"
#include "tests/runtime/regfile_fixture.h"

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
    // Every job's weapon kinds are weapon kinds of the list.
    for (int j = 0; j < jobreg_count(); ++j)
        for (const std::string& kind : jobreg_get(j)->weaponKind) EXPECT_GE(get_mugi_no(kind.c_str()), 0) << j;
}

}  // namespace

#endif
