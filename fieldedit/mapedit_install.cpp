#include "fieldedit/mapedit_install.h"

#include "fieldedit/mapsrc.h"
#include "shell/app_hooks.h"

void mapedit_install() {
    AppEditorOps source;
    source.open = [](pf::Hwnd) { mapsrc_open(); };
    source.window = mapsrc_get_hwnd;
    source.close = mapsrc_close;
    app_register_editor(AppEditor::mapsrc, source);
    app_hooks().mapsrc_ask_save = [] { mapsrc_ask_save(); };
    app_hooks().mapsrc_set_changed = mapsrc_set_changed;
}
