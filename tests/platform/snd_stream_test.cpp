// A streaming buffer kept full by an 80 ms multimedia timer, as music is streamed: the mix
// must carry the source without a gap or a repeat across many wraps of the buffer.
#include <cstring>

#include "platform/dsound.h"
#include "platform/mmtimer.h"
#include "tests/testkit/testkit.h"

namespace {

using StreamTest = testkit::HostTest;

// Source frame i: left i mod 20000, right its negative.
struct RampSource {
    std::uint32_t next = 0;
    void fill(std::uint8_t* p, std::uint32_t bytes) {
        for (std::uint32_t i = 0; i + 4 <= bytes; i += 4, ++next) {
            const auto l = static_cast<std::int16_t>(next % 20000);
            const auto r = static_cast<std::int16_t>(-l);
            std::memcpy(p + i, &l, 2);
            std::memcpy(p + i + 2, &r, 2);
        }
    }
};

TEST_F(StreamTest, an_80ms_refill_keeps_a_looping_buffer_playing_its_source_seamlessly) {
    std::unique_ptr<pf::SoundDevice> device;
    ASSERT_EQ(pf::snd_create_device(nullptr, &device), pf::SND_OK);
    std::unique_ptr<pf::SoundBuffer> stream;
    ASSERT_EQ(device->create_buffer({pf::SNDBUF_CTRLVOLUME | pf::SNDBUF_GLOBALFOCUS, 131070,
                                     pf::wave_format_pcm(44100, 2, 16)},
                                    &stream),
              pf::SND_OK);
    const std::uint32_t size = stream->caps().bytes;
    RampSource source;
    std::uint8_t *p1 = nullptr, *p2 = nullptr;
    std::uint32_t n1 = 0, n2 = 0;
    ASSERT_EQ(stream->lock(0, size, &p1, &n1, &p2, &n2), pf::SND_OK);
    source.fill(p1, n1);
    stream->unlock(p1, n1, p2, n2);

    std::uint32_t write = 0;
    int refills = 0;
    const unsigned timer = pf::mmtimer_set_event(80, 10, [&](unsigned) {
        std::uint32_t play = 0;
        if (stream->get_position(&play, nullptr) != pf::SND_OK || play == write) return;
        const std::uint32_t amount = (play + size - write) % size;
        std::uint8_t *a = nullptr, *b = nullptr;
        std::uint32_t na = 0, nb = 0;
        if (stream->lock(write, amount, &a, &na, &b, &nb) != pf::SND_OK) return;
        source.fill(a, na);
        if (b) source.fill(b, nb);
        stream->unlock(a, na, b, nb);
        write = (write + amount) % size;
        ++refills;
    }, pf::MMTIMER_PERIODIC);
    ASSERT_NE(timer, 0u);

    pf::snd_capture_begin();
    ASSERT_EQ(stream->play(true), pf::SND_OK);
    advance(3000);  // about four wraps of the buffer
    const auto mix = pf::snd_capture_end();
    pf::mmtimer_kill(timer);
    EXPECT_GE(refills, 36);
    ASSERT_EQ(mix.size(), 3u * 44100 * 2);
    for (std::size_t i = 0; i < mix.size() / 2; ++i) {
        const auto expected = static_cast<std::int16_t>(i % 20000);
        if (mix[i * 2] != expected || mix[i * 2 + 1] != -expected) {
            ADD_FAILURE() << "frame " << i << " is " << mix[i * 2] << ", expected " << expected;
            break;
        }
    }
}

}  // namespace
