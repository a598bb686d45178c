// What the character, object and sprite editors give the shell when the program starts:
// their editor entries and the preview readers of their files.
#pragma once

// Registers the motion editor's entry and the clip preview of the picture file box.
void assetedit_install();
