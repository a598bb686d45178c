#include "apps/editor_install.h"

#include "assetedit/asset_install.h"
#include "assetedit/ckey.h"
#include "assetedit/motion.h"
#include "assetedit/osced.h"
#include "battle/battle_hooks.h"
#include "battle/mje_field.h"
#include "fieldedit/char_edit.h"
#include "fieldedit/fieldedit.h"
#include "fieldedit/fsettings.h"
#include "fieldedit/maded_hooks.h"
#include "fieldedit/maded_play.h"
#include "fieldedit/objpanel_dlg.h"
#include "gameui/gameui_hooks.h"
#include "registry/registry.h"
#include "runtime/maineff.h"
#include "shell/app_hooks.h"
#include "storyedit/scred.h"
#include "storyedit/story_install.h"

namespace {

// The object editor and the field editor's object panel reach each other here, above
// both rooms: a saved object reloads the entries that hold it, the panel's edit tool opens
// an object in the editor, and the editor's object exchange goes through the panel.
void connect_objects_and_panel() {
    OscedHooks& osced_side = osced_hooks();
    osced_side.objpanel_on_object_saved = objpanel_on_object_saved;
    osced_side.objpanel_get_path = objpanel_get_path;
    osced_side.objpanel_replace = objpanel_replace;
    osced_side.objpanel_delete = objpanel_delete;
    osced_side.fobj_panel_object_unused = fobj_panel_object_unused;
    maded_hooks().osced_open_file = osced_open_file;
    motion_editor_hooks().maded_reload_char_type = maded_reload_char_type;
}

// The common keyword picker in its pick-only form: the picked keyword, or null.
const char* pick_keyword() {
    ckey_pick(1);
    return ckey_get_picked();
}

// The field editor's battle list dialog keeps its names in the battle room's list file,
// and its object event and arrival point dialogs pick keywords in the common keyword
// picker.
void connect_battle_list() {
    fbattle_store().read = mje_field_read;
    fbattle_store().write = mje_field_write;
    maded_hooks().ckey_pick = pick_keyword;
}

// The main effect names: read at start-up (the main strip's creation), freed at exit.
void connect_main_effects() {
    app_hooks().maineff_reset = maineff_reset;
    app_hooks().maineff_load = [] { maineff_load_names(); };
    app_hooks().maineff_free = maineff_free;
}

// The script editor's common keyword file type runs the same picker.
void connect_script_keywords() { scred_hooks().ckey_pick = pick_keyword; }

}  // namespace

void editor_install() {
    gameui_install_hooks();
    battle_install_hooks();
    registry_install();
    assetedit_install();
    storyedit_install();
    fieldedit_install();
    maded_play_install();
    connect_objects_and_panel();
    connect_battle_list();
    connect_script_keywords();
    connect_main_effects();
}
