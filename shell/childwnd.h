// The editors' picture windows: top-level windows without owner, each of one of the ten
// kinds (ret.h) whose placement and folders are read when it opens (its default placement
// when there is no file) and written by its editor while it closes (ret_save_window).
#pragma once
#include <cstdint>

#include "platform/msg.h"
#include "platform/types.h"
#include "shell/ret.h"

// The style of every picture window: overlapped with both scroll bars.
std::uint32_t childwnd_picture_style();
// Registers a window class of that name (arrow cursor, standard icon, the menu template);
// its atom, or 0 when the name exists already or the procedure is missing.
std::uint16_t childwnd_register_class(pf::WndProc proc, int menu_id, const char* class_name);
// Registers the class named by class_name (null: the title) and creates a top-level window
// of it (no owner) at left, top with that size (screen pixels); a window scroll bar in the
// style starts hidden (range 0..0). Shown with app_show_cmd unless hidden creation was
// asked, always updated. The window, or 0.
pf::Hwnd childwnd_create(pf::WndProc proc, int menu_id, const char* title, std::uint32_t style, int left, int top,
                         int width, int height, const char* class_name = nullptr);

// Openers by kind: the placement from the kind's file, or its default. The window or 0.
pf::Hwnd childwnd_open_field(pf::WndProc proc, int menu_id, const char* title);
pf::Hwnd childwnd_open_mapsrc(pf::WndProc proc, int menu_id, const char* title);
pf::Hwnd childwnd_open_mapcom(pf::WndProc proc, int menu_id, const char* title);
pf::Hwnd childwnd_open_object(pf::WndProc proc, int menu_id, const char* title);
pf::Hwnd childwnd_open_char(pf::Hwnd owner, pf::WndProc proc, int menu_id, const char* title);
// Kind 4 created without being shown.
pf::Hwnd childwnd_open_char_hidden(pf::WndProc proc, int menu_id, const char* title);
pf::Hwnd childwnd_open_talkbox(pf::Hwnd owner, pf::WndProc proc, int menu_id, const char* title);
pf::Hwnd childwnd_open_talkimg(pf::Hwnd owner, pf::WndProc proc, int menu_id, const char* title);
pf::Hwnd childwnd_open_item(pf::Hwnd owner, pf::WndProc proc, int menu_id, const char* title);
pf::Hwnd childwnd_open_sspr(pf::Hwnd owner, pf::WndProc proc, int menu_id, const char* title);
pf::Hwnd childwnd_open_sprite(pf::Hwnd owner, pf::WndProc proc, int menu_id, const char* title);

// Forgets the kinds' last placements and empties their folders, as a program finds them
// at its start (a test that opens the windows again).
void childwnd_forget_all();

// The kinds' folder buffers (kPathBufSize bytes) that the file boxes read and update.
char* childwnd_get_field_dir();    // kind 0, first folder
char* childwnd_get_mapsrc_dir();   // kind 1, first folder
char* childwnd_get_image_dir();    // kind 1, second folder
char* childwnd_get_mapcom_dir();   // kind 2
char* childwnd_get_object_dir();   // kind 3
char* childwnd_get_char_dir();     // kind 4, shared by the picture file boxes
char* childwnd_get_talkbox_dir();  // kind 5

// The rectangles of kinds 0, 1 and 2 as read or defaulted in this run (all zero before).
WindowPlacement childwnd_last_placement(int kind);
// The main strip's rectangle {0, 0, screen width, 83} as mainwnd_create kept it.
pf::Rect childwnd_main_strip_rect();
// Keeps the main strip's rectangle (mainwnd_create calls it).
void childwnd_set_main_strip_rect(const pf::Rect& r);
