#include "runtime/fchar_change.h"

#include <array>
#include <cstring>
#include <string>

#include "runtime/chartype.h"
#include "runtime/fchar.h"
#include "runtime/fchar_equip.h"
#include "runtime/fchar_level.h"
#include "runtime/field.h"
#include "runtime/fmotion.h"
#include "runtime/fmove.h"

namespace {

FcharChangeHooks g_hooks;
std::array<std::int32_t, kFcharCount> g_swap_list = [] {
    std::array<std::int32_t, kFcharCount> a{};
    a.fill(-1);
    return a;
}();

bool empty(const char* s) { return !s || !s[0]; }

const CharType* type_of(int type) {
    return type >= 0 && type < CHARTYPE_MAX && chartype_table[type].used ? &chartype_table[type] : nullptr;
}

// The kind rule: a party member only by a party-kind type, anyone else only by another kind.
bool kind_allows(const Fchar& replaced, const CharType& target) {
    const bool player_kind = target.run_kind == kCharKindPlayer;
    return replaced.party_member ? player_kind : !player_kind;
}

// The target instance for b: a replaced instance of that name, or a new one placed from
// the package at a's position; -1 when the change is refused.
int target_for(int a, const char* b) {
    const Fchar& from = fchar_table[a];
    if (fchar_name_exists(b)) {
        const int t = fchar_find_by_name_exact(b);
        const Fchar& target = fchar_table[t];
        const CharType* type = type_of(target.type);
        if (!target.replaced || !type || !kind_allows(from, *type)) return -1;
        Fchar& moved = fchar_table[t];
        moved.placed_x = moved.x = from.x;
        moved.placed_y = moved.y = from.y;
        return t;
    }
    if (!chartype_register(b, b)) return -1;
    const CharType* type = type_of(chartype_selected);
    if (!type || !kind_allows(from, *type)) return -1;
    return fchar_place_for_script(from.x, from.y);
}

}  // namespace

FcharChangeHooks& fchar_change_hooks() { return g_hooks; }

void fchar_change_hooks_reset() { g_hooks = FcharChangeHooks{}; }

void fchar_change_character(const char* a, const char* b) {
    if (empty(a) || empty(b)) return;
    std::string lowered = a;
    const int from = fchar_find_by_name(lowered.data());
    if (from < 0) return;
    const int target = target_for(from, b);
    if (target < 0 || target == from) return;

    const int clip = fchar_walk_clip(target, fchar_get_dir(from));
    if (clip >= 0) fchar_set_clip(target, clip);
    if (field_get_player() == from) field_set_player(target);

    fchar_table[from].replaced = 1;
    fchar_table[target].replaced = 0;
    for (int i : {from, target})
        if (!fchar_table[i].stats_ready) fchar_init_stats(i);

    fchar_park_equipment(from);
    fchar_unpark_equipment(target);
    fchar_build_active_list();
    if (g_hooks.game_reload_map_menu) g_hooks.game_reload_map_menu();
}

void fchar_swap_clips(const char* a, const char* package) {
    if (empty(a) || empty(package)) return;
    std::string lowered = a;
    const int instance = fchar_find_by_name(lowered.data());
    if (instance < 0) return;
    Fchar& c = fchar_table[instance];
    if (!type_of(c.type)) return;
    const int fresh = chartype_register_copy(package, package);
    if (fresh < 0) return;
    CharType& own = chartype_table[c.type];
    CharType& other = chartype_table[fresh];
    const std::size_t shared = std::min(own.keywords.size(), other.keywords.size());
    for (std::size_t k = 0; k < shared; ++k)
        if (other.keywords[k].clip >= 0) std::swap(own.keywords[k].clip, other.keywords[k].clip);
    for (std::size_t k = 0; k < shared; ++k) {
        if (c.clip >= 0 && c.clip == other.keywords[k].clip) {
            c.clip = own.keywords[k].clip;
            break;
        }
    }
    if (!other.face_picture.empty()) {
        own.face_picture = std::move(other.face_picture);
        other.face_picture.clear();
        c.face_picture = own.face_picture.c_str();
        fchar_free_face_surface();
    }
    chartype_free(fresh);
    fchar_swap_list_add(instance);
}

void fchar_swap_list_clear() { g_swap_list.fill(-1); }

void fchar_swap_list_add(int instance) {
    for (std::int32_t& e : g_swap_list)
        if (e < 0) {
            e = instance;
            return;
        }
}

void fchar_swap_list_restore() {
    for (std::int32_t e : g_swap_list) {
        const Fchar* c = fchar_at(e);
        if (!c || !c->used || empty(c->name)) continue;
        const std::string name = c->name;  // the registration replaces the string it points at
        chartype_register(name.c_str(), name.c_str());
    }
}

int fchar_name_exists(const char* name) { return fchar_find_by_name_exact(name) >= 0 ? 1 : 0; }

int fchar_find_by_name_exact(const char* name) {
    if (!name) return -1;
    for (int i = 0; i < kFcharCount; ++i)
        if (fchar_table[i].used && fchar_table[i].name && !std::strcmp(fchar_table[i].name, name)) return i;
    return -1;
}

void fchar_clear_following_all() {
    for (Fchar& c : fchar_table)
        if (c.used) c.following = 0;
}

void fchar_push_counter_reset() {
    fchar_blocked_move = 0;
    fchar_push_counter = 0;
}
