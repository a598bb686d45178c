// What the story editors give the shell when the program starts: their editor entries
// and the preview reader of their files.
#pragma once

// Registers the story editors' entries (game menu, menu, script, object-event, battle and
// battle background editors), the script-run command and the previews of the picture file
// box (.MNU, .JBP).
void storyedit_install();
// Registers the dialogue content editor's and the talk table editor's entries, the
// dialogue text preview of the file box and the common talk list's start-up hooks.
void storyedit_install_talks();
