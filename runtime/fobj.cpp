#include "runtime/fobj.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "runtime/fobj_run.h"
#include "runtime/game.h"
#include "runtime/progress.h"

std::array<FieldObject, kFobjCount> fobj_table;

void fobj_reset_one(int index) {
    if (index < 0 || index >= kFobjCount) return;
    ++fobj_run_serial;
    // Field by field, the texts emptied in place (they keep their storage): a field load
    // resets all 2000 records, and this is twice as quick as assigning a blank record.
    // A new field of FieldObject needs its line here.
    FieldObject& o = fobj_table[index];
    o.slot = index;
    o.used = 0;
    o.editor_hidden = 0;
    o.x = o.y = 0;
    o.panel_page = o.panel_slot = 0;
    o.def = nullptr;
    o.frame = 0;
    o.last_step_ms = 0;
    o.def_kind = 0;
    o.frame_ms = 0;
    o.slot_again = index;
    o.anim_mode = 0;
    o.event_kind = kFobjEventNone;
    o.trigger_state = 0;
    o.action_keyword.clear();
    o.item_file.clear();
    o.pingpong_forward = 1;
    o.saved_x = o.saved_y = 0;
    o.start_x = o.start_y = 0;
    o.step_x = o.step_y = 0;
    o.draws_since_step = 0;
    o.vanish_after_item = 0;
    o.keyword.clear();
    o.play_hidden = 0;
    o.cond_keyword.clear();
    o.cond_talk.clear();
    o.cond_item.clear();
    o.item_script.clear();
}

void fobj_reset_all() {
    for (int i = 0; i < kFobjCount; ++i) fobj_reset_one(i);
}

int fobj_count() {
    int n = 0;
    for (const FieldObject& o : fobj_table) n += o.used ? 1 : 0;
    return n;
}

namespace {

using PendingList = std::array<std::array<char, kFobjPendingNameSize>, kFobjPendingNames>;
PendingList g_hide{};
PendingList g_show{};
FobjHooks g_hooks;

int queue(PendingList& list, const char* name) {
    if (!name || !name[0]) return 0;
    for (auto& entry : list) {
        if (entry[0]) continue;
        const std::size_t n = std::min<std::size_t>(std::strlen(name), kFobjPendingNameSize - 1);
        entry.fill(0);
        std::memcpy(entry.data(), name, n);
        return 1;
    }
    return 0;
}

const char* entry_of(const PendingList& list, int entry) {
    return entry >= 0 && entry < kFobjPendingNames ? list[entry].data() : "";
}

// Empties the first entry naming the keyword; true when there was one.
bool take(PendingList& list, const std::string& keyword) {
    for (auto& entry : list)
        if (entry[0] && keyword == entry.data()) {
            entry.fill(0);
            return true;
        }
    return false;
}

void save(const PendingList& list, media::ByteWriter& out) {
    for (const auto& entry : list) out.bytes(entry.data(), entry.size());
}

void load(PendingList& list, media::ByteReader& in) {
    for (auto& entry : list) {
        std::memcpy(entry.data(), in.take(entry.size()), entry.size());
        entry.back() = 0;
    }
}

}  // namespace

FobjHooks& fobj_hooks() { return g_hooks; }

void fobj_clear_pending() {
    g_hide = PendingList{};
    g_show = PendingList{};
}

int fobj_queue_pending_hide(const char* name) { return queue(g_hide, name); }
int fobj_queue_pending_show(const char* name) { return queue(g_show, name); }
const char* fobj_pending_hide_name(int entry) { return entry_of(g_hide, entry); }
const char* fobj_pending_show_name(int entry) { return entry_of(g_show, entry); }

namespace {

bool has_names(const PendingList& list) {
    return std::any_of(list.begin(), list.end(), [](const auto& entry) { return entry[0] != 0; });
}

}  // namespace

void fobj_apply_pending_all() {
    // Mostly both lists are empty: then no placement's keyword is looked for.
    const bool pending = has_names(g_hide) || has_names(g_show);
    for (FieldObject& o : fobj_table) {
        if (!pending) break;  // the list is still rebuilt below
        if (!o.used || o.keyword.empty()) continue;
        for (auto [list, hidden] : {std::pair{&g_hide, 1}, std::pair{&g_show, 0}}) {
            if (!take(*list, o.keyword)) continue;
            o.play_hidden = hidden;
            if (g_hooks.store_hidden)
                g_hooks.store_hidden(o.slot, hidden);
            else if (ProgressRecord* p = game_progress())
                progress_set_object_hidden(*p, o.slot, hidden);
        }
    }
    if (g_hooks.active_list_changed)
        g_hooks.active_list_changed();
    else
        fobj_build_active_list();
}

void fobj_save_pending_lists(media::ByteWriter& out) {
    save(g_hide, out);
    save(g_show, out);
}

int fobj_load_pending_lists(media::ByteReader& in) {
    if (!in.has(kFobjPendingBlockBytes)) return 0;
    load(g_hide, in);
    load(g_show, in);
    return 1;
}
