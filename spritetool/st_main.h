// The sprite tool's program: its command line, start-up and message loop, the main
// window "Image-Clip for sprite edit" that shows one picture and lets the person select a
// rectangle of it, the two clip operations that hand a clip to the editor dialog, the
// rule that picked files lie below the start folder, the tool's .ret state files and the
// save box.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "platform/commdlg.h"
#include "platform/ddraw.h"
#include "platform/menu.h"
#include "platform/msg.h"
#include "platform/types.h"

// The number both programs hold; the authoring program passes it first on the command line.
constexpr std::int32_t ST_LAUNCH_GUARD = 0x51760012;
inline constexpr const char* ST_MAIN_TITLE = "Image-Clip for sprite edit";
inline constexpr const char* ST_EDITOR_TITLE = "스프라이트에디터";
constexpr int ST_MARGIN = 20;            // pixels around the picture in the main window
constexpr int ST_PAINT_NOW = 0;          // wParam of the tool's own WM_PAINT requests
constexpr std::uint32_t ST_MSG_FOREGROUND = 12135;  // makes the main window the foreground one

// Command ids of the main window's menu.
constexpr int ST_CMD_OPEN = 40001, ST_CMD_EXIT = 40002, ST_CMD_AUTO_CLIP = 40005, ST_CMD_USER_CLIP = 40006,
              ST_CMD_WHOLE_CLIP = 40007, ST_CMD_MENU_FACE = 40012, ST_CMD_TALK_FACE = 40013,
              ST_CMD_FREE_SIZE = 40014;

// The five numbers after the program's name.
struct StCommandLine {
    std::int32_t guard = 0;
    std::int32_t menu_w = 0, menu_h = 0;  // menu-face clip size, pixels
    std::int32_t talk_w = 0, talk_h = 0;  // talk-face clip size, pixels
};

enum class StClipOption { auto_clip, user_clip };
enum class StSizeMode { menu_face, talk_face, free };

// The program's state, one for the process.
struct StApp {
    StCommandLine args;
    std::string start_folder;      // working folder at start-up (CP949, slashes)
    pf::Hwnd main = pf::kNoWindow;
    pf::Hwnd status = pf::kNoWindow;
    pf::SurfaceRef picture;        // the open picture, null when none
    std::string picture_path;      // empty when none
    std::int32_t picture_w = 0, picture_h = 0;
    char image_folder[260] = {};   // folder of the picture open box
    int hpos = 0, vpos = 0;        // scroll positions, pixels
    pf::Rect selection;            // edges inclusive; client coordinates while dragging
    bool dragging = false;
    StClipOption clip_option = StClipOption::auto_clip;
    StSizeMode size_mode = StSizeMode::free;
    bool minimised = false;
    pf::DisplayRef dd;
    pf::SurfaceRef primary;
    pf::ClipperRef clipper;
    pf::SurfaceRef back;           // as large as the screen, key 0
    pf::Haccel accel = 0;          // the tool's accelerator table, 0 before start-up
};

// The program's state.
StApp& st_app();

// The five numbers from argv[1..5] as "%d" reads them: a field that is missing or no
// number reads 0, and so does every field after it.
StCommandLine st_parse_command_line(int argc, const char* const* argv);

// Start-up up to the message loop: -1 refused (message shown), 0 a running copy was
// brought forward (or the display is not 16-bit: the main window is closing), 1 running.
int st_start(int argc, const char* const* argv);
// Handles one message as the loop does: the main window's accelerators (not while an edit
// or combo box has the focus), else translate and dispatch.
void st_handle_message(const pf::Msg& m);
// The message loop with accelerator table 129 for the main window; the exit code.
int st_run_loop();
// Asked between messages by the loop: true once the host's own window was closed (then the
// main window is closed). Null: never.
extern bool (*st_quit_requested)();
// st_start then st_run_loop; the exit code (-1 refused, 0 otherwise).
int st_winmain(int argc, const char* const* argv);

// The first top-level window whose text equals title, walking from the foreground window
// down and then up (the foreground window itself is not compared); 0 when none.
pf::Hwnd st_find_window(const char* title);

// Registers the main window's class and makes the window; 0 on failure.
pf::Hwnd st_create_main_window(const char* title);
// The main window's procedure and its commands.
pf::Lresult st_main_wnd_proc(pf::Hwnd hwnd, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp);
void st_main_command(pf::Hwnd hwnd, int command);
// Redraws the main window now (back buffer, outline, cross lines, status text).
void st_main_redraw();

// Clips by the clip option and hands the clip to the editor; convert turns the selection
// from client into picture coordinates afterwards. A refused clip clears the selection.
void st_clip_to_editor(pf::DdDisplay* dd, pf::DdSurface* source, pf::Rect& selection, bool convert);
// A new system-memory surface holding rectangle r (edges inclusive, clamped to the
// source) of source, keyed with colour 0; null when r lies outside or nothing is left.
pf::SurfaceRef st_user_clip(pf::DdDisplay* dd, pf::DdSurface* source, const pf::Rect& r);
// As st_user_clip after shrinking r (in/out) to the bounding box of its non-zero pixels;
// null when none, or the box is one pixel wide or high.
pf::SurfaceRef st_auto_clip(pf::DdDisplay* dd, pf::DdSurface* source, pf::Rect& r);
// Shrinks r (edges inclusive, inside the pixels) to the bounding box of its non-zero
// pixels: 1, or 0 with the emptied axis set to 0 when there are none. pitch in pixels.
int st_find_bounds(const std::uint16_t* pixels, int pitch, pf::Rect& r);

// Writes into out the path relative to the data folder (separators as backslashes):
// 1 when path lies below folder (whole components compared), else 0 after a beep and
// the message naming both.
int st_relative_data_path(const std::string& folder, const std::string& path, std::string& out);

// The .ret file of a window: folder\<window text>.ret. Write: the outer rectangle and
// five strings; nothing when the window has no text or is minimised. 1 when written.
int st_ret_write(pf::Hwnd window, const std::string& folder, const std::array<std::string, 5>& strings);
// Read: places and shows the window at the stored rectangle and fills the strings (each
// cut to 259 bytes); a missing or short file changes nothing. 1 when read.
int st_ret_read(pf::Hwnd window, const std::string& folder, std::array<std::string, 5>& strings);

// The save box with the proposed path (500 bytes in/out) and the folder (260 bytes in/out,
// the chosen file's folder on OK); asks before replacing a file. The start folder is the
// current folder afterwards. 1 for OK, 0 cancelled.
int st_save_box(pf::Hwnd owner, char* path, pf::FileFilter filter, const char* title, const char* ext, char* folder);

// Posts WM_CLOSE to the main window.
void st_close_main_window();
// Minimise or restore the main window unless it is in that state already, then WM_SIZE.
void st_minimize_main_window();
void st_restore_main_window();
