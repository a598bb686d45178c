// The map source and map combination editors' entries in the shell.
#pragma once

// Fills the shell's map source and map combination entries, its two map source hooks,
// and ties the two windows and the paint dialog together.
void mapedit_install();
