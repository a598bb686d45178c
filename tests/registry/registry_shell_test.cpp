// The registries reached from the main strip: the start-up reads the ability list, each
// menu command opens its dialog with its toolbar button pressed, and the button closes it.
#include <gtest/gtest.h>

#include "platform/ctl.h"
#include "registry/artspr_dlg.h"
#include "registry/baseitem_dlg.h"
#include "registry/gameenv_dlg.h"
#include "registry/helpf_dlg.h"
#include "registry/jobreg_dlg.h"
#include "registry/magicreg_dlg.h"
#include "registry/maxval_dlg.h"
#include "registry/msprite_dlg.h"
#include "registry/mugi_dlg.h"
#include "registry/sinreg_dlg.h"
#include "registry/skillreg_dlg.h"
#include "registry/sndreg_dlg.h"
#include "registry/sprreg_dlg.h"
#include "runtime/item.h"
#include "shell/app.h"
#include "shell/app_dispatch.h"
#include "shell/app_hooks.h"
#include "shell/mainwnd.h"
#include "shell/pbox.h"
#include "shell/toolbar.h"
#include "tests/registry/registry_fixture.h"

namespace {

class RegistryShellTest : public regtest::RegistryTest {
protected:
    void TearDown() override {
        for (AppEditor e : {AppEditor::sinreg, AppEditor::maxval, AppEditor::baseitem, AppEditor::mugi, AppEditor::jobreg,
                            AppEditor::magicreg, AppEditor::msprite, AppEditor::skillreg, AppEditor::artspr,
                            AppEditor::gameenv, AppEditor::helpf, AppEditor::sndreg, AppEditor::sprreg})
            app_register_editor(e, {});
        app_hooks() = AppHooks{};
        RegistryTest::TearDown();
    }
    static bool pressed(int command, pf::Hwnd bar = toolbar_get_bar2()) {
        const auto state = pf::send_message(bar, pf::TB_GETSTATE, static_cast<pf::Wparam>(command), 0);
        return state >= 0 && (state & pf::TBSTATE_CHECKED) != 0;
    }
};

TEST_F(RegistryShellTest, start_up_reads_the_ability_list_and_the_strip_opens_and_toggles_each_registry) {
    ASSERT_TRUE(sinreg_save({{"체력", 0}, {"Luck", 8}}));
    registry_install();
    EXPECT_EQ(pbox_readers().item, &item_load_preview);  // the item file box previews items
    int code = 0;
    ASSERT_TRUE(app_enter(0, pf::SW_SHOWNORMAL, &code));
    EXPECT_EQ(sinreg_find("Luck"), 1);
    ASSERT_NE(toolbar_get_bar2(), pf::kNoWindow);
    app_dispatch_command(main_window, kCmdToolbar2, 0);  // the registries' toolbar in view
    struct Case {
        int menu, button;
        const char* caption;
        pf::Hwnd (*window)();
    };
    const Case cases[] = {
        {kCmdAbilityReg, kBtnAbility, "캐릭터 능력등록", sinreg_get_hwnd},
        {kCmdMaxValues, kBtnMaxValues, "캐릭터 능력치 최대값", maxval_get_hwnd},
        {kCmdBaseItems, kBtnBaseItems, "기본적으로 가지고 시작하는 ITEM", baseitem_get_hwnd},
        {kCmdWeaponKinds, kBtnWeaponKinds, "무기종류등록", mugi_get_hwnd},
        {kCmdJobs, kBtnJobs, "직업종류 등록", jobreg_get_hwnd},
        {kCmdMagicReg, kBtnMagic, "마법등록", magicreg_get_hwnd},
        {kCmdMagicSprite, kBtnMagicSprite, "마법사용시 효과 스프라이트 등록", msprite_get_hwnd},
        {kCmdSkillReg, kBtnSkill, "기술등록", skillreg_get_hwnd},
        {kCmdSkillSprite, kBtnSkillSprite, "기술 사용시 효과 스프라이트 등록", artspr_get_hwnd},
    };
    for (const Case& c : cases) {
        bool seen = false;
        testkit::when_window(c.caption, [&](pf::Hwnd dlg) {
            seen = true;
            EXPECT_EQ(c.window(), dlg);
            EXPECT_TRUE(pressed(c.button)) << c.button;
            pf::act_toolbar_click(toolbar_get_bar2(), c.button);
        });
        app_dispatch_command(main_window, static_cast<pf::Wparam>(c.menu), 0);
        EXPECT_TRUE(seen) << c.menu;
        EXPECT_EQ(c.window(), pf::kNoWindow) << c.menu;
        EXPECT_FALSE(pressed(c.button)) << c.button;
    }
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(get("maxval.dat"), regtest::i32(9999) + regtest::i32(50));
}

TEST_F(RegistryShellTest, the_game_settings_open_from_their_menus_and_close_from_their_buttons) {
    registry_install();
    int code = 0;
    ASSERT_TRUE(app_enter(0, pf::SW_SHOWNORMAL, &code));
    struct Case {
        int menu, button, toolbar;
        const char* caption;
        pf::Hwnd (*window)();
        bool beeps_when_open;
    };
    const Case cases[] = {
        {kCmdHelpFiles, kBtnHelpFiles, kCmdToolbar2, "도움말화일(.16i)", helpf_get_hwnd, false},
        {kCmdSoundReg, kBtnSound, kCmdToolbar2, "효과음(WAV) 등록", sndreg_get_hwnd, false},
        {kCmdSpriteReg, kBtnSpriteReg, kCmdToolbar2, "스프라이트 등록", sprreg_get_hwnd, false},
        {kCmdGameEnv, kBtnGameEnv, kCmdToolbar3, "게임 환경", gameenv_get_hwnd, true},
    };
    for (const Case& c : cases) {
        app_dispatch_command(main_window, static_cast<pf::Wparam>(c.toolbar), 0);
        const pf::Hwnd bar = c.toolbar == kCmdToolbar2 ? toolbar_get_bar2() : toolbar_get_bar3();
        bool seen = false;
        testkit::when_window(c.caption, [&](pf::Hwnd dlg) {
            seen = true;
            EXPECT_EQ(c.window(), dlg);
            const std::size_t beeps = pf::beep_log().size();
            app_dispatch_command(main_window, static_cast<pf::Wparam>(c.menu), 0);  // open already
            EXPECT_EQ(pf::beep_log().size(), beeps + (c.beeps_when_open ? 1u : 0u)) << c.menu;
            pf::act_toolbar_click(bar, c.button);
        });
        app_dispatch_command(main_window, static_cast<pf::Wparam>(c.menu), 0);
        EXPECT_TRUE(seen) << c.menu;
        EXPECT_EQ(c.window(), pf::kNoWindow) << c.menu;
        EXPECT_FALSE(pressed(c.button, bar)) << c.button;
    }
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(get("edit.set").size(), 44u);
    EXPECT_EQ(get("hfile.set"), regtest::i32(0));
    EXPECT_EQ(get("maineff.eff"), "<missing>");  // closed without "저장"
}

}  // namespace
