#include "battle/mje_field.h"

#include "battle/mje.h"
#include "platform/file.h"

static_assert(kMjeSlots == 20);

int mje_field_read(const char* field_path, std::array<std::string, 20>& names) {
    MjeSlots slots;
    const int read = mje_read(mje_path_for_field(field_path), &slots) == RegRead::ok ? 1 : 0;
    for (std::size_t i = 0; i < names.size(); ++i) names[i] = slots[i];
    return read;
}

int mje_field_write(const char* field_path, const std::array<std::string, 20>& names) {
    const std::string path = mje_path_for_field(field_path);
    if (path.empty()) return 0;
    MjeSlots slots;
    bool any = false;
    for (std::size_t i = 0; i < names.size(); ++i) {
        slots[i] = names[i];
        any = any || !names[i].empty();
    }
    if (!any) return pf::file_delete(path) || !pf::file_exists(path) ? 1 : 0;
    return mje_write(path, slots) ? 1 : 0;
}
