#include "runtime/maineff.h"

#include <array>
#include <string>

#include "media/snd.h"
#include "runtime/regfile.h"

namespace {

struct MainEffect {
    std::string name;
    SoundSlot slot = -1;
};
std::array<MainEffect, kMainEffects> effects;
bool down_armed = true;

constexpr std::int32_t kMaxPath = 300;

}  // namespace

void maineff_reset() {
    for (MainEffect& e : effects) e = MainEffect{};
}

void maineff_free() {
    for (MainEffect& e : effects) {
        if (e.slot >= 0) snd_free(e.slot);
        e = MainEffect{};
    }
}

int maineff_load() {
    std::array<std::string, kMainEffects> names;
    const RegRead r = regfile_read_counted("maineff.eff", kMainEffects, [&](media::ByteReader& in, std::int32_t count) {
        for (std::int32_t i = 0; i < count; ++i) {
            if (!in.has(4)) return false;
            const std::int32_t len = in.i32();
            if (len <= 0) continue;
            if (len >= kMaxPath || !in.has(static_cast<std::size_t>(len))) return false;
            const auto* p = in.take(static_cast<std::size_t>(len));
            names[i].assign(reinterpret_cast<const char*>(p), static_cast<std::size_t>(len));
        }
        return true;
    });
    if (r != RegRead::ok) return 0;
    maineff_free();
    for (int i = 0; i < kMainEffects; ++i) {
        effects[i].name = names[i];
        if (!names[i].empty()) effects[i].slot = snd_register(names[i].c_str());
    }
    return 1;
}

void maineff_play(int index) {
    if (index < 0 || index >= kMainEffects) return;
    if (index == kEffMouseDown) {
        if (!down_armed) return;
        down_armed = false;
    } else if (index == kEffMouseUp) {
        down_armed = true;
    }
    if (effects[index].slot >= 0) snd_play(effects[index].slot, 0);
}

void maineff_play_down() { maineff_play(kEffMouseDown); }
void maineff_play_up() { maineff_play(kEffMouseUp); }
void maineff_arm_click() { down_armed = true; }
void maineff_rearm(int effect) {
    if (effect == kEffMouseDown) down_armed = true;
}

const char* maineff_get_name(int index) {
    return index < 0 || index >= kMainEffects ? "" : effects[index].name.c_str();
}
