#include "assetedit/bsped.h"

#include <cstring>
#include <string>

#include "assetedit/sprmk.h"
#include "media/msg.h"
#include "platform/dlg.h"
#include "platform/msgbox.h"
#include "platform/wnd.h"
#include "shell/edu.h"
#include "shell/pbox.h"
#include "shell/ret.h"

BlackSpriteEditor bsped_ed;

namespace {

constexpr const char* kRetFile = "b_spr.ret";
constexpr const char* kSpriteDirFile = "b_spr.dir";
constexpr const char* kSoundDirFile = "b_sprwav.dir";
constexpr const char* kBspDirFile = "bspr.dir";
constexpr const char* kBspFilter = "BLACK SPRITE *.BSP\0*.bsp\0";
constexpr const char* kBspTitle = "BLACK SPRITE화일 선택";
constexpr std::array<int, BSP_SOUNDS> kSoundNames{kBspedSoundName1, kBspedSoundName2, kBspedSoundName3};
constexpr std::array<int, BSP_SOUNDS> kFrames{kBspedFrame1, kBspedFrame2, kBspedFrame3};

// A chosen file made relative to the project folder; false (a beep) when it lies outside
// it or its name does not fit.
bool project_relative(const char* chosen, std::string& out) {
    char relative[kFileNameBufSize] = {};
    if (!edu_make_relative_path(chosen, relative, sizeof relative) || std::strlen(relative) > BSP_MAX_NAME) {
        msg_beep();
        return false;
    }
    out = relative;
    return true;
}

int frame_field(int id) {
    for (int k = 0; k < BSP_SOUNDS; ++k)
        if (kFrames[static_cast<std::size_t>(k)] == id) return k;
    return -1;
}

void init_dialog(pf::Hwnd d) {
    BlackSpriteEditor& e = bsped_ed;
    e.dialog = d;
    e.sprite = BlackSprite{};
    bsped_show();
    ret_load(d, kRetFile, e.ret_dir);
    edu_load_dir(e.sprite_dir, kSpriteDirFile);
    edu_load_dir(e.sound_dir, kSoundDirFile);
    edu_load_dir(e.bsp_dir, kBspDirFile);
}

void close_dialog(pf::Hwnd d) {
    BlackSpriteEditor& e = bsped_ed;
    ret_save(d, kRetFile, e.ret_dir);
    edu_save_dir(e.sprite_dir, kSpriteDirFile);
    edu_save_dir(e.sound_dir, kSoundDirFile);
    edu_save_dir(e.bsp_dir, kBspDirFile);
    e.dialog = 0;
    e.sprite = BlackSprite{};
    pf::end_dialog(d, 0);
}

void on_command(pf::Hwnd d, int id) {
    if (const int k = frame_field(id); k >= 0) {
        bsped_ed.sprite.frames[static_cast<std::size_t>(k)] = edu_get_dlg_int(d, id);
        return;
    }
    switch (id) {
        case kBspedSpriteButton: bsped_choose_sprite(); break;
        case kBspedSound1: bsped_choose_sound(0); break;
        case kBspedSound2: bsped_choose_sound(1); break;
        case kBspedSound3: bsped_choose_sound(2); break;
        case kBspedFullScreen:
            bsped_ed.sprite.full_screen = bsped_ed.sprite.full_screen == 1 ? 0 : 1;
            bsped_show();
            break;
        case kBspedSave: bsped_save(); break;
        case kBspedLoad: bsped_load(); break;
        case kBspedNew: bsped_new(); break;
        case kBspedCompose: bsped_compose(); break;
        case kBspedCancel: close_dialog(d); break;
        default: break;
    }
}

std::intptr_t dialog_proc(pf::Hwnd d, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    switch (msg) {
        case pf::WM_INITDIALOG:
            init_dialog(d);
            return 1;
        case pf::WM_PAINT:
            pf::show_cursor(false);
            pf::show_cursor(true);
            pf::validate_window(d);
            return 1;
        case pf::WM_COMMAND:
            if (bsped_ed.dialog == d) on_command(d, pf::loword(wp));
            return 1;
        case pf::WM_CLOSE:
            if (bsped_ed.dialog == d) close_dialog(d);
            return 1;
        case pf::WM_SIZE:
            // Minimised or restored (by the person or the main strip): the composer it
            // opened, picture window and dialog, goes along.
            edu_size_with(d, wp);
            if (const pf::Hwnd composer = sprmk_get_hwnd()) pf::send_message(composer, pf::WM_SIZE, wp, 0);
            return 1;
        default:
            return 0;
    }
}

}  // namespace

int bsped_open(pf::Hwnd) {
    if (bsped_ed.dialog) {
        pf::set_active_window(bsped_ed.dialog);
        return 0;
    }
    pf::dialog_box(kBspedDialog, 0, dialog_proc);
    return 1;
}

void bsped_close() {
    if (bsped_ed.dialog) pf::post_message(bsped_ed.dialog, pf::WM_CLOSE, 0, 0);
}

pf::Hwnd bsped_get_hwnd() { return bsped_ed.dialog; }

pf::SurfaceRef bsped_load_preview(pf::DdDisplay* dd, const char* path) {
    BlackSprite b;
    if (bsp_read(path, b) != BspError::none || b.sprite.empty()) return nullptr;
    return sprmk_load_preview(dd, (std::string(start_folder) + "\\" + b.sprite).c_str());
}

void bsped_show() {
    const pf::Hwnd d = bsped_ed.dialog;
    if (!d) return;
    const BlackSprite& b = bsped_ed.sprite;
    edu_set_dlg_text(d, kBspedSpriteName, b.sprite.c_str());
    for (int k = 0; k < BSP_SOUNDS; ++k) {
        const auto i = static_cast<std::size_t>(k);
        edu_set_dlg_text(d, kSoundNames[i], b.sounds[i].c_str());
        edu_set_dlg_int(d, kFrames[i], b.frames[i]);
    }
    edu_check_dlg(d, kBspedFullScreen, b.full_screen == 1);
}

int bsped_choose_sprite() {
    char name[kFileNameBufSize] = {};
    if (!pbox_open(bsped_ed.dialog, name, "SPRITE 화일 *.SPR\0*.spr\0", "SPRITE 화일 로드", "SPR", bsped_ed.sprite_dir,
                   kPreviewSpr))
        return 0;
    if (!project_relative(name, bsped_ed.sprite.sprite)) return 0;
    bsped_show();
    return 1;
}

int bsped_choose_sound(int k) {
    if (k < 0 || k >= BSP_SOUNDS) return 0;
    char name[kFileNameBufSize] = {};
    if (!edu_choose_open_file(bsped_ed.dialog, name, "WAVE *.WAV\0*.wav\0", "효과음화일 선택", "WAV", 0,
                              bsped_ed.sound_dir))
        return 0;
    if (!project_relative(name, bsped_ed.sprite.sounds[static_cast<std::size_t>(k)])) return 0;
    bsped_show();
    return 1;
}

int bsped_save() {
    char name[kFileNameBufSize] = {};
    if (!edu_choose_save_file(bsped_ed.dialog, name, kBspFilter, kBspTitle, "BSP", bsped_ed.bsp_dir)) return 0;
    if (!bsp_write(name, bsped_ed.sprite)) {
        msg_show("화일을 열수 없읍니다.");
        return 0;
    }
    return 1;
}

int bsped_load() {
    char name[kFileNameBufSize] = {};
    if (!pbox_open(bsped_ed.dialog, name, kBspFilter, kBspTitle, "BSP", bsped_ed.bsp_dir, kPreviewBsp)) return 0;
    if (bsp_read(name, bsped_ed.sprite) != BspError::none) return 0;
    bsped_show();
    return 1;
}

void bsped_new() {
    if (!bsped_ed.sprite.sprite.empty() &&
        pf::message_box(bsped_ed.dialog, "새로할까요?", "New", pf::MB_YESNO) != pf::IDYES)
        return;
    bsped_ed.sprite = BlackSprite{};
    bsped_show();
}

void bsped_compose() {
    sprmk_open(bsped_ed.dialog);
    std::string relative;
    if (sprmk_ed.path[0] && project_relative(sprmk_ed.path, relative)) {
        bsped_ed.sprite.sprite = relative;
        bsped_show();
    }
}
