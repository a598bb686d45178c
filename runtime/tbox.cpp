#include "runtime/tbox.h"

#include <algorithm>
#include <cstdio>

#include "media/fx16.h"
#include "media/img16i.h"
#include "media/le_bytes.h"
#include "media/surf.h"
#include "platform/cp949.h"
#include "platform/file.h"
#include "runtime/regfile.h"
#include "shell/le_io.h"

std::array<TalkBox, kTboxCount> tbox_table;

namespace {

constexpr int kScreenW = 640;
constexpr int kTopY = 100;
constexpr int kBottomEdge = 475;
// A stored text longer than this is taken for damage, not cut.
constexpr std::int32_t kAnyText = 4096;

int current_box = 0;

bool read_box(media::ByteReader& r, int index, TalkBox& b) {
    b = TalkBox{};
    b.picture_file = tbox_default_picture(index);
    b.used = r.i32();
    if (!r.ok()) return false;
    if (!b.used) return true;
    std::string name, picture;
    if (!regfile_read_str(r, 0, kAnyText, &name) || !regfile_read_str(r, 0, kAnyText, &picture)) return false;
    b.name = pf::cp949_cut(name, kTboxNameMax);
    if (!picture.empty()) b.picture_file = pf::cp949_cut(picture, kTboxPictureNameMax);
    b.width = r.i32();
    b.height = r.i32();
    b.level = r.i32();
    b.key = r.u16();
    // Held to the bounds of a point, so that the page layout's sums stay in range.
    for (TboxPoint& p : b.points) {
        p.x = std::clamp(r.i32(), kTboxPointMinX, kTboxPointMaxX);
        p.y = std::clamp(r.i32(), kTboxPointMinY, kTboxPointMaxY);
    }
    if (!r.ok()) return false;
    if (b.width < 1 || b.width > kTboxMaxW || b.height < 1 || b.height > kTboxMaxH) b.used = 0;
    return true;
}

bool box_ready(int box) { return box >= 0 && box < kTboxCount && tbox_table[box].used; }

}  // namespace

std::string tbox_default_picture(int box) {
    char name[32];
    std::snprintf(name, sizeof name, "talkbox\\box%d.16i", box);
    return name;
}

int tbox_read_file(std::array<TalkBox, kTboxCount>& table) {
    std::string bytes;
    if (regfile_load(kTboxFile, &bytes) != RegRead::ok) return 0;
    media::ByteReader r = regfile_reader(bytes);
    std::array<TalkBox, kTboxCount> read;
    for (int i = 0; i < kTboxCount; ++i)
        if (!read_box(r, i, read[static_cast<std::size_t>(i)])) return 0;
    table = std::move(read);
    return 1;
}

int tbox_load_runtime(pf::DdDisplay*) {
    tbox_unload_runtime();
    return tbox_read_file(tbox_table);
}

void tbox_unload_runtime() {
    for (int i = 0; i < kTboxCount; ++i) {
        tbox_table[i] = TalkBox{};
        tbox_table[i].picture_file = tbox_default_picture(i);
    }
}

void tbox_free_pictures() {
    for (TalkBox& b : tbox_table) b.picture.reset();
}

void tbox_load_picture(pf::DdDisplay* dd) {
    tbox_free_pictures();
    if (!dd || !box_ready(current_box)) return;
    TalkBox& b = tbox_table[current_box];
    b.picture = img16i_read(dd, b.picture_file.c_str());
}

void tbox_reload_current(pf::DdDisplay* dd) { tbox_load_picture(dd); }

void tbox_select(pf::DdDisplay* dd, int box) {
    if (box < 0 || box >= kTboxCount) return;
    tbox_set_current(box);
    tbox_load_picture(dd);
}

int tbox_get_current() { return current_box; }

void tbox_set_current(int box) {
    if (box >= 0 && box < kTboxCount) current_box = box;
}

const char* tbox_get_name(int box) { return box_ready(box) ? tbox_table[box].name.c_str() : nullptr; }

TboxGeometry tbox_get_geometry() {
    TboxGeometry g;
    if (!box_ready(current_box)) return g;
    const TalkBox& b = tbox_table[current_box];
    const std::array<TboxPoint, 6>& p = b.points;
    const std::int32_t x = (kScreenW - b.width) / 2;
    const std::int32_t bottom_top = kBottomEdge - b.height;
    g.top_box = pf::Rect{x, kTopY, x + b.width, kTopY + b.height};
    g.bottom_box = pf::Rect{x, bottom_top, x + b.width, bottom_top};
    g.opponent_text = pf::Rect{p[1].x, p[1].y, p[2].x, p[2].y};
    g.me_text = pf::Rect{p[4].x, p[4].y - 30, p[5].x, p[5].y + 30};
    g.opponent_face = pf::Point{p[0].x, p[0].y};
    g.me_face = pf::Point{p[3].x, p[3].y};
    return g;
}

void tbox_draw(pf::DdSurface* surface, int side) {
    if (!surface || !box_ready(current_box)) return;
    const TalkBox& b = tbox_table[current_box];
    if (!b.picture) return;
    const TboxGeometry g = tbox_get_geometry();
    const pf::Rect& at = side == kTboxOpponent ? g.top_box : g.bottom_box;
    if (b.level > 0)
        fx16_blit_keyed_blend_at(surface, at.left, at.top, b.picture.get(), b.key, b.level);
    else
        surf_bltfast(surface, at.left, at.top, b.picture.get(), nullptr, pf::DDBLTFAST_NOCOLORKEY);
}

int tbox_save_file() { return tbox_write_file(tbox_table); }

std::string tbox_file_bytes(const std::array<TalkBox, kTboxCount>& table) {
    std::string bytes;
    for (const TalkBox& b : table) {
        le_put_i32(bytes, b.used ? 1 : 0);
        if (!b.used) continue;
        le_put_str(bytes, pf::cp949_cut(b.name, kTboxNameMax));
        le_put_str(bytes, pf::cp949_cut(b.picture_file, kTboxPictureNameMax));
        le_put_i32(bytes, b.width);
        le_put_i32(bytes, b.height);
        le_put_i32(bytes, b.level);
        bytes.push_back(static_cast<char>(b.key & 0xFF));
        bytes.push_back(static_cast<char>(b.key >> 8));
        for (const TboxPoint& p : b.points) {
            le_put_i32(bytes, p.x);
            le_put_i32(bytes, p.y);
        }
    }
    return bytes;
}

int tbox_write_file(const std::array<TalkBox, kTboxCount>& table) {
    if (!pf::file_is_folder("talkbox") && !pf::file_create_folder("talkbox")) return 0;
    return regfile_write(kTboxFile, tbox_file_bytes(table)) ? 1 : 0;
}
