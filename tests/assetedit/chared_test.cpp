// The character editor: its main dialog, the personal data and stat pages, the menu
// face, the package written from the per-character files and its preview.
#include "assetedit/chared.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "assetedit/chared_save.h"
#include "assetedit/charfile.h"
#include "assetedit/inj.h"
#include "assetedit/sif.h"
#include "media/dlgi.h"
#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/file.h"
#include "platform/wnd.h"
#include "runtime/chp.h"
#include "runtime/chr.h"
#include "runtime/maxval.h"
#include "runtime/sinreg.h"
#include "tests/assetedit/editor_fixture.h"
#include "tests/runtime/regfile_fixture.h"

namespace {

using regtest::i32;
using regtest::str;

constexpr const char* kCaption = "캐릭터 에디터";

class CharedTest : public assettest::EditorTest {
protected:
    void with_editor(const std::function<void(pf::Hwnd)>& body) {
        run_editor(kCaption, [] { chared_open(); return 0; }, body, [](pf::Hwnd d) {
            if (pf::is_window(d)) pf::send_message(d, pf::WM_CLOSE, 0, 0);
        });
        EXPECT_EQ(chared_get_hwnd(), pf::kNoWindow);
    }
    static void click(pf::Hwnd d, int id) { EXPECT_TRUE(pf::act_click_id(d, id)) << id; }
    static void type(pf::Hwnd d, int id, const std::string& text) {
        pf::Hwnd field = pf::get_dlg_item(d, id);
        pf::set_window_text(field, "");
        EXPECT_TRUE(pf::act_type(field, text));
    }
    // Opens a page from dialog 168 with its button; body runs while it is up.
    static void with_page(pf::Hwnd d, int button, const char* caption, const std::function<void(pf::Hwnd)>& body) {
        bool ran = false;
        testkit::when_window(caption, [&](pf::Hwnd page) {
            ran = true;
            body(page);
            if (pf::is_window(page)) pf::send_message(page, pf::WM_CLOSE, 0, 0);
        });
        click(d, button);
        EXPECT_TRUE(ran) << testkit::utf8(caption);
    }
    static std::string get(const std::string& name) { return pf::file_read_all(name).value_or("<missing>"); }
    static void abilities(int n) {
        std::vector<AbilityDef> rows;
        for (int i = 0; i < n; ++i) rows.push_back({"ab" + std::to_string(i), 0});
        ASSERT_TRUE(sinreg_save(rows));
    }
};

TEST_F(CharedTest, opens_without_a_name_and_pages_ask_for_one) {
    with_editor([&](pf::Hwnd d) {
        EXPECT_EQ(chared_get_char_name(), nullptr);
        const std::size_t before = testkit::boxes().size();
        testkit::answer_message(pf::IDOK);
        click(d, kCharedProfile);
        ASSERT_EQ(testkit::boxes().size(), before + 1);
        EXPECT_EQ(last_box_text(), "캐릭터 이름이 없읍니다.");
        for (const char* bad : {"a\\b", "a/b", "c:x", "..", "x*", "x?", "a\tb"}) {
            type(d, kCharedNameField, bad);
            EXPECT_EQ(chared_get_char_name(), nullptr) << bad;
            testkit::answer_message(pf::IDOK);
            click(d, kCharedStats);
            EXPECT_NE(last_box_text(), "캐릭터 이름이 없읍니다.") << bad;  // refused, with its own message
        }
        type(d, kCharedNameField, "영웅");
        ASSERT_NE(chared_get_char_name(), nullptr);
        EXPECT_STREQ(chared_get_char_name(), "영웅");
        click(d, kCharedNew);
        EXPECT_EQ(chared_get_char_name(), nullptr);
    });
}

TEST_F(CharedTest, a_new_name_shows_the_profile_defaults_and_writes_battle_byte_1) {
    with_editor([&](pf::Hwnd d) {
        type(d, kCharedNameField, "hero");
        with_page(d, kCharedProfile, "인적사항", [&](pf::Hwnd p) {
            EXPECT_EQ(dlgi_is_checked(p, kInjKindPlayer), 1);
            EXPECT_EQ(dlgi_is_checked(p, kInjMale), 1);
            EXPECT_EQ(pf::get_dlg_item_text(p, kInjAttributeList), "무속성");
            type(p, kInjName, "용사");
            type(p, kInjAge, "17");
        });
    });
    CharProfile p;
    ASSERT_EQ(inj_read_file("hero", &p), 1);
    EXPECT_EQ(p.name, "용사");
    EXPECT_EQ(p.age, 17);
    EXPECT_EQ(p.kind, kCharPlayer);
    EXPECT_EQ(p.battle, 1);
    EXPECT_EQ(p.attribute, kCharNoAttribute);
    EXPECT_EQ(get("CETEM00\\hero.inj"), inj_file_bytes(p));
}

TEST_F(CharedTest, a_sif_of_8_abilities_opens_under_10_and_is_kept_within_limits) {
    abilities(10);
    ASSERT_TRUE(maxval_write_file(MaxValues{9999, 50}));
    pf::file_create_folder("CETEM00");
    CharStatTable old;
    old.start_level = 3;
    old.values[0][0] = 12000;
    old.values[0][1] = -5;
    old.values[0][7] = 77;
    pf::file_write_replace("CETEM00\\hero.sif", sif_file_bytes(old, 8));
    with_editor([&](pf::Hwnd d) {
        type(d, kCharedNameField, "hero");
        with_page(d, kCharedStats, "캐릭터 능력치입력", [&](pf::Hwnd p) {
            EXPECT_EQ(pf::get_dlg_item_text(p, kSifStartLevel), "3");
            EXPECT_EQ(pf::get_dlg_item_text(p, kSifHeaders[0]), "ab0");
            EXPECT_EQ(pf::get_dlg_item_text(p, sif_cell_id(0, 0)), "12000");
            pf::act_scroll(pf::get_dlg_item(p, kSifAbilityBar), pf::SB_LINEDOWN, 0, pf::SB_CTL);
            pf::act_scroll(pf::get_dlg_item(p, kSifAbilityBar), pf::SB_LINEDOWN, 0, pf::SB_CTL);
            pf::act_scroll(pf::get_dlg_item(p, kSifAbilityBar), pf::SB_LINEDOWN, 0, pf::SB_CTL);
            EXPECT_EQ(pf::get_dlg_item_text(p, kSifHeaders[0]), "ab3");
            EXPECT_EQ(pf::get_dlg_item_text(p, sif_cell_id(0, 4)), "77");   // ability 8
            EXPECT_EQ(pf::get_dlg_item_text(p, sif_cell_id(0, 5)), "0");    // ability 9, not in the file
            pf::act_scroll(pf::get_dlg_item(p, kSifLevelBar), pf::SB_BOTTOM, 0, pf::SB_CTL);
            EXPECT_EQ(pf::get_dlg_item_text(p, kSifLevelLabels[9]), "50");  // the maximum level
            for (const auto& [typed, shown] : {std::pair{"0", "1"}, {"150", "99"}, {"42", "42"}}) {
                type(p, kSifStartLevel, typed);
                EXPECT_EQ(pf::get_dlg_item_text(p, kSifStartLevel), shown) << typed;
            }
        });
    });
    CharStatTable now;
    std::int32_t columns = 0;
    ASSERT_EQ(sif_parse(get("CETEM00\\hero.sif"), &now, &columns), 1);
    EXPECT_EQ(columns, 10);
    EXPECT_EQ(now.start_level, 42);
    EXPECT_EQ(now.values[0][0], 9999);
    EXPECT_EQ(now.values[0][1], 0);
    EXPECT_EQ(now.values[0][7], 77);
    EXPECT_EQ(get("CETEM00\\hero.sif"), sif_file_bytes(now, 10));
}

TEST_F(CharedTest, the_menu_face_must_be_124_by_100_and_reset_deletes_only_the_editor_files) {
    pf::file_create_folder("face");
    for (const auto& [name, h] : {std::pair{"face\\menu.spr", 100}, {"face\\tall.spr", 101}})
        pf::file_write_replace(name, testkit::sprite_file_bytes(testkit::simple_sprite(1, 124, h)));
    pf::file_create_folder("CETEM00");
    for (const char* f : {"CETEM00\\hero.ckw", "CETEM00\\hero.txt", "CETEM00\\heroic.inj"}) pf::file_write_replace(f, "x");
    with_editor([&](pf::Hwnd d) {
        type(d, kCharedNameField, "hero");
        testkit::answer_open(full("face/tall.spr"));
        testkit::answer_message(pf::IDOK);
        click(d, kCharedMenuFace);
        EXPECT_EQ(last_box_text(), "메뉴얼굴의 크기는 124X100 입니다.");
        EXPECT_FALSE(pf::file_exists("CETEM00\\hero.MFC"));
        testkit::answer_open(full("face/menu.spr"));
        click(d, kCharedMenuFace);
        EXPECT_EQ(pf::get_dlg_item_text(d, kCharedMenuFaceField), "face\\menu.spr");
        char face[300];
        EXPECT_EQ(mfc_read(face, "hero"), 1);
        EXPECT_STREQ(face, "face\\menu.spr");
        chared_reset_files();
    });
    for (const char* gone : {"CETEM00\\hero.ckw", "CETEM00\\hero.mfc"}) EXPECT_FALSE(pf::file_exists(gone)) << gone;
    for (const char* kept : {"CETEM00\\hero.txt", "CETEM00\\heroic.inj"}) EXPECT_TRUE(pf::file_exists(kept)) << kept;
}

TEST_F(CharedTest, a_menu_face_path_the_package_cannot_hold_is_refused_and_the_face_kept) {
    const std::string fits = path_of_length(199, "spr"), too_long = path_of_length(200, "spr");
    for (const std::string& f : {fits, too_long})
        pf::file_write_replace(f, testkit::sprite_file_bytes(testkit::simple_sprite(1, 124, 100)));
    with_editor([&](pf::Hwnd d) {
        type(d, kCharedNameField, "hero");
        testkit::answer_open(chosen(fits));
        click(d, kCharedMenuFace);
        EXPECT_EQ(pf::get_dlg_item_text(d, kCharedMenuFaceField), fits);
        const std::size_t beeps = pf::beep_log().size();
        testkit::answer_open(chosen(too_long));
        click(d, kCharedMenuFace);
        EXPECT_EQ(pf::beep_log().size(), beeps + 1);
        EXPECT_EQ(pf::get_dlg_item_text(d, kCharedMenuFaceField), fits);
        char face[300];
        EXPECT_EQ(mfc_read(face, "hero"), 1);
        EXPECT_EQ(face, fits);
    });
}

TEST_F(CharedTest, refuses_damaged_profiles_and_stat_tables) {
    pf::file_create_folder("CETEM00");
    const std::string person = str("a") + i32(1) + '\1' + str("r") + '\1' + '\0' + '\6';
    for (const std::string& bad : {person, person + i32(400) + std::string(400, 'j'), std::string("\xff\xff")}) {
        pf::file_write_replace("CETEM00\\x.inj", bad);
        CharProfile p;
        p.name = "kept";
        EXPECT_EQ(inj_read_file("x", &p), 0);
        EXPECT_EQ(p, CharProfile{});
    }
    CharStatTable t;
    for (const std::string& bad : {i32(1) + i32(51) + std::string(51 * 99 * 4, '\0'), i32(1) + i32(-1),
                                   i32(1) + i32(2) + std::string(2 * 98 * 4, '\0')}) {
        t.start_level = 7;
        EXPECT_EQ(sif_parse(bad, &t, nullptr), 0);
        EXPECT_EQ(t.start_level, 1);
    }
}

TEST_F(CharedTest, names_from_package_paths_and_safe_names) {
    struct Case {
        const char* path;
        const char* name;
    };
    for (const Case& c : {Case{"C:\\games\\hero.old.CHP", "hero"}, Case{"/p/npc/villager.chp", "villager"},
                          Case{"plain", "plain"}, Case{"x\\abcdefghijklmnopqrstuvwxyz0123456789.chp",
                                                      "abcdefghijklmnopqrstuvwxyz012"}}) {
        char name[64];
        chared_name_from_package(c.path, name, sizeof name);
        EXPECT_STREQ(name, c.name) << c.path;
    }
    for (const char* ok : {"hero", "영웅", "a b", "hero.old"}) EXPECT_EQ(charfile_name_is_safe(ok), 1) << ok;
    for (const char* bad : {"", "a\\b", "a/b", "c:", "..", "a..b", "*", "?", "a|b", "\x01", "a<b"})
        EXPECT_EQ(charfile_name_is_safe(bad), 0) << bad;
}

// ---- the package ------------------------------------------------------------------------

class CharPackageTest : public CharedTest {
protected:
    void SetUp() override {
        CharedTest::SetUp();
        pf::file_create_folder("CETEM00");
        CharProfile p;
        p.name = "용사";
        p.battle = 1;
        ASSERT_EQ(inj_write_file("hero", p), 1);
        inj = inj_file_bytes(p);
    }
    static void put(const char* ext, const std::string& bytes) {
        pf::file_write_replace(std::string("CETEM00\\hero.") + ext, bytes);
    }
    std::string inj;
};

TEST_F(CharPackageTest, only_a_profile_gives_magic_section_1_and_13_zero_bytes) {
    const std::optional<std::string> bytes = chp_build("hero", 0);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, str("캐TOTAL") + '\1' + i32(static_cast<std::int32_t>(inj.size())) + inj + std::string(13, '\0'));
    EXPECT_EQ(chp_check(*bytes), 1);
}

TEST_F(CharPackageTest, sections_copy_their_files_and_read_back_in_the_runtime) {
    put("ckw", "CHARKEYWORD" + i32(0));
    put("mfc", str("sprite\\face.spr"));
    put("min", i32(1) + i32(3) + str("magic\\fire.spr"));
    put("gin", str("skill\\a.spr"));
    put("cgs", i32(2) + str("pose0.spr") + str(""));
    const std::optional<std::string> bytes = chp_build("hero", 3);
    ASSERT_TRUE(bytes);
    const std::string head = str("캐TOTAL") + '\1' + i32(static_cast<std::int32_t>(inj.size())) + inj + '\0';
    EXPECT_EQ(bytes->substr(0, head.size() + 9), head + '\1' + i32(4) + i32(0));
    const std::string tail = std::string("\1") + str("sprite\\face.spr") + '\1' + i32(1) + i32(3) +
                             str("magic\\fire.spr") + '\1' + i32(3) + str("skill\\a.spr") + i32(0) + i32(0) +
                             std::string(5, '\0') + '\1' + i32(2) + str("pose0.spr") + str("");
    EXPECT_EQ(bytes->substr(head.size() + 9 + 2), tail);  // after the absent .mat and .ctd
    ASSERT_EQ(chp_write(pf::kNoWindow, "hero", "hero.chp", 3), ChpWrite::written);
    EXPECT_EQ(get("hero.chp"), *bytes);
    CharType t;
    ASSERT_EQ(chp_read("hero.chp", t), ChpError::none);
    EXPECT_EQ(t.person_name, "용사");
    EXPECT_EQ(t.face_picture, "sprite\\face.spr");
    EXPECT_EQ(t.magic[0].sprite, "magic\\fire.spr");
    EXPECT_EQ(t.skills[0].sprite, "skill\\a.spr");
    EXPECT_EQ(t.poses[0], "pose0.spr");
    chartype_release(t);
}

TEST_F(CharPackageTest, refuses_sub_files_the_runtime_cannot_read_and_keeps_the_old_package) {
    pf::file_write_replace("hero.chp", "old");
    const std::string long_text = str(std::string(200, 'x'));
    struct Case {
        const char* ext;
        std::string bytes;
    };
    const Case cases[] = {{"min", i32(51) + i32(0)},         {"cma", i32(11)},
                          {"cgi", i32(1) + i32(-3)},          {"lhv", i32(100)},
                          {"cgs", i32(10)},                  {"cgs", i32(1) + long_text},
                          {"ckw", "CHARKEY"},                {"sif", i32(1) + i32(60)},
                          {"mfc", i32(-2)},                  {"lhv", i32(1) + str("a")},
                          // Sizes the writer copies whole, whose texts the reader bounds.
                          {"cja", long_text + std::string(17 * 4, '\0')},
                          {"inj", str("a")}};
    for (const Case& c : cases) {
        put(c.ext, c.bytes);
        std::string fault;
        EXPECT_EQ(chp_write(pf::kNoWindow, "hero", "hero.chp", 0, &fault), ChpWrite::damaged) << c.ext;
        EXPECT_EQ(fault, c.ext);
        pf::file_delete(std::string("CETEM00\\hero.") + c.ext);
    }
    EXPECT_EQ(get("hero.chp"), "old");
}

TEST_F(CharPackageTest, the_preview_prefers_the_base_form) {
    ChrClip walk, stand;
    walk.frames.push_back(cliptest::frame(10, 12, 1));
    stand.frames.push_back(cliptest::frame(20, 8, 2));
    ASSERT_EQ(chr_write("walk.chr", walk), 1);
    ASSERT_EQ(chr_write("stand.chr", stand), 1);
    const std::string keywords = i32(1) + str("걷기") + i32(37) + i32(0) + str("walk.chr");
    put("ckw", "CHARKEYWORD" + keywords);
    pf::DisplayRef dd = make_display();
    ASSERT_EQ(chp_write(pf::kNoWindow, "hero", "a.chp", 0), ChpWrite::written);
    pf::SurfaceRef first = chared_load_chp_preview(dd.get(), (std::string(start_folder) + "/a.chp").c_str());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width(), 10);
    std::string matches = i32(1) + i32(0) + str("stand.chr");
    for (int i = 1; i < 20; ++i) matches += i32(-1) + i32(0);
    put("mat", "CHATMAT" + matches);
    ASSERT_EQ(chp_write(pf::kNoWindow, "hero", "b.chp", 0), ChpWrite::written);
    pf::SurfaceRef base = chared_load_chp_preview(dd.get(), (std::string(start_folder) + "/b.chp").c_str());
    ASSERT_TRUE(base);
    EXPECT_EQ(base->width(), 20);
    EXPECT_FALSE(chared_load_chp_preview(dd.get(), "missing.chp"));
}

// A stand-in for the talk picture window that keeps the sizes it is sent.
std::vector<pf::Wparam> talk_picture_sizes;
pf::Hwnd talk_picture_window = pf::kNoWindow;
pf::Lresult talk_picture_proc(pf::Hwnd w, std::uint32_t m, pf::Wparam wp, pf::Lparam lp) {
    if (m == pf::WM_SIZE) talk_picture_sizes.push_back(wp);
    return pf::def_window_proc(w, m, wp, lp);
}

TEST_F(CharedTest, minimising_and_restoring_the_dialog_reaches_the_talk_picture_window_too) {
    pf::register_class(pf::WndClass{"qv-talk-picture-test", talk_picture_proc});
    talk_picture_window = pf::create_window(0, "qv-talk-picture-test", "대화 그림", pf::WS_OVERLAPPEDWINDOW,
                                            pf::Rect{0, 0, 100, 100}, 0);
    talk_picture_sizes.clear();
    chared_hooks().tim_get_hwnd = [] { return talk_picture_window; };
    with_editor([](pf::Hwnd d) {
        pf::send_message(d, pf::WM_SIZE, 1, 0);
        pf::send_message(d, pf::WM_SIZE, 0, 0);
    });
    chared_hooks().tim_get_hwnd = nullptr;
    // The dialog's own minimising sends it WM_SIZE again, which it passes on as well.
    talk_picture_sizes.erase(std::unique(talk_picture_sizes.begin(), talk_picture_sizes.end()), talk_picture_sizes.end());
    EXPECT_EQ(talk_picture_sizes, (std::vector<pf::Wparam>{1, 0}));
    pf::destroy_window(talk_picture_window);
}

}  // namespace
