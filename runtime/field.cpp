#include "runtime/field.h"

#include <algorithm>
#include <cstring>

#include "media/dd.h"
#include "media/surf.h"
#include "runtime/chartype.h"
#include "runtime/fchar.h"
#include "runtime/maded_grid.h"
#include "shell/app_state.h"

FieldModel field_model;

namespace {

FieldHooks g_hooks;
std::int32_t g_width = kFieldMinWidth;
std::int32_t g_height = kFieldMinHeight;
pf::DisplayRef g_display;

}  // namespace

FieldHooks& field_hooks() { return g_hooks; }

void field_hooks_reset() { g_hooks = FieldHooks{}; }

void fsize_get(std::int32_t& width, std::int32_t& height) {
    width = g_width;
    height = g_height;
}

int fsize_set(std::int32_t width, std::int32_t height) {
    if (width < kFieldMinWidth || width > kFieldMaxWidth || height < kFieldMinHeight || height > kFieldMaxHeight)
        return 0;
    g_width = width;
    g_height = height;
    return 1;
}

pf::DdDisplay* field_get_ddraw() { return g_display.get(); }

void field_set_ddraw(pf::DisplayRef display) { g_display = std::move(display); }

void field_model_clear() {
    FieldModel kept = std::move(field_model);
    field_model = FieldModel{};
    field_model.path = std::move(kept.path);
    field_model.name = std::move(kept.name);
    field_model.player = kept.player;
    field_model.player_x = kept.player_x;
    field_model.player_y = kept.player_y;
    field_model.game_running = kept.game_running;
    field_model.scroll_x = kept.scroll_x;
    field_model.scroll_y = kept.scroll_y;
    g_width = kFieldMinWidth;
    g_height = kFieldMinHeight;
}

void field_set_path(const char* path) {
    if (!path) path = "";
    field_model.path.assign(path, std::min<std::size_t>(std::strlen(path), kFieldPathSize - 1));
    std::string name = start_folder[0] ? std::string(start_folder) + "\\" + field_model.path : field_model.path;
    if (name.size() > static_cast<std::size_t>(kFieldNameSize - 1)) name.resize(kFieldNameSize - 1);
    field_model.name = std::move(name);
}

const char* mad_get_path() { return field_model.path.c_str(); }
const char* field_get_name() { return field_model.name.c_str(); }
const char* fieldlinks_get_up() { return field_model.links.up.c_str(); }
const char* fieldlinks_get_down() { return field_model.links.down.c_str(); }
const char* fieldlinks_get_left() { return field_model.links.left.c_str(); }
const char* fieldlinks_get_right() { return field_model.links.right.c_str(); }
const char* maded_get_env_music() { return field_model.env.music.c_str(); }

int field_get_player() { return field_model.player; }

int field_has_player() { return field_model.player != kNoPlayer ? 1 : 0; }

int field_set_player(int instance) {
    const Fchar* c = fchar_at(instance);
    if (!c || !c->used || c->type < 0 || c->type >= CHARTYPE_MAX) return 0;
    const CharType& t = chartype_table[c->type];
    if (!t.used || t.run_kind != kCharKindPlayer) return 0;
    field_model.player = instance;
    field_model.player_x = c->placed_x;
    field_model.player_y = c->placed_y;
    return 1;
}

void field_get_scroll(std::int32_t& x, std::int32_t& y) {
    x = field_model.scroll_x;
    y = field_model.scroll_y;
}

void field_draw_minimap() {
    pf::DdSurface* minimap = g_hooks.minimap_surface ? g_hooks.minimap_surface() : nullptr;
    if (!minimap) return;
    dd_fill_rgb(minimap, 150, 150, 150);
    if (SurfLock lock(minimap); lock.ok()) {
        const Pixels16& view = lock.view();
        const int left = (view.width - g_width) / 2;
        const int top = (view.height - g_height) / 2;
        for (int row = 0; row < g_height && row < kGridRows; ++row)
            for (int col = 0; col < g_width && col < kGridCols; ++col) {
                const FieldCell& cell = field_cells[row * kGridCols + col];
                const int x = left + col, y = top + row;
                if (!cell.used || x < 0 || y < 0 || x >= view.width || y >= view.height) continue;
                const int slot = cell.tile >= 0 && cell.tile < kTileSlots ? cell.tile : 0;
                view.row(y)[x] = static_cast<std::uint16_t>(tile_slots[slot].minimap_colour);
            }
    }
    if (g_hooks.minimap_objects) g_hooks.minimap_objects();
}
