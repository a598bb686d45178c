#include "platform/riff.h"

#include <array>
#include <fstream>

#include "tests/platform/snd_fixtures.h"
#include "tests/testkit/testkit.h"

namespace {

using sndfix::chunk;
using RiffTest = testkit::HostTest;

// Opens a file made of bytes in the project folder.
std::unique_ptr<pf::RiffFile> open_bytes(const std::filesystem::path& folder, const std::string& name,
                                         const std::string& bytes) {
    std::ofstream(folder / name, std::ios::binary) << bytes;
    return pf::RiffFile::open((folder / name).string());
}

TEST_F(RiffTest, descends_into_wave_fmt_and_data_past_other_chunks) {
    const std::string odd = "abc";  // an odd chunk is followed by a pad byte
    const std::string bytes = sndfix::wave(sndfix::pcm_format(22050, 1, 8),
                                           chunk("LIST", "INFO" + chunk("ICMT", odd)) + chunk("junk", odd) +
                                               chunk("data", "12345"));
    auto f = open_bytes(project(), "a.wav", bytes);
    ASSERT_NE(f, nullptr);
    pf::RiffChunk riff{0, 0, pf::FOURCC_WAVE, 0};
    ASSERT_EQ(f->descend(riff, nullptr, pf::RIFF_FIND_RIFF), pf::RIFF_OK);
    EXPECT_EQ(riff.size, bytes.size() - 8);
    EXPECT_EQ(riff.data_offset, 12u);
    pf::RiffChunk fmt{pf::FOURCC_FMT};
    ASSERT_EQ(f->descend(fmt, &riff, pf::RIFF_FIND_CHUNK), pf::RIFF_OK);
    EXPECT_EQ(fmt.size, 16u);
    std::array<char, 16> format{};
    EXPECT_EQ(f->read(format.data(), 16), 16);
    EXPECT_EQ(format[0], 1);
    ASSERT_EQ(f->ascend(fmt), pf::RIFF_OK);
    pf::RiffChunk data{pf::FOURCC_DATA};
    ASSERT_EQ(f->descend(data, &riff, pf::RIFF_FIND_CHUNK), pf::RIFF_OK);
    EXPECT_EQ(data.size, 5u);
    std::array<char, 8> got{};
    EXPECT_EQ(f->read(got.data(), 8), 6);  // 5 and the pad byte, then the file ends
    EXPECT_EQ(std::string(got.data(), 5), "12345");

    // Seeking back to the contents of the RIFF chunk finds the data chunk again.
    EXPECT_EQ(f->seek(riff.data_offset, SEEK_SET), 12);
    pf::RiffChunk again{pf::FOURCC_DATA};
    ASSERT_EQ(f->descend(again, &riff, pf::RIFF_FIND_CHUNK), pf::RIFF_OK);
    EXPECT_EQ(again.data_offset, data.data_offset);
    pf::RiffChunk missing{pf::fourcc('c', 'u', 'e', ' ')};
    EXPECT_EQ(f->seek(riff.data_offset, SEEK_SET), 12);
    EXPECT_EQ(f->descend(missing, &riff, pf::RIFF_FIND_CHUNK), pf::RIFFERR_CHUNK_NOT_FOUND);
    EXPECT_EQ(f->seek(1, SEEK_END), -1);
}

TEST_F(RiffTest, refuses_truncated_chunks) {
    const std::string good = sndfix::wav_file(8000, 1, 8, std::string(100, 'x'));
    struct Case {
        const char* what;
        std::string bytes;
        int riff_result;
        int data_result;
    };
    const Case cases[] = {
        {"cut inside the data", good.substr(0, good.size() - 10), pf::RIFFERR_TRUNCATED, pf::RIFF_OK},
        {"cut inside a header", good.substr(0, 6), pf::RIFFERR_CHUNK_NOT_FOUND, pf::RIFF_OK},
        {"empty", "", pf::RIFFERR_CHUNK_NOT_FOUND, pf::RIFF_OK},
        {"data larger than its form", chunk("RIFF", "WAVE" + chunk("fmt ", sndfix::pcm_format(8000, 1, 8)) +
                                                       "data\xff\xff\xff\x7f" + "abcd"),
         pf::RIFF_OK, pf::RIFFERR_TRUNCATED},
        {"a form of 2 bytes", std::string("RIFF\x02\x00\x00\x00WA", 10), pf::RIFFERR_TRUNCATED, pf::RIFF_OK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto f = open_bytes(project(), "t.wav", c.bytes);
        ASSERT_NE(f, nullptr);
        pf::RiffChunk riff{0, 0, pf::FOURCC_WAVE, 0};
        ASSERT_EQ(f->descend(riff, nullptr, pf::RIFF_FIND_RIFF), c.riff_result);
        if (c.riff_result != pf::RIFF_OK) continue;
        pf::RiffChunk data{pf::FOURCC_DATA};
        EXPECT_EQ(f->descend(data, &riff, pf::RIFF_FIND_CHUNK), c.data_result);
    }
}

TEST_F(RiffTest, a_missing_file_does_not_open) { EXPECT_EQ(pf::RiffFile::open("nothing-here.wav"), nullptr); }

}  // namespace
