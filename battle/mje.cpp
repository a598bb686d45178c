#include "battle/mje.h"

#include "platform/cp949.h"
#include "platform/file.h"
#include "shell/app_state.h"
#include "shell/edu.h"
#include "shell/le_io.h"

std::string mje_path_for_field(const char* field_path) {
    if (!field_path || !*field_path) return {};
    char stem[kPathBufSize] = {};
    edu_get_file_stem(field_path, stem);
    return std::string(kMjeFolder) + "\\" + stem + ".mje";
}

RegRead mje_read(std::string_view path, MjeSlots* slots) {
    slots->fill(std::string());
    std::string bytes;
    const RegRead got = regfile_load(path, &bytes);
    if (got != RegRead::ok) return got;
    media::ByteReader r = regfile_reader(bytes);
    for (std::string& slot : *slots) {
        if (r.remaining() == 0) break;
        const std::int32_t n = r.i32();
        if (!r.ok()) return RegRead::refused;
        if (n <= 0) continue;
        const std::uint8_t* p = r.take(static_cast<std::size_t>(n));
        if (!p) return RegRead::refused;
        slot = pf::cp949_cut(std::string_view(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n)),
                             kMjeNameMax);
    }
    return RegRead::ok;
}

std::string mje_bytes(const MjeSlots& slots) {
    std::string bytes;
    for (const std::string& s : slots)
        if (!s.empty()) le_put_str(bytes, s);
    return bytes;
}

bool mje_write(std::string_view path, const MjeSlots& slots) {
    const std::size_t cut = path.find_last_of("\\/");
    if (cut != std::string_view::npos && !pf::file_is_folder(path.substr(0, cut)))
        pf::file_create_folder(path.substr(0, cut));
    return regfile_write(path, mje_bytes(slots));
}
