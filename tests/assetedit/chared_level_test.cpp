// The level gains, magic file, skill sprite and base skill sprite pages, and the save
// command's attribute checks.
#include <gtest/gtest.h>

#include "assetedit/chared.h"
#include "assetedit/chared_save.h"
#include "assetedit/charspr.h"
#include "assetedit/cja.h"
#include "assetedit/ckw.h"
#include "assetedit/cma.h"
#include "assetedit/mat.h"
#include "assetedit/sif.h"
#include "assetedit/gin.h"
#include "assetedit/inj.h"
#include "assetedit/lhv.h"
#include "assetedit/min.h"
#include "battle/skill.h"
#include "battle/skill_weapons.h"
#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/file.h"
#include "runtime/artdata.h"
#include "runtime/chp.h"
#include "runtime/jobreg.h"
#include "runtime/mabep.h"
#include "tests/assetedit/chared_fixture.h"
#include "tests/runtime/regfile_fixture.h"

namespace {

using regtest::i32;
using regtest::str;

class LevelPageTest : public chartest::CharPageTest {
protected:
    void TearDown() override {
        jobreg_hooks() = JobregHooks{};
        skill_free();
        mabep_free();
        CharPageTest::TearDown();
    }
    // mabep.mab with the names per attribute.
    static void magics(std::initializer_list<std::pair<int, const char*>> spells) {
        MagicBook book;
        for (const auto& [a, name] : spells) {
            book.spells[static_cast<std::size_t>(a)][static_cast<std::size_t>(book.count[static_cast<std::size_t>(a)])].name = name;
            ++book.count[static_cast<std::size_t>(a)];
        }
        ASSERT_TRUE(mabep_save_file(book));
    }
};

TEST_F(LevelPageTest, base_names_keep_at_most_ten_and_drop_skills_the_job_cannot_use) {
    BaseNames names;
    names[2] = "불꽃";
    names[7] = "화염";
    const std::string bytes = cma_file_bytes(names);
    EXPECT_EQ(bytes, i32(2) + str("불꽃") + str("화염"));
    BaseNames back;
    ASSERT_EQ(cma_parse(bytes, &back), 1);
    EXPECT_EQ(back[1], "화염");
    for (const std::string& bad : {i32(11), i32(-1), i32(1) + str(std::string(100, 'n')), i32(2) + str("a")})
        EXPECT_EQ(cma_parse(bad, &back), 0);
    std::vector<SkillDef> rows(2, artdata_zero_row());
    rows[0].name = "베기";
    rows[0].weapon = "칼";
    rows[1].name = "활쏘기";
    rows[1].weapon = "활";
    ASSERT_TRUE(artdata_write(kArtdataFileName, rows));
    ASSERT_TRUE(jobreg_save_file({JobDef{"전사", kArmourNone, {"칼"}}}));
    jobreg_hooks().skill_weapons_add = skill_weapons_add;  // as the battle's install fills it
    BaseNames skills;
    skills[0] = "활쏘기";
    skills[1] = "베기";
    pf::file_write_replace("CETEM00\\hero.cgi", cma_file_bytes(skills));
    with_hero(6, [&](pf::Hwnd d) {
        with_window("캐릭터 기술기본장착", [&] { click(d, kCharedBaseSkills); }, [&](pf::Hwnd p) {
            EXPECT_EQ(text(p, 1865), "");
            EXPECT_EQ(text(p, 1865 + 3), "베기");
        });
    }, "전사");
    EXPECT_EQ(get("CETEM00\\hero.cgi"), i32(1) + str("베기"));
}

TEST_F(LevelPageTest, each_per_character_file_reads_back_to_the_same_bytes) {
    CharProfile profile{"용사", 17, 0, "엘프", kCharMonster, 1, 3, "전사"};
    CharProfile p2;
    pf::file_write_replace("CETEM00\\x.inj", inj_file_bytes(profile));
    ASSERT_EQ(inj_read_file("x", &p2), 1);
    EXPECT_EQ(inj_file_bytes(p2), inj_file_bytes(profile));
    CharStatTable stats;
    stats.start_level = 4;
    stats.values[98][9] = 7;
    CharStatTable s2;
    std::int32_t columns = 0;
    ASSERT_EQ(sif_parse(sif_file_bytes(stats, 10), &s2, &columns), 1);
    EXPECT_EQ(sif_file_bytes(s2, columns), sif_file_bytes(stats, 10));
    CharKeywordTable keywords;
    keywords[0] = {"WALK", 200, 0, "a.chr"};
    keywords[1] = {"", 30, 31, ""};
    CharKeywordTable k2;
    ASSERT_EQ(ckw_parse(ckw_file_bytes(keywords), &k2), 1);
    EXPECT_EQ(ckw_file_bytes(k2), ckw_file_bytes(keywords));
    CharMagicFile magic{2, {"a.spr", "", "c.spr"}};
    CharMagicFile m2;
    ASSERT_EQ(min_parse(min_file_bytes(magic), &m2), 1);
    EXPECT_EQ(min_file_bytes(m2), min_file_bytes(magic));
    BaseNames base;
    base[0] = "불꽃";
    BaseNames b2;
    ASSERT_EQ(cma_parse(cma_file_bytes(base), &b2), 1);
    EXPECT_EQ(cma_file_bytes(b2), cma_file_bytes(base));
    CharEquipment items;
    items[7] = "item\\boots.itm";
    CharEquipment i2;
    ASSERT_EQ(cja_parse(cja_file_bytes(items), &i2), 1);
    EXPECT_EQ(cja_file_bytes(i2), cja_file_bytes(items));
    std::array<std::string, kCgsPoses> poses;
    poses[8] = "sleep.spr";
    std::array<std::string, kCgsPoses> p3;
    ASSERT_EQ(cgs_parse(cgs_file_bytes(poses), &p3), 1);
    EXPECT_EQ(cgs_file_bytes(p3), cgs_file_bytes(poses));
    MotionMatchTable matches = mat_default_rows();
    matches[2].clip = "t.chr";
    MotionMatchTable t2;
    ASSERT_EQ(mat_parse(mat_file_bytes(matches), &t2), 1);
    EXPECT_EQ(mat_file_bytes(t2), mat_file_bytes(matches));
}

TEST_F(LevelPageTest, a_lhv_always_holds_99_pairs) {
    LevelGains g;
    g.magic[4] = "불꽃";
    const std::string bytes = lhv_file_bytes(g);
    std::string expected = i32(99);
    for (int r = 0; r < 99; ++r) expected += str(r == 4 ? "불꽃" : "") + str("");
    EXPECT_EQ(bytes, expected);
    LevelGains back;
    ASSERT_EQ(lhv_parse(bytes, &back), 1);
    EXPECT_EQ(back, g);
    for (const std::string& bad : {i32(100), i32(-1), i32(2) + str("a"), i32(1) + str(std::string(100, 'm')) + str("")}) {
        back.magic[0] = "kept?";
        EXPECT_EQ(lhv_parse(bad, &back), 0);
        EXPECT_EQ(back, LevelGains{});
    }
}

TEST_F(LevelPageTest, saving_checks_the_magic_file_and_the_level_magic_attributes) {
    magics({{2, "물방울"}, {4, "회오리"}});
    struct Case {
        int attribute;
        std::string min, lhv;
        const char* message;  // null: the save box opens
        std::string cma = "";
    };
    LevelGains level3;
    level3.magic[2] = "회오리";
    const Case cases[] = {
        {6, i32(0) + i32(3), lhv_file_bytes(level3), nullptr},
        {2, i32(0) + i32(3), "", "캐릭터의 속성과 마법스프라이트 속성이 다릅니다."},
        {2, i32(0) + i32(2), lhv_file_bytes(level3),
         "레벨마법중 \"회오리\"은(는) 캐릭터의 마법속성과 다릅니다.\n레벨마법을 다시 입력하세요!"},
        {4, i32(0) + i32(4), lhv_file_bytes(level3), nullptr},
        {2, i32(0) + i32(2), "", "기본마법중 \"회오리\"은(는) 캐릭터의 마법속성과 다릅니다.\n기본마법을 다시 입력하세요!",
         i32(2) + str("물방울") + str("회오리")},
    };
    for (const Case& c : cases) {
        pf::file_write_replace("CETEM00\\hero.min", c.min);
        if (c.cma.empty()) pf::file_delete("CETEM00\\hero.cma");
        else pf::file_write_replace("CETEM00\\hero.cma", c.cma);
        if (c.lhv.empty()) pf::file_delete("CETEM00\\hero.lhv");
        else pf::file_write_replace("CETEM00\\hero.lhv", c.lhv);
        with_hero(c.attribute, [&](pf::Hwnd d) {
            if (c.message) testkit::answer_message(pf::IDOK);
            else testkit::answer_file_cancel(true);
            const std::size_t before = testkit::boxes().size();
            click(d, kCharedSave);
            if (c.message) {
                ASSERT_EQ(testkit::boxes().size(), before + 1);
                EXPECT_EQ(last_box_text(), c.message);
            } else {
                EXPECT_EQ(last_box_text().find("다릅니다"), std::string::npos);
            }
        });
    }
}

TEST_F(LevelPageTest, the_magic_page_asks_about_another_attribute_and_writes_the_registry_count) {
    magics({{3, "불꽃"}, {3, "화염"}, {3, "폭발"}});
    const std::string old = i32(2) + i32(1) + str("a.spr") + str("b.spr");
    pf::file_write_replace("CETEM00\\hero.min", old);
    with_hero(3, [&](pf::Hwnd d) {
        testkit::answer_message(pf::IDNO);
        click(d, kCharedMagicSprites);
        EXPECT_NE(last_box_text().find("불(火)"), std::string::npos);
        EXPECT_EQ(get("CETEM00\\hero.min"), old);  // No: nothing written
        testkit::answer_message(pf::IDYES);
        with_window("캐릭터 마법화일 등록", [&] { click(d, kCharedMagicSprites); }, [&](pf::Hwnd p) {
            EXPECT_EQ(text(p, 1865 + 3 * 2), "폭발");
            EXPECT_EQ(text(p, 1897 + 3 * 1), "b.spr");
        });
    });
    EXPECT_EQ(get("CETEM00\\hero.min"), i32(3) + i32(3) + str("a.spr") + str("b.spr") + str(""));
    with_hero(6, [&](pf::Hwnd d) {
        testkit::answer_message(pf::IDOK);
        click(d, kCharedMagicSprites);
        EXPECT_EQ(last_box_text(), "이캐릭터는 무속성이므로 마법을 등록할수없읍니다");
    });
}

TEST_F(LevelPageTest, a_gin_of_12_read_with_15_skills_writes_15) {
    std::vector<SkillDef> rows;
    for (int i = 0; i < 15; ++i) {
        SkillDef s = artdata_zero_row();
        s.name = "기술" + std::to_string(i);
        rows.push_back(s);
    }
    ASSERT_TRUE(artdata_write(kArtdataFileName, rows));
    ASSERT_TRUE(jobreg_save_file({JobDef{"전사", kArmourNone, {"칼"}}}));
    std::vector<std::string> twelve(12);
    twelve[11] = "last.spr";
    pf::file_write_replace("CETEM00\\hero.gin", gin_file_bytes(twelve));
    with_hero(6, [&](pf::Hwnd d) {
        testkit::answer_message(pf::IDOK);
        click(d, kCharedSkillSprites);  // no job
        EXPECT_EQ(last_box_text(), "무직은 기술 스프라이트를 등록할수 없읍니다.");
        pf::set_window_text(pf::get_dlg_item(d, kCharedNameField), "hero");
    }, "");
    with_hero(6, [&](pf::Hwnd d) {
        with_window("캐릭터 기술 스프라이트화일 등록", [&] { click(d, kCharedSkillSprites); }, [&](pf::Hwnd p) {
            pf::act_scroll(pf::get_dlg_item(p, 1896), pf::SB_LINEDOWN, 0);
            pf::act_scroll(pf::get_dlg_item(p, 1896), pf::SB_LINEDOWN, 0);
            EXPECT_EQ(text(p, 1897 + 3 * 10 - 3), "last.spr");  // entry 11 on row 9
        });
    }, "전사");
    std::vector<std::string> back(100);
    const std::string bytes = get("CETEM00\\hero.gin");
    std::vector<std::string> fifteen(15);
    fifteen[11] = "last.spr";
    EXPECT_EQ(bytes, gin_file_bytes(fifteen));
    EXPECT_EQ(gin_parse(i32(-4), 3, &back), 0);
    EXPECT_EQ(gin_parse(bytes, 101, &back), 0);
}

TEST_F(LevelPageTest, the_pose_page_writes_nine_paths_only_on_save) {
    std::array<std::string, kCgsPoses> poses;
    poses[4] = "dead.spr";
    pf::file_write_replace("CETEM00\\hero.cgs", cgs_file_bytes(poses));
    with_hero(6, [&](pf::Hwnd d) {
        with_window("캐릭터 기본기술 스프라이트화일 등록", [&] { click(d, kCharedBaseSkillSprites); }, [&](pf::Hwnd p) {
            EXPECT_EQ(text(p, 1865 + 3 * 4), "죽은자세");
            EXPECT_EQ(text(p, 1897 + 3 * 4), "dead.spr");
            click(p, 1899 + 3 * 4);
            click(p, kCgsCancel);
        });
        EXPECT_EQ(get("CETEM00\\hero.cgs"), cgs_file_bytes(poses));
        with_window("캐릭터 기본기술 스프라이트화일 등록", [&] { click(d, kCharedBaseSkillSprites); }, [&](pf::Hwnd p) {
            click(p, 1899 + 3 * 4);
            click(p, kCgsSave);
        });
    });
    EXPECT_EQ(get("CETEM00\\hero.cgs"), i32(9) + std::string(9 * 4, '\0'));
}

TEST_F(LevelPageTest, the_pose_page_refuses_a_sprite_path_the_package_cannot_hold) {
    const std::string fits = path_of_length(199, "spr"), too_long = path_of_length(200, "spr");
    for (const std::string& f : {fits, too_long})
        pf::file_write_replace(f, testkit::sprite_file_bytes(testkit::simple_sprite(1, 8, 8)));
    with_hero(6, [&](pf::Hwnd d) {
        with_window("캐릭터 기본기술 스프라이트화일 등록", [&] { click(d, kCharedBaseSkillSprites); }, [&](pf::Hwnd p) {
            testkit::answer_open(chosen(fits));
            click(p, charspr_sprite_pick_id(3));
            EXPECT_EQ(text(p, charspr_sprite_id(3)), fits);
            const std::size_t beeps = pf::beep_log().size();
            testkit::answer_open(chosen(too_long));
            click(p, charspr_sprite_pick_id(3));
            EXPECT_EQ(pf::beep_log().size(), beeps + 1);
            EXPECT_EQ(text(p, charspr_sprite_id(3)), fits);
            click(p, kCgsSave);
        });
    });
    EXPECT_EQ(chp_write(pf::kNoWindow, "hero", "hero.chp", 0), ChpWrite::written);
}

// A path longer than the page stores is refused whole: a cut one would name another file.
TEST_F(LevelPageTest, the_skill_sprite_page_refuses_a_path_longer_than_it_stores) {
    SkillDef skill = artdata_zero_row();
    skill.name = "베기";
    ASSERT_TRUE(artdata_write(kArtdataFileName, {skill}));
    ASSERT_TRUE(jobreg_save_file({JobDef{"전사", kArmourNone, {"칼"}}}));
    const std::string fits = path_of_length(99, "spr"), too_long = path_of_length(100, "spr");
    for (const std::string& f : {fits, too_long})
        pf::file_write_replace(f, testkit::sprite_file_bytes(testkit::simple_sprite(1, 8, 8)));
    with_hero(6, [&](pf::Hwnd d) {
        with_window("캐릭터 기술 스프라이트화일 등록", [&] { click(d, kCharedSkillSprites); }, [&](pf::Hwnd p) {
            testkit::answer_open(chosen(fits));
            click(p, charspr_sprite_pick_id(0));
            EXPECT_EQ(text(p, charspr_sprite_id(0)), fits);
            const std::size_t beeps = pf::beep_log().size();
            testkit::answer_open(chosen(too_long));
            click(p, charspr_sprite_pick_id(0));
            EXPECT_EQ(pf::beep_log().size(), beeps + 1);
            EXPECT_EQ(text(p, charspr_sprite_id(0)), fits);
        });
    }, "전사");
    std::vector<std::string> one(1);
    one[0] = fits;
    EXPECT_EQ(get("CETEM00\\hero.gin"), gin_file_bytes(one));
}

// A sub-file an older page let through stops the save, and the message names it.
TEST_F(LevelPageTest, a_package_save_that_fails_names_the_sub_file_at_fault) {
    std::array<std::string, kCgsPoses> poses;
    poses[1] = std::string(250, 'p');
    pf::file_write_replace("CETEM00\\hero.cgs", cgs_file_bytes(poses));
    with_hero(6, [&](pf::Hwnd d) {
        testkit::answer_save(full("hero.chp"));
        testkit::answer_message(pf::IDOK);
        click(d, kCharedSave);
        EXPECT_EQ(last_box_text(), "캐릭터 화일이 잘못되어 통합화일을 만들수 없읍니다.\nCETEM00\\hero.cgs");
    });
    EXPECT_FALSE(pf::file_exists("hero.chp"));
}

}  // namespace
