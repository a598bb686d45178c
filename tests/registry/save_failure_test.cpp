// Saves that cannot be written, one table over the registries: each registry's file is
// read-only (a whole file the dialog reads), the dialog saves the way a person makes it
// save (its save button, or its closing), and the registry says so once and leaves the
// file as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/msg.h"
#include "platform/wnd.h"
#include "registry/baseitem_dlg.h"
#include "registry/gameenv_dlg.h"
#include "registry/helpf_dlg.h"
#include "registry/jobreg_dlg.h"
#include "registry/maxval_dlg.h"
#include "registry/mugi_dlg.h"
#include "registry/sinreg_dlg.h"
#include "runtime/baseitem.h"
#include "runtime/gameenv.h"
#include "runtime/hfile.h"
#include "runtime/jobreg.h"
#include "runtime/maxval.h"
#include "runtime/mugi.h"
#include "runtime/sinreg.h"
#include "tests/registry/registry_fixture.h"

namespace {

using regtest::RegistryTest;

class RegistrySaveFailureTest : public RegistryTest {};

// A registry: its file (written whole by make, then made read-only), its dialog, and the
// button that saves (0: the dialog saves when it closes).
struct Registry {
    const char* file;
    std::function<bool()> make;
    const char* caption;
    std::function<void()> open;
    int save_button;
};

TEST_F(RegistrySaveFailureTest, every_registry_says_its_file_could_not_be_written_and_keeps_it) {
    const Registry registries[] = {
        {kJobFileName, [] { return jobreg_save_file({JobDef{}}); }, "직업종류 등록", [] { jobreg_open(pf::kNoWindow); },
         kJobregSaveButton},
        {kWeaponKindFileName, [] { return mugi_save({"검"}); }, "무기종류등록", [] { mugi_open(pf::kNoWindow); },
         kMugiSaveButton},
        {kBaseItemFileName, [] { return baseitem_save({"item\\a.itm"}); }, "기본적으로 가지고 시작하는 ITEM",
         [] { baseitem_open(pf::kNoWindow); }, kBaseitemSaveButton},
        {kMaxValFileName, [] { return maxval_write_file(MaxValues{}); }, "캐릭터 능력치 최대값",
         [] { maxval_open(pf::kNoWindow); }, 0},
        {kAbilityFileName, [] { return sinreg_save({AbilityDef{"체력", 0}}); }, "캐릭터 능력등록",
         [] { sinreg_open(pf::kNoWindow); }, 0},
        {kGameEnvFileName, [] { return gameenv_save(GameEnv{}) == 1; }, "게임 환경", [] { gameenv_open(pf::kNoWindow); }, 0},
        {kHelpFileName, [] { return hfile_write({"help\\a.16i"}); }, "도움말화일(.16i)", [] { helpf_open(pf::kNoWindow); },
         0},
    };
    for (const Registry& r : registries) {
        SCOPED_TRACE(r.file);
        ASSERT_TRUE(r.make());
        const std::string before = pf::file_read_all(r.file).value_or("");
        ASSERT_TRUE(pf::file_set_attributes(r.file, pf::kFileAttrReadOnly));
        const std::string said = std::string(r.file) + " 화일을 저장하지 못했읍니다.";
        const std::size_t first = testkit::boxes().size();
        with_dialog(r.caption, r.open, [&](pf::Hwnd dlg) {
            testkit::answer_message(pf::IDOK);
            if (r.save_button) click(dlg, r.save_button);
        });
        std::vector<std::string> texts;
        for (std::size_t i = first; i < testkit::boxes().size(); ++i) texts.push_back(testkit::boxes()[i].text);
        EXPECT_EQ(std::count(texts.begin(), texts.end(), said), 1) << testkit::utf8(texts.empty() ? "" : texts.back());
        EXPECT_EQ(pf::file_read_all(r.file).value_or(""), before);
        ASSERT_TRUE(pf::file_set_attributes(r.file, pf::kFileAttrArchive));
    }
}

}  // namespace
