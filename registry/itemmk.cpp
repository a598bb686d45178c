#include "registry/itemmk.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

#include "media/dd.h"
#include "media/dlgi.h"
#include "media/msg.h"
#include "media/surf.h"
#include "platform/cp949.h"
#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/file.h"
#include "platform/msg.h"
#include "platform/msgbox.h"
#include "platform/wnd.h"
#include "registry/magicreg_dlg.h"
#include "registry/mugi_dlg.h"
#include "registry/regdlg.h"
#include "registry/sinreg_dlg.h"
#include "runtime/chp.h"
#include "runtime/mabep.h"
#include "shell/app_state.h"
#include "shell/edu.h"
#include "shell/pbox.h"
#include "shell/ret.h"

const std::vector<std::string> ITEMMK_EFFECT_TEXTS = {
    "일반공격",
    "능력한계치수정",
    "전투중에만 능력한계치수정",
    "지정한 턴동안 캐릭터를 잠들게하는 아이템",
    "수면에 빠진 캐릭터를 깨우는 아이템",
    "전투불능인 캐릭터를 부활시키는 아이템",
    "캐릭터를 중독시키는 아이템 - 매턴마다 일정량의 능력치를 증감소",
    "중독을 해독하는 아이템",
    "캐릭터를 마비시키는 아이템",
    "마비를 풀어주는 아이템",
    "속성별 마법저항력을 현재 전투동안 상승시킨다.",
    "캐릭터의 모든 상태이상과 체력,마법력,기를 정상으로 회복시켜주는 아이템",
    "마법효과를 가지고있는 아이템",
    "흥분 유발 아이템",
    "흥분 해제 아이템",
    "즐거운 기분으로 만드는 아이템",
    "저주를 풀게하는 아이템",
};

namespace {

constexpr int kPic = ITEM_PICTURE_SIZE;
constexpr const char* kItemFilter = "Item화일 *.ITM\0*.itm\0\0";
constexpr const char* kCharFilter = "캐릭터 통합화일 *.CHP\0*.chp\0\0";
constexpr const char* kNoAttribute = "무속성";
constexpr const char* kWeaponOnlyText = "무기에만 사용가능합니다";

// The parameter controls of each effect kind.
const std::array<std::vector<int>, ITEM_EFFECT_KINDS> kKindControls = {{
    {kItemmkTarget, kItemmkTarget + 1, kItemmkTarget + 2, kItemmkTarget + 3},
    {kItemmkParamAbility, kItemmkParamAbilityPick, kItemmkParamAbilityClear, kItemmkAmountCaption, kItemmkAmount},
    {kItemmkParamAbility, kItemmkParamAbilityPick, kItemmkParamAbilityClear, kItemmkAmountCaption, kItemmkAmount},
    {kItemmkTurnsCaption, kItemmkTurns},
    {},
    {},
    {kItemmkPoisonAbility, kItemmkPoisonAbilityPick, kItemmkPoisonAbilityClear, kItemmkAmountCaption, kItemmkAmount},
    {},
    {},
    {},
    {kItemmkResistAttr, kItemmkResistCaption, kItemmkResist, kItemmkResistNote},
    {},
    {kItemmkMagicNameCaption, kItemmkMagicName, kItemmkMagicNamePick, kItemmkMagicNameClear},
    {},
    {},
    {kItemmkMoodCaption, kItemmkMood},
    {},
}};
constexpr std::array<int, 19> kAllParamControls = {
    kItemmkTarget, kItemmkTarget + 1, kItemmkTarget + 2, kItemmkTarget + 3, kItemmkParamAbility,
    kItemmkParamAbilityPick, kItemmkParamAbilityClear, kItemmkAmountCaption, kItemmkAmount, kItemmkTurnsCaption,
    kItemmkTurns, kItemmkPoisonAbility, kItemmkPoisonAbilityPick, kItemmkPoisonAbilityClear, kItemmkResistAttr,
    kItemmkResistCaption, kItemmkResist, kItemmkResistNote, kItemmkMagicNameCaption};
constexpr std::array<int, 5> kMoreParamControls = {kItemmkMagicName, kItemmkMagicNamePick, kItemmkMagicNameClear,
                                                   kItemmkMoodCaption, kItemmkMood};
constexpr std::array<int, 10> kWeaponControls = {kItemmkOneHand,     kItemmkTwoHands,   kItemmkLight,
                                                 kItemmkHeavy,       kItemmkBoth,       kItemmkWeaponPick,
                                                 kItemmkWeaponClear, kItemmkMagicAttr,  kItemmkBoundMagic,
                                                 kItemmkMagicPick};

// The open dialog.
struct Editor {
    pf::Hwnd window = pf::kNoWindow;
    pf::Hwnd image_window = pf::kNoWindow;
    pf::DisplayRef dd;
    pf::SurfaceRef primary;
    pf::ClipperRef clipper;
    pf::SurfaceRef picture;  // the 72 x 72 item picture
    pf::SurfaceRef cut;      // the cut picture, null while none
    int cut_w = 0, cut_h = 0;
    ItemRecord item;          // the working values of the fields the view refresh shows
    std::int32_t effect_kind = 0;
    std::string file_name;    // the current file's name part
    std::array<char, kPathBufSize> folder{};
    bool showing = false;     // controls being filled: their changes are not typing
};
Editor ed;

std::string text_of(pf::Hwnd d, int id, int max) {
    std::vector<char> buf(static_cast<std::size_t>(max) + 1, '\0');
    dlgi_get_text(d, id, buf.data(), max + 1);
    return buf.data();
}

bool checked(pf::Hwnd d, int id) { return dlgi_is_checked(d, id) != 0; }

// Checks one radio of a group and clears the rest (first .. first + count - 1); -1 none.
void check_radio(pf::Hwnd d, int first, int count, int which) {
    for (int i = 0; i < count; ++i) dlgi_set_check(d, first + i, i == which);
}

int checked_radio(pf::Hwnd d, int first, int count) {
    for (int i = 0; i < count; ++i)
        if (checked(d, first + i)) return i;
    return -1;
}

void enable_all(pf::Hwnd d, std::initializer_list<int> ids, int flag) {
    for (int id : ids) dlgi_enable(d, id, flag);
}

std::string combo_selected_text(pf::Hwnd d, int id) {
    const int sel = dlgi_combo_get_sel(d, id);
    std::array<char, 400> text{};
    if (sel < 0 || dlgi_combo_get_text(d, id, sel, text.data(), static_cast<int>(text.size())) < 0) return {};
    return text.data();
}

void select_combo_text(pf::Hwnd d, int id, const std::string& text) {
    const std::vector<std::string> items = regdlg_combo_items(d, id);
    const auto at = std::find(items.begin(), items.end(), text);
    dlgi_combo_select(d, id, at == items.end() ? -1 : static_cast<int>(at - items.begin()));
}

// Shows only the parameter controls of the kind.
void show_kind_params(pf::Hwnd d, int kind) {
    for (int id : kAllParamControls) dlgi_show(d, id, 0);
    for (int id : kMoreParamControls) dlgi_show(d, id, 0);
    if (kind >= 0 && kind < ITEM_EFFECT_KINDS)
        for (int id : kKindControls[static_cast<std::size_t>(kind)]) dlgi_show(d, id, 1);
}

// The effect block's own controls on or off.
void enable_effect_controls(pf::Hwnd d, int f) {
    enable_all(d, {kItemmkEffectKind, kItemmkSpriteCaption, kItemmkSprite, kItemmkSpritePick, kItemmkSpriteClear,
                   kItemmkPlayOnce, kItemmkPlayAlways},
               f);
    for (int id : kKindControls[static_cast<std::size_t>(std::clamp(ed.effect_kind, 0, ITEM_EFFECT_KINDS - 1))])
        dlgi_enable(d, id, f);
}

// The effect block on (f 1) or off, and the weapon controls the other way.
void set_effect_block(pf::Hwnd d, int f) {
    enable_effect_controls(d, f);
    for (int id : kWeaponControls) dlgi_enable(d, id, !f);
    dlgi_enable(d, kItemmkMagicClear, !f);
}

// The working values into their controls; the hands radios only for weapons, the weight
// radios only for armour.
void refresh_view(pf::Hwnd d) {
    ed.showing = true;
    for (int r = 0; r < ITEM_MODIFIER_ROWS; ++r) {
        dlgi_set_text(d, kItemmkAbilityName + r, ed.item.ability[static_cast<std::size_t>(r)].c_str());
        dlgi_set_int(d, kItemmkPercent + r, ed.item.rows[static_cast<std::size_t>(r)].percent);
        dlgi_set_int(d, kItemmkDot + r, ed.item.rows[static_cast<std::size_t>(r)].amount);
    }
    dlgi_set_int(d, kItemmkPrice, ed.item.price);
    check_radio(d, kItemmkPlace, 7, ed.item.wear);
    check_radio(d, kItemmkClass, 4, ed.item.item_class);
    enable_all(d, {kItemmkOneHand, kItemmkTwoHands}, ed.item.item_class == kClassWeapon);
    enable_all(d, {kItemmkLight, kItemmkHeavy, kItemmkBoth}, ed.item.item_class == kClassArmour);
    dlgi_set_text(d, kItemmkDescription, ed.item.description.c_str());
    ed.showing = false;
}

// For sale: the item's kind controls and the effect block off; else on again by its class.
void apply_for_sale(pf::Hwnd d) {
    const int sale = checked(d, kItemmkForSale);
    for (int p = 0; p < 7; ++p) dlgi_enable(d, kItemmkPlace + p, !sale);
    for (int c = 0; c < 4; ++c) dlgi_enable(d, kItemmkClass + c, !sale);
    for (int id : kWeaponControls) dlgi_enable(d, id, !sale);
    dlgi_enable(d, kItemmkMagicClear, !sale);
    if (sale) enable_effect_controls(d, 0);
    else set_effect_block(d, ed.item.item_class == kClassSpecial);
}

void apply_char_limit(pf::Hwnd d) {
    enable_all(d, {kItemmkCharList, kItemmkCharPick, kItemmkCharRemove}, checked(d, kItemmkCharLimit));
}

void fill_attribute_combo(pf::Hwnd d, int id, int selected) {
    dlgi_combo_reset(d, id);
    for (const char* name : MAGIC_ATTR_NAMES) dlgi_combo_add(d, id, name);
    dlgi_combo_select(d, id, selected);
}

void reset_item() {
    ed.item = ItemRecord{};
    ed.item.fixed_value = -1;
    ed.item.item_class = kClassGeneral;
    ed.effect_kind = 0;
}

// The dialog as New leaves it.
void reset_dialog(pf::Hwnd d) {
    ed.file_name.clear();
    reset_item();
    ed.cut.reset();
    ed.cut_w = ed.cut_h = 0;
    ed.showing = true;
    for (int id : {kItemmkName, kItemmkWeaponKind, kItemmkBoundMagic, kItemmkSprite, kItemmkParamAbility,
                   kItemmkPoisonAbility, kItemmkMagicName})
        dlgi_set_text(d, id, "");
    for (int id : {kItemmkAmount, kItemmkTurns, kItemmkResist, kItemmkMood}) dlgi_set_int(d, id, 0);
    ed.showing = false;
    dlgi_set_check(d, kItemmkCharLimit, 0);
    dlgi_combo_reset(d, kItemmkCharList);
    apply_char_limit(d);
    dlgi_set_check(d, kItemmkForSale, 0);
    dlgi_set_check(d, kItemmkCursed, 0);
    dlgi_set_check(d, kItemmkOneHand, 1);
    dlgi_set_check(d, kItemmkTwoHands, 0);
    check_radio(d, kItemmkLight, 3, 0);
    select_combo_text(d, kItemmkMagicAttr, kNoAttribute);
    select_combo_text(d, kItemmkResistAttr, kNoAttribute);
    check_radio(d, kItemmkTarget, 4, 0);
    check_radio(d, kItemmkPlayOnce, 2, 0);
    dlgi_combo_select(d, kItemmkEffectKind, 0);
    show_kind_params(d, 0);
    refresh_view(d);
    apply_for_sale(d);
    set_effect_block(d, 0);
    pf::invalidate_window(d);
}

void on_init(pf::Hwnd d) {
    const pf::Hwnd image = ed.image_window;
    ed = Editor{};
    ed.image_window = image;
    ed.window = d;
    ed.dd = dd_create(d);
    ed.primary = ed.dd ? dd_create_primary(ed.dd.get()) : nullptr;
    ed.picture = ed.dd ? surf_create_cleared(ed.dd.get(), kPic, kPic) : nullptr;
    ed.clipper = ed.primary ? dd_create_clipper(d, ed.dd.get(), ed.primary.get()) : nullptr;
    ret_load(d, kItemmkPlacementFile, ed.folder.data());
    dlgi_combo_reset(d, kItemmkEffectKind);
    for (const std::string& t : ITEMMK_EFFECT_TEXTS) dlgi_combo_add(d, kItemmkEffectKind, t.c_str());
    fill_attribute_combo(d, kItemmkResistAttr, 0);
    fill_attribute_combo(d, kItemmkMagicAttr, MAGIC_ATTR_NONE);
    reset_dialog(d);
    dlgi_combo_select(d, kItemmkResistAttr, 0);
}

// The name part of a path.
std::string name_part(const char* path) {
    std::array<char, kFileNameBufSize> name{};
    edu_get_file_name(path, name.data());
    return name.data();
}

// ---- commands -----------------------------------------------------------------------------

void pick_ability_into(pf::Hwnd d, std::string* field, bool need_type) {
    sinreg_pick_ability(d);
    const char* name = sinreg_get_picked_ability();
    if (!name || (need_type && sinreg_picked_ability_type == -1)) return;
    *field = name;
}

bool weapon_class_or_say(pf::Hwnd d) {
    if (checked(d, kItemmkClass + static_cast<int>(kClassWeapon))) return true;
    msg_show(kWeaponOnlyText);
    return false;
}

void pick_character(pf::Hwnd d) {
    std::array<char, kPathBufSize> folder{};
    ret_load(pf::kNoWindow, kItemmkCharFolderFile, folder.data());
    std::array<char, kFileNameBufSize> chosen{};
    if (!pbox_open(d, chosen.data(), kCharFilter, "캐릭터 통합화일 로드", "CHP", folder.data(), kPreviewChp)) return;
    std::array<char, 300> name{};
    if (!chp_read_person_name(chosen.data(), name.data(), static_cast<int>(name.size())) || !name[0]) return;
    if (dlgi_combo_has(name.data(), d, kItemmkCharList)) {
        msg_show("이미 등록되어 있읍니다.");
        return;
    }
    // The item file holds at most 50 names; a 51st could not be read back.
    if (dlgi_combo_count(d, kItemmkCharList) >= kItemmkCharacterMax) {
        msg_show("더 이상 캐릭터를 등록할 수 없읍니다.");
        return;
    }
    dlgi_combo_add(d, kItemmkCharList, name.data());
    dlgi_combo_select_last(d, kItemmkCharList);
}

void on_class(pf::Hwnd d, int item_class) {
    ed.item.item_class = static_cast<std::uint8_t>(item_class);
    refresh_view(d);
    set_effect_block(d, item_class == kClassSpecial);
}

void on_kind_changed(pf::Hwnd d) {
    const int kind = dlgi_combo_get_sel(d, kItemmkEffectKind);
    if (kind < 0 || kind >= ITEM_EFFECT_KINDS || kind == ed.effect_kind) return;
    ed.effect_kind = kind;
    show_kind_params(d, kind);
    set_effect_block(d, 1);
}

void on_new(pf::Hwnd d) {
    if (pf::message_box(d, "새로 할까요?", "New Item", pf::MB_YESNO) != pf::IDYES) return;
    reset_dialog(d);
}

void on_load(pf::Hwnd d) {
    std::array<char, kFileNameBufSize> chosen{};
    if (!pbox_open(d, chosen.data(), kItemFilter, "Item화일 로드", "ITM", ed.folder.data(), kPreviewItm)) return;
    if (itemmk_read_file(chosen.data())) ed.file_name = name_part(chosen.data());
    pf::invalidate_window(d);
}

void on_save(pf::Hwnd d) {
    if (!ed.cut) return;
    std::array<char, kFileNameBufSize> chosen{};
    std::strncpy(chosen.data(), ed.file_name.c_str(), chosen.size() - 1);
    if (!edu_choose_save_file(d, chosen.data(), kItemFilter, "Item화일 저장", "ITM", ed.folder.data())) return;
    if (itemmk_write_file(chosen.data())) ed.file_name = name_part(chosen.data());
    dlgi_set_text(d, kItemmkFileName, ed.file_name.c_str());
}

void close_editor(pf::Hwnd d) {
    if (!ed.window) return;
    const pf::Hwnd image = ed.image_window;
    ret_save(d, kItemmkPlacementFile, ed.folder.data());
    ed = Editor{};
    if (image && pf::is_window(image)) pf::send_message(image, pf::WM_CLOSE, 0, 0);
    pf::end_dialog(d, 1);
}

// A typed change: the description, the price and the modifier values are stored at once.
void store_typing(pf::Hwnd d, int id) {
    if (id == kItemmkDescription) ed.item.description = text_of(d, id, ITEM_TEXT_MAX);
    else if (id == kItemmkPrice) ed.item.price = dlgi_get_int(d, id);
    else if (id >= kItemmkPercent && id < kItemmkPercent + ITEM_MODIFIER_ROWS)
        ed.item.rows[static_cast<std::size_t>(id - kItemmkPercent)].percent = dlgi_get_int(d, id);
    else if (id >= kItemmkDot && id < kItemmkDot + ITEM_MODIFIER_ROWS)
        ed.item.rows[static_cast<std::size_t>(id - kItemmkDot)].amount = dlgi_get_int(d, id);
}

void fill_field(pf::Hwnd d, int id, const std::string& text) { dlgi_set_text(d, id, text.c_str()); }

void on_button(pf::Hwnd d, int id) {
    if (id >= kItemmkAbilityPick && id < kItemmkAbilityPick + ITEM_MODIFIER_ROWS) {
        pick_ability_into(d, &ed.item.ability[static_cast<std::size_t>(id - kItemmkAbilityPick)], true);
        refresh_view(d);
    } else if (id >= kItemmkAbilityClear && id < kItemmkAbilityClear + ITEM_MODIFIER_ROWS) {
        ed.item.ability[static_cast<std::size_t>(id - kItemmkAbilityClear)].clear();
        refresh_view(d);
    } else if (id >= kItemmkClass && id < kItemmkClass + 4) {
        on_class(d, id - kItemmkClass);
    } else if (id >= kItemmkPlace && id < kItemmkPlace + 7) {
        ed.item.wear = static_cast<std::uint8_t>(id - kItemmkPlace);
    } else if (id == kItemmkParamAbilityPick || id == kItemmkPoisonAbilityPick) {
        std::string name;
        pick_ability_into(d, &name, false);
        if (!name.empty()) fill_field(d, id == kItemmkParamAbilityPick ? kItemmkParamAbility : kItemmkPoisonAbility, name);
    } else if (id == kItemmkMagicNamePick || (id == kItemmkMagicPick && weapon_class_or_say(d))) {
        const std::string magic = magicreg_pick_magic(d);
        if (!magic.empty()) fill_field(d, id == kItemmkMagicNamePick ? kItemmkMagicName : kItemmkBoundMagic, magic);
    } else if (id == kItemmkWeaponPick && weapon_class_or_say(d)) {
        mugi_pick_kind(d);
        if (const char* kind = mugi_get_picked_kind()) fill_field(d, kItemmkWeaponKind, kind);
    } else if (id == kItemmkSpritePick) {
        std::string path;
        if (regdlg_choose_sprite(d, &path, ITEM_TEXT_MAX)) fill_field(d, kItemmkSprite, path);
    } else if (id == kItemmkCharPick) {
        pick_character(d);
    } else if (id == kItemmkCharRemove) {
        regdlg_combo_delete_keep_place(d, kItemmkCharList, false);
    } else if (id == kItemmkForSale) {
        apply_for_sale(d);
    } else if (id == kItemmkCharLimit) {
        apply_char_limit(d);
    } else if (id == kItemmkNew) {
        on_new(d);
    } else if (id == kItemmkLoad) {
        on_load(d);
    } else if (id == kItemmkSave) {
        on_save(d);
    } else if (id == kItemmkOk) {
        close_editor(d);
    } else {
        for (auto [clear, field] : {std::pair{kItemmkWeaponClear, kItemmkWeaponKind}, {kItemmkMagicClear, kItemmkBoundMagic},
                                    {kItemmkSpriteClear, kItemmkSprite}, {kItemmkParamAbilityClear, kItemmkParamAbility},
                                    {kItemmkPoisonAbilityClear, kItemmkPoisonAbility}, {kItemmkMagicNameClear, kItemmkMagicName}})
            if (id == clear) fill_field(d, field, "");
    }
}

void on_command(pf::Hwnd d, int id, int code) {
    if (code == pf::EN_CHANGE) {
        if (!ed.showing) store_typing(d, id);
    } else if (id == kItemmkEffectKind) {
        if (code == pf::CBN_SELCHANGE) on_kind_changed(d);
    } else if (code == pf::BN_CLICKED) {
        on_button(d, id);
    }
}

std::intptr_t dialog_proc(pf::Hwnd d, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    switch (msg) {
        case pf::WM_INITDIALOG: on_init(d); return 1;
        case pf::WM_PAINT:
            if (ed.window == d) {
                pf::show_cursor(false);
                itemmk_draw_picture();
                dlgi_set_text(d, kItemmkFileName, ed.file_name.c_str());
                pf::show_cursor(true);
            }
            pf::validate_window(d);
            return 1;
        case pf::WM_COMMAND:
            if (ed.window == d) on_command(d, pf::loword(wp), pf::hiword(wp));
            return 1;
        case pf::WM_SIZE:
            // Minimised or restored by the person: its picture window goes along.
            edu_size_with(d, wp);
            edu_size_with(ed.image_window, wp);
            return 1;
        case pf::WM_CLOSE: close_editor(d); return 1;
        default: return 0;
    }
}

// ---- reading and writing --------------------------------------------------------------------

// The byte offset of the picture's pixels in a parsed item file.
std::size_t pixel_offset(const ItemRecord& r) {
    return 7 + 4 + r.name.size() + 4 + r.ability[0].size() + 4 + 8 * 4 + 8;
}

void show_record(pf::Hwnd d, const ItemRecord& r) {
    ed.showing = true;
    dlgi_set_text(d, kItemmkName, r.name.c_str());
    dlgi_set_check(d, kItemmkCharLimit, r.restricted == 1);
    dlgi_combo_reset(d, kItemmkCharList);
    for (int i = 0; i < std::clamp(r.allowed_count, 0, ITEM_MAX_ALLOWED); ++i)
        dlgi_combo_add(d, kItemmkCharList, r.allowed[static_cast<std::size_t>(i)].c_str());
    if (r.allowed_count > 0) dlgi_combo_select(d, kItemmkCharList, 0);
    apply_char_limit(d);
    dlgi_set_check(d, kItemmkForSale, r.sale == 1);
    dlgi_set_text(d, kItemmkWeaponKind, r.weapon_kind.c_str());
    dlgi_set_check(d, kItemmkOneHand, r.hands == 1);
    dlgi_set_check(d, kItemmkTwoHands, r.hands == 2);
    check_radio(d, kItemmkLight, 3, r.armour_weight >= 1 && r.armour_weight <= 3 ? r.armour_weight - 1 : -1);
    dlgi_set_check(d, kItemmkCursed, r.cursed == 1);
    dlgi_set_text(d, kItemmkBoundMagic, r.granted_magic.c_str());
    if (!r.magic_attr.empty()) select_combo_text(d, kItemmkMagicAttr, r.magic_attr);
    ed.showing = false;
    refresh_view(d);
    apply_for_sale(d);
    if (!r.has_effect) return;
    dlgi_set_text(d, kItemmkSprite, r.effect_sprite.c_str());
    check_radio(d, kItemmkPlayOnce, 2, r.display_mode == 0 ? 0 : r.display_mode == 1 ? 1 : -1);
    ed.effect_kind = std::clamp(r.effect_kind, 0, ITEM_EFFECT_KINDS - 1);
    dlgi_combo_select(d, kItemmkEffectKind, ed.effect_kind);
    show_kind_params(d, ed.effect_kind);
    set_effect_block(d, 1);
    switch (ed.effect_kind) {
        case kEffectAttack:
            check_radio(d, kItemmkTarget, 4, r.effect_value >= 0 && r.effect_value <= 3 ? r.effect_value : -1);
            break;
        case kEffectStatLimit:
        case kEffectBattleStatLimit:
            dlgi_set_text(d, kItemmkParamAbility, r.effect_param.c_str());
            dlgi_set_int(d, kItemmkAmount, r.effect_value);
            break;
        case kEffectSleep: dlgi_set_int(d, kItemmkTurns, r.effect_value); break;
        case kEffectPoison:
            dlgi_set_text(d, kItemmkPoisonAbility, r.effect_param.c_str());
            dlgi_set_int(d, kItemmkAmount, r.effect_value);
            break;
        case kEffectMagicResist:
            select_combo_text(d, kItemmkResistAttr, r.effect_param);
            dlgi_set_int(d, kItemmkResist, r.effect_value);
            break;
        case kEffectMagic: dlgi_set_text(d, kItemmkMagicName, r.effect_param.c_str()); break;
        case kEffectGoodMood: dlgi_set_int(d, kItemmkMood, r.effect_value); break;
        default: break;
    }
}

// The kind's parameters from its controls.
void take_params(pf::Hwnd d, ItemRecord& r) {
    switch (r.effect_kind) {
        case kEffectAttack: r.effect_value = checked_radio(d, kItemmkTarget, 4); break;
        case kEffectStatLimit:
        case kEffectBattleStatLimit:
            r.effect_param = text_of(d, kItemmkParamAbility, ITEM_TEXT_MAX);
            r.effect_value = dlgi_get_int(d, kItemmkAmount);
            break;
        case kEffectSleep: r.effect_value = dlgi_get_int(d, kItemmkTurns); break;
        case kEffectPoison:
            r.effect_param = text_of(d, kItemmkPoisonAbility, ITEM_TEXT_MAX);
            r.effect_value = dlgi_get_int(d, kItemmkAmount);
            break;
        case kEffectMagicResist:
            r.effect_param = pf::cp949_cut(combo_selected_text(d, kItemmkResistAttr), ITEM_TEXT_MAX);
            r.effect_value = dlgi_get_int(d, kItemmkResist);
            break;
        case kEffectMagic: r.effect_param = text_of(d, kItemmkMagicName, ITEM_TEXT_MAX); break;
        case kEffectGoodMood: r.effect_value = dlgi_get_int(d, kItemmkMood); break;
        default: break;
    }
}

// The item as the dialog would write it.
ItemRecord record_from_dialog(pf::Hwnd d) {
    ItemRecord r = ed.item;
    r.name = text_of(d, kItemmkName, ITEM_NAME_MAX);
    for (int i = 0; i < ITEM_MODIFIER_ROWS; ++i) {
        ed.item.rows[static_cast<std::size_t>(i)] = {dlgi_get_int(d, kItemmkPercent + i), dlgi_get_int(d, kItemmkDot + i)};
        r.rows[static_cast<std::size_t>(i)] = ed.item.rows[static_cast<std::size_t>(i)];
    }
    r.picture_w = r.picture_h = kPic;
    r.restricted = checked(d, kItemmkCharLimit);
    const std::vector<std::string> names = regdlg_combo_items(d, kItemmkCharList);
    r.allowed_count = static_cast<std::int32_t>(std::min<std::size_t>(names.size(), ITEM_MAX_ALLOWED));
    for (int i = 0; i < r.allowed_count; ++i) r.allowed[static_cast<std::size_t>(i)] = names[static_cast<std::size_t>(i)];
    r.sale = checked(d, kItemmkForSale);
    r.weapon_kind = text_of(d, kItemmkWeaponKind, ITEM_KIND_NAME_MAX);
    r.hands = checked(d, kItemmkOneHand) ? 1 : checked(d, kItemmkTwoHands) ? 2 : 0;
    r.armour_weight = checked_radio(d, kItemmkLight, 3) + 1;
    r.cursed = checked(d, kItemmkCursed);
    r.granted_magic = text_of(d, kItemmkBoundMagic, ITEM_TEXT_MAX);
    r.magic_attr = combo_selected_text(d, kItemmkMagicAttr);
    r.has_effect = r.item_class == kClassSpecial ? 1 : 0;
    if (r.has_effect) {
        r.effect_sprite = text_of(d, kItemmkSprite, ITEM_TEXT_MAX);
        r.display_mode = checked_radio(d, kItemmkPlayOnce, 2);
        r.effect_kind = ed.effect_kind;
        take_params(d, r);
    }
    return r;
}

}  // namespace

void itemmk_open(pf::Hwnd image_window) {
    if (ed.window) return;
    ed.image_window = image_window;
    pf::dialog_box(kItemmkDialogId, pf::kNoWindow, dialog_proc);
    ed.image_window = pf::kNoWindow;
}

pf::Hwnd itemmk_get_hwnd() { return ed.window; }

int itemmk_set_picture(pf::Hwnd owner, pf::DdSurface* surface, int w, int h) {
    if (!ed.window || !ed.dd || !surface || w <= 0 || h <= 0) return 0;
    if (w > kPic) {
        msg_show_owned(owner, "가로크기가 제한범위를 벗어났읍니다.");
        return 0;
    }
    if (h > kPic) {
        msg_show_owned(owner, "세로크기가 제한범위를 벗어났읍니다.");
        return 0;
    }
    if (ed.cut) {
        if (pf::message_box(owner, "Item이 이미존재합니다\n복사할까요?", "Item 메세지", pf::MB_YESNO) != pf::IDYES)
            return 0;
        ed.cut.reset();
    }
    pf::SurfaceRef copy = surf_create_cleared(ed.dd.get(), w, h);
    if (!copy) return 0;
    const pf::Rect src{0, 0, w, h};
    copy->blt_fast(0, 0, surface, &src, pf::DDBLTFAST_WAIT);
    ed.cut = std::move(copy);
    ed.cut_w = w;
    ed.cut_h = h;
    ed.file_name.clear();
    pf::set_active_window(ed.window);
    pf::send_message(ed.window, pf::WM_PAINT, 0, 0);
    return 1;
}

void itemmk_compose_picture() {
    if (!ed.picture) return;
    dd_clear(ed.picture.get());
    if (!ed.cut) return;
    const pf::Rect src{0, 0, ed.cut_w, ed.cut_h};
    ed.picture->blt_fast((kPic - ed.cut_w) >> 1, (kPic - ed.cut_h) >> 1, ed.cut.get(), &src, pf::DDBLTFAST_WAIT);
}

void itemmk_draw_picture() {
    itemmk_compose_picture();
    if (!ed.window || !ed.primary || !ed.picture) return;
    const pf::Rect wr = pf::get_window_rect(ed.window);
    const pf::Rect dst{wr.left + kItemmkPictureX, wr.top + kItemmkPictureY, wr.left + kItemmkPictureX + kPic,
                       wr.top + kItemmkPictureY + kPic};
    edu_blt_fixed(ed.primary.get(), &dst, ed.picture.get(), nullptr);
}

std::vector<std::uint16_t> itemmk_picture_pixels() {
    itemmk_compose_picture();
    std::vector<std::uint16_t> pixels;
    if (!ed.picture) return pixels;
    SurfLock lock(ed.picture.get());
    if (!lock.ok()) return pixels;
    const Pixels16& v = lock.view();
    for (int y = 0; y < kPic; ++y)
        for (int x = 0; x < kPic; ++x) pixels.push_back(v.row(y)[x]);
    return pixels;
}

int itemmk_write_file(const char* path) {
    const pf::Hwnd d = ed.window;
    if (!d || !path || !*path) return 0;
    if (text_of(d, kItemmkName, ITEM_NAME_MAX).empty()) {
        msg_show("아이템이름을 입력하세요");
        return 0;
    }
    const ItemRecord r = record_from_dialog(d);
    if (!item_save(path, r, itemmk_picture_pixels())) {
        regdlg_say_not_written(path);
        return 0;
    }
    return 1;
}

int itemmk_read_file(const char* path) {
    const pf::Hwnd d = ed.window;
    if (!d || !path) return 0;
    std::string bytes;
    if (!item_open(path, &bytes)) return 0;  // its message said why; the dialog stays
    ItemRecord r;
    if (item_parse(bytes, r) != ItemParse::ok || r.picture_w < 1 || r.picture_w > kPic || r.picture_h < 1 ||
        r.picture_h > kPic) {
        msg_show((std::string(path) + "화일을 읽을수 없읍니다.").c_str());
        return 0;
    }
    pf::SurfaceRef cut = ed.dd ? surf_create_cleared(ed.dd.get(), r.picture_w, r.picture_h) : nullptr;
    if (cut) {
        SurfLock lock(cut.get());
        const std::size_t at = pixel_offset(r);
        if (!lock.ok() || bytes.size() < at + static_cast<std::size_t>(r.picture_w * r.picture_h * 2)) return 0;
        const Pixels16& v = lock.view();
        for (int y = 0; y < r.picture_h; ++y)
            std::memcpy(v.row(y), bytes.data() + at + static_cast<std::size_t>(y * r.picture_w * 2),
                        static_cast<std::size_t>(r.picture_w) * 2);
    }
    reset_dialog(d);
    ed.item = r;
    ed.item.has_effect = 0;
    ed.cut = std::move(cut);
    ed.cut_w = r.picture_w;
    ed.cut_h = r.picture_h;
    show_record(d, r);
    pf::invalidate_window(d);
    return 1;
}
