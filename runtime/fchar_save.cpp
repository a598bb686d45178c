#include "runtime/fchar_save.h"

#include <algorithm>
#include <cstring>

#include "media/le_bytes.h"
#include "platform/cp949.h"
#include "runtime/chartype.h"
#include "runtime/clip.h"
#include "runtime/fchar_battle.h"
#include "runtime/field.h"
#include "runtime/inv.h"
#include "runtime/mabep.h"
#include "runtime/npcev.h"

namespace {

constexpr std::size_t kOffInstance = 200, kOffPlayer = 204, kOffClipCode = 208, kOffImage = 212;

int g_cursor = 0;  // the next instance the walk looks at

const CharType* used_type(int type) {
    return type >= 0 && type < CHARTYPE_MAX && chartype_table[type].used ? &chartype_table[type] : nullptr;
}

// The clip a code names in the type; -1 when the code names nothing there.
int clip_from_code(const CharType& t, std::int32_t code) {
    if (code < 0) return -1;
    const bool linked = (code & kClipCodeLinked) != 0;
    const std::int32_t k = code & ~kClipCodeLinked;
    if (k < 0 || k >= static_cast<std::int32_t>(t.keywords.size())) return -1;
    const int clip = t.keywords[static_cast<std::size_t>(k)].clip;
    return linked ? clip_get_link(clip) : clip;
}

int base_clip(const CharType& t) {
    if (t.base_clip >= 0) return t.base_clip;
    return t.keywords.empty() ? -1 : t.keywords.front().clip;
}

SavedChar record_of(int instance) {
    const Fchar& c = fchar_table[instance];
    SavedChar r;
    if (const CharType* t = used_type(c.type)) r.name_key = pf::cp949_cut(t->name_key, kSavedCharNameBytes - 1);
    r.instance = instance;
    r.player = field_get_player() == instance ? 1 : 0;
    r.clip_code = fchar_find_clip_code(c.type, c.clip);
    fchar_write_image(c, r.image.data());
    return r;
}

bool is_member(int i) { return fchar_table[i].used && fchar_table[i].party_member; }

// True when the clip is the type's base clip, one of its keywords' clips or their links.
bool type_owns_clip(const CharType& t, int clip) {
    if (clip < 0) return false;
    if (clip == t.base_clip) return true;
    for (const auto& k : t.keywords)
        if (k.clip >= 0 && (k.clip == clip || clip_get_link(k.clip) == clip)) return true;
    return false;
}

// A worn slot of a loaded member: the equipment screen's mark dropped, and only a used
// inventory slot that has worn units; anything else is empty.
std::int32_t checked_worn(std::int32_t value) {
    if (value >= EQUIP_MARK) value -= EQUIP_MARK;
    if (value < 0 || value >= INV_SLOTS || !inv_is_used(value) || inv_table[static_cast<std::size_t>(value)].worn < 1)
        return -1;
    return value;
}

// What a member image read from a save game may hold is held to the tables it indexes
// here: a damaged record loads as a sound character, never as an index past a table.
void hold_to_tables(Fchar& c, const CharType* t) {
    for (std::int32_t& w : c.worn) w = checked_worn(w);
    if (c.npc_event < 0 || c.npc_event >= kNpcEventCount) c.npc_event = -1;
    c.aux_index = -1;
    c.layer = std::max(c.layer, 0);
    FcharAilments& a = c.ailments;
    a.sleep_turns = std::max(a.sleep_turns, 0);
    if (a.poison_ability < -1 || a.poison_ability >= kFcharAbilities) {
        a.poison = 0;
        a.poison_ability = -1;
        a.poison_amount = 0;
    }
    if (a.resist_element < -1 || a.resist_element > MAGIC_ATTR_NONE) {
        a.resist_element = -1;
        a.resist_amount = 0;
    }
    // Clip indexes are this session's: what the image names is taken only when it is the
    // type's own.
    c.timeout_clip = t ? t->timeout_clip : -1;
    if (!t || !type_owns_clip(*t, c.start_clip)) c.start_clip = t ? base_clip(*t) : -1;
}

}  // namespace

std::array<std::uint8_t, kSavedCharBytes> fchar_saved_bytes(const SavedChar& record) {
    std::array<std::uint8_t, kSavedCharBytes> out{};
    const std::string name = pf::cp949_cut(record.name_key, kSavedCharNameBytes - 1);
    std::memcpy(out.data(), name.data(), name.size());
    media::store_i32(out.data() + kOffInstance, record.instance);
    media::store_i32(out.data() + kOffPlayer, record.player);
    media::store_i32(out.data() + kOffClipCode, record.clip_code);
    std::memcpy(out.data() + kOffImage, record.image.data(), record.image.size());
    return out;
}

int fchar_saved_parse(const std::uint8_t* bytes, std::size_t size, SavedChar& out) {
    if (!bytes || size < static_cast<std::size_t>(kSavedCharBytes)) return 0;
    const auto* name = reinterpret_cast<const char*>(bytes);
    const std::size_t len = strnlen(name, kSavedCharNameBytes - 1);
    out.name_key = pf::cp949_cut(std::string_view(name, len), kSavedCharNameBytes - 1);
    out.instance = media::load_i32(bytes + kOffInstance);
    out.player = media::load_i32(bytes + kOffPlayer);
    out.clip_code = media::load_i32(bytes + kOffClipCode);
    std::memcpy(out.image.data(), bytes + kOffImage, out.image.size());
    return 1;
}

void fchar_save_cursor_reset() { g_cursor = 0; }

int fchar_save_next_party_record(SavedChar& out) {
    while (g_cursor < kFcharCount) {
        const int i = g_cursor++;
        if (!is_member(i)) continue;
        out = record_of(i);
        return 1;
    }
    return 0;
}

int fchar_save_party(std::vector<SavedChar>& out) {
    out.clear();
    int members = 0;
    for (int i = 0; i < kFcharCount; ++i) members += is_member(i) ? 1 : 0;
    if (members > kSavedCharMax) return -1;
    fchar_save_cursor_reset();
    SavedChar r;
    while (fchar_save_next_party_record(r)) out.push_back(r);
    return static_cast<int>(out.size());
}

const char* fchar_get_controlled_name() {
    const int player = field_get_player();
    return fchar_index_ok(player) ? fchar_get_person_name_nocheck(player) : nullptr;
}

std::int32_t fchar_find_clip_code(int type, int clip) {
    const CharType* t = used_type(type);
    if (!t || clip < 0) return -1;
    for (std::size_t k = 0; k < t->keywords.size(); ++k) {
        const int own = t->keywords[k].clip;
        if (own < 0) continue;
        if (own == clip) return static_cast<std::int32_t>(k);
        if (clip_get_link(own) == clip) return static_cast<std::int32_t>(k) | kClipCodeLinked;
    }
    return -1;
}

void fchar_reset_world() {
    clip_unload_sounds();
    chartype_clear_all();
    fchar_table_init();
}

int fchar_load_party_record(int instance, const std::uint8_t* image, std::int32_t clip_code) {
    Fchar* c = fchar_at(instance);
    if (!c || !c->used || !image) return 0;
    const std::int32_t type = c->type;
    fchar_read_image(image, *c);
    c->type = type;
    c->used = 1;
    c->self_index = instance;
    const CharType* t = used_type(type);
    c->name = t ? t->name_key.c_str() : nullptr;
    c->path_count = std::clamp(c->path_count, 0, kFcharPathPoints);
    c->path_cursor = 0;
    c->path_index = std::clamp(c->path_index, 0, kFcharPathPoints - 1);
    for (auto& n : c->worn_names) n.clear();

    hold_to_tables(*c, t);
    int clip = t ? clip_from_code(*t, clip_code) : -1;
    if (clip_code < 0 && t) {
        clip = base_clip(*t);
        c->start_clip = clip;
    }
    c->clip = clip;
    c->frame = 0;

    c->face_picture = t && !t->face_picture.empty() ? t->face_picture.c_str() : nullptr;
    c->talk_file = npcev_get_talk_file(c->npc_event);
    c->level_index = std::clamp(c->level_index, 0, CHAR_LEVELS - 1);
    for (int a = 0; a < kFcharAbilities; ++a) c->max[a] = t ? &t->abilities[c->level_index][a] : nullptr;

    fchar_fill_element_magic(instance);
    fchar_fill_job_skills(instance);
    fchar_rebind_magic_skill_slots(instance);
    return 1;
}

void fchar_free(int instance) {
    Fchar* c = fchar_at(instance);
    if (!c) return;
    const int type = c->type;
    fchar_clear(instance);
    // Another instance of the same type keeps it.
    if (type >= 0 && !fchar_type_in_use(type)) chartype_free_full2(type);
}

void fchar_clear(int instance) {
    Fchar* c = fchar_at(instance);
    if (!c) return;
    *c = Fchar{};
    c->self_index = instance;
}
