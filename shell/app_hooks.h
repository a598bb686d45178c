// The editors, registries and data lists that the main strip opens and loads belong to
// later subsystems; each owner fills its entry here when it starts. An entry left empty
// behaves as a missing editor: its command beeps and its toolbar button is released.
#pragma once
#include <cstdint>
#include <string>

#include "platform/types.h"

// Every editor or registry the dispatcher reaches, by its prefix.
enum class AppEditor : int {
    maded,     // field editor (its game window is field_get_game_hwnd)
    mapsrc,    // map source editor
    mapcom,    // map combination window (window only)
    osced,     // object editor (window: its image window)
    chared,    // character editor (window: its frame)
    motion,    // character motion editor
    scred,     // script editor
    oesed,     // object-event script editor
    tbox,      // talk box editor (window: its image window)
    vtked,     // dialogue content editor
    vtted,     // talk table editor (opened with no file)
    menued,    // main menu editor
    gmenued,   // game menu editor
    sndreg,    // sound effects
    sinreg,    // abilities
    sprreg,    // sprite registration
    magicreg,  // magic
    msprite,   // magic effect sprites
    skillreg,  // skills (its opener passes the ability and weapon-kind pickers)
    artspr,    // skill effect sprites
    jened,     // battle editor
    jbped,     // battle background
    face,      // talk faces
    ckey,      // action keywords
    baseitem,  // starting items
    maxval,    // maximum stats
    mugi,      // weapon kinds
    jobreg,    // jobs
    helpf,     // help files
    ssp,       // selected sprites
    itemimg,   // item editor (window: its image window)
    mpspr,     // menu board sprites
    bsped,     // black sprites
    gameenv,   // game environment (window: gameenv_window)
    grpitem,   // group items
    count
};

// What the dispatcher needs of one editor. Any member may be null.
struct AppEditorOps {
    void (*open)(pf::Hwnd owner) = nullptr;  // opens it (most do nothing when already open)
    pf::Hwnd (*window)() = nullptr;          // its window or dialog; 0 while it is closed
    void (*close)() = nullptr;               // closes it
    // A second window brought forward after the first (the object editor's dialog after
    // its image window); 0 while there is none.
    pf::Hwnd (*second_window)() = nullptr;
};

// Fills an editor's entry (replacing the earlier one).
void app_register_editor(AppEditor editor, const AppEditorOps& ops);
// The entry of an editor (all null until registered).
const AppEditorOps& app_editor_ops(AppEditor editor);

// The operations of other subsystems that are not a plain open, window and close.
struct AppHooks {
    // Field editor: asks "마당을 끝낼까요?" over owner and closes on yes; 1 when it closed.
    int (*maded_confirm_close)(pf::Hwnd owner) = nullptr;
    // Field editor, at shutdown before the editors close: offers to save a changed field
    // (Yes/No), after which closing it asks nothing more; 0 when a Yes was not saved.
    int (*maded_ask_save)() = nullptr;
    // Map source editor: offers to save a changed map source; sets its changed flag; 0
    // when a Yes was not saved.
    int (*mapsrc_ask_save)() = nullptr;
    void (*mapsrc_set_changed)(int changed) = nullptr;
    // Object editor and motion editor, at shutdown before anything closes: offer to save
    // changed work (Yes/No/Cancel) and close nothing; 1 to go on, 0 when a Yes was not
    // saved, -1 for Cancel. A No keeps the changed flag until set_changed(0), which the
    // shutdown calls once every question let it go on, so that closing asks nothing more.
    int (*osced_ask_save)() = nullptr;
    void (*osced_set_changed)(int changed) = nullptr;
    int (*motion_ask_save)() = nullptr;
    void (*motion_set_changed)(int changed) = nullptr;
    // Object editor: its image window alone, and its dialog alone (the start-up reopening).
    void (*osced_create_window)() = nullptr;
    void (*osced_open_dialog)() = nullptr;
    // Runs the script picked in a box (the script editor's run command).
    void (*scred_run_picked)(pf::Hwnd owner) = nullptr;
    // Converts BMP files to .16i.
    void (*bmpconv_run)(pf::Hwnd owner) = nullptr;
    // The ability list (charsin.sin): emptied and read at start-up.
    void (*sinreg_clear)() = nullptr;
    void (*sinreg_load)() = nullptr;
    // The common talk list (cmain.tak): read at start-up, held until exit.
    void (*talked_list_clear)() = nullptr;
    void (*talked_list_load)() = nullptr;
    void (*talked_list_free)() = nullptr;
    // The main effect names (maineff.eff).
    void (*maineff_reset)() = nullptr;
    void (*maineff_load)() = nullptr;
    void (*maineff_free)() = nullptr;
    // Where the sprite tool's program is: a host path, empty when it is not there. The
    // default looks beside the running program, never in the project folder.
    std::string (*find_sprite_tool)() = nullptr;
};

// The hooks in force (every member null at start, meaning "not there").
AppHooks& app_hooks();
