#include "fieldedit/animbox.h"

#include "media/dd.h"
#include "shell/edu.h"

namespace {

constexpr int kScreenW = 640, kScreenH = 480;

AnimBoxHooks& H() { return animbox_hooks(); }

void present(pf::DdSurface* target, pf::DdSurface* work) { edu_blt_fast_fixed(target, work); }

void put_stretched(pf::DdSurface* work, pf::DdSurface* picture, const pf::Rect& r) {
    if (r.empty()) return;
    work->blt(&r, picture, nullptr, pf::DDBLT_KEYSRC | pf::DDBLT_WAIT, nullptr);
}

}  // namespace

AnimBoxHooks& animbox_hooks() {
    static AnimBoxHooks hooks;
    return hooks;
}

int animbox_play(pf::DdDisplay* dd, pf::DdSurface* target, pf::DdSurface* background, const char* path) {
    if (!dd || !target || !background || !H().bsp_load || !H().bsp_play || !H().bsp_load(path)) return 0;
    if (H().bsp_is_fullscreen && H().bsp_is_fullscreen()) {
        H().bsp_play(dd, target, nullptr);
        return 1;
    }
    if (!H().load_preview) return 0;
    pf::SurfaceRef work = dd_create_offscreen(dd, kScreenW, kScreenH);
    pf::SurfaceRef box = H().load_preview(dd, "gsprite\\animbox.spr");
    pf::SurfaceRef frame = H().load_preview(dd, "gsprite\\animbox1.spr");
    std::int32_t w = 0, h = 0;
    if (!work || !box || !frame || !dd_surface_size(box.get(), w, h) || w <= 0 || h <= 0) return 0;
    const pf::Rect whole{0, 0, kScreenW, kScreenH};
    const pf::Rect boxr{(kScreenW - w) / 2, (kScreenH - h) / 2, (kScreenW - w) / 2 + w, (kScreenH - h) / 2 + h};

    // Zoom out: the frame grows from the centre until it reaches the box on any side.
    pf::Rect r{kScreenW / 2, kScreenH / 2, kScreenW / 2, kScreenH / 2};
    for (int k = 1;; ++k) {
        const int step = 2 * k + 1;
        r = {r.left - step, r.top - step * h / w, r.right + step, r.bottom + step * h / w};
        work->blt(&whole, background, nullptr, pf::DDBLT_WAIT, nullptr);
        if (r.left <= boxr.left || r.top <= boxr.top || r.right >= boxr.right || r.bottom >= boxr.bottom) break;
        put_stretched(work.get(), frame.get(), r);
        present(target, work.get());
    }
    work->blt_fast(boxr.left, boxr.top, frame.get(), nullptr, pf::DDBLTFAST_SRCCOLORKEY | pf::DDBLTFAST_WAIT);
    present(target, work.get());

    // The sprite inside the box, over the background with its black made nearly black.
    work->blt(&whole, background, nullptr, pf::DDBLT_WAIT, nullptr);
    dd_replace_colour(work.get(), 0, 1);
    const pf::Rect inner{boxr.left + 71, boxr.top + 20, boxr.left + 527, boxr.top + 254};
    dd_clear_rect(work.get(), inner);
    work->blt_fast(boxr.left, boxr.top, box.get(), nullptr, pf::DDBLTFAST_SRCCOLORKEY | pf::DDBLTFAST_WAIT);
    present(target, work.get());
    H().bsp_play(dd, target, &inner);

    // Zoom in: the frame shrinks back to the centre.
    r = boxr;
    for (int k = 1; r.left <= 319 && r.top <= 239 && r.right >= 321 && r.bottom > 240; ++k) {
        const int step = 2 * k + 1;
        r = {r.left + step, r.top + step * h / w, r.right - step, r.bottom - step * h / w};
        work->blt(&whole, background, nullptr, pf::DDBLT_WAIT, nullptr);
        put_stretched(work.get(), frame.get(), r);
        present(target, work.get());
    }
    return 1;
}
