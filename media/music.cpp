#include "media/music.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "media/mbox.h"
#include "media/snd.h"
#include "platform/file.h"
#include "platform/mmtimer.h"
#include "platform/thread.h"

std::array<MusicStream, MUSIC_STREAMS> music_streams;

namespace {

struct MusicState {
    std::array<char, MUSIC_NAME_BYTES> current{};
    std::int32_t volume = 100;
    std::int32_t volume_value = 0;
    bool paused = false;
    unsigned timer = 0;
};

MusicState& state() {
    static MusicState s;
    return s;
}

// The refill flag (the timer refills only while it is 1) and the refill guard (1 while a
// refill runs). The refill takes the guard before it looks at the flag, and the interface
// thread clears the flag before it looks at the guard, so once it has seen the guard free
// after clearing the flag no refill can be touching a stream.
std::atomic<int> refill_flag{0};
std::atomic<int> refill_guard{0};

bool stream_ok(int stream) { return stream >= 0 && stream < MUSIC_STREAMS; }

std::int32_t value_of(std::int32_t volume) { return volume == 0 ? pf::SND_VOLUME_MIN : volume * 100 - 10000; }

std::uint16_t le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t le32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint8_t silence_of(const pf::WaveFormat& f) { return f.bits_per_sample == 8 ? 0x80 : 0x00; }

// Fills n bytes at p with the stream's next data, going back to the start of the data at
// its end so the music loops. What cannot be filled (a read error, or data that gives
// nothing even from its start) is left silent, so the loop always ends.
void fill_from_data(MusicStream& st, std::uint8_t* p, std::uint32_t n) {
    std::uint32_t done = 0;
    bool rewound = false;
    while (done < n) {
        if (st.data_chunk.size > 0) {
            std::uint32_t got = 0;
            const int r = music_wav_read(*st.file, n - done, p + done, &st.data_chunk, &got);
            done += got;
            if (r != 0) break;
            if (got > 0) {
                rewound = false;
                continue;
            }
        }
        if (rewound) break;
        if (music_wav_seek_data(*st.file, &st.data_chunk, st.riff_chunk) != 0) break;
        rewound = true;
    }
    if (done < n) std::memset(p + done, silence_of(st.format), n - done);
}

// Writes the part of a stream's buffer played since the last refill (all of it after the
// buffer was lost and restored).
void refill_stream(MusicStream& st) {
    pf::SoundBuffer& buffer = *st.buffer;
    const std::uint32_t size = static_cast<std::uint32_t>(st.buffer_bytes);
    bool restored = false;
    if (buffer.status() & pf::SNDSTATUS_BUFFERLOST) {
        if (buffer.restore() != pf::SND_OK) return;
        st.write_position = 0;
        restored = true;
    }
    std::uint32_t play = 0;
    if (buffer.get_position(&play, nullptr) != pf::SND_OK) return;
    if (play == st.write_position && !restored) return;
    const std::uint32_t amount = restored ? size : (play + size - st.write_position) % size;
    std::uint8_t *p1 = nullptr, *p2 = nullptr;
    std::uint32_t n1 = 0, n2 = 0;
    if (buffer.lock(st.write_position, amount, &p1, &n1, &p2, &n2) != pf::SND_OK) return;
    fill_from_data(st, p1, n1);
    if (p2 && n2) fill_from_data(st, p2, n2);
    buffer.unlock(p1, n1, p2, n2);
    st.write_position = (st.write_position + amount) % size;
    if (restored) buffer.play(true);
}

void timer_proc(unsigned) {
    if (refill_flag.load() == 0) return;
    if (refill_guard.exchange(1) != 0) return;
    if (refill_flag.load() != 0) music_refill_tick();
    refill_guard.store(0);
}

// Waits in 100 ms sleeps until no refill runs, without taking the guard.
void wait_for_refill_end() {
    while (refill_guard.load() != 0) pf::thread_sleep_ms(100);
}

void clear_name() { state().current.fill(0); }

}  // namespace

// ---- WAV reading

int music_wav_open(const char* path, std::unique_ptr<pf::RiffFile>* file, pf::WaveFormat* format,
                   pf::RiffChunk* riff) {
    file->reset();
    *format = pf::WaveFormat{};
    auto fail = [&](int error) {
        file->reset();
        *format = pf::WaveFormat{};
        return error;
    };
    if (!path) return MUSIC_WAV_CANNOT_OPEN;
    *file = pf::RiffFile::open(path);
    if (!*file) return MUSIC_WAV_CANNOT_OPEN;
    pf::RiffFile& f = **file;
    if (f.descend(*riff, nullptr, 0) != pf::RIFF_OK || riff->id != pf::FOURCC_RIFF ||
        riff->form_type != pf::FOURCC_WAVE)
        return fail(MUSIC_WAV_NOT_WAVE);
    pf::RiffChunk fmt;
    fmt.id = pf::FOURCC_FMT;
    if (f.descend(fmt, riff, pf::RIFF_FIND_CHUNK) != pf::RIFF_OK || fmt.size < 16) return fail(MUSIC_WAV_NOT_WAVE);
    std::array<std::uint8_t, 16> pcm{};
    if (f.read(pcm.data(), 16) != 16) return fail(MUSIC_WAV_CANNOT_READ);
    format->format_tag = le16(pcm.data());
    format->channels = le16(pcm.data() + 2);
    format->samples_per_sec = le32(pcm.data() + 4);
    format->avg_bytes_per_sec = le32(pcm.data() + 8);
    format->block_align = le16(pcm.data() + 12);
    format->bits_per_sample = le16(pcm.data() + 14);
    if (format->format_tag != pf::WAVE_FORMAT_PCM) {
        // The count of extra bytes and the bytes themselves must lie inside the chunk.
        std::array<std::uint8_t, 2> count{};
        if (fmt.size < 18 || f.read(count.data(), 2) != 2) return fail(MUSIC_WAV_NOT_WAVE);
        const std::uint32_t extra = le16(count.data());
        if (18 + extra > fmt.size) return fail(MUSIC_WAV_NOT_WAVE);
        try {
            format->extra.resize(extra);
        } catch (const std::bad_alloc&) {
            return fail(MUSIC_WAV_NO_MEMORY);
        }
        if (extra && f.read(format->extra.data(), static_cast<long>(extra)) != static_cast<long>(extra))
            return fail(MUSIC_WAV_NOT_WAVE);
    }
    if (f.ascend(fmt) != pf::RIFF_OK) return fail(MUSIC_WAV_NOT_WAVE);
    return 0;
}

int music_wav_seek_data(pf::RiffFile& file, pf::RiffChunk* data, const pf::RiffChunk& riff) {
    if (file.seek(static_cast<long>(riff.data_offset), SEEK_SET) < 0) return MUSIC_WAV_CANNOT_READ;
    data->id = pf::FOURCC_DATA;
    return file.descend(*data, &riff, pf::RIFF_FIND_CHUNK) == pf::RIFF_OK ? 0 : MUSIC_WAV_CANNOT_READ;
}

int music_wav_read(pf::RiffFile& file, std::uint32_t bytes, std::uint8_t* target, pf::RiffChunk* data,
                   std::uint32_t* read) {
    *read = 0;
    const std::uint32_t wanted = std::min(bytes, data->size);
    if (wanted == 0) return 0;
    const long got = file.read(target, static_cast<long>(wanted));
    if (got < 0) return MUSIC_WAV_CANNOT_READ;
    *read = static_cast<std::uint32_t>(got);
    data->size -= *read;
    return *read < wanted ? MUSIC_WAV_SHORT : 0;
}

void music_wav_close(std::unique_ptr<pf::RiffFile>* file, pf::WaveFormat* format) {
    file->reset();
    *format = pf::WaveFormat{};
}

// ---- streams

int music_stream_open(const char* path, int stream) {
    if (!stream_ok(stream)) return MUSIC_OPEN_BUSY;
    MusicStream& st = music_streams[static_cast<std::size_t>(stream)];
    if (st.active) return MUSIC_OPEN_BUSY;
    if (music_wav_open(path, &st.file, &st.format, &st.riff_chunk) != 0) return MUSIC_OPEN_NOT_WAVE;
    if (st.format.format_tag != pf::WAVE_FORMAT_PCM) {
        music_wav_close(&st.file, &st.format);
        return MUSIC_OPEN_NOT_PCM;
    }
    // An empty data chunk could never fill the buffer; it is refused like a missing one.
    if (music_wav_seek_data(*st.file, &st.data_chunk, st.riff_chunk) != 0 || st.data_chunk.size == 0) {
        music_wav_close(&st.file, &st.format);
        return MUSIC_OPEN_NO_DATA;
    }
    pf::SoundDevice* device = snd_device();
    const pf::SoundBufferDesc desc{pf::SNDBUF_CTRLVOLUME | pf::SNDBUF_CTRLPAN | pf::SNDBUF_CTRLFREQUENCY |
                                       pf::SNDBUF_GLOBALFOCUS | pf::SNDBUF_GETCURRENTPOSITION2,
                                   MUSIC_BUFFER_BYTES, st.format};
    if (device && device->create_buffer(desc, &st.buffer) != pf::SND_OK) device->create_buffer(desc, &st.buffer);
    if (!st.buffer) {
        mbox_show("caps1", "caps1");
        mbox_show("caps2", "caps2");
        music_wav_close(&st.file, &st.format);
        return MUSIC_OPEN_NO_BUFFER;
    }
    st.buffer_bytes = static_cast<std::int32_t>(st.buffer->caps().bytes);
    st.write_position = 0;
    st.paused_position = 0;
    std::uint8_t *p1 = nullptr, *p2 = nullptr;
    std::uint32_t n1 = 0, n2 = 0;
    if (st.buffer->lock(0, 0, &p1, &n1, &p2, &n2, pf::SNDLOCK_ENTIREBUFFER) == pf::SND_OK) {
        fill_from_data(st, p1, n1);
        if (p2 && n2) fill_from_data(st, p2, n2);
        st.buffer->unlock(p1, n1, p2, n2);
    }
    st.active = 1;
    return 0;
}

void music_stream_close(int stream) {
    if (!stream_ok(stream)) return;
    MusicStream& st = music_streams[static_cast<std::size_t>(stream)];
    if (!st.active) return;
    st.active = 0;
    music_wav_close(&st.file, &st.format);
    st.buffer.reset();
    st.buffer_bytes = 0;
    st.write_position = 0;
    st.paused_position = 0;
    st.data_chunk = {};
    st.riff_chunk = {};
}

void music_stream_stop(int stream) {
    if (music_stream_playing(stream)) music_streams[static_cast<std::size_t>(stream)].buffer->stop();
}

int music_stream_playing(int stream) {
    if (!music_stream_active(stream)) return 0;
    return music_streams[static_cast<std::size_t>(stream)].buffer->status() & pf::SNDSTATUS_PLAYING ? 1 : 0;
}

int music_stream_active(int stream) {
    return stream_ok(stream) && music_streams[static_cast<std::size_t>(stream)].active ? 1 : 0;
}

void music_stream_mute(int stream) {
    if (music_stream_active(stream)) music_streams[static_cast<std::size_t>(stream)].buffer->set_volume(pf::SND_VOLUME_MIN);
}

void music_stream_unmute(int stream) {
    if (music_stream_active(stream))
        music_streams[static_cast<std::size_t>(stream)].buffer->set_volume(state().volume_value);
}

int music_file_exists(const char* path) { return path && pf::file_exists(path) ? 1 : 0; }

// ---- the timer

int music_timer_start() {
    MusicState& s = state();
    refill_flag.store(1);
    if (s.timer) return 1;
    if (pf::mmtimer_begin_period(MUSIC_TIMER_MS) != pf::MMTIMER_OK) {
        mbox_show("not sound Period - timer", "pp");
        return 0;
    }
    s.timer = pf::mmtimer_set_event(MUSIC_TIMER_MS, 10, timer_proc, pf::MMTIMER_PERIODIC);
    if (!s.timer) {
        pf::mmtimer_end_period(MUSIC_TIMER_MS);
        mbox_show("not sound Event - timer", "pp");
        return 0;
    }
    return 1;
}

void music_timer_stop() {
    MusicState& s = state();
    refill_flag.store(0);
    if (!s.timer) return;
    pf::mmtimer_kill(s.timer);
    pf::mmtimer_end_period(MUSIC_TIMER_MS);
    wait_for_refill_end();
    s.timer = 0;
}

int music_timer_running() { return state().timer ? 1 : 0; }

int music_stream_refill(int stream) {
    if (!stream_ok(stream)) return 0;
    if (refill_guard.exchange(1) != 0) return 0;  // a refill runs already
    MusicStream& st = music_streams[static_cast<std::size_t>(stream)];
    const bool refilled = st.active && st.buffer && st.buffer_bytes > 0;
    if (refilled) refill_stream(st);
    refill_guard.store(0);
    return refilled ? 1 : 0;
}

void music_refill_tick() {
    for (MusicStream& st : music_streams)
        if (st.active && st.buffer && st.buffer_bytes > 0) refill_stream(st);
}

// ---- music

void music_init() {
    MusicState& s = state();
    // A timer still running from an earlier start would refill records about to be cleared.
    music_timer_stop();
    for (int i = 0; i < MUSIC_STREAMS; ++i) music_stream_close(i);
    if (!snd_has_device()) return;
    s.paused = false;
    if (music_timer_start()) {
        clear_name();
        s.volume = 100;  // its sound value stays as last set, so streams keep sounding that loud
    } else {
        mbox_show("음악재생용 타이머설정 에러", "음악재생");
    }
}

void music_shutdown() {
    music_timer_stop();
    for (int i = 0; i < MUSIC_STREAMS; ++i) music_stream_close(i);
    clear_name();
}

int music_play(const char* path) {
    MusicState& s = state();
    if (!snd_has_device() || !music_file_exists(path)) return 0;
    if (s.current[0] && std::strcmp(s.current.data(), path) == 0) return 1;
    refill_flag.store(0);
    wait_for_refill_end();
    music_stream_stop(0);
    music_stream_close(0);
    clear_name();
    if (music_stream_open(path, 0) != 0) {
        refill_flag.store(1);
        return 0;
    }
    MusicStream& st = music_streams[0];
    st.buffer->set_volume(s.volume_value);
    if (s.paused)
        st.paused_position = 0;
    else
        st.buffer->play(true);
    // A name longer than the field is cut; asking for it again then restarts the music.
    std::strncpy(s.current.data(), path, s.current.size() - 1);
    refill_flag.store(1);
    return 1;
}

const char* music_current_file() { return state().current.data(); }

void music_pause() {
    MusicState& s = state();
    s.paused = true;
    if (music_stream_active(0)) {
        MusicStream& st = music_streams[0];
        st.buffer->stop();
        std::uint32_t play = 0;
        st.buffer->get_position(&play, nullptr);
        st.paused_position = static_cast<std::int32_t>(play);
    }
    for (int i = 1; i < MUSIC_STREAMS; ++i) music_stream_mute(i);
}

void music_resume() {
    MusicState& s = state();
    if (music_stream_active(0)) {
        MusicStream& st = music_streams[0];
        st.buffer->set_position(static_cast<std::uint32_t>(st.paused_position));
        st.buffer->play(true);
    }
    s.paused = false;
    for (int i = 1; i < MUSIC_STREAMS; ++i) music_stream_unmute(i);
}

int music_is_paused() { return state().paused ? 1 : 0; }

void music_set_volume(std::int32_t volume) {
    if (volume < 0 || volume > 100 || !snd_has_device()) return;
    MusicState& s = state();
    s.volume = volume;
    s.volume_value = value_of(volume);
    for (MusicStream& st : music_streams)
        if (st.active && st.buffer) st.buffer->set_volume(s.volume_value);
}

std::int32_t music_get_volume() { return state().volume; }
std::int32_t music_volume_value() { return state().volume_value; }

void music_set_volume_value(std::int32_t volume) {
    if (volume < 0 || volume > 100 || !snd_has_device()) return;
    state().volume = volume;
    state().volume_value = value_of(volume);
}
