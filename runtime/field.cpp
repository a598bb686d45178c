#include "runtime/field.h"

#include "runtime/chartype.h"
#include "runtime/fchar.h"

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
    g_width = kFieldMinWidth;
    g_height = kFieldMinHeight;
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
