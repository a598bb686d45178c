#include "storyedit/face.h"

#include <cstring>

#include "media/dlgi.h"
#include "media/msg.h"
#include "media/sprbox.h"
#include "media/sprite.h"
#include "platform/dlg.h"
#include "platform/wnd.h"
#include "registry/regdlg.h"
#include "runtime/regfile.h"
#include "shell/app_state.h"
#include "shell/edu.h"
#include "shell/le_io.h"
#include "shell/ret.h"
#include "shell/toolbar.h"

namespace {

constexpr int kPageStep = 5;
constexpr int kSpriteBoxTemplate = 245;

// One opening of dialog 197. The kind editor and a picker may be open at once (a picker
// from the character editor's faces while the kind editor runs), so each has its own
// window, scroll and paint state.
struct KindDialog {
    bool picking = false;
    pf::Hwnd window = pf::kNoWindow;
    bool painted = false;  // notifications before the first paint are the dialog's own
    int top = 1;
};

struct State {
    FaceKindTable kinds;
    TalkFaceTable rows;
    KindDialog editor{false};
    KindDialog picker{true};
    KindDialog* opening = nullptr;  // the one whose dialog is being created
    int row_top = 1;
    std::string picked;
    std::string char_name;
    std::array<char, kPathBufSize> folder{};
};
State st;

std::string ctd_path() { return std::string("CETEM00\\") + st.char_name + ".ctd"; }

void show_kinds(pf::Hwnd dlg, KindDialog& k) {
    const bool was = k.painted;
    k.painted = false;
    for (int r = 0; r < kFaceVisible; ++r) {
        dlgi_set_int(dlg, face_number_id(r), k.top + r);
        dlgi_set_text(dlg, face_kind_field_id(r), st.kinds[static_cast<std::size_t>(k.top + r - 1)].c_str());
    }
    pf::set_scroll_pos(pf::get_dlg_item(dlg, kFaceKindScrollBar), pf::SB_CTL, k.top, true);
    k.painted = was;
}

// The opening that dlg belongs to; while a dialog is being created, the one being opened.
KindDialog* kind_dialog_of(pf::Hwnd dlg, std::uint32_t msg) {
    if (dlg == st.editor.window) return &st.editor;
    if (dlg == st.picker.window) return &st.picker;
    return msg == pf::WM_INITDIALOG ? st.opening : nullptr;
}

void init_kind_dialog(pf::Hwnd dlg, KindDialog& k) {
    k.window = dlg;
    k.painted = false;
    if (!k.picking) toolbar_check_bar2(1, kFaceToolbarButton);
    // A picker over the open kind editor shows the kinds as typed there, unsaved ones too,
    // and leaves them in place.
    if (!k.picking || !st.editor.window) ctkkey_read();
    if (k.picking)
        for (int r = 0; r < kFaceVisible; ++r) dlgi_enable(dlg, face_kind_field_id(r), 0);
    ret_load(dlg, k.picking ? "ctksel.ret" : "talkkeyword.ret", nullptr);
    k.top = 1;
    pf::set_scroll_range(pf::get_dlg_item(dlg, kFaceKindScrollBar), pf::SB_CTL, 1, kFaceKindTopLast, false);
    show_kinds(dlg, k);
    k.painted = true;
}

void kind_command(pf::Hwnd dlg, KindDialog& k, int id) {
    if (id == kFaceKindOk) {
        pf::send_message(dlg, pf::WM_CLOSE, 0, 0);
        return;
    }
    for (int r = 0; r < kFaceVisible; ++r) {
        std::string& slot = st.kinds[static_cast<std::size_t>(k.top + r - 1)];
        if (!k.picking && k.painted && id == face_kind_field_id(r)) {
            std::array<char, kFaceTextMax + 1> text{};
            dlgi_get_text(dlg, id, text.data(), static_cast<int>(text.size()));
            slot = text.data();
        }
        if (k.picking && id == face_number_id(r)) {
            st.picked = slot;
            pf::send_message(dlg, pf::WM_CLOSE, 0, 0);
            return;
        }
    }
    if (k.picking) st.picked.clear();
}

std::intptr_t kind_proc(pf::Hwnd dlg, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    KindDialog* k = kind_dialog_of(dlg, msg);
    if (!k) return 0;
    switch (msg) {
        case pf::WM_INITDIALOG:
            init_kind_dialog(dlg, *k);
            return 1;
        case pf::WM_VSCROLL: {
            const int p = regdlg_scroll_target(wp, k->top, 1, kFaceKindTopLast, kPageStep, true);
            if (p > 0) k->top = p;
            show_kinds(dlg, *k);
            return 1;
        }
        case pf::WM_COMMAND:
            kind_command(dlg, *k, pf::loword(wp));
            return 1;
        case pf::WM_CLOSE:
            if (!k->picking) {
                toolbar_check_bar2(0, kFaceToolbarButton);
                if (!ctkkey_write()) regdlg_say_not_written(kFaceKindFile);
            }
            k->window = pf::kNoWindow;
            ret_save(dlg, k->picking ? "ctksel.ret" : "talkkeyword.ret", nullptr);
            pf::end_dialog(dlg, 1);
            return 1;
        default: return 0;
    }
}

TalkFace& row_of(int r) { return st.rows[static_cast<std::size_t>(st.row_top + r - 1)]; }

void show_rows(pf::Hwnd dlg) {
    for (int r = 0; r < kFaceVisible; ++r) {
        dlgi_set_int(dlg, face_number_id(r), st.row_top + r);
        dlgi_set_text(dlg, face_kind_field_id(r), row_of(r).kind.c_str());
        dlgi_set_text(dlg, face_picture_field_id(r), row_of(r).picture.c_str());
    }
    pf::set_scroll_pos(pf::get_dlg_item(dlg, kFaceCharScrollBar), pf::SB_CTL, st.row_top, true);
}

void choose_picture(pf::Hwnd dlg, int r) {
    std::array<char, kFileNameBufSize> chosen{};
    if (!sprbox_open(dlg, chosen.data(), start_folder, 0, kSpriteBoxTemplate)) return;
    std::int32_t w = 0, h = 0;
    if (!spr_first_frame_size(&w, &h, chosen.data()) || w != kFaceWidth || h != kFaceHeight) {
        msg_beep();
        msg_show("대화얼굴의 크기는 140*140의 크기를 가져야만 합니다.");
        return;
    }
    std::array<char, kPathBufSize> relative{};
    edu_strip_start_folder(chosen.data(), relative.data());
    row_of(r).picture = relative[0] ? relative.data() : chosen.data();
    show_rows(dlg);
}

void row_command(pf::Hwnd dlg, int id) {
    for (int r = 0; r < kFaceVisible; ++r) {
        TalkFace& row = row_of(r);
        const bool used = !row.kind.empty() || !row.picture.empty();
        if (id == face_number_id(r)) {
            face_pick_kind(dlg);
            if (!st.picked.empty()) row.kind = st.picked;
        } else if (id == face_kind_clear_id(r)) {
            if (used) row.kind.clear();
        } else if (id == face_picture_clear_id(r)) {
            if (used) row.picture.clear();
        } else if (id == face_picture_choose_id(r)) {
            choose_picture(dlg, r);
        } else {
            continue;
        }
        show_rows(dlg);
        return;
    }
}

std::intptr_t char_proc(pf::Hwnd dlg, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    switch (msg) {
        case pf::WM_INITDIALOG: {
            ret_load(dlg, "talkdeung.ret", st.folder.data());
            st.row_top = 1;
            pf::set_scroll_range(pf::get_dlg_item(dlg, kFaceCharScrollBar), pf::SB_CTL, 1, kFaceRowTopLast, false);
            st.rows = {};
            std::string bytes;
            if (regfile_load(ctd_path(), &bytes) == RegRead::ok) ctd_parse(bytes, &st.rows);
            show_rows(dlg);
            return 1;
        }
        case pf::WM_VSCROLL: {
            const int p = regdlg_scroll_target(wp, st.row_top, 1, kFaceRowTopLast, kPageStep, true);
            if (p > 0) st.row_top = p;
            show_rows(dlg);
            return 1;
        }
        case pf::WM_COMMAND:
            if (pf::loword(wp) == kFaceCharOk) pf::send_message(dlg, pf::WM_CLOSE, 0, 0);
            else row_command(dlg, pf::loword(wp));
            return 1;
        case pf::WM_CLOSE:
            if (!regfile_write(ctd_path(), ctd_file_bytes(st.rows))) regdlg_say_not_written(ctd_path().c_str());
            ret_save(dlg, "talkdeung.ret", st.folder.data());
            pf::end_dialog(dlg, 1);
            return 1;
        default: return 0;
    }
}

// Runs dialog 197 modally as k (the kind editor or a picker) over owner.
void run_kind_dialog(KindDialog& k, pf::Hwnd owner) {
    KindDialog* const outer = st.opening;
    st.opening = &k;
    pf::dialog_box(kFaceKindDialogId, owner, kind_proc);
    st.opening = outer;
}

}  // namespace

FaceKindTable& face_kind_table() { return st.kinds; }
TalkFaceTable& face_rows() { return st.rows; }

std::string ctkkey_file_bytes(const FaceKindTable& kinds) {
    std::string body;
    std::int32_t n = 0;
    for (const std::string& k : kinds)
        if (!k.empty()) {
            le_put_str(body, k);
            ++n;
        }
    std::string out;
    le_put_i32(out, n);
    return out + body;
}

int ctkkey_read() {
    st.kinds = {};
    FaceKindTable read;
    const RegRead r = regfile_read_counted(kFaceKindFile, kFaceKinds, [&read](media::ByteReader& in, std::int32_t n) {
        for (std::int32_t i = 0; i < n; ++i)
            if (!regfile_read_str(in, 0, kFaceTextMax, &read[static_cast<std::size_t>(i)])) return false;
        return true;
    });
    if (r != RegRead::ok) return 0;
    st.kinds = read;
    return 1;
}

int ctkkey_write() { return regfile_write(kFaceKindFile, ctkkey_file_bytes(st.kinds)) ? 1 : 0; }

std::string ctd_file_bytes(const TalkFaceTable& rows) {
    std::string body;
    std::int32_t n = 0;
    for (const TalkFace& f : rows)
        if (!f.kind.empty() || !f.picture.empty()) {
            le_put_str(body, f.kind);
            le_put_str(body, f.picture);
            ++n;
        }
    std::string out = kCtdMagic;
    le_put_i32(out, n);
    return out + body;
}

int ctd_parse(const std::string& bytes, TalkFaceTable* rows) {
    *rows = {};
    const std::size_t magic = std::strlen(kCtdMagic);
    if (bytes.compare(0, magic, kCtdMagic) != 0) return 0;
    media::ByteReader r = regfile_reader(bytes);
    r.skip(magic);
    const std::int32_t n = r.i32();
    if (!r.ok() || n < 0 || n > kFaceRows) return 0;
    TalkFaceTable read;
    for (std::int32_t i = 0; i < n; ++i) {
        regfile_read_str(r, 0, kFaceTextMax, &read[static_cast<std::size_t>(i)].kind);
        regfile_read_str(r, 0, kFaceTextMax, &read[static_cast<std::size_t>(i)].picture);
    }
    if (!r.ok()) return 0;
    *rows = read;
    return 1;
}

void face_open() {
    if (face_get_hwnd()) return;
    run_kind_dialog(st.editor, pf::kNoWindow);
}

void face_close() {
    if (const pf::Hwnd w = face_get_hwnd()) pf::post_message(w, pf::WM_CLOSE, 0, 0);
}

pf::Hwnd face_get_hwnd() { return st.editor.window ? st.editor.window : st.picker.window; }

void face_pick_kind(pf::Hwnd owner) {
    // A picker opened over another picker takes its place until it closes.
    const KindDialog outer = st.picker;
    st.picker = KindDialog{true};
    st.picked.clear();
    run_kind_dialog(st.picker, owner);
    st.picker = outer;
}

const char* face_picked_kind() { return st.picked.c_str(); }

void face_char_open(pf::Hwnd owner, const char* char_name) {
    if (!char_name || !*char_name) return;
    st.char_name = char_name;
    pf::dialog_box(kFaceCharDialogId, owner, char_proc);
}
