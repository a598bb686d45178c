// The mixer's cost: ten voices (the most one loaded effect plays at once) mixed for one
// second of output, as the host's audio thread pulls it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/dsound.h"

namespace {

// Ten looping voices of a 22050 Hz 16-bit mono tone (resampled to the output rate), each
// with its own volume and pan.
struct TenVoices {
    std::unique_ptr<pf::SoundDevice> device;
    std::vector<std::unique_ptr<pf::SoundBuffer>> voices;

    explicit TenVoices(std::uint32_t rate, std::uint16_t channels) {
        pf::snd_set_host_pulls(true);
        pf::snd_create_device(nullptr, &device);
        const pf::WaveFormat format = pf::wave_format_pcm(rate, channels, 16);
        const std::uint32_t bytes = rate * format.block_align;
        std::unique_ptr<pf::SoundBuffer> first;
        device->create_buffer({pf::SNDBUF_STATIC | pf::SNDBUF_CTRLVOLUME | pf::SNDBUF_CTRLPAN, bytes, format}, &first);
        std::uint8_t *p1 = nullptr, *p2 = nullptr;
        std::uint32_t n1 = 0, n2 = 0;
        first->lock(0, bytes, &p1, &n1, &p2, &n2);
        for (std::uint32_t i = 0; i + 1 < n1; i += 2) {
            const auto s = static_cast<std::int16_t>(8000 * std::sin(i * 0.01));
            p1[i] = static_cast<std::uint8_t>(s & 0xFF);
            p1[i + 1] = static_cast<std::uint8_t>((s >> 8) & 0xFF);
        }
        first->unlock(p1, n1, p2, n2);
        voices.push_back(std::move(first));
        for (int i = 1; i < 10; ++i) {
            std::unique_ptr<pf::SoundBuffer> d;
            device->duplicate_buffer(*voices[0], &d);
            voices.push_back(std::move(d));
        }
        for (int i = 0; i < 10; ++i) {
            voices[i]->set_volume(-100 * i);
            voices[i]->set_pan(-2000 + 400 * i);
            voices[i]->set_position(static_cast<std::uint32_t>(i * 1000 * format.block_align));
            voices[i]->play(true);
        }
    }
};

void mix_one_second(benchmark::State& state, std::uint32_t rate, std::uint16_t channels) {
    TenVoices voices(rate, channels);
    std::vector<std::int16_t> out(pf::SND_MIX_RATE * 2);
    for (auto _ : state) {
        pf::snd_mix(out.data(), pf::SND_MIX_RATE);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * pf::SND_MIX_RATE * 10);
}

void BM_ten_voices_one_second_resampled_mono(benchmark::State& state) { mix_one_second(state, 22050, 1); }
void BM_ten_voices_one_second_stereo_44100(benchmark::State& state) { mix_one_second(state, 44100, 2); }

BENCHMARK(BM_ten_voices_one_second_resampled_mono)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ten_voices_one_second_stereo_44100)->Unit(benchmark::kMillisecond);

}  // namespace
