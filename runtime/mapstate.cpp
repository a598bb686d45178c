#include "runtime/mapstate.h"

#include <array>

#include "shell/edu.h"

MapStateTable mapstate_table;

void mapstate_init() { mapstate_clear(); }

void mapstate_clear() {
    mapstate_free_all();
    mapstate_table.current = -1;
}

void mapstate_free_all() {
    for (MapState& m : mapstate_table.records) m = MapState{};
}

void mapstate_reset_keep_current() {
    for (int i = 0; i < kMapStateCount; ++i) {
        MapState& m = mapstate_table.records[i];
        if (i != mapstate_table.current) m.name.clear();
        m.visited = 0;
    }
}

void mapstate_mark_visited() {
    const int c = mapstate_table.current;
    if (c >= 0 && c < kMapStateCount && !mapstate_table.records[c].name.empty()) mapstate_table.records[c].visited = 1;
}

namespace {

// The record of name, else the first free record; -1 none. The whole table is searched
// for the name first: names released around the current record leave free records in
// front of it, and a scan that stopped at the first free one would give a field entered
// again a second, unvisited record.
int find_or_free(const std::string& name) {
    int free_record = -1;
    for (int i = 0; i < kMapStateCount; ++i) {
        const MapState& m = mapstate_table.records[i];
        if (m.name == name) return i;
        if (m.name.empty() && free_record < 0) free_record = i;
    }
    return free_record;
}

}  // namespace

int mapstate_enter(const char* field_path) {
    if (!field_path) return -1;
    std::array<char, kPathBufSize> stem{};
    edu_get_file_stem(field_path, stem.data());
    const std::string name = stem.data();
    if (name.empty() || name.size() > kMapStateNameMax) return -1;
    const int i = find_or_free(name);
    if (i < 0) return -1;
    mapstate_mark_visited();
    MapState& m = mapstate_table.records[i];
    if (m.name.empty()) {
        m.name = name;
        m.visited = 0;
    }
    mapstate_table.current = i;
    return i;
}

int mapstate_is_visited() {
    const int c = mapstate_table.current;
    return c >= 0 && c < kMapStateCount && mapstate_table.records[c].visited == 1 ? 1 : 0;
}
