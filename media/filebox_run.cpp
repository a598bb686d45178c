#include "media/filebox_run.h"

#include <cstring>

#include "platform/commdlg.h"
#include "platform/cp949.h"
#include "platform/file.h"
#include "platform/msgbox.h"
#include "platform/wnd.h"

namespace {

// The chosen path up to, not including, its last separator; the path itself when it
// has none.
std::string folder_of(const std::string& path) {
    const std::size_t cut = path.find_last_of("\\/");
    return cut == std::string::npos ? path : path.substr(0, cut);
}

std::string working_folder_to_restore(const char* initial_folder) {
    if (initial_folder) return pf::cp949_cut(initial_folder, kFileBoxWorkFolderMax);
    return pf::cp949_cut(pf::file_current_folder(), kFileBoxWorkFolderMax);
}

}  // namespace

int filebox_run(pf::Hwnd owner, char* path_buf, const char* initial_folder, int template_id,
                std::string& last_folder, const FileBoxKind& kind) {
    if (!path_buf) {
        pf::message_box(owner, "filename==NULL", "filebox error", pf::MB_OK);
        return 0;
    }
    const std::string back_to = working_folder_to_restore(initial_folder);
    if (last_folder.empty()) last_folder = pf::cp949_cut(back_to, kFileBoxFolderMax);

    pf::FileBoxRequest request;
    request.owner = owner;
    request.title = kind.title;
    request.filter = kind.filter;
    request.filter_index = 1;
    request.initial_folder = last_folder;
    request.default_ext = kind.default_ext;
    request.flags = pf::OFN_EXPLORER | pf::OFN_FILEMUSTEXIST | pf::OFN_ENABLEHOOK | pf::OFN_ENABLETEMPLATE;
    request.template_id = template_id;
    request.hook = kind.hook;
    const pf::FileBoxResult result = pf::open_file_box(request);

    pf::file_set_current_folder(back_to);
    if (!result.ok) return 0;
    // A path cut to the buffer would name another file: refused instead.
    if (result.path.size() >= static_cast<std::size_t>(kFileBoxPathBytes)) return 0;
    std::memcpy(path_buf, result.path.c_str(), result.path.size() + 1);
    last_folder = pf::cp949_cut(folder_of(result.path), kFileBoxFolderMax);
    return 1;
}

bool filebox_selected_path(pf::Hwnd hook, std::string* out) {
    const pf::Hwnd box = pf::get_parent(hook);
    if (!box) return false;
    char path[kFileBoxSelectionBytes] = {};
    const pf::Lresult need = pf::send_message(box, pf::CDM_GETFILEPATH, sizeof path, reinterpret_cast<pf::Lparam>(path));
    if (need <= 0 || need > kFileBoxSelectionBytes) return false;
    *out = path;
    return true;
}

bool filebox_has_extension(const char* path, const char* ext) {
    if (!path || !ext) return false;
    const std::size_t n = std::strlen(path), e = std::strlen(ext);
    if (n < 4 || n < e) return false;
    return pf::cp949_upper(std::string_view(path + n - e, e)) == ext;
}
