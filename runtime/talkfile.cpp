#include "runtime/talkfile.h"

#include <cstring>

#include "media/le_bytes.h"
#include "media/msg.h"
#include "runtime/regfile.h"
#include "shell/le_io.h"

TalkTable talk_table;

namespace {

constexpr char kVttMagic[8] = "VTT1.00";
constexpr char kVtkMagic[12] = "VIL_TALK1.2";

// The magic as a zero-terminated text in the first n bytes.
bool magic_matches(media::ByteReader& r, const char* magic, std::size_t n) {
    const std::uint8_t* p = r.take(n);
    return p && std::memcmp(p, magic, n) == 0;
}

bool read_name(media::ByteReader& r, std::string& out, std::size_t max) {
    return regfile_read_str(r, 0, static_cast<std::int32_t>(max), &out);
}

// A text that is read only when its stored length is above 0 (a length of 0 or below
// stands for no text).
bool read_optional(media::ByteReader& r, std::string& out, std::size_t max) {
    out.clear();
    const std::int32_t n = r.i32();
    if (!r.ok()) return false;
    if (n <= 0) return true;
    if (static_cast<std::size_t>(n) > max || static_cast<std::size_t>(n) > r.remaining()) return false;
    const std::uint8_t* p = r.take(static_cast<std::size_t>(n));
    out.assign(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n));
    return true;
}

std::span<const std::uint8_t> as_span(const std::string& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

bool fits(const std::string& s, std::size_t max) { return s.size() <= max; }

}  // namespace

// ---- talk table ------------------------------------------------------------------------

void talk_table_clear() { talk_table = TalkTable{}; }

TalkRead talk_parse_vtt(std::span<const std::uint8_t> bytes, TalkTable& t) {
    t = TalkTable{};
    media::ByteReader r(bytes);
    if (!magic_matches(r, kVttMagic, sizeof kVttMagic)) return TalkRead::refused;
    t.kind = r.i32();
    if (!read_name(r, t.item_group, kTalkNameMax) || !read_name(r, t.first_talk, kTalkNameMax)) {
        t = TalkTable{};
        return TalkRead::refused;
    }
    const std::int32_t n = r.i32();
    bool good = r.ok() && n >= 0 && n <= kTalkRandomMax;
    for (std::int32_t i = 0; good && i < n; ++i) good = read_name(r, t.random_talks[i], kTalkNameMax);
    if (good) t.random_count = n;
    good = good && read_name(r, t.curse_talk, kTalkNameMax);
    if (good) t.curse_once = r.i32();
    std::string* const conds[] = {&t.item_cond_item, &t.item_cond_talk, &t.done_cond_talk,
                                  &t.done_cond_reply, &t.script_cond_script, &t.script_cond_talk};
    for (std::string* s : conds) good = good && read_optional(r, *s, kTalkNameMax);
    if (good) {
        t.done_once = r.i32();
        t.script_once = r.i32();
    }
    std::string* const starts[] = {&t.start_item, &t.start_item_script, &t.start_talk,
                                   &t.start_talk_script, &t.start_script, &t.start_script_next};
    for (std::string* s : starts) good = good && read_optional(r, *s, kTalkNameMax);
    if (!good || !r.ok()) {
        t = TalkTable{};
        return TalkRead::refused;
    }
    return TalkRead::ok;
}

TalkRead talk_load_vtt(const char* path, TalkTable& table) {
    table = TalkTable{};
    std::string bytes;
    if (!path || !*path || regfile_load(path, &bytes) != RegRead::ok) return TalkRead::missing;
    const TalkRead got = talk_parse_vtt(as_span(bytes), table);
    if (got != TalkRead::ok) msg_show("VTT화일이 아닙니다.");
    return got;
}

int talk_read_vtt(const char* path) {
    talk_table_clear();
    if (talk_load_vtt(path, talk_table) == TalkRead::ok) return 1;
    talk_table_clear();
    return 0;
}

std::string talk_vtt_bytes(const TalkTable& t) {
    if (t.random_count < 0 || t.random_count > kTalkRandomMax) return {};
    const std::string* const names[] = {
        &t.item_group,     &t.first_talk,        &t.curse_talk,    &t.item_cond_item,   &t.item_cond_talk,
        &t.done_cond_talk, &t.done_cond_reply,   &t.script_cond_script, &t.script_cond_talk, &t.start_item,
        &t.start_item_script, &t.start_talk,     &t.start_talk_script, &t.start_script, &t.start_script_next};
    for (const std::string* s : names)
        if (!fits(*s, kTalkNameMax)) return {};
    for (int i = 0; i < t.random_count; ++i)
        if (!fits(t.random_talks[i], kTalkNameMax)) return {};
    std::string b(kVttMagic, sizeof kVttMagic);
    le_put_i32(b, t.kind);
    le_put_str(b, t.item_group);
    le_put_str(b, t.first_talk);
    le_put_i32(b, t.random_count);
    for (int i = 0; i < t.random_count; ++i) le_put_str(b, t.random_talks[i]);
    le_put_str(b, t.curse_talk);
    le_put_i32(b, t.curse_once);
    for (const std::string* s : {&t.item_cond_item, &t.item_cond_talk, &t.done_cond_talk, &t.done_cond_reply,
                                 &t.script_cond_script, &t.script_cond_talk})
        le_put_str(b, *s);
    le_put_i32(b, t.done_once);
    le_put_i32(b, t.script_once);
    for (const std::string* s : {&t.start_item, &t.start_item_script, &t.start_talk, &t.start_talk_script,
                                 &t.start_script, &t.start_script_next})
        le_put_str(b, *s);
    return b;
}

int talk_write_vtt(const char* path, const TalkTable& table) {
    const std::string b = talk_vtt_bytes(table);
    return path && !b.empty() && regfile_write(path, b) ? 1 : 0;
}

// ---- dialogue file ---------------------------------------------------------------------

void talk_file_clear(TalkFile& file) { file = TalkFile{}; }

void talk_file_free(TalkFile& file) {
    file.lines.clear();
    file.lines.shrink_to_fit();
    talk_file_clear(file);
}

TalkRead talk_parse_vtk(std::span<const std::uint8_t> bytes, TalkFile& f) {
    talk_file_clear(f);
    media::ByteReader r(bytes);
    if (!magic_matches(r, kVtkMagic, sizeof kVtkMagic)) return TalkRead::refused;
    f.kind = r.i32();
    bool good = r.ok() && read_optional(r, f.me_speaker, kTalkNameMax) &&
                read_optional(r, f.opponent_speaker, kTalkNameMax);
    const std::int32_t n = good ? r.i32() : 0;
    // Each line takes at least 12 bytes: a count the file cannot hold is refused before
    // anything is made for it.
    good = good && r.ok() && n >= 0 && n <= kTalkLinesMax && static_cast<std::size_t>(n) * 12 <= r.remaining();
    if (good) f.lines.resize(static_cast<std::size_t>(n));
    for (TalkLine& line : f.lines) {
        if (!good) break;
        line.speaker = r.i32();
        good = r.ok() && read_optional(r, line.text, kTalkLineTextMax) && read_optional(r, line.face, kTalkLineTextMax);
    }
    if (!good || !r.ok()) {
        talk_file_clear(f);
        return TalkRead::refused;
    }
    return TalkRead::ok;
}

TalkRead talk_load_vtk(const char* path, TalkFile& file) {
    talk_file_clear(file);
    std::string bytes;
    if (!path || !*path || regfile_load(path, &bytes) != RegRead::ok) return TalkRead::missing;
    const TalkRead got = talk_parse_vtk(as_span(bytes), file);
    if (got != TalkRead::ok) msg_show("VTK화일 형식이 다릅니다.");
    return got;
}

int talk_read_vtk(const char* path, TalkFile& file) { return talk_load_vtk(path, file) == TalkRead::ok ? 1 : 0; }

std::string talk_vtk_bytes(const TalkFile& f) {
    if (f.lines.size() > static_cast<std::size_t>(kTalkLinesMax) || !fits(f.me_speaker, kTalkNameMax) ||
        !fits(f.opponent_speaker, kTalkNameMax))
        return {};
    for (const TalkLine& line : f.lines)
        if (!fits(line.text, kTalkLineTextMax) || !fits(line.face, kTalkLineTextMax)) return {};
    std::string b(kVtkMagic, sizeof kVtkMagic);
    le_put_i32(b, f.kind);
    le_put_str(b, f.me_speaker);
    le_put_str(b, f.opponent_speaker);
    le_put_i32(b, static_cast<std::int32_t>(f.lines.size()));
    for (const TalkLine& line : f.lines) {
        le_put_i32(b, line.speaker);
        le_put_str(b, line.text);
        le_put_str(b, line.face);
    }
    return b;
}

int talk_write_vtk(const char* path, const TalkFile& file) {
    const std::string b = talk_vtk_bytes(file);
    return path && !b.empty() && regfile_write(path, b) ? 1 : 0;
}
