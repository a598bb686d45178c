#include "fieldedit/fieldedit.h"

#include "fieldedit/area_edit.h"
#include "fieldedit/char_edit.h"
#include "fieldedit/fobj_edit.h"
#include "fieldedit/fsettings.h"
#include "fieldedit/maded.h"
#include "fieldedit/mapedit_install.h"
#include "fieldedit/maded_map.h"
#include "fieldedit/maded_objdraw.h"
#include "fieldedit/maded_undo.h"
#include "fieldedit/movept.h"
#include "fieldedit/objpanel_dlg.h"
#include "fieldedit/toolbox.h"
#include "shell/app_hooks.h"

void fieldedit_install() {
    app_register_editor(AppEditor::maded, {[](pf::Hwnd) { maded_open(); }, field_get_editor_hwnd, maded_close});
    app_hooks().maded_confirm_close = maded_confirm_close;
    app_hooks().maded_ask_save = maded_ask_save_at_exit;
    mapedit_install();
    maded_undo_install();
    maded_map_install();
    maded_objdraw_install();
    objpanel_install();
    fobj_edit_install();
    movept_install();
    area_edit_install();
    char_edit_install();
    fsettings_install();
    toolbox_install();
}
