// Parsing "SPR1.00" sprite files and "SPR1.0" player files from bytes made in code.
#include <gtest/gtest.h>

#include "media/sprite_image.h"
#include "media/sprplay_image.h"
#include "tests/testkit/sprite_writer.h"

namespace {

std::vector<std::uint8_t> as_bytes(const std::string& s) { return {s.begin(), s.end()}; }

// A two-frame sprite using every part of the format: a sound, an overlay, boxes and the
// trailing event frame.
testkit::SprFileLayout rich_sprite() {
    testkit::SprFileLayout layout = testkit::simple_sprite(2, 3, 2, 2, 12);
    layout.abs_x = 11;
    layout.abs_y = -4;
    layout.abs_flag = 1;
    layout.anim_type = 1;
    testkit::SprFrameLayout& f = layout.frames[0];
    f.base.offset_x = 1;
    f.base.offset_y = 2;
    f.base.effect = 6;
    f.base.level = 9;
    f.base.one_colour = 1;
    f.base.one_colour_value = 0xF800;
    f.base.cellophane_colour = 0x00FF00;
    f.base.smoke_colour = 0x102030;
    f.base.opaque = 1;
    f.sound = "snd\\hit.wav";
    f.overlay_flag = 1;
    f.overlay = testkit::sprite_layer(2, 2, 500, 4, 5);
    f.overlay.offset_x = -3;
    f.overlay.effect = 1;
    f.collision[1] = testkit::SprBoxLayout{1, 2, 3, 4};
    f.hit[2] = testkit::SprBoxLayout{-1, -2, 5, 6};
    layout.event_frame = 1;
    return layout;
}

TEST(SpriteParse, reads_every_field) {
    std::vector<std::uint8_t> bytes = as_bytes(testkit::sprite_file_bytes(rich_sprite()));
    SpriteFileImage image;
    ASSERT_EQ(sprite_parse(bytes, image), SpriteParseStatus::ok);
    EXPECT_EQ(image.speed, 12);
    EXPECT_EQ(image.abs_x, 11);
    EXPECT_EQ(image.abs_y, -4);
    EXPECT_EQ(image.abs_flag, 1);
    EXPECT_EQ(image.anim_type, 1);
    EXPECT_EQ(image.event_frame, 1);
    ASSERT_EQ(image.frames.size(), 2u);
    const SpriteFrameImage& f = image.frames[0];
    EXPECT_EQ(f.repeat, 2);
    EXPECT_EQ(f.sound, "snd\\hit.wav");
    EXPECT_EQ(f.base.info.offset_x, 1);
    EXPECT_EQ(f.base.info.offset_y, 2);
    EXPECT_EQ(f.base.info.effect, 6);
    EXPECT_EQ(f.base.info.level, 9);
    EXPECT_EQ(f.base.info.one_colour, 1);
    EXPECT_EQ(f.base.info.one_colour_value, 0xF800);
    EXPECT_EQ(f.base.info.cellophane_colour, 0x00FF00);
    EXPECT_EQ(f.base.info.smoke_colour, 0x102030);
    EXPECT_EQ(f.base.info.opaque, 1);
    EXPECT_EQ(f.base.info.width, 3);
    EXPECT_EQ(f.base.info.height, 2);
    EXPECT_EQ(f.base.info.rect, (pf::Rect{0, 0, 3, 2}));
    EXPECT_EQ(f.base.pixel(2, 1), 1 + 5);
    ASSERT_TRUE(f.overlay.has_value());
    EXPECT_EQ(f.overlay->info.offset_x, -3);
    EXPECT_EQ(f.overlay->info.effect, 1);
    EXPECT_EQ(f.overlay->info.rect, (pf::Rect{4, 5, 6, 7}));
    EXPECT_EQ(f.overlay->pixel(1, 1), 503);
    EXPECT_FALSE(f.collision[0].has_value());
    EXPECT_EQ(f.collision[1], (SpriteBox{1, 2, 3, 4}));
    EXPECT_EQ(f.hit[2], (SpriteBox{-1, -2, 5, 6}));
    EXPECT_FALSE(image.frames[1].overlay.has_value());
    EXPECT_EQ(image.frames[1].base.pixel(0, 0), 1001);

    SpriteLayerImage first;
    ASSERT_EQ(sprite_parse_first_frame(bytes, first), SpriteParseStatus::ok);
    EXPECT_EQ(first.info.width, 3);
    EXPECT_EQ(first.pixel(2, 1), 6);
}

TEST(SpriteParse, overlay_flag_other_than_one_means_none_and_event_frame_is_optional) {
    testkit::SprFileLayout layout = testkit::simple_sprite(1, 2, 2);
    layout.frames[0].overlay_flag = 2;
    // With flag 2 nothing follows it but the six box presence bytes.
    layout.frames[0].collision[0] = testkit::SprBoxLayout{7, 7, 7, 7};
    SpriteFileImage image;
    ASSERT_EQ(sprite_parse(as_bytes(testkit::sprite_file_bytes(layout)), image), SpriteParseStatus::ok);
    EXPECT_FALSE(image.frames[0].overlay.has_value());
    EXPECT_EQ(image.frames[0].collision[0], (SpriteBox{7, 7, 7, 7}));
    EXPECT_EQ(image.event_frame, -1);
}

TEST(SpriteParse, refuses_file_truncated_at_any_byte) {
    const std::vector<std::uint8_t> whole = as_bytes(testkit::sprite_file_bytes(rich_sprite()));
    const std::size_t event_frame_at = whole.size() - 4;
    for (std::size_t n = 0; n < whole.size(); ++n) {
        std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + n);
        SpriteFileImage image;
        SpriteParseStatus status = sprite_parse(cut, image);
        if (n >= event_frame_at) {
            // Cut inside or before the trailing event frame: loads without it.
            EXPECT_EQ(status, SpriteParseStatus::ok) << n;
            EXPECT_EQ(image.event_frame, -1);
        } else {
            EXPECT_EQ(status, n < 7 ? SpriteParseStatus::bad_magic : SpriteParseStatus::corrupt) << n;
            EXPECT_TRUE(image.frames.empty());
        }
    }
}

TEST(SpriteParse, refuses_negative_or_impossible_counts_and_sizes) {
    struct Case {
        const char* name;
        void (*change)(testkit::SprFileLayout&);
        SpriteParseStatus status;
    } cases[] = {
        {"magic_last_char", [](testkit::SprFileLayout& s) { s.magic = "SPR1.01"; }, SpriteParseStatus::bad_magic},
        {"negative_frames", [](testkit::SprFileLayout& s) { s.frame_count = -1; }, SpriteParseStatus::corrupt},
        {"huge_frames", [](testkit::SprFileLayout& s) { s.frame_count = 0x7FFFFFFF; }, SpriteParseStatus::corrupt},
        {"one_frame_too_many", [](testkit::SprFileLayout& s) { s.frame_count = 3; }, SpriteParseStatus::corrupt},
        {"negative_width",
         [](testkit::SprFileLayout& s) {
             s.frames[0].base.width = -2;
             s.frames[0].base.height = -2;
         },
         SpriteParseStatus::corrupt},
        {"huge_size",
         [](testkit::SprFileLayout& s) {
             s.frames[0].base.width = 0x10000;
             s.frames[0].base.height = 0x10000;
         },
         SpriteParseStatus::corrupt},
        {"no_frames", [](testkit::SprFileLayout& s) { s.frames.clear(); }, SpriteParseStatus::ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testkit::SprFileLayout layout = testkit::simple_sprite(2, 2, 2);
        c.change(layout);
        SpriteFileImage image;
        EXPECT_EQ(sprite_parse(as_bytes(testkit::sprite_file_bytes(layout)), image), c.status);
    }
}

TEST(SpriteParse, sound_name_keeps_199_bytes_and_refuses_negative_length) {
    testkit::SprFileLayout layout = testkit::simple_sprite(1, 1, 1);
    layout.frames[0].sound = std::string(300, 'a');
    SpriteFileImage image;
    const std::vector<std::uint8_t> long_name = as_bytes(testkit::sprite_file_bytes(layout));
    ASSERT_EQ(sprite_parse(long_name, image), SpriteParseStatus::ok);
    EXPECT_EQ(image.frames[0].sound, std::string(199, 'a'));
    EXPECT_EQ(image.frames[0].base.pixel(0, 0), 1);

    std::string bytes = testkit::sprite_file_bytes(testkit::simple_sprite(1, 1, 1));
    const std::size_t length_at = 7 + 4 * 7 + 16 + 32;
    bytes[length_at + 3] = static_cast<char>(0x80);
    EXPECT_EQ(sprite_parse(as_bytes(bytes), image), SpriteParseStatus::corrupt);
}

TEST(SpriteParse, first_frame_reader_refuses_file_truncated_at_any_byte) {
    const std::vector<std::uint8_t> whole = as_bytes(testkit::sprite_file_bytes(rich_sprite()));
    SpriteLayerImage first;
    ASSERT_EQ(sprite_parse_first_frame(whole, first), SpriteParseStatus::ok);
    // Frame 0's base picture ends 7 + 28 + 16 + 32 + 4 + 11 (its sound) + 8 + 12 bytes in.
    const std::size_t picture_end = 7 + 28 + 16 + 32 + 4 + 11 + 8 + 3 * 2 * 2;
    for (std::size_t n = 0; n < picture_end; ++n) {
        std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + n);
        EXPECT_NE(sprite_parse_first_frame(cut, first), SpriteParseStatus::ok) << n;
    }
    std::vector<std::uint8_t> just(whole.begin(), whole.begin() + picture_end);
    EXPECT_EQ(sprite_parse_first_frame(just, first), SpriteParseStatus::ok);
}

TEST(SpriteParse, first_frame_reader_refuses_bad_offsets) {
    std::string bytes = testkit::sprite_file_bytes(testkit::simple_sprite(1, 2, 2));
    for (std::int32_t offset : {-1, 0x7FFFFFFF, static_cast<std::int32_t>(bytes.size()) - 4}) {
        std::string b = bytes;
        for (int i = 0; i < 4; ++i) b[7 + i] = static_cast<char>(static_cast<std::uint32_t>(offset) >> (8 * i));
        SpriteLayerImage first;
        EXPECT_EQ(sprite_parse_first_frame(as_bytes(b), first), SpriteParseStatus::corrupt) << offset;
    }
}

testkit::Spr10Layout player_file(bool data_block) {
    testkit::Spr10Layout layout;
    layout.fps = 8;
    layout.anchor_x = 30;
    layout.anchor_y = 40;
    layout.data_block = data_block;
    layout.in_place = 1;
    layout.under_effect = 0;
    layout.merged_block = true;
    layout.frames = {{1, 2, 2, 1, 0, {5, 6}}, {3, 4, 2, 1, 1, {}}, {0, 0, 1, 1, 0, {9}}};
    return layout;
}

TEST(PlayerParse, reads_frames_with_and_without_data_block) {
    PlayerFileImage image;
    const std::vector<std::uint8_t> with_data = as_bytes(testkit::spr10_file_bytes(player_file(true)));
    ASSERT_TRUE(sprplay_parse(with_data, image));
    EXPECT_EQ(image.fps, 8);
    EXPECT_EQ(image.anchor_x, 30);
    EXPECT_EQ(image.in_place, 1);
    ASSERT_EQ(image.frames.size(), 3u);
    EXPECT_EQ(image.frames[1].same_as_previous, 1);
    EXPECT_EQ(image.frames[1].pixels, nullptr);
    EXPECT_EQ(image.frames[2].pixels[0], 9);

    // Without "+Data" every frame carries its pixels.
    testkit::Spr10Layout plain = player_file(false);
    plain.frames[1].pixels = {7, 8};
    const std::vector<std::uint8_t> plain_bytes = as_bytes(testkit::spr10_file_bytes(plain));
    ASSERT_TRUE(sprplay_parse(plain_bytes, image));
    EXPECT_EQ(image.in_place, 0);
    for (const PlayerFrameImage& f : image.frames) {
        EXPECT_EQ(f.same_as_previous, 0);
        EXPECT_NE(f.pixels, nullptr);
    }
    EXPECT_EQ(image.frames[1].pixels[2], 8);
}

TEST(PlayerParse, first_frame_never_shares_and_truncation_is_refused) {
    testkit::Spr10Layout layout = player_file(true);
    layout.merged_block = false;
    layout.frames[0].same_as_previous = 1;  // written with its pixels all the same
    std::string bytes = testkit::spr10_file_bytes(layout);
    // The writer left frame 0's pixels out; put them back after its four fields.
    const std::size_t after_fields = 6 + 16 + 5 + 8 + 12 + 16;
    bytes.insert(after_fields, std::string("\x05\x00\x06\x00", 4));
    const std::vector<std::uint8_t> whole = as_bytes(bytes);
    PlayerFileImage image;
    ASSERT_TRUE(sprplay_parse(whole, image));
    EXPECT_EQ(image.frames[0].same_as_previous, 0);
    EXPECT_EQ(image.frames[0].pixels[2], 6);
    for (std::size_t n = 0; n < whole.size(); ++n) {
        std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + n);
        PlayerFileImage none;
        EXPECT_FALSE(sprplay_parse(cut, none)) << n;
    }
    testkit::Spr10Layout huge = player_file(false);
    huge.frame_count = 0x10000000;
    EXPECT_FALSE(sprplay_parse(as_bytes(testkit::spr10_file_bytes(huge)), image));
    huge.frame_count = -3;
    EXPECT_FALSE(sprplay_parse(as_bytes(testkit::spr10_file_bytes(huge)), image));
}

}  // namespace
