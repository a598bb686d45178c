// The authoring program: the sdl host for people (`--headless` starts it on the headless
// host, builds its windows and ends), the resource templates, then the entry. `--shot FILE` saves the screen as a PNG once
// the main strip stands, then gives the Exit command and saves the screen with its
// question as well (for tests and people checking the look). `--object-shot FILE` opens
// the object editor on the sample walker sheet, cuts its four figures into a frame and
// saves the screen as FILE, then ends.
// `--field FILE` loads that field file into the field editor once it is open;
// `--play-shot FILE` with it starts test play there, saves the screen as FILE-before.png,
// walks the player and saves the screen as FILE; `--play-walk DIR FRAMES` chooses the walk
// (left, right, up, down or none; right for 40 frames without it).
// `--tools-shot FILE` with it shows the tool box, a move point and a script area and saves
// the screen. `--panel-shot FILE` with it frames the placement under the pointer and opens the object
// panel, saving the screen each time (FILE-hover.png, FILE), then ends.
// `--map-shot FILE` opens the map source editor on the sample sheet, selects cells, places
// them in the map combination window beside it and saves the screen as FILE, then ends.
// `--sprite-editors-shot FILE` shows the selected sprite editor, the sprite composer and
// the black sprite editor filled from the sample (FILE, FILE-composer.png, FILE-bsp.png).
// `--char-shot FILE` shows the character editor with the sample's hero and its stat page
// (FILE-stats.png), then its keyword page (FILE).
// `--story-menus-shot FILE` shows the game menu editor filled (FILE-gmenu.png) and the
// menu editor on a selection page with its boxes (FILE).
// `--story-scripts-shot FILE` shows the script editor with lines and its keyword list
// (FILE-script.png) and the battle background composer on the sample's meadow (FILE).
// `--story-talks-shot FILE` shows the dialogue content editor with a conversation
// (FILE-vtk.png), its keyword picker (FILE-keywords.png) and the talk table editor filled (FILE).
// `--story-pictures-shot FILE` shows the talk box editor (FILE-tbox.png) and the talk
// picture editor with a cut on its cross (FILE-tim.png).
// `--registry-shot FILE` opens the magic registry and then the skill registry, unlocks
// each with the developer code, names three entries and saves the screen as
// FILE-magic.png and FILE-skill.png, then ends.
// `--store-shot FILE` with `--field` of the sample's first field plays the merchant's talk
// into the buy screen and saves it as FILE, then ends; `--textin-shot FILE` with it types a
// name with a Hangul syllable being composed into a text entry and saves it as FILE;
// `--status-shot FILE` with it opens the status screen from the panel, holds the helmet
// over the head cell and saves the screen as FILE; `--saveload-shot FILE` with it saves the
// game twice and saves the load screen listing both as FILE.
// `--menu-shot FILE` with `--field` of the sample's first field opens the main menu in test
// play with the panel hidden and saves it as FILE, its option screen as FILE-option.png and
// its exit menu as FILE-exit.png.
// `--debug-view-shot FILE` with `--field` plays the field with the editor's points and
// character boxes shown and saves the V key's debug view as FILE and, V released, the
// play without it as FILE-off.png.
// `--battle-shot FILE` with `--field` of the sample's first field runs its random battle
// in test play and saves the hero's turn (command menu and turn screen) as FILE, then ends;
// `--battle-fight-shot PREFIX` with it fights the area script's battle and saves a damage
// number over the enemy and the victory box as PREFIX-damage.png and PREFIX-victory.png.
// `--item-shot FILE` opens the item editor with its image window on the sample sheet, cuts
// the first figure into the item's picture and saves the screen as FILE, then ends.
// Every shot run works on a copy of the project folder and answers its own boxes (see
// shot_folder.h); `--shot-time SECONDS` is its time, after which it ends with status 14.
// `--timing` prints once, on standard error, when the first frame was shown.
// `--play-timing` with `--field` gives the field editor's Run command once the editor
// stands and prints, on standard error, the milliseconds from Run to the first game frame
// on the screen, then ends the play and the program (the renderer a person gets).
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "apps/shot_folder.h"
#include "apps/editor_install.h"
#include "assetedit/asset_install.h"
#include "assetedit/ckey.h"
#include "assetedit/itemimg.h"
#include "assetedit/motion.h"
#include "assetedit/objattr.h"
#include "assetedit/osced.h"
#include "platform/cp949.h"
#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/headless/responder.h"
#include "platform/inject.h"
#include "platform/host.h"
#include "platform/restpl.h"
#include "platform/wnd.h"
#include "battle/battle_hooks.h"
#include "gameui/gameui_hooks.h"
#include "fieldedit/fieldedit.h"
#include "fieldedit/fobj_edit.h"
#include "fieldedit/maded.h"
#include "fieldedit/mapcom.h"
#include "fieldedit/maded_hooks.h"
#include "fieldedit/maded_view.h"
#include "fieldedit/char_edit.h"
#include "fieldedit/fsettings.h"
#include "fieldedit/objpanel_dlg.h"
#include "battle/mje_field.h"
#include "platform/file.h"
#include "fieldedit/mapsrc.h"
#include "fieldedit/maded_play.h"
#include "platform/dinput.h"
#include "runtime/field.h"
#include "runtime/fobj.h"
#include "runtime/game.h"
#include "runtime/osc.h"
#include "registry/itemmk.h"
#include "registry/magicreg_dlg.h"
#include "registry/registry.h"
#include "registry/skillreg_dlg.h"
#include "shell/app.h"
#include "shell/app_dispatch.h"
#include "shell/edu.h"
#include "storyedit/scred.h"
#include "storyedit/story_install.h"
#include "shell/toolbar.h"
#ifdef QV_HAVE_SDL_HOST
#include "apps/sprite_editors_shot.h"
#include "apps/char_editor_shot.h"
#include "apps/story_menus_shot.h"
#include "apps/story_scripts_shot.h"
#include "apps/battle_fight_shot.h"
#include "apps/battle_shot.h"
#include "apps/story_talks_shot.h"
#include "apps/story_pictures_shot.h"
#include "apps/debug_view_shot.h"
#include "apps/menu_shot.h"
#include "apps/store_shot.h"
#include "apps/saveload_shot.h"
#include "apps/status_shot.h"
#include "platform/sdl/sdl_host.h"
#endif

#ifndef QV_RESOURCE_DIR
#define QV_RESOURCE_DIR "resources"
#endif

namespace {

struct Options {
    bool headless = false;
    bool timing = false;
    bool play_timing = false;  // --play-timing: Run to the first game frame, timed
    std::string shot;
    std::string motion_shot, motion_picture;  // --motion-shot FILE PICTURE
    std::string object_shot;
    std::string sprite_editors_shot;  // --sprite-editors-shot FILE
    std::string story_menus_shot;     // --story-menus-shot FILE
    std::string char_shot;            // --char-shot FILE
    std::string story_scripts_shot;   // --story-scripts-shot FILE
    std::string battle_shot;  // --battle-shot FILE: the --field's random battle on the hero's turn
    std::string battle_fight_shot;  // --battle-fight-shot PREFIX: the area script's battle fought
    std::string story_talks_shot;     // --story-talks-shot FILE
    std::string story_pictures_shot;  // --story-pictures-shot FILE
    std::string debug_view_shot;  // --debug-view-shot FILE: the V key's debug view in test play of the --field
    std::string menu_shot;  // --menu-shot FILE: the main menu and option screen in test play of the --field
    std::string store_shot;  // --store-shot FILE: the buy screen of the --field's merchant in test play
    std::string textin_shot;  // --textin-shot FILE: a text entry in test play of the --field
    std::string status_shot;  // --status-shot FILE: the status screen opened from the --field's panel
    std::string saveload_shot;  // --saveload-shot FILE: the load screen with two saves, from the panel
    std::string map_shot;
    std::string field;  // a field file the field editor loads once it stands
    std::string play_shot;  // --play-shot FILE: test play of the --field, saved after a walk
    std::string panel_shot;  // --panel-shot FILE: the --field's hovered placement and object panel
    std::string tools_shot;  // --tools-shot FILE: the --field with its tool box, points and areas
    std::string registry_shot;  // --registry-shot FILE: the magic and skill registries with entries
    std::string item_shot;      // --item-shot FILE: the item editor with a cut picture
    std::string play_walk = "right";  // --play-walk DIR FRAMES
    int play_walk_frames = 40;
    int shot_seconds = ShotDeadline::kDefaultSeconds;  // --shot-time SECONDS: a shot run's time
    int width = 0;
    int height = 0;
};

// A project file named on the command line: the desktop writes it in UTF-8, the program
// keeps CP949 in memory (text that is not UTF-8 is taken as it stands). Output pictures
// go to the desktop's own paths and stay as given.
std::string project_file_arg(const char* arg) { return pf::utf8_to_cp949(arg).value_or(arg); }

// Pictures a shot run saved: a run that saved none ends with a non-zero status.
int shots_saved = 0;

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--headless") == 0) o.headless = true;
        else if (std::strcmp(argv[i], "--timing") == 0) o.timing = true;
        else if (std::strcmp(argv[i], "--play-timing") == 0) o.play_timing = true;
        else if (std::strcmp(argv[i], "--shot") == 0 && i + 1 < argc) o.shot = argv[++i];
        else if (std::strcmp(argv[i], "--field") == 0 && i + 1 < argc) o.field = project_file_arg(argv[++i]);
        else if (std::strcmp(argv[i], "--play-shot") == 0 && i + 1 < argc) o.play_shot = argv[++i];
        else if (std::strcmp(argv[i], "--panel-shot") == 0 && i + 1 < argc) o.panel_shot = argv[++i];
        else if (std::strcmp(argv[i], "--tools-shot") == 0 && i + 1 < argc) o.tools_shot = argv[++i];
        else if (std::strcmp(argv[i], "--registry-shot") == 0 && i + 1 < argc) o.registry_shot = argv[++i];
        else if (std::strcmp(argv[i], "--item-shot") == 0 && i + 1 < argc) o.item_shot = argv[++i];
        else if (std::strcmp(argv[i], "--play-walk") == 0 && i + 2 < argc) {
            o.play_walk = argv[++i];
            o.play_walk_frames = std::atoi(argv[++i]);
        }
        else if (std::strcmp(argv[i], "--motion-shot") == 0 && i + 2 < argc) {
            o.motion_shot = argv[++i];
            o.motion_picture = project_file_arg(argv[++i]);
        } else if (std::strcmp(argv[i], "--map-shot") == 0 && i + 1 < argc) {
            o.map_shot = argv[++i];
        } else if (std::strcmp(argv[i], "--object-shot") == 0 && i + 1 < argc) {
            o.object_shot = argv[++i];
        } else if (std::strcmp(argv[i], "--battle-shot") == 0 && i + 1 < argc) {
            o.battle_shot = argv[++i];
        } else if (std::strcmp(argv[i], "--battle-fight-shot") == 0 && i + 1 < argc) {
            o.battle_fight_shot = argv[++i];
        } else if (std::strcmp(argv[i], "--debug-view-shot") == 0 && i + 1 < argc) {
            o.debug_view_shot = argv[++i];
        } else if (std::strcmp(argv[i], "--menu-shot") == 0 && i + 1 < argc) {
            o.menu_shot = argv[++i];
        } else if (std::strcmp(argv[i], "--store-shot") == 0 && i + 1 < argc) {
            o.store_shot = argv[++i];
        } else if (std::strcmp(argv[i], "--textin-shot") == 0 && i + 1 < argc) {
            o.textin_shot = argv[++i];
        } else if (std::strcmp(argv[i], "--status-shot") == 0 && i + 1 < argc) {
            o.status_shot = argv[++i];
        } else if (std::strcmp(argv[i], "--saveload-shot") == 0 && i + 1 < argc) {
            o.saveload_shot = argv[++i];
        } else if (std::strcmp(argv[i], "--sprite-editors-shot") == 0 && i + 1 < argc) {
            o.sprite_editors_shot = argv[++i];
        } else if (std::strcmp(argv[i], "--char-shot") == 0 && i + 1 < argc) {
            o.char_shot = argv[++i];
        } else if (std::strcmp(argv[i], "--story-menus-shot") == 0 && i + 1 < argc) {
            o.story_menus_shot = argv[++i];
        } else if (std::strcmp(argv[i], "--story-scripts-shot") == 0 && i + 1 < argc) {
            o.story_scripts_shot = argv[++i];
        } else if (std::strcmp(argv[i], "--story-talks-shot") == 0 && i + 1 < argc) {
            o.story_talks_shot = argv[++i];
        } else if (std::strcmp(argv[i], "--story-pictures-shot") == 0 && i + 1 < argc) {
            o.story_pictures_shot = argv[++i];
        } else if (std::strcmp(argv[i], "--shot-time") == 0 && i + 1 < argc) {
            o.shot_seconds = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--size") == 0 && i + 2 < argc) {
            o.width = std::atoi(argv[++i]);
            o.height = std::atoi(argv[++i]);
        }
    }
    return o;
}

#ifdef QV_HAVE_SDL_HOST
// The shot: once the main loop runs and a few frames are drawn, the screen is saved as
// FILE; then the Exit command is given, and while its question is on screen the screen is
// saved again as FILE with "-exit" before ".png" and the question is answered OK, which
// ends the program through its shutdown. Exit code 0 when all of it happened.
struct Shot {
    pf::SdlHost* sdl = nullptr;
    std::string path;
    int frames = 0;
    int waits = 0;
    bool exit_shot_saved = false;
};
Shot shot;

pf::Hwnd top_level_titled(const char* title) {
    for (const pf::Hwnd h : pf::get_children(pf::kNoWindow))
        if (pf::get_window_text(h) == title) return h;
    return pf::kNoWindow;
}

bool save_shot(pf::SdlHost* sdl, const std::string& path) {
    const bool saved = sdl && sdl->save_screenshot(path);
    shots_saved += saved ? 1 : 0;
    return saved;
}

// The shot's path with a suffix before its ".png".
std::string shot_path_with(const char* suffix) {
    const std::string& p = shot.path;
    const std::size_t dot = p.rfind(".png");
    return dot == std::string::npos ? p + suffix : p.substr(0, dot) + suffix + ".png";
}

std::string exit_shot_path() { return shot_path_with("-exit"); }

void wait_for_exit_question() {
    const pf::Hwnd box = top_level_titled("에디터 종료");
    if (!box) {
        if (++shot.waits < 200) {
            shot.sdl->queue_frame_step(wait_for_exit_question);
        } else {
            pf::responder_answer_everywhere(true);
            pf::post_quit(4);
        }
        return;
    }
    pf::responder_answer_everywhere(true);
    // One more frame so the question is drawn, then the picture, then the answer.
    shot.sdl->queue_frame_step([] {
        shot.exit_shot_saved = save_shot(shot.sdl, exit_shot_path());
        std::fprintf(stderr, "editor: exit question %s %s\n", exit_shot_path().c_str(),
                     shot.exit_shot_saved ? "saved" : "failed");
        if (const pf::Hwnd b = top_level_titled("에디터 종료")) pf::act_click_id(b, pf::IDOK);
    });
}

void shot_timer(pf::Hwnd, std::uint32_t, std::uintptr_t id, std::uint32_t) {
    shot.sdl->draw_frame();
    if (++shot.frames < 4) return;
    pf::kill_timer(main_window, id);
    const bool saved = save_shot(shot.sdl, shot.path);
    std::fprintf(stderr, "editor: screenshot %s %s\n", shot.path.c_str(), saved ? "saved" : "failed");
    if (!saved) {
        pf::post_quit(3);
        return;
    }
    // The exit question is the one box this shot shows and answers itself.
    pf::responder_answer_everywhere(false);
    shot.sdl->queue_frame_step(wait_for_exit_question);
    pf::post_message(main_window, pf::WM_COMMAND, kCmdExit, 0);
}

void arm_screenshot(pf::SdlHost* sdl, const std::string& path) {
    sdl->keep_frames(true);
    shot.sdl = sdl;
    shot.path = path;
    pf::set_timer(main_window, 0x5107, 50, shot_timer);
}

// The motion editor's shot: the editor is opened from the main menu, the picture loaded
// and its first 32 x 48 pose cut into frame 0, then the screen is saved and the program
// ends. The steps run on a timer, which keeps firing inside the editor's modal dialog.
struct MotionShot {
    pf::SdlHost* sdl = nullptr;
    std::string path, picture;
    int ticks = 0;
    int result = 6;
};
MotionShot motion_shot;

void motion_shot_timer(pf::Hwnd, std::uint32_t, std::uintptr_t id, std::uint32_t) {
    MotionShot& m = motion_shot;
    m.sdl->draw_frame();
    ++m.ticks;
    if (m.ticks == 4) {
        if (const pf::Hwnd splash = app_splash_window()) pf::send_message(splash, pf::WM_CLOSE, 0, 0);
        pf::post_message(main_window, pf::WM_COMMAND, kCmdMotionEditor, 0);
    } else if (m.ticks == 8 && motion_get_dialog()) {
        pf::move_window(motion_get_hwnd(), 10, 100, 420, 380);
        const pf::Rect d = pf::get_window_rect(motion_get_dialog());
        pf::move_window(motion_get_dialog(), 440, 100, d.width(), d.height());
        motion_set_picture(m.picture.c_str());
        motion_pic.band = {0, 0, 31, 47};
        motion_cut_frame();
        motion_ed.show_outline = 1;
        edu_send_paint(motion_get_hwnd());
        edu_send_paint(motion_get_dialog());
    } else if (m.ticks == 12) {
        const bool saved = save_shot(m.sdl, m.path);
        std::fprintf(stderr, "editor: motion editor %s %s\n", m.path.c_str(), saved ? "saved" : "failed");
        m.result = saved && motion_ed.count == 1 ? 0 : 7;
        pf::kill_timer(main_window, id);
        motion_ed.changed = 0;
        if (const pf::Hwnd dlg = motion_get_dialog()) pf::act_click_id(dlg, kMotionOk);
        pf::post_quit(m.result);
    } else if (m.ticks > 40) {
        pf::kill_timer(main_window, id);
        pf::post_quit(m.result);
    }
}

// The object editor's shot: the editor opened beside the main strip, the sheet loaded, its
// figures cut, the overlays on; a few frames later the screen is saved and the
// program ends (code 0 when the cut and the picture were made).
int object_shot_code = 6;

void object_shot_timer(pf::Hwnd, std::uint32_t, std::uintptr_t id, std::uint32_t) {
    shot.sdl->draw_frame();
    ++shot.frames;
    if (shot.frames == 2) {
        if (const pf::Hwnd splash = app_splash_window()) pf::send_message(splash, pf::WM_CLOSE, 0, 0);
        osced_open();
        if (osced.picture_wnd) pf::move_window(osced.picture_wnd, 0, 90, 300, 460);
        if (osced.dialog) {
            const pf::Rect r = pf::get_window_rect(osced.dialog);
            pf::move_window(osced.dialog, 304, 90, r.width(), r.height());
        }
        const bool cut = osced_load_picture("sample\\walker.bmp") && osced_cut({0, 0, 127, 47});
        if (cut) objattr_auto_keycolour(osced.frames.frame[0]);
        if (osced.picture_wnd) pf::send_message(osced.picture_wnd, pf::WM_PAINT, 100, 0);
        if (osced.dialog) {
            pf::act_click(pf::get_dlg_item(osced.dialog, kOscedShowKey));
            pf::act_click(pf::get_dlg_item(osced.dialog, kOscedShowEvent));
        }
        object_shot_code = cut ? 7 : 6;
    }
    if (shot.frames < 8) return;
    pf::kill_timer(main_window, id);
    const bool saved = save_shot(shot.sdl, shot.path);
    std::fprintf(stderr, "editor: object editor shot %s %s\n", shot.path.c_str(), saved ? "saved" : "failed");
    if (saved && object_shot_code == 7) object_shot_code = 0;
    pf::post_quit(object_shot_code);
}

void arm_object_shot(pf::SdlHost* sdl, const std::string& path) {
    sdl->keep_frames(true);
    shot.sdl = sdl;
    shot.path = path;
    pf::set_timer(main_window, 0x5109, 50, object_shot_timer);
}

// The map editors' shot: the map source window beside the main strip with the sample
// sheet imported whole and a band selected, the combination window beside it with the
// selection placed twice; a few frames later the screen is saved and the program ends
// (code 0 when the sheet, the selection and the placing worked).
int map_shot_code = 6;

void map_shot_timer(pf::Hwnd, std::uint32_t, std::uintptr_t id, std::uint32_t) {
    shot.sdl->draw_frame();
    ++shot.frames;
    if (shot.frames == 2) {
        if (const pf::Hwnd splash = app_splash_window()) pf::send_message(splash, pf::WM_CLOSE, 0, 0);
        mapsrc_open();
        if (const pf::Hwnd w = mapsrc_get_hwnd()) pf::move_window(w, 0, 90, 420, 380);
        if (const pf::Hwnd w = mapcom_get_hwnd()) pf::move_window(w, 424, 90, 380, 380);
        const bool sheet = mapsrc_import_bmp("sample\\walker.bmp", 1) > 0;
        // The sheet's row 0 holds the picture's three block rows one after another; placing
        // each in turn rebuilds the picture in the combination.
        bool placed = true;
        for (int strip = 0; strip < 3; ++strip) {
            mapsrc_band_press(128 * strip, 0);
            mapsrc_band_move(128 * strip + 127, 15);
            mapsrc_band_release();
            placed = mapcom_place(32, 32 + 16 * strip) == 8 && placed;
        }
        mapsrc_band_press(128, 0);
        mapsrc_band_move(255, 15);
        mapsrc_band_release();
        mapcom_area_press(32, 32);
        mapcom_area_move(96, 79);
        mapcom_area_release();
        for (const pf::Hwnd w : {mapsrc_get_hwnd(), mapcom_get_hwnd()})
            if (w) pf::send_message(w, pf::WM_PAINT, 100, 0);
        map_shot_code = sheet && mapsrc_has_selection() && placed ? 7 : 6;
    }
    if (shot.frames < 8) return;
    pf::kill_timer(main_window, id);
    const bool saved = save_shot(shot.sdl, shot.path);
    std::fprintf(stderr, "editor: map editors shot %s %s\n", shot.path.c_str(), saved ? "saved" : "failed");
    if (saved && map_shot_code == 7) map_shot_code = 0;
    mapsrc_set_changed(0);
    mapcom_state().changed = 0;
    pf::post_quit(map_shot_code);
}

void arm_map_shot(pf::SdlHost* sdl, const std::string& path) {
    sdl->keep_frames(true);
    shot.sdl = sdl;
    shot.path = path;
    pf::set_timer(main_window, 0x510A, 50, map_shot_timer);
}

// The test play's shot: the field editor's Run command starts the play; the screen is
// saved once as FILE-before.png, the hero walks on the held arrow key of the walk, then the
// screen is saved as FILE and the play and the program end (code 0 when both pictures were
// saved during the play).
int play_shot_code = 8;
bool play_shot_before_saved = false;

// The walk's key (0: no walk) and its length in frames.
int play_walk_key = pf::SC_RIGHT;
int play_walk_frames = 40;

int walk_key_of(const std::string& dir) {
    if (dir == "left") return pf::SC_LEFT;
    if (dir == "up") return pf::SC_UP;
    if (dir == "down") return pf::SC_DOWN;
    if (dir == "right") return pf::SC_RIGHT;
    return 0;
}

void play_shot_frame(int frame) {
    if (frame == 4) {
        shot.sdl->draw_frame();
        const std::string before = shot_path_with("-before");
        play_shot_before_saved = save_shot(shot.sdl, before);
        std::fprintf(stderr, "editor: test play shot %s %s\n", before.c_str(), play_shot_before_saved ? "saved" : "failed");
    }
    const int last = 5 + std::max(0, play_walk_frames);
    if (play_walk_key && frame == 5) pf::input_key(play_walk_key, true);
    if (play_walk_key && frame == last) pf::input_key(play_walk_key, false);
    if (frame < last + 15) return;
    shot.sdl->draw_frame();
    const bool saved = save_shot(shot.sdl, shot.path);
    std::fprintf(stderr, "editor: test play shot %s %s\n", shot.path.c_str(), saved ? "saved" : "failed");
    play_shot_code = saved && play_shot_before_saved ? 0 : 8;
    game_request_quit();
}

void play_shot_timer(pf::Hwnd, std::uint32_t, std::uintptr_t id, std::uint32_t) {
    if (++shot.frames < 4) return;
    pf::kill_timer(main_window, id);
    game_hooks().after_frame = play_shot_frame;
    if (const pf::Hwnd field = field_get_editor_hwnd()) pf::send_message(field, pf::WM_COMMAND, kMadCmdRun, 0);
    pf::post_quit(play_shot_code);
}

void arm_play_shot(pf::SdlHost* sdl, const std::string& path) {
    sdl->keep_frames(true);
    shot.sdl = sdl;
    shot.path = path;
    pf::set_timer(main_window, 0x510B, 50, play_shot_timer);
}

// The play's start, timed: from the Run command to the first game frame drawn on the
// screen (the game's window and renderer made, the field shown, the frame presented).
int play_timing_code = 8;
std::chrono::steady_clock::time_point play_timing_run;

void play_timing_frame(int) {
    game_hooks().after_frame = nullptr;
    shot.sdl->draw_frame();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                          play_timing_run);
    std::fprintf(stderr, "editor: first game frame shown %lld ms after Run\n", static_cast<long long>(ms.count()));
    std::fflush(stderr);
    play_timing_code = 0;
    game_request_quit();
}

void play_timing_timer(pf::Hwnd, std::uint32_t, std::uintptr_t id, std::uint32_t) {
    if (++shot.frames < 4) return;
    pf::kill_timer(main_window, id);
    game_hooks().after_frame = play_timing_frame;
    play_timing_run = std::chrono::steady_clock::now();
    if (const pf::Hwnd field = field_get_editor_hwnd()) pf::send_message(field, pf::WM_COMMAND, kMadCmdRun, 0);
    pf::post_quit(play_timing_code);
}

void arm_play_timing(pf::SdlHost* sdl) {
    shot.sdl = sdl;
    pf::set_timer(main_window, 0x510C, 50, play_timing_timer);
}

// The object shots of the field editor: the delete tool's yellow frame round a placement
// in view under the pointer, saved as FILE-hover.png; then the object panel opened from the
// map tools with its thumbnails and its first entry current, saved as FILE (code 0 when
// both were saved with a placement framed). The steps run on a timer, which keeps firing
// inside the panel's dialog.
int panel_shot_code = 9;
bool panel_hover_saved = false;

// The screen point of a field pixel in the field view, at the zoom and scroll in force.
pf::Point field_screen_point(pf::Hwnd field, int x, int y) {
    const pf::Point client = pf::client_to_screen(field, {0, 0});
    const int top = pf::get_window_rect(toolbar_get_field()).bottom;
    const int zoom = std::max(1, static_cast<int>(maded.zoom));
    return {client.x + (x - maded.scroll_x) * zoom, top + (y - maded.scroll_y) * zoom};
}

// True when the field view shows the field box whole: no other window (the tool box, the
// status bar, another editor) stands over any of its corners.
bool field_box_in_view(pf::Hwnd field, const pf::Rect& box) {
    for (const pf::Point corner : {pf::Point{box.left, box.top}, pf::Point{box.right - 1, box.top},
                                   pf::Point{box.left, box.bottom - 1}, pf::Point{box.right - 1, box.bottom - 1}})
        if (pf::window_from_point(field_screen_point(field, corner.x, corner.y)) != field) return false;
    return true;
}

// The centre of the first field cell, row by row, whose placement the delete tool would
// pick and whose box is in view; false when no placement is in view.
bool cell_of_placement_in_view(pf::Hwnd field, pf::Point* screen) {
    for (int y = 0; y < field_model.pixel_height; y += MAP_CELL_H)
        for (int x = 0; x < field_model.pixel_width; x += MAP_CELL_W) {
            pf::Rect box;
            if (fobj_pick_at(x, y, &box) < 0 || !field_box_in_view(field, box)) continue;
            *screen = field_screen_point(field, x + MAP_CELL_W / 2, y + MAP_CELL_H / 2);
            return true;
        }
    return false;
}

void panel_shot_timer(pf::Hwnd, std::uint32_t, std::uintptr_t id, std::uint32_t) {
    shot.sdl->draw_frame();
    ++shot.frames;
    const pf::Hwnd field = field_get_editor_hwnd();
    if (!field || shot.frames > 80) {
        pf::kill_timer(main_window, id);
        pf::post_quit(panel_shot_code);
        return;
    }
    if (shot.frames == 3) {
        maded.map_tool = kToolObjectDelete;
        pf::Point at;
        if (cell_of_placement_in_view(field, &at)) pf::inject_mouse_move(at);
        else std::fprintf(stderr, "editor: hover shot: no placement in view\n");
    } else if (shot.frames == 6) {
        // The picture counts only with a placement framed under the pointer.
        const pf::Rect& b = maded.hovered_box;
        const pf::Point from = field_screen_point(field, b.left, b.top);
        const pf::Point to = field_screen_point(field, b.right, b.bottom);
        const bool framed = maded.hovered >= 0 && field_box_in_view(field, b);
        panel_hover_saved = save_shot(shot.sdl, shot_path_with("-hover")) && framed;
        if (framed)
            std::fprintf(stderr, "editor: hover shot frames placement %d at %d,%d-%d,%d\n", maded.hovered, from.x, from.y,
                         to.x, to.y);
        std::fprintf(stderr, "editor: hover shot %s\n", panel_hover_saved ? "saved" : "failed");
    } else if (shot.frames == 7) {
        objpanel_select(0, 0);
        objpanel_dialog_open(field);  // returns when a later tick closes it
        pf::kill_timer(main_window, id);
        pf::post_quit(panel_shot_code);
    } else if (shot.frames == 12 && objpanel_dialog_window()) {
        const pf::Hwnd panel = objpanel_dialog_window();
        const pf::Rect r = pf::get_window_rect(panel);
        pf::move_window(panel, 40, 100, r.width(), r.height());
        pf::send_message(panel, pf::WM_PAINT, 0, 0);
    } else if (shot.frames == 15 && objpanel_dialog_window()) {
        const bool saved = save_shot(shot.sdl, shot.path);
        std::fprintf(stderr, "editor: object panel shot %s %s\n", shot.path.c_str(), saved ? "saved" : "failed");
        panel_shot_code = saved && panel_hover_saved ? 0 : 9;
        pf::act_click_id(objpanel_dialog_window(), kObjPanelClose);
    }
}

void arm_panel_shot(pf::SdlHost* sdl, const std::string& path) {
    sdl->keep_frames(true);
    shot.sdl = sdl;
    shot.path = path;
    pf::set_timer(main_window, 0x510C, 50, panel_shot_timer);
}

// The registries' shot: the magic registry opened from the main menu, unlocked, three
// spells of the fire attribute typed in (the third for everyone), saved as FILE-magic.png;
// then the skill registry the same way with three skills, saved as FILE-skill.png (code 0
// when both were saved). The steps run on a timer, which keeps firing inside the dialogs.
int registry_shot_code = 10;
bool magic_shot_saved = false;

void type_into(pf::Hwnd dlg, int id, const char* text) {
    pf::set_dlg_item_text(dlg, id, "");
    pf::act_type(pf::get_dlg_item(dlg, id), text);
}

void fill_magic_registry(pf::Hwnd dlg) {
    type_into(dlg, kMagicCodeEdit, registry_settings().skill_magic_code.c_str());
    pf::act_pick(pf::get_dlg_item(dlg, kMagicAttrList), 3);
    const char* names[] = {"파이어", "파이어볼", "블레이즈"};
    const char* mp[] = {"10", "25", "40"};
    const char* ap[] = {"50", "60", "80"};
    for (int r = 0; r < kMagicregRows; ++r) {
        type_into(dlg, magicreg_name_id(r), names[r]);
        type_into(dlg, magicreg_mp_id(r), mp[r]);
        type_into(dlg, magicreg_ap_id(r), ap[r]);
        type_into(dlg, magicreg_amount_id(r, 0), r == 2 ? "-120" : "-50");
    }
    pf::act_click_id(dlg, magicreg_target_id(2, MagicTargetBox::everyone));
}

void fill_skill_registry(pf::Hwnd dlg) {
    type_into(dlg, kSkillregCodeEdit, registry_settings().skill_magic_code.c_str());
    const char* names[] = {"베기", "찌르기", "회전베기"};
    const char* ki[] = {"5", "8", "15"};
    for (int r = 0; r < kSkillregRows; ++r) {
        type_into(dlg, skillreg_name_id(r), names[r]);
        type_into(dlg, skillreg_ki_id(r), ki[r]);
        type_into(dlg, skillreg_amount_id(r, 0), r == 2 ? "90" : "30");
        type_into(dlg, skillreg_ap_id(r), r == 2 ? "70" : "40");
    }
    pf::act_click_id(dlg, skillreg_target_id(2, SkillTargetBox::everyone));
}

// Saves the screen as FILE with the suffix, then closes the dialog; true when saved.
bool save_registry_shot(pf::Hwnd dlg, const char* suffix) {
    shot.sdl->draw_frame();
    const std::string path = shot_path_with(suffix);
    const bool saved = save_shot(shot.sdl, path);
    std::fprintf(stderr, "editor: registry shot %s %s\n", path.c_str(), saved ? "saved" : "failed");
    pf::send_message(dlg, pf::WM_CLOSE, 0, 0);
    return saved;
}

void registry_shot_timer(pf::Hwnd, std::uint32_t, std::uintptr_t id, std::uint32_t) {
    shot.sdl->draw_frame();
    ++shot.frames;
    const pf::Hwnd magic = magicreg_get_hwnd(), skill = skillreg_get_hwnd();
    if (shot.frames == 3) {
        if (const pf::Hwnd splash = app_splash_window()) pf::send_message(splash, pf::WM_CLOSE, 0, 0);
        pf::post_message(main_window, pf::WM_COMMAND, kCmdMagicReg, 0);
    } else if (shot.frames == 6 && magic) {
        fill_magic_registry(magic);
    } else if (shot.frames == 9 && magic) {
        magic_shot_saved = save_registry_shot(magic, "-magic");
    } else if (shot.frames == 11) {
        pf::post_message(main_window, pf::WM_COMMAND, kCmdSkillReg, 0);
    } else if (shot.frames == 14 && skill) {
        fill_skill_registry(skill);
    } else if (shot.frames == 17 && skill) {
        registry_shot_code = save_registry_shot(skill, "-skill") && magic_shot_saved ? 0 : 10;
    } else if (shot.frames > 19) {
        pf::kill_timer(main_window, id);
        pf::post_quit(registry_shot_code);
    }
}

void arm_registry_shot(pf::SdlHost* sdl, const std::string& path) {
    sdl->keep_frames(true);
    shot.sdl = sdl;
    shot.path = path;
    pf::set_timer(main_window, 0x510D, 50, registry_shot_timer);
}

// The item editor's shot: the item image window on the sample sheet beside dialog 201, the
// first figure cut into the item's picture and a name typed; the screen is saved as FILE
// (code 0 when the cut and the picture were made). The steps run on a timer, which keeps
// firing inside the dialog.
int item_shot_code = 11;

void item_shot_timer(pf::Hwnd, std::uint32_t, std::uintptr_t id, std::uint32_t) {
    shot.sdl->draw_frame();
    ++shot.frames;
    const pf::Hwnd image = itemimg_get_hwnd(), editor = itemmk_get_hwnd();
    if (shot.frames == 3) {
        if (const pf::Hwnd splash = app_splash_window()) pf::send_message(splash, pf::WM_CLOSE, 0, 0);
        pf::post_message(main_window, pf::WM_COMMAND, kCmdItemImage, 0);
    } else if (shot.frames == 6 && image && editor) {
        pf::move_window(image, 0, 90, 360, 420);
        const pf::Rect r = pf::get_window_rect(editor);
        pf::move_window(editor, 364, 90, r.width(), r.height());
        const bool cut = itemimg_set_picture("sample\\walker.bmp") && itemimg_cut(0, 0, 31, 47);
        type_into(editor, kItemmkName, "회복약");
        pf::send_message(image, pf::WM_PAINT, 100, 0);
        pf::send_message(editor, pf::WM_PAINT, 0, 0);
        item_shot_code = cut ? 12 : 11;
    } else if (shot.frames == 10 && image) {
        pf::send_message(editor, pf::WM_PAINT, 0, 0);
        const bool saved = save_shot(shot.sdl, shot.path);
        std::fprintf(stderr, "editor: item editor shot %s %s\n", shot.path.c_str(), saved ? "saved" : "failed");
        if (saved && item_shot_code == 12) item_shot_code = 0;
        pf::send_message(image, pf::WM_CLOSE, 0, 0);
    } else if (shot.frames > 12) {
        pf::kill_timer(main_window, id);
        pf::post_quit(item_shot_code);
    }
}

void arm_item_shot(pf::SdlHost* sdl, const std::string& path) {
    sdl->keep_frames(true);
    shot.sdl = sdl;
    shot.path = path;
    pf::set_timer(main_window, 0x510E, 50, item_shot_timer);
}

// The tool box shot: the field editor with its tool box and minimap, a move point to the
// second field beside the start arrival point and a script area, in area mode; the screen
// is saved as FILE and the program ends (code 0 when saved).
int tools_shot_code = 10;

void tools_shot_timer(pf::Hwnd, std::uint32_t, std::uintptr_t id, std::uint32_t) {
    shot.sdl->draw_frame();
    ++shot.frames;
    const pf::Hwnd field = field_get_editor_hwnd();
    if (shot.frames == 3 && field) {
        if (const pf::Hwnd splash = app_splash_window()) pf::send_message(splash, pf::WM_CLOSE, 0, 0);
        MovePoint& m = field_model.moves[0];
        m = MovePoint{};
        m.used = 1;
        m.rect = {352, 208, 384, 272};
        m.target_field = "field2.mad";
        m.target_arrival = "start";
        ScriptArea& a = field_model.areas[0];
        a = ScriptArea{};
        a.used = 1;
        a.rect = {96, 64, 224, 144};
        a.script = "intro.scr";
        pf::send_message(field, pf::WM_COMMAND, kMadCmdModeAreas, 0);
        edu_send_paint(field);
    }
    if (shot.frames < 8) return;
    pf::kill_timer(main_window, id);
    const bool saved = save_shot(shot.sdl, shot.path);
    std::fprintf(stderr, "editor: tool box shot %s %s\n", shot.path.c_str(), saved ? "saved" : "failed");
    tools_shot_code = saved && field ? 0 : 10;
    maded.dirty = 0;
    pf::post_quit(tools_shot_code);
}

// The exit code of a shot run: the loop's, unless the exit question never showed.
int shot_result(int loop_code) {
    if (loop_code != 0) return loop_code;
    const auto& boxes = pf::transcript();
    const bool asked = !boxes.empty() && boxes.back().text == "에디터를 종료합니다.";
    return shot.exit_shot_saved && asked ? 0 : 5;
}
#endif

}  // namespace

// The pictures a run's shot options name, one entry per option (empty when not given).
template <class O>
auto shot_pictures(O& o) {
    return std::array{&o.shot, &o.motion_shot, &o.object_shot, &o.map_shot, &o.play_shot, &o.panel_shot,
                      &o.tools_shot, &o.sprite_editors_shot, &o.registry_shot, &o.item_shot, &o.store_shot,
                      &o.textin_shot, &o.story_scripts_shot, &o.story_menus_shot, &o.char_shot, &o.battle_shot,
                      &o.battle_fight_shot, &o.story_talks_shot, &o.story_pictures_shot, &o.status_shot,
                      &o.menu_shot, &o.saveload_shot, &o.debug_view_shot};
}

bool is_shot_run(const Options& o) {
    const auto pictures = shot_pictures(o);
    return std::any_of(pictures.begin(), pictures.end(), [](const std::string* p) { return !p->empty(); });
}

// A shot run works on a copy of its project folder and answers its own boxes, as nobody
// watches it: its pictures go where the command line names them, its project files are
// read from the copy. False, said on standard error, when the folder cannot be copied.
bool enter_shot_folder(ShotFolder& folder, Options& o) {
    std::string error;
    if (!folder.enter(&error)) {
        std::fprintf(stderr, "editor: no shot run: %s\n", error.c_str());
        return false;
    }
    for (std::string* p : shot_pictures(o)) *p = folder.picture_path(*p);
    o.field = folder.project_file(o.field);
    o.motion_picture = folder.project_file(o.motion_picture);
    pf::responder_answer_everywhere(true);
    pf::headless_set_failure_reporter([](const std::string& what) {
        std::fprintf(stderr, "editor: %s\n", pf::cp949_to_utf8_lossy(what).c_str());
    });
    return true;
}

int run_program(const Options& o) {
    bool headless = o.headless;
#ifdef QV_HAVE_SDL_HOST
    pf::SdlHost* sdl = nullptr;
    if (!headless) {
        pf::SdlHostOptions so;
        so.title = kMainTitle;
        if (o.width > 0 && o.height > 0) {
            so.width = o.width;
            so.height = o.height;
        }
        const bool shooting = is_shot_run(o);
        so.software = shooting;
        so.audio = !shooting;
        so.timing = o.timing;
        std::string error;
        sdl = pf::sdl_host_install(so, &error);
        if (!sdl) {
            std::fprintf(stderr, "editor: no screen (%s); running headless\n", error.c_str());
            headless = true;
        }
    }
#else
    headless = true;
#endif
    if (headless) pf::host_install_headless();
    std::string error;
    if (!pf::res_load_folder(QV_RESOURCE_DIR, &error)) {
        std::fprintf(stderr, "editor: %s\n", error.c_str());
        return 1;
    }
    // Every room that the main strip reaches fills its entries before the start-up.
    editor_install();
    int code = 0;
    if (!app_enter(0, pf::SW_SHOWNORMAL, &code)) return code;
#ifdef QV_HAVE_SDL_HOST
    // Closing the screen ends the program through the main strip, not the splash above it.
    if (sdl) sdl->set_main_window(main_window);
#endif
    if (!o.field.empty()) {
        // The field is the thing to look at: the splash goes as a click would take it.
        if (const pf::Hwnd splash = app_splash_window()) pf::post_message(splash, pf::WM_CLOSE, 0, 0);
        if (field_get_editor_hwnd()) maded_load_path(o.field.c_str());
        else std::fprintf(stderr, "editor: the field editor is not open; %s not loaded\n", pf::cp949_to_utf8_lossy(o.field).c_str());
    }
    if (headless) {
        // Nobody can use a headless screen: the start-up is the whole run, and no state
        // file is written on the way out.
        std::printf("editor: main strip built\n");
        return 0;
    }
#ifdef QV_HAVE_SDL_HOST
    if (sdl && !o.motion_shot.empty()) {
        sdl->keep_frames(true);
        motion_shot.sdl = sdl;
        motion_shot.path = o.motion_shot;
        motion_shot.picture = o.motion_picture;
        pf::set_timer(main_window, 0x5108, 50, motion_shot_timer);
        app_message_loop();
        return motion_shot.result;
    }
    if (sdl && !o.shot.empty()) {
        arm_screenshot(sdl, o.shot);
        return shot_result(app_message_loop());
    }
    if (sdl && !o.object_shot.empty()) {
        arm_object_shot(sdl, o.object_shot);
        return app_message_loop();
    }
    if (sdl && !o.map_shot.empty()) {
        arm_map_shot(sdl, o.map_shot);
        return app_message_loop();
    }
    if (sdl && !o.tools_shot.empty()) {
        sdl->keep_frames(true);
        shot.sdl = sdl;
        shot.path = o.tools_shot;
        pf::set_timer(main_window, 0x510D, 50, tools_shot_timer);
        app_message_loop();
        return tools_shot_code;
    }
    if (sdl && !o.panel_shot.empty()) {
        arm_panel_shot(sdl, o.panel_shot);
        app_message_loop();
        maded.dirty = 0;
        return panel_shot_code;
    }
    if (sdl && !o.battle_shot.empty()) {
        arm_battle_shot(sdl, o.battle_shot);
        const int code = app_message_loop();
        shots_saved += battle_shot_saved();
        return code;
    }
    if (sdl && !o.battle_fight_shot.empty()) {
        arm_battle_fight_shot(sdl, o.battle_fight_shot);
        const int code = app_message_loop();
        shots_saved += battle_fight_shot_saved();
        return code;
    }
    if (sdl && !o.textin_shot.empty()) {
        arm_textin_shot(sdl, o.textin_shot);
        const int code = app_message_loop();
        shots_saved += store_shot_saved() > 0 ? 1 : 0;
        return code;
    }
    if (sdl && !o.status_shot.empty()) {
        arm_status_shot(sdl, o.status_shot);
        const int code = app_message_loop();
        shots_saved += status_shot_saved();
        return code;
    }
    if (sdl && !o.saveload_shot.empty()) {
        arm_saveload_shot(sdl, o.saveload_shot);
        const int code = app_message_loop();
        shots_saved += saveload_shot_saved();
        return code;
    }
    if (sdl && !o.debug_view_shot.empty()) {
        arm_debug_view_shot(sdl, o.debug_view_shot);
        const int code = app_message_loop();
        shots_saved += debug_view_shot_saved();
        return code;
    }
    if (sdl && !o.menu_shot.empty()) {
        arm_menu_shot(sdl, o.menu_shot);
        const int code = app_message_loop();
        shots_saved += menu_shot_saved();
        return code;
    }
    if (sdl && !o.store_shot.empty()) {
        arm_store_shot(sdl, o.store_shot);
        const int code = app_message_loop();
        shots_saved += store_shot_saved();
        return code;
    }
    if (sdl && !o.sprite_editors_shot.empty()) {
        arm_sprite_editors_shot(sdl, o.sprite_editors_shot);
        const int code = app_message_loop();
        shots_saved += sprite_editors_shot_saved();
        return code;
    }
    if (sdl && !o.char_shot.empty()) {
        arm_char_editor_shot(sdl, o.char_shot);
        const int code = app_message_loop();
        shots_saved += char_editor_shot_saved();
        return code;
    }
    if (sdl && !o.story_menus_shot.empty()) {
        arm_story_menus_shot(sdl, o.story_menus_shot);
        const int code = app_message_loop();
        shots_saved += story_menus_shot_saved();
        return code;
    }
    if (sdl && !o.story_talks_shot.empty()) {
        arm_story_talks_shot(sdl, o.story_talks_shot);
        const int code = app_message_loop();
        shots_saved += story_talks_shot_saved();
        return code;
    }
    if (sdl && !o.story_pictures_shot.empty()) {
        arm_story_pictures_shot(sdl, o.story_pictures_shot);
        const int code = app_message_loop();
        shots_saved += story_pictures_shot_saved();
        return code;
    }
    if (sdl && !o.story_scripts_shot.empty()) {
        arm_story_scripts_shot(sdl, o.story_scripts_shot);
        const int code = app_message_loop();
        shots_saved += story_scripts_shot_saved();
        return code;
    }
    if (sdl && !o.item_shot.empty()) {
        arm_item_shot(sdl, o.item_shot);
        return app_message_loop();
    }
    if (sdl && !o.registry_shot.empty()) {
        arm_registry_shot(sdl, o.registry_shot);
        return app_message_loop();
    }
    if (sdl && o.play_timing) {
        arm_play_timing(sdl);
        return app_message_loop();
    }
    if (sdl && !o.play_shot.empty()) {
        play_walk_key = walk_key_of(o.play_walk);
        play_walk_frames = o.play_walk_frames;
        arm_play_shot(sdl, o.play_shot);
        return app_message_loop();
    }
#endif
    return app_message_loop();
}

int main(int argc, char** argv) {
    Options o = parse(argc, argv);
    ShotFolder folder;
    if (is_shot_run(o) && !enter_shot_folder(folder, o)) return 13;
    std::optional<ShotDeadline> deadline;
    if (is_shot_run(o)) deadline.emplace(o.shot_seconds, folder, "editor");
    const int code = run_program(o);
    deadline.reset();
    if (code == 0 && is_shot_run(o) && shots_saved == 0) {
        std::fprintf(stderr, "editor: the shot run saved no picture\n");
        return 11;
    }
    return code;
}
