#include "platform/wavplay.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <mutex>

#include "platform/riff.h"

namespace pf {
namespace {

std::uint16_t le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t le32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(le16(p)) | (static_cast<std::uint32_t>(le16(p + 2)) << 16);
}

int wav_error_of(int riff_result, int not_found) {
    return riff_result == RIFFERR_TRUNCATED ? WAVERR_TRUNCATED : not_found;
}

// Reads the 16 bytes of the "fmt " chunk into a format.
int read_format(RiffFile& f, const RiffChunk& riff, WaveFormat* format) {
    RiffChunk fmt{FOURCC_FMT};
    if (int r = f.descend(fmt, &riff, RIFF_FIND_CHUNK); r != RIFF_OK) return wav_error_of(r, WAVERR_NOT_WAVE);
    if (fmt.size < 16) return WAVERR_NOT_WAVE;
    std::array<std::uint8_t, 16> b{};
    if (f.read(b.data(), 16) != 16) return WAVERR_TRUNCATED;
    format->format_tag = le16(&b[0]);
    format->channels = le16(&b[2]);
    format->samples_per_sec = le32(&b[4]);
    format->avg_bytes_per_sec = le32(&b[8]);
    format->block_align = le16(&b[12]);
    format->bits_per_sample = le16(&b[14]);
    format->extra.clear();
    if (!wave_format_playable(*format)) return WAVERR_BAD_FORMAT;
    return f.ascend(fmt) == RIFF_OK ? WAV_OK : WAVERR_TRUNCATED;
}

// The preview: one device and one buffer, replaced by each start.
struct Preview {
    std::mutex mutex;
    std::unique_ptr<SoundDevice> device;
    std::unique_ptr<SoundBuffer> buffer;
};

Preview& preview() {
    static Preview p;
    return p;
}

}  // namespace

int wav_read_file(const std::string& path, WavSound* out, std::uint32_t max_bytes) {
    *out = WavSound{};
    auto f = RiffFile::open(path);
    if (!f) return WAVERR_CANNOT_OPEN;
    RiffChunk riff{0, 0, FOURCC_WAVE, 0};
    if (int r = f->descend(riff, nullptr, RIFF_FIND_RIFF); r != RIFF_OK) return wav_error_of(r, WAVERR_NOT_WAVE);
    WaveFormat format;
    if (int r = read_format(*f, riff, &format); r != WAV_OK) return r;
    if (f->seek(static_cast<long>(riff.data_offset), SEEK_SET) < 0) return WAVERR_TRUNCATED;
    RiffChunk data{FOURCC_DATA};
    if (int r = f->descend(data, &riff, RIFF_FIND_CHUNK); r != RIFF_OK) return wav_error_of(r, WAVERR_NO_DATA);
    std::uint32_t bytes = std::min(data.size, max_bytes);
    bytes -= bytes % format.block_align;
    if (bytes == 0) return WAVERR_NO_DATA;
    std::vector<std::uint8_t> samples(bytes);
    if (f->read(samples.data(), static_cast<long>(bytes)) != static_cast<long>(bytes)) return WAVERR_TRUNCATED;
    out->format = std::move(format);
    out->samples = std::move(samples);
    return WAV_OK;
}

int wavplay_start(const std::string& path) {
    wavplay_stop();
    WavSound sound;
    if (int r = wav_read_file(path, &sound); r != WAV_OK) return r;
    Preview& p = preview();
    std::lock_guard lock(p.mutex);
    if (!p.device && snd_create_device(nullptr, &p.device) != SND_OK) return WAVERR_NO_DEVICE;
    const SoundBufferDesc desc{SNDBUF_STATIC | SNDBUF_CTRLVOLUME | SNDBUF_GLOBALFOCUS,
                               static_cast<std::uint32_t>(sound.samples.size()), sound.format};
    if (p.device->create_buffer(desc, &p.buffer) != SND_OK) return WAVERR_BAD_FORMAT;
    std::uint8_t *p1 = nullptr, *p2 = nullptr;
    std::uint32_t n1 = 0, n2 = 0;
    if (p.buffer->lock(0, desc.bytes, &p1, &n1, &p2, &n2) != SND_OK) {
        p.buffer.reset();
        return WAVERR_BAD_FORMAT;
    }
    std::memcpy(p1, sound.samples.data(), n1);
    p.buffer->unlock(p1, n1, p2, n2);
    p.buffer->play(false);
    return WAV_OK;
}

void wavplay_stop() {
    Preview& p = preview();
    std::lock_guard lock(p.mutex);
    if (p.buffer) p.buffer->stop();
    p.buffer.reset();
}

bool wavplay_is_playing() {
    Preview& p = preview();
    std::lock_guard lock(p.mutex);
    return p.buffer && (p.buffer->status() & SNDSTATUS_PLAYING);
}

}  // namespace pf
