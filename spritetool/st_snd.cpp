#include "spritetool/st_snd.h"

#include <atomic>
#include <string>

#include "media/filebox_run.h"
#include "media/music.h"
#include "media/snd.h"
#include "platform/commdlg.h"
#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/dsound.h"
#include "platform/mmtimer.h"
#include "platform/thread.h"

namespace {

constexpr int kStreams = 10;

unsigned stream_timer = 0;
// 1 while a refill runs; the shutdown waits for it before it closes the streams.
std::atomic<int> refill_guard{0};

}  // namespace

int st_snd_start(pf::Hwnd window, std::int32_t listener_x, std::int32_t listener_y, std::int32_t near_distance,
                 std::int32_t far_distance) {
    if (!snd_start(window, listener_x, listener_y, near_distance, far_distance)) return 0;
    // The tool keeps the device to itself and streams on its own, slower timer.
    music_timer_stop();
    if (pf::SoundDevice* device = snd_device()) device->set_cooperative_level(window, pf::SNDSCL_EXCLUSIVE);
    st_music_init();
    return 1;
}

void st_snd_stop() {
    st_music_shutdown();
    snd_stop();
}

void st_snd_set_volume(std::int32_t volume) { snd_set_volume(volume); }

void st_snd_preview_stop() {
    if (snd_has_device()) snd_chan_free(0);
}

int st_music_timer_start() {
    if (pf::mmtimer_begin_period(ST_STREAM_RESOLUTION_MS) != pf::MMTIMER_OK) return 0;
    stream_timer = pf::mmtimer_set_event(ST_STREAM_PERIOD_MS, 10, [](unsigned) { st_music_timer_proc(); },
                                         pf::MMTIMER_PERIODIC);
    if (stream_timer == 0) {
        pf::mmtimer_end_period(ST_STREAM_RESOLUTION_MS);
        return 0;
    }
    return 1;
}

void st_music_init() {
    if (stream_timer != 0 || !st_music_timer_start()) return;
    for (int i = 0; i < kStreams; ++i) music_stream_close(i);
    music_set_volume(100);
}

void st_music_shutdown() {
    if (stream_timer != 0) {
        pf::mmtimer_kill(stream_timer);
        stream_timer = 0;
        pf::mmtimer_end_period(ST_STREAM_RESOLUTION_MS);
        while (refill_guard.load() != 0) pf::thread_sleep_ms(100);
    }
    for (int i = 0; i < kStreams; ++i) music_stream_close(i);
}

void st_music_timer_proc() {
    if (refill_guard.exchange(1) != 0) return;
    for (int i = 0; i < kStreams; ++i)
        if (music_stream_active(i) && !music_stream_playing(i)) st_stream_stop(i);
    music_refill_tick();
    refill_guard.store(0);
}

int st_stream_playing(int stream) { return music_stream_playing(stream); }
void st_stream_stop(int stream) {
    music_stream_stop(stream);
    music_stream_close(stream);
}
int st_music_timer_running() { return stream_timer != 0 ? 1 : 0; }

// ---- the WAV box

namespace {

std::string wav_last_folder;
std::string wav_last_played;

}  // namespace

std::intptr_t st_wavbox_hook_proc(pf::Hwnd hook, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp) {
    switch (msg) {
    case pf::WM_INITDIALOG:
        pf::check_dlg_button(hook, ST_WAVBOX_LISTEN, pf::BST_CHECKED);
        wav_last_played.clear();
        snd_chan_clear();
        return 0;
    case pf::WM_COMMAND:
        if (pf::loword(wp) != ST_WAVBOX_LISTEN) return 0;
        if (pf::is_dlg_button_checked(hook, ST_WAVBOX_LISTEN) != pf::BST_CHECKED) st_snd_preview_stop();
        return 1;
    case pf::WM_NOTIFY: {
        const auto* n = reinterpret_cast<const pf::NmHdr*>(lp);
        std::string path;
        if (!n || n->code != pf::CDN_SELCHANGE || !filebox_selected_path(hook, &path)) return 0;
        if (pf::is_dlg_button_checked(hook, ST_WAVBOX_LISTEN) != pf::BST_CHECKED) return 0;
        if (!filebox_has_extension(path.c_str(), ".WAV") || path == wav_last_played) return 0;
        wav_last_played = path;
        snd_preview_play(path.c_str());
        return 0;
    }
    case pf::WM_DESTROY:
        snd_chan_free_all();
        return 0;
    default: return 0;
    }
}

int st_wavbox_open(pf::Hwnd owner, char* path_buf, const char* start_folder, std::uintptr_t, int template_id) {
    const FileBoxKind kind{"Wave files(*.wav;)\0*.wav;\0\0", "WAV화일 선택 - 미리듣기", "WAV", &st_wavbox_hook_proc};
    return filebox_run(owner, path_buf, start_folder, template_id, wav_last_folder, kind);
}
