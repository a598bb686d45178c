#include "spritetool/st_play.h"

#include "media/snd.h"
#include "platform/clock.h"
#include "platform/dinput.h"
#include "platform/msg.h"

namespace {

bool g_playing = false;
bool g_left_pressed = false;

bool is_input(std::uint32_t m) {
    return (m >= pf::WM_KEYDOWN && m <= pf::WM_SYSKEYUP) || (m >= pf::WM_MOUSEMOVE && m <= pf::WM_RBUTTONDBLCLK) ||
           m == pf::WM_COMMAND || (m >= pf::WM_IME_STARTCOMPOSITION && m <= pf::WM_IME_COMPOSITION) ||
           m == pf::WM_IME_CHAR;
}

// Keeps the windows painted while playback waits; the dialog's commands and the mouse
// are not acted on until playback ends, so input is dropped here. A quit is put back for
// the main loop.
void pump_non_input() {
    pf::Msg m;
    while (pf::peek_message(&m, pf::PM_REMOVE)) {
        if (m.message == pf::WM_QUIT) {
            pf::post_quit(static_cast<int>(m.wparam));
            g_left_pressed = true;
            return;
        }
        if (m.message == pf::WM_LBUTTONDOWN) g_left_pressed = true;
        if (is_input(m.message)) continue;
        pf::dispatch_message(m);
    }
}

// The left button held anywhere on the screen, or pressed on one of our windows since.
bool left_button_down() { return g_left_pressed || pf::input_button_is_down(0); }

void wait_past(std::uint32_t since, int interval) {
    while (!left_button_down() && pf::tick_count() - since <= static_cast<std::uint32_t>(interval)) {
        pump_non_input();
        pf::sleep_ms(1);
    }
}

int repeat_of(int i) {
    const StFrame* f = st_frame_at(i);
    return (f && f->repeat > 0) ? f->repeat : 1;
}

void play_sound_of(int i) {
    const StFrame* f = st_frame_at(i);
    if (f && f->sound_slot >= 0) snd_play(f->sound_slot, 0);
}

}  // namespace

pf::Rect& st_layer_rect(StFrame& f, StLayerSel layer) {
    return layer == StLayerSel::base ? f.base.rect : f.overlay.rect;
}

void st_frame_shift_boxes(StFrame& f, int dx, int dy) {
    auto shift = [&](std::optional<StBox>& b) {
        if (!b) return;
        b->left += dx;
        b->right += dx;
        b->top += dy;
        b->bottom += dy;
    };
    for (auto& b : f.collision) shift(b);
    for (auto& b : f.hit) shift(b);
}

pf::Point st_anchor_origin(int anchor, const pf::Rect& c, const pf::Rect& r) {
    const int cw = c.right - c.left, ch = c.bottom - c.top;
    const int w = r.right - r.left, h = r.bottom - r.top;
    const int x_left = c.left, x_mid = c.left + (cw >> 1) - (w >> 1), x_right = c.right - w;
    const int y_top = c.top, y_mid = c.top + (ch >> 1) - (h >> 1), y_bottom = c.bottom - h;
    switch (anchor) {
        case 0: return {x_left, y_top};
        case 1: return {x_mid, y_top};
        case 2: return {x_right, y_top};
        case 3: return {x_left, y_mid};
        case 4: return {x_mid, y_mid};
        case 5: return {x_right, y_mid};
        case 6: return {x_left, y_bottom};
        case 7: return {x_mid, y_bottom};
        case 8: return {x_right, y_bottom};
        case 9: return {r.left, y_top};
        case 10: return {r.left, y_bottom};
        case 11: return {x_left, r.top};
        case 12: return {x_right, r.top};
        default: return {r.left, r.top};
    }
}

namespace {

void move_layer_to(StFrame& f, StLayerSel layer, pf::Point origin) {
    pf::Rect& r = st_layer_rect(f, layer);
    const int dx = origin.x - r.left, dy = origin.y - r.top;
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
    if (layer == StLayerSel::base) st_frame_shift_boxes(f, dx, dy);
}

}  // namespace

int st_align_frames(int anchor, StLayerSel layer) {
    if (anchor < 0 || anchor >= ST_ANCHORS || !st_frame_valid(st_sprite.current)) return 0;
    // A copy: the current frame is moved too (to where it already is).
    const pf::Rect c = st_layer_rect(*st_frame_at(st_sprite.current), layer);
    for (int i = 0; i < ST_MAX_FRAMES; ++i) {
        if (!st_frame_valid(i)) continue;
        StFrame& f = *st_frame_at(i);
        move_layer_to(f, layer, st_anchor_origin(anchor, c, st_layer_rect(f, layer)));
    }
    return 1;
}

int st_centre_in_area(StLayerSel layer, bool all_frames) {
    int moved = 0;
    for (int i = 0; i < ST_MAX_FRAMES; ++i) {
        if (!st_frame_valid(i) || (!all_frames && i != st_sprite.current)) continue;
        StFrame& f = *st_frame_at(i);
        const pf::Rect& r = st_layer_rect(f, layer);
        const int w = r.right - r.left, h = r.bottom - r.top;
        move_layer_to(f, layer, {ST_WORK_W / 2 - (w >> 1), ST_WORK_H / 2 - (h >> 1)});
        ++moved;
    }
    return moved;
}

int st_play_interval(std::int32_t speed) { return speed > 0 ? 1000 / speed : 0; }

int st_play_next_index(int index, int& direction, int count, std::int32_t anim_type) {
    if (count < 2) return 0;
    if (anim_type == 0) return index + 1 >= count ? 0 : index + 1;
    if (anim_type != 1) return 0;
    if (direction >= 0) {
        if (index + 1 < count) return index + 1;
        direction = -1;
        return count - 2;
    }
    if (index - 1 >= 0) return index - 1;
    direction = 1;
    return 1;
}

StPlayCursor st_play_begin() { return StPlayCursor{0, repeat_of(0), 1}; }

bool st_play_tick(StPlayCursor& c, int count, std::int32_t anim_type) {
    if (--c.ticks_left > 0) return false;
    const int before = c.index;
    c.index = st_play_next_index(c.index, c.direction, count, anim_type);
    c.ticks_left = repeat_of(c.index);
    return c.index != before;
}

void st_play_register_sounds() {
    for (int i = 0; i < ST_MAX_FRAMES; ++i) {
        StFrame* f = st_frame_at(i);
        if (f && f->used && !f->sound.empty()) f->sound_slot = snd_register(f->sound.c_str());
    }
}

void st_play_release_sounds() {
    for (int i = 0; i < ST_MAX_FRAMES; ++i)
        if (StFrame* f = st_frame_at(i)) f->sound_slot = -1;
    snd_names_free_all();
}

bool st_play_is_playing() { return g_playing; }

int st_play_run(int count, const StPlayIo& io) {
    if (count <= 0 || g_playing) return 0;
    const int remembered = st_sprite.current;
    const int interval = st_play_interval(st_sprite.speed);
    StPlayCursor cur = st_play_begin();
    std::uint32_t last_tick = pf::tick_count();
    st_play_register_sounds();
    g_playing = true;
    g_left_pressed = false;
    int last_sound = -1;
    int shown = 0;
    auto stop = [&] { return left_button_down() || (io.stop_requested && io.stop_requested()); };
    while (!stop()) {
        st_sprite.current = cur.index;
        if (io.show) io.show(cur.index);
        ++shown;
        if (cur.index != last_sound) {
            play_sound_of(cur.index);
            last_sound = cur.index;
        }
        wait_past(last_tick, interval);
        last_tick = pf::tick_count();
        st_play_tick(cur, count, st_sprite.anim_type);
    }
    st_play_release_sounds();
    st_sprite.current = remembered;
    g_playing = false;
    return shown;
}
