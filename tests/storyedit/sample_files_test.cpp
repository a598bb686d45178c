// The sample project's files are what the program's own editors and registries write: each
// is read and saved again through the writer its editor saves with, with nothing changed
// in between, and comes out byte for byte as the sample maker wrote it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "assetedit/osced.h"
#include "battle/jbp.h"
#include "battle/mje.h"
#include "gameui/gmn.h"
#include "gameui/option.h"
#include "platform/file.h"
#include "runtime/artdata.h"
#include "runtime/baseitem.h"
#include "runtime/gameenv.h"
#include "runtime/hfile.h"
#include "runtime/jobreg.h"
#include "runtime/mabep.h"
#include "runtime/maineff.h"
#include "runtime/mainspr.h"
#include "runtime/maxval.h"
#include "runtime/mugi.h"
#include "runtime/regfile.h"
#include "runtime/script.h"
#include "runtime/sinreg.h"
#include "runtime/store.h"
#include "runtime/talkfile.h"
#include "runtime/tbox.h"
#include "storyedit/face.h"
#include "storyedit/jbped.h"
#include "storyedit/jened.h"
#include "tests/runtime/sample_fixture.h"
#include "tests/storyedit/story_fixture.h"

namespace {

class SampleFiles : public storytest::SampleStoryTest {
protected:
    void TearDown() override {
        option_config_apply(option_config_defaults());
        option_reset();
        msprite_clear();
        sinreg_clear();
        SampleStoryTest::TearDown();
    }
    // Saves the file again through resave and expects the same bytes.
    static void expect_resaved_as_written(const std::string& file, const std::function<bool()>& resave) {
        SCOPED_TRACE(file);
        const std::string written = pf::file_read_all(file).value_or("");
        ASSERT_FALSE(written.empty()) << "the sample has no " << file;
        ASSERT_TRUE(pf::file_delete(file));
        ASSERT_TRUE(resave());
        EXPECT_TRUE(pf::file_read_all(file).value_or("") == written) << file << " comes out otherwise";
    }
};

// Reads with the reader, then writes with the writer, when the read went well.
template <typename Value, typename Read, typename Write>
std::function<bool()> read_then_write(Read read, Write write) {
    return [read, write] {
        Value v{};
        return read(&v) == RegRead::ok && write(v);
    };
}

TEST_F(SampleFiles, the_registries_files_save_again_as_written) {
    struct Case {
        const char* file;
        std::function<bool()> resave;
    };
    // The reader runs before the file is taken away: a copy held for the writer.
    const std::vector<Case> cases = {
        {kMainEffectFileName, read_then_write<MainEffectNames>(maineff_read_file, maineff_write_file)},
        {kMainSprFileName, read_then_write<MainSprNames>(mainspr_read_file, mainspr_write_file)},
        {kAbilityFileName, read_then_write<std::vector<AbilityDef>>(sinreg_read_file, sinreg_save)},
        {kMaxValFileName, read_then_write<MaxValues>(maxval_read_file, [](MaxValues v) { return maxval_write_file(maxval_clamp(v)); })},
        {kWeaponKindFileName, read_then_write<std::vector<std::string>>(mugi_read_file, mugi_save)},
        {kJobFileName, read_then_write<std::vector<JobDef>>(jobreg_read_file, jobreg_save_file)},
        {kBaseItemFileName, read_then_write<std::vector<std::string>>(baseitem_read_file, baseitem_save)},
        {kHelpFileName, read_then_write<std::vector<std::string>>(hfile_read, hfile_write)},
        {kMagicFileName, read_then_write<MagicBook>(mabep_read_file, mabep_save_file)},
        {kGameEnvFileName, read_then_write<GameEnv>(gameenv_read_file, [](const GameEnv& e) { return gameenv_save(e) == 1; })},
    };
    for (const Case& c : cases) {
        // Each reader takes the file before it is removed and written again.
        const std::string written = pf::file_read_all(c.file).value_or("");
        ASSERT_FALSE(written.empty()) << c.file;
        SCOPED_TRACE(c.file);
        ASSERT_TRUE(c.resave());
        EXPECT_TRUE(pf::file_read_all(c.file).value_or("") == written) << c.file << " comes out otherwise";
    }
    // The skill table with its sprites, and the magic sprites, as their dialogs save them.
    std::vector<SkillDef> skills;
    ASSERT_EQ(artdata_read(kArtdataFileName, &skills), RegRead::ok);
    expect_resaved_as_written(kArtdataFileName, [&] { return artdata_write(kArtdataFileName, skills); });
    SkillSprites sprites;
    ASSERT_EQ(artspr_read(kArtsprFileName, &sprites), RegRead::ok);
    expect_resaved_as_written(kArtsprFileName,
                              [&] { return artspr_write(kArtsprFileName, sprites, static_cast<int>(skills.size())); });
    ASSERT_EQ(msprite_load(), RegRead::ok);
    expect_resaved_as_written(kMagicSpriteFileName, [] { return msprite_save() == 1; });
}

TEST_F(SampleFiles, the_editors_files_save_again_as_written) {
    // The sound effects: the count 100 and every slot, as the registry saves them.
    const std::string effects = pf::file_read_all(kMainEffectFileName).value_or("");
    ASSERT_GE(effects.size(), 4u);
    EXPECT_EQ(static_cast<unsigned char>(effects[0]), kMainEffects);

    // The battle background composer derives the standing places from its five values.
    ASSERT_EQ(jbped_read("battle\\meadow.jbp"), 1);
    expect_resaved_as_written("battle\\meadow.jbp", [] { return jbped_write("battle\\meadow.jbp") == 1; });
    for (const char* battle : {"battle\\slime.jen", "battle\\chief.jen"}) {
        ASSERT_EQ(jen_read(battle), 1) << battle;
        expect_resaved_as_written(battle, [battle] { return jen_write(battle) == 1; });
    }
    // The group item dialog's store group.
    std::vector<std::string> group;
    ASSERT_EQ(stm_read_file("item\\shop.stm", kStmEditorLines, kStmPathMax, &group), RegRead::ok);
    expect_resaved_as_written("item\\shop.stm", [&] { return stm_write("item\\shop.stm", group); });
    // The field's battle list, the game menu and the talk boxes.
    MjeSlots list;
    ASSERT_EQ(mje_read("jentoo\\field1.mje", &list), RegRead::ok);
    expect_resaved_as_written("jentoo\\field1.mje", [&] { return mje_write("jentoo\\field1.mje", list); });
    GmenuFiles menu;
    ASSERT_EQ(gmn_read(kGmnPath, menu), GmnError::none);
    expect_resaved_as_written(kGmnPath, [&] { return gmn_write(kGmnPath, menu) == 1; });
    std::array<TalkBox, kTboxCount> boxes;
    ASSERT_EQ(tbox_read_file(boxes), 1);
    expect_resaved_as_written(kTboxFile, [&] { return tbox_write_file(boxes) == 1; });
    // The talks, their tables and the scripts, as the dialogue, talk table and script
    // editors save them.
    for (const char* talk : {"talk\\guard1.vtk", "talk\\guard2.vtk", "talk\\merchant1.vtk", "talk\\inn1.vtk"}) {
        TalkFile lines;
        ASSERT_EQ(talk_read_vtk(talk, lines), 1) << talk;
        expect_resaved_as_written(talk, [&] { return talk_write_vtk(talk, lines) == 1; });
    }
    for (const char* table : {"talk\\guard.vtt", "talk\\merchant.vtt", "talk\\inn.vtt"}) {
        TalkTable t;
        ASSERT_EQ(talk_load_vtt(table, t), TalkRead::ok) << table;
        expect_resaved_as_written(table, [&] { return talk_write_vtt(table, t) == 1; });
    }
    for (const char* script : {"script\\chief.scr", "script\\join.scr"}) {
        std::vector<std::string> lines;
        ASSERT_EQ(scr_read_file(script, kScrLineMax, &lines), 1) << script;
        expect_resaved_as_written(script, [&] { return scr_write_file(script, lines, kScrLineMax) == 1; });
    }
    // The talk face kinds and the hero's talk registration, as the face dialogs save them.
    ASSERT_EQ(ctkkey_read(), 1);
    expect_resaved_as_written(kFaceKindFile, [] { return ctkkey_write() == 1; });
    TalkFaceTable faces;
    ASSERT_EQ(ctd_parse(pf::file_read_all("CETEM00\\hero.ctd").value_or(""), &faces), 1);
    EXPECT_EQ(faces[0], (TalkFace{"기본", "hero\\talkface.spr"}));
    expect_resaved_as_written("CETEM00\\hero.ctd", [&] { return regfile_write("CETEM00\\hero.ctd", ctd_file_bytes(faces)); });
    // The run options and the values a play keeps, as test play saves them.
    option_load_config();
    expect_resaved_as_written(kOptionConfigFile, [] {
        option_save_config();
        return true;
    });
    option_load_byu();
    expect_resaved_as_written(kOptionByuFile, [] {
        option_save_byu();
        return true;
    });
}

TEST_F(SampleFiles, the_objects_save_again_from_the_object_editor_as_written) {
    osced = OscedState{};
    osced_hooks() = OscedHooks{};
    for (const char* object : {"obj\\wall.osc", "obj\\banner.osc", "obj\\firebowl.osc", "obj\\chest.osc", "obj\\bird.osc"}) {
        osced_open_file(object);
        ASSERT_TRUE(osced.dialog) << object;
        ASSERT_GT(osced_used_frames(), 0) << object;
        osced.changed = 1;
        testkit::answer_message(pf::IDOK);  // "저장 완료!"
        expect_resaved_as_written(object, [] { return osced_save_cmd() == 1; });
    }
    osced.changed = 0;
    if (osced.picture_wnd) pf::send_message(osced.picture_wnd, pf::WM_CLOSE, 0, 0);
    osced = OscedState{};
}

}  // namespace
