// The script interpreter: reading .SCR and oes files with their limits, exact keywords,
// the area trigger modes and conditions, the wait modes' steps, the frame rules ("통과"),
// the pre-run executor and a script run from the editor into a whole test play.
#include "runtime/script.h"
#include "platform/file.h"
#include "runtime/game_motion.h"
#include "runtime/fmotion.h"
#include "runtime/fmove.h"
#include "runtime/sinreg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "media/le_bytes.h"
#include "media/spr.h"
#include "media/dd.h"
#include "media/surf.h"
#include "platform/ddraw.h"
#include "platform/wnd.h"
#include "runtime/chartype.h"
#include "runtime/clip.h"
#include "runtime/fchar.h"
#include "runtime/game.h"
#include "runtime/fobj_run.h"
#include "runtime/game_script.h"
#include "runtime/inv.h"
#include "runtime/item.h"
#include "runtime/mad.h"
#include "runtime/progress.h"
#include "shell/app_state.h"
#include "tests/runtime/sample_fixture.h"
#include "tests/media/surface_pixels.h"
#include "tests/runtime/field_fixture.h"
#include "tests/runtime/inv_fixture.h"
#include "tests/testkit/ui.h"

namespace {

void put_i32(std::string& out, std::int32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xff));
}
void put_text(std::string& out, const std::string& s) {
    put_i32(out, static_cast<std::int32_t>(s.size()));
    out += s;
}
std::string scr_bytes(const std::vector<std::string>& lines) {
    std::string out;
    put_i32(out, static_cast<std::int32_t>(lines.size()));
    for (const std::string& l : lines) put_text(out, l);
    return out;
}
struct OesEntryData {
    std::string k1, k2, k3, script;
};
std::string oes_bytes(const std::vector<OesEntryData>& entries) {
    std::string out;
    put_i32(out, static_cast<std::int32_t>(entries.size()));
    for (const OesEntryData& e : entries) {
        put_text(out, e.k1);
        put_text(out, e.k2);
        put_text(out, e.k3);
        put_text(out, e.script);
    }
    return out;
}

pf::Lresult editor_proc(pf::Hwnd w, std::uint32_t m, pf::Wparam wp, pf::Lparam lp) {
    return pf::def_window_proc(w, m, wp, lp);
}

class ScriptTest : public rttest::FieldTest {
protected:
    void SetUp() override {
        FieldTest::SetUp();
        game_hooks_reset();
        scr_hooks_reset();
        game_set_speed(100);
        chartype_table_init();
        clip_table_init();
        fchar_table_init();
        reset_script();
    }
    void TearDown() override {
        reset_script();
        fobj_clear_pending();
        game_free_progress();
        game_hooks_reset();
        scr_hooks_reset();
        fchar_release_all();
        chartype_clear_all();
        clip_free_all();
        FieldTest::TearDown();
    }
    static void reset_script() {
        ScriptState& s = scr_state();
        s = ScriptState{};
        scr_area_reset_counter();
        scr_free_object_events();
    }
    void write_script(const std::string& name, const std::vector<std::string>& lines) {
        write_file(name, scr_bytes(lines));
    }
    void write_file(const std::string& name, const std::string& bytes) {
        std::FILE* f = std::fopen((project() / name).string().c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    // A running script of these lines, as scr_start leaves it.
    void run_lines(const std::vector<std::string>& lines) {
        write_script("run.scr", lines);
        ASSERT_EQ(scr_start("run.scr"), 1);
    }
};

// ---- reading -------------------------------------------------------------------------------

TEST_F(ScriptTest, loads_lines_without_their_leading_blanks) {
    write_script("a.scr", {"  loadmap field1.mad 10 20", "\tRUN", "통과"});
    ASSERT_EQ(scr_load("a.scr"), 1);
    const ScriptState& s = scr_state();
    ASSERT_EQ(s.lines.size(), 3u);
    EXPECT_EQ(s.lines[0], "loadmap field1.mad 10 20");
    EXPECT_EQ(s.lines[1], "RUN");
    EXPECT_EQ(s.lines[2], "통과");
}

TEST_F(ScriptTest, refuses_scripts_past_the_line_limits_without_keeping_a_line) {
    const std::string line99(99, 'a'), line100(100, 'a');
    std::string short_file = scr_bytes({"RUN", "통과"});
    short_file.resize(short_file.size() - 2);
    std::string negative;
    put_i32(negative, -3);
    std::string negative_length;
    put_i32(negative_length, 1);
    put_i32(negative_length, -1);
    struct Case {
        const char* what;
        std::string bytes;
        int loads;
        std::size_t lines;
    };
    const std::vector<Case> cases = {
        {"200 lines of 99 bytes", scr_bytes(std::vector<std::string>(200, line99)), 1, 200},
        {"201 lines", scr_bytes(std::vector<std::string>(201, "RUN")), 0, 0},
        {"a line of 100 bytes", scr_bytes({"RUN", line100}), 0, 0},
        {"a count of 0", scr_bytes({}), 0, 0},
        {"a negative count", negative, 0, 0},
        {"a negative line length", negative_length, 0, 0},
        {"a truncated line", short_file, 0, 0},
        {"three bytes", std::string("\x01\x00\x00", 3), 0, 0},
    };
    for (const Case& c : cases) {
        write_script("keep.scr", {"RUN"});
        ASSERT_EQ(scr_load("keep.scr"), 1);
        write_file("c.scr", c.bytes);
        EXPECT_EQ(scr_load("c.scr"), c.loads) << c.what;
        EXPECT_EQ(scr_state().lines.size(), c.lines) << c.what;
    }
    EXPECT_EQ(scr_load("missing.scr"), 0);
    EXPECT_EQ(scr_start("missing.scr"), 0);
    EXPECT_EQ(scr_is_running(), 0);
}

TEST_F(ScriptTest, script_files_write_only_their_lines_with_text_and_read_back_as_written) {
    std::vector<std::string> lines(200);
    lines[0] = "loadmap a.mad";
    lines[2] = "  RUN";
    lines[4] = std::string(99, 'x');
    ASSERT_EQ(scr_write_file("w.scr", lines, kScrLineMax), 1);
    const std::string bytes = pf::file_read_all("w.scr").value_or("");
    EXPECT_EQ(bytes, scr_bytes({"loadmap a.mad", "  RUN", std::string(99, 'x')}));
    std::vector<std::string> back;
    ASSERT_EQ(scr_read_file("w.scr", kScrLineMax, &back), 1);
    EXPECT_EQ(back, (std::vector<std::string>{"loadmap a.mad", "  RUN", std::string(99, 'x')}));
    ASSERT_EQ(scr_write_file("again.scr", back, kScrLineMax), 1);
    EXPECT_EQ(pf::file_read_all("again.scr").value_or(""), bytes);
    // An empty script is four zero bytes and reads as no line.
    ASSERT_EQ(scr_write_file("empty.scr", std::vector<std::string>(200), kScrLineMax), 1);
    EXPECT_EQ(pf::file_read_all("empty.scr").value_or(""), std::string(4, '\0'));
    back = {"old"};
    ASSERT_EQ(scr_read_file("empty.scr", kScrLineMax, &back), 1);
    EXPECT_TRUE(back.empty());
    // Refused and nothing written: a line the interpreter cannot take, more than 200 lines.
    lines[4] += "y";
    EXPECT_EQ(scr_write_file("long.scr", lines, kScrLineMax), 0);
    EXPECT_EQ(scr_write_file("many.scr", std::vector<std::string>(201, "RUN"), kScrLineMax), 0);
    EXPECT_FALSE(pf::file_exists("long.scr"));
    EXPECT_FALSE(pf::file_exists("many.scr"));
    write_script("wide.scr", {std::string(299, 'w')});
    EXPECT_EQ(scr_read_file("wide.scr", kScrLineMax, &back), 0);
    EXPECT_EQ(scr_read_file("wide.scr", 299, &back), 1);
}

TEST_F(ScriptTest, object_event_files_write_entries_with_any_text_in_order_and_read_back_renumbered) {
    std::array<OesEntry, kScrObjectEvents> entries{};
    entries[1].keywords = {"door", "", "lamp"};
    entries[1].script = "a.scr";
    entries[4].script = "only.scr";  // a script alone counts
    ASSERT_EQ(scr_oes_write_file("oes", entries), 1);
    const std::string bytes = pf::file_read_all("oes").value_or("");
    EXPECT_EQ(bytes, oes_bytes({{"door", "", "lamp", "a.scr"}, {"", "", "", "only.scr"}}));
    std::array<OesEntry, kScrObjectEvents> back{};
    back[7].script = "stale.scr";
    ASSERT_EQ(scr_oes_read_file("oes", &back), 1);
    EXPECT_EQ(back[0].keywords[2], "lamp");
    EXPECT_EQ(back[1].script, "only.scr");
    EXPECT_EQ(back[7].script, "");
    ASSERT_EQ(scr_oes_write_file("oes2", back), 1);
    EXPECT_EQ(pf::file_read_all("oes2").value_or(""), bytes);
    EXPECT_EQ(pf::file_read_all("oes2"), pf::file_read_all("oes"));
    entries[0].keywords[0] = std::string(300, 'k');
    EXPECT_EQ(scr_oes_write_file("oes3", entries), 0);
    EXPECT_FALSE(pf::file_exists("oes3"));
    ASSERT_EQ(scr_oes_write_file("empty", std::array<OesEntry, kScrObjectEvents>{}), 1);
    EXPECT_EQ(pf::file_read_all("empty").value_or(""), std::string(4, '\0'));
}

TEST_F(ScriptTest, keywords_match_exactly_by_length_and_bytes) {
    struct Case {
        std::string line;
        int op;
    };
    const std::vector<Case> cases = {
        {"RUN", kOpRun},
        {"RUNX", -1},
        {"run", -1},
        {"RU", -1},
        {"  loadmap a.mad 1 2", kOpLoadMap},
        {"통과", kOpPass},
        {"통과하기", -1},
        {"SSC_END", kOpGlideEnd},
        {"캐릭터치환 a b", kOpChangeChar},
        {"SSCCP guard", kOpGlideFromCentre},
        {"char_ready a b c d 1", kOpCharReady},
        {"", -1},
        {"   ", -1},
        {std::string(49, 'x'), -1},
        {std::string(50, 'R') + " RUN", -1},
        {std::string(400, 'a'), -1},
    };
    for (const Case& c : cases) EXPECT_EQ(scr_lookup_keyword(c.line.c_str()), c.op) << c.line;
    EXPECT_EQ(scr_lookup_keyword(nullptr), -1);
    for (int op = 0; op < kScrKeywords; ++op) EXPECT_EQ(scr_lookup_keyword(scr_keyword_table[op].data()), op);
}

TEST_F(ScriptTest, object_events_arm_entries_with_a_keyword_and_a_script) {
    write_file("oes", oes_bytes({{"", "", "", "a.scr"}, {"door", "", "", "b.scr"}, {"key", "", "", ""},
                                 {"", "", "lamp", "c.scr"}}));
    ASSERT_EQ(scr_load_object_events(), 1);
    const auto& e = scr_object_events();
    EXPECT_EQ(e[0].armed, 0);  // three empty keywords never run
    EXPECT_EQ(e[0].done, 1);
    EXPECT_EQ(e[1].armed, 1);
    EXPECT_EQ(e[1].done, 0);
    EXPECT_EQ(e[2].armed, 0);
    EXPECT_EQ(e[3].armed, 1);
    EXPECT_EQ(e[3].keywords[2], "lamp");
}

TEST_F(ScriptTest, refuses_object_event_files_past_twenty_entries_or_short) {
    std::string truncated = oes_bytes({{"door", "", "", "b.scr"}});
    truncated.resize(truncated.size() - 1);
    std::string long_text = oes_bytes({{std::string(300, 'k'), "", "", "b.scr"}});
    struct Case {
        const char* what;
        std::string bytes;
        int loads;
    };
    const std::vector<Case> cases = {
        {"20 entries", oes_bytes(std::vector<OesEntryData>(20, {"door", "", "", "b.scr"})), 1},
        {"21 entries", oes_bytes(std::vector<OesEntryData>(21, {"door", "", "", "b.scr"})), 0},
        {"a truncated entry", truncated, 0},
        {"a text of 300 bytes", long_text, 0},
    };
    for (const Case& c : cases) {
        write_file("oes", c.bytes);
        EXPECT_EQ(scr_load_object_events(), c.loads) << c.what;
        int armed = 0;
        for (const OesEntry& e : scr_object_events()) armed += e.armed;
        EXPECT_EQ(armed, c.loads ? 20 : 0) << c.what;
    }
}

TEST_F(ScriptTest, object_events_start_their_script_once_every_keyword_is_done) {
    write_script("b.scr", {"통과"});
    write_script("c.scr", {"SSC_END"});
    write_file("oes", oes_bytes({{"door", "lamp", "", "b.scr"}, {"door", "", "", "c.scr"}}));
    ASSERT_EQ(scr_load_object_events(), 1);
    ProgressRecord& p = game_create_progress();
    scr_check_object_events();
    EXPECT_EQ(scr_is_running(), 0);
    progress_mark_keyword_done(p, "door");
    scr_check_object_events();
    EXPECT_EQ(scr_is_running(), 1);
    EXPECT_EQ(scr_state().lines[0], "SSC_END");
    EXPECT_EQ(scr_object_events()[1].done, 1);
    EXPECT_EQ(scr_object_events()[0].done, 0);
    EXPECT_EQ(progress_is_script_run(p, "c.scr"), 1);

    // The done flags go into a save block and come back.
    media::ByteWriter w;
    scr_save_object_event_flags(w);
    EXPECT_EQ(w.size(), 80u);
    scr_load_object_events();
    media::ByteReader r(w.data());
    ASSERT_EQ(scr_load_object_event_flags(r), 1);
    EXPECT_EQ(scr_object_events()[1].done, 1);
    EXPECT_EQ(scr_object_events()[0].done, 0);
    const std::vector<std::uint8_t> short_block(79, 0);
    media::ByteReader s(short_block);
    EXPECT_EQ(scr_load_object_event_flags(s), 0);
    EXPECT_EQ(scr_object_events()[1].done, 1);
}

// ---- areas ---------------------------------------------------------------------------------

ScriptArea area(int mode, int sequence, const char* script) {
    ScriptArea a;
    a.used = 1;
    a.rect = FieldRect{100, 100, 150, 150};
    a.mode = mode;
    a.sequence = static_cast<std::uint8_t>(sequence);
    a.script = script;
    return a;
}

TEST_F(ScriptTest, sequence_areas_trigger_in_their_order) {
    field_model.areas[0] = area(0, 1, "second.scr");
    field_model.areas[1] = area(0, 0, "first.scr");
    field_model.areas[1].rect = FieldRect{200, 100, 250, 150};
    EXPECT_EQ(scr_area_trigger(120, 120), 0);  // sequence 1 waits for sequence 0
    EXPECT_EQ(scr_area_trigger(250, 150), 1);  // edges count
    EXPECT_STREQ(scr_area_script(), "first.scr");
    EXPECT_EQ(scr_area_get_counter(), 1);
    EXPECT_EQ(scr_area_trigger(250, 150), 0);
    EXPECT_EQ(scr_area_trigger(100, 100), 1);
    EXPECT_STREQ(scr_area_script(), "second.scr");
    EXPECT_EQ(scr_area_get_counter(), 2);
    EXPECT_EQ(scr_area_trigger(99, 100), 0);  // outside
}

TEST_F(ScriptTest, not_run_yet_areas_stop_once_their_script_ran) {
    ProgressRecord& p = game_create_progress();
    field_model.areas[2] = area(1, 0, "gate.scr");
    EXPECT_EQ(scr_area_trigger(120, 120), 1);
    EXPECT_EQ(scr_area_trigger(120, 120), 1);  // nothing ran it yet
    progress_mark_script_run(p, "gate.scr");
    EXPECT_EQ(scr_area_trigger(120, 120), 0);
}

TEST_F(ScriptTest, once_per_entry_areas_trigger_again_only_after_leaving) {
    game_create_progress();
    field_model.areas[0] = area(2, 0, "hello.scr");
    const std::vector<std::pair<std::int32_t, int>> walk = {{120, 1}, {121, 0}, {130, 0}, {90, 0}, {110, 1}, {111, 0}};
    for (const auto& [x, expected] : walk) EXPECT_EQ(scr_area_trigger(x, 120), expected) << x;
}

TEST_F(ScriptTest, area_conditions_need_their_keyword_and_script) {
    struct Case {
        const char *keyword, *script;
        bool keyword_done, script_run;
        int triggers;
    };
    const std::vector<Case> cases = {
        {"", "", false, false, 1},          {"bell", "", false, false, 0}, {"bell", "", true, false, 1},
        {"", "intro.scr", false, false, 0}, {"", "intro.scr", false, true, 1},
        {"bell", "intro.scr", true, false, 0}, {"bell", "intro.scr", false, true, 0},
        {"bell", "intro.scr", true, true, 1},
    };
    for (const Case& c : cases) {
        ProgressRecord& p = game_create_progress();
        if (c.keyword_done) progress_mark_keyword_done(p, "bell");
        if (c.script_run) progress_mark_script_run(p, "intro.scr");
        scr_area_reset_counter();
        field_model.areas[0] = area(1, 0, "area.scr");
        field_model.areas[0].keyword_condition = c.keyword;
        field_model.areas[0].script_condition = c.script;
        EXPECT_EQ(scr_area_has_conditions(0), *c.keyword || *c.script ? 1 : 0);
        EXPECT_EQ(scr_area_trigger(120, 120), c.triggers) << c.keyword << "/" << c.script;
    }
    EXPECT_EQ(scr_area_conditions_met(5), 0);
}

TEST_F(ScriptTest, an_area_of_another_mode_lets_the_next_area_decide) {
    field_model.areas[0] = area(7, 0, "odd.scr");
    field_model.areas[1] = area(0, 0, "next.scr");
    EXPECT_EQ(scr_area_trigger(120, 120), 1);
    EXPECT_STREQ(scr_area_script(), "next.scr");
}

// ---- wait modes ------------------------------------------------------------------------------

TEST_F(ScriptTest, flash_brightens_every_other_frame_until_its_count_is_spent) {
    struct Case {
        int count;
        std::vector<int> bright_frames;
    };
    for (const Case& c : {Case{3, {1, 3, 5}}, Case{1, {1}}, Case{0, {1}}, Case{-2, {1}}}) {
        pf::SurfaceRef back = surf_create_sysmem(field_get_ddraw(), 4, 4);
        ScriptState& s = scr_state();
        s.flash_count = c.count;
        s.flash_phase = 0;
        std::vector<int> bright;
        int frame = 0, ended = 0;
        while (!ended && frame < 20) {
            ++frame;
            dd_clear(back.get());
            ended = game_flash_step(back.get());
            const std::vector<std::uint16_t> px = mediatest::surface_pixels(back.get());
            if (!px.empty() && px[0] != 0) bright.push_back(frame);
        }
        EXPECT_EQ(bright, c.bright_frames) << c.count;
        EXPECT_EQ(frame, c.bright_frames.back()) << c.count;  // ends with its last bright frame
    }
}

TEST_F(ScriptTest, fades_end_after_their_steps_of_two_levels) {
    struct Case {
        bool fade_in;
        int start_level;
        int steps;
    };
    for (const Case& c : {Case{false, 1, 32}, Case{true, 1, 32}, Case{false, 61, 2}, Case{true, 100, 1}}) {
        ScriptState& s = scr_state();
        s.fade_level = c.start_level;
        game_wait_reset();
        std::uint32_t tick = 0;
        int steps = 0, ended = 0;
        while (!ended && steps < 100) {
            tick += 21;  // more than the 20 ms between steps
            ++steps;
            ended = c.fade_in ? game_fade_in_step(nullptr, tick) : game_fade_out_step(nullptr, tick);
        }
        EXPECT_EQ(steps, c.steps) << c.fade_in << " from " << c.start_level;
        EXPECT_GT(s.fade_level, 63);
    }
    // Within 20 ms of the last step the level stays.
    scr_state().fade_level = 1;
    game_wait_reset();
    EXPECT_EQ(game_fade_out_step(nullptr, 21), 0);
    EXPECT_EQ(scr_state().fade_level, 3);
    EXPECT_EQ(game_fade_out_step(nullptr, 30), 0);
    EXPECT_EQ(scr_state().fade_level, 3);
}

TEST_F(ScriptTest, quake_never_moves_the_view_below_zero_and_returns_to_its_base) {
    struct Case {
        std::int32_t base_x, base_y;
        int count, frames;
    };
    for (const Case& c : {Case{0, 0, 200, 200}, Case{5, 3, 50, 50}, Case{300, 200, 10, 10}, Case{0, 0, 0, 1}}) {
        game_camera() = GameCamera{};
        game_init_camera(2000, 1000, 0, 0);
        game_scroll_left(c.base_x);
        game_scroll_up(c.base_y);
        ScriptState& s = scr_state();
        s.quake_count = c.count;
        s.quake_base_x = c.base_x;
        s.quake_base_y = c.base_y;
        std::srand(7);
        int frames = 0, ended = 0, moved = 0;
        while (!ended && frames < 1000) {
            ++frames;
            ended = game_quake_step();
            const GameCamera& cam = game_camera();
            EXPECT_GE(cam.view_x, 0);
            EXPECT_GE(cam.view_y, 0);
            EXPECT_EQ(cam.left, -cam.view_x);
            moved += cam.view_x != c.base_x || cam.view_y != c.base_y;
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(game_camera().view_x, c.base_x);
        EXPECT_EQ(game_camera().view_y, c.base_y);
        if (c.count >= 50) {
            EXPECT_GT(moved, 0);
        }
    }
}

TEST_F(ScriptTest, a_talk_line_arms_the_talk_and_ends_its_wait_at_once) {
    static std::string armed;
    armed.clear();
    scr_hooks().arm_talk = [](const char* file) { armed = file; };
    run_lines({"대화 guard.vtk", "통과"});
    EXPECT_EQ(scr_frame(), 1);
    EXPECT_EQ(scr_is_waiting(), 1);
    EXPECT_EQ(scr_state().wait_mode, kWaitTalk);
    game_wait_step(nullptr, 0);
    EXPECT_EQ(armed, "guard.vtk");
    EXPECT_EQ(scr_is_waiting(), 0);
}

// ---- lines in the game -----------------------------------------------------------------------

TEST_F(ScriptTest, only_a_pass_line_lets_the_frame_go_on) {
    struct Case {
        std::string line;
        int frame_ends;
        int waiting;
    };
    const std::vector<Case> cases = {
        {"통과", 0, 0},           {"SSC_END", 1, 0},         {"번쩍 3", 1, 1},
        {"흔들흔들 4", 1, 1},     {"scr_fadeout", 1, 1},     {"sprite_play_group_end", 1, 1},
        {"unknown words", 0, 0},  {"통과하기", 0, 0},
    };
    for (const Case& c : cases) {
        run_lines({c.line, "SSC_END"});
        EXPECT_EQ(scr_frame(), c.frame_ends) << c.line;
        EXPECT_EQ(scr_is_waiting(), c.waiting) << c.line;
        const bool known = scr_lookup_keyword(c.line.c_str()) >= 0;
        EXPECT_EQ(scr_is_running(), known ? 1 : 0) << c.line;
        if (known) {
            EXPECT_EQ(scr_state().current, 1) << c.line;
        }
        reset_script();
    }
}

TEST_F(ScriptTest, a_script_ends_after_its_last_line) {
    run_lines({"통과", "통과"});
    EXPECT_EQ(scr_frame(), 0);
    EXPECT_EQ(scr_is_pass_frame(), 1);
    EXPECT_EQ(scr_frame(), 0);
    EXPECT_EQ(scr_is_running(), 1);
    EXPECT_EQ(scr_frame(), 0);  // no line left: the script ends and the frame goes on
    EXPECT_EQ(scr_is_running(), 0);
    EXPECT_TRUE(scr_state().lines.empty());
}

TEST_F(ScriptTest, flash_and_quake_lines_set_their_counters) {
    game_camera() = GameCamera{};
    game_init_camera(2000, 1000, 700, 600);
    run_lines({"번쩍 3", "흔들흔들 12", "scr_fadein"});
    EXPECT_EQ(scr_frame(), 1);
    EXPECT_EQ(scr_state().flash_count, 3);
    EXPECT_EQ(scr_state().flash_phase, 0);
    scr_end_wait();
    EXPECT_EQ(scr_frame(), 1);
    EXPECT_EQ(scr_state().wait_mode, kWaitQuake);
    EXPECT_EQ(scr_state().quake_count, 12);
    EXPECT_EQ(scr_state().quake_base_x, game_camera().view_x);
    EXPECT_EQ(scr_state().quake_base_y, game_camera().view_y);
    scr_end_wait();
    EXPECT_EQ(scr_frame(), 1);
    EXPECT_EQ(scr_state().wait_mode, kWaitFadeIn);
    EXPECT_EQ(scr_state().fade_level, 1);
}

TEST_F(ScriptTest, callscript_in_the_game_continues_at_the_called_scripts_first_line) {
    write_script("b.scr", {"번쩍 2", "통과"});
    run_lines({"callscript b.scr", "SSC_END"});
    EXPECT_EQ(scr_frame(), 1);
    EXPECT_EQ(scr_is_running(), 1);
    ASSERT_EQ(scr_state().lines.size(), 2u);
    EXPECT_EQ(scr_state().current, 0);
    EXPECT_EQ(scr_frame(), 1);
    EXPECT_EQ(scr_state().flash_count, 2);
}

TEST_F(ScriptTest, lines_that_did_their_work_let_the_script_go_on) {
    for (const char* line : {"nonctrlchar hero\\hero.chp", "transmot hero UP-WALK", "진행2char_pos hero"}) {
        run_lines({line, "통과"});
        int op = -1;
        std::string text;
        EXPECT_EQ(scr_step(&op, &text), 1) << line;
        EXPECT_EQ(scr_is_running(), 1) << line;
        EXPECT_EQ(scr_state().current, 1) << line;
        reset_script();
    }
}

TEST_F(ScriptTest, handed_back_text_is_the_rest_the_whole_line_or_the_first_argument) {
    struct Case {
        std::string line, text;
    };
    const std::vector<Case> cases = {
        {"loadmap   field2.mad 10 20", "field2.mad 10 20"},
        {"charmove hero a.smo guard b.smo", "hero a.smo guard b.smo"},
        {"chardisplay_on hero 10 20", "chardisplay_on hero 10 20"},
        {"killchar guard.chp extra", "guard.chp"},
        {"대화 talk.vtk", "talk.vtk"},
        {"loadchar", ""},
    };
    for (const Case& c : cases) {
        run_lines({c.line});
        int op = -1;
        std::string text;
        ASSERT_EQ(scr_step(&op, &text), 1) << c.line;
        EXPECT_EQ(op, scr_lookup_keyword(c.line.c_str()));
        EXPECT_EQ(text, c.text) << c.line;
        reset_script();
    }
}

TEST_F(ScriptTest, haveitem_adds_one_carried_unit_before_and_during_a_play) {
    const ItemRecord potion = invtest::consumable("약");
    const std::vector<std::uint16_t> pixels(static_cast<std::size_t>(potion.picture_w * potion.picture_h), 0x0841);
    ASSERT_TRUE(item_save("potion.itm", potion, pixels));
    write_script("pre.scr", {"haveitem Potion.ITM", "haveitem potion.itm"});
    EXPECT_EQ(scr_run_from_editor("pre.scr"), 1);
    const int slot = inv_find_file_exact("potion.itm");
    ASSERT_GE(slot, 0);
    EXPECT_EQ(inv_table[static_cast<std::size_t>(slot)].carried, 2);
    run_lines({"haveitem potion.itm"});
    EXPECT_EQ(scr_frame(), 1);
    EXPECT_EQ(inv_table[static_cast<std::size_t>(slot)].carried, 3);
    inv_free_all();
}

TEST_F(ScriptTest, object_lines_show_and_hide_objects_by_their_keyword) {
    game_create_progress();
    run_lines({"SHOWOBJECT boat", "HIDEOBJECT rock", "통과"});
    EXPECT_EQ(scr_frame(), 1);
    EXPECT_EQ(scr_frame(), 1);
    // No placement of this field carries them: they wait for the field that does.
    EXPECT_STREQ(fobj_pending_show_name(0), "boat");
    EXPECT_STREQ(fobj_pending_hide_name(0), "rock");
}

TEST_F(ScriptTest, a_movie_outside_a_play_says_so) {
    testkit::answer_message(pf::IDOK);
    EXPECT_EQ(game_play_movie_full("intro.avi"), 0);
    ASSERT_FALSE(testkit::boxes().empty());
    EXPECT_EQ(testkit::boxes().back().text, "intro.avi동영상은 게임 실행시에만 작동합니다.");
}

// ---- the character group ----------------------------------------------------------------------

class ScriptSampleTest : public ScriptTest {
protected:
    // The sample project with its first field loaded and the hero placed as the player.
    void open_sample() {
        rttest::make_sample_project(project());
        ASSERT_EQ(mad_load("field1.mad"), 1);
        ASSERT_EQ(game_place_env_player(), 1);
    }
    void TearDown() override {
        sinreg_clear();
        ScriptTest::TearDown();
    }
};

TEST_F(ScriptSampleTest, a_character_group_starts_its_clips_by_their_triggers_and_ends_when_all_are_done) {
    open_sample();
    const int hero = field_get_player();
    ASSERT_EQ(chartype_register("hero\\hero.chp", "guard"), 1);
    chartype_selected = chartype_find("guard");
    const int guard = fchar_place_selected(200, 200);
    ASSERT_GE(guard, 0);
    run_lines({"char_play_group_start", "char_ready hero hero\\hero.chp hero\\up.chr",
               "char_ready guard guard hero\\down.chr hero 2", "SSC_END", "char_ready", "char_play_group_end",
               "통과"});
    game_wait_reset();
    EXPECT_EQ(scr_frame(), 1);
    EXPECT_EQ(scr_state().current, 5);  // the next step runs the end line
    ASSERT_EQ(game_char_group()[0].actor, "hero");
    EXPECT_EQ(game_char_group()[1].trigger, "hero");
    EXPECT_EQ(game_char_group()[1].trigger_frame, 2);
    EXPECT_TRUE(game_char_group()[2].actor.empty());  // a char_ready line without its words

    EXPECT_EQ(scr_frame(), 1);
    EXPECT_EQ(scr_state().wait_mode, kWaitCharGroup);
    ASSERT_EQ(game_char_group()[0].used, 1);
    ASSERT_EQ(game_char_group()[1].used, 1);

    game_wait_step(nullptr, 0);
    EXPECT_EQ(game_char_group()[0].started, 1);
    EXPECT_EQ(fchar_at(hero)->clip, game_char_group()[0].clip);
    EXPECT_EQ(game_char_group()[1].started, 0);  // the hero has not reached frame 2
    fchar_at(hero)->frame = 2;
    game_wait_step(nullptr, 0);
    EXPECT_EQ(game_char_group()[1].started, 1);
    EXPECT_EQ(fchar_at(guard)->clip, game_char_group()[1].clip);

    game_note_finished_char(hero);
    game_wait_frame_end();
    EXPECT_EQ(game_char_group()[0].done, 1);
    game_wait_step(nullptr, 0);
    EXPECT_EQ(scr_is_waiting(), 1);
    game_note_finished_char(guard);
    game_wait_frame_end();
    game_wait_step(nullptr, 0);
    EXPECT_EQ(scr_is_waiting(), 0);
}

TEST_F(ScriptSampleTest, a_glide_to_a_character_goes_there_and_back_before_the_script_goes_on) {
    open_sample();
    ASSERT_EQ(fsize_set(120, 70), 1);
    field_model.pixel_width = 120 * 16;
    field_model.pixel_height = 70 * 16;
    ASSERT_EQ(chartype_register("hero\\hero.chp", "guard"), 1);
    chartype_selected = chartype_find("guard");
    ASSERT_GE(fchar_place_selected(1500, 600), 0);
    fchar_at(field_get_player())->x = 100;
    fchar_at(field_get_player())->y = 100;
    game_camera() = GameCamera{};
    game_init_camera(field_model.pixel_width, field_model.pixel_height, 100, 100);
    game_wait_reset();
    run_lines({"SSCR guard", "SSC_START guard", "통과", "SSC_RETURN", "통과"});

    // Glides until the wait ends; the farthest view x it reached and the frames it took.
    auto glide = [] {
        std::int32_t farthest = 0;
        int frames = 0;
        while (scr_is_waiting() && frames < 500) {
            ++frames;
            game_wait_step(nullptr, 0);
            game_wait_end_test();
            farthest = std::max(farthest, game_camera().view_x);
        }
        return std::pair{farthest, frames};
    };
    EXPECT_EQ(scr_frame(), 1);
    ASSERT_EQ(scr_state().wait_mode, kWaitGlide);
    const auto [there_and_back, frames] = glide();
    EXPECT_LT(frames, 500);
    EXPECT_GT(there_and_back, 1000);     // reached the guard's side of the field
    EXPECT_LT(game_camera().view_x, 100);  // and came back to the player
    EXPECT_EQ(scr_frame(), 1);
    ASSERT_EQ(scr_state().wait_mode, kWaitGlideStart);
    glide();
    const std::int32_t waiting_at = game_camera().view_x;
    EXPECT_GT(waiting_at, 1000);  // the view waits at the guard
    EXPECT_EQ(scr_frame(), 0);   // 통과
    EXPECT_EQ(game_camera().view_x, waiting_at);
    EXPECT_EQ(scr_frame(), 1);
    ASSERT_EQ(scr_state().wait_mode, kWaitGlideReturn);
    glide();
    EXPECT_LT(game_camera().view_x, 100);
    EXPECT_EQ(scr_frame(), 0);
    EXPECT_EQ(scr_is_running(), 1);
}

TEST_F(ScriptSampleTest, ability_lines_add_to_and_set_the_named_characters_abilities) {
    open_sample();
    Fchar* hero = fchar_at(field_get_player());
    ASSERT_NE(hero, nullptr);
    struct Case {
        std::string line;
        int ability;
        std::int32_t before, after;
    };
    const std::vector<Case> cases = {
        {"ADDGOLD hero\\hero.chp 10", kAbilityGold, 5, 15}, {"SETGOLD HERO\\HERO.CHP 10", kAbilityGold, 5, 10},
        {"ADDHP hero\\hero.chp -3", kAbilityHp, 50, 47},    {"SETMP hero\\hero.chp 7", kAbilityMp, 50, 7},
        {"ADDGI hero\\hero.chp 2", kAbilityKi, 4, 6},       {"ADDGOLD nobody 10", kAbilityGold, 5, 5},
    };
    for (const Case& c : cases) {
        hero->ability[c.ability] = c.before;
        run_lines({c.line});
        int op = -1;
        std::string text;
        ASSERT_EQ(scr_step(&op, &text), 1) << c.line;
        EXPECT_EQ(hero->ability[c.ability], c.after) << c.line;
        reset_script();
    }
}

TEST_F(ScriptSampleTest, an_area_under_the_player_starts_its_script_and_ends_the_frame) {
    open_sample();
    game_create_progress();
    write_script("gate.scr", {"통과"});
    std::int32_t x = 0, y = 0;
    ASSERT_EQ(fchar_get_pos(field_get_player(), x, y), 1);
    ScriptArea& a = field_model.areas[3];
    a.used = 1;
    a.rect = FieldRect{x - 5, y - 5, x + 5, y + 5};
    a.mode = 1;
    a.script = "gate.scr";
    EXPECT_EQ(scr_frame(), 1);
    EXPECT_EQ(scr_is_running(), 1);
    EXPECT_EQ(progress_is_script_run(*game_progress(), "gate.scr"), 1);
    EXPECT_EQ(scr_frame(), 0);  // its "통과" lets the next frame go on
    EXPECT_EQ(scr_frame(), 0);  // the script has ended; the area's script ran, so it stays quiet
    EXPECT_EQ(scr_is_running(), 0);
}

TEST_F(ScriptSampleTest, a_group_entry_whose_trigger_never_starts_keeps_the_group_waiting) {
    open_sample();
    run_lines({"char_play_group_start", "char_ready hero hero\\hero.chp hero\\up.chr nobody 1",
               "char_play_group_end"});
    game_wait_reset();
    EXPECT_EQ(scr_frame(), 1);
    EXPECT_EQ(scr_frame(), 1);
    for (int i = 0; i < 5; ++i) {
        game_wait_step(nullptr, 0);
        game_wait_frame_end();
    }
    EXPECT_EQ(game_char_group()[0].started, 0);
    EXPECT_EQ(scr_is_waiting(), 1);
}

// ---- pre-run ---------------------------------------------------------------------------------

TEST_F(ScriptTest, pre_run_refuses_equipping_and_changing_before_the_play_and_goes_on) {
    write_script("b.scr", {"장비착용 hero 2 sword.itm", "캐릭터치환 hero knight"});
    write_script("a.scr", {"callscript b.scr", "never"});
    testkit::answer_message(pf::IDOK);
    testkit::answer_message(pf::IDOK);
    EXPECT_EQ(scr_run_from_editor("a.scr"), 1);
    ASSERT_EQ(testkit::boxes().size(), 2u);
    EXPECT_EQ(testkit::boxes()[0].text, "게임이 실행되기 전에는 장비를 장착할수 없읍니다.");
    EXPECT_EQ(testkit::boxes()[1].text, "게임이 실행되기 전에는 캐릭터를 바꿀수 없읍니다.");
    EXPECT_EQ(scr_is_running(), 0);
    EXPECT_TRUE(scr_state().lines.empty());
    EXPECT_EQ(scr_run_from_editor("missing.scr"), 0);
}

TEST_F(ScriptTest, pre_run_of_scripts_calling_each_other_in_a_ring_ends) {
    write_script("a.scr", {"통과", "callscript b.scr"});
    write_script("b.scr", {"callscript a.scr"});
    EXPECT_EQ(scr_run_from_editor("a.scr"), 1);
    EXPECT_EQ(scr_is_running(), 0);
    EXPECT_TRUE(scr_state().lines.empty());
}

TEST_F(ScriptTest, pre_run_stops_at_an_unknown_word) {
    write_script("a.scr", {"RUNNING", "장비착용 hero 2 sword.itm"});
    EXPECT_EQ(scr_run_from_editor("a.scr"), 1);
    EXPECT_TRUE(testkit::boxes().empty());
}

// The field window a script run from the editors plays in.
pf::Hwnd field_window = 0;
void make_field_window() {
    pf::register_class(pf::WndClass{"qv-script-test", editor_proc});
    field_window = pf::create_window(0, "qv-script-test", "게임 마당", pf::WS_OVERLAPPEDWINDOW | pf::WS_VISIBLE,
                                     pf::Rect{10, 20, 710, 520}, 0);
    scr_hooks().open_field_editor = [] { return field_window; };
}

// A whole play started by a script's RUN from the editor's command.
struct ScriptPlayLog {
    int frames = 0;
    int running_in_first_frame = -1;
    std::string field_in_play;
    std::vector<std::int32_t> flash_counts;
    int moved = 0;
    std::vector<int> moved_frames;
};
ScriptPlayLog script_play;

// The character lines of a pre-run script take effect before the play; the lines after
// RUN in its first frames.
struct WalkPlayLog {
    int frames = 0;
    std::int32_t x_at_start = -1, y_at_start = -1;
    int path_count = 0, path_index = 0, waiting_walk = 0;
};
WalkPlayLog walk_play;

TEST_F(ScriptSampleTest, a_pre_run_script_places_a_character_and_walks_it_in_the_play) {
    open_sample();
    make_field_window();
    std::string smo;
    put_i32(smo, 2);
    for (const std::int32_t v : {100, 120, 100, 200}) put_i32(smo, v);
    write_file("walk.smo", smo);
    walk_play = WalkPlayLog{};
    game_hooks().after_frame = [](int frame) {
        walk_play.frames = frame + 1;
        const Fchar* hero = fchar_at(field_get_player());
        if (frame == 0 && hero) {
            walk_play.path_count = hero->path_count;
            walk_play.path_index = hero->path_index;
            walk_play.waiting_walk = scr_is_waiting() && scr_state().wait_mode == kWaitWalk;
        }
        if (frame >= 20) game_request_quit();
    };
    game_hooks().fchar_update_all = [](int player, std::uint32_t, std::int32_t, std::int32_t) {
        const Fchar* hero = fchar_at(player);
        if (hero && walk_play.x_at_start < 0) {
            walk_play.x_at_start = hero->x;
            walk_play.y_at_start = hero->y;
        }
    };
    write_script("walk.scr", {"loadmap field2.mad", "loadchar hero\\hero.chp", "setchar hero\\hero.chp 100 120 down",
                              "RUN", "charmove hero\\hero.chp walk.smo"});
    EXPECT_EQ(scr_run_from_editor("walk.scr"), 1);
    EXPECT_EQ(walk_play.x_at_start, 100);
    EXPECT_EQ(walk_play.y_at_start, 120);
    EXPECT_EQ(walk_play.path_count, 2);
    EXPECT_EQ(walk_play.path_index, 1);
    EXPECT_EQ(walk_play.waiting_walk, 1);
    EXPECT_TRUE(testkit::boxes().empty());
}

int frames_to_the_end = 0;

TEST_F(ScriptSampleTest, a_charmove_naming_no_one_on_the_field_moves_nothing_and_the_script_goes_on) {
    open_sample();
    make_field_window();
    game_motion_install();
    frames_to_the_end = 0;
    game_hooks().after_frame = [](int frame) {
        frames_to_the_end = frame + 1;
        if (frame > 100) game_request_quit();
    };
    write_script("nobody.scr", {"RUN", "charmove nobody walk.smo", "GAME_END"});
    EXPECT_EQ(scr_run_from_editor("nobody.scr"), 1);
    EXPECT_LT(frames_to_the_end, 20);
    EXPECT_EQ(game_options().input_enabled, 1);
    fmotion_hooks_reset();
    move_hooks_reset();
}

struct SpritePlayLog {
    std::vector<int> modes;  // the wait mode of each frame, -2 when not waiting
    int frames = 0;
};
SpritePlayLog sprite_play;

TEST_F(ScriptSampleTest, sprite_lines_wait_until_their_sprites_have_played) {
    open_sample();
    make_field_window();
    sprite_play = SpritePlayLog{};
    game_hooks().after_frame = [](int frame) {
        sprite_play.frames = frame + 1;
        sprite_play.modes.push_back(scr_is_waiting() ? scr_state().wait_mode : -2);
        if (frame > 400) game_request_quit();
    };
    write_script("sprites.scr", {"RUN", "sprite_play_group_start", "sample\\walker.spr 100 100",
                                 "sample\\WALKER.SPR 140 100", "sprite_play_group_end", "sprite_play sample\\walker.spr 50 60", "GAME_END"});
    EXPECT_EQ(scr_run_from_editor("sprites.scr"), 1);
    const std::vector<int>& m = sprite_play.modes;
    const auto group = std::count(m.begin(), m.end(), int{kWaitSpriteGroup});
    const auto single = std::count(m.begin(), m.end(), int{kWaitSprite});
    EXPECT_GT(group, 2);
    EXPECT_GT(single, 2);
    // The group's wait comes first and the single sprite's after it; GAME_END ends the play.
    ASSERT_FALSE(m.empty());
    EXPECT_LT(std::find(m.begin(), m.end(), int{kWaitSpriteGroup}) - m.begin(),
              std::find(m.begin(), m.end(), int{kWaitSprite}) - m.begin());
    EXPECT_EQ(m.back(), -2);
    EXPECT_LT(sprite_play.frames, 400);
    EXPECT_EQ(game_script_sprite_playing(), 0);
    EXPECT_EQ(game_sprite_group_done(), 1);
    EXPECT_EQ(spr_find_by_name("sample\\walker.spr"), -1);  // every sprite released
}

TEST_F(ScriptSampleTest, a_pre_run_script_loads_its_field_and_runs_on_into_the_play) {
    open_sample();
    make_field_window();
    ASSERT_NE(field_window, 0u);
    static int loaded_hook = 0;
    loaded_hook = 0;
    scr_hooks().field_loaded_pre_run = [] { ++loaded_hook; };
    script_play = ScriptPlayLog{};
    game_hooks().after_frame = [](int frame) {
        script_play.frames = frame + 1;
        if (frame == 0) script_play.running_in_first_frame = scr_is_running();
        script_play.field_in_play = mad_get_path();
        script_play.flash_counts.push_back(scr_state().flash_count);
        if (script_play.moved) script_play.moved_frames.push_back(frame);
        script_play.moved = 0;
        if (frame > 200) game_request_quit();
    };
    game_hooks().fchar_update_all = [](int, std::uint32_t, std::int32_t, std::int32_t) { script_play.moved = 1; };
    write_script("intro.scr", {"loadmap field2.mad", "RUN", "번쩍 2", "통과", "GAME_END"});

    EXPECT_EQ(scr_run_from_editor("intro.scr"), 1);

    EXPECT_EQ(loaded_hook, 1);
    EXPECT_EQ(script_play.running_in_first_frame, 1);
    EXPECT_EQ(script_play.field_in_play, "field2.mad");
    // Frame 0 runs the flash line and ends there; frames 1..3 flash (bright, dark, bright)
    // and go on to move the characters; frame 4 runs "통과" and goes on too; frame 5 runs
    // GAME_END, which ends the play.
    EXPECT_EQ(script_play.flash_counts, (std::vector<std::int32_t>{2, 1, 1, 0, 0, 0}));
    EXPECT_EQ(script_play.moved_frames, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(script_play.frames, 6);
    EXPECT_EQ(game_is_running(), 0);
    EXPECT_EQ(scr_is_running(), 0);
    EXPECT_EQ(scr_state().start_play, 0);
    EXPECT_TRUE(testkit::boxes().empty());
}

}  // namespace
