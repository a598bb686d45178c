#include "runtime/fchar_battle.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "media/spr.h"
#include "media/surf.h"
#include "platform/cp949.h"
#include "runtime/ability.h"
#include "runtime/chartype.h"
#include "runtime/fchar.h"
#include "runtime/fchar_level.h"
#include "runtime/jobreg.h"
#include "runtime/progress.h"
#include "runtime/sinreg.h"

namespace {

FcharBattleHooks g_hooks;
PartySnapshot g_snapshots;

std::int32_t saturate(std::int64_t v) { return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX)); }

// The used instance and its used type, or null.
Fchar* typed(int instance, CharType** type) {
    Fchar* c = fchar_at(instance);
    if (!c || !c->used || c->type < 0 || c->type >= CHARTYPE_MAX || !chartype_table[c->type].used) return nullptr;
    *type = &chartype_table[c->type];
    return c;
}

bool named(const FcharSlot& s) { return s.name && s.name[0]; }

void bind_slots(Fchar& c, const CharType& t, bool reset_enabled) {
    for (int i = 0; i < kFcharMagicSlots; ++i) {
        c.magic[i].name = t.magic[i].name.c_str();
        c.magic[i].sprite = t.magic[i].sprite.c_str();
        if (reset_enabled) c.magic[i].enabled = 0;
    }
    for (int i = 0; i < kFcharSkillSlots; ++i) {
        c.skill[i].name = t.skills[i].name.c_str();
        c.skill[i].sprite = t.skills[i].sprite.c_str();
        if (reset_enabled) c.skill[i].enabled = 0;
    }
}

// The instances of a type whose slot names were rewritten point at them again.
void rebind_type(int type) {
    for (Fchar& c : fchar_table)
        if (c.used && c.type == type) bind_slots(c, chartype_table[type], false);
}

std::string slot_text(const char* name) { return pf::cp949_cut(name, CHAR_SLOT_TEXT_MAX); }

void fill_job_skills(int type) {
    CharType& t = chartype_table[type];
    // Without a job there are no weapon kinds to collect (and no job file to read).
    if (t.job_name.empty()) return;
    if (g_hooks.skill_weapons_clear) g_hooks.skill_weapons_clear();
    jobreg_collect_weapons(t.job_name.c_str());
    if (g_hooks.skill_usable_build) g_hooks.skill_usable_build();
    for (int i = 0; i < CHAR_SKILL_SLOTS && g_hooks.skill_usable_get; ++i) {
        const char* name = g_hooks.skill_usable_get(i);
        if (!name || !name[0]) break;
        t.skills[i].name = slot_text(name);
    }
    rebind_type(type);
}

void fill_element_magic(int type) {
    CharType& t = chartype_table[type];
    if (t.element >= CHAR_ELEMENT_NONE) return;
    for (int i = 0; i < CHAR_MAGIC_SLOTS && g_hooks.mabep_get_name; ++i) {
        const char* name = g_hooks.mabep_get_name(t.element, i);
        if (!name || !name[0]) break;
        t.magic[i].name = slot_text(name);
    }
    rebind_type(type);
}

void enable_first(FcharSlot* slots, int count, const char* name) {
    if (!name) return;
    for (int i = 0; i < count; ++i)
        if (slots[i].name && !std::strcmp(slots[i].name, name)) {
            slots[i].enabled = 1;
            return;
        }
}

const char* usable(const FcharSlot* slots, int count, const char* name, std::int32_t have, std::int32_t cost) {
    if (!name) return nullptr;
    for (int i = 0; i < count; ++i) {
        if (!slots[i].name || std::strcmp(slots[i].name, name)) continue;
        const FcharSlot& s = slots[i];
        return s.enabled && s.sprite && s.sprite[0] && have >= cost ? s.sprite : nullptr;
    }
    return nullptr;
}

void export_magic(int instance, void (*add)(const char*)) {
    Fchar* c = fchar_at(instance);
    if (!c || !c->used || !add) return;
    for (const FcharSlot& s : c->magic)
        if (named(s)) add(s.name);
}

// The ability index of a limit's name, or -1 for an empty or unknown name.
int limit_ability(const char* name) {
    if (!name || !name[0]) return -1;
    const int a = sinreg_find(name);
    return a < CHAR_ABILITIES ? a : -1;
}

void add_to_rows(std::array<std::array<std::int32_t, CHAR_ABILITIES>, CHAR_LEVELS>& rows, int ability,
                 std::int32_t amount) {
    for (auto& row : rows) row[ability] = saturate(static_cast<std::int64_t>(row[ability]) + amount);
}

}  // namespace

FcharBattleHooks& fchar_battle_hooks() { return g_hooks; }

void fchar_battle_hooks_reset() { g_hooks = FcharBattleHooks{}; }

// ---- script character groups and battle set-up ---------------------------------------

int fchar_add_script_anim(const char* name, const char* chr_path, int* out_instance) {
    if (!name || !chr_path || !out_instance) return -1;
    std::string lowered = name;
    const int i = fchar_find_by_name(lowered.data());
    if (i < 0) return -1;
    *out_instance = i;
    return chartype_add_script_clip(fchar_table[i].type, chr_path);
}

FcharFrameRef fchar_frame_ptr(int instance) {
    Fchar* c = fchar_at(instance);
    if (!c) return {};
    return {&c->clip, &c->frame};
}

void fchar_mark_group_actor(int instance) {
    Fchar* c = fchar_at(instance);
    if (c && c->used && !c->party_member) c->one_shot = 1;
}

void fchar_add_party_to_battle() {
    if (!g_hooks.battle_add_ally) return;
    for (const Fchar& c : fchar_table)
        if (c.used && c.party_member && c.name) g_hooks.battle_add_ally(c.name);
}

void fchar_hide_listed_on_load(const ProgressRecord& progress) {
    for (Fchar& c : fchar_table) {
        if (!c.used || !c.name || !progress_is_char_hidden_everywhere(progress, c.name)) continue;
        c.shown = 0;
        c.following = 0;
    }
}

std::int32_t fchar_load_pose_sprite(pf::DdDisplay* display, int instance, int pose) {
    CharType* t = nullptr;
    if (!typed(instance, &t) || pose < 0 || pose >= CHAR_POSE_SLOTS || t->poses[pose].empty()) return -1;
    const std::int32_t sprite = spr_load(display, t->poses[pose].c_str(), surf_create_sysmem);
    if (sprite >= 0 && g_hooks.battle_keep_sprite) g_hooks.battle_keep_sprite(sprite);
    return sprite;
}

void fchar_export_magic_to_ally_unit(int instance) { export_magic(instance, g_hooks.battle_menu_add_ally_magic); }

void fchar_export_magic_to_enemy_unit(int instance) { export_magic(instance, g_hooks.battle_menu_add_enemy_magic); }

void fchar_export_skills_to_battle_unit(int instance) {
    Fchar* c = fchar_at(instance);
    if (!c || !c->used || !g_hooks.battle_menu_add_skill) return;
    for (const FcharSlot& s : c->skill)
        if (named(s)) g_hooks.battle_menu_add_skill(s.name);
}

int fchar_is_not_shown(int instance) {
    if (instance < 0) return 1;
    const Fchar* c = fchar_at(instance);
    return !c || !c->used || !c->shown ? 1 : 0;
}

int fchar_is_undead(int instance) {
    CharType* t = nullptr;
    return typed(instance, &t) && t->kind == kCharKindUndead ? 1 : 0;
}

// ---- magic and skill slots -----------------------------------------------------------

void fchar_fill_job_skills_all() {
    for (int t = 0; t < CHARTYPE_MAX; ++t)
        if (chartype_table[t].used && !chartype_table[t].job_name.empty()) fill_job_skills(t);
}

void fchar_fill_job_skills(int instance) {
    CharType* t = nullptr;
    if (Fchar* c = typed(instance, &t)) fill_job_skills(c->type);
}

void fchar_fill_element_magic_all() {
    for (int t = 0; t < CHARTYPE_MAX; ++t)
        if (chartype_table[t].used && chartype_table[t].element != CHAR_ELEMENT_NONE) fill_element_magic(t);
}

void fchar_fill_element_magic(int instance) {
    CharType* t = nullptr;
    if (Fchar* c = typed(instance, &t)) fill_element_magic(c->type);
}

void fchar_reset_magic_skill_slots_all() {
    for (int i = 0; i < kFcharCount; ++i) fchar_reset_magic_skill_slots(i);
}

void fchar_reset_magic_skill_slots(int instance) {
    CharType* t = nullptr;
    if (Fchar* c = typed(instance, &t)) bind_slots(*c, *t, true);
}

void fchar_rebind_magic_skill_slots(int instance) {
    CharType* t = nullptr;
    if (Fchar* c = typed(instance, &t)) bind_slots(*c, *t, false);
}

void fchar_enable_magic(int instance, const char* magic) {
    if (Fchar* c = fchar_at(instance); c && c->used) enable_first(c->magic.data(), kFcharMagicSlots, magic);
}

void fchar_enable_skill(int instance, const char* skill) {
    if (Fchar* c = fchar_at(instance); c && c->used) enable_first(c->skill.data(), kFcharSkillSlots, skill);
}

void fchar_enable_base_magic_skills_all() {
    for (int i = 0; i < kFcharCount; ++i) fchar_enable_base_magic_skills(i);
}

void fchar_enable_base_magic_skills(int instance) {
    CharType* t = nullptr;
    if (!typed(instance, &t)) return;
    for (const std::string& m : t->base_magic)
        if (!m.empty()) fchar_enable_magic(instance, m.c_str());
    for (const std::string& s : t->base_skills)
        if (!s.empty()) fchar_enable_skill(instance, s.c_str());
}

const char* fchar_get_usable_skill(int instance, const char* skill) {
    const Fchar* c = fchar_at(instance);
    if (!c || !c->used) return nullptr;
    const std::int32_t cost = g_hooks.skill_get_ki_cost ? g_hooks.skill_get_ki_cost(skill) : -1;
    return usable(c->skill.data(), kFcharSkillSlots, skill, fchar_get_ki(instance), cost);
}

const char* fchar_get_usable_magic(int instance, const char* magic) {
    const Fchar* c = fchar_at(instance);
    if (!c || !c->used) return nullptr;
    const std::int32_t cost = g_hooks.mabep_get_cost ? g_hooks.mabep_get_cost(magic) : -1;
    return usable(c->magic.data(), kFcharMagicSlots, magic, fchar_get_mp(instance), cost);
}

void fchar_init_npc_abilities() {
    for (int i = 0; i < kFcharCount; ++i) {
        const Fchar& c = fchar_table[i];
        if (!c.used || c.party_member) continue;
        fchar_fill_element_magic(i);
        fchar_fill_job_skills(i);
        fchar_reset_magic_skill_slots(i);
        fchar_enable_base_magic_skills(i);
        fchar_init_level_stats(i);
    }
}

// ---- ability limits and battle deltas -------------------------------------------------

void fchar_add_stat_limit(int instance, const char* ability, std::int32_t amount) {
    CharType* t = nullptr;
    const int a = limit_ability(ability);
    if (a < 0 || amount == 0 || !typed(instance, &t)) return;
    add_to_rows(t->abilities, a, amount);
}

void fchar_add_battle_stat_limit(int instance, const char* ability, std::int32_t amount) {
    CharType* t = nullptr;
    const int a = limit_ability(ability);
    if (a < 0 || amount == 0 || !typed(instance, &t)) return;
    add_to_rows(t->abilities, a, amount);
    add_to_rows(t->battle_delta, a, amount);
}

void fchar_battle_clear_deltas() {
    for (CharType& t : chartype_table) {
        if (!t.used) continue;
        t.battle_delta_head.fill(0);
        for (auto& row : t.battle_delta) row.fill(0);
    }
    for (Fchar& c : fchar_table)
        if (c.used) c.ailments.sleep_turns = 0;
}

void fchar_battle_revert_deltas() {
    for (CharType& t : chartype_table) {
        if (!t.used) continue;
        for (int r = 0; r < CHAR_LEVELS; ++r)
            for (int a = 0; a < CHAR_ABILITIES; ++a)
                t.abilities[r][a] = saturate(static_cast<std::int64_t>(t.abilities[r][a]) - t.battle_delta[r][a]);
    }
    for (int i = 0; i < kFcharCount; ++i) {
        if (!fchar_table[i].used) continue;
        ability_clamp_max(i);
        fchar_table[i].ailments.sleep_turns = 0;
    }
}

// ---- snapshots -----------------------------------------------------------------------

PartySnapshot& fchar_snapshots() { return g_snapshots; }

int fchar_snapshot_find_free() {
    for (int r = 0; r < kSnapshotRows; ++r)
        if (g_snapshots.rows[r].name.empty()) return r;
    return -1;
}

int fchar_snapshot_find(int instance) {
    const Fchar* c = fchar_at(instance);
    if (!c || !c->name || !c->name[0]) return -1;
    const std::string name = pf::cp949_cut(c->name, kSnapshotNameMax);
    for (int r = 0; r < kSnapshotRows; ++r)
        if (!g_snapshots.rows[r].name.empty() && g_snapshots.rows[r].name == name) return r;
    return -1;
}

void fchar_snapshot_store(int instance) {
    CharType* t = nullptr;
    Fchar* c = typed(instance, &t);
    if (!c || !c->name || !c->name[0] || fchar_snapshot_find(instance) >= 0) return;
    const int r = fchar_snapshot_find_free();
    if (r < 0) return;
    SnapshotRow& row = g_snapshots.rows[r];
    row.name = pf::cp949_cut(c->name, kSnapshotNameMax);
    row.start_level = t->start_level;
    row.start_level_copy = t->start_level_copy;
    row.abilities = t->abilities;
}

void fchar_snapshot_restore(int instance) {
    CharType* t = nullptr;
    if (!typed(instance, &t)) return;
    const int r = fchar_snapshot_find(instance);
    if (r < 0) return;
    const SnapshotRow& row = g_snapshots.rows[r];
    t->start_level = row.start_level;
    t->start_level_copy = row.start_level_copy;
    t->abilities = row.abilities;
}

void fchar_snapshot_store_party() {
    for (SnapshotRow& row : g_snapshots.rows) row = SnapshotRow{};
    for (int i = 0; i < kFcharCount; ++i)
        if (fchar_table[i].used && fchar_table[i].party_member) fchar_snapshot_store(i);
}

void fchar_snapshot_restore_party() {
    for (int i = 0; i < kFcharCount; ++i)
        if (fchar_table[i].used && fchar_table[i].party_member) fchar_snapshot_restore(i);
}
