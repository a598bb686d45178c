// Battles made in code: pose sprites, character packages with their nine poses, the
// battle menu sprite, a background and battle files, written with the project's writers
// into the test's project folder.
#pragma once
#include <string>
#include <vector>

#include "battle/battle_list.h"
#include "battle/battle_menu.h"
#include "battle/jbp.h"
#include "battle/jen.h"
#include "media/spr.h"
#include "media/surf.h"
#include "platform/msg.h"
#include "assetedit/charpack.h"
#include "runtime/chp.h"
#include "runtime/chr.h"
#include "runtime/clip.h"
#include "runtime/fchar_script.h"
#include "runtime/field.h"
#include "tests/battle/battle_fixture.h"
#include "tests/testkit/sprite_writer.h"
#include "tests/testkit/ui.h"

namespace battletest {

constexpr int kPoseW = 8, kPoseH = 6;

class SetupTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        spr_init();
        dd = surf_create_dd(pf::kNoWindow);
        clip_set_display(dd);
        for (const char* who : {"hero", "foe"}) write_poses(who);
        write_menu(20, 7);
        JbpFile jbp;
        jbp.pixels.assign(640 * 480, 0x1111);
        for (int i = 0; i < 8; ++i) {
            jbp.enemy_points[static_cast<std::size_t>(i)] = {60 + i, 100 + 30 * i};
            jbp.ally_points[static_cast<std::size_t>(i)] = {500 + i, 100 + 30 * i};
        }
        ASSERT_TRUE(jbp_write("bg.jbp", jbp));
        first_box = testkit::boxes().size();
    }
    void TearDown() override {
        battle_release("");
        fchar_release_all();
        chartype_clear_all();
        spr_free_all();
        clip_set_display(nullptr);
        BattleTest::TearDown();
    }

    // Nine sprites "pose\<who><k>.spr" of two frames each; their pixels start at seed.
    void write_poses(const std::string& who) {
        pf::file_create_folder("pose");
        for (int k = 0; k < 9; ++k) {
            testkit::SprFileLayout s = testkit::simple_sprite(2, kPoseW, kPoseH);
            s.frames[0].base = testkit::sprite_layer(kPoseW, kPoseH, static_cast<std::uint16_t>(100 * k + 1));
            put(pose_path(who, k), testkit::sprite_file_bytes(s));
        }
    }
    static std::string pose_path(const std::string& who, int k) { return "pose\\" + who + std::to_string(k) + ".spr"; }

    // The menu sprite: 26 frames (or frames); the panel (0) 640 x 100, the track (16) is 20 x 100 at (600, 300), the thumb (17)
    // thumb_w x 10, the status rows (19) 120 x 18 at (10, 400).
    void write_menu(int track_w, int thumb_w, int frames = 26) {
        pf::file_create_folder("sprite");
        testkit::SprFileLayout s = testkit::simple_sprite(frames, 4, 4);
        s.frames[0].base = testkit::sprite_layer(640, 100, 7);
        s.frames[16].base = at(testkit::sprite_layer(track_w, 100, 3), 600, 300);
        s.frames[17].base = testkit::sprite_layer(thumb_w, 10, 5);
        s.frames[19].base = at(testkit::sprite_layer(120, 18, 9), 10, 400);
        put(kJmenuPath, testkit::sprite_file_bytes(s));
    }

    // A layer placed at (x, y) from the sprite's anchor.
    static testkit::SprLayerLayout at(testkit::SprLayerLayout layer, std::int32_t x, std::int32_t y) {
        layer.offset_x = -x;
        layer.offset_y = -y;
        return layer;
    }
    // A character package "<folder>\<name>.chp" with the nine poses of who (none: no poses).
    std::string write_package(const std::string& name, const std::string& who, const std::string& person = "") {
        pf::file_create_folder("chars");
        CharPackPlan p;
        p.name = person.empty() ? name : person;
        p.race = "인간";
        p.ability_count = 9;
        for (int level = 0; level < 99; ++level)
            for (int c = 0; c < p.ability_count; ++c) p.abilities.push_back(c == 8 ? 50 : 100 + level);
        if (!who.empty())
            for (int k = 0; k < 9; ++k) p.poses.push_back(pose_path(who, k));
        p.keywords.push_back({"STAND", 0, 0, stand_clip()});
        const std::string path = "chars\\" + name + ".chp";
        EXPECT_EQ(charpack_write(path.c_str(), p), 1);
        return path;
    }
    // A one-frame 4 x 4 clip every test character stands in.
    std::string stand_clip() {
        const std::string path = "chars\\stand.chr";
        if (pf::file_exists(path)) return path;
        ChrClip clip;
        clip.fps = 2;
        ChrFrame f;
        f.x = -2;
        f.y = -4;
        f.w = f.h = 4;
        f.pixels.assign(16, 0x2222);
        clip.frames.push_back(f);
        EXPECT_EQ(chr_write(path.c_str(), clip), 1);
        return path;
    }
    // The package registered and one character of it standing on the field.
    int place(const std::string& package, std::int32_t x = 100, std::int32_t y = 100) {
        EXPECT_GE(chartype_get_or_register(package.c_str()), 0);
        return fchar_script_place(package.c_str(), x, y, "up");
    }

    JenFile jen(const std::vector<std::string>& enemies, const std::vector<std::string>& allies = {}) {
        JenFile j;
        j.background = "bg.jbp";
        for (std::size_t i = 0; i < enemies.size(); ++i) j.enemy[i] = enemies[i];
        for (std::size_t i = 0; i < allies.size(); ++i) j.ally[i] = allies[i];
        return j;
    }
    // Set-up on that battle file through the script's override.
    int setup(const JenFile& j) {
        EXPECT_TRUE(jen_write("b.jen", j));
        battle_set_file("b.jen");
        battle_clear_kept_sprites();
        return battle_setup(dd.get(), &saved_music);
    }

    std::vector<std::string> shown() const {
        std::vector<std::string> texts;
        for (std::size_t i = first_box; i < testkit::boxes().size(); ++i)
            texts.push_back(testkit::boxes()[i].text);
        first_box = testkit::boxes().size();
        return texts;
    }

    pf::DisplayRef dd;
    std::string saved_music;
    mutable std::size_t first_box = 0;
};

}  // namespace battletest
