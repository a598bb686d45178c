#include "media/spr.h"

#include <algorithm>
#include <memory>

#include "media/surf.h"

namespace {

// 1000 objects of 200 instances are too large for static storage ordering games; one
// allocation that lives as long as the program.
std::array<SpriteObject, SPRITE_OBJECT_ROWS>& objects() {
    static auto table = std::make_unique<std::array<SpriteObject, SPRITE_OBJECT_ROWS>>();
    return *table;
}

SpriteObject* used_object(std::int32_t row) {
    if (row < 0 || row >= SPRITE_OBJECT_ROWS || !objects()[row].used) return nullptr;
    return &objects()[row];
}

SpriteInstance* used_instance(std::int32_t row, std::int32_t inst) {
    SpriteObject* o = used_object(row);
    if (!o || inst < 0 || inst >= SPRITE_INSTANCES) return nullptr;
    return &o->instances[static_cast<std::size_t>(inst)];
}

void reset_instances(SpriteObject& o) {
    for (SpriteInstance& i : o.instances) i = SpriteInstance{};
    o.active_count = 0;
}

// Ends a playing instance, keeping its object's count of active ones.
void deactivate(SpriteObject& o, SpriteInstance& in) {
    if (!in.active) return;
    in.active = 0;
    --o.active_count;
}

// Empties an object row and frees its file row.
void empty_object(std::int32_t row) {
    SpriteObject& o = objects()[static_cast<std::size_t>(row)];
    spr_file_free(row);
    reset_instances(o);
    o.name.clear();
    o.name.shrink_to_fit();
    o.ref_count = 0;
    o.file_row = -1;
    o.used = 0;
    o.frame_count = 0;
    o.event_frame = -1;
}

bool is_known_mode(std::int32_t mode) {
    return mode == SPRITE_MODE_STORED || mode == SPRITE_MODE_ONCE || mode == SPRITE_MODE_LOOP ||
           mode == SPRITE_MODE_HOLD;
}

void draw_current(pf::DdSurface* target, const SpriteObject& o, SpriteInstance& in) {
    const bool fresh = in.frame != in.shown_frame;
    if (in.mode == SPRITE_MODE_STORED) {
        if (fresh)
            spr_draw_frame_abs_snd(target, o.file_row, in.frame, in.hold);
        else
            spr_draw_frame_abs(target, o.file_row, in.frame);
    } else {
        if (fresh)
            spr_draw_frame_snd(target, o.file_row, in.frame, in.x, in.y, in.hold);
        else
            spr_draw_frame(target, o.file_row, in.frame, in.x, in.y);
    }
    in.shown_frame = in.frame;
}

// The next four frames behind the current one, at the same anchor, without sounds.
void draw_trail(pf::DdSurface* target, const SpriteObject& o, const SpriteInstance& in) {
    if (in.mode == SPRITE_MODE_STORED || in.flags != SPRITE_FLAG_TRAIL || o.frame_count <= 0) return;
    for (std::int32_t k = 1; k <= 4; ++k) {
        std::int32_t f = in.frame + k;
        if (f >= o.frame_count) {
            if (in.mode != SPRITE_MODE_LOOP) continue;
            f %= o.frame_count;
        }
        spr_draw_frame(target, o.file_row, f, in.x, in.y);
    }
}

// The ping-pong turn at either end. A sprite of fewer than two frames has nowhere to turn
// to and stays on frame 0.
void ping_pong_turn(const SpriteObject& o, SpriteInstance& in) {
    if (in.direction == 1 && in.frame >= o.frame_count) {
        in.frame = o.frame_count - 2;
        in.direction = 0;
    } else if (in.direction == 0 && in.frame < 0) {
        in.frame = 1;
        in.direction = 1;
    } else {
        return;
    }
    if (o.frame_count < 2) in.frame = 0;
    in.hold = spr_frame_repeat(o.file_row, in.frame);
}

// One step when more than the object's frame time has passed since the last one.
void advance(SpriteObject& o, SpriteInstance& in, std::uint32_t now) {
    if (now - in.last_tick <= static_cast<std::uint32_t>(o.ms_per_frame)) return;
    in.last_tick = now;
    if (--in.hold >= 1) return;
    const bool backward = in.mode == SPRITE_MODE_STORED && o.anim_type == 1 && in.direction == 0;
    in.frame += backward ? -1 : 1;
    in.hold = spr_frame_repeat(o.file_row, in.frame);
    switch (in.mode) {
        case SPRITE_MODE_STORED:
            if (o.anim_type == 1)
                ping_pong_turn(o, in);
            else if (in.frame >= o.frame_count)
                deactivate(o, in);
            break;
        case SPRITE_MODE_ONCE:
            if (in.frame >= o.frame_count) deactivate(o, in);
            break;
        case SPRITE_MODE_LOOP:
            if (in.frame >= o.frame_count) {
                in.frame = 0;
                in.hold = spr_frame_repeat(o.file_row, 0);
            }
            break;
        case SPRITE_MODE_HOLD:
            if (in.frame >= o.frame_count) in.frame = o.frame_count - 1;
            break;
        default:
            break;
    }
}

void animate_instance(pf::DdSurface* target, SpriteObject& o, SpriteInstance& in, std::uint32_t now) {
    draw_current(target, o, in);
    draw_trail(target, o, in);
    advance(o, in, now);
}

// One past the highest row that has had an active instance: the rows above it have had
// nothing to draw, so a frame's walk stops there (each row holds its instances, some 9 KB,
// and a walk over all of them costs a cache miss a row).
std::int32_t rows_ever_started = 0;

void animate_with_key(pf::DdSurface* target, std::uint32_t now, std::int32_t key) {
    const auto end = objects().begin() + std::clamp(rows_ever_started, 0, SPRITE_OBJECT_ROWS);
    for (auto it = objects().begin(); it != end; ++it) {
        SpriteObject& o = *it;
        if (!o.used || o.active_count == 0) continue;
        // Stops at the last active instance; one that ends while it is drawn is counted
        // before its step, so the walk never stops short of one still playing.
        int left = o.active_count;
        for (SpriteInstance& in : o.instances) {
            if (!in.active) continue;
            if (in.key == key && is_known_mode(in.mode)) animate_instance(target, o, in, now);
            if (--left == 0) break;
        }
    }
}

}  // namespace

void spr_init() {
    spr_files_init();
    for (SpriteObject& o : objects()) {
        o = SpriteObject{};
        o.name.shrink_to_fit();
        reset_instances(o);
    }
    spr_set_clip_size(640, 480);
}

void spr_free_all() {
    for (std::int32_t row = 0; row < SPRITE_OBJECT_ROWS; ++row)
        if (objects()[row].used) empty_object(row);
    spr_files_free_all();
}

std::int32_t spr_load(pf::DdDisplay* display, const char* path, CreateSurfaceFn create) {
    if (!path) return -1;
    std::int32_t same = spr_find_by_name(path);
    if (same >= 0) {
        ++objects()[same].ref_count;
        return same;
    }
    std::int32_t row = spr_find_free_obj();
    if (row < 0) return -1;
    std::int32_t frames = 0, speed = 0, event_frame = -1;
    std::int32_t file_row = sprite_fileload(display, path, &frames, &speed, &event_frame, create);
    if (file_row < 0) return -1;
    if (file_row != row) {
        // The two tables move together; a file row taken behind the library's back would
        // break that, so such a load is undone.
        spr_file_free(file_row);
        return -1;
    }
    SpriteObject& o = objects()[row];
    o.used = 1;
    o.file_row = file_row;
    o.frame_count = frames;
    o.anim_type = spr_file_anim_type(file_row);
    o.ms_per_frame = speed == 0 ? 0 : 1000 / speed;
    o.event_frame = event_frame;
    o.name = path;
    o.ref_count = 1;
    reset_instances(o);
    return row;
}

void spr_release(std::int32_t row) {
    SpriteObject* o = used_object(row);
    if (!o) return;
    if (--o->ref_count >= 1) return;
    empty_object(row);
}

void spr_unload(std::int32_t row) {
    if (row < 0 || row >= SPRITE_OBJECT_ROWS) return;
    empty_object(row);
}

std::int32_t spr_find_free_obj() {
    for (std::int32_t i = 0; i < SPRITE_OBJECT_ROWS; ++i)
        if (!objects()[i].used) return i;
    return -1;
}

std::int32_t spr_find_by_name(const char* path) {
    if (!path) return -1;
    for (std::int32_t i = 0; i < SPRITE_OBJECT_ROWS; ++i)
        if (objects()[i].used && objects()[i].name == path) return i;
    return -1;
}

int spr_obj_used(std::int32_t row) { return used_object(row) ? 1 : 0; }

void spr_mirror(pf::DdDisplay* display, std::int32_t row, CreateSurfaceFn create) {
    if (used_object(row)) spr_file_mirror(display, row, create);
}

std::int32_t spr_obj_file_row(std::int32_t row) {
    SpriteObject* o = used_object(row);
    return o ? o->file_row : -1;
}

std::int32_t spr_obj_frame_count(std::int32_t row) {
    SpriteObject* o = used_object(row);
    return o ? o->frame_count : -1;
}

std::int32_t spr_obj_event_frame(std::int32_t row) {
    SpriteObject* o = used_object(row);
    return o ? o->event_frame : -1;
}

int spr_obj_frame_size(std::int32_t row, std::int32_t frame, std::int32_t* width, std::int32_t* height) {
    SpriteObject* o = used_object(row);
    return o ? spr_file_frame_size(o->file_row, frame, width, height) : 0;
}

int spr_frame_size(std::int32_t file_row, std::int32_t frame, std::int32_t* width, std::int32_t* height) {
    return spr_file_frame_size(file_row, frame, width, height);
}

const SpriteObject* spr_object(std::int32_t row) { return used_object(row); }

std::int32_t spr_start(std::int32_t row, std::int32_t x, std::int32_t y, std::uint32_t now_ms,
                       std::int32_t mode_flags) {
    return spr_start_keyed(row, x, y, now_ms, mode_flags, SPRITE_KEY_DEFAULT);
}

std::int32_t spr_start_keyed(std::int32_t row, std::int32_t x, std::int32_t y, std::uint32_t now_ms,
                             std::int32_t mode_flags, std::int32_t key) {
    SpriteObject* o = used_object(row);
    if (!o) return -1;
    std::int32_t inst = spr_find_free_inst(row);
    if (inst < 0) return -1;
    SpriteInstance& in = o->instances[static_cast<std::size_t>(inst)];
    const auto bits = static_cast<std::uint32_t>(mode_flags);
    in.active = 1;
    ++o->active_count;
    rows_ever_started = std::max(rows_ever_started, row + 1);
    in.frame = 0;
    in.shown_frame = -100;
    in.mode = static_cast<std::int32_t>(bits & 0xFFFFu);
    in.flags = static_cast<std::int32_t>(bits & 0xFFFF0000u);
    in.x = x;
    in.y = y;
    in.hold = spr_frame_repeat(o->file_row, 0);
    in.last_tick = now_ms;
    in.direction = 1;
    in.key = key;
    return inst;
}

std::int32_t spr_find_free_inst(std::int32_t row) {
    SpriteObject* o = used_object(row);
    if (!o) return -1;
    for (std::int32_t i = 0; i < SPRITE_INSTANCES; ++i)
        if (!o->instances[static_cast<std::size_t>(i)].active) return i;
    return -1;
}

void spr_stop(std::int32_t row, std::int32_t inst) {
    if (SpriteInstance* in = used_instance(row, inst)) deactivate(objects()[static_cast<std::size_t>(row)], *in);
}

void spr_stop_all_of(std::int32_t row) {
    SpriteObject* o = used_object(row);
    if (!o || o->active_count == 0) return;
    for (SpriteInstance& in : o->instances) deactivate(*o, in);
}

void spr_stop_everything() {
    for (std::int32_t row = 0; row < SPRITE_OBJECT_ROWS; ++row) spr_stop_all_of(row);
}

void spr_move(std::int32_t row, std::int32_t inst, std::int32_t x, std::int32_t y) {
    if (SpriteInstance* in = used_instance(row, inst)) {
        in->x = x;
        in->y = y;
    }
}

void spr_move_unchecked(std::int32_t row, std::int32_t inst, std::int32_t x, std::int32_t y) {
    spr_move(row, inst, x, y);
}

void spr_get_pos(std::int32_t row, std::int32_t inst, std::int32_t* x, std::int32_t* y) {
    if (SpriteInstance* in = used_instance(row, inst)) {
        if (x) *x = in->x;
        if (y) *y = in->y;
    }
}

void spr_shift_all(std::int32_t row, std::int32_t dx, std::int32_t dy) {
    if (SpriteObject* o = used_object(row))
        for (SpriteInstance& in : o->instances) {
            in.x -= dx;
            in.y -= dy;
        }
}

std::int32_t spr_inst_active(std::int32_t row, std::int32_t inst) {
    SpriteInstance* in = used_instance(row, inst);
    return in ? in->active : 0;
}

std::int32_t spr_inst_frame(std::int32_t row, std::int32_t inst) {
    SpriteInstance* in = used_instance(row, inst);
    return in && in->active ? in->frame : -1;
}

int spr_obj_any_active(std::int32_t row) {
    if (row < 0 || row >= SPRITE_OBJECT_ROWS) return 0;
    return objects()[row].active_count > 0 ? 1 : 0;
}

int spr_inst_rect(std::int32_t row, std::int32_t inst, pf::Rect* out) {
    SpriteObject* o = used_object(row);
    SpriteInstance* in = used_instance(row, inst);
    if (!o || !in || !in->active || !out) return 0;
    spr_frame_rect(in->x, in->y, o->file_row, in->frame, out);
    return 1;
}

void spr_animate(pf::DdSurface* target, std::uint32_t now_ms) { animate_with_key(target, now_ms, SPRITE_KEY_DEFAULT); }

void spr_animate_key(pf::DdSurface* target, std::uint32_t now_ms, std::int32_t key) {
    animate_with_key(target, now_ms, key);
}

int spr_any_playing_with_key(std::int32_t key) {
    const auto end = objects().begin() + std::clamp(rows_ever_started, 0, SPRITE_OBJECT_ROWS);
    for (auto it = objects().begin(); it != end; ++it) {
        if (!it->used || it->active_count == 0) continue;
        for (const SpriteInstance& in : it->instances)
            if (in.active && in.key == key && is_known_mode(in.mode)) return 1;
    }
    return 0;
}

int spr_animate_one(pf::DdSurface* target, std::uint32_t now_ms, std::int32_t row, std::int32_t inst,
                    pf::DdSurface* save, pf::Rect* out) {
    SpriteObject* o = used_object(row);
    SpriteInstance* in = used_instance(row, inst);
    if (!o || !in || !in->active) return 0;
    pf::Rect rect;
    spr_frame_rect(in->x, in->y, o->file_row, in->frame, &rect);
    if (out) *out = rect;
    if (save && target && !rect.empty()) surf_bltfast(save, 0, 0, target, &rect, pf::DDBLTFAST_NOCOLORKEY);
    if (in->mode == SPRITE_MODE_STORED || in->mode == SPRITE_MODE_ONCE || in->mode == SPRITE_MODE_LOOP)
        animate_instance(target, *o, *in, now_ms);
    return 1;
}
