// The map combination canvas: placing, deleting, the area selection, its queries and the
// .MCO file.
#include "fieldedit/mapcom.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <span>

#include "fieldedit/mapview.h"
#include "media/le_bytes.h"
#include "media/msg.h"
#include "platform/ctl.h"
#include "platform/file.h"
#include "platform/msgbox.h"
#include "shell/app_state.h"
#include "shell/childwnd.h"
#include "shell/edu.h"

namespace {

MapComState& C() { return mapcom_state(); }

void refresh_scroll_bars() {
    if (!C().window) return;
    edu_setup_hscroll(C().window, C().extent_w, C().zoom);
    edu_setup_vscroll(C().window, C().extent_h, C().zoom);
}

// The extents cover every tile and 32 cells beyond it.
void cover(const MapComTile& t) {
    C().extent_w = std::max(C().extent_w, t.x + 512);
    C().extent_h = std::max(C().extent_h, t.y + 512);
}

void recompute_extents() {
    C().extent_w = C().extent_h = 0;
    for (const MapComTile& t : C().tiles)
        if (t.used) cover(t);
    refresh_scroll_bars();
}

int covering(int x, int y) {
    for (int i = 0; i < MAPCOM_TILE_MAX; ++i) {
        const MapComTile& t = C().tiles[static_cast<std::size_t>(i)];
        if (t.used && t.x <= x && x <= t.x + 15 && t.y <= y && y <= t.y + 15) return i;
    }
    return -1;
}

int first_free() {
    for (int i = 0; i < MAPCOM_TILE_MAX; ++i)
        if (!C().tiles[static_cast<std::size_t>(i)].used) return i;
    return -1;
}

// Takes tile i out of the selection, keeping the list compact.
void unselect(int i) {
    std::vector<MapComSelEntry>& sel = C().selection;
    auto end = std::remove_if(sel.begin(), sel.end(), [i](const MapComSelEntry& e) { return e.used && e.tile == i; });
    std::fill(end, sel.end(), MapComSelEntry{});
}


const MapComTile* selected(int k) {
    if (!C().window || k < 0 || k >= MAPCOM_TILE_MAX) return nullptr;
    const MapComSelEntry& e = C().selection[static_cast<std::size_t>(k)];
    if (!e.used) return nullptr;
    return &C().tiles[static_cast<std::size_t>(e.tile)];
}

bool bounds(int* x0, int* y0, int* x1, int* y1) {
    if (!mapcom_has_data()) return false;
    *x0 = *y0 = 1 << 30;
    *x1 = *y1 = -(1 << 30);
    for (int k = 0; const MapComTile* t = selected(k); ++k) {
        *x0 = std::min(*x0, t->x);
        *y0 = std::min(*y0, t->y);
        *x1 = std::max(*x1, t->x);
        *y1 = std::max(*y1, t->y);
    }
    return true;
}

struct McoRecord {
    std::int32_t row, col, x, y;
    const std::uint8_t* pixels;
};

std::optional<std::vector<McoRecord>> parse_mco(std::span<const std::uint8_t> bytes) {
    media::ByteReader r(bytes);
    const std::uint8_t* magic = r.take(8);
    if (!magic || std::memcmp(magic, kMapComMagic, 8) != 0) return std::nullopt;
    const std::int32_t n = r.i32();
    r.take(768 + 512);
    if (!r.ok() || n < 0 || n > MAPCOM_TILE_MAX) return std::nullopt;
    if (bytes.size() != static_cast<std::size_t>(kMapFileHead) + static_cast<std::size_t>(n) * kMapFileRecord)
        return std::nullopt;
    std::vector<McoRecord> out;
    for (int i = 0; i < n; ++i) {
        McoRecord rec{r.i32(), r.i32(), r.i32(), r.i32(), r.take(kMapTileBytes)};
        if (!r.ok() || rec.x < 0 || rec.y < 0 || rec.x % 16 || rec.y % 16 || rec.x > (1 << 24) || rec.y > (1 << 24))
            return std::nullopt;
        for (const McoRecord& o : out)
            if (o.x == rec.x && o.y == rec.y) return std::nullopt;  // two tiles on one cell
        out.push_back(rec);
    }
    return out;
}

}  // namespace

MapComState& mapcom_state() {
    static MapComState state;
    return state;
}

int mapcom_place(int x, int y) {
    if (!C().window || !C().back) return 0;  // placing needs the window's surfaces
    int first_row = 0, first_col = 0, row = 0, col = 0, placed = 0;
    for (int k = 0; const std::uint16_t* px = mapsrc_get_selected(k, &row, &col); ++k) {
        if (k == 0) {
            first_row = row;
            first_col = col;
        }
        const int free = first_free();
        if (free < 0) break;
        const int cx = x + (col - first_col) * 16, cy = y + (row - first_row) * 16;
        if (cx < 0 || cy < 0) continue;  // never left of or above the canvas
        int i = covering(cx, cy);
        if (i < 0) {
            i = free;
            MapComTile& t = C().tiles[static_cast<std::size_t>(i)];
            t.used = 1;
            edu_snap_to_cell(cx, cy, &t.x, &t.y);
        }
        MapComTile& t = C().tiles[static_cast<std::size_t>(i)];
        t.src_row = row;
        t.src_col = col;
        std::copy(px, px + kMapTilePixels, t.pixels.begin());
        cover(t);
        C().changed = 1;
        ++placed;
    }
    refresh_scroll_bars();
    return placed;
}

int mapcom_delete_at(int x, int y) {
    const int i = covering(x, y);
    if (i < 0) return 0;
    C().tiles[static_cast<std::size_t>(i)] = MapComTile{};
    unselect(i);
    recompute_extents();
    C().changed = 1;
    return 1;
}

void mapcom_clear() {
    for (MapComTile& t : C().tiles) t = MapComTile{};
    for (MapComSelEntry& e : C().selection) e = MapComSelEntry{};
    C().band = {};
    C().area_drag = 0;
    C().placing = 0;
    C().view_x = C().view_y = 0;
    C().extent_w = C().extent_h = 0;
    refresh_scroll_bars();
}

int mapcom_tile_count() {
    return static_cast<int>(std::count_if(C().tiles.begin(), C().tiles.end(), [](const MapComTile& t) { return t.used; }));
}

void mapcom_area_press(int x, int y) {
    int cx = 0, cy = 0;
    edu_snap_to_cell(x, y, &cx, &cy);
    C().area_drag = 1;
    C().band = {cx, cy, cx + 16, cy + 16};
}

void mapcom_area_move(int x, int y) {
    if (!C().area_drag) return;
    int cx = 0, cy = 0;
    edu_snap_to_cell(x, y, &cx, &cy);
    C().band.right = cx + 16;
    C().band.bottom = cy + 16;
}

void mapcom_area_release() {
    MapComState& c = C();
    c.area_drag = 0;
    const pf::Rect box = mapview_shrink_band(c.tiles, c.band);
    c.band = box;
    for (MapComSelEntry& e : c.selection) e = MapComSelEntry{};
    if (box.empty()) return;
    int k = 0;
    for (int i = 0; i < MAPCOM_TILE_MAX; ++i)
        if (mapview_centre_in(c.tiles[static_cast<std::size_t>(i)], box)) c.selection[static_cast<std::size_t>(k++)] = {1, i};
}

int mapcom_has_data() { return C().window && C().selection[0].used ? 1 : 0; }

int mapcom_get_bounds_px(int* width, int* height) {
    int x0, y0, x1, y1;
    if (!bounds(&x0, &y0, &x1, &y1)) return 0;
    *width = x1 - x0 + 16;
    *height = y1 - y0 + 16;
    return 1;
}

int mapcom_get_bounds_cells(int* rows, int* columns) {
    int x0, y0, x1, y1;
    if (!bounds(&x0, &y0, &x1, &y1)) return 0;
    *rows = (y1 - y0 + 16) / 16;
    *columns = (x1 - x0 + 16) / 16;
    return 1;
}

const std::uint16_t* mapcom_get_tile(int k, int* row, int* column) {
    const MapComTile* t = selected(k);
    if (!t) return nullptr;
    if (row) *row = (t->y - C().band.top) / 16;
    if (column) *column = (t->x - C().band.left) / 16;
    return t->pixels.data();
}

const std::uint16_t* mapcom_get_tile_at(int row, int column, int rows, int columns) {
    if (!C().window || rows <= 0 || columns <= 0 || row < 0 || column < 0) return nullptr;
    if (row == 0 && column == 0) {
        C().origin_row = C().band.top / 16;
        C().origin_col = C().band.left / 16;
    }
    const int ty = row % rows + C().origin_row, tx = column % columns + C().origin_col;
    for (int k = 0; const MapComTile* t = selected(k); ++k)
        if (t->y / 16 == ty && t->x / 16 == tx) return t->pixels.data();
    return nullptr;
}

int mapcom_zone_at(int left, int top, int right, int bottom, int x, int y) {
    struct Zone {
        int l, t, r, b, zone;
    };
    const Zone zones[] = {
        {left, top, left + 16, top + 16, 5},           {left + 16, top, left + 32, top + 16, 0},
        {left + 32, top, right, top + 16, 4},          {left, top + 16, left + 16, top + 32, 2},
        {left + 32, top + 16, right, top + 32, 3},     {left, top + 32, left + 16, bottom, 7},
        {left + 16, top + 32, left + 32, bottom, 1},   {left + 32, top + 32, right, bottom, 6},
    };
    for (const Zone& z : zones)
        if (edu_box_has_point(z.l, z.t, z.r, z.b, x, y)) return z.zone;
    return -1;
}

std::vector<std::uint8_t> mapcom_file_bytes() {
    media::ByteWriter w;
    w.bytes(kMapComMagic, 8);
    w.i32(mapcom_tile_count());
    std::array<std::uint8_t, 768> rgb{};
    std::array<std::uint16_t, 256> pal{};
    mapsrc_get_palettes(rgb.data(), pal.data());  // zeros when the sheet has none
    w.bytes(rgb.data(), rgb.size());
    for (std::uint16_t v : pal) w.u16(v);
    for (const MapComTile& t : C().tiles) {
        if (!t.used) continue;
        w.i32(t.src_row);
        w.i32(t.src_col);
        w.i32(t.x);
        w.i32(t.y);
        // The pixels of the map source cell the tile came from, as they stand now; the
        // tile's own copy only when that cell is gone.
        const std::uint16_t* sheet = mapsrc_get_cell(t.src_row, t.src_col);
        for (int p = 0; p < kMapTilePixels; ++p) w.u16(sheet ? sheet[p] : t.pixels[static_cast<std::size_t>(p)]);
    }
    return std::move(w.data());
}

int mapcom_write(const char* path) {
    if (!path || !*path) return 0;
    const std::vector<std::uint8_t> bytes = mapcom_file_bytes();
    if (bytes.size() != static_cast<std::size_t>(kMapFileHead) + static_cast<std::size_t>(mapcom_tile_count()) * kMapFileRecord) {
        msg_show_owned(C().window, "실제 저장된 맵수와 저장할 카운드값이 틀립니다.\n개발자에게 연락하세요,");
        return 0;
    }
    return file_write_all(path, bytes.data(), static_cast<int>(bytes.size()));
}

int mapcom_load(const char* path) {
    if (!path) return 0;
    const std::optional<std::string> bytes = pf::file_read_all(path);
    if (!bytes) return 0;
    const auto recs = parse_mco({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()});
    if (!recs) {
        msg_show_owned(C().window, "맵조합 화일(.mco)이 아닙니다.");
        return 0;
    }
    mapcom_clear();
    for (std::size_t i = 0; i < recs->size(); ++i) {
        const McoRecord& r = (*recs)[i];
        MapComTile& t = C().tiles[i];
        t.used = 1;
        t.src_row = r.row;
        t.src_col = r.col;
        t.x = r.x;
        t.y = r.y;
        for (int p = 0; p < kMapTilePixels; ++p)
            t.pixels[static_cast<std::size_t>(p)] = static_cast<std::uint16_t>(r.pixels[2 * p] | (r.pixels[2 * p + 1] << 8));
        cover(t);
    }
    refresh_scroll_bars();
    C().changed = 0;
    C().file_name = path;
    return 1;
}

int mapcom_read() {
    char chosen[kFileNameBufSize] = {};
    if (!edu_choose_open_file(C().window, chosen, "맵조합 로드 *.MCO", "맵조합 화일 로드", "MCO", 0,
                              childwnd_get_mapcom_dir()))
        return 0;
    return mapcom_load(chosen);
}

namespace {
int refuse_empty() {
    if (mapcom_tile_count() > 0) return 0;
    msg_show_owned(C().window, "저장할 데이타가 없읍니다.");
    return 1;
}

int written(const char* path) {
    if (!mapcom_write(path)) {
        msg_show_owned(C().window, "맵조합 화일을 저장할 수 없읍니다.");
        return 0;
    }
    C().changed = 0;
    C().file_name = path;
    return 1;
}
}  // namespace

int mapcom_save_as() {
    if (refuse_empty()) return 0;
    char chosen[kFileNameBufSize] = {};
    std::strncpy(chosen, C().file_name.c_str(), sizeof chosen - 1);
    if (!edu_choose_save_file(C().window, chosen, "맵조합 저장 *.MCO", "맵조합 화일 저장", "MCO", childwnd_get_mapcom_dir()))
        return 0;
    return written(chosen);
}

int mapcom_save_to(const char* name) {
    if (refuse_empty()) return 0;
    return written(name);
}

int mapcom_save() { return C().file_name.empty() ? mapcom_save_as() : mapcom_save_to(C().file_name.c_str()); }

int mapcom_new() {
    if (C().changed) {
        const int answer = pf::message_box(C().window, "저장할까요 ?", "맵조합이 변경되었읍니다.", pf::MB_YESNOCANCEL);
        if (answer == pf::IDCANCEL) return 0;
        if (answer == pf::IDYES && !mapcom_save()) return 0;
    }
    mapcom_clear();
    C().changed = 0;
    C().file_name.clear();
    return 1;
}

int mapcom_confirm_close() {
    if (!C().changed) return 1;
    const int answer = pf::message_box(C().window, "저장할까요", "맵조합 화일이 변경되었읍니다.", pf::MB_YESNOCANCEL);
    if (answer == pf::IDCANCEL) return 0;
    if (answer == pf::IDYES && !mapcom_save()) return 0;
    // The flag goes with the combination, when the window is released.
    return 1;
}
