// Character types read from packages made in code: every section, the walk-clip rule,
// registration with replacement and a full table, refused packages, deletion.
#include <gtest/gtest.h>

#include <string>

#include "platform/ctl.h"
#include "platform/headless/responder.h"
#include "runtime/chartype.h"
#include "runtime/chp.h"
#include "runtime/clip.h"
#include "runtime/fchar.h"
#include "runtime/field.h"
#include "runtime/jobreg.h"
#include "tests/runtime/chp_fixture.h"
#include "tests/runtime/clip_fixture.h"
#include "tests/testkit/ui.h"

namespace {

int used_clips() {
    int n = 0;
    for (const AnimClip& c : clip_table) n += c.used;
    return n;
}

int binds = 0;
int repaints = 0;

class CharTypes : public cliptest::ProjectTest {
protected:
    void SetUp() override {
        ProjectTest::SetUp();
        chartype_table_init();
        fchar_table_init();
        chartype_hooks() = ChartypeHooks{};
        chartype_hooks().fchar_bind_type_names = [] { ++binds; };
        field_hooks_reset();
        field_hooks().repaint = [] { ++repaints; };
        binds = repaints = 0;
        clip("walk.chr", "");
        clip("step.chr", "");
        clip("linked.chr", "step.chr");
    }
    void TearDown() override {
        chartype_clear_all();
        jobreg_free();
        HostTest::TearDown();
    }
    void clip(const std::string& name, const std::string& link) {
        ASSERT_EQ(chr_write(name.c_str(), cliptest::clip(2, link)), 1);
    }
    void package(const std::string& name, const chptest::Package& p) {
        std::FILE* f = std::fopen((project() / name).c_str(), "wb");
        ASSERT_TRUE(f);
        const std::string b = chptest::bytes_of(p);
        std::fwrite(b.data(), 1, b.size(), f);
        std::fclose(f);
    }
    const CharType& type(int i) { return chartype_table[static_cast<std::size_t>(i)]; }
};

chptest::Package full_package() {
    chptest::Package p;
    p.job = "검사";
    p.kind = kCharKindPlayer;
    p.keywords = {{"UP-WALK", 200, 0, "walk.chr"}, {"ATTACK", 30, 29, "linked.chr"}, {"BROKEN", 0, 0, "none.chr"}};
    p.matches = {{0, "step.chr"}, {2, "walk.chr"}, {1, "linked.chr"}};
    p.faces = {{"웃음", "face\\smile.16i"}, {"", ""}};
    p.magic_sprites = {"m0.spr", "m1.spr"};
    p.skill_sprites = {"s0.spr", "", "s2.spr"};
    p.base_magic = {"파이어"};
    p.base_skills = {"베기", "찌르기"};
    p.gains = {{"", ""}, {"아이스", "난무"}};
    p.equipment[0] = "Items\\Sword.ITM";
    p.equipment[17] = "items\\potion.itm";
    p.poses = {"pose0.spr", "", "pose2.spr"};
    return p;
}

TEST_F(CharTypes, a_package_loads_with_every_section) {
    ASSERT_TRUE(jobreg_save_file({JobDef{"전사", 0, {}}, JobDef{"검사", 1, {"검"}}}));
    ASSERT_EQ(jobreg_load(), RegRead::ok);
    package("hero.chp", full_package());
    ASSERT_EQ(chartype_register("hero.chp", "chars\\hero.chp"), 1);
    const int i = chartype_find("chars\\hero.chp");
    ASSERT_EQ(i, 0);
    EXPECT_EQ(chartype_selected, 0);
    const CharType& t = type(i);
    EXPECT_EQ(t.person_name, "홍길동");
    EXPECT_EQ(t.package_name, "chars\\hero.chp");
    EXPECT_EQ(t.sex, 1);
    EXPECT_EQ(t.kind, kCharKindPlayer);
    EXPECT_EQ(t.run_kind, kCharKindPlayer);
    EXPECT_EQ(t.element, 2);
    EXPECT_EQ(t.job_name, "검사");
    EXPECT_EQ(t.job_index, 1);
    EXPECT_EQ(t.start_level, 3);
    EXPECT_EQ(t.start_level_copy, 3);
    EXPECT_EQ(t.abilities[98][2], chptest::ability(98, 2));
    EXPECT_EQ(t.abilities[5][3], 0);

    ASSERT_EQ(t.keywords.size(), 3u);
    EXPECT_EQ(t.keywords[1].keyword, "ATTACK");
    EXPECT_EQ(t.keywords[1].key, 30);
    EXPECT_EQ(t.keywords[1].control_key, 29);
    EXPECT_STREQ(clip_get_name(t.keywords[0].clip), "walk");
    EXPECT_GE(clip_get_link(t.keywords[1].clip), 0);
    EXPECT_EQ(t.keywords[2].clip, -1);  // its clip file is missing
    EXPECT_EQ(chartype_find_keyword_clip(i, "ATTACK"), t.keywords[1].clip);
    EXPECT_EQ(chartype_has_keyword("UP-WALK"), 1);
    EXPECT_EQ(chartype_has_keyword("up-walk"), 0);
    EXPECT_EQ(clip_find_in_type(i, "linked"), t.keywords[1].clip);
    EXPECT_EQ(clip_find_in_type(i, "Linked"), -1);

    // The box is the union of the keyword clips' frames (4 x 20, centred).
    EXPECT_EQ(t.box_x, -2);
    EXPECT_EQ(t.box_y, -10);
    EXPECT_EQ(t.box_w, 4);
    EXPECT_EQ(t.box_h, 20);

    ASSERT_EQ(t.motion_matches.size(), 3u);
    EXPECT_STREQ(clip_get_name(t.base_clip), "step");
    EXPECT_STREQ(clip_get_name(t.timeout_clip), "walk");

    ASSERT_EQ(t.talk_faces.size(), 2u);
    EXPECT_EQ(t.talk_faces[0].key, "웃음");
    EXPECT_EQ(t.talk_faces[0].picture, "face\\smile.16i");
    EXPECT_TRUE(t.talk_faces[1].picture.empty());
    EXPECT_EQ(t.face_picture, "sprite\\face.spr");
    EXPECT_EQ(t.magic[1].sprite, "m1.spr");
    EXPECT_TRUE(t.magic[2].sprite.empty());
    EXPECT_EQ(t.skills[2].sprite, "s2.spr");
    EXPECT_EQ(t.base_magic[0], "파이어");
    EXPECT_EQ(t.base_skills[1], "찌르기");
    EXPECT_EQ(t.gain_magic[1], "아이스");
    EXPECT_EQ(t.gain_skills[1], "난무");
    EXPECT_EQ(t.equipment[0], "items\\sword.itm");
    EXPECT_EQ(t.equipment[17], "items\\potion.itm");
    EXPECT_EQ(t.poses[2], "pose2.spr");

    char name[8] = {};
    EXPECT_EQ(chp_read_person_name("hero.chp", name, sizeof name), 1);
    EXPECT_STREQ(name, "홍길동");
    EXPECT_EQ(chp_read_person_name("none.chp", name, sizeof name), 0);
}

TEST_F(CharTypes, packages_ending_early_keep_what_was_read) {
    chptest::Package p = full_package();
    p.end_after_matches = true;
    package("e.chp", p);
    p.end_after_matches = false;
    p.sections = 5;
    package("five.chp", p);
    p.sections = 12;
    package("twelve.chp", p);
    ASSERT_EQ(chartype_register("e.chp", "e"), 1);
    ASSERT_EQ(chartype_register("five.chp", "five"), 1);
    ASSERT_EQ(chartype_register("twelve.chp", "twelve"), 1);
    for (const char* n : {"e", "five"}) {
        const CharType& t = type(chartype_find(n));
        EXPECT_EQ(t.keywords.size(), 3u) << n;
        EXPECT_EQ(t.motion_matches.size(), 3u) << n;
        EXPECT_TRUE(t.face_picture.empty()) << n;
        EXPECT_TRUE(t.magic[0].sprite.empty()) << n;
        EXPECT_TRUE(t.equipment[0].empty()) << n;
    }
    EXPECT_TRUE(type(chartype_find("e")).talk_faces.empty());
    EXPECT_EQ(type(chartype_find("five")).talk_faces.size(), 2u);
    EXPECT_EQ(type(chartype_find("twelve")).gain_magic[1], "아이스");
    EXPECT_TRUE(type(chartype_find("twelve")).equipment[0].empty());
}

TEST_F(CharTypes, a_package_without_keyword_clips_has_an_empty_box) {
    chptest::Package p;
    package("plain.chp", p);
    ASSERT_EQ(chartype_register("plain.chp", "plain"), 1);
    const CharType& t = type(0);
    EXPECT_EQ(t.box_x, 9999999);
    EXPECT_EQ(t.box_y, 9999999);
    EXPECT_LT(t.box_w, 0);
    EXPECT_LT(t.box_h, 0);
    EXPECT_EQ(t.base_clip, -1);
}

TEST_F(CharTypes, walk_clip_rule_gives_each_of_its_two_messages) {
    chptest::Package p;
    for (const char* w : WALK_KEYWORDS) p.keywords.push_back({w, 0, 0, "linked.chr"});
    package("all.chp", p);
    p.keywords.pop_back();
    package("seven.chp", p);
    p.keywords.push_back({"DR-WALK", 0, 0, "walk.chr"});  // no link
    package("unlinked.chp", p);
    ASSERT_EQ(chartype_register("all.chp", "all"), 1);
    ASSERT_EQ(chartype_register("seven.chp", "seven"), 1);
    ASSERT_EQ(chartype_register("unlinked.chp", "unlinked"), 1);

    EXPECT_EQ(chartype_check_walk_clips(chartype_find("all")), 1);
    testkit::answer_message(pf::IDOK);
    EXPECT_EQ(chartype_check_walk_clips(chartype_find("seven")), 0);
    EXPECT_EQ(testkit::boxes().back().text, "진행캐릭터는 8방향의 모션 데이타를 가지고 있어야만 합니다");
    testkit::answer_message(pf::IDOK);
    EXPECT_EQ(chartype_check_walk_clips(chartype_find("unlinked")), 0);
    EXPECT_EQ(testkit::boxes().back().text, "진행캐릭터는 8방향별로 LINK된 그림테이타가 있어야만 됩니다.");
}

TEST_F(CharTypes, re_registering_a_name_replaces_the_type_in_place) {
    chptest::Package a = full_package();
    chptest::Package b;
    b.name = "임꺽정";
    b.keywords = {{"UP-WALK", 0, 0, "walk.chr"}};
    package("a.chp", a);
    package("b.chp", b);
    ASSERT_EQ(chartype_register("a.chp", "x.chp"), 1);
    ASSERT_EQ(chartype_register("b.chp", "other.chp"), 1);
    const int clips_of_both = used_clips();
    ASSERT_EQ(chartype_register("b.chp", "x.chp"), 1);
    EXPECT_EQ(chartype_find("x.chp"), 0);
    EXPECT_EQ(chartype_selected, 0);
    EXPECT_EQ(type(0).person_name, "임꺽정");
    EXPECT_TRUE(type(0).equipment[0].empty());  // nothing of the old type is left
    EXPECT_EQ(type(0).keywords.size(), 1u);
    EXPECT_EQ(binds, 1);
    EXPECT_EQ(repaints, 1);
    EXPECT_LT(used_clips(), clips_of_both);
    EXPECT_EQ(chartype_find_free(), 2);
}

TEST_F(CharTypes, the_101st_type_is_refused_with_its_message) {
    package("p.chp", chptest::Package{});
    for (int i = 0; i < CHARTYPE_MAX; ++i) ASSERT_EQ(chartype_register("p.chp", ("t" + std::to_string(i)).c_str()), 1);
    testkit::answer_message(pf::IDOK);
    EXPECT_EQ(chartype_register("p.chp", "t100"), 0);
    EXPECT_EQ(testkit::boxes().back().text, "캐릭터를 더이상 등록할수 없읍니다.");
    testkit::answer_message(pf::IDOK);
    EXPECT_EQ(chartype_register("p.chp", "t5"), 0);  // even for a name that exists
    EXPECT_EQ(chartype_find("t100"), -1);
    EXPECT_EQ(chartype_register_copy("p.chp", "t5"), -1);
}

TEST_F(CharTypes, missing_package_is_not_registered_and_keeps_the_type_of_that_name) {
    package("p.chp", full_package());
    ASSERT_EQ(chartype_register("p.chp", "kept"), 1);
    const int clips = used_clips();
    testkit::answer_message(pf::IDOK);
    EXPECT_EQ(chartype_register("gone.chp", "new"), 0);
    EXPECT_EQ(testkit::boxes().back().text, "gone.chp 화일이 없음");
    EXPECT_EQ(chartype_find("new"), -1);
    testkit::answer_message(pf::IDOK);
    EXPECT_EQ(chartype_register("gone.chp", "kept"), 0);
    EXPECT_EQ(type(0).person_name, "홍길동");
    EXPECT_EQ(used_clips(), clips);

    chptest::Package no_person;
    no_person.has_person = false;
    package("np.chp", no_person);
    testkit::answer_message(pf::IDOK);
    EXPECT_EQ(chartype_register("np.chp", "np"), 0);
    EXPECT_EQ(testkit::boxes().back().text, "인적사항을 입력하세요.");
    EXPECT_EQ(chartype_find("np"), -1);
}

TEST_F(CharTypes, refuses_counts_and_lengths_past_their_limits_without_registering) {
    struct Case {
        const char* what;
        void (*change)(chptest::Package&);
        bool silent;
    };
    const Case cases[] = {
        {"magic of 20 bytes", [](chptest::Package& p) { p.magic = std::string(20, 'M'); }, true},
        {"other magic", [](chptest::Package& p) { p.magic = "CHARPACK"; }, true},
        {"ability count 51", [](chptest::Package& p) { p.ability_count = 51; }, false},
        {"motion-match count 21", [](chptest::Package& p) { p.match_count = 21; }, false},
        {"talk faces 51", [](chptest::Package& p) { p.faces.assign(51, {"k", "f"}); }, false},
        {"magic sprites 51", [](chptest::Package& p) { p.magic_count = 51; }, false},
        {"skill sprites 101", [](chptest::Package& p) { p.skill_count = 101; }, false},
        {"base magic 11", [](chptest::Package& p) { p.base_magic_count = 11; }, false},
        {"poses 10", [](chptest::Package& p) { p.pose_count = 10; }, false},
        {"equipment text of 200", [](chptest::Package& p) { p.equipment[3] = std::string(200, 'e'); }, false},
        {"face picture of 200", [](chptest::Package& p) { p.face_picture = std::string(200, 'f'); }, false},
        {"counted texts missing", [](chptest::Package& p) { p.magic_count = 5; }, false},
    };
    for (const Case& c : cases) {
        chptest::Package p = full_package();
        c.change(p);
        package("bad.chp", p);
        if (!c.silent) testkit::answer_message(pf::IDOK);
        EXPECT_EQ(chartype_register("bad.chp", "bad"), 0) << c.what;
        EXPECT_EQ(chartype_find("bad"), -1) << c.what;
        EXPECT_EQ(used_clips(), 0) << c.what;
        if (!c.silent) {
            EXPECT_EQ(testkit::boxes().back().text, "bad.chp 화일을 읽을 수 없읍니다.") << c.what;
        }
    }
    // Every cut inside sections 1 to 5 is refused too.
    const std::string whole = chptest::bytes_of(full_package());
    for (std::size_t n = 0; n + 1 < whole.size(); n += 97) {
        std::FILE* f = std::fopen((project() / "cut.chp").c_str(), "wb");
        std::fwrite(whole.data(), 1, n, f);
        std::fclose(f);
        CharType t;
        testkit::answer_message(pf::IDOK);
        const ChpError e = chp_read("cut.chp", t);
        pf::responder_clear();  // a cut at a section boundary shows nothing
        if (e == ChpError::none) {
            // A cut at a section boundary from section 6 on is an older package.
            EXPECT_FALSE(t.person_name.empty()) << n;
            chartype_release(t);
            continue;
        }
        EXPECT_EQ(t.used, 0) << n;
        EXPECT_TRUE(t.keywords.empty()) << n;
        EXPECT_EQ(used_clips(), 0) << n;
    }
}

TEST_F(CharTypes, script_clips_selection_reload_and_deletion) {
    package("p.chp", full_package());
    ASSERT_EQ(chartype_register("p.chp", "p.chp"), 1);
    const int clip = chartype_add_script_clip(0, "walk.chr");
    ASSERT_GE(clip, 0);
    EXPECT_EQ(type(0).keywords.back().keyword, "SCRIP_CHAR_ANIM");
    EXPECT_EQ(clip_table[clip].linked, 1);
    EXPECT_EQ(chartype_select("nothing"), -1);
    EXPECT_EQ(chartype_selected, 0);
    EXPECT_STREQ(chartype_find_by_file("p.chp"), "p.chp");
    EXPECT_EQ(chartype_find_by_file("P.chp"), nullptr);

    chptest::Package changed = full_package();
    changed.name = "새이름";
    package("p.chp", changed);
    EXPECT_EQ(chartype_reload((project() / "p.chp").c_str()), 1);
    EXPECT_EQ(type(0).person_name, "새이름");
    EXPECT_EQ(type(0).name_key, "p.chp");
    EXPECT_EQ(chartype_reload("other.chp"), 0);

    testkit::answer_message(pf::IDNO);
    chartype_delete(pf::kNoWindow, "p.chp");
    EXPECT_EQ(chartype_find("p.chp"), 0);
    testkit::answer_message(pf::IDYES);
    chartype_delete(pf::kNoWindow, "p.chp");
    EXPECT_EQ(testkit::boxes().back().text, "등록된 캐릭터를 삭제할까요?");
    EXPECT_EQ(chartype_find("p.chp"), -1);
    EXPECT_EQ(used_clips(), 0);

    ASSERT_EQ(chartype_register("p.chp", "one"), 1);
    ASSERT_EQ(chartype_register("p.chp", "two"), 1);
    testkit::answer_message(pf::IDYES);
    testkit::answer_message(pf::IDNO);
    testkit::answer_message(pf::IDOK);
    chartype_delete_unused(pf::kNoWindow);
    EXPECT_EQ(testkit::boxes().back().text, "완료");
    EXPECT_EQ(chartype_find("one"), -1);
    EXPECT_EQ(chartype_find("two"), 1);
}

}  // namespace
