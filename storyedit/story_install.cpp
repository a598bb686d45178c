#include "storyedit/story_install.h"

#include "shell/app_hooks.h"
#include "shell/pbox.h"
#include "storyedit/gmenued.h"
#include "storyedit/menued.h"

void storyedit_install() {
    AppEditorOps game_menu;
    game_menu.open = [](pf::Hwnd owner) { gmenued_open(owner); };
    game_menu.window = gmenued_get_hwnd;
    game_menu.close = gmenued_close;
    app_register_editor(AppEditor::gmenued, game_menu);

    AppEditorOps menu;
    menu.open = [](pf::Hwnd owner) { menued_open(owner); };  // the dispatcher passes the main window
    menu.window = menued_get_hwnd;
    menu.close = menued_close;
    app_register_editor(AppEditor::menued, menu);
    pbox_readers().picture[kPreviewMnu] = menued_load_mnu_preview;
}
