// Makes the bundled sample project: a small walking figure as a BMP sheet, as a sprite
// written by the sprite tool's own writer and as a .16i picture, and a short sound effect,
// so that a person has something to open in the boxes, the sprite tool and the previews;
// and the game's vocabulary (abilities, maximum stats, weapon kinds, jobs, starting items)
// written by the runtime's own writers, so that the registries and test play read them;
// and a playable game: a hero package with its stand and eight walk clips on the arrow
// keys, a villager who wanders between path points, and two fields linked at their right
// and left edges: the first with a stair, a stone wall, the villager and animated objects
// (banners, a fire bowl, a chest that gives a potion, a bird crossing the sky), the second
// wider than the screen; made with the runtime's clip, package, object, item and field
// writers; and the first field's random battle (skills, battle file, background, battle
// list, menu sprite, nine pose sprites each for the hero and a slime enemy) made with the
// battle's writers; and a script area on the first field whose script fights a slime chief
// (with a skill, a spell and a herb) in a battle that gives the hero its next level.
// Usage: make_sample <project folder>. Files that exist already are left alone.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "battle/battle_sides.h"
#include "battle/jbp.h"
#include "battle/jen.h"
#include "battle/mje.h"
#include "gameui/gmn.h"
#include "gameui/option.h"
#include "gameui/gscreen.h"
#include "gameui/widget_button.h"
#include "gameui/widget_list.h"
#include "media/img16i.h"
#include "media/le_bytes.h"
#include "media/surf.h"
#include "platform/dinput.h"
#include "platform/file.h"
#include "platform/gdi.h"
#include "platform/host.h"
#include "runtime/artdata.h"
#include "runtime/mabep.h"
#include "runtime/baseitem.h"
#include "runtime/chartype.h"
#include "assetedit/charfile.h"
#include "assetedit/charpack.h"
#include "assetedit/cma.h"
#include "assetedit/gin.h"
#include "assetedit/min.h"
#include "runtime/chp.h"
#include "runtime/chr.h"
#include "runtime/clip.h"
#include "runtime/fchar.h"
#include "runtime/field.h"
#include "runtime/fchar.h"
#include "runtime/fobj.h"
#include "runtime/gameenv.h"
#include "runtime/hfile.h"
#include "runtime/item.h"
#include "runtime/mad.h"
#include "runtime/npcev.h"
#include "runtime/maded_grid.h"
#include "runtime/maineff.h"
#include "runtime/mainspr.h"
#include "runtime/objpanel.h"
#include "runtime/osc.h"
#include "runtime/talkfile.h"
#include "runtime/tbox.h"
#include "runtime/sspfile.h"
#include "runtime/store.h"
#include "runtime/stairs.h"
#include "shell/le_io.h"
#include "runtime/jobreg.h"
#include "runtime/maxval.h"
#include "runtime/mugi.h"
#include "runtime/regfile.h"
#include "runtime/script.h"
#include "runtime/sinreg.h"
#include "shell/app_state.h"
#include "spritetool/st_frame.h"
#include "spritetool/st_spr.h"
#include "storyedit/face.h"
#include "storyedit/jbped.h"

namespace {

constexpr int kFrameW = 32;
constexpr int kFrameH = 48;
constexpr int kFrames = 4;

struct Rgb {
    std::uint8_t r, g, b;
};
constexpr Rgb kClear{0, 0, 0};  // colour 0: the transparent key everywhere
constexpr Rgb kSkin{240, 200, 160};
constexpr Rgb kHair{90, 50, 20};
constexpr Rgb kShirt{40, 90, 200};
constexpr Rgb kVillagerShirt{200, 60, 50};
constexpr Rgb kCompanionShirt{230, 200, 60};
constexpr Rgb kTrousers{60, 60, 70};
constexpr Rgb kShoes{120, 60, 30};
constexpr Rgb kOutline{20, 20, 28};

using Sheet = std::vector<Rgb>;  // kFrames * kFrameW wide, kFrameH high

void fill(Sheet& s, int frame, int x0, int y0, int x1, int y1, Rgb c) {
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (x >= 0 && x < kFrameW && y >= 0 && y < kFrameH) s[y * kFrameW * kFrames + frame * kFrameW + x] = c;
}

// One step of a four-step walk: legs and arms swing by the step's phase.
void draw_walker(Sheet& s, int frame) {
    static const int swing[kFrames] = {0, 3, 0, -3};
    const int d = swing[frame];
    fill(s, frame, 11, 3, 20, 13, kOutline);   // head
    fill(s, frame, 12, 4, 19, 12, kSkin);
    fill(s, frame, 12, 4, 19, 6, kHair);
    fill(s, frame, 14, 8, 14, 9, kOutline);    // eyes
    fill(s, frame, 17, 8, 17, 9, kOutline);
    fill(s, frame, 9, 14, 22, 30, kOutline);   // body
    fill(s, frame, 10, 15, 21, 29, kShirt);
    fill(s, frame, 6 - d / 2, 16, 8 - d / 2, 27, kSkin);  // arms
    fill(s, frame, 23 + d / 2, 16, 25 + d / 2, 27, kSkin);
    fill(s, frame, 11 + d, 31, 15 + d, 42, kTrousers);    // legs
    fill(s, frame, 16 - d, 31, 20 - d, 42, kTrousers);
    fill(s, frame, 10 + d, 43, 15 + d, 45, kShoes);
    fill(s, frame, 16 - d, 43, 21 - d, 45, kShoes);
}

std::uint16_t to565(Rgb c) {
    return static_cast<std::uint16_t>(((c.r >> 3) << 11) | ((c.g >> 2) << 5) | (c.b >> 3));
}

std::string bmp24(const Sheet& s, int w, int h) {
    const int row = (w * 3 + 3) & ~3;
    media::ByteWriter out;
    out.bytes("BM", 2);
    out.i32(54 + row * h);
    out.i32(0);
    out.i32(54);
    out.i32(40);
    out.i32(w);
    out.i32(h);
    out.u16(1);
    out.u16(24);
    for (int i = 0; i < 6; ++i) out.i32(0);
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            const Rgb c = s[y * w + x];
            const std::uint8_t bgr[3] = {c.b, c.g, c.r};
            out.bytes(reinterpret_cast<const char*>(bgr), 3);
        }
        for (int p = w * 3; p < row; ++p) out.u8(0);
    }
    return std::string(out.data().begin(), out.data().end());
}

std::string tone_wav(int hz, int ms) {
    const int rate = 22050;
    const int n = rate * ms / 1000;
    media::ByteWriter out;
    out.bytes("RIFF", 4);
    out.i32(36 + n * 2);
    out.bytes("WAVEfmt ", 8);
    out.i32(16);
    out.u16(1);  // PCM
    out.u16(1);  // mono
    out.i32(rate);
    out.i32(rate * 2);
    out.u16(2);
    out.u16(16);
    out.bytes("data", 4);
    out.i32(n * 2);
    for (int i = 0; i < n; ++i) {
        const double fade = 1.0 - static_cast<double>(i) / n;
        out.u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(
            12000.0 * fade * std::sin(2.0 * M_PI * hz * i / rate))));
    }
    return std::string(out.data().begin(), out.data().end());
}

// A surface holding the frame's pixels, or null.
pf::SurfaceRef frame_surface(pf::DdDisplay* dd, const Sheet& s, int frame) {
    pf::SurfaceRef surface = surf_create_cleared(dd, kFrameW, kFrameH);
    if (!surface) return nullptr;
    SurfLock lock(surface.get());
    if (!lock.ok()) return nullptr;
    for (int y = 0; y < kFrameH; ++y)
        for (int x = 0; x < kFrameW; ++x) lock.view().row(y)[x] = to565(s[y * kFrameW * kFrames + frame * kFrameW + x]);
    return surface;
}

bool write_sprite(pf::DdDisplay* dd, const Sheet& s, const char* path) {
    st_frames_init();
    for (int f = 0; f < kFrames; ++f) {
        StFrame* frame = st_frame_at(f);
        frame->used = 1;
        frame->base.picture = frame_surface(dd, s, f);
        if (!frame->base.picture) return false;
        frame->base.rect = pf::Rect{304, 216, 304 + kFrameW, 216 + kFrameH};
    }
    st_sprite.speed = 8;
    st_sprite.abs_x = 304;
    st_sprite.abs_y = 216;
    return st_spr_write(path) == 1;
}

bool write_if_missing(const std::string& path, const std::string& bytes) {
    if (pf::file_exists(path)) return true;
    return pf::file_write_replace(path, bytes);
}

// ---- the playable sample: a hero and two linked fields -----------------------------------

constexpr const char* kHeroPackage = "hero\\hero.chp";
constexpr const char* kSwordItem = "item\\sword.itm";
constexpr const char* kCapItem = "item\\cap.itm";
constexpr const char* kHelmetItem = "item\\helmet.itm";
constexpr const char* kGreatswordItem = "item\\greatsword.itm";
constexpr const char* kCursedShieldItem = "item\\cursedshield.itm";
constexpr const char* kHolyWaterItem = "item\\holywater.itm";
constexpr const char* kHeroFace = "hero\\face.spr";
constexpr const char* kFirstField = "field1.mad";
constexpr const char* kSecondField = "field2.mad";

// One frame of the walker sheet as clip pixels; mirrored for the leftward clips. The
// character's position is the middle of its feet.
ChrFrame walker_frame(const Sheet& s, int frame, bool mirrored) {
    ChrFrame f;
    f.x = -kFrameW / 2;
    f.y = -kFrameH;
    f.w = kFrameW;
    f.h = kFrameH;
    f.pixels.resize(static_cast<std::size_t>(kFrameW * kFrameH));
    for (int y = 0; y < kFrameH; ++y)
        for (int x = 0; x < kFrameW; ++x) {
            const int from = mirrored ? kFrameW - 1 - x : x;
            f.pixels[static_cast<std::size_t>(y * kFrameW + x)] = to565(s[y * kFrameW * kFrames + frame * kFrameW + from]);
        }
    return f;
}

struct WalkClip {
    const char* keyword;
    const char* file;  // in the character's folder
    int dx, dy;
    int key, control_key;  // scan codes of the hero's keys
};
constexpr WalkClip kWalkClips[] = {
    {"UP-WALK", "up.chr", 0, -4, pf::SC_UP, 0},
    {"DOWN-WALK", "down.chr", 0, 4, pf::SC_DOWN, 0},
    {"LEFT-WALK", "left.chr", -4, 0, pf::SC_LEFT, 0},
    {"RIGHT-WALK", "right.chr", 4, 0, pf::SC_RIGHT, 0},
    {"UL-WALK", "ul.chr", -3, -3, pf::SC_UP, pf::SC_LEFT},
    {"UR-WALK", "ur.chr", 3, -3, pf::SC_UP, pf::SC_RIGHT},
    {"DL-WALK", "dl.chr", -3, 3, pf::SC_DOWN, pf::SC_LEFT},
    {"DR-WALK", "dr.chr", 3, 3, pf::SC_DOWN, pf::SC_RIGHT},
};

// A walking character: its folder, package, names and kind; the hero walks on the arrow
// keys (a diagonal is its vertical key held with its horizontal one), the villager at half
// the hero's pace with no keys.
struct WalkerPlan {
    const char* folder;
    const char* package;
    const char* name;
    const char* job;
    std::uint8_t kind;
    bool keys;
    int pace_divisor;
};
constexpr WalkerPlan kHero{"hero", kHeroPackage, "한별", "전사", kCharKindPlayer, true, 1};
constexpr WalkerPlan kVillager{"npc", "npc\\villager.chp", "마을사람", "궁수", kCharKindNpc, false, 2};
// The party's second member, who joins in the upper left of the first field (see
// place_join_area); the option screen or the panel hands control to her.
constexpr WalkerPlan kCompanion{"mate", "mate\\mate.chp", "달래", "궁수", kCharKindPlayer, true, 1};
constexpr pf::Point kCompanionAt{112, 112};

// The nine battle pose sprites of a character (standard, guard, hit, tired, dying, attack,
// item use, down, asleep), written by write_battle_sample.
std::vector<std::string> battle_pose_files(const char* who) {
    std::vector<std::string> files;
    for (int k = 0; k < 9; ++k) files.push_back(std::string("battle\\") + who + "_pose" + std::to_string(k) + ".spr");
    return files;
}

// A stand clip and the eight walk clips (each linked back to the stand clip) and the
// package; the hero's has the party kind, so that it can be the player.
bool write_walker(const Sheet& s, const WalkerPlan& walker) {
    bool ok = pf::file_create_folder(walker.folder) || pf::file_is_folder(walker.folder);
    const std::string folder = std::string(walker.folder) + "\\";
    const std::string stand_file = folder + "stand.chr";
    ChrClip stand;
    stand.fps = 2;
    stand.end_mode = kChrEndRepeat;
    stand.frames.push_back(walker_frame(s, 0, false));
    ok = chr_write(stand_file.c_str(), stand) == 1 && ok;
    CharPackPlan package;
    package.name = walker.name;
    package.race = "인간";
    package.job = walker.job;
    package.kind = static_cast<std::uint8_t>(walker.kind);
    package.ability_count = 12;
    for (int level = 0; level < 99; ++level)
        for (int c = 0; c < package.ability_count; ++c) package.abilities.push_back(c < 2 ? 100 + level * 10 : 10 + level);
    package.keywords.push_back({"STAND", 0, 0, stand_file});
    // The hero starts with its cap (head) and its sword (right hand) worn, and shows its
    // menu face in the bottom panel and the status screen.
    if (walker.kind == kCharKindPlayer) {
        package.face = kHeroFace;
        package.equipment.assign(CHAR_EQUIP_SLOTS, "");
        package.equipment[0] = kCapItem;
        package.equipment[4] = kSwordItem;
        package.poses = battle_pose_files("hero");
    }
    for (const WalkClip& w : kWalkClips) {
        ChrClip clip;
        clip.fps = 8;
        clip.step_x = w.dx / walker.pace_divisor;
        clip.step_y = w.dy / walker.pace_divisor;
        clip.link = stand_file;
        clip.end_mode = kChrEndRepeat;
        for (int f = 0; f < kFrames; ++f) clip.frames.push_back(walker_frame(s, f, w.dx < 0));
        const std::string file = folder + w.file;
        ok = chr_write(file.c_str(), clip) == 1 && ok;
        package.keywords.push_back({w.keyword, walker.keys ? w.key : 0, walker.keys ? w.control_key : 0, file});
    }
    return charpack_write(walker.package, package) == 1 && ok;
}

// A 16 x 16 tile: a base colour with a few darker specks, so that the ground shows texture.
std::array<std::uint16_t, kTilePixels> ground_tile(Rgb base, int seed) {
    std::array<std::uint16_t, kTilePixels> t{};
    const Rgb dark{static_cast<std::uint8_t>(base.r * 3 / 4), static_cast<std::uint8_t>(base.g * 3 / 4),
                   static_cast<std::uint8_t>(base.b * 3 / 4)};
    for (int i = 0; i < kTilePixels; ++i) t[static_cast<std::size_t>(i)] = to565((i * 7 + seed * 13) % 23 == 0 ? dark : base);
    return t;
}

// A tree on grass: a round crown over a trunk.
std::array<std::uint16_t, kTilePixels> tree_tile(Rgb grass) {
    std::array<std::uint16_t, kTilePixels> t = ground_tile(grass, 0);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const int dx = x - 8, dy = y - 6;
            if (dx * dx + dy * dy <= 30) t[static_cast<std::size_t>(y * 16 + x)] = to565(Rgb{20, 110, 40});
            else if (x >= 7 && x <= 8 && y >= 11) t[static_cast<std::size_t>(y * 16 + x)] = to565(Rgb{100, 60, 20});
        }
    return t;
}

// ---- animated objects ----------------------------------------------------------------

// A picture of whole cells, colour 0 transparent.
struct Picture {
    int w = 0, h = 0;
    std::vector<Rgb> px;
    Picture(int width, int height) : w(width), h(height), px(static_cast<std::size_t>(width * height), kClear) {}
    void rect(int x0, int y0, int x1, int y1, Rgb c) {
        for (int y = std::max(0, y0); y <= std::min(h - 1, y1); ++y)
            for (int x = std::max(0, x0); x <= std::min(w - 1, x1); ++x) px[static_cast<std::size_t>(y * w + x)] = c;
    }
};

OscTile tile_of(const Picture& p, int col, int row_from_top) {
    OscTile t{};
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            t[static_cast<std::size_t>(y * 16 + x)] =
                to565(p.px[static_cast<std::size_t>((row_from_top * 16 + y) * p.w + col * 16 + x)]);
    return t;
}

// An animation file of the pictures (one a frame, all of one size): equal tiles stored
// once, cells bottom row first, the lowest wall_rows rows walls, row i drawn in list
// list_base + i.
OscFile animation_file(const std::vector<Picture>& pictures, std::uint8_t mode, int ms, int wall_rows,
                       int list_base) {
    OscFile f;
    const int rows = pictures.front().h / 16, cols = pictures.front().w / 16;
    f.header.kind = kOscAnimation;
    f.header.anim_mode = mode;
    f.header.frame_count = static_cast<std::int32_t>(pictures.size());
    f.header.ms_per_frame = ms;
    f.header.width = cols * 16;
    f.header.height = rows * 16;
    for (const Picture& p : pictures) {
        OscFileFrame frame;
        frame.rows = rows;
        frame.cols = cols;
        for (int i = 0; i < rows; ++i) frame.levels.push_back(list_base + i);
        for (int i = 0; i < rows; ++i)
            for (int j = 0; j < cols; ++j) {
                const OscTile t = tile_of(p, j, rows - 1 - i);
                auto found = std::find(f.tiles.begin(), f.tiles.end(), t);
                if (found == f.tiles.end()) found = f.tiles.insert(f.tiles.end(), t);
                OscFileCell cell;
                cell.key_colour = kOscKeyBlack;
                cell.event = i < wall_rows ? kOscEventWall : kOscEventNone;
                cell.tile = static_cast<std::int32_t>(found - f.tiles.begin());
                frame.cells.push_back(cell);
            }
        f.frames.push_back(std::move(frame));
    }
    f.header.tile_count = static_cast<std::int32_t>(f.tiles.size());
    f.has_move = true;
    return f;
}

bool write_object(const char* path, const OscFile& f) {
    const std::vector<std::uint8_t> bytes = osc_encode(f);
    return (pf::file_is_folder("obj") || pf::file_create_folder("obj")) &&
           pf::file_write_replace(path, std::string(bytes.begin(), bytes.end()));
}

// A banner on a pole over a stone foot, its cloth waving over four frames.
Picture banner(int frame) {
    Picture p(32, 48);
    p.rect(0, 40, 9, 47, Rgb{130, 130, 140});
    p.rect(3, 2, 5, 41, Rgb{110, 70, 30});
    p.rect(2, 0, 6, 2, Rgb{230, 190, 40});
    for (int x = 6; x <= 29; ++x) {
        const int wave = static_cast<int>(std::lround(2.0 * std::sin(x * 0.45 + frame * 1.5708)));
        p.rect(x, 4 + wave, x, 21 + wave, Rgb{200, 30, 40});
        p.rect(x, 11 + wave, x, 13 + wave, Rgb{250, 240, 220});
    }
    return p;
}

// A fire bowl on a stand; its flame rises and falls.
Picture fire_bowl(int frame) {
    Picture p(16, 32);
    p.rect(6, 16, 9, 29, Rgb{70, 70, 80});
    p.rect(3, 29, 12, 31, Rgb{70, 70, 80});
    p.rect(2, 13, 13, 16, Rgb{150, 90, 40});
    const int height = 7 + 2 * frame;
    for (int k = 0; k < height; ++k) {
        const int y = 12 - k, half = 5 - k * 5 / height;
        p.rect(8 - half, y, 7 + half, y, Rgb{240, 120, 20});
        if (half > 2) p.rect(8 - half + 2, y, 7 + half - 2, y, Rgb{255, 220, 60});
    }
    return p;
}

// A chest: closed, its lid lifting, open with a red bottle inside.
Picture chest(int frame) {
    Picture p(32, 32);
    const Rgb wood{140, 85, 35}, band{210, 170, 60}, dark{40, 25, 10};
    p.rect(2, 14, 29, 31, wood);
    p.rect(2, 22, 29, 23, band);
    p.rect(14, 14, 17, 20, band);
    if (frame == 0) {
        p.rect(2, 6, 29, 13, wood);
        p.rect(2, 6, 29, 7, band);
    } else if (frame == 1) {
        p.rect(2, 2, 29, 9, wood);
        p.rect(4, 10, 27, 13, dark);
    } else {
        p.rect(2, 0, 29, 5, wood);
        p.rect(4, 6, 27, 15, dark);
        p.rect(14, 8, 17, 15, Rgb{210, 30, 50});
        p.rect(15, 6, 16, 7, Rgb{230, 230, 230});
    }
    return p;
}

// A bird, wings up and down.
Picture bird(int frame) {
    Picture p(32, 16);
    const Rgb body{60, 60, 70};
    p.rect(10, 7, 21, 10, body);
    p.rect(22, 6, 25, 9, body);
    p.rect(26, 8, 27, 8, Rgb{240, 180, 40});
    if (frame == 0) {
        p.rect(12, 1, 15, 6, body);
        p.rect(8, 0, 11, 3, body);
    } else {
        p.rect(12, 11, 15, 14, body);
        p.rect(8, 13, 11, 15, body);
    }
    return p;
}

template <typename Draw>
std::vector<Picture> frames_of(Draw draw, int count) {
    std::vector<Picture> frames;
    for (int i = 0; i < count; ++i) frames.push_back(draw(i));
    return frames;
}

constexpr const char* kBannerObject = "obj\\banner.osc";
constexpr const char* kFireObject = "obj\\firebowl.osc";
constexpr const char* kChestObject = "obj\\chest.osc";
constexpr const char* kBirdObject = "obj\\bird.osc";
constexpr const char* kPotionItem = "item\\potion.itm";

// An item's 72 x 72 picture: a figure in one colour on the transparent colour 0, drawn
// where inside(x, y) holds.
template <typename Inside>
std::vector<std::uint16_t> item_picture(Rgb colour, Inside inside) {
    std::vector<std::uint16_t> pixels(static_cast<std::size_t>(ITEM_PICTURE_SIZE * ITEM_PICTURE_SIZE), 0);
    for (int y = 0; y < ITEM_PICTURE_SIZE; ++y)
        for (int x = 0; x < ITEM_PICTURE_SIZE; ++x)
            if (inside(x - ITEM_PICTURE_SIZE / 2, y - ITEM_PICTURE_SIZE / 2))
                pixels[static_cast<std::size_t>(y * ITEM_PICTURE_SIZE + x)] = to565(colour);
    return pixels;
}

// An item as the item editor writes it: the fixed word -1 and a 72 x 72 picture.
ItemRecord editor_item(const char* name, std::uint8_t item_class, std::int32_t price, const char* description) {
    ItemRecord item;
    item_record_init(item);
    item.name = name;
    item.item_class = item_class;
    item.price = price;
    item.description = description;
    item.fixed_value = -1;
    item.picture_w = item.picture_h = ITEM_PICTURE_SIZE;
    return item;
}

// The party's starting items (baseitem.dat gives one of each, carried): a helmet for the
// head, a two-handed sword, a cursed shield that stays on the hand it is worn on, and
// holy water that lifts a curse.
constexpr std::array<const char*, 4> kStartingItems = {kHelmetItem, kGreatswordItem, kCursedShieldItem,
                                                       kHolyWaterItem};

bool write_starting_items() {
    bool ok = true;
    if (!pf::file_exists(kHelmetItem)) {
        ItemRecord helmet = editor_item("철투구", kClassArmour, 40, "머리를 지키는 쇠 투구");
        helmet.wear = kWearHead;
        helmet.armour_weight = kWeightHeavy;
        helmet.ability[0] = "방어력";
        helmet.rows[0].amount = 6;
        const auto dome = [](int x, int y) { return (y < 12 && x * x + (y - 12) * (y - 12) < 800) || (y >= 12 && y < 18 && std::abs(x) < 30); };
        ok = item_save(kHelmetItem, helmet, item_picture(Rgb{170, 170, 185}, dome)) && ok;
    }
    if (!pf::file_exists(kGreatswordItem)) {
        ItemRecord sword = editor_item("양손검", kClassWeapon, 120, "두 손으로 쥐는 큰 검");
        sword.wear = kWearHand;
        sword.weapon_kind = "검(劍)";
        sword.hands = 2;
        sword.ability[0] = "공격력";
        sword.rows[0].amount = 12;
        sword.ability[1] = "민첩성";
        sword.rows[1].amount = -2;
        const auto blade = [](int x, int y) { return std::abs(x + y) < 6 && x > -34 && x < 34; };
        ok = item_save(kGreatswordItem, sword, item_picture(Rgb{210, 210, 230}, blade)) && ok;
    }
    if (!pf::file_exists(kCursedShieldItem)) {
        ItemRecord shield = editor_item("저주방패", kClassArmour, 30, "한번 들면 놓을 수 없는 방패");
        shield.wear = kWearHand;
        shield.hands = 1;
        shield.armour_weight = kWeightCommon;
        shield.cursed = 1;
        shield.ability[0] = "방어력";
        shield.rows[0].amount = 4;
        shield.ability[1] = "민첩성";
        shield.rows[1].amount = -5;
        const auto plate = [](int x, int y) { return std::abs(x) < 24 - std::max(0, y) / 2 && y > -28 && y < 30; };
        ok = item_save(kCursedShieldItem, shield, item_picture(Rgb{120, 40, 140}, plate)) && ok;
    }
    if (!pf::file_exists(kHolyWaterItem)) {
        ItemRecord water = editor_item("성수", kClassSpecial, 25, "끼고 있는 물건의 저주를 푼다");
        water.has_effect = 1;
        water.effect_sprite = "battle\\hit.spr";
        water.display_mode = 0;
        water.effect_kind = kEffectLiftCurse;
        const auto flask = [](int x, int y) { return x * x + (y - 8) * (y - 8) < 360 || (std::abs(x) < 5 && y < 0 && y > -22); };
        ok = item_save(kHolyWaterItem, water, item_picture(Rgb{120, 200, 240}, flask)) && ok;
    }
    return ok;
}

// The chest's potion and the hero's start equipment: a sword in the right hand and a cap.
bool write_items() {
    if (!pf::file_is_folder("item") && !pf::file_create_folder("item")) return false;
    bool ok = true;
    if (!pf::file_exists(kPotionItem)) {
        ItemRecord potion = editor_item("회복약", kClassGeneral, 10, "체력을 30 회복한다");
        potion.ability[0] = "체력";
        potion.rows[0].amount = 30;
        const auto bottle = [](int x, int y) { return x * x + (y - 8) * (y - 8) < 400 || (std::abs(x) < 6 && y < 0 && y > -24); };
        ok = item_save(kPotionItem, potion, item_picture(Rgb{200, 40, 60}, bottle)) && ok;
    }
    if (!pf::file_exists(kSwordItem)) {
        ItemRecord sword = editor_item("철검", kClassWeapon, 50, "한별의 검");
        sword.wear = kWearHand;
        sword.weapon_kind = "검(劍)";
        sword.hands = 1;
        sword.ability[0] = "공격력";
        sword.rows[0].amount = 5;
        const auto blade = [](int x, int y) { return std::abs(x + y) < 4 && x > -28 && x < 28; };
        ok = item_save(kSwordItem, sword, item_picture(Rgb{190, 190, 210}, blade)) && ok;
    }
    if (!pf::file_exists(kCapItem)) {
        ItemRecord cap = editor_item("가죽모자", kClassArmour, 20, "한별의 모자");
        cap.wear = kWearHead;
        cap.armour_weight = kWeightCommon;
        cap.ability[0] = "방어력";
        cap.rows[0].amount = 3;
        const auto dome = [](int x, int y) { return y < 10 && x * x + (y - 10) * (y - 10) < 700; };
        ok = item_save(kCapItem, cap, item_picture(Rgb{140, 90, 40}, dome)) && ok;
    }
    return write_starting_items() && ok;
}

// A frame's time as the object editor stores its frames a second.
constexpr int frame_ms(int frames_a_second) { return 1000 / frames_a_second; }

bool write_animated_objects() {
    bool ok = true;
    if (!pf::file_exists(kBannerObject))
        ok = write_object(kBannerObject, animation_file(frames_of(banner, 4), kOscRepeat, frame_ms(7), 1, 1)) && ok;
    if (!pf::file_exists(kFireObject))
        ok = write_object(kFireObject, animation_file(frames_of(fire_bowl, 3), kOscPingPong, frame_ms(8), 1, 1)) && ok;
    if (!pf::file_exists(kChestObject))
        ok = write_object(kChestObject, animation_file(frames_of(chest, 3), kOscEventMode, frame_ms(8), 1, 1)) && ok;
    if (!pf::file_exists(kBirdObject)) {
        OscFile f = animation_file(frames_of(bird, 2), kOscRepeat, frame_ms(5), 0, 90);
        f.start_x = -32;
        f.start_y = 40;
        f.step_x = 2;
        ok = write_object(kBirdObject, f) && ok;
    }
    return ok;
}

// The animated objects on the first field, in the object panel's first page after the
// wall: three banners, a fire bowl by the path, a chest that gives a potion and a bird
// crossing the sky, each in the first free placement. False when an object does not load
// or the placements are full.
bool place_animated_objects() {
    struct Placed {
        const char* file;
        int panel_slot, x, y;
    };
    // The third banner stands just in front of the hero's start, covering its legs.
    const std::array<Placed, 6> placed{{{kBannerObject, 1, 64, 48},
                                        {kBannerObject, 1, 544, 48},
                                        {kBannerObject, 1, 312, 236},
                                        {kFireObject, 2, 240, 184},
                                        {kChestObject, 3, 416, 320},
                                        {kBirdObject, 4, -32, 40}}};
    for (const Placed& p : placed) {
        if (!objpanel_get_object(0, p.panel_slot) && !objpanel_set(0, p.panel_slot, p.file)) return false;
        OscObject* def = objpanel_get_object(0, p.panel_slot);
        if (!def) return false;
        auto free = std::find_if(fobj_table.begin(), fobj_table.end(), [](const FieldObject& f) { return !f.used; });
        if (free == fobj_table.end()) return false;
        FieldObject& o = *free;
        o.used = 1;
        o.x = p.x;
        o.y = p.y;
        o.panel_page = 0;
        o.panel_slot = p.panel_slot;
        o.def = def;
        if (objpanel_object_movable(def)) {
            o.start_x = def->start_x;
            o.start_y = def->start_y;
            o.step_x = def->step_x;
            o.step_y = def->step_y;
        }
        if (p.file == kChestObject) {
            o.event_kind = kFobjEventItem;
            o.action_keyword = WALK_KEYWORDS[0];
            o.keyword = "chest";
            o.item_file = kPotionItem;
        }
    }
    return true;
}

// ---- the option files ------------------------------------------------------------------
// The program's talk page wait when no option file exists is 100, a page time-out of 1 ms:
// every talk page would turn before anyone saw it. The sample's config.set and game.byu
// hold 0, so a page stays until the player ends it (Enter, Esc, a click) or 15 s pass.
constexpr std::int32_t kSampleTalkWait = 0;

// config.set holds the run options in force, as test play saves them at its end. A play
// keeps game.byu's talk wait as it read it and never sets it, so no part of the program
// writes the sample's 0 there: the eight words are laid down here in the play's layout.
bool write_option_files() {
    bool ok = true;
    if (!pf::file_exists(kOptionConfigFile)) {
        RunOptions run = option_config_defaults();
        run[0] = kSampleTalkWait;
        option_config_apply(run);
        option_save_config();
        ok = option_config_collect() == run && pf::file_exists(kOptionConfigFile);
    }
    std::string byu;
    for (const std::int32_t v : {kSampleTalkWait, 100, 100, 1, 1, 1, 0, 0}) le_put_i32(byu, v);
    return write_if_missing(kOptionByuFile, byu) && ok;
}

// ---- the guard and his talk ----------------------------------------------------------
// A guard stands left of the start on the path; touching him with the event key (Space,
// from edit.set) plays his first talk, and afterwards his other one.
constexpr const char* kGuardPackage = "npc\\guard.chp";
constexpr const char* kGuardStand = "npc\\guard_stand.chr";
constexpr const char* kGuardTable = "talk\\guard.vtt";
constexpr Rgb kGuardShirt{110, 60, 150};
constexpr pf::Point kGuardAt{200, 256};
constexpr std::int32_t kEventKey = 0x39;  // Space
constexpr std::int32_t kMenuKey = 0x0F;   // Tab: the main menu while the bottom panel is hidden

// A standing NPC: the hero's sheet in another shirt colour, one stand clip and a package.
bool write_standing_npc(const Sheet& hero, Rgb shirt, const char* package, const char* stand_clip, const char* name) {
    Sheet s = hero;
    for (Rgb& c : s)
        if (c.r == kShirt.r && c.g == kShirt.g && c.b == kShirt.b) c = shirt;
    bool ok = pf::file_create_folder("npc") || pf::file_is_folder("npc");
    ChrClip stand;
    stand.fps = 2;
    stand.end_mode = kChrEndRepeat;
    stand.frames.push_back(walker_frame(s, 0, true));
    ok = chr_write(stand_clip, stand) == 1 && ok;
    CharPackPlan npc;
    npc.name = name;
    npc.race = "인간";
    npc.job = "전사";
    npc.kind = static_cast<std::uint8_t>(kCharKindNpc);
    npc.ability_count = 12;
    for (int level = 0; level < 99; ++level)
        for (int c = 0; c < npc.ability_count; ++c) npc.abilities.push_back(c < 2 ? 100 + level * 10 : 10 + level);
    npc.keywords.push_back({"STAND", 0, 0, stand_clip});
    return charpack_write(package, npc) == 1 && ok;
}

bool write_guard(const Sheet& hero) { return write_standing_npc(hero, kGuardShirt, kGuardPackage, kGuardStand, "경비병"); }

TalkFile talk_of(const std::vector<std::pair<int, std::string>>& lines) {
    TalkFile f;
    for (const auto& [speaker, text] : lines) f.lines.push_back({speaker, text, ""});
    return f;
}

// Talk box k of the table: a translucent panel of one colour with a light frame, its
// picture written to talkbox\boxK.16i (tbox_save_file writes the table). The pages of "나"
// stand in it over the bottom panel, so its fill lets only an eighth of what lies under it
// through: the panel's numbers stay behind the page's text.
bool make_talk_box(pf::DdDisplay* dd, int k, const char* name, Rgb fill, Rgb frame) {
    TalkBox& box = tbox_table[static_cast<std::size_t>(k)];
    box = TalkBox{};
    box.used = 1;
    box.name = name;
    box.picture_file = "talkbox\\box" + std::to_string(k) + ".16i";
    box.width = 560;
    box.height = 110;
    box.level = 112;
    box.key = to565(fill);
    box.points = {TboxPoint{10, 100}, TboxPoint{20, 14}, TboxPoint{540, 98},
                  TboxPoint{550, 100}, TboxPoint{20, 44}, TboxPoint{400, 68}};
    pf::SurfaceRef pic = surf_create_cleared(dd, box.width, box.height);
    if (SurfLock lock(pic.get()); lock.ok()) {
        for (int y = 0; y < box.height; ++y)
            for (int x = 0; x < box.width; ++x) {
                const bool edge = x < 3 || y < 3 || x >= box.width - 3 || y >= box.height - 3;
                lock.view().row(y)[x] = to565(edge ? frame : fill);
            }
    }
    return img16i_write(pic.get(), box.picture_file.c_str(), 0, 0) == 1;
}

// The talk boxes (a blue and a green one), the guard's talk table and
// dialogues, and the game environment with its event key and menu key.
bool write_talks(pf::DdDisplay* dd) {
    bool ok = pf::file_create_folder("talk") || pf::file_is_folder("talk");
    TalkTable table;
    table.kind = kTalkKindPlain;
    table.first_talk = "talk\\guard1.vtk";
    table.random_count = 1;
    table.random_talks[0] = "talk\\guard2.vtk";
    ok = talk_write_vtt(kGuardTable, table) == 1 && ok;
    ok = talk_write_vtk("talk\\guard1.vtk", talk_of({{1, "어서 오게, @OPPONENT_NAME."},
                                                       {1, "이 길을 따라 오른쪽으로 가면"},
                                                       {1, "다음 마을이 나온다네."},
                                                       {0, "고맙습니다, @OPPONENT_NAME님."}})) == 1 &&
         ok;
    ok = talk_write_vtk("talk\\guard2.vtk", talk_of({{1, "조심해서 가게."}})) == 1 && ok;

    ok = (pf::file_create_folder("talkbox") || pf::file_is_folder("talkbox")) && ok;
    ok = make_talk_box(dd, 0, "기본 대화상자", Rgb{20, 30, 90}, Rgb{200, 200, 230}) && ok;
    ok = make_talk_box(dd, 1, "초록 대화상자", Rgb{20, 70, 40}, Rgb{210, 230, 190}) && ok;
    ok = tbox_save_file() == 1 && ok;
    tbox_unload_runtime();

    GameEnv env;
    env.event_key = kEventKey;
    env.menu_key = kMenuKey;
    ok = (pf::file_exists("edit.set") || gameenv_save(env) == 1) && ok;
    return ok;
}

// An NPC of the package at the point on the first field, its NPC event naming its talk table.
bool place_talking_npc(const char* package, pf::Point at, const char* table) {
    if (!chartype_register(package, package)) return false;
    chartype_selected = chartype_find(package);
    const int npc = fchar_place_selected(at.x, at.y);
    const int event = npcev_find_free();
    if (npc < 0 || event < 0) return false;
    NpcEvent& e = npcev_table[static_cast<std::size_t>(event)];
    e.used = 1;
    e.talk_file = table;
    fchar_table[static_cast<std::size_t>(npc)].npc_event = event;
    return true;
}

// The guard on the first field with his NPC event naming his talk table.
bool place_guard() { return place_talking_npc(kGuardPackage, kGuardAt, kGuardTable); }

// ---- the merchant, his store and the curse list --------------------------------------
// A merchant stands above the start; his talk opens the store ("@상점") on an item group
// of a cursed ring and the chest's potion, and after a purchase offers to lift a curse
// ("JEJU_PULDA") from the party's cursed items.
constexpr const char* kMerchantPackage = "npc\\merchant.chp";
constexpr const char* kMerchantStand = "npc\\merchant_stand.chr";
constexpr const char* kMerchantTable = "talk\\merchant.vtt";
constexpr const char* kMerchantTalk = "talk\\merchant1.vtk";
constexpr const char* kRingItem = "item\\ring.itm";
constexpr const char* kShopGroup = "item\\shop.stm";
constexpr Rgb kMerchantShirt{40, 150, 90};
constexpr pf::Point kMerchantAt{272, 192};

bool write_merchant(const Sheet& hero) {
    return write_standing_npc(hero, kMerchantShirt, kMerchantPackage, kMerchantStand, "상인");
}

// The cursed ring (cheap enough for the hero's starting gold) and the store's item group.
bool write_store_items() {
    bool ok = true;
    if (!pf::file_exists(kRingItem)) {
        ItemRecord ring = editor_item("저주반지", kClassGeneral, 5, "끼면 빠지지 않는 반지");
        ring.cursed = 1;
        const auto band = [](int x, int y) {
            const int r = x * x + y * y;
            return r < 500 && r > 260;
        };
        ok = item_save(kRingItem, ring, item_picture(Rgb{220, 190, 60}, band)) && ok;
    }
    return (pf::file_exists(kShopGroup) || stm_write(kShopGroup, {kRingItem, kPotionItem})) && ok;
}

bool write_merchant_talks() {
    bool ok = pf::file_create_folder("talk") || pf::file_is_folder("talk");
    TalkTable table;
    table.kind = kTalkKindPlain;
    table.first_talk = kMerchantTalk;
    table.random_count = 1;
    table.random_talks[0] = kMerchantTalk;
    ok = talk_write_vtt(kMerchantTable, table) == 1 && ok;
    const std::string store = std::string("@상점 ") + kShopGroup + " talk\\merchant_bye.vtk talk\\merchant_thanks.vtk talk\\merchant_bye.vtk";
    ok = talk_write_vtk(kMerchantTalk, talk_of({{1, "어서 오시오. 좋은 물건이 있소."},
                                                 {1, store},
                                                 {1, "저주받은 물건이 있으면 풀어 드리지요."},
                                                 {1, "JEJU_PULDA"},
                                                 {1, "또 오시오."}})) == 1 &&
         ok;
    ok = talk_write_vtk("talk\\merchant_bye.vtk", talk_of({{1, "다음에 또 오시오."}})) == 1 && ok;
    ok = talk_write_vtk("talk\\merchant_thanks.vtk", talk_of({{1, "고맙소."}})) == 1 && ok;
    return ok;
}

bool place_merchant() { return place_talking_npc(kMerchantPackage, kMerchantAt, kMerchantTable); }

// An innkeeper left of the merchant: a night for 3 gold ("HOTEL" with the walking figure's
// sprite as the night passing) heals the party, after the inn's question.
constexpr const char* kInnkeeperPackage = "npc\\innkeeper.chp";
constexpr const char* kInnkeeperStand = "npc\\innkeeper_stand.chr";
constexpr const char* kInnTable = "talk\\inn.vtt";
constexpr const char* kInnTalk = "talk\\inn1.vtk";
constexpr Rgb kInnkeeperShirt{160, 120, 40};
constexpr pf::Point kInnkeeperAt{150, 190};

bool write_innkeeper(const Sheet& hero) {
    bool ok = write_standing_npc(hero, kInnkeeperShirt, kInnkeeperPackage, kInnkeeperStand, "여관주인");
    TalkTable table;
    table.kind = kTalkKindPlain;
    table.first_talk = kInnTalk;
    table.random_count = 1;
    table.random_talks[0] = kInnTalk;
    ok = talk_write_vtt(kInnTable, table) == 1 && ok;
    ok = talk_write_vtk(kInnTalk, talk_of({{1, "쉬어 가시겠소? 하룻밤에 3G요."},
                                            {1, "HOTEL sample\\walker.spr 0 3 talk\\inn_poor.vtk"},
                                            {1, "푹 쉬었소?"}})) == 1 &&
         ok;
    ok = talk_write_vtk("talk\\inn_poor.vtk", talk_of({{1, "돈이 모자라는구려."}})) == 1 && ok;
    return ok;
}

bool place_innkeeper() { return place_talking_npc(kInnkeeperPackage, kInnkeeperAt, kInnTable); }

// ---- the in-game screens ------------------------------------------------------------
// The screens of gmf_data, written with the interface's own widget and screen writers on
// pictures drawn here: the three store screens, the curse list and the battle's turn
// screen, with the control names the game looks for.
constexpr const char* kScreenFolder = "gmf_data";
constexpr int kStoreScreenSide = 320;
constexpr Rgb kPanelFill{28, 36, 78}, kPanelEdge{180, 185, 230}, kButtonFill{70, 95, 160}, kButtonDown{40, 55, 110},
              kButtonDim{85, 85, 95}, kListFill{12, 16, 40}, kArrowFill{150, 160, 210};

// A w x h picture of one colour with a border of another.
pf::SurfaceRef framed_picture(pf::DdDisplay* dd, int w, int h, Rgb fill, Rgb edge, int border) {
    pf::SurfaceRef s = surf_create_cleared(dd, w, h);
    if (SurfLock lock(s.get()); lock.ok())
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool on_edge = x < border || y < border || x >= w - border || y >= h - border;
                lock.view().row(y)[x] = to565(on_edge ? edge : fill);
            }
    return s;
}

// The text centred across the picture at row y.
void centred_text(pf::DdSurface* s, const char* text, int y, pf::ColorRef colour) {
    pf::DcRef dc;
    pf::Size size;
    if (pf::dd_get_dc(*s, &dc) == pf::DD_OK) {
        dc->get_text_extent(text, -1, &size);
        pf::dd_release_dc(*s, dc);
    }
    widget_draw_label(pf::kNoWindow, s, (s->width() - size.cx) / 2, y, text, colour);
}

// An arrow of the list's bar: a triangle pointing up or down on a light square.
pf::SurfaceRef arrow_picture(pf::DdDisplay* dd, bool up, bool pressed) {
    pf::SurfaceRef s = framed_picture(dd, 16, 16, pressed ? kButtonDown : kArrowFill, kPanelEdge, 1);
    if (SurfLock lock(s.get()); lock.ok())
        for (int y = 4; y < 12; ++y) {
            const int half = up ? y - 4 : 11 - y;
            for (int x = 8 - half; x <= 7 + half; ++x) lock.view().row(y)[x] = to565(kListFill);
        }
    return s;
}

std::unique_ptr<ButtonWidget> sample_button(pf::DdDisplay* dd, const char* name, const char* label, const char* hint) {
    auto b = std::make_unique<ButtonWidget>();
    const Rgb fills[] = {kButtonFill, kButtonFill, kButtonDown, kButtonDim};
    for (int i : {0, 2, 3}) {
        pf::SurfaceRef pic = framed_picture(dd, 76, 24, fills[i], kPanelEdge, 2);
        centred_text(pic.get(), label, 5, i == 3 ? pf::rgb(160, 160, 160) : pf::rgb(255, 255, 255));
        b->widget_set_image_surface(i, pic);
    }
    b->widget_set_name(name);
    b->widget_set_caption(hint);
    b->select_colour = pf::rgb(255, 255, 255);
    b->text_colour = pf::rgb(40, 40, 60);
    return b;
}

// A list of text_w x text_h with its bar at the right.
std::unique_ptr<ListWidget> sample_list(pf::DdDisplay* dd, const char* name, int text_w, int text_h) {
    auto l = std::make_unique<ListWidget>();
    l->widget_set_image_surface(0, arrow_picture(dd, true, false));
    l->widget_set_image_surface(1, arrow_picture(dd, true, true));
    l->widget_set_image_surface(2, arrow_picture(dd, false, false));
    l->widget_set_image_surface(3, arrow_picture(dd, false, true));
    l->widget_set_image_surface(4, framed_picture(dd, 16, 16, kButtonFill, kPanelEdge, 1));
    l->widget_set_image_surface(5, framed_picture(dd, 16, 16, kButtonDown, kPanelEdge, 1));
    l->widget_set_image_surface(6, framed_picture(dd, text_w + 20, text_h, kListFill, kPanelEdge, 1));
    l->widget_set_name(name);
    l->text_rect = pf::Rect{0, 0, text_w, text_h};
    l->bar_rect = pf::Rect{text_w + 4, 0, 0, 0};
    l->length = text_h - 32;
    l->widget_layout(nullptr);
    return l;
}

struct SampleWidget {
    std::unique_ptr<Widget> widget;
    std::string file;
    pf::Point at;
};

// The widgets' files and the screen file on a framed panel of w x h with its title.
bool write_sample_screen(pf::DdDisplay* dd, const char* file, const char* title, int w, int h,
                         std::vector<SampleWidget> widgets) {
    GameScreen screen;
    pf::SurfaceRef panel = framed_picture(dd, w, h, kPanelFill, kPanelEdge, 3);
    centred_text(panel.get(), title, 10, pf::rgb(255, 240, 180));
    screen.gscreen_set_background(panel);
    bool ok = true;
    for (SampleWidget& sw : widgets) {
        ok = sw.widget->widget_save((std::string(kScreenFolder) + "\\" + sw.file).c_str()) == 1 && ok;
        screen.gscreen_add_widget(std::move(sw.widget), sw.file.c_str(), sw.at);
    }
    return screen.gscreen_save((std::string(kScreenFolder) + "\\" + file).c_str()) == 1 && ok;
}

// A store screen: the list, the item picture's frame, the deal button and the exit button.
// The store draws its own texts at fixed points of the game screen, the flash message at
// (350, 110) and the gold at (240, 315) with "Gold" under it at (256, 335): the centred
// screen, 320 x 320 from (160, 80), holds them clear of its title, widgets and frame.
bool write_store_screen(pf::DdDisplay* dd, const char* file, const char* prefix, const char* title, const char* deal,
                        const char* deal_label, const char* deal_hint) {
    const std::string p = prefix;
    auto picture = std::make_unique<PictureWidget>();
    picture->widget_set_image_surface(0, framed_picture(dd, 80, 80, kListFill, kPanelEdge, 2));
    picture->widget_set_name("ID_ITEM_PIC");
    std::vector<SampleWidget> w;
    w.push_back({sample_list(dd, "IDD_STORE_COMBO", 180, 130), p + "_list.wgt", {12, 56}});
    w.push_back({std::move(picture), p + "_pic.wgt", {222, 56}});
    w.push_back({sample_button(dd, deal, deal_label, deal_hint), p + "_deal.wgt", {224, 152}});
    w.push_back({sample_button(dd, "IDD_STORE_EXIT", "나가기", "상점을 나간다"), p + "_exit.wgt", {224, 192}});
    return write_sample_screen(dd, file, title, kStoreScreenSide, kStoreScreenSide, std::move(w));
}

bool write_game_screens(pf::DdDisplay* dd) {
    bool ok = pf::file_create_folder(kScreenFolder) || pf::file_is_folder(kScreenFolder);
    auto missing = [](const char* file) { return !pf::file_exists(std::string(kScreenFolder) + "\\" + file); };
    if (missing("ssanda.DLG")) ok = write_store_screen(dd, "ssanda.DLG", "buy", "상점 - 사기", "IDD_STORE_SANDA", "사기", "선택한 물건을 산다") && ok;
    if (missing("bpanda.DLG")) ok = write_store_screen(dd, "bpanda.DLG", "sell", "상점 - 팔기", "IDD_STORE_PANDA", "팔기", "선택한 물건을 판다") && ok;
    if (missing("jujem.dlg")) ok = write_store_screen(dd, "jujem.dlg", "tavern", "주점", "IDD_SANDA", "사기", "선택한 것을 산다") && ok;
    if (missing("jselect.dlg")) {
        std::vector<SampleWidget> w;
        w.push_back({sample_list(dd, "ID_JEJU_COMBO", 200, 114), "jselect_list.wgt", {18, 36}});
        w.push_back({sample_button(dd, "ID_JEJU_SELECT", "풀기", "선택한 물건의 저주를 푼다"), "jselect_ok.wgt", {40, 160}});
        w.push_back({sample_button(dd, "ID_JEJU_EXIT", "나가기", "그냥 나간다"), "jselect_exit.wgt", {144, 160}});
        ok = write_sample_screen(dd, "jselect.dlg", "저주 풀기", 260, 196, std::move(w)) && ok;
    }
    if (missing("turn.dlg")) {
        std::vector<SampleWidget> w;
        w.push_back({sample_button(dd, "TURN_COMMAND", "실행", "고른 명령을 실행한다"), "turn_command.wgt", {8, 28}});
        w.push_back({sample_button(dd, "TURN_PATH", "통과", "이번 차례를 넘긴다"), "turn_path.wgt", {92, 28}});
        ok = write_sample_screen(dd, "turn.dlg", "차례", 176, 60, std::move(w)) && ok;
    }
    return ok;
}

// The help screen's two pictures (F1, the help key of edit.set, shows one at random) and
// their list hfile.set.
bool write_help_pictures(pf::DdDisplay* dd) {
    if (pf::file_exists(kHelpFileName)) return true;
    bool ok = pf::file_create_folder("help") || pf::file_is_folder("help");
    const std::vector<std::vector<const char*>> pages = {
        {"도움말 1", "방향키로 걷고, Space 로 사람에게 말을 겁니다.", "Esc 를 누르면 이 화면이 닫힙니다."},
        {"도움말 2", "상인에게서 물건을 사고 저주를 풀 수 있습니다.", "여관에서는 3 G 에 하룻밤 쉽니다."}};
    std::vector<std::string> names;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        pf::SurfaceRef pic = framed_picture(dd, 640, 480, kPanelFill, kPanelEdge, 6);
        for (std::size_t line = 0; line < pages[i].size(); ++line)
            centred_text(pic.get(), pages[i][line], 180 + 40 * static_cast<int>(line),
                         line == 0 ? pf::rgb(255, 240, 180) : pf::rgb(255, 255, 255));
        names.push_back("help\\help" + std::to_string(i + 1) + ".16i");
        ok = img16i_write(pic.get(), names.back().c_str(), 0, 0) == 1 && ok;
    }
    return hfile_write(names) && ok;
}

// The merchant with his talks, the store's items and the in-game screens, where missing.
bool write_store_sample(const Sheet& hero, pf::DdDisplay* dd) {
    bool ok = write_store_items();
    if (!pf::file_exists(kMerchantPackage)) ok = write_merchant(hero) && ok;
    if (!pf::file_exists(kMerchantTable)) ok = write_merchant_talks() && ok;
    if (!pf::file_exists(kInnkeeperPackage)) ok = write_innkeeper(hero) && ok;
    ok = write_help_pictures(dd) && ok;
    return write_game_screens(dd) && ok;
}

// A stone of the wall: grey with darker joints along its lower and left edges.
OscTile stone_tile(int seed) {
    OscTile t{};
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool joint = y == 15 || x == (seed ? 8 : 0);
            const int speck = (x * 5 + y * 3 + seed) % 11 == 0 ? 20 : 0;
            const std::uint8_t v = static_cast<std::uint8_t>(joint ? 70 : 150 - speck);
            t[static_cast<std::size_t>(y * 16 + x)] = to565(Rgb{v, v, static_cast<std::uint8_t>(v + 10)});
        }
    return t;
}

// The wall: a single-frame object of stones whose every cell is a wall.
constexpr const char* kWallObject = "obj\\wall.osc";
constexpr int kWallCols = 2, kWallRows = 4;

bool write_wall_object() {
    OscFile f;
    f.header.kind = kOscSingle;
    f.header.frame_count = 1;
    f.header.width = kWallCols * 16;
    f.header.height = kWallRows * 16;
    f.header.tile_count = 2;
    f.tiles = {stone_tile(0), stone_tile(1)};
    OscFileFrame frame;
    frame.rows = kWallRows;
    frame.cols = kWallCols;
    frame.levels.assign(kWallRows, 0);
    for (int i = 0; i < kWallRows * kWallCols; ++i) {
        OscFileCell cell;
        cell.key_colour = kOscKeyOpaque;
        cell.event = kOscEventWall;
        cell.tile = (i / kWallCols) % 2;  // rows of stones laid in turn
        frame.cells.push_back(cell);
    }
    f.frames.push_back(frame);
    return write_object(kWallObject, f);
}

// The trees of a field's border are map cells, which stop nobody: each carries an unseen
// wall, a one-cell object whose cell is never drawn, in the panel's first page after the
// animated objects.
constexpr const char* kTreeWallObject = "obj\\treewall.osc";
constexpr int kTreeWallSlot = 5;

bool write_tree_wall_object() {
    OscFile f;
    f.header.kind = kOscSingle;
    f.header.frame_count = 1;
    f.header.width = 16;
    f.header.height = 16;
    f.header.tile_count = 1;
    f.tiles = {OscTile{}};
    OscFileFrame frame;
    frame.rows = frame.cols = 1;
    frame.levels.assign(1, 0);
    OscFileCell cell;
    cell.key_colour = kOscKeyAlways;
    cell.event = kOscEventWall;
    frame.cells.push_back(cell);
    f.frames.push_back(frame);
    return write_object(kTreeWallObject, f);
}

// What stands on the first field besides its ground, on the hero's way from its start
// (328, 256) to the right edge: a stair of 4 steps that climbs 24 pixels towards the
// right, then the stone wall across the way; the villager wanders in the lower left, the
// guard stands left of the start and the animated objects stand off the way.
constexpr pf::Rect kStairFirst{352, 244, 367, 259};
constexpr pf::Rect kStairLast{448, 212, 463, 227};
constexpr pf::Point kWallAt{528, 200};
constexpr std::array<FcharPoint, 3> kVillagerPath{{{120, 400}, {200, 400}, {200, 440}}};

// The script area at the bottom right of the first field, away from the hero's walks:
// walking into it the first time runs the script whose battle line fights the slime chief.
constexpr const char* kChiefScript = "script\\chief.scr";
constexpr FieldRect kChiefArea{464, 352, 560, 432};

// The script area in the upper left, off the hero's walks: walking into it runs the script
// that brings the party's second member in beside it.
constexpr const char* kJoinScript = "script\\join.scr";
constexpr FieldRect kJoinArea{40, 96, 104, 150};

void place_join_area() {
    ScriptArea& a = field_model.areas[1];
    a = ScriptArea{};
    a.used = 1;
    a.rect = kJoinArea;
    a.script = kJoinScript;
    a.mode = 1;  // once a play
}

bool write_join_script() {
    bool ok = pf::file_create_folder("script") || pf::file_is_folder("script");
    const std::vector<std::string> lines = {std::string("loadchar ") + kCompanion.package,
                                            std::string("setchar ") + kCompanion.package + " " +
                                                std::to_string(kCompanionAt.x) + " " + std::to_string(kCompanionAt.y) +
                                                " down"};
    return (pf::file_exists(kJoinScript) || scr_write_file(kJoinScript, lines, kScrLineMax) == 1) && ok;
}

void place_battle_area() {
    ScriptArea& a = field_model.areas[0];
    a = ScriptArea{};
    a.used = 1;
    a.rect = kChiefArea;
    a.script = kChiefScript;
    a.mode = 1;  // once a play
}

bool furnish_first_field() {
    Stair& stair = stairs_table[0];
    stair.used = stair.has_first = stair.has_last = 1;
    stair.first = kStairFirst;
    stair.last = kStairLast;
    stair.steps = 4;
    stair.level_delta = 1;
    if (!objpanel_set(0, 0, kWallObject) || !objpanel_get_object(0, 0)) return false;
    FieldObject& wall = fobj_table[0];
    wall.used = 1;
    wall.x = kWallAt.x;
    wall.y = kWallAt.y;
    wall.def = objpanel_get_object(0, 0);
    if (!place_animated_objects() || !place_guard() || !place_merchant() || !place_innkeeper()) return false;
    place_battle_area();
    place_join_area();
    if (!chartype_register(kVillager.package, kVillager.package)) return false;
    chartype_selected = chartype_find(kVillager.package);
    const int villager = fchar_place_selected(kVillagerPath[0].x, kVillagerPath[0].y);
    if (villager < 0) return false;
    Fchar& c = fchar_table[static_cast<std::size_t>(villager)];
    // It sets off walking towards its second point: a standing start never reaches a point.
    c.start_clip = chartype_find_keyword_clip(c.type, "RIGHT-WALK");
    fchar_set_clip(villager, c.start_clip);
    c.path_count = static_cast<std::int32_t>(kVillagerPath.size());
    for (std::size_t i = 0; i < kVillagerPath.size(); ++i) c.path[i] = kVillagerPath[i];
    return true;
}

// Everything a field writer put into the shared tables goes again.
void clear_field_tables() {
    stairs_clear_all();
    npcev_clear_all();
    fobj_reset_all();
    objpanel_clear();
    fchar_release_all();
    chartype_clear_all();
    maded_grid_free();
}

// ---- the sample battle ------------------------------------------------------------------

constexpr const char* kSlimePackage = "enemy\\slime.chp";
constexpr const char* kSlimeStand = "enemy\\stand.chr";
constexpr const char* kBattleFile = "battle\\slime.jen";
constexpr const char* kBattleBackground = "battle\\meadow.jbp";
constexpr const char* kHitSprite = "battle\\hit.spr";
constexpr int kPoseW = 40, kPoseH = 48;

// The first field's random battles come a minute apart: time enough to walk to the chest,
// talk with the guard and shop before the next one. The minute counts from the field's
// start and from the end of the last random battle, but also runs through talks, stores and
// script battles.
constexpr std::int32_t kFirstFieldBattleSeconds = 60;

void set_first_field_battles() {
    field_model.env.battle_interval_s = kFirstFieldBattleSeconds;
    field_model.env.battle_interval_ms = kFirstFieldBattleSeconds * 1000;
}

// A w x h picture filled by colour_at(x, y) (0 is transparent).
template <typename ColourAt>
pf::SurfaceRef drawn_surface(pf::DdDisplay* dd, int w, int h, ColourAt colour_at) {
    pf::SurfaceRef surface = surf_create_cleared(dd, w, h);
    if (!surface) return nullptr;
    SurfLock lock(surface.get());
    if (!lock.ok()) return nullptr;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) lock.view().row(y)[x] = colour_at(x, y);
    return surface;
}

// Writes a sprite of the given frame pictures, each placed at its rectangle; the first
// frame's corner is the sprite's origin.
// event_frame: the frame on which a battle action is released (-1 none).
bool write_frames(const char* path, const std::vector<std::pair<pf::SurfaceRef, pf::Rect>>& frames, int speed,
                  int event_frame = -1) {
    st_frames_init();
    st_sprite.event_frame = event_frame;
    for (std::size_t f = 0; f < frames.size(); ++f) {
        StFrame* frame = st_frame_at(static_cast<int>(f));
        if (!frame || !frames[f].first) return false;
        frame->used = 1;
        frame->base.picture = frames[f].first;
        frame->base.rect = frames[f].second;
    }
    st_sprite.speed = speed;
    st_sprite.abs_x = frames.empty() ? 0 : frames[0].second.left;
    st_sprite.abs_y = frames.empty() ? 0 : frames[0].second.top;
    const bool ok = st_spr_write(path) == 1;
    st_frames_free();
    return ok;
}

// A figure in a pose: body and head in the character's colour, the arm and the stance by
// pose; the second frame moves a little.
std::uint16_t pose_pixel(Rgb body, int pose, int frame, int x, int y) {
    const int lean = pose == 2 ? -3 : pose == 5 ? 4 + frame * 3 : pose == 3 ? 1 : 0;
    const int top = pose == 4 || pose == 7 ? 30 : pose == 8 ? 34 : 4 + (pose == 3 ? 4 : 0);
    const bool lying = pose == 4 || pose == 7 || pose == 8;
    if (lying) {
        if (y >= top && y < top + 12 && x >= 2 && x < 38) return to565(x < 10 ? kSkin : body);
        if (pose == 8 && frame == 1 && y >= top - 8 && y < top - 4 && x >= 30 && x < 34) return to565(Rgb{255, 255, 255});
        return 0;
    }
    const int cx = 20 + lean;
    if (y >= top && y < top + 10 && x >= cx - 5 && x < cx + 5) return to565(kSkin);            // head
    if (y >= top + 10 && y < 40 && x >= cx - 8 && x < cx + 8) return to565(body);              // body
    if (y >= 40 && y < 48 && ((x >= cx - 7 && x < cx - 2) || (x >= cx + 2 && x < cx + 7)))
        return to565(kTrousers);                                                              // legs
    const bool guard = pose == 1 && x >= cx + 8 && x < cx + 12 && y >= top + 8 && y < 40;      // shield
    const bool strike = pose == 5 && y >= top + 12 && y < top + 15 && x >= cx + 8 && x < 40;   // blade
    const bool item = pose == 6 && y >= top + 6 - frame * 2 && y < top + 11 - frame * 2 && x >= cx + 8 && x < cx + 13;
    if (guard) return to565(Rgb{150, 150, 160});
    if (strike) return to565(Rgb{230, 230, 240});
    if (item) return to565(Rgb{220, 60, 60});
    if (pose == 2 && frame == 0 && (x + y) % 5 == 0 && y < 40) return to565(Rgb{255, 240, 120});  // hit flash
    return 0;
}

bool write_poses(pf::DdDisplay* dd, const char* who, Rgb body) {
    bool ok = true;
    const std::vector<std::string> files = battle_pose_files(who);
    for (int pose = 0; pose < 9; ++pose) {
        std::vector<std::pair<pf::SurfaceRef, pf::Rect>> frames;
        for (int f = 0; f < 2; ++f)
            frames.push_back({drawn_surface(dd, kPoseW, kPoseH,
                                            [&](int x, int y) { return pose_pixel(body, pose, f, x, y); }),
                              pf::Rect{0, 0, kPoseW, kPoseH}});
        // The attack and item poses release their action on their second frame.
        const int event_frame = pose == 5 || pose == 6 ? 1 : -1;
        if (!pf::file_exists(files[static_cast<std::size_t>(pose)]))
            ok = write_frames(files[static_cast<std::size_t>(pose)].c_str(), frames, 6, event_frame) && ok;
    }
    return ok;
}

// The enemy: a green slime-coloured fighter with a stand clip and its nine poses.
bool write_slime() {
    bool ok = pf::file_create_folder("enemy") || pf::file_is_folder("enemy");
    ChrClip stand;
    stand.fps = 2;
    stand.end_mode = kChrEndRepeat;
    ChrFrame f;
    f.x = -kPoseW / 2;
    f.y = -kPoseH;
    f.w = kPoseW;
    f.h = kPoseH;
    for (int y = 0; y < kPoseH; ++y)
        for (int x = 0; x < kPoseW; ++x) f.pixels.push_back(pose_pixel(Rgb{60, 170, 80}, 0, 0, x, y));
    stand.frames.push_back(f);
    ok = chr_write(kSlimeStand, stand) == 1 && ok;
    CharPackPlan slime;
    slime.name = "슬라임";
    slime.race = "마물";
    slime.job = "전사";
    slime.kind = static_cast<std::uint8_t>(kCharKindMonster);
    slime.ability_count = 12;
    // Three of the hero's blows fell a slime, and its own blows hurt a little, so the field's
    // encounters can be won (or lost) in a few turns. Each experience point is one of the
    // hero's levels: a slime gives one.
    for (int level = 0; level < 99; ++level)
        for (int c = 0; c < slime.ability_count; ++c)
            slime.abilities.push_back(c == 0   ? 3
                                      : c == 1 ? 60 + level * 8
                                      : c == 3 ? 30 + level
                                      : c == 6 ? 1
                                               : 8 + level);
    slime.keywords.push_back({"STAND", 0, 0, kSlimeStand});
    slime.poses = battle_pose_files("slime");
    return charpack_write(kSlimePackage, slime) == 1 && ok;
}

// Writes text centred in the box, one line per '\n', in a bold Korean face of em pixels
// (smaller when a line would not fit between the box's edges) with a dark one-pixel ring,
// so a label reads on any fill and over any background; the ring is not colour 0, so
// keyed frames keep it.
void outlined_caption(pf::DdSurface* s, const std::string& text, const pf::Rect& box, int em, pf::ColorRef colour) {
    pf::DcRef dc;
    if (!s || pf::dd_get_dc(*s, &dc) != pf::DD_OK) return;
    dc->set_bk_mode(pf::TRANSPARENT);
    std::vector<std::string> lines;
    for (std::size_t from = 0;;) {
        const std::size_t end = text.find('\n', from);
        lines.push_back(text.substr(from, end == std::string::npos ? std::string::npos : end - from));
        if (end == std::string::npos) break;
        from = end + 1;
    }
    for (;; --em) {
        pf::LogFont lf;
        lf.height = -em;
        lf.weight = pf::FW_BOLD;
        lf.charset = pf::HANGUL_CHARSET;
        pf::logfont_set_face(&lf, "돋움");
        dc->select_font(pf::gdi_create_font(lf));
        int widest = 0;
        for (const std::string& line : lines) {
            pf::Size size;
            dc->get_text_extent(line.c_str(), -1, &size);
            widest = std::max(widest, size.cx);
        }
        if (widest + 2 + box.width() / 6 <= box.width() || em <= 8) break;
    }
    pf::Size cell;
    dc->get_text_extent("0", 1, &cell);
    int y = box.top + (box.height() - cell.cy * static_cast<int>(lines.size())) / 2;
    for (const std::string& line : lines) {
        pf::Size size;
        dc->get_text_extent(line.c_str(), -1, &size);
        const int x = box.left + (box.width() - size.cx) / 2;
        dc->set_text_color(pf::rgb(12, 12, 24));
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (dx || dy) dc->text_out(x + dx, y + dy, line.c_str());
        dc->set_text_color(colour);
        dc->text_out(x, y, line.c_str());
        y += cell.cy;
    }
    dc->select_font(nullptr);
    pf::dd_release_dc(*s, dc);
}

// The battle menu sprite: frame 0 the panel along the bottom of the screen (drawn onto the
// background), then the buttons, list area, scroll bar and status fields at their places.
bool write_battle_menu(pf::DdDisplay* dd) {
    const Rgb panel{40, 44, 70}, edge{150, 160, 200}, button{80, 90, 140}, pressed{50, 58, 100}, lit{200, 180, 90},
              well{30, 30, 50};
    auto box = [&](int w, int h, Rgb fill) {
        return drawn_surface(dd, w, h, [=](int x, int y) {
            const bool border = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            return to565(border ? edge : fill);
        });
    };
    auto labelled = [&](int w, int h, Rgb fill, const char* label, int em, pf::ColorRef colour) {
        pf::SurfaceRef s = box(w, h, fill);
        outlined_caption(s.get(), label, pf::Rect{0, 0, w, h}, em, colour);
        return s;
    };
    const pf::ColorRef white = pf::rgb(245, 245, 250), dim = pf::rgb(110, 115, 140);
    std::vector<std::pair<pf::SurfaceRef, pf::Rect>> frames;
    frames.push_back({drawn_surface(dd, 640, 480,
                                    [&](int x, int y) -> std::uint16_t {
                                        if (y < 380) return 0;
                                        return to565(y == 380 || x == 0 || x == 639 ? edge : panel);
                                    }),
                      pf::Rect{0, 0, 640, 480}});
    auto add = [&](pf::SurfaceRef picture, int x, int y) {
        const int w = picture ? picture->width() : 0, h = picture ? picture->height() : 0;
        frames.push_back({picture, pf::Rect{x, y, x + w, y + h}});
    };
    const char* lists[3] = {"마법", "기술", "아이템"};
    // 1..3 the list buttons pressed, 4..6 the active list.
    for (int i = 0; i < 3; ++i) add(labelled(60, 22, pressed, lists[i], 12, white), 10, 388 + 28 * i);
    for (int i = 0; i < 3; ++i) add(labelled(60, 22, lit, lists[i], 12, white), 10, 388 + 28 * i);
    add(labelled(70, 26, panel, "도망", 12, dim), 560, 440);                   // 7 flee cover
    add(labelled(70, 26, pressed, "도망", 12, white), 560, 440);               // 8 flee
    add(labelled(70, 26, lit, "도망", 12, white), 560, 440);                   // 9 pressed flee
    add(box(20, 20, button), 480, 390);                                        // 10
    add(box(20, 20, button), 480, 414);                                        // 11
    add(box(20, 20, panel), 504, 390);                                         // 12 toggle
    add(box(20, 20, lit), 504, 390);                                           // 13
    add(labelled(14, 12, pressed, "▲", 10, white), 296, 388);                 // 14 up
    add(labelled(14, 12, pressed, "▼", 10, white), 296, 460);                 // 15 down
    add(box(14, 60, panel), 296, 400);                                         // 16 track
    add(box(14, 16, button), 296, 400);                                        // 17 thumb
    add(box(14, 16, lit), 296, 400);                                           // 18 dragged thumb
    add(box(210, 72, well), 80, 394);                                          // 19 list area
    const int fields[6][2] = {{330, 392}, {330, 414}, {420, 392}, {420, 414}, {330, 436}, {420, 436}};
    for (const auto& xy : fields) add(box(84, 18, well), xy[0], xy[1]);  // 20..25 status
    // The panel shows the buttons and the scroll track at rest; their frames are drawn
    // over it only while pressed.
    pf::DdSurface* back = frames[0].first.get();
    for (int k : {1, 2, 3}) {
        const pf::Rect& at = frames[static_cast<std::size_t>(k)].second;
        surf_bltfast(back, at.left, at.top, labelled(60, 22, button, lists[k - 1], 12, white).get(), nullptr, 0);
    }
    surf_bltfast(back, 560, 440, labelled(70, 26, button, "도망", 12, white).get(), nullptr, 0);
    surf_bltfast(back, 296, 388, labelled(14, 12, button, "▲", 10, white).get(), nullptr, 0);
    surf_bltfast(back, 296, 460, labelled(14, 12, button, "▼", 10, white).get(), nullptr, 0);
    // The list and the status fields sit in wells (the HP and MP wells end before the two
    // small buttons); what each status number is shows at the right end of its well, past
    // the widest value.
    const char* field_names[6] = {"", "레벨", "HP", "MP", "기", "게이지"};
    for (int k = 19; k <= 25; ++k) {
        const pf::Rect& at = frames[static_cast<std::size_t>(k)].second;
        const int w = k == 22 || k == 23 ? 58 : at.width(), name_w = k == 22 || k == 23 ? 24 : 40;
        pf::SurfaceRef picture = box(w, at.height(), well);
        const pf::Rect name_box{w - name_w, 0, w - 1, at.height()};
        if (k > 20) outlined_caption(picture.get(), field_names[k - 20], name_box, 10, dim);
        surf_bltfast(back, at.left, at.top, picture.get(), nullptr, 0);
    }
    for (int k : {10, 11, 16}) {
        const auto& [picture, at] = frames[static_cast<std::size_t>(k)];
        surf_bltfast(back, at.left, at.top, picture.get(), nullptr, 0);
    }
    return write_frames(kJmenuPath, frames, 10);
}

// ---- the option screen and the in-game main menu ----------------------------------------

constexpr const char* kOptionScreenPath = "sprite\\option.spr";
constexpr Rgb kMenuFill{30, 34, 58}, kMenuEdge{170, 180, 220}, kMenuButton{70, 84, 140}, kMenuPressed{200, 170, 70},
              kMenuWell{14, 16, 30}, kMenuLamp{120, 230, 110};

// A framed picture with its label centred (colour 0 stays transparent only outside).
pf::SurfaceRef labelled_box(pf::DdDisplay* dd, int w, int h, Rgb fill, const char* label) {
    pf::SurfaceRef s = framed_picture(dd, w, h, fill, kMenuEdge, 1);
    if (s && label && *label) centred_text(s.get(), label, (h - 16) / 2, pf::rgb(235, 235, 245));
    return s;
}

// The option screen (420 x 330), its frames placed from the screen's top-left: 0 the
// background with its labels, 1..7 the buttons' pressed looks (previous and next member,
// previous and next talk box, music, effects, close), 8 and 9 lamps while music and
// effects are on, 10 the tracks drawn under the knobs, 11..15 the knobs, 16..20 them lit
// while dragged, 21..25 their tracks (placing only: frame 10 shows them), 26 and 27 the name boxes, 28 the play time's place,
// 29 and 31 the event-position switch pressed (option off / on), 30 its lamp while on.
bool write_option_screen(pf::DdDisplay* dd) {
    constexpr int kW = 420, kH = 330, kTrackX = 130, kTrackW = 220, kTrackY = 126;
    std::vector<std::pair<pf::SurfaceRef, pf::Rect>> frames;
    auto add = [&](pf::SurfaceRef picture, int x, int y) {
        const int w = picture ? picture->width() : 0, h = picture ? picture->height() : 0;
        frames.push_back({picture, pf::Rect{x, y, x + w, y + h}});
    };
    pf::SurfaceRef back = framed_picture(dd, kW, kH, kMenuFill, kMenuEdge, 2);
    if (!back) return false;
    const pf::ColorRef label = pf::rgb(210, 215, 235);
    centred_text(back.get(), "옵션", 10, pf::rgb(250, 230, 150));
    widget_draw_label(pf::kNoWindow, back.get(), 20, 42, "캐릭터", label);
    widget_draw_label(pf::kNoWindow, back.get(), 20, 72, "대화상자", label);
    const char* sliders[5] = {"대화 대기", "게임 속도", "마우스 속도", "음악 볼륨", "효과음 볼륨"};
    for (int k = 0; k < 5; ++k) widget_draw_label(pf::kNoWindow, back.get(), 20, kTrackY - 6 + 30 * k, sliders[k], label);
    widget_draw_label(pf::kNoWindow, back.get(), 20, 284, "플레이 시간", label);
    add(back, 0, 0);
    struct Button {
        int x, y, w, h;
        const char* label;
    };
    const Button buttons[7] = {{100, 40, 24, 20, "<"}, {254, 40, 24, 20, ">"}, {100, 70, 24, 20, "<"},
                               {254, 70, 24, 20, ">"}, {290, 40, 80, 20, "음악"}, {290, 70, 80, 20, "효과음"},
                               {336, 296, 70, 22, "닫기"}};
    for (const Button& b : buttons) add(labelled_box(dd, b.w, b.h, kMenuPressed, b.label), b.x, b.y);  // 1..7
    add(framed_picture(dd, 10, 10, kMenuLamp, kMenuEdge, 1), 376, 45);  // 8
    add(framed_picture(dd, 10, 10, kMenuLamp, kMenuEdge, 1), 376, 75);  // 9
    // 10: the five tracks' wells with a mark at both ends, under the knobs.
    add(drawn_surface(dd, kTrackW + 4, 130, [&](int x, int y) -> std::uint16_t {
            const int row = y % 30;
            const bool end = (x < 2 || x >= kTrackW + 2) && row < 14;
            const bool well = x >= 2 && x < kTrackW + 2 && row >= 4 && row < 10;
            const bool rim = well && (row == 4 || row == 9 || x == 2 || x == kTrackW + 1);
            return end || rim ? to565(kMenuEdge) : well ? to565(kMenuWell) : 0;
        }),
        kTrackX - 2, kTrackY - 4);
    for (int k = 0; k < 5; ++k) add(framed_picture(dd, 12, 18, kMenuButton, kMenuEdge, 1), 0, 0);    // 11..15
    for (int k = 0; k < 5; ++k) add(framed_picture(dd, 12, 18, kMenuPressed, kMenuEdge, 1), 0, 0);  // 16..20
    for (int k = 0; k < 5; ++k) add(framed_picture(dd, kTrackW, 6, kMenuWell, kMenuEdge, 1), kTrackX, kTrackY + 30 * k);
    add(framed_picture(dd, 122, 18, kMenuWell, kMenuWell, 1), 128, 41);  // 26
    add(framed_picture(dd, 122, 18, kMenuWell, kMenuWell, 1), 128, 71);  // 27
    add(framed_picture(dd, 2, 2, kMenuFill, kMenuFill, 1), 120, 284);    // 28
    add(labelled_box(dd, 100, 20, kMenuPressed, "이벤트 위치"), 220, 280);  // 29
    add(framed_picture(dd, 10, 10, kMenuLamp, kMenuEdge, 1), 326, 285);    // 30
    add(labelled_box(dd, 100, 20, kMenuPressed, "이벤트 위치"), 220, 280);  // 31
    // The buttons, the switch and the name boxes show at rest on the background.
    for (const Button& b : buttons) surf_bltfast(back.get(), b.x, b.y, labelled_box(dd, b.w, b.h, kMenuButton, b.label).get(), nullptr, 0);
    surf_bltfast(back.get(), 220, 280, labelled_box(dd, 100, 20, kMenuButton, "이벤트 위치").get(), nullptr, 0);
    for (int f : {26, 27}) {
        const auto& [picture, at] = frames[static_cast<std::size_t>(f)];
        surf_bltfast(back.get(), at.left, at.top, picture.get(), nullptr, 0);
    }
    return write_frames(kOptionScreenPath, frames, 10);
}

// The 565 pixels of a picture made in code.
SspPicture ssp_picture_of(pf::DdSurface* s) {
    SspPicture p;
    if (!s) return p;
    SurfLock lock(s);
    if (!lock.ok()) return p;
    p.width = s->width();
    p.height = s->height();
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) p.pixels.push_back(lock.view().row(y)[x]);
    return p;
}

// The main menu's six selected sprites (a labelled plate, larger and lit while selected)
// and gmenu\gmenu.gmn naming them in the order cross up, left, right, down, exit end,
// exit go back.
bool write_main_menu(pf::DdDisplay* dd) {
    bool ok = pf::file_create_folder("gmenu") || pf::file_is_folder("gmenu");
    const char* labels[GMN_SPRITES] = {"상태", "화일", "옵션", "끝내기", "끝내기", "계속"};
    const char* files[GMN_SPRITES] = {"gmenu\\status.ssp", "gmenu\\files.ssp", "gmenu\\option.ssp",
                                      "gmenu\\exit.ssp",   "gmenu\\end.ssp",   "gmenu\\back.ssp"};
    GmenuFiles gmn;
    for (int k = 0; k < GMN_SPRITES; ++k) {
        const bool exit_menu = k >= 4;
        const int w = exit_menu ? 96 : 72, h = exit_menu ? 36 : 28;
        SspFile ssp;
        ssp.normal = ssp_picture_of(labelled_box(dd, w, h, kMenuButton, labels[k]).get());
        ssp.selected = ssp_picture_of(labelled_box(dd, w + 8, h + 6, kMenuPressed, labels[k]).get());
        ok = sspfile_write(files[k], ssp) == 1 && ok;
        gmn.sprites[static_cast<std::size_t>(k)] = files[k];
    }
    return gmn_write(kGmnPath, gmn) == 1 && ok;
}

constexpr const char* kBottomPanelPath = "sprite\\mmenu.spr";

// The test play's bottom panel (96 pixels tall), its frames placed from the panel's
// top-left: 0 background, 1 the strip above it, 2..8 the buttons (previous, next, status,
// option, save, load, exit), 9 and 10 unused, 11..15 the lit buttons 4..8, 16..25 the
// numbers' places, 26 the name's, 27 the face's, 28..30 the HP, MP and Ki gauges.
bool write_bottom_panel(pf::DdDisplay* dd) {
    const Rgb panel{36, 40, 62}, edge{150, 160, 200}, button{80, 90, 140}, pressed{50, 58, 100}, lit{220, 190, 90},
              well{20, 20, 32};
    auto box = [&](int w, int h, Rgb fill) {
        return drawn_surface(dd, w, h, [=](int x, int y) {
            const bool border = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            return to565(border ? edge : fill);
        });
    };
    std::vector<std::pair<pf::SurfaceRef, pf::Rect>> frames;
    auto add = [&](pf::SurfaceRef picture, int x, int y) {
        const int w = picture ? picture->width() : 0, h = picture ? picture->height() : 0;
        frames.push_back({picture, pf::Rect{x, y, x + w, y + h}});
    };
    add(box(640, 96, panel), 0, 0);
    add(drawn_surface(dd, 640, 4, [&](int, int y) -> std::uint16_t { return y == 3 ? to565(edge) : 0; }), 0, 0);
    const int button_x[7] = {140, 176, 420, 464, 508, 552, 596};
    const char* labels[7] = {"◀", "▶", "상태", "옵션", "저장", "불러\n오기", "끝내기"};
    auto button_picture = [&](int b, Rgb fill) {
        const int w = b < 2 ? 30 : 40, h = b < 2 ? 20 : 36;
        pf::SurfaceRef s = box(w, h, fill);
        outlined_caption(s.get(), labels[b], pf::Rect{0, 0, w, h}, 12, pf::rgb(245, 245, 250));
        return s;
    };
    // 2..8 the pressed looks, a shade darker than the buttons at rest.
    for (int b = 0; b < 7; ++b) add(button_picture(b, pressed), button_x[b], b < 2 ? 70 : 50);
    add(box(1, 1, panel), 0, 0);  // 9, 10 unused
    add(box(1, 1, panel), 0, 0);
    for (int b = 2; b < 7; ++b) add(button_picture(b, lit), button_x[b], 50);
    const int number_at[10][2] = {{220, 8}, {220, 26}, {220, 44}, {220, 62}, {372, 8},
                                  {372, 26}, {372, 44}, {372, 62}, {470, 12}, {560, 12}};
    for (const auto& xy : number_at) add(box(2, 2, well), xy[0], xy[1]);  // 16..25
    add(box(2, 2, well), 140, 8);                                      // 26 name
    add(box(2, 2, well), 8, 0);                                        // 27 face (124 x 96 shown)
    const Rgb gauge[3] = {{200, 50, 50}, {60, 90, 210}, {60, 180, 90}};
    for (int k = 0; k < 3; ++k) add(box(100, 8, gauge[k]), 256, 30 + 18 * k);  // 28..30
    // The buttons show at rest on the background; their frames are drawn while pressed.
    for (int k = 2; k <= 8; ++k) {
        const pf::Rect& at = frames[static_cast<std::size_t>(k)].second;
        surf_bltfast(frames[0].first.get(), at.left, at.top, button_picture(k - 2, button).get(), nullptr, 0);
    }
    return write_frames(kBottomPanelPath, frames, 10);
}

constexpr const char* kStatusScreenPath = "sprite\\status.spr";

// The status screen (600 x 440 around the screen centre), its 73 frames placed from the
// background's top-left: 0 background with every button at rest, 1..12 the buttons pressed,
// 13..20 the equipment cells and 21..25 the item cells pressed, 26, 27 the lit list kind,
// 28 the title plate, 29 a divider, 30..37 and 38..42 the chosen cells' lit frames, 43 the
// name box, 44 the face, 45..54 the values' places, 55..57 the knobs, 58..60 their tracks,
// 61 the magic/skill list, 62 the first category line, 63..67 the item names, 68 the
// description, 69..71 the dragged knobs, 72 the throw-away area.
bool write_status_screen(pf::DdDisplay* dd) {
    const Rgb panel{30, 34, 60}, edge{150, 160, 200}, button{80, 90, 140}, down{50, 58, 100}, lit{220, 190, 90},
        well{16, 18, 34}, cell{44, 50, 84};
    auto box = [&](int w, int h, Rgb fill, Rgb border) {
        return drawn_surface(dd, w, h, [=](int x, int y) {
            const bool b = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            return to565(b ? border : fill);
        });
    };
    // Only the border, in the lit colour: the cell's item shows through.
    auto ring = [&](int w, int h) {
        return drawn_surface(dd, w, h, [=](int x, int y) -> std::uint16_t {
            return x < 2 || y < 2 || x >= w - 2 || y >= h - 2 ? to565(lit) : 0;
        });
    };
    // A triangle pointing left (0), right (1), up (2) or down (3) on a button.
    auto arrow = [&](int w, int h, int dir, Rgb fill) {
        return drawn_surface(dd, w, h, [=](int x, int y) {
            const bool b = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            const int dx = std::abs(2 * x - w + 1), dy = std::abs(2 * y - h + 1);
            const int along = dir == 0 ? x - w / 4 : dir == 1 ? w - 1 - w / 4 - x : dir == 2 ? y - h / 4 : h - 1 - h / 4 - y;
            const int across = dir < 2 ? dy : dx;
            const bool tri = along >= 0 && across <= along * 2 && (dir < 2 ? along < w / 2 : along < h / 2);
            return to565(b ? edge : tri ? edge : fill);
        });
    };
    auto labelled = [&](int w, int h, Rgb fill, const char* text) {
        pf::SurfaceRef s = box(w, h, fill, edge);
        if (s) centred_text(s.get(), text, (h - 16) / 2, 0xE6E6E6);
        return s;
    };
    std::vector<std::pair<pf::SurfaceRef, pf::Rect>> frames(73);
    auto put = [&](int f, pf::SurfaceRef picture, int x, int y) {
        const int w = picture ? picture->width() : 0, h = picture ? picture->height() : 0;
        frames[static_cast<std::size_t>(f)] = {std::move(picture), pf::Rect{x, y, x + w, y + h}};
    };
    put(0, box(600, 440, panel, edge), 0, 0);
    // The pressed buttons; at rest they are drawn on the background below.
    put(1, arrow(24, 22, 0, down), 220, 8);
    put(2, arrow(24, 22, 1, down), 248, 8);
    put(3, arrow(16, 14, 2, down), 215, 230);
    put(4, arrow(16, 14, 3, down), 215, 310);
    put(5, arrow(16, 14, 2, down), 335, 230);
    put(6, arrow(16, 14, 3, down), 335, 310);
    put(7, arrow(26, 40, 0, down), 8, 350);
    put(8, arrow(26, 40, 1, down), 500, 350);
    put(9, labelled(46, 18, down, "마법"), 10, 210);
    put(10, labelled(46, 18, down, "기술"), 60, 210);
    put(11, labelled(60, 22, down, "사용"), 360, 280);
    put(12, labelled(60, 22, down, "해제"), 430, 280);
    // Two rows of four cells: head, around the head, body, feet; the hands and hand areas.
    const int cells[8][2] = {{282, 8}, {360, 8}, {282, 86}, {438, 8}, {438, 86}, {360, 86}, {516, 8}, {516, 86}};
    const char* cell_names[8] = {"머리", "머리주위", "왼손", "몸", "오른손", "왼손부위", "발", "오른손부위"};
    for (int k = 0; k < 8; ++k) {
        put(13 + k, box(76, 76, down, edge), cells[k][0], cells[k][1]);
        put(30 + k, ring(76, 76), cells[k][0], cells[k][1]);
    }
    for (int i = 0; i < 5; ++i) {
        put(21 + i, box(80, 80, down, edge), 40 + i * 90, 330);
        put(38 + i, ring(80, 80), 40 + i * 90, 330);
    }
    put(26, labelled(46, 18, lit, "마법"), 10, 210);
    put(27, labelled(46, 18, lit, "기술"), 60, 210);
    pf::SurfaceRef title = box(200, 28, button, edge);
    if (title) centred_text(title.get(), "캐릭터 상태", 6, 0xFFFFFF);
    put(28, std::move(title), 10, 6);
    put(29, box(580, 2, edge, edge), 10, 204);
    put(43, box(124, 18, well, well), 10, 40);
    put(44, box(124, 100, well, edge), 10, 60);
    for (int f = 45; f <= 54; ++f) put(f, box(2, 2, panel, panel), 200, 40 + (f - 45) * 16);
    put(55, box(16, 16, button, edge), 215, 246);
    put(56, box(16, 16, button, edge), 335, 246);
    put(57, box(30, 10, button, edge), 40, 428);
    put(58, box(16, 62, well, edge), 215, 246);
    put(59, box(16, 62, well, edge), 335, 246);
    put(60, box(450, 10, well, edge), 40, 428);
    put(61, box(200, 94, well, well), 10, 230);
    put(62, box(90, 2, well, well), 240, 230);
    for (int i = 0; i < 5; ++i) put(63 + i, box(80, 16, well, well), 40 + i * 90, 410);
    put(68, box(230, 36, well, well), 360, 230);
    put(69, box(16, 16, lit, edge), 215, 246);
    put(70, box(16, 16, lit, edge), 335, 246);
    put(71, box(30, 10, lit, edge), 40, 428);
    put(72, labelled(70, 40, Rgb{110, 40, 40}, "버림"), 520, 280);
    pf::DdSurface* bg = frames[0].first.get();
    if (!bg) return false;
    // The background: wells of the boxes and lists, the buttons and cells at rest, labels.
    auto on_bg = [&](pf::SurfaceRef picture, int x, int y) { surf_bltfast(bg, x, y, picture.get(), nullptr, 0); };
    for (int f : {43, 44, 58, 59, 60, 61, 63, 64, 65, 66, 67, 68, 72})
        on_bg(frames[static_cast<std::size_t>(f)].first, frames[static_cast<std::size_t>(f)].second.left,
              frames[static_cast<std::size_t>(f)].second.top);
    on_bg(box(90, 94, well, well), 240, 230);  // the category list
    on_bg(arrow(24, 22, 0, button), 220, 8);
    on_bg(arrow(24, 22, 1, button), 248, 8);
    for (int x : {215, 335}) {
        on_bg(arrow(16, 14, 2, button), x, 230);
        on_bg(arrow(16, 14, 3, button), x, 310);
    }
    on_bg(arrow(26, 40, 0, button), 8, 350);
    on_bg(arrow(26, 40, 1, button), 500, 350);
    on_bg(labelled(46, 18, button, "마법"), 10, 210);
    on_bg(labelled(46, 18, button, "기술"), 60, 210);
    on_bg(labelled(60, 22, button, "사용"), 360, 280);
    on_bg(labelled(60, 22, button, "해제"), 430, 280);
    for (int k = 0; k < 8; ++k) {
        pf::SurfaceRef c = box(76, 76, cell, edge);
        if (c) centred_text(c.get(), cell_names[k], 58, 0x8C8CA0);
        on_bg(c, cells[k][0], cells[k][1]);
    }
    for (int i = 0; i < 5; ++i) on_bg(box(80, 80, cell, edge), 40 + i * 90, 330);
    const char* value_names[10] = {"레벨", "체력", "마법력", "기(氣)", "공격력", "방어력", "민첩성", "경험치", "GOLD", "지능"};
    for (int k = 0; k < 10; ++k) widget_draw_label(pf::kNoWindow, bg, 140, 40 + k * 16, value_names[k], 0xA0A0B4);
    return write_frames(kStatusScreenPath, frames, 10);
}

// The hero's face on a dark blue ground, its measures in pixels of a picture w wide: the
// head's middle row and half sizes, the hair's lower edges (over the brow, at the sides),
// the eyes, the mouth and the shoulders.
struct FaceShape {
    int w, h, head_y, head_rx, head_ry, brow_y, side_y, side_dx;
    int eye_dx, eye_rx, eye_y, eye_ry, mouth_rx, mouth_y, mouth_h, shoulder_y, shoulder_rx;
    Rgb ground;
};

pf::SurfaceRef hero_face(pf::DdDisplay* dd, const FaceShape& f) {
    return drawn_surface(dd, f.w, f.h, [&f](int x, int y) -> std::uint16_t {
        const int dx = x - f.w / 2, dy = y - f.head_y;
        const bool head = dx * dx * 100 / f.head_rx / f.head_rx + dy * dy * 100 / f.head_ry / f.head_ry < 100;
        const bool hair = head && (y < f.brow_y || (y < f.side_y && std::abs(dx) > f.side_dx));
        const bool eye = (std::abs(dx - f.eye_dx) < f.eye_rx || std::abs(dx + f.eye_dx) < f.eye_rx) && std::abs(y - f.eye_y) < f.eye_ry;
        const bool mouth = std::abs(dx) < f.mouth_rx && y >= f.mouth_y && y < f.mouth_y + f.mouth_h;
        const bool shoulders = y > f.shoulder_y && std::abs(dx) < f.shoulder_rx;
        if (hair) return to565(kHair);
        if (eye || mouth) return to565(kOutline);
        if (head) return to565(kSkin);
        if (shoulders) return to565(kShirt);
        return to565(f.ground);
    });
}

// The hero's menu face (124 x 100, the first frame is the face).
bool write_menu_face(pf::DdDisplay* dd) {
    const FaceShape shape{124, 100, 54, 34, 40, 34, 52, 26, 13, 4, 52, 3, 10, 76, 1, 88, 52, Rgb{30, 36, 70}};
    pf::SurfaceRef face = hero_face(dd, shape);
    return face && write_frames(kHeroFace, {{face, pf::Rect{0, 0, shape.w, shape.h}}}, 10);
}

// The battle's five status marks (asleep, poisoned, paralysed, excited, in a good mood),
// 16 x 16 figures that bob by a pixel, registered in their pointer sprite slots 2..6 as the
// pointer sprite registry stores them.
bool write_status_marks(pf::DdDisplay* dd) {
    using Shape = bool (*)(int x, int y);
    struct Mark {
        const char* file;
        Rgb colour;
        Shape inside;
    };
    const std::array<Mark, 5> marks{{
        {"sprite\\mark_sleep.spr", Rgb{200, 220, 255},
         [](int x, int y) { return (y == 3 && x >= 3 && x <= 12) || (y == 12 && x >= 3 && x <= 12) || (y > 3 && y < 12 && x == 15 - y); }},
        {"sprite\\mark_poison.spr", Rgb{120, 200, 60},
         [](int x, int y) { return (x - 8) * (x - 8) + (y - 10) * (y - 10) < 20 || (std::abs(x - 8) <= (y - 2) / 2 && y >= 2 && y < 10); }},
        {"sprite\\mark_paralysis.spr", Rgb{250, 220, 40},
         [](int x, int y) { return (y < 8 && std::abs(x - (11 - y / 2)) <= 1) || (y >= 7 && std::abs(x - (8 - (y - 7) / 2)) <= 1) || (y == 7 && x >= 6 && x <= 10); }},
        {"sprite\\mark_excited.spr", Rgb{240, 70, 50},
         [](int x, int y) { return std::abs(x - 8) + std::abs(y - 8) < 7 && (std::abs(x - 8) < 2 || std::abs(y - 8) < 2 || std::abs(x - 8) == std::abs(y - 8)); }},
        {"sprite\\mark_mood.spr", Rgb{250, 140, 190},
         [](int x, int y) {
             const bool lobes = (x - 5) * (x - 5) + (y - 6) * (y - 6) < 10 || (x - 11) * (x - 11) + (y - 6) * (y - 6) < 10;
             return lobes || (y >= 6 && y < 14 && std::abs(x - 8) <= 13 - y);
         }},
    }};
    MainSprNames names;
    bool ok = true;
    for (std::size_t k = 0; k < marks.size(); ++k) {
        const Mark& m = marks[k];
        std::vector<std::pair<pf::SurfaceRef, pf::Rect>> frames;
        for (int f = 0; f < 2; ++f)
            frames.push_back({drawn_surface(dd, 16, 16, [&](int x, int y) -> std::uint16_t {
                                  const int from = y + f;  // the second frame a pixel higher
                                  return from < 16 && m.inside(x, from) ? to565(m.colour) : 0;
                              }),
                              pf::Rect{0, 0, 16, 16}});
        if (!pf::file_exists(m.file)) ok = write_frames(m.file, frames, 4) && ok;
        names[k + 2] = m.file;
    }
    return mainspr_write_file(names) && ok;
}

// The hero's talk face (140 x 140, the first frame is the face) of the kind "기본" that a
// talk shows when it starts, the project's face kind list holding that kind, and the hero's
// talk registration pairing the two, written as the face dialogs write them.
constexpr const char* kHeroTalkFace = "hero\\talkface.spr";
constexpr const char* kBasicFaceKind = "기본";

bool write_hero_talk_face(pf::DdDisplay* dd) {
    const FaceShape shape{kFaceWidth, kFaceHeight, 70, 40, 48, 44, 66, 31, 15, 5, 68, 4, 12, 96, 2, 120, 62, Rgb{24, 30, 64}};
    pf::SurfaceRef face = hero_face(dd, shape);
    pf::file_create_folder("hero");
    bool ok = pf::file_exists(kHeroTalkFace) ||
              (face && write_frames(kHeroTalkFace, {{face, pf::Rect{0, 0, shape.w, shape.h}}}, 10));
    if (!pf::file_exists(kFaceKindFile)) {
        face_kind_table() = {};
        face_kind_table()[0] = kBasicFaceKind;
        ok = ctkkey_write() == 1 && ok;
    }
    TalkFaceTable rows;
    rows[0] = TalkFace{kBasicFaceKind, kHeroTalkFace};
    pf::file_create_folder(kCharDataFolder);
    return regfile_write(charfile_path("hero", "ctd"), ctd_file_bytes(rows)) && ok;
}

constexpr const char* kSaveScreenPath = "sprite\\saveload.spr";

// The save/load screen (400 x 280, centred by the game), its frames placed from its
// top-left: 0 background with the buttons at rest, 1..5 the pressed buttons (save, load,
// delete, new name, close), 6 / 7 scroll up / down pressed, 8..12 the lit button of the
// current mode, 13 knob, 14 track, 15 the new-name entry's place, 16 the first list line
// (its width the lines' width), 17 unused, 18 the knob while dragged.
bool write_save_screen(pf::DdDisplay* dd) {
    const Rgb panel{36, 40, 62}, edge{150, 160, 200}, button{80, 90, 140}, pressed{50, 56, 96}, lit{220, 190, 90},
        well{20, 20, 32};
    auto box = [&](int w, int h, Rgb fill) {
        return drawn_surface(dd, w, h, [=](int x, int y) {
            const bool border = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            return to565(border ? edge : fill);
        });
    };
    auto arrow = [&](bool up, Rgb fill) {
        pf::SurfaceRef s = box(16, 18, fill);
        if (SurfLock lock(s.get()); lock.ok())
            for (int y = 5; y < 13; ++y) {
                const int half = up ? (y - 5) / 2 : (12 - y) / 2;
                for (int x = 8 - half; x <= 7 + half; ++x) lock.view().row(y)[x] = to565(edge);
            }
        return s;
    };
    std::vector<std::pair<pf::SurfaceRef, pf::Rect>> frames;
    auto add = [&](pf::SurfaceRef picture, int x, int y) {
        const int w = picture ? picture->width() : 0, h = picture ? picture->height() : 0;
        frames.push_back({picture, pf::Rect{x, y, x + w, y + h}});
    };
    const char* labels[5] = {"저장", "불러오기", "삭제", "새이름", "닫기"};
    const int button_w = 68, button_h = 28, button_y = 232;
    auto button_x = [](int b) { return 18 + b * 74; };
    auto labelled = [&](Rgb fill, int b, pf::ColorRef text) {
        pf::SurfaceRef s = box(button_w, button_h, fill);
        centred_text(s.get(), labels[b], 7, text);
        return s;
    };
    pf::SurfaceRef background = box(400, 280, panel);
    centred_text(background.get(), "세이브 / 로드", 14, pf::rgb(230, 230, 240));
    add(background, 0, 0);
    for (int b = 0; b < 5; ++b) add(labelled(pressed, b, pf::rgb(200, 200, 210)), button_x(b), button_y);  // 1..5
    add(arrow(true, pressed), 330, 50);                                                                  // 6
    add(arrow(false, pressed), 330, 160);                                                                // 7
    for (int b = 0; b < 5; ++b) add(labelled(lit, b, pf::rgb(40, 30, 10)), button_x(b), button_y);       // 8..12
    add(box(14, 18, button), 331, 68);                                                                   // 13 knob
    add(box(16, 92, well), 330, 68);                                                                     // 14 track
    add(box(2, 2, well), 40, 196);                                                                       // 15 entry
    add(box(280, 2, well), 40, 54);                                                                      // 16 first line
    add(box(1, 1, panel), 0, 0);                                                                         // 17 unused
    add(box(14, 18, lit), 331, 68);                                                                      // 18 dragged knob
    // At rest the background shows the list's well, the scroll bar and the buttons.
    surf_bltfast(background.get(), 34, 48, box(290, 118, well).get(), nullptr, 0);
    surf_bltfast(background.get(), 34, 188, box(324, 26, well).get(), nullptr, 0);
    widget_draw_label(pf::kNoWindow, background.get(), 40, 172, "새 이름은 [새이름], 저장은 [저장]", pf::rgb(170, 170, 190));
    surf_bltfast(background.get(), 330, 50, arrow(true, button).get(), nullptr, 0);
    surf_bltfast(background.get(), 330, 160, arrow(false, button).get(), nullptr, 0);
    surf_bltfast(background.get(), 330, 68, frames[14].first.get(), nullptr, 0);
    for (int b = 0; b < 5; ++b)
        surf_bltfast(background.get(), button_x(b), button_y, labelled(button, b, pf::rgb(255, 255, 255)).get(), nullptr, 0);
    return write_frames(kSaveScreenPath, frames, 10);
}

// A meadow under a sky, saved by the battle background composer: enemies stand on the
// left, allies on the right, each side's eight places in a line rising towards the middle
// from just above the battle menu, 30 pixels apart across and 18 up.
bool write_battle_background(pf::DdDisplay* dd) {
    pf::SurfaceRef meadow = drawn_surface(dd, kJbpWidth, kJbpHeight, [](int x, int y) {
        const Rgb c = y < 200 ? Rgb{static_cast<std::uint8_t>(90 + y / 4), static_cast<std::uint8_t>(140 + y / 4), 230}
                              : Rgb{50, static_cast<std::uint8_t>(130 + ((x / 8 + y / 6) % 3) * 10), 60};
        return to565(c);
    });
    if (!meadow) return false;
    jbp_layout = JbpLayout{};
    jbp_layout.x_step = 30;
    jbp_layout.y_step = 18;
    jbp_layout.base_line = 370;
    jbp_layout.left_start = 60;
    jbp_layout.right_start = 580;
    jbp_layout_compute(jbp_layout);
    jbped_ed.background = std::move(meadow);
    const bool written = jbped_write(kBattleBackground) == 1;
    jbped_ed.background.reset();
    jbp_layout = JbpLayout{};
    jbp_layout_compute(jbp_layout);
    return written;
}

// Skills for the sample's weapon kinds, their effect sprites, and the basic attack's flash.
bool write_skills(pf::DdDisplay* dd) {
    std::vector<std::pair<pf::SurfaceRef, pf::Rect>> flash;
    for (int f = 0; f < 3; ++f) {
        const int r = 6 + f * 6;
        flash.push_back({drawn_surface(dd, 40, 40,
                                       [=](int x, int y) -> std::uint16_t {
                                           const int dx = x - 20, dy = y - 20;
                                           return dx * dx + dy * dy < r * r ? to565(Rgb{255, 230, 120}) : 0;
                                       }),
                         pf::Rect{0, 0, 40, 40}});
    }
    bool ok = pf::file_exists(kHitSprite) || write_frames(kHitSprite, flash, 12);
    auto skill = [](const char* name, std::int32_t ki, const char* weapon, std::int32_t ap) {
        SkillDef s;
        s.name = name;
        s.kiCost = ki;
        s.weapon = weapon;
        s.apCost = ap;
        s.amount[0] = -30;
        s.abilityName[0] = "체력";
        return s;
    };
    std::vector<SkillDef> skills = {skill("강검", 10, "검(劍)", 30), skill("비도", 8, "도(刀)", 20),
                                    skill("투창", 12, "창(槍)", 30), skill("연사", 6, "궁(弓)", 20)};
    skills[3].oneTarget = 0;  // every enemy
    if (!pf::file_exists(kArtdataFileName)) ok = artdata_write(kArtdataFileName, skills) && ok;
    SkillSprites sprites;
    for (std::size_t i = 0; i < skills.size(); ++i) sprites.skill[i] = kHitSprite;
    sprites.basic = kHitSprite;
    if (!pf::file_exists(kArtsprFileName))
        ok = artspr_write(kArtsprFileName, sprites, static_cast<int>(skills.size())) && ok;
    return ok;
}

// The magic table and its effect sprites: an earth spell for fighting, a healing spell and a
// mood spell, all showing the hit flash.
bool write_magic_sample() {
    bool ok = true;
    auto spell = [](const char* name, std::int32_t mp, int enemy, int one, std::int32_t hp) {
        MagicDef m;
        m.name = name;
        m.mpCost = mp;
        m.enemy = enemy;
        m.oneTarget = one;
        m.apCost = 30;
        if (hp) {
            m.amount[0] = hp;
            m.statName[0] = "체력";
        }
        return m;
    };
    MagicBook book;
    book.spells[0][0] = spell("리커버리", 8, 0, 1, 0);
    book.count[0] = 1;
    book.spells[5][0] = spell("스톤", 5, 1, 1, 25);
    book.count[5] = 1;
    book.spells[4][0] = spell("브리즈", 6, 0, 0, 0);
    book.count[4] = 1;
    if (!pf::file_exists(kMagicFileName)) ok = mabep_save_file(book) && ok;
    if (!pf::file_exists(kMagicSpriteFileName)) {
        msprite_clear();
        for (int attribute : {0, 4, 5}) msprite_table()[static_cast<std::size_t>(attribute)][0] = kHitSprite;
        ok = msprite_save() == 1 && ok;
        msprite_clear();
    }
    return ok;
}

// The first field's battle: two slimes against the party on the meadow, its battle list.
bool write_battle_files() {
    JenFile jen;
    jen.background = kBattleBackground;
    jen.enemy[0] = jen.enemy[1] = kSlimePackage;
    jen.ally[0] = kHeroPackage;
    jen.allies_from_party = 1;
    jen.rewards[0] = kPotionItem;
    jen.gold = 30;
    bool ok = pf::file_exists(kBattleFile) || jen_write(kBattleFile, jen);
    MjeSlots list;
    list[0] = kBattleFile;
    const std::string mje = mje_path_for_field(kFirstField);
    return (pf::file_exists(mje) || mje_write(mje, list)) && ok;
}

bool write_battle_sample(pf::DdDisplay* dd) {
    bool ok = pf::file_create_folder("battle") || pf::file_is_folder("battle");
    ok = (pf::file_create_folder("sprite") || pf::file_is_folder("sprite")) && ok;
    ok = write_poses(dd, "hero", kShirt) && ok;
    ok = write_poses(dd, "slime", Rgb{60, 170, 80}) && ok;
    if (!pf::file_exists(kSlimePackage)) ok = write_slime() && ok;
    if (!pf::file_exists(kJmenuPath)) ok = write_battle_menu(dd) && ok;
    if (!pf::file_exists(kBottomPanelPath)) ok = write_bottom_panel(dd) && ok;
    if (!pf::file_exists(kStatusScreenPath)) ok = write_status_screen(dd) && ok;
    if (!pf::file_exists(kOptionScreenPath)) ok = write_option_screen(dd) && ok;
    if (!pf::file_exists(kGmnPath)) ok = write_main_menu(dd) && ok;
    if (!pf::file_exists(kHeroFace)) ok = write_menu_face(dd) && ok;
    if (!pf::file_exists(kBattleBackground)) ok = write_battle_background(dd) && ok;
    if (!pf::file_exists(kMainSprFileName)) ok = write_status_marks(dd) && ok;
    ok = write_skills(dd) && ok;
    return write_battle_files() && ok;
}

// ---- the script's battle: the slime chief ---------------------------------------------------

constexpr const char* kChiefPackage = "enemy\\chief.chp";
constexpr const char* kChiefBattle = "battle\\chief.jen";
constexpr const char* kHerbItem = "item\\herb.itm";
constexpr const char* kBladeItem = "item\\blade.itm";
constexpr Rgb kChiefBody{150, 200, 60};

// What a character knows in battle besides its job's skills: its magic and skill pose
// sprites and the magic and skills it starts with.
struct BattleKnowledge {
    std::int32_t attribute = 0;
    std::vector<std::string> magic_sprites;  // one per magic of the attribute
    BaseNames base_magic{};
    std::vector<std::string> skill_sprites;  // one per skill slot
    BaseNames base_skills{};
};

// Writes the character files of the knowledge beside the package's others and builds the
// package again with them.
bool add_battle_knowledge(const char* stem, const char* package, const BattleKnowledge& k) {
    CharMagicFile magic;
    magic.attribute = k.attribute;
    magic.sprites = k.magic_sprites;
    bool ok = regfile_write(charfile_path(stem, "min"), min_file_bytes(magic));
    ok = regfile_write(charfile_path(stem, "cma"), cma_file_bytes(k.base_magic)) && ok;
    if (!k.skill_sprites.empty()) {
        ok = regfile_write(charfile_path(stem, "gin"), gin_file_bytes(k.skill_sprites)) && ok;
        ok = regfile_write(charfile_path(stem, "cgi"), cma_file_bytes(k.base_skills)) && ok;
    }
    std::vector<SkillDef> skills;
    artdata_read(kArtdataFileName, &skills);
    return ok && chp_write(pf::kNoWindow, stem, package, static_cast<int>(skills.size())) == ChpWrite::written;
}

// A two-frame action pose whose second frame releases the action.
bool write_action_pose(pf::DdDisplay* dd, const char* path, Rgb body, int pose) {
    if (pf::file_exists(path)) return true;
    std::vector<std::pair<pf::SurfaceRef, pf::Rect>> frames;
    for (int f = 0; f < 2; ++f)
        frames.push_back({drawn_surface(dd, kPoseW, kPoseH, [&](int x, int y) { return pose_pixel(body, pose, f, x, y); }),
                          pf::Rect{0, 0, kPoseW, kPoseH}});
    return write_frames(path, frames, 6, 1);
}

// The herb heals 20 HP: the chief's heal item in battle and the battle's reward.
bool write_herb() {
    ItemRecord herb = editor_item("약초", kClassGeneral, 8, "체력을 20 회복한다");
    herb.ability[0] = "체력";
    herb.rows[0].amount = 20;
    const auto leaf = [](int x, int y) { return x * x / 3 + y * y < 300; };
    return item_save(kHerbItem, herb, item_picture(Rgb{60, 170, 60}, leaf));
}

// The chief's blade: a one-handed 도(刀), the weapon kind its thrown-blade skill needs,
// with the hero's sword's attack bonus.
bool write_blade() {
    ItemRecord blade = editor_item("단도", kClassWeapon, 40, "슬라임대장의 칼");
    blade.wear = kWearHand;
    blade.weapon_kind = "도(刀)";
    blade.hands = 1;
    blade.ability[0] = "공격력";
    blade.rows[0].amount = 5;
    const auto edge = [](int x, int y) { return std::abs(x - y) < 4 && x > -20 && x < 20; };
    return item_save(kBladeItem, blade, item_picture(Rgb{170, 170, 190}, edge));
}

// The slime chief: weak in defence and HP (three of the hero's blows), strong in attack, an
// earth caster ("스톤") that throws its blade ("비도") and carries a herb; it gives one
// experience point, which is the hero's next level.
bool write_chief(pf::DdDisplay* dd) {
    bool ok = write_poses(dd, "chief", kChiefBody);
    ok = write_action_pose(dd, "battle\\chief_skill.spr", kChiefBody, 5) && ok;
    ok = write_action_pose(dd, "battle\\chief_magic.spr", kChiefBody, 6) && ok;
    CharPackPlan chief;
    chief.name = "슬라임대장";
    chief.race = "마물";
    chief.job = "전사";
    chief.kind = static_cast<std::uint8_t>(kCharKindMonster);
    chief.attribute = 5;
    chief.ability_count = 12;
    // HP, MP, Ki, attack, defence, agility, experience, gold, gauge length, the rest.
    const std::array<std::int32_t, 12> values = {3, 40, 40, 100, 0, 20, 1, 0, 14, 10, 10, 10};
    for (int level = 0; level < 99; ++level) chief.abilities.insert(chief.abilities.end(), values.begin(), values.end());
    chief.keywords.push_back({"STAND", 0, 0, kSlimeStand});
    chief.equipment.assign(CHAR_EQUIP_SLOTS, "");
    chief.equipment[0] = kBladeItem;
    chief.equipment[8] = kHerbItem;
    chief.poses = battle_pose_files("chief");
    ok = charpack_write(kChiefPackage, chief) == 1 && ok;
    BattleKnowledge k;
    k.attribute = 5;
    k.magic_sprites = {"battle\\chief_magic.spr"};
    k.base_magic[0] = "스톤";
    k.skill_sprites.assign(4, "battle\\chief_skill.spr");
    k.base_skills[0] = "비도";
    return add_battle_knowledge("chief", kChiefPackage, k) && ok;
}

// The hero knows "리커버리" from the start.
bool teach_hero_magic(pf::DdDisplay* dd) {
    if (pf::file_exists(charfile_path("hero", "cma"))) return true;
    bool ok = write_action_pose(dd, "battle\\hero_magic.spr", kShirt, 6);
    BattleKnowledge k;
    k.attribute = 0;
    k.magic_sprites = {"battle\\hero_magic.spr"};
    k.base_magic[0] = "리커버리";
    return add_battle_knowledge("hero", kHeroPackage, k) && ok;
}

// The chief's battle on the meadow, its herb and gold, and the script that fights it.
bool write_script_battle_sample(pf::DdDisplay* dd) {
    bool ok = pf::file_exists(kHerbItem) || write_herb();
    ok = (pf::file_exists(kBladeItem) || write_blade()) && ok;
    if (!pf::file_exists(kChiefPackage)) ok = write_chief(dd) && ok;
    ok = teach_hero_magic(dd) && ok;
    JenFile jen;
    jen.background = kBattleBackground;
    jen.enemy[0] = kChiefPackage;
    jen.ally[0] = kHeroPackage;
    jen.allies_from_party = 1;
    jen.rewards[0] = kHerbItem;
    jen.gold = 50;
    ok = (pf::file_exists(kChiefBattle) || jen_write(kChiefBattle, jen)) && ok;
    ok = (pf::file_create_folder("script") || pf::file_is_folder("script")) && ok;
    const std::string line = std::string("전투 ") + kChiefBattle;
    return (pf::file_exists(kChiefScript) || scr_write_file(kChiefScript, {line}, kScrLineMax) == 1) && ok;
}

// Each field's arrival point "start", where the hero stands when a play begins and where a
// move point into the field puts him: one cell, as the point tool draws it, whose bottom
// middle is the hero's foot at (328, 256); arriving, he takes his walk clip down, which
// links back to his stand clip.
const ArrivalPoint kStartArrival = [] {
    ArrivalPoint a;
    a.used = 1;
    a.rect = FieldRect{320, 240, 336, 256};
    a.name = "start";
    a.keyword = WALK_KEYWORDS[1];
    return a;
}();

// The path across a field: rows 14..16, from the first field's column 12 to its right
// edge, from the second field's left edge to its column 27.
bool on_path(int r, int c, bool first) { return r >= 14 && r <= 16 && (first ? c >= 12 : c <= 27); }

// The ring of trees along a field's border, open at the linked edge from the path up to
// row 11: a hero who holds the arrow key towards the link from the start is put above the
// path by the stone wall and walks on at the height of rows 11..13.
bool tree_cell(int r, int c, int cols, int rows, bool first) {
    const bool opening = c == (first ? cols - 1 : 0) && r >= 11 && r <= 16;
    return (r == 0 || r == rows - 1 || c == 0 || c == cols - 1) && !on_path(r, c, first) && !opening;
}

// A tree wall over every tree of the ring, each in the first free placement; false when
// the object does not load or the placements are full.
bool place_tree_walls(int cols, int rows, bool first) {
    if (!objpanel_get_object(0, kTreeWallSlot) && !objpanel_set(0, kTreeWallSlot, kTreeWallObject)) return false;
    OscObject* def = objpanel_get_object(0, kTreeWallSlot);
    if (!def) return false;
    auto free = fobj_table.begin();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            if (!tree_cell(r, c, cols, rows, first)) continue;
            free = std::find_if(free, fobj_table.end(), [](const FieldObject& f) { return !f.used; });
            if (free == fobj_table.end()) return false;
            FieldObject& o = *free;
            o.used = 1;
            o.x = c * 16;
            o.y = r * 16;
            o.panel_page = 0;
            o.panel_slot = kTreeWallSlot;
            o.def = def;
        }
    return true;
}

// One field of cols x rows cells: grass (or sand) with a path across at rows 14..16
// towards the linked edge and a ring of trees elsewhere along the border, each tree with
// its wall; the first field is furnished.
bool write_field(const char* path, int cols, int rows, Rgb ground, bool first, const char* left_link,
                 const char* right_link) {
    maded_grid_init();
    field_model = FieldModel{};
    fchar_table_init();
    fsize_set(cols, rows);
    field_model.pixel_width = cols * 16;
    field_model.pixel_height = rows * 16;
    const auto grass_a = ground_tile(ground, 1), grass_b = ground_tile(ground, 2);
    const auto dirt = ground_tile(Rgb{170, 130, 80}, 3);
    const auto tree = tree_tile(ground);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const auto& tile = on_path(r, c, first)          ? dirt
                               : tree_cell(r, c, cols, rows, first) ? tree
                                                                    : ((r + c) % 3 ? grass_a : grass_b);
            maded_put_tile(r, c, tile.data());
        }
    field_model.links.left = left_link;
    field_model.links.right = right_link;
    field_model.env.player_package = kHeroPackage;
    if (first) set_first_field_battles();
    ArrivalPoint& start = field_model.arrivals[0];
    start = kStartArrival;
    const bool furnished = (!first || furnish_first_field()) && place_tree_walls(cols, rows, first);
    const int ok = furnished ? mad_write(path) : 0;
    clear_field_tables();
    return ok == 1;
}

bool write_game_sample(const Sheet& s, pf::DisplayRef dd) {
    bool ok = true;
    ok = write_items() && ok;
    if (!pf::file_exists(kHero.package)) {
        ok = write_hero_talk_face(dd.get()) && ok;
        ok = write_walker(s, kHero) && ok;
    }
    if (!pf::file_exists(kVillager.package)) {
        Sheet villager = s;
        for (Rgb& c : villager)
            if (c.r == kShirt.r && c.g == kShirt.g && c.b == kShirt.b) c = kVillagerShirt;
        ok = write_walker(villager, kVillager) && ok;
    }
    if (!pf::file_exists(kCompanion.package)) {
        Sheet companion = s;
        for (Rgb& c : companion)
            if (c.r == kShirt.r && c.g == kShirt.g && c.b == kShirt.b) c = kCompanionShirt;
        ok = write_walker(companion, kCompanion) && ok;
    }
    ok = write_join_script() && ok;
    if (!pf::file_exists(kWallObject)) ok = write_wall_object() && ok;
    if (!pf::file_exists(kTreeWallObject)) ok = write_tree_wall_object() && ok;
    ok = write_animated_objects() && ok;
    if (!pf::file_exists(kGuardPackage)) ok = write_guard(s) && ok;
    if (!pf::file_exists(kGuardTable)) ok = write_talks(dd.get()) && ok;
    ok = write_store_sample(s, dd.get()) && ok;
    field_set_ddraw(dd);
    clip_set_display(dd);
    if (!pf::file_exists(kFirstField))
        ok = write_field(kFirstField, kFieldMinWidth, kFieldMinHeight, Rgb{70, 150, 60}, true, "", kSecondField) && ok;
    // The second field is wider than the screen, so that the view scrolls; a link at a left
    // or right edge joins fields of one height.
    if (!pf::file_exists(kSecondField))
        ok = write_field(kSecondField, 60, kFieldMinHeight, Rgb{200, 180, 110}, false, kFirstField, "") && ok;
    clip_set_display(nullptr);
    field_set_ddraw(nullptr);
    // The effect sound of the clicks, so that the play is not silent, as the sound effect
    // registry stores it.
    MainEffectNames effects;
    effects[kEffMouseDown] = "sample\\step.wav";
    ok = (pf::file_exists(kMainEffectFileName) || maineff_write_file(effects)) && ok;
    ok = write_option_files() && ok;
    return ok;
}

}  // namespace

// The abilities in the order whose first indices have fixed roles (0 HP, 1 MP, 2 Ki,
// 3 attack, 4 defence, 6 experience, 7 gold), each with its stat type.
std::vector<AbilityDef> sample_abilities() {
    return {{"체력", 0}, {"마법력", 1}, {"기(氣)", 2}, {"공격력", 3}, {"방어력", 4}, {"민첩성", 5},
            {"경험치", 9}, {"GOLD", 10}, {"지능", 6}, {"힘", 7}, {"운세", 8}, {"ACTIVE POINT", 11}};
}

std::vector<JobDef> sample_jobs() {
    return {{"전사", kArmourHeavy, {"검(劍)", "도(刀)", "창(槍)", "부(斧)"}},
            {"궁수", kArmourLight, {"궁(弓)", "소검(小劍)"}},
            {"도사", kArmourNone, {"장(杖)", "퇴(槌)", "권(拳)"}},
            {"기사", kArmourBoth, {"검(劍)", "창(槍)"}}};
}

// Writes the registries' files that are missing; true when every one is there afterwards.
bool write_registries() {
    app_fill_start_folder();
    bool ok = true;
    if (!pf::file_exists(kAbilityFileName)) ok = sinreg_save(sample_abilities()) && ok;
    if (!pf::file_exists(kMaxValFileName)) ok = maxval_write_file(MaxValues{}) && ok;
    if (!pf::file_exists(kWeaponKindFileName)) ok = mugi_save(mugi_default_list()) && ok;
    if (!pf::file_exists(kJobFileName)) ok = jobreg_save_file(sample_jobs()) && ok;
    if (!pf::file_exists(kBaseItemFileName))
        ok = baseitem_save(std::vector<std::string>(kStartingItems.begin(), kStartingItems.end())) && ok;
    return ok;
}

// The battle background composer's place sprites (mkb.spr in the project folder): frames
// 0..7 stand on the left places, 8..15 on the right, each a small figure shaded by its
// place.
bool write_place_sprites(pf::DisplayRef& dd) {
    if (pf::file_exists("mkb.spr")) return true;
    constexpr int w = 20, h = 36;
    st_frames_init();
    for (int f = 0; f < 16; ++f) {
        const bool left = f < 8;
        const int place = f % 8;
        const Rgb body = left ? Rgb{static_cast<std::uint8_t>(230 - place * 12), 70, 60}
                              : Rgb{60, 90, static_cast<std::uint8_t>(230 - place * 12)};
        pf::SurfaceRef pic = surf_create_cleared(dd.get(), w, h);
        if (!pic) return false;
        {
            SurfLock lock(pic.get());
            if (!lock.ok()) return false;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const int dx = x - w / 2, dy = y - 7;
                    const bool head = dx * dx + dy * dy <= 25;
                    const bool trunk = y >= 13 && y < 28 && x >= 4 && x < w - 4;
                    const bool legs = y >= 28 && ((x >= 5 && x < 9) || (x >= w - 9 && x < w - 5));
                    if (head) lock.view().row(y)[x] = to565(Rgb{240, 200, 160});
                    else if (trunk || legs) lock.view().row(y)[x] = to565(body);
                }
        }
        StFrame* frame = st_frame_at(f);
        frame->used = 1;
        frame->base.picture = std::move(pic);
        frame->base.rect = pf::Rect{310, 222, 310 + w, 222 + h};
    }
    st_sprite.speed = 8;
    const bool written = st_spr_write("mkb.spr") == 1;
    st_frames_free();
    return written;
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sample <project folder>\n");
        return 2;
    }
    pf::host_install_headless();
    pf::file_set_project_folder(argv[1]);
    if (!pf::file_set_current_folder(argv[1])) {
        std::fprintf(stderr, "make_sample: cannot enter %s\n", argv[1]);
        return 1;
    }
    Sheet sheet(kFrameW * kFrames * kFrameH, kClear);
    for (int f = 0; f < kFrames; ++f) draw_walker(sheet, f);

    bool ok = pf::file_create_folder("sample");
    ok = write_if_missing("sample\\walker.bmp", bmp24(sheet, kFrameW * kFrames, kFrameH)) && ok;
    ok = write_if_missing("sample\\step.wav", tone_wav(660, 120)) && ok;
    pf::DisplayRef dd = surf_create_dd(pf::kNoWindow);
    if (!dd) return 1;
    if (!pf::file_exists("sample\\walker.spr")) ok = write_sprite(dd.get(), sheet, "sample\\walker.spr") && ok;
    if (!pf::file_exists("sample\\walker.16i")) {
        pf::SurfaceRef first = frame_surface(dd.get(), sheet, 0);
        ok = first && img16i_write(first.get(), "sample\\walker.16i", 0, 0) == 1 && ok;
    }
    st_frames_free();
    ok = write_game_sample(sheet, dd) && ok;
    ok = write_battle_sample(dd.get()) && ok;
    ok = write_magic_sample() && ok;
    ok = write_script_battle_sample(dd.get()) && ok;
    ok = write_place_sprites(dd) && ok;
    if (!pf::file_exists(kSaveScreenPath)) ok = write_save_screen(dd.get()) && ok;
    ok = write_registries() && ok;
    if (!ok) std::fprintf(stderr, "make_sample: some sample files could not be written\n");
    return ok ? 0 : 1;
}
