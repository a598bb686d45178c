#include "runtime/gameenv.h"

#include <array>
#include <string>

#include "shell/le_io.h"

namespace {

constexpr std::size_t kEnvValues = 11;
constexpr std::size_t kEnvKeys = 9;  // the values every file must hold

GameEnv env;

std::array<std::int32_t*, kEnvValues> fields(GameEnv& e) {
    return {&e.menu_key,  &e.event_key,  &e.cancel_key, &e.music_key,        &e.effects_key, &e.quit_key,
            &e.effect_key, &e.map_key,   &e.help_key,   &e.attribute_bonus, &e.flee_levels};
}

}  // namespace

GameEnv& gameenv() { return env; }

RegRead gameenv_read_file(GameEnv* out) {
    std::string bytes;
    const RegRead got = regfile_load(kGameEnvFileName, &bytes);
    if (got != RegRead::ok) return got;
    if (bytes.size() < kEnvKeys * 4) return RegRead::refused;
    GameEnv e = *out;
    e.attribute_bonus = GameEnv{}.attribute_bonus;
    e.flee_levels = GameEnv{}.flee_levels;
    media::ByteReader in = regfile_reader(bytes);
    for (std::int32_t* v : fields(e)) {
        if (!in.has(4)) break;
        *v = in.i32();
    }
    *out = e;
    return RegRead::ok;
}

void gameenv_load_runtime() { gameenv_read_file(&env); }

int gameenv_save(const GameEnv& e) {
    GameEnv copy = e;
    std::string bytes;
    for (std::int32_t* v : fields(copy)) le_put_i32(bytes, *v);
    return regfile_write(kGameEnvFileName, bytes) ? 1 : 0;
}

std::int32_t gameenv_get_attr_bonus() { return env.attribute_bonus; }
std::int32_t gameenv_get_flee_gap() { return env.flee_levels; }
