#include "fieldedit/mapedit_install.h"

#include "fieldedit/mapcom.h"
#include "fieldedit/mappaint.h"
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
    mapsrc_hooks().paint_open = mappaint_open;

    AppEditorOps combination;
    combination.window = mapcom_get_hwnd;
    combination.close = mapcom_close;
    app_register_editor(AppEditor::mapcom, combination);
    mapsrc_hooks().partner_open = mapcom_open;
    mapsrc_hooks().partner_close = mapcom_close;
    mapsrc_hooks().partner_window = mapcom_get_hwnd;
    mapsrc_hooks().partner_confirm_close = mapcom_confirm_close;
}
