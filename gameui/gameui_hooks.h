// What the in-game interface fills in the lower rooms' hook tables when the program starts.
#pragma once

// The store's screens, darkening and buy/sell question, the hospital's and the inn's
// questions, the talk's and the presenter's list selection (and
// the curse lifted by the name it chose), and the message log of the inventory and the
// game loop, the option files of a test play, the status screen (the panel's status
// button, the item windows the equipment rebuilds, the slot item use equips), the bottom
// panel, and the in-game main menu with its exit menu and option screen.
void gameui_install_hooks();
