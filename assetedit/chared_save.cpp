#include "assetedit/chared_save.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "assetedit/chared.h"
#include "assetedit/charfile.h"
#include "assetedit/cma.h"
#include "assetedit/inj.h"
#include "assetedit/lhv.h"
#include "assetedit/min.h"
#include "assetedit/motion.h"
#include "battle/skill.h"
#include "media/dlgi.h"
#include "media/le_bytes.h"
#include "media/msg.h"
#include "platform/file.h"
#include "runtime/chp.h"
#include "runtime/chr.h"
#include "runtime/regfile.h"
#include "shell/app_state.h"
#include "shell/edu.h"
#include "shell/ret.h"

namespace {

constexpr char kPackageFilter[] = "캐릭터 통합화일 *.CHP\0*.chp\0\0";
constexpr int kPreviewPaths = 50;
constexpr std::int32_t kPreviewMagicMax = 19;

// The clips a package names in its keywords and motion matching, and the base form's.
struct PreviewClips {
    std::vector<std::string> paths;
    int base = -1;
    void add(std::string path, bool is_base) {
        if (path.empty() || static_cast<int>(paths.size()) >= kPreviewPaths) return;
        if (is_base) base = static_cast<int>(paths.size());
        paths.push_back(std::move(path));
    }
};

// A stored text of at most 299 bytes (failing the reader otherwise); a length of 0 or
// less is an empty text.
std::string text_of(media::ByteReader& r) {
    const std::int32_t n = r.i32();
    if (n <= 0) return {};
    if (n > 299) {
        r.seek(static_cast<std::size_t>(-1));
        return {};
    }
    const std::uint8_t* p = r.take(static_cast<std::size_t>(n));
    return p ? std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n)) : std::string();
}

PreviewClips preview_clips(const std::string& bytes) {
    PreviewClips clips;
    media::ByteReader r = regfile_reader(bytes);
    const std::int32_t magic_len = r.i32();
    if (!r.ok() || magic_len < 0 || magic_len > kPreviewMagicMax) return {};
    const std::uint8_t* m = r.take(static_cast<std::size_t>(magic_len));
    if (!m || std::string(reinterpret_cast<const char*>(m), static_cast<std::size_t>(magic_len)) != "캐TOTAL") return {};
    for (int s = 0; s < 2; ++s)
        if (r.u8()) r.skip(r.u32());
    if (r.u8()) {
        r.u32();
        const std::int32_t n = r.i32();
        for (std::int32_t i = 0; i < n && r.ok(); ++i) {
            text_of(r);
            r.i32();
            r.i32();
            std::string clip = text_of(r);
            if (r.ok()) clips.add(std::move(clip), false);
        }
    }
    if (r.ok() && r.u8()) {
        r.u32();
        r.i32();
        for (int i = 0; i < 20 && r.ok(); ++i) {
            const std::int32_t form = r.i32();
            std::string clip = text_of(r);
            if (r.ok()) clips.add(std::move(clip), form == 0);
        }
    }
    return clips;
}

}  // namespace

int chared_check_attribute() {
    const int a = inj_read_attribute();
    if (a == kCharNoAttribute) return 1;
    const int m = min_read_attribute();
    if (m >= 0 && m != a) {
        msg_show("캐릭터의 속성과 마법스프라이트 속성이 다릅니다.");
        return 0;
    }
    return cma_check_attribute(chared_get_dialog(), a) && lhv_check_attribute(chared_get_dialog(), a) ? 1 : 0;
}

int chared_save_package(pf::Hwnd dlg) {
    const char* name = chared_get_char_name();
    if (!name) {
        msg_beep();
        return 0;
    }
    std::array<char, kInjTextMax + 1> person{};
    if (!inj_read_name(person.data())) {
        msg_show("캐릭터 이름을 등록하세요.");
        return 0;
    }
    if (!chared_check_attribute()) return 0;
    std::array<char, kPathBufSize> folder{};
    ret_load(pf::kNoWindow, kCharedPackageFolderFile, folder.data());
    std::array<char, kFileNameBufSize> chosen{};
    dlgi_get_text(dlg, kCharedNameField, chosen.data(), kCharedSaveNameMax + 1);
    if (!chosen[0]) {
        msg_beep();
        return 0;
    }
    if (!edu_choose_save_file(dlg, chosen.data(), kPackageFilter, "캐릭터 통합화일 저장", "CHP", folder.data()))
        return 0;
    std::string fault;
    const ChpWrite result = chp_write(dlg, name, chosen.data(), skill_count_in_file(), &fault);
    if (result == ChpWrite::damaged) {
        // The sub-file at fault is named, so that its page can be opened and mended.
        std::string text = "캐릭터 화일이 잘못되어 통합화일을 만들수 없읍니다.";
        if (!fault.empty()) text += "\n" + charfile_path(name, fault.c_str());
        msg_show(text.c_str());
        return 0;
    }
    if (result == ChpWrite::not_written) {
        msg_show("캐릭터 통합화일을 저장할수 없읍니다.");
        return 0;
    }
    if (motion_editor_hooks().maded_reload_char_type) motion_editor_hooks().maded_reload_char_type(chosen.data());
    return 1;
}

pf::SurfaceRef chared_load_chp_preview(pf::DdDisplay* dd, const char* path) {
    if (!path) return nullptr;
    const std::optional<std::string> bytes = pf::file_read_all(path);
    if (!bytes) return nullptr;
    const PreviewClips clips = preview_clips(*bytes);
    if (clips.paths.empty()) return nullptr;
    const std::string& clip = clips.paths[static_cast<std::size_t>(clips.base >= 0 ? clips.base : 0)];
    std::array<char, kPathBufSize> relative{};
    if (!edu_make_relative_path(clip.c_str(), relative.data(), static_cast<int>(relative.size()))) relative[0] = '\0';
    const std::string full = std::string(start_folder) + "\\" + relative.data();
    return motion_load_first_frame(dd, full.c_str());
}
