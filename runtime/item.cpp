#include "runtime/item.h"

#include <cstring>
#include <optional>

#include "media/le_bytes.h"
#include "media/msg.h"
#include "media/surf.h"
#include "platform/cp949.h"
#include "platform/file.h"
#include "runtime/mugi.h"

ItemWearInfo item_wear_info;

namespace {

constexpr std::size_t kMagicLen = 7;
constexpr const char* kCannotOpen = "화일을 열수 없읍니다.";
constexpr const char* kOtherMagic = "화일형식이 다릅니다.";
constexpr const char* kCannotRead = "화일을 읽을수 없읍니다.";

media::ByteReader reader_over(std::string_view bytes) {
    return media::ByteReader(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

// Reads the pixels' size and moves past the pixels; false when negative or short.
bool skip_picture(media::ByteReader& r, ItemRecord& rec) {
    rec.picture_w = r.i32();
    rec.picture_h = r.i32();
    if (!r.ok() || rec.picture_w < 0 || rec.picture_h < 0) return false;
    const std::uint64_t bytes = static_cast<std::uint64_t>(rec.picture_w) * static_cast<std::uint64_t>(rec.picture_h) * 2u;
    if (bytes > r.remaining()) return false;
    return r.skip(static_cast<std::size_t>(bytes));
}

bool kind_has_number(std::int32_t kind) {
    return kind == kEffectAttack || kind == kEffectSleep || kind == kEffectGoodMood || kind == kEffectStatLimit ||
           kind == kEffectBattleStatLimit || kind == kEffectPoison || kind == kEffectMagicResist;
}
bool kind_has_text(std::int32_t kind) {
    return kind == kEffectStatLimit || kind == kEffectBattleStatLimit || kind == kEffectPoison ||
           kind == kEffectMagicResist || kind == kEffectMagic;
}

// Everything after the magic up to the item class.
bool parse_head(media::ByteReader& r, ItemRecord& rec) {
    if (!item_read_text(r, ITEM_NAME_MAX, &rec.name)) return false;
    if (!item_read_text(r, ITEM_TEXT_MAX, &rec.ability[0])) return false;
    rec.fixed_value = r.i32();
    std::array<std::int32_t, ITEM_MODIFIER_VALUES> values{};
    if (!itemmk_read_modifiers(r, &values)) return false;
    for (std::size_t i = 0; i < rec.rows.size(); ++i) rec.rows[i] = {values[2 * i], values[2 * i + 1]};
    if (!skip_picture(r, rec)) return false;
    for (int i = 1; i < ITEM_MODIFIER_ROWS; ++i)
        if (!item_read_text(r, ITEM_TEXT_MAX, &rec.ability[static_cast<std::size_t>(i)])) return false;
    rec.wear = r.u8();
    if (!item_read_text(r, ITEM_TEXT_MAX, &rec.description)) return false;
    rec.price = r.i32();
    rec.item_class = r.u8();
    return r.ok();
}

// Everything after the magic up to the armour weight.
bool parse_body(media::ByteReader& r, ItemRecord& rec) {
    if (!parse_head(r, rec)) return false;
    rec.restricted = r.i32();
    rec.allowed_count = r.i32();
    if (!r.ok() || rec.allowed_count < 0 || rec.allowed_count > ITEM_MAX_ALLOWED) return false;
    for (int i = 0; i < rec.allowed_count; ++i)
        if (!item_read_text(r, ITEM_TEXT_MAX, &rec.allowed[static_cast<std::size_t>(i)])) return false;
    rec.sale = r.i32();
    if (!item_read_text(r, ITEM_KIND_NAME_MAX, &rec.weapon_kind)) return false;
    rec.hands = r.i32();
    rec.armour_weight = r.i32();
    return r.ok();
}

// The effect block; an older file ends right before it.
bool parse_effect(media::ByteReader& r, ItemRecord& rec) {
    if (r.remaining() == 0) return true;
    rec.cursed = r.i32();
    if (!item_read_text(r, ITEM_TEXT_MAX, &rec.granted_magic) || !item_read_text(r, ITEM_TEXT_MAX, &rec.magic_attr)) return false;
    rec.has_effect = r.i32();
    if (!r.ok()) return false;
    if (rec.has_effect == 0) return true;
    if (!item_read_text(r, ITEM_TEXT_MAX, &rec.effect_sprite)) return false;
    rec.display_mode = r.i32();
    rec.effect_kind = r.i32();
    rec.effect_value = 0;
    rec.effect_param.clear();
    if (kind_has_text(rec.effect_kind) && !item_read_text(r, ITEM_TEXT_MAX, &rec.effect_param)) return false;
    if (kind_has_number(rec.effect_kind)) rec.effect_value = r.i32();
    return r.ok();
}

void keep_bookkeeping(const ItemRecord& from, ItemRecord& to) {
    to.used = from.used;
    to.file = from.file;
    to.carried = from.carried;
    to.worn = from.worn;
}

// Copies text into a caller's buffer of size bytes, cut whole characters at a time.
void copy_out(char* out, std::size_t size, const std::string& text) {
    if (out && !text.empty()) pf::cp949_copy_cut(out, size, text);
}

bool record_writable(const ItemRecord& rec) {
    auto fits = [](const std::string& s, int max) { return s.size() <= static_cast<std::size_t>(max); };
    if (!fits(rec.name, ITEM_NAME_MAX) || !fits(rec.description, ITEM_TEXT_MAX) ||
        !fits(rec.weapon_kind, ITEM_KIND_NAME_MAX) || !fits(rec.granted_magic, ITEM_TEXT_MAX) ||
        !fits(rec.magic_attr, ITEM_TEXT_MAX) || !fits(rec.effect_sprite, ITEM_TEXT_MAX) ||
        !fits(rec.effect_param, ITEM_TEXT_MAX))
        return false;
    for (const std::string& a : rec.ability)
        if (!fits(a, ITEM_TEXT_MAX)) return false;
    if (rec.allowed_count < 0 || rec.allowed_count > ITEM_MAX_ALLOWED) return false;
    for (int i = 0; i < rec.allowed_count; ++i)
        if (!fits(rec.allowed[static_cast<std::size_t>(i)], ITEM_TEXT_MAX)) return false;
    return rec.picture_w >= 0 && rec.picture_h >= 0 &&
           static_cast<std::int64_t>(rec.picture_w) * rec.picture_h <= 4096LL * 4096LL;
}

// Reads and parses path without any box; nullopt when missing, wrong or corrupt.
std::optional<ItemRecord> read_quietly(const char* path) {
    if (!path || !*path) return std::nullopt;
    const std::optional<std::string> bytes = pf::file_read_all(path);
    if (!bytes) return std::nullopt;
    ItemRecord rec;
    if (item_parse(*bytes, rec) != ItemParse::ok) return std::nullopt;
    return rec;
}

}  // namespace

// ---- the reader's steps ----------------------------------------------------------------

bool itemmk_read_modifiers(media::ByteReader& r, std::array<std::int32_t, ITEM_MODIFIER_VALUES>* values) {
    std::array<std::int32_t, ITEM_MODIFIER_VALUES> read{};
    for (std::int32_t& v : read) v = r.i32();
    if (!r.ok()) return false;
    if (values) *values = read;
    return true;
}

bool itemmk_skip_modifiers(media::ByteReader& r) { return r.skip(4u * ITEM_MODIFIER_VALUES); }

bool itemmk_skip_char_list(media::ByteReader& r) {
    r.i32();  // the restricted word
    const std::int32_t count = r.i32();
    if (!r.ok() || count < 0 || count > ITEM_MAX_ALLOWED) {
        r.skip(r.remaining() + 1);  // marks the reader failed
        return false;
    }
    std::string skipped;
    for (std::int32_t i = 0; i < count; ++i)
        if (!item_read_text(r, ITEM_TEXT_MAX, &skipped)) return false;
    return true;
}

// ---- stored texts ----------------------------------------------------------------------

bool item_read_text(media::ByteReader& r, std::int32_t max, std::string* text) {
    const std::int32_t len = r.i32();
    text->clear();
    if (!r.ok()) return false;
    if (len <= 0) return true;
    if (len > max) {
        r.skip(r.remaining() + 1);  // marks the reader failed
        return false;
    }
    const std::uint8_t* p = r.take(static_cast<std::size_t>(len));
    if (!p) return false;
    text->assign(reinterpret_cast<const char*>(p), static_cast<std::size_t>(len));
    return true;
}

void item_put_text(media::ByteWriter& w, const std::string& text) {
    w.i32(static_cast<std::int32_t>(text.size()));
    w.text(text);
}

// ---- records ---------------------------------------------------------------------------

void item_record_init(ItemRecord& record) { record = ItemRecord{}; }

void item_record_clear_ptrs(ItemRecord& record) {
    const ItemRecord empty{};
    ItemRecord kept = record;
    record = empty;
    // The value fields stay as they were; only the texts and the used word go.
    record.carried = kept.carried;
    record.worn = kept.worn;
    record.fixed_value = kept.fixed_value;
    record.rows = kept.rows;
    record.picture_w = kept.picture_w;
    record.picture_h = kept.picture_h;
    record.wear = kept.wear;
    record.price = kept.price;
    record.item_class = kept.item_class;
    record.restricted = kept.restricted;
    record.allowed_count = kept.allowed_count;
    record.sale = kept.sale;
    record.hands = kept.hands;
    record.armour_weight = kept.armour_weight;
    record.cursed = kept.cursed;
    record.has_effect = kept.has_effect;
    record.display_mode = kept.display_mode;
    record.effect_kind = kept.effect_kind;
    record.effect_value = kept.effect_value;
}

void item_record_free(ItemRecord& record) {
    record.file.clear();
    record.name.clear();
    for (std::string& a : record.ability) a.clear();
    record.description.clear();
    for (std::string& a : record.allowed) a.clear();
    record.weapon_kind.clear();
    record.granted_magic.clear();
    record.magic_attr.clear();
    record.effect_sprite.clear();
    record.effect_param.clear();
}

// ---- reading ---------------------------------------------------------------------------

int item_check_magic(std::string_view bytes) {
    return bytes.size() >= kMagicLen && bytes.substr(0, kMagicLen) == kItemMagic ? 1 : 0;
}

bool item_open(const char* path, std::string* bytes) {
    const std::string where = path ? path : "";
    std::optional<std::string> file = path && *path ? pf::file_read_all(path) : std::nullopt;
    if (!file) {
        msg_show((where + kCannotOpen).c_str());
        return false;
    }
    if (!item_check_magic(*file)) {
        msg_show((where + kOtherMagic).c_str());
        return false;
    }
    *bytes = std::move(*file);
    return true;
}

ItemParse item_parse(std::string_view bytes, ItemRecord& record) {
    const ItemRecord kept = record;
    item_record_init(record);
    if (!item_check_magic(bytes)) return ItemParse::wrong_magic;
    media::ByteReader r = reader_over(bytes);
    r.skip(kMagicLen);
    if (!parse_body(r, record) || !parse_effect(r, record)) {
        item_record_init(record);
        return ItemParse::refused;
    }
    keep_bookkeeping(kept, record);
    return ItemParse::ok;
}

int item_load(const char* path, ItemRecord& record) {
    item_record_init(record);
    std::string bytes;
    if (!item_open(path, &bytes)) return 0;
    if (item_parse(bytes, record) != ItemParse::ok) {
        msg_show((std::string(path) + kCannotRead).c_str());
        return 0;
    }
    record.used = 1;
    record.file = path;
    record.carried = 1;
    record.worn = 0;
    return 1;
}

int item_read_name(const char* path, std::string* name) {
    if (!path || !*path || !name) return 0;
    const std::optional<std::string> bytes = pf::file_read_all(path);
    if (!bytes || !item_check_magic(*bytes)) return 0;
    media::ByteReader r = reader_over(*bytes);
    r.skip(kMagicLen);
    std::string text;
    if (!item_read_text(r, ITEM_NAME_MAX, &text)) return 0;
    *name = std::move(text);
    return 1;
}

int item_load_image(void*, pf::DdSurface* surface, const char* path) {
    if (!surface || !path || !*path) return 0;
    const std::optional<std::string> bytes = pf::file_read_all(path);
    if (!bytes) return 0;
    media::ByteReader r = reader_over(*bytes);
    r.skip(kMagicLen);
    std::string skipped;
    if (!item_read_text(r, ITEM_NAME_MAX, &skipped) || !item_read_text(r, ITEM_TEXT_MAX, &skipped)) return 0;
    r.skip(4);  // the fixed value
    itemmk_skip_modifiers(r);
    r.skip(8);  // the stored size: the surface's own decides
    if (!r.ok()) return 0;
    SurfLock lock(surface);
    if (!lock.ok()) return 0;
    const Pixels16& view = lock.view();
    for (int y = 0; y < view.height; ++y) {
        const std::uint8_t* row = r.take(static_cast<std::size_t>(view.width) * 2u);
        if (!row) return 0;
        std::memcpy(view.row(y), row, static_cast<std::size_t>(view.width) * 2u);
    }
    return 1;
}

pf::SurfaceRef item_load_preview(pf::DdDisplay* dd, const char* path, char* name, char* description, char* kind) {
    if (!path || !*path) return nullptr;
    const std::optional<std::string> bytes = pf::file_read_all(path);
    if (!bytes || !item_check_magic(*bytes)) return nullptr;
    // The box shows the name, description and weapon kind: the walk stops after the kind.
    media::ByteReader r = reader_over(*bytes);
    r.skip(kMagicLen);
    ItemRecord rec;
    if (!parse_head(r, rec) || !itemmk_skip_char_list(r)) return nullptr;
    r.i32();  // the sale flag
    if (!item_read_text(r, ITEM_KIND_NAME_MAX, &rec.weapon_kind)) return nullptr;
    pf::SurfaceRef surface = dd ? surf_create_cleared(dd, rec.picture_w, rec.picture_h) : nullptr;
    if (!surface) {
        msg_show("item dxbuf = NULL");
        return nullptr;
    }
    item_load_image(nullptr, surface.get(), path);
    copy_out(name, 100, rec.name);
    copy_out(description, 200, rec.description);
    copy_out(kind, 100, rec.weapon_kind);
    return surface;
}

// ---- the wear record -------------------------------------------------------------------

void item_wear_info_reset(ItemWearInfo& info) { info = ItemWearInfo{}; }

int item_read_wear_info(const char* path, ItemWearInfo& info) {
    const std::optional<ItemRecord> rec = read_quietly(path);
    if (!rec) return 0;
    info.wear = rec->wear;
    info.item_class = rec->item_class;
    info.price = rec->price;
    info.restricted = rec->restricted;
    info.allowed_count = rec->allowed_count;
    for (int i = 0; i < ITEM_WEAR_NAMES; ++i)
        info.allowed[static_cast<std::size_t>(i)] =
            i < rec->allowed_count ? pf::cp949_cut(rec->allowed[static_cast<std::size_t>(i)], ITEM_KIND_NAME_MAX) : "";
    info.sale = rec->sale;
    info.weapon_kind = pf::cp949_cut(rec->weapon_kind, ITEM_KIND_NAME_MAX);
    info.weapon_index = info.weapon_kind.empty() ? -1 : get_mugi_no(info.weapon_kind.c_str());
    info.hands = rec->hands;
    info.armour_weight = rec->armour_weight;
    return 1;
}

int item_is_two_handed_weapon(const char* path) {
    if (!path || !*path) return 0;
    item_wear_info_reset(item_wear_info);
    item_read_wear_info(path, item_wear_info);
    return item_wear_info.item_class == kClassWeapon && item_wear_info.hands == 2 ? 1 : 0;
}

void item_get_wear_position(const char* path, std::uint8_t* out) {
    if (!path || !*path || !out) return;
    item_wear_info_reset(item_wear_info);
    item_read_wear_info(path, item_wear_info);
    *out = static_cast<std::uint8_t>(item_wear_info.wear);
}

// ---- writing ---------------------------------------------------------------------------

std::string item_file_bytes(const ItemRecord& rec, std::span<const std::uint16_t> pixels) {
    if (!record_writable(rec)) return {};
    media::ByteWriter w;
    w.bytes(kItemMagic, kMagicLen);
    item_put_text(w, rec.name);
    item_put_text(w, rec.ability[0]);
    w.i32(rec.fixed_value);
    for (const ItemModifier& m : rec.rows) {
        w.i32(m.percent);
        w.i32(m.amount);
    }
    w.i32(rec.picture_w);
    w.i32(rec.picture_h);
    const std::size_t count = static_cast<std::size_t>(rec.picture_w) * static_cast<std::size_t>(rec.picture_h);
    for (std::size_t i = 0; i < count; ++i) w.u16(i < pixels.size() ? pixels[i] : 0);
    for (int i = 1; i < ITEM_MODIFIER_ROWS; ++i) item_put_text(w, rec.ability[static_cast<std::size_t>(i)]);
    w.u8(rec.wear);
    item_put_text(w, rec.description);
    w.i32(rec.price);
    w.u8(rec.item_class);
    w.i32(rec.restricted);
    w.i32(rec.allowed_count);
    for (int i = 0; i < rec.allowed_count; ++i) item_put_text(w, rec.allowed[static_cast<std::size_t>(i)]);
    w.i32(rec.sale);
    item_put_text(w, rec.weapon_kind);
    w.i32(rec.hands);
    w.i32(rec.armour_weight);
    w.i32(rec.cursed);
    item_put_text(w, rec.granted_magic);
    item_put_text(w, rec.magic_attr);
    w.i32(rec.has_effect);
    if (rec.has_effect != 0) {
        item_put_text(w, rec.effect_sprite);
        w.i32(rec.display_mode);
        w.i32(rec.effect_kind);
        if (kind_has_text(rec.effect_kind)) item_put_text(w, rec.effect_param);
        if (kind_has_number(rec.effect_kind)) w.i32(rec.effect_value);
    }
    return std::string(reinterpret_cast<const char*>(w.data().data()), w.size());
}

bool item_save(const char* path, const ItemRecord& record, std::span<const std::uint16_t> pixels) {
    if (!path || !*path) return false;
    const std::string bytes = item_file_bytes(record, pixels);
    if (bytes.empty()) return false;
    return pf::file_write_replace(path, bytes);
}
