#include "spritetool/st_install.h"

#include "platform/file.h"
#include "spritetool/st_hooks.h"
#include "spritetool/st_preview.h"

void st_install_tool_hooks() {
    st_start_folder = pf::file_current_folder();
    st_hooks() = st_tool_hooks();
}
