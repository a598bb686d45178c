// Test play from the field editor: the Run command's hook and the calls the play makes
// back to the editor (its tool box, scroll ranges, repaint and the field's path).
#pragma once

// Fills the field editor's Run hook with the runtime's test play, and the play's editor
// hooks with the field editor's own operations.
void maded_play_install();
