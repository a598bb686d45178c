#include "gameui/save.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

#include "gameui/msglog.h"
#include "gameui/panel.h"
#include "media/fx16.h"
#include "media/le_bytes.h"
#include "media/mouse.h"
#include "media/msg.h"
#include "media/surf.h"
#include "media/text.h"
#include "platform/clock.h"
#include "platform/cp949.h"
#include "platform/file.h"
#include "runtime/chartype.h"
#include "runtime/fchar.h"
#include "runtime/fchar_script.h"
#include "runtime/field.h"
#include "runtime/fobj.h"
#include "runtime/game.h"
#include "runtime/inv.h"
#include "runtime/mad.h"
#include "runtime/party_gold.h"
#include "runtime/present.h"
#include "runtime/progress.h"
#include "runtime/script.h"

namespace {

constexpr std::size_t kOffFieldPath = 10, kOffCount = 212, kOffLeader = 216, kOffParty = 268;
constexpr std::size_t kPendingListBytes = 10000, kEventFlagBytes = 80;
// The image words that hold a member's field position.
constexpr std::size_t kImageX = 40, kImageY = 44;
constexpr int kLoadingDarkLevel = 12;

SaveHeader g_header;
bool g_pending = false;
std::string g_pending_path;
char g_path[kSavePathMax];

// A text field: the text cut at a whole character to the field less its terminator.
void put_text(std::uint8_t* out, std::size_t field, const std::string& text) {
    const std::string cut = pf::cp949_cut(text, field - 1);
    std::memcpy(out, cut.data(), cut.size());
}

// The text of a field that must hold its terminator; nullopt when it does not.
std::optional<std::string> get_text(const std::uint8_t* in, std::size_t field) {
    const auto* p = reinterpret_cast<const char*>(in);
    const std::size_t len = strnlen(p, field);
    if (len >= field) return std::nullopt;
    return std::string(p, len);
}

bool has_control_byte(const char* s) {
    for (; *s; ++s) {
        const auto c = static_cast<unsigned char>(*s);
        if (c < 0x20 || c == 0x7F) return true;
    }
    return false;
}

std::optional<std::vector<std::uint8_t>> read_file(const std::string& path) {
    auto text = pf::file_read_all(path);
    if (!text) return std::nullopt;
    return std::vector<std::uint8_t>(text->begin(), text->end());
}

// The files a save points at must still be there, or the rebuilt world would lack its
// field or a member.
bool references_exist(const SaveHeader& h) {
    if (h.field_path.empty() || !pf::file_exists(h.field_path) || !mad_check(h.field_path.c_str())) return false;
    for (const SavedChar& c : h.party)
        if (c.name_key.empty() || !pf::file_exists(c.name_key)) return false;
    return true;
}

// The shown frame darkened under "Loading..." while the world is rebuilt.
void show_loading() {
    pf::DdSurface* back = present_get_back();
    pf::DdSurface* shown = present_get_shown();
    if (!back) return;
    if (shown && shown != back) surf_bltfast(back, 0, 0, shown, nullptr, pf::DDBLTFAST_NOCOLORKEY);
    if (SurfLock lock(back); lock.ok()) {
        const int level = fx16_clamp_dark_level(kLoadingDarkLevel);
        const Pixels16& v = lock.view();
        for (std::int32_t y = 0; y < v.height; ++y)
            for (std::int32_t x = 0; x < v.width; ++x) v.row(y)[x] = fx16_dark_pixel(v.row(y)[x], level);
    }
    text_out_trans(back, 250, 230, kSaveLoadingText, 0xFFFFFF);
    present_frame_basic(pf::tick_count());
}

void reset_world() {
    inv_free_all();
    inv_reset();
    game_create_progress();
    fchar_reset_world();
    fobj_clear_pending();
}

void read_sections(media::ByteReader& in) {
    in.skip(kSaveHeaderBytes);
    inv_load(in);
    ProgressRecord* progress = game_progress();
    if (!progress) progress = &game_create_progress();
    progress_load(*progress, in);
    scr_area_set_counter(in.i32());
    party_gold_reset();
    party_gold_add(in.i32());
    fobj_load_pending_lists(in);
    scr_load_object_event_flags(in);
    game_options().panel_shown = in.i32();
}

void restore_party(const SaveHeader& h) {
    for (const SavedChar& c : h.party) {
        chartype_register(c.name_key.c_str(), c.name_key.c_str());
        SetFchar_by_no(c.instance, media::load_i32(c.image.data() + kImageX),
                       media::load_i32(c.image.data() + kImageY));
        fchar_load_party_record(c.instance, c.image.data(), c.clip_code);
    }
}

}  // namespace

SaveHeader& save_header() { return g_header; }

int save_name_ok(const char* name) {
    if (!name || !*name || has_control_byte(name)) return 0;
    const std::string_view n(name);
    if (n.find_first_of("\\/:") != std::string_view::npos || n.find("..") != std::string_view::npos) return 0;
    return std::strlen(kSaveFolder) + 1 + n.size() + 4 < kSavePathMax ? 1 : 0;
}

const char* save_make_path(const char* name) {
    g_path[0] = 0;
    if (!save_name_ok(name)) return g_path;
    std::snprintf(g_path, sizeof g_path, "%s\\%s.sav", kSaveFolder, name);
    return g_path;
}

void save_fill_header() {
    g_header = SaveHeader{};
    g_header.field_path = pf::cp949_cut(mad_get_path(), kSaveFieldPathBytes - 1);
    const char* leader = fchar_get_controlled_name();
    if (!leader) msg_show(kSaveNoLeaderText);
    else g_header.leader_name = pf::cp949_cut(leader, kSaveLeaderBytes - 1);
    fchar_save_cursor_reset();
    SavedChar record;
    while (static_cast<int>(g_header.party.size()) < kSavedCharMax && fchar_save_next_party_record(record))
        g_header.party.push_back(record);
}

std::vector<std::uint8_t> save_header_bytes(const SaveHeader& header) {
    std::vector<std::uint8_t> out(kSaveHeaderBytes, 0);
    std::memcpy(out.data(), kSaveMagic, kSaveMagicBytes);
    put_text(out.data() + kOffFieldPath, kSaveFieldPathBytes, header.field_path);
    const std::size_t count = std::min<std::size_t>(header.party.size(), kSavedCharMax);
    media::store_i32(out.data() + kOffCount, static_cast<std::int32_t>(count));
    put_text(out.data() + kOffLeader, kSaveLeaderBytes, header.leader_name);
    for (std::size_t i = 0; i < count; ++i) {
        const auto record = fchar_saved_bytes(header.party[i]);
        std::memcpy(out.data() + kOffParty + i * kSavedCharBytes, record.data(), record.size());
    }
    return out;
}

int save_header_parse(std::span<const std::uint8_t> bytes, SaveHeader& out) {
    if (bytes.size() < kSaveHeaderBytes || std::memcmp(bytes.data(), kSaveMagic, kSaveMagicBytes) != 0) return 0;
    SaveHeader h;
    auto field = get_text(bytes.data() + kOffFieldPath, kSaveFieldPathBytes);
    auto leader = get_text(bytes.data() + kOffLeader, kSaveLeaderBytes);
    const std::int32_t count = media::load_i32(bytes.data() + kOffCount);
    if (!field || !leader || count < 0 || count > kSavedCharMax) return 0;
    h.field_path = *field;
    h.leader_name = *leader;
    for (std::int32_t i = 0; i < count; ++i) {
        const std::uint8_t* record = bytes.data() + kOffParty + static_cast<std::size_t>(i) * kSavedCharBytes;
        SavedChar c;
        if (!get_text(record, kSavedCharNameBytes) || !fchar_saved_parse(record, kSavedCharBytes, c)) return 0;
        if (c.instance < 0 || c.instance >= kFcharCount) return 0;
        h.party.push_back(std::move(c));
    }
    out = std::move(h);
    return 1;
}

std::vector<std::uint8_t> save_file_bytes() {
    save_fill_header();
    media::ByteWriter out;
    const auto header = save_header_bytes(g_header);
    out.bytes(header.data(), header.size());
    inv_save(out);
    if (ProgressRecord* progress = game_progress()) {
        progress_save(*progress, out);
    } else {
        const auto fresh = std::make_unique<ProgressRecord>();
        progress_save(*fresh, out);
    }
    out.i32(scr_area_get_counter());
    out.i32(party_gold_get());
    fobj_save_pending_lists(out);
    scr_save_object_event_flags(out);
    out.i32(game_options().panel_shown);
    return std::move(out.data());
}

int save_check_bytes(std::span<const std::uint8_t> bytes, SaveHeader& out) {
    SaveHeader h;
    if (!save_header_parse(bytes, h)) return 0;
    media::ByteReader in(bytes);
    in.skip(kSaveHeaderBytes);
    if (!inv_check(in)) return 0;
    const auto scratch = std::make_unique<ProgressRecord>();
    if (!progress_load(*scratch, in)) return 0;
    in.skip(4 + 4 + kPendingListBytes + kEventFlagBytes + 4);
    if (!in.ok() || in.remaining() != 0) return 0;
    out = std::move(h);
    return 1;
}

int save_write(const char* name) {
    if (!save_name_ok(name)) {
        msg_show(kSaveBadNameText);
        return 0;
    }
    // A load enters the saved field from its file: without one the save could never be
    // loaded, so it is refused now rather than at the load.
    if (!*mad_get_path()) {
        msg_show(kSaveNoFieldFileText);
        return 0;
    }
    const auto bytes = save_file_bytes();
    if (!pf::file_is_folder(kSaveFolder)) pf::file_create_folder(kSaveFolder);
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!pf::file_write_replace(save_make_path(name), text)) {
        msg_show(kSaveWriteFailedText);
        return 0;
    }
    return 1;
}

int save_check_magic(const char* name) {
    if (!save_name_ok(name)) return 0;
    pf::FileHandle f = pf::file_open(save_make_path(name), "rb");
    if (!f) return 0;
    char magic[kSaveMagicBytes];
    if (std::fread(magic, 1, sizeof magic, f.get()) != sizeof magic) return 0;
    return std::memcmp(magic, kSaveMagic, kSaveMagicBytes) == 0 ? 1 : 0;
}

int save_request_load(const char* name) {
    if (!save_check_magic(name)) return 0;
    g_pending = true;
    g_pending_path = save_make_path(name);
    return 1;
}

int save_load_pending() { return g_pending ? 1 : 0; }

void save_clear_pending() {
    g_pending = false;
    g_pending_path.clear();
}

const char* save_pending_path() { return g_pending_path.c_str(); }

int save_delete(const char* name) {
    if (!save_name_ok(name)) return 0;
    return pf::file_delete(save_make_path(name)) ? 1 : 0;
}

int save_apply_bytes(std::span<const std::uint8_t> bytes) {
    SaveHeader h;
    if (!save_check_bytes(bytes, h) || !references_exist(h)) return 0;
    const int cursor_was_on = mouse_cursor_is_on();
    if (cursor_was_on) mouse_cursor_off();
    show_loading();
    reset_world();
    media::ByteReader in(bytes);
    read_sections(in);
    g_header = std::move(h);
    restore_party(g_header);
    fchar_set_player_by_person_name(g_header.leader_name.c_str());
    std::int32_t x = 0, y = 0;
    fchar_get_pos(field_get_player(), x, y);
    field_change_in_game(g_header.field_path.c_str(), x, y);
    panel_set_viewport();
    panel_rebuild_party();
    msglog_place();
    scr_state().running = 0;
    scr_end();
    if (cursor_was_on) mouse_cursor_on();
    return 1;
}

void save_apply_pending_load() {
    if (!g_pending) return;
    const std::string path = g_pending_path;
    save_clear_pending();
    const auto bytes = read_file(path);
    if (!bytes || !save_apply_bytes(*bytes)) msg_show(kSaveReadFailedText);
}
