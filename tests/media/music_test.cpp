// Streamed music: what the mixer plays is the file's sound in order, looping, across many
// refills and wraps of the stream buffer; pause, resume, switching files and refusals.
#include <fstream>
#include <string>
#include <vector>

#include "media/music.h"
#include "media/snd.h"
#include "platform/dsound.h"
#include "platform/mmtimer.h"
#include "tests/platform/snd_fixtures.h"
#include "tests/testkit/testkit.h"

namespace {

// Frame i of a test piece: left i mod 25000, right 1000 * (i / 25000) + 7, so every frame of
// a piece up to 800000 frames is distinct and none is silent.
std::int16_t left_of(std::uint32_t i) { return static_cast<std::int16_t>(i % 25000); }
std::int16_t right_of(std::uint32_t i) { return static_cast<std::int16_t>(1000 * (i / 25000) + 7); }

std::string piece(std::uint32_t frames) {
    std::string data;
    for (std::uint32_t i = 0; i < frames; ++i) {
        sndfix::put16(data, static_cast<std::uint16_t>(left_of(i)));
        sndfix::put16(data, static_cast<std::uint16_t>(right_of(i)));
    }
    return sndfix::wav_file(44100, 2, 16, data);
}

class MusicTest : public testkit::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        ASSERT_EQ(snd_start(0, 320, 240, 300, 640), 1);
        music_set_volume(100);  // a restart keeps the sound value an earlier test set
    }
    void TearDown() override {
        snd_stop();
        HostTest::TearDown();
    }
    void write(const std::string& name, const std::string& bytes) {
        std::ofstream(project() / name, std::ios::binary) << bytes;
    }
    // Plays for ms and returns the mixed frames heard, interleaved.
    std::vector<std::int16_t> listen(unsigned ms) {
        pf::snd_capture_begin();
        advance(ms);
        return pf::snd_capture_end();
    }
};

// Checks that the non-silent frames of mix are the piece's frames from first on, looping.
void expect_piece_in_order(const std::vector<std::int16_t>& mix, std::uint32_t frames, std::uint32_t first = 0) {
    std::uint32_t next = first;
    for (std::size_t i = 0; i + 1 < mix.size(); i += 2) {
        if (mix[i] == 0 && mix[i + 1] == 0) continue;
        const std::uint32_t k = next++ % frames;
        if (mix[i] != left_of(k) || mix[i + 1] != right_of(k)) {
            ADD_FAILURE() << "mixed frame " << i / 2 << " is (" << mix[i] << ", " << mix[i + 1]
                          << "), expected piece frame " << k;
            return;
        }
    }
}

std::size_t silent_frames(const std::vector<std::int16_t>& mix) {
    std::size_t n = 0;
    for (std::size_t i = 0; i + 1 < mix.size(); i += 2) n += mix[i] == 0 && mix[i + 1] == 0;
    return n;
}

TEST_F(MusicTest, mixer_plays_the_file_in_order_across_refills_wraps_and_loops) {
    // One piece shorter than the buffer (it loops inside the prefill) and one longer.
    for (const std::uint32_t frames : {1000u, 50000u}) {
        const std::string name = "m" + std::to_string(frames) + ".wav";
        write(name, piece(frames));
        pf::snd_capture_begin();
        ASSERT_EQ(music_play(name.c_str()), 1);
        advance(3000);  // 132300 frames: many refills, four wraps of the buffer
        const auto mix = pf::snd_capture_end();
        ASSERT_EQ(mix.size(), 3u * 44100 * 2);
        EXPECT_EQ(silent_frames(mix), 0u) << name;
        expect_piece_in_order(mix, frames);
    }
}

TEST_F(MusicTest, pause_and_resume_lose_nothing) {
    write("a.wav", piece(60000));
    pf::snd_capture_begin();
    ASSERT_EQ(music_play("a.wav"), 1);
    advance(530);
    music_pause();
    EXPECT_EQ(music_stream_playing(0), 0);
    advance(410);  // the timer goes on ticking while nothing plays
    music_resume();
    advance(1700);
    const auto mix = pf::snd_capture_end();
    EXPECT_NEAR(static_cast<double>(silent_frames(mix)), 410 * 44.1, 100);
    expect_piece_in_order(mix, 60000);
}

TEST_F(MusicTest, asking_again_for_the_music_playing_does_not_restart_it) {
    write("a.wav", piece(60000));
    ASSERT_EQ(music_play("a.wav"), 1);
    advance(300);
    std::uint32_t before = 0, after = 0;
    music_streams[0].buffer->get_position(&before, nullptr);
    EXPECT_EQ(music_play("a.wav"), 1);
    music_streams[0].buffer->get_position(&after, nullptr);
    EXPECT_EQ(after, before);
    EXPECT_NE(before, 0u);
    EXPECT_STREQ(music_current_file(), "a.wav");
}

TEST_F(MusicTest, files_that_do_not_stream_stop_the_old_music_cleanly) {
    write("a.wav", piece(60000));
    std::string float_format = sndfix::pcm_format(44100, 2, 32);
    float_format[0] = 3;  // IEEE float
    sndfix::put16(float_format, 0);
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty.wav", sndfix::wav_file(44100, 2, 16, "")},
        {"float.wav", sndfix::wave(float_format, sndfix::chunk("data", std::string(800, '\1')))},
        {"nodata.wav", sndfix::wave(sndfix::pcm_format(44100, 2, 16), sndfix::chunk("LIST", "abcd"))},
        {"notriff.wav", std::string(100, 'x')},
        {"truncated.wav", piece(1000).substr(0, 400)},
    };
    for (const Case& c : cases) {
        write(c.name, c.bytes);
        ASSERT_EQ(music_play("a.wav"), 1);
        advance(200);
        EXPECT_EQ(music_play(c.name), 0) << c.name;
        EXPECT_STREQ(music_current_file(), "") << c.name;
        EXPECT_EQ(music_stream_active(0), 0) << c.name;
        const auto mix = listen(300);
        EXPECT_EQ(silent_frames(mix), mix.size() / 2) << c.name;
    }
    // Asking for the old music again opens it afresh, from its start.
    pf::snd_capture_begin();
    ASSERT_EQ(music_play("a.wav"), 1);
    advance(500);
    expect_piece_in_order(pf::snd_capture_end(), 60000);
}

TEST_F(MusicTest, a_missing_file_leaves_the_old_music_playing) {
    write("a.wav", piece(60000));
    ASSERT_EQ(music_play("a.wav"), 1);
    advance(200);
    EXPECT_EQ(music_play("gone.wav"), 0);
    EXPECT_STREQ(music_current_file(), "a.wav");
    EXPECT_EQ(music_stream_playing(0), 1);
}

TEST_F(MusicTest, a_file_played_while_paused_starts_from_its_beginning_at_resume) {
    write("a.wav", piece(60000));
    write("b.wav", piece(30000));
    ASSERT_EQ(music_play("a.wav"), 1);
    advance(400);
    music_pause();
    ASSERT_EQ(music_play("b.wav"), 1);
    EXPECT_EQ(music_stream_playing(0), 0);
    pf::snd_capture_begin();
    advance(200);
    music_resume();
    advance(1000);
    expect_piece_in_order(pf::snd_capture_end(), 30000);
}

TEST_F(MusicTest, volume_outside_0_to_100_changes_nothing_and_0_is_silent) {
    write("a.wav", piece(6000));
    ASSERT_EQ(music_play("a.wav"), 1);
    music_set_volume(101);
    EXPECT_EQ(music_get_volume(), 100);
    EXPECT_EQ(music_streams[0].buffer->volume(), 0);
    music_set_volume(0);
    EXPECT_EQ(music_streams[0].buffer->volume(), -10000);
    music_set_volume(50);
    EXPECT_EQ(music_streams[0].buffer->volume(), -5000);
}

TEST_F(MusicTest, a_restart_of_sound_reports_full_volume_and_plays_at_the_value_last_set) {
    music_set_volume(40);
    snd_stop();
    ASSERT_EQ(snd_start(0, 320, 240, 300, 640), 1);
    write("a.wav", piece(6000));
    ASSERT_EQ(music_play("a.wav"), 1);
    EXPECT_EQ(music_get_volume(), 100);
    EXPECT_EQ(music_streams[0].buffer->volume(), 40 * 100 - 10000);
}

TEST_F(MusicTest, a_lost_stream_buffer_is_restored_refilled_and_played_again) {
    write("a.wav", piece(60000));
    ASSERT_EQ(music_play("a.wav"), 1);
    advance(300);
    music_streams[0].buffer->make_lost();
    EXPECT_EQ(music_stream_playing(0), 0);
    advance(100);  // the next tick restores it
    EXPECT_EQ(music_stream_playing(0), 1);
    const auto mix = listen(500);
    EXPECT_EQ(silent_frames(mix), 0u);
}

TEST_F(MusicTest, stopping_sound_ends_the_timer_and_closes_the_file) {
    write("a.wav", piece(6000));
    ASSERT_EQ(music_play("a.wav"), 1);
    EXPECT_EQ(music_timer_running(), 1);
    EXPECT_EQ(pf::mmtimer_period_count(80), 1);
    snd_stop();
    EXPECT_EQ(music_timer_running(), 0);
    EXPECT_EQ(pf::mmtimer_count(), 0);
    EXPECT_EQ(pf::mmtimer_period_count(80), 0);
    EXPECT_EQ(music_streams[0].file, nullptr);
    EXPECT_EQ(music_play("a.wav"), 0);
}

TEST_F(MusicTest, a_stream_is_refilled_on_request_unless_it_is_closed) {
    write("s.wav", piece(200000));
    music_timer_stop();  // only the refills asked for here
    ASSERT_EQ(music_stream_open("s.wav", 3), 0);
    MusicStream& st = music_streams[3];
    ASSERT_EQ(st.buffer->play(true), pf::SND_OK);
    advance(300);
    EXPECT_EQ(st.write_position, 0u);
    EXPECT_EQ(music_stream_refill(3), 1);
    std::uint32_t play = 0;
    st.buffer->get_position(&play, nullptr);
    EXPECT_EQ(st.write_position, play);
    EXPECT_GT(st.write_position, 0u);
    EXPECT_EQ(music_stream_refill(4), 0);  // not open
    EXPECT_EQ(music_stream_refill(MUSIC_STREAMS), 0);
    music_stream_close(3);
}

}  // namespace
