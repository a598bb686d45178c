#include "platform/movie.h"

#include "platform/clock.h"
#include "tests/testkit/ffmpeg.h"
#include "tests/testkit/testkit.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

struct Shown {
    std::uint64_t at_ms;
    int width;
    int height;
    std::uint16_t centre;
    std::uint16_t corner;  // bottom-right pixel, read through the pitch
};

struct RecordingFrames : pf::MovieFrameSink {
    std::vector<Shown> shown;
    void movie_frame(const std::uint16_t* pixels, int pitch, int w, int h) override {
        auto at = [&](int x, int y) {
            return reinterpret_cast<const std::uint16_t*>(reinterpret_cast<const std::uint8_t*>(pixels) + y * pitch)[x];
        };
        shown.push_back({pf::clock_now_ms(), w, h, at(w / 2, h / 2), at(w - 1, h - 1)});
    }
};

// Takes at most `limit` frames a call (0: all), like a streaming buffer with little room.
struct RecordingSound : pf::MovieAudioSink {
    std::size_t limit = 0;
    std::vector<std::int16_t> samples;
    std::size_t movie_audio(const std::int16_t* s, std::size_t frames) override {
        const std::size_t n = limit ? std::min(limit, frames) : frames;
        samples.insert(samples.end(), s, s + n * 2);
        return n;
    }
};

enum class Hue { red, green, other };

Hue hue_of(std::uint16_t p) {
    const int r = p >> 11, g = (p >> 5) & 63, b = p & 31;
    if (r > 24 && g < 12 && b < 7) return Hue::red;
    if (g > 24 && r < 7 && b < 7) return Hue::green;
    return Hue::other;
}

class MovieTest : public testkit::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        if (!testkit::ffmpeg_available()) GTEST_SKIP() << "ffmpeg is not installed";
    }

    // A 64 x 48 movie at 10 pictures a second: red for half a second, then a middle green
    // (which a 555 surface shows wrongly unless converted); with a
    // 440 Hz tone when asked.
    std::string make_movie(const std::string& name, bool with_sound = true) {
        const std::string path = (project() / name).string();
        std::vector<std::string> args = {"-f", "lavfi", "-i", "color=c=red:s=64x48:r=10:d=0.5",
                                         "-f", "lavfi", "-i", "color=c=green:s=64x48:r=10:d=0.5"};
        if (with_sound) {
            args.insert(args.end(), {"-f", "lavfi", "-i", "sine=frequency=440:duration=1:sample_rate=22050"});
        }
        args.insert(args.end(), {"-filter_complex", "[0:v][1:v]concat=n=2:v=1:a=0[v]", "-map", "[v]"});
        if (with_sound) args.insert(args.end(), {"-map", "2:a", "-c:a", "aac"});
        args.insert(args.end(), {"-c:v", "mpeg4", "-pix_fmt", "yuv420p", "-movflags", "+faststart", path});
        EXPECT_TRUE(testkit::ffmpeg_run(args)) << "could not encode " << name;
        return path;
    }

    // Polls every step_ms until the movie ends; returns the moment it ended, or -1 when
    // it hadn't ended by limit_ms.
    std::int64_t play_to_end(pf::Movie& m, unsigned step_ms = 10, std::uint64_t limit_ms = 5000) {
        m.start();
        while (!m.poll()) {
            if (pf::clock_now_ms() >= limit_ms) return -1;
            advance(step_ms);
        }
        return static_cast<std::int64_t>(pf::clock_now_ms());
    }
};

TEST_F(MovieTest, plays_to_its_end_and_reports_it_once_time_reaches_the_duration) {
    for (bool with_sound : {true, false}) {
        SCOPED_TRACE(with_sound ? "with sound" : "pictures only");
        const std::string path = make_movie(with_sound ? "a.mov" : "b.mp4", with_sound);
        pf::clock_set_virtual(true, 0);
        auto movie = pf::movie_open(path);
        ASSERT_NE(movie, nullptr);
        EXPECT_EQ(movie->width(), 64);
        EXPECT_EQ(movie->height(), 48);
        EXPECT_EQ(movie->has_audio(), with_sound);
        EXPECT_GE(movie->duration_ms(), 950u);
        EXPECT_LE(movie->duration_ms(), 1100u);
        RecordingFrames frames;
        movie->set_frame_sink(&frames);
        const std::int64_t ended = play_to_end(*movie);
        ASSERT_GE(ended, 0) << "never ended";
        EXPECT_GE(static_cast<std::uint64_t>(ended), movie->duration_ms());
        EXPECT_LT(static_cast<std::uint64_t>(ended), movie->duration_ms() + 50);
        EXPECT_EQ(movie->frames_shown(), 10);
        EXPECT_EQ(frames.shown.size(), 10u);
        EXPECT_TRUE(movie->poll()) << "the end stays reported";
        EXPECT_EQ(frames.shown.size(), 10u);
    }
}

TEST_F(MovieTest, pictures_follow_the_clock_scaled_to_the_output_size) {
    const std::string path = make_movie("colours.mov");
    struct Case {
        int out_w, out_h, want_w, want_h;
    };
    for (const Case c : {Case{0, 0, 64, 48}, Case{32, 24, 32, 24}, Case{101, 75, 101, 75}}) {
        SCOPED_TRACE(c.want_w);
        pf::clock_set_virtual(true, 0);
        auto movie = pf::movie_open(path);
        ASSERT_NE(movie, nullptr);
        RecordingFrames frames;
        movie->set_frame_sink(&frames);
        movie->set_output_size(c.out_w, c.out_h);
        movie->start();
        movie->poll();
        ASSERT_EQ(frames.shown.size(), 1u) << "the first picture shows at once";
        advance(250);
        movie->poll();
        ASSERT_FALSE(frames.shown.empty());
        const Shown early = frames.shown.back();
        EXPECT_EQ(early.width, c.want_w);
        EXPECT_EQ(early.height, c.want_h);
        EXPECT_EQ(hue_of(early.centre), Hue::red);
        EXPECT_EQ(hue_of(early.corner), Hue::red);
        EXPECT_EQ(frames.shown.size(), 2u) << "pictures passed over are skipped, not all shown at once";
        advance(450);  // 700 ms: the green half
        movie->poll();
        EXPECT_EQ(hue_of(frames.shown.back().centre), Hue::green);
        EXPECT_EQ(hue_of(frames.shown.back().corner), Hue::green);
        EXPECT_EQ(frames.shown.back().at_ms, 700u);
    }
}

TEST_F(MovieTest, sound_arrives_as_44100_hz_stereo_even_through_a_small_sink) {
    const std::string path = make_movie("tone.mov");
    std::vector<std::size_t> totals;
    for (std::size_t limit : {std::size_t{0}, std::size_t{1000}}) {
        SCOPED_TRACE(limit);
        pf::clock_set_virtual(true, 0);
        auto movie = pf::movie_open(path);
        ASSERT_NE(movie, nullptr);
        RecordingSound sound;
        sound.limit = limit;
        movie->set_audio_sink(&sound);
        ASSERT_GE(play_to_end(*movie), 0);
        const std::size_t frames = sound.samples.size() / 2;
        EXPECT_NEAR(static_cast<double>(frames), 44100.0, 44100.0 * 0.05);
        double sum = 0;
        bool same_both_sides = true;
        for (std::size_t i = 0; i + 1 < sound.samples.size(); i += 2) {
            sum += static_cast<double>(sound.samples[i]) * sound.samples[i];
            same_both_sides = same_both_sides && sound.samples[i] == sound.samples[i + 1];
        }
        EXPECT_TRUE(same_both_sides) << "a mono tone is heard on both sides";
        EXPECT_GT(std::sqrt(sum / static_cast<double>(frames)), 1000.0) << "the tone is there, not silence";
        totals.push_back(frames);
    }
    ASSERT_EQ(totals.size(), 2u);
    EXPECT_EQ(totals[0], totals[1]) << "what a small sink leaves is offered again";
}

TEST_F(MovieTest, stop_ends_at_once_and_delivers_nothing_more) {
    auto movie = pf::movie_open(make_movie("stop.mov"));
    ASSERT_NE(movie, nullptr);
    RecordingFrames frames;
    movie->set_frame_sink(&frames);
    movie->start();
    advance(300);
    EXPECT_FALSE(movie->poll());
    const std::size_t seen = frames.shown.size();
    movie->stop();
    advance(300);
    EXPECT_TRUE(movie->poll());
    EXPECT_EQ(frames.shown.size(), seen);
    EXPECT_EQ(movie->position_ms(), 300u);
}

TEST_F(MovieTest, refuses_files_that_are_not_movies) {
    const std::string real = make_movie("real.mov");
    struct Case {
        const char* name;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"notes.txt", "This is a text file.\nIt has two lines.\n"},
        {"notes.mov", "This is a text file.\nIt has two lines.\n"},
        {"empty.mov", ""},
        // A playlist would make the movie reach for other files.
        {"list.m3u8", "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1.0,\n" + real + "\n#EXT-X-ENDLIST\n"},
        {"join.ffconcat", "ffconcat version 1.0\nfile '" + real + "'\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(project() / c.name, std::ios::binary) << c.bytes;
        EXPECT_EQ(pf::movie_open((project() / c.name).string()), nullptr);
    }
    EXPECT_EQ(pf::movie_open((project() / "missing.mov").string()), nullptr);
    EXPECT_EQ(pf::movie_open("concat:" + real + "|" + real), nullptr) << "a path is never a protocol";
}

TEST_F(MovieTest, truncated_or_damaged_movie_is_refused_or_ends_cleanly) {
    const std::string path = make_movie("whole.mov");
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 1000u);
    int opened = 0;
    struct Case {
        double keep;    // part of the file kept
        bool damaged;   // the middle third overwritten with noise
    };
    for (const Case c : {Case{0.02, false}, Case{0.3, false}, Case{0.6, false}, Case{0.95, false}, Case{1.0, true}}) {
        const double part = c.keep;
        SCOPED_TRACE(part);
        std::string cut = bytes.substr(0, static_cast<std::size_t>(bytes.size() * part));
        if (c.damaged) {
            for (std::size_t i = cut.size() / 3; i < cut.size() * 2 / 3; ++i) cut[i] = static_cast<char>(i * 131 + 7);
        }
        const auto cut_path = project() / "cut.mov";
        std::ofstream(cut_path, std::ios::binary | std::ios::trunc) << cut;
        pf::clock_set_virtual(true, 0);
        auto movie = pf::movie_open(cut_path.string());
        if (!movie) continue;
        ++opened;
        RecordingFrames frames;
        RecordingSound sound;
        movie->set_frame_sink(&frames);
        movie->set_audio_sink(&sound);
        EXPECT_GE(play_to_end(*movie), 0) << "a broken movie still ends";
        EXPECT_LE(frames.shown.size(), 10u);
        if (part < 0.5) {
            EXPECT_LT(frames.shown.size(), 10u) << "only what the file still holds is shown";
        }
    }
    EXPECT_GE(opened, 2) << "the index comes first, so most cut files still open";
}

TEST_F(MovieTest, plays_into_a_rectangle_of_a_surface_leaving_the_rest) {
    const std::string path = make_movie("surface.mov");
    struct Case {
        const char* name;
        pf::PixelLayout layout;
        bool lose_target;
        std::uint16_t background;
    };
    for (const Case c : {Case{"565", pf::PixelLayout::rgb565, false, 0x001F},
                         Case{"555", pf::PixelLayout::rgb555, false, 0x001F},
                         Case{"target lost", pf::PixelLayout::rgb565, true, 0x001F}}) {
        SCOPED_TRACE(c.name);
        pf::clock_set_virtual(true, 0);
        pf::dd_desktop().layout = c.layout;
        pf::DisplayRef dd;
        ASSERT_EQ(pf::dd_create(pf::DdDevice::default_device, nullptr, &dd), pf::DD_OK);
        ASSERT_EQ(dd->set_cooperative_level(pf::kNoWindow, pf::DDSCL_NORMAL), pf::DD_OK);
        pf::SurfaceDesc desc;
        desc.flags = pf::DDSD_CAPS | pf::DDSD_WIDTH | pf::DDSD_HEIGHT;
        desc.caps = pf::DDSCAPS_OFFSCREENPLAIN | pf::DDSCAPS_SYSTEMMEMORY;
        desc.width = 100;
        desc.height = 80;
        pf::SurfaceRef target;
        ASSERT_EQ(dd->create_surface(desc, &target), pf::DD_OK);
        pf::DdBltFx fill;
        fill.fill_color = c.background;
        ASSERT_EQ(target->blt(nullptr, nullptr, nullptr, pf::DDBLT_COLORFILL, &fill), pf::DD_OK);

        const pf::Rect dest{10, 20, 74, 68};
        auto movie = pf::movie_open(path);
        ASSERT_NE(movie, nullptr);
        auto sink = pf::movie_surface_sink(dd, target, dest);
        ASSERT_NE(sink, nullptr);
        movie->set_output_size(dest.width(), dest.height());
        movie->set_frame_sink(sink.get());
        movie->start();
        if (c.lose_target) target->test_lose(1);
        movie->poll();
        auto pixel = [&](int x, int y) {
            pf::LockedRect l;
            EXPECT_EQ(target->lock(nullptr, pf::DDLOCK_WAIT, &l), pf::DD_OK);
            const std::uint16_t p = reinterpret_cast<const std::uint16_t*>(reinterpret_cast<const std::uint8_t*>(l.pixels) + y * l.pitch)[x];
            target->unlock();
            return p;
        };
        auto hue = [&](std::uint16_t p) {
            if (c.layout == pf::PixelLayout::rgb555) p = static_cast<std::uint16_t>(((p & 0x7FE0) << 1) | (p & 0x1F));
            return hue_of(p);
        };
        EXPECT_EQ(sink->frames_drawn(), 1);
        EXPECT_EQ(hue(pixel(10, 20)), Hue::red);
        EXPECT_EQ(hue(pixel(73, 67)), Hue::red);
        EXPECT_EQ(pixel(9, 20), c.background);
        EXPECT_EQ(pixel(74, 67), c.background);
        EXPECT_EQ(pixel(73, 68), c.background);
        advance(700);
        movie->poll();
        EXPECT_EQ(hue(pixel(40, 40)), Hue::green);
        EXPECT_EQ(pixel(99, 79), c.background);
    }
}

TEST_F(MovieTest, player_shows_pictures_at_natural_size_and_its_sound_is_heard_then_stops) {
    const std::string path = make_movie("player.mov");
    pf::DisplayRef dd;
    ASSERT_EQ(pf::dd_create(pf::DdDevice::default_device, nullptr, &dd), pf::DD_OK);
    ASSERT_EQ(dd->set_cooperative_level(pf::kNoWindow, pf::DDSCL_NORMAL), pf::DD_OK);
    pf::SurfaceDesc desc;
    desc.flags = pf::DDSD_CAPS | pf::DDSD_WIDTH | pf::DDSD_HEIGHT;
    desc.caps = pf::DDSCAPS_OFFSCREENPLAIN | pf::DDSCAPS_SYSTEMMEMORY;
    desc.width = 120;
    desc.height = 90;
    pf::SurfaceRef target;
    ASSERT_EQ(dd->create_surface(desc, &target), pf::DD_OK);
    std::unique_ptr<pf::SoundDevice> device;
    ASSERT_EQ(pf::snd_create_device(nullptr, &device), pf::SND_OK);

    auto player = pf::movie_player_open(path, dd, target, pf::Rect{5, 7, 5, 7}, device.get());
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->dest(), (pf::Rect{5, 7, 69, 55}));
    EXPECT_TRUE(player->has_sound());
    pf::snd_capture_begin();
    player->start();
    while (!player->poll()) {
        ASSERT_LT(pf::clock_now_ms(), 3000u) << "never ended";
        advance(7);
    }
    const std::uint64_t ended = pf::clock_now_ms();
    advance(400);
    const auto mix = pf::snd_capture_end();
    ASSERT_GE(mix.size() / 2, (ended + 300) * 44100 / 1000);

    // The tone is heard without gaps while the movie plays (allowing for the start of
    // the mix), and nothing is heard once it has ended.
    const std::size_t heard_from = 44100 / 20, heard_to = 44100 * 9 / 10;
    std::size_t longest_quiet = 0, quiet = 0;
    double sum = 0;
    for (std::size_t f = heard_from; f < heard_to; ++f) {
        const std::int16_t left = mix[f * 2];
        sum += static_cast<double>(left) * left;
        quiet = left == 0 ? quiet + 1 : 0;
        longest_quiet = std::max(longest_quiet, quiet);
    }
    EXPECT_GT(std::sqrt(sum / static_cast<double>(heard_to - heard_from)), 1000.0);
    EXPECT_LT(longest_quiet, 10u) << "the sound never runs dry while the movie plays";
    const std::size_t after = static_cast<std::size_t>((ended + 50) * 44100 / 1000);
    EXPECT_TRUE(std::all_of(mix.begin() + static_cast<std::ptrdiff_t>(after * 2), mix.end(), [](std::int16_t v) { return v == 0; }))
        << "no old sound after the end";

    pf::LockedRect l;
    ASSERT_EQ(target->lock(nullptr, pf::DDLOCK_WAIT, &l), pf::DD_OK);
    auto at = [&](int x, int y) { return reinterpret_cast<const std::uint16_t*>(reinterpret_cast<const std::uint8_t*>(l.pixels) + y * l.pitch)[x]; };
    EXPECT_EQ(hue_of(at(5, 7)), Hue::green);
    EXPECT_EQ(hue_of(at(68, 54)), Hue::green);
    EXPECT_EQ(at(69, 54), 0);
    EXPECT_EQ(at(68, 55), 0);
    target->unlock();
}

TEST_F(MovieTest, opens_stored_paths_without_regard_to_case_and_refuses_climbing_out) {
    const std::string made = make_movie("made.mov");
    std::filesystem::create_directories(project() / "Movies");
    std::filesystem::copy_file(made, project() / "Movies" / "Intro.MOV");
    std::filesystem::copy_file(made, project() / std::filesystem::path(u8"영상.mov"));
    std::filesystem::copy_file(made, project().parent_path() / (project().filename().string() + "_outside.mov"));
    struct Case {
        std::string stored;
        bool opens;
    };
    for (const Case& c : {Case{"movies\\intro.mov", true}, Case{"MOVIES/INTRO.mov", true}, Case{"영상.MOV", true},
                          Case{"..\\" + project().filename().string() + "_outside.mov", false}}) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(pf::movie_open(c.stored) != nullptr, c.opens);
    }
    std::filesystem::remove(project().parent_path() / (project().filename().string() + "_outside.mov"));
}

}  // namespace
