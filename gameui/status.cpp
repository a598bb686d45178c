#include "gameui/status.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "gameui/gscreen.h"
#include "gameui/itemwnd.h"
#include "media/font.h"
#include "media/fx16_blit.h"
#include "media/msg.h"
#include "media/spr.h"
#include "media/sprite.h"
#include "media/surf.h"
#include "media/text.h"
#include "media/util.h"
#include "platform/clock.h"
#include "runtime/fchar.h"
#include "runtime/fchar_equip.h"
#include "runtime/fchar_level.h"
#include "runtime/field.h"
#include "runtime/gameenv.h"
#include "runtime/inv.h"
#include "runtime/maineff.h"
#include "runtime/party_gold.h"
#include "runtime/present.h"

namespace {

constexpr int kScreenW = 640, kScreenH = 480;
constexpr int kScanEsc = 1;
constexpr int kFirstEquipCell = 13, kLastEquipCell = 20, kFirstItemCell = 21, kLastItemCell = 25;
constexpr int kNameBox = 43, kFaceFrame = 44, kLevelFrame = 45, kGoldFrame = 53, kAbility8Frame = 54;
constexpr int kListBox = 61, kCategoryLine = 62, kFirstNameBox = 63, kDescriptionBox = 68, kThrowArea = 72;
constexpr int kKnobFirst = 55, kTrackFirst = 58, kDraggedKnobFirst = 69;
constexpr int kDropAreaW = 31, kDropAreaH = 100;
constexpr int kLines = 5;
constexpr pf::ColorRef kTextColour = 0xC8C8C8, kValueColour = 0xFFFFFF, kUnusableColour = 0x787878,
                       kSelectedColour = 0xFF0000;
constexpr std::array<const char*, kItemwndCategories> kCategoryNames = {"일반", "머리", "머리주위", "손",
                                                                         "손부위", "몸", "발"};
// By equipment cell frame 13..20: its body slot and its item category.
constexpr std::array<int, 8> kCellBodySlot = {0, 1, 2, 6, 4, 3, 7, 5};
constexpr std::array<int, 8> kCellCategory = {1, 2, 3, 5, 3, 4, 6, 4};

struct Frame {
    pf::Rect rect{};
    pf::DdSurface* surface = nullptr;  // the sprite row's
};

struct Member {
    int instance = -1;
    std::string name;
    FcharStatus status{};
    MagicSkillList lists;
};

// Kept from one opening to the next.
struct Selection {
    int list_kind = kStatusListMagic;
    int equip_code = 30;
    int item_code = 38;
    int curse_target = -1;  // equipment cell frame 13..20, -1 none yet
};

struct ItemDrag {
    bool active = false;
    int cell = 0;
    int slot = -1;
    int category = 0;
    pf::Point grab{};
};

struct EquipDrag {
    bool active = false;
    int source = -1;  // equipment cell frame
    int item = -1;    // inventory slot
    pf::Point grab{};
};

struct Pulse {
    int level = 0, step = 0, low = 0, high = 0, every_ms = 0;
    std::uint32_t last = 0;
    void tick(std::uint32_t now) {
        if (now - last < static_cast<std::uint32_t>(every_ms)) return;
        last = now;
        level += step;
        if (level >= high) { level = high; step = -std::abs(step); }
        if (level <= low) { level = low; step = std::abs(step); }
    }
};

struct State {
    bool open = false;
    pf::DdDisplay* dd = nullptr;
    pf::DdSurface* backdrop = nullptr;
    std::int32_t row = -1;
    std::array<Frame, kStatusFrames> frames{};
    std::array<pf::Rect, 3> knobs{};
    std::vector<Member> members;
    int position = 0;
    int category = 0;
    std::int32_t category_top = 0;
    std::array<std::int32_t, 18> shown{};
    std::uint32_t last_count = 0;
    bool done = false;
    int left_held = -1, right_held = -1, last_released = -1, pending = -1;
    int dragged_knob = -1;
    int knob_grab = 0;
    ItemDrag item_drag;
    EquipDrag equip_drag;
    pf::SurfaceRef drag_surface;
    std::array<pf::SurfaceRef, kStatusFrames> boxes;  // text box pictures
    Pulse drag_pulse{3, 1, 3, 14, 20, 0};
    Pulse hover_pulse{255, -2, 100, 255, 10, 0};
    std::array<pf::ColorRef, kLines> list_colours{};
};

State st;
Selection sel;
StatusHooks hooks;

bool usable(int f) { return f >= 0 && f < kStatusFrames && st.frames[static_cast<std::size_t>(f)].surface; }
const pf::Rect& rect_of(int f) { return st.frames[static_cast<std::size_t>(f)].rect; }
bool inside(int f, pf::Point p) { return usable(f) && util_point_in_rect(rect_of(f), p); }
bool is_equip_cell(int f) { return f >= kFirstEquipCell && f <= kLastEquipCell; }
bool is_item_cell(int f) { return f >= kFirstItemCell && f <= kLastItemCell; }
int cell_body_slot(int f) { return kCellBodySlot[static_cast<std::size_t>(f - kFirstEquipCell)]; }
int cell_category(int f) { return kCellCategory[static_cast<std::size_t>(f - kFirstEquipCell)]; }

Member* shown_member() {
    if (st.position < 0 || st.position >= static_cast<int>(st.members.size())) return nullptr;
    return &st.members[static_cast<std::size_t>(st.position)];
}
int shown_instance() {
    const Member* m = shown_member();
    return m ? m->instance : -1;
}

void draw_frame(pf::DdSurface* target, int f, bool keyed) {
    if (usable(f)) spr_blit_clipped(target, rect_of(f).left, rect_of(f).top, st.frames[static_cast<std::size_t>(f)].surface,
                                    nullptr, keyed ? 0 : 1);
}

std::int32_t line_height() {
    const std::int32_t fh = font_line_height();
    return fh > 0 ? fh : 16;
}

// Line k of a five-line list whose first line is the frame's top.
pf::Rect list_line(int f, int k) {
    const pf::Rect& r = rect_of(f);
    const std::int32_t fh = line_height();
    const std::int32_t top = r.top + k * (fh + 2);
    return pf::Rect{r.left, top, r.right, top + fh + 1};
}

// ---- loading --------------------------------------------------------------------------------

void place_frames() {
    std::int32_t w0 = 0, h0 = 0;
    spr_file_frame_size(st.row, 0, &w0, &h0);
    const std::int32_t ax = (kScreenW - w0) / 2, ay = (kScreenH - h0) / 2;
    const int count = std::min(kStatusFrames, static_cast<int>(spr_file_frame_count(st.row)));
    for (int f = 0; f < count; ++f) {
        pf::Rect r{};
        if (spr_frame_box(ax, ay, st.row, f, &r)) st.frames[static_cast<std::size_t>(f)] = Frame{r, spr_frame_surface(st.row, f)};
    }
    for (int k = 0; k < 3; ++k) {
        const int knob = kKnobFirst + k, track = kTrackFirst + k;
        if (!usable(knob) || !usable(track)) continue;
        const pf::Rect& kr = rect_of(knob);
        const pf::Rect& tr = rect_of(track);
        st.knobs[static_cast<std::size_t>(k)] =
            pf::Rect{tr.left, tr.top, tr.left + (kr.right - kr.left), tr.top + (kr.bottom - kr.top)};
    }
    for (int f : {kNameBox, kListBox, 63, 64, 65, 66, 67, kDescriptionBox}) {
        if (!usable(f)) continue;
        const pf::Rect& r = rect_of(f);
        st.boxes[static_cast<std::size_t>(f)] = surf_create_sysmem(st.dd, r.right - r.left, r.bottom - r.top);
    }
}

void fill_members() {
    st.members.clear();
    st.position = 0;
    for (int i = 0; i < fchar_get_capacity() && static_cast<int>(st.members.size()) < kStatusMembers; ++i) {
        if (!fchar_is_active_member(i)) continue;
        const char* name = fchar_get_person_name(i);
        if (!name || !*name) {
            msg_show("캐릭터의 인적사항에 이름을 입력하세요");
            continue;
        }
        Member m;
        m.instance = i;
        m.name = name;
        fchar_namelist_fill(i, m.lists);
        st.members.push_back(std::move(m));
    }
    for (std::size_t k = 0; k < st.members.size(); ++k)
        if (st.members[k].instance == field_get_player()) st.position = static_cast<int>(k);
}

void reset_counting(std::uint32_t now) {
    st.shown.fill(0);
    st.last_count = now;
    st.done = false;
}

// ---- drags ----------------------------------------------------------------------------------

// A dragged slot loses its mark.
void end_equip_drag() {
    if (!st.equip_drag.active) return;
    fchar_equip_unmark(shown_instance(), cell_body_slot(st.equip_drag.source));
    st.equip_drag = EquipDrag{};
}

// A picked-up unit goes back to the bag.
void put_back_item_drag() {
    if (!st.item_drag.active) return;
    inv_unwear_one(st.item_drag.slot);
    st.item_drag = ItemDrag{};
}

pf::Rect drop_area() {
    const pf::Rect& f = rect_of(kFaceFrame);
    return pf::Rect{f.left, f.top, f.left + kDropAreaW, f.top + kDropAreaH};
}
bool in_drop_area(pf::Point p) { return usable(kFaceFrame) && util_point_in_rect(drop_area(), p); }

// The item-cell drag's target under the pointer; an equipment cell hit becomes the chosen
// one (and, for a curse lifter, the curse target).
bool item_drop_target(const ItemDrag& d, pf::Point p) {
    if (in_drop_area(p)) return true;
    std::array<int, 2> cells{-1, -1};
    switch (d.category) {
    case 0:
        if (!inv_is_curse_lifter(d.slot)) return false;
        for (int f = kFirstEquipCell; f <= kLastEquipCell; ++f)
            if (inside(f, p)) {
                sel.curse_target = f;
                sel.equip_code = f + 17;
                return true;
            }
        return false;
    case 1: cells = {13, -1}; break;
    case 2: cells = {14, -1}; break;
    case 3: cells = {15, 17}; break;
    case 4: cells = {18, 20}; break;
    case 5: cells = {16, -1}; break;
    case 6: cells = {19, -1}; break;
    default: return false;
    }
    for (int f : cells)
        if (f >= 0 && inside(f, p)) {
            sel.equip_code = f + 17;
            return true;
        }
    return false;
}

// The visible item cell frame of the equipment drag's item in the current category, -1.
int equip_drag_visible_cell() {
    const int pos = itemwnd_find_slot(st.category, st.equip_drag.item);
    const int cell = pos - itemwnd_top(st.category);
    return pos >= 0 && cell >= 0 && cell < kItemwndCells ? kFirstItemCell + cell : -1;
}

void use_selected() { itemwnd_use_or_equip(shown_instance(), st.category, sel.item_code - 38); }
void unequip_selected() { fchar_unequip(shown_instance(), status_get_equip_slot()); }

void begin_item_drag(int f, pf::Point p) {
    const int cell = f - kFirstItemCell;
    const int slot = itemwnd_cell_slot(st.category, cell);
    if (slot < 0 || !inv_wear_one(slot)) return;
    st.item_drag = ItemDrag{true, cell, slot, st.category, {}};
    const pf::Rect c = itemwnd_cell_rect(cell);
    st.item_drag.grab = pf::Point{p.x - c.left, p.y - c.top};
    if (st.drag_surface) {
        surf_clear(st.drag_surface.get());
        inv_draw_item_image(slot, st.drag_surface.get());
    }
}

void begin_equip_drag(int f, pf::Point p) {
    const int member = shown_instance();
    const int item = fchar_get_equip_item(member, cell_body_slot(f));
    if (item < 0 || inv_is_cursed(item)) return;
    fchar_equip_mark(member, cell_body_slot(f));
    st.equip_drag = EquipDrag{true, f, item, pf::Point{p.x - rect_of(f).left, p.y - rect_of(f).top}};
    if (st.drag_surface) {
        surf_clear(st.drag_surface.get());
        inv_draw_item_image(item, st.drag_surface.get());
    }
}

void drop_item(pf::Point p) {
    if (!st.item_drag.active) return;
    const ItemDrag d = st.item_drag;
    put_back_item_drag();
    if (item_drop_target(d, p)) {
        sel.item_code = d.cell + 38;
        if (inv_is_curse_lifter(d.slot)) {
            if (sel.curse_target >= 0 && fchar_lift_curse_slot(shown_instance(), cell_body_slot(sel.curse_target)) &&
                inv_consume_one(d.slot))
                itemwnd_rebuild(d.category);
        } else {
            use_selected();
        }
    } else if (inside(kThrowArea, p)) {
        if (inv_consume_one(d.slot)) itemwnd_rebuild(d.category);
    }
}

void equip_drop(pf::Point p) {
    if (!st.equip_drag.active) return;
    const int cell = equip_drag_visible_cell();
    if (cell < 0) return;
    const int body = cell_body_slot(st.equip_drag.source);
    if (inside(cell, p) || in_drop_area(p)) {
        end_equip_drag();
        fchar_unequip(shown_instance(), body);
    } else if (inside(kThrowArea, p)) {
        end_equip_drag();
        fchar_unequip_discard(shown_instance(), body);
    }
}

// ---- buttons --------------------------------------------------------------------------------

std::int32_t* shown_list_top(int* count) {
    Member* m = shown_member();
    if (!m) {
        *count = 0;
        return nullptr;
    }
    const bool magic = sel.list_kind == kStatusListMagic;
    *count = magic ? m->lists.magic_count : m->lists.skill_count;
    return magic ? &m->lists.magic_top : &m->lists.skill_top;
}

void step_list_top(std::int32_t* top, int delta, int count) {
    if (top) *top = std::max(0, std::min(*top + delta, count - kLines));
}

void button_up(pf::Point p) {
    const int f = st.left_held;
    st.last_released = f;
    if (!inside(f, p)) return;
    if (is_equip_cell(f)) st.category = cell_category(f);
    maineff_play(kEffMouseUp);
    int count = 0;
    std::int32_t* top = shown_list_top(&count);
    switch (f) {
    case 1: status_member_step(-1); break;
    case 2: status_member_step(1); break;
    case 3: step_list_top(top, -1, count); break;
    case 4: step_list_top(top, 1, count); break;
    case 5: st.category_top = std::clamp(st.category_top - 1, 0, kItemwndCategories - kLines); break;
    case 6: st.category_top = std::clamp(st.category_top + 1, 0, kItemwndCategories - kLines); break;
    case 7: itemwnd_scroll(st.category, -1); break;
    case 8: itemwnd_scroll(st.category, 1); break;
    case 9: sel.list_kind = kStatusListMagic; break;
    case 10: sel.list_kind = kStatusListSkills; break;
    case 11: case 12: st.pending = f; break;
    default:
        if (is_equip_cell(f)) sel.equip_code = f + 17;
        else if (is_item_cell(f)) sel.item_code = f + 17;
    }
}

void pick_up(int f, pf::Point p) {
    if (is_item_cell(f)) begin_item_drag(f, p);
    else if (is_equip_cell(f)) begin_equip_drag(f, p);
}

// Left-down on buttons 1..25: the first hit is held.
void press_buttons(const MouseInput& m) {
    if (m.code != 1 || st.left_held >= 0 || st.dragged_knob >= 0) return;
    const pf::Point p{m.x, m.y};
    for (int f = 1; f <= kLastItemCell; ++f) {
        if (!inside(f, p)) continue;
        pick_up(f, p);
        st.left_held = f;
        maineff_play(kEffMouseDown);
        return;
    }
}

void right_buttons(const MouseInput& m) {
    const pf::Point p{m.x, m.y};
    if (m.code == 4 && st.right_held < 0) {
        for (int f = kFirstEquipCell; f <= kLastEquipCell; ++f)
            if (inside(f, p)) {
                st.right_held = f;
                maineff_play(kEffMouseDown);
                break;
            }
    }
    if (m.code == 5) {
        if (st.right_held >= 0 && inside(st.right_held, p)) {
            sel.equip_code = st.right_held + 17;
            st.category = cell_category(st.right_held);
            maineff_play(kEffMouseUp);
        }
        st.right_held = -1;
    }
}

void double_click(pf::Point p) {
    const int f = st.last_released;
    if (!inside(f, p)) return;
    if (is_equip_cell(f)) {
        end_equip_drag();
        st.category = cell_category(f);
        itemwnd_scroll_to(st.category, fchar_get_equip_item(shown_instance(), cell_body_slot(f)));
        unequip_selected();
    } else if (is_item_cell(f)) {
        put_back_item_drag();
        use_selected();
    }
}

// ---- drawing --------------------------------------------------------------------------------

// The text box's picture made of the back surface under it.
pf::DdSurface* refresh_box(pf::DdSurface* back, int f) {
    pf::DdSurface* box = usable(f) ? st.boxes[static_cast<std::size_t>(f)].get() : nullptr;
    if (!box) return nullptr;
    pf::Rect src = rect_of(f);
    pf::Rect cut{std::max(0, src.left), std::max(0, src.top), std::min(kScreenW, src.right), std::min(kScreenH, src.bottom)};
    surf_clear(box);
    if (cut.right > cut.left && cut.bottom > cut.top)
        box->blt_fast(cut.left - src.left, cut.top - src.top, back, &cut, pf::DDBLTFAST_NOCOLORKEY);
    return box;
}

void put_box(pf::DdSurface* back, int f) {
    if (pf::DdSurface* box = usable(f) ? st.boxes[static_cast<std::size_t>(f)].get() : nullptr)
        spr_blit_clipped(back, rect_of(f).left, rect_of(f).top, box, nullptr, 1);
}

void box_text(pf::DdSurface* back, int f, const char* text, pf::ColorRef colour) {
    if (pf::DdSurface* box = refresh_box(back, f)) {
        if (text) text_out_trans(box, 0, 0, text, colour);
        put_box(back, f);
    }
}

std::int32_t real_value(const Member& m, int k) { return k < 9 ? m.status.current[k] : m.status.maximum[k - 9]; }

// Using a potion or putting on a helmet changes the real values after the count has
// finished; the count then starts again from the shown numbers so they never stay stale.
void resume_counting_on_change(const Member& m, std::uint32_t now) {
    if (!st.done) return;
    for (int k = 0; k < 18; ++k) {
        if (st.shown[static_cast<std::size_t>(k)] == real_value(m, k)) continue;
        st.done = false;
        st.last_count = now;
        return;
    }
}

void count_values(const Member& m, std::uint32_t now) {
    resume_counting_on_change(m, now);
    if (now - st.last_count <= 1 || st.done) return;
    const std::uint32_t passes = now - st.last_count;
    for (std::uint32_t n = 0; n < passes && !st.done; ++n) {
        bool changed = false;
        for (int k = 0; k < 18; ++k) {
            const std::int32_t real = real_value(m, k);
            std::int32_t& v = st.shown[static_cast<std::size_t>(k)];
            if (v == real) continue;
            v += v < real ? 1 : -1;
            changed = true;
        }
        if (!changed) st.done = true;
    }
    st.last_count = now;
}

void draw_values(pf::DdSurface* back, Member& m, std::uint32_t now) {
    m.status.level = fchar_get_level(m.instance);
    fchar_get_status_block(m.instance, m.status);
    char text[40];
    if (usable(kLevelFrame)) {
        std::snprintf(text, sizeof text, "%d", static_cast<int>(m.status.level));
        text_out_trans(back, rect_of(kLevelFrame).left, rect_of(kLevelFrame).top, text, kValueColour);
    }
    count_values(m, now);
    auto pair_at = [&](int f, int ability) {
        if (!usable(f)) return;
        std::snprintf(text, sizeof text, "%d/%d", static_cast<int>(st.shown[static_cast<std::size_t>(ability)]),
                      static_cast<int>(st.shown[static_cast<std::size_t>(9 + ability)]));
        text_out_trans(back, rect_of(f).left, rect_of(f).top, text, kValueColour);
    };
    for (int a = 0; a <= 6; ++a) pair_at(46 + a, a);
    if (usable(kGoldFrame)) {
        std::snprintf(text, sizeof text, "%d", static_cast<int>(party_gold_get()));
        text_out_trans(back, rect_of(kGoldFrame).left, rect_of(kGoldFrame).top, text, kValueColour);
    }
    pair_at(kAbility8Frame, 8);
}

void draw_member(pf::DdSurface* back, Member& m, std::uint32_t now) {
    box_text(back, kNameBox, m.name.c_str(), kTextColour);
    if (pf::DdSurface* face = fchar_get_face_surface(m.instance); face && usable(kFaceFrame))
        spr_blit_clipped(back, rect_of(kFaceFrame).left, rect_of(kFaceFrame).top, face, nullptr, 1);
    draw_values(back, m, now);
}

void draw_categories(pf::DdSurface* back, const MouseInput& mouse) {
    if (!usable(kCategoryLine)) return;
    const pf::Point p{mouse.x, mouse.y};
    for (int k = 0; k < kLines; ++k) {
        const int c = st.category_top + k;
        if (c < 0 || c >= kItemwndCategories) break;
        const pf::Rect line = list_line(kCategoryLine, k);
        text_out_trans(back, line.left, line.top + 1, kCategoryNames[static_cast<std::size_t>(c)],
                       c == st.category ? kSelectedColour : kTextColour);
        if (!util_point_in_rect(line, p)) continue;
        const int level = st.hover_pulse.level;
        surf_draw_rect_r(back, line, gscreen_pixel_of(back, pf::rgb(level, level, 0)));
        if (mouse.code == 1) st.category = c;
    }
}

void draw_lists(pf::DdSurface* back, const Member& m) {
    st.list_colours.fill(0);
    pf::DdSurface* box = refresh_box(back, kListBox);
    if (!box) return;
    const bool magic = sel.list_kind == kStatusListMagic;
    const std::vector<std::string>& names = magic ? m.lists.magic_names : m.lists.skill_names;
    const int count = std::min<int>(magic ? m.lists.magic_count : m.lists.skill_count, static_cast<int>(names.size()));
    const int top = magic ? m.lists.magic_top : m.lists.skill_top;
    for (int k = 0; k < kLines; ++k) {
        const int i = top + k;
        if (i < 0 || i >= count) break;
        const char* name = names[static_cast<std::size_t>(i)].c_str();
        const bool can = magic ? fchar_has_magic(m.instance, name) != 0 : fchar_can_use_skill(m.instance, name) != 0;
        const pf::ColorRef colour = can ? kTextColour : kUnusableColour;
        st.list_colours[static_cast<std::size_t>(k)] = colour;
        text_out_trans(box, 0, list_line(kListBox, k).top - rect_of(kListBox).top + 1, name, colour);
    }
    put_box(back, kListBox);
}

// ---- knobs ----------------------------------------------------------------------------------

struct KnobList {
    std::int32_t* top = nullptr;
    int count = 0;
};

KnobList knob_list(int k) {
    KnobList l;
    if (k == 0) l.top = shown_list_top(&l.count);
    if (k == 1) l = KnobList{&st.category_top, kItemwndCategories};
    if (k == 2) l = KnobList{itemwnd_top_ptr(st.category), itemwnd_count(st.category)};
    return l;
}

void handle_knobs(pf::DdSurface* back, const MouseInput& m) {
    const pf::Point p{m.x, m.y};
    if (m.code == 1 && st.dragged_knob < 0 && st.left_held < 0) {
        for (int k = 0; k < 3; ++k) {
            if (!usable(kKnobFirst + k) || !util_point_in_rect(st.knobs[static_cast<std::size_t>(k)], p)) continue;
            st.dragged_knob = kKnobFirst + k;
            st.knob_grab = k == 2 ? p.x - st.knobs[2].left : p.y - st.knobs[static_cast<std::size_t>(k)].top;
            break;
        }
    }
    for (int k = 0; k < 3; ++k) {
        if (!usable(kKnobFirst + k) || !usable(kTrackFirst + k)) continue;
        pf::Rect& knob = st.knobs[static_cast<std::size_t>(k)];
        const pf::Rect& track = rect_of(kTrackFirst + k);
        const bool horizontal = k == 2;
        const int start = horizontal ? track.left : track.top;
        const int travel = horizontal ? (track.right - track.left) - (knob.right - knob.left)
                                      : (track.bottom - track.top) - (knob.bottom - knob.top);
        const KnobList list = knob_list(k);
        int pos = start;
        if (st.dragged_knob == kKnobFirst + k) {
            pos = std::clamp((horizontal ? p.x : p.y) - st.knob_grab, start, start + std::max(0, travel));
            if (list.top) {
                const std::int64_t t = travel > 0 ? (static_cast<std::int64_t>(pos - start) * (list.count - kLines) * 100 / travel + 50) / 100 : 0;
                *list.top = static_cast<std::int32_t>(std::max<std::int64_t>(0, t));
            }
        } else if (list.top && list.count >= kLines + 1 && travel > 0) {
            pos = start + static_cast<int>((static_cast<std::int64_t>(*list.top) * travel * 100 / (list.count - kLines) + 50) / 100);
        }
        const int w = knob.right - knob.left, h = knob.bottom - knob.top;
        knob = horizontal ? pf::Rect{pos, knob.top, pos + w, knob.bottom} : pf::Rect{knob.left, pos, knob.right, pos + h};
        const int picture = st.dragged_knob == kKnobFirst + k && usable(kDraggedKnobFirst + k) ? kDraggedKnobFirst + k
                                                                                             : kKnobFirst + k;
        spr_blit_clipped(back, knob.left, knob.top, st.frames[static_cast<std::size_t>(picture)].surface, nullptr, 0);
    }
}

void draw_lit(pf::DdSurface* back) {
    draw_frame(back, sel.list_kind, true);
    draw_frame(back, sel.equip_code, true);
    draw_frame(back, sel.item_code, true);
    draw_frame(back, 28, true);
    draw_frame(back, 29, true);
    if (st.right_held >= 0) draw_frame(back, st.right_held, true);
    if (st.left_held >= 0) draw_frame(back, st.left_held, true);
}

void draw_items(pf::DdSurface* back) {
    std::array<const char*, kItemwndCells> names{};
    std::array<pf::ColorRef, kItemwndCells> colours{};
    itemwnd_draw_list(back, st.category, names, colours);
    for (int i = 0; i < kItemwndCells; ++i)
        box_text(back, kFirstNameBox + i, names[static_cast<std::size_t>(i)], colours[static_cast<std::size_t>(i)]);
    box_text(back, kDescriptionBox, itemwnd_cell_text(st.category, sel.item_code - 38), kTextColour);
    itemwnd_draw_equipment(back, shown_instance());
}

void draw_drag(pf::DdSurface* back, const MouseInput& m, std::uint32_t now) {
    st.drag_pulse.tick(now);
    if (!st.drag_surface || (!st.item_drag.active && !st.equip_drag.active)) return;
    const pf::Point p{m.x, m.y};
    bool acts = inside(kThrowArea, p);
    pf::Point grab{};
    if (st.item_drag.active) {
        acts = item_drop_target(st.item_drag, p) || acts;
        grab = st.item_drag.grab;
    } else {
        const int cell = equip_drag_visible_cell();
        acts = acts || (cell >= 0 && inside(cell, p)) || in_drop_area(p);
        grab = st.equip_drag.grab;
    }
    if (acts) spr_blit_clipped(back, p.x - grab.x, p.y - grab.y, st.drag_surface.get(), nullptr, 0);
    else fx16_alpha(back, p.x - grab.x, p.y - grab.y, st.drag_surface.get(), nullptr, 0, st.drag_pulse.level);
}

// While an equipment drag has left its cell, the window shows the dragged item.
void follow_equip_drag(pf::Point p) {
    if (!st.equip_drag.active || inside(st.equip_drag.source, p)) return;
    st.category = cell_category(st.equip_drag.source);
    itemwnd_scroll_to(st.category, st.equip_drag.item);
}

void carry_out_pending() {
    const int action = st.pending;
    st.pending = -1;
    if (action == 11) use_selected();
    if (action == 12) unequip_selected();
}

bool leaves(int key) { return key == kScanEsc || (gameenv().cancel_key != 0 && key == gameenv().cancel_key); }

}  // namespace

int status_get_equip_slot() {
    const int code = sel.equip_code;
    return code >= 30 && code <= 37 ? kCellBodySlot[static_cast<std::size_t>(code - 30)] : -1;
}

void status_set_equip_code(int code) { sel.equip_code = code; }

int status_open(pf::DdDisplay* dd, pf::DdSurface* backdrop) {
    status_close();
    st.dd = dd;
    st.row = spr_load(dd, kStatusSpritePath, surf_create_sysmem);
    if (st.row < 0 || spr_file_frame_count(st.row) < 1) {
        if (st.row >= 0) spr_release(st.row);
        st.row = -1;
        msg_show(kStatusMissingText);
        return 0;
    }
    st.open = true;
    st.backdrop = backdrop;
    place_frames();
    st.drag_surface = surf_create_sysmem(dd, kItemwndCellSize, kItemwndCellSize);
    fill_members();
    std::array<pf::Rect, kItemwndCells> cell_frames{};
    for (int i = 0; i < kItemwndCells; ++i) cell_frames[static_cast<std::size_t>(i)] = rect_of(kFirstItemCell + i);
    itemwnd_build(dd, cell_frames);
    if (backdrop) draw_frame(backdrop, 0, false);
    itemwnd_equip_cells_reset();
    for (int f = kFirstEquipCell; f <= kLastEquipCell; ++f) itemwnd_add_equip_cell(rect_of(f));
    reset_counting(pf::tick_count());
    return 1;
}

int status_frame(pf::DdSurface* back, int key, const MouseInput& mouse, std::uint32_t now) {
    if (!st.open || !back) return 1;
    if (key == 72 || key == 200) status_member_step(-1);
    if (key == 80 || key == 208) status_member_step(1);
    const pf::Point p{mouse.x, mouse.y};
    if (!mouse.left) maineff_rearm(kEffMouseDown);
    if (st.backdrop) back->blt_fast(0, 0, st.backdrop, nullptr, pf::DDBLTFAST_NOCOLORKEY);
    st.hover_pulse.tick(now);
    if (Member* m = shown_member()) {
        draw_member(back, *m, now);
        draw_categories(back, mouse);
        draw_lists(back, *m);
    }
    handle_knobs(back, mouse);
    press_buttons(mouse);
    right_buttons(mouse);
    draw_lit(back);
    if (mouse.code == 2) {
        equip_drop(p);
        end_equip_drag();
        drop_item(p);
        if (st.left_held >= 0) button_up(p);
        st.left_held = -1;
        put_back_item_drag();
        st.dragged_knob = -1;
    }
    draw_items(back);
    draw_drag(back, mouse, now);
    return leaves(key) ? 1 : 0;
}

void status_after_present(const MouseInput& mouse) {
    if (!st.open) return;
    carry_out_pending();
    if (mouse.code == 3) double_click(pf::Point{mouse.x, mouse.y});
    follow_equip_drag(pf::Point{mouse.x, mouse.y});
}

void status_close() {
    end_equip_drag();
    put_back_item_drag();
    itemwnd_free_pictures();
    st.members.clear();
    if (st.row >= 0) spr_release(st.row);
    st = State{};
}

void status_member_step(int delta) {
    end_equip_drag();
    put_back_item_drag();
    if (st.members.empty()) return;
    st.position = std::clamp(st.position + delta, 0, static_cast<int>(st.members.size()) - 1);
    reset_counting(pf::tick_count());
}

int status_screen_run(pf::DdDisplay* dd, pf::DdSurface* /*primary*/, pf::DdSurface* backdrop) {
    if (!status_open(dd, backdrop)) return 0;
    for (int frame = 0;; ++frame) {
        int key = 0;
        const MouseInput m = gscreen_frame_input(&key);
        const std::uint32_t now = pf::tick_count();
        pf::DdSurface* back = present_get_back();
        if (!back) break;
        const int leave = status_frame(back, key, m, now);
        if (hooks.frame_drawn) hooks.frame_drawn(frame);
        present_frame_basic(now);
        status_after_present(m);
        if (leave) break;
    }
    status_close();
    return 1;
}

StatusView status_view() {
    StatusView v;
    v.open = st.open ? 1 : 0;
    v.member_count = static_cast<int>(st.members.size());
    v.position = st.position;
    v.instance = shown_instance();
    v.category = st.category;
    v.category_top = st.category_top;
    v.list_kind = sel.list_kind;
    v.equip_code = sel.equip_code;
    v.item_code = sel.item_code;
    v.left_held = st.left_held;
    v.right_held = st.right_held;
    v.last_released = st.last_released;
    v.item_drag = st.item_drag.active ? 1 : 0;
    v.equip_drag = st.equip_drag.active ? 1 : 0;
    v.values_done = st.done ? 1 : 0;
    return v;
}

void status_count_again() { reset_counting(pf::tick_count()); }

std::int32_t status_shown_value(int ability, bool maximum) {
    if (ability < 0 || ability > 8) return 0;
    return st.shown[static_cast<std::size_t>(ability + (maximum ? 9 : 0))];
}

pf::Rect status_frame_rect(int frame) { return usable(frame) ? rect_of(frame) : pf::Rect{}; }
pf::Rect status_knob_rect(int knob) { return knob >= 0 && knob < 3 ? st.knobs[static_cast<std::size_t>(knob)] : pf::Rect{}; }
pf::ColorRef status_list_colour(int line) {
    return line >= 0 && line < kLines ? st.list_colours[static_cast<std::size_t>(line)] : 0;
}

StatusHooks& status_hooks() { return hooks; }
