#include "runtime/mad.h"

#include <algorithm>
#include <bitset>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "media/le_bytes.h"
#include "media/msg.h"
#include "media/spr.h"
#include "platform/file.h"
#include "runtime/chartype.h"
#include "runtime/coord.h"
#include "runtime/clip.h"
#include "runtime/fchar.h"
#include "runtime/field.h"
#include "runtime/fobj.h"
#include "runtime/maded_grid.h"
#include "runtime/mapstate.h"
#include "runtime/npcev.h"
#include "runtime/objpanel.h"
#include "runtime/stairs.h"
#include "shell/app_state.h"
#include "shell/edu.h"

namespace {

using media::ByteReader;
using media::ByteWriter;

constexpr char kMagic[] = "16MAD1.1";
constexpr std::size_t kMagicSize = 8;
constexpr char kTagObjects[] = "MADOBJ";
constexpr char kTagApn1[] = "OBJ_APN1";
constexpr char kTagApn2[] = "OBJ_APN2";
constexpr char kTagApn3[] = "OBJ_APN3";
constexpr char kTagDoor[] = "DOORitem";
constexpr char kTagArea1[] = "AS_APP@1";
constexpr char kTagArea2[] = "AS_APP@2";
constexpr std::size_t kTagSize = 8;

// Longest texts the field's buffers hold (bytes, without terminator); kAnyText: only
// the bytes left in the file bound it.
constexpr std::size_t kPathText = kFieldPathSize - 1;
constexpr std::size_t kMusicText = kFieldMusicSize - 1;
constexpr std::size_t kAnyText = std::numeric_limits<std::size_t>::max();

constexpr std::size_t kStairBytes = 12 * 4;
constexpr std::size_t kTileRecordBytes = 1 + kTileBytes;
// Largest field file read (its texts' places are noted in 32 bits).
constexpr std::size_t kMostFieldBytes = std::numeric_limits<std::uint32_t>::max();

const char kNotFieldFile[] = "마당화일이 아닙니다";
const char kNoObjectTag[] = "화일형식(MADOBJ)이 틀립니다.";
const char kCannotWrite[] = "마당화일을 저장할수 없읍니다.";
const char kCharNoName[] = "Not found fchar Name";
const char kCharNoClip[] = "Anim FileNo is Empty";
const char kCharClipNameEmpty[] = "Anim FileNo Length error";
const char kCharNotRegistered[] = "등록된 캐릭터가 없읍니다";
const char kCharTableFull[] = "캐릭터를 더이상 등록할수 없읍니다.";

// ---- writing --------------------------------------------------------------------------

void put_lstr(ByteWriter& w, const std::string& text) {
    w.i32(static_cast<std::int32_t>(text.size()));
    w.text(text);
}

void put_tag(ByteWriter& w, const char* tag) { w.bytes(tag, std::strlen(tag)); }

void put_rect(ByteWriter& w, const FieldRect& r) {
    w.i32(r.left);
    w.i32(r.top);
    w.i32(r.right);
    w.i32(r.bottom);
}

void write_env(ByteWriter& w) {
    const FieldEnv& env = field_model.env;
    put_lstr(w, env.music);
    put_lstr(w, env.battle_background);
    w.i32(env.battle_interval_s);
    put_lstr(w, env.player_package);
}

// A move point's left shares its word with the inner flag and keeps 16 bits of it.
bool move_left_fits(const MovePoint& p) { return p.rect.left >= 0 && p.rect.left <= 0xFFFF; }

// False (nothing usable written) when a move point's left does not fit its 16 bits.
bool write_points(ByteWriter& w) {
    for (const MovePoint& p : field_model.moves)
        if (p.used && !move_left_fits(p)) return false;
    std::int32_t n = 0;
    for (const ArrivalPoint& p : field_model.arrivals) n += p.used ? 1 : 0;
    w.i32(n);
    for (const ArrivalPoint& p : field_model.arrivals) {
        if (!p.used) continue;
        put_rect(w, p.rect);
        put_lstr(w, p.name);
        put_lstr(w, p.keyword);
    }
    n = 0;
    for (const MovePoint& p : field_model.moves) n += p.used ? 1 : 0;
    w.i32(n);
    for (const MovePoint& p : field_model.moves) {
        if (!p.used) continue;
        w.u32((p.inner ? 0x10000u : 0u) | (static_cast<std::uint32_t>(p.rect.left) & 0xFFFFu));
        w.i32(p.rect.top);
        w.i32(p.rect.right);
        w.i32(p.rect.bottom);
        put_lstr(w, p.target_field);
        put_lstr(w, p.target_arrival);
    }
    return true;
}

// False when a tile's pixels cannot be read back from its surface.
bool write_tiles(ByteWriter& w) {
    w.i32(maded_count_used_tiles());
    std::uint8_t raw[kTileBytes];
    for (int i = 0; i < kTileSlots; ++i) {
        if (!tile_slots[i].used) {
            w.u8('0');
            continue;
        }
        if (!maded_tile_read_raw(i, raw)) return false;
        w.u8('1');
        w.bytes(raw, kTileBytes);
    }
    return true;
}

void write_cells(ByteWriter& w) {
    w.i32(maded_count_used_cells());
    for (int row = 0; row < kGridRows; ++row)
        for (int col = 0; col < kGridCols; ++col) {
            const FieldCell& cell = field_cells[row * kGridCols + col];
            if (!cell.used) continue;
            w.i32(row);
            w.i32(col);
            w.i32(cell.tile);
        }
}

void write_panel(ByteWriter& w) {
    for (const auto& page : objpanel_table)
        for (const ObjPanelSlot& s : page) {
            w.i32(s.used);
            if (!s.used) continue;
            char relative[kFieldPathSize] = {};
            put_lstr(w, edu_make_relative_path(s.path.c_str(), relative, sizeof relative) ? std::string(relative)
                                                                                            : s.path);
        }
}

void write_placements(ByteWriter& w) {
    put_tag(w, kTagObjects);
    w.i32(fobj_count());
    for (const FieldObject& o : fobj_table) {
        if (!o.used) continue;
        w.i32(o.x);
        w.i32(o.y);
        w.i32(o.panel_page);
        w.i32(o.panel_slot);
    }
    for (const FieldObject& o : fobj_table) {
        if (!o.used || !objpanel_object_movable(o.def)) continue;
        w.i32(o.start_x);
        w.i32(o.start_y);
        w.i32(o.step_x);
        w.i32(o.step_y);
    }
}

void write_links(ByteWriter& w) {
    const FieldLinks& l = field_model.links;
    put_lstr(w, l.up);
    put_lstr(w, l.down);
    put_lstr(w, l.left);
    put_lstr(w, l.right);
}

// The field's own character types (not the party's) and its instances that are neither
// party members nor replacements, each count in front. A character without a name or
// start clip ends the list with a message; the file stays readable with those before it.
void write_characters(ByteWriter& w) {
    const std::size_t types_at = w.size();
    w.i32(0);
    std::int32_t types = 0;
    for (int t = 0; t < CHARTYPE_MAX; ++t) {
        const CharType& type = chartype_table[t];
        if (!type.used || type.run_kind == kCharKindPlayer || !fchar_type_referenced(t)) continue;
        put_lstr(w, type.name_key);
        ++types;
    }
    w.patch_i32(types_at, types);

    const std::size_t chars_at = w.size();
    w.i32(0);
    std::int32_t chars = 0;
    for (const Fchar& c : fchar_table) {
        if (!c.used || c.party_member || c.replaced) continue;
        // A character that cannot be written is left out with its message; the ones
        // after it are still written.
        if (!c.name || !c.name[0]) {
            msg_beep();
            msg_show(kCharNoName);
            continue;
        }
        const char* clip = clip_get_name(c.start_clip);
        if (!clip) {
            msg_show(kCharNoClip);
            continue;
        }
        if (!clip[0]) {
            msg_show(kCharClipNameEmpty);
            continue;
        }
        put_lstr(w, c.name);
        w.i32(c.placed_x);
        w.i32(c.placed_y);
        put_lstr(w, clip);
        const std::int32_t points = std::clamp(c.path_count, 1, kFcharPathPoints);
        w.i32(points);
        for (std::int32_t i = 0; i < points; ++i) {
            w.i32(c.path[i].x);
            w.i32(c.path[i].y);
        }
        npcev_write(w, c.npc_event);
        ++chars;
    }
    w.patch_i32(chars_at, chars);
}

void write_map_movement(ByteWriter& w) {
    const MapMovement& m = field_model.map_movement;
    w.i32(m.enabled);
    if (m.enabled) put_rect(w, m.rect);
}

void write_object_events(ByteWriter& w) {
    for (const FieldObject& o : fobj_table) {
        if (!o.used) continue;
        w.u8(static_cast<std::uint8_t>(o.event_kind));
        put_lstr(w, o.action_keyword);
        put_tag(w, kTagApn1);
        put_lstr(w, o.keyword);
        w.i32(o.vanish_after_item);
        w.i32(o.play_hidden);
        put_tag(w, kTagApn2);
        put_lstr(w, o.cond_keyword);
        put_lstr(w, o.cond_talk);
        put_lstr(w, o.cond_item);
        put_tag(w, kTagApn3);
        put_lstr(w, o.item_script);
        if (o.event_kind == kFobjEventDoor && !o.item_file.empty()) {
            put_tag(w, kTagDoor);
            put_lstr(w, o.item_file);
        } else if (o.event_kind == kFobjEventItem) {
            put_lstr(w, o.item_file);
        }
    }
}

void write_areas(ByteWriter& w) {
    const std::size_t count_at = w.size();
    w.i32(0);
    std::int32_t n = 0;
    for (const ScriptArea& a : field_model.areas) {
        if (!a.used) continue;
        put_rect(w, a.rect);
        w.u8(a.sequence);
        put_lstr(w, a.script);
        put_tag(w, kTagArea1);
        w.i32(a.mode);
        put_tag(w, kTagArea2);
        put_lstr(w, a.keyword_condition);
        put_lstr(w, a.script_condition);
        ++n;
    }
    w.patch_i32(count_at, n);
}

// ---- reading --------------------------------------------------------------------------

// Each cell's slot as the first pass read it (0 for the cells the file does not list),
// so the second pass sets every cell once without reading the cell records again.
using CellSlots = std::array<std::uint16_t, kGridRows * kGridCols>;

// One text of an object event: where its bytes lie in the sections (size 0: empty). 32-bit
// offsets keep 2000 notes small; a larger file is not read (kMostFieldBytes).
struct TextSpan {
    std::uint32_t at;
    std::uint32_t size;
};

// One object event as the first pass found it; the second pass copies its texts from the
// file's bytes without reading the record again. No initial values: the first pass writes
// every field, and the 2000 notes are not cleared before.
struct StagedEvent {
    std::int8_t kind;
    bool apn1, apn2, apn3, item_file;
    std::int32_t vanish_after_item;
    std::int32_t play_hidden;
    TextSpan action_keyword, keyword, cond_keyword, cond_talk, cond_item, item_script, item_file_text;
};

// Room for the notes of every placement's event, left unfilled until the first pass
// writes them (only those it wrote are read).
struct StagedEvents {
    std::unique_ptr<StagedEvent[]> notes = std::make_unique_for_overwrite<StagedEvent[]>(kFobjCount);
    std::size_t size = 0;
};

// What the first pass found, so the second need not read it again: the tiles and the
// free slots, each cell's slot, the object events, and where each of those sections ends.
struct FirstPassFinds {
    std::unique_ptr<CellSlots> cells = std::make_unique<CellSlots>();
    std::vector<TileLoad> tiles;
    std::bitset<kTileSlots> free_slots;
    std::size_t tiles_end = 0;
    StagedEvents events;
    std::size_t events_end = 0;
};

// One pass over a field file. The first pass only checks (apply false); once the whole
// file passed, the second pass fills the tables from the same bytes.
// The panel's objects are loaded by the first pass into a table of its own (the
// placements' movement depends on them) and handed over to the panel by the second.
struct MadPass {
    ByteReader in;
    bool apply = false;      // the second pass: fill the tables, show messages
    ObjPanelTable* panel;    // where the first pass loads the panel's objects
    // Whether the placements of each panel entry whose object file is missing carry
    // movement values (bit k: the k-th such entry in panel order): the file does not
    // say, only the missing object would.
    std::uint32_t missing_moving = 0;
    bool panel_loaded = false;  // a later guess of the first pass: the objects are loaded
    // Filled by the first pass when given (a check alone keeps none); the second pass
    // always has them and applies them without reading those sections again.
    FirstPassFinds* found = nullptr;
};

// Panel entries without an object whose placements' movement is guessed; more are read
// as not moving.
constexpr int kGuessedEntries = 8;

// Holds the objects the first pass loaded until the panel takes them (or the file is
// refused and they are freed).
struct StagedPanel {
    ObjPanelTable table;
    StagedPanel() = default;
    StagedPanel(const StagedPanel&) = delete;
    StagedPanel& operator=(const StagedPanel&) = delete;
    ~StagedPanel() { objpanel_clear_table(table); }
};

// An lstr into out (empty for a length of 0 or less); false when the length runs past
// the file or above limit.
bool get_lstr(ByteReader& in, std::string& out, std::size_t limit) {
    if (!in.has(4)) return false;
    const std::int32_t n = in.i32();
    if (n <= 0) {
        out.clear();
        return true;
    }
    const auto size = static_cast<std::size_t>(n);
    if (size > limit || !in.has(size)) return false;
    out.assign(reinterpret_cast<const char*>(in.take(size)), size);
    return true;
}

// A count between 0 and limit; false for one outside or missing.
bool get_count(ByteReader& in, std::int32_t limit, std::int32_t& n) {
    if (!in.has(4)) return false;
    n = in.i32();
    return n >= 0 && n <= limit;
}

bool get_rect(ByteReader& in, FieldRect& r) {
    if (!in.has(16)) return false;
    r.left = in.i32();
    r.top = in.i32();
    r.right = in.i32();
    r.bottom = in.i32();
    return true;
}

// True, and the reader moved past it, when the next 8 bytes are the tag; otherwise the
// reader stays where it was.
bool tag_follows(ByteReader& in, const char* tag) {
    if (!in.has(kTagSize)) return false;
    if (std::memcmp(in.take(kTagSize), tag, kTagSize) == 0) return true;
    in.seek(in.position() - kTagSize);
    return false;
}

bool read_env(MadPass& p) {
    FieldEnv env;
    std::string background;
    if (!get_lstr(p.in, env.music, kMusicText) || !get_lstr(p.in, background, kPathText) || !p.in.has(4))
        return false;
    env.battle_interval_s = p.in.i32();
    if (!get_lstr(p.in, env.player_package, kPathText)) return false;
    if (!p.apply) return true;
    // An empty background in the file is the field's: none, not the one of the field before.
    env.battle_background = background;
    const std::int64_t ms = static_cast<std::int64_t>(env.battle_interval_s) * 1000;
    env.battle_interval_ms = static_cast<std::int32_t>(
        std::min<std::int64_t>(std::max<std::int64_t>(ms, std::numeric_limits<std::int32_t>::min()),
                               std::numeric_limits<std::int32_t>::max()));
    field_model.env = std::move(env);
    return true;
}

bool read_size(MadPass& p) {
    if (!p.in.has(8)) return false;
    const std::int32_t width = p.in.i32();
    const std::int32_t height = p.in.i32();
    if (width < kFieldMinWidth || width > kFieldMaxWidth || height < kFieldMinHeight || height > kFieldMaxHeight)
        return false;
    if (p.apply) fsize_set(width, height);
    return true;
}

// The arrival section into a table of 50 (entries 0..n-1); false when it does not fit.
bool read_arrival_section(ByteReader& in, std::array<ArrivalPoint, kFieldPoints>* out) {
    std::int32_t n = 0;
    if (!get_count(in, kFieldPoints, n)) return false;
    for (std::int32_t i = 0; i < n; ++i) {
        ArrivalPoint a;
        a.used = 1;
        if (!get_rect(in, a.rect) || !get_lstr(in, a.name, kPathText) || !get_lstr(in, a.keyword, kPathText))
            return false;
        if (out) (*out)[static_cast<std::size_t>(i)] = std::move(a);
    }
    return true;
}

bool read_points(MadPass& p) {
    std::int32_t n = 0;
    if (!read_arrival_section(p.in, p.apply ? &field_model.arrivals : nullptr)) return false;
    if (!get_count(p.in, kFieldPoints, n)) return false;
    for (std::int32_t i = 0; i < n; ++i) {
        MovePoint m;
        m.used = 1;
        if (!p.in.has(16)) return false;
        const std::int32_t left_word = p.in.i32();
        m.inner = left_word >> 16;
        m.rect.left = left_word & 0xFFFF;
        m.rect.top = p.in.i32();
        m.rect.right = p.in.i32();
        m.rect.bottom = p.in.i32();
        if (!get_lstr(p.in, m.target_field, kPathText) || !get_lstr(p.in, m.target_arrival, kPathText)) return false;
        if (p.apply) field_model.moves[i] = std::move(m);
    }
    return true;
}

bool read_pixels_shadow(MadPass& p) {
    if (!p.in.has(16)) return false;
    const std::int32_t width = p.in.i32();
    const std::int32_t height = p.in.i32();
    ShadowSetting shadow;
    shadow.direction = p.in.i32();
    shadow.size = p.in.i32();
    // A shadow the editor cannot make (direction -1..3, size 0..31) is read as the default.
    if (shadow.direction < -1 || shadow.direction > 3 || shadow.size < 0 || shadow.size > 31) shadow = ShadowSetting{};
    if (p.apply) {
        field_model.pixel_width = width;
        field_model.pixel_height = height;
        field_model.shadow = shadow;
    }
    return true;
}

// The first pass checks the count and that the records are there; the second lets the
// stairs table read them.
bool read_stairs(MadPass& p) {
    if (p.apply) return stairs_read_mad(p.in) == 1;
    std::int32_t n = 0;
    if (!get_count(p.in, kStairCount, n)) return false;
    return p.in.skip(static_cast<std::size_t>(n) * kStairBytes);
}

bool read_background(MadPass& p) {
    if (!p.in.has(2)) return false;
    const std::uint16_t colour = p.in.u16();
    if (p.apply) field_model.background = colour;
    return true;
}

// Stores the file's tiles into the slots' own surfaces, then releases the slots the file
// leaves empty (their surfaces become spares for the next load).
void apply_tiles(std::span<const TileLoad> tiles, const std::bitset<kTileSlots>& free_slots) {
    // A tile whose surface cannot be made stays free; its cells show the blank tile.
    maded_tiles_load_raw(tiles);
    for (int i = 1; i < kTileSlots; ++i)  // the blank tile stays
        if (free_slots.test(static_cast<std::size_t>(i))) maded_tile_release(i);
}

// The first pass checks the tile records and notes where each tile's pixels lie and
// which slots are free; the second stores them.
bool read_tiles(MadPass& p) {
    if (p.apply) {
        apply_tiles(p.found->tiles, p.found->free_slots);
        return p.in.seek(p.found->tiles_end);
    }
    if (!p.in.skip(4)) return false;  // the used count; the records say it again
    if (p.found) {
        p.found->tiles.clear();
        p.found->tiles.reserve(kTileSlots);
        p.found->free_slots.reset();
    }
    for (int i = 0; i < kTileSlots; ++i) {
        if (!p.in.has(1)) return false;
        if (p.in.u8() != '1') {
            if (p.found) p.found->free_slots.set(static_cast<std::size_t>(i));
            continue;
        }
        const std::uint8_t* pixels = p.in.take(kTileBytes);
        if (!pixels) return false;
        if (p.found) p.found->tiles.push_back(tile_load_of(i, pixels));
    }
    if (p.found) p.found->tiles_end = p.in.position();
    return true;
}

// The first pass checks the records (all there, each in the grid and the pool) and notes
// each cell's slot; the second sets the whole grid from those notes. Cells the file does
// not list show the blank tile, the cells outside the field size among them; a later
// record of a cell wins.
bool read_cells(MadPass& p) {
    std::int32_t n = 0;
    if (!get_count(p.in, kGridRows * kGridCols, n)) return false;
    constexpr std::size_t kCellRecordBytes = 12;
    const std::uint8_t* records = p.in.take(static_cast<std::size_t>(n) * kCellRecordBytes);
    if (!records) return false;
    if (p.apply) {
        maded_cells_set_all(*p.found->cells);
        return true;
    }
    for (std::int32_t i = 0; i < n; ++i, records += kCellRecordBytes) {
        const std::int32_t row = media::load_i32(records);
        const std::int32_t col = media::load_i32(records + 4);
        const std::int32_t slot = media::load_i32(records + 8);
        if (!maded_cell_in_grid(row, col) || slot < 0 || slot >= kTileSlots) return false;
        if (p.found) (*p.found->cells)[static_cast<std::size_t>(row * kGridCols + col)] = static_cast<std::uint16_t>(slot);
    }
    return true;
}

bool read_panel(MadPass& p) {
    for (int page = 0; page < kPanelPages; ++page)
        for (int slot = 0; slot < kPanelSlots; ++slot) {
            if (!p.in.has(4)) return false;
            if (p.in.i32() == 0) continue;
            std::string path;
            if (!get_lstr(p.in, path, kPathText)) return false;
            if (!p.apply && !p.panel_loaded) objpanel_load_into((*p.panel)[page][slot], path.c_str());
        }
    return true;
}

// The guess for the placements of a panel entry whose object is missing.
bool guessed_moving(const MadPass& p, int page, int slot) {
    const ObjPanelSlot& entry = (*p.panel)[page][slot];
    if (!entry.used || entry.def) return false;  // no guess for it
    int k = 0;
    for (int pg = 0; pg < kPanelPages; ++pg)
        for (int sl = 0; sl < kPanelSlots; ++sl) {
            const ObjPanelSlot& e = (*p.panel)[pg][sl];
            if (!e.used || e.def) continue;
            if (pg == page && sl == slot) return k < kGuessedEntries && ((p.missing_moving >> k) & 1u) != 0;
            ++k;
        }
    return false;
}

int missing_objects(const ObjPanelTable& panel) {
    int n = 0;
    for (const auto& page : panel)
        for (const ObjPanelSlot& e : page) n += e.used && !e.def ? 1 : 0;
    return n;
}

// Placements go to slots 0..n-1; their count comes back for the object events. The
// records are checked before the second pass writes any (into the table the clearing
// left blank).
bool read_placements(MadPass& p, std::int32_t& count) {
    count = 0;
    if (p.apply) fobj_reset_all();
    constexpr std::size_t kTagObjectsSize = sizeof kTagObjects - 1;
    if (!p.in.has(kTagObjectsSize)) return true;  // an older file ends before its placements
    if (std::memcmp(p.in.take(kTagObjectsSize), kTagObjects, kTagObjectsSize) != 0) {
        if (p.apply) msg_show(kNoObjectTag);
        return true;
    }
    constexpr std::size_t kPlacementBytes = 16;
    std::int32_t n = 0;
    if (!get_count(p.in, kFobjCount, n)) return false;
    const std::uint8_t* records = p.in.take(static_cast<std::size_t>(n) * kPlacementBytes);
    if (!records) return false;
    for (std::int32_t i = 0; i < n; ++i) {
        const std::uint8_t* r = records + static_cast<std::size_t>(i) * kPlacementBytes;
        const std::int32_t page = media::load_i32(r + 8), slot = media::load_i32(r + 12);
        if (page < 0 || page >= kPanelPages || slot < 0 || slot >= kPanelSlots) return false;
    }
    // The movement of each placement of a movable object follows; a value missing at the
    // end of the file reads as 0.
    for (std::int32_t i = 0; i < n; ++i) {
        const std::uint8_t* r = records + static_cast<std::size_t>(i) * kPlacementBytes;
        const std::int32_t page = media::load_i32(r + 8), slot = media::load_i32(r + 12);
        OscObject* def = (*p.panel)[page][slot].def.get();
        const bool moving = def ? objpanel_object_movable(def) != 0 : guessed_moving(p, page, slot);
        std::array<std::int32_t, 4> movement{};  // start x, y, step x, y
        if (moving)
            for (std::int32_t& v : movement) v = p.in.has(4) ? p.in.i32() : 0;
        if (!p.apply) continue;
        FieldObject& o = fobj_table[static_cast<std::size_t>(i)];
        o.used = 1;
        o.x = media::load_i32(r);
        o.y = media::load_i32(r + 4);
        o.panel_page = page;
        o.panel_slot = slot;
        o.def = def;
        o.slot = i;
        o.slot_again = 0;  // as a fresh record read from the file has it
        o.start_x = movement[0];
        o.start_y = movement[1];
        o.step_x = movement[2];
        o.step_y = movement[3];
    }
    count = n;
    return true;
}

bool read_links(MadPass& p) {
    std::string* links[] = {&field_model.links.up, &field_model.links.down, &field_model.links.left,
                            &field_model.links.right};
    for (std::string* link : links) {
        if (!p.in.has(4)) return true;  // a link missing at the end stays empty
        std::string text;
        if (!get_lstr(p.in, text, kPathText)) return false;
        if (p.apply) *link = std::move(text);
    }
    return true;
}

// One text of an NPC event block as the event table reads it: missing at the end of the
// file reads as empty; a negative length, one above limit or past the file does not fit.
bool check_npc_text(ByteReader& in, std::size_t limit) {
    if (!in.has(4)) return true;
    const std::int32_t n = in.i32();
    if (n < 0) return false;
    return static_cast<std::size_t>(n) <= limit && in.skip(static_cast<std::size_t>(n));
}

// One character record up to its event block: name, start position, clip name, path.
struct CharRecord {
    std::string name;
    std::int32_t x = 0, y = 0;
    std::string clip;
    std::int32_t points = 0;
    std::array<FcharPoint, kFcharPathPoints> path{};
};

bool get_char_record(ByteReader& in, CharRecord& r) {
    if (!get_lstr(in, r.name, kAnyText) || !in.has(8)) return false;
    r.x = coord_hold(in.i32());
    r.y = coord_hold(in.i32());
    if (!get_lstr(in, r.clip, kAnyText) || !get_count(in, kFcharPathPoints, r.points) ||
        !in.has(static_cast<std::size_t>(r.points) * 8))
        return false;
    for (std::int32_t i = 0; i < r.points; ++i) {
        const std::int32_t x = coord_hold(in.i32());
        r.path[i] = {x, coord_hold(in.i32())};
    }
    return true;
}

// The event block checked and passed (the first pass, and a character that is not placed).
bool skip_npc_block(ByteReader& in) {
    if (!in.has(4)) return false;
    const std::int32_t event = in.i32();
    if (event < 0) return true;
    return event < kNpcEventCount && check_npc_text(in, kNpcTextMax) && check_npc_text(in, kNpcItemFileMax) &&
           check_npc_text(in, kNpcTextMax);
}

// Places one read character of a registered type; its event block is read either way.
bool place_character(MadPass& p, const CharRecord& r) {
    const int type = chartype_find(r.name.c_str());
    if (type < 0) {
        msg_show(kCharNotRegistered);
        msg_show(r.name.c_str());
        return skip_npc_block(p.in);
    }
    chartype_selected = type;
    int instance = -1;
    fchar_place_from_mad(r.x, r.y, instance);
    if (instance < 0) return skip_npc_block(p.in);
    Fchar& c = fchar_table[instance];
    c.start_clip = clip_find_in_type(type, r.clip.c_str());
    fchar_set_clip(instance, c.start_clip);
    c.path_count = std::max(r.points, 1);
    c.path = r.path;
    if (r.points == 0) c.path[0] = {r.x, r.y};
    int event = -1;
    if (!npcev_read(p.in, &event)) return false;
    c.npc_event = event;
    if (!c.party_member && event >= 0) c.talk_file = npcev_get_talk_file(event);
    return true;
}

// NPCs of a field visited before in this play show their revisit action.
void play_revisit_actions() {
    if (!mapstate_is_visited()) return;
    for (int i = 0; i < kFcharCount; ++i) {
        const Fchar& c = fchar_table[i];
        if (!c.used || c.party_member) continue;
        const char* keyword = npcev_get_revisit_keyword(c.npc_event);
        const int clip = keyword ? chartype_find_keyword_clip(c.type, keyword) : -1;
        if (clip >= 0) fchar_set_clip(i, clip);
    }
}

bool read_characters(MadPass& p) {
    if (p.apply) npcev_clear_all();
    if (!p.in.has(4)) return true;  // an older file ends before its characters
    std::int32_t t = 0;
    if (!get_count(p.in, CHARTYPE_MAX, t)) return false;
    if (p.apply) npcev_init();
    bool registering = true;
    for (std::int32_t i = 0; i < t; ++i) {
        std::string name;
        if (!get_lstr(p.in, name, CHAR_NAME_KEY_MAX)) return false;
        if (!p.apply || !registering) continue;
        if (chartype_find(name.c_str()) < 0 && chartype_find_free() < 0) {
            msg_show(kCharTableFull);  // the remaining types are not registered
            registering = false;
            continue;
        }
        chartype_register(name.c_str(), name.c_str());
    }
    std::int32_t m = 0;
    if (!get_count(p.in, kFcharCount, m)) return false;
    const int selected = chartype_selected;
    for (std::int32_t i = 0; i < m; ++i) {
        CharRecord r;
        if (!get_char_record(p.in, r)) return false;
        if (!(p.apply ? place_character(p, r) : skip_npc_block(p.in))) return false;
    }
    if (!p.apply) return true;
    chartype_selected = selected;
    play_revisit_actions();
    if (field_model.game_running) clip_load_sounds();
    return true;
}

bool read_map_movement(MadPass& p) {
    if (!p.in.has(4)) return true;
    MapMovement m;
    m.enabled = p.in.i32();
    if (m.enabled && !get_rect(p.in, m.rect)) return false;
    if (p.apply) field_model.map_movement = m;
    return true;
}

// A cursor over the object events: 2000 records of seven texts each are checked with
// plain pointers, the reader set past them at the end.
struct EventCursor {
    const std::uint8_t* base;  // the reader's first byte: text places are noted from it
    const std::uint8_t* at;
    const std::uint8_t* end;
    std::size_t left() const { return static_cast<std::size_t>(end - at); }
};

// An lstr found in place, with the checks of get_lstr.
bool find_lstr(EventCursor& c, TextSpan& out, std::size_t limit) {
    out = {};
    if (c.left() < 4) return false;
    const std::int32_t n = media::load_i32(c.at);
    c.at += 4;
    if (n <= 0) return true;
    const auto size = static_cast<std::size_t>(n);
    if (size > limit || size > c.left()) return false;
    out = {static_cast<std::uint32_t>(c.at - c.base), static_cast<std::uint32_t>(size)};
    c.at += size;
    return true;
}

// True, and the cursor moved past it, when the next 8 bytes are the tag.
bool tag_follows(EventCursor& c, const char (&tag)[kTagSize + 1]) {
    if (c.left() < kTagSize || std::memcmp(c.at, tag, kTagSize) != 0) return false;
    c.at += kTagSize;
    return true;
}

// Every field of e is written, those of a missing tag as blank.
bool find_object_event(EventCursor& c, StagedEvent& e) {
    if (c.left() < 1) return false;
    e.kind = static_cast<std::int8_t>(*c.at++);
    if (!find_lstr(c, e.action_keyword, kAnyText)) return false;
    e.apn1 = tag_follows(c, kTagApn1);
    e.keyword = {};
    e.vanish_after_item = e.play_hidden = 0;
    if (e.apn1) {
        if (!find_lstr(c, e.keyword, kAnyText) || c.left() < 8) return false;
        e.vanish_after_item = media::load_i32(c.at);
        e.play_hidden = media::load_i32(c.at + 4);
        c.at += 8;
    }
    e.apn2 = tag_follows(c, kTagApn2);
    e.cond_keyword = e.cond_talk = e.cond_item = {};
    if (e.apn2 && (!find_lstr(c, e.cond_keyword, kAnyText) || !find_lstr(c, e.cond_talk, kAnyText) ||
                   !find_lstr(c, e.cond_item, kAnyText)))
        return false;
    e.apn3 = tag_follows(c, kTagApn3);
    e.item_script = {};
    if (e.apn3 && !find_lstr(c, e.item_script, kAnyText)) return false;
    e.item_file = false;
    e.item_file_text = {};
    if (e.kind == kFobjEventDoor) e.item_file = tag_follows(c, kTagDoor);
    else if (e.kind == kFobjEventItem) e.item_file = true;
    return !e.item_file || find_lstr(c, e.item_file_text, kPathText);
}

bool find_object_event(ByteReader& in, StagedEvent& e) {
    const std::span<const std::uint8_t> bytes = in.bytes();
    EventCursor c{bytes.data(), bytes.data() + in.position(), bytes.data() + bytes.size()};
    return find_object_event(c, e) && in.seek(static_cast<std::size_t>(c.at - c.base));
}

// Fields a tag the file left out would carry keep what the record held.
void apply_object_event(std::span<const std::uint8_t> bytes, const StagedEvent& e, FieldObject& o) {
    // Cleared, then appended into the storage the text keeps: the shortest way 2000
    // records' texts are copied in (most are empty).
    const auto put = [bytes](std::string& out, TextSpan t) {
        out.clear();
        if (t.size != 0) out.append(reinterpret_cast<const char*>(bytes.data()) + t.at, t.size);
    };
    o.event_kind = e.kind;
    put(o.action_keyword, e.action_keyword);
    if (e.apn1) {
        put(o.keyword, e.keyword);
        o.vanish_after_item = e.vanish_after_item;
        o.play_hidden = e.play_hidden;
    }
    if (e.apn2) {
        put(o.cond_keyword, e.cond_keyword);
        put(o.cond_talk, e.cond_talk);
        put(o.cond_item, e.cond_item);
    }
    if (e.apn3) put(o.item_script, e.item_script);
    if (e.item_file) put(o.item_file, e.item_file_text);
}

// The first pass finds the events (noting them when it keeps its finds); the second copies
// the noted ones into the table and goes on after them.
bool read_object_events(MadPass& p, std::int32_t count) {
    if (p.apply) {
        for (std::size_t i = 0; i < p.found->events.size; ++i)
            apply_object_event(p.in.bytes(), p.found->events.notes[i], fobj_table[i]);
        return p.in.seek(p.found->events_end);
    }
    if (p.found) p.found->events.size = 0;
    StagedEvent scratch{};
    for (std::int32_t i = 0; i < count; ++i) {
        if (!p.in.has(5)) break;  // the section ends where the file does
        StagedEvent& e = p.found ? p.found->events.notes[p.found->events.size++] : scratch;
        if (!find_object_event(p.in, e)) return false;
    }
    if (p.found) p.found->events_end = p.in.position();
    return true;
}

bool read_areas(MadPass& p) {
    std::int32_t k = 0;
    if (!p.in.has(4)) return true;
    if (!get_count(p.in, kFieldAreas, k)) return false;
    for (std::int32_t i = 0; i < k; ++i) {
        ScriptArea a;
        a.used = 1;
        if (!get_rect(p.in, a.rect) || !p.in.has(1)) return false;
        a.sequence = p.in.u8();
        if (!get_lstr(p.in, a.script, kPathText)) return false;
        if (tag_follows(p.in, kTagArea1)) {
            if (!p.in.has(4)) return false;
            a.mode = p.in.i32();
        }
        if (tag_follows(p.in, kTagArea2) &&
            (!get_lstr(p.in, a.keyword_condition, kAnyText) || !get_lstr(p.in, a.script_condition, kAnyText)))
            return false;
        if (p.apply) field_model.areas[i] = std::move(a);
    }
    return true;
}

// Every section after the magic, in file order; false at the first that does not fit.
bool read_sections(MadPass& p) {
    std::int32_t placements = 0;
    return read_env(p) && read_size(p) && read_points(p) && read_pixels_shadow(p) && read_stairs(p) &&
           read_background(p) && read_tiles(p) && read_cells(p) && read_panel(p) &&
           read_placements(p, placements) && read_links(p) && read_characters(p) && read_map_movement(p) &&
           read_object_events(p, placements) && read_areas(p);
}

bool has_magic(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= kMagicSize && std::memcmp(bytes.data(), kMagic, kMagicSize) == 0;
}

// A file the reader can take: the magic, and no more bytes than its 32-bit notes reach.
bool readable_field(std::span<const std::uint8_t> bytes) {
    return has_magic(bytes) && bytes.size() <= kMostFieldBytes;
}

std::span<const std::uint8_t> sections_of(std::span<const std::uint8_t> bytes) { return bytes.subspan(kMagicSize); }

std::span<const std::uint8_t> bytes_of(const std::string& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

// Empties every table the field file fills, keeping the path and the name.
void clear_field_tables() {
    field_model_clear();
    // The grid is left as it is: the file's tiles go into the slots' own surfaces and every
    // cell is set once when the cell records are read.
    objpanel_clear();
    // The placements are reset when their section is read (read_placements), after the
    // tiles' copy has gone through the caches.
    // In the editor the old field's characters go; during a play the field change has
    // already let go of the old field's own characters and keeps the party.
    if (!field_model.game_running) {
        fchar_release_all();
        field_model.player = kNoPlayer;
    }
}

void call(void (*hook)()) {
    if (hook) hook();
}

}  // namespace

namespace {

// The first pass over a whole file, the objects loaded into staged. When it fails and
// some panel entries have no object, the movement of their placements is guessed until
// a guess reads the whole file; the guess that did comes back for the second pass.
// found (may be null) gets what the second pass needs of it.
bool check_sections(std::span<const std::uint8_t> file, StagedPanel& staged, std::uint32_t& guess,
                    FirstPassFinds* found) {
    guess = 0;
    MadPass first{ByteReader(sections_of(file)), false, &staged.table, 0, false, found};
    if (read_sections(first)) return true;
    const int missing = std::min(missing_objects(staged.table), kGuessedEntries);
    for (std::uint32_t g = 1; missing > 0 && g < (1u << missing); ++g) {
        MadPass again{ByteReader(sections_of(file)), false, &staged.table, g, true, found};
        if (read_sections(again)) {
            guess = g;
            return true;
        }
    }
    return false;
}

}  // namespace

int mad_field_bytes(std::string& out, bool let_unused_tiles_go) {
    if (let_unused_tiles_go) maded_discard_unused_tiles();
    ByteWriter w;
    w.bytes(kMagic, kMagicSize);
    write_env(w);
    std::int32_t width = 0, height = 0;
    fsize_get(width, height);
    w.i32(width);
    w.i32(height);
    const bool points_ok = write_points(w);
    w.i32(field_model.pixel_width);
    w.i32(field_model.pixel_height);
    w.i32(field_model.shadow.direction);
    w.i32(field_model.shadow.size);
    stairs_write_mad(w);
    w.u16(field_model.background);
    const bool tiles_ok = points_ok && write_tiles(w);
    if (tiles_ok) {
        write_cells(w);
        write_panel(w);
        write_placements(w);
        write_links(w);
        write_characters(w);
        write_map_movement(w);
        write_object_events(w);
        write_areas(w);
    }
    if (!tiles_ok) return 0;
    const auto& bytes = w.data();
    out.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return 1;
}

int mad_write(const char* path) {
    std::string bytes;
    if (!path || !mad_field_bytes(bytes) || !pf::file_write_replace(path, bytes)) {
        msg_show(kCannotWrite);
        return 0;
    }
    return 1;
}

int mad_check(const char* path) {
    std::optional<pf::FileBytes> bytes = path ? pf::file_read_bytes(path) : std::nullopt;
    if (!bytes) return 0;
    StagedPanel staged;
    std::uint32_t guess = 0;
    if (!readable_field(bytes->span()) || !check_sections(bytes->span(), staged, guess, nullptr)) {
        msg_show(kNotFieldFile);
        return 0;
    }
    return 1;
}

namespace {

int load_field(const char* path, std::span<const std::uint8_t> file) {
    if (!readable_field(file)) {
        msg_show(kNotFieldFile);
        return 0;
    }
    StagedPanel staged;
    std::uint32_t guess = 0;
    FirstPassFinds found;
    if (!check_sections(file, staged, guess, &found)) {
        msg_show(kNotFieldFile);
        return 0;
    }

    spr_stop_everything();
    if (field_hooks().battle_list_load) field_hooks().battle_list_load(path);
    field_set_path(path);
    clear_field_tables();
    objpanel_replace(staged.table);
    MadPass fill{ByteReader(sections_of(file)), true, &objpanel_table, guess, true, &found};
    read_sections(fill);
    fobj_apply_pending_all();

    call(field_hooks().undo_reset);
    if (!field_model.game_running) field_draw_minimap();
    call(field_hooks().minimap_redraw);
    call(field_hooks().repaint);
    return 1;
}

}  // namespace

int mad_load(const char* path) {
    std::optional<pf::FileBytes> bytes = path ? pf::file_read_bytes(path) : std::nullopt;
    if (!bytes) {
        field_model.path.clear();
        return 0;
    }
    return load_field(path, bytes->span());
}

int mad_load_bytes(const char* path, const std::string& file) { return load_field(path, bytes_of(file)); }

int mad_read_arrivals(const char* path, std::array<ArrivalPoint, kFieldPoints>& out) {
    out = {};
    std::optional<pf::FileBytes> bytes = path && *path ? pf::file_read_bytes(path) : std::nullopt;
    if (!bytes || !has_magic(bytes->span())) return 0;
    MadPass p{ByteReader(sections_of(bytes->span())), false, nullptr};
    std::array<ArrivalPoint, kFieldPoints> read{};
    if (!read_env(p) || !p.in.skip(8) || !read_arrival_section(p.in, &read)) return 0;
    out = std::move(read);
    return 1;
}

int mad_read_size(const char* path, std::int32_t& height, std::int32_t& width) {
    std::optional<pf::FileBytes> bytes = path ? pf::file_read_bytes(path) : std::nullopt;
    if (!bytes || !has_magic(bytes->span())) return 0;
    ByteReader in(sections_of(bytes->span()));
    std::string text;
    if (!get_lstr(in, text, kMusicText) || !get_lstr(in, text, kPathText) || !in.skip(4) ||
        !get_lstr(in, text, kPathText) || !in.has(8))
        return 0;
    width = in.i32();
    height = in.i32();
    return 1;
}
