#include "runtime/fchar_script.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "media/dd.h"
#include "media/le_bytes.h"
#include "media/pic_file.h"
#include "media/text.h"
#include "runtime/chartype.h"
#include "runtime/clip.h"
#include "runtime/fchar_battle.h"
#include "runtime/fchar_equip.h"
#include "runtime/fchar_level.h"
#include "runtime/field.h"
#include "runtime/coord.h"
#include "runtime/fmotion.h"
#include "runtime/fmove.h"
#include "runtime/game.h"
#include "runtime/inv.h"
#include "runtime/maxval.h"
#include "runtime/npcev.h"

SmoPreview smo_preview;

namespace {

FcharScriptHooks g_hooks;
FcharGlide g_glide;

constexpr std::size_t kOriginNameMax = 299;
constexpr std::size_t kMoveWordMax = 199;
constexpr int kMoveWords = 10;
constexpr int kScreenHalfW = 320;
constexpr int kScreenW = 640;

Fchar* used_fchar(int instance) {
    Fchar* c = fchar_at(instance);
    return c && c->used ? c : nullptr;
}

const CharType* type_of(int instance) {
    const Fchar* c = used_fchar(instance);
    return c ? fchar_type_of(*c) : nullptr;
}

// fchar_find_by_name on a copy, so that the caller's text stays as it was.
int find_by_name(const char* name) {
    if (!name) return -1;
    std::string copy = name;
    return fchar_find_by_name(copy.data());
}

// The used instance whose name equals name exactly; -1 none.
int find_exact(const char* name) {
    if (!name) return -1;
    for (int i = 0; i < kFcharCount; ++i) {
        const Fchar& c = fchar_table[i];
        if (c.used && c.name && std::strcmp(c.name, name) == 0) return i;
    }
    return -1;
}

// The walk direction a script word names: "up" 0, "right" 2, "down" 4, "left" 6; -1 other.
int direction_of_word(const char* word) {
    if (!word) return -1;
    const std::string_view w = word;
    if (w == "up") return 0;
    if (w == "right") return 2;
    if (w == "down") return 4;
    if (w == "left") return 6;
    return -1;
}

// Switches the instance to the linked clip of its walk clip in that direction, which
// becomes its start clip. 0; -1 without a walk clip; no linked clip changes nothing.
int face_direction(int instance, int direction) {
    const AnimClip* walk = clip_used(fchar_walk_clip(instance, direction));
    if (!walk) return -1;
    const int linked = walk->link;
    if (!clip_used(linked)) return 0;
    fchar_set_clip(instance, linked);
    fchar_table[instance].start_clip = linked;
    return 0;
}

// Control passes to the instance: with a player, the switch that keeps the player's spot.
void give_control(int instance) {
    if (field_has_player()) game_switch_player(instance);
    else field_set_player(instance);
}

void set_origin_name(int instance) {
    const Fchar* c = used_fchar(instance);
    g_glide.origin_name = c && c->name ? c->name : "";
    if (g_glide.origin_name.size() > kOriginNameMax) g_glide.origin_name.resize(kOriginNameMax);
}

// Starts the moving point at (x, y) towards the instance.
void glide_start(int target, std::int32_t x, std::int32_t y) {
    std::int32_t tx = 0, ty = 0;
    fchar_get_pos(target, tx, ty);
    g_glide.active = 1;
    g_glide.speed = 1;
    g_glide.x = x;
    g_glide.y = y;
    g_glide.target_x = tx;
    g_glide.target_y = ty;
    g_glide.sx = x < tx ? 1 : -1;
    g_glide.sy = y < ty ? 1 : -1;
}

// Moves one axis of the point by its sign; an axis that passes its target lands on it
// and its sign becomes 0.
void glide_axis(std::int32_t& p, std::int32_t target, std::int32_t& sign, std::int32_t speed) {
    p += sign * speed;
    if ((sign == 1 && p > target) || (sign == -1 && p < target)) {
        p = target;
        sign = 0;
    }
}

// One step of the glide: the point and then the view move with the growing speed; the
// view stays inside the field. 1 when both axes have arrived.
int glide_step() {
    glide_axis(g_glide.x, g_glide.target_x, g_glide.sx, g_glide.speed);
    glide_axis(g_glide.y, g_glide.target_y, g_glide.sy, g_glide.speed);
    ++g_glide.speed;
    const GameCamera& cam = game_camera();
    std::int32_t vx = cam.view_x + g_glide.sx * g_glide.speed;
    std::int32_t vy = cam.view_y + g_glide.sy * g_glide.speed;
    // The far edges first, so that a field smaller than the screen keeps the view at 0,
    // as the camera does on field entry.
    if (cam.width - vx < kScreenW) vx = cam.width - kScreenW;
    const std::int32_t viewport_h = game_viewport().height;
    if (cam.height - vy < viewport_h) vy = cam.height - viewport_h;
    vx = std::max(vx, 0);
    vy = std::max(vy, 0);
    game_scroll_left(vx - cam.view_x);
    game_scroll_up(vy - cam.view_y);
    return g_glide.sx == 0 && g_glide.sy == 0 ? 1 : 0;
}

// A coordinate text read as a decimal integer into the placed and the current value; an
// empty or unreadable text keeps both.
void read_coordinate(const char* text, std::int32_t& placed, std::int32_t& current) {
    int v = 0;
    if (text && *text && std::sscanf(text, "%d", &v) == 1) placed = current = v;
}

// Splits text at blanks into at most n words of at most kMoveWordMax bytes each.
std::vector<std::string> split_words(const char* text, int n) {
    std::vector<std::string> words;
    if (!text) return words;
    const char* p = text;
    while (static_cast<int>(words.size()) < n) {
        while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') ++p;
        if (!*p) break;
        const char* start = p;
        while (*p && *p != ' ' && *p != '\t' && *p != '\r' && *p != '\n') ++p;
        std::string w(start, p);
        if (w.size() > kMoveWordMax) w.resize(kMoveWordMax);
        words.push_back(std::move(w));
    }
    return words;
}

}  // namespace

FcharScriptHooks& fchar_script_hooks() { return g_hooks; }
void fchar_script_hooks_reset() { g_hooks = FcharScriptHooks{}; }

// ---- lookup and accessors ------------------------------------------------------------------

const char* fchar_get_job_name(int instance) {
    const CharType* t = type_of(instance);
    return t ? t->job_name.c_str() : nullptr;
}

const char* fchar_get_name_nocheck(int instance) {
    const Fchar* c = fchar_at(instance);
    return c ? c->name : nullptr;
}

const char* fchar_get_npc_talk_file(int instance) {
    const Fchar* c = used_fchar(instance);
    return c && c->npc_event >= 0 ? npcev_get_talk_file(c->npc_event) : nullptr;
}

std::int32_t* fchar_get_npc_talk_data(int instance) {
    Fchar* c = used_fchar(instance);
    return c && c->npc_event >= 0 ? &c->talk_state : nullptr;
}

int fchar_is_party_member(int instance) {
    const Fchar* c = used_fchar(instance);
    return c && c->party_member ? 1 : 0;
}

int fchar_count_party() {
    int n = 0;
    for (const Fchar& c : fchar_table) n += c.used && c.party_member ? 1 : 0;
    return n;
}

int fchar_get_pos_and_anchor(int instance, std::int32_t& x, std::int32_t& y, std::int32_t& anchor_x,
                             std::int32_t& anchor_y) {
    const Fchar* c = used_fchar(instance);
    if (!c) return 0;
    x = c->x;
    y = c->y;
    fchar_get_player_anchor(anchor_x, anchor_y);
    return 1;
}

int fchar_set_pos_facing_step(int instance, std::int32_t x, std::int32_t y, int dx, int dy) {
    Fchar* c = used_fchar(instance);
    if (!c) return -1;
    c->x = x;
    c->y = y;
    const int direction = fchar_dir_from_step(dx, dy);
    if (direction < 0) return -1;
    const int clip = fchar_walk_clip(instance, direction);
    if (clip < 0) return -1;
    fchar_set_clip(instance, clip);
    return clip;
}

int fchar_set_player_by_person_name(const char* person_name) {
    if (!person_name || !*person_name) return 0;
    for (int i = 0; i < kFcharCount; ++i) {
        const CharType* t = type_of(i);
        if (t && t->person_name == person_name) return field_set_player(i);
    }
    return 0;
}

// ---- script operations ----------------------------------------------------------------------

int chartype_get_or_register(const char* package) {
    if (!package) return -1;
    const int found = chartype_find(package);
    if (found >= 0) return found;
    return chartype_register(package, package) ? chartype_find(package) : -1;
}

int fchar_script_place(const char* package, std::int32_t x, std::int32_t y, const char* direction) {
    const int type = chartype_find(package);
    if (type < 0) return type;
    chartype_selected = type;
    const int existing = find_by_name(package);
    if (existing >= 0) return existing;
    const int instance = fchar_place_selected(x, y);
    if (instance < 0) return instance;
    const int dir = direction_of_word(direction);
    if (dir >= 0) face_direction(instance, dir);
    fchar_build_active_list();
    fchar_init_joined_stats(instance);
    if (fchar_table[instance].party_member) fchar_snapshot_store(instance);
    if (g_hooks.game_reload_map_menu) g_hooks.game_reload_map_menu();
    return instance;
}

int fchar_script_turn(const char* name, const char* direction) {
    const int instance = find_by_name(name);
    if (instance < 0) return -1;
    const int dir = direction_of_word(direction);
    return dir < 0 ? 0 : face_direction(instance, dir);
}

int fchar_script_set_pos(const char* name, const char* x_text, const char* y_text) {
    const int instance = find_by_name(name);
    if (instance < 0) return -1;
    Fchar& c = fchar_table[instance];
    c.shown = 1;
    if (c.party_member) c.following = 1;
    read_coordinate(x_text, c.placed_x, c.x);
    read_coordinate(y_text, c.placed_y, c.y);
    return instance;
}

int fchar_script_halt(const char* name) {
    const int instance = find_by_name(name);
    if (instance < 0) return -1;
    fchar_table[instance].shown = 0;
    fchar_table[instance].following = 0;
    return instance;
}

int fchar_script_set_clip_keyword(const char* name, const char* keyword) {
    const int instance = find_by_name(name);
    if (instance < 0) return -1;
    const int clip = chartype_find_keyword_clip(fchar_table[instance].type, keyword);
    if (clip < 0) return -1;
    fchar_table[instance].one_shot = 1;
    fchar_set_clip(instance, clip);
    return instance;
}

int fchar_script_take_control(const char* name) {
    const int instance = find_by_name(name);
    if (!fchar_is_party_member(instance)) return -1;
    give_control(instance);
    return instance;
}

int fchar_script_kill(const char* package) {
    const int type = chartype_find(package);
    if (type < 0) return -1;
    bool party_removed = false;
    for (int i = 0; i < kFcharCount; ++i) {
        Fchar& c = fchar_table[i];
        if (!c.used || !c.name || std::strcmp(c.name, package) != 0) continue;
        if (i == field_get_player() && c.party_member) {
            if (fchar_count_party() < 2) continue;  // the only party member stays
            fchar_pass_control(i);
            fchar_unequip_all_release(i);
        }
        c.aux_index = -1;
        party_removed = party_removed || c.party_member;
        fchar_remove(i);
        // A player that could not hand control on (it had left the party) leaves the
        // field without a player rather than pointing at a free record.
        if (i == field_get_player()) field_model.player = kNoPlayer;
    }
    // The type stays registered while an instance (the player kept above) still uses it.
    if (!fchar_type_in_use(type)) chartype_free(type);
    fchar_build_active_list();
    if (party_removed && g_hooks.game_reload_map_menu) g_hooks.game_reload_map_menu();
    return 0;
}

int fchar_script_leave_party(const char* package) {
    const int type = chartype_find(package);
    if (type < 0) return -1;
    chartype_clear_party_kind(type);
    for (Fchar& c : fchar_table) {
        if (!c.used || c.type != type) continue;
        c.former_party_member = c.party_member;
        c.party_member = 0;
    }
    return 0;
}

void chartype_set_party_kind(int type) {
    if (chartype_used(type)) chartype_table[type].run_kind = kCharKindPlayer;
}

void chartype_clear_party_kind(int type) {
    if (const CharType* t = chartype_used(type); t && t->run_kind == kCharKindPlayer)
        chartype_table[type].run_kind = kCharKindNpc;
}

void fchar_script_move_files(const char* text) {
    const std::vector<std::string> words = split_words(text, kMoveWords);
    bool sent = false;
    for (std::size_t i = 0; i + 1 < words.size(); i += 2) {
        const int instance = find_by_name(words[i].c_str());
        if (instance < 0) continue;
        sent = true;
        smo_preview.count = 0;
        smo_read(words[i + 1].c_str());
        Fchar& c = fchar_table[instance];
        c.path_count = smo_preview.count;
        std::copy_n(smo_preview.points.begin(), smo_preview.count, c.path.begin());
        c.path_index = 1;
        game_options().input_enabled = 0;
    }
    fchar_script_moves_running = 1;
    // With no one on the field to walk, the walk is over at once and the script goes on.
    if (!sent) fchar_script_moves_check_done();
}

void fchar_script_set_level(const char* name, int level) {
    const int instance = find_by_name(name);
    if (instance < 0 || level < 1) return;
    fchar_set_level(instance, level - 1);
}

void fchar_script_add_level(const char* name, int n) {
    const int instance = find_by_name(name);
    if (instance < 0 || n < 1) return;
    const int from = fchar_table[instance].level_index;
    // Levels past the table's last row are refused one by one; stop there.
    const int last = std::min<std::int64_t>(static_cast<std::int64_t>(from) + n, kFcharLevels - 1);
    for (int k = from + 1; k <= last; ++k) fchar_set_level(instance, k);
}

void fchar_init_joined_stats(int instance) {
    const Fchar* c = used_fchar(instance);
    if (!c || !type_of(instance) || !(c->party_member || c->former_party_member)) return;
    fchar_init_stats(instance);
}

// ---- levels ---------------------------------------------------------------------------------

void fchar_level_up(int instance) {
    if (const Fchar* c = used_fchar(instance)) fchar_set_level(instance, c->level_index + 1);
}

std::int32_t fchar_exp_needed(int instance, int level_index) {
    const CharType* t = type_of(instance);
    if (!t || level_index < 0 || level_index >= CHAR_LEVELS) return -1;
    return t->abilities[level_index][kAbilityExp];
}

void fchar_level_up_by_exp(int instance) {
    const Fchar* c = used_fchar(instance);
    if (!c) return;
    while (c->level_index + 1 < maxval_get_level()) {
        const int next = c->level_index + 1;
        const std::int32_t need = fchar_exp_needed(instance, next);
        if (need <= fchar_exp_needed(instance, c->level_index) || fchar_get_exp(instance) < need) break;
        if (!fchar_set_level(instance, next)) break;
    }
}

// ---- the field's player character and control ----------------------------------------------

void field_apply_player_character() {
    if (!field_model.env.player_package.empty()) fchar_set_player_character(field_model.env.player_package.c_str());
}

void fchar_set_player_character(const char* package) {
    if (!package || !*package) return;
    if (find_exact(package) >= 0) {
        fchar_control_by_name(package);
        return;
    }
    if (!chartype_register(package, package)) return;
    chartype_selected = chartype_find(package);
    const int instance = fchar_place_selected(0, 0);
    if (instance < 0) return;
    give_control(instance);
    fchar_build_active_list();
    fchar_party_layer_follow_player();
}

int fchar_control_by_name(const char* name) {
    const int instance = find_exact(name);
    if (instance < 0) return 0;
    game_switch_player(instance);
    return 1;
}

void fchar_pass_control(int excluded) {
    for (int i = 0; i < kFcharCount; ++i)
        if (i != excluded && fchar_is_party_member(i)) {
            give_control(i);
            return;
        }
}

// ---- the scripted view glide ----------------------------------------------------------------

const FcharGlide& fchar_glide() { return g_glide; }

void fchar_view_scroll_to(const char* name) {
    const int target = find_by_name(name);
    if (target < 0) {
        g_glide.active = 0;
        return;
    }
    if (g_glide.state == kGlideIdle) g_glide.origin = field_get_player();
    set_origin_name(g_glide.origin);
    std::int32_t x = 0, y = 0;
    fchar_get_pos(g_glide.origin, x, y);
    glide_start(target, x, y);
    if (g_glide.state == kGlideIdle) {
        g_glide.origin = target;
        g_glide.state = kGlideGoing;
    } else if (g_glide.state == kGlideReturnAsked) {
        g_glide.state = kGlideReturning;
    }
}

void fchar_view_scroll_from_centre(const char* name) {
    const int target = find_by_name(name);
    if (target < 0) {
        g_glide.active = 0;
        return;
    }
    g_glide.origin = field_get_player();
    set_origin_name(g_glide.origin);
    const GameCamera& cam = game_camera();
    glide_start(target, cam.view_x + kScreenHalfW, cam.view_y + game_viewport().height / 2);
}

void fchar_glide_return() {
    if (g_glide.state != kGlideGoing) return;
    g_glide.state = kGlideReturnAsked;
    const std::string back = g_glide.origin_name;
    fchar_view_scroll_to(back.c_str());
}

void fchar_glide_end() {
    g_glide.active = 0;
    g_glide.state = kGlideIdle;
}

void fchar_glide_reset() {
    g_glide = FcharGlide{};
}

int fchar_glide_step_and_return() {
    if (!g_glide.active) return 0;
    if (!glide_step()) return 1;
    if (g_glide.state == kGlideGoing) {
        g_glide.state = kGlideReturnAsked;
        const std::string back = g_glide.origin_name;
        fchar_view_scroll_to(back.c_str());
        return 1;
    }
    if (g_glide.state == kGlideReturning) {
        g_glide.state = kGlideIdle;
        g_glide.active = 0;
        return 0;
    }
    return 1;
}

int fchar_glide_step_start() {
    if (!g_glide.active) return 0;
    if (!glide_step()) return 1;
    g_glide.active = 0;
    // Arriving while a return was under way ends the wait as well; nothing is left to
    // return from, so the glide is idle.
    if (g_glide.state != kGlideGoing) g_glide.state = kGlideIdle;
    return 0;
}

int fchar_glide_step_return() {
    if (!g_glide.active) return 0;
    if (g_glide.state != kGlideReturning) {
        g_glide.active = 0;
        return 0;
    }
    if (!glide_step()) return 1;
    g_glide.state = kGlideIdle;
    g_glide.active = 0;
    return 0;
}

int fchar_glide_step_centre() {
    if (!g_glide.active) return 1;
    if (!glide_step()) return 0;
    g_glide.active = 0;
    return 1;
}

// ---- test-play bookkeeping --------------------------------------------------------------

void chartype_restore_start_levels() {
    for (CharType& t : chartype_table)
        if (t.used) t.start_level = t.start_level_copy;
}

void fchar_script_walk_reset() { fchar_script_moves_running = 0; }

// ---- move files ---------------------------------------------------------------------------

int smo_write(int instance, const char* path) {
    const Fchar* c = used_fchar(instance);
    if (!c || !path || c->path_count < 0 || c->path_count > kSmoPreviewPoints) return 0;
    media::ByteWriter out;
    out.i32(c->path_count);
    for (int i = 0; i < c->path_count; ++i) {
        out.i32(c->path[i].x);
        out.i32(c->path[i].y);
    }
    if (!media::pic_write_replace(path, out.data())) return 0;
    smo_preview.count = c->path_count;
    std::copy_n(c->path.begin(), c->path_count, smo_preview.points.begin());
    return 1;
}

int smo_read(const char* path) {
    smo_preview.count = 0;
    std::vector<std::uint8_t> bytes;
    if (!path || !media::pic_read_whole(path, bytes)) return 0;
    media::ByteReader in(bytes);
    const std::int32_t n = in.i32();
    if (!in.ok() || n < 0 || n > kSmoPreviewPoints || !in.has(8 * static_cast<std::size_t>(n))) return 0;
    for (int i = 0; i < n; ++i) {
        smo_preview.points[i].x = coord_hold(in.i32());
        smo_preview.points[i].y = coord_hold(in.i32());
    }
    smo_preview.count = n;
    return 1;
}

void smo_preview_clear() { smo_preview.count = 0; }

void smo_preview_draw(pf::DdSurface* surface, std::int32_t view_x, std::int32_t view_y) {
    const int n = std::min(smo_preview.count, kSmoPreviewPoints);
    if (!surface || n < 2) return;
    const FcharPoint first = smo_preview.points[0];
    text_out_trans(surface, first.x - view_x, first.y - view_y, " 자동이동점", pf::rgb(255, 255, 255));
    for (int i = 1; i < n; ++i) {
        const FcharPoint a = smo_preview.points[i - 1], b = smo_preview.points[i];
        dd_draw_rect(surface, a.x - view_x, a.y - view_y, b.x - view_x, b.y - view_y, std_colours[kStdBlack]);
    }
}
