// The field and map editors' place in the program: the shell's entries and hooks of the
// field editor.
#pragma once

// Fills the shell's field editor entry (open, window, close), its close question and its
// save offer at shutdown.
void fieldedit_install();
