#include "media/wavbox.h"

#include "media/filebox_run.h"
#include "platform/commdlg.h"
#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/wavplay.h"

namespace {

// The state of one variant of the box.
struct WavBoxState {
    std::string last_folder;
    std::string last_played;
    int check_id = kWavBoxListenCheck;
    // The ex variant forgets the last played file on every click of the check box, so
    // that re-checking it and selecting the same file plays it again.
    bool forget_on_click = false;
};

WavBoxState plain_box;
WavBoxState ex_box{{}, {}, kWavBoxListenCheck, true};

void stop_listening() { pf::wavplay_stop(); }

bool wants_playing(const WavBoxState& s, pf::Hwnd hook, const std::string& path) {
    return pf::is_dlg_button_checked(hook, s.check_id) == pf::BST_CHECKED && !path.empty() &&
           filebox_has_extension(path.c_str(), ".WAV") && path != s.last_played;
}

std::intptr_t wav_hook(WavBoxState& s, pf::Hwnd hook, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp) {
    switch (msg) {
    case pf::WM_INITDIALOG:
        pf::check_dlg_button(hook, s.check_id, pf::BST_CHECKED);
        s.last_played.clear();
        return 0;
    case pf::WM_COMMAND:
        if (pf::loword(wp) != s.check_id) return 0;
        if (pf::is_dlg_button_checked(hook, s.check_id) != pf::BST_CHECKED) stop_listening();
        if (s.forget_on_click) s.last_played.clear();
        return 1;
    case pf::WM_NOTIFY: {
        const auto* n = reinterpret_cast<const pf::NmHdr*>(lp);
        std::string path;
        if (!n || n->code != pf::CDN_SELCHANGE || !filebox_selected_path(hook, &path)) return 0;
        if (!wants_playing(s, hook, path)) return 0;
        s.last_played = path;
        // A file that does not play is silence, reported to nobody: the box goes on.
        pf::wavplay_start(path);
        return 0;
    }
    default:
        return 0;
    }
}

std::intptr_t plain_hook(pf::Hwnd h, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp) {
    return wav_hook(plain_box, h, msg, wp, lp);
}
std::intptr_t ex_hook(pf::Hwnd h, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp) {
    return wav_hook(ex_box, h, msg, wp, lp);
}

constexpr char kWavFilter[] = "Wave files(*.wav;)\0*.wav;\0\0";
constexpr const char* kWavTitle = "WAV음악화일 선택 - 미리듣기";

int run(WavBoxState& s, pf::DlgProc hook, pf::Hwnd owner, char* path_buf, const char* initial_folder,
        int template_id) {
    const FileBoxKind kind{kWavFilter, kWavTitle, "WAV", hook};
    const int chosen = filebox_run(owner, path_buf, initial_folder, template_id, s.last_folder, kind);
    if (path_buf) stop_listening();
    return chosen;
}

}  // namespace

int wavbox_open(pf::Hwnd owner, char* path_buf, const char* initial_folder, std::uintptr_t, int template_id) {
    plain_box.check_id = kWavBoxListenCheck;
    return run(plain_box, &plain_hook, owner, path_buf, initial_folder, template_id);
}

int wavbox_open_ex(pf::Hwnd owner, char* path_buf, const char* initial_folder, std::uintptr_t, int template_id,
                   int check_id) {
    // COM needs no initialisation for the listen preview here: the layer's mixer plays it.
    ex_box.check_id = check_id;
    return run(ex_box, &ex_hook, owner, path_buf, initial_folder, template_id);
}

const std::string& wavbox_last_folder() { return plain_box.last_folder; }
const std::string& wavbox_ex_last_folder() { return ex_box.last_folder; }
