// The store screens of the talks' tavern and store: the tavern "jujem.dlg", the buy screen
// "ssanda.DLG" and the sell screen "bpanda.DLG" from gmf_data, shown centred over the
// store's darkened frame. The list "IDD_STORE_COMBO" holds the store's lines; the buy
// buttons ("IDD_SANDA" in the tavern, "IDD_STORE_SANDA") or a double click buy the
// selected line, "IDD_STORE_PANDA" sells it, "IDD_STORE_EXIT" or Esc leaves. The rules of
// buying and selling are the runtime store's (store_choose_line).
#pragma once
#include <cstdint>

#include "gameui/gscreen.h"
#include "runtime/store.h"

inline constexpr const char* kGstoreList = "IDD_STORE_COMBO";
inline constexpr const char* kGstorePicture = "ID_ITEM_PIC";
inline constexpr const char* kGstoreTavernBuy = "IDD_SANDA";
inline constexpr const char* kGstoreBuy = "IDD_STORE_SANDA";
inline constexpr const char* kGstoreSell = "IDD_STORE_PANDA";
inline constexpr const char* kGstoreExit = "IDD_STORE_EXIT";
inline constexpr pf::ColorRef kGstoreLineColour = 0xB4B4B4;
inline constexpr pf::ColorRef kGstoreSelectColour = 0xFFFFFF;
inline constexpr pf::ColorRef kGstoreUnsellableColour = 0x3232C8;
inline constexpr int kGstorePictureHalf = 36;  // half the item picture's 72 pixels

// The screen file of a store screen.
const char* gstore_screen_file(StoreScreen screen);

// Loads the screen and runs it until the player leaves: 1; 0 when the screen file cannot
// be loaded (the store then shows its message). The store's StoreHooks::run_screen.
int gstore_run_screen(StoreScreen screen);

// ---- the steps ----
// Makes and loads the screen, centres it and fills its list. 1/0.
int gstore_open(StoreScreen screen);
// One frame on the back surface: routes the mouse, buys or sells a chosen line (tick now),
// draws the screen and the selected item's picture. 1 when the exit button was pressed.
int gstore_frame(StoreScreen screen, pf::DdSurface* back, const MouseInput& mouse, std::uint32_t now);
// The sell list rebuilt from the inventory, keeping the selected line number (or the
// nearest line above it).
void gstore_refresh_sell_list();
// Deletes the screen.
void gstore_close();
// The open screen, null when none.
GameScreen* gstore_screen();

// Calls made for tests and screenshots; each default does nothing.
struct GstoreHooks {
    // After each frame is drawn (before it is presented), with its screen kind and number.
    void (*frame_drawn)(StoreScreen screen, int frame) = nullptr;
};
GstoreHooks& gstore_hooks();
