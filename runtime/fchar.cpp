#include "runtime/fchar.h"

#include <cstring>
#include <string>

#include "media/msg.h"
#include "media/sprite.h"
#include "media/surf.h"
#include "platform/cp949.h"
#include "runtime/chartype.h"
#include "runtime/clip.h"
#include "runtime/fchar_battle.h"
#include "runtime/fchar_level.h"
#include "runtime/field.h"
#include "runtime/npcev.h"
#include "shell/edu.h"

std::array<Fchar, kFcharCount> fchar_table;
std::array<std::int32_t, kFcharCount> fchar_active_list{};
std::int32_t fchar_active_count = 0;

namespace {

// Walks the record's 715 words in image order: value(field) for each int32 field,
// pointer() for each pointer-sized field. One description serves the writer and the reader.
template <class R, class Value, class Pointer>
void fchar_image_words(R& c, Value&& value, Pointer&& pointer) {
    value(c.used);
    value(c.shown);
    value(c.following);
    value(c.replaced);
    value(c.stats_ready);
    value(c.one_shot);
    pointer();  // name
    value(c.type);
    value(c.placed_x);
    value(c.placed_y);
    value(c.x);
    value(c.y);
    value(c.clip);
    value(c.frame);
    value(c.frame_forward);
    value(c.last_frame_tick);
    value(c.frame_delay);
    value(c.clip_reserved);
    pointer();  // the type's box
    value(c.party_member);
    value(c.former_party_member);
    value(c.timeout_clip);
    value(c.layer);
    value(c.field_reserved);
    value(c.self_index);
    value(c.place_reserved);
    value(c.start_clip);
    value(c.path_count);
    pointer();  // path cursor
    for (auto& p : c.path) {
        value(p.x);
        value(p.y);
    }
    value(c.npc_event);
    value(c.aux_index);
    pointer();  // face picture
    pointer();  // talk file
    value(c.talk_state);
    value(c.level_index);
    for (std::size_t i = 0; i < c.max.size(); ++i) pointer();
    for (auto& a : c.ability) value(a);
    for (auto& w : c.worn) value(w);
    for (std::size_t i = 0; i < c.worn_names.size(); ++i) pointer();
    value(c.path_index);
    value(c.draw_counter);
    for (auto& s : c.magic) {
        value(s.enabled);
        pointer();
        pointer();
    }
    for (auto& s : c.skill) {
        value(s.enabled);
        pointer();
        pointer();
    }
    auto& a = c.ailments;
    value(a.sleep_turns);
    value(a.poison);
    value(a.poison_ability);
    value(a.poison_amount);
    value(a.paralysed);
    value(a.resist_element);
    value(a.resist_amount);
    value(a.excited);
    value(a.good_mood);
    for (auto& v : a.mood_saved) value(v);
}

void put_word(std::uint8_t*& out, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) *out++ = static_cast<std::uint8_t>(u >> (8 * i));
}

std::int32_t get_word(const std::uint8_t*& in) {
    const std::uint32_t u = static_cast<std::uint32_t>(in[0]) | (static_cast<std::uint32_t>(in[1]) << 8) |
                            (static_cast<std::uint32_t>(in[2]) << 16) | (static_cast<std::uint32_t>(in[3]) << 24);
    in += 4;
    return static_cast<std::int32_t>(u);
}

// The empty state of record i after the table's initialisation.
Fchar empty_record(int i) {
    Fchar c;
    c.self_index = i;
    return c;
}

}  // namespace

int fchar_index_ok(int instance) { return instance >= 0 && instance < kFcharCount; }

Fchar* fchar_at(int instance) { return fchar_index_ok(instance) ? &fchar_table[instance] : nullptr; }

void fchar_write_image(const Fchar& record, std::uint8_t* out) {
    std::uint8_t* p = out;
    fchar_image_words(
        record, [&](const std::int32_t& v) { put_word(p, v); }, [&] { put_word(p, 0); });
}

void fchar_read_image(const std::uint8_t* image, Fchar& record) {
    const std::uint8_t* p = image;
    fchar_image_words(
        record, [&](std::int32_t& v) { v = get_word(p); }, [&] { p += 4; });
}

void fchar_table_init() {
    for (int i = 0; i < kFcharCount; ++i) fchar_table[i] = empty_record(i);
    fchar_active_count = 0;
    fchar_free_face_surface();
    npcev_init();
    chartype_hooks().fchar_bind_type_names = fchar_bind_type_names;
    chartype_hooks().fchar_move_type_clips = fchar_move_type_clips;
}

void fchar_release_all() {
    for (Fchar& c : fchar_table) {
        if (!c.used) continue;
        c.used = 0;
        c.shown = 0;
        c.following = 0;
        c.one_shot = 0;
        c.name = nullptr;
        c.path_index = 0;
        c.frame_forward = 1;
        c.worn.fill(-1);
        for (auto& n : c.worn_names) n.clear();
    }
}

void fchar_remove(int instance) {
    Fchar* c = fchar_at(instance);
    if (!c) return;
    c->used = 0;
    c->name = nullptr;
    c->type = -1;
    c->placed_x = c->placed_y = 0;
    c->x = c->y = 0;
    c->clip = -1;
    npcev_delete(c->npc_event);
    c->npc_event = -1;
}

int fchar_find_free() {
    for (int i = 0; i < kFcharCount; ++i)
        if (!fchar_table[i].used) return i;
    return -1;
}

int fchar_get_capacity() { return kFcharCount; }

Fchar* fchar_get_table() { return fchar_table.data(); }

int fchar_count_used() {
    int n = 0;
    for (const Fchar& c : fchar_table) n += c.used ? 1 : 0;
    return n;
}

void fchar_build_active_list() {
    fchar_active_count = 0;
    for (int i = 0; i < kFcharCount; ++i)
        if (fchar_table[i].used && !fchar_table[i].replaced) fchar_active_list[fchar_active_count++] = i;
}

int fchar_type_in_use(int type) {
    for (const Fchar& c : fchar_table)
        if (c.used && c.type == type) return 1;
    return 0;
}

int fchar_type_placed(int type) { return fchar_type_in_use(type); }

int fchar_type_referenced(int type) {
    for (const Fchar& c : fchar_table)
        if (c.type == type) return 1;
    return 0;
}

void fchar_remove_type_instances(int type) {
    for (int i = 0; i < kFcharCount; ++i)
        if (fchar_table[i].used && fchar_table[i].type == type) fchar_remove(i);
}

int fchar_is_used(int instance) {
    const Fchar* c = fchar_at(instance);
    return c ? c->used : 0;
}

const CharType* fchar_type_of(const Fchar& c) { return c.used ? chartype_used(c.type) : nullptr; }

int fchar_get_clip(int instance) {
    const Fchar* c = fchar_at(instance);
    return c ? c->clip : -1;
}

int fchar_get_aux_index(int) { return -1; }

int fchar_get_pos(int instance, std::int32_t& x, std::int32_t& y) {
    const Fchar* c = fchar_at(instance);
    if (!c) return 0;
    x = c->x;
    y = c->y;
    return 1;
}

int fchar_get_placed_pos(int instance, std::int32_t& x, std::int32_t& y) {
    const Fchar* c = fchar_at(instance);
    if (!c || !c->used) return 0;
    x = c->placed_x;
    y = c->placed_y;
    return 1;
}

int fchar_dir_from_step(int dx, int dy) {
    if (dx == 0 && dy == 0) return -1;
    if (dx == 0) return dy < 0 ? 0 : 4;
    if (dy == 0) return dx > 0 ? 2 : 6;
    if (dx > 0) return dy < 0 ? 1 : 3;
    return dy < 0 ? 7 : 5;
}

// ---- placement ------------------------------------------------------------------------

namespace {

const char kTableFull[] = "캐릭터를 더이상 등록할수 없읍니다.";
const char kNoType[] = "선택된 캐릭터가 없읍니다.";
const char kTwoPlayers[] = "진행캐릭터를 2개 이상 등록할 수 없읍니다.";
const char kByNoRefused[] = "SetFchar_by_no캐릭터를 더이상 등록할수 없읍니다.";

enum class Placement { editor, by_number, script, field_file };

const ClipFrame* first_frame(int clip) {
    const AnimClip* c = clip_used(clip);
    return c && c->frame_count > 0 ? c->frames[0].get() : nullptr;
}

// The clip a new instance starts with: the base clip, else the first keyword's; -1 none.
int start_clip_of(const CharType& t) {
    if (t.base_clip != -1) return t.base_clip;
    return t.keywords.empty() ? -1 : t.keywords.front().clip;
}

int place(Placement how, int instance, std::int32_t x, std::int32_t y) {
    if (how == Placement::by_number) {
        if (!fchar_index_ok(instance)) {
            msg_show(kByNoRefused);
            return -1;
        }
    } else {
        instance = fchar_find_free();
        if (instance < 0) {
            msg_beep();
            msg_show(kTableFull);
            return -1;
        }
    }
    const int type = chartype_selected;
    if (type < 0 || type >= CHARTYPE_MAX) {
        if (how != Placement::field_file) msg_show(kNoType);
        return -1;
    }
    const CharType& t = chartype_table[type];
    const bool player_rules = how == Placement::editor || how == Placement::by_number;
    if (player_rules && t.run_kind == kCharKindPlayer) {
        if (fchar_type_placed(type)) {
            msg_show(kTwoPlayers);
            return -1;
        }
        if (!chartype_check_walk_clips(type)) return -1;
    }
    if (!t.used) return -1;
    const int start = start_clip_of(t);
    if (start < 0 && t.keywords.empty()) return -1;
    if (how != Placement::field_file && !field_model.game_running && !fchar_type_spot_in_field(type, x, y))
        return -1;

    Fchar& c = fchar_table[instance];
    c.path_index = 0;
    c.used = 1;
    c.shown = 1;
    c.one_shot = 0;
    c.ailments = FcharAilments{};  // a freed record keeps its last occupant's
    if (how != Placement::field_file) {
        c.following = 0;
        c.replaced = how == Placement::script ? 1 : 0;
        c.face_picture = t.face_picture.empty() ? nullptr : t.face_picture.c_str();
        c.layer = 0;
        c.worn.fill(-1);
    }
    c.name = t.name_key.c_str();
    c.type = type;
    c.placed_x = c.x = x;
    c.placed_y = c.y = y;
    c.timeout_clip = t.timeout_clip;
    c.start_clip = start;
    fchar_set_clip(instance, start);
    c.path_count = 1;
    c.path_cursor = 0;
    c.path[0] = {x, y};
    c.party_member = t.kind == kCharKindPlayer ? 1 : 0;

    if (player_rules && !field_has_player()) field_set_player(instance);
    // A character placed during a play gets its magic and skills and its level values.
    if (player_rules && field_model.game_running) {
        fchar_fill_element_magic(instance);
        fchar_fill_job_skills(instance);
        fchar_reset_magic_skill_slots(instance);
        fchar_enable_base_magic_skills(instance);
        fchar_init_level_stats(instance);
    }
    return instance;
}

}  // namespace

int fchar_place_selected(std::int32_t x, std::int32_t y) { return place(Placement::editor, -1, x, y); }

int SetFchar_by_no(int instance, std::int32_t x, std::int32_t y) { return place(Placement::by_number, instance, x, y); }

int fchar_place_for_script(std::int32_t x, std::int32_t y) { return place(Placement::script, -1, x, y); }

void fchar_place_from_mad(std::int32_t x, std::int32_t y, int& out) { out = place(Placement::field_file, -1, x, y); }

int fchar_type_spot_in_field(int type, std::int32_t x, std::int32_t y) {
    std::int32_t w = 0, h = 0;
    const CharType* t = chartype_used(type);
    if (t && !t->keywords.empty())
        if (const ClipFrame* f = first_frame(t->keywords.front().clip)) {
            w = f->w;
            h = f->h;
        }
    std::int32_t cols = 0, rows = 0;
    fsize_get(cols, rows);
    const std::int64_t right = static_cast<std::int64_t>(x) + w / 2;
    const std::int64_t bottom = static_cast<std::int64_t>(y) + h / 2;
    return static_cast<std::int64_t>(cols) * MAP_CELL_W >= right && static_cast<std::int64_t>(rows) * MAP_CELL_H >= bottom
               ? 1
               : 0;
}

int fchar_spot_in_field(std::int32_t x, std::int32_t y) { return fchar_type_spot_in_field(chartype_selected, x, y); }

void fchar_remove_outside_field() {
    for (int i = 0; i < kFcharCount; ++i) {
        const Fchar& c = fchar_table[i];
        if (c.used && !fchar_type_spot_in_field(c.type, c.placed_x, c.placed_y)) fchar_remove(i);
    }
}

void fchar_move_type_clips(int type, const ChartypeClipMoves& moves) {
    const CharType* t = chartype_used(type);
    if (!t) return;
    const auto moved = [&moves](std::int32_t clip) {
        for (const auto& [from, to] : moves)
            if (from == clip) return to;
        return clip;
    };
    for (Fchar& c : fchar_table) {
        if (!c.used || c.type != type) continue;
        c.start_clip = moved(c.start_clip);
        if (c.start_clip < 0) c.start_clip = start_clip_of(*t);
        c.timeout_clip = moved(c.timeout_clip);
        const std::int32_t clip = moved(c.clip);
        c.clip = clip < 0 ? c.start_clip : clip;
        const int frames = c.clip >= 0 && c.clip < CLIP_TABLE_SIZE ? clip_table[c.clip].frame_count : 0;
        if (c.frame < 0 || c.frame >= frames) c.frame = 0;
    }
}

void fchar_bind_type_names() {
    for (Fchar& c : fchar_table)
        if (const CharType* t = fchar_type_of(c)) c.name = t->name_key.c_str();
}

// ---- accessors that read the type ------------------------------------------------------

int fchar_get_element(int instance) {
    const Fchar* c = fchar_at(instance);
    const CharType* t = c ? fchar_type_of(*c) : nullptr;
    return t ? t->element : CHAR_ELEMENT_NONE;
}

int fchar_is_active_member(int instance) {
    const Fchar* c = fchar_at(instance);
    const CharType* t = c ? fchar_type_of(*c) : nullptr;
    return t && !c->replaced && t->run_kind == kCharKindPlayer ? 1 : 0;
}

const char* fchar_get_person_name(int instance) {
    const Fchar* c = fchar_at(instance);
    const CharType* t = c ? fchar_type_of(*c) : nullptr;
    return t ? t->person_name.c_str() : nullptr;
}

const char* fchar_get_person_name_nocheck(int instance) { return fchar_get_person_name(instance); }

int fchar_clip_frame_count(int instance) {
    const AnimClip* clip = clip_used(fchar_get_clip(instance));
    return clip ? clip->frame_count : 0;
}

int fchar_clip_step(int instance, std::int32_t& dx, std::int32_t& dy) {
    const AnimClip* clip = clip_used(fchar_get_clip(instance));
    if (!clip) return 0;
    dx = clip->step_x;
    dy = clip->step_y;
    return 1;
}

int fchar_get_dir(int instance) {
    std::int32_t dx = 0, dy = 0;
    return fchar_clip_step(instance, dx, dy) ? fchar_dir_from_step(dx, dy) : -1;
}

int fchar_get_frame_rect(int instance, std::int32_t& x, std::int32_t& y, std::int32_t rect[4]) {
    const Fchar* c = fchar_at(instance);
    const ClipFrame* f = c && c->used ? first_frame(c->clip) : nullptr;
    if (!f) return 0;
    x = c->x;
    y = c->y;
    rect[0] = c->x + f->x;
    rect[1] = c->y + f->y;
    rect[2] = rect[0] + f->w;
    rect[3] = rect[1] + f->h;
    return 1;
}

int fchar_get_box(int instance, std::int32_t rect[4]) {
    const Fchar* c = fchar_at(instance);
    const CharType* t = c ? fchar_type_of(*c) : nullptr;
    if (!t) return 0;
    rect[0] = c->x + t->box_x;
    rect[1] = c->y + t->box_y;
    rect[2] = rect[0] + t->box_w;
    rect[3] = rect[1] + t->box_h;
    return 1;
}

void fchar_set_clip(int instance, int clip) {
    Fchar* c = fchar_at(instance);
    if (!c) return;
    c->clip = clip;
    c->frame = 0;
    c->frame_forward = 1;
    const AnimClip* a = clip_used(clip);
    c->frame_delay = a ? a->frame_delay : 0;
    c->clip_reserved = -1;
}

void fchar_set_clip_centred(int instance, int clip) {
    fchar_set_clip(instance, clip);
    Fchar* c = fchar_at(instance);
    if (const ClipFrame* f = c ? first_frame(clip) : nullptr) c->y -= f->h / 2;
}

int fchar_get_screen_box(int instance, std::int32_t rect[4]) {
    if (!fchar_get_box(instance, rect)) return 0;
    std::int32_t view_x = 0, view_y = 0;
    field_get_scroll(view_x, view_y);
    rect[0] -= view_x;
    rect[2] -= view_x;
    rect[1] -= view_y;
    rect[3] -= view_y;
    return 1;
}

int fchar_find_by_name(char* name) {
    if (!name) return -1;
    pf::cp949_lower_in_place(name);
    for (int i = 0; i < kFcharCount; ++i) {
        const Fchar& c = fchar_table[i];
        if (!c.used || !c.name) continue;
        std::string lowered = c.name;
        pf::cp949_lower_in_place(lowered.data());
        if (lowered == name) return i;
    }
    return -1;
}

void fchar_remove_all_of_type(int instance) {
    const Fchar* c = fchar_at(instance);
    if (!c || !c->used) return;
    const int type = c->type;
    fchar_remove_type_instances(type);
    chartype_free(type);
}

void maded_free_field_chars() {
    if (field_model.game_running) clip_unload_sounds();
    for (int i = 0; i < kFcharCount; ++i) {
        const Fchar& c = fchar_table[i];
        if (!c.used || c.party_member || i == field_get_player()) continue;
        const int type = c.type;
        // The whole record goes: the next field's characters start from a fresh one, not
        // from this one's replaced, ready, layer and slot values.
        fchar_remove(i);
        fchar_table[i] = empty_record(i);
        if (!fchar_type_in_use(type)) chartype_free(type);
    }
}

// ---- faces ------------------------------------------------------------------------------

namespace {

pf::SurfaceRef g_face;
int g_face_instance = -1;

}  // namespace

pf::DdSurface* fchar_get_face_surface(int instance) {
    const Fchar* c = fchar_at(instance);
    const CharType* t = c ? fchar_type_of(*c) : nullptr;
    if (!t || t->face_picture.empty()) return nullptr;
    if (!g_face) {
        g_face = surf_create_sysmem(field_get_ddraw(), kMenuFaceW, kMenuFaceH);
        g_face_instance = -1;
        if (!g_face) return nullptr;
    }
    if (instance != g_face_instance) {
        spr_read_first_frame_into(g_face.get(), kMenuFaceW, kMenuFaceH, t->face_picture.c_str());
        g_face_instance = instance;
    }
    return g_face.get();
}

void fchar_free_face_surface() {
    g_face.reset();
    g_face_instance = -1;
}

int fchar_load_talk_face(pf::DdSurface* surface, int instance, const char* key) {
    const Fchar* c = fchar_at(instance);
    const CharType* t = c ? fchar_type_of(*c) : nullptr;
    if (!t || !key || !surface) return 0;
    for (const CharTalkFace& face : t->talk_faces) {
        if (face.key != key) continue;
        if (face.picture.empty()) return 0;
        return spr_read_first_frame_into(surface, kTalkFaceW, kTalkFaceH, face.picture.c_str());
    }
    return 0;
}
