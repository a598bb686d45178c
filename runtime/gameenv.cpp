#include "runtime/gameenv.h"

#include <array>
#include <string>

#include "runtime/regfile.h"
#include "shell/le_io.h"

namespace {

constexpr const char* kEnvFile = "edit.set";
constexpr int kEnvValues = 11;

GameEnv env;

std::array<std::int32_t*, kEnvValues> fields(GameEnv& e) {
    return {&e.menu_key,  &e.event_key,  &e.cancel_key, &e.music_key,        &e.effects_key, &e.quit_key,
            &e.effect_key, &e.map_key,   &e.help_key,   &e.attribute_bonus, &e.flee_levels};
}

}  // namespace

GameEnv& gameenv() { return env; }

void gameenv_load_runtime() {
    env = GameEnv{};
    std::string bytes;
    if (regfile_load(kEnvFile, &bytes) != RegRead::ok || bytes.size() < kEnvValues * 4) return;
    media::ByteReader in = regfile_reader(bytes);
    for (std::int32_t* v : fields(env)) *v = in.i32();
}

int gameenv_save(const GameEnv& e) {
    GameEnv copy = e;
    std::string bytes;
    for (std::int32_t* v : fields(copy)) le_put_i32(bytes, *v);
    return regfile_write(kEnvFile, bytes) ? 1 : 0;
}
