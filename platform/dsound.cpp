#include "platform/dsound.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>

#include "platform/clock.h"

namespace pf {

// Everything a buffer is; guarded by the mixer's mutex. The sample bytes are shared between
// a buffer and its duplicates and never move while any of them exists, so a caller may write
// through a lock's pointers without holding the mutex.
struct SoundBufferState {
    bool primary = false;
    std::uint32_t flags = 0;
    WaveFormat format;
    std::shared_ptr<std::vector<std::uint8_t>> data;
    std::uint32_t bytes = 0;   // whole blocks only
    std::uint32_t frames = 0;  // bytes / block_align
    std::uint32_t frame = 0;   // play cursor in frames
    std::uint32_t frac = 0;    // fraction of a frame, in 1/2^32
    bool playing = false;
    bool looping = false;
    bool lost = false;
    int volume = 0;
    int pan = 0;
    std::uint32_t frequency = SND_FREQUENCY_ORIGINAL;
    std::vector<std::pair<std::uint8_t*, std::uint8_t*>> locks;  // outstanding lock regions
};

namespace {

constexpr std::uint32_t kMaxBufferBytes = 64u * 1024u * 1024u;
constexpr std::uint32_t kMinBufferBytes = 4;
constexpr std::uint64_t kTickMs = 10;         // how often virtual time mixes
constexpr std::uint32_t kWriteLeadMs = 10;    // how far the write cursor runs ahead
constexpr std::size_t kChunkFrames = 1024;

float amplitude_of(int hundredths_db) {
    if (hundredths_db <= SND_VOLUME_MIN) return 0.0f;
    return static_cast<float>(std::pow(10.0, hundredths_db / 2000.0));
}

std::uint32_t rate_of(const SoundBufferState& b) {
    return b.frequency == SND_FREQUENCY_ORIGINAL ? b.format.samples_per_sec : b.frequency;
}

// One frame of a buffer as left and right values in -32768..32767.
void read_frame(const SoundBufferState& b, std::uint32_t frame, float* left, float* right) {
    const std::uint8_t* p = b.data->data() + static_cast<std::size_t>(frame) * b.format.block_align;
    auto sample = [&](int channel) -> float {
        if (b.format.bits_per_sample == 8) return (static_cast<int>(p[channel]) - 128) * 256.0f;
        const std::uint8_t* s = p + channel * 2;
        return static_cast<float>(static_cast<std::int16_t>(s[0] | (s[1] << 8)));
    };
    *left = sample(0);
    *right = b.format.channels == 2 ? sample(1) : *left;
}

class Mixer {
public:
    Mixer() {
        // The clock must outlive the mixer, so it is made first.
        clock_now_ms();
        clock_add_listener({[this](std::uint64_t now) { return next_due(now); },
                            [this](std::uint64_t now) { tick(now); }});
    }

    std::mutex mutex;
    std::vector<SoundBufferState*> buffers;
    WaveFormat output_format = wave_format_pcm(SND_MIX_RATE, SND_MIX_CHANNELS, 16);
    std::atomic<bool> output_present{true};
    bool host_pulls = false;

    // Capture of the mix.
    bool capturing = false;
    std::size_t capture_limit_frames = 0;
    std::vector<std::int16_t> capture;

    // Mixes frames into out and moves cursors on; the mutex is held.
    void mix_locked(std::int16_t* out, std::size_t frames) {
        std::size_t done = 0;
        while (done < frames) {
            const std::size_t n = std::min(kChunkFrames, frames - done);
            accumulator_.assign(n * 2, 0.0f);
            for (SoundBufferState* b : buffers)
                if (b->playing) mix_voice(*b, accumulator_.data(), n);
            for (std::size_t i = 0; i < n * 2; ++i) {
                const float v = std::clamp(accumulator_[i], -32768.0f, 32767.0f);
                const auto s = static_cast<std::int16_t>(std::lrint(v));
                if (out) out[done * 2 + i] = s;
                record(s);
            }
            done += n;
        }
        refresh_active();
    }

    // Brings the mix up to the clock when the mix follows the clock; the mutex is held.
    void catch_up_locked() {
        if (host_pulls) return;
        const std::uint64_t now = clock_now_ms();
        const std::uint64_t due = now * SND_MIX_RATE / 1000;
        if (due < mixed_frames_) mixed_frames_ = due;  // the clock was set back
        std::uint64_t pending = due - mixed_frames_;
        mixed_frames_ = due;
        while (pending > 0) {
            if (!any_playing() && !capture_has_room()) break;
            const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(pending, kChunkFrames));
            mix_locked(nullptr, n);
            pending -= n;
        }
    }

    // Marks the mix as needing virtual-time ticks from now on.
    void wake_locked() {
        refresh_active();
        if (active_.load()) {
            const std::uint64_t now = clock_now_ms();
            next_tick_.store((now / kTickMs + 1) * kTickMs);
        }
    }

    void refresh_active() { active_.store(any_playing() || capture_has_room()); }

private:
    std::vector<float> accumulator_;
    std::uint64_t mixed_frames_ = 0;
    std::atomic<bool> active_{false};
    std::atomic<std::uint64_t> next_tick_{0};

    // Called by the clock with its own mutex held: only atomics here.
    std::uint64_t next_due(std::uint64_t now) const {
        if (!active_.load()) return UINT64_MAX;
        return std::max(now, next_tick_.load());
    }

    void tick(std::uint64_t now) {
        std::lock_guard lock(mutex);
        catch_up_locked();
        next_tick_.store((now / kTickMs + 1) * kTickMs);
    }

    bool any_playing() const {
        return std::any_of(buffers.begin(), buffers.end(), [](const SoundBufferState* b) { return b->playing; });
    }

    bool capture_has_room() const { return capturing && capture.size() < capture_limit_frames * 2; }

    void record(std::int16_t s) {
        if (capturing && capture.size() < capture_limit_frames * 2) capture.push_back(s);
    }

    static void mix_voice(SoundBufferState& b, float* acc, std::size_t n) {
        if (b.frames == 0) {
            b.playing = false;
            return;
        }
        const float amp = amplitude_of(b.volume);
        const float gain_left = amp * amplitude_of(-std::max(0, b.pan));
        const float gain_right = amp * amplitude_of(-std::max(0, -b.pan));
        const std::uint64_t step = (static_cast<std::uint64_t>(rate_of(b)) << 32) / SND_MIX_RATE;
        for (std::size_t i = 0; i < n; ++i) {
            float l0, r0, l1, r1;
            read_frame(b, b.frame, &l0, &r0);
            std::uint32_t next = b.frame + 1;
            if (next >= b.frames) next = b.looping ? 0 : b.frame;
            read_frame(b, next, &l1, &r1);
            const float t = static_cast<float>(b.frac / 4294967296.0);
            acc[i * 2] += (l0 + (l1 - l0) * t) * gain_left;
            acc[i * 2 + 1] += (r0 + (r1 - r0) * t) * gain_right;
            const std::uint64_t moved = static_cast<std::uint64_t>(b.frac) + step;
            std::uint64_t frame = b.frame + (moved >> 32);
            b.frac = static_cast<std::uint32_t>(moved);
            if (frame >= b.frames) {
                if (!b.looping) {
                    b.playing = false;
                    b.frame = 0;
                    b.frac = 0;
                    return;
                }
                frame %= b.frames;
            }
            b.frame = static_cast<std::uint32_t>(frame);
        }
    }
};

Mixer& mixer() {
    // Never destroyed: sound buffers held by other static objects may go after it at exit.
    static Mixer* m = new Mixer;
    return *m;
}

// Where the caller may write: a little ahead of the play cursor while playing, since the
// frames right at the cursor are being mixed; at the play cursor when stopped. In bytes.
std::uint32_t write_cursor(const SoundBufferState& b) {
    const std::uint64_t lead = b.playing ? (rate_of(b) * kWriteLeadMs / 1000 + 1) : 0;
    return static_cast<std::uint32_t>((b.frame + lead) % b.frames) * b.format.block_align;
}

bool valid_level(int level) { return level >= SNDSCL_NORMAL && level <= SNDSCL_EXCLUSIVE; }

const SoundGuid kOutputGuid{0x51, 0x56, 0x4d, 0x58, 0x01, 0x00, 0x00, 0x00,
                            0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71};

}  // namespace

WaveFormat wave_format_pcm(std::uint32_t rate, std::uint16_t channels, std::uint16_t bits) {
    WaveFormat f;
    f.format_tag = WAVE_FORMAT_PCM;
    f.channels = channels;
    f.samples_per_sec = rate;
    f.bits_per_sample = bits;
    f.block_align = static_cast<std::uint16_t>(channels * (bits / 8));
    f.avg_bytes_per_sec = rate * f.block_align;
    return f;
}

bool wave_format_playable(const WaveFormat& f) {
    if (f.format_tag != WAVE_FORMAT_PCM) return false;
    if (f.channels != 1 && f.channels != 2) return false;
    if (f.bits_per_sample != 8 && f.bits_per_sample != 16) return false;
    if (f.block_align != f.channels * (f.bits_per_sample / 8)) return false;
    return f.samples_per_sec >= SND_FREQUENCY_MIN && f.samples_per_sec <= SND_FREQUENCY_MAX;
}

std::vector<SoundDriverInfo> snd_enumerate() {
    std::vector<SoundDriverInfo> list;
    if (!mixer().output_present.load()) return list;
    list.push_back({false, {}, "Primary Sound Driver", ""});
    list.push_back({true, kOutputGuid, "Mixed Output", "pfmix"});
    return list;
}

int snd_create_device(const SoundGuid* guid, std::unique_ptr<SoundDevice>* out) {
    out->reset();
    if (!mixer().output_present.load()) return SNDERR_NO_DRIVER;
    if (guid && *guid != kOutputGuid) return SNDERR_NO_DRIVER;
    *out = std::make_unique<SoundDevice>();
    return SND_OK;
}

SoundDevice::~SoundDevice() = default;

int SoundDevice::set_cooperative_level(Hwnd window, int level) {
    if (!valid_level(level)) return SNDERR_INVALID_PARAM;
    std::lock_guard lock(mixer().mutex);
    level_ = level;
    window_ = window;
    return SND_OK;
}

int SoundDevice::cooperative_level() const {
    std::lock_guard lock(mixer().mutex);
    return level_;
}

Hwnd SoundDevice::cooperative_window() const {
    std::lock_guard lock(mixer().mutex);
    return window_;
}

int SoundDevice::create_buffer(const SoundBufferDesc& desc, std::unique_ptr<SoundBuffer>* out) {
    out->reset();
    auto state = std::make_unique<SoundBufferState>();
    state->flags = desc.flags | SNDBUF_SOFTWARE;
    if (desc.flags & SNDBUF_PRIMARY) {
        if (desc.bytes != 0) return SNDERR_INVALID_PARAM;
        state->primary = true;
    } else {
        if (!wave_format_playable(desc.format)) return SNDERR_BAD_FORMAT;
        const std::uint32_t block = desc.format.block_align;
        const std::uint32_t bytes = desc.bytes / block * block;  // a partial block is never played
        if (desc.bytes < kMinBufferBytes || bytes == 0 || desc.bytes > kMaxBufferBytes)
            return SNDERR_INVALID_PARAM;
        state->format = desc.format;
        state->bytes = bytes;
        state->frames = bytes / block;
        const std::uint8_t silence = desc.format.bits_per_sample == 8 ? 0x80 : 0x00;
        state->data = std::make_shared<std::vector<std::uint8_t>>(bytes, silence);
    }
    *out = std::make_unique<SoundBuffer>(std::move(state));
    return SND_OK;
}

int SoundDevice::duplicate_buffer(const SoundBuffer& source, std::unique_ptr<SoundBuffer>* out) {
    out->reset();
    auto state = std::make_unique<SoundBufferState>();
    {
        std::lock_guard lock(mixer().mutex);
        const SoundBufferState& s = *source.state_;
        if (s.primary) return SNDERR_INVALID_CALL;
        if (s.lost) return SNDERR_BUFFER_LOST;
        state->flags = s.flags;
        state->format = s.format;
        state->data = s.data;
        state->bytes = s.bytes;
        state->frames = s.frames;
        state->volume = s.volume;
        state->pan = s.pan;
        state->frequency = s.frequency;
    }
    *out = std::make_unique<SoundBuffer>(std::move(state));
    return SND_OK;
}

SoundBuffer::SoundBuffer(std::unique_ptr<SoundBufferState> state) : state_(std::move(state)) {
    Mixer& m = mixer();
    std::lock_guard lock(m.mutex);
    m.catch_up_locked();
    m.buffers.push_back(state_.get());
}

SoundBuffer::~SoundBuffer() {
    Mixer& m = mixer();
    std::lock_guard lock(m.mutex);
    m.catch_up_locked();
    m.buffers.erase(std::remove(m.buffers.begin(), m.buffers.end(), state_.get()), m.buffers.end());
    m.refresh_active();
}

SoundBufferCaps SoundBuffer::caps() const {
    std::lock_guard lock(mixer().mutex);
    return {state_->flags, state_->bytes};
}

WaveFormat SoundBuffer::format() const {
    Mixer& m = mixer();
    std::lock_guard lock(m.mutex);
    return state_->primary ? m.output_format : state_->format;
}

int SoundBuffer::set_format(const WaveFormat& f) {
    Mixer& m = mixer();
    std::lock_guard lock(m.mutex);
    if (!state_->primary) return SNDERR_INVALID_CALL;
    if (!wave_format_playable(f)) return SNDERR_BAD_FORMAT;
    m.output_format = f;  // recorded; the mix itself always runs at 44100 Hz stereo
    return SND_OK;
}

int SoundBuffer::lock(std::uint32_t offset, std::uint32_t bytes, std::uint8_t** p1, std::uint32_t* n1,
                      std::uint8_t** p2, std::uint32_t* n2, std::uint32_t flags) {
    Mixer& m = mixer();
    std::lock_guard guard(m.mutex);
    m.catch_up_locked();
    *p1 = nullptr;
    *n1 = 0;
    if (p2) *p2 = nullptr;
    if (n2) *n2 = 0;
    SoundBufferState& b = *state_;
    if (b.primary) return SNDERR_INVALID_CALL;
    if (b.lost) return SNDERR_BUFFER_LOST;
    if (flags & SNDLOCK_FROMWRITECURSOR) offset = write_cursor(b);
    if (flags & SNDLOCK_ENTIREBUFFER) bytes = b.bytes;
    if (offset >= b.bytes || bytes == 0 || bytes > b.bytes) return SNDERR_INVALID_PARAM;
    const std::uint32_t first = std::min(bytes, b.bytes - offset);
    const std::uint32_t second = bytes - first;
    if (second > 0 && (!p2 || !n2)) return SNDERR_INVALID_PARAM;
    *p1 = b.data->data() + offset;
    *n1 = first;
    if (second > 0) {
        *p2 = b.data->data();
        *n2 = second;
    }
    b.locks.emplace_back(*p1, second > 0 ? *p2 : nullptr);
    return SND_OK;
}

int SoundBuffer::unlock(std::uint8_t* p1, std::uint32_t, std::uint8_t* p2, std::uint32_t) {
    std::lock_guard guard(mixer().mutex);
    auto& locks = state_->locks;
    auto it = std::find(locks.begin(), locks.end(), std::make_pair(p1, p2));
    if (it == locks.end()) return SNDERR_INVALID_PARAM;
    locks.erase(it);
    return SND_OK;
}

int SoundBuffer::play(bool looping) {
    Mixer& m = mixer();
    std::lock_guard guard(m.mutex);
    m.catch_up_locked();
    SoundBufferState& b = *state_;
    if (b.lost) return SNDERR_BUFFER_LOST;
    if (b.primary) return SND_OK;  // the primary always runs
    b.playing = true;
    b.looping = looping;
    m.wake_locked();
    return SND_OK;
}

int SoundBuffer::stop() {
    Mixer& m = mixer();
    std::lock_guard guard(m.mutex);
    m.catch_up_locked();
    state_->playing = false;
    m.refresh_active();
    return SND_OK;
}

int SoundBuffer::get_position(std::uint32_t* play, std::uint32_t* write) const {
    Mixer& m = mixer();
    std::lock_guard guard(m.mutex);
    m.catch_up_locked();
    const SoundBufferState& b = *state_;
    if (b.lost) return SNDERR_BUFFER_LOST;
    if (b.primary) {
        if (play) *play = 0;
        if (write) *write = 0;
        return SND_OK;
    }
    if (play) *play = b.frame * b.format.block_align;
    if (write) *write = write_cursor(b);
    return SND_OK;
}

int SoundBuffer::set_position(std::uint32_t play) {
    Mixer& m = mixer();
    std::lock_guard guard(m.mutex);
    m.catch_up_locked();
    SoundBufferState& b = *state_;
    if (b.primary) return SNDERR_INVALID_CALL;
    if (play >= b.bytes) return SNDERR_INVALID_PARAM;
    b.frame = play / b.format.block_align;
    b.frac = 0;
    return SND_OK;
}

std::uint32_t SoundBuffer::status() const {
    Mixer& m = mixer();
    std::lock_guard guard(m.mutex);
    m.catch_up_locked();
    const SoundBufferState& b = *state_;
    if (b.lost) return SNDSTATUS_BUFFERLOST;
    std::uint32_t s = 0;
    if (b.playing || b.primary) s |= SNDSTATUS_PLAYING;
    if (b.playing && b.looping) s |= SNDSTATUS_LOOPING;
    return s;
}

int SoundBuffer::set_volume(int hundredths_db) {
    Mixer& m = mixer();
    std::lock_guard guard(m.mutex);
    if (!(state_->flags & SNDBUF_CTRLVOLUME)) return SNDERR_CONTROL_UNAVAILABLE;
    if (hundredths_db < SND_VOLUME_MIN || hundredths_db > SND_VOLUME_MAX) return SNDERR_INVALID_PARAM;
    m.catch_up_locked();
    state_->volume = hundredths_db;
    return SND_OK;
}

int SoundBuffer::volume() const {
    std::lock_guard guard(mixer().mutex);
    return state_->volume;
}

int SoundBuffer::set_pan(int pan) {
    Mixer& m = mixer();
    std::lock_guard guard(m.mutex);
    if (!(state_->flags & SNDBUF_CTRLPAN)) return SNDERR_CONTROL_UNAVAILABLE;
    if (pan < SND_PAN_LEFT || pan > SND_PAN_RIGHT) return SNDERR_INVALID_PARAM;
    m.catch_up_locked();
    state_->pan = pan;
    return SND_OK;
}

int SoundBuffer::pan() const {
    std::lock_guard guard(mixer().mutex);
    return state_->pan;
}

int SoundBuffer::set_frequency(std::uint32_t hz) {
    Mixer& m = mixer();
    std::lock_guard guard(m.mutex);
    if (!(state_->flags & SNDBUF_CTRLFREQUENCY) || state_->primary) return SNDERR_CONTROL_UNAVAILABLE;
    if (hz != SND_FREQUENCY_ORIGINAL && (hz < SND_FREQUENCY_MIN || hz > SND_FREQUENCY_MAX))
        return SNDERR_INVALID_PARAM;
    m.catch_up_locked();
    state_->frequency = hz;
    return SND_OK;
}

std::uint32_t SoundBuffer::frequency() const {
    Mixer& m = mixer();
    std::lock_guard guard(m.mutex);
    return state_->primary ? m.output_format.samples_per_sec : rate_of(*state_);
}

int SoundBuffer::restore() {
    std::lock_guard guard(mixer().mutex);
    state_->lost = false;
    return SND_OK;
}

void SoundBuffer::make_lost() {
    Mixer& m = mixer();
    std::lock_guard guard(m.mutex);
    m.catch_up_locked();
    state_->lost = true;
    state_->playing = false;
    m.refresh_active();
}

void snd_mix(std::int16_t* out, std::size_t frames) {
    Mixer& m = mixer();
    std::lock_guard guard(m.mutex);
    m.mix_locked(out, frames);
}

void snd_set_host_pulls(bool pulls) {
    Mixer& m = mixer();
    std::lock_guard guard(m.mutex);
    if (!pulls) {
        m.host_pulls = false;
        m.catch_up_locked();  // starts following the clock from now
    } else {
        m.catch_up_locked();
        m.host_pulls = true;
    }
}

void snd_set_output_present(bool present) { mixer().output_present.store(present); }

void snd_capture_begin(unsigned max_seconds) {
    Mixer& m = mixer();
    std::lock_guard guard(m.mutex);
    m.catch_up_locked();
    m.capture.clear();
    m.capturing = true;
    m.capture_limit_frames = static_cast<std::size_t>(max_seconds) * SND_MIX_RATE;
    m.wake_locked();
}

std::vector<std::int16_t> snd_capture_end() {
    Mixer& m = mixer();
    std::lock_guard guard(m.mutex);
    m.catch_up_locked();
    m.capturing = false;
    m.refresh_active();
    std::vector<std::int16_t> taken;
    taken.swap(m.capture);
    return taken;
}

std::vector<std::int16_t> snd_capture_peek() {
    Mixer& m = mixer();
    std::lock_guard guard(m.mutex);
    m.catch_up_locked();
    return m.capture;
}

}  // namespace pf
