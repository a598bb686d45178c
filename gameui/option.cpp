#include "gameui/option.h"

#include <cstring>
#include <optional>
#include <string>

#include "media/mouse.h"
#include "media/music.h"
#include "media/snd.h"
#include "platform/file.h"
#include "runtime/game.h"
#include "runtime/talk_wait.h"
#include "runtime/tbox.h"
#include "shell/app_state.h"
#include "shell/le_io.h"

namespace {

constexpr std::int32_t kGameDefaultSpeed = 100;

RunOptions config{};
ByuOptions byu{};

std::string byu_path() { return std::string(start_folder) + "\\" + kOptionByuFile; }

// Reads up to eight words of the file over the values; false when it does not open.
bool read_words(const std::string& path, std::array<std::int32_t, kOptionWords>& values, int* words_read = nullptr) {
    const std::optional<std::string> bytes = pf::file_read_all(path);
    if (!bytes) return false;
    const int n = static_cast<int>(std::min<std::size_t>(bytes->size() / 4, kOptionWords));
    for (int i = 0; i < n; ++i) {
        std::int32_t v = 0;
        std::memcpy(&v, bytes->data() + 4 * i, 4);  // little-endian on every machine we build for
        values[static_cast<std::size_t>(i)] = v;
    }
    if (words_read) *words_read = n;
    return true;
}

void write_words(const std::string& path, const std::array<std::int32_t, kOptionWords>& values) {
    std::string bytes;
    for (std::int32_t v : values) le_put_i32(bytes, v);
    pf::file_write_replace(path, bytes);  // a file that cannot be written is skipped
}

}  // namespace

RunOptions option_config_defaults() {
    return {talk_wait_default(), 0, kGameDefaultSpeed, mouse_default_speed(), 1, 100, 1, 100};
}

void option_config_apply(const RunOptions& v) {
    talk_wait_set(v[0]);
    mouse_use_event_pos(v[1]);
    game_set_speed(v[2]);
    mouse_set_speed(v[3]);
    game_set_music_enabled(v[4]);
    music_set_volume(v[5]);
    game_set_effects_enabled(v[6]);
    snd_set_volume(v[7]);
}

RunOptions option_config_collect() {
    return {talk_wait_get(),     mouse_uses_event_pos(), game_get_speed(),       mouse_get_speed(),
            game_music_enabled(), music_get_volume(),    game_effects_enabled(), snd_get_volume()};
}

void option_load_config() {
    if (!read_words(kOptionConfigFile, config)) config = option_config_defaults();
    option_config_apply(config);
}

void option_save_config() {
    config = option_config_collect();
    write_words(kOptionConfigFile, config);
}

const RunOptions& option_config() { return config; }

void option_load_byu() {
    int n = 0;
    if (read_words(byu_path(), byu, &n)) {
        if (n > 1) music_set_volume(byu[1]);
        if (n > 2) snd_set_volume(byu[2]);
        // An index outside the ten talk boxes would name a box that does not exist.
        if (byu[7] < 0 || byu[7] >= kTboxCount) byu[7] = 0;
        if (n > 7) tbox_set_current(byu[7]);
    } else {
        byu[0] = talk_wait_default();
        byu[3] = byu[4] = byu[5] = 1;
        byu[7] = 0;
        tbox_set_current(0);
    }
    talk_wait_set(byu[0]);
}

void option_save_byu() {
    byu[1] = music_get_volume();
    byu[2] = snd_get_volume();
    byu[7] = tbox_get_current();
    write_words(byu_path(), byu);
}

const ByuOptions& option_byu() { return byu; }

void option_reset() {
    config = RunOptions{};
    byu = ByuOptions{};
}
