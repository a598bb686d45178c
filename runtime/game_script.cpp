#include "runtime/game_script.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "media/dd.h"
#include "media/fx16.h"
#include "media/kbd.h"
#include "media/mouse.h"
#include "media/movie.h"
#include "media/msg.h"
#include "media/music.h"
#include "media/spr.h"
#include "platform/clock.h"
#include "platform/file.h"
#include "runtime/chartype.h"
#include "runtime/fchar.h"
#include "runtime/fchar_script.h"
#include "runtime/game.h"
#include "runtime/pointer.h"
#include "runtime/script.h"

namespace {

constexpr int kFlashBrightness = 15;
constexpr int kFadeLast = 63;
constexpr std::uint32_t kFadeStepMs = 20;
constexpr int kPlayOnce = 2;  // sprite play mode: stops after its last frame
constexpr char kMovieOutsidePlay[] = "동영상은 게임 실행시에만 작동합니다.";

struct GroupSprite {
    std::int32_t used = 0;
    std::int32_t row = -1;
    std::int32_t inst = -1;
    std::int32_t x = 0, y = 0;
};

struct WaitFrame {
    int started = 0;             // the one-time start of a glide mode has run
    std::uint32_t fade_tick = 0; // tick of the last fade step
};
WaitFrame wait_frame;

struct ScriptSprite {
    std::int32_t row = -1, inst = -1;
    std::int32_t x = 0, y = 0;
};
ScriptSprite script_sprite;
std::array<GroupSprite, kSpriteGroupSize> sprite_group;
std::array<CharGroupEntry, kCharGroupSize> char_group;
std::array<std::int32_t, kCharGroupSize> finished_chars;

// Moves the view origin and the field rectangle with it.
void set_view(std::int32_t x, std::int32_t y) {
    GameCamera& c = game_camera();
    game_scroll_left(x - c.view_x);
    game_scroll_up(y - c.view_y);
}

std::int32_t quake_offset() {
    const int magnitude = std::rand() % 10;
    return (std::rand() & 1) ? magnitude : -magnitude;
}

// Steps a fade: more than 20 ms after the last step the level grows by 2. 1 at its end.
int fade_advance(std::uint32_t tick) {
    ScriptState& s = scr_state();
    if (tick - wait_frame.fade_tick > kFadeStepMs) {
        s.fade_level += 2;
        wait_frame.fade_tick = tick;
    }
    if (s.fade_level <= kFadeLast) return 0;
    mouse_cursor_on();
    return 1;
}

void animate_sprites(pf::DdSurface* back, std::uint32_t tick) {
    if (back) spr_animate(back, tick);
}

std::int32_t start_once(std::int32_t row, std::int32_t x, std::int32_t y) {
    std::int32_t vx = 0, vy = 0;
    game_get_view_origin(&vx, &vy);
    return spr_start(row, x - vx, y - vy, pf::tick_count(), kPlayOnce);
}

// The one-time start of a glide mode, towards the character the line named.
void start_glide(std::int32_t mode, const std::string& name) {
    switch (mode) {
        case kWaitGlide:
        case kWaitGlideStart: fchar_view_scroll_to(name.c_str()); break;
        case kWaitGlideReturn: fchar_glide_return(); break;
        case kWaitGlideCentre: fchar_view_scroll_from_centre(name.c_str()); break;
        default: break;
    }
}

}  // namespace

void game_wait_reset() {
    wait_frame = WaitFrame{};
    game_clear_finished_chars();
}

// ---- effects -----------------------------------------------------------------------------

int game_flash_step(pf::DdSurface* back) {
    ScriptState& s = scr_state();
    s.flash_phase = s.flash_phase == 1 ? 2 : 1;
    if (s.flash_phase == 1) {
        if (back) fx16_brighten_surface(back, kFlashBrightness);
        --s.flash_count;
    }
    return s.flash_count <= 0 ? 1 : 0;
}

int game_quake_step() {
    ScriptState& s = scr_state();
    if (s.quake_count > 0) {
        const std::int32_t x = s.quake_base_x + quake_offset();
        const std::int32_t y = s.quake_base_y + quake_offset();
        set_view(std::max(0, x), std::max(0, y));
        --s.quake_count;
    }
    if (s.quake_count > 0) return 0;
    set_view(std::max(0, s.quake_base_x), std::max(0, s.quake_base_y));
    return 1;
}

int game_fade_out_step(pf::DdSurface* back, std::uint32_t tick) {
    ScriptState& s = scr_state();
    mouse_cursor_off();
    if (back) fx16_tint_surface(back, -s.fade_level, -s.fade_level, -s.fade_level);
    return fade_advance(tick);
}

int game_fade_in_step(pf::DdSurface* back, std::uint32_t tick) {
    ScriptState& s = scr_state();
    mouse_cursor_off();
    s.fade_level = std::min(s.fade_level, kFadeLast);
    if (back) fx16_modulate_surface(back, s.fade_level, s.fade_level, s.fade_level);
    return fade_advance(tick);
}

// ---- the wait modes ----------------------------------------------------------------------

void game_wait_step(pf::DdSurface* back, std::uint32_t tick) {
    ScriptState& s = scr_state();
    if (!s.running || !s.waiting) return;
    int ended = 0;
    switch (s.wait_mode) {
        case kWaitFlash: ended = game_flash_step(back); break;
        case kWaitQuake: ended = game_quake_step(); break;
        case kWaitTalk:
            if (scr_hooks().arm_talk) scr_hooks().arm_talk(s.text.c_str());
            ended = 1;
            break;
        case kWaitFadeOut: ended = game_fade_out_step(back, tick); break;
        case kWaitFadeIn: ended = game_fade_in_step(back, tick); break;
        case kWaitGlide:
        case kWaitGlideStart:
        case kWaitGlideReturn:
        case kWaitGlideCentre:
            if (!wait_frame.started) start_glide(s.wait_mode, s.text);
            wait_frame.started = 1;
            break;
        case kWaitSprite:
            if (game_script_sprite_playing()) {
                std::int32_t vx = 0, vy = 0;
                game_get_view_origin(&vx, &vy);
                spr_move(script_sprite.row, script_sprite.inst, script_sprite.x - vx, script_sprite.y - vy);
                animate_sprites(back, tick);
            } else {
                game_free_script_sprite();
                ended = 1;
            }
            break;
        case kWaitSpriteGroup:
            if (!game_sprite_group_done()) {
                std::int32_t vx = 0, vy = 0;
                game_get_view_origin(&vx, &vy);
                game_move_group_sprites(vx, vy);
                animate_sprites(back, tick);
            } else {
                game_free_sprite_group();
                ended = 1;
            }
            break;
        case kWaitCharGroup:
            game_step_char_group();
            ended = game_char_group_done();
            break;
        default: break;
    }
    if (ended) scr_end_wait();
}

void game_wait_frame_end() {
    const ScriptState& s = scr_state();
    if (s.running && s.waiting && s.wait_mode == kWaitCharGroup) game_flush_finished_chars();
}

void game_wait_end_test() {
    ScriptState& s = scr_state();
    if (!wait_frame.started || !s.running || !s.waiting) return;
    int ended = 0;
    switch (s.wait_mode) {
        case kWaitGlide: ended = fchar_glide_step_and_return() == 0; break;
        case kWaitGlideStart: ended = fchar_glide_step_start() == 0; break;
        case kWaitGlideReturn: ended = fchar_glide_step_return() == 0; break;
        case kWaitGlideCentre: ended = fchar_glide_step_centre() != 0; break;
        default: return;
    }
    if (!ended) return;
    wait_frame.started = 0;
    scr_end_wait();
}

// ---- the script sprite and the sprite group ---------------------------------------------

void game_play_sprite_at(const char* file, std::int32_t x, std::int32_t y) {
    if (!file || !*file) return;
    game_free_script_sprite();
    const std::int32_t row = spr_load(game_get_ddraw(), file, dd_create_offscreen_cb);
    if (row < 0) return;
    script_sprite = ScriptSprite{row, start_once(row, x, y), x, y};
}

int game_script_sprite_playing() {
    return script_sprite.row >= 0 && script_sprite.inst >= 0 &&
                   spr_inst_active(script_sprite.row, script_sprite.inst)
               ? 1
               : 0;
}

void game_free_script_sprite() {
    if (script_sprite.row >= 0) spr_release(script_sprite.row);
    script_sprite = ScriptSprite{};
}

void game_clear_sprite_group() { sprite_group = {}; }

int game_find_free_sprite_slot() {
    for (int i = 0; i < kSpriteGroupSize; ++i)
        if (!sprite_group[i].used) return i;
    return -1;
}

void game_queue_group_sprite(const char* file, std::int32_t x, std::int32_t y) {
    if (!file || !*file) return;
    const int slot = game_find_free_sprite_slot();
    if (slot < 0) return;
    const std::int32_t row = spr_load(game_get_ddraw(), file, dd_create_offscreen_cb);
    if (row < 0) return;
    sprite_group[slot] = GroupSprite{1, row, start_once(row, x, y), x, y};
}

int game_sprite_group_done() {
    for (const GroupSprite& g : sprite_group)
        if (g.used && g.inst >= 0 && spr_inst_active(g.row, g.inst)) return 0;
    return 1;
}

void game_move_group_sprites(std::int32_t view_x, std::int32_t view_y) {
    for (const GroupSprite& g : sprite_group)
        if (g.used && g.inst >= 0 && spr_inst_active(g.row, g.inst)) spr_move(g.row, g.inst, g.x - view_x, g.y - view_y);
}

void game_free_sprite_group() {
    for (GroupSprite& g : sprite_group)
        if (g.used) spr_release(g.row);
    game_clear_sprite_group();
}

// ---- the character group ------------------------------------------------------------------

namespace {

// The named instance's type gets the clip as its script clip: the clip, and the instance
// in out; -1 for an empty name or file and a name without an instance.
int add_script_clip(const std::string& name, const std::string& clip_file, std::int32_t& out) {
    out = -1;
    if (name.empty() || clip_file.empty()) return -1;
    std::string lowered = name;
    const int instance = fchar_find_by_name(lowered.data());
    const Fchar* c = fchar_at(instance);
    if (!c || !c->used) return -1;
    out = instance;
    return chartype_add_script_clip(c->type, clip_file.c_str());
}

}  // namespace

const std::array<CharGroupEntry, kCharGroupSize>& game_char_group() { return char_group; }
void game_clear_char_group() { char_group = {}; }

int game_add_char_ready(const char* actor, const char* package, const char* clip_file, const char* trigger,
                        std::int32_t trigger_frame) {
    if (!actor || !*actor || !package || !*package || !clip_file || !*clip_file) return 0;
    for (CharGroupEntry& e : char_group) {
        if (!e.actor.empty()) continue;
        e = CharGroupEntry{};
        e.actor = actor;
        e.package = package;
        e.clip_file = clip_file;
        e.trigger = trigger ? trigger : "";
        e.trigger_frame = trigger_frame;
        return 1;
    }
    return 0;
}

void game_read_char_group() {
    game_clear_char_group();
    ScriptState& s = scr_state();
    const auto count = static_cast<std::int32_t>(s.lines.size());
    std::int32_t i = s.current + 1;
    for (; i < count; ++i) {
        const int op = scr_lookup_keyword(s.lines[i].c_str());
        if (op == kOpCharGroupEnd) break;
        if (op != kOpCharReady) continue;
        const std::vector<std::string> w = scr_split_words(s.lines[i]);
        auto at = [&](std::size_t k) { return k < w.size() ? w[k] : std::string(); };
        const std::int32_t frame = w.size() > 5 ? scr_to_int(w[5]) : -1;
        game_add_char_ready(at(1).c_str(), at(2).c_str(), at(3).c_str(), at(4).c_str(), frame);
    }
    s.current = i - 1;
}

void game_start_char_group() {
    game_clear_finished_chars();
    for (CharGroupEntry& e : char_group) {
        if (e.actor.empty()) continue;
        e.clip = add_script_clip(e.package, e.clip_file, e.instance);
        e.used = e.clip >= 0 ? 1 : 0;
        e.started = e.done = 0;
    }
}

int game_char_group_done() {
    for (const CharGroupEntry& e : char_group)
        if (e.used && !e.done) return 0;
    return 1;
}

int game_char_reached_frame(const char* actor, std::int32_t frame) {
    if (!actor) return 0;
    for (const CharGroupEntry& e : char_group) {
        if (!e.used || !e.started || e.actor != actor) continue;
        const Fchar* c = fchar_at(e.instance);
        return c && c->frame >= frame ? 1 : 0;
    }
    return 0;
}

void game_step_char_group() {
    for (CharGroupEntry& e : char_group) {
        if (!e.used || e.started || e.done) continue;
        if (!e.trigger.empty() && !game_char_reached_frame(e.trigger.c_str(), e.trigger_frame)) continue;
        fchar_set_clip(e.instance, e.clip);
        e.started = 1;
        if (Fchar* c = fchar_at(e.instance); c && !c->party_member) c->one_shot = 1;
    }
}

void game_clear_finished_chars() { finished_chars.fill(-1); }

void game_note_finished_char(int instance) {
    for (std::int32_t& f : finished_chars)
        if (f < 0) {
            f = instance;
            return;
        }
}

void game_flush_finished_chars() {
    for (std::int32_t& f : finished_chars) {
        if (f < 0) continue;
        for (CharGroupEntry& e : char_group)
            if (e.used && e.started && e.instance == f) {
                e.done = 1;
                e.started = 0;
                break;
            }
        f = -1;
    }
}

// ---- movies --------------------------------------------------------------------------------

namespace {

// Frames the movie placed at (x, y) of the window with two rectangles in the first
// standard colour.
void frame_movie(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
    pf::DdSurface* primary = game_get_primary();
    if (!primary) return;
    dd_draw_rect(primary, x - 2, y - 2, x + w + 1, y + h + 1, std_colours[kStdWhite]);
    dd_draw_rect(primary, x - 3, y - 3, x + w + 2, y + h + 2, std_colours[kStdWhite]);
}

int play_movie(const char* file, bool full, std::int32_t x, std::int32_t y) {
    const std::string name = file ? file : "";
    if (!game_get_ddraw()) {
        msg_show((name + kMovieOutsidePlay).c_str());
        return 0;
    }
    if (name.empty() || !pf::file_exists(name)) return 1;
    if (full && game_get_primary()) dd_clear(game_get_primary());
    const bool music = game_music_enabled() != 0;
    if (music) music_pause();
    pointer_stop();
    mouse_reset();
    mouse_shutdown();
    const pf::Hwnd window = game_get_window();
    if (full) {
        movie_play(window, name.c_str());
    } else {
        movie_play_cb(window, name.c_str(), x, y, frame_movie);
    }
    mouse_init(window);
    pointer_start_at_mouse();
    if (music) music_resume();
    kbd_flush();
    return 1;
}

}  // namespace

int game_play_movie_full(const char* file) { return play_movie(file, true, 0, 0); }
int game_play_movie_at(const char* file, std::int32_t x, std::int32_t y) { return play_movie(file, false, x, y); }
