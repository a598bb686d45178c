#include "fieldedit/mapedit_install.h"

#include "fieldedit/maded_hooks.h"
#include "fieldedit/mapcom.h"
#include "fieldedit/mappaint.h"
#include "fieldedit/mapsrc.h"
#include "platform/wnd.h"
#include "shell/app_hooks.h"

void mapedit_install() {
    AppEditorOps source;
    source.open = [](pf::Hwnd) { mapsrc_open(); };
    source.window = mapsrc_get_hwnd;
    source.close = mapsrc_close;
    app_register_editor(AppEditor::mapsrc, source);
    app_hooks().mapsrc_ask_save = mapsrc_ask_save;
    app_hooks().mapsrc_set_changed = mapsrc_set_changed;
    mapsrc_hooks().paint_open = mappaint_open;

    AppEditorOps combination;
    combination.window = mapcom_get_hwnd;
    combination.close = mapcom_close;
    app_register_editor(AppEditor::mapcom, combination);
    mapsrc_hooks().partner_open = mapcom_open;
    // Both were asked already: the combination goes at once, unasked.
    mapsrc_hooks().partner_close = [] {
        if (const pf::Hwnd w = mapcom_get_hwnd()) {
            mapcom_release(w);
            pf::post_message(w, pf::WM_CLOSE, 0, 0);
        }
    };
    mapsrc_hooks().partner_window = mapcom_get_hwnd;
    mapsrc_hooks().partner_confirm_close = mapcom_confirm_close;

    // The field editor frames the pointer with the size of what would be copied.
    maded_hooks().mapsrc_selection_px = mapsrc_get_selection_px;
    maded_hooks().mapcom_bounds_px = mapcom_get_bounds_px;
}
