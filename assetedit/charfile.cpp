#include "assetedit/charfile.h"

int charfile_name_is_safe(std::string_view name) {
    if (name.empty() || name.size() > 299) return 0;
    if (name.find("..") != std::string_view::npos) return 0;
    for (const char c : name) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7f) return 0;
        if (std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos) return 0;
    }
    return 1;
}

std::string charfile_path(std::string_view name, const char* ext) {
    if (!charfile_name_is_safe(name)) return {};
    std::string path = kCharDataFolder;
    path += '\\';
    path += name;
    path += '.';
    path += ext;
    return path;
}
