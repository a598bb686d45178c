#include "runtime/artdata.h"

#include <algorithm>
#include <cstring>

#include "platform/cp949.h"

namespace {

// A zero-ended text field of 100 bytes; without a zero the first 99 bytes.
std::string take_text(media::ByteReader& r) {
    const std::uint8_t* p = r.take(ARTDATA_TEXT_BYTES);
    if (!p) return {};
    const char* c = reinterpret_cast<const char*>(p);
    const std::size_t len = strnlen(c, ARTDATA_TEXT_BYTES);
    return pf::cp949_cut(std::string_view(c, len), ARTDATA_TEXT_MAX);
}

void put_text(media::ByteWriter& w, const std::string& text) {
    std::array<char, ARTDATA_TEXT_BYTES> field{};
    pf::cp949_copy_cut(field.data(), field.size(), text);
    w.bytes(field.data(), field.size());
}

SkillDef read_record(media::ByteReader& r, bool has_ap) {
    SkillDef s;
    s.name = take_text(r);
    s.kiCost = r.i32();
    for (std::int32_t& a : s.amount) a = r.i32();
    for (std::string& n : s.abilityName) n = take_text(r);
    s.weapon = take_text(r);
    s.oneTarget = r.i32();
    s.enemy = r.i32();
    s.allTargets = r.i32();
    s.apCost = has_ap ? r.i32() : 0;
    return s;
}

void write_record(media::ByteWriter& w, const SkillDef& s) {
    put_text(w, s.name);
    w.i32(s.kiCost);
    for (std::int32_t a : s.amount) w.i32(a);
    for (const std::string& n : s.abilityName) put_text(w, n);
    put_text(w, s.weapon);
    w.i32(s.oneTarget);
    w.i32(s.enemy);
    w.i32(s.allTargets);
    w.i32(s.apCost);
}

std::string as_string(const media::ByteWriter& w) {
    return std::string(reinterpret_cast<const char*>(w.data().data()), w.size());
}

}  // namespace

SkillDef artdata_zero_row() {
    SkillDef s;
    s.oneTarget = 0;
    s.enemy = 0;
    return s;
}

RegRead artdata_read(std::string_view path, std::vector<SkillDef>* rows, std::uint16_t* version) {
    rows->clear();
    std::string bytes;
    const RegRead got = regfile_load(path, &bytes);
    if (got != RegRead::ok) return got;
    media::ByteReader r = regfile_reader(bytes);
    const std::uint16_t ver = r.u16();
    const int count = std::min<int>(r.u16(), ARTDATA_MAX);
    if (!r.ok() || (ver != ARTDATA_VERSION && ver != ARTDATA_VERSION_OLD)) return RegRead::refused;
    const bool has_ap = ver == ARTDATA_VERSION;
    const std::size_t record = has_ap ? ARTDATA_RECORD : ARTDATA_RECORD_OLD;
    if (r.remaining() < record * static_cast<std::size_t>(count)) return RegRead::refused;
    rows->reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) rows->push_back(read_record(r, has_ap));
    if (version) *version = ver;
    return RegRead::ok;
}

std::vector<SkillDef> artdata_pack(const std::vector<SkillDef>& rows) {
    std::vector<SkillDef> packed;
    for (const SkillDef& s : rows)
        if (!s.name.empty() && packed.size() < static_cast<std::size_t>(ARTDATA_MAX)) packed.push_back(s);
    return packed;
}

std::string artdata_bytes(const std::vector<SkillDef>& rows) {
    const std::vector<SkillDef> packed = artdata_pack(rows);
    media::ByteWriter w;
    w.u16(ARTDATA_VERSION);
    w.u16(static_cast<std::uint16_t>(packed.size()));
    for (const SkillDef& s : packed) write_record(w, s);
    return as_string(w);
}

bool artdata_write(std::string_view path, const std::vector<SkillDef>& rows) {
    return regfile_write(path, artdata_bytes(rows));
}

RegRead artspr_read(std::string_view path, SkillSprites* sprites) {
    std::string bytes;
    const RegRead got = regfile_load(path, &bytes);
    if (got != RegRead::ok) return got;
    media::ByteReader r = regfile_reader(bytes);
    const std::uint16_t ver = r.u16();
    const std::size_t count = r.u16();
    if (!r.ok() || ver != ARTSPR_VERSION || r.remaining() < (count + 1) * ARTDATA_TEXT_BYTES)
        return RegRead::refused;
    for (std::size_t i = 0; i < count; ++i) {
        std::string path_i = take_text(r);
        if (i < sprites->skill.size()) sprites->skill[i] = std::move(path_i);
    }
    sprites->basic = take_text(r);
    return RegRead::ok;
}

std::string artspr_bytes(const SkillSprites& sprites, int count) {
    count = std::clamp(count, 0, ARTDATA_MAX);
    media::ByteWriter w;
    w.u16(ARTSPR_VERSION);
    w.u16(static_cast<std::uint16_t>(count));
    for (int i = 0; i < count; ++i) put_text(w, sprites.skill[static_cast<std::size_t>(i)]);
    put_text(w, sprites.basic);
    return as_string(w);
}

bool artspr_write(std::string_view path, const SkillSprites& sprites, int count) {
    return regfile_write(path, artspr_bytes(sprites, count));
}

SkillSprites& skill_sprite_table() {
    static SkillSprites table;
    return table;
}

int artspr_load(const char* path) {
    return path && artspr_read(path, &skill_sprite_table()) == RegRead::ok ? 1 : 0;
}
