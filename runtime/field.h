// The field model: the values kept with the field tables that the field editor and the
// runtime share (size, the editor's display object, the hooks towards the field editor).
// The cell grid and tile pool are maded_grid's, the field file mad's.
#pragma once
#include <cstdint>

#include "platform/ddraw.h"

// Field size limits in 16-pixel cells.
constexpr std::int32_t kFieldMinWidth = 40;
constexpr std::int32_t kFieldMinHeight = 30;
constexpr std::int32_t kFieldMaxWidth = 120;
constexpr std::int32_t kFieldMaxHeight = 120;

// Calls towards the field editor, which sits above this room. Each default does what
// the runtime needs when no field editor is open: nothing.
struct FieldHooks {
    void (*minimap_refresh)() = nullptr;      // a painted cell changed the minimap
    void (*minimap_redraw)() = nullptr;       // the whole minimap is stale (size fitted, field loaded)
    void (*drop_objects_outside)() = nullptr; // placements beyond a smaller field go
    void (*repaint)() = nullptr;              // the field editor redraws its view
    void (*undo_reset)() = nullptr;           // the undo ring restarts from the loaded field
};
// The hooks in force (all defaults until the field editor installs its own).
FieldHooks& field_hooks();
// Puts every hook back to its default.
void field_hooks_reset();

// The field size in cells (40 x 30 until a field sets it).
void fsize_get(std::int32_t& width, std::int32_t& height);
// Sets the size; 1, or 0 (nothing changed) outside 40..120 x 30..120.
int fsize_set(std::int32_t width, std::int32_t height);

// The display object whose system-memory surfaces hold the tiles (the field editor's);
// null until set, and then no tile surface can be made.
pf::DdDisplay* field_get_ddraw();
// Sets it; the model holds it until it is set again (null lets it go).
void field_set_ddraw(pf::DisplayRef display);
