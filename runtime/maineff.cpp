#include "runtime/maineff.h"

#include <array>
#include <string>

#include "media/snd.h"
#include "shell/le_io.h"

namespace {

struct MainEffect {
    std::string name;
    SoundSlot slot = -1;
};
std::array<MainEffect, kMainEffects> effects;
bool down_armed = true;

}  // namespace

RegRead maineff_read_file(MainEffectNames* names) {
    MainEffectNames read;
    const RegRead got = regfile_read_counted(kMainEffectFileName, kMainEffects, [&](media::ByteReader& in, std::int32_t count) {
        for (std::int32_t i = 0; i < count; ++i)
            if (!regfile_read_str(in, 0, kMainEffectPathMax, &read[static_cast<std::size_t>(i)])) return false;
        return true;
    });
    if (got == RegRead::ok) *names = std::move(read);
    return got;
}

bool maineff_write_file(const MainEffectNames& names) {
    std::string bytes;
    le_put_i32(bytes, kMainEffects);
    for (const std::string& n : names) {
        if (n.size() > static_cast<std::size_t>(kMainEffectPathMax)) return false;
        le_put_str(bytes, n);
    }
    return regfile_write(kMainEffectFileName, bytes);
}

void maineff_reset() {
    for (MainEffect& e : effects) e = MainEffect{};
}

void maineff_free() {
    for (MainEffect& e : effects) {
        if (e.slot >= 0) snd_free(e.slot);
        e = MainEffect{};
    }
}

int maineff_load_names() {
    MainEffectNames names;
    if (maineff_read_file(&names) != RegRead::ok) return 0;
    maineff_free();
    for (int i = 0; i < kMainEffects; ++i) effects[i].name = names[i];
    return 1;
}

int maineff_load() {
    MainEffectNames names;
    if (maineff_read_file(&names) != RegRead::ok) return 0;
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
