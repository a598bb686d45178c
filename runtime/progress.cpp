#include "runtime/progress.h"

#include <cstring>
#include <string_view>

#include "platform/cp949.h"

namespace {

// A text the record can hold: set, not empty and short enough.
bool fits(const char* text) { return text && *text && std::strlen(text) <= kProgressNameMax; }

bool placement_ok(int placement) { return placement >= 0 && placement < kProgressPlacements; }

NpcTalkCounter* find_npc(ProgressMapRecord& map, int key) {
    for (NpcTalkCounter& c : map.npcs)
        if (c.key == key) return &c;
    return nullptr;
}

// The counter of key on the current field, added when missing; null without a field.
NpcTalkCounter* npc_counter(ProgressRecord& record, int key) {
    ProgressMapRecord* map = record.current();
    if (!map) return nullptr;
    if (NpcTalkCounter* c = find_npc(*map, key)) return c;
    map->npcs.push_back(NpcTalkCounter{key, 0, 0, 0});
    return &map->npcs.back();
}

int talk_find(const ProgressTalkList& list, const char* name) {
    if (!fits(name)) return -1;
    const std::string lowered = pf::cp949_lower(name);
    for (int i = 0; i < list.count; ++i)
        if (list.names[i] == lowered) return i;
    return -1;
}

void talk_count(ProgressTalkList& list, const char* name) {
    if (list.count >= kProgressTalks || !fits(name)) return;
    const int i = talk_find(list, name);
    if (i >= 0) {
        ++list.counts[i];
        return;
    }
    list.names[list.count] = pf::cp949_lower(name);
    list.counts[list.count] = 0;
    ++list.count;
}

// The first-free-entry lists: the search stops at the first free entry.
template <std::size_t N>
int name_listed(const std::array<std::string, N>& list, const char* name) {
    if (!fits(name)) return 0;
    for (const std::string& s : list) {
        if (s.empty()) return 0;
        if (s == name) return 1;
    }
    return 0;
}

template <std::size_t N>
void name_mark(std::array<std::string, N>& list, const char* name) {
    if (!fits(name) || name_listed(list, name)) return;
    for (std::string& s : list)
        if (s.empty()) {
            s = name;
            return;
        }
}

void put_text(media::ByteWriter& out, const std::string& text) {
    out.i32(static_cast<std::int32_t>(text.size()));
    out.text(text);
}

// A text of the block; false when short or longer than any text the record holds.
bool get_text(media::ByteReader& in, std::string& text) {
    const std::int32_t n = in.i32();
    if (!in.ok() || n < 0 || static_cast<std::size_t>(n) > kProgressNameMax) return false;
    const std::uint8_t* p = in.take(static_cast<std::size_t>(n));
    if (!p && n > 0) return false;
    text.assign(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n));
    return true;
}

template <std::size_t N>
bool get_texts(media::ByteReader& in, std::array<std::string, N>& list) {
    for (std::string& s : list)
        if (!get_text(in, s)) return false;
    return true;
}

void save_talks(media::ByteWriter& out, const ProgressTalkList& list) {
    out.i32(list.count);
    for (const std::string& s : list.names) put_text(out, s);
    for (std::int32_t c : list.counts) out.i32(c);
}

bool load_talks(media::ByteReader& in, ProgressTalkList& list) {
    list.count = in.i32();
    if (!in.ok() || list.count < 0 || list.count > kProgressTalks) return false;
    if (!get_texts(in, list.names)) return false;
    for (std::int32_t& c : list.counts) c = in.i32();
    return in.ok();
}

bool load_map(media::ByteReader& in, ProgressMapRecord& map) {
    if (!get_text(in, map.name) || !progress_read_nodes(in, map)) return false;
    const std::int32_t node_count = in.i32();
    // The kept count always equals the list's length; another value is a damaged block.
    if (!in.ok() || node_count != static_cast<std::int32_t>(map.npcs.size())) return false;
    map.visited = in.i32();
    for (std::int32_t& s : map.object_states) s = in.i32();
    const std::uint8_t* present = in.take(kProgressPlacements);
    if (!present) return false;
    std::memcpy(map.object_present.data(), present, kProgressPlacements);
    return in.ok();
}

}  // namespace

// ---- fields --------------------------------------------------------------------------

void progress_map_init(ProgressMapRecord& map) {
    map.npcs.clear();
    map.visited = 0;
    map.object_states.fill(0);
    map.object_present.fill(1);
}

int progress_find_map(const ProgressRecord& record, const char* lowered_path) {
    if (!lowered_path) return -1;
    for (int i = 0; i < kProgressMaps; ++i) {
        if (!record.maps[i]) return -1;
        if (record.maps[i]->name == lowered_path) return i;
    }
    return -1;
}

int progress_find_free_map(const ProgressRecord& record) {
    for (int i = 0; i < kProgressMaps; ++i)
        if (!record.maps[i]) return i;
    return -1;
}

int progress_enter_map(ProgressRecord& record, const char* path) {
    if (!fits(path)) return -1;
    const std::string lowered = pf::cp949_lower(path);
    int slot = progress_find_map(record, lowered.c_str());
    if (slot < 0) {
        slot = progress_find_free_map(record);
        if (slot < 0) return -1;
        auto map = std::make_unique<ProgressMapRecord>();
        map->name = lowered;
        progress_map_init(*map);
        record.maps[slot] = std::move(map);
    }
    record.current_map = slot;
    return slot;
}

int progress_map_visited(const ProgressRecord& record) {
    const ProgressMapRecord* map = record.current();
    return map ? map->visited : -1;
}

void progress_set_map_visited(ProgressRecord& record) {
    if (ProgressMapRecord* map = record.current()) map->visited = 1;
}

void progress_set_object_hidden(ProgressRecord& record, int placement, int hidden) {
    ProgressMapRecord* map = record.current();
    if (map && placement_ok(placement)) map->object_states[placement] = hidden ? -1 : 1;
}

int progress_is_object_hidden(const ProgressRecord& record, int placement) {
    const ProgressMapRecord* map = record.current();
    return map && placement_ok(placement) && map->object_states[placement] == -1 ? 1 : 0;
}

int progress_get_object_present(const ProgressRecord& record, int placement) {
    const ProgressMapRecord* map = record.current();
    return map && placement_ok(placement) ? map->object_present[placement] : 0;
}

void progress_set_object_present(ProgressRecord& record, int placement, int value) {
    ProgressMapRecord* map = record.current();
    if (map && placement_ok(placement)) map->object_present[placement] = static_cast<std::uint8_t>(value);
}

// ---- NPC counters --------------------------------------------------------------------

int progress_has_npc(const ProgressRecord& record, int key) {
    ProgressMapRecord* map = record.current();
    return map && find_npc(*map, key) ? 1 : 0;
}

void progress_add_npc(ProgressRecord& record, int key) {
    if (ProgressMapRecord* map = record.current()) map->npcs.push_back(NpcTalkCounter{key, 0, 0, 0});
}

void progress_count_npc_curse_talk(ProgressRecord& record, int key) {
    if (NpcTalkCounter* c = npc_counter(record, key)) ++c->curse;
}
void progress_count_npc_talk(ProgressRecord& record, int key) {
    if (NpcTalkCounter* c = npc_counter(record, key)) ++c->talk;
}
void progress_count_npc_item_talk(ProgressRecord& record, int key) {
    if (NpcTalkCounter* c = npc_counter(record, key)) ++c->item;
}
int progress_get_npc_curse_talk(ProgressRecord& record, int key) {
    const NpcTalkCounter* c = npc_counter(record, key);
    return c ? c->curse : 0;
}
int progress_get_npc_talk(ProgressRecord& record, int key) {
    const NpcTalkCounter* c = npc_counter(record, key);
    return c ? c->talk : 0;
}
int progress_get_npc_item_talk(ProgressRecord& record, int key) {
    const NpcTalkCounter* c = npc_counter(record, key);
    return c ? c->item : 0;
}

// ---- talk lists ----------------------------------------------------------------------

void progress_count_talk(ProgressRecord& record, const char* talk_file) { talk_count(record.talks, talk_file); }
int progress_find_talk(const ProgressRecord& record, const char* name) { return talk_find(record.talks, name); }
int progress_is_talk_done(const ProgressRecord& record, const char* name) {
    return talk_find(record.talks, name) >= 0 ? 1 : 0;
}
void progress_count_cond_talk(ProgressRecord& record, const char* talk_file) {
    talk_count(record.cond_talks, talk_file);
}
int progress_find_cond_talk(const ProgressRecord& record, const char* name) {
    return talk_find(record.cond_talks, name);
}
int progress_is_cond_talk_done(const ProgressRecord& record, const char* name) {
    return talk_find(record.cond_talks, name) >= 0 ? 1 : 0;
}

// ---- name lists ----------------------------------------------------------------------

void progress_mark_keyword_done(ProgressRecord& record, const char* keyword) { name_mark(record.keywords, keyword); }
int progress_is_keyword_done(const ProgressRecord& record, const char* keyword) {
    return name_listed(record.keywords, keyword);
}
void progress_mark_script_run(ProgressRecord& record, const char* script) { name_mark(record.scripts, script); }
int progress_is_script_run(const ProgressRecord& record, const char* script) {
    return name_listed(record.scripts, script);
}

void progress_hide_char_everywhere(ProgressRecord& record, const char* name) {
    if (!fits(name)) return;
    for (std::string& s : record.hidden_chars)
        if (s.empty()) {
            s = name;
            return;
        }
}

void progress_unhide_char_everywhere(ProgressRecord& record, const char* name) {
    if (!fits(name)) return;
    for (std::string& s : record.hidden_chars)
        if (s == name) {
            s.clear();
            return;
        }
}

int progress_is_char_hidden_everywhere(const ProgressRecord& record, const char* name) {
    if (!fits(name)) return 0;
    for (const std::string& s : record.hidden_chars)
        if (s == name) return 1;
    return 0;
}

// ---- the save-game block --------------------------------------------------------------

int progress_count_nodes(const ProgressMapRecord& map) { return static_cast<int>(map.npcs.size()); }

void progress_write_nodes(media::ByteWriter& out, const ProgressMapRecord& map) {
    const int n = progress_count_nodes(map);
    out.i32(n);
    for (int i = 0; i < n; ++i) {
        const NpcTalkCounter& c = map.npcs[i];
        out.i32(c.key);
        out.i32(c.curse);
        out.i32(c.talk);
        out.i32(c.item);
        // The link word: 0 in the last counter, 1 before it (readers relink in order).
        out.i32(i + 1 < n ? 1 : 0);
    }
}

int progress_read_nodes(media::ByteReader& in, ProgressMapRecord& map) {
    const std::int32_t n = in.i32();
    if (!in.ok() || n < 0 || static_cast<std::size_t>(n) > in.remaining() / 20) return 0;
    map.npcs.clear();
    map.npcs.reserve(static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n; ++i) {
        NpcTalkCounter c;
        c.key = in.i32();
        c.curse = in.i32();
        c.talk = in.i32();
        c.item = in.i32();
        in.i32();  // the link word
        map.npcs.push_back(c);
    }
    return in.ok() ? 1 : 0;
}

void progress_save(const ProgressRecord& record, media::ByteWriter& out) {
    for (const auto& map : record.maps) {
        out.i32(map ? 1 : 0);
        if (!map) continue;
        put_text(out, map->name);
        progress_write_nodes(out, *map);
        out.i32(progress_count_nodes(*map));
        out.i32(map->visited);
        for (std::int32_t s : map->object_states) out.i32(s);
        out.bytes(map->object_present.data(), map->object_present.size());
    }
    save_talks(out, record.talks);
    save_talks(out, record.cond_talks);
    for (const std::string& s : record.keywords) put_text(out, s);
    for (const std::string& s : record.scripts) put_text(out, s);
    for (const std::string& s : record.hidden_chars) put_text(out, s);
    out.i32(record.current_map);
}

int progress_load(ProgressRecord& record, media::ByteReader& in) {
    // Read into a record of its own, so that a refused block leaves the caller's as it was.
    auto fresh = std::make_unique<ProgressRecord>();
    for (auto& map : fresh->maps) {
        const std::int32_t present = in.i32();
        if (!in.ok()) return 0;
        if (!present) continue;
        map = std::make_unique<ProgressMapRecord>();
        if (!load_map(in, *map)) return 0;
    }
    if (!load_talks(in, fresh->talks) || !load_talks(in, fresh->cond_talks)) return 0;
    if (!get_texts(in, fresh->keywords) || !get_texts(in, fresh->scripts) || !get_texts(in, fresh->hidden_chars))
        return 0;
    const std::int32_t current = in.i32();
    if (!in.ok() || current < -1 || current >= kProgressMaps) return 0;
    fresh->current_map = current >= 0 && fresh->maps[current] ? current : -1;

    for (int i = 0; i < kProgressMaps; ++i) record.maps[i] = std::move(fresh->maps[i]);
    record.current_map = fresh->current_map;
    record.talks = fresh->talks;
    record.cond_talks = fresh->cond_talks;
    record.keywords = fresh->keywords;
    record.scripts = fresh->scripts;
    record.hidden_chars = fresh->hidden_chars;
    return 1;
}
