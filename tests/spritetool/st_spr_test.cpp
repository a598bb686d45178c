// The sprite file: the tool's writer read back by its own reader and by the media
// library's loader and first-frame readers, refusals, and the frame table's operations.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <span>

#include "media/pic_file.h"
#include "media/sprite.h"
#include "media/sprite_image.h"
#include "platform/dlg.h"
#include "platform/restpl.h"
#include "platform/wnd.h"
#include "spritetool/st_spr.h"
#include "tests/spritetool/st_fixture.h"
#include "tests/testkit/sprite_writer.h"
#include "tests/testkit/ui.h"

namespace {

using sttest::ToolTest;

std::vector<std::uint8_t> read_file(const char* path) {
    std::vector<std::uint8_t> bytes;
    media::pic_read_whole(path, bytes);
    return bytes;
}

std::int32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::int32_t>(b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24));
}

void write_bytes(const char* path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class SprFileTest : public ToolTest {
protected:
    // Frame 0 at 100, 50 (3 x 2, sound of 8 bytes, effect fields set); frame 1 at 110, 40
    // (2 x 2) with an overlay at 90, 70 and boxes; the event frame 1.
    void make_two_frames() {
        st_sprite.speed = 12;
        st_sprite.abs_x = 100;
        st_sprite.abs_y = 50;
        st_sprite.abs_flag = 1;
        st_sprite.anim_type = 1;
        st_sprite.reserved[3] = 7;
        st_sprite.event_frame = 1;
        StFrame& f0 = *st_frame_at(0);
        f0.used = 1;
        f0.base.rect = {100, 50, 103, 52};
        f0.base.picture = picture(3, 2, 10);
        f0.base.effect = 6;
        f0.base.level = 4;
        f0.base.one_colour_flag = 1;
        f0.base.one_colour = 0xF800;
        f0.base.cellophane_colour = 0x00FF8040;
        f0.base.smoke_colour = 0x00102030;
        f0.base.opaque = 1;
        f0.repeat = 3;
        f0.sound = "snd\\a.wav";  // 9 bytes
        f0.sound.pop_back();      // 8 bytes
        f0.reserved[19] = 0x55;
        StFrame& f1 = *st_frame_at(1);
        f1.used = 1;
        f1.base.rect = {110, 40, 112, 42};
        f1.base.picture = picture(2, 2, 500);
        f1.repeat = 1;
        f1.overlay.rect = {90, 70, 91, 72};
        f1.overlay.picture = picture(1, 2, 900);
        f1.overlay.effect = 1;
        f1.overlay.level = 9;
        f1.collision[1] = StBox{120, 45, 130, 60};
        f1.hit[2] = StBox{110, 40, 111, 41};
        st_sprite.saved = 0;
    }
};

TEST_F(SprFileTest, writes_offsets_boxes_and_picture_offset_as_stored) {
    make_two_frames();
    ASSERT_EQ(st_spr_write("a.spr"), 1);
    EXPECT_EQ(st_sprite.saved, 1);
    const auto b = read_file("a.spr");
    ASSERT_GT(b.size(), 95u);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 7), "SPR1.00");
    EXPECT_EQ(le32(b, 7), 95);  // 51 + the frame's fixed fields + 8 sound bytes
    EXPECT_EQ(le32(b, 15), 2);
    EXPECT_EQ(le32(b, 95), 3);  // frame 0's base width sits at the picture offset
    EXPECT_EQ(le32(b, 99), 2);
    // Offsets are derived from frame 0's base picture and stored into the frames.
    EXPECT_EQ(st_frame_at(1)->base.x, -10);
    EXPECT_EQ(st_frame_at(1)->base.y, 10);
    EXPECT_EQ(st_frame_at(1)->overlay.x, 10);
    EXPECT_EQ(st_frame_at(1)->overlay.y, -20);

    SpriteFileImage img;
    ASSERT_EQ(sprite_parse(b, img), SpriteParseStatus::ok);
    ASSERT_EQ(img.frames.size(), 2u);
    const auto& f1 = img.frames[1];
    EXPECT_EQ(f1.base.info.offset_x, -10);
    EXPECT_EQ(f1.base.info.offset_y, 10);
    // The box at 120..130, 45..60 is stored from the base rectangle's corner.
    ASSERT_TRUE(f1.collision[1].has_value());
    EXPECT_EQ(*f1.collision[1], (SpriteBox{10, 5, 10, 15}));
    EXPECT_EQ(*f1.hit[2], (SpriteBox{0, 0, 1, 1}));
    EXPECT_FALSE(f1.collision[0] || f1.hit[0] || f1.collision[2] || f1.hit[1]);
    EXPECT_FALSE(img.frames[0].overlay.has_value());
    EXPECT_EQ(img.event_frame, 1);
}

TEST_F(SprFileTest, picture_offset_follows_the_first_sound) {
    struct Case {
        std::string sound;
        std::int32_t offset;
    };
    for (const Case& c : {Case{"", 87}, Case{"abcdefgh", 95}, Case{"x", 88}}) {
        st_frames_clear();
        StFrame& f = *st_frame_at(0);
        f.used = 1;
        f.base.rect = {0, 0, 1, 1};
        f.base.picture = picture(1, 1, 1);
        f.sound = c.sound;
        ASSERT_EQ(st_spr_write("o.spr"), 1);
        EXPECT_EQ(le32(read_file("o.spr"), 7), c.offset) << c.sound;
    }
}

TEST_F(SprFileTest, reads_back_equal_through_both_readers) {
    make_two_frames();
    ASSERT_EQ(st_spr_write("a.spr"), 1);
    const std::vector<std::uint16_t> p0 = pixels(st_frame_at(0)->base.picture.get());
    const std::vector<std::uint16_t> p1 = pixels(st_frame_at(1)->base.picture.get());
    const std::vector<std::uint16_t> o1 = pixels(st_frame_at(1)->overlay.picture.get());

    // The tool's reader.
    st_frames_clear();
    st_sprite.reserved = {};
    ASSERT_EQ(st_spr_read(dd.get(), "a.spr"), 1);
    EXPECT_EQ(st_frame_count(), 2);
    EXPECT_EQ(st_sprite.speed, 12);
    EXPECT_EQ(st_sprite.abs_x, 100);
    EXPECT_EQ(st_sprite.abs_y, 50);
    EXPECT_EQ(st_sprite.abs_flag, 1);
    EXPECT_EQ(st_sprite.anim_type, 1);
    EXPECT_EQ(st_sprite.reserved[3], 7);
    EXPECT_EQ(st_sprite.event_frame, 1);
    const StFrame& f0 = *st_frame_at(0);
    EXPECT_EQ(f0.base.rect, (pf::Rect{100, 50, 103, 52}));
    EXPECT_EQ(f0.base.effect, 6);
    EXPECT_EQ(f0.base.level, 4);
    EXPECT_EQ(f0.base.one_colour_flag, 1);
    EXPECT_EQ(f0.base.one_colour, 0xF800);
    EXPECT_EQ(f0.base.cellophane_colour, 0x00FF8040);
    EXPECT_EQ(f0.base.smoke_colour, 0x00102030);
    EXPECT_EQ(f0.base.opaque, 1);
    EXPECT_EQ(f0.repeat, 3);
    EXPECT_EQ(f0.sound, "snd\\a.wa");
    EXPECT_EQ(f0.reserved[19], 0x55);
    EXPECT_EQ(pixels(f0.base.picture.get()), p0);
    EXPECT_FALSE(f0.overlay.picture);
    const StFrame& f1 = *st_frame_at(1);
    EXPECT_EQ(f1.base.x, -10);
    EXPECT_EQ(f1.base.y, 10);
    EXPECT_EQ(pixels(f1.base.picture.get()), p1);
    EXPECT_EQ(pixels(f1.overlay.picture.get()), o1);
    EXPECT_EQ(f1.overlay.rect, (pf::Rect{90, 70, 91, 72}));
    EXPECT_EQ(f1.overlay.effect, 1);
    EXPECT_EQ(f1.overlay.level, 9);
    ASSERT_TRUE(f1.collision[1].has_value());
    EXPECT_EQ(*f1.collision[1], (StBox{120, 45, 130, 60}));
    EXPECT_EQ(*f1.hit[2], (StBox{110, 40, 111, 41}));
    EXPECT_FALSE(f1.collision[0] || f1.hit[0]);

    // The media library's loader and first-frame readers.
    spr_files_init();
    std::int32_t frames = 0, speed = 0, event = 0;
    const std::int32_t row = sprite_fileload(dd.get(), "a.spr", &frames, &speed, &event, st_create_surface);
    ASSERT_EQ(row, 0);
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(speed, 12);
    EXPECT_EQ(event, 1);
    const SpriteFile* file = spr_file_row(row);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->anim_type, 1);
    EXPECT_EQ(file->frames[0].repeat, 3);
    EXPECT_EQ(file->frames[0].base.info.rect, (pf::Rect{100, 50, 103, 52}));
    EXPECT_EQ(file->frames[0].base.info.effect, 6);
    EXPECT_EQ(pixels(file->frames[1].base.surface.get()), p1);
    EXPECT_EQ(pixels(file->frames[1].overlay.surface.get()), o1);
    EXPECT_EQ(*file->frames[1].collision[1], (SpriteBox{10, 5, 10, 15}));
    spr_files_free_all();

    SprSurface first = spr_load_first_frame(dd.get(), "a.spr", st_create_surface);
    EXPECT_EQ(pixels(first.get()), p0);
    std::int32_t w = 0, h = 0;
    EXPECT_EQ(spr_first_frame_size(&w, &h, "a.spr"), 1);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
}

TEST_F(SprFileTest, keeps_old_file_and_unsaved_mark_when_write_fails) {
    make_two_frames();
    ASSERT_EQ(st_spr_write("a.spr"), 1);
    const auto old = read_file("a.spr");
    st_sprite.saved = 0;
    st_frame_at(1)->base.picture->test_inject(pf::DDERR_GENERIC, 1000000);  // no lock succeeds
    EXPECT_EQ(st_spr_write("a.spr"), 0);
    EXPECT_EQ(read_file("a.spr"), old);
    EXPECT_EQ(st_sprite.saved, 0);
    // A place that cannot be written to.
    EXPECT_EQ(st_spr_write("missing\\folder\\a.spr"), 0);
    EXPECT_EQ(st_sprite.saved, 0);
}

TEST_F(SprFileTest, refuses_frame_count_over_400_and_damaged_files) {
    testkit::SprFileLayout over = testkit::simple_sprite(1, 2, 2);
    over.frame_count = 401;
    testkit::SprFileLayout cut = testkit::simple_sprite(3, 2, 2);
    std::string cut_bytes = testkit::sprite_file_bytes(cut);
    cut_bytes.resize(cut_bytes.size() - 40);
    testkit::SprFileLayout negative = testkit::simple_sprite(1, 2, 2);
    negative.frame_count = -1;
    for (const std::string& bytes : {testkit::sprite_file_bytes(over), cut_bytes, testkit::sprite_file_bytes(negative)}) {
        st_frames_clear();
        const std::size_t beeps = pf::beep_log().size();
        write_bytes("bad.spr", bytes);
        EXPECT_EQ(st_spr_read(dd.get(), "bad.spr"), 0);
        EXPECT_EQ(st_frame_count(), 0);
        EXPECT_EQ(pf::beep_log().size(), beeps + 1);
    }
}

TEST_F(SprFileTest, refuses_wrong_magic_with_message_and_reads_missing_event_frame_as_none) {
    testkit::SprFileLayout layout = testkit::simple_sprite(2, 2, 2);
    layout.magic = "SPR1.0X";
    write_bytes("m.spr", testkit::sprite_file_bytes(layout));
    testkit::answer_message(pf::IDOK);
    EXPECT_EQ(st_spr_read(dd.get(), "m.spr"), 0);
    ASSERT_FALSE(testkit::boxes().empty());
    EXPECT_EQ(testkit::boxes().back().text, ".spr화일이 아닙니다.");
    EXPECT_EQ(st_frame_count(), 0);

    layout.magic = "SPR1.00";  // written without the event frame
    write_bytes("m.spr", testkit::sprite_file_bytes(layout));
    st_sprite.event_frame = 5;
    EXPECT_EQ(st_spr_read(dd.get(), "m.spr"), 1);
    EXPECT_EQ(st_sprite.event_frame, -1);
    EXPECT_EQ(st_frame_count(), 2);
    EXPECT_EQ(st_spr_read(dd.get(), "nothing.spr"), 0);  // silently
}

TEST_F(SprFileTest, failed_surface_keeps_later_frames_in_step) {
    testkit::SprFileLayout layout = testkit::simple_sprite(2, 2, 2, 4);
    layout.frames[0].base = testkit::sprite_layer(20000, 1, 1);  // wider than any surface may be
    layout.frames[1].sound = "b.wav";
    layout.frames[0].sound = std::string(120, 'a');  // longer than a frame keeps
    layout.frames[1].base.left = 33;
    layout.frames[1].base.right = 35;
    layout.event_frame = 1;
    write_bytes("w.spr", testkit::sprite_file_bytes(layout));
    ASSERT_EQ(st_spr_read(dd.get(), "w.spr"), 1);
    EXPECT_EQ(st_frame_count(), 2);
    EXPECT_FALSE(st_frame_at(0)->base.picture);
    EXPECT_EQ(st_frame_at(0)->sound, std::string(ST_SOUND_MAX, 'a'));
    const StFrame& f1 = *st_frame_at(1);
    EXPECT_EQ(f1.repeat, 4);
    EXPECT_EQ(f1.sound, "b.wav");
    EXPECT_EQ(f1.base.rect.left, 33);
    EXPECT_EQ(pixels(f1.base.picture.get()), layout.frames[1].base.pixels);
    EXPECT_EQ(st_sprite.event_frame, 1);
    // Saved again, the frame without a picture still makes a file every reader takes.
    ASSERT_EQ(st_spr_write("w2.spr"), 1);
    SpriteFileImage img;
    const auto bytes = read_file("w2.spr");
    EXPECT_EQ(sprite_parse(bytes, img), SpriteParseStatus::ok);
}

// ---- the frame table

class FrameTableTest : public ToolTest {
protected:
    // Slots 0..n-1 used, frame i with repeat i + 1.
    void fill_frames(int n) {
        for (int i = 0; i < n; ++i) {
            StFrame& f = *st_frame_at(i);
            f.used = 1;
            f.repeat = i + 1;
            f.base.picture = picture(1, 1, 1);
        }
    }
    std::vector<int> repeats() {
        std::vector<int> out;
        for (int i = 0; i < st_frame_count(); ++i) out.push_back(st_frame_at(i)->repeat);
        return out;
    }
};

TEST_F(FrameTableTest, insert_puts_placeholder_at_current_and_shifts_up) {
    fill_frames(3);
    st_sprite.current = 1;
    st_sprite.abs_x = 5;
    st_sprite.saved = 1;
    ASSERT_EQ(st_editor_insert_frame(dd.get(), pf::kNoWindow), 1);
    EXPECT_EQ(repeats(), (std::vector<int>{1, 1, 2, 3}));
    const StFrame& p = *st_frame_at(1);
    EXPECT_EQ(p.base.rect, (pf::Rect{0, 0, 300, 50}));
    ASSERT_TRUE(p.base.picture);
    EXPECT_EQ(p.base.picture->width(), 300);
    EXPECT_NE(pixels(p.base.picture.get()), std::vector<std::uint16_t>(300 * 50, 0));  // the text shows
    EXPECT_EQ(st_sprite.abs_x, 0);
    EXPECT_EQ(st_sprite.saved, 1);
    st_sprite.current = 4;  // an empty slot: nothing
    EXPECT_EQ(st_editor_insert_frame(dd.get(), pf::kNoWindow), 0);
}

TEST_F(FrameTableTest, insert_into_full_table_loses_the_last_frame) {
    fill_frames(ST_MAX_FRAMES);
    st_sprite.current = 0;
    ASSERT_EQ(st_editor_insert_frame(dd.get(), pf::kNoWindow), 1);
    EXPECT_EQ(st_frame_count(), ST_MAX_FRAMES);
    EXPECT_EQ(st_frame_at(1)->repeat, 1);
    EXPECT_EQ(st_frame_at(ST_MAX_FRAMES - 1)->repeat, ST_MAX_FRAMES - 1);
}

TEST_F(FrameTableTest, delete_choices) {
    struct Case {
        StDeleteChoice choice;
        std::vector<int> left;
        bool overlay_left;
        int saved;
    };
    for (const Case& c : {Case{StDeleteChoice::cancel, {1, 2, 3}, true, 1},
                          Case{StDeleteChoice::overlay, {1, 2, 3}, false, 0},
                          Case{StDeleteChoice::frame, {1, 3}, true, 1}}) {
        st_frames_clear();
        fill_frames(3);
        st_frame_at(1)->overlay.picture = picture(1, 1, 2);
        st_frame_at(2)->overlay.picture = picture(1, 1, 2);
        st_sprite.current = 1;
        st_sprite.saved = 1;
        st_frame_delete_apply(c.choice);
        EXPECT_EQ(repeats(), c.left);
        EXPECT_EQ(static_cast<bool>(st_frame_at(1)->overlay.picture), c.overlay_left);
        EXPECT_EQ(st_sprite.saved, c.saved);
        EXPECT_EQ(st_sprite.current, 1);
    }
}

TEST_F(FrameTableTest, delete_dialog_buttons_choose) {
    std::string error;
    ASSERT_TRUE(pf::res_load_file((std::filesystem::path(QV_RESOURCE_DIR) / "spritetool/spritetool.tpl").string(), &error)) << error;
    struct Case {
        int button;
        StDeleteChoice want;
    };
    for (const Case& c : {Case{1001, StDeleteChoice::overlay}, Case{1002, StDeleteChoice::frame},
                          Case{pf::IDCANCEL, StDeleteChoice::cancel}}) {
        testkit::when_window("Frame Delete", [&](pf::Hwnd dlg) { pf::act_click_id(dlg, c.button); });
        EXPECT_EQ(st_frame_delete_ask(pf::kNoWindow), c.want);
    }
}

}  // namespace

namespace {

// A damaged sprite may place its boxes and pictures anywhere: reading and saving it again
// is made in wide arithmetic (the sanitizer build checks that nothing overflows).
TEST_F(SprFileTest, extreme_boxes_and_offsets_read_and_save_without_overflow) {
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    StFrame& f0 = *st_frame_at(0);
    f0.used = 1;
    f0.base.rect = {kMin, kMax - 1, kMin + 2, kMax};
    f0.base.picture = picture(2, 1, 10);
    f0.overlay.rect = {kMax - 1, kMin, kMax, kMin + 1};
    f0.overlay.picture = picture(1, 1, 20);
    f0.collision[0] = StBox{kMax, kMin, kMin, kMax};
    f0.hit[0] = StBox{kMin, kMax, kMax, kMin};
    StFrame& f1 = *st_frame_at(1);
    f1.used = 1;
    f1.base.rect = {kMax - 1, kMin, kMax, kMin + 1};
    f1.base.picture = picture(1, 1, 30);
    f1.collision[1] = StBox{kMin, kMin, kMax, kMax};
    ASSERT_EQ(st_spr_write("x.spr"), 1);
    ASSERT_EQ(st_spr_read(dd.get(), "x.spr"), 1);
    // Read back with the boxes in place; a box whose width reached past the range is cut to it.
    ASSERT_TRUE(st_frame_at(0)->collision[0].has_value());
    ASSERT_TRUE(st_frame_at(1)->collision[1].has_value());
    const StBox& wide = *st_frame_at(1)->collision[1];
    EXPECT_EQ(wide.left, (kMax - 1) + kMin);  // stored as kMin from the base's left
    EXPECT_EQ(wide.right, wide.left + kMax);  // stored width kMax (cut from kMax - kMin)
    ASSERT_EQ(st_spr_write("y.spr"), 1);
}

}  // namespace
