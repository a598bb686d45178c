#include "platform/wavplay.h"

#include <algorithm>
#include <fstream>

#include "tests/platform/snd_fixtures.h"
#include "tests/testkit/testkit.h"

namespace {

using sndfix::chunk;
using WavPlayTest = testkit::HostTest;

TEST_F(WavPlayTest, the_preview_plays_a_file_once_through_the_mixer) {
    // 0.1 s of 8-bit stereo at 11025 Hz, with a chunk before the data as editors write them.
    std::string data;
    for (int i = 0; i < 1102; ++i) data += std::string{static_cast<char>(0x80 + 64), static_cast<char>(0x80 - 64)};
    const std::string file = sndfix::wave(sndfix::pcm_format(11025, 2, 8), chunk("LIST", "INFOxx") + chunk("data", data));
    std::filesystem::create_directories(project() / "sound");
    std::ofstream(project() / "sound" / "tone.wav", std::ios::binary) << file;
    pf::snd_capture_begin();
    ASSERT_EQ(pf::wavplay_start("SOUND\\Tone.WAV"), pf::WAV_OK);  // a stored path
    EXPECT_TRUE(pf::wavplay_is_playing());
    advance(50);
    EXPECT_TRUE(pf::wavplay_is_playing());
    advance(60);
    EXPECT_FALSE(pf::wavplay_is_playing());
    const auto mix = pf::snd_capture_end();
    ASSERT_GE(mix.size(), 200u);
    EXPECT_EQ(mix[100], 64 * 256);
    EXPECT_EQ(mix[101], -64 * 256);
    EXPECT_EQ(mix.back(), 0);  // played once: silence after its end
}

TEST_F(WavPlayTest, stop_silences_the_preview) {
    std::ofstream(project() / "long.wav", std::ios::binary)
        << sndfix::wav_file(44100, 1, 16, sndfix::samples16(std::vector<std::int16_t>(44100, 1234)));
    ASSERT_EQ(pf::wavplay_start("long.wav"), pf::WAV_OK);
    advance(100);
    pf::wavplay_stop();
    EXPECT_FALSE(pf::wavplay_is_playing());
    pf::snd_capture_begin();
    advance(100);
    const auto mix = pf::snd_capture_end();
    EXPECT_TRUE(std::all_of(mix.begin(), mix.end(), [](std::int16_t s) { return s == 0; }));
}

TEST_F(WavPlayTest, refuses_broken_files_clearly_and_plays_nothing) {
    const std::string good = sndfix::wav_file(22050, 1, 16, sndfix::samples16(std::vector<std::int16_t>(500, 9)));
    struct Case {
        const char* what;
        std::string bytes;
        int result;
    };
    const Case cases[] = {
        {"truncated data chunk", good.substr(0, good.size() - 100), pf::WAVERR_TRUNCATED},
        {"truncated fmt chunk", good.substr(0, 30), pf::WAVERR_TRUNCATED},
        {"not a wave", chunk("RIFF", "AVI " + chunk("data", "xxxx")), pf::WAVERR_NOT_WAVE},
        {"no data chunk", sndfix::wave(sndfix::pcm_format(22050, 1, 16), chunk("junk", "abcd")), pf::WAVERR_NO_DATA},
        {"empty data chunk", sndfix::wav_file(22050, 1, 16, ""), pf::WAVERR_NO_DATA},
        {"24-bit samples", sndfix::wav_file(22050, 1, 24, "abcdef"), pf::WAVERR_BAD_FORMAT},
        {"short fmt chunk", chunk("RIFF", "WAVE" + chunk("fmt ", "abcd") + chunk("data", "abcd")), pf::WAVERR_NOT_WAVE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(project() / "bad.wav", std::ios::binary | std::ios::trunc) << c.bytes;
        pf::WavSound sound;
        EXPECT_EQ(pf::wav_read_file("bad.wav", &sound), c.result);
        EXPECT_TRUE(sound.samples.empty());
        EXPECT_EQ(pf::wavplay_start("bad.wav"), c.result);
        EXPECT_FALSE(pf::wavplay_is_playing());
    }
    EXPECT_EQ(pf::wavplay_start("missing.wav"), pf::WAVERR_CANNOT_OPEN);
}

}  // namespace
