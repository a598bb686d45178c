#include "fieldedit/maded_objdraw.h"

#include <algorithm>
#include <array>

#include "fieldedit/maded.h"
#include "fieldedit/maded_hooks.h"
#include "media/dd.h"
#include "media/pixels16.h"
#include "media/surf.h"
#include "platform/wnd.h"
#include "runtime/clip.h"
#include "runtime/depth.h"
#include "runtime/fchar.h"
#include "runtime/fchar_draw.h"
#include "runtime/fobj.h"
#include "runtime/osc.h"
#include "shell/edu.h"

namespace {

constexpr int kNoBounds = 9999999;
constexpr int kViewNormal = 0, kViewGame = 1, kViewWhole = 2;

pf::Rect bounds{kNoBounds, kNoBounds, -kNoBounds, -kNoBounds};

void widen(const FieldObject& o) {
    bounds.left = std::min(bounds.left, o.x);
    bounds.top = std::min(bounds.top, o.y);
    bounds.right = std::max(bounds.right, o.x + o.def->header.width);
    bounds.bottom = std::max(bounds.bottom, o.y + o.def->header.height);
}

// The editor's scroll range takes in the object: its right edge and twice its height.
void extend_scroll(const FieldObject& o) {
    if (o.def->frames.empty()) return;
    const OscFrame& f = o.def->frames[0];
    edu_extend_scroll(field_get_editor_hwnd(), &maded.width_extent, &maded.height_extent, o.x + 16 * f.cols,
                      o.y + 16 * (2 * f.rows - 1), maded.zoom);
}

// The pixels of the tiles met in one drawing, looked up once each: many placements share
// one object's tiles.
class TileViews {
public:
    bool get(pf::DdSurface* tile, Pixels16& out) {
        for (int i = 0; i < count_; ++i)
            if (keys_[static_cast<std::size_t>(i)] == tile) {
                out = views_[static_cast<std::size_t>(i)];
                return true;
            }
        if (!dd_surface_view(tile, out)) return false;
        if (count_ < kSize) {
            keys_[static_cast<std::size_t>(count_)] = tile;
            views_[static_cast<std::size_t>(count_)] = out;
            ++count_;
        }
        return true;
    }

private:
    static constexpr int kSize = 256;
    std::array<pf::DdSurface*, kSize> keys_{};
    std::array<Pixels16, kSize> views_{};
    int count_ = 0;
};

// Frame 0 of an object cell by cell into the locked view at (x - sx, y - sy), rows from
// the bottom up, each cell cut to the view: key 0 or 255 keyed, 1 opaque, others not at
// all (as fobj_editor_draw_cells draws it, without a blit call a cell).
void draw_cells_locked(const Pixels16& target, const OscObject* def, int sx, int sy, int x, int y, TileViews& tiles) {
    if (!def || def->frames.empty()) return;
    const OscFrame& f = def->frames[0];
    if (f.rows <= 0 || f.cols <= 0 || static_cast<std::size_t>(f.rows) * f.cols > f.cells.size()) return;
    constexpr int kCell = 16;
    for (int r = 0; r < f.rows; ++r)
        for (int c = 0; c < f.cols; ++c) {
            const OscCell& cell = f.cells[static_cast<std::size_t>(r * f.cols + c)];
            const bool keyed = cell.key_colour == kOscKeyBlack || cell.key_colour == 255;
            if (!cell.tile || (!keyed && cell.key_colour != kOscKeyOpaque)) continue;
            const int dx = x + kCell * c - sx, dy = y + kCell * (f.rows - 1 - r) - sy;
            const int left = std::max(dx, 0), top = std::max(dy, 0);
            const int right = std::min(dx + kCell, target.width), bottom = std::min(dy + kCell, target.height);
            Pixels16 src;
            if (left >= right || top >= bottom || !tiles.get(cell.tile, src)) continue;
            const int src_x = left - dx, src_y = top - dy;
            if (src_x + right - left > src.width || src_y + bottom - top > src.height) continue;
            std::uint16_t* to = target.row(top) + left;
            const std::uint16_t* from = src.row(src_y) + src_x;
            const int to_pitch = target.pitch / 2, from_pitch = src.pitch / 2;
            if (keyed) pf::dd_copy_rows_keyed(to, to_pitch, from, from_pitch, right - left, bottom - top, 0, 0);
            else pf::dd_copy_rows(to, to_pitch, from, from_pitch, right - left, bottom - top);
        }
}

void draw_game_view(pf::DdSurface* view, int sx, int sy) {
    const pf::Rect client = pf::get_client_rect(field_get_editor_hwnd());
    depth_set_viewport(std::min(client.width(), view->width()), std::min(client.height(), view->height()));
    depth_lists_clear();
    depth_rects_reset();
    block_list_clear();
    for (const FieldObject& o : fobj_table)
        if (o.used && o.def && !o.editor_hidden) fobj_draw_cells_silent(view, o.def, 0, sx, sy, o.x, o.y, o.slot);
    fchar_draw_all(depth_lists, view, sx, sy);
    depth_draw(view);
}

}  // namespace

void fobj_draw_editor_view(pf::DdSurface* view, int scroll_x, int scroll_y) {
    bounds = pf::Rect{kNoBounds, kNoBounds, -kNoBounds, -kNoBounds};
    const int mode = maded_get_view_mode();
    if (!view || mode < 0) return;
    for (const FieldObject& o : fobj_table)
        if (o.used && o.def) widen(o);
    if (mode == kViewGame) {
        draw_game_view(view, scroll_x, scroll_y);
        return;
    }
    if (mode == kViewWhole) {
        for (const FieldObject& o : fobj_table)
            if (o.used && o.def) fobj_editor_draw_whole(o.def, 0, view, o.x, o.y);
        return;
    }
    {
        // The view stays locked while the placements are drawn, and is let go before the
        // characters are blitted.
        SurfLock lock(view);
        static TileViews tiles;
        tiles = TileViews{};
        for (const FieldObject& o : fobj_table) {
            if (!o.used || !o.def || o.editor_hidden) continue;
            extend_scroll(o);
            if (lock.ok()) draw_cells_locked(lock.view(), o.def, scroll_x, scroll_y, o.x, o.y, tiles);
        }
    }
    maded_draw_characters(view, scroll_x, scroll_y);
}

int fobj_get_bounds(pf::Rect* box) {
    if (bounds.left == kNoBounds) return 0;
    if (box) *box = bounds;
    return 1;
}

void maded_draw_characters(pf::DdSurface* view, int scroll_x, int scroll_y) {
    if (!view) return;
    const pf::Rect surface{0, 0, view->width(), view->height()};
    for (const Fchar& c : fchar_table) {
        if (!c.used || c.clip < 0 || c.clip >= CLIP_TABLE_SIZE) continue;
        const AnimClip& clip = clip_table[static_cast<std::size_t>(c.clip)];
        if (!clip.used || clip.frame_count <= 0 || !clip.frames[0]) continue;
        const ClipFrame& f = *clip.frames[0];
        const int left = c.x + f.x - scroll_x;
        int bottom = c.y + f.y - scroll_y + f.h;
        for (int j = 0; j < f.band_count && j < CHR_MAX_BANDS && f.bands[static_cast<std::size_t>(j)]; ++j) {
            pf::DdSurface* band = f.bands[static_cast<std::size_t>(j)].get();
            const pf::Rect at{left, bottom - band->height(), left + band->width(), bottom};
            bottom = at.top;
            const pf::Rect vis = pf::rect_intersect(at, surface);
            if (vis.empty()) continue;
            const pf::Rect src{vis.left - at.left, vis.top - at.top, vis.right - at.left, vis.bottom - at.top};
            surf_bltfast(view, vis.left, vis.top, band, &src, pf::DDBLTFAST_SRCCOLORKEY);
        }
    }
}

void maded_objdraw_install() {
    MadedHooks& h = maded_hooks();
    h.fobj_draw_editor_view = fobj_draw_editor_view;
    h.fobj_get_bounds = fobj_get_bounds;
}
