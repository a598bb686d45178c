#include "runtime/field.h"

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
    std::string path = std::move(field_model.path);
    std::string name = std::move(field_model.name);
    field_model = FieldModel{};
    field_model.path = std::move(path);
    field_model.name = std::move(name);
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
