#include "runtime/chp.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "media/le_bytes.h"
#include "shell/le_io.h"
#include "media/msg.h"
#include "platform/cp949.h"
#include "platform/file.h"
#include "runtime/clip.h"
#include "runtime/jobreg.h"

namespace {

constexpr std::string_view kMagic = "캐TOTAL";
constexpr std::uint8_t kEndMark = 0x45;  // 'E' in place of section 5's present byte
constexpr int kMatchRecords = 20;

// Takes a package apart; every read is checked, the first failure marks it damaged.
class PackageReader {
public:
    explicit PackageReader(const std::string& bytes, bool check_only = false)
        : in_(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())), check_only_(check_only) {}

    // A package parsed only to check it: no clip is loaded.
    bool check_only() const { return check_only_; }

    bool ok() const { return ok_ && in_.ok(); }
    void fail() { ok_ = false; }
    bool at_end() const { return in_.remaining() == 0; }

    std::uint8_t u8() { return in_.u8(); }
    std::int32_t i32() { return in_.i32(); }
    void skip_size() { in_.i32(); }

    // A text of at most max_len bytes; a length of 0 or less is an empty text.
    std::string text(int max_len) {
        const std::int32_t n = in_.i32();
        if (!ok()) return {};
        if (n <= 0) return {};
        if (n > max_len) {
            fail();
            return {};
        }
        const std::uint8_t* p = in_.take(static_cast<std::size_t>(n));
        return p ? std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n)) : std::string{};
    }
    // A count of 0..max; anything else marks the package damaged and gives 0.
    int count(std::int64_t max, bool is_unsigned = false) {
        const std::int64_t n = is_unsigned ? static_cast<std::int64_t>(in_.u32()) : in_.i32();
        if (!ok() || n < 0 || n > max) {
            fail();
            return 0;
        }
        return static_cast<int>(n);
    }
    // Bytes left, to bound counts that have no table.
    std::size_t remaining() const { return in_.remaining(); }

private:
    media::ByteReader in_;
    bool check_only_ = false;
    bool ok_ = true;
};

// The magic: int32 length (0..19) and the bytes; nullopt when it does not fit.
std::optional<std::string> read_magic(PackageReader& r) {
    const std::int32_t n = r.i32();
    if (!r.ok() || n < 0 || n > CHP_MAGIC_MAX || static_cast<std::size_t>(n) > r.remaining()) return std::nullopt;
    std::string m;
    for (std::int32_t i = 0; i < n; ++i) m.push_back(static_cast<char>(r.u8()));
    return m;
}

void read_person(PackageReader& r, CharType& t) {
    t.person_name = r.text(CHP_TEXT_MAX);
    r.i32();                 // age
    t.sex = r.u8();
    r.text(CHP_TEXT_MAX);    // race
    t.kind = r.u8();
    r.u8();                  // battle flag
    t.element = r.u8();
    t.job_index = -1;
    t.job_name = r.text(CHP_TEXT_MAX);
    if (!t.job_name.empty()) t.job_index = jobreg_find(t.job_name.c_str());
    t.run_kind = t.kind;
}

void read_abilities(PackageReader& r, CharType& t) {
    r.skip_size();
    t.start_level = r.i32();
    t.start_level_copy = t.start_level;
    const int n = r.count(CHAR_ABILITIES);
    if (static_cast<std::size_t>(n) * CHAR_LEVELS * 4 > r.remaining()) return r.fail();
    for (auto& row : t.abilities)
        for (int c = 0; c < n; ++c) row[c] = r.i32();
}

void read_keywords(PackageReader& r, CharType& t, ClipBounds& bounds) {
    r.skip_size();
    // Every keyword takes 16 bytes at least: a count beyond the bytes left is damage.
    const int n = r.count(static_cast<std::int64_t>(r.remaining() / 16));
    for (int i = 0; i < n && r.ok(); ++i) {
        CharKeyword k;
        k.keyword = r.text(CHP_TEXT_MAX);
        k.key = r.i32();
        k.control_key = r.i32();
        const std::string path = r.text(CHP_TEXT_MAX);
        if (!r.ok()) return;
        k.clip = path.empty() || r.check_only() ? -1 : clip_load(path.c_str(), 0, &bounds);
        t.keywords.push_back(std::move(k));
    }
}

void read_motion_matches(PackageReader& r, CharType& t) {
    r.skip_size();
    const int n = r.count(kMatchRecords);
    t.base_clip = t.timeout_clip = -1;
    for (int i = 0; i < kMatchRecords && r.ok(); ++i) {
        const std::int32_t form = r.i32();
        const std::string path = r.text(CHP_TEXT_MAX);
        // More usable records than the count: the ones past it are not loaded.
        if (!r.ok() || form == -1 || path.empty() || static_cast<int>(t.motion_matches.size()) >= n) continue;
        const int clip = r.check_only() ? -1 : clip_load(path.c_str(), 1, nullptr);
        t.motion_matches.push_back(CharMotionMatch{form, clip});
        if (form == 0) t.base_clip = clip;
        if (form == 2) t.timeout_clip = clip;
    }
}

void read_talk_faces(PackageReader& r, CharType& t) {
    r.skip_size();
    const int n = r.count(50, true);
    for (int i = 0; i < n && r.ok(); ++i) {
        CharTalkFace f;
        f.key = r.text(CHP_TEXT_MAX);
        f.picture = r.text(CHP_TEXT_MAX);
        t.talk_faces.push_back(std::move(f));
    }
}

// Reads count texts (each below 200 bytes) into the first slots of a list.
template <typename Slot>
void read_slot_texts(PackageReader& r, int count, Slot slot) {
    for (int i = 0; i < count && r.ok(); ++i) slot(i) = r.text(CHAR_SLOT_TEXT_MAX);
}

// Sections 6 to 14, each optional at the end of the package.
void read_optional_sections(PackageReader& r, CharType& t) {
    auto present = [&r]() -> int {
        if (r.at_end()) return -1;  // the package ends here
        const std::uint8_t b = r.u8();
        if (r.check_only() && b > 1) r.fail();
        return b == 1 ? 1 : 0;
    };
    int p = present();
    if (p < 0) return;
    if (p) t.face_picture = r.text(CHAR_SLOT_TEXT_MAX);

    if ((p = present()) < 0) return;
    if (p) {
        const int n = r.count(CHAR_MAGIC_SLOTS);
        r.i32();  // the element the sprites were made for
        read_slot_texts(r, n, [&t](int i) -> std::string& { return t.magic[i].sprite; });
    }
    if ((p = present()) < 0) return;
    if (p) read_slot_texts(r, r.count(CHAR_SKILL_SLOTS), [&t](int i) -> std::string& { return t.skills[i].sprite; });

    if ((p = present()) < 0) return;
    if (p && r.check_only()) return r.fail();
    if (p) msg_show("char file is error have_item=0");

    if ((p = present()) < 0) return;
    if (p) read_slot_texts(r, r.count(CHAR_BASE_SLOTS), [&t](int i) -> std::string& { return t.base_magic[i]; });
    if ((p = present()) < 0) return;
    if (p) read_slot_texts(r, r.count(CHAR_BASE_SLOTS), [&t](int i) -> std::string& { return t.base_skills[i]; });

    if ((p = present()) < 0) return;
    if (p) {
        const int n = r.count(CHAR_LEVELS);
        for (int i = 0; i < n && r.ok(); ++i) {
            t.gain_magic[i] = r.text(CHAR_SLOT_TEXT_MAX);
            t.gain_skills[i] = r.text(CHAR_SLOT_TEXT_MAX);
        }
    }
    if ((p = present()) < 0) return;
    if (p) {
        r.skip_size();
        for (std::string& item : t.equipment) item = pf::cp949_lower(r.text(CHAR_SLOT_TEXT_MAX));
    }
    if ((p = present()) < 0) return;
    if (p) read_slot_texts(r, r.count(CHAR_POSE_SLOTS), [&t](int i) -> std::string& { return t.poses[i]; });
}

// Sections 1 to 5 and the rest; the error, the type filled as far as it was read.
ChpError read_sections(PackageReader& r, CharType& t, ClipBounds& bounds) {
    if (!r.u8() || !r.ok()) return ChpError::no_person;
    r.skip_size();
    read_person(r, t);
    if (r.u8()) read_abilities(r, t);
    if (r.u8()) read_keywords(r, t, bounds);
    if (r.u8()) read_motion_matches(r, t);
    const std::uint8_t faces = r.u8();
    if (!r.ok()) return ChpError::damaged;
    if (faces == kEndMark) return ChpError::none;
    if (faces) read_talk_faces(r, t);
    if (!r.ok()) return ChpError::damaged;
    read_optional_sections(r, t);
    return r.ok() ? ChpError::none : ChpError::damaged;
}

void show_path_message(const char* path, const char* tail) {
    const std::string text = std::string(path) + tail;
    msg_show(text.c_str());
}

}  // namespace

ChpError chp_read(const char* package_path, CharType& type) {
    chartype_release(type);
    if (!package_path) return ChpError::missing;
    const std::optional<std::string> bytes = pf::file_read_all(package_path);
    if (!bytes) {
        show_path_message(package_path, " 화일이 없음");
        return ChpError::missing;
    }
    PackageReader r(*bytes);
    const std::optional<std::string> magic = read_magic(r);
    if (!magic || *magic != kMagic) return ChpError::bad_magic;

    ClipBounds bounds;
    const ChpError e = read_sections(r, type, bounds);
    if (e != ChpError::none) {
        chartype_release(type);
        if (e == ChpError::no_person) msg_show("인적사항을 입력하세요.");
        if (e == ChpError::damaged) show_path_message(package_path, " 화일을 읽을 수 없읍니다.");
        return e;
    }
    type.box_x = bounds.left;
    type.box_y = bounds.top;
    type.box_w = bounds.right - bounds.left;
    type.box_h = bounds.bottom - bounds.top;
    return ChpError::none;
}

int chp_read_person_name(const char* package_path, char* buffer, int size) {
    if (!package_path || !buffer || size <= 0) return 0;
    const std::optional<std::string> bytes = pf::file_read_all(package_path);
    if (!bytes) return 0;
    PackageReader r(*bytes);
    // The magic is passed by its length, not compared.
    if (!read_magic(r)) return 0;
    if (!r.u8() || !r.ok()) return 0;
    r.skip_size();
    const std::string name = r.text(CHP_TEXT_MAX);
    if (!r.ok()) return 0;
    pf::cp949_copy_cut(buffer, static_cast<std::size_t>(size), name);
    return 1;
}

// ---- the package of a character's files -----------------------------------------------------

namespace {

constexpr std::size_t kSubTextMax = 299;  // bytes of a string copied string by string

// One per-character file, read whole; nullopt when it is missing.
std::optional<std::string> read_char_file(const char* name, const char* ext) {
    std::string path = std::string("CETEM00\\") + name + "." + ext;
    return pf::file_read_all(path);
}

// Copies count strings from the reader into out (each int32 length and its bytes); false
// for a negative length, one past max_len or a short file. With pad, strings missing at
// the end are written as length 0.
bool copy_strings(media::ByteReader& in, std::string& out, std::int64_t count, std::size_t max_len, bool pad) {
    for (std::int64_t i = 0; i < count; ++i) {
        if (pad && in.remaining() == 0) {
            le_put_i32(out, 0);
            continue;
        }
        const std::int32_t n = in.i32();
        if (!in.ok() || n < 0 || static_cast<std::size_t>(n) > max_len) return false;
        const std::uint8_t* p = in.take(static_cast<std::size_t>(n));
        if (!p) return false;
        le_put_i32(out, n);
        out.append(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n));
    }
    return true;
}

media::ByteReader reader_of(const std::string& bytes, std::size_t from = 0) {
    const std::size_t start = std::min(from, bytes.size());
    return media::ByteReader(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()) + start, bytes.size() - start));
}

// A section carrying its size: the file from skip on.
bool put_sized_file(std::string& out, const std::string& file, std::size_t skip) {
    if (file.size() < skip) return false;
    out.push_back(1);
    le_put_i32(out, static_cast<std::int32_t>(file.size() - skip));
    out.append(file, skip, std::string::npos);
    return true;
}

// A section of the file's int32 count (0..max) and then count strings, or pairs of them.
bool put_counted_strings(std::string& out, const std::string& file, std::int32_t max, int per_entry) {
    media::ByteReader in = reader_of(file);
    const std::int32_t n = in.i32();
    if (!in.ok() || n < 0 || n > max) return false;
    out.push_back(1);
    le_put_i32(out, n);
    return copy_strings(in, out, static_cast<std::int64_t>(n) * per_entry, CHAR_SLOT_TEXT_MAX, false);
}

// Section 6, the menu face: the .mfc's one string.
bool put_menu_face(std::string& out, const std::string& file) {
    media::ByteReader in = reader_of(file);
    out.push_back(1);
    return copy_strings(in, out, 1, CHAR_SLOT_TEXT_MAX, false);
}

// Section 7, the magic file: its count (0..50), its attribute and count strings.
bool put_magic(std::string& out, const std::string& file) {
    media::ByteReader in = reader_of(file);
    const std::int32_t n = in.i32();
    const std::int32_t attribute = in.i32();
    if (!in.ok() || n < 0 || n > CHAR_MAGIC_SLOTS) return false;
    out.push_back(1);
    le_put_i32(out, n);
    le_put_i32(out, attribute);
    return copy_strings(in, out, n, CHAR_SLOT_TEXT_MAX, false);
}

// Section 8, the skill sprites: as many strings as the skill registry has skills, cut or
// padded with empty ones.
bool put_skill_sprites(std::string& out, const std::string& file, int skill_count) {
    if (skill_count < 0 || skill_count > CHAR_SKILL_SLOTS) return false;
    media::ByteReader in = reader_of(file);
    out.push_back(1);
    le_put_i32(out, skill_count);
    return copy_strings(in, out, skill_count, CHAR_SLOT_TEXT_MAX, true);
}

}  // namespace

namespace {

constexpr int kSections = 14;

// The 14 sections of the package of name, each with its presence byte, and the extension
// of the sub-file each comes from ("" for section 9); nullopt when a sub-file does not fit,
// with *fault its extension.
std::optional<std::array<std::string, kSections>> build_sections(const char* name, int skill_count,
                                                                  std::array<const char*, kSections>* exts,
                                                                  std::string* fault) {
    struct Section {
        const char* ext;
        std::function<bool(std::string&, const std::string&)> put;
    };
    const Section sections[kSections] = {
        {"inj", [](std::string& o, const std::string& f) { return put_sized_file(o, f, 0); }},
        {"sif", [](std::string& o, const std::string& f) { return put_sized_file(o, f, 0); }},
        {"ckw", [](std::string& o, const std::string& f) { return put_sized_file(o, f, 11); }},
        {"mat", [](std::string& o, const std::string& f) { return put_sized_file(o, f, 7); }},
        {"ctd", [](std::string& o, const std::string& f) { return put_sized_file(o, f, 6); }},
        {"mfc", put_menu_face},
        {"min", put_magic},
        {"gin", [skill_count](std::string& o, const std::string& f) { return put_skill_sprites(o, f, skill_count); }},
        {"", nullptr},  // never present
        {"cma", [](std::string& o, const std::string& f) { return put_counted_strings(o, f, CHAR_BASE_SLOTS, 1); }},
        {"cgi", [](std::string& o, const std::string& f) { return put_counted_strings(o, f, CHAR_BASE_SLOTS, 1); }},
        {"lhv", [](std::string& o, const std::string& f) { return put_counted_strings(o, f, CHAR_LEVELS, 2); }},
        {"cja", [](std::string& o, const std::string& f) { return put_sized_file(o, f, 0); }},
        {"cgs", [](std::string& o, const std::string& f) { return put_counted_strings(o, f, CHAR_POSE_SLOTS, 1); }},
    };
    std::array<std::string, kSections> out;
    for (int i = 0; i < kSections; ++i) {
        const Section& s = sections[i];
        if (exts) (*exts)[static_cast<std::size_t>(i)] = s.ext;
        const std::optional<std::string> file = s.put ? read_char_file(name, s.ext) : std::nullopt;
        if (!file) {
            out[static_cast<std::size_t>(i)].push_back(0);
            continue;
        }
        if (!s.put(out[static_cast<std::size_t>(i)], *file)) {
            if (fault) *fault = s.ext;
            return std::nullopt;
        }
    }
    return out;
}

// The package of the magic and the first count sections, the later ones absent.
std::string package_of(const std::array<std::string, kSections>& sections, int count) {
    std::string out;
    le_put_str(out, kMagic);
    for (int i = 0; i < kSections; ++i) out += i < count ? sections[static_cast<std::size_t>(i)] : std::string(1, '\0');
    return out;
}

}  // namespace

std::optional<std::string> chp_build(const char* name, int skill_count) {
    if (!name || !*name) return std::nullopt;
    const auto sections = build_sections(name, skill_count, nullptr, nullptr);
    if (!sections) return std::nullopt;
    return package_of(*sections, kSections);
}

int chp_check(const std::string& bytes) {
    PackageReader r(bytes, true);
    const std::optional<std::string> magic = read_magic(r);
    if (!magic || *magic != kMagic) return 0;
    CharType type;
    ClipBounds bounds;
    const ChpError e = read_sections(r, type, bounds);
    chartype_release(type);
    return e == ChpError::none && r.at_end() ? 1 : 0;
}

ChpWrite chp_write(pf::Hwnd, const char* name, const char* path, int skill_count, std::string* fault) {
    if (fault) fault->clear();
    if (!path) return ChpWrite::not_written;
    if (!name || !*name) return ChpWrite::damaged;
    std::array<const char*, kSections> exts{};
    const auto sections = build_sections(name, skill_count, &exts, fault);
    if (!sections) return ChpWrite::damaged;
    const std::string bytes = package_of(*sections, kSections);
    if (!chp_check(bytes)) {
        // The first section the reader does not take, all later ones left absent.
        for (int n = 1; n <= kSections && fault; ++n)
            if (!chp_check(package_of(*sections, n))) {
                *fault = exts[static_cast<std::size_t>(n - 1)];
                break;
            }
        return ChpWrite::damaged;
    }
    return pf::file_write_replace(path, bytes) ? ChpWrite::written : ChpWrite::not_written;
}
