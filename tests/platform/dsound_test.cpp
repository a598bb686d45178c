#include "platform/dsound.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>

#include "platform/clock.h"
#include "tests/platform/snd_fixtures.h"
#include "tests/testkit/testkit.h"

namespace {

constexpr std::uint32_t kCtrl = pf::SNDBUF_CTRLVOLUME | pf::SNDBUF_CTRLPAN | pf::SNDBUF_CTRLFREQUENCY;

class SoundTest : public testkit::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        ASSERT_EQ(pf::snd_create_device(nullptr, &device_), pf::SND_OK);
        ASSERT_EQ(device_->set_cooperative_level(1, pf::SNDSCL_NORMAL), pf::SND_OK);
    }

    // A buffer holding the samples (16-bit mono at rate), made and filled through a lock.
    std::unique_ptr<pf::SoundBuffer> buffer_with(const std::vector<std::int16_t>& samples,
                                                 std::uint32_t rate = 44100) {
        pf::SoundBufferDesc desc{pf::SNDBUF_STATIC | kCtrl, static_cast<std::uint32_t>(samples.size() * 2),
                                 pf::wave_format_pcm(rate, 1, 16)};
        std::unique_ptr<pf::SoundBuffer> b;
        EXPECT_EQ(device_->create_buffer(desc, &b), pf::SND_OK);
        std::uint8_t *p1 = nullptr, *p2 = nullptr;
        std::uint32_t n1 = 0, n2 = 0;
        EXPECT_EQ(b->lock(0, desc.bytes, &p1, &n1, &p2, &n2), pf::SND_OK);
        const std::string bytes = sndfix::samples16(samples);
        std::memcpy(p1, bytes.data(), n1);
        EXPECT_EQ(b->unlock(p1, n1, p2, n2), pf::SND_OK);
        return b;
    }

    static int peak(const std::vector<std::int16_t>& mix, int channel) {
        int p = 0;
        for (std::size_t i = channel; i < mix.size(); i += 2) p = std::max(p, std::abs(static_cast<int>(mix[i])));
        return p;
    }

    std::unique_ptr<pf::SoundDevice> device_;
};

TEST_F(SoundTest, a_1khz_tone_at_minus_600_plays_at_half_amplitude) {
    auto tone = buffer_with(sndfix::sine(1000, 44100, 44100, 20000));
    ASSERT_EQ(tone->set_volume(-600), pf::SND_OK);
    pf::snd_capture_begin();
    ASSERT_EQ(tone->play(false), pf::SND_OK);
    advance(100);
    const auto mix = pf::snd_capture_end();
    ASSERT_EQ(mix.size(), 4410u * 2);
    EXPECT_NEAR(peak(mix, 0) / 20000.0, 0.501, 0.005);
    EXPECT_NEAR(peak(mix, 1) / 20000.0, 0.501, 0.005);
}

TEST_F(SoundTest, volume_and_pan_set_the_gain_of_each_side) {
    struct Case {
        int volume, pan;
        double left, right;
    };
    const Case cases[] = {{0, 0, 1.0, 1.0},           {-600, 0, 0.501, 0.501}, {0, 600, 0.501, 1.0},
                          {0, -600, 1.0, 0.501},      {0, 10000, 0.0, 1.0},    {0, -10000, 1.0, 0.0},
                          {-10000, 0, 0.0, 0.0},      {-2000, -2000, 0.1, 0.01}};
    auto level = buffer_with(std::vector<std::int16_t>(4410, 10000));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "volume " << c.volume << " pan " << c.pan);
        ASSERT_EQ(level->set_volume(c.volume), pf::SND_OK);
        ASSERT_EQ(level->set_pan(c.pan), pf::SND_OK);
        ASSERT_EQ(level->play(true), pf::SND_OK);
        std::vector<std::int16_t> mix(64 * 2);
        pf::snd_mix(mix.data(), 64);
        level->stop();
        EXPECT_NEAR(mix[10] / 10000.0, c.left, 0.002);
        EXPECT_NEAR(mix[11] / 10000.0, c.right, 0.002);
    }
}

TEST_F(SoundTest, refuses_values_out_of_range_and_controls_not_asked_for) {
    auto b = buffer_with(std::vector<std::int16_t>(100, 0));
    EXPECT_EQ(b->set_volume(1), pf::SNDERR_INVALID_PARAM);
    EXPECT_EQ(b->set_volume(-10001), pf::SNDERR_INVALID_PARAM);
    EXPECT_EQ(b->set_pan(10001), pf::SNDERR_INVALID_PARAM);
    EXPECT_EQ(b->set_frequency(99), pf::SNDERR_INVALID_PARAM);
    EXPECT_EQ(b->volume(), 0);
    std::unique_ptr<pf::SoundBuffer> plain;
    ASSERT_EQ(device_->create_buffer({0, 400, pf::wave_format_pcm(22050, 2, 16)}, &plain), pf::SND_OK);
    EXPECT_EQ(plain->set_volume(-100), pf::SNDERR_CONTROL_UNAVAILABLE);
    EXPECT_EQ(plain->set_pan(100), pf::SNDERR_CONTROL_UNAVAILABLE);
    EXPECT_EQ(plain->set_frequency(11025), pf::SNDERR_CONTROL_UNAVAILABLE);
    std::unique_ptr<pf::SoundBuffer> bad;
    EXPECT_EQ(device_->create_buffer({0, 400, pf::wave_format_pcm(22050, 3, 16)}, &bad), pf::SNDERR_BAD_FORMAT);
    EXPECT_EQ(device_->create_buffer({0, 0xFFFFFFF0u, pf::wave_format_pcm(22050, 2, 16)}, &bad),
              pf::SNDERR_INVALID_PARAM);
    EXPECT_EQ(bad, nullptr);
}

TEST_F(SoundTest, a_streaming_buffers_play_cursor_moves_with_virtual_time) {
    std::unique_ptr<pf::SoundBuffer> stream;
    ASSERT_EQ(device_->create_buffer({kCtrl | pf::SNDBUF_GETCURRENTPOSITION2, 131070, pf::wave_format_pcm(44100, 2, 16)},
                                     &stream),
              pf::SND_OK);
    const std::uint32_t size = stream->caps().bytes;
    EXPECT_EQ(size, 131068u);  // whole frames only
    ASSERT_EQ(stream->play(true), pf::SND_OK);
    EXPECT_EQ(stream->status(), pf::SNDSTATUS_PLAYING | pf::SNDSTATUS_LOOPING);
    std::uint32_t play = 1, write = 0;
    for (std::uint64_t ms : {80u, 160u, 240u, 1000u, 2500u}) {
        advance(static_cast<unsigned>(ms - pf::clock_now_ms()));
        ASSERT_EQ(stream->get_position(&play, &write), pf::SND_OK);
        const std::uint64_t frames = ms * 44100 / 1000;
        EXPECT_EQ(play, (frames * 4) % size) << ms;
        EXPECT_NE(write, play);
        EXPECT_EQ((write + size - play) % size % 4, 0u);
    }
    stream->stop();
    advance(100);
    std::uint32_t stopped_at = 0;
    stream->get_position(&stopped_at, &write);
    EXPECT_EQ(stopped_at, play);
    EXPECT_EQ(write, play);
}

TEST_F(SoundTest, ten_duplicates_of_one_buffer_play_at_once) {
    auto original = buffer_with(std::vector<std::int16_t>(44100, 1000));
    std::vector<std::unique_ptr<pf::SoundBuffer>> voices;
    for (int i = 0; i < 9; ++i) {
        std::unique_ptr<pf::SoundBuffer> d;
        ASSERT_EQ(device_->duplicate_buffer(*original, &d), pf::SND_OK);
        voices.push_back(std::move(d));
    }
    original.reset();  // the data lives on in the duplicates
    std::unique_ptr<pf::SoundBuffer> tenth;
    ASSERT_EQ(device_->duplicate_buffer(*voices[0], &tenth), pf::SND_OK);
    voices.push_back(std::move(tenth));
    pf::snd_capture_begin();
    for (auto& v : voices) ASSERT_EQ(v->play(false), pf::SND_OK);
    advance(50);
    for (auto& v : voices) EXPECT_EQ(v->status(), pf::SNDSTATUS_PLAYING);
    const auto mix = pf::snd_capture_end();
    ASSERT_FALSE(mix.empty());
    EXPECT_EQ(mix[100], 10000);
    EXPECT_EQ(mix[101], 10000);
}

TEST_F(SoundTest, a_buffer_played_once_stops_at_its_end_back_at_zero) {
    // 22050 Hz data is resampled: one second of it lasts one second of the mix.
    auto b = buffer_with(std::vector<std::int16_t>(22050, 500), 22050);
    ASSERT_EQ(b->play(false), pf::SND_OK);
    advance(990);
    EXPECT_EQ(b->status(), pf::SNDSTATUS_PLAYING);
    std::uint32_t play = 0;
    b->get_position(&play, nullptr);
    EXPECT_NEAR(play / 2.0, 22050 * 0.99, 2);
    advance(20);
    EXPECT_EQ(b->status(), 0u);
    b->get_position(&play, nullptr);
    EXPECT_EQ(play, 0u);
}

TEST_F(SoundTest, a_doubled_frequency_plays_twice_as_fast) {
    auto b = buffer_with(std::vector<std::int16_t>(44100, 500));
    ASSERT_EQ(b->set_frequency(88200), pf::SND_OK);
    EXPECT_EQ(b->frequency(), 88200u);
    ASSERT_EQ(b->play(true), pf::SND_OK);
    advance(100);
    std::uint32_t play = 0;
    b->get_position(&play, nullptr);
    EXPECT_EQ(play, 8820u * 2);
}

TEST_F(SoundTest, lock_wraps_into_two_regions_and_checks_its_arguments) {
    auto b = buffer_with(std::vector<std::int16_t>(100, 0));  // 200 bytes
    std::uint8_t *p1 = nullptr, *p2 = nullptr;
    std::uint32_t n1 = 0, n2 = 0;
    ASSERT_EQ(b->lock(192, 16, &p1, &n1, &p2, &n2), pf::SND_OK);
    EXPECT_EQ(n1, 8u);
    EXPECT_EQ(n2, 8u);
    EXPECT_EQ(p2 + 192, p1);
    EXPECT_EQ(b->unlock(p1 + 2, n1, p2, n2), pf::SNDERR_INVALID_PARAM);
    EXPECT_EQ(b->unlock(p1, n1, p2, n2), pf::SND_OK);
    EXPECT_EQ(b->unlock(p1, n1, p2, n2), pf::SNDERR_INVALID_PARAM);
    struct Case {
        std::uint32_t offset, bytes;
    };
    for (const Case& c : {Case{200, 4}, Case{0, 0}, Case{0, 201}, Case{0xFFFFFFFF, 4}}) {
        EXPECT_EQ(b->lock(c.offset, c.bytes, &p1, &n1, &p2, &n2), pf::SNDERR_INVALID_PARAM) << c.offset;
        EXPECT_EQ(p1, nullptr);
    }
    ASSERT_EQ(b->lock(50, 0, &p1, &n1, &p2, &n2, pf::SNDLOCK_ENTIREBUFFER), pf::SND_OK);
    EXPECT_EQ(n1 + n2, 200u);
}

TEST_F(SoundTest, a_lost_buffer_refuses_until_restored) {
    auto b = buffer_with(std::vector<std::int16_t>(100, 7));
    b->play(true);
    b->make_lost();
    EXPECT_EQ(b->status(), pf::SNDSTATUS_BUFFERLOST);
    EXPECT_EQ(b->play(true), pf::SNDERR_BUFFER_LOST);
    std::uint8_t *p1 = nullptr, *p2 = nullptr;
    std::uint32_t n1 = 0, n2 = 0;
    EXPECT_EQ(b->lock(0, 4, &p1, &n1, &p2, &n2), pf::SNDERR_BUFFER_LOST);
    EXPECT_EQ(b->restore(), pf::SND_OK);
    EXPECT_EQ(b->status(), 0u);
    EXPECT_EQ(b->play(true), pf::SND_OK);
}

TEST_F(SoundTest, devices_enumerate_default_first_and_the_primary_keeps_its_format) {
    const auto list = pf::snd_enumerate();
    ASSERT_GE(list.size(), 2u);
    EXPECT_FALSE(list[0].has_guid);
    EXPECT_TRUE(list.back().has_guid);
    std::unique_ptr<pf::SoundDevice> last;
    EXPECT_EQ(pf::snd_create_device(&list.back().guid, &last), pf::SND_OK);
    pf::SoundGuid unknown{};
    EXPECT_EQ(pf::snd_create_device(&unknown, &last), pf::SNDERR_NO_DRIVER);
    EXPECT_EQ(last, nullptr);

    std::unique_ptr<pf::SoundBuffer> primary;
    ASSERT_EQ(device_->create_buffer({pf::SNDBUF_PRIMARY, 0, {}}, &primary), pf::SND_OK);
    EXPECT_EQ(primary->set_format(pf::wave_format_pcm(44100, 2, 16)), pf::SND_OK);
    EXPECT_EQ(primary->format(), pf::wave_format_pcm(44100, 2, 16));
    std::uint8_t *p1 = nullptr, *p2 = nullptr;
    std::uint32_t n1 = 0, n2 = 0;
    EXPECT_EQ(primary->lock(0, 4, &p1, &n1, &p2, &n2), pf::SNDERR_INVALID_CALL);

    pf::snd_set_output_present(false);
    EXPECT_TRUE(pf::snd_enumerate().empty());
    EXPECT_EQ(pf::snd_create_device(nullptr, &last), pf::SNDERR_NO_DRIVER);
}

TEST_F(SoundTest, a_host_that_pulls_moves_cursors_by_what_it_pulls) {
    pf::snd_set_host_pulls(true);
    auto b = buffer_with(std::vector<std::int16_t>(44100, 3));
    b->play(true);
    advance(500);  // time alone does not move a pulled mix
    std::uint32_t play = 1;
    b->get_position(&play, nullptr);
    EXPECT_EQ(play, 0u);
    std::vector<std::int16_t> out(441 * 2);
    pf::snd_mix(out.data(), 441);
    b->get_position(&play, nullptr);
    EXPECT_EQ(play, 882u);
    EXPECT_EQ(out[0], 3);
}

TEST_F(SoundTest, a_host_thread_pulls_while_buffers_come_and_go) {
    pf::snd_set_host_pulls(true);
    std::atomic<bool> done{false};
    std::thread host([&] {
        std::vector<std::int16_t> out(441 * 2);
        while (!done.load()) pf::snd_mix(out.data(), 441);
    });
    for (int i = 0; i < 200; ++i) {
        auto b = buffer_with(std::vector<std::int16_t>(64, static_cast<std::int16_t>(i)));
        std::unique_ptr<pf::SoundBuffer> d;
        ASSERT_EQ(device_->duplicate_buffer(*b, &d), pf::SND_OK);
        b->play(true);
        d->play(false);
        b.reset();  // the duplicate keeps playing the shared data
        std::uint32_t play = 0;
        EXPECT_EQ(d->get_position(&play, nullptr), pf::SND_OK);
    }
    done = true;
    host.join();
}

}  // namespace
