// The sprite tool's open boxes with a picture preview: one for pictures (PCX, BMP, .16i)
// and one for sprite files, and the preview readers of the older formats the preview
// also shows ("MC1.00" .GCU, "MNE1.0" .MNE, "MENU1.0" .MNU) and of a sprite's first frame.
#pragma once
#include <cstdint>
#include <string>

#include "platform/ddraw.h"
#include "platform/types.h"

// Templates of the two boxes and the size fields of the picture box's template.
inline constexpr int ST_IMAGE_BOX_TEMPLATE = 104;
inline constexpr int ST_SPR_BOX_TEMPLATE = 126;
inline constexpr int ST_BOX_WIDTH_FIELD = 1014;
inline constexpr int ST_BOX_HEIGHT_FIELD = 1003;
inline constexpr int ST_FOLDER_BYTES = 260;  // the callers' folder buffers

// The tool's start folder (CP949, at most 299 bytes), the working folder again after every
// box; set by the tool's start-up. Empty: the working folder at the time of the box.
extern std::string st_start_folder;

// Runs the picture box over owner; path_buf holds 500 bytes, folder_buf 260 (the initial
// folder, and on OK the chosen path up to its last separator, zero-filled first). 1 when a
// file was chosen, else 0.
int st_image_open_box(pf::Hwnd owner, char* path_buf, char* folder_buf);
// The same for sprite files.
int st_spr_open_box(pf::Hwnd owner, char* path_buf, char* folder_buf);

// Preview readers: a new surface, or null when the file cannot be opened, its magic is
// wrong (a beep for "MNE1.0", "MENU1.0" and "SPR1.00"), its picture is flagged absent
// ("MC1.00"), its sizes run past the file, or the surface cannot be had.
// "MC1.00": a flag at 10, the rectangle at 22 and the rows at 42.
pf::SurfaceRef st_preview_gcu(pf::DdDisplay* dd, const char* path);
// "MNE1.0": the offset at 6 of the rectangle and rows.
pf::SurfaceRef st_preview_mne(pf::DdDisplay* dd, const char* path);
// "MENU1.0": the offset at 7 of width, height, packed length and LZSS rows of exactly width.
pf::SurfaceRef st_preview_mnu(pf::DdDisplay* dd, const char* path);
// "SPR1.00": frame 0's base picture through the picture offset at 7.
pf::SurfaceRef st_preview_spr(pf::DdDisplay* dd, const char* path);
// The surface of any previewable path by st_file_type, null for none.
pf::SurfaceRef st_preview_load(pf::DdDisplay* dd, const char* path);

// Sets up the preview objects of the box whose hook window is given: 1, or 0 (preview off).
int st_preview_init(pf::Hwnd hook);
// Shows path in the preview (stretched over 160 x 120, or "Non" in yellow when nothing
// loads) and remembers its size; the same path as last time only repaints. Nothing
// without preview objects.
void st_preview_file(pf::Hwnd hook, const char* path);
// The size of the picture previewed last, 0 x 0 when none loaded.
pf::Point st_preview_size();
// The boxes' hook.
std::intptr_t st_preview_hook_proc(pf::Hwnd hook, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp);
