#include "runtime/chartype.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>

#include "media/msg.h"
#include "platform/ctl.h"
#include "platform/msgbox.h"
#include "runtime/chp.h"
#include "runtime/clip.h"
#include "runtime/fchar.h"
#include "runtime/field.h"
#include "shell/edu.h"

std::array<CharType, CHARTYPE_MAX> chartype_table;
std::int32_t chartype_selected = -1;

const std::array<const char*, 8> WALK_KEYWORDS = {"UP-WALK", "DOWN-WALK", "LEFT-WALK", "RIGHT-WALK",
                                                  "UL-WALK", "UR-WALK",   "DL-WALK",   "DR-WALK"};

namespace {

ChartypeHooks g_hooks;

bool in_table(int type) { return type >= 0 && type < CHARTYPE_MAX; }


// The first keyword entry equal to keyword; null none.
const CharKeyword* find_keyword(const CharType& t, const char* keyword) {
    if (!keyword) return nullptr;
    for (const CharKeyword& k : t.keywords)
        if (k.keyword == keyword) return &k;
    return nullptr;
}

void repaint() {
    if (field_hooks().repaint) field_hooks().repaint();
}

void bind_instances() {
    if (g_hooks.fchar_bind_type_names) g_hooks.fchar_bind_type_names();
}

// Reads the package into a record of its own, registered under name; null when it did
// not read (the package's own message was shown).
std::unique_ptr<CharType> read_type(const char* package_path, const std::string& name) {
    auto t = std::make_unique<CharType>();
    if (chp_read(package_path, *t) != ChpError::none) return nullptr;
    t->used = 1;
    t->name_key = name;
    t->package_name = name;
    return t;
}

// Each clip of the type being replaced and the new type's clip in its place: the clip of
// the same keyword, the motion-match clip of the same form; -1 when there is none. The new
// clips were read before the old ones are freed, so no index stands for both.
ChartypeClipMoves clip_moves(const CharType& from, const CharType& to) {
    ChartypeClipMoves moves;
    for (const CharKeyword& k : from.keywords) {
        if (k.clip < 0) continue;
        const auto same = std::find_if(to.keywords.begin(), to.keywords.end(),
                                       [&k](const CharKeyword& n) { return n.keyword == k.keyword; });
        moves.emplace_back(k.clip, same == to.keywords.end() ? -1 : same->clip);
    }
    for (const CharMotionMatch& m : from.motion_matches) {
        if (m.clip < 0) continue;
        const auto same = std::find_if(to.motion_matches.begin(), to.motion_matches.end(),
                                       [&m](const CharMotionMatch& n) { return n.form == m.form; });
        moves.emplace_back(m.clip, same == to.motion_matches.end() ? -1 : same->clip);
    }
    return moves;
}

// Puts a read type into record i, freeing what the record held; the instances placed
// with the old type move onto the new type's clips.
void install(int i, std::unique_ptr<CharType> t) {
    const bool replacing = chartype_table[i].used != 0;
    const ChartypeClipMoves moves = replacing ? clip_moves(chartype_table[i], *t) : ChartypeClipMoves{};
    // A free record holds no clips, and the move below sets every field: only a record
    // that holds something is released first.
    CharType& slot = chartype_table[i];
    if (replacing || !slot.keywords.empty() || !slot.motion_matches.empty()) chartype_release(slot);
    slot = std::move(*t);
    chartype_selected = i;
    if (replacing && g_hooks.fchar_move_type_clips) g_hooks.fchar_move_type_clips(i, moves);
}

bool name_fits(const char* name) { return name && *name && std::strlen(name) <= CHAR_NAME_KEY_MAX; }

}  // namespace

ChartypeHooks& chartype_hooks() { return g_hooks; }

void chartype_release(CharType& type) {
    for (const CharKeyword& k : type.keywords) clip_free(k.clip);
    for (const CharMotionMatch& m : type.motion_matches) clip_free(m.clip);
    // Assigned from one blank record, so no new record is built for each release.
    static const CharType kBlank{};
    type = kBlank;
}

void chartype_table_init() {
    chartype_selected = -1;
    clip_table_init();
    for (CharType& t : chartype_table) t = CharType{};
}

void chartype_clear_all() {
    chartype_selected = -1;
    clip_free_all();
    for (CharType& t : chartype_table) t = CharType{};
}

void chartype_free(int type) {
    if (chartype_used(type)) chartype_release(chartype_table[type]);
}

void chartype_free_full2(int type) { chartype_free(type); }

int chartype_find_free() {
    for (int i = 0; i < CHARTYPE_MAX; ++i)
        if (!chartype_table[i].used) return i;
    return -1;
}

int chartype_find(const char* name) {
    if (!name) return -1;
    for (int i = 0; i < CHARTYPE_MAX; ++i)
        if (chartype_table[i].used && chartype_table[i].name_key == name) return i;
    return -1;
}

const char* chartype_find_by_file(const char* relative_path) {
    const int i = chartype_find(relative_path);
    return i >= 0 ? chartype_table[i].name_key.c_str() : nullptr;
}

int chartype_register(const char* package_path, const char* name) {
    const int free_record = chartype_find_free();
    if (free_record < 0) {
        msg_show("캐릭터를 더이상 등록할수 없읍니다.");
        return 0;
    }
    if (!name_fits(name)) {
        msg_beep();
        return 0;
    }
    const int existing = chartype_find(name);
    std::unique_ptr<CharType> t = read_type(package_path, name);
    if (!t) return 0;
    install(existing >= 0 ? existing : free_record, std::move(t));
    if (existing >= 0) {
        bind_instances();
        repaint();
    }
    return 1;
}

int chartype_register_copy(const char* package_path, const char* name) {
    const int i = chartype_find_free();
    if (i < 0 || !name_fits(name)) return -1;
    std::unique_ptr<CharType> t = read_type(package_path, name);
    if (!t) return -1;
    install(i, std::move(t));
    return i;
}

int chartype_reload(const char* saved_package_path) {
    if (!saved_package_path) return 0;
    std::array<char, kPathBufSize> relative{};
    edu_strip_start_folder(saved_package_path, relative.data());
    const char* name = relative[0] ? relative.data() : saved_package_path;
    const int i = chartype_find(name);
    if (i < 0) return 0;
    // The name key keeps its letters: the instances and field files name the type by it.
    std::unique_ptr<CharType> t = read_type(chartype_table[i].name_key.c_str(), chartype_table[i].name_key);
    if (!t) return 0;
    install(i, std::move(t));
    bind_instances();
    repaint();
    return 1;
}

int chartype_select(const char* name) {
    const int i = chartype_find(name);
    if (i >= 0) chartype_selected = i;
    return i;
}

void chartype_delete_unused(pf::Hwnd owner) {
    bool any = false;
    for (int i = 0; i < CHARTYPE_MAX; ++i) {
        if (!chartype_table[i].used) continue;
        any = true;
        if (fchar_type_in_use(i)) continue;
        const std::string question = chartype_table[i].name_key + "을(를) 사용하지 않읍니다.\n삭제할까요?";
        if (pf::message_box(owner, question, "삭제", pf::MB_YESNO) == pf::IDYES) chartype_free(i);
    }
    chartype_list_refresh();
    if (any) msg_show_owned(owner, "완료");
}

void chartype_delete(pf::Hwnd owner, const char* name) {
    const int i = chartype_find(name);
    if (i < 0) return;
    if (fchar_type_in_use(i)) {
        if (pf::message_box(owner,
                            "캐릭터를 사용중입니다.\n만약 삭제를 하면, 맵에 사용된 캐릭터도 삭제됩니다.\n삭제할까요?",
                            "삭제", pf::MB_YESNO) != pf::IDYES)
            return;
        fchar_remove_type_instances(i);
        chartype_free(i);
        chartype_list_refresh();
        repaint();
        return;
    }
    if (pf::message_box(owner, "등록된 캐릭터를 삭제할까요?", "삭제", pf::MB_YESNO) != pf::IDYES) return;
    chartype_free(i);
    chartype_list_refresh();
}

void chartype_list_refresh() {
    if (!g_hooks.chartool_list_clear || !g_hooks.chartool_list_clear()) return;
    for (const CharType& t : chartype_table)
        if (t.used && g_hooks.chartool_list_add) g_hooks.chartool_list_add(t.name_key.c_str());
}

const CharType* chartype_used(int type) {
    return in_table(type) && chartype_table[type].used ? &chartype_table[type] : nullptr;
}

const char* chartype_get_person_name(int type) {
    return in_table(type) ? chartype_table[type].person_name.c_str() : "";
}

int chartype_find_keyword_clip(int type, const char* keyword) {
    if (!in_table(type)) return -1;
    const CharKeyword* k = find_keyword(chartype_table[type], keyword);
    return k ? k->clip : -1;
}

int chartype_has_keyword(const char* keyword) {
    return in_table(chartype_selected) && find_keyword(chartype_table[chartype_selected], keyword) ? 1 : 0;
}

int chartype_check_walk_clips(int type) {
    for (const char* walk : WALK_KEYWORDS) {
        const CharKeyword* k = in_table(type) ? find_keyword(chartype_table[type], walk) : nullptr;
        if (!k) {
            msg_show("진행캐릭터는 8방향의 모션 데이타를 가지고 있어야만 합니다");
            return 0;
        }
        if (k->clip < 0 || clip_get_link(k->clip) < 0) {
            msg_show("진행캐릭터는 8방향별로 LINK된 그림테이타가 있어야만 됩니다.");
            return 0;
        }
    }
    return 1;
}

int chartype_add_script_clip(int type, const char* chr_path) {
    if (!chartype_used(type) || !chr_path) return -1;
    const int clip = clip_load(chr_path, 1, nullptr);
    chartype_table[type].keywords.push_back(CharKeyword{"SCRIP_CHAR_ANIM", 0, 0, clip});
    return clip;
}

int clip_find_in_type(int type, const char* name) {
    if (!in_table(type) || !name) return -1;
    for (const CharKeyword& k : chartype_table[type].keywords)
        if (k.clip >= 0 && clip_has_name(k.clip, name)) return k.clip;
    return -1;
}
