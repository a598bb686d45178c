// Placement files (.ret) in the project folder: a window rectangle as int32 left, top,
// width, height (frame included), then the folders the writer keeps, each an int32
// length and its text (at most 299 bytes). ret_save / ret_load serve the dialogs;
// ret_save_window / ret_load_window serve the ten picture-window kinds and their folders.
#pragma once
#include <cstdint>

#include "platform/types.h"
#include "shell/app_state.h"

// A window rectangle as the placement files hold it, screen pixels.
struct WindowPlacement {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

// The picture-window kinds, by index.
enum ChildWndKind : int {
    kChildField = 0,    // "wmadang.ret", 3 folders
    kChildMapsrc,       // "wmap.ret", 3 folders
    kChildMapcom,       // "wmapcom.ret"
    kChildObject,       // "object.ret"
    kChildChar,         // "char.ret"
    kChildTalkbox,      // "talkbox.ret"
    kChildTalkimg,      // "talkimgm.ret"
    kChildItem,         // "item.ret"
    kChildSspr,         // "sspr.ret"
    kChildSprite,       // "sprite.ret"
    kChildKindCount
};

// Writes a dialog's placement file name in start_folder: with a window, its window
// rectangle, then the folder when one is given; without a window, the folder alone (the
// folder-only form of "script.ret" and the like). Nothing while the window's client area
// is empty (minimised), with neither a window nor a folder, or when the file cannot be
// written.
void ret_save(pf::Hwnd window, const char* name, const char* folder);
// Reads a dialog's placement file: with a window, places it there (shown, not topmost)
// and reads the folder after the rectangle; without a window, reads the folder from the
// start of the file (the folder-only form). The folder buffer (kPathBufSize bytes, may be
// null) gets the working folder when the file is missing or its folder is missing, longer
// than 299 bytes or short; a file too short for the rectangle leaves the window as it is.
void ret_load(pf::Hwnd window, const char* name, char* folder);

// The placement file name of a kind ("wmadang.ret"...); null outside 0..9.
const char* ret_kind_file(int kind);
// How many folders a kind keeps (3 for kinds 0 and 1, else 1); 0 outside 0..9.
int ret_kind_folder_count(int kind);
// The kind's folder buffer index (kPathBufSize bytes); null outside the table.
char* ret_kind_folder(int kind, int index);
// Writes kind's placement file from the window and the kind's folders. Nothing outside
// 0..9, while the client area is empty (minimised), or when the file cannot be written.
void ret_save_window(int kind, pf::Hwnd window);
// Reads kind's placement file: 1 with *out filled; 0 outside 0..9, or when the file is
// missing or too short for the rectangle (every folder of the kind then becomes the
// working folder). A folder that cannot be read becomes the working folder.
int ret_load_window(int kind, WindowPlacement* out);
