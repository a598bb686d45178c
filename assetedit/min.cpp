#include "assetedit/min.h"

#include "assetedit/chared.h"
#include "assetedit/charfile.h"
#include "assetedit/charspr.h"
#include "assetedit/inj.h"
#include "media/dlgi.h"
#include "media/msg.h"
#include "platform/dlg.h"
#include "platform/msgbox.h"
#include "platform/wnd.h"
#include "runtime/mabep.h"
#include "runtime/regfile.h"
#include "shell/le_io.h"
#include "shell/ret.h"

namespace {

constexpr int kTextMax = 299;

struct Page {
    bool picker = false;
    int attribute = 0;
    int count = 0;  // the registry's magics of the attribute
    std::vector<std::string> sprites = std::vector<std::string>(kMinEntries);
    int first = 1;
    std::string picked;
    bool was_picked = false;
};
Page page;

std::string file_of() {
    const char* name = chared_get_char_name();
    return name ? charfile_path(name, "min") : std::string();
}

bool read_file(CharMagicFile* file) {
    std::string bytes;
    const std::string path = file_of();
    return !path.empty() && regfile_load(path, &bytes) == RegRead::ok && min_parse(bytes, file);
}

void show_rows(pf::Hwnd dlg) {
    for (int i = 0; i < kCharsprRows; ++i) {
        const int k = page.first + i - 1;
        const char* name = k < page.count ? mabep_get_name(page.attribute, k) : nullptr;
        dlgi_set_int(dlg, charspr_label_id(i), page.first + i);
        dlgi_set_text(dlg, charspr_name_id(i), name ? name : "");
        dlgi_set_text(dlg, charspr_sprite_id(i), page.sprites[static_cast<std::size_t>(k)].c_str());
    }
    pf::set_scroll_pos(pf::get_dlg_item(dlg, kCharsprScrollBar), pf::SB_CTL, page.first, true);
}

void finish(pf::Hwnd dlg, bool write) {
    ret_save(dlg, kMinPlacementFile, nullptr);
    if (write) {
        CharMagicFile f;
        f.attribute = page.attribute;
        f.sprites.assign(page.sprites.begin(), page.sprites.begin() + page.count);
        const std::string path = file_of();
        if (!path.empty()) regfile_write(path, min_file_bytes(f));
    }
    page.sprites.assign(kMinEntries, std::string());
    mabep_free();
    pf::end_dialog(dlg, 1);
}

// Fills the entries from the .min; false when the page is to end at once (the question
// about another attribute answered No).
bool load_entries(pf::Hwnd dlg) {
    CharMagicFile f;
    if (!read_file(&f)) return true;
    if (f.attribute != page.attribute) {
        const std::string name = mabep_attr_name(page.attribute) ? mabep_attr_name(page.attribute) : "";
        if (page.picker) {
            msg_show((name + "마법SPRITE의 속성이 다릅니다.\n다시 등록하거나, 캐릭터의 속성을 바꾸세요.\n").c_str());
        } else {
            const std::string q = name + "속성이 다릅니다.\n마법SPRITE를 다시 등록하거나, 캐릭터의 속성을 바꾸세요.\n계속 할까요?";
            if (pf::message_box(dlg, q, "선택", pf::MB_YESNO) != pf::IDYES) return false;
        }
    }
    for (std::size_t k = 0; k < f.sprites.size() && k < page.sprites.size(); ++k) page.sprites[k] = f.sprites[k];
    return true;
}

void on_init(pf::Hwnd dlg) {
    ret_load(dlg, kMinPlacementFile, nullptr);
    page.first = 1;
    pf::set_scroll_range(pf::get_dlg_item(dlg, kCharsprScrollBar), pf::SB_CTL, 1, kMinFirstLast, false);
    mabep_load();
    page.count = std::min(mabep_count(page.attribute), kMinEntries);
    page.sprites.assign(kMinEntries, std::string());
    if (page.picker)
        for (int i = 0; i < kCharsprRows; ++i) {
            dlgi_enable(dlg, charspr_sprite_pick_id(i), 0);
            dlgi_enable(dlg, charspr_sprite_clear_id(i), 0);
        }
    if (!load_entries(dlg)) return finish(dlg, false);
    show_rows(dlg);
}

void on_command(pf::Hwnd dlg, int id) {
    if (id == kCharsprOk) return (void)pf::send_message(dlg, pf::WM_CLOSE, 0, 0);
    for (int i = 0; i < kCharsprRows; ++i) {
        std::string& sprite = page.sprites[static_cast<std::size_t>(page.first + i - 1)];
        if (page.picker && id == charspr_label_id(i)) {
            const int k = page.first + i - 1;
            const char* name = k < page.count ? mabep_get_name(page.attribute, k) : nullptr;
            page.was_picked = name != nullptr;
            page.picked = name ? name : "";
            pf::send_message(dlg, pf::WM_CLOSE, 0, 0);
            return;
        }
        if (page.picker) continue;
        if (id == charspr_sprite_pick_id(i) && charspr_choose_sprite(dlg, kCharsprSpriteMax, &sprite)) show_rows(dlg);
        if (id == charspr_sprite_clear_id(i)) {
            msg_beep();
            sprite.clear();
            show_rows(dlg);
        }
    }
}

std::intptr_t dialog_proc(pf::Hwnd dlg, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    switch (msg) {
        case pf::WM_INITDIALOG: on_init(dlg); return 1;
        case pf::WM_VSCROLL:
            page.first = charspr_scroll(wp, page.first, kMinFirstLast);
            show_rows(dlg);
            return 1;
        case pf::WM_COMMAND: on_command(dlg, pf::loword(wp)); return 1;
        case pf::WM_CLOSE: finish(dlg, !page.picker); return 1;
        default: return 0;
    }
}

}  // namespace

std::string min_file_bytes(const CharMagicFile& file) {
    std::string out;
    le_put_i32(out, static_cast<std::int32_t>(file.sprites.size()));
    le_put_i32(out, file.attribute);
    charspr_put_texts(out, file.sprites);
    return out;
}

int min_parse(const std::string& bytes, CharMagicFile* file) {
    media::ByteReader r = regfile_reader(bytes);
    const std::int32_t n = r.i32();
    const std::int32_t attribute = r.i32();
    if (!r.ok() || n < 0 || n > kMinEntries) return 0;
    CharMagicFile f;
    f.attribute = attribute;
    if (!charspr_read_texts(r, n, kTextMax, false, &f.sprites)) return 0;
    *file = std::move(f);
    return 1;
}

int min_read_attribute() {
    CharMagicFile f;
    return read_file(&f) ? f.attribute : -1;
}

void min_open(pf::Hwnd owner) {
    page.attribute = inj_read_attribute();
    if (page.attribute == kCharNoAttribute) {
        msg_show("이캐릭터는 무속성이므로 마법을 등록할수없읍니다");
        return;
    }
    page.picker = false;
    pf::dialog_box(kMinDialogId, owner, dialog_proc);
}

void min_pick_magic(pf::Hwnd owner) {
    page.attribute = inj_read_attribute();
    page.picker = true;
    page.was_picked = false;
    page.picked.clear();
    pf::dialog_box(kMinDialogId, owner, dialog_proc);
    page.picker = false;
}

const char* min_get_picked_magic() { return page.was_picked ? page.picked.c_str() : nullptr; }
