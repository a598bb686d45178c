#include "runtime/mugi.h"

#include <cstring>

#include "media/msg.h"

const std::array<const char*, MUGI_DEFAULT_COUNT> MUGI_DEFAULT_NAMES = {
    "검(劍)", "도(刀)", "창(槍)", "부(斧)", "궁(弓)", "권(拳)", "특(特)", "소검(小劍)", "장(杖)", "퇴(槌)",
};
const std::array<int, MUGI_DEFAULT_COUNT> MUGI_DEFAULT_NUMBERS = {0, 1, 2, 3, 4, 5, 9, 6, 7, 8};

namespace {

std::vector<std::string> weapon_kinds;
bool kinds_are_defaults = false;  // mugi.dat missing or refused: the ten defaults stand in

constexpr const char* kMissingText = "무기화일이 없읍니다.";
constexpr const char* kRefusedText = "무기화일(mugi.dat)을 읽을 수 없읍니다. 기본 무기종류를 씁니다.";
constexpr const char* kNotFoundText = "무기종류를 찿을수 없음-get_mugi_no()";

}  // namespace

std::vector<std::string> mugi_default_list() { return {MUGI_DEFAULT_NAMES.begin(), MUGI_DEFAULT_NAMES.end()}; }

RegRead mugi_read_file(std::vector<std::string>* names) {
    names->clear();
    return regfile_read_counted(kWeaponKindFileName, MUGI_MAX, [names](media::ByteReader& r, std::int32_t count) {
        std::vector<std::string> read(static_cast<std::size_t>(count));
        for (std::string& name : read)
            if (!regfile_read_str(r, 1, MUGI_NAME_MAX, &name)) return false;
        *names = std::move(read);
        return true;
    });
}

std::string mugi_file_bytes(const std::vector<std::string>& names) {
    std::string bytes;
    regfile_put_str_list(bytes, names);
    return bytes;
}

bool mugi_save(const std::vector<std::string>& names) { return regfile_write(kWeaponKindFileName, mugi_file_bytes(names)); }

RegRead mugi_load() {
    const RegRead got = mugi_read_file(&weapon_kinds);
    kinds_are_defaults = got != RegRead::ok;
    if (got != RegRead::ok) {
        msg_beep();
        msg_show(got == RegRead::missing ? kMissingText : kRefusedText);
        // The dialogs and pickers offer the defaults without the file, so items and
        // skills name them; the lookups must find them too.
        weapon_kinds = mugi_default_list();
    }
    return got;
}

void mugi_free() {
    weapon_kinds.clear();
    kinds_are_defaults = false;
}

int mugi_count() { return static_cast<int>(weapon_kinds.size()); }

const char* mugi_get_name(int index) {
    if (index < 0 || index >= mugi_count()) return nullptr;
    return weapon_kinds[static_cast<std::size_t>(index)].c_str();
}

int get_mugi_no(const char* name) {
    if (!name || !*name) return -1;
    // The defaults number their kinds by the built-in numbers, as mugi_default_no does.
    if (kinds_are_defaults) {
        const int number = mugi_default_no(name);
        if (number < 0) msg_show(kNotFoundText);
        return number;
    }
    for (int i = 0; i < mugi_count(); ++i)
        if (weapon_kinds[static_cast<std::size_t>(i)] == name) return i;
    msg_show(kNotFoundText);
    return -1;
}

int mugi_default_no(const char* name) {
    if (!name || !*name) return -1;
    for (int i = 0; i < MUGI_DEFAULT_COUNT; ++i)
        if (std::strcmp(MUGI_DEFAULT_NAMES[i], name) == 0) return MUGI_DEFAULT_NUMBERS[i];
    return -1;
}
