// The program-wide state every editor service reads: the project folder and the
// program's instance and show command. The entry function fills them; the services of
// this folder only read them (start_folder is refilled by mainwnd_create).
#pragma once
#include <cstddef>
#include <cstdint>

// Bytes of every path and folder buffer, terminator included.
constexpr std::size_t kPathBufSize = 300;
// Bytes of the file-name buffers handed to the file boxes, terminator included.
constexpr std::size_t kFileNameBufSize = 500;

// The project folder (CP949, no trailing separator): every state file lives in it and
// every stored file reference is relative to it. Empty until app_fill_start_folder.
extern char start_folder[kPathBufSize];
// The program's instance handle (0 in tests); every resource load names it.
extern std::uintptr_t app_instance;
// The show command the editor windows are shown with (SW_SHOWNORMAL unless set).
extern int app_show_cmd;

// Zero-fills start_folder and fills it from the working folder (cut to 299 bytes).
void app_fill_start_folder();
// Makes start_folder the working folder again; 1, or 0 when it is no folder.
int app_restore_working_folder();
