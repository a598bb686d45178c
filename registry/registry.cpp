#include "registry/registry.h"

#include "registry/baseitem_dlg.h"
#include "registry/jobreg_dlg.h"
#include "registry/magicreg_dlg.h"
#include "registry/maxval_dlg.h"
#include "registry/mugi_dlg.h"
#include "registry/msprite_dlg.h"
#include "registry/sinreg_dlg.h"
#include "runtime/item.h"
#include "runtime/sinreg.h"
#include "shell/app_hooks.h"
#include "shell/pbox.h"

RegistrySettings& registry_settings() {
    static RegistrySettings settings;
    return settings;
}

void registry_install() {
    app_register_editor(AppEditor::sinreg, {sinreg_open, sinreg_get_hwnd, sinreg_close});
    app_register_editor(AppEditor::maxval, {maxval_open, maxval_get_hwnd, maxval_close});
    app_register_editor(AppEditor::baseitem, {baseitem_open, baseitem_get_hwnd, baseitem_close});
    app_register_editor(AppEditor::mugi, {mugi_open, mugi_get_hwnd, mugi_close});
    app_register_editor(AppEditor::jobreg, {jobreg_open, jobreg_get_hwnd, jobreg_close});
    app_register_editor(AppEditor::magicreg, {magicreg_open, magicreg_get_hwnd, magicreg_close});
    app_register_editor(AppEditor::msprite, {msprite_open, msprite_get_hwnd, msprite_close});
    app_hooks().sinreg_clear = sinreg_clear;
    app_hooks().sinreg_load = [] { sinreg_load(); };
    pbox_readers().item = item_load_preview;
}
