// Character changes and clip swaps with character types read from packages made in code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/file.h"
#include "runtime/chartype.h"
#include "runtime/chr.h"
#include "runtime/clip.h"
#include "runtime/fchar.h"
#include "runtime/fchar_change.h"
#include "runtime/fchar_level.h"
#include "runtime/field.h"
#include "shell/app_state.h"
#include "tests/runtime/chp_fixture.h"
#include "tests/runtime/clip_fixture.h"
#include "tests/runtime/field_fixture.h"
#include "tests/testkit/ui.h"

namespace {

class ChangePackageTest : public rttest::FieldTest {
protected:
    void SetUp() override {
        rttest::FieldTest::SetUp();
        pf::file_set_project_folder(project().string());
        pf::file_set_current_folder(project().string());
        app_fill_start_folder();
        chartype_table_init();
        fchar_table_init();
        fchar_swap_list_clear();
        ASSERT_EQ(chr_write("link.chr", cliptest::clip(1, "", 20, 40)), 1);
        ASSERT_EQ(chr_write("walk.chr", cliptest::clip(2, "link.chr", 20, 40)), 1);
        ASSERT_EQ(chr_write("alt.chr", cliptest::clip(2, "link.chr", 20, 40)), 1);
        ASSERT_EQ(chr_write("stand.chr", cliptest::clip(2, "", 20, 40)), 1);
        std::vector<chptest::Keyword> walks;
        for (const char* k : WALK_KEYWORDS) walks.push_back({k, 0, 0, "walk.chr"});
        write_package("hero.chp", 1, walks);
        write_package("mage.chp", 1, walks);
        write_package("npc.chp", 0, {{"STAND", 0, 0, "stand.chr"}});
        std::vector<chptest::Keyword> alt = walks;
        alt[0].chr = "alt.chr";
        write_package("alt.chp", 1, alt);
    }
    void TearDown() override {
        fchar_swap_list_clear();
        fchar_table_init();
        chartype_clear_all();
        rttest::FieldTest::TearDown();
    }
    void write_package(const std::string& name, std::uint8_t kind, const std::vector<chptest::Keyword>& keywords) {
        chptest::Package p;
        p.kind = kind;
        p.keywords = keywords;
        p.start_level = 1;
        ASSERT_TRUE(pf::file_write_replace(name, chptest::bytes_of(p)));
    }
    int place(const char* package, int x, int y) {
        EXPECT_EQ(chartype_register(package, package), 1);
        chartype_selected = chartype_find(package);
        return fchar_place_selected(x, y);
    }
};

TEST_F(ChangePackageTest, a_member_changes_into_a_package_at_its_place) {
    const int hero = place("hero.chp", 200, 150);
    ASSERT_GE(hero, 0);
    fchar_table[hero].party_member = 1;
    fchar_table[hero].x = 230;
    fchar_change_character("hero.chp", "mage.chp");
    const int mage = fchar_find_by_name_exact("mage.chp");
    ASSERT_GE(mage, 0);
    EXPECT_EQ(fchar_table[mage].x, 230);
    EXPECT_EQ(fchar_table[mage].replaced, 0);
    EXPECT_EQ(fchar_table[hero].replaced, 1);
    ASSERT_EQ(fchar_active_count, 1);
    EXPECT_EQ(fchar_active_list[0], mage);
    EXPECT_EQ(field_get_player(), mage);
}

TEST_F(ChangePackageTest, a_character_outside_the_party_takes_no_party_kind) {
    const int npc = place("npc.chp", 200, 150);
    ASSERT_GE(npc, 0);
    const int before = fchar_count_used();
    fchar_change_character("npc.chp", "mage.chp");
    EXPECT_EQ(fchar_count_used(), before);
    EXPECT_EQ(fchar_table[npc].replaced, 0);
}

TEST_F(ChangePackageTest, swapped_clips_last_until_the_play_ends) {
    const int hero = place("hero.chp", 200, 150);
    ASSERT_GE(hero, 0);
    const int type = fchar_table[hero].type;
    const int own = chartype_table[type].keywords[0].clip;
    fchar_set_clip(hero, own);
    fchar_swap_clips("HERO.CHP", "alt.chp");
    const int swapped = chartype_table[type].keywords[0].clip;
    EXPECT_STREQ(clip_get_name(swapped), "alt");
    EXPECT_EQ(fchar_table[hero].clip, swapped);
    EXPECT_EQ(chartype_find("alt.chp"), -1);  // the copy is gone
    fchar_swap_list_restore();
    EXPECT_STREQ(clip_get_name(chartype_table[type].keywords[0].clip), "walk");
    testkit::answer_message(pf::IDOK);
    fchar_swap_clips("hero.chp", "missing.chp");  // its box, and nothing changes
    EXPECT_STREQ(clip_get_name(chartype_table[type].keywords[0].clip), "walk");
}

}  // namespace
