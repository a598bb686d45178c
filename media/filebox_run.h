// What the sprite and WAV file boxes share: the refusal of a missing path buffer, the
// working folder put back after the box, the remembered folder and the open box itself.
#pragma once
#include <cstdint>
#include <string>

#include "platform/commdlg.h"
#include "platform/dlg.h"
#include "platform/types.h"

// Bytes of the caller's path buffer, terminator included.
inline constexpr int kFileBoxPathBytes = 500;
// Longest remembered folder and working folder kept, in bytes.
inline constexpr std::size_t kFileBoxFolderMax = 259;
inline constexpr std::size_t kFileBoxWorkFolderMax = 299;
// Bytes asked of the box for the selected path, terminator included.
inline constexpr int kFileBoxSelectionBytes = 300;

// One kind of box: its filter (pairs of zero-terminated texts ending with an empty one),
// title, default extension and hook procedure.
struct FileBoxKind {
    pf::FileFilter filter;
    const char* title = nullptr;
    const char* default_ext = nullptr;
    pf::DlgProc hook = nullptr;
};

// Runs an open box of the kind over owner with the caller's template; last_folder is the
// kind's remembered folder (its initial folder, then the folder of the file chosen).
// 1 with the chosen full path in path_buf, 0 on Cancel, on a null path_buf (after the
// "filename==NULL" box) and for a chosen path that does not fit the buffer.
int filebox_run(pf::Hwnd owner, char* path_buf, const char* initial_folder, int template_id,
                std::string& last_folder, const FileBoxKind& kind);

// The path the box has selected (asked with CDM_GETFILEPATH); false when there is no
// box or the answer does not fit kFileBoxSelectionBytes.
bool filebox_selected_path(pf::Hwnd hook, std::string* out);

// True when the path has at least four bytes and the last four, upper-cased, equal ext
// (".SPR", ".WAV").
bool filebox_has_extension(const char* path, const char* ext);
