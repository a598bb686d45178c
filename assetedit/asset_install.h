// What the character, object and sprite editors give the shell when the program starts:
// their editor entries and the preview readers of their files.
#pragma once

// Registers the motion editor's, the object editor's, the selected sprite editor's and
// the black sprite editor's entries, the object editor's start-up hooks, the clip,
// object, "SPR1.0" sprite, selected sprite and black sprite previews of the picture file
// box, the black sprite player of the field editor's box-zoom presentation, and the
// group item dialog and the BMP to 16i converter.
void assetedit_install();
