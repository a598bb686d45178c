// The field and map editors' place in the program: the shell's entries and hooks of the
// field editor and of the map source and map combination editors.
#pragma once

// Fills the shell's field editor entry (open, window, close), its close question and its
// save offer at shutdown, the map editors' entries and hooks, and the field editor's own
// tools' hooks.
void fieldedit_install();
