#include "assetedit/ckw.h"

#include <cstring>

#include "assetedit/chared.h"
#include "assetedit/charfile.h"
#include "assetedit/ckey.h"
#include "media/dlgi.h"
#include "media/kbd.h"
#include "media/msg.h"
#include "platform/dlg.h"
#include "platform/wnd.h"
#include "registry/regdlg.h"
#include "runtime/regfile.h"
#include "shell/app_state.h"
#include "shell/edu.h"
#include "shell/le_io.h"
#include "shell/pbox.h"
#include "shell/ret.h"

namespace {

constexpr char kClipFilter[] = "캐릭터 애니매이션 화일 *.CHR\0*.chr\0\0";
constexpr int kPageStep = 5;

struct Page {
    CharKeywordTable rows;
    pf::Hwnd window = pf::kNoWindow;
    int first = 1;
    int target = 0;  // the visible row whose "선택" was pressed last
    bool labels_moved = false;
    std::array<char, kPathBufSize> clip_folder{};
    std::string picked;
};
Page page;

std::string file_of() {
    const char* name = chared_get_char_name();
    return name ? charfile_path(name, "ckw") : std::string();
}

bool both_keys_set(const CharKeywordRow& r) { return r.key > 0 && r.ctrl_key > 0; }
bool row_is_written(const CharKeywordRow& r) { return !r.keyword.empty() || !r.clip.empty() || both_keys_set(r); }

CharKeywordRow& row_of(int i) { return page.rows[static_cast<std::size_t>(page.first + i - 1)]; }

std::string field(pf::Hwnd dlg, int id) {
    std::array<char, kCkwTextMax + 1> text{};
    dlgi_get_text(dlg, id, text.data(), static_cast<int>(text.size()));
    return text.data();
}

void store_row(pf::Hwnd dlg, int i) {
    CharKeywordRow& r = row_of(i);
    r.keyword = field(dlg, ckw_keyword_id(i));
    r.clip = field(dlg, ckw_clip_id(i));
    r.key = kbd_code_by_name(field(dlg, ckw_key_id(i)).c_str());
    r.ctrl_key = kbd_code_by_name(field(dlg, ckw_ctrl_key_id(i)).c_str());
}

void store_rows(pf::Hwnd dlg) {
    for (int i = 0; i < kCkwVisible; ++i) store_row(dlg, i);
}

void show_rows(pf::Hwnd dlg) {
    for (int i = 0; i < kCkwVisible; ++i) {
        const CharKeywordRow& r = row_of(i);
        if (page.labels_moved) dlgi_set_int(dlg, ckw_label_id(i), page.first + i);
        dlgi_set_text(dlg, ckw_keyword_id(i), r.keyword.c_str());
        kbd_set_item_name(dlg, ckw_key_id(i), r.key);
        kbd_set_item_name(dlg, ckw_ctrl_key_id(i), r.ctrl_key);
        dlgi_set_text(dlg, ckw_clip_id(i), r.clip.c_str());
    }
    pf::set_scroll_pos(pf::get_dlg_item(dlg, kCkwScrollBar), pf::SB_CTL, page.first, true);
}

void on_init(pf::Hwnd dlg) {
    for (int i = 0; i < kCkwVisible; ++i) {
        kbd_fill_combo(dlg, ckw_key_id(i));
        kbd_fill_combo(dlg, ckw_ctrl_key_id(i));
    }
    pf::set_scroll_range(pf::get_dlg_item(dlg, kCkwScrollBar), pf::SB_CTL, 1, kCkwFirstLast, false);
    page.first = 1;
    page.labels_moved = false;
    ret_load(dlg, kCkwPlacementFile, page.clip_folder.data());
    ckw_read();
    show_rows(dlg);
    page.window = dlg;
}

void choose_clip(pf::Hwnd dlg, int i) {
    std::array<char, kFileNameBufSize> chosen{};
    if (!pbox_open(dlg, chosen.data(), kClipFilter, "캐릭터 애니매이션 화일 로드", "CHR", page.clip_folder.data(),
                   kPreviewChr))
        return;
    std::array<char, kPathBufSize> relative{};
    edu_strip_start_folder(chosen.data(), relative.data());
    dlgi_set_text(dlg, ckw_clip_id(i), relative[0] ? relative.data() : chosen.data());
    store_row(dlg, i);
}

void clear_row(pf::Hwnd dlg, int i) {
    dlgi_set_text(dlg, ckw_keyword_id(i), "");
    dlgi_set_text(dlg, ckw_clip_id(i), "");
    kbd_set_item_name(dlg, ckw_key_id(i), 0);
    kbd_set_item_name(dlg, ckw_ctrl_key_id(i), 0);
    store_row(dlg, i);
}

void check_rows(pf::Hwnd dlg) {
    store_rows(dlg);
    const char* conflict = ckw_find_conflict(page.rows);
    if (conflict) msg_beep();
    msg_show_owned(dlg, conflict ? conflict : "OK !");
}

// A row command of visible row i; false when id is none.
bool row_command(pf::Hwnd dlg, int id, int code) {
    for (int i = 0; i < kCkwVisible; ++i) {
        if (id == ckw_keyword_id(i) || id == ckw_clip_id(i)) {
            if (page.window) store_row(dlg, i);
        } else if (id == ckw_key_id(i) || id == ckw_ctrl_key_id(i)) {
            if (page.window && (code == pf::CBN_SELCHANGE || code == pf::CBN_EDITCHANGE)) {
                // A pick changes the selection before the text: take the picked entry's name.
                const int sel = dlgi_combo_get_sel(dlg, id);
                std::array<char, 32> name{};
                if (code == pf::CBN_SELCHANGE && sel >= 0)
                    dlgi_combo_get_text(dlg, id, sel, name.data(), static_cast<int>(name.size()));
                else
                    dlgi_get_text(dlg, id, name.data(), static_cast<int>(name.size()));
                (id == ckw_key_id(i) ? row_of(i).key : row_of(i).ctrl_key) = kbd_code_by_name(name.data());
            }
        } else if (id == ckw_take_id(i)) {
            page.target = i;
            ckey_pick(0);
        } else if (id == ckw_choose_id(i)) {
            choose_clip(dlg, i);
        } else if (id == ckw_clear_clip_id(i)) {
            dlgi_set_text(dlg, ckw_clip_id(i), "");
            store_row(dlg, i);
        } else if (id == ckw_clear_row_id(i)) {
            clear_row(dlg, i);
        } else {
            continue;
        }
        return true;
    }
    return false;
}

void on_close(pf::Hwnd dlg) {
    ret_save(dlg, kCkwPlacementFile, page.clip_folder.data());
    store_rows(dlg);
    ckw_write();
    page.window = pf::kNoWindow;
    pf::end_dialog(dlg, 1);
}

std::intptr_t dialog_proc(pf::Hwnd dlg, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    switch (msg) {
        case pf::WM_INITDIALOG: on_init(dlg); return 1;
        case pf::WM_VSCROLL: {
            store_rows(dlg);
            const int p = regdlg_scroll_target(wp, page.first, 1, kCkwFirstLast, kPageStep, true);
            if (p > 0) page.first = p;
            page.labels_moved = true;
            show_rows(dlg);
            return 1;
        }
        case pf::WM_COMMAND: {
            const int id = pf::loword(wp);
            if (id == kCkwOk) pf::send_message(dlg, pf::WM_CLOSE, 0, 0);
            else if (id == kCkwCheck) check_rows(dlg);
            else row_command(dlg, id, pf::hiword(wp));
            return 1;
        }
        case pf::WM_CLOSE: on_close(dlg); return 1;
        default: return 0;
    }
}

// A refusal of the hand-over: the beep and its message.
int refuse(const char* text) {
    msg_beep();
    msg_show(text);
    return 0;
}

}  // namespace

CharKeywordTable& ckw_rows() { return page.rows; }

std::string ckw_file_bytes(const CharKeywordTable& rows) {
    std::string body;
    std::int32_t count = 0;
    for (const CharKeywordRow& r : rows) {
        if (!row_is_written(r)) continue;
        ++count;
        le_put_str(body, r.keyword);
        le_put_i32(body, r.key);
        le_put_i32(body, r.ctrl_key);
        le_put_str(body, r.clip);
    }
    std::string out = kCkwMagic;
    le_put_i32(out, count);
    return out + body;
}

int ckw_parse(const std::string& bytes, CharKeywordTable* rows) {
    *rows = CharKeywordTable{};
    const std::size_t magic = std::strlen(kCkwMagic);
    if (bytes.compare(0, magic, kCkwMagic) != 0) return 0;
    media::ByteReader r = regfile_reader(bytes);
    r.skip(magic);
    const std::int32_t n = r.i32();
    if (!r.ok() || n < 0 || n > kCkwRows) return 0;
    CharKeywordTable read;
    for (std::int32_t i = 0; i < n; ++i) {
        CharKeywordRow& row = read[static_cast<std::size_t>(i)];
        regfile_read_str(r, 0, kCkwTextMax, &row.keyword);
        row.key = r.i32();
        row.ctrl_key = r.i32();
        regfile_read_str(r, 0, kCkwTextMax, &row.clip);
    }
    if (!r.ok()) return 0;
    *rows = read;
    return 1;
}

int ckw_read() {
    std::string bytes;
    page.rows = CharKeywordTable{};
    const std::string path = file_of();
    if (path.empty() || regfile_load(path, &bytes) != RegRead::ok) return 0;
    return ckw_parse(bytes, &page.rows);
}

int ckw_write() {
    const std::string path = file_of();
    return !path.empty() && regfile_write(path, ckw_file_bytes(page.rows)) ? 1 : 0;
}

const char* ckw_find_conflict(const CharKeywordTable& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = 0; j < rows.size(); ++j) {
            if (i == j) continue;
            const CharKeywordRow& a = rows[i];
            const CharKeywordRow& b = rows[j];
            if (!a.keyword.empty() && a.keyword == b.keyword) return "키워드 중복";
            if (a.key > 0 && a.key == b.key && a.ctrl_key == b.ctrl_key) return "제어키 중복";
        }
    return nullptr;
}

int chared_take_common_keyword(const char* keyword, std::int32_t key, std::int32_t ctrl_key) {
    page.picked.clear();
    const std::string word = keyword ? keyword : "";
    if (word.empty() && key == 0 && ctrl_key == 0) return refuse("테이타 없음.");
    page.picked = word.substr(0, kCkwTextMax);
    if (key == 0 && ctrl_key != 0) return refuse("테이타가 잘못되었읍니다.");
    for (const CharKeywordRow& r : page.rows)
        if (!word.empty() && r.keyword == word) return refuse("키워드를 이미사용중 입니다.");
    for (const CharKeywordRow& r : page.rows)
        if (key > 0 && r.key == key && r.ctrl_key == ctrl_key) return refuse("제어키를 이미사용중 입니다.");
    if (!page.window) return 1;
    const int i = page.target;
    dlgi_set_text(page.window, ckw_keyword_id(i), page.picked.c_str());
    kbd_set_item_name(page.window, ckw_key_id(i), key);
    kbd_set_item_name(page.window, ckw_ctrl_key_id(i), ctrl_key);
    store_rows(page.window);
    return 1;
}

const char* chared_get_picked_keyword() { return page.picked.c_str(); }

void ckw_open(pf::Hwnd owner) {
    if (page.window) return;
    pf::dialog_box(kCkwDialogId, owner, dialog_proc);
}

pf::Hwnd ckw_get_hwnd() { return page.window; }
