#include "shell/app_state.h"

#include <cstring>
#include <string>

#include "platform/cp949.h"
#include "platform/file.h"
#include "platform/wnd.h"

char start_folder[kPathBufSize] = {};
std::uintptr_t app_instance = 0;
int app_show_cmd = pf::SW_SHOWNORMAL;

void app_fill_start_folder() {
    std::memset(start_folder, 0, sizeof start_folder);
    pf::cp949_copy_cut(start_folder, sizeof start_folder, pf::file_current_folder());
}

int app_restore_working_folder() {
    if (start_folder[0] == '\0') return 0;
    return pf::file_set_current_folder(start_folder) ? 1 : 0;
}
