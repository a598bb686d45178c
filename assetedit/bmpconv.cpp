#include "assetedit/bmpconv.h"

#include <array>
#include <string>

#include "media/bmp.h"
#include "media/dd.h"
#include "media/img16i.h"
#include "platform/cp949.h"
#include "registry/regdlg.h"
#include "shell/app_state.h"
#include "shell/edu.h"
#include "shell/pbox.h"

namespace {

bool running = false;

// Clears the running mark however the conversion ends.
struct RunningMark {
    RunningMark() { running = true; }
    ~RunningMark() { running = false; }
    RunningMark(const RunningMark&) = delete;
    RunningMark& operator=(const RunningMark&) = delete;
};

bool ends_in_bmp(const std::string& path) {
    return path.size() >= 3 && pf::cp949_upper(path.substr(path.size() - 3)) == "BMP";
}

void convert(pf::DdDisplay* dd, const std::string& bmp) {
    pf::SurfaceRef picture = bmp_load_surface(dd, bmp.c_str());
    if (!picture) return;
    const std::string target = bmp.substr(0, bmp.size() - 3) + "16i";
    if (!img16i_write(picture.get(), target.c_str(), 0, 0)) regdlg_say_not_written(target.c_str());
}

}  // namespace

void bmpconv_run(pf::Hwnd owner) {
    if (running) return;
    const RunningMark mark;
    pf::DisplayRef dd = dd_create(owner);
    std::array<char, kPathBufSize> folder{};
    edu_load_dir(folder.data(), kBmpconvFolderFile);
    for (;;) {
        std::array<char, kFileNameBufSize> chosen{};
        if (!pbox_open(owner, chosen.data(), "이미지화일 *.BMP;*.16I\0*.bmp;*.16i\0\0", "BMP를 .16i로 변환", "BMP",
                       folder.data(), kPreviewPic))
            break;
        const std::string path = chosen.data();
        if (ends_in_bmp(path)) convert(dd.get(), path);
    }
    dd.reset();
    edu_save_dir(folder.data(), kBmpconvFolderFile);
}

int bmpconv_is_running() { return running ? 1 : 0; }
