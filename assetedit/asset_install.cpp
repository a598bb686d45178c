#include "assetedit/asset_install.h"

#include "assetedit/bmpconv.h"
#include "assetedit/bsp.h"
#include "assetedit/grpitem.h"
#include "assetedit/itemimg.h"
#include "assetedit/bsped.h"
#include "assetedit/chared.h"
#include "assetedit/ckey.h"
#include "fieldedit/maded_hooks.h"
#include "assetedit/chared_save.h"

#include "assetedit/motion.h"
#include "assetedit/osced.h"
#include "assetedit/sprmk.h"
#include "assetedit/ssp.h"
#include "runtime/chr.h"
#include "fieldedit/animbox.h"
#include "runtime/osc.h"
#include "shell/app_hooks.h"
#include "shell/pbox.h"

namespace {

// The item editor with its image window, the group item dialog and the BMP to 16i converter.
void install_item_tools() {
    app_register_editor(AppEditor::grpitem, {[](pf::Hwnd) { grpitem_open(); }, grpitem_get_hwnd, grpitem_close});
    app_hooks().bmpconv_run = bmpconv_run;
    app_register_editor(AppEditor::itemimg, {itemimg_open, itemimg_get_hwnd, itemimg_close});
}

// The character editor and the package preview of the open boxes.
void install_character_editor() {
    app_register_editor(AppEditor::chared, {[](pf::Hwnd) { chared_open(); }, chared_get_hwnd, chared_close});
    pbox_readers().picture[kPreviewChp] = chared_load_chp_preview;
    app_register_editor(AppEditor::ckey, {[](pf::Hwnd) { ckey_open(); }, ckey_get_hwnd, ckey_close});
    // The field editor's event dialogs take a keyword only (the picker's mode 1).
    maded_hooks().ckey_pick = [] {
        ckey_pick(1);
        return ckey_get_picked();
    };
}

}  // namespace

void assetedit_install() {
    AppEditorOps motion;
    motion.open = [](pf::Hwnd owner) { motion_open(owner); };
    motion.window = motion_get_hwnd;
    motion.close = motion_close;
    app_register_editor(AppEditor::motion, motion);
    app_hooks().motion_ask_save = motion_ask_save_at_exit;
    app_hooks().motion_set_changed = motion_set_changed;
    pbox_readers().picture[kPreviewChr] = motion_load_first_frame;

    AppEditorOps object;
    object.open = [](pf::Hwnd) { osced_open(); };
    object.window = osced_get_hwnd;
    object.second_window = osced_get_dialog;
    object.close = osced_close;
    app_register_editor(AppEditor::osced, object);
    app_hooks().osced_create_window = osced_create_window;
    app_hooks().osced_open_dialog = osced_open_dialog;
    app_hooks().osced_ask_save = osced_ask_save_at_exit;
    app_hooks().osced_set_changed = osced_set_changed;
    pbox_readers().picture[kPreviewOsc] = osc_load_image;
    pbox_readers().picture[kPreviewSpr] = sprmk_load_preview;

    AppEditorOps selected;
    selected.open = [](pf::Hwnd owner) { ssp_open(owner); };
    selected.window = ssp_get_hwnd;
    selected.close = ssp_close;
    app_register_editor(AppEditor::ssp, selected);
    pbox_readers().picture[kPreviewSsp] = ssp_load_preview;

    AppEditorOps black;
    black.open = [](pf::Hwnd owner) { bsped_open(owner); };
    black.window = bsped_get_hwnd;
    black.close = bsped_close;
    app_register_editor(AppEditor::bsped, black);
    pbox_readers().picture[kPreviewBsp] = bsped_load_preview;
    AnimBoxHooks& box = animbox_hooks();
    box.bsp_load = bsp_load;
    box.bsp_is_fullscreen = bsp_is_fullscreen;
    box.bsp_play = bsp_play;
    box.load_preview = sprmk_load_preview;
    install_item_tools();
    install_character_editor();
}
