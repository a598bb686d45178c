// What the character, object and sprite editors give the shell when the program starts:
// their editor entries and the preview readers of their files.
#pragma once

// Registers the motion editor's, the object editor's and the selected sprite editor's
// entries, the object editor's start-up hooks, and the clip, object, "SPR1.0" sprite and
// selected sprite previews of the picture file box.
void assetedit_install();
