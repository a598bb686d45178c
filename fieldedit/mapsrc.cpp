// The map source sheet: cells, the import of pictures, the .MAP file and the selection.
#include "fieldedit/mapsrc.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <span>

#include "fieldedit/mapview.h"
#include "media/bmp.h"
#include "media/dd.h"
#include "media/le_bytes.h"
#include "media/msg.h"
#include "media/pcx.h"
#include "media/picture565.h"
#include "platform/ctl.h"
#include "platform/file.h"
#include "platform/msgbox.h"
#include "platform/wnd.h"
#include "shell/edu.h"

namespace {

MapSrcCell& cell_at(int row, int column) {
    return mapsrc_state().sheet[static_cast<std::size_t>(row * MAPSRC_COLS + column)];
}

bool in_sheet(int row, int column) { return row >= 0 && row < MAPSRC_ROWS && column >= 0 && column < MAPSRC_COLS; }

void notify() {
    if (mapsrc_hooks().sheet_changed) mapsrc_hooks().sheet_changed();
}

void refresh_scroll_bars() {
    const MapSrcState& s = mapsrc_state();
    if (!s.window) return;
    edu_setup_hscroll(s.window, s.extent_w, s.zoom);
    edu_setup_vscroll(s.window, s.extent_h, s.zoom);
}

void grow_extent(const MapSrcCell& c) {
    MapSrcState& s = mapsrc_state();
    s.extent_w = std::max(s.extent_w, c.x + 16);
    s.extent_h = std::max(s.extent_h, c.y + 16);
    refresh_scroll_bars();
}

// The wait pointer while a file is read or written; the one before comes back after.
class WaitCursor {
public:
    WaitCursor() { edu_set_cursor(0, kWaitCursor); }
    ~WaitCursor() { edu_restore_cursor(0); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// One record of a .MAP file as checked before the sheet is touched.
struct MapRecord {
    std::int32_t row, column, x, y;
    const std::uint8_t* pixels;
};

struct MapImage {
    std::int32_t n = 0;
    const std::uint8_t* rgb = nullptr;
    const std::uint8_t* pal16 = nullptr;
    std::vector<MapRecord> records;
};

// The file's records when every part of it is sound and no record names a cell twice
// or a cell already used; nothing otherwise.
std::optional<MapImage> parse_map(std::span<const std::uint8_t> bytes, bool replacing) {
    media::ByteReader r(bytes);
    const std::uint8_t* magic = r.take(8);
    if (!magic || std::memcmp(magic, kMapSrcMagic, 8) != 0) return std::nullopt;
    MapImage img;
    img.n = r.i32();
    img.rgb = r.take(768);
    img.pal16 = r.take(512);
    if (!r.ok() || img.n < 0 || img.n > MAPSRC_CELLS) return std::nullopt;
    if (bytes.size() != static_cast<std::size_t>(kMapFileHead) + static_cast<std::size_t>(img.n) * kMapFileRecord)
        return std::nullopt;
    std::vector<char> seen(MAPSRC_CELLS, 0);
    for (int i = 0; i < img.n; ++i) {
        MapRecord rec{r.i32(), r.i32(), r.i32(), r.i32(), r.take(kMapTileBytes)};
        if (!r.ok() || !in_sheet(rec.row, rec.column)) return std::nullopt;
        if (rec.x != rec.column * 16 || rec.y != rec.row * 16) return std::nullopt;
        const int index = rec.row * MAPSRC_COLS + rec.column;
        if (seen[static_cast<std::size_t>(index)] || (!replacing && mapsrc_state().sheet[static_cast<std::size_t>(index)].used))
            return std::nullopt;
        seen[static_cast<std::size_t>(index)] = 1;
        img.records.push_back(rec);
    }
    return img;
}

void apply_map(const MapImage& img, const char* path) {
    MapSrcState& s = mapsrc_state();
    s.view_x = s.view_y = 0;
    s.extent_w = s.extent_h = 0;
    std::memcpy(s.rgb_palette.data(), img.rgb, 768);
    for (int i = 0; i < 256; ++i)
        s.palette16[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(img.pal16[2 * i] | (img.pal16[2 * i + 1] << 8));
    s.palette_valid = 1;
    for (const MapRecord& rec : img.records) {
        MapSrcCell& c = cell_at(rec.row, rec.column);
        c.used = 1;
        c.x = rec.x;
        c.y = rec.y;
        for (int i = 0; i < kMapTilePixels; ++i)
            c.pixels[static_cast<std::size_t>(i)] =
                static_cast<std::uint16_t>(rec.pixels[2 * i] | (rec.pixels[2 * i + 1] << 8));
    }
    for (const MapSrcCell& c : s.sheet)
        if (c.used) grow_extent(c);
    s.file_name = path;
    s.tile_count += img.n;
    notify();
}

// Beep and a yes/no question over the window; true for yes.
bool ask_to_go_on(const std::string& caption) {
    msg_beep();
    return pf::message_box(mapsrc_state().window, "계속할까요 ?", caption, pf::MB_YESNO) == pf::IDYES;
}

// The two size questions of an import; false when the user stopped.
bool size_questions(int width, int height) {
    if (width % 16 != 0 && !ask_to_go_on("16X16사이즈의 가로 크기가 틀립니다")) return false;
    if (height % 16 != 0) {
        char caption[80];
        std::snprintf(caption, sizeof caption, "%2dX%2d사이즈의 세로 크기가 틀립니다", 16, 16);
        if (!ask_to_go_on(caption)) return false;
    }
    return true;
}

bool block_is_known(const MapTile& block) {
    for (const MapSrcCell& c : mapsrc_state().sheet)
        if (c.used && bytes_equal(c.pixels.data(), block.data(), kMapTileBytes)) return true;
    return false;
}

int import_pcx(std::FILE* file, int mode) {
    const pf::Hwnd w = mapsrc_state().window;
    std::int32_t width = 0, height = 0;
    if (!file || !pcx_read_header(file, &width, &height)) {
        msg_show_owned(w, "PCX 화일 헤드 에러");
        return -1;
    }
    if (!size_questions(width, height)) return -1;
    std::array<std::uint8_t, 768> palette{};
    if (!pcx_read_palette(file, palette.data())) {
        msg_show_owned(w, "PCX 화일 헤드 에러");
        return -1;
    }
    if (static_cast<long long>(width) * height > 64LL * 1024 * 1024) {
        msg_show_owned(w, "sbuf malloc error");
        return -1;
    }
    std::vector<std::uint8_t> indices(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    if (!pcx_decode(file, indices.data(), width, height)) {
        msg_show_owned(w, "PCX 화일 헤드 에러");
        return -1;
    }
    MapSrcState& s = mapsrc_state();
    s.rgb_palette = palette;
    dd_palette_to_565(palette.data(), s.palette16.data());
    s.palette_valid = 1;
    std::vector<std::uint16_t> picture(indices.size());
    for (std::size_t i = 0; i < indices.size(); ++i) picture[i] = s.palette16[indices[i]];
    WaitCursor wait;
    return mapsrc_import_pixels(picture.data(), width, height, width, mode);
}

}  // namespace

MapSrcState& mapsrc_state() {
    static MapSrcState state;
    return state;
}

MapSrcHooks& mapsrc_hooks() {
    static MapSrcHooks hooks;
    return hooks;
}

int bytes_equal(const void* a, const void* b, int n) {
    return n <= 0 || std::memcmp(a, b, static_cast<std::size_t>(n)) == 0 ? 1 : 0;
}

int bytes_all_zero(const void* block, int n) {
    const auto* p = static_cast<const std::uint8_t*>(block);
    return std::all_of(p, p + std::max(n, 0), [](std::uint8_t v) { return v == 0; }) ? 1 : 0;
}

int words_equal(const std::uint16_t* a, const std::uint16_t* b, int n) {
    return n <= 0 || std::equal(a, a + n, b) ? 1 : 0;
}

int file_write_all(const char* path, const void* buffer, int n) {
    if (!path || n < 0) return 0;
    return pf::file_write_replace(path, std::string_view(static_cast<const char*>(buffer), static_cast<std::size_t>(n)))
               ? 1
               : 0;
}

int file_read_all(const char* path, void* buffer, int capacity) {
    if (!path) return -1;
    const std::optional<std::string> bytes = pf::file_read_all(path);
    if (!bytes || bytes->size() > static_cast<std::size_t>(std::max(capacity, 0))) return -1;
    std::memcpy(buffer, bytes->data(), bytes->size());
    return static_cast<int>(bytes->size());
}

void mapsrc_clear_sheet() {
    MapSrcState& s = mapsrc_state();
    for (int row = 0; row < MAPSRC_ROWS; ++row)
        for (int column = 0; column < MAPSRC_COLS; ++column) {
            MapSrcCell& c = cell_at(row, column);
            c.used = 0;
            c.x = column * 16;
            c.y = row * 16;
            c.pixels.fill(0);
        }
    s.tile_count = 0;
    mapsrc_clear_selection();
    s.band = {};
    s.band_shown = 0;
    s.dragging = 0;
    s.view_x = s.view_y = 0;
    s.extent_w = s.extent_h = 0;
    s.palette_valid = 0;
    refresh_scroll_bars();
    notify();
}

int mapsrc_add_tile(const std::uint16_t* pixels) {
    MapSrcState& s = mapsrc_state();
    int row = 0, column = 0;
    if (!mapsrc_find_free_cell(&row, &column)) return -1;
    MapSrcCell& c = cell_at(row, column);
    c.used = 1;
    c.x = column * 16;
    c.y = row * 16;
    std::copy(pixels, pixels + kMapTilePixels, c.pixels.begin());
    grow_extent(c);
    s.changed = 1;
    ++s.tile_count;
    return row * MAPSRC_COLS + column;
}

int mapsrc_import_pixels(const std::uint16_t* picture, int width, int height, int stride, int mode) {
    if (!picture || width <= 0 || height <= 0 || stride < width) return 0;
    int added = 0;
    MapTile block{};
    for (int i = 0; i < height / 16; ++i)
        for (int j = 0; j < width / 16; ++j) {
            for (int y = 0; y < 16; ++y)
                std::copy_n(picture + static_cast<std::size_t>(i * 16 + y) * static_cast<std::size_t>(stride) + j * 16, 16,
                            block.begin() + y * 16);
            if (mode == 0 && (bytes_all_zero(block.data(), kMapTileBytes) || block_is_known(block))) continue;
            if (mapsrc_add_tile(block.data()) < 0) return added;  // a full sheet drops the rest
            ++added;
        }
    notify();
    return added;
}

int mapsrc_import_bmp(const char* path, int mode) {
    const pf::Hwnd w = mapsrc_state().window;
    std::int32_t bits = 0, width = 0, height = 0;
    if (!bmp_read_info(path, &bits, &width, &height)) {
        msg_show_owned(w, "BMP 화일 헤드 에러");
        return -1;
    }
    if (!size_questions(width, height)) return -1;
    media::Picture565 picture;
    if (!bmp_load_picture(path, picture)) return -1;
    WaitCursor wait;
    return mapsrc_import_pixels(picture.pixels.data(), picture.width, picture.height, picture.stride, mode);
}

int mapsrc_import_pcx(std::FILE* file) { return import_pcx(file, 0); }
int mapsrc_import_pcx_all(std::FILE* file) { return import_pcx(file, 1); }

std::vector<std::uint8_t> mapsrc_file_bytes() {
    const MapSrcState& s = mapsrc_state();
    media::ByteWriter w;
    w.bytes(kMapSrcMagic, 8);
    const std::size_t count_at = w.size();
    w.i32(0);
    w.bytes(s.rgb_palette.data(), 768);
    for (std::uint16_t v : s.palette16) w.u16(v);
    int n = 0;
    for (int row = 0; row < MAPSRC_ROWS; ++row)
        for (int column = 0; column < MAPSRC_COLS; ++column) {
            const MapSrcCell& c = s.sheet[static_cast<std::size_t>(row * MAPSRC_COLS + column)];
            if (!c.used) continue;
            w.i32(row);
            w.i32(column);
            w.i32(c.x);
            w.i32(c.y);
            for (std::uint16_t v : c.pixels) w.u16(v);
            ++n;
        }
    // The count is of the cells written, so the file always agrees with itself.
    w.patch_i32(count_at, n);
    return std::move(w.data());
}

int mapsrc_write(const char* path) {
    if (!path || !*path) return 0;
    WaitCursor wait;
    const std::vector<std::uint8_t> bytes = mapsrc_file_bytes();
    if (!file_write_all(path, bytes.data(), static_cast<int>(bytes.size()))) return 0;
    MapSrcState& s = mapsrc_state();
    s.changed = 0;
    s.file_name = path;
    return 1;
}

namespace {
int read_map(const char* path, bool replacing) {
    if (!path) return 0;
    WaitCursor wait;
    const std::optional<std::string> bytes = pf::file_read_all(path);
    if (!bytes) return 0;
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes->data());
    const std::optional<MapImage> img = parse_map({data, bytes->size()}, replacing);
    if (!img) {
        msg_beep();
        msg_show_owned(mapsrc_state().window, "맵소스 화일이 아닙니다.");
        return 0;
    }
    if (replacing) mapsrc_clear_sheet();
    apply_map(*img, path);
    return 1;
}
}  // namespace

int mapsrc_read(const char* path) { return read_map(path, false); }

int mapsrc_load(const char* path) {
    if (!read_map(path, true)) return 0;
    mapsrc_state().changed = 0;
    return 1;
}

void mapsrc_clear_selection() {
    for (MapSrcSelEntry& e : mapsrc_state().selection) e = MapSrcSelEntry{};
}

int mapsrc_selection_count() {
    int n = 0;
    for (const MapSrcSelEntry& e : mapsrc_state().selection) n += e.used ? 1 : 0;
    return n;
}

void mapsrc_band_press(int x, int y) {
    MapSrcState& s = mapsrc_state();
    int cx = 0, cy = 0;
    edu_snap_to_cell(x, y, &cx, &cy);
    s.dragging = 1;
    s.band_shown = 1;
    s.band = {cx, cy, cx + 16, cy + 16};
}

void mapsrc_band_move(int x, int y) {
    MapSrcState& s = mapsrc_state();
    if (!s.dragging) return;
    int cx = 0, cy = 0;
    edu_snap_to_cell(x, y, &cx, &cy);
    s.band.right = cx + 16;
    s.band.bottom = cy + 16;
}

void mapsrc_band_release() {
    MapSrcState& s = mapsrc_state();
    s.dragging = 0;
    mapsrc_clear_selection();
    const pf::Rect box = mapview_shrink_band(s.sheet, s.band);
    s.band = box;  // an empty box when nothing lay inside: nothing of it is drawn
    if (box.empty()) {
        notify();
        return;
    }
    int k = 0;
    for (int row = 0; row < MAPSRC_ROWS && k < MAPSRC_SEL_MAX; ++row)
        for (int column = 0; column < MAPSRC_COLS && k < MAPSRC_SEL_MAX; ++column)
            if (mapview_centre_in(cell_at(row, column), box))
                s.selection[static_cast<std::size_t>(k++)] = MapSrcSelEntry{1, row, column};
    notify();
}

int mapsrc_has_selection() { return mapsrc_state().window && mapsrc_state().selection[0].used ? 1 : 0; }

namespace {
// The selection's smallest and largest rows and columns; false when closed or empty.
bool selection_bounds(int* min_row, int* max_row, int* min_col, int* max_col) {
    if (!mapsrc_has_selection()) return false;
    *min_row = *min_col = 1 << 30;
    *max_row = *max_col = -1;
    for (const MapSrcSelEntry& e : mapsrc_state().selection) {
        if (!e.used) break;
        *min_row = std::min(*min_row, e.row);
        *max_row = std::max(*max_row, e.row);
        *min_col = std::min(*min_col, e.column);
        *max_col = std::max(*max_col, e.column);
    }
    return true;
}
}  // namespace

int mapsrc_get_selection_px(int* width, int* height) {
    int r0, r1, c0, c1;
    if (!selection_bounds(&r0, &r1, &c0, &c1)) return 0;
    *width = (c1 - c0 + 1) * 16;
    *height = (r1 - r0 + 1) * 16;
    return 1;
}

int mapsrc_get_selection_cells(int* rows, int* columns) {
    int r0, r1, c0, c1;
    if (!selection_bounds(&r0, &r1, &c0, &c1)) return 0;
    *rows = r1 - r0 + 1;
    *columns = c1 - c0 + 1;
    return 1;
}

const std::uint16_t* mapsrc_get_selected(int k, int* row, int* column) {
    const MapSrcState& s = mapsrc_state();
    if (!s.window || k < 0 || k >= MAPSRC_SEL_MAX) return nullptr;
    const MapSrcSelEntry& e = s.selection[static_cast<std::size_t>(k)];
    if (!e.used) return nullptr;
    if (row) *row = e.row;
    if (column) *column = e.column;
    return mapsrc_get_cell(e.row, e.column);
}

int mapsrc_get_palettes(std::uint8_t* rgb768, std::uint16_t* palette256) {
    const MapSrcState& s = mapsrc_state();
    if (!s.palette_valid) return 0;
    std::copy(s.rgb_palette.begin(), s.rgb_palette.end(), rgb768);
    std::copy(s.palette16.begin(), s.palette16.end(), palette256);
    return 1;
}

const std::uint16_t* mapsrc_get_cell(int row, int column) {
    if (!in_sheet(row, column)) return nullptr;
    const MapSrcCell& c = cell_at(row, column);
    return c.used ? c.pixels.data() : nullptr;
}

int mapsrc_find_free_cell(int* row, int* column) {
    for (int r = 0; r < MAPSRC_ROWS; ++r)
        for (int c = 0; c < MAPSRC_COLS; ++c)
            if (!cell_at(r, c).used) {
                *row = r;
                *column = c;
                return 1;
            }
    return 0;
}

int mapsrc_append_tile(const std::uint16_t* pixels) {
    if (!pixels || mapsrc_add_tile(pixels) < 0) return 0;
    notify();
    if (mapsrc_state().window) edu_send_paint(mapsrc_state().window);
    return 1;
}

void mapsrc_set_changed(int changed) { mapsrc_state().changed = changed; }
