#include "runtime/script.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <optional>
#include <string_view>

#include "media/kbd.h"
#include "media/mouse.h"
#include "media/msg.h"
#include "media/snd.h"
#include "platform/file.h"
#include "runtime/ability.h"
#include "runtime/chartype.h"
#include "runtime/fchar.h"
#include "runtime/fchar_change.h"
#include "runtime/fchar_equip.h"
#include "runtime/fchar_script.h"
#include "runtime/field.h"
#include "runtime/fobj_run.h"
#include "runtime/game.h"
#include "runtime/game_script.h"
#include "runtime/inv.h"
#include "runtime/maineff.h"
#include "runtime/progress.h"
#include "runtime/regfile.h"

namespace {

constexpr char kNoEquipBeforePlay[] = "게임이 실행되기 전에는 장비를 장착할수 없읍니다.";
constexpr char kNoChangeBeforePlay[] = "게임이 실행되기 전에는 캐릭터를 바꿀수 없읍니다.";
constexpr int kEffectQuake = 6, kEffectFlash = 7;
// The pre-run executor carries out opcodes up to this one.
constexpr int kLastPreRunOp = kOpChangeChar;

ScriptState state;
ScriptHooks hooks;

struct AreaState {
    std::int32_t counter = 0;
    std::array<std::int32_t, kFieldAreas> left{1, 1, 1, 1, 1};  // left since it triggered
    std::string script;                                          // of the last area that triggered
};
AreaState areas;

std::array<OesEntry, kScrObjectEvents> object_events;

constexpr std::array<std::array<char, 30>, kScrKeywords> make_keywords() {
    constexpr const char* names[kScrKeywords] = {
        "RUN", "loadmap", "sprite_play", "charmove", "대화", "loadchar", "setcharmove", "진행char",
        "killchar", "ctrlchar", "nonctrlchar", "setchar", "transdir", "SSCR", "진행2char_pos",
        "chardisplay_on", "chardisplay_off", "전투", "transmot", "캐릭터그림바꿈", "callscript",
        "scr_fadeout", "번쩍", "흔들흔들", "set_charlevel", "haveitem", "ADDHP", "ADDMP", "ADDGI",
        "MOV_FULL", "통과", "MOV", "SETHP", "SETMP", "SETGI", "add_charlevel", "SSC_START", "SSC_RETURN",
        "SSC_END", "SHOWOBJECT", "HIDEOBJECT", "장비착용", "캐릭터치환", "sprite_play_group_start",
        "sprite_play_group_end", "GAME_END", "char_play_group_start", "char_play_group_end", "char_ready",
        "scr_fadein", "ADDGOLD", "SETGOLD", "AM_CHARDISPLAY_ON", "AM_CHARDISPLAY_OFF", "WAVEPLAY", "SSCCP",
    };
    std::array<std::array<char, 30>, kScrKeywords> t{};
    for (int i = 0; i < kScrKeywords; ++i)
        for (int j = 0; names[i][j] && j < 29; ++j) t[i][j] = names[i][j];
    return t;
}

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

std::vector<std::string> scr_split_words(std::string_view line) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && is_blank(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && !is_blank(line[i])) ++i;
        if (i > start) out.emplace_back(line.substr(start, i - start));
    }
    return out;
}

std::int32_t scr_to_int(std::string_view w) {
    std::size_t i = 0;
    bool negative = false;
    if (i < w.size() && (w[i] == '-' || w[i] == '+')) negative = w[i++] == '-';
    std::int64_t v = 0;
    bool any = false;
    for (; i < w.size() && w[i] >= '0' && w[i] <= '9'; ++i) {
        any = true;
        v = v * 10 + (w[i] - '0');
        if (v > 0x7fffffffLL) v = 0x80000000LL;  // held to the int32 range
    }
    if (!any) return 0;
    if (negative) v = -v;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

namespace {

std::string word(const std::vector<std::string>& words, std::size_t i) {
    return i < words.size() ? words[i] : std::string();
}

std::int32_t int_word(const std::vector<std::string>& words, std::size_t i) {
    return i < words.size() ? scr_to_int(words[i]) : 0;
}

// The text after the first word and the blanks that follow it.
std::string rest_of_line(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size() && is_blank(line[i])) ++i;
    while (i < line.size() && !is_blank(line[i])) ++i;
    while (i < line.size() && is_blank(line[i])) ++i;
    return std::string(line.substr(i));
}

std::string cut_text(std::string s) {
    if (s.size() > kScrTextMax) s.resize(kScrTextMax);
    return s;
}

void wait_for(std::int32_t mode) {
    state.waiting = 1;
    state.wait_mode = mode;
}

ProgressRecord* progress() { return game_progress(); }

// Reads the i32 length and the bytes of one text into out; false when the file is short,
// the length is negative or above max.
bool read_text(media::ByteReader& in, std::size_t max, std::string& out) {
    if (!in.has(4)) return false;
    const std::int32_t n = in.i32();
    if (n < 0 || static_cast<std::size_t>(n) > max || !in.has(static_cast<std::size_t>(n))) return false;
    const std::uint8_t* p = in.take(static_cast<std::size_t>(n));
    out.assign(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n));
    return true;
}

std::string without_leading_blanks(std::string s) {
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    return s.substr(i);
}

// A line of a sprite group: its first word is at least 4 bytes and ends in ".spr".
bool is_sprite_line(const std::string& line) {
    const std::vector<std::string> w = scr_split_words(line);
    if (w.empty() || w[0].size() < 4) return false;
    std::string tail = w[0].substr(w[0].size() - 4);
    for (char& c : tail)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return tail == ".spr";
}

// The sprite lines after the current line are queued; the current line becomes the last
// of them, so that the next step runs the line after the group.
void queue_sprite_lines() {
    game_clear_sprite_group();
    std::int32_t i = state.current + 1;
    const auto count = static_cast<std::int32_t>(state.lines.size());
    while (i < count && is_sprite_line(state.lines[i])) {
        const std::vector<std::string> w = scr_split_words(state.lines[i]);
        game_queue_group_sprite(w[0].c_str(), int_word(w, 1), int_word(w, 2));
        ++i;
    }
    state.current = i - 1;
}

// chardisplay_on's "name x y": a missing x or y keeps that coordinate.
void show_char_line(const std::vector<std::string>& w) {
    fchar_script_set_pos(word(w, 1).c_str(), word(w, 2).c_str(), word(w, 3).c_str());
}

// The character lines that act the same before and during a play; true when the opcode
// was one of them.
bool exec_char_line(int opcode, const std::vector<std::string>& w) {
    switch (opcode) {
        case kOpNonCtrlChar: fchar_script_leave_party(word(w, 1).c_str()); return true;
        case kOpSetChar:
            fchar_script_place(word(w, 1).c_str(), int_word(w, 2), int_word(w, 3), word(w, 4).c_str());
            return true;
        case kOpTransDir: fchar_script_turn(word(w, 1).c_str(), word(w, 2).c_str()); return true;
        case kOpTransMot: fchar_script_set_clip_keyword(word(w, 1).c_str(), word(w, 2).c_str()); return true;
        case kOpSwapClips: fchar_swap_clips(word(w, 1).c_str(), word(w, 2).c_str()); return true;
        case kOpSetLevel: fchar_script_set_level(word(w, 1).c_str(), int_word(w, 2)); return true;
        case kOpAddLevel: fchar_script_add_level(word(w, 1).c_str(), int_word(w, 2)); return true;
        default: return false;
    }
}

// ADDHP .. SETGI and ADDGOLD, SETGOLD: "name n" on the ability of the opcode; true when
// the opcode was one of them.
bool exec_ability_line(int opcode, const std::vector<std::string>& w) {
    int ability = -1;
    bool set = false;
    switch (opcode) {
        case kOpAddHp: ability = kAbilityHp; break;
        case kOpAddMp: ability = kAbilityMp; break;
        case kOpAddKi: ability = kAbilityKi; break;
        case kOpAddGold: ability = kAbilityGold; break;
        case kOpSetHp: ability = kAbilityHp, set = true; break;
        case kOpSetMp: ability = kAbilityMp, set = true; break;
        case kOpSetKi: ability = kAbilityKi, set = true; break;
        case kOpSetGold: ability = kAbilityGold, set = true; break;
        default: return false;
    }
    std::string name = word(w, 1);
    const std::int32_t n = int_word(w, 2);
    if (set) ability_set_by_name(name.data(), ability, n);
    else ability_add_by_name(name.data(), ability, n);
    return true;
}

constexpr int kPreRunCallLimit = 64;

void call_script(const std::string& file) {
    scr_end();
    scr_clear_lines();
    scr_load(file.c_str());
}

}  // namespace

const std::array<std::array<char, 30>, kScrKeywords> scr_keyword_table = make_keywords();

ScriptState& scr_state() { return state; }
ScriptHooks& scr_hooks() { return hooks; }
void scr_hooks_reset() { hooks = ScriptHooks{}; }

// ---- lines -----------------------------------------------------------------------------

void scr_clear_lines() {
    state.lines.clear();
    state.current = 0;
}

int scr_read_file(const char* path, std::size_t max_line, std::vector<std::string>* lines) {
    const std::optional<std::string> bytes = path && *path ? pf::file_read_all(path) : std::nullopt;
    if (!bytes) return 0;
    media::ByteReader in({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()});
    if (!in.has(4)) return 0;
    const std::int32_t count = in.i32();
    // The whole file is checked before a line is kept: a count past the table or a line
    // longer than a line buffer refuses it.
    if (count < 0 || count > kScrMaxLines) return 0;
    std::vector<std::string> read(static_cast<std::size_t>(count));
    for (std::string& line : read)
        if (!read_text(in, max_line, line)) return 0;
    *lines = std::move(read);
    return 1;
}

std::string scr_file_bytes(const std::vector<std::string>& lines) {
    media::ByteWriter out;
    std::int32_t count = 0;
    for (const std::string& l : lines) count += l.empty() ? 0 : 1;
    out.i32(count);
    for (const std::string& l : lines) {
        if (l.empty()) continue;
        out.i32(static_cast<std::int32_t>(l.size()));
        out.bytes(l.data(), l.size());
    }
    return std::string(reinterpret_cast<const char*>(out.data().data()), out.size());
}

int scr_write_file(const char* path, const std::vector<std::string>& lines, std::size_t max_line) {
    int count = 0;
    for (const std::string& l : lines) {
        if (l.size() > max_line) return 0;
        count += l.empty() ? 0 : 1;
    }
    if (!path || !*path || count > kScrMaxLines) return 0;
    return regfile_write(path, scr_file_bytes(lines)) ? 1 : 0;
}

int scr_load(const char* path) {
    scr_clear_lines();
    std::vector<std::string> lines;
    if (!scr_read_file(path, kScrLineMax, &lines) || lines.empty()) return 0;
    for (std::string& line : lines) {
        // A line ends at its first zero byte, as its buffer is read.
        if (const std::size_t z = line.find('\0'); z != std::string::npos) line.resize(z);
        line = without_leading_blanks(std::move(line));
    }
    state.lines = std::move(lines);
    return 1;
}

int scr_lookup_keyword(const char* line) {
    if (!line) return -1;
    const std::string_view s(line);
    std::size_t i = 0;
    while (i < s.size() && is_blank(s[i])) ++i;
    std::size_t j = i;
    while (j < s.size() && !is_blank(s[j])) ++j;
    const std::string_view w = s.substr(i, j - i);
    if (w.empty() || w.size() > kScrWordMax) return -1;
    for (int op = 0; op < kScrKeywords; ++op) {
        const char* k = scr_keyword_table[op].data();
        if (std::strlen(k) == w.size() && std::memcmp(k, w.data(), w.size()) == 0) return op;
    }
    return -1;
}

// ---- state -----------------------------------------------------------------------------

void scr_end() {
    scr_clear_lines();
    mouse_reset();
    kbd_flush();
    for (Fchar& c : fchar_table) c.following = 0;
}

void scr_reset_state() {
    if (state.start_play) return;
    state.running = 0;
    state.waiting = 0;
    state.wait_mode = kWaitWalk;
    state.fade_level = 0;
}

int scr_is_running() { return state.running; }
int scr_is_waiting() { return state.waiting; }
int scr_is_pass_frame() { return state.pass; }
void scr_clear_pass_frame() { state.pass = 0; }
void scr_end_wait() { state.waiting = 0; }

// ---- running ---------------------------------------------------------------------------

int scr_start(const char* path) {
    if (!scr_load(path)) return 0;
    state.current = 0;
    state.running = 1;
    state.waiting = 0;
    state.wait_mode = kWaitWalk;
    state.pass = 0;
    if (ProgressRecord* p = progress()) progress_mark_script_run(*p, path);
    return 1;
}

int scr_run_from_editor(const char* path) {
    const pf::Hwnd window = hooks.open_field_editor ? hooks.open_field_editor() : 0;
    state.start_play = 0;
    scr_reset_state();
    scr_clear_lines();
    if (!scr_load(path)) return 0;
    // Scripts that call each other in a ring would keep the editor in this loop for ever:
    // the run stops at its 64th call.
    int calls = 0;
    for (state.current = 0; state.current >= 0 && state.current < static_cast<std::int32_t>(state.lines.size());
         ++state.current) {
        const std::string line = state.lines[state.current];
        const int op = scr_lookup_keyword(line.c_str());
        if (op < 0) break;
        if (op == kOpCallScript && ++calls > kPreRunCallLimit) break;
        scr_exec_pre_run(op, line.c_str());
        if (!state.start_play) continue;
        ++state.current;
        const int result = window ? field_start_script_run(window) : 0;
        // The play has ended: the script that ran in it is over, and a later play
        // starts without it.
        state.start_play = 0;
        scr_reset_state();
        scr_clear_lines();
        return result;
    }
    scr_end();
    return 1;
}

void scr_exec_pre_run(int opcode, const char* line_text) {
    if (opcode < 0 || opcode > kLastPreRunOp || !line_text) return;
    const std::vector<std::string> w = scr_split_words(line_text);
    switch (opcode) {
        case kOpRun:
            if (!game_is_running()) state.start_play = 1;
            break;
        case kOpLoadMap: field_load_pre_run(word(w, 1).c_str()); break;
        case kOpLoadChar: chartype_get_or_register(word(w, 1).c_str()); break;
        case kOpTakeControl: fchar_script_take_control(word(w, 1).c_str()); break;
        case kOpKillChar: fchar_script_kill(word(w, 1).c_str()); break;
        case kOpShowChar: show_char_line(w); break;
        case kOpHideChar: fchar_script_halt(word(w, 1).c_str()); break;
        case kOpCallScript:
            call_script(word(w, 1));
            state.current = -1;  // the loop goes on with the called script's first line
            break;
        case kOpEquip: msg_show(kNoEquipBeforePlay); break;
        case kOpChangeChar: msg_show(kNoChangeBeforePlay); break;
        case kOpHaveItem: inv_add_item(word(w, 1).c_str()); break;
        default:
            if (!exec_char_line(opcode, w)) exec_ability_line(opcode, w);
            break;
    }
}

int scr_exec_in_game(int opcode, const char* line_text, std::string* text) {
    if (!line_text) return 0;
    const std::string_view line(line_text);
    const std::vector<std::string> w = scr_split_words(line);
    std::string handed;
    switch (opcode) {
        case kOpLoadMap:
        case kOpCharMove: handed = rest_of_line(line); break;
        case kOpShowChar: handed = std::string(line); break;
        case kOpTalk:
        case kOpLoadChar:
        case kOpTakeControl:
        case kOpKillChar:
        case kOpHideChar:
        case kOpCallScript:
        case kOpFlash:
        case kOpQuake:
        case kOpMovieFull: handed = word(w, 1); break;
        case kOpSpritePlay:
            wait_for(kWaitSprite);
            game_play_sprite_at(word(w, 1).c_str(), int_word(w, 2), int_word(w, 3));
            break;
        case kOpGlide:
        case kOpGlideStart:
        case kOpGlideFromCentre:
            handed = word(w, 1);
            wait_for(opcode == kOpGlide ? kWaitGlide : opcode == kOpGlideStart ? kWaitGlideStart : kWaitGlideCentre);
            break;
        case kOpGlideReturn: wait_for(kWaitGlideReturn); break;
        case kOpGlideEnd: fchar_glide_end(); break;
        case kOpBattle: {
            if (hooks.battle_mark_script) hooks.battle_mark_script();
            if (hooks.battle_set_file) hooks.battle_set_file(word(w, 1).c_str());
            if (game_hooks().battle_run &&
                game_hooks().battle_run(game_get_ddraw(), game_get_primary(), game_get_back()) == 2)
                game_set_over();
            break;
        }
        case kOpPass: state.pass = 1; break;
        case kOpEquip: fchar_equip_by_names(word(w, 1).c_str(), word(w, 2).c_str(), word(w, 3).c_str()); break;
        case kOpChangeChar: fchar_change_character(word(w, 1).c_str(), word(w, 2).c_str()); break;
        case kOpHaveItem: inv_add_item(word(w, 1).c_str()); break;
        case kOpShowObject: fobj_show_by_name(word(w, 1).c_str()); break;
        case kOpHideObject: fobj_hide_by_name(word(w, 1).c_str()); break;
        case kOpMovie: game_play_movie_at(word(w, 1).c_str(), int_word(w, 2), int_word(w, 3)); break;
        case kOpSpriteGroupStart: queue_sprite_lines(); break;
        case kOpSpriteGroupEnd: wait_for(kWaitSpriteGroup); break;
        case kOpCharGroupStart: game_read_char_group(); break;
        case kOpCharGroupEnd:
            game_start_char_group();
            wait_for(kWaitCharGroup);
            break;
        case kOpGameEnd: game_request_end(); break;
        case kOpShowEverywhere:
            if (ProgressRecord* p = progress()) progress_unhide_char_everywhere(*p, word(w, 1).c_str());
            fchar_script_set_pos(word(w, 1).c_str(), "0", "0");
            break;
        case kOpHideEverywhere:
            if (ProgressRecord* p = progress()) progress_hide_char_everywhere(*p, word(w, 1).c_str());
            fchar_script_halt(word(w, 1).c_str());
            break;
        case kOpWavePlay: {
            const int index = snd_load_wav(word(w, 1).c_str());
            if (index >= 0) snd_voices_play(index, 0);
            break;
        }
        default:
            if (!exec_char_line(opcode, w)) exec_ability_line(opcode, w);
            break;
    }
    if (text) *text = cut_text(std::move(handed));
    return 1;
}

void scr_exec_stage2(int opcode, const std::string& text) {
    const std::vector<std::string> w = scr_split_words(text);
    switch (opcode) {
        case kOpLoadMap: field_change_in_game(word(w, 0).c_str(), int_word(w, 1), int_word(w, 2)); break;
        case kOpCharMove:
            wait_for(kWaitWalk);
            fchar_script_move_files(text.c_str());
            break;
        case kOpTalk:
            state.text = text;
            wait_for(kWaitTalk);
            break;
        case kOpLoadChar: chartype_get_or_register(text.c_str()); break;
        case kOpTakeControl: fchar_script_take_control(text.c_str()); break;
        case kOpKillChar: fchar_script_kill(text.c_str()); break;
        case kOpShowChar: show_char_line(w); break;
        case kOpHideChar: fchar_script_halt(text.c_str()); break;
        case kOpCallScript: {
            // The running and waiting state stay; the called script starts at its first line.
            call_script(text);
            state.current = 0;
            break;
        }
        case kOpFadeOut:
        case kOpFadeIn:
            wait_for(opcode == kOpFadeOut ? kWaitFadeOut : kWaitFadeIn);
            state.fade_level = 1;
            kbd_flush();
            break;
        case kOpFlash:
            wait_for(kWaitFlash);
            state.flash_count = scr_to_int(text);
            state.flash_phase = 0;
            kbd_flush();
            maineff_play(kEffectFlash);
            break;
        case kOpQuake:
            wait_for(kWaitQuake);
            state.quake_count = scr_to_int(text);
            game_get_view_origin(&state.quake_base_x, &state.quake_base_y);
            kbd_flush();
            maineff_play(kEffectQuake);
            break;
        case kOpMovieFull: game_play_movie_full(text.c_str()); break;
        default: break;
    }
}

int scr_step(int* opcode, std::string* text) {
    if (opcode) *opcode = -1;
    if (state.current >= 0 && state.current < static_cast<std::int32_t>(state.lines.size())) {
        const std::string line = state.lines[state.current];
        const int op = scr_lookup_keyword(line.c_str());
        std::string handed;
        if (op >= 0 && scr_exec_in_game(op, line.c_str(), &handed)) {
            if (opcode) *opcode = op;
            state.text = handed;  // the wait modes read it
            if (text) *text = std::move(handed);
            ++state.current;
            return 1;
        }
    }
    ++state.current;
    scr_end();
    state.running = 0;
    return 0;
}

int scr_frame() {
    if (state.running && !state.waiting) {
        state.pass = 0;
        int op = -1;
        std::string text;
        if (!scr_step(&op, &text)) return 0;
        if (state.pass) return 0;
        scr_exec_stage2(op, text);
        return 1;
    }
    std::int32_t x = 0, y = 0;
    if (fchar_get_pos(field_get_player(), x, y) && scr_area_trigger(x, y) && !areas.script.empty()) {
        const std::string script = areas.script;
        scr_start(script.c_str());
        return 1;
    }
    if (!state.running) scr_check_object_events();
    return 0;
}

// ---- areas -------------------------------------------------------------------------------

int scr_area_has_conditions(int area) {
    if (area < 0 || area >= kFieldAreas) return 0;
    const ScriptArea& a = field_model.areas[area];
    return !a.keyword_condition.empty() || !a.script_condition.empty() ? 1 : 0;
}

int scr_area_conditions_met(int area) {
    if (area < 0 || area >= kFieldAreas) return 0;
    const ScriptArea& a = field_model.areas[area];
    const ProgressRecord* p = progress();
    const bool keyword_ok =
        a.keyword_condition.empty() || (p && progress_is_keyword_done(*p, a.keyword_condition.c_str()));
    const bool script_ok = a.script_condition.empty() || (p && progress_is_script_run(*p, a.script_condition.c_str()));
    return keyword_ok && script_ok ? 1 : 0;
}

int scr_area_trigger(std::int32_t x, std::int32_t y) {
    for (int i = 0; i < kFieldAreas; ++i) {
        const ScriptArea& a = field_model.areas[i];
        if (!a.used) continue;
        if (x < a.rect.left || x > a.rect.right || y < a.rect.top || y > a.rect.bottom) {
            areas.left[i] = 1;
            continue;
        }
        bool triggers = false;
        switch (a.mode) {
            case 0:
                if (a.sequence != areas.counter) return 0;
                ++areas.counter;
                triggers = true;
                break;
            case 1: {
                const ProgressRecord* p = progress();
                if (p && progress_is_script_run(*p, a.script.c_str())) return 0;
                triggers = scr_area_conditions_met(i) != 0;
                break;
            }
            case 2:
                if (!areas.left[i]) return 0;
                areas.left[i] = 0;
                triggers = scr_area_conditions_met(i) != 0;
                break;
            default: continue;
        }
        if (!triggers) return 0;
        areas.script = a.script;
        return 1;
    }
    return 0;
}

const char* scr_area_script() { return areas.script.c_str(); }
void scr_area_reset_counter() {
    areas.counter = 0;
    areas.left.fill(1);
    areas.script.clear();
}
std::int32_t scr_area_get_counter() { return areas.counter; }
void scr_area_set_counter(std::int32_t n) { areas.counter = n; }

// ---- object events ---------------------------------------------------------------------

const std::array<OesEntry, kScrObjectEvents>& scr_object_events() { return object_events; }

void scr_free_object_events() { object_events = {}; }

int scr_oes_read_file(const char* path, std::array<OesEntry, kScrObjectEvents>* entries) {
    *entries = {};
    const std::optional<std::string> bytes = path && *path ? pf::file_read_all(path) : std::nullopt;
    if (!bytes) return 0;
    media::ByteReader in({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()});
    if (!in.has(4)) return 0;
    const std::int32_t count = in.i32();
    if (count < 0 || count > kScrObjectEvents) return 0;
    std::array<OesEntry, kScrObjectEvents> read{};
    for (std::int32_t i = 0; i < count; ++i) {
        OesEntry& e = read[static_cast<std::size_t>(i)];
        for (std::string& k : e.keywords)
            if (!read_text(in, kOesTextMax, k)) return 0;
        if (!read_text(in, kOesTextMax, e.script)) return 0;
    }
    *entries = std::move(read);
    return 1;
}

std::string scr_oes_file_bytes(const std::array<OesEntry, kScrObjectEvents>& entries) {
    auto used = [](const OesEntry& e) {
        return !e.keywords[0].empty() || !e.keywords[1].empty() || !e.keywords[2].empty() || !e.script.empty();
    };
    media::ByteWriter out;
    out.i32(static_cast<std::int32_t>(std::count_if(entries.begin(), entries.end(), used)));
    auto put = [&out](const std::string& t) {
        out.i32(static_cast<std::int32_t>(t.size()));
        out.bytes(t.data(), t.size());
    };
    for (const OesEntry& e : entries) {
        if (!used(e)) continue;
        for (const std::string& k : e.keywords) put(k);
        put(e.script);
    }
    return std::string(reinterpret_cast<const char*>(out.data().data()), out.size());
}

int scr_oes_write_file(const char* path, const std::array<OesEntry, kScrObjectEvents>& entries) {
    for (const OesEntry& e : entries) {
        if (e.script.size() > kOesTextMax) return 0;
        for (const std::string& k : e.keywords)
            if (k.size() > kOesTextMax) return 0;
    }
    if (!path || !*path) return 0;
    return regfile_write(path, scr_oes_file_bytes(entries)) ? 1 : 0;
}

int scr_load_object_events() {
    scr_free_object_events();
    std::array<OesEntry, kScrObjectEvents> read{};
    if (!scr_oes_read_file(kOesFile, &read)) return 0;
    for (OesEntry& e : read) {
        const bool any_keyword = !e.keywords[0].empty() || !e.keywords[1].empty() || !e.keywords[2].empty();
        e.armed = any_keyword && !e.script.empty() ? 1 : 0;
        e.done = e.armed ? 0 : 1;
    }
    object_events = std::move(read);
    return 1;
}

void scr_check_object_events() {
    const ProgressRecord* p = progress();
    for (OesEntry& e : object_events) {
        if (!e.armed || e.done) continue;
        bool all_done = true;
        for (const std::string& k : e.keywords)
            if (!k.empty() && !(p && progress_is_keyword_done(*p, k.c_str()))) all_done = false;
        if (!all_done) continue;
        scr_start(e.script.c_str());
        e.done = 1;
    }
}

void scr_save_object_event_flags(media::ByteWriter& out) {
    for (const OesEntry& e : object_events) out.i32(e.done);
}

int scr_load_object_event_flags(media::ByteReader& in) {
    if (!in.has(4 * kScrObjectEvents)) return 0;
    for (OesEntry& e : object_events) e.done = in.i32();
    return 1;
}
