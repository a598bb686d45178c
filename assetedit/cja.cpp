#include "assetedit/cja.h"

#include <vector>

#include "assetedit/charspr.h"
#include "runtime/regfile.h"

std::string cja_file_bytes(const CharEquipment& items) {
    std::string out;
    charspr_put_texts(out, std::vector<std::string>(items.begin(), items.end()));
    return out;
}

int cja_parse(const std::string& bytes, CharEquipment* items) {
    *items = {};
    media::ByteReader r = regfile_reader(bytes);
    std::vector<std::string> read;
    if (!charspr_read_texts(r, kCjaEntries, kCjaTextMax, false, &read)) return 0;
    std::copy(read.begin(), read.end(), items->begin());
    return 1;
}

// ---- the starting equipment page --------------------------------------------------------

#include "assetedit/chared.h"
#include "assetedit/charfile.h"
#include "assetedit/inj.h"
#include "media/dlgi.h"
#include "media/msg.h"
#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/msgbox.h"
#include "platform/wnd.h"
#include "registry/curitem.h"
#include "runtime/jobreg.h"
#include "runtime/mugi.h"
#include "shell/app_state.h"
#include "shell/edu.h"
#include "shell/pbox.h"
#include "shell/ret.h"

namespace {

constexpr char kItemFilter[] = "Item화일 *.ITM\0*.itm\0\0";
constexpr int kLeftHand = 2, kRightHand = 4;
constexpr std::array<const char*, 6> kPlaceMessages = {
    "이아이템은 머리에 부착할수 없읍니다.", "이아이템은 머리부위에 부착할수 없읍니다.",
    "이아이템은 손에 부착할수 없읍니다.",   "이아이템은 손부위에 부착할수 없읍니다.",
    "이아이템은 몸에 부착할수 없읍니다.",   "이아이템은 발에 부착할수 없읍니다."};
constexpr std::array<const char*, kCjaPlaces> kMisfitMessages = {
    "머리에 부착한 이아이템은 현재캐릭터의 직업특성에 맞지 않습니다.",
    "머리 주변에 부착한 이아이템은 현재캐릭터의 직업특성에 맞지 않습니다.",
    "왼손에 부착한 이아이템은 현재캐릭터의 직업특성에 맞지 않습니다.",
    "왼손 부위에 부착한 이아이템은 현재캐릭터의 직업특성에 맞지 않습니다.",
    "오른손에 부착한 이아이템은 현재캐릭터의 직업특성에 맞지 않습니다.",
    "오른손에 부위에 부착한 이아이템은 현재캐릭터의 직업특성에 맞지 않습니다.",
    "몸에 부착한 이아이템은 현재캐릭터의 직업특성에 맞지 않습니다.",
    "발에 부착한 이아이템은 현재캐릭터의 직업특성에 맞지 않습니다."};

struct Page {
    std::array<std::string, kCjaPlaces> places;
    std::vector<std::string> extras;
    std::string person, job;
    std::array<char, kPathBufSize> folder{};
};
Page page;

std::string file_of() {
    const char* name = chared_get_char_name();
    return name ? charfile_path(name, "cja") : std::string();
}

void show(pf::Hwnd dlg) {
    for (int p = 0; p < kCjaPlaces; ++p)
        dlgi_set_text(dlg, kCjaPlaceControls[static_cast<std::size_t>(p)].field, page.places[static_cast<std::size_t>(p)].c_str());
    pf::send_dlg_item_message(dlg, kCjaList, pf::LB_RESETCONTENT, 0, 0);
    for (const std::string& e : page.extras)
        pf::send_dlg_item_message(dlg, kCjaList, pf::LB_ADDSTRING, 0, reinterpret_cast<pf::Lparam>(e.c_str()));
}

// The open box; the chosen item's project-relative path, or "" when nothing was chosen.
std::string choose_item(pf::Hwnd dlg, bool check_character) {
    if (check_character && page.job.empty()) {
        msg_show("캐릭터 직업이 없어 장비를 착용 할수 없읍니다.");
        return {};
    }
    std::array<char, kFileNameBufSize> chosen{};
    if (!pbox_open(dlg, chosen.data(), kItemFilter, "Item화일 로드", "ITM", page.folder.data(), kPreviewItm)) return {};
    if (!curitem_load(chosen.data())) return {};
    std::array<char, kPathBufSize> relative{};
    edu_strip_start_folder(chosen.data(), relative.data());
    std::string path = relative[0] ? relative.data() : chosen.data();
    // The package holds no longer path: the place keeps its item.
    if (path.size() > static_cast<std::size_t>(kCharsprPackageTextMax)) {
        msg_beep();
        return {};
    }
    if (check_character && !curitem_allows_char(page.person.c_str())) {
        msg_show(("이아이템은 " + page.person + " 캐릭터에 사용할수 없읍니다.").c_str());
        return {};
    }
    return path;
}

bool is_two_handed(const std::string& path) { return !path.empty() && curitem_load(path.c_str()) && curitem_is_two_handed(); }

// The two-handed rule of the hand places: true when the chosen item may go in.
bool hands_agree(pf::Hwnd dlg, int p, bool chosen_two_handed) {
    const int other = p == kLeftHand ? kRightHand : kLeftHand;
    const char* question = nullptr;
    bool beep = false;
    if (chosen_two_handed) {
        question = "양손을 사용하는 무기입니다.\n양손에 등록된 아이템이 있다면 이를 취소하고, 등록할까요?";
        beep = p == kLeftHand;
    } else if (is_two_handed(page.places[static_cast<std::size_t>(other)])) {
        question = p == kLeftHand ? "양손을 사용하는 무기가 오른손에 이미 등록되어 있읍니다.\n이를 취소하고, 등록할까요?"
                                  : "양손을 사용하는 무기가 왼손에 이미 등록되어 있읍니다.\n이를 취소하고, 등록할까요?";
        beep = true;
    }
    if (!question) return true;
    if (beep) msg_beep();
    if (pf::message_box(dlg, question, "양손무기", pf::MB_YESNO) != pf::IDYES) return false;
    page.places[kLeftHand].clear();
    page.places[kRightHand].clear();
    return true;
}

void choose_place(pf::Hwnd dlg, int p) {
    const std::string path = choose_item(dlg, true);
    if (path.empty()) return;
    curitem_load(path.c_str());
    const bool two_handed = curitem_is_two_handed() != 0;
    if (!curitem_fits_job(page.job.c_str())) {
        msg_show("이아이템은 현재캐릭터의 직업특성에 맞지 않습니다.");
        return;
    }
    const int place = kCjaPlaceControls[static_cast<std::size_t>(p)].place;
    if (!curitem_has_place(place)) {
        msg_show(kPlaceMessages[static_cast<std::size_t>(place - 1)]);
        return;
    }
    if ((p == kLeftHand || p == kRightHand) && !hands_agree(dlg, p, two_handed)) return;
    page.places[static_cast<std::size_t>(p)] = path;
    show(dlg);
}

void add_extra(pf::Hwnd dlg) {
    const std::string path = choose_item(dlg, !page.job.empty());
    if (path.empty()) return;
    if (static_cast<int>(page.extras.size()) >= kCjaExtras) {
        msg_show("아이템을 10개이상 등록할수 없읍니다.");
        return;
    }
    page.extras.push_back(path);
    show(dlg);
}

void remove_extra(pf::Hwnd dlg) {
    const int sel = static_cast<int>(pf::send_dlg_item_message(dlg, kCjaList, pf::LB_GETCURSEL, 0, 0));
    if (sel < 0 || sel >= static_cast<int>(page.extras.size())) return;
    page.extras.erase(page.extras.begin() + sel);
    show(dlg);
    const int count = static_cast<int>(page.extras.size());
    if (count > 0) pf::send_dlg_item_message(dlg, kCjaList, pf::LB_SETCURSEL, static_cast<pf::Wparam>(std::min(sel, count - 1)), 0);
}

void save(pf::Hwnd) {
    CharEquipment items;
    std::copy(page.places.begin(), page.places.end(), items.begin());
    std::copy(page.extras.begin(), page.extras.end(), items.begin() + kCjaPlaces);
    const std::string path = file_of();
    msg_show(!path.empty() && regfile_write(path, cja_file_bytes(items)) ? "저장하였습니다." : "저장이 되지 않았읍니다.");
}

void on_init(pf::Hwnd dlg) {
    ret_load(dlg, kCjaPlacementFile, page.folder.data());
    page.places = {};
    page.extras.clear();
    CharEquipment items;
    std::string bytes;
    const std::string path = file_of();
    if (!path.empty() && regfile_load(path, &bytes) == RegRead::ok) cja_parse(bytes, &items);
    for (int p = 0; p < kCjaPlaces; ++p) page.places[static_cast<std::size_t>(p)] = items[static_cast<std::size_t>(p)];
    for (int e = kCjaPlaces; e < kCjaEntries; ++e)
        if (!items[static_cast<std::size_t>(e)].empty()) page.extras.push_back(items[static_cast<std::size_t>(e)]);
    if (page.job.empty()) page.places = {};
    for (int p = 0; p < kCjaPlaces; ++p) {
        std::string& slot = page.places[static_cast<std::size_t>(p)];
        if (slot.empty() || !curitem_load(slot.c_str()) || !curitem_allows_char(page.person.c_str())) continue;
        if (curitem_fits_job(page.job.c_str())) continue;
        msg_show(kMisfitMessages[static_cast<std::size_t>(p)]);
        slot.clear();
    }
    show(dlg);
}

void on_command(pf::Hwnd dlg, int id) {
    if (id == kCjaOk) return (void)pf::send_message(dlg, pf::WM_CLOSE, 0, 0);
    if (id == kCjaSave) return save(dlg);
    if (id == kCjaListAdd) return add_extra(dlg);
    if (id == kCjaListRemove) return remove_extra(dlg);
    for (int p = 0; p < kCjaPlaces; ++p) {
        const CjaPlace& c = kCjaPlaceControls[static_cast<std::size_t>(p)];
        if (id == c.choose) choose_place(dlg, p);
        if (id == c.clear) {
            page.places[static_cast<std::size_t>(p)].clear();
            show(dlg);
        }
    }
}

std::intptr_t dialog_proc(pf::Hwnd dlg, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    switch (msg) {
        case pf::WM_INITDIALOG: on_init(dlg); return 1;
        case pf::WM_COMMAND: on_command(dlg, pf::loword(wp)); return 1;
        case pf::WM_CLOSE:
            ret_save(dlg, kCjaPlacementFile, page.folder.data());
            pf::end_dialog(dlg, 1);
            return 1;
        default: return 0;
    }
}

}  // namespace

void cja_open(pf::Hwnd owner) {
    std::array<char, kInjTextMax + 1> person{}, job{};
    if (!inj_read_name(person.data())) {
        msg_show("캐릭터 이름을 등록하세요.");
        return;
    }
    if (!inj_read_job(job.data()) &&
        pf::message_box(owner, "캐릭터 직업이 없읍니다. 기본아이템만 등록할수 있읍니다.\n계속할까요?", "선택",
                        pf::MB_YESNO) != pf::IDYES)
        return;
    page.person = person.data();
    page.job = job.data();
    jobreg_load();
    mugi_load();
    pf::dialog_box(kCjaDialogId, owner, dialog_proc);
    mugi_free();
    jobreg_free();
}
