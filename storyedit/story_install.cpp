#include "storyedit/story_install.h"

#include "assetedit/chared.h"
#include "shell/app_hooks.h"
#include "shell/pbox.h"
#include "storyedit/face.h"
#include "storyedit/gmenued.h"
#include "storyedit/menued.h"
#include "storyedit/jbped.h"
#include "storyedit/jened.h"
#include "storyedit/oesed.h"
#include "storyedit/scred.h"
#include "storyedit/talked.h"
#include "storyedit/tboxed.h"
#include "storyedit/timed.h"
#include "storyedit/timfile.h"
#include "storyedit/vtked.h"
#include "storyedit/vtted.h"

namespace {

void install_script_editors() {
    AppEditorOps script;
    script.open = [](pf::Hwnd) { scred_open(); };
    script.window = scred_get_hwnd;
    script.close = scred_close;
    app_register_editor(AppEditor::scred, script);
    app_hooks().scred_run_picked = [](pf::Hwnd) { scred_run_picked(); };
    AppEditorOps events;
    events.open = [](pf::Hwnd) { oesed_open(); };
    events.window = oesed_get_hwnd;
    events.close = oesed_close;
    app_register_editor(AppEditor::oesed, events);
}

void install_battle_editors() {
    AppEditorOps battle;
    battle.open = [](pf::Hwnd) { jened_open(); };
    battle.window = jened_get_hwnd;
    battle.close = jened_close;
    app_register_editor(AppEditor::jened, battle);
    AppEditorOps background;
    background.open = [](pf::Hwnd) { jbped_open(); };
    background.window = jbped_is_open;
    background.close = jbped_close;
    app_register_editor(AppEditor::jbped, background);
    pbox_readers().picture[kPreviewJbp] = jbped_load_preview;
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
    install_battle_editors();

    app_register_editor(AppEditor::face, {[](pf::Hwnd) { face_open(); }, face_get_hwnd, face_close});
    app_register_editor(AppEditor::tbox, {[](pf::Hwnd) { tbox_open(); }, tbox_get_hwnd, tbox_close});
    pbox_readers().picture[kPreviewTim] = tim_load_preview;
    chared_hooks().tim_open = tim_open;
    chared_hooks().tim_get_hwnd = tim_get_hwnd;
    chared_hooks().face_char_open = face_char_open;
    storyedit_install_talks();
}

void storyedit_install_talks() {
    AppEditorOps content;
    content.open = [](pf::Hwnd) { vtked_open(0); };
    content.window = vtked_get_hwnd;
    content.close = vtked_close;
    app_register_editor(AppEditor::vtked, content);
    AppEditorOps table;
    table.open = [](pf::Hwnd) { vtted_open(0); };
    table.window = vtted_get_hwnd;
    table.close = vtted_close;
    app_register_editor(AppEditor::vtted, table);
    pbox_readers().text = vtked_preview_text;
    app_hooks().talked_list_clear = talked_list_clear;
    app_hooks().talked_list_load = talked_list_load;
    app_hooks().talked_list_free = talked_list_free;
}
