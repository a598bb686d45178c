// The sprite file box: the standard open box for "SPR1.00" sprite files, with a preview of
// the selected file's first frame stretched into 160 x 120 pixels, drawn through a display
// of its own. The box is modal; its last folder is remembered for the next box.
#pragma once
#include <cstdint>
#include <string>

#include "platform/ddraw.h"
#include "platform/types.h"

// The template callers pass.
inline constexpr int kSprBoxTemplate = 245;
// The preview's size and its place from the top-left of the box's template window, pixels.
inline constexpr int kSprBoxPreviewW = 160;
inline constexpr int kSprBoxPreviewH = 120;
inline constexpr pf::Point kSprBoxPreviewAt{20, 280};

// Runs the box over owner. path_buf holds 500 bytes; initial_folder (null: the current
// folder) is the working folder again after the box; module is kept for callers' sake
// (templates are found by id). 1 with the chosen full path in path_buf; 0 on Cancel or
// for a null path_buf (after the "filename==NULL" box).
int sprbox_open(pf::Hwnd owner, char* path_buf, const char* initial_folder, std::uintptr_t module,
                int template_id);
// A new plain off-screen surface holding the sprite file's first frame (565 pixels as
// stored); null when the file does not open, has a wrong magic or is damaged (the last
// two with a beep).
pf::SurfaceRef sprbox_load_first_frame(pf::DdDisplay* dd, const char* path);
// 1 when the path has at least 4 bytes and its last four, upper-cased, are ".SPR"; else 0.
int sprbox_is_spr(const char* path);
// The folder the next box starts in (the chosen file's folder, without a trailing
// separator); empty before the first box.
const std::string& sprbox_last_folder();
