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

// The preview of a running file box: its own display, primary surface and clipper, the
// kSprBoxPreviewW x kSprBoxPreviewH picture shown, and where it goes on the screen. The
// sprite box fills it while it runs; the sprite tool's picture boxes fill it too.
struct SprBoxPreview {
    pf::DisplayRef dd;
    pf::SurfaceRef primary;
    pf::ClipperRef clipper;
    pf::SurfaceRef picture;
    pf::Rect rect;  // screen pixels
};
// The one preview (empty while no box runs).
SprBoxPreview& sprbox_preview();
// The preview's rectangle on the screen: kSprBoxPreviewW x kSprBoxPreviewH pixels at
// kSprBoxPreviewAt from the top-left of box (the window the box's template made).
pf::Rect sprbox_preview_rect(pf::Hwnd box);
// Copies the preview picture into its rectangle (placed from box) on the primary surface,
// restoring a lost primary and trying once more; nothing while there is no preview.
void sprbox_preview_paint(pf::Hwnd box);
// Releases the preview's picture, clipper, primary surface and display, each only when
// present.
void sprbox_preview_free();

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
