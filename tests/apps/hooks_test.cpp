// The editor program's install fills every hook of every hooks table: a hook left empty
// is a call upward that falls back to its default, behaviour the program then lacks. The
// tables and their fields are read from the headers, so a new table or a new hook is
// checked as soon as it is declared; the few hooks that are rightly left empty are listed
// below with the reason.
#include "apps/editor_install.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "assetedit/chared.h"
#include "assetedit/motion.h"
#include "assetedit/osced.h"
#include "battle/battle_list.h"
#include "battle/battle_loop.h"
#include "battle/skill.h"
#include "fieldedit/animbox.h"
#include "fieldedit/maded_hooks.h"
#include "fieldedit/mapsrc.h"
#include "gameui/gmenu.h"
#include "gameui/gstore.h"
#include "gameui/jselect.h"
#include "gameui/mbox.h"
#include "gameui/optscr.h"
#include "gameui/panel.h"
#include "gameui/savescr.h"
#include "gameui/status.h"
#include "media/kbd.h"
#include "media/mouse.h"
#include "media/movie.h"
#include "media/sprite.h"
#include "platform/commdlg.h"
#include "platform/window_target.h"
#include "runtime/ability.h"
#include "runtime/baseitem.h"
#include "runtime/chartype.h"
#include "runtime/fchar_ailment.h"
#include "runtime/fchar_battle.h"
#include "runtime/fchar_change.h"
#include "runtime/fchar_equip.h"
#include "runtime/fchar_level.h"
#include "runtime/fchar_script.h"
#include "runtime/field.h"
#include "runtime/fmotion.h"
#include "runtime/fmove.h"
#include "runtime/fobj.h"
#include "runtime/game.h"
#include "runtime/inv.h"
#include "runtime/inv_use.h"
#include "runtime/jobreg.h"
#include "runtime/mabep.h"
#include "runtime/present.h"
#include "runtime/script.h"
#include "runtime/stairs.h"
#include "runtime/store.h"
#include "runtime/talk.h"
#include "shell/app_hooks.h"
#include "shell/edu.h"
#include "shell/mainwnd.h"
#include "storyedit/scred.h"
#include "fieldedit/maded.h"
#include "platform/restpl.h"
#include "platform/wnd.h"
#include "shell/app.h"
#include "tests/runtime/sample_fixture.h"
#include "tests/testkit/testkit.h"

namespace {

// One hooks table as the program holds it.
struct LiveTable {
    const void* (*address)();
    std::size_t size;
};

// The table's name as its header declares it (without a namespace), and where it is.
constexpr const char* unqualified(const char* name) {
    const char* last = name;
    for (const char* p = name; *p; ++p)
        if (*p == ':') last = p + 1;
    return last;
}
#define QV_HOOKS(Type, object) \
    { unqualified(#Type), LiveTable{[]() -> const void* { return &(object); }, sizeof(Type)} }

const std::map<std::string, LiveTable>& live_tables() {
    static const std::map<std::string, LiveTable> tables = {
        QV_HOOKS(CharedHooks, chared_hooks()),         QV_HOOKS(MotionEditorHooks, motion_editor_hooks()),
        QV_HOOKS(OscedHooks, osced_hooks()),           QV_HOOKS(BattleListHooks, battle_list_hooks()),
        QV_HOOKS(BattleLoopHooks, battle_loop_hooks()), QV_HOOKS(SkillHooks, skill_hooks()),
        QV_HOOKS(AnimBoxHooks, animbox_hooks()),       QV_HOOKS(MadedHooks, maded_hooks()),
        QV_HOOKS(MapSrcHooks, mapsrc_hooks()),         QV_HOOKS(GmenuHooks, gmenu_hooks()),
        QV_HOOKS(GstoreHooks, gstore_hooks()),         QV_HOOKS(JselectHooks, jselect_hooks()),
        QV_HOOKS(MboxBattleHooks, mbox_battle_hooks()), QV_HOOKS(MboxHooks, mbox_hooks()),
        QV_HOOKS(OptscrHooks, optscr_hooks()),         QV_HOOKS(PanelHooks, panel_hooks()),
        QV_HOOKS(SaveScreenHooks, savescr_hooks()),    QV_HOOKS(StatusHooks, status_hooks()),
        QV_HOOKS(KbdHooks, kbd_hooks),                 QV_HOOKS(MouseHooks, mouse_hooks),
        QV_HOOKS(MovieHooks, movie_hooks()),           QV_HOOKS(SpriteSoundHooks, sprite_sound_hooks),
        QV_HOOKS(pf::BoxHooks, pf::box_hooks()),           QV_HOOKS(pf::WindowTargetHooks, pf::window_target_hooks()),
        QV_HOOKS(AbilityHooks, ability_hooks()),       QV_HOOKS(BaseitemHooks, baseitem_hooks()),
        QV_HOOKS(ChartypeHooks, chartype_hooks()),     QV_HOOKS(FcharAilmentHooks, fchar_ailment_hooks()),
        QV_HOOKS(FcharBattleHooks, fchar_battle_hooks()), QV_HOOKS(FcharChangeHooks, fchar_change_hooks()),
        QV_HOOKS(FcharEquipHooks, fchar_equip_hooks()), QV_HOOKS(FcharLevelHooks, fchar_level_hooks()),
        QV_HOOKS(FcharScriptHooks, fchar_script_hooks()), QV_HOOKS(FieldHooks, field_hooks()),
        QV_HOOKS(FmotionHooks, fmotion_hooks()),       QV_HOOKS(MoveHooks, move_hooks()),
        QV_HOOKS(FobjHooks, fobj_hooks()),             QV_HOOKS(GameHooks, game_hooks()),
        QV_HOOKS(InvHooks, inv_hooks()),               QV_HOOKS(InvUseHooks, inv_use_hooks()),
        QV_HOOKS(JobregHooks, jobreg_hooks()),         QV_HOOKS(MabepHooks, mabep_hooks()),
        QV_HOOKS(PresentHooks, present_hooks()),       QV_HOOKS(ScriptHooks, scr_hooks()),
        QV_HOOKS(StairsHooks, stairs_hooks()),         QV_HOOKS(StoreHooks, store_hooks()),
        QV_HOOKS(TalkHooks, talk_hooks()),             QV_HOOKS(AppHooks, app_hooks()),
        QV_HOOKS(EduFieldHooks, edu_field_hooks()),    QV_HOOKS(MainwndHooks, mainwnd_hooks()),
        QV_HOOKS(ScredHooks, scred_hooks()),
    };
    return tables;
}

// Tables that belong to another program.
const std::map<std::string, std::string> kOtherPrograms = {
    {"StHooks", "the sprite tool's, filled by its own program"},
};

// Hooks the program rightly leaves empty while it plays, with the reason.
const std::string kTestOnly = "test-only: tests and the screenshot runs watch its frames";
const std::string kDefault = "its default is the program's own behaviour; tests put another in";
const std::map<std::string, std::string> kLeftEmpty = {
    {"GameHooks.after_frame", "test-only: filled here to look at the hooks"},
    {"MboxHooks.question_frame", kTestOnly},
    {"BattleLoopHooks.frame_drawn", kTestOnly},
    {"GmenuHooks.frame_drawn", kTestOnly},
    {"GstoreHooks.frame_drawn", kTestOnly},
    {"JselectHooks.frame_drawn", kTestOnly},
    {"OptscrHooks.frame_drawn", kTestOnly},
    {"SaveScreenHooks.frame_drawn", kTestOnly},
    {"StatusHooks.frame_drawn", kTestOnly},
    {"TalkHooks.page_presented", kTestOnly},
    {"BoxHooks.file_box", "host difference: the sdl host draws the common boxes, headless answers them"},
    {"BoxHooks.font", "host difference: the sdl host draws the common boxes, headless answers them"},
    {"BoxHooks.color", "host difference: the sdl host draws the common boxes, headless answers them"},
    {"BoxHooks.popup", "host difference: the sdl host draws the common boxes, headless answers them"},
    {"AppHooks.find_sprite_tool", kDefault + " (beside the running program)"},
    {"FcharLevelHooks.worn_weapon_kind", kDefault + " (the inventory's weapon kind of the worn item)"},
    {"FmotionHooks.key_down", kDefault + " (the keyboard's held keys)"},
    {"FmotionHooks.random", kDefault + " (std::rand, seeded by the game loop)"},
    {"FobjHooks.store_hidden", kDefault + " (the play's progress record)"},
    {"FobjHooks.active_list_changed", kDefault + " (the active placements rebuilt)"},
    {"MovieHooks.start_keys_held", kDefault + " (the test play's mouse and keyboard)"},
    {"MovieHooks.target", kDefault + " (a display of the movie's own)"},
    {"GameHooks.editor_set_open",
     "the field editor keeps no open flag: during a play its window has the game's procedure, so its "
     "repaint requests never reach its paint"},
    {"MapSrcHooks.sheet_changed", "the field editor reads the sheet's selection when it pastes; nothing redraws it sooner"},
};

// A hooks table as its header declares it: its hooks in order.
struct DeclaredTable {
    std::string header;
    std::vector<std::string> hooks;
};

std::string read_text(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every `struct ...Hooks { ... };` of the sources' headers, with its function pointer
// fields (and window procedures) in order.
std::map<std::string, DeclaredTable> declared_tables() {
    namespace fs = std::filesystem;
    std::map<std::string, DeclaredTable> tables;
    const fs::path root = QV_SOURCE_DIR;
    const std::regex table(R"(struct\s+(\w+Hooks)\s*\{([\s\S]*?)\n\};)");
    const std::regex hook(R"(\(\s*\*\s*(\w+)\s*\)\s*\(|\bpf::WndProc\s+(\w+))");
    for (const std::string room : {"platform", "media", "shell", "runtime", "gameui", "battle", "fieldedit",
                                   "assetedit", "registry", "storyedit", "spritetool"}) {
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(root / room)) {
            if (e.path().extension() != ".h") continue;
            const std::string text = read_text(e.path());
            for (std::sregex_iterator t(text.begin(), text.end(), table), end; t != end; ++t) {
                DeclaredTable d;
                d.header = fs::relative(e.path(), root).string();
                const std::string body = (*t)[2];
                for (std::sregex_iterator h(body.begin(), body.end(), hook); h != end; ++h)
                    d.hooks.push_back((*h)[1].matched ? (*h)[1].str() : (*h)[2].str());
                tables[(*t)[1]] = d;
            }
        }
    }
    return tables;
}

// Every hook of the known tables that is empty now, as "Table.hook (header)".
std::vector<std::string> empty_hooks(const std::map<std::string, DeclaredTable>& declared) {
    std::vector<std::string> empty;
    for (const auto& [name, table] : declared) {
        const auto live = live_tables().find(name);
        if (live == live_tables().end()) continue;
        const auto* bytes = static_cast<const unsigned char*>(live->second.address());
        for (std::size_t i = 0; i < table.hooks.size() && i * sizeof(void*) < live->second.size; ++i) {
            std::uintptr_t value = 0;
            std::memcpy(&value, bytes + i * sizeof(void*), sizeof value);
            if (value == 0) empty.push_back(name + "." + table.hooks[i]);
        }
    }
    return empty;
}

std::map<std::string, DeclaredTable> declared;
std::vector<std::string> empty_in_play;
int frames_seen = 0;

// The third frame of the play: everything the program fills has been filled by now.
void look_at_the_hooks(int frame) {
    frames_seen = frame + 1;
    if (frame != 2) return;
    empty_in_play = empty_hooks(declared);
    game_request_quit();
}

class EditorHooksTest : public testkit::HostTest {
protected:
    void TearDown() override {
        game_hooks_reset();
        HostTest::TearDown();
    }
};

// The program as a person starts it: the install, the start-up with the field editor, the
// sample's first field loaded and played; on the play's third frame every hook is looked at.
TEST_F(EditorHooksTest, the_program_fills_every_hook_of_every_table_by_the_time_a_play_runs) {
    declared = declared_tables();
    ASSERT_GT(declared.size(), 40u);
    for (const auto& [name, table] : declared) {
        if (kOtherPrograms.count(name)) continue;
        const auto live = live_tables().find(name);
        if (live == live_tables().end()) {
            ADD_FAILURE() << name << " (" << table.header << ") is a hooks table this test does not know: add it";
            continue;
        }
        // Every field is a pointer: the size says the header's hooks were all read.
        EXPECT_EQ(live->second.size, table.hooks.size() * sizeof(void*)) << name << " holds something besides hooks";
    }
    for (const auto& [hook, reason] : kLeftEmpty) {
        const std::size_t dot = hook.find('.');
        const auto t = declared.find(hook.substr(0, dot));
        const bool known = t != declared.end() &&
                           std::count(t->second.hooks.begin(), t->second.hooks.end(), hook.substr(dot + 1)) > 0;
        EXPECT_TRUE(known) << hook << " is listed but no table declares it (" << reason << ")";
    }

    rttest::make_sample_project(project());
    std::string error;
    pf::res_clear();
    ASSERT_TRUE(pf::res_load_folder(QV_RESOURCE_DIR, &error)) << error;
    editor_install();
    int code = 0;
    ASSERT_TRUE(app_enter(0, pf::SW_SHOWNORMAL, &code)) << code;
    const pf::Hwnd field = field_get_editor_hwnd();
    ASSERT_NE(field, pf::kNoWindow);
    ASSERT_EQ(maded_load_path("field1.mad"), 1);
    frames_seen = 0;
    empty_in_play.clear();
    game_hooks().after_frame = look_at_the_hooks;
    pf::send_message(field, pf::WM_COMMAND, kMadCmdRun, 0);
    ASSERT_GE(frames_seen, 3) << "the play did not run";
    for (const std::string& hook : empty_in_play)
        if (!kLeftEmpty.count(hook)) ADD_FAILURE() << hook << " is left empty by the program";
}

}  // namespace
