// The sample's first field test-played through the platform model: the panel's save
// button saves under a new name, the panel's load button and Enter load it, and the play
// ends. The load rebuilt the character tables in its own order; the editor still gets its
// field back as it was before the play: the same characters in the same slots, at their
// start points, with the hero as the player, drawn with his own clips.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameui/gameui_hooks.h"
#include "gameui/panel.h"
#include "gameui/save.h"
#include "gameui/savescr.h"
#include "gameui/textin.h"
#include "media/mouse.h"
#include "platform/dinput.h"
#include "platform/file.h"
#include "platform/inject.h"
#include "runtime/chartype.h"
#include "runtime/clip.h"
#include "runtime/fchar.h"
#include "runtime/fchar_save.h"
#include "runtime/field.h"
#include "runtime/game.h"
#include "runtime/mad.h"
#include "tests/gameui/save_play_fixture.h"
#include "tests/testkit/sample_play.h"
#include "tests/testkit/ui.h"

#ifdef QV_MAKE_SAMPLE_PROGRAM
namespace {

using uitest::kPanelLoad;
using uitest::kPanelSave;

std::string text_or_empty(const char* s) { return s ? s : ""; }

// One character of the editor's field as the editor and the next play see it.
struct EditorChar {
    int slot = 0, type_slot = 0;
    std::string type, start_clip, clip;
    std::int32_t placed_x = 0, placed_y = 0, x = 0, y = 0, party_member = 0;
    bool clips_of_own_type = false;  // drawn with its own type's clips
    bool operator==(const EditorChar&) const = default;
};

struct EditorField {
    std::vector<EditorChar> chars;
    int player = kNoPlayer;
    std::string player_type;
    std::int32_t start_x = 0, start_y = 0;
    bool operator==(const EditorField&) const = default;
};

std::string type_name(int type) {
    return type >= 0 && type < CHARTYPE_MAX && chartype_table[type].used ? chartype_table[type].name_key : "";
}

EditorField editor_field_now() {
    EditorField f;
    for (int i = 0; i < kFcharCount; ++i) {
        const Fchar& c = fchar_table[i];
        if (!c.used) continue;
        f.chars.push_back({i, c.type, type_name(c.type), text_or_empty(clip_get_name(c.start_clip)),
                           text_or_empty(clip_get_name(c.clip)), c.placed_x, c.placed_y, c.x, c.y, c.party_member,
                           fchar_find_clip_code(c.type, c.clip) >= 0 && fchar_find_clip_code(c.type, c.start_clip) >= 0});
    }
    f.player = field_get_player();
    if (const Fchar* p = fchar_at(f.player)) f.player_type = type_name(p->type);
    f.start_x = field_model.player_x;
    f.start_y = field_model.player_y;
    return f;
}

void print_to(const EditorField& f, std::ostream* os) {
    *os << "player " << f.player << " (" << f.player_type << ") start " << f.start_x << "," << f.start_y;
    for (const EditorChar& c : f.chars)
        *os << "\n  " << c.slot << " " << c.type << "#" << c.type_slot << " start " << c.start_clip << " now " << c.clip << " at "
            << c.placed_x << "," << c.placed_y << " (" << c.x << "," << c.y << ") party " << c.party_member << " own clips " << c.clips_of_own_type;
}

void PrintTo(const EditorField& f, std::ostream* os) { print_to(f, os); }

enum class Step { start, saving, loading, loaded };
struct Play {
    Step step = Step::start;
    int step_frame = 0;
    bool file_written = false, loaded = false;
};
Play play;

void save_screen_frame(int f) {
    const uitest::SaveScreenUse use = play.step == Step::saving    ? uitest::SaveScreenUse::saving
                                      : play.step == Step::loading ? uitest::SaveScreenUse::loading
                                                                   : uitest::SaveScreenUse::other;
    drive_save_screen(f, use, "x1", play.file_written);
}

void game_frame(int frame) {
    const int in_step = frame - play.step_frame;
    auto next = [&](Step s) {
        play.step = s;
        play.step_frame = frame;
    };
    switch (play.step) {
    case Step::start:
        if (uitest::click_over_frames(in_step, 3, kPanelSave)) next(Step::saving);
        break;
    case Step::saving:
        if (uitest::click_over_frames(in_step, 2, kPanelLoad)) next(Step::loading);
        break;
    case Step::loading:
        if (in_step >= 2) {
            play.loaded = !save_load_pending();
            next(Step::loaded);
            game_request_quit();
        }
        break;
    default: break;
    }
    if (frame > 400) game_request_quit();
}

class SavePlayReturnTest : public uitest::SamplePanelSaveTest {
protected:
    void SetUp() override {
        SamplePanelSaveTest::SetUp();
        play = Play{};
    }
};

TEST_F(SavePlayReturnTest, a_play_that_saved_and_loaded_gives_the_editor_its_characters_and_player_back) {
    ASSERT_NO_FATAL_FAILURE(open_field1());
    const EditorField before = editor_field_now();
    ASSERT_GE(before.chars.size(), 2u);  // the sample's field has characters besides the hero
    for (const EditorChar& c : before.chars) ASSERT_TRUE(c.clips_of_own_type) << c.type;
    ASSERT_EQ(run_play(game_frame, save_screen_frame), 1);

    ASSERT_EQ(play.step, Step::loaded);
    EXPECT_TRUE(play.file_written);
    EXPECT_TRUE(play.loaded);
    EXPECT_EQ(editor_field_now(), before);
    EXPECT_STREQ(mad_get_path(), "field1.mad");
}

}  // namespace
#endif
