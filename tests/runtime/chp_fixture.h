// Character packages made in code, section by section in the package's layout, for the
// tests of the character types and the package benchmark.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace chptest {

inline void put32(std::string& b, std::int64_t v) {
    for (int s = 0; s < 32; s += 8) b.push_back(static_cast<char>((static_cast<std::uint64_t>(v) >> s) & 0xFF));
}
inline void put_text(std::string& b, const std::string& t) {
    put32(b, static_cast<std::int32_t>(t.size()));
    b += t;
}
// A section that carries its size: present byte 1, uint32 size, the body.
inline void put_sized(std::string& b, const std::string& body) {
    b.push_back(1);
    put32(b, static_cast<std::int64_t>(body.size()));
    b += body;
}

struct Keyword {
    std::string keyword;
    std::int32_t key = 0, control_key = 0;
    std::string chr;
};

// What a package holds; every list as it goes into the file.
struct Package {
    std::string magic = "캐TOTAL";
    bool has_person = true;
    std::string name = "홍길동", race = "인간", job;
    std::int32_t age = 20;
    std::uint8_t sex = 1, kind = 0, battle = 1, element = 2;
    bool has_abilities = true;
    std::int32_t start_level = 3;
    std::int32_t ability_count = 3;
    std::vector<Keyword> keywords;
    bool has_matches = true;
    std::int32_t match_count = -1;  // -1: the number of used records
    std::vector<std::pair<std::int32_t, std::string>> matches;  // up to 20 used records
    bool end_after_matches = false;  // 'E' in place of section 5's present byte
    std::vector<std::pair<std::string, std::string>> faces;
    int sections = 14;  // the package ends after this section (5..14)
    std::string face_picture = "sprite\\face.spr";
    std::vector<std::string> magic_sprites, skill_sprites, base_magic, base_skills, poses;
    std::vector<std::pair<std::string, std::string>> gains;
    std::array<std::string, 18> equipment{};
    std::int32_t magic_count = -1, skill_count = -1, base_magic_count = -1, pose_count = -1;  // -1: the list's size
};

// The ability value at a level row and column.
inline std::int32_t ability(int level, int column) { return level * 100 + column; }

inline std::string counted_texts(std::int32_t count, const std::vector<std::string>& texts) {
    std::string b;
    put32(b, count);
    for (const std::string& t : texts) put_text(b, t);
    return b;
}

inline std::string bytes_of(const Package& p) {
    std::string b;
    put_text(b, p.magic);
    if (p.has_person) {
        std::string s;
        put_text(s, p.name);
        put32(s, p.age);
        s.push_back(static_cast<char>(p.sex));
        put_text(s, p.race);
        s.push_back(static_cast<char>(p.kind));
        s.push_back(static_cast<char>(p.battle));
        s.push_back(static_cast<char>(p.element));
        put_text(s, p.job);
        put_sized(b, s);
    } else {
        b.push_back(0);
    }
    if (p.has_abilities) {
        std::string s;
        put32(s, p.start_level);
        put32(s, p.ability_count);
        for (int l = 0; l < 99; ++l)
            for (int c = 0; c < p.ability_count; ++c) put32(s, ability(l, c));
        put_sized(b, s);
    } else {
        b.push_back(0);
    }
    {
        std::string s;
        put32(s, static_cast<std::int32_t>(p.keywords.size()));
        for (const Keyword& k : p.keywords) {
            put_text(s, k.keyword);
            put32(s, k.key);
            put32(s, k.control_key);
            put_text(s, k.chr);
        }
        put_sized(b, s);
    }
    if (p.has_matches) {
        std::string s;
        put32(s, p.match_count >= 0 ? p.match_count : static_cast<std::int32_t>(p.matches.size()));
        for (std::size_t i = 0; i < 20; ++i) {
            if (i < p.matches.size()) {
                put32(s, p.matches[i].first);
                put_text(s, p.matches[i].second);
            } else {
                put32(s, -1);
                put32(s, 0);
            }
        }
        put_sized(b, s);
    } else {
        b.push_back(0);
    }
    if (p.end_after_matches) {
        b.push_back('E');
        return b;
    }
    {
        std::string s;
        put32(s, static_cast<std::int32_t>(p.faces.size()));
        for (const auto& f : p.faces) {
            put_text(s, f.first);
            put_text(s, f.second);
        }
        put_sized(b, s);
    }
    auto section = [&](int n, const std::string& body, bool sized = false) {
        if (p.sections < n) return;
        if (sized) {
            put_sized(b, body);
        } else {
            b.push_back(1);
            b += body;
        }
    };
    auto count_of = [](std::int32_t given, std::size_t size) { return given >= 0 ? given : static_cast<std::int32_t>(size); };
    {
        std::string s;
        put_text(s, p.face_picture);
        section(6, s);
    }
    {
        std::string s;
        put32(s, count_of(p.magic_count, p.magic_sprites.size()));
        put32(s, p.element);
        for (const std::string& t : p.magic_sprites) put_text(s, t);
        section(7, s);
    }
    section(8, counted_texts(count_of(p.skill_count, p.skill_sprites.size()), p.skill_sprites));
    if (p.sections >= 9) b.push_back(0);
    section(10, counted_texts(count_of(p.base_magic_count, p.base_magic.size()), p.base_magic));
    section(11, counted_texts(static_cast<std::int32_t>(p.base_skills.size()), p.base_skills));
    {
        std::string s;
        put32(s, static_cast<std::int32_t>(p.gains.size()));
        for (const auto& g : p.gains) {
            put_text(s, g.first);
            put_text(s, g.second);
        }
        section(12, s);
    }
    {
        std::string s;
        for (const std::string& e : p.equipment) put_text(s, e);
        section(13, s, true);
    }
    section(14, counted_texts(count_of(p.pose_count, p.poses.size()), p.poses));
    return b;
}

}  // namespace chptest
