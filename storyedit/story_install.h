// What the story editors give the shell when the program starts: their editor entries
// and the preview reader of their files.
#pragma once

// Registers the game menu editor's and the menu editor's entries and the .MNU preview of
// the picture file box.
void storyedit_install();
