#include "runtime/option.h"

#include <algorithm>
#include <string>

#include "media/mouse.h"
#include "media/music.h"
#include "media/snd.h"
#include "runtime/game.h"
#include "runtime/regfile.h"
#include "runtime/tbox.h"
#include "shell/le_io.h"

namespace {

std::array<std::int32_t, kOptionValues> byu = option_byu_defaults();
std::int32_t talk_wait_value = 0;
std::int32_t talk_timeout_ms = 15000;

// The eight values of the file, or the defaults when it is missing or short.
std::array<std::int32_t, kOptionValues> read_values(const char* path, std::array<std::int32_t, kOptionValues> values) {
    std::string bytes;
    if (regfile_load(path, &bytes) != RegRead::ok || bytes.size() < kOptionValues * 4) return values;
    media::ByteReader in = regfile_reader(bytes);
    for (std::int32_t& v : values) v = in.i32();
    return values;
}

int write_values(const char* path, const std::array<std::int32_t, kOptionValues>& values) {
    std::string bytes;
    for (std::int32_t v : values) le_put_i32(bytes, v);
    return regfile_write(path, bytes) ? 1 : 0;
}

}  // namespace

std::array<std::int32_t, kOptionValues> option_byu_defaults() { return {100, 1, 1, 1, 0, 0, 0, 0}; }

std::array<std::int32_t, kOptionValues> option_config_defaults() {
    return {0, 0, 100, mouse_default_speed(), 1, 100, 1, 100};
}

void option_load_byu() {
    byu = read_values("game.byu", option_byu_defaults());
    talk_wait_set(byu[0]);
    tbox_set_current(byu[4]);
}

int option_save_byu() {
    byu[4] = tbox_get_current();
    return write_values("game.byu", byu);
}

void option_load_config() {
    const auto v = read_values("config.set", option_config_defaults());
    talk_wait_set(v[0]);
    mouse_use_event_pos(v[1]);
    game_set_speed(v[2]);
    mouse_set_speed(v[3]);
    game_set_music_enabled(v[4]);
    music_set_volume(v[5]);
    game_set_effects_enabled(v[6]);
    snd_set_volume(v[7]);
}

int option_save_config() {
    const std::array<std::int32_t, kOptionValues> v{talk_wait_value,      mouse_uses_event_pos(),  game_get_speed(),
                                                    mouse_get_speed(),    game_music_enabled(),    music_get_volume(),
                                                    game_effects_enabled(), snd_get_volume()};
    return write_values("config.set", v);
}

const std::array<std::int32_t, kOptionValues>& option_byu() { return byu; }

void talk_wait_set(std::int32_t value) {
    talk_wait_value = std::clamp(value, 0, 100);
    talk_timeout_ms = talk_wait_value >= 100 ? 1 : (100 - talk_wait_value) * 150;
    byu[0] = talk_wait_value;
}

std::int32_t talk_wait_ms() { return talk_timeout_ms; }
