#include "runtime/osc.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>

#include "media/dd.h"
#include "media/le_bytes.h"
#include "media/msg.h"
#include "media/snd.h"
#include "media/surf.h"
#include "platform/file.h"

OscTileTable osc_tile_table;

namespace {

// Smallest bytes of a cell in a file (no WAV path).
constexpr std::size_t kMinCellBytes = 11;
constexpr int kCell = 16;
constexpr int kMaxFolder = 299;
constexpr const char* kAttribFile = "objattrib.dat";

bool read_header(media::ByteReader& in, OscHeader& h) {
    h.kind = in.u8();
    h.anim_mode = in.u8();
    in.skip(2);
    h.frame_count = in.i32();
    h.ms_per_frame = in.i32();
    h.width = in.i32();
    h.height = in.i32();
    h.tile_width = in.i32();
    h.tile_height = in.i32();
    h.tile_count = in.i32();
    return in.ok();
}

OscError check_header(const OscHeader& h) {
    if (h.kind != kOscAnimation && h.kind != kOscSingle) return OscError::bad_kind;
    if (h.tile_width != kCell || h.tile_height != kCell) return OscError::bad_header;
    if (h.kind == kOscSingle ? h.frame_count != 1 : (h.frame_count < 1 || h.frame_count > OBJ_MAX_FRAMES))
        return OscError::bad_frame_count;
    if (h.tile_count < 0 || h.tile_count >= OSC_MAX_TILES) return OscError::bad_tile_count;
    return OscError::none;
}

OscError read_cell(media::ByteReader& in, int tile_count, OscFileCell& c) {
    c.play_mode = in.u8();
    const std::int32_t n = in.i32();
    if (!in.ok()) return OscError::truncated;
    if (n > OSC_MAX_WAV) return OscError::bad_wav;
    if (n > 0) {
        const std::uint8_t* p = in.take(static_cast<std::size_t>(n));
        if (!p) return OscError::truncated;
        c.wav.assign(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n));
        // A path stops at its first NUL, as the C strings that held it did.
        c.wav.resize(std::strlen(c.wav.c_str()));
    }
    c.key_colour = in.u8();
    c.event = in.u8();
    c.tile = in.i32();
    if (!in.ok()) return OscError::truncated;
    if (c.tile < 0 || c.tile >= tile_count) return OscError::bad_tile_index;
    return OscError::none;
}

OscError read_frame(media::ByteReader& in, bool with_offset, int tile_count, OscFileFrame& f) {
    if (with_offset) f.y_offset = in.i32();
    f.rows = in.i32();
    f.cols = in.i32();
    if (!in.ok()) return OscError::truncated;
    if (f.rows < 1 || f.rows > OBJ_MAX_ROWS || f.cols < 1) return OscError::bad_size;
    // Every cell takes at least kMinCellBytes: a column count the file cannot fill is
    // refused before anything is held for it.
    const std::size_t cells = static_cast<std::size_t>(f.rows) * static_cast<std::size_t>(f.cols);
    if (in.remaining() / kMinCellBytes < cells) return OscError::truncated;
    f.levels.resize(static_cast<std::size_t>(f.rows));
    for (std::int32_t& v : f.levels) v = in.i32();
    f.effect = in.i32();
    if (!in.ok()) return OscError::truncated;
    f.cells.resize(cells);
    for (OscFileCell& c : f.cells) {
        const OscError e = read_cell(in, tile_count, c);
        if (e != OscError::none) return e;
    }
    return OscError::none;
}

OscError parse_file(std::span<const std::uint8_t> bytes, OscFile& file) {
    media::ByteReader in(bytes);
    if (!read_header(in, file.header)) return OscError::truncated;
    const OscHeader& h = file.header;
    if (const OscError e = check_header(h); e != OscError::none) return e;
    if (!in.has(static_cast<std::size_t>(h.tile_count) * OSC_TILE_PIXELS * 2)) return OscError::truncated;
    file.tiles.resize(static_cast<std::size_t>(h.tile_count));
    for (OscTile& t : file.tiles)
        for (std::uint16_t& p : t) p = in.u16();
    const bool animation = h.kind == kOscAnimation;
    file.frames.resize(static_cast<std::size_t>(h.frame_count));
    for (OscFileFrame& f : file.frames) {
        const OscError e = read_frame(in, animation, h.tile_count, f);
        if (e != OscError::none) return e;
    }
    // The header's size is frame 0's: a picture made from it must hold frame 0's cells.
    const OscFileFrame& first = file.frames.front();
    if (h.width != first.cols * kCell || h.height != first.rows * kCell) return OscError::bad_header;
    if (animation && in.has(4)) {
        if (in.i32() == OSC_MOVE_MARK) {
            file.has_move = true;
            file.start_x = in.i32();
            file.start_y = in.i32();
            file.step_x = in.i32();
            file.step_y = in.i32();
            if (!in.ok()) return OscError::truncated;
        }
    }
    file.shadow = in.has(4) ? in.i32() : 0;
    return OscError::none;
}

void put_cell(media::ByteWriter& out, const OscFileCell& c) {
    out.u8(c.play_mode);
    out.i32(static_cast<std::int32_t>(c.wav.size()));
    out.text(c.wav);
    out.u8(c.key_colour);
    out.u8(c.event);
    out.i32(c.tile);
}

bool write_bytes(const char* path, const std::vector<std::uint8_t>& bytes) {
    return pf::file_write_replace(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// A frame of the editor as it goes into a file: its cells with the tile indexes the build
// gave them. False when the frame breaks the file's limits.
bool file_frame_of(const ObjFrame& src, bool with_offset, std::int32_t header_height, OscFileFrame& f) {
    if (src.rows < 1 || src.rows > OBJ_MAX_ROWS || src.cols < 1) return false;
    if (src.cells.size() != static_cast<std::size_t>(src.rows) * static_cast<std::size_t>(src.cols)) return false;
    f.y_offset = with_offset ? header_height - src.rows * kCell : 0;
    f.rows = src.rows;
    f.cols = src.cols;
    f.levels.assign(src.levels.begin(), src.levels.begin() + src.rows);
    f.effect = src.effect;
    f.cells.clear();
    for (const ObjAttrCell& c : src.cells) {
        OscFileCell o;
        o.play_mode = c.play_mode;
        o.wav = c.wav.data();
        o.key_colour = c.key_colour;
        o.event = c.event;
        o.tile = c.tile_index;
        f.cells.push_back(std::move(o));
    }
    return true;
}

// The table's tiles for a file; false (beep and message) at an empty entry.
bool table_tiles(OscFile& file) {
    for (int i = 0; i < osc_tile_table.count; ++i) {
        const OscTileEntry& e = osc_tile_table.entry[static_cast<std::size_t>(i)];
        if (!e.used) {
            msg_beep();
            msg_show("osc_fsave() of error");
            return false;
        }
        file.tiles.push_back(e.pixels);
    }
    return true;
}

// Stores the tiles of one frame into the table; false when it reached its limit.
bool add_frame_tiles(ObjFrame& f) {
    OscTile tile;
    for (int i = 0; i < f.rows; ++i)
        for (int j = 0; j < f.cols; ++j) {
            if (!osc_cut_tile(f.picture.get(), f.rows, f.cols, i, j, tile)) {
                msg_beep();
                msg_show("GetObj_gase_image()");
            }
            ObjAttrCell& cell = f.cells[static_cast<std::size_t>(i * f.cols + j)];
            int found = -1;
            for (int k = 0; k < osc_tile_table.count && found < 0; ++k) {
                const OscTileEntry& e = osc_tile_table.entry[static_cast<std::size_t>(k)];
                if (e.used && std::memcmp(e.pixels.data(), tile.data(), sizeof tile) == 0) found = k;
            }
            if (found >= 0) {
                cell.tile_index = found;
                continue;
            }
            OscTileEntry& e = osc_tile_table.entry[static_cast<std::size_t>(osc_tile_table.count)];
            e.used = 1;
            e.pixels = tile;
            cell.tile_index = osc_tile_table.count++;
            if (osc_tile_table.count >= OSC_MAX_TILES) return false;
        }
    return true;
}

bool frame_ready(const ObjFrame& f) {
    return f.used && f.rows >= 1 && f.rows <= OBJ_MAX_ROWS && f.cols >= 1 &&
           f.cells.size() == static_cast<std::size_t>(f.rows) * static_cast<std::size_t>(f.cols);
}

// Fills frames' run-time cells from the file frame, tiles from the object.
void runtime_frame(const OscFileFrame& src, OscObject& obj, OscFrame& f) {
    f.y_offset = src.y_offset;
    f.rows = src.rows;
    f.cols = src.cols;
    f.effect = src.effect;
    f.levels = src.levels;
    f.cells.resize(src.cells.size());
    for (std::size_t k = 0; k < src.cells.size(); ++k) {
        const OscFileCell& c = src.cells[k];
        OscCell& o = f.cells[k];
        o.play_mode = c.play_mode;
        o.wav = c.wav;
        o.sound_slot = c.wav.empty() ? -1 : snd_register(c.wav.c_str());
        o.key_colour = c.key_colour;
        o.event = c.event;
        o.tile = obj.tiles[static_cast<std::size_t>(c.tile)].get();
        o.centre_colour = dd_get_center_pixel(o.tile);
    }
}

pf::SurfaceRef tile_surface(pf::DdDisplay* dd, const OscTile& t) {
    pf::SurfaceRef s = dd_create_offscreen(dd, kCell, kCell);
    if (!s) return nullptr;
    SurfLock lock(s.get());
    if (!lock.ok()) return nullptr;
    for (int y = 0; y < kCell; ++y) std::memcpy(lock.view().row(y), t.data() + y * kCell, kCell * 2);
    return s;
}

// A cols * 16 x rows * 16 surface with the frame's cells drawn in it; null on failure.
pf::SurfaceRef frame_picture(pf::DdDisplay* dd, const OscFile& file, const OscFileFrame& f) {
    pf::SurfaceRef s = dd_create_offscreen(dd, f.cols * kCell, f.rows * kCell);
    if (!s) return nullptr;
    SurfLock lock(s.get());
    if (!lock.ok()) return nullptr;
    osc_draw_cells(file, f, lock.view().bits, lock.view().stride());
    return s;
}

std::vector<ObjAttrCell> editor_cells(const OscFileFrame& f) {
    std::vector<ObjAttrCell> cells = objattr_new_grid(f.rows, f.cols);
    for (std::size_t k = 0; k < cells.size() && k < f.cells.size(); ++k) {
        const OscFileCell& c = f.cells[k];
        ObjAttrCell& o = cells[k];
        o.play_mode = c.play_mode;
        o.wav.fill(0);
        std::memcpy(o.wav.data(), c.wav.data(), std::min<std::size_t>(c.wav.size(), OSC_MAX_WAV));
        o.key_colour = c.key_colour;
        o.event = c.event;
        o.tile_index = c.tile;
    }
    return cells;
}

void install_editor_frame(pf::DdDisplay* dd, const OscFile& file, const OscFileFrame& f, ObjFrame& frame, int index,
                          OscInstallFrameFn install) {
    objframe_default_levels(frame);
    for (int r = 0; r < f.rows; ++r) frame.levels[static_cast<std::size_t>(r)] = f.levels[static_cast<std::size_t>(r)];
    frame.effect = f.effect;
    pf::SurfaceRef picture = frame_picture(dd, file, f);
    if (install && picture) install(index, editor_cells(f), std::move(picture), f.cols * kCell, f.rows * kCell);
}

}  // namespace

OscError osc_parse(std::span<const std::uint8_t> bytes, OscFile& file) {
    file = OscFile{};
    const OscError e = parse_file(bytes, file);
    if (e != OscError::none) file = OscFile{};
    return e;
}

OscError osc_read(const char* path, OscFile& file) {
    file = OscFile{};
    if (!path) return OscError::missing;
    const std::optional<std::string> bytes = pf::file_read_all(path);
    if (!bytes) return OscError::missing;
    return osc_parse(std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()), file);
}

std::vector<std::uint8_t> osc_encode(const OscFile& file) {
    media::ByteWriter out;
    const OscHeader& h = file.header;
    out.u8(h.kind);
    out.u8(h.anim_mode);
    out.u8(0);
    out.u8(0);
    for (std::int32_t v : {h.frame_count, h.ms_per_frame, h.width, h.height, h.tile_width, h.tile_height, h.tile_count})
        out.i32(v);
    for (const OscTile& t : file.tiles)
        for (std::uint16_t p : t) out.u16(p);
    const bool animation = h.kind == kOscAnimation;
    for (const OscFileFrame& f : file.frames) {
        if (animation) out.i32(f.y_offset);
        out.i32(f.rows);
        out.i32(f.cols);
        for (std::int32_t v : f.levels) out.i32(v);
        out.i32(f.effect);
        for (const OscFileCell& c : f.cells) put_cell(out, c);
    }
    if (animation)
        for (std::int32_t v : {OSC_MOVE_MARK, file.start_x, file.start_y, file.step_x, file.step_y}) out.i32(v);
    out.i32(file.shadow);
    return std::move(out.data());
}

int osc_read_kind(const char* path) {
    if (!path) return -1;
    const std::optional<std::string> bytes = pf::file_read_all(path);
    if (!bytes || bytes->empty()) return -1;
    const auto kind = static_cast<std::uint8_t>((*bytes)[0]);
    return kind == kOscAnimation || kind == kOscSingle ? kind : -1;
}

void osc_draw_cells(const OscFile& file, const OscFileFrame& f, std::uint16_t* bits, int pitch_px) {
    if (!bits) return;
    for (int i = 0; i < f.rows; ++i)
        for (int j = 0; j < f.cols; ++j) {
            const std::size_t k = static_cast<std::size_t>(i * f.cols + j);
            if (k >= f.cells.size()) return;
            const int tile = f.cells[k].tile;
            if (tile < 0 || static_cast<std::size_t>(tile) >= file.tiles.size()) continue;
            const OscTile& t = file.tiles[static_cast<std::size_t>(tile)];
            const int top = (f.rows - 1 - i) * kCell;
            for (int y = 0; y < kCell; ++y)
                std::memcpy(bits + static_cast<std::ptrdiff_t>(top + y) * pitch_px + j * kCell, t.data() + y * kCell,
                            kCell * 2);
        }
}

// ---- run-time objects ------------------------------------------------------------------

OscObject* osc_load(pf::DdDisplay* dd, const char* path) {
    if (!dd) return nullptr;
    OscFile file;
    if (osc_read(path, file) != OscError::none) return nullptr;
    OscObjectRef obj(std::make_unique<OscObject>().release());
    obj->header = file.header;
    for (const OscTile& t : file.tiles) {
        pf::SurfaceRef s = tile_surface(dd, t);
        if (!s) return nullptr;
        obj->tiles.push_back(std::move(s));
    }
    obj->frames.resize(file.frames.size());
    for (std::size_t n = 0; n < file.frames.size(); ++n) runtime_frame(file.frames[n], *obj, obj->frames[n]);
    if (file.header.kind == kOscSingle) obj->frames.front().y_offset = 0;
    if (file.has_move) {
        obj->start_x = file.start_x;
        obj->start_y = file.start_y;
        obj->step_x = file.step_x;
        obj->step_y = file.step_y;
        obj->moving = file.step_x != 0 || file.step_y != 0 ? 1 : 0;
    }
    obj->shadow = file.shadow;
    osc_build_rows(*obj);
    return obj.release();
}

void osc_build_rows(OscObject& object) {
    for (OscFrame& f : object.frames) {
        f.row_pixels.clear();
        if (f.rows <= 0 || f.cols <= 0 || static_cast<std::size_t>(f.rows) * f.cols > f.cells.size()) continue;
        const std::size_t row_width = static_cast<std::size_t>(f.cols) * kCell;
        std::vector<std::uint16_t> pixels(row_width * kCell * static_cast<std::size_t>(f.rows), 0);
        bool whole = true;
        for (int r = 0; whole && r < f.rows; ++r)
            for (int c = 0; whole && c < f.cols; ++c) {
                pf::DdSurface* tile = f.cells[static_cast<std::size_t>(r * f.cols + c)].tile;
                if (!tile) continue;
                Pixels16 v;
                if (!dd_surface_view(tile, v) || v.width < kCell || v.height < kCell) {
                    whole = false;
                    break;
                }
                // Top row first, as on the screen: two rows one above the other are one
                // picture (the field drawing shades a pair of rows in one piece).
                std::uint16_t* to = pixels.data() + static_cast<std::size_t>(f.rows - 1 - r) * row_width * kCell + c * kCell;
                for (int y = 0; y < kCell; ++y) std::memcpy(to + y * row_width, v.row(y), kCell * 2);
            }
        if (whole) f.row_pixels = std::move(pixels);
    }
}

void osc_load_sounds(OscObject* object) {
    if (!object) return;
    for (OscFrame& f : object->frames)
        for (OscCell& c : f.cells)
            if (!c.wav.empty()) c.sound_slot = snd_register(c.wav.c_str());
}

void osc_free(OscObject* object) {
    if (!object) return;
    std::unique_ptr<OscObject> owned(object);
    for (OscFrame& f : owned->frames)
        for (OscCell& c : f.cells) {
            if (c.sound_slot >= 0) snd_free(c.sound_slot);
            c.sound_slot = -1;
        }
}

std::int32_t osc_header_word(const OscHeader& header) {
    return static_cast<std::int32_t>(header.kind) | (static_cast<std::int32_t>(header.anim_mode) << 8);
}

pf::SurfaceRef osc_load_image(pf::DdDisplay* dd, const char* path) {
    if (!dd) return nullptr;
    OscFile file;
    if (osc_read(path, file) != OscError::none) return nullptr;
    return frame_picture(dd, file, file.frames.front());
}

// ---- the editor's records --------------------------------------------------------------

std::vector<ObjAttrCell> objattr_new_grid(int rows, int cols) {
    if (rows < 1 || rows > OBJ_MAX_ROWS || cols < 1) return {};
    return std::vector<ObjAttrCell>(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols));
}

void objframe_default_levels(ObjFrame& frame) {
    for (int i = 0; i < OBJ_MAX_ROWS; ++i) frame.levels[static_cast<std::size_t>(i)] = i + 1;
}

void objframe_clear(ObjFrame& frame) { frame = ObjFrame{}; }

int osc_used_frames(const OscFrames& frames) {
    int n = 0;
    while (n < OBJ_MAX_FRAMES && frames.frame[static_cast<std::size_t>(n)].used) ++n;
    return n;
}

void osc_tile_table_clear() {
    for (int i = 0; i < osc_tile_table.count; ++i) osc_tile_table.entry[static_cast<std::size_t>(i)] = OscTileEntry{};
    osc_tile_table.count = 0;
}

int osc_cut_tile(pf::DdSurface* picture, int rows, int cols, int i, int j, OscTile& out) {
    out.fill(0);
    if (!picture || i < 0 || j < 0 || i >= rows || j >= cols) return 0;
    SurfLock lock(picture);
    if (!lock.ok()) return 0;
    const Pixels16& v = lock.view();
    const int top = (rows - 1 - i) * kCell, left = j * kCell;
    if (top + kCell > v.height || left + kCell > v.width) return 0;
    for (int y = 0; y < kCell; ++y) std::memcpy(out.data() + y * kCell, v.row(top + y) + left, kCell * 2);
    return 1;
}

int make_oscgekja_anim(OscFrames& frames, int max_frames) {
    osc_tile_table_clear();
    for (int n = 0; n < std::min(max_frames, OBJ_MAX_FRAMES); ++n) {
        ObjFrame& f = frames.frame[static_cast<std::size_t>(n)];
        if (!frame_ready(f)) break;
        if (!add_frame_tiles(f)) {
            msg_show(" make_oscgekja_anim() is over");
            return 0;
        }
    }
    return 1;
}

int make_oscgekja_edit(OscFrames& frames, int max_frames, int index) {
    osc_tile_table_clear();
    if (index < 0 || index >= std::min(max_frames, OBJ_MAX_FRAMES)) return 0;
    ObjFrame& f = frames.frame[static_cast<std::size_t>(index)];
    if (!frame_ready(f)) return 0;
    if (!add_frame_tiles(f)) {
        msg_show(" make_oscgekja_edit() is over");
        return 0;
    }
    return 1;
}

int osc_fsave(const char* path, OscHeader header, const OscFrames& frames, int max_frames,
              const OscSaveExtras& extras) {
    OscFile file;
    header.kind = kOscAnimation;
    header.tile_count = osc_tile_table.count;
    bool ok = path && table_tiles(file);
    for (int n = 0; ok && n < std::min(max_frames, OBJ_MAX_FRAMES); ++n) {
        const ObjFrame& f = frames.frame[static_cast<std::size_t>(n)];
        if (!f.used) break;
        OscFileFrame out;
        ok = file_frame_of(f, true, header.height, out);
        file.frames.push_back(std::move(out));
    }
    ok = ok && !file.frames.empty();
    if (ok) {
        // The header tells frame 0's size and the number of frames that follow.
        header.frame_count = static_cast<std::int32_t>(file.frames.size());
        header.width = file.frames.front().cols * kCell;
        header.height = file.frames.front().rows * kCell;
        for (OscFileFrame& f : file.frames) f.y_offset = header.height - f.rows * kCell;
    }
    file.header = header;
    file.start_x = extras.start_x;
    file.start_y = extras.start_y;
    file.step_x = extras.step_x;
    file.step_y = extras.step_y;
    file.shadow = extras.shadow;
    ok = ok && write_bytes(path, osc_encode(file));
    osc_tile_table_clear();
    return ok ? 1 : 0;
}

int osc_fsave_single(const char* path, OscHeader header, const OscFrames& frames, int index,
                     const OscSaveExtras& extras) {
    OscFile file;
    header.kind = kOscSingle;
    header.frame_count = 1;
    header.tile_count = osc_tile_table.count;
    bool ok = path && index >= 0 && index < OBJ_MAX_FRAMES && table_tiles(file);
    if (ok) {
        OscFileFrame out;
        ok = file_frame_of(frames.frame[static_cast<std::size_t>(index)], false, header.height, out);
        header.width = out.cols * kCell;
        header.height = out.rows * kCell;
        file.frames.push_back(std::move(out));
    }
    file.header = header;
    file.shadow = extras.shadow;
    ok = ok && write_bytes(path, osc_encode(file));
    osc_tile_table_clear();
    return ok ? 1 : 0;
}

OscEditorRead osc_read_into_editor(const char* path, OscFrames& frames, pf::DdDisplay* dd,
                                   OscInstallFrameFn install) {
    OscEditorRead result;
    OscFile file;
    if (osc_read(path, file) != OscError::none) return result;
    result.kind = file.header.kind;
    result.header = file.header;
    result.extras = {file.start_x, file.start_y, file.step_x, file.step_y, file.shadow};
    if (file.header.kind == kOscAnimation) {
        frames.current = 0;
        for (std::size_t n = 0; n < file.frames.size(); ++n)
            install_editor_frame(dd, file, file.frames[n], frames.frame[n], static_cast<int>(n), install);
    } else {
        const int cur = std::clamp(frames.current, 0, OBJ_MAX_FRAMES - 1);
        install_editor_frame(dd, file, file.frames.front(), frames.frame[static_cast<std::size_t>(cur)], cur, install);
    }
    return result;
}

int osc_attrib_folder_read(char* folder, int size) {
    if (!folder || size <= 0) return 0;
    auto current = [&] {
        const std::string cur = pf::file_current_folder();
        std::memset(folder, 0, static_cast<std::size_t>(size));
        std::memcpy(folder, cur.data(), std::min<std::size_t>(cur.size(), static_cast<std::size_t>(size - 1)));
    };
    const std::optional<std::string> bytes = pf::file_read_all(kAttribFile);
    if (!bytes) {
        msg_beep();
        current();
        return 0;
    }
    media::ByteReader in(std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
    const std::int32_t n = in.i32();
    const bool fits = in.ok() && n >= 0 && n <= kMaxFolder && n < size;
    const std::uint8_t* p = fits ? in.take(static_cast<std::size_t>(n)) : nullptr;
    if (!fits || (!p && n != 0)) {
        current();
        return 0;
    }
    std::memset(folder, 0, static_cast<std::size_t>(size));
    if (p) std::memcpy(folder, p, static_cast<std::size_t>(n));
    return 1;
}

int osc_attrib_folder_write(const char* folder) {
    const std::string f = folder ? std::string(folder).substr(0, kMaxFolder) : std::string();
    media::ByteWriter out;
    out.i32(static_cast<std::int32_t>(f.size()));
    out.text(f);
    return write_bytes(kAttribFile, out.data()) ? 1 : 0;
}
