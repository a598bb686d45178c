// Strings, paths relative to the project folder, .dir files, the plain file boxes and
// the folder listing.
#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/commdlg.h"
#include "platform/cp949.h"
#include "platform/file.h"
#include "shell/edu.h"
#include "shell/le_io.h"

namespace {

// Byte offsets of every character of text, so that a search never stops on the second
// byte of a double-byte character (which may equal '\').
std::vector<std::size_t> char_starts(std::string_view text) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); i += pf::cp949_char_length(text, i)) starts.push_back(i);
    return starts;
}

bool is_separator(char c) { return c == '\\' || c == '/'; }

// Index of the character after the last separator (0 when none).
std::size_t name_start(std::string_view path) {
    std::size_t start = 0;
    for (std::size_t i : char_starts(path))
        if (is_separator(path[i])) start = i + 1;
    return start;
}

// Copies text into a kPathBufSize buffer, cut so that a terminator fits.
void copy_into_path_buf(char* buffer, std::string_view text) {
    pf::cp949_copy_cut(buffer, kPathBufSize, text);
}

// The components of a path with its drive dropped (the file layer drops it too).
std::vector<std::string> path_components(std::string_view path) {
    if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]))) path.remove_prefix(2);
    std::vector<std::string> parts;
    std::string cur;
    for (std::size_t i = 0; i < path.size();) {
        const std::size_t n = pf::cp949_char_length(path, i);
        if (n == 1 && is_separator(path[i])) {
            if (!cur.empty()) parts.push_back(cur);
            cur.clear();
        } else {
            cur.append(path.substr(i, n));
        }
        i += n;
    }
    if (!cur.empty()) parts.push_back(cur);
    return parts;
}

// The tail of an absolute path below start_folder in stored form ("data\a.bmp"), or empty
// when the path does not lie inside it. A ".." anywhere could lead back out, so such a
// path never counts as inside.
std::string tail_inside_start_folder(std::string_view path) {
    if (!pf::file_is_absolute(path) || start_folder[0] == '\0') return {};
    const std::vector<std::string> folder = path_components(start_folder);
    const std::vector<std::string> parts = path_components(path);
    if (parts.size() <= folder.size()) return {};
    for (std::size_t i = 0; i < folder.size(); ++i)
        if (!pf::cp949_equal_nocase(folder[i], parts[i])) return {};
    std::string tail;
    for (std::size_t i = folder.size(); i < parts.size(); ++i) {
        if (parts[i] == ".." || parts[i] == ".") return {};
        if (!tail.empty()) tail += '\\';
        tail += parts[i];
    }
    return tail;
}

// The folder part of a chosen path (up to its last separator, found from index 1 on),
// or nullopt-like empty flag when there is none.
bool folder_of(std::string_view path, std::string* folder) {
    const std::size_t start = name_start(path);
    if (start < 2) return false;  // no separator after the first character
    *folder = std::string(path.substr(0, start - 1));
    return true;
}

struct Listing {
    std::array<std::array<char, kPathBufSize>, kListedMax> names{};
    int pos = 0;
};
Listing& listing() {
    static Listing l;
    return l;
}

int run_plain_box(pf::Hwnd owner, char* file_name, pf::FileFilter filter, const char* title, const char* default_ext,
                  std::uint32_t flags, char* folder, bool save) {
    pf::FileBoxRequest req;
    req.owner = owner;
    req.title = title ? title : "";
    req.filter = filter;
    req.filter_index = 1;
    req.initial_folder = folder ? folder : "";
    req.file_name = file_name ? std::string(file_name, strnlen(file_name, kFileNameBufSize)) : std::string();
    req.default_ext = default_ext ? default_ext : "";
    req.flags = flags;
    const pf::FileBoxResult r = save ? pf::save_file_box(req) : pf::open_file_box(req);
    app_restore_working_folder();  // the box may have moved it
    if (!r.ok || r.path.empty()) return 0;
    if (file_name) {
        std::memset(file_name, 0, kFileNameBufSize);
        pf::cp949_copy_cut(file_name, kFileNameBufSize, r.path);
    }
    std::string chosen_folder;
    if (folder && folder_of(r.path, &chosen_folder)) {
        std::memset(folder, 0, kPathBufSize);
        copy_into_path_buf(folder, chosen_folder);
    }
    return 1;
}

}  // namespace

void edu_clear_path(char* buffer) { std::memset(buffer, 0, kPathBufSize); }

void edu_get_current_dir(char* buffer) {
    edu_clear_path(buffer);
    copy_into_path_buf(buffer, pf::file_current_folder());
}

int edu_find_last_char(const char* text, char ch) { return edu_find_nth_last_char(text, ch, 1); }

int edu_find_nth_last_char(const char* text, char ch, int n) {
    if (!text || n < 1) return -1;
    const std::string_view t(text);
    const std::vector<std::size_t> starts = char_starts(t);
    int seen = 0;
    for (auto it = starts.rbegin(); it != starts.rend() && *it >= 1; ++it) {
        if (t[*it] == ch && pf::cp949_char_length(t, *it) == 1 && ++seen == n) return static_cast<int>(*it);
    }
    return -1;
}

void edu_copy_until_char(char* dst, const char* source, char ch) {
    for (std::size_t i = 0; source[i] != '\0' && source[i] != ch; ++i) dst[i] = source[i];
}

void edu_get_file_name(const char* path, char* buffer) {
    if (!path || !*path) return;
    const std::string_view p(path);
    copy_into_path_buf(buffer, p.substr(name_start(p)));
}

void edu_get_file_stem(const char* path, char* buffer) {
    if (!path || !*path) return;
    const std::string_view p(path);
    std::string_view name = p.substr(name_start(p));
    for (std::size_t i : char_starts(name)) {
        if (name[i] == '.') {
            name = name.substr(0, i);
            break;
        }
    }
    copy_into_path_buf(buffer, name);
}

int edu_is_absolute_path(const char* path) { return path && pf::file_is_absolute(path) ? 1 : 0; }

int edu_count_char(const char* text, char ch) {
    if (!text) return 0;
    const std::string_view t(text);
    int count = 0;
    for (std::size_t i : char_starts(t))
        if (t[i] == ch) ++count;
    return count;
}

void edu_copy_after_nth_char(const char* text, char ch, int n, char* buffer) {
    if (!text || n < 1) return;
    const std::string_view t(text);
    int seen = 0;
    for (std::size_t i : char_starts(t)) {
        if (t[i] == ch && ++seen == n) {
            copy_into_path_buf(buffer, t.substr(i + 1));
            return;
        }
    }
}

int edu_file_exists(const char* path) { return path && pf::file_open(path, "rb") ? 1 : 0; }

int edu_write_str(const char* text, std::FILE* file) {
    const std::string_view t(text ? text : "");
    return le_write_str(file, t) ? 1 : 0;
}

int edu_get_picture_kind(const char* name) {
    if (!name) return -1;
    const std::size_t n = std::strlen(name);
    if (n < 3) return -1;
    const std::string ext = pf::cp949_upper(std::string_view(name + n - 3, 3));
    if (ext == "PCX") return 0;
    if (ext == "RAW") return 1;
    if (ext == "BMP") return 2;
    if (ext == "16I") return 3;
    return -1;
}

int edu_find_start_suffix(const char* path, char* buffer, int size) {
    if (!path || !buffer || size <= 0) return 0;
    const std::string tail = tail_inside_start_folder(path);
    if (tail.empty() || static_cast<int>(tail.size()) >= size) return 0;
    if (!pf::file_exists(std::string(start_folder) + "/" + tail)) return 0;
    std::memset(buffer, 0, static_cast<std::size_t>(size));
    std::memcpy(buffer, tail.data(), tail.size());
    return 1;
}

int edu_make_relative_path(const char* path, char* buffer, int size) {
    if (!path || !buffer || size <= 0) return 0;
    if (!pf::file_is_absolute(path)) {
        pf::cp949_copy_cut(buffer, static_cast<std::size_t>(size), path);
        return 1;
    }
    return edu_find_start_suffix(path, buffer, size);
}

int edu_strip_start_folder(const char* path, char* buffer) {
    if (!path || !buffer) return 0;
    const std::string tail = tail_inside_start_folder(path);
    const std::size_t n = pf::cp949_cut_length(tail, kPathBufSize - 1);
    std::memcpy(buffer, tail.data(), n);
    return 0;
}

void edu_save_dir(const char* folder, const char* name) {
    if (!name) return;
    std::string bytes;
    le_put_str(bytes, folder ? folder : "");
    pf::file_write_replace(std::string(start_folder) + "/" + name, bytes);
}

void edu_load_dir(char* folder, const char* name) {
    edu_clear_path(folder);
    if (name) {
        pf::FileHandle f = pf::file_open(std::string(start_folder) + "/" + name, "rb");
        std::string text;
        if (f && le_read_str(f.get(), kPathBufSize - 1, &text)) {
            std::memcpy(folder, text.data(), text.size());
            return;
        }
    }
    edu_get_current_dir(folder);
}

int edu_choose_open_file(pf::Hwnd owner, char* file_name, pf::FileFilter filter, const char* title,
                         const char* default_ext, int multi_select, char* folder) {
    std::uint32_t flags = pf::OFN_FILEMUSTEXIST;
    if (multi_select == 1) flags |= pf::OFN_ALLOWMULTISELECT;
    return run_plain_box(owner, file_name, filter, title, default_ext, flags, folder, false);
}

int edu_choose_save_file(pf::Hwnd owner, char* file_name, pf::FileFilter filter, const char* title,
                         const char* default_ext, char* folder) {
    return run_plain_box(owner, file_name, filter, title, default_ext,
                         pf::OFN_FILEMUSTEXIST | pf::OFN_OVERWRITEPROMPT, folder, true);
}

void edu_list_folder(const char* pattern) {
    Listing& l = listing();
    for (auto& n : l.names) n.fill('\0');
    l.pos = 0;
    if (!pattern) return;
    pf::FileSearch search;
    if (!search.start(pattern)) return;
    int i = 0;
    do {
        pf::cp949_copy_cut(l.names[static_cast<std::size_t>(i)].data(), kPathBufSize, search.current().name);
        ++i;
    } while (i < kListedMax && search.next());
    search.close();
}

const char* edu_next_listed() {
    Listing& l = listing();
    if (l.pos < 0 || l.pos >= kListedMax) return nullptr;
    const char* name = l.names[static_cast<std::size_t>(l.pos)].data();
    ++l.pos;
    return name[0] ? name : nullptr;
}
