// The game environment, help-file, sound effect and pointer sprite dialogs: what they show
// without files, what they write, what they refuse, and that a failed write keeps the
// dialog open with its changes.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "media/snd.h"
#include "platform/dsound.h"
#include "platform/msgbox.h"
#include "registry/gameenv_dlg.h"
#include "registry/helpf_dlg.h"
#include "registry/sndreg_dlg.h"
#include "registry/sprreg_dlg.h"
#include "runtime/gameenv.h"
#include "runtime/mainspr.h"
#include "tests/platform/snd_fixtures.h"
#include "tests/registry/registry_fixture.h"
#include "tests/testkit/sprite_writer.h"

namespace {

using regtest::i32;
using regtest::str;

std::string values(std::initializer_list<std::int32_t> v) {
    std::string b;
    for (std::int32_t x : v) b += i32(x);
    return b;
}

class GameSettingsDlgTest : public regtest::RegistryTest {
protected:
    void TearDown() override {
        gameenv() = GameEnv{};
        pf::snd_set_output_present(true);
        RegistryTest::TearDown();
    }
    std::string full(const std::string& relative) const {
        return testkit::system_path((project() / relative).string());
    }
    // Writes a file below one folder ("folder\\name"), making the folder.
    void put_in(const std::string& name, const std::string& bytes) {
        pf::file_create_folder(name.substr(0, name.find('\\')));
        put(name, bytes);
    }
    void sprite(const std::string& name, int w, int h) {
        put_in(name, testkit::sprite_file_bytes(testkit::simple_sprite(1, w, h)));
    }
    // Makes the file's name a folder with something in it, so that no write can replace it.
    void block_writes_to(const std::string& name) {
        ASSERT_TRUE(pf::file_delete(name) || !pf::file_exists(name));
        std::filesystem::create_directories(project() / name);
        std::ofstream(project() / name / "x") << "x";
    }
    static void with_env(const std::function<void(pf::Hwnd)>& during) {
        with_dialog("게임 환경", [] { gameenv_open(pf::kNoWindow); }, during);
    }
    static void with_help(const std::function<void(pf::Hwnd)>& during) {
        with_dialog("도움말화일(.16i)", [] { helpf_open(pf::kNoWindow); }, during);
    }
    static void with_sounds(const std::function<void(pf::Hwnd)>& during) {
        with_dialog("효과음(WAV) 등록", [] { sndreg_open(pf::kNoWindow); }, during);
    }
    static void with_sprites(const std::function<void(pf::Hwnd)>& during) {
        with_dialog("스프라이트 등록", [] { sprreg_open(pf::kNoWindow); }, during);
    }
};

// ---- game environment ------------------------------------------------------------------

TEST_F(GameSettingsDlgTest, the_speed_file_path_is_in_the_project_folder_and_always_fits_its_buffer) {
    std::strcpy(start_folder, "C:\\game");
    char path[kPathBufSize];
    std::memset(path, 'x', sizeof path);
    gameenv_gset_path(path);
    EXPECT_STREQ(path, "C:\\game\\gset.set");
    char small[8];
    gameenv_gset_path(small, sizeof small);
    EXPECT_STREQ(small, "C:\\game");  // cut, still terminated
    std::memset(start_folder, 'a', kPathBufSize - 1);  // the longest project folder
    start_folder[kPathBufSize - 1] = 0;
    gameenv_gset_path(path);
    EXPECT_EQ(std::strlen(path), kPathBufSize - 1);
    app_fill_start_folder();
}

TEST_F(GameSettingsDlgTest, the_environment_without_a_file_shows_the_defaults_and_writes_them) {
    with_env([](pf::Hwnd dlg) {
        EXPECT_EQ(gameenv_get_hwnd(), dlg);
        const char* names[kGameEnvKeyCombos] = {"NULL", "NULL", "NULL", "NULL", "NULL", "ESC", "1", "2", "F1"};
        for (int i = 0; i < kGameEnvKeyCombos; ++i) {
            EXPECT_EQ(text(dlg, kGameEnvFirstKeyCombo + i), names[i]) << i;
            EXPECT_FALSE(enabled(dlg, kGameEnvFirstKeyCombo + i)) << i;
        }
        EXPECT_EQ(entries(dlg, kGameEnvFirstKeyCombo).size(), 256u);
        EXPECT_EQ(text(dlg, kGameEnvBonusEdit), "50");
        EXPECT_EQ(text(dlg, kGameEnvFleeEdit), "10");
        click(dlg, kGameEnvOkButton);
    });
    EXPECT_EQ(get(kGameEnvFileName), values({0, 0, 0, 0, 0, 1, 2, 3, 59, 50, 10}));
    EXPECT_EQ(gameenv_get_hwnd(), pf::kNoWindow);
    EXPECT_TRUE(shown().empty());
}

TEST_F(GameSettingsDlgTest, the_environment_keeps_the_keys_of_a_short_file_and_stores_the_typed_numbers) {
    put(kGameEnvFileName, values({16, 57, 14, 0, 0, 1, 2, 3, 60}));  // ends after the keys
    with_env([](pf::Hwnd dlg) {
        EXPECT_EQ(text(dlg, kGameEnvFirstKeyCombo), "Q");
        EXPECT_EQ(text(dlg, kGameEnvFirstKeyCombo + 1), "SPACE");
        EXPECT_EQ(text(dlg, kGameEnvFirstKeyCombo + 8), "F2");
        EXPECT_EQ(text(dlg, kGameEnvBonusEdit), "50");
        type(dlg, kGameEnvBonusEdit, "-25");
        type(dlg, kGameEnvFleeEdit, "3");
    });
    EXPECT_EQ(get(kGameEnvFileName), values({16, 57, 14, 0, 0, 1, 2, 3, 60, -25, 3}));
    EXPECT_EQ(gameenv().event_key, 57);
    EXPECT_EQ(gameenv_get_attr_bonus(), -25);
    put(kGameEnvFileName, i32(1));  // refused: shown, kept
    testkit::answer_message(pf::IDOK);
    testkit::answer_message(pf::IDOK);
    with_env([](pf::Hwnd) {});
    EXPECT_EQ(get(kGameEnvFileName), i32(1));
    EXPECT_EQ(shown().size(), 2u);
}

// ---- help files ----------------------------------------------------------------------------

TEST_F(GameSettingsDlgTest, help_rows_two_and_five_write_two_names_and_reopen_in_rows_one_and_two) {
    put_in("help\\a.16i", "16i1.00");
    put_in("help\\b.16i", "16i1.00");
    testkit::TempFolder outside;
    const std::string far = outside.write("far.16i", "16i1.00").string();
    const std::size_t beeps = pf::beep_log().size();
    with_help([&](pf::Hwnd dlg) {
        testkit::answer_open(full("help/a.16i"));
        click(dlg, kHelpfFirstPickButton + 1);
        testkit::answer_open(full("help/b.16i"));
        click(dlg, kHelpfFirstPickButton + 4);
        testkit::answer_open(far);  // outside the project: refused
        click(dlg, kHelpfFirstPickButton + 6);
        testkit::answer_open(full("help/b.16i"));
        click(dlg, kHelpfFirstPickButton + 8);
        click(dlg, kHelpfFirstClearButton + 8);
        EXPECT_EQ(text(dlg, kHelpfFirstPathEdit + 1), "help\\a.16i");
        EXPECT_EQ(text(dlg, kHelpfFirstPathEdit + 6), "");
        EXPECT_EQ(text(dlg, kHelpfFirstPathEdit + 8), "");
    });
    EXPECT_EQ(pf::beep_log().size(), beeps + 1);
    EXPECT_EQ(get("hfile.set"), i32(2) + str("help\\a.16i") + str("help\\b.16i"));
    with_help([](pf::Hwnd dlg) {
        EXPECT_EQ(text(dlg, kHelpfFirstPathEdit), "help\\a.16i");
        EXPECT_EQ(text(dlg, kHelpfFirstPathEdit + 1), "help\\b.16i");
        EXPECT_EQ(text(dlg, kHelpfFirstPathEdit + 4), "");
    });
    EXPECT_TRUE(shown().empty());
}

// ---- sound effects ---------------------------------------------------------------------------

TEST_F(GameSettingsDlgTest, sounds_are_chosen_played_and_saved_as_one_hundred_entries) {
    put_in("se\\down.wav", sndfix::wav_file(22050, 1, 16, sndfix::samples16({100, 200, 300, 400})));
    std::string held = i32(100);
    for (int i = 0; i < 100; ++i) held += str(i == 50 ? "se\\kept.wav" : "");
    put("maineff.eff", held);
    with_sounds([&](pf::Hwnd dlg) {
        EXPECT_EQ(sndreg_get_hwnd(), dlg);
        testkit::answer_open(full("se/down.wav"));
        click(dlg, kSndregFirstPickButton + 3);
        EXPECT_EQ(text(dlg, kSndregFirstPathEdit + 3), "se\\down.wav");
        click(dlg, kSndregFirstPlayButton + 3);
        ASSERT_NE(snd_chan_buffer(0), nullptr);
        EXPECT_NE(snd_chan_buffer(0)->status() & pf::SNDSTATUS_PLAYING, 0u);
        EXPECT_EQ(snd_chan_buffer(0)->status() & pf::SNDSTATUS_LOOPING, 0u);
        click(dlg, kSndregSaveButton);
        EXPECT_EQ(sndreg_get_hwnd(), pf::kNoWindow);
    });
    std::string expected = i32(100);
    for (int i = 0; i < 100; ++i) expected += str(i == 3 ? "se\\down.wav" : i == 50 ? "se\\kept.wav" : "");
    EXPECT_EQ(get("maineff.eff"), expected);
    EXPECT_EQ(snd_has_device(), 0);  // sound ends with the dialog
    EXPECT_TRUE(shown().empty());
}

TEST_F(GameSettingsDlgTest, reset_asks_and_writes_nothing_and_cancel_drops_the_changes) {
    put("maineff.eff", i32(1) + str("se\\a.wav"));
    with_sounds([](pf::Hwnd dlg) {
        testkit::answer_message(pf::IDNO);
        click(dlg, kSndregResetButton);
        EXPECT_EQ(text(dlg, kSndregFirstPathEdit), "se\\a.wav");
        testkit::answer_message(pf::IDYES);
        click(dlg, kSndregResetButton);
        EXPECT_EQ(text(dlg, kSndregFirstPathEdit), "");
        click(dlg, kSndregCancelButton);
    });
    EXPECT_EQ(get("maineff.eff"), i32(1) + str("se\\a.wav"));
    EXPECT_EQ(shown(), (std::vector<std::string>{"등록된 효과음을 전부 지울까요?", "등록된 효과음을 전부 지울까요?"}));
}

TEST_F(GameSettingsDlgTest, without_a_sound_device_the_sound_dialog_says_so_and_opens_again_later) {
    pf::snd_set_output_present(false);
    testkit::answer_message(pf::IDOK);
    sndreg_open(pf::kNoWindow);
    EXPECT_EQ(shown(), std::vector<std::string>{"다이렉트 사운드 초기화 실패"});
    EXPECT_EQ(sndreg_get_hwnd(), pf::kNoWindow);
    pf::snd_set_output_present(true);
    with_sounds([](pf::Hwnd dlg) { EXPECT_EQ(sndreg_get_hwnd(), dlg); });
}

TEST_F(GameSettingsDlgTest, keeps_the_sound_dialog_open_when_the_write_fails) {
    put_in("se\\a.wav", sndfix::wav_file(22050, 1, 16, sndfix::samples16({1, 2})));
    with_sounds([&](pf::Hwnd dlg) {
        testkit::answer_open(full("se/a.wav"));
        click(dlg, kSndregFirstPickButton);
        block_writes_to("maineff.eff");
        testkit::answer_message(pf::IDOK);
        click(dlg, kSndregSaveButton);
        EXPECT_TRUE(pf::is_window(dlg));
        EXPECT_EQ(text(dlg, kSndregFirstPathEdit), "se\\a.wav");
    });
    EXPECT_EQ(shown(), std::vector<std::string>{"maineff.eff 화일을 저장하지 못했읍니다."});
}

// ---- pointer sprites -------------------------------------------------------------------------

TEST_F(GameSettingsDlgTest, pointer_sprites_bound_the_two_mouse_slots_and_keep_slots_past_the_rows) {
    sprite("spr\\fit.spr", 99, 99);
    sprite("spr\\wide.spr", 100, 20);
    sprite("spr\\big.spr", 150, 150);
    put_in("spr\\not.spr", "not a sprite at all, just text");
    MainSprNames held;
    held[0] = "old.spr";
    held[15] = "kept.spr";
    held[19] = "last.spr";
    ASSERT_TRUE(mainspr_write_file(held));
    const std::size_t beeps = pf::beep_log().size();
    with_sprites([&](pf::Hwnd dlg) {
        EXPECT_EQ(text(dlg, kSprregFirstPathEdit), "old.spr");
        struct Case {
            int row;
            const char* file;
            const char* shown;
        };
        const Case cases[] = {
            {0, "spr/wide.spr", "old.spr"},      // 100 wide: refused with the message
            {1, "spr/not.spr", ""},              // no sprite: refused with a beep
            {0, "spr/fit.spr", "spr\\fit.spr"},  // 99 x 99 fits
            {2, "spr/big.spr", "spr\\big.spr"},  // status icons take any size
            {10, "spr/not.spr", "spr\\not.spr"},
        };
        for (const Case& c : cases) {
            testkit::answer_open(full(c.file));
            if (std::string(c.file) == "spr/wide.spr") testkit::answer_message(pf::IDOK);
            click(dlg, kSprregFirstPickButton + c.row);
            EXPECT_EQ(text(dlg, kSprregFirstPathEdit + c.row), c.shown) << c.file;
        }
        click(dlg, kSprregFirstClearButton + 10);
        click(dlg, kSprregSaveButton);
    });
    EXPECT_GE(pf::beep_log().size(), beeps + 1);
    ASSERT_EQ(shown(), std::vector<std::string>{"마우스 스프라이트는 100X100 이상의 크기는 사용할수 없읍니다."});
    for (std::size_t i = first_box_; i < testkit::boxes().size(); ++i)
        if (testkit::boxes()[i].kind == pf::BoxKind::message) EXPECT_EQ(testkit::boxes()[i].caption, "마우스 스프라이트 에러");
    std::string expected;
    for (int i = 0; i < kMainSprSlots; ++i)
        expected += str(i == 0 ? "spr\\fit.spr" : i == 2 ? "spr\\big.spr" : i == 15 ? "kept.spr" : i == 19 ? "last.spr" : "");
    EXPECT_EQ(get("main_spr.dat"), expected);  // 20 entries, no count
}

TEST_F(GameSettingsDlgTest, pointer_reset_and_cancel_write_nothing_and_a_failed_save_keeps_the_dialog) {
    MainSprNames held;
    held[3] = "icon.spr";
    ASSERT_TRUE(mainspr_write_file(held));
    const std::string before = get("main_spr.dat");
    with_sprites([](pf::Hwnd dlg) {
        click(dlg, kSprregResetButton);
        EXPECT_EQ(text(dlg, kSprregFirstPathEdit + 3), "");
        click(dlg, kSprregCancelButton);
    });
    EXPECT_EQ(get("main_spr.dat"), before);
    with_sprites([&](pf::Hwnd dlg) {
        click(dlg, kSprregFirstClearButton + 3);
        block_writes_to("main_spr.dat");
        testkit::answer_message(pf::IDOK);
        click(dlg, kSprregSaveButton);
        EXPECT_TRUE(pf::is_window(dlg));
        EXPECT_EQ(sprreg_get_hwnd(), dlg);
    });
    EXPECT_EQ(shown(), std::vector<std::string>{"main_spr.dat 화일을 저장하지 못했읍니다."});
}

}  // namespace
