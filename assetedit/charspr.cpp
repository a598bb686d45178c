#include "assetedit/charspr.h"

#include <array>

#include "media/msg.h"
#include "media/sprbox.h"
#include "registry/regdlg.h"
#include "runtime/regfile.h"
#include "shell/app_state.h"
#include "shell/edu.h"
#include "shell/le_io.h"

namespace {
constexpr int kSpriteBoxTemplate = 245;
}

bool charspr_choose_sprite(pf::Hwnd owner, int max_len, std::string* path) {
    std::array<char, kFileNameBufSize> chosen{};
    if (!sprbox_open(owner, chosen.data(), start_folder, 0, kSpriteBoxTemplate)) return false;
    std::array<char, kPathBufSize> relative{};
    if (!edu_make_relative_path(chosen.data(), relative.data(), static_cast<int>(relative.size()))) relative[0] = '\0';
    const std::string p = relative.data();
    // A cut path would name another file: the page keeps what it had.
    if (p.size() > static_cast<std::size_t>(max_len)) {
        msg_beep();
        return false;
    }
    *path = p;
    return true;
}

int charspr_scroll(pf::Wparam wp, int position, int last) {
    const int p = regdlg_scroll_target(wp, position, 1, last, 5, true);
    return p > 0 ? p : position;
}

void charspr_put_texts(std::string& out, const std::vector<std::string>& texts) {
    for (const std::string& t : texts) le_put_str(out, t);
}

bool charspr_read_texts(media::ByteReader& r, int n, int max_len, bool stop_at_end, std::vector<std::string>* texts) {
    if (static_cast<int>(texts->size()) < n) texts->resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        if (stop_at_end && r.ok() && r.remaining() == 0) return true;
        if (!regfile_read_str(r, 0, max_len, &(*texts)[static_cast<std::size_t>(i)])) return false;
    }
    return true;
}
