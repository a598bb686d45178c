#include "assetedit/inj.h"

#include <array>

#include "assetedit/chared.h"
#include "assetedit/charfile.h"
#include "media/dlgi.h"
#include "media/msg.h"
#include "platform/dlg.h"
#include "platform/wnd.h"
#include "registry/jobreg_dlg.h"
#include "runtime/regfile.h"
#include "shell/le_io.h"
#include "shell/ret.h"

namespace {

constexpr std::array<int, 6> kKindButtons = {kInjKindNonPlayer, kInjKindPlayer,     kInjKindMonster,
                                             kInjKindBird,      kInjKindBattleBird, kInjKindUndead};
constexpr std::array<const char*, 7> kAttributeNames = {"성(聖)",   "마(魔)",    "물(水)", "불(火)",
                                                        "바람(風)", "대지(地)", "무속성"};

struct Page {
    CharProfile record;
    // The attribute and job the page opened with, for the warnings on closing.
    std::int8_t reference_attribute = 0;
    std::string reference_job;
};
Page page;

std::string file_of(const char* name) { return name ? charfile_path(name, "inj") : std::string(); }

void check_kind(pf::Hwnd dlg, int button) {
    for (int id : kKindButtons) dlgi_set_check(dlg, id, id == button ? 1 : 0);
}

void apply_kind_rule() {
    if (page.record.kind == kCharPlayer) page.record.battle = 1;
}

std::string field_text(pf::Hwnd dlg, int id) {
    std::array<char, kInjTextMax + 1> buffer{};
    dlgi_get_text(dlg, id, buffer.data(), static_cast<int>(buffer.size()));
    return buffer.data();
}

void on_init(pf::Hwnd dlg) {
    page.record = CharProfile{};
    // A character without a .inj is compared with the defaults it opens with, so a new
    // character's first close warns only of what was changed on it.
    inj_read_file(chared_get_char_name(), &page.record);
    page.reference_attribute = static_cast<std::int8_t>(page.record.attribute);
    page.reference_job = page.record.job;
    const CharProfile& r = page.record;
    dlgi_set_text(dlg, kInjName, r.name.c_str());
    dlgi_set_int(dlg, kInjAge, r.age);
    dlgi_set_text(dlg, kInjRace, r.race.c_str());
    dlgi_set_text(dlg, kInjJob, r.job.c_str());
    dlgi_set_check(dlg, r.sex == 1 ? kInjMale : kInjFemale, 1);
    if (r.kind < kKindButtons.size()) check_kind(dlg, kKindButtons[r.kind]);
    for (const char* a : kAttributeNames) dlgi_combo_add(dlg, kInjAttributeList, a);
    dlgi_combo_select(dlg, kInjAttributeList, r.attribute < kAttributeNames.size() ? r.attribute : -1);
    apply_kind_rule();
    ret_load(dlg, kInjPlacementFile, nullptr);
}

void on_close(pf::Hwnd dlg) {
    ret_save(dlg, kInjPlacementFile, nullptr);
    CharProfile& r = page.record;
    r.name = field_text(dlg, kInjName);
    r.age = dlgi_get_int(dlg, kInjAge);
    r.race = field_text(dlg, kInjRace);
    inj_write_file(chared_get_char_name(), r);
    if (page.reference_attribute != static_cast<std::int8_t>(r.attribute))
        msg_show("캐릭터속성의 변경에따라 마법에관련된 에디터를 수정하세요");
    if (page.reference_job != r.job) msg_show("캐릭터직업의 변경에따라 기술에관련된 에디터를 수정하세요");
    pf::end_dialog(dlg, 1);
}

void pick_job(pf::Hwnd dlg) {
    jobreg_pick_job(dlg);
    const char* job = jobreg_get_picked_job();
    if (!job) return;
    page.record.job = job;
    dlgi_set_text(dlg, kInjJob, job);
}

void on_command(pf::Hwnd dlg, int id, int code) {
    switch (id) {
        case kInjMale:
        case kInjFemale:
            page.record.sex = id == kInjMale ? 1 : 0;
            dlgi_set_check(dlg, kInjMale, id == kInjMale);
            dlgi_set_check(dlg, kInjFemale, id == kInjFemale);
            return;
        case kInjAttributeList:
            if (code == pf::CBN_SELCHANGE) {
                const int sel = dlgi_combo_get_sel(dlg, kInjAttributeList);
                if (sel >= 0) page.record.attribute = static_cast<std::uint8_t>(sel);
            }
            return;
        case kInjJob: page.record.job = field_text(dlg, kInjJob); return;
        case kInjJobClear:
            page.record.job.clear();
            dlgi_set_text(dlg, kInjJob, "");
            return;
        case kInjJobPick: pick_job(dlg); return;
        case kInjOk: pf::send_message(dlg, pf::WM_CLOSE, 0, 0); return;
        default: break;
    }
    for (std::size_t k = 0; k < kKindButtons.size(); ++k)
        if (kKindButtons[k] == id) {
            check_kind(dlg, id);
            page.record.kind = static_cast<std::uint8_t>(k);
            apply_kind_rule();
        }
}

std::intptr_t dialog_proc(pf::Hwnd dlg, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    switch (msg) {
        case pf::WM_INITDIALOG: on_init(dlg); return 1;
        case pf::WM_COMMAND: on_command(dlg, pf::loword(wp), pf::hiword(wp)); return 1;
        case pf::WM_CLOSE: on_close(dlg); return 1;
        default: return 0;
    }
}

}  // namespace

std::string inj_file_bytes(const CharProfile& p) {
    std::string out;
    le_put_str(out, p.name);
    le_put_i32(out, p.age);
    out.push_back(static_cast<char>(p.sex));
    le_put_str(out, p.race);
    out.push_back(static_cast<char>(p.kind));
    out.push_back(static_cast<char>(p.battle));
    out.push_back(static_cast<char>(p.attribute));
    le_put_str(out, p.job);
    return out;
}

int inj_read_file(const char* name, CharProfile* out) {
    *out = CharProfile{};
    std::string bytes;
    const std::string path = file_of(name);
    if (path.empty() || regfile_load(path, &bytes) != RegRead::ok) return 0;
    media::ByteReader r = regfile_reader(bytes);
    CharProfile p;
    regfile_read_str(r, 0, kInjTextMax, &p.name);
    p.age = r.i32();
    p.sex = r.u8();
    regfile_read_str(r, 0, kInjTextMax, &p.race);
    p.kind = r.u8();
    p.battle = r.u8();
    p.attribute = r.u8();
    regfile_read_str(r, 0, kInjTextMax, &p.job);
    if (!r.ok()) return 0;
    *out = std::move(p);
    return 1;
}

int inj_write_file(const char* name, const CharProfile& profile) {
    const std::string path = file_of(name);
    for (const std::string* t : {&profile.name, &profile.race, &profile.job})
        if (t->size() > static_cast<std::size_t>(kInjTextMax)) return 0;
    return !path.empty() && regfile_write(path, inj_file_bytes(profile)) ? 1 : 0;
}

namespace {
// Copies text into a 300-byte buffer; 1 when not empty.
int copy_out(const std::string& text, char* buffer) {
    const std::size_t n = std::min<std::size_t>(text.size(), kInjTextMax);
    text.copy(buffer, n);
    buffer[n] = '\0';
    return n > 0 ? 1 : 0;
}
}  // namespace

int inj_read_name(char* buffer) {
    CharProfile p;
    const int read = inj_read_file(chared_get_char_name(), &p);
    return copy_out(p.name, buffer) && read;
}

int inj_read_job(char* buffer) {
    CharProfile p;
    const int read = inj_read_file(chared_get_char_name(), &p);
    return copy_out(p.job, buffer) && read;
}

int inj_read_attribute() {
    CharProfile p;
    if (!inj_read_file(chared_get_char_name(), &p)) return 0;
    return static_cast<std::int8_t>(p.attribute);
}

void inj_open(pf::Hwnd owner) { pf::dialog_box(kInjDialogId, owner, dialog_proc); }
