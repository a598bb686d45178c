#include "spritetool/st_editor.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "media/dlgi.h"
#include "media/msg.h"
#include "media/snd.h"
#include "media/surf.h"
#include "platform/commdlg.h"
#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/file.h"
#include "platform/msgbox.h"
#include "platform/wnd.h"
#include "spritetool/st_frame.h"
#include "spritetool/st_hooks.h"
#include "spritetool/st_main.h"
#include "spritetool/st_spr.h"
#include "spritetool/st_surf.h"

namespace {

StEditor g_ed;

constexpr const char* kAskSave = "변경된 데이타를 저장할까요?";
constexpr const char* kAbsRefusal = "절대좌표로 지정되어 위치변경을 할수없읍니다.";
constexpr std::uint16_t kGridColour = st_rgb565(100, 100, 100);
constexpr std::uint16_t kCrossColour = st_rgb565(255, 255, 255);
constexpr std::uint16_t kCollisionColour = st_rgb565(255, 255, 0);
constexpr std::uint16_t kHitColour = st_rgb565(255, 0, 0);

// One effect button with its list of levels (0: Normal has none) and the list's default.
struct EffectRow {
    int button;
    int list;
    int default_level;
};
constexpr std::array<EffectRow, 8> kEffects = {{
    {kIdNormal, 0, 0},
    {kIdAlphaBlend, kIdAlphaList, 9},
    {kIdDark, kIdDarkList, 4},
    {kIdBright, kIdBrightList, 4},
    {kIdClear, kIdClearList, 4},
    {kIdAlphaStep, kIdStepList, 1},
    {kIdCellopan, kIdCellopanList, 9},
    {kIdSmoke, kIdSmokeList, 1},
}};

// Effects whose one-colour option means something.
bool takes_one_colour(int effect) { return effect == 1 || effect == 2 || effect == 3 || effect == 6; }

pf::Hwnd dlg() { return g_ed.dlg; }
bool checked(int id) { return dlgi_is_checked(dlg(), id) != 0; }
bool apply_all() { return checked(kIdApplyAll); }

StFrame* current_frame() { return st_frame_valid(st_sprite.current) ? st_frame_at(st_sprite.current) : nullptr; }
StLayer& layer_of(StFrame& f) { return g_ed.layer == StLayerSel::base ? f.base : f.overlay; }

// Runs fn on every used frame with apply_all, else on the current frame when it is used.
template <class Fn>
void for_targets(Fn fn) {
    for (int i = 0; i < ST_MAX_FRAMES; ++i) {
        if (!st_frame_valid(i) || (!apply_all() && i != st_sprite.current)) continue;
        fn(*st_frame_at(i));
    }
}

void paint() {
    if (dlg()) pf::send_message(dlg(), pf::WM_PAINT, ST_PAINT_NOW, 0);
}

int ask(const char* text, const char* caption) {
    return pf::message_box(dlg(), text, caption, pf::MB_YESNO) == pf::IDYES;
}

// ---- work-area geometry ---------------------------------------------------------------

pf::Point work_point_from_client(pf::Lparam lp) {
    const pf::Point s = pf::client_to_screen(dlg(), {pf::lparam_x(lp), pf::lparam_y(lp)});
    const pf::Rect w = pf::get_window_rect(dlg());
    return {s.x - (w.left + ST_WORK_X), s.y - (w.top + ST_WORK_Y)};
}

bool in_work_area(pf::Point p) { return p.x >= 0 && p.x < ST_WORK_W && p.y >= 0 && p.y < ST_WORK_H; }

// ---- composition ------------------------------------------------------------------------

// A quarter of each channel of the picture over three quarters of the work surface,
// colour 0 left out.
void draw_ghost_layer(const StLayer& l) {
    if (!l.picture || !g_ed.work) return;
    SurfLock dst(g_ed.work.get());
    SurfLock src(l.picture.get());
    if (!dst.ok() || !src.ok()) return;
    for (int y = 0; y < src.view().height; ++y) {
        const int wy = l.rect.top + y;
        if (wy < 0 || wy >= dst.view().height) continue;
        const std::uint16_t* s = src.view().row(y);
        std::uint16_t* d = dst.view().row(wy);
        for (int x = 0; x < src.view().width; ++x) {
            const int wx = l.rect.left + x;
            if (wx < 0 || wx >= dst.view().width || s[x] == 0) continue;
            const int r = (((d[wx] >> 11) & 31) * 3 + ((s[x] >> 11) & 31)) >> 2;
            const int g = (((d[wx] >> 5) & 63) * 3 + ((s[x] >> 5) & 63)) >> 2;
            const int b = ((d[wx] & 31) * 3 + (s[x] & 31)) >> 2;
            d[wx] = static_cast<std::uint16_t>((r << 11) | (g << 5) | b);
        }
    }
}

void draw_ghost(int slot) {
    if (!st_frame_valid(slot)) return;
    const StFrame& f = *st_frame_at(slot);
    draw_ghost_layer(f.base);
    draw_ghost_layer(f.overlay);
}

void draw_grid() {
    int s = dlgi_get_int(dlg(), kIdGridSpacing);
    if (s < 1) s = 100000;
    for (int y = 0; y < ST_WORK_H; y += s) st_hline(g_ed.work.get(), y, 0, ST_WORK_W - 1, kGridColour);
    for (int x = 0; x < ST_WORK_W; x += s) st_vline(g_ed.work.get(), x, 0, ST_WORK_H - 1, kGridColour);
}

void draw_boxes(const std::array<std::optional<StBox>, ST_BOXES>& boxes, std::uint16_t colour) {
    for (const auto& b : boxes)
        if (b) st_frame_rect(g_ed.work.get(), b->left, b->top, b->right, b->bottom, colour);
}

// ---- controls ---------------------------------------------------------------------------

void set_text(int id, const char* text) { dlgi_set_text(dlg(), id, text); }

void show_effect(const StLayer& l) {
    const int effect = std::clamp<int>(l.effect, 0, 7);
    for (std::size_t i = 0; i < kEffects.size(); ++i) {
        dlgi_set_check(dlg(), kEffects[i].button, static_cast<int>(i) == effect);
        if (kEffects[i].list) dlgi_enable(dlg(), kEffects[i].list, static_cast<int>(i) == effect);
    }
    if (kEffects[effect].list) dlgi_combo_select(dlg(), kEffects[effect].list, l.level);
    const int one = takes_one_colour(effect);
    for (int id : {kIdOneColour, kIdPick, kIdRed, kIdGreen, kIdBlue}) dlgi_enable(dlg(), id, one);
}

void refresh_controls() {
    const int count = st_frame_count();
    g_ed.shown_count = count;
    dlgi_set_check(dlg(), kIdEventFrame, st_sprite.event_frame == st_sprite.current);
    dlgi_set_check(dlg(), kIdAnimNormal, st_sprite.anim_type == 0);
    dlgi_set_check(dlg(), kIdAnimPingPong, st_sprite.anim_type == 1);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d/%d", count, ST_MAX_FRAMES);
    set_text(kIdCount, buf);
    std::snprintf(buf, sizeof buf, "%d/%d", st_sprite.current + 1, count);
    set_text(kIdCurrent, buf);
    dlgi_set_int(dlg(), kIdSpeed, st_sprite.speed);
    StFrame* f = st_frame_at(st_sprite.current);
    dlgi_set_int(dlg(), kIdRepeat, f ? f->repeat : 1);
    set_text(kIdFileName, st_sprite.file_name.c_str());
    dlgi_set_int(dlg(), kIdAbsX, st_sprite.abs_x);
    dlgi_set_int(dlg(), kIdAbsY, st_sprite.abs_y);
    dlgi_set_check(dlg(), kIdAbsFlag, st_sprite.abs_flag);
    if (!f) return;
    const StLayer& l = layer_of(*f);
    dlgi_set_int(dlg(), kIdCellopanColour, l.cellophane_colour);
    dlgi_set_int(dlg(), kIdSmokeColour, l.smoke_colour);
    show_effect(l);
    set_text(kIdOneColour, l.one_colour_flag ? "ON" : "OFF");
    pf::send_dlg_item_message(dlg(), kIdOneColour, pf::BM_SETSTATE, l.one_colour_flag ? 1 : 0, 0);
    dlgi_set_check(dlg(), kIdKeyColour, l.opaque == 0);
    int r = 0, g = 0, b = 0;
    st_split_565(l.one_colour, r, g, b);
    dlgi_set_int(dlg(), kIdRed, r);
    dlgi_set_int(dlg(), kIdGreen, g);
    dlgi_set_int(dlg(), kIdBlue, b);
    set_text(kIdSound, f->sound.c_str());
}

void show_anchor() {
    for (int i = 0; i < ST_ANCHORS; ++i) dlgi_set_check(dlg(), st_anchor_buttons[static_cast<std::size_t>(i)], i == g_ed.anchor);
}

void fill_level_lists() {
    char buf[16];
    for (int id : {kIdAlphaList, kIdCellopanList}) {
        dlgi_combo_reset(dlg(), id);
        for (int p = 5; p <= 95; p += 5) {
            std::snprintf(buf, sizeof buf, "%d%%", p);
            dlgi_combo_add(dlg(), id, buf);
        }
        dlgi_combo_select(dlg(), id, 9);
    }
    for (int id : {kIdDarkList, kIdBrightList, kIdClearList}) {
        dlgi_combo_reset(dlg(), id);
        for (int p = 10; p <= 90; p += 10) {
            std::snprintf(buf, sizeof buf, "%d%%", p);
            dlgi_combo_add(dlg(), id, buf);
        }
        dlgi_combo_select(dlg(), id, 4);
    }
    for (int id : {kIdStepList, kIdSmokeList}) {
        dlgi_combo_reset(dlg(), id);
        for (const char* t : {"LOW", "MIDDLE", "HIGH"}) dlgi_combo_add(dlg(), id, t);
        dlgi_combo_select(dlg(), id, 1);
    }
}

// ---- commands -----------------------------------------------------------------------------

void set_effect(int effect) {
    const EffectRow& row = kEffects[static_cast<std::size_t>(effect)];
    const int level = row.list ? std::max(0, dlgi_combo_get_sel(dlg(), row.list)) : -1;
    for_targets([&](StFrame& f) {
        StLayer& l = layer_of(f);
        l.effect = static_cast<std::uint8_t>(effect);
        if (level >= 0) l.level = static_cast<std::uint8_t>(level);
    });
    paint();
}

void set_level(int effect) {
    const int level = dlgi_combo_get_sel(dlg(), kEffects[static_cast<std::size_t>(effect)].list);
    if (level < 0) return;
    StFrame* cur = current_frame();
    if (!apply_all() && (!cur || layer_of(*cur).level == level)) return;
    for_targets([&](StFrame& f) { layer_of(f).level = static_cast<std::uint8_t>(level); });
    st_editor_render();
    st_editor_present();
}

void toggle_one_colour() {
    StFrame* cur = current_frame();
    if (!cur) return;
    StLayer& l = layer_of(*cur);
    l.one_colour_flag = l.one_colour_flag ? 0 : 1;
    const std::int32_t v = l.one_colour_flag;
    if (apply_all()) for_targets([&](StFrame& f) { layer_of(f).one_colour_flag = v; });
    paint();
}

void pick_effect_colour(bool smoke) {
    const int shown = smoke ? kIdSmokeColour : kIdCellopanColour;
    pf::ColorRef c = static_cast<pf::ColorRef>(dlgi_get_int(dlg(), shown));
    if (!pf::choose_color(dlg(), &c, &g_ed.custom_colours, pf::CC_FULLOPEN | pf::CC_RGBINIT)) return;
    dlgi_set_int(dlg(), shown, static_cast<std::int32_t>(c));
    for_targets([&](StFrame& f) {
        (smoke ? layer_of(f).smoke_colour : layer_of(f).cellophane_colour) = static_cast<std::int32_t>(c);
    });
    paint();
}

void navigate(int id) {
    int& cur = st_sprite.current;
    switch (id) {
        case kIdFirst: cur = 0; break;
        case kIdPrev:
            if (cur == 0) { msg_beep(); return; }
            --cur;
            break;
        case kIdNext:
            if (!st_frame_valid(cur) || cur >= ST_MAX_FRAMES - 1) { msg_beep(); return; }
            ++cur;
            break;
        case kIdLast: {
            int i = 0;
            while (i < ST_MAX_FRAMES && st_frame_valid(i)) ++i;
            cur = std::min(i, ST_MAX_FRAMES - 1);
            break;
        }
        default: return;
    }
    paint();
}

void number_changed(int id) {
    const int v = dlgi_get_int(dlg(), id);
    if (id == kIdSpeed) {
        if (v == st_sprite.speed) return;
        st_sprite.speed = v;
    } else {
        StFrame* f = st_frame_at(st_sprite.current);
        if (!f) return;
        const int repeat = std::max(1, v);
        if (repeat != v) dlgi_set_int(dlg(), id, repeat);
        if (repeat == f->repeat) return;
        f->repeat = repeat;
    }
    if (st_frame_count() > 0) st_sprite.saved = 0;
}

void choose_sound() {
    StFrame* f = st_frame_at(st_sprite.current);
    if (!f) return;
    char path[500] = {};
    const int chosen = st_hooks().wav_box(dlg(), path, g_ed.start_folder.c_str());
    snd_chan_free(0);
    if (!chosen) return;
    std::string rel;
    if (st_relative_data_path(g_ed.start_folder, path, rel)) {
        if (static_cast<int>(rel.size()) > ST_SOUND_MAX) {
            // The frame's sound field holds 99 bytes; a longer path would be cut into
            // another file's name.
            msg_beep();
            msg_show("사운드 화일의 경로가 너무 깁니다.");
            return;
        }
        set_text(kIdSound, rel.c_str());
    } else {
        rel.clear();
    }
    f->sound = rel;
}

void choose_background() {
    char path[500] = {};
    char folder[260] = {};
    std::memcpy(folder, g_ed.folders[4].data(), std::min<std::size_t>(g_ed.folders[4].size(), 259));
    if (!st_hooks().image_open_box(dlg(), path, folder)) return;
    g_ed.folders[4] = folder;
    if (pf::SurfaceRef s = st_hooks().load_image(g_ed.dd.get(), path)) g_ed.background = std::move(s);
    paint();
}

void align_or_centre(bool centre) {
    if (st_sprite.abs_flag == 1) {
        msg_beep();
        msg_show(kAbsRefusal);
        return;
    }
    if (st_frame_count() == 0) return;
    if (centre)
        st_centre_in_area(g_ed.layer, apply_all());
    else
        st_align_frames(g_ed.anchor, g_ed.layer);
    st_sprite.saved = 0;
    paint();
}

void play() {
    if (g_ed.shown_count == 0) return;
    StPlayIo io;
    io.show = [](int) {
        st_editor_render();
        st_editor_present();
    };
    st_play_run(g_ed.shown_count, io);
    paint();
}

void reset_sprite() {
    st_frames_clear();
    st_sprite.file_name.clear();
    st_sprite.current = 0;
    st_sprite.speed = ST_DEFAULT_SPEED;
    st_sprite.saved = 1;
    g_ed.control_mode = 0;
    dlgi_set_check(dlg(), kIdModeMove, 1);
    dlgi_set_check(dlg(), kIdModeCollision, 0);
    dlgi_set_check(dlg(), kIdModeHit, 0);
    dlgi_set_check(dlg(), kIdCollisionOn, 1);
    dlgi_set_check(dlg(), kIdHitOn, 1);
    st_sprite.abs_x = st_sprite.abs_y = 0;
    st_sprite.abs_flag = 0;
    g_ed.pick_armed = false;
    st_sprite.event_frame = -1;
    st_sprite.anim_type = 0;
}

bool on_command(int id, int code) {
    for (std::size_t i = 0; i < kEffects.size(); ++i) {
        if (id == kEffects[i].button) {
            set_effect(static_cast<int>(i));
            return true;
        }
        if (kEffects[i].list && id == kEffects[i].list) {
            if (code == pf::CBN_SELCHANGE) set_level(static_cast<int>(i));
            return true;
        }
    }
    for (int i = 0; i < ST_ANCHORS; ++i) {
        if (id == st_anchor_buttons[static_cast<std::size_t>(i)]) {
            g_ed.anchor = i;
            show_anchor();
            return true;
        }
    }
    switch (id) {
        case kIdFirst: case kIdPrev: case kIdNext: case kIdLast: navigate(id); return true;
        case kIdInsert: st_editor_insert_frame(g_ed.dd.get(), dlg()); return true;
        case kIdDelete: st_editor_delete_frame(dlg()); return true;
        case kIdPlay: play(); return true;
        case kIdStop: return true;
        case kIdSpeed: case kIdRepeat:
            if (code == pf::EN_CHANGE) number_changed(id);
            return true;
        case kIdEventFrame:
            st_sprite.event_frame = checked(kIdEventFrame) ? st_sprite.current : -1;
            return true;
        case kIdAbsFlag:
            st_sprite.abs_flag = st_sprite.abs_flag ? 0 : 1;
            dlgi_set_check(dlg(), kIdAbsFlag, st_sprite.abs_flag);
            return true;
        case kIdOneColour: toggle_one_colour(); return true;
        case kIdPick:
            if (current_frame()) g_ed.pick_armed = true;
            return true;
        case kIdKeyColour: {
            const std::int32_t opaque = checked(kIdKeyColour) ? 0 : 1;
            for_targets([&](StFrame& f) { layer_of(f).opaque = opaque; });
            paint();
            return true;
        }
        case kIdCellopanPick: pick_effect_colour(false); return true;
        case kIdSmokePick: pick_effect_colour(true); return true;
        case kIdBackOnOff:
            g_ed.background_on = !g_ed.background_on;
            set_text(kIdBackOnOff, g_ed.background_on ? "ON" : "OFF");
            paint();
            return true;
        case kIdBackChoose: choose_background(); return true;
        case kIdWav: choose_sound(); return true;
        case kIdWavClear:
            if (StFrame* f = st_frame_at(st_sprite.current)) f->sound.clear();
            set_text(kIdSound, "");
            return true;
        case kIdAlign: align_or_centre(false); return true;
        case kIdCentre: align_or_centre(true); return true;
        case kIdAnimNormal: st_sprite.anim_type = 0; return true;
        case kIdAnimPingPong: st_sprite.anim_type = 1; return true;
        case kIdLayerBase: g_ed.layer = StLayerSel::base; paint(); return true;
        case kIdLayerOverlay: g_ed.layer = StLayerSel::overlay; paint(); return true;
        case kIdModeMove: g_ed.control_mode = 0; return true;
        case kIdModeCollision: g_ed.control_mode = 1; return true;
        case kIdModeHit: g_ed.control_mode = 2; return true;
        case kIdMoveX: g_ed.move_option = 0; return true;
        case kIdMoveY: g_ed.move_option = 1; return true;
        case kIdMoveBoth: g_ed.move_option = 2; return true;
        case kIdCross: case kIdPrevGhost: case kIdNextGhost: case kIdGrid: case kIdCollisionOn: case kIdHitOn:
            paint();
            return true;
        case kIdGridSpacing:
            if (code == pf::EN_CHANGE && g_ed.initialised) paint();
            return true;
        case kIdNew: st_editor_new(); return true;
        case kIdLoad: st_editor_load(); return true;
        case kIdSave: st_editor_save(); return true;
        case kIdClose: st_editor_close(); return true;
        default: return false;
    }
}

// ---- mouse ------------------------------------------------------------------------------

void drag_begin(pf::Point p) {
    for (int i = 0; i < ST_MAX_FRAMES; ++i) {
        if (!st_frame_valid(i)) continue;
        StFrame& f = *st_frame_at(i);
        f.base.rect_backup = f.base.rect;
        f.overlay.rect_backup = f.overlay.rect;
        f.collision_backup = f.collision;
        f.hit_backup = f.hit;
    }
    g_ed.dragging = true;
    g_ed.last = p;
    // The moves over the controls beside the work area must reach the dialog too, or a
    // drag leaving the area would never be cancelled.
    pf::set_capture(dlg());
}

void drag_cancel() {
    for (int i = 0; i < ST_MAX_FRAMES; ++i) {
        if (!st_frame_valid(i)) continue;
        StFrame& f = *st_frame_at(i);
        f.base.rect = f.base.rect_backup;
        f.overlay.rect = f.overlay.rect_backup;
        f.collision = f.collision_backup;
        f.hit = f.hit_backup;
    }
    g_ed.dragging = false;
    pf::release_capture();
    paint();
}

void offset(pf::Rect& r, int dx, int dy) {
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
}

void drag_move(int dx, int dy) {
    if (g_ed.move_option == 0) dy = 0;
    if (g_ed.move_option == 1) dx = 0;
    const bool both = checked(kIdSimultaneous);
    for_targets([&](StFrame& f) {
        offset(layer_of(f).rect, dx, dy);
        st_frame_shift_boxes(f, dx, dy);
        if (both) offset(g_ed.layer == StLayerSel::base ? f.overlay.rect : f.base.rect, dx, dy);
    });
}

std::array<std::optional<StBox>, ST_BOXES>& boxes_of(StFrame& f, int mode) {
    return mode == 1 ? f.collision : f.hit;
}

void band_begin(pf::Point p) {
    StFrame* f = current_frame();
    if (!f || g_ed.dragging || g_ed.pick_armed || !in_work_area(p) || g_ed.band) return;
    auto& boxes = boxes_of(*f, g_ed.control_mode);
    if (std::all_of(boxes.begin(), boxes.end(), [](const auto& b) { return b.has_value(); })) {
        msg_show(g_ed.control_mode == 1
                     ? "충돌박스를 3개이상등록할수 없읍니다.\n마우스오른쪽버튼으로 삭제후사용하세요."
                     : "타격박스를 3개이상등록할수 없읍니다.\n마우스오른쪽버튼으로 삭제후사용하세요.");
        return;
    }
    g_ed.band = true;
    g_ed.band_start = g_ed.band_end = p;
    pf::set_capture(dlg());
}

void band_end(pf::Point p) {
    g_ed.band = false;
    pf::release_capture();
    StFrame* f = current_frame();
    if (!f || !in_work_area(p)) {
        paint();
        return;
    }
    pf::Rect r{g_ed.band_start.x, g_ed.band_start.y, p.x, p.y};
    st_rect_normalise(r);
    for (auto& b : boxes_of(*f, g_ed.control_mode)) {
        if (!b) {
            b = StBox{r.left, r.top, r.right, r.bottom};
            break;
        }
    }
    paint();
}

void box_delete_at(pf::Point p) {
    StFrame* f = current_frame();
    if (!f || !in_work_area(p)) return;
    for (auto& b : boxes_of(*f, g_ed.control_mode)) {
        if (!b || !st_rect_contains(pf::Rect{b->left, b->top, b->right, b->bottom}, p.x, p.y)) continue;
        if (ask("삭제할까요?", g_ed.control_mode == 1 ? "충돌삭제" : "타격삭제")) {
            b.reset();
            paint();
        }
        return;
    }
}

void pick_colour_at(pf::Point p) {
    g_ed.pick_armed = false;
    StFrame* f = current_frame();
    if (f && in_work_area(p)) {
        const StLayer& l = layer_of(*f);
        if (st_rect_contains(l.rect, p.x, p.y)) {
            const std::uint16_t v = st_get_pixel(l.picture.get(), p.x - l.rect.left, p.y - l.rect.top);
            layer_of(*f).one_colour = v;
            if (apply_all()) for_targets([&](StFrame& g) { layer_of(g).one_colour = v; });
        }
    }
    paint();
}

void on_mouse(std::uint32_t msg, pf::Lparam lp) {
    const pf::Point p = work_point_from_client(lp);
    if (g_ed.pick_armed) {
        if (msg == pf::WM_MOUSEMOVE) {
            // The selected layer is shown as Normal, so the colour under the pointer is the
            // picture's own pixel, the one a click takes.
            if (StFrame* f = current_frame()) {
                StLayer& l = layer_of(*f);
                const std::uint8_t effect = l.effect;
                l.effect = 0;
                st_editor_render();
                l.effect = effect;
            } else {
                st_editor_render();
            }
            if (in_work_area(p)) st_text_opaque(g_ed.work.get(), p.x + 1, p.y + 1, "1color", pf::rgb(255, 255, 0));
            st_editor_present();
        } else if (msg == pf::WM_LBUTTONUP) {
            pick_colour_at(p);
        } else if (msg == pf::WM_RBUTTONDOWN) {
            g_ed.pick_armed = false;
            paint();
        }
        return;
    }
    if (g_ed.control_mode == 0) {
        StFrame* f = current_frame();
        switch (msg) {
            case pf::WM_LBUTTONDOWN:
                if (f && !g_ed.dragging && st_sprite.abs_flag == 0 && st_rect_contains(layer_of(*f).rect, p.x, p.y))
                    drag_begin(p);
                break;
            case pf::WM_MOUSEMOVE:
                if (!g_ed.dragging) break;
                if (!in_work_area(p)) {
                    drag_cancel();
                    break;
                }
                drag_move(p.x - g_ed.last.x, p.y - g_ed.last.y);
                g_ed.last = p;
                st_editor_render();
                st_editor_present();
                break;
            case pf::WM_RBUTTONDOWN:
                if (g_ed.dragging) drag_cancel();
                break;
            case pf::WM_LBUTTONUP:
                if (!g_ed.dragging) break;
                g_ed.dragging = false;
                pf::release_capture();
                st_sprite.saved = 0;
                if (const StFrame* f0 = st_frame_at(0)) {
                    st_sprite.abs_x = f0->base.rect.left;
                    st_sprite.abs_y = f0->base.rect.top;
                }
                paint();
                break;
            default: break;
        }
        return;
    }
    switch (msg) {
        case pf::WM_LBUTTONDOWN: band_begin(p); break;
        case pf::WM_MOUSEMOVE:
            if (!g_ed.band) break;
            if (!in_work_area(p)) {
                g_ed.band = false;
                pf::release_capture();
                paint();
                break;
            }
            g_ed.band_end = p;
            st_editor_render();
            st_editor_present();
            break;
        case pf::WM_LBUTTONUP:
            if (g_ed.band) band_end(p);
            break;
        case pf::WM_RBUTTONDOWN: box_delete_at(p); break;
        default: break;
    }
}

// ---- life ---------------------------------------------------------------------------------

void dd_init() {
    g_ed.dd = surf_create_dd_last(dlg());
    if (g_ed.dd) {
        g_ed.primary = surf_create_primary(g_ed.dd.get());
        if (g_ed.primary) g_ed.clipper = surf_create_clipper(dlg(), g_ed.dd.get(), g_ed.primary.get());
        g_ed.work = st_create_surface(g_ed.dd.get(), ST_WORK_W, ST_WORK_H);
    }
    st_frames_init();
}

void dd_free() {
    st_frames_free();
    g_ed.background.reset();
    pf::dd_release(g_ed.work);
    pf::dd_release(g_ed.clipper);
    pf::dd_release(g_ed.primary);
    pf::dd_release(g_ed.dd);
}

void on_init(pf::Hwnd h) {
    st_sprite.file_name.clear();
    g_ed.dlg = h;
    st_sprite.event_frame = -1;
    st_sprite.saved = 1;
    g_ed.start_folder = pf::file_current_folder();
    g_ed.folders = {g_ed.start_folder, "", "", "", ""};
    st_ret_read(h, g_ed.start_folder, g_ed.folders);
    pf::show_window(h, pf::SW_SHOW);
    dlgi_set_int(h, kIdGridSpacing, 12);
    st_hooks().snd_start(h, 0, 0, ST_WORK_W, ST_WORK_H);
    dd_init();
    g_ed.minimized = false;
    dlgi_set_check(h, kIdKeyColour, 1);
    dlgi_set_check(h, kIdAbsFlag, 0);
    g_ed.background_on = false;
    g_ed.pick_armed = false;
    fill_level_lists();
    dlgi_set_check(h, kIdApplyAll, 1);
    dlgi_set_check(h, kIdCross, 1);
    dlgi_set_check(h, kIdPrevGhost, 0);
    dlgi_set_check(h, kIdNextGhost, 0);
    g_ed.move_option = 2;
    dlgi_set_check(h, kIdMoveBoth, 1);
    g_ed.anchor = 4;
    show_anchor();
    dlgi_set_int(h, kIdCellopanColour, 0);
    dlgi_set_int(h, kIdSmokeColour, 0);
    st_sprite.anim_type = 0;
    g_ed.layer = StLayerSel::base;
    dlgi_set_check(h, kIdLayerBase, 1);
    dlgi_set_check(h, kIdSimultaneous, 1);
    dlgi_set_check(h, kIdModeMove, 1);
    g_ed.control_mode = 0;
    dlgi_set_check(h, kIdCollisionOn, 1);
    dlgi_set_check(h, kIdHitOn, 1);
    g_ed.initialised = true;
}

void on_close(pf::Hwnd h) {
    g_ed.initialised = false;
    st_hooks().snd_stop();
    if (st_sprite.saved == 0 && ask(kAskSave, "")) st_editor_save();
    dd_free();
    st_ret_write(h, g_ed.start_folder, g_ed.folders);
    st_close_main_window();
    g_ed.dlg = pf::kNoWindow;
    pf::destroy_window(h);
}

}  // namespace

StEditor& st_editor() { return g_ed; }

pf::Hwnd st_editor_create() { return pf::create_dialog(ST_EDITOR_DIALOG, 0, &st_editor_dlg_proc); }

void st_editor_close() {
    if (g_ed.dlg) pf::send_message(g_ed.dlg, pf::WM_CLOSE, 0, 0);
}

pf::Hwnd st_editor_get_hwnd() { return g_ed.dlg; }

void st_editor_minimize() {
    if (!g_ed.dlg || pf::is_iconic(g_ed.dlg)) return;
    pf::show_window(g_ed.dlg, pf::SW_MINIMIZE);
}

void st_editor_restore() {
    if (!g_ed.dlg || !pf::is_iconic(g_ed.dlg)) return;
    pf::show_window(g_ed.dlg, pf::SW_RESTORE);
}

int st_editor_take_clip(pf::Hwnd, pf::DdSurface* clip, const pf::Rect& selection) {
    if (!clip || !g_ed.dlg || !st_frame_at(st_sprite.current)) return 0;
    const int w = clip->width(), h = clip->height();
    if (w > ST_WORK_W || h > ST_WORK_H) {
        char buf[128];
        std::snprintf(buf, sizeof buf, "%dX%d 이상의 해상도를 지원하지않읍니다", ST_WORK_W, ST_WORK_H);
        msg_show(buf);
        return 0;
    }
    if (st_sprite.current == 0) {
        st_sprite.abs_x = selection.left;
        st_sprite.abs_y = selection.top;
    }
    StFrame& f = *st_frame_at(st_sprite.current);
    const bool base = g_ed.layer == StLayerSel::base;
    if (base) {
        if (f.used && !ask("밑그림 데이타가 존재합니다.\n\r바꿀까요?", "선택")) return 0;
    } else {
        if (!f.used) {
            msg_show("밑바탕의 그림이 있어야 위그림을 연결할수 있읍니다");
            return 0;
        }
        if (f.overlay.picture && !ask("윗그림 데이타가 존재합니다.\n\r바꿀까요?", "선택")) return 0;
    }
    StLayer& l = base ? f.base : f.overlay;
    l.picture.reset();
    pf::SurfaceRef copy = st_create_surface(g_ed.dd.get(), w, h);
    if (!copy || copy->blt_fast(0, 0, clip, nullptr, pf::DDBLTFAST_NOCOLORKEY | pf::DDBLTFAST_WAIT) != pf::DD_OK) {
        msg_show(base ? "Dialog-Image not enough memory" : "Dialog-OverayImage not enough memory");
        return 0;
    }
    l.picture = std::move(copy);
    if (base) f.used = 1;
    const int left = st_sprite.abs_flag ? selection.left : ST_WORK_W / 2 - (w >> 1);
    const int top = st_sprite.abs_flag ? selection.top : ST_WORK_H / 2 - (h >> 1);
    l.rect = pf::Rect{left, top, left + w, top + h};
    st_sprite.saved = 0;
    paint();
    pf::set_active_window(g_ed.dlg);
    return 1;
}

int st_editor_new() {
    if (st_frame_count() > 0) {
        if (!ask("새로할까요?", "새로하기")) return 0;
        if (st_sprite.saved == 0 && ask(kAskSave, "")) st_editor_save();
    }
    reset_sprite();
    paint();
    return 1;
}

int st_editor_load() {
    if (st_sprite.saved == 0 && ask(kAskSave, "")) st_editor_save();
    char path[500] = {};
    char folder[260] = {};
    std::memcpy(folder, g_ed.folders[2].data(), std::min<std::size_t>(g_ed.folders[2].size(), 259));
    if (!st_hooks().spr_open_box(dlg(), path, folder)) return 0;
    g_ed.folders[2] = folder;
    st_frames_clear();
    st_sprite.current = 0;
    st_sprite.file_name = path;
    st_sprite.speed = ST_DEFAULT_SPEED;
    st_spr_read(g_ed.dd.get(), path);
    st_sprite.saved = 1;
    paint();
    return 1;
}

int st_editor_save() {
    if (st_frame_count() == 0) return 0;
    char path[500] = {};
    char folder[260] = {};
    std::memcpy(path, st_sprite.file_name.data(), std::min<std::size_t>(st_sprite.file_name.size(), 499));
    std::memcpy(folder, g_ed.folders[1].data(), std::min<std::size_t>(g_ed.folders[1].size(), 259));
    if (!st_save_box(dlg(), path, "sprite화일 *.SPR\0*.spr\0\0", "sprite화일 저장", "SPR", folder)) return 0;
    g_ed.folders[1] = folder;
    st_sprite.file_name = path;
    const int ok = st_spr_write(path);
    paint();
    return ok;
}

void st_editor_render() {
    if (!g_ed.work) return;
    pf::DdSurface* work = g_ed.work.get();
    surf_clear(work);
    if (g_ed.background_on && g_ed.background) {
        const pf::Rect src{0, 0, std::min(g_ed.background->width(), ST_WORK_W),
                           std::min(g_ed.background->height(), ST_WORK_H)};
        work->blt_fast(0, 0, g_ed.background.get(), &src, pf::DDBLTFAST_NOCOLORKEY | pf::DDBLTFAST_WAIT);
    }
    if (checked(kIdGrid)) draw_grid();
    if (checked(kIdCross)) {
        st_hline(work, ST_WORK_H / 2, 0, ST_WORK_W - 1, kCrossColour);
        st_vline(work, ST_WORK_W / 2, 0, ST_WORK_H - 1, kCrossColour);
    }
    const bool playing = st_play_is_playing();
    if (checked(kIdPrevGhost) && !playing) draw_ghost(st_sprite.current - 1);
    if (const StFrame* f = current_frame()) {
        st_hooks().draw_layer(work, *f, 0);
        if (f->overlay.picture) st_hooks().draw_layer(work, *f, 1);
    }
    if (checked(kIdNextGhost) && !playing) draw_ghost(st_sprite.current + 1);
}

void st_editor_present() {
    if (!g_ed.work || !g_ed.primary || !g_ed.dlg) return;
    if (const StFrame* f = current_frame()) {
        if (checked(kIdCollisionOn)) draw_boxes(f->collision, kCollisionColour);
        if (checked(kIdHitOn)) draw_boxes(f->hit, kHitColour);
    }
    if (g_ed.band)
        st_frame_rect(g_ed.work.get(), g_ed.band_start.x, g_ed.band_start.y, g_ed.band_end.x, g_ed.band_end.y,
                      g_ed.control_mode == 1 ? kCollisionColour : kHitColour);
    const pf::Rect w = pf::get_window_rect(g_ed.dlg);
    const pf::Rect dst{w.left + ST_WORK_X, w.top + ST_WORK_Y, w.left + ST_WORK_X + ST_WORK_W,
                       w.top + ST_WORK_Y + ST_WORK_H};
    st_blit_555_rect(g_ed.primary.get(), &dst, g_ed.work.get(), nullptr);
}

void st_editor_repaint() {
    if (!g_ed.dlg || !g_ed.initialised) return;
    st_editor_render();
    st_editor_present();
    refresh_controls();
}

std::intptr_t st_editor_dlg_proc(pf::Hwnd h, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp) {
    switch (msg) {
        case pf::WM_INITDIALOG:
            on_init(h);
            return 1;
        case pf::WM_PAINT:
            st_editor_repaint();
            pf::validate_window(h);
            return 1;
        case pf::WM_COMMAND:
            if (st_play_is_playing()) return 1;
            return on_command(pf::loword(wp), pf::hiword(wp)) ? 1 : 0;
        case pf::WM_MOUSEMOVE:
        case pf::WM_LBUTTONDOWN:
        case pf::WM_LBUTTONUP:
        case pf::WM_RBUTTONDOWN:
            if (g_ed.initialised && !st_play_is_playing()) on_mouse(msg, lp);
            return 1;
        case pf::WM_SIZE:
            if (wp == pf::SIZE_MINIMIZED) {
                g_ed.minimized = true;
                st_minimize_main_window();
            } else if (wp == pf::SIZE_RESTORED && g_ed.minimized) {
                g_ed.minimized = false;
                st_restore_main_window();
            }
            return 1;
        case pf::WM_CLOSE:
            on_close(h);
            return 1;
        default:
            return 0;
    }
}
