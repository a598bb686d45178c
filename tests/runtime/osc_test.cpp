// Object files: sizes and layout of what the writers produce, tile sharing and its limit,
// the run-time loader and the preview, refusals of damaged files, the folder file of the
// cell dialog.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "media/snd.h"
#include "platform/file.h"
#include "platform/headless/responder.h"
#include "runtime/osc.h"
#include "tests/media/surface_pixels.h"
#include "tests/runtime/clip_fixture.h"
#include "tests/runtime/osc_fixture.h"
#include "tests/testkit/ui.h"

namespace {

void answer_ok() { testkit::answer_message(pf::IDOK); }

class Osc : public cliptest::ProjectTest {
protected:
    void SetUp() override {
        ProjectTest::SetUp();
        dd = osctest::display();
        ASSERT_TRUE(dd);
        osc_tile_table_clear();
    }
    void TearDown() override {
        frames = OscFrames{};
        dd.reset();
        ProjectTest::TearDown();
    }
    std::string save_anim(const std::string& name, OscSaveExtras extras = {}) {
        EXPECT_EQ(make_oscgekja_anim(frames, OBJ_MAX_FRAMES), 1);
        EXPECT_EQ(osc_fsave(name.c_str(), osctest::header(), frames, OBJ_MAX_FRAMES, extras), 1);
        return read(name);
    }
    std::string save_single(const std::string& name, int index = 0) {
        EXPECT_EQ(make_oscgekja_edit(frames, OBJ_MAX_FRAMES, index), 1);
        EXPECT_EQ(osc_fsave_single(name.c_str(), osctest::header(kOscSingle), frames, index, {}), 1);
        return read(name);
    }
    std::string read(const std::string& name) { return pf::file_read_all(name).value_or(""); }
    void write(const std::string& name, const std::string& bytes) {
        ASSERT_TRUE(pf::file_write_replace(name, bytes));
    }
    void write(const std::string& name, const OscFile& f) { write(name, osctest::bytes_of(osc_encode(f))); }

    pf::DisplayRef dd;
    OscFrames frames;
};

TEST_F(Osc, one_cell_objects_take_575_bytes_alone_and_599_as_an_animation) {
    osctest::set_frame(frames, 0, dd.get(), 1, 1, osctest::solid(0x1234));
    EXPECT_EQ(save_single("one.osc").size(), 575u);
    EXPECT_EQ(save_anim("anim.osc").size(), 599u);
    EXPECT_EQ(osc_read_kind("one.osc"), 1);
    EXPECT_EQ(osc_read_kind("anim.osc"), 0);
    EXPECT_EQ(osc_read_kind("none.osc"), -1);
}

TEST_F(Osc, cells_and_levels_start_at_the_bottom_row) {
    // Three rows of one column: tile colours 1 (top), 2, 3 (bottom).
    osctest::set_frame(frames, 0, dd.get(), 3, 1, osctest::tile_numbers(1));
    frames.frame[0].levels[0] = 41;  // the bottom row's level
    save_single("s.osc");
    OscFile f;
    ASSERT_EQ(osc_read("s.osc", f), OscError::none);
    ASSERT_EQ(f.tiles.size(), 3u);
    const OscFileFrame& fr = f.frames.front();
    EXPECT_EQ(f.tiles[static_cast<std::size_t>(fr.cells[0].tile)][0], 3);  // cell 0: bottom-left
    EXPECT_EQ(f.tiles[static_cast<std::size_t>(fr.cells[2].tile)][0], 1);
    EXPECT_EQ(fr.levels.front(), 41);
    EXPECT_EQ(fr.levels.back(), 3);
}

TEST_F(Osc, equal_tiles_are_stored_once_across_frames) {
    // One colour: every cell tile 0.
    osctest::set_frame(frames, 0, dd.get(), 3, 4, osctest::solid(9));
    save_anim("a.osc");
    OscFile f;
    ASSERT_EQ(osc_read("a.osc", f), OscError::none);
    EXPECT_EQ(f.header.tile_count, 1);
    for (const OscFileCell& c : f.frames[0].cells) EXPECT_EQ(c.tile, 0);
    // A second frame that differs in one tile adds one tile.
    osctest::set_frame(frames, 1, dd.get(), 3, 4, [](int x, int y) -> std::uint16_t { return x < 16 && y < 16 ? 5 : 9; });
    save_anim("b.osc");
    ASSERT_EQ(osc_read("b.osc", f), OscError::none);
    EXPECT_EQ(f.header.tile_count, 2);
    EXPECT_EQ(f.frames[1].cells[2 * 4].tile, 1);  // top-left cell is in the top row (i = 2)
    EXPECT_EQ(osc_tile_table.count, 0);
}

TEST_F(Osc, the_5000th_different_tile_fails_the_build_and_4999_succeed) {
    // 60 x 84 cells, 5040 places; the first `distinct` tiles differ, the rest repeat tile 1.
    for (const int distinct : {4999, 5000}) {
        osctest::set_frame(frames, 0, dd.get(), 60, 84, [distinct](int x, int y) -> std::uint16_t {
            const int cell = (59 - y / 16) * 84 + x / 16;  // the build's order
            return static_cast<std::uint16_t>(cell < distinct ? cell + 1 : 1);
        });
        pf::transcript_clear();
        if (distinct == 5000) answer_ok();
        EXPECT_EQ(make_oscgekja_anim(frames, OBJ_MAX_FRAMES), distinct == 4999 ? 1 : 0) << distinct;
        if (distinct == 4999) {
            EXPECT_EQ(osc_tile_table.count, 4999);
            EXPECT_TRUE(pf::transcript().empty());
        } else {
            ASSERT_EQ(pf::transcript().size(), 1u);
            EXPECT_EQ(pf::transcript().back().text, " make_oscgekja_anim() is over");
        }
        osc_tile_table_clear();
    }
}

TEST_F(Osc, a_frame_two_rows_shorter_gets_y_offset_32_and_the_round_trip_is_exact) {
    osctest::set_frame(frames, 0, dd.get(), 4, 2, osctest::tile_numbers(2));
    osctest::set_frame(frames, 1, dd.get(), 2, 2, osctest::tile_numbers(2, 100));
    frames.frame[1].cells[1].play_mode = 2;
    std::strcpy(frames.frame[1].cells[1].wav.data(), "snd\\door.wav");
    frames.frame[1].cells[3].key_colour = kOscKeyOpaque;
    frames.frame[1].cells[3].event = kOscEventWall;
    frames.frame[0].effect = (1 << 16) | 7;
    const std::string bytes = save_anim("a.osc", {3, 4, 5, -6, 1});
    OscFile f;
    ASSERT_EQ(osc_read("a.osc", f), OscError::none);
    EXPECT_EQ(f.frames[0].y_offset, 0);
    EXPECT_EQ(f.frames[1].y_offset, 32);
    EXPECT_EQ(f.frames[1].cells[1].wav, "snd\\door.wav");
    EXPECT_EQ(f.shadow, 1);
    EXPECT_EQ(osctest::bytes_of(osc_encode(f)), bytes);

    // Read into fresh editor frames and written again: the same bytes.
    static OscFrames* target = nullptr;
    OscFrames again;
    target = &again;
    const OscEditorRead r = osc_read_into_editor(
        "a.osc", again, dd.get(), [](int i, std::vector<ObjAttrCell> cells, pf::SurfaceRef pic, int w, int h) {
            ObjFrame& fr = target->frame[static_cast<std::size_t>(i)];
            fr.used = 1;
            fr.cells = std::move(cells);
            fr.picture = std::move(pic);
            fr.width = w;
            fr.height = h;
            fr.rows = h / 16;
            fr.cols = w / 16;
        });
    ASSERT_EQ(r.kind, 0);
    EXPECT_EQ(r.extras.step_y, -6);
    EXPECT_EQ(again.frame[1].effect, 0);
    EXPECT_EQ(again.frame[0].effect, (1 << 16) | 7);
    frames = std::move(again);
    EXPECT_EQ(save_anim("b.osc", r.extras), bytes);
}

TEST_F(Osc, a_file_ending_before_the_shadow_reads_shadow_0) {
    osctest::set_frame(frames, 0, dd.get(), 1, 1, osctest::solid(3));
    const std::string single = save_single("s.osc");
    write("s.osc", single.substr(0, single.size() - 4));
    const std::string anim = save_anim("a.osc", {0, 0, 0, 0, 1});
    write("a.osc", anim.substr(0, anim.size() - 4));
    for (const char* name : {"s.osc", "a.osc"}) {
        OscObjectRef obj(osc_load(dd.get(), name));
        ASSERT_TRUE(obj) << name;
        EXPECT_EQ(obj->shadow, 0) << name;
    }
}

TEST_F(Osc, the_loader_gives_movement_only_to_animations_with_a_step) {
    osctest::set_frame(frames, 0, dd.get(), 2, 1, osctest::tile_numbers(1));
    save_single("s.osc");
    save_anim("still.osc", {10, 0, 0, 0, 0});
    save_anim("walk.osc", {1, 2, 0, 3, 0});
    const struct {
        const char* name;
        int moving, start_x, step_y;
    } cases[] = {{"s.osc", 0, 0, 0}, {"still.osc", 0, 10, 0}, {"walk.osc", 1, 1, 3}};
    for (const auto& k : cases) {
        OscObjectRef obj(osc_load(dd.get(), k.name));
        ASSERT_TRUE(obj) << k.name;
        EXPECT_EQ(obj->moving, k.moving) << k.name;
        EXPECT_EQ(obj->start_x, k.start_x) << k.name;
        EXPECT_EQ(obj->step_y, k.step_y) << k.name;
        EXPECT_EQ(obj->frames.front().y_offset, 0) << k.name;
        const OscCell& c = obj->frames.front().cells[0];
        EXPECT_TRUE(c.wav.empty());
        EXPECT_EQ(c.sound_slot, -1);
        EXPECT_EQ(c.tile, obj->tiles[0].get());
        EXPECT_EQ(c.centre_colour, 2);  // the bottom tile
    }
    osc_free(nullptr);
}

TEST_F(Osc, an_animation_without_the_movement_block_still_loads) {
    OscFile f = osctest::small_file(kOscAnimation);
    std::string b = osctest::bytes_of(osc_encode(f));
    b.erase(b.size() - 24, 20);  // the block, keeping the shadow's 4 bytes
    write("old.osc", b);
    OscObjectRef obj(osc_load(dd.get(), "old.osc"));
    ASSERT_TRUE(obj);
    EXPECT_EQ(obj->moving, 0);
    EXPECT_EQ(obj->start_x, 0);
}

TEST_F(Osc, cell_sounds_are_registered_and_released) {
    ASSERT_EQ(snd_start(0, 320, 240, 300, 640), 1);
    std::string wav(44, '\0');
    std::memcpy(wav.data(), "RIFF", 4);
    std::memcpy(wav.data() + 8, "WAVEfmt ", 8);
    const std::int32_t fmt[] = {16, 0x00020001, 44100, 44100 * 4, 0x00100004};
    std::memcpy(wav.data() + 16, fmt, sizeof fmt);
    std::memcpy(wav.data() + 36, "data", 4);
    wav += std::string(400, '\0');
    const std::int32_t data_len = 400;
    std::memcpy(wav.data() + 40, &data_len, 4);
    write("tick.wav", wav);
    OscFile f = osctest::small_file(kOscSingle);
    f.frames[0].cells[0].wav = "tick.wav";
    write("s.osc", f);
    OscObject* obj = osc_load(dd.get(), "s.osc");
    ASSERT_TRUE(obj);
    const SoundSlot slot = obj->frames[0].cells[0].sound_slot;
    EXPECT_GE(slot, 0);
    snd_free(slot);
    osc_load_sounds(obj);
    EXPECT_EQ(obj->frames[0].cells[0].sound_slot, slot);
    osc_free(obj);
    EXPECT_EQ(snd_slot_valid(slot), 0);
    snd_stop();
}

TEST_F(Osc, the_preview_is_frame_0_drawn_whole) {
    osctest::set_frame(frames, 0, dd.get(), 2, 3, osctest::tile_numbers(3));
    osctest::set_frame(frames, 1, dd.get(), 1, 1, osctest::solid(77));
    save_anim("a.osc");
    const pf::SurfaceRef s = osc_load_image(dd.get(), "a.osc");
    ASSERT_TRUE(s);
    EXPECT_EQ(mediatest::surface_pixels(s.get()), mediatest::surface_pixels(frames.frame[0].picture.get()));
    EXPECT_FALSE(osc_load_image(dd.get(), "none.osc"));
}

TEST_F(Osc, refuses_damaged_files) {
    using Edit = void (*)(OscFile&);
    const struct {
        const char* what;
        std::uint8_t kind;
        Edit edit;
        OscError want;
    } cases[] = {
        {"kind 2", kOscSingle, [](OscFile& f) { f.header.kind = 2; }, OscError::bad_kind},
        {"51 frames", kOscAnimation, [](OscFile& f) { f.header.frame_count = 51; }, OscError::bad_frame_count},
        {"no frame", kOscAnimation, [](OscFile& f) { f.header.frame_count = 0; }, OscError::bad_frame_count},
        {"two in a single", kOscSingle, [](OscFile& f) { f.header.frame_count = 2; }, OscError::bad_frame_count},
        {"negative tiles", kOscSingle, [](OscFile& f) { f.header.tile_count = -1; }, OscError::bad_tile_count},
        {"5000 tiles", kOscSingle, [](OscFile& f) { f.header.tile_count = 5000; }, OscError::bad_tile_count},
        {"tile size", kOscSingle, [](OscFile& f) { f.header.tile_width = 8; }, OscError::bad_header},
        {"width", kOscSingle, [](OscFile& f) { f.header.width = 48; }, OscError::bad_header},
        {"height", kOscAnimation, [](OscFile& f) { f.header.height = 32; }, OscError::bad_header},
        {"61 rows", kOscSingle,
         [](OscFile& f) {
             f.frames[0].rows = 61;
             f.frames[0].levels.resize(61);
             f.frames[0].cells.resize(61);
             f.header.height = 61 * 16;
         },
         OscError::bad_size},
        {"no columns", kOscSingle, [](OscFile& f) { f.frames[0].cols = 0; }, OscError::bad_size},
        {"tile index", kOscSingle, [](OscFile& f) { f.frames[0].cells[0].tile = 1; }, OscError::bad_tile_index},
        {"negative index", kOscSingle, [](OscFile& f) { f.frames[0].cells[0].tile = -1; }, OscError::bad_tile_index},
        {"wav of 100", kOscSingle, [](OscFile& f) { f.frames[0].cells[0].wav = std::string(100, 'a'); }, OscError::bad_wav},
    };
    for (const auto& k : cases) {
        OscFile f = osctest::small_file(k.kind);
        k.edit(f);
        const std::string b = osctest::bytes_of(osc_encode(f));
        OscFile out;
        EXPECT_EQ(osc_parse({reinterpret_cast<const std::uint8_t*>(b.data()), b.size()}, out), k.want) << k.what;
        EXPECT_TRUE(out.frames.empty()) << k.what;
        write("bad.osc", b);
        EXPECT_FALSE(osc_load(dd.get(), "bad.osc")) << k.what;
        EXPECT_FALSE(osc_load_image(dd.get(), "bad.osc")) << k.what;
    }
    // A wav of 99 bytes is taken.
    OscFile f = osctest::small_file(kOscSingle);
    f.frames[0].cells[0].wav = std::string(99, 'a');
    const std::string b = osctest::bytes_of(osc_encode(f));
    OscFile out;
    EXPECT_EQ(osc_parse({reinterpret_cast<const std::uint8_t*>(b.data()), b.size()}, out), OscError::none);
}

TEST_F(Osc, refuses_truncated_files_at_every_length) {
    OscFile f = osctest::small_file(kOscAnimation, 2, 2);
    f.frames[0].cells[3].wav = "a.wav";
    const std::string b = osctest::bytes_of(osc_encode(f));
    // Cut anywhere before the movement block: refused; in the block or the shadow: read.
    for (std::size_t n = 0; n < b.size(); ++n) {
        OscFile out;
        const OscError e = osc_parse({reinterpret_cast<const std::uint8_t*>(b.data()), n}, out);
        if (n < b.size() - 24) {
            EXPECT_EQ(e, OscError::truncated) << n;
        }
    }
    // A column count that the bytes cannot fill is refused before cells are held.
    OscFile wide = osctest::small_file(kOscSingle);
    wide.frames[0].cols = 0x7FFFFFF;
    wide.header.width = 0x7FFFFFF * 16;
    const std::string w = osctest::bytes_of(osc_encode(wide));
    OscFile out;
    EXPECT_EQ(osc_parse({reinterpret_cast<const std::uint8_t*>(w.data()), w.size()}, out), OscError::truncated);
}

TEST_F(Osc, keeps_file_and_empties_the_table_when_the_write_fails) {
    osctest::set_frame(frames, 0, dd.get(), 1, 1, osctest::solid(3));
    ASSERT_EQ(make_oscgekja_anim(frames), 1);
    EXPECT_EQ(osc_fsave("nofolder\\a.osc", osctest::header(), frames, OBJ_MAX_FRAMES, {}), 0);
    EXPECT_EQ(osc_tile_table.count, 0);
    // A hole in the table: beep, message, 0, and nothing written over the old file.
    write("a.osc", std::string("old"));
    ASSERT_EQ(make_oscgekja_anim(frames), 1);
    osc_tile_table.entry[0].used = 0;
    pf::transcript_clear();
    answer_ok();
    EXPECT_EQ(osc_fsave("a.osc", osctest::header(), frames, OBJ_MAX_FRAMES, {}), 0);
    ASSERT_EQ(pf::transcript().size(), 1u);
    EXPECT_EQ(pf::transcript()[0].text, "osc_fsave() of error");
    EXPECT_EQ(read("a.osc"), "old");
    EXPECT_EQ(osc_tile_table.count, 0);
}

TEST_F(Osc, the_cell_dialog_folder_file) {
    char folder[300];
    EXPECT_EQ(osc_attrib_folder_read(folder, sizeof folder), 0);
    EXPECT_EQ(std::string(folder), pf::file_current_folder());
    ASSERT_EQ(osc_attrib_folder_write("snd\\door"), 1);
    EXPECT_EQ(osc_attrib_folder_read(folder, sizeof folder), 1);
    EXPECT_EQ(std::string(folder), "snd\\door");
    for (const std::string& bad : {std::string("\x01\x00", 2), std::string("\x2c\x01\x00\x00", 4) + std::string(300, 'a'),
                                  std::string("\x05\x00\x00\x00" "ab", 6)}) {
        write("objattrib.dat", bad);
        EXPECT_EQ(osc_attrib_folder_read(folder, sizeof folder), 0);
        EXPECT_EQ(std::string(folder), pf::file_current_folder());
    }
}

}  // namespace
