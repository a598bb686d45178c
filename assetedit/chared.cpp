#include "assetedit/chared.h"

#include <array>
#include <cstring>
#include <string>

#include "assetedit/charfile.h"
#include "assetedit/charspr.h"
#include "assetedit/chared_save.h"
#include "assetedit/cja.h"
#include "assetedit/ckw.h"
#include "assetedit/cma.h"
#include "battle/skill.h"
#include "assetedit/gin.h"
#include "assetedit/inj.h"
#include "assetedit/lhv.h"
#include "assetedit/min.h"
#include "assetedit/mat.h"
#include "assetedit/motion.h"
#include "assetedit/osced.h"
#include "assetedit/sif.h"
#include "battle/skill_weapons.h"
#include "media/dlgi.h"
#include "media/msg.h"
#include "media/sprbox.h"
#include "media/sprite.h"
#include "platform/dlg.h"
#include "platform/file.h"
#include "platform/msgbox.h"
#include "platform/wnd.h"
#include "runtime/jobreg.h"
#include "runtime/regfile.h"
#include "shell/app.h"
#include "shell/app_hooks.h"
#include "shell/app_state.h"
#include "shell/childwnd.h"
#include "shell/edu.h"
#include "shell/le_io.h"
#include "shell/pbox.h"
#include "shell/ret.h"
#include "shell/toolbar.h"

namespace {

constexpr char kPackageFilter[] = "캐릭터 통합화일 *.CHP\0*.chp\0\0";
constexpr int kMenuFaceWidth = 124, kMenuFaceHeight = 100;
constexpr int kMenuFaceBoxTemplate = 245;

struct Editor {
    pf::Hwnd frame = pf::kNoWindow;
    pf::Hwnd dialog = pf::kNoWindow;
    std::string name;
    bool name_unsafe = false;  // the field holds a name that cannot be a file name
    std::string data_dir;
    std::array<char, kPathBufSize> package_folder{};
    std::string last_package;
    std::array<char, kPathBufSize> dialog_folder{};
    std::array<char, kPathBufSize> sprite_folder{};
};
Editor ed;

// A page command's name check: the beep and the message without a usable name.
bool require_name(pf::Hwnd dlg) {
    if (ed.name_unsafe) {
        msg_beep();
        msg_show_owned(dlg, "캐릭터 이름에 쓸 수 없는 글자가 있읍니다.");
        return false;
    }
    if (!ed.name.empty()) return true;
    msg_beep();
    msg_show_owned(dlg, "캐릭터 이름이 없읍니다.");
    return false;
}

void take_name_field(pf::Hwnd dlg) {
    std::array<char, kCharedNameMax + 1> text{};
    dlgi_get_text(dlg, kCharedNameField, text.data(), static_cast<int>(text.size()));
    const std::string typed = text.data();
    ed.name_unsafe = !typed.empty() && !charfile_name_is_safe(typed);
    ed.name = ed.name_unsafe ? std::string() : typed;
}

void show_menu_face(pf::Hwnd dlg) {
    std::array<char, kPathBufSize> face{};
    if (ed.name.empty() || !mfc_read(face.data(), ed.name.c_str())) face[0] = '\0';
    dlgi_set_text(dlg, kCharedMenuFaceField, face.data());
}

void choose_character(pf::Hwnd dlg) {
    ret_load(pf::kNoWindow, kCharedPackageFolderFile, ed.package_folder.data());
    std::array<char, kFileNameBufSize> chosen{};
    if (!pbox_open(dlg, chosen.data(), kPackageFilter, "캐릭터 통합화일 로드", "CHP", ed.package_folder.data(),
                   kPreviewChp))
        return;
    ed.last_package = chosen.data();
    std::array<char, kCharedSaveNameMax + 1> name{};
    chared_name_from_package(chosen.data(), name.data(), static_cast<int>(name.size()));
    dlgi_set_text(dlg, kCharedNameField, name.data());
    take_name_field(dlg);
    ret_save(pf::kNoWindow, kCharedPackageFolderFile, ed.package_folder.data());
    show_menu_face(dlg);
}

void choose_menu_face(pf::Hwnd dlg) {
    std::array<char, kFileNameBufSize> chosen{};
    if (!sprbox_open(dlg, chosen.data(), start_folder, 0, kMenuFaceBoxTemplate)) return;
    std::int32_t w = 0, h = 0;
    if (!spr_first_frame_size(&w, &h, chosen.data()) || w != kMenuFaceWidth || h != kMenuFaceHeight) {
        msg_show("메뉴얼굴의 크기는 124X100 입니다.");
        msg_beep();
        return;
    }
    std::array<char, kPathBufSize> relative{};
    edu_strip_start_folder(chosen.data(), relative.data());
    const char* stored = relative[0] ? relative.data() : chosen.data();
    // The package holds no longer path: the face stays as it was.
    if (std::strlen(stored) > static_cast<std::size_t>(kCharsprPackageTextMax)) {
        msg_beep();
        return;
    }
    mfc_write(stored, ed.name.c_str());
    dlgi_set_text(dlg, kCharedMenuFaceField, stored);
}

void clear_menu_face(pf::Hwnd dlg) {
    if (!ed.name.empty()) pf::file_delete(charfile_path(ed.name, "mfc"));
    dlgi_set_text(dlg, kCharedMenuFaceField, "");
}

void ask_reset(pf::Hwnd dlg) {
    if (pf::message_box(dlg, "삭제할까요 ?", "삭제", pf::MB_YESNO) == pf::IDYES) chared_reset_files();
}

void open_base_skills(pf::Hwnd dlg) {
    if (chared_is_jobless()) {
        msg_show("무직은 기본 기술을 등록할수 없읍니다.");
        return;
    }
    skill_load();
    chared_collect_job_weapons();
    skill_usable_build();
    cgi_open(dlg);
    skill_free();
}

void open_skill_sprites(pf::Hwnd dlg) {
    if (chared_is_jobless()) {
        msg_show("무직은 기술 스프라이트를 등록할수 없읍니다.");
        return;
    }
    chared_collect_job_weapons();
    gin_open(dlg);
}

// Pages that need a name; false for a command that is not one.
bool run_named_page(pf::Hwnd dlg, int id) {
    switch (id) {
        case kCharedProfile: inj_open(dlg); return true;
        case kCharedStats: sif_open(dlg); return true;
        case kCharedMenuFace: choose_menu_face(dlg); return true;
        case kCharedSkillSprites: open_skill_sprites(dlg); return true;
        case kCharedBaseSkills: open_base_skills(dlg); return true;
        case kCharedReset: ask_reset(dlg); return true;
        case kCharedKeywords: ckw_open(dlg); return true;
        case kCharedMotionMatch: mat_open(dlg); return true;
        case kCharedTalkFaces:
            if (chared_hooks().face_char_open) chared_hooks().face_char_open(dlg, ed.name.c_str());
            else msg_beep();
            return true;
        case kCharedMagicSprites: min_open(dlg); return true;
        case kCharedBaseSkillSprites: cgs_open(dlg); return true;
        case kCharedLevelGains: lhv_open(dlg); return true;
        case kCharedBaseMagic: cma_open(dlg); return true;
        case kCharedEquipment: cja_open(dlg); return true;
        default: return false;
    }
}

bool is_named_page(int id) {
    switch (id) {
        case kCharedProfile: case kCharedStats: case kCharedMenuFace: case kCharedSkillSprites:
        case kCharedBaseSkills: case kCharedReset: case kCharedKeywords: case kCharedMotionMatch: case kCharedTalkFaces:
        case kCharedMagicSprites: case kCharedBaseSkillSprites: case kCharedEquipment: case kCharedBaseMagic:
        case kCharedLevelGains: return true;
        default: return false;
    }
}

void on_command(pf::Hwnd dlg, int id) {
    if (id == kCharedNameField) return take_name_field(dlg);
    if (is_named_page(id)) {
        if (require_name(dlg)) run_named_page(dlg, id);
        return;
    }
    switch (id) {
        case kCharedNew:
            dlgi_set_text(dlg, kCharedNameField, "");
            ed.name.clear();
            ed.name_unsafe = false;
            break;
        case kCharedLoad: choose_character(dlg); break;
        case kCharedSave: chared_save_package(dlg); break;
        case kCharedMotion: motion_open(dlg); break;
        case kCharedTalkPictures:  // the talk pictures belong to no character: no name needed
            if (chared_hooks().tim_open) chared_hooks().tim_open();
            else msg_beep();
            break;
        case kCharedMenuFaceClear: clear_menu_face(dlg); break;
        case kCharedOk: pf::send_message(dlg, pf::WM_CLOSE, 0, 0); break;
        default: break;
    }
}

void on_init(pf::Hwnd dlg) {
    ed.data_dir = std::string(start_folder) + "\\" + kCharDataFolder;
    pf::file_create_folder(kCharDataFolder);
    ret_load(dlg, kCharedPlacementFile, ed.dialog_folder.data());
    ed.dialog = dlg;
    ed.name.clear();
    ed.name_unsafe = false;
    if (osced_get_hwnd() && !osced_get_dialog()) osced_open_dialog();
    edu_load_dir(ed.sprite_folder.data(), kCharedSpriteFolderFile);
}

void on_size(pf::Hwnd dlg, pf::Wparam wp) {
    if (pf::Hwnd motion = motion_get_hwnd()) pf::send_message(motion, pf::WM_SIZE, wp, 0);
    if (const pf::Hwnd talk_pictures = chared_hooks().tim_get_hwnd ? chared_hooks().tim_get_hwnd() : pf::kNoWindow)
        pf::send_message(talk_pictures, pf::WM_SIZE, wp, 0);
    pf::show_window(dlg, wp == 1 ? pf::SW_MINIMIZE : pf::SW_RESTORE);
}

void on_close(pf::Hwnd dlg) {
    edu_save_dir(ed.sprite_folder.data(), kCharedSpriteFolderFile);
    if (ed.dialog) {
        ret_save(dlg, kCharedPlacementFile, ed.dialog_folder.data());
        pf::end_dialog(dlg, 1);
        ed.dialog = pf::kNoWindow;
        if (ed.frame) pf::send_message(ed.frame, pf::WM_CLOSE, 0, 0);
    }
    if (motion_get_hwnd()) pf::send_message(motion_get_hwnd(), pf::WM_CLOSE, 0, 0);
}

std::intptr_t dialog_proc(pf::Hwnd dlg, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    switch (msg) {
        case pf::WM_INITDIALOG: on_init(dlg); return 1;
        case pf::WM_COMMAND: on_command(dlg, pf::loword(wp)); return 1;
        case pf::WM_SIZE: on_size(dlg, wp); return 1;
        case pf::WM_CLOSE: on_close(dlg); return 1;
        default: return 0;
    }
}

std::intptr_t frame_proc(pf::Hwnd wnd, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp) {
    switch (msg) {
        case pf::WM_CREATE: toolbar_check_bar1(1, kCharedToolbarButton); return 0;
        case pf::WM_SIZE:
            if (ed.dialog && (wp == pf::SIZE_RESTORED || wp == pf::SIZE_MINIMIZED))
                pf::send_message(ed.dialog, pf::WM_SIZE, wp == pf::SIZE_MINIMIZED ? 1 : 0, 0);
            return 0;
        case pf::WM_CLOSE:
            toolbar_check_bar1(0, kCharedToolbarButton);
            if (ed.frame) {
                ed.frame = pf::kNoWindow;
                OpenEditorFlags[kOpenCharacter] = 0;
                if (ed.dialog) pf::send_message(ed.dialog, pf::WM_CLOSE, 0, 0);
            }
            return pf::def_window_proc(wnd, msg, wp, lp);
        default: return pf::def_window_proc(wnd, msg, wp, lp);
    }
}

}  // namespace

CharedHooks& chared_hooks() {
    static CharedHooks hooks;
    return hooks;
}

void chared_open() {
    if (ed.frame) return;
    ed.frame = childwnd_open_char_hidden(frame_proc, 0, "캐릭터 에디터");
    if (!ed.dialog) pf::dialog_box(kCharedDialogId, pf::kNoWindow, dialog_proc);
}

void chared_close() {
    if (ed.frame) pf::post_message(ed.frame, pf::WM_CLOSE, 0, 0);
}

pf::Hwnd chared_get_hwnd() { return ed.frame; }
pf::Hwnd chared_get_dialog() { return ed.dialog; }

const char* chared_get_char_name() { return ed.name.empty() ? nullptr : ed.name.c_str(); }
const char* chared_get_data_dir() { return ed.data_dir.c_str(); }
int chared_has_no_name() { return ed.name.empty() ? 1 : 0; }

int chared_is_jobless() {
    std::array<char, kInjTextMax + 1> job{};
    return inj_read_job(job.data()) ? 0 : 1;
}

void chared_collect_job_weapons() {
    std::array<char, kInjTextMax + 1> job{};
    if (!inj_read_job(job.data())) return;
    skill_weapons_clear();
    jobreg_collect_weapons(job.data());
}

void chared_name_from_package(const char* path, char* buffer, int size) {
    if (!buffer || size <= 0) return;
    buffer[0] = '\0';
    if (!path) return;
    std::string_view p(path);
    const std::size_t slash = p.find_last_of("\\/");
    if (slash != std::string_view::npos) p.remove_prefix(slash + 1);
    p = p.substr(0, p.find('.'));
    const std::size_t n = std::min<std::size_t>({p.size(), static_cast<std::size_t>(kCharedSaveNameMax),
                                                 static_cast<std::size_t>(size - 1)});
    p.copy(buffer, n);
    buffer[n] = '\0';
}

void chared_reset_files() {
    if (ed.name.empty()) return;
    for (const char* ext : kCharFileExtensions) pf::file_delete(charfile_path(ed.name, ext));
}

void mfc_write(const char* path, const char* name) {
    if (!path || !name) return;
    std::string bytes;
    le_put_str(bytes, path);
    regfile_write(charfile_path(name, "MFC"), bytes);
}

int mfc_read(char* buffer, const char* name) {
    buffer[0] = '\0';
    std::string bytes;
    if (!name || regfile_load(charfile_path(name, "MFC"), &bytes) != RegRead::ok) return 0;
    media::ByteReader r = regfile_reader(bytes);
    const std::int32_t n = r.i32();
    if (n > 0 && n < static_cast<std::int32_t>(kPathBufSize) && r.has(static_cast<std::size_t>(n))) {
        std::memcpy(buffer, r.take(static_cast<std::size_t>(n)), static_cast<std::size_t>(n));
        buffer[n] = '\0';
    }
    return 1;
}
