// The sample project's designer names a skill for one of the sample's weapon kinds and a
// spell through the skill and magic registries and saves; the skill picker filtered by the
// hero's job offers the skill, and the test play that follows finds both by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "battle/battle_hooks.h"
#include "battle/skill.h"
#include "battle/skill_weapons.h"
#include "platform/ctl.h"
#include "platform/restpl.h"
#include "platform/wnd.h"
#include "registry/magicreg_dlg.h"
#include "registry/mugi_dlg.h"
#include "registry/regdlg.h"
#include "registry/registry.h"
#include "registry/skillreg_dlg.h"
#include "runtime/artdata.h"
#include "runtime/chartype.h"
#include "runtime/clip.h"
#include "runtime/fchar.h"
#include "runtime/fchar_battle.h"
#include "runtime/field.h"
#include "runtime/game.h"
#include "runtime/jobreg.h"
#include "runtime/mabep.h"
#include "runtime/mad.h"
#include "runtime/sinreg.h"
#include "shell/app_hooks.h"
#include "tests/battle/battle_fixture.h"
#include "tests/testkit/sample_play.h"
#include "tests/testkit/ui.h"

namespace {

constexpr const char* kSkill = "회전베기";
constexpr const char* kSpell = "파이어";
constexpr const char* kSampleKind = "도(刀)";  // a weapon kind of the hero's job "전사"

struct PlayFound {
    int skill_index = -2;
    std::int32_t spell_cost = -2;
    int spell_attribute = -2;
} found;

class SkillMagicPlayTest : public testkit::SamplePlayTest {
protected:
    void SetUp() override {
        SamplePlayTest::SetUp();
        make_sample_with_resources();
        registry_settings() = RegistrySettings{};
        registry_install();
        battle_install_hooks();
        found = PlayFound{};
    }
    void TearDown() override {
        for (AppEditor e : {AppEditor::sinreg, AppEditor::maxval, AppEditor::baseitem, AppEditor::mugi, AppEditor::jobreg,
                            AppEditor::magicreg, AppEditor::msprite, AppEditor::skillreg, AppEditor::artspr,
                            AppEditor::gameenv, AppEditor::helpf, AppEditor::sndreg, AppEditor::sprreg})
            app_register_editor(e, {});
        app_hooks() = AppHooks{};
        battletest::reset_battle_skills();
        SamplePlayTest::TearDown();
    }
    // Runs the strip's entry of a registry; during acts on its dialog once it is up.
    static void with_registry(AppEditor editor, const char* caption, const std::function<void(pf::Hwnd)>& during) {
        bool seen = false;
        testkit::when_window(caption, [&](pf::Hwnd dlg) {
            seen = true;
            during(dlg);
            pf::send_message(dlg, pf::WM_CLOSE, 0, 0);
        });
        app_editor_ops(editor).open(pf::kNoWindow);
        EXPECT_TRUE(seen) << testkit::utf8(caption);
    }
    static void type(pf::Hwnd dlg, int id, const std::string& text) {
        EXPECT_TRUE(pf::act_type(pf::get_dlg_item(dlg, id), text)) << id;
    }
    static void click(pf::Hwnd dlg, int id) { EXPECT_TRUE(pf::act_click_id(dlg, id)) << id; }
};

void pick_sample_kind(pf::Hwnd picker) {
    const std::vector<std::string> kinds = regdlg_combo_items(picker, kMugiList);
    const auto at = std::find(kinds.begin(), kinds.end(), kSampleKind);
    ASSERT_NE(at, kinds.end());
    EXPECT_TRUE(pf::act_pick(pf::get_dlg_item(picker, kMugiList), static_cast<int>(at - kinds.begin())));
    EXPECT_TRUE(pf::act_click_id(picker, kMugiPickButton));
}

void look_up_in_play(int) {
    found.skill_index = skill_get_index(kSkill);
    found.spell_cost = mabep_get_cost(kSpell);
    found.spell_attribute = mabep_attr_of(kSpell);
    game_request_quit();
}

TEST_F(SkillMagicPlayTest, a_named_skill_and_spell_are_offered_to_the_hero_and_found_in_play) {
    const std::string code = registry_settings().skill_magic_code;
    std::vector<SkillDef> sample_skills;
    artdata_read(kArtdataFileName, &sample_skills);
    const int first_free = static_cast<int>(sample_skills.size());  // the new skill's index
    with_registry(AppEditor::skillreg, "기술등록", [&](pf::Hwnd dlg) {
        type(dlg, kSkillregCodeEdit, code);
        pf::act_scroll(pf::get_dlg_item(dlg, kSkillScrollBar), pf::SB_THUMBPOSITION, first_free);
        type(dlg, skillreg_name_id(0), kSkill);
        type(dlg, skillreg_ki_id(0), "15");
        testkit::when_window("무기종류등록", pick_sample_kind);
        click(dlg, skillreg_weapon_pick_id(0));
        EXPECT_EQ(pf::get_dlg_item_text(dlg, skillreg_weapon_id(0)), kSampleKind);
        testkit::answer_message(pf::IDOK);
        click(dlg, kSkillregSaveButton);
    });
    with_registry(AppEditor::magicreg, "마법등록", [&](pf::Hwnd dlg) {
        type(dlg, kMagicCodeEdit, code);
        EXPECT_TRUE(pf::act_pick(pf::get_dlg_item(dlg, kMagicAttrList), 3));
        type(dlg, magicreg_name_id(0), kSpell);
        pf::set_dlg_item_text(dlg, magicreg_mp_id(0), "");
        type(dlg, magicreg_mp_id(0), "12");
        testkit::answer_message(pf::IDOK);
        click(dlg, kMagicSaveButton);
    });

    ASSERT_EQ(mad_load("field1.mad"), 1);
    ASSERT_EQ(game_place_env_player(), 1);
    const int hero = field_get_player();
    ASSERT_GE(hero, 0);
    const std::string job = chartype_table[fchar_table[hero].type].job_name;
    EXPECT_EQ(job, "전사");
    skill_weapons_clear();
    jobreg_collect_weapons(job.c_str());
    testkit::when_window("기술선택", [](pf::Hwnd picker) {
        for (int k = 0; k < kSkillPickerRows; ++k)
            if (pf::get_dlg_item_text(picker, skillreg_pick_name_id(k)) == kSkill) {
                EXPECT_TRUE(pf::act_click_id(picker, skill_list_number_id(k)));
                return;
            }
        ADD_FAILURE() << "the picker does not offer the skill";
    });
    const char* picked = skillreg_pick_skill(pf::kNoWindow, 0);
    ASSERT_NE(picked, nullptr);
    EXPECT_STREQ(picked, kSkill);

    game_hooks().after_frame = look_up_in_play;
    ASSERT_EQ(game_run_test_play(window), 1);
    EXPECT_EQ(found.skill_index, first_free);
    EXPECT_EQ(found.spell_cost, 12);
    EXPECT_EQ(found.spell_attribute, 3);
    EXPECT_EQ(mabep_count(3), -1);  // freed at the play's end
}

}  // namespace
