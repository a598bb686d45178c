#include "runtime/field.h"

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
