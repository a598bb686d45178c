// The sample project opened for a benchmark of test play: a headless host, the project
// written by the sample maker into a temporary folder, its first field loaded with the hero
// placed as the player, a field window for the play, and the hooks test play installs. The program must be built with
// QV_MAKE_SAMPLE_PROGRAM naming the sample maker.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <string>

#include "media/surf.h"
#include "platform/file.h"
#include "platform/host.h"
#include "platform/wnd.h"
#include "runtime/chartype.h"
#include "runtime/clip.h"
#include "runtime/depth.h"
#include "runtime/fchar.h"
#include "runtime/field.h"
#include "runtime/game.h"
#include "runtime/game_motion.h"
#include "runtime/mad.h"
#include "runtime/sinreg.h"
#include "runtime/maded_grid.h"
#include "shell/app_state.h"
#include "tests/testkit/testkit.h"

namespace benchkit {

inline pf::Lresult sample_field_proc(pf::Hwnd w, std::uint32_t m, pf::Wparam wp, pf::Lparam lp) {
    return pf::def_window_proc(w, m, wp, lp);
}

// Writes the sample project into the folder and makes it the headless host's project and
// working folder; false when the sample maker failed.
inline bool open_sample_project(const testkit::TempFolder& folder) {
    const std::string command =
        std::string("\"") + QV_MAKE_SAMPLE_PROGRAM + "\" \"" + folder.path().string() + "\" >/dev/null";
    if (std::system(command.c_str()) != 0) return false;
    pf::host_install_headless();
    pf::file_set_project_folder(folder.path().string());
    pf::file_set_current_folder(folder.path().string());
    return true;
}

struct SamplePlay {
    testkit::TempFolder folder;
    pf::Hwnd window = 0;
    bool ready = false;  // the field loaded and the player placed
    SamplePlay() {
        if (!open_sample_project(folder)) return;
        app_fill_start_folder();
        sinreg_load();  // the ability names, which the program reads at its start
        field_set_ddraw(surf_create_dd(pf::kNoWindow));
        maded_grid_init();
        chartype_table_init();
        clip_table_init();
        fchar_table_init();
        pf::register_class(pf::WndClass{"qv-bench-field", sample_field_proc});
        window = pf::create_window(0, "qv-bench-field", "게임 마당", pf::WS_OVERLAPPEDWINDOW | pf::WS_VISIBLE,
                                   pf::Rect{0, 0, 700, 520}, 0);
        ready = mad_load("field1.mad") == 1 && game_place_env_player() == 1;
        // The frame runs through what test play from the field editor installs: the
        // character motion with its collisions and the depth-sorted field drawing.
        game_motion_install();
        depth_install_game_hooks();
    }
};

}  // namespace benchkit
