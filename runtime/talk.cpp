#include "runtime/talk.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "media/dd.h"
#include "media/kbd.h"
#include "media/mouse.h"
#include "media/msg.h"
#include "media/spr.h"
#include "media/sprite.h"
#include "media/surf.h"
#include "media/text.h"
#include "platform/clock.h"
#include "platform/cp949.h"
#include "platform/rand.h"
#include "runtime/fchar.h"
#include "runtime/fobj_run.h"
#include "runtime/gameenv.h"
#include "runtime/inv.h"
#include "runtime/talk_wait.h"
#include "runtime/party_gold.h"
#include "runtime/present.h"
#include "runtime/progress.h"
#include "runtime/script.h"
#include "runtime/store.h"
#include "runtime/talk_links.h"

const std::array<const char*, kTalkKeywordCount> talk_keyword_table = {
    "ITEM_JUDA", "JEJU_PULDA", "CALL_VTK",    "@ME_NAME",    "@OPPONENT_NAME", "HOSPITAL",
    "HOTEL",     "@주점",      "@상점",       "@SHOWOBJECT", "@HIDEOBJECT",
};

namespace {

constexpr int kScreenW = 640, kScreenH = 480;
constexpr int kKeyEsc = 1, kKeyEnter = 28;
constexpr const char* kDefaultFace = "기본";

TalkHooks hooks;
std::array<std::string, kTalkWords> words;
int has_opponent = 1;
int nesting = 0;

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// The first blank-separated word of a text.
std::string first_word(const char* text) {
    const char* p = text;
    while (*p && is_space(*p)) ++p;
    const char* e = p;
    while (*e && !is_space(*e)) ++e;
    return std::string(p, e);
}

int keyword_of(const std::string& word) {
    for (int i = 0; i < kTalkKeywordCount; ++i)
        if (word == talk_keyword_table[i]) return i;
    return -1;
}

bool set(const std::string& s) { return !s.empty(); }

ProgressRecord* progress() { return game_progress(); }

void pump() {
    if (mouse_hooks.app_pump_messages)
        mouse_hooks.app_pump_messages();
    else
        kbd_pump_default();
}

std::int32_t decimal(const char* text) { return static_cast<std::int32_t>(std::strtol(text, nullptr, 10)); }

// ---- the three conditional talks ----

bool item_talk_holds(ProgressRecord& p, int npc) {
    const TalkTable& t = talk_table;
    return set(t.item_cond_item) && set(t.item_cond_talk) && progress_get_npc_item_talk(p, npc) == 0 &&
           inv_has_item(t.item_cond_item.c_str());
}

bool done_talk_holds(ProgressRecord& p) {
    const TalkTable& t = talk_table;
    if (!set(t.done_cond_talk) || !set(t.done_cond_reply)) return false;
    if (!progress_is_talk_done(p, t.done_cond_talk.c_str())) return false;
    return !(t.done_once == 1 && progress_is_talk_done(p, t.done_cond_reply.c_str()));
}

bool script_talk_holds(ProgressRecord& p) {
    const TalkTable& t = talk_table;
    if (!set(t.script_cond_script) || !set(t.script_cond_talk)) return false;
    if (!progress_is_script_run(p, t.script_cond_script.c_str())) return false;
    return !(t.script_once == 1 && progress_is_cond_talk_done(p, t.script_cond_talk.c_str()));
}

std::string random_talk() {
    const int n = std::clamp(talk_table.random_count, 0, kTalkRandomMax);
    return n > 0 ? talk_table.random_talks[pf::rand_next() % n] : std::string();
}

// ---- drawing ----

struct PageView {
    int side = kTboxMe;
    pf::Rect box;   // the box the page is drawn in
    pf::Rect text;  // text rectangle relative to the box
    int speaking = -1, listening = -1;
};

void draw_speaker_name(pf::DdSurface* back, const PageView& v, const TboxGeometry& g, const std::string& me_name,
                       const std::string& opponent_name, int me, int opponent) {
    if (v.side == kTboxMe) {
        text_out_shadow(back, g.bottom_box.left + 4, g.bottom_box.top - 16, me_name.c_str(), kTalkNameColour);
    } else if (opponent != me) {
        const auto len = static_cast<std::int32_t>(opponent_name.size());
        text_out_shadow(back, g.top_box.right - 8 * len - 4, g.top_box.top - 16, opponent_name.c_str(),
                        kTalkNameColour);
    }
}

void draw_line(pf::DdSurface* back, const PageView& v, const TboxGeometry& g, const std::string& shown, int top) {
    std::int32_t x = v.box.left + v.text.left;
    const std::int32_t face_right = v.box.left + g.opponent_face.x + kTalkFaceW;
    if (v.side == kTboxOpponent && has_opponent && x < face_right) x = face_right;
    text_out_shadow(back, x, v.box.top + top, shown.c_str(), kTalkTextColour);
}

void draw_face(pf::DdSurface* back, const PageView& v, const TboxGeometry& g, pf::DdSurface* me_face,
               pf::DdSurface* opponent_face) {
    if (v.side == kTboxOpponent) {
        if (has_opponent)
            spr_blit_clipped(back, g.top_box.left + g.opponent_face.x, g.top_box.top + g.opponent_face.y - kTalkFaceH,
                             opponent_face, nullptr, 0);
    } else {
        spr_blit_clipped(back, g.bottom_box.left + g.me_face.x - kTalkFaceW,
                         g.bottom_box.top + g.me_face.y - kTalkFaceH, me_face, nullptr, 0);
    }
}

void present_page() { present_frame(pf::tick_count()); }

// Copies the whole of src onto dst (both 640 x 480).
void copy_surface(pf::DdSurface* dst, pf::DdSurface* src) {
    if (dst && src) surf_bltfast(dst, 0, 0, src, nullptr, pf::DDBLTFAST_NOCOLORKEY);
}

// ---- the hospital and the inn ----

struct ServiceWords {
    std::string sprite, dialogue;
    std::int32_t amount = 0, price = 0;
};

ServiceWords service_words() {
    ServiceWords w;
    w.sprite = talk_keyword_word(1);
    w.amount = decimal(talk_keyword_word(2));
    // A negative price would pay the party for being healed.
    w.price = std::max(0, decimal(talk_keyword_word(3)));
    w.dialogue = talk_keyword_word(4);
    return w;
}

// The service's animation, or the message screen without its sprite, until it ends or Esc.
void run_service_screen(pf::DdDisplay* dd, const ServiceWords& w) {
    dd_clear(present_get_back());
    dd_clear(present_get_shown());
    dd_clear(present_get_primary());
    const std::int32_t row = w.sprite.empty() ? -1 : spr_load(dd, w.sprite.c_str(), surf_create_sysmem);
    std::int32_t inst = -1, frames = 0;
    if (row >= 0) {
        frames = std::max(0, spr_obj_frame_count(row));
        std::int32_t wide = 0, tall = 0;
        for (std::int32_t f = 0; f < frames; ++f) {
            std::int32_t fw = 0, fh = 0;
            if (!spr_obj_frame_size(row, f, &fw, &fh)) continue;
            wide = std::max(wide, fw);
            tall = std::max(tall, fh);
        }
        inst = spr_start(row, (kScreenW - wide) / 2, (kScreenH - tall) / 2, pf::tick_count(), 2);
    }
    mouse_cursor_off();
    for (;;) {
        pump();
        kbd_poll();
        if (kbd_pop() == kKeyEsc) break;
        pf::DdSurface* back = present_get_back();
        dd_clear(back);
        if (row >= 0)
            spr_animate(back, pf::tick_count());
        else
            text_out_trans(back, 0, 0, "등록된 스프라이트가 없읍니다.(ESC)", kTalkTextColour);
        present_frame(pf::tick_count());
        if (row >= 0) {
            const std::int32_t f = inst >= 0 ? spr_inst_frame(row, inst) : -1;
            if (f < 0 || f >= frames) break;
        }
        pf::sleep_ms(1);
    }
    if (row >= 0) {
        if (inst >= 0) spr_stop(row, inst);
        spr_release(row);
    }
    mouse_cursor_on();
}

int run_service(pf::DdDisplay* dd, pf::DdSurface* background, int npc, int player, bool inn) {
    const ServiceWords w = service_words();
    if (party_gold_get() < w.price) {
        talk_play(dd, present_get_primary(), background, w.dialogue.c_str(), npc, player);
        return 0;
    }
    if (inn) mouse_reset();
    run_service_screen(dd, w);
    if (inn) {
        talk_link_heal_all(w.amount);
        talk_link_restore_party();
    } else {
        talk_link_heal_hp(w.amount);
    }
    party_gold_add(-w.price);
    if (inn) mouse_reset();
    return 1;
}

// ---- one page on the screen ----

struct Talk {
    pf::DdDisplay* dd = nullptr;
    pf::DdSurface* primary = nullptr;
    TalkFile file;
    int npc = -1, player = -1;
    int me = -1, opponent = -1;
    std::string me_name, opponent_name;
    pf::SurfaceRef page_bg, clean_bg, me_face, opponent_face;
};

// Acts on a keyword line that acts where it stands.
void act_on_line(const Talk& t, int side) {
    const int listening = side == kTboxOpponent ? t.me : t.opponent;
    switch (talk_keyword_index()) {
        case kKwGiveItem:
            if (*talk_keyword_word(1)) talk_link_give_item(listening, talk_keyword_word(1));
            break;
        case kKwShowObject:
            if (*talk_keyword_word(1)) fobj_show_by_name(talk_keyword_word(1));
            break;
        case kKwHideObject:
            if (*talk_keyword_word(1)) fobj_hide_by_name(talk_keyword_word(1));
            break;
        default: break;
    }
}

bool acts_after_page(int keyword) {
    return keyword == kKwLiftCurse || keyword == kKwCallTalk || keyword == kKwHospital || keyword == kKwInn ||
           keyword == kKwTavern || keyword == kKwStore;
}

// Carries out the keyword of an after-page line; 0 when the talk ends there.
int act_after_page(Talk& t, const TalkLine& line) {
    talk_split_keyword_line(line.text.c_str());
    pf::DdSurface* bg = t.clean_bg.get();
    switch (talk_keyword_index()) {
        case kKwLiftCurse: {
            if (hooks.jselect_arm) hooks.jselect_arm();
            const char* chosen = present_hooks().jselect_run ? present_hooks().jselect_run() : nullptr;
            if (chosen && *chosen) inv_lift_curse_by_name(chosen);
            return 1;
        }
        case kKwCallTalk: {
            const std::string file = talk_keyword_word(1);
            if (!file.empty()) talk_play(t.dd, t.primary, bg, file.c_str(), t.npc, t.player);
            return 1;
        }
        case kKwHospital: {
            const int yes = hooks.mbox_hospital ? hooks.mbox_hospital(t.dd, t.primary) : 1;
            return yes && talk_hospital(t.dd, t.primary, bg, t.npc, t.player);
        }
        case kKwInn: {
            const int yes = hooks.mbox_inn ? hooks.mbox_inn(t.dd, t.primary) : 1;
            return yes && talk_inn(t.dd, t.primary, bg, t.npc, t.player);
        }
        case kKwTavern: return store_run_tavern(t.dd, t.primary, bg, t.npc, t.player);
        case kKwStore: return store_run(t.dd, t.primary, bg, t.npc, t.player);
        default: return 1;
    }
}

// Shows the page; 0 when a keyword's service ended the talk, else 1 (the page says
// whether more follow).
int show_page(Talk& t, const TalkPage& page) {
    const TboxGeometry g = tbox_get_geometry();
    PageView v;
    v.side = page.side;
    v.box = page.side == kTboxOpponent ? g.top_box : g.bottom_box;
    v.text = page.side == kTboxOpponent ? g.opponent_text : g.me_text;
    v.speaking = page.side == kTboxOpponent ? t.opponent : t.me;
    v.listening = page.side == kTboxOpponent ? t.me : t.opponent;

    pf::DdSurface* back = present_get_back();
    copy_surface(back, t.page_bg.get());
    tbox_draw(back, page.side);
    draw_speaker_name(back, v, g, t.me_name, t.opponent_name, t.me, t.opponent);
    std::vector<std::string> shown;
    std::size_t drawn = 0;
    for (int index : page.taken) {
        const TalkLine& line = t.file.lines[static_cast<std::size_t>(index)];
        if (page.side == kTboxOpponent && has_opponent && !line.face.empty())
            fchar_load_talk_face(t.opponent_face.get(), t.opponent, line.face.c_str());
        if (drawn < page.drawn.size() && page.drawn[drawn] == index) {
            shown.push_back(talk_substitute_names(line.text.c_str(), v.speaking, v.listening));
            draw_line(back, v, g, shown.back(), v.text.top + page.tops[drawn]);
            ++drawn;
        } else if (talk_is_keyword_line(line.text.c_str())) {
            act_on_line(t, page.side);
        }
    }
    draw_face(back, v, g, t.me_face.get(), t.opponent_face.get());
    if (page.more) {
        const pf::Point at = talk_more_mark_pos(page.side, g);
        text_out_shadow(back, at.x, at.y, "계속", kTalkNameColour);
    }
    if (!page.taken.empty()) {
        present_page();
        if (hooks.page_presented) hooks.page_presented(shown, page.side, page.more);
        int key = 0;
        GameMouseRecord mouse{};
        talk_page_wait(&key, &mouse);
    }
    if (page.after_keyword >= 0)
        return act_after_page(t, t.file.lines[static_cast<std::size_t>(page.after_keyword)]);
    return 1;
}

pf::SurfaceRef copy_of(pf::DdDisplay* dd, pf::DdSurface* src, int w, int h) {
    pf::SurfaceRef s = surf_create_cleared(dd, w, h);
    if (s && src) surf_bltfast(s.get(), 0, 0, src, nullptr, pf::DDBLTFAST_NOCOLORKEY);
    return s;
}

// The pages of the talk, over background; 2, or 0 when a service ended the talk.
int play_file(Talk& t, pf::DdSurface* background) {
    // Two copies: one behind every page, one kept clean for nested talks and services.
    t.page_bg = copy_of(t.dd, background, kScreenW, kScreenH);
    t.clean_bg = copy_of(t.dd, background, kScreenW, kScreenH);
    t.me_face = surf_create_cleared(t.dd, kTalkFaceW, kTalkFaceH);
    t.opponent_face = surf_create_cleared(t.dd, kTalkFaceW, kTalkFaceH);
    fchar_load_talk_face(t.me_face.get(), t.me, kDefaultFace);
    if (has_opponent) fchar_load_talk_face(t.opponent_face.get(), t.opponent, kDefaultFace);
    mouse_reset();
    const TboxGeometry g = tbox_get_geometry();
    int first = 0, result = 2;
    for (;;) {
        const int side = first < static_cast<int>(t.file.lines.size()) && t.file.lines[first].speaker == 1
                             ? kTboxOpponent
                             : kTboxMe;
        const pf::Rect& text = side == kTboxOpponent ? g.opponent_text : g.me_text;
        const TalkPage page = talk_layout_page(t.file, first, text.height());
        if (page.taken.empty() && page.after_keyword < 0) break;  // no line left
        if (!show_page(t, page)) {
            result = 0;
            break;
        }
        if (page.last) break;
        first = page.next;
    }
    mouse_reset();
    return result;
}

}  // namespace

TalkHooks& talk_hooks() { return hooks; }
void talk_hooks_reset() { hooks = TalkHooks{}; }

// ---- keyword lines -------------------------------------------------------------------

void talk_split_keyword_line(const char* text) {
    for (std::string& w : words) w.clear();
    if (!text) return;
    const char* p = text;
    for (int n = 0; n < kTalkWords; ++n) {
        while (*p && is_space(*p)) ++p;
        if (!*p) break;
        const char* e = p;
        while (*e && !is_space(*e)) ++e;
        words[n] = pf::cp949_cut(std::string_view(p, static_cast<std::size_t>(e - p)), kTalkWordMax);
        p = e;
    }
}

int talk_is_keyword_line(const char* text) {
    if (!text) return 0;
    const int k = keyword_of(first_word(text));
    if (k < 0 || k == kKwMeName || k == kKwOpponentName) return 0;
    talk_split_keyword_line(text);
    return 1;
}

const char* talk_keyword_word(int n) { return n >= 0 && n < kTalkWords ? words[n].c_str() : ""; }

int talk_keyword_index() { return keyword_of(words[0]); }

// ---- texts ---------------------------------------------------------------------------

int talk_find_text(const char* text, const char* pattern) {
    if (!text || !pattern) return -1;
    const std::string_view t(text), p(pattern);
    if (p.size() > t.size()) return -1;
    const std::size_t at = t.find(p);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

std::string talk_substitute_names(const char* text, int speaking, int listening) {
    if (!text) return {};
    std::string s(text);
    const char* holder = talk_keyword_table[kKwMeName];
    int who = speaking;
    int at = talk_find_text(text, holder);
    if (at < 0) {
        holder = talk_keyword_table[kKwOpponentName];
        who = listening;
        at = talk_find_text(text, holder);
    }
    if (at >= 0) {
        const char* name = fchar_get_person_name(who);
        s.replace(static_cast<std::size_t>(at), std::strlen(holder), name ? name : "");
    }
    return pf::cp949_cut(s, kTalkWordMax);
}

// ---- choosing ------------------------------------------------------------------------

TalkPick talk_choose_for_npc(ProgressRecord& p, int npc) {
    const TalkTable& t = talk_table;
    if (item_talk_holds(p, npc)) {
        progress_count_npc_item_talk(p, npc);
        return {TalkWhy::item, t.item_cond_talk};
    }
    if (done_talk_holds(p)) return {TalkWhy::done, t.done_cond_reply};
    if (script_talk_holds(p)) {
        if (t.script_once == 1) progress_count_cond_talk(p, t.script_cond_talk.c_str());
        return {TalkWhy::script, t.script_cond_talk};
    }
    if (set(t.curse_talk) && inv_has_cursed_item() &&
        (progress_get_npc_curse_talk(p, npc) == 0 || t.curse_once == 0)) {
        progress_count_npc_curse_talk(p, npc);
        return {TalkWhy::curse, t.curse_talk};
    }
    if (progress_get_npc_talk(p, npc) == 0 && set(t.first_talk)) {
        progress_count_npc_talk(p, npc);
        return {TalkWhy::first, t.first_talk};
    }
    if (t.random_count > 0) {
        progress_count_npc_talk(p, npc);
        return {TalkWhy::random, random_talk()};
    }
    return {};
}

TalkPick talk_choose_without_npc() {
    if (set(talk_table.first_talk)) return {TalkWhy::first, talk_table.first_talk};
    if (talk_table.random_count > 0) return {TalkWhy::random, random_talk()};
    return {};
}

// ---- playing ---------------------------------------------------------------------------

int talk_run_npc(pf::DdDisplay* dd, pf::DdSurface* primary, pf::DdSurface* back, const char* table_path,
                 const char*, int npc, int player) {
    has_opponent = 1;
    if (!talk_read_vtt(table_path)) return 0;
    if (npc < 0) {
        const TalkPick pick = talk_choose_without_npc();
        if (pick.file.empty()) return 0;
        has_opponent = 0;
        const int r = talk_play(dd, primary, back, pick.file.c_str(), player, player);
        has_opponent = 1;
        return r;
    }
    ProgressRecord* p = progress();
    if (!p) return 0;
    progress_count_talk(*p, table_path);
    const TalkPick pick = talk_choose_for_npc(*p, npc);
    if (pick.file.empty()) return 0;
    return talk_play(dd, primary, back, pick.file.c_str(), npc, player);
}

int talk_apply_results() {
    ProgressRecord* p = progress();
    if (!p) return 0;
    const TalkTable& t = talk_table;
    const std::string* script = nullptr;
    if (set(t.start_item) && set(t.start_item_script) && inv_has_item(t.start_item.c_str()) &&
        !progress_is_script_run(*p, t.start_item_script.c_str()))
        script = &t.start_item_script;
    else if (set(t.start_talk) && set(t.start_talk_script) && progress_is_talk_done(*p, t.start_talk.c_str()) &&
             !progress_is_script_run(*p, t.start_talk_script.c_str()))
        script = &t.start_talk_script;
    else if (set(t.start_script) && set(t.start_script_next) && progress_is_script_run(*p, t.start_script.c_str()) &&
             !progress_is_script_run(*p, t.start_script_next.c_str()))
        script = &t.start_script_next;
    if (!script) return 0;
    progress_mark_script_run(*p, script->c_str());
    scr_start(script->c_str());
    return 1;
}

int talk_load_speakers(int npc, int player, const TalkFile& file, std::string* me_name, int* me,
                       std::string* opponent_name, int* opponent) {
    *me = player;
    *opponent = npc;
    if (!file.me_speaker.empty()) {
        std::string name = file.me_speaker;
        *me = fchar_find_by_name(name.data());
        if (*me < 0) {
            msg_show("대화화일의 나대화자 캐릭터화일이 없읍니다.");
            return 0;
        }
    }
    if (!file.opponent_speaker.empty()) {
        std::string name = file.opponent_speaker;
        *opponent = fchar_find_by_name(name.data());
        if (*opponent < 0) {
            msg_show("대화화일의 상대방대화자 캐릭터화일이 없읍니다.");
            return 0;
        }
    }
    const char* a = fchar_get_person_name(*me);
    const char* b = fchar_get_person_name(*opponent);
    if (!a || !*a || !b || !*b) {
        msg_show("캐릭터이름이 없읍니다.");
        return 0;
    }
    *me_name = a;
    *opponent_name = b;
    return 1;
}

int talk_play(pf::DdDisplay* dd, pf::DdSurface* primary, pf::DdSurface* background, const char* path, int npc,
              int player) {
    if (!path || !*path) return 0;
    // A dialogue that calls itself, directly or round a ring, must not nest without end.
    if (nesting >= kTalkNestMax) return 0;
    Talk t;
    t.dd = dd;
    t.primary = primary;
    t.npc = npc;
    t.player = player;
    const TalkRead got = talk_load_vtk(path, t.file);
    if (got == TalkRead::missing) {
        msg_show((std::string(path) + "화일을 열수 없읍니다.").c_str());
        return 0;
    }
    if (got != TalkRead::ok) return 0;
    if (talk_apply_results()) return 1;
    if (ProgressRecord* p = progress()) progress_count_talk(*p, path);
    if (!talk_load_speakers(npc, player, t.file, &t.me_name, &t.me, &t.opponent_name, &t.opponent)) return 0;
    ++nesting;
    const int result = play_file(t, background);
    --nesting;
    talk_file_free(t.file);
    return result;
}

// ---- pages ---------------------------------------------------------------------------

TalkPage talk_layout_page(const TalkFile& file, int first, int height_px) {
    TalkPage page;
    const int count = static_cast<int>(file.lines.size());
    const auto side_of = [&](int i) { return file.lines[static_cast<std::size_t>(i)].speaker == 1 ? kTboxOpponent : kTboxMe; };
    page.next = first;
    if (first < 0 || first >= count) {
        page.last = 1;
        return page;
    }
    page.side = side_of(first);
    int top = 0;
    for (int i = first; i < count; ++i) {
        const char* text = file.lines[static_cast<std::size_t>(i)].text.c_str();
        if (talk_is_keyword_line(text)) {
            if (acts_after_page(talk_keyword_index())) {
                page.after_keyword = i;
                page.next = i + 1;
                page.last = i + 1 >= count ? 1 : 0;
                return page;
            }
            page.taken.push_back(i);
        } else {
            page.taken.push_back(i);
            page.drawn.push_back(i);
            page.tops.push_back(top);
            top += kTalkLineHeight;
        }
        page.next = i + 1;
        if (i + 1 >= count) {
            page.last = 1;
            return page;
        }
        if (side_of(i + 1) != page.side) return page;
        if (top >= height_px) {
            page.more = 1;
            return page;
        }
    }
    return page;
}

pf::Point talk_more_mark_pos(int side, const TboxGeometry& g) {
    if (side == kTboxOpponent) return {g.top_box.right - 45, g.top_box.top + g.opponent_text.bottom - 16};
    return {g.bottom_box.right - 45 - kTalkFaceW, g.bottom_box.top + g.me_text.bottom - 16};
}

void talk_page_wait(int* key, GameMouseRecord* mouse) {
    const std::uint32_t start = pf::tick_count();
    const auto timeout = static_cast<std::uint32_t>(std::max(1, talk_wait_ms()));
    const int cancel = gameenv().cancel_key;
    int k = 0;
    GameMouseRecord m{};
    for (;;) {
        if ((cancel != 0 && k == cancel) || k == kKeyEnter || k == kKeyEsc || m[2] == MOUSE_LEFT_UP) break;
        if (pf::tick_count() - start > timeout) break;
        pump();
        pf::Point p;
        std::int32_t code = 0, left = 0, right = 0;
        mouse_get_event(&p, &code, &left, &right);
        m = {p.x, p.y, code, left, right};
        kbd_poll();
        k = kbd_pop();
        if (k == 0 && code == 0) pf::sleep_ms(1);
    }
    if (key) *key = 0;
    if (mouse) *mouse = {};
}

// ---- services ------------------------------------------------------------------------

int talk_hospital(pf::DdDisplay* dd, pf::DdSurface*, pf::DdSurface* background, int npc, int player) {
    return run_service(dd, background, npc, player, false);
}

int talk_inn(pf::DdDisplay* dd, pf::DdSurface*, pf::DdSurface* background, int npc, int player) {
    return run_service(dd, background, npc, player, true);
}
