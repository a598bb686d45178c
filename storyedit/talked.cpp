#include "storyedit/talked.h"

#include <cstring>
#include <vector>

#include "media/le_bytes.h"
#include "runtime/regfile.h"
#include "shell/le_io.h"

namespace {

constexpr char kMagic[8] = {'T', 'A', 'L', 'K', 'E', 'D', 'I', 'T'};

std::array<TalkListEntry, TALK_LIST_MAX>& table() {
    static std::array<TalkListEntry, TALK_LIST_MAX> entries;
    return entries;
}

// One record as read, before it is taken into the list.
struct Record {
    std::string key;
    std::string text;
};

bool read_counted_bytes(media::ByteReader& r, std::size_t max, std::string& out) {
    const std::int32_t n = r.i32();
    if (!r.ok() || n < 0 || static_cast<std::size_t>(n) > max || static_cast<std::size_t>(n) > r.remaining())
        return false;
    const std::uint8_t* p = r.take(static_cast<std::size_t>(n));
    out.assign(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n));
    return true;
}

}  // namespace

std::span<TalkListEntry> talked_list() { return table(); }

void talked_list_clear() {
    for (TalkListEntry& e : table()) {
        e.key.fill(0);
        e.text.reset();
    }
}

void talked_list_free() { talked_list_clear(); }

int talked_list_parse(std::span<const std::uint8_t> bytes) {
    media::ByteReader r(bytes);
    const std::uint8_t* magic = r.take(sizeof kMagic);
    if (!magic || std::memcmp(magic, kMagic, sizeof kMagic) != 0) return 0;
    const std::int32_t count = r.i32();
    // Each record takes at least its two lengths: a count the file cannot hold is refused.
    if (!r.ok() || count < 0 || count > TALK_LIST_MAX || static_cast<std::size_t>(count) * 8 > r.remaining()) return 0;
    std::vector<Record> records(static_cast<std::size_t>(count));
    for (Record& rec : records)
        if (!read_counted_bytes(r, kTalkKeyMax, rec.key) || !read_counted_bytes(r, r.remaining(), rec.text)) return 0;
    for (std::size_t k = 0; k < records.size(); ++k) {
        TalkListEntry& e = table()[k];
        e.key.fill(0);
        std::memcpy(e.key.data(), records[k].key.data(), records[k].key.size());
        e.text = std::make_unique<char[]>(records[k].text.size() + 1);  // zero-filled
        std::memcpy(e.text.get(), records[k].text.data(), records[k].text.size());
    }
    return 1;
}

void talked_list_load() {
    std::string bytes;
    if (regfile_load(kTalkListFile, &bytes) != RegRead::ok) return;
    talked_list_parse({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

std::string talked_list_bytes() {
    std::string b(kMagic, sizeof kMagic);
    le_put_i32(b, 0);
    std::int32_t count = 0;
    for (const TalkListEntry& e : table()) {
        const std::size_t key_len = strnlen(e.key.data(), kTalkKeyMax);
        const bool has_text = e.text && e.text[0] != 0;
        if (key_len == 0 && !has_text) continue;
        le_put_str(b, std::string_view(e.key.data(), key_len));
        le_put_str(b, e.text ? std::string_view(e.text.get()) : std::string_view());
        ++count;
    }
    std::string head;
    le_put_i32(head, count);  // the real count replaces the 0 written first
    b.replace(sizeof kMagic, 4, head);
    return b;
}
