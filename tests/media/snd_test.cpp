// Sound effects: registration by name, ten voices per sound, the distance and pan rings,
// the loader's refusals and the device's lifetime.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "media/music.h"
#include "media/snd.h"
#include "platform/dsound.h"
#include "platform/file.h"
#include "tests/platform/snd_fixtures.h"
#include "tests/testkit/testkit.h"

namespace {

class SndTest : public testkit::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        // 0.5 s of a quiet mono tone.
        write("hit.wav", sndfix::wav_file(22050, 1, 16, sndfix::samples16(sndfix::sine(440, 22050, 11025, 3000))));
    }
    void TearDown() override {
        snd_stop();
        HostTest::TearDown();
    }
    void write(const std::string& name, const std::string& bytes) {
        std::ofstream(project() / name, std::ios::binary) << bytes;
    }
    static void start() { ASSERT_EQ(snd_start(0, 320, 240, 300, 640), 1); }
};

TEST_F(SndTest, same_path_gives_same_slot_and_other_case_takes_a_second_buffer) {
    start();
    write("Hit.wav", sndfix::wav_file(22050, 1, 16, sndfix::samples16({1, 2, 3, 4})));
    const SoundSlot a = snd_register("hit.wav");
    ASSERT_GE(a, 0);
    EXPECT_EQ(snd_register("hit.wav"), a);
    const SoundSlot b = snd_register("Hit.wav");
    ASSERT_GE(b, 0);
    EXPECT_NE(b, a);
    EXPECT_NE(snd_names[static_cast<std::size_t>(b)].buffer_index, snd_names[static_cast<std::size_t>(a)].buffer_index);
}

TEST_F(SndTest, eleventh_play_of_one_slot_is_dropped_while_ten_sound) {
    start();
    const SoundSlot slot = snd_register("hit.wav");
    ASSERT_GE(slot, 0);
    for (int i = 0; i < SND_VOICES; ++i) EXPECT_EQ(snd_play(slot, 0), 1) << "play " << i;
    EXPECT_EQ(snd_voices_playing(snd_names[static_cast<std::size_t>(slot)].buffer_index), 10);
    EXPECT_EQ(snd_play(slot, 0), 0);
    advance(600);  // every voice has played to its end
    EXPECT_EQ(snd_play(slot, 0), 1);
    EXPECT_EQ(snd_play(-1, 0), -1);
}

TEST_F(SndTest, rings_from_listener_near_and_far) {
    start();
    for (int k = 1; k <= SND_RINGS; ++k) {
        EXPECT_EQ(snd_distance_ring(k), 300 + k * 34);
        EXPECT_EQ(snd_right_ring(k), 620 + k * 34);
        EXPECT_EQ(snd_left_ring(k), 20 - k * 34);
    }
}

TEST_F(SndTest, distance_volume_and_pan_by_position) {
    start();
    struct Case {
        int x, y;
        std::int32_t volume, pan;
    };
    const Case cases[] = {
        {320, 240, 0, 0},          {620, 240, 0, 500},           {621, 240, -500, 500},
        {655, 240, -1000, 1000},   {960, 240, -5000, 5000},      {961, 240, -10000, -10000},
        {21, 240, 0, 0},           {20, 240, 0, -500},           {19, 240, -500, -500},
        {-14, 240, -500, -1000},   {320, 560, -500, 0},          {320, 881, -10000, 0},
    };
    const int index = snd_load_wav("hit.wav");
    ASSERT_GE(index, 0);
    for (const Case& c : cases) {
        ASSERT_EQ(snd_voices_play_at(index, c.x, c.y, 0), 1);
        pf::SoundBuffer* v = nullptr;
        for (int i = SND_VOICES - 1; i >= 0 && !v; --i)
            if (snd_voice(index, i)->status() & pf::SNDSTATUS_PLAYING) v = snd_voice(index, i);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->volume(), c.volume) << c.x << "," << c.y;
        EXPECT_EQ(v->pan(), c.pan) << c.x << "," << c.y;
        snd_voices_free(index);
        ASSERT_EQ(snd_voices_load("hit.wav", index), 0);
    }
}

TEST_F(SndTest, master_volume_below_minus_5000_is_used_unchanged_at_every_distance) {
    start();
    snd_set_volume(30);
    EXPECT_EQ(snd_volume_value(), -7000);
    for (int d : {0, 301, 640, 641, 5000}) EXPECT_EQ(snd_distance_volume(snd_volume_value(), d), -7000);
    snd_set_volume(250);
    EXPECT_EQ(snd_get_volume(), 100);
    EXPECT_EQ(snd_volume_value(), 0);
}

TEST_F(SndTest, load_errors_leave_the_buffer_index_free) {
    start();
    const std::string tone = sndfix::samples16({10, 20, 30, 40});
    std::string extra_chunk = sndfix::wave(sndfix::pcm_format(22050, 1, 16), sndfix::chunk("LIST", "abcd") +
                                                                               sndfix::chunk("data", tone));
    std::string past_end = sndfix::wav_file(22050, 1, 16, tone);
    past_end[40] = static_cast<char>(0x40);  // says 64 bytes of data, holds 8
    std::string odd_format = sndfix::wav_file(22050, 1, 24, tone);
    struct Case {
        const char* name;
        std::string bytes;
        int error;
    };
    const Case cases[] = {
        {"short.wav", std::string(43, 'x'), SND_LOAD_SHORT_HEADER},
        {"extra.wav", extra_chunk, SND_LOAD_NO_DATA_TAG},
        {"odd.wav", odd_format, SND_LOAD_NO_BUFFER},
        {"past.wav", past_end, SND_LOAD_NOT_READ},
    };
    EXPECT_EQ(snd_voices_load("missing.wav", 0), SND_LOAD_NOT_OPENED);
    EXPECT_EQ(snd_chan_load("missing.wav", 0), -1);
    for (const Case& c : cases) {
        write(c.name, c.bytes);
        EXPECT_EQ(snd_voices_load(c.name, 3), c.error) << c.name;
        EXPECT_EQ(snd_voices_used(3), 0) << c.name;
        EXPECT_EQ(snd_chan_load(c.name, 0), c.error) << c.name;
        EXPECT_EQ(snd_register(c.name), -1) << c.name;
    }
    EXPECT_EQ(snd_voices_find_free(), 0);
}

TEST_F(SndTest, registering_needs_the_device_and_a_restart_forgets_the_slots) {
    EXPECT_EQ(snd_register("hit.wav"), -1);
    EXPECT_EQ(snd_play(0, 0), 0);
    start();
    const SoundSlot slot = snd_register("hit.wav");
    ASSERT_GE(slot, 0);
    snd_stop();
    EXPECT_EQ(snd_slot_valid(slot), 0);
    EXPECT_EQ(snd_register("hit.wav"), -1);
    start();
    EXPECT_EQ(snd_slot_valid(slot), 0);
    EXPECT_EQ(snd_play(slot, 0), 0);
    EXPECT_GE(snd_register("hit.wav"), 0);
}

TEST_F(SndTest, disabled_effects_play_nothing) {
    start();
    const SoundSlot slot = snd_register("hit.wav");
    snd_disable();
    EXPECT_EQ(snd_play(slot, 0), 0);
    EXPECT_EQ(snd_preview_play("hit.wav"), -1);
    snd_enable();
    EXPECT_EQ(snd_play(slot, 0), 1);
    EXPECT_EQ(snd_preview_play("hit.wav"), 0);
    ASSERT_NE(snd_chan_buffer(0), nullptr);
    EXPECT_TRUE(snd_chan_buffer(0)->status() & pf::SNDSTATUS_PLAYING);
}

TEST_F(SndTest, refuses_a_name_too_long_for_its_row) {
    start();
    const std::string long_name = std::string(96, 'a') + ".wav";  // 100 bytes
    write(long_name, sndfix::wav_file(22050, 1, 16, sndfix::samples16({1, 2})));
    EXPECT_EQ(snd_register(long_name.c_str()), -1);
    const std::string fits = std::string(95, 'a') + ".wav";  // 99 bytes
    write(fits, sndfix::wav_file(22050, 1, 16, sndfix::samples16({1, 2})));
    const SoundSlot slot = snd_register(fits.c_str());
    ASSERT_EQ(slot, 0);
    EXPECT_EQ(std::string(snd_names[0].name.data()), fits);
    EXPECT_EQ(snd_names[1].name[0], 0);
}

TEST_F(SndTest, start_fails_without_sound_output) {
    pf::snd_set_output_present(false);
    EXPECT_EQ(snd_start(0, 320, 240, 300, 640), 0);
    EXPECT_EQ(snd_has_device(), 0);
    EXPECT_EQ(snd_effects_enabled(), 0);
    EXPECT_EQ(snd_register("hit.wav"), -1);
}

TEST_F(SndTest, preview_channels_are_forgotten_or_freed_all_at_once) {
    start();
    using Op = void (*)();
    for (Op op : {Op{&snd_chan_clear}, Op{&snd_chan_free_all}}) {
        ASSERT_EQ(snd_chan_load("hit.wav", 0), 0);
        ASSERT_EQ(snd_chan_load("hit.wav", 9), 0);
        snd_chan_play(0, 1);
        ASSERT_NE(snd_chan_buffer(0), nullptr);
        op();
        EXPECT_EQ(snd_chan_buffer(0), nullptr);
        EXPECT_EQ(snd_chan_buffer(9), nullptr);
        advance(50);  // nothing left plays from a channel
        pf::snd_capture_begin();
        advance(50);
        const auto mix = pf::snd_capture_end();
        EXPECT_TRUE(std::all_of(mix.begin(), mix.end(), [](std::int16_t v) { return v == 0; }));
    }
    snd_chan_free(-1);  // nothing for a channel outside the ten
    snd_chan_free(SND_CHANNELS);
}

// A program that leaves main with sound started, a sound registered and a preview playing
// ends cleanly whatever order its static objects go in.
TEST(SndExitTest, exit_with_sound_started_frees_in_any_order) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            testkit::TempFolder folder;
            std::filesystem::current_path(folder.path());
            pf::file_reset();
            std::ofstream("hit.wav", std::ios::binary)
                << sndfix::wav_file(22050, 1, 16, sndfix::samples16(sndfix::sine(440, 22050, 2205, 3000)));
            if (snd_start(0, 320, 240, 300, 640) != 1 || snd_register("hit.wav") < 0 || snd_preview_play("hit.wav") != 0)
                std::_Exit(3);
            music_timer_start();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
