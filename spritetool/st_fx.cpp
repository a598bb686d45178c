#include "spritetool/st_fx.h"

#include <algorithm>

#include "media/fx16.h"
#include "media/fx16_blit.h"
#include "media/surf.h"
#include "spritetool/st_surf.h"

namespace {

constexpr int kLastAlphaLevel = 18;
constexpr int kLastDarkLevel = 8;

// Plain copy of the placed source; colour 0 is skipped unless opaque.
int copy_layer(const Pixels16& dst, int x, int y, const Pixels16& src, const pf::Rect& from, int opaque) {
    int drawn = 0;
    for (int sy = from.top; sy < from.bottom; ++sy) {
        const int dy = y + sy - from.top;
        if (dy < 0 || dy >= dst.height) continue;
        const std::uint16_t* s = src.row(sy);
        std::uint16_t* d = dst.row(dy);
        for (int sx = from.left; sx < from.right; ++sx) {
            const int dx = x + sx - from.left;
            if (dx < 0 || dx >= dst.width) continue;
            if (s[sx] == 0 && !opaque) continue;
            d[dx] = s[sx];
            drawn = 1;
        }
    }
    return drawn;
}

// The effect arguments of a layer; false when the layer's level draws nothing.
bool layer_effect(const StLayer& l, Fx16Effect& fx) {
    const bool one = l.one_colour_flag != 0;
    fx.opaque = l.opaque;
    fx.key = l.one_colour;
    switch (l.effect) {
    case ST_FX_ALPHA:
        fx.kind = one ? Fx16Kind::alpha_onecolor : Fx16Kind::alpha;
        fx.level = std::min<int>(l.level, kLastAlphaLevel);
        return true;
    case ST_FX_DARK:
        fx.kind = one ? Fx16Kind::dark_onecolor : Fx16Kind::dark;
        fx.level = std::min<int>(l.level, kLastDarkLevel);
        return true;
    case ST_FX_BRIGHT:
        fx.kind = one ? Fx16Kind::bright_onecolor : Fx16Kind::bright;
        fx.level = std::min<int>(l.level, kLastDarkLevel);
        return true;
    case ST_FX_TRANSPARENT:
        fx.kind = Fx16Kind::transparent;
        fx.level = std::min<int>(l.level, kLastDarkLevel);
        return true;
    case ST_FX_ALPHA_STEP:
        fx.kind = Fx16Kind::alpha_step;
        fx.step = l.level;
        return l.level <= 2;
    case ST_FX_CELLOPHANE:
        fx.kind = one ? Fx16Kind::cellophane_onecolor : Fx16Kind::cellophane;
        fx.level = std::min<int>(l.level, kLastAlphaLevel);
        fx.colour = st_colorref_to_565(static_cast<pf::ColorRef>(l.cellophane_colour));
        return true;
    case ST_FX_SMOKE:
        fx.kind = Fx16Kind::smoke;
        fx.step = l.level;
        fx.opaque = 0;
        st_colorref_channels(static_cast<pf::ColorRef>(l.smoke_colour), fx.r, fx.g, fx.b);
        return l.level <= 2;
    default: return false;
    }
}

}  // namespace

int st_effect_level_count(int effect) {
    switch (effect) {
    case ST_FX_ALPHA:
    case ST_FX_CELLOPHANE: return kLastAlphaLevel + 1;
    case ST_FX_DARK:
    case ST_FX_BRIGHT:
    case ST_FX_TRANSPARENT: return kLastDarkLevel + 1;
    case ST_FX_ALPHA_STEP:
    case ST_FX_SMOKE: return 3;
    default: return 0;
    }
}

void st_init_effect_tables() { fx16_init(); }

int st_draw_layer(pf::DdSurface* dest, const StLayer& layer) {
    pf::DdSurface* picture = layer.picture.get();
    if (!dest || !picture || dest == picture) return 0;
    // Cut the placement to the work area, moving the source start for a negative corner.
    pf::Rect from{0, 0, picture->width(), picture->height()};
    int x = layer.rect.left, y = layer.rect.top;
    if (y < 0) {
        from.top = -y;
        y = 0;
    }
    if (x < 0) {
        from.left = -x;
        x = 0;
    }
    from.right = std::min(from.right, from.left + (ST_WORK_W - x));
    from.bottom = std::min(from.bottom, from.top + (ST_WORK_H - y));
    if (from.empty()) return 0;

    SurfLock dl(dest);
    SurfLock sl(picture);
    if (!dl.ok() || !sl.ok()) return 0;
    Fx16Effect fx;
    if (layer.effect == ST_FX_NORMAL || layer.effect > ST_FX_SMOKE)
        return copy_layer(dl.view(), x, y, sl.view(), from, layer.opaque);
    if (!layer_effect(layer, fx)) return 0;
    return fx16_buf_effect(dl.view(), x, y, sl.view(), &from, fx);
}

int st_editor_draw_layer(pf::DdSurface* dest, int slot, int overlay) {
    const StFrame* f = st_frame_at(slot);
    if (!f || !f->used) return 0;
    return st_draw_layer(dest, overlay ? f->overlay : f->base);
}

int st_fx_alpha(pf::DdSurface* dest, int x, int y, pf::DdSurface* source, const pf::Rect* source_rect, int opaque,
                int level) {
    return fx16_alpha(dest, x, y, source, source_rect, opaque, std::min(level, kLastAlphaLevel));
}
