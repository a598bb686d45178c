// The black sprite editor: dialog 215 "Black Sprite 등록", run modally without owner,
// that names a black sprite's sprite, its three sounds with their frames and its
// full-screen flag and saves and loads them as a .BSP file (assetedit/bsp.h). A button
// beside the sprite name opens the sprite composer (assetedit/sprmk.h); a sprite it saved
// or loaded inside the project becomes the black sprite's sprite.
#pragma once
#include <array>
#include <cstdint>

#include "assetedit/bsp.h"
#include "platform/ddraw.h"
#include "platform/types.h"
#include "shell/app_state.h"

constexpr int kBspedDialog = 215;
enum BspedId : int {
    kBspedSpriteButton = 1785, kBspedSpriteName = 1788,
    kBspedSound1 = 1787, kBspedSound2 = 1794, kBspedSound3 = 1797,
    kBspedSoundName1 = 1789, kBspedSoundName2 = 1793, kBspedSoundName3 = 1796,
    kBspedFrame1 = 1790, kBspedFrame2 = 1795, kBspedFrame3 = 1798,
    kBspedFullScreen = 1799, kBspedSave = 1791, kBspedLoad = 1792, kBspedNew = 1552, kBspedCancel = 1553,
    kBspedCompose = 1800,
};
constexpr const char* kBspedDialogCaption = "Black Sprite 등록";

// The editor's state (one).
struct BlackSpriteEditor {
    BlackSprite sprite;
    pf::Hwnd dialog = 0;  // dialog 215 while open
    char sprite_dir[kPathBufSize] = {};  // the sprite box's folder (b_spr.dir)
    char sound_dir[kPathBufSize] = {};   // the sound boxes' folder (b_sprwav.dir)
    char bsp_dir[kPathBufSize] = {};     // the .BSP boxes' folder (bspr.dir)
    char ret_dir[kPathBufSize] = {};     // the folder kept with the placement (b_spr.ret)
};
extern BlackSpriteEditor bsped_ed;

// Runs dialog 215 modally without owner and returns when it closes; when it is open
// already, activates it instead (0), else 1.
int bsped_open(pf::Hwnd owner);
// Posts WM_CLOSE to dialog 215 when it is open.
void bsped_close();
// Dialog 215, or 0 while closed.
pf::Hwnd bsped_get_hwnd();

// Frame 0 of the sprite the .BSP at path names (start_folder + "\" + the name); null when
// the file is missing or damaged, names no sprite, or the sprite does not preview. The
// file box of type 11 shows it.
pf::SurfaceRef bsped_load_preview(pf::DdDisplay* dd, const char* path);
// Writes the four names, three frames and the full-screen flag into the dialog.
void bsped_show();
// Picks the sprite (an "SPR1.0" .spr file) in the preview box; 1 when chosen. A file
// outside the project or a name over 299 bytes is refused with a beep.
int bsped_choose_sprite();
// Picks sound k (0..2) in the plain open box; 1 when chosen (refused as the sprite).
int bsped_choose_sound(int k);
// Save: asks for the name and writes; 1 when written, 0 when cancelled or the write
// failed ("화일을 열수 없읍니다.").
int bsped_save();
// Load: picks a .BSP in the preview box and reads it; 1 when read (a missing or damaged
// file keeps the black sprite).
int bsped_load();
// New: asks "새로할까요?" when a sprite is named (No keeps everything), then empties.
void bsped_new();
// Opens the sprite composer; a sprite it leaves saved or loaded becomes the sprite.
void bsped_compose();
