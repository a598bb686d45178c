#include "registry/curitem.h"

#include <algorithm>
#include <optional>
#include <string>

#include "media/msg.h"
#include "platform/file.h"
#include "runtime/jobreg.h"

namespace {

ItemRecord& record() {
    static ItemRecord current;
    return current;
}

void clear_record() {
    item_record_init(record());
    record().item_class = kClassGeneral;
}

}  // namespace

const ItemRecord& curitem_get() { return record(); }

int curitem_load(const char* path) {
    clear_record();
    if (!path || !*path || !pf::file_exists(path)) return 0;
    const std::optional<std::string> bytes = pf::file_read_all(path);
    if (!bytes || item_parse(*bytes, record()) != ItemParse::ok) {
        clear_record();
        return 0;
    }
    return 1;
}

int curitem_allows_char(const char* name) {
    const ItemRecord& r = record();
    if (!r.restricted) return 1;
    if (!name) return 0;
    const int n = std::clamp(r.allowed_count, 0, ITEM_MAX_ALLOWED);
    return std::any_of(r.allowed.begin(), r.allowed.begin() + n, [name](const std::string& a) { return a == name; }) ? 1 : 0;
}

int curitem_fits_job(const char* job) {
    const ItemRecord& r = record();
    if (r.item_class != kClassWeapon && r.item_class != kClassArmour) return 1;
    if (!job || !*job) return 0;
    if (r.item_class == kClassArmour) return jobreg_allows_armour(job, r.armour_weight);
    if (r.weapon_kind.empty()) {
        msg_show("무기종류가 입력되지 않았으나, 사용 가능 합니다.");
        return 1;
    }
    return jobreg_allows_weapon(job, r.weapon_kind.c_str());
}

int curitem_has_place(int place) { return record().wear == place ? 1 : 0; }

int curitem_is_two_handed() { return record().hands == 2 ? 1 : 0; }
