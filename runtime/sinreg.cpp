#include "runtime/sinreg.h"

#include <cstring>

#include "shell/app_state.h"
#include "shell/le_io.h"

const std::array<const char*, STAT_TYPE_COUNT> STAT_TYPE_NAMES = {
    "체력", "마법력", "기(氣)", "공격력", "방어력", "민첩성",
    "지능", "힘",     "운세",   "경험치", "GOLD",   "ACTIVE POINT",
};

namespace {

std::array<AbilityDef, SINREG_MAX> ability_table{};
int ability_count = 0;

}  // namespace

std::string sinreg_file_path() { return std::string(start_folder) + "\\" + kAbilityFileName; }

RegRead sinreg_read_file(std::vector<AbilityDef>* rows) {
    rows->clear();
    return regfile_read_counted(sinreg_file_path(), SINREG_MAX, [rows](media::ByteReader& r, std::int32_t count) {
        std::vector<AbilityDef> read(static_cast<std::size_t>(count));
        for (AbilityDef& a : read) {
            if (!regfile_read_str(r, 1, SINREG_NAME_MAX, &a.name)) return false;
            a.statType = r.i32();
        }
        if (!r.ok()) return false;
        *rows = std::move(read);
        return true;
    });
}

std::string sinreg_file_bytes(const std::vector<AbilityDef>& rows) {
    std::string body;
    std::int32_t written = 0;
    for (const AbilityDef& a : rows) {
        if (a.name.empty() || written == SINREG_MAX) continue;
        le_put_str(body, a.name);
        le_put_i32(body, a.statType);
        ++written;
    }
    std::string bytes;
    le_put_i32(bytes, written);
    return bytes + body;
}

bool sinreg_save(const std::vector<AbilityDef>& rows) { return regfile_write(sinreg_file_path(), sinreg_file_bytes(rows)); }

void sinreg_clear() {
    ability_table.fill(AbilityDef{});
    ability_count = 0;
}

RegRead sinreg_load() {
    sinreg_free();
    std::vector<AbilityDef> rows;
    const RegRead got = sinreg_read_file(&rows);
    for (std::size_t i = 0; i < rows.size(); ++i) ability_table[i] = rows[i];
    ability_count = static_cast<int>(rows.size());
    return got;
}

void sinreg_free() { sinreg_clear(); }

int sinreg_find(const char* name) {
    if (!name || !*name) return -1;
    for (int i = 0; i < ability_count; ++i)
        if (ability_table[i].name == name) return i;
    return -1;
}

int sinreg_count() { return ability_count; }

const char* sinreg_get_name(int index) {
    if (index < 0 || index >= ability_count) return nullptr;
    return ability_table[index].name.c_str();
}

int sinreg_get_type(int index) {
    if (index < 0 || index >= ability_count) return -1;
    return ability_table[index].statType;
}

const char* sinreg_stat_type_name(int type) {
    if (type < 0 || type >= STAT_TYPE_COUNT) return nullptr;
    return STAT_TYPE_NAMES[type];
}
