// The small operations every editor, registry and story dialog of the authoring program
// uses: dialog-control and menu wrappers, rectangles, paths relative to the project
// folder, last-folder files (.dir), the plain open and save boxes, the folder listing,
// the picture windows' geometry and scroll bars, blits from work surfaces to a window,
// the in-place fix of 565 pixels for a 555 display, and a few file operations.
//
// Paths and folders are CP949 in buffers of kPathBufSize bytes; a folder is kept without
// a trailing separator. A path is absolute when it starts with '/' or '\' or has a drive
// ("C:"); '\' and '/' both separate folders.
#pragma once
#include <cstdint>
#include <cstdio>

#include "platform/commdlg.h"
#include "platform/ddraw.h"
#include "platform/msg.h"
#include "platform/types.h"
#include "shell/app_state.h"

// The map cell, pixels; every cell conversion divides or snaps by it.
constexpr int MAP_CELL_W = 16;
constexpr int MAP_CELL_H = 16;
// Where a picture window's client area starts on the screen, from its window rectangle's
// top-left: fixed, never measured.
constexpr int kPictureClientDx = 6;
constexpr int kPictureClientDy = 44;
// Entries of the folder listing table and bytes of each.
constexpr int kListedMax = 500;

// ---- what these services ask of the field editor (filled by it; defaults below) ------
struct EduFieldHooks {
    // The tool box's width in pixels, 0 while hidden. Default: 0.
    int (*toolbox_get_width)() = nullptr;
    // The field's size in cells; 1/0. Default: 0 (no field, no grid).
    int (*fsize_get)(int* width_cells, int* height_cells) = nullptr;
    // A window's screen rectangle as the field editor measures it. Default: get_window_rect.
    pf::Rect (*maded_get_window_rect)(pf::Hwnd window) = nullptr;
};
// The hooks in force; members left null take the defaults.
EduFieldHooks& edu_field_hooks();

// ---- dialog controls and menus (results as the window model gives them) ------------
// Checks (non-zero flag) or clears a dialog's check box.
void edu_check_dlg(pf::Hwnd dlg, int button, int flag);
// 1 when the check box is checked, else 0.
int edu_is_dlg_checked(pf::Hwnd dlg, int button);
// Sets an item's text to a signed number.
void edu_set_dlg_int(pf::Hwnd dlg, int item, int value);
// An item's text as a signed number; 0 for a text that is no number.
int edu_get_dlg_int(pf::Hwnd dlg, int item);
// Sets an item's text.
void edu_set_dlg_text(pf::Hwnd dlg, int item, const char* text);
// Copies an item's text into buffer (max_chars bytes with the terminator); bytes copied.
int edu_get_dlg_text(pf::Hwnd dlg, int item, char* buffer, int max_chars);
// Adds a line to a combo box; its index, or -1.
int edu_add_combo(pf::Hwnd dlg, int item, const char* text);
// The combo box's selected line, -1 none.
int edu_get_combo_sel(pf::Hwnd dlg, int item);
// Selects a combo line (-1 clears); the index, or -1.
int edu_set_combo_sel(pf::Hwnd dlg, int item, int index);
// Enables (non-zero) or disables a dialog item.
void edu_enable_dlg_item(pf::Hwnd dlg, int item, int flag);
// Enables (non-zero) or grays a command of the window's menu; the previous state, -1 none.
int edu_enable_menu_item(pf::Hwnd window, int command, int flag);
// Checks / unchecks a command of the window's menu; the previous check bit, -1 none.
int edu_check_menu(pf::Hwnd window, int command);
int edu_uncheck_menu(pf::Hwnd window, int command);
// Sends WM_PAINT with wParam 100: asks an editor window to redraw now.
void edu_send_paint(pf::Hwnd window);
// Minimises (size type SIZE_MINIMIZED) or restores (SIZE_RESTORED) a companion window with
// the window that got that WM_SIZE, unless it is so already; other size types, or no
// window, do nothing. An editor's picture window and its dialog go together this way.
void edu_size_with(pf::Hwnd companion, pf::Wparam size_type);
// Makes cursor resource cursor_id current (module 0: the program's own) and remembers the
// one before; returns that previous cursor id (0 the arrow).
int edu_set_cursor(std::uintptr_t module, int cursor_id);
// Makes the given cursor current, or the remembered one for 0.
void edu_restore_cursor(int cursor_id);
// The cursor id current now (0 the arrow).
int edu_current_cursor();

// ---- rectangles (every comparison includes the edges) -------------------------------
// Fills r; returns r.
pf::Rect* edu_set_rect(pf::Rect* r, int left, int top, int right, int bottom);
// Copies src into dst; returns dst.
pf::Rect* edu_copy_rect(pf::Rect* dst, const pf::Rect* src);
// Sets all four values to 0.
void edu_clear_rect(pf::Rect* r);
// 1 when a and b meet (touching edges count), else 0.
int edu_rects_overlap(const pf::Rect* a, const pf::Rect* b);
// 1 when left <= x <= right and top <= y <= bottom, else 0.
int edu_rect_has_point(const pf::Rect* r, int x, int y);
int edu_box_has_point(int left, int top, int right, int bottom, int x, int y);
// 1 when both corners of inner lie in outer, else 0.
int edu_rect_contains(const pf::Rect* outer, const pf::Rect* inner);

// ---- strings, paths and files -------------------------------------------------------
// Zero-fills a kPathBufSize buffer.
void edu_clear_path(char* buffer);
// Zero-fills a kPathBufSize buffer and puts the working folder in it (cut to 299 bytes).
void edu_get_current_dir(char* buffer);
// The last index >= 1 holding ch (double-byte characters skipped whole), or -1; index 0
// is never reported.
int edu_find_last_char(const char* text, char ch);
// The n-th occurrence of ch counted from the end (n >= 1), same range; -1 none.
int edu_find_nth_last_char(const char* text, char ch, int n);
// Copies source into dst until ch or the end; writes no terminator (dst is zero-filled
// by the caller and must hold the source).
void edu_copy_until_char(char* dst, const char* source, char ch);
// What follows the last separator (the whole path when none), up to the first '.';
// nothing for an empty path. buffer holds kPathBufSize bytes; the result is cut to fit.
void edu_get_file_stem(const char* path, char* buffer);
// What follows the last separator (the whole path when none); same buffer rule.
void edu_get_file_name(const char* path, char* buffer);
// 1 for an absolute path ('/' or '\' first, or a drive), else 0.
int edu_is_absolute_path(const char* path);
// Occurrences of ch in text.
int edu_count_char(const char* text, char ch);
// Copies what follows the n-th occurrence of ch (1 <= n <= count) into buffer
// (kPathBufSize bytes, cut to fit); nothing for another n.
void edu_copy_after_nth_char(const char* text, char ch, int n, char* buffer);
// 1 when the file opens for reading, else 0.
int edu_file_exists(const char* path);
// Writes text in the stored string form (int32 length, bytes); 1, or 0 when the write fails.
int edu_write_str(const char* text, std::FILE* file);
// The picture kind by the last three characters: "PCX" 0, "RAW" 1, "BMP" 2, "16I" 3, any
// other (or a name of fewer than three) -1.
int edu_get_picture_kind(const char* name);
// A path as the project stores it: a relative path is copied unchanged (1); an absolute
// path that lies inside start_folder and names an existing file becomes relative to it
// (1); any other path gives 0 and leaves the buffer alone. size: the buffer's bytes.
int edu_make_relative_path(const char* path, char* buffer, int size);
// The inside step of edu_make_relative_path for an absolute path: 1 with the tail below
// start_folder in the buffer (zero-filled first) when the path lies inside it and the
// file exists, else 0 with the buffer untouched.
int edu_find_start_suffix(const char* path, char* buffer, int size);
// For an absolute path inside start_folder, copies its tail below the folder into buffer
// (kPathBufSize bytes, zero-filled by the caller, no terminator written, cut to 299);
// nothing for any other path. Always 0.
int edu_strip_start_folder(const char* path, char* buffer);
// Writes the .dir file name in start_folder: the folder's length and text. Skipped
// silently when it cannot be written.
void edu_save_dir(const char* folder, const char* name);
// Reads the .dir file name from start_folder into folder (kPathBufSize bytes, zero-filled
// first); a missing file, an unreadable length, a length above 299 or a short text make
// it the working folder.
void edu_load_dir(char* folder, const char* name);
// The plain open box: file_name (kFileNameBufSize bytes) receives the choice; folder
// (kPathBufSize bytes) is where it starts and, after a choice, the chosen file's folder.
// 1 chosen, 0 cancelled (folder unchanged). The working folder is start_folder afterwards.
int edu_choose_open_file(pf::Hwnd owner, char* file_name, pf::FileFilter filter, const char* title,
                         const char* default_ext, int multi_select, char* folder);
// The plain save box, as the open box (asks before replacing a file).
int edu_choose_save_file(pf::Hwnd owner, char* file_name, pf::FileFilter filter, const char* title,
                         const char* default_ext, char* folder);
// Empties the listing table, rewinds it and fills it with the names matching the
// wildcard pattern (files and folders, at most kListedMax).
void edu_list_folder(const char* pattern);
// The entry at the read position and advances; null at an empty entry or past the end.
const char* edu_next_listed();

// ---- picture windows and surfaces (zoom 1, 2, 4 or 8; scroll in picture pixels) -------
// Rounds both down to multiples of 16.
void edu_snap_to_cell(int x, int y, int* out_x, int* out_y);
// Screen point to picture pixels of a picture window.
void edu_mouse_to_picture(pf::Hwnd window, int sx, int sy, int* out_x, int* out_y, int zoom);
// Screen point to the cell row and column under it.
void edu_mouse_to_cell(pf::Hwnd window, int zoom, int scroll_x, int scroll_y, int sx, int sy, int* row, int* col);
// Screen point to the top-left pixel of its cell (picture pixels).
void edu_mouse_to_cell_px(pf::Hwnd window, int zoom, int scroll_x, int scroll_y, int sx, int sy, int* out_y,
                          int* out_x);
// The same minus the scroll offsets (view pixels).
void edu_mouse_to_cell_rel(pf::Hwnd window, int zoom, int scroll_x, int scroll_y, int sx, int sy, int* out_y,
                           int* out_x);
// The field editor's cell under a screen point (origin: its client left edge and the
// field toolbar's bottom edge).
void edu_field_mouse_to_cell(pf::Hwnd field, int zoom, int scroll_x, int scroll_y, int sx, int sy, int* row,
                             int* col);
// The field picture pixel under a screen point, not rounded.
void edu_field_mouse_to_px(pf::Hwnd field, int zoom, int scroll_x, int scroll_y, int sx, int sy, int* out_x,
                           int* out_y);
// Sets a window's scroll bar for a picture of extent picture pixels at zoom; an extent of
// 0 or less hides it.
void edu_setup_vscroll(pf::Hwnd window, int extent, int zoom);
void edu_setup_hscroll(pf::Hwnd window, int extent, int zoom);
// Answers a WM_VSCROLL / WM_HSCROLL request (its wParam); returns the new position.
int edu_on_vscroll(pf::Hwnd window, pf::Wparam wp, int page_step, int extent, int zoom);
int edu_on_hscroll(pf::Hwnd window, pf::Wparam wp, int page_step, int extent, int zoom);
// Sets a scroll position with redraw.
void edu_set_vscroll_pos(pf::Hwnd window, int pos);
void edu_set_hscroll_pos(pf::Hwnd window, int pos);
// Grows the extents (picture pixels) so that (x, y) plus 32 cells lies inside, and sets
// the scroll bars of what grew.
void edu_extend_scroll(pf::Hwnd window, int* width, int* height, int x, int y, int zoom);
// The same without touching the scroll bars.
void edu_extend_extent(pf::Hwnd window, int* width, int* height, int x, int y, int zoom);
// On a 555 display rewrites every non-zero 565 pixel of the surface as 555, once; a 565
// display or a failed lock changes nothing.
void edu_fix_surface_555(pf::DdSurface* surface);
// Blits the picture's top-left part, magnified zoom times, over the window's client area.
void edu_blt_to_window(pf::Hwnd window, pf::DdSurface* primary, pf::DdSurface* picture, int zoom);
// Blits the field view between the field toolbar, the tool box and the status bar.
void edu_blt_field_view(pf::Hwnd field, pf::Hwnd status_bar, pf::DdSurface* primary, pf::DdSurface* view, int zoom);
// Blt with the wait flag after the 555 fix; one restore and retry. The last result.
pf::DdResult edu_blt_fixed(pf::DdSurface* dst, const pf::Rect* dst_rect, pf::DdSurface* src, const pf::Rect* src_rect);
// BltFast of the whole source to (0, 0) after the 555 fix.
pf::DdResult edu_blt_fast_fixed(pf::DdSurface* dst, pf::DdSurface* src);
// Clears the surface over the window's client rectangle.
void edu_clear_client_area(pf::Hwnd window, pf::DdSurface* surface);
// Draws the 16-pixel grid of the field (size from the field editor) scrolled by the offsets.
void edu_draw_field_grid(pf::Hwnd window, int scroll_x, int scroll_y, pf::DdSurface* surface);
// 1 when some pixel of row between the columns (inclusive) is non-zero. pitch in pixels.
int edu_row_has_pixel(int row, int from_col, int to_col, const std::uint16_t* pixels, int pitch);
// 1 when some pixel of column between the rows (inclusive) is non-zero.
int edu_col_has_pixel(int col, int from_row, int to_row, const std::uint16_t* pixels, int pitch);
// Shrinks r (inclusive edges) to the bounding box of its non-zero pixels; 1, or 0 when it
// holds none.
int edu_trim_rect_to_pixels(const std::uint16_t* pixels, int pitch, int ignored, pf::Rect* r);
// Reads / writes the surface's rows (width x 2 bytes each, no gap); nothing when the
// lock fails. Read: 1 when every row was read, else 0 (rows not read stay as they were).
int edu_read_surface_rows(std::FILE* file, pf::DdSurface* surface);
int edu_write_surface_rows(std::FILE* file, pf::DdSurface* surface);
// A 565 colour split into its fields and packed again (its low 16 bits).
std::uint16_t edu_pack_color16(std::uint32_t colour);
