#include "assetedit/asset_install.h"

#include "assetedit/motion.h"
#include "runtime/chr.h"
#include "shell/app_hooks.h"
#include "shell/pbox.h"

void assetedit_install() {
    AppEditorOps motion;
    motion.open = [](pf::Hwnd owner) { motion_open(owner); };
    motion.window = motion_get_hwnd;
    motion.close = motion_close;
    app_register_editor(AppEditor::motion, motion);
    pbox_readers().picture[kPreviewChr] = motion_load_first_frame;
}
