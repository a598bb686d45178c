#include "runtime/fchar.h"

#include <cstring>

#include "runtime/npcev.h"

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
    pointer();  // box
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
    npcev_init();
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
