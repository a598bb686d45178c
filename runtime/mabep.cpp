#include "runtime/mabep.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/cp949.h"
#include "runtime/fchar.h"
#include "runtime/fchar_level.h"
#include "runtime/maxval.h"
#include "runtime/sinreg.h"
#include "shell/le_io.h"

const std::array<const char*, MAGIC_ATTR_COUNT + 1> MAGIC_ATTR_NAMES = {
    "성(聖)", "마(魔)", "물(水)", "불(火)", "바람(風)", "대지(地)", "무속성",
};
const std::array<std::array<int, 2>, 3> MAGIC_OPPOSED_PAIRS = {{{0, 1}, {2, 3}, {4, 5}}};

const std::array<const char*, MAGIC_BUILTIN_COUNT> MAGIC_BUILTIN_NAMES = {
    "턴언데드", "리저렉션", "새크러파이스", "에인절릭포임", "커즈", "포이즌 개스",
    "버서커",   "데스",     "나이애드",     "리커버리",     "웜윈드", "브리즈",
};

const std::array<MagicBasePower, MAGIC_BASE_POWER_COUNT> MAGIC_BASE_POWER = {{
    {"홀리워드", 80},      {"힐", 100},           {"에인절릭 브리스", 100}, {"블레스", 100},
    {"턴언데드", 30},      {"리저렉션", 100},     {"새크러파이스", 100},   {"에인절릭포임", 100},
    {"포이즌 개스", 80},   {"스웜프", 50},        {"커즈", 80},            {"버서커", 60},
    {"데스", 20},          {"케이아스", 100},     {"에이시드", 100},       {"힐링워터", 100},
    {"힐링샤워", 100},     {"나이애드", 100},     {"레스터레이션", 80},    {"악서다이즈", 60},
    {"리커버리", 100},     {"파이어", 100},       {"파이어볼", 100},       {"블레이즈", 100},
    {"벌컨", 100},         {"크림즌 그라운드", 100}, {"퓨전", 100},        {"샐러맨더", 100},
    {"스위프트니스", 70},  {"웜윈드", 60},        {"바이얼런트윈드", 100}, {"라이트닝", 100},
    {"토르", 100},         {"브리즈", 70},        {"토네이도", 100},       {"실프", 100},
    {"어스웜", 70},        {"월", 100},           {"샤프", 100},           {"퀘이크", 100},
    {"프러젝션", 100},     {"컬랩스", 100},       {"노움", 100},
}};

namespace {

MabepHooks g_hooks;

// The run-time table lives for the program's run; it is large, so it stays on the heap.
struct RuntimeMagic {
    MagicBook book;
    bool loaded = false;
};
RuntimeMagic& runtime_magic() {
    static const std::unique_ptr<RuntimeMagic> table = std::make_unique<RuntimeMagic>();
    return *table;
}

MagicSpriteTable& sprite_table() {
    static const std::unique_ptr<MagicSpriteTable> table = std::make_unique<MagicSpriteTable>();
    return *table;
}

bool read_spell(media::ByteReader& r, MagicDef* m) {
    if (!regfile_read_str(r, 0, MAGIC_NAME_MAX, &m->name)) return false;
    m->mpCost = r.i32();
    m->enemy = r.i32();
    m->oneTarget = r.i32();
    m->allTargets = r.i32();
    m->apCost = r.i32();
    for (int e = 0; e < MAGIC_EFFECTS; ++e) {
        m->amount[e] = r.i32();
        if (!regfile_read_str(r, 0, MAGIC_NAME_MAX, &m->statName[e])) return false;
    }
    return r.ok();
}

void put_spell(std::string& bytes, const MagicDef& m) {
    // Names are cut to what a reader takes, so that every file written reads back.
    le_put_str(bytes, pf::cp949_cut(m.name, MAGIC_NAME_MAX));
    for (std::int32_t v : {m.mpCost, m.enemy, m.oneTarget, m.allTargets, m.apCost}) le_put_i32(bytes, v);
    for (int e = 0; e < MAGIC_EFFECTS; ++e) {
        le_put_i32(bytes, m.amount[e]);
        le_put_str(bytes, pf::cp949_cut(m.statName[e], MAGIC_NAME_MAX));
    }
}

bool is_named(const char* name) { return name && *name; }

}  // namespace

MabepHooks& mabep_hooks() { return g_hooks; }
void mabep_hooks_reset() { g_hooks = MabepHooks{}; }

// ---- mabep.mab --------------------------------------------------------------------------

RegRead mabep_read_file(MagicBook* book) {
    std::string bytes;
    const RegRead got = regfile_load(kMagicFileName, &bytes);
    if (got == RegRead::missing) *book = MagicBook{};
    if (got != RegRead::ok) return got;
    media::ByteReader r = regfile_reader(bytes);
    // The attribute count and the offsets are written for other readers; this one reads
    // the attributes in sequence.
    if (!r.skip(MAGIC_FILE_HEADER)) return RegRead::refused;
    auto read = std::make_unique<MagicBook>();
    for (int a = 0; a < MAGIC_ATTR_COUNT; ++a) {
        const std::int32_t count = r.i32();
        if (!r.ok() || count < 0 || count > MAGIC_PER_ATTR) return RegRead::refused;
        read->count[a] = count;
        for (int j = 0; j < count; ++j)
            if (!read_spell(r, &read->spells[a][j])) return RegRead::refused;
    }
    *book = std::move(*read);
    return RegRead::ok;
}

std::string mabep_file_bytes(const MagicBook& book) {
    std::string bytes;
    le_put_i32(bytes, MAGIC_ATTR_COUNT);
    for (int a = 0; a < MAGIC_ATTR_COUNT; ++a) le_put_i32(bytes, 0);
    for (int a = 0; a < MAGIC_ATTR_COUNT; ++a) {
        const std::size_t at = bytes.size();
        std::string body;
        std::int32_t count = 0;
        for (const MagicDef& m : book.spells[a]) {
            if (m.name.empty()) continue;
            put_spell(body, m);
            ++count;
        }
        std::string offset;
        le_put_i32(offset, static_cast<std::int32_t>(at));
        bytes.replace(4 + 4 * static_cast<std::size_t>(a), 4, offset);
        le_put_i32(bytes, count);
        bytes += body;
    }
    return bytes;
}

bool mabep_save_file(const MagicBook& book) { return regfile_write(kMagicFileName, mabep_file_bytes(book)); }

// ---- the run-time table -------------------------------------------------------------------

RegRead mabep_load() {
    mabep_free();
    RuntimeMagic& rt = runtime_magic();
    const RegRead got = mabep_read_file(&rt.book);
    if (got != RegRead::ok) return got;
    for (auto& attribute : rt.book.spells)
        for (MagicDef& m : attribute)
            for (int e = 0; e < MAGIC_EFFECTS; ++e) m.statIndex[e] = sinreg_find(m.statName[e].c_str());
    rt.loaded = true;
    return got;
}

void mabep_free() {
    RuntimeMagic& rt = runtime_magic();
    rt.book = MagicBook{};
    rt.loaded = false;
}

int mabep_is_loaded() { return runtime_magic().loaded ? 1 : 0; }

int mabep_count(int attribute) {
    const RuntimeMagic& rt = runtime_magic();
    if (!rt.loaded || attribute < 0 || attribute >= MAGIC_ATTR_COUNT) return -1;
    return rt.book.count[attribute];
}

const char* mabep_get_name(int attribute, int index) {
    if (index < 0 || index >= mabep_count(attribute)) return nullptr;
    return runtime_magic().book.spells[attribute][index].name.c_str();
}

int mabep_attr_of(const char* name) {
    if (!is_named(name)) return -1;
    for (int a = 0; a < MAGIC_ATTR_COUNT; ++a)
        for (int j = 0; j < std::max(mabep_count(a), 0); ++j)
            if (runtime_magic().book.spells[a][j].name == name) return a;
    return -1;
}

int mabep_find(const char* name, int* attribute, int* index) {
    if (!is_named(name)) return MAGIC_ATTR_NONE;
    const MagicBook& book = runtime_magic().book;
    for (int a = 0; a < MAGIC_ATTR_COUNT; ++a)
        for (int j = 0; j < MAGIC_PER_ATTR; ++j)
            if (book.spells[a][j].name == name) {
                *attribute = a;
                *index = j;
                return a;
            }
    return MAGIC_ATTR_NONE;
}

const MagicDef* mabep_get(const char* name) {
    int a = 0, j = 0;
    if (mabep_find(name, &a, &j) == MAGIC_ATTR_NONE) return nullptr;
    return &runtime_magic().book.spells[a][j];
}

std::int32_t mabep_get_cost(const char* name) {
    const MagicDef* m = mabep_get(name);
    return m ? m->mpCost : -1;
}

std::int32_t mabep_get_ap_cost(const char* name) {
    const MagicDef* m = mabep_get(name);
    return m ? m->apCost : 0;
}

int mabep_get_target(const char* name) {
    const MagicDef* m = mabep_get(name);
    if (!m) return -1;
    if (m->allTargets == 1) return 4;
    if (m->enemy == 1) return m->oneTarget ? 1 : 0;
    return m->oneTarget ? 3 : 2;
}

int mabep_get_effects(const char* name, std::array<std::string, MAGIC_EFFECTS>* stat_names,
                      std::array<std::int32_t, MAGIC_EFFECTS>* amounts) {
    const MagicDef* m = mabep_get(name);
    if (!m) return 0;
    if (stat_names) *stat_names = m->statName;
    if (amounts) *amounts = m->amount;
    return 1;
}

const char* mabep_get_sprite(const char* name) {
    int a = 0, j = 0;
    if (mabep_find(name, &a, &j) == MAGIC_ATTR_NONE) return nullptr;
    return sprite_table()[a][j].c_str();
}

const char* mabep_attr_name(int attribute) {
    if (attribute < 0 || attribute > MAGIC_ATTR_NONE) return nullptr;
    return MAGIC_ATTR_NAMES[attribute];
}

int mabep_attr_index(const char* name) {
    if (!is_named(name)) return -1;
    for (int a = 0; a <= MAGIC_ATTR_NONE; ++a)
        if (std::strcmp(MAGIC_ATTR_NAMES[a], name) == 0) return a;
    return -1;
}

int mabep_attrs_opposed(int a, int b) {
    if (a == b) return 0;
    for (const auto& pair : MAGIC_OPPOSED_PAIRS)
        if ((pair[0] == a && pair[1] == b) || (pair[0] == b && pair[1] == a)) return 1;
    return 0;
}

int mabep_chars_opposed(int instance_a, int instance_b) {
    return mabep_attrs_opposed(fchar_get_element(instance_a), fchar_get_element(instance_b));
}

int mabep_is_builtin(const char* name) {
    if (!name) return 0;
    for (const char* b : MAGIC_BUILTIN_NAMES)
        if (std::strcmp(b, name) == 0) return 1;
    return 0;
}

std::int32_t mabep_base_power(const char* name) {
    if (!name) return -1;
    for (const MagicBasePower& p : MAGIC_BASE_POWER)
        if (std::strcmp(p.name, name) == 0) return p.basePower;
    return -1;
}

std::int32_t mabep_power_of(std::int32_t base, bool halved, std::int32_t ability5, std::int32_t max_stat) {
    std::int64_t power = halved ? (base >> 1) : base;
    if (max_stat > 0) power += static_cast<std::int64_t>(ability5) * 100 / max_stat / 5;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(power, INT32_MIN, INT32_MAX));
}

std::int32_t mabep_power(int instance, const char* name) {
    const bool halved = g_hooks.battle_get_halve_flag && g_hooks.battle_get_halve_flag(instance) != 0;
    return mabep_power_of(mabep_base_power(name), halved, fchar_get_ability5(instance), maxval_get_stat());
}

// ---- m_sprite.dat -------------------------------------------------------------------------

MagicSpriteTable& msprite_table() { return sprite_table(); }

void msprite_clear() {
    for (auto& attribute : sprite_table()) attribute.fill(std::string());
}

RegRead msprite_load() {
    std::string bytes;
    const RegRead got = regfile_load(kMagicSpriteFileName, &bytes);
    if (got != RegRead::ok) return got;
    media::ByteReader r = regfile_reader(bytes);
    auto read = std::make_unique<MagicSpriteTable>();
    for (auto& attribute : *read)
        for (std::string& path : attribute)
            if (!regfile_read_str(r, 0, MAGIC_SPRITE_PATH_MAX, &path)) return RegRead::refused;
    // A slot the file leaves empty keeps what the table had (callers empty it first).
    MagicSpriteTable& table = sprite_table();
    for (int a = 0; a < MAGIC_ATTR_COUNT; ++a)
        for (int j = 0; j < MAGIC_PER_ATTR; ++j)
            if (!(*read)[a][j].empty()) table[a][j] = std::move((*read)[a][j]);
    return RegRead::ok;
}

std::string msprite_file_bytes(const MagicSpriteTable& table) {
    std::string bytes;
    for (const auto& attribute : table)
        for (const std::string& path : attribute) le_put_str(bytes, pf::cp949_cut(path, MAGIC_SPRITE_PATH_MAX));
    return bytes;
}

int msprite_save() { return regfile_write(kMagicSpriteFileName, msprite_file_bytes(sprite_table())) ? 1 : 0; }
