#include "shell/ret.h"

#include <array>
#include <cstring>
#include <string>

#include "platform/file.h"
#include "platform/wnd.h"
#include "shell/edu.h"
#include "shell/le_io.h"

namespace {

constexpr std::array<const char*, kChildKindCount> kKindFiles = {
    "wmadang.ret", "wmap.ret",     "wmapcom.ret", "object.ret", "char.ret",
    "talkbox.ret", "talkimgm.ret", "item.ret",    "sspr.ret",   "sprite.ret"};
constexpr int kMaxKindFolders = 3;
constexpr std::size_t kMaxFolderLen = kPathBufSize - 1;

using FolderBuf = std::array<char, kPathBufSize>;
std::array<std::array<FolderBuf, kMaxKindFolders>, kChildKindCount> kind_folders{};

bool valid_kind(int kind) { return kind >= 0 && kind < kChildKindCount; }

std::string state_file(const char* name) { return std::string(start_folder) + "/" + name; }

// The rectangle bytes of a window, or false while its client area is empty (minimised).
bool placement_bytes(pf::Hwnd window, std::string* bytes) {
    const pf::Rect cr = pf::get_client_rect(window);
    if (cr.width() == 0 && cr.height() == 0) return false;
    const pf::Rect wr = pf::get_window_rect(window);
    le_put_i32(*bytes, wr.left);
    le_put_i32(*bytes, wr.top);
    le_put_i32(*bytes, wr.width());
    le_put_i32(*bytes, wr.height());
    return true;
}

bool read_placement(std::FILE* f, WindowPlacement* p) {
    WindowPlacement r;
    if (!le_read_i32(f, &r.left) || !le_read_i32(f, &r.top) || !le_read_i32(f, &r.width) || !le_read_i32(f, &r.height))
        return false;
    *p = r;
    return true;
}

// Fills a folder buffer from the file, or with the working folder when it cannot be read
// (then false: the file's position no longer means anything for later folders).
bool read_folder(std::FILE* f, char* folder) {
    std::string text;
    edu_clear_path(folder);
    if (f && le_read_str(f, kMaxFolderLen, &text)) {
        std::memcpy(folder, text.data(), text.size());
        return true;
    }
    edu_get_current_dir(folder);
    return false;
}

}  // namespace

void ret_save(pf::Hwnd window, const char* name, const char* folder) {
    if (!name) return;
    std::string bytes;
    if (window) {
        // A window that is gone, or minimised, leaves the file as it was.
        if (!pf::is_window(window) || !placement_bytes(window, &bytes)) return;
    } else if (!folder) {
        return;
    }
    if (folder) le_put_str(bytes, std::string_view(folder, strnlen(folder, kMaxFolderLen)));
    pf::file_write_replace(state_file(name), bytes);
}

void ret_load(pf::Hwnd window, const char* name, char* folder) {
    if (!name) return;
    pf::FileHandle f = pf::file_open(state_file(name), "rb");
    if (!f) {
        if (folder) edu_get_current_dir(folder);
        return;
    }
    if (!window) {
        // Written without a window: the folder is all the file holds.
        if (folder) read_folder(f.get(), folder);
        return;
    }
    WindowPlacement p;
    const bool placed = read_placement(f.get(), &p);
    if (folder) read_folder(placed ? f.get() : nullptr, folder);
    f.reset();
    if (placed) pf::set_window_pos(window, pf::HWND_NOTOPMOST, p.left, p.top, p.width, p.height, pf::SWP_SHOWWINDOW);
}

const char* ret_kind_file(int kind) { return valid_kind(kind) ? kKindFiles[static_cast<std::size_t>(kind)] : nullptr; }

int ret_kind_folder_count(int kind) {
    if (!valid_kind(kind)) return 0;
    return kind == kChildField || kind == kChildMapsrc ? 3 : 1;
}

char* ret_kind_folder(int kind, int index) {
    if (index < 0 || index >= ret_kind_folder_count(kind)) return nullptr;
    return kind_folders[static_cast<std::size_t>(kind)][static_cast<std::size_t>(index)].data();
}

void ret_save_window(int kind, pf::Hwnd window) {
    if (!valid_kind(kind) || !pf::is_window(window)) return;
    std::string bytes;
    if (!placement_bytes(window, &bytes)) return;
    for (int i = 0; i < ret_kind_folder_count(kind); ++i) {
        const char* folder = ret_kind_folder(kind, i);
        le_put_str(bytes, std::string_view(folder, strnlen(folder, kMaxFolderLen)));
    }
    pf::file_write_replace(state_file(ret_kind_file(kind)), bytes);
}

int ret_load_window(int kind, WindowPlacement* out) {
    if (!valid_kind(kind)) return 0;
    pf::FileHandle f = pf::file_open(state_file(ret_kind_file(kind)), "rb");
    WindowPlacement p;
    if (!f || !read_placement(f.get(), &p)) {
        for (int i = 0; i < ret_kind_folder_count(kind); ++i) read_folder(nullptr, ret_kind_folder(kind, i));
        return 0;
    }
    std::FILE* rest = f.get();
    for (int i = 0; i < ret_kind_folder_count(kind); ++i)
        if (!read_folder(rest, ret_kind_folder(kind, i))) rest = nullptr;
    if (out) *out = p;
    return 1;
}
