#include "storyedit/story_install.h"

#include "shell/app_hooks.h"
#include "shell/pbox.h"
#include "storyedit/gmenued.h"
#include "storyedit/menued.h"
#include "storyedit/scred.h"

namespace {

void install_script_editors() {
    AppEditorOps script;
    script.open = [](pf::Hwnd) { scred_open(); };
    script.window = scred_get_hwnd;
    script.close = scred_close;
    app_register_editor(AppEditor::scred, script);
    app_hooks().scred_run_picked = [](pf::Hwnd) { scred_run_picked(); };
}

}  // namespace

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
    install_script_editors();
}
