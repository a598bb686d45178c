// The skill registry, the skill picker and the skill effect sprite dialog.
#include "registry/skillreg_dlg.h"

#include <gtest/gtest.h>

#include "platform/file.h"

#include <cstring>
#include <filesystem>

#include "battle/skill_weapons.h"
#include "registry/artspr_dlg.h"
#include "runtime/artdata.h"
#include "tests/registry/registry_fixture.h"

namespace {

constexpr const char* kCaption = "기술등록";
constexpr const char* kPickerCaption = "기술선택";
constexpr const char* kSpriteCaption = "기술 사용시 효과 스프라이트 등록";
constexpr const char* kCode = "quenbarTOLVE";

// What the registry's pickers give in a test: the next name, or null for none.
const char* next_ability = nullptr;
const char* next_kind = nullptr;

// One artdata record of the older 632-byte layout: name, Ki cost 3, AP cost none.
std::string old_record(const std::string& name) {
    std::string r(632, '\0');
    std::memcpy(r.data(), name.data(), name.size());
    r[100] = 3;
    r[620] = 1;  // one target
    r[624] = 1;  // the enemy side
    return r;
}

class SkillregDlgTest : public regtest::RegistryTest {
protected:
    void SetUp() override {
        RegistryTest::SetUp();
        next_ability = next_kind = nullptr;
        skill_sprite_table() = SkillSprites{};
        skill_weapons_clear();
    }
    void TearDown() override {
        skill_sprite_table() = SkillSprites{};
        skill_weapons_clear();
        RegistryTest::TearDown();
    }
    static void open_registry() {
        skillreg_open(pf::kNoWindow, 0, [](pf::Hwnd) {}, [] { return next_ability; }, [](pf::Hwnd) {},
                      [] { return next_kind; });
    }
    void with_registry(const std::function<void(pf::Hwnd)>& during) { with_dialog(kCaption, open_registry, during); }
    void with_sprites(const std::function<void(pf::Hwnd)>& during) {
        with_dialog(kSpriteCaption, [] { artspr_open(0); }, during);
    }
    static void unlock(pf::Hwnd dlg) { type(dlg, kSkillregCodeEdit, kCode); }
    static void scroll(pf::Hwnd dlg, int code, int thumb = 0) { pf::act_scroll(item(dlg, kSkillScrollBar), code, thumb); }
    static bool checked(pf::Hwnd dlg, int r, SkillTargetBox box) {
        return pf::send_message(item(dlg, skillreg_target_id(r, box)), pf::BM_GETCHECK, 0, 0) == pf::BST_CHECKED;
    }
    static SkillDef named(const std::string& name, const std::string& weapon = "") {
        SkillDef s;
        s.name = name;
        s.weapon = weapon;
        return s;
    }
    static std::vector<SkillDef> read_skills() {
        std::vector<SkillDef> rows;
        EXPECT_EQ(artdata_read(kArtdataFileName, &rows), RegRead::ok);
        return rows;
    }
    static void save(pf::Hwnd dlg, int button = kSkillregSaveButton) {
        testkit::answer_message(pf::IDOK);
        click(dlg, button);
    }
};

TEST_F(SkillregDlgTest, a_save_that_cannot_be_written_says_so_and_keeps_the_file) {
    ASSERT_TRUE(artdata_write(kArtdataFileName, {named("베기")}));
    const std::string before = pf::file_read_all(kArtdataFileName).value_or("");
    ASSERT_TRUE(pf::file_set_attributes(kArtdataFileName, pf::kFileAttrReadOnly));
    with_registry([](pf::Hwnd dlg) { save(dlg); });
    EXPECT_EQ(testkit::boxes().back().caption, "Save Failed.");
    EXPECT_EQ(testkit::boxes().back().text, "...");
    EXPECT_EQ(pf::file_read_all(kArtdataFileName).value_or(""), before);
}

TEST_F(SkillregDlgTest, opens_locked_and_the_last_letter_of_the_code_unlocks_naming_and_disables_the_code) {
    ASSERT_TRUE(artdata_write(kArtdataFileName, {named("베기"), named("찌르기")}));
    with_registry([](pf::Hwnd dlg) {
        EXPECT_EQ(skillreg_get_hwnd(), dlg);
        EXPECT_EQ(text(dlg, kSkillregCountText), "현재 등록된 기술 수 : 2/100");
        EXPECT_EQ(text(dlg, skillreg_name_id(1)), "찌르기");
        EXPECT_EQ(text(dlg, skillreg_number_id(2)), "3");
        for (int r = 0; r < kSkillregRows; ++r) {
            EXPECT_FALSE(enabled(dlg, skillreg_name_id(r)));
            EXPECT_FALSE(enabled(dlg, skillreg_remove_id(r)));
        }
        const std::string code = kCode;
        type(dlg, kSkillregCodeEdit, code.substr(0, code.size() - 1));
        EXPECT_FALSE(enabled(dlg, skillreg_name_id(0)));
        EXPECT_TRUE(pf::act_type(item(dlg, kSkillregCodeEdit), code.substr(code.size() - 1)));
        for (int r = 0; r < kSkillregRows; ++r) {
            EXPECT_TRUE(enabled(dlg, skillreg_name_id(r)));
            EXPECT_TRUE(enabled(dlg, skillreg_remove_id(r)));
        }
        EXPECT_FALSE(enabled(dlg, kSkillregCodeEdit));
        type(dlg, skillreg_name_id(2), "막기");
        EXPECT_EQ(text(dlg, kSkillregCountText), "현재 등록된 기술 수 : 3/100");
        open_registry();  // a second copy is refused while it is open
    });
    EXPECT_EQ(skillreg_get_hwnd(), pf::kNoWindow);
    EXPECT_EQ(read_skills().size(), 2u);  // closing saves nothing
}

TEST_F(SkillregDlgTest, the_code_is_a_setting) {
    registry_settings().skill_magic_code = "other";
    with_registry([](pf::Hwnd dlg) {
        unlock(dlg);
        EXPECT_FALSE(enabled(dlg, skillreg_name_id(0)));
        type(dlg, kSkillregCodeEdit, "other");
        EXPECT_TRUE(enabled(dlg, skillreg_name_id(0)));
    });
}

TEST_F(SkillregDlgTest, rows_0_and_2_named_save_as_count_2_and_the_free_rows_turn_to_all_zero) {
    with_registry([&](pf::Hwnd dlg) {
        unlock(dlg);
        type(dlg, skillreg_name_id(0), "베기");
        type(dlg, skillreg_name_id(2), "찌르기");
        type(dlg, skillreg_ap_id(2), "-12");
        EXPECT_FALSE(pf::act_type(item(dlg, skillreg_ki_id(2)), "-5"));  // digits only
        EXPECT_FALSE(pf::act_type(item(dlg, skillreg_amount_id(2, 1)), "x7"));
        type(dlg, skillreg_ki_id(2), "5");
        type(dlg, skillreg_amount_id(2, 1), "7");
        save(dlg);
        EXPECT_EQ(text(dlg, skillreg_name_id(1)), "찌르기");  // shown packed
        EXPECT_EQ(text(dlg, skillreg_name_id(2)), "");
        EXPECT_TRUE(checked(dlg, 2, SkillTargetBox::whole));  // a zero row: the whole own side
        EXPECT_EQ(text(dlg, skillreg_target_id(2, SkillTargetBox::enemy)), "아군");
    });
    EXPECT_EQ(testkit::boxes().back().caption, "저장");
    EXPECT_EQ(testkit::boxes().back().text, "기술 saved!");
    const std::vector<SkillDef> rows = read_skills();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].name, "찌르기");
    EXPECT_EQ(rows[1].apCost, -12);
    EXPECT_EQ(rows[1].kiCost, 5);
    EXPECT_EQ(rows[1].amount[1], 7);
}

TEST_F(SkillregDlgTest, an_older_file_loads_with_ap_cost_0_and_saves_in_the_new_layout) {
    put(kArtdataFileName, std::string("\x3E\x59\x02\x00", 4) + old_record("a") + old_record("b"));
    with_registry([&](pf::Hwnd dlg) {
        EXPECT_EQ(text(dlg, skillreg_ap_id(1)), "0");
        EXPECT_EQ(text(dlg, skillreg_ki_id(1)), "3");
        save(dlg);
    });
    const std::string bytes = get(kArtdataFileName);
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x3F\x59\x02\x00", 4));
    EXPECT_EQ(bytes.size(), 4u + 2 * 636);
}

TEST_F(SkillregDlgTest, a_failed_save_says_save_failed) {
    ASSERT_TRUE(pf::file_create_folder(kArtdataFileName));
    with_registry([&](pf::Hwnd dlg) { save(dlg); });
    EXPECT_EQ(testkit::boxes().back().caption, "Save Failed.");
}

TEST_F(SkillregDlgTest, target_boxes_buttons_and_pickers_change_the_row) {
    ASSERT_TRUE(artdata_write(kArtdataFileName, {named("s")}));
    with_registry([&](pf::Hwnd dlg) {
        EXPECT_TRUE(checked(dlg, 0, SkillTargetBox::enemy));
        EXPECT_TRUE(checked(dlg, 0, SkillTargetBox::one));
        click(dlg, skillreg_target_id(0, SkillTargetBox::enemy));
        EXPECT_EQ(text(dlg, skillreg_target_id(0, SkillTargetBox::enemy)), "아군");
        click(dlg, skillreg_target_id(0, SkillTargetBox::whole));
        EXPECT_TRUE(checked(dlg, 0, SkillTargetBox::whole));
        EXPECT_FALSE(checked(dlg, 0, SkillTargetBox::one));
        click(dlg, skillreg_target_id(0, SkillTargetBox::everyone));
        for (SkillTargetBox b : {SkillTargetBox::enemy, SkillTargetBox::one, SkillTargetBox::whole}) {
            EXPECT_FALSE(enabled(dlg, skillreg_target_id(0, b)));
            EXPECT_FALSE(checked(dlg, 0, b));
        }
        click(dlg, skillreg_target_id(0, SkillTargetBox::everyone));  // the three come back as they were
        EXPECT_TRUE(enabled(dlg, skillreg_target_id(0, SkillTargetBox::one)));
        EXPECT_TRUE(checked(dlg, 0, SkillTargetBox::whole));
        EXPECT_FALSE(checked(dlg, 0, SkillTargetBox::enemy));

        next_ability = "체력";
        click(dlg, skillreg_ability_pick_id(0, 3));
        next_ability = nullptr;  // nothing picked: the name stays
        click(dlg, skillreg_ability_pick_id(0, 3));
        EXPECT_EQ(text(dlg, skillreg_ability_id(0, 3)), "체력");
        next_kind = "검(劍)";
        click(dlg, skillreg_weapon_pick_id(0));
        type(dlg, skillreg_amount_id(0, 0), "9");
        next_ability = "힘";
        click(dlg, skillreg_ability_pick_id(0, 0));
        click(dlg, skillreg_ability_clear_id(0, 0));
        EXPECT_EQ(text(dlg, skillreg_amount_id(0, 0)), "0");
        EXPECT_EQ(text(dlg, skillreg_ability_id(0, 0)), "");
        save(dlg);
    });
    const SkillDef s = read_skills().at(0);
    EXPECT_EQ(s.enemy, 0);
    EXPECT_EQ(s.oneTarget, 0);
    EXPECT_EQ(s.allTargets, 0);
    EXPECT_EQ(s.weapon, "검(劍)");
    EXPECT_EQ(s.abilityName, (std::array<std::string, 4>{"", "", "", "체력"}));
}

TEST_F(SkillregDlgTest, scrolling_moves_the_rows_within_0_to_97) {
    std::vector<SkillDef> rows;
    for (int i = 0; i < 100; ++i) rows.push_back(named("k" + std::to_string(i)));
    ASSERT_TRUE(artdata_write(kArtdataFileName, rows));
    struct Step {
        int code, thumb, position;
    };
    const Step steps[] = {{pf::SB_LINEUP, 0, 0},     {pf::SB_LINEDOWN, 0, 1},     {pf::SB_PAGEDOWN, 0, 4},
                          {pf::SB_THUMBTRACK, 50, 50}, {pf::SB_PAGEUP, 0, 47},     {pf::SB_BOTTOM, 0, 97},
                          {pf::SB_LINEDOWN, 0, 97},  {pf::SB_ENDSCROLL, 0, 97},   {pf::SB_TOP, 0, 0},
                          {pf::SB_THUMBPOSITION, 120, 97}};
    with_registry([&](pf::Hwnd dlg) {
        for (const Step& s : steps) {
            scroll(dlg, s.code, s.thumb);
            EXPECT_EQ(pf::get_scroll_pos(item(dlg, kSkillScrollBar), pf::SB_CTL), s.position) << s.code;
            EXPECT_EQ(text(dlg, skillreg_name_id(0)), "k" + std::to_string(s.position)) << s.code;
        }
        EXPECT_EQ(text(dlg, skillreg_number_id(2)), "100");
        unlock(dlg);
        click(dlg, skillreg_remove_id(2));  // the row is free
        EXPECT_EQ(text(dlg, kSkillregCountText), "현재 등록된 기술 수 : 99/100");
    });
}

// ---- the skill picker --------------------------------------------------------------------------

TEST_F(SkillregDlgTest, the_picker_offers_the_skills_of_the_weapon_filter_only) {
    ASSERT_TRUE(artdata_write(kArtdataFileName, {named("베기", "검(劍)"), named("찌르기", "창(槍)"), named("맨손"),
                                                 named("큰베기", "검(劍)"), named("Slash", "sword")}));
    struct Case {
        std::vector<const char*> weapons;
        std::vector<std::string> offered;
    };
    const Case cases[] = {
        {{"검(劍)"}, {"베기", "큰베기"}},
        {{"창(槍)", "검(劍)"}, {"베기", "찌르기", "큰베기"}},
        {{"Sword"}, {}},  // equal with case only
        {{}, {}},         // an empty filter offers nothing
    };
    for (const Case& c : cases) {
        skill_weapons_clear();
        for (const char* w : c.weapons) skill_weapons_add(w);
        std::vector<std::string> offered;
        testkit::when_window(kPickerCaption, [&](pf::Hwnd picker) {
            for (int k = 0; k < kSkillPickerRows; ++k)
                if (!text(picker, skillreg_pick_name_id(k)).empty()) offered.push_back(text(picker, skillreg_pick_name_id(k)));
            click(picker, kSkillPickerOkButton);
        });
        EXPECT_EQ(skillreg_pick_skill(pf::kNoWindow, 0), nullptr);
        EXPECT_EQ(offered, c.offered) << c.weapons.size();
    }
    skill_weapons_clear();
    skill_weapons_add("검(劍)");
    testkit::when_window(kPickerCaption, [](pf::Hwnd picker) { click(picker, skill_list_number_id(1)); });
    EXPECT_STREQ(skillreg_pick_skill(pf::kNoWindow, 0), "큰베기");
    testkit::when_window(kPickerCaption, [](pf::Hwnd picker) {
        pf::act_scroll(item(picker, kSkillScrollBar), pf::SB_BOTTOM, 0);
        EXPECT_EQ(text(picker, skill_list_number_id(9)), "100");
        click(picker, skill_list_number_id(9));  // an empty row gives an empty name
    });
    EXPECT_STREQ(skillreg_pick_skill(pf::kNoWindow, 0), "");
}

// ---- the skill effect sprite dialog -----------------------------------------------------------

TEST_F(SkillregDlgTest, sprites_are_saved_for_the_count_artdata_had_and_the_basic_attack_last) {
    pf::file_create_folder("spr");
    put("spr\\cut.spr", "SPR1.00");
    put("spr\\hit.spr", "SPR1.00");
    const auto spr = [this](const char* name) { return (project() / "spr" / name).string(); };
    with_sprites([&](pf::Hwnd dlg) {  // without artdata: one row
        EXPECT_EQ(artspr_get_hwnd(), dlg);
        EXPECT_FALSE(enabled(dlg, artspr_choose_id(0)));
        EXPECT_FALSE(enabled(dlg, kArtsprBasicClear));
        testkit::answer_open(spr("hit.spr"));
        click(dlg, kArtsprBasicChoose);
        EXPECT_EQ(text(dlg, kArtsprBasicPath), "spr\\hit.spr");
        EXPECT_TRUE(enabled(dlg, kArtsprBasicClear));
        save(dlg, kArtsprSaveButton);
    });
    SkillSprites one;
    one.basic = "spr\\hit.spr";
    EXPECT_EQ(get(kArtsprFileName), artspr_bytes(one, 1));

    ASSERT_TRUE(artdata_write(kArtdataFileName, {named("a"), named("b"), named("c")}));
    with_sprites([&](pf::Hwnd dlg) {
        EXPECT_EQ(text(dlg, artspr_name_id(1)), "b");
        EXPECT_EQ(text(dlg, kArtsprBasicPath), "spr\\hit.spr");
        testkit::answer_open(spr("cut.spr"));
        click(dlg, artspr_choose_id(1));
        EXPECT_TRUE(enabled(dlg, artspr_clear_id(1)));
        EXPECT_FALSE(enabled(dlg, artspr_choose_id(3)));
        testkit::answer_file_cancel();
        click(dlg, artspr_choose_id(1));
        EXPECT_EQ(text(dlg, artspr_path_id(1)), "spr\\cut.spr");
        save(dlg, kArtsprSaveButton);
        click(dlg, kArtsprBasicClear);
    });
    EXPECT_EQ(shown(), (std::vector<std::string>{"저장완료", "저장완료"}));
    const std::string bytes = get(kArtsprFileName);
    ASSERT_EQ(bytes.size(), 4u + 4 * 100);
    EXPECT_EQ(bytes.substr(2, 2), std::string("\x03\x00", 2));
    EXPECT_EQ(bytes.substr(4 + 100, 11), "spr\\cut.spr");
    EXPECT_EQ(bytes.substr(4 + 300, 11), "spr\\hit.spr");  // the basic attack last
    EXPECT_EQ(skill_sprite_table().basic, "");  // the table keeps what the dialog left
    EXPECT_EQ(skill_sprite_table().skill[1], "spr\\cut.spr");
}

TEST_F(SkillregDlgTest, a_sprite_save_that_fails_says_so) {
    ASSERT_TRUE(pf::file_create_folder(kArtsprFileName));
    with_sprites([&](pf::Hwnd dlg) { save(dlg, kArtsprSaveButton); });
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_NE(shown()[0], "저장완료");
}

}  // namespace
