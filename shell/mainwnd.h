// The main window strip: a captioned top-level window across the top of the screen, 83
// pixels high, that owns the main menu, the accelerator table and the main toolbars.
#pragma once
#include "platform/menu.h"
#include "platform/msg.h"
#include "platform/types.h"

// Height of the main strip, pixels.
constexpr int kMainStripHeight = 83;
// The accelerator table the strip loads.
constexpr int kMainAccelId = 109;

// What the strip's creation asks of later parts of the program (filled by them; a null
// member does nothing).
struct MainwndHooks {
    void (*app_load_open_editors)() = nullptr;  // reads which editors were open last time
    void (*maineff_reset)() = nullptr;          // empties the main effect names
    void (*maineff_load)() = nullptr;           // reads the main effect names
};
MainwndHooks& mainwnd_hooks();

// The accelerator table loaded by mainwnd_create (0 when the template is missing).
extern pf::Haccel main_accel;

// Creates the main strip: keeps the screen size, refills start_folder from the working
// folder, loads accelerator table 109, keeps the strip rectangle {0, 0, screen width, 83},
// runs the hooks in order, then creates the strip (caption, system menu, minimise box).
// The window, or 0.
pf::Hwnd mainwnd_create(pf::WndProc proc, int menu_id, const char* title);
// The screen size mainwnd_create kept (0, 0 before).
pf::Point mainwnd_screen_size();
