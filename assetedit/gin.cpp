#include "assetedit/gin.h"

#include <optional>

#include "assetedit/chared.h"
#include "assetedit/charfile.h"
#include "assetedit/charspr.h"
#include "battle/skill.h"
#include "media/dlgi.h"
#include "media/msg.h"
#include "platform/dlg.h"
#include "platform/wnd.h"
#include "runtime/regfile.h"
#include "shell/le_io.h"
#include "shell/ret.h"

const std::array<const char*, kCgsPoses> POSE_NAMES = {"기본자세",  "방어자세",         "데미지 입은 자세",
                                                       "지친자세",  "죽은자세",         "기본공격",
                                                       "아이템 사용 자세", "전투불능", "잠든상태"};

namespace {

constexpr int kTextMax = 299;

std::string file_of(const char* ext) {
    const char* name = chared_get_char_name();
    return name ? charfile_path(name, ext) : std::string();
}

std::optional<std::string> load(const char* ext) {
    std::string bytes;
    const std::string path = file_of(ext);
    if (path.empty() || regfile_load(path, &bytes) != RegRead::ok) return std::nullopt;
    return bytes;
}

struct SkillPage {
    std::vector<std::string> sprites = std::vector<std::string>(kGinEntries);
    int k = 0;
    int first = 1;
};
SkillPage skills;

void show_skill_rows(pf::Hwnd dlg) {
    for (int i = 0; i < kCharsprRows; ++i) {
        const int e = skills.first + i - 1;
        const char* name = skill_usable_get(e);
        dlgi_set_int(dlg, charspr_label_id(i), skills.first + i);
        dlgi_set_text(dlg, charspr_name_id(i), name ? name : "");
        dlgi_set_text(dlg, charspr_sprite_id(i), skills.sprites[static_cast<std::size_t>(e)].c_str());
    }
    pf::set_scroll_pos(pf::get_dlg_item(dlg, kCharsprScrollBar), pf::SB_CTL, skills.first, true);
}

std::intptr_t skill_proc(pf::Hwnd dlg, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    switch (msg) {
        case pf::WM_INITDIALOG: {
            ret_load(dlg, kGinPlacementFile, nullptr);
            skills.first = 1;
            pf::set_scroll_range(pf::get_dlg_item(dlg, kCharsprScrollBar), pf::SB_CTL, 1, kGinFirstLast, false);
            skill_load();
            skills.k = std::min(skill_count(), kGinEntries);
            skills.sprites.assign(kGinEntries, std::string());
            if (const auto bytes = load("gin")) gin_parse(*bytes, skills.k, &skills.sprites);
            skills.sprites.resize(kGinEntries);
            skill_usable_build();
            show_skill_rows(dlg);
            return 1;
        }
        case pf::WM_VSCROLL:
            skills.first = charspr_scroll(wp, skills.first, kGinFirstLast);
            show_skill_rows(dlg);
            return 1;
        case pf::WM_COMMAND: {
            const int id = pf::loword(wp);
            if (id == kCharsprOk) return pf::send_message(dlg, pf::WM_CLOSE, 0, 0), 1;
            for (int i = 0; i < kCharsprRows; ++i) {
                std::string& sprite = skills.sprites[static_cast<std::size_t>(skills.first + i - 1)];
                if (id == charspr_sprite_pick_id(i)) charspr_choose_sprite(dlg, kCharsprSpriteMax, &sprite);
                else if (id == charspr_sprite_clear_id(i)) {
                    msg_beep();
                    sprite.clear();
                } else continue;
                show_skill_rows(dlg);
            }
            return 1;
        }
        case pf::WM_CLOSE: {
            skill_free();
            ret_save(dlg, kGinPlacementFile, nullptr);
            const std::vector<std::string> written(skills.sprites.begin(), skills.sprites.begin() + skills.k);
            const std::string path = file_of("gin");
            if (!path.empty()) regfile_write(path, gin_file_bytes(written));
            skills.sprites.assign(kGinEntries, std::string());
            pf::end_dialog(dlg, 1);
            return 1;
        }
        default: return 0;
    }
}

std::intptr_t pose_proc(pf::Hwnd dlg, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    switch (msg) {
        case pf::WM_INITDIALOG: {
            ret_load(dlg, kCgsPlacementFile, nullptr);
            std::array<std::string, kCgsPoses> poses;
            if (const auto bytes = load("cgs")) cgs_parse(*bytes, &poses);
            for (int p = 0; p < kCgsPoses; ++p) {
                dlgi_set_text(dlg, charspr_name_id(p), POSE_NAMES[static_cast<std::size_t>(p)]);
                dlgi_set_text(dlg, charspr_sprite_id(p), poses[static_cast<std::size_t>(p)].c_str());
            }
            return 1;
        }
        case pf::WM_COMMAND: {
            const int id = pf::loword(wp);
            if (id == kCgsSave) {
                std::array<std::string, kCgsPoses> poses;
                for (int p = 0; p < kCgsPoses; ++p) poses[static_cast<std::size_t>(p)] = pf::get_dlg_item_text(dlg, charspr_sprite_id(p));
                const std::string path = file_of("cgs");
                if (!path.empty()) regfile_write(path, cgs_file_bytes(poses));
                pf::send_message(dlg, pf::WM_CLOSE, 0, 0);
            } else if (id == kCgsCancel) {
                pf::send_message(dlg, pf::WM_CLOSE, 0, 0);
            }
            for (int p = 0; p < kCgsPoses; ++p) {
                std::string sprite;
                if (id == charspr_sprite_pick_id(p) && charspr_choose_sprite(dlg, kCharsprPackageTextMax, &sprite))
                    dlgi_set_text(dlg, charspr_sprite_id(p), sprite.c_str());
                if (id == charspr_sprite_clear_id(p)) dlgi_set_text(dlg, charspr_sprite_id(p), "");
            }
            return 1;
        }
        case pf::WM_CLOSE:
            ret_save(dlg, kCgsPlacementFile, nullptr);
            pf::end_dialog(dlg, 1);
            return 1;
        default: return 0;
    }
}

}  // namespace

std::string gin_file_bytes(const std::vector<std::string>& sprites) {
    std::string out;
    charspr_put_texts(out, sprites);
    return out;
}

int gin_parse(const std::string& bytes, int k, std::vector<std::string>* sprites) {
    media::ByteReader r = regfile_reader(bytes);
    std::vector<std::string> read;
    if (k < 0 || k > kGinEntries || !charspr_read_texts(r, k, kTextMax, true, &read)) {
        sprites->assign(sprites->size(), std::string());
        return 0;
    }
    if (sprites->size() < read.size()) sprites->resize(read.size());
    std::copy(read.begin(), read.end(), sprites->begin());
    return 1;
}

std::string cgs_file_bytes(const std::array<std::string, kCgsPoses>& poses) {
    std::string out;
    le_put_i32(out, kCgsPoses);
    for (const std::string& p : poses) le_put_str(out, p);
    return out;
}

int cgs_parse(const std::string& bytes, std::array<std::string, kCgsPoses>* poses) {
    *poses = {};
    media::ByteReader r = regfile_reader(bytes);
    r.i32();  // always 9
    std::vector<std::string> read;
    if (!charspr_read_texts(r, kCgsPoses, kCgsSpriteMax, false, &read)) return 0;
    std::copy(read.begin(), read.end(), poses->begin());
    return 1;
}

void gin_open(pf::Hwnd owner) { pf::dialog_box(kGinDialogId, owner, skill_proc); }
void cgs_open(pf::Hwnd owner) { pf::dialog_box(kCgsDialogId, owner, pose_proc); }
