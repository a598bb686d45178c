#include "fieldedit/maded_objdraw.h"

#include <algorithm>

#include "fieldedit/maded.h"
#include "fieldedit/maded_hooks.h"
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
    for (const FieldObject& o : fobj_table) {
        if (!o.used || !o.def) continue;
        if (mode == kViewWhole) {
            fobj_editor_draw_whole(o.def, 0, view, o.x, o.y);
        } else if (!o.editor_hidden) {
            extend_scroll(o);
            fobj_editor_draw_cells(o.def, 0, view, scroll_x, scroll_y, o.x, o.y);
        }
    }
    if (mode == kViewNormal) maded_draw_characters(view, scroll_x, scroll_y);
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
