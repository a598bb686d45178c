#include "assetedit/mat.h"

#include <cstring>

#include "assetedit/chared.h"
#include "assetedit/charfile.h"
#include "media/dlgi.h"
#include "media/msg.h"
#include "platform/dlg.h"
#include "platform/wnd.h"
#include "registry/regdlg.h"
#include "runtime/regfile.h"
#include "shell/app_state.h"
#include "shell/edu.h"
#include "shell/le_io.h"
#include "shell/ret.h"

namespace {

constexpr char kClipFilter[] = "캐릭터 화일 *.CHR\0*.chr\0\0";
constexpr int kPageStep = 5;

struct Page {
    MotionMatchTable rows = mat_default_rows();
    pf::Hwnd window = pf::kNoWindow;
    int first = 1;
    std::array<char, kPathBufSize> folder{};
};
Page page;

MotionMatchRow& row_of(int i) { return page.rows[static_cast<std::size_t>(page.first + i - 1)]; }

std::string file_of() {
    const char* name = chared_get_char_name();
    return name ? charfile_path(name, "mat") : std::string();
}

void show_rows(pf::Hwnd dlg) {
    for (int i = 0; i < kMatVisible; ++i) {
        dlgi_set_text(dlg, mat_name_id(i), mat_form_name(page.first + i - 1));
        dlgi_set_text(dlg, mat_clip_id(i), row_of(i).clip.c_str());
    }
    pf::set_scroll_pos(pf::get_dlg_item(dlg, kMatScrollBar), pf::SB_CTL, page.first, true);
}

// A stored clip: relative to the project folder when it lies below it.
std::string stored_clip(const char* chosen) {
    std::array<char, kPathBufSize> relative{};
    edu_strip_start_folder(chosen, relative.data());
    return relative[0] ? relative.data() : chosen;
}

void choose_clip(pf::Hwnd dlg, int i) {
    if (row_of(i).form == -1) {
        msg_beep();
        return;
    }
    std::array<char, kFileNameBufSize> chosen{};
    if (!edu_choose_open_file(dlg, chosen.data(), kClipFilter, "캐릭터 화일 로드", "CHR", 0, page.folder.data())) return;
    const std::string clip = stored_clip(chosen.data());
    if (clip.size() > static_cast<std::size_t>(kMatTextMax)) {
        msg_beep();
        return;
    }
    page.window = pf::kNoWindow;  // the field's notification is not a user's edit
    dlgi_set_text(dlg, mat_clip_id(i), clip.c_str());
    page.window = dlg;
    row_of(i).clip = clip;
}

void on_command(pf::Hwnd dlg, int id) {
    for (int i = 0; i < kMatVisible; ++i) {
        if (id == mat_clip_id(i) && page.window) {
            std::array<char, kMatTextMax + 1> text{};
            dlgi_get_text(dlg, id, text.data(), static_cast<int>(text.size()));
            row_of(i).clip = text.data();
        } else if (id == mat_choose_id(i)) {
            choose_clip(dlg, i);
        }
    }
}

std::intptr_t dialog_proc(pf::Hwnd dlg, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    switch (msg) {
        case pf::WM_INITDIALOG:
            ret_load(dlg, kMatPlacementFile, page.folder.data());
            page.first = 1;
            pf::set_scroll_range(pf::get_dlg_item(dlg, kMatScrollBar), pf::SB_CTL, 1, kMatFirstLast, false);
            mat_read(dlg);
            show_rows(dlg);
            page.window = dlg;
            return 1;
        case pf::WM_VSCROLL: {
            const int p = regdlg_scroll_target(wp, page.first, 1, kMatFirstLast, kPageStep, false);
            if (p > 0) page.first = p;
            const pf::Hwnd w = page.window;
            page.window = pf::kNoWindow;
            show_rows(dlg);
            page.window = w;
            return 1;
        }
        case pf::WM_COMMAND: on_command(dlg, pf::loword(wp)); return 1;
        case pf::WM_CLOSE:
            mat_write();
            ret_save(dlg, kMatPlacementFile, page.folder.data());
            page.window = pf::kNoWindow;
            pf::end_dialog(dlg, 1);
            return 1;
        default: return 0;
    }
}

}  // namespace

MotionMatchTable mat_default_rows() {
    MotionMatchTable rows;
    for (int r = 0; r < 3; ++r) rows[static_cast<std::size_t>(r)].form = r;
    return rows;
}

const char* mat_form_name(int row) {
    constexpr std::array<const char*, 3> names = {"Base Form", "Low-Power Form", "Time-out Form"};
    return row >= 0 && row < 3 ? names[static_cast<std::size_t>(row)] : "NON";
}

MotionMatchTable& mat_rows() { return page.rows; }

std::string mat_file_bytes(const MotionMatchTable& rows) {
    std::string out = kMatMagic;
    std::int32_t count = 0;
    for (const MotionMatchRow& r : rows)
        if (r.form != -1 && !r.clip.empty()) ++count;
    le_put_i32(out, count);
    for (const MotionMatchRow& r : rows) {
        le_put_i32(out, r.form);
        le_put_str(out, r.clip);
    }
    return out;
}

int mat_parse(const std::string& bytes, MotionMatchTable* rows) {
    const std::size_t magic = std::strlen(kMatMagic);
    if (bytes.compare(0, magic, kMatMagic) != 0) return 0;
    media::ByteReader r = regfile_reader(bytes);
    r.skip(magic);
    r.i32();  // the count, rebuilt on writing
    MotionMatchTable read;
    for (MotionMatchRow& row : read) {
        row.form = r.i32();
        regfile_read_str(r, 0, kMatTextMax, &row.clip);
    }
    if (!r.ok()) return 0;
    *rows = read;
    return 1;
}

int mat_read(pf::Hwnd owner) {
    page.rows = mat_default_rows();
    std::string bytes;
    const std::string path = file_of();
    if (path.empty() || regfile_load(path, &bytes) != RegRead::ok) return 0;
    if (bytes.compare(0, std::strlen(kMatMagic), kMatMagic) != 0) {
        msg_beep();
        msg_show_owned(owner, ".MAT 화일이 아닙니다.");
        return 0;
    }
    return mat_parse(bytes, &page.rows);
}

int mat_write() {
    const std::string path = file_of();
    return !path.empty() && regfile_write(path, mat_file_bytes(page.rows)) ? 1 : 0;
}

void mat_open(pf::Hwnd owner) { pf::dialog_box(kMatDialogId, owner, dialog_proc); }
