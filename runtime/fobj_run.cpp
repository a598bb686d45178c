#include "runtime/fobj_run.h"

#include <algorithm>
#include <cstring>

#include "runtime/depth.h"
#include "runtime/fchar.h"
#include "runtime/fmotion.h"
#include "runtime/fmove.h"
#include "runtime/game.h"
#include "runtime/inv.h"
#include "runtime/maineff.h"
#include "runtime/objpanel.h"
#include "runtime/osc.h"
#include "runtime/progress.h"
#include "runtime/script.h"
#include "shell/edu.h"

std::array<FieldObject*, kFobjCount> fobj_active_list{};
int fobj_active_count = 0;
std::uint32_t fobj_run_serial = 0;

namespace {

struct RunBackup {
    std::int32_t play_hidden = 0;
    std::uint8_t trigger_state = 0;
};
std::array<RunBackup, kFobjCount> g_backup{};

int g_hit_item = 0;

int frame_count(const FieldObject& o) { return o.def ? static_cast<int>(o.def->frames.size()) : 0; }
int last_frame(const FieldObject& o) { return std::max(0, frame_count(o) - 1); }

// The play's progress record with a current field; null outside a play.
ProgressRecord* field_record() {
    ProgressRecord* p = game_progress();
    return p && p->current() ? p : nullptr;
}

void record_hidden(int slot, int hidden) {
    if (ProgressRecord* p = field_record()) progress_set_object_hidden(*p, slot, hidden);
}

void copy_definition(FieldObject& o) {
    if (!o.def) return;
    o.def_kind = o.def->header.kind;
    o.frame_ms = o.def->header.ms_per_frame;
    o.anim_mode = o.def->header.anim_mode;
}

void set_by_name(const char* keyword, int hidden) {
    if (!keyword || !keyword[0]) return;
    bool matched = false;
    for (FieldObject& o : fobj_table) {
        if (!o.used || o.keyword != keyword) continue;
        o.play_hidden = hidden;
        record_hidden(o.slot, hidden);
        matched = true;
    }
    if (matched)
        fobj_build_active_list();
    else if (hidden)
        fobj_queue_pending_hide(keyword);
    else
        fobj_queue_pending_show(keyword);
}

// Back and forth over the frames; with fewer than two there is nowhere to turn, so the
// frame stays 0.
void step_pingpong(FieldObject& o, int n) {
    if (n < 2) {
        o.frame = 0;
        return;
    }
    if (o.pingpong_forward) {
        if (++o.frame >= n) {
            o.frame = n - 2;
            o.pingpong_forward = 0;
        }
    } else if (--o.frame < 0) {
        o.frame = 1;
        o.pingpong_forward = 1;
    }
}

void step_animation(FieldObject& o, int active) {
    const int n = frame_count(o);
    switch (o.anim_mode) {
        case kOscPingPong: step_pingpong(o, n); break;
        case kOscRepeat: o.frame = o.frame + 1 >= n ? 0 : o.frame + 1; break;
        case kOscOnce: o.frame = std::min(o.frame + 1, last_frame(o)); break;
        case kOscEventMode: fobj_run_trigger(active); break;
        default: break;
    }
}

void give_item(FieldObject& o) {
    ProgressRecord* p = field_record();
    if (!p || progress_get_object_present(*p, o.slot) <= 0) return;
    progress_set_object_present(*p, o.slot, 0);
    if (!o.item_file.empty()) inv_gain_item(o.item_file.c_str());
    if (o.vanish_after_item) {
        o.play_hidden = 1;
        // The active list is being walked by the frame's drawing: the change is applied
        // at the start of the next frame. Without room in the queue the hidden state is
        // recorded at once so that it survives leaving the field.
        if (!game_queue_object_change(0, o.slot, 0, 0, 0)) record_hidden(o.slot, 1);
    }
    if (!o.item_script.empty()) scr_start(o.item_script.c_str());
}

// The player's box in field pixels and its clip as the last move stored them; false
// without a player or clip.
bool player_touch(pf::Rect& box, std::int32_t& clip) {
    if (fchar_get_player_touch_index() < 0) return false;
    fchar_get_player_touch_rect(box);
    fchar_get_player_clip_no(clip);
    return clip >= 0;
}

// 1 when the clip is the keyword's clip in the player's type or the clip that follows it.
bool plays_action(std::int32_t clip, const std::string& keyword) {
    if (keyword.empty()) return false;
    std::int32_t own = kNoKeywordClip, link = kNoKeywordClip;
    fchar_find_player_clip(keyword.c_str(), own, link);
    if (own == kNoKeywordClip || own < 0) return false;
    return clip == own || (link >= 0 && clip == link);
}

int floor_half(int v) { return v >= 0 ? v / 2 : -((-v + 1) / 2); }

bool inside(const pf::Rect& r, pf::Point p) {
    return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

// The frame's wall cells; null for an entry without its rectangle.
const pf::Rect* block_rect(int i) { return block_list[static_cast<std::size_t>(i)].rect; }
int block_count() { return std::clamp(block_list_count, 0, kBlockListSize); }

bool point_blocked(pf::Point p) {
    for (int i = 0; i < block_count(); ++i)
        if (const pf::Rect* r = block_rect(i); r && inside(*r, p)) return true;
    return false;
}

// The movement's hook wants bit 0 for a blocked a and bit 1 for a blocked b.
int blocked_bits(pf::Point a, pf::Point b) { return 3 - fobj_blocks_points(a, b); }

}  // namespace

// ---- the active list -----------------------------------------------------------------

int fobj_build_active_list() {
    ++fobj_run_serial;
    fobj_active_count = 0;
    for (FieldObject& o : fobj_table)
        if (o.used && !o.play_hidden && o.def) fobj_active_list[fobj_active_count++] = &o;
    return fobj_active_count;
}

FieldObject* fobj_active(int index) {
    return index >= 0 && index < fobj_active_count ? fobj_active_list[index] : nullptr;
}

const OscFrame* fobj_current_frame(const FieldObject& o) {
    const int n = frame_count(o);
    if (n == 0) return nullptr;
    return &o.def->frames[static_cast<std::size_t>(std::clamp(o.frame, 0, n - 1))];
}

// ---- run state -----------------------------------------------------------------------

void fobj_backup_run_state() {
    for (int i = 0; i < kFobjCount; ++i) g_backup[i] = {fobj_table[i].play_hidden, fobj_table[i].trigger_state};
}

void fobj_restore_run_state() {
    ++fobj_run_serial;
    for (int i = 0; i < kFobjCount; ++i) {
        fobj_table[i].play_hidden = g_backup[i].play_hidden;
        fobj_table[i].trigger_state = g_backup[i].trigger_state;
    }
}

void fobj_apply_saved_presence() {
    ++fobj_run_serial;
    ProgressRecord* p = field_record();
    if (!p) return;
    for (FieldObject& o : fobj_table) {
        if (!o.used || progress_get_object_present(*p, o.slot) != 0) continue;
        o.frame = last_frame(o);
        o.trigger_state = kFobjUsedUp;
    }
}

void fobj_reset_anim(std::uint32_t now) {
    ++fobj_run_serial;
    for (FieldObject& o : fobj_table) {
        if (!o.used) continue;
        o.last_step_ms = now;
        o.frame = 0;
        o.draws_since_step = 0;
        copy_definition(o);
        o.pingpong_forward = 1;
        o.trigger_state = kFobjIdle;
    }
}

void fobj_init_runtime() {
    ++fobj_run_serial;
    for (FieldObject& o : fobj_table) {
        if (!o.used) continue;
        copy_definition(o);
        o.pingpong_forward = 1;
        if (o.trigger_state == kFobjUsedUp) {
            o.trigger_state = kFobjDone;
        } else {
            o.trigger_state = kFobjIdle;
            o.frame = 0;
        }
    }
}

void fobj_save_positions() {
    ++fobj_run_serial;
    // Hidden placements too: the restore puts every movable placement back, and one shown
    // during the play must not come back to a position kept by an earlier play.
    for (FieldObject& o : fobj_table) {
        if (!o.used || !objpanel_object_movable(o.def)) continue;
        o.saved_x = o.x;
        o.saved_y = o.y;
        o.x = o.start_x;
        o.y = o.start_y;
    }
}

void fobj_restore_positions() {
    ++fobj_run_serial;
    for (FieldObject& o : fobj_table) {
        if (!o.used || !objpanel_object_movable(o.def)) continue;
        o.x = o.saved_x;
        o.y = o.saved_y;
    }
}

// ---- show and hide -------------------------------------------------------------------

void fobj_show_by_name(const char* keyword) { set_by_name(keyword, 0); }
void fobj_hide_by_name(const char* keyword) { set_by_name(keyword, 1); }

void fobj_store_visibility() {
    if (ProgressRecord* p = field_record())
        for (const FieldObject& o : fobj_table) progress_set_object_hidden(*p, o.slot, o.play_hidden ? 1 : 0);
    fobj_build_active_list();
}

void fobj_load_visibility() {
    if (ProgressRecord* p = field_record())
        for (FieldObject& o : fobj_table)
            if (o.used) o.play_hidden = progress_is_object_hidden(*p, o.slot) ? 1 : 0;
    fobj_build_active_list();
}

void field_sync_visit_state() {
    ProgressRecord* p = field_record();
    if (!p) return;
    if (progress_map_visited(*p) == 0) {
        fobj_store_visibility();
        progress_set_map_visited(*p);
    } else {
        fobj_load_visibility();
    }
}

// ---- the frame -----------------------------------------------------------------------

void fobj_step_move(int active) {
    FieldObject* o = fobj_active(active);
    if (!o || !objpanel_object_movable(o->def)) return;
    const GameCamera& cam = game_camera();
    o->x += o->step_x;
    o->y += o->step_y;
    const auto back_to_start = [o] {
        o->x = o->start_x;
        o->y = o->start_y;
    };
    if ((o->step_x > 0 && o->x > cam.width + 100) || (o->step_x < 0 && o->x < -640)) back_to_start();
    // The vertical test goes by the placement's own step like the horizontal one: one
    // set to move against its definition's sense would otherwise never come back.
    if ((o->step_y > 0 && o->y > cam.height + 100) || (o->step_y < 0 && o->y < -480)) back_to_start();
}

void fobj_step_anim(int active, std::uint32_t now) {
    FieldObject* o = fobj_active(active);
    if (!o) return;
    ++o->draws_since_step;
    const std::int64_t passed = static_cast<std::int64_t>(now) - static_cast<std::int64_t>(o->last_step_ms);
    if (passed > o->frame_ms) {
        o->draws_since_step = 0;
        o->last_step_ms = now;
        step_animation(*o, active);
    }
    if (o->anim_mode == kOscEventMode) fobj_check_touch(active);
}

void fobj_run_trigger(int active) {
    FieldObject* o = fobj_active(active);
    if (!o) return;
    if (o->trigger_state == kFobjOpening) {
        if (++o->frame >= frame_count(*o)) {
            o->frame = last_frame(*o);
            o->trigger_state = kFobjDone;
        }
        return;
    }
    if (o->trigger_state != kFobjDone) return;
    o->frame = last_frame(*o);
    ProgressRecord* p = game_progress();
    switch (o->event_kind) {
        case kFobjEventDoor:
        case kFobjEventStat:
            if (p) progress_mark_keyword_done(*p, o->keyword.c_str());
            break;
        case kFobjEventItem:
            if (p) progress_mark_keyword_done(*p, o->keyword.c_str());
            give_item(*o);
            break;
        default: break;
    }
}

void fobj_check_touch(int active) {
    FieldObject* o = fobj_active(active);
    if (!o || o->trigger_state != kFobjIdle) return;
    pf::Rect box;
    std::int32_t clip = -1;
    if (!player_touch(box, clip)) return;
    const int foot_x = box.left + floor_half(box.right - box.left);
    const pf::Rect foot{foot_x, box.top + floor_half(box.bottom - box.top), foot_x, box.bottom};
    pf::Rect obj;
    fobj_foot_rect(active, obj);
    obj.top += floor_half(obj.bottom - obj.top);
    if (!edu_rects_overlap(&foot, &obj)) return;
    if (!plays_action(clip, o->action_keyword)) return;
    const MoveHooks& keys = move_hooks();
    const int event_key = keys.event_key ? keys.event_key() : 0;
    const int key = keys.frame_key ? keys.frame_key() : game_get_last_key();
    if (event_key == 0 || key != event_key) return;
    if (!fobj_conditions_met(active)) return;
    o->trigger_state = kFobjOpening;
    maineff_play(fobj_touch_sound(active));
}

// ---- queries -------------------------------------------------------------------------

int fobj_foot_rect(int active, pf::Rect& out) {
    const FieldObject* o = fobj_active(active);
    if (!o) return 0;
    out = {o->x, o->y, o->x + o->def->header.width, o->y + o->def->header.height};
    return 1;
}

int fobj_conditions_met(int active) {
    const FieldObject* o = fobj_active(active);
    if (!o) return 0;
    if (o->cond_keyword.empty() && o->cond_talk.empty() && o->cond_item.empty()) return 1;
    const ProgressRecord* p = game_progress();
    if (!o->cond_keyword.empty() && !(p && progress_is_keyword_done(*p, o->cond_keyword.c_str()))) return 0;
    if (!o->cond_talk.empty() && !(p && progress_is_talk_done(*p, o->cond_talk.c_str()))) return 0;
    if (!o->cond_item.empty() && !inv_has_item(o->cond_item.c_str())) return 0;
    return 1;
}

int fobj_touch_sound(int active) {
    const FieldObject* o = fobj_active(active);
    if (!o || o->def->frames.empty()) return -1;
    for (const OscCell& cell : o->def->frames.front().cells) {
        if (cell.wav.empty()) continue;
        const char* s = cell.wav.c_str();
        if (*s < '0' || *s > '9') return -1;
        long n = 0;
        for (; *s >= '0' && *s <= '9' && n < 100000; ++s) n = n * 10 + (*s - '0');
        return static_cast<int>(n) - 1;
    }
    return -1;
}

// ---- blocking --------------------------------------------------------------------------

int fobj_blocks_move(int instance, const pf::Rect& r, int dx, int dy) {
    g_hit_item = 0;
    const int hw = (r.right - r.left) / 2;
    pf::Rect probe = r;
    if (dx < 0) probe = {r.left, r.top - 16, r.left + hw, r.bottom};
    if (dx > 0) probe = {r.left + hw, r.top - 16, r.right, r.bottom};
    for (int i = 0; i < block_count(); ++i) {
        const pf::Rect* e = block_rect(i);
        if (!e || !edu_rects_overlap(e, &probe)) continue;
        const bool blocked = dy > 0 ? r.bottom <= e->bottom : r.bottom - 16 <= e->bottom;
        if (!blocked) continue;
        const int slot = block_list[static_cast<std::size_t>(i)].placement;
        if (slot >= 0 && slot < kFobjCount) {
            const FieldObject& o = fobj_table[slot];
            if (o.event_kind == kFobjEventItem && o.trigger_state == kFobjIdle) g_hit_item = 1;
        }
        return 1;
    }
    return fmove_blocks_npcs(instance, r, dx, dy);
}

int fobj_hit_item_object() { return g_hit_item; }

int fobj_blocks_points(pf::Point a, pf::Point b) {
    return (point_blocked(a) ? 0 : 1) | (point_blocked(b) ? 0 : 2);
}

int fobj_blocks_points2(pf::Point a, pf::Point b) {
    return (point_blocked(a) ? 0 : 3) + (point_blocked(b) ? 0 : 4);
}

void fobj_install_move_hooks() {
    MoveHooks& h = move_hooks();
    h.blocks_move = fobj_blocks_move;
    h.hit_item_object = fobj_hit_item_object;
    h.blocks_points = blocked_bits;
    h.blocks_points2 = fobj_blocks_points2;
}
