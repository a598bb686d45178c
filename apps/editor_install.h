// What the authoring program does before its start-up: every room that the main strip
// reaches fills its hooks, and the rooms that meet only above all of them (the object
// editor and the field editor's object panel, the field's battle list and its keyword
// pickers) are connected here.
#pragma once

// Fills every room's hooks for the editor program; call once the host is installed.
void editor_install();
