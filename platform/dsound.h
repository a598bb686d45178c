// Sound output: a device, a primary buffer that records the output format, and secondary
// buffers (static or streaming) that the layer mixes into one 44100 Hz 16-bit stereo stream.
// Every call is safe from any thread. In the headless host the mix advances with the virtual
// clock and can be captured; a real host pulls the mix with snd_mix from its audio thread.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/types.h"

namespace pf {

// Results of the sound calls: 0 is success, every failure has its own code.
constexpr int SND_OK = 0;
constexpr int SNDERR_INVALID_PARAM = -1;        // a bad argument (size, offset, range)
constexpr int SNDERR_OUT_OF_MEMORY = -2;        // a buffer too large to make
constexpr int SNDERR_NO_DRIVER = -3;            // no such device, or no sound output at all
constexpr int SNDERR_BUFFER_LOST = -4;          // the buffer must be restored first
constexpr int SNDERR_BAD_FORMAT = -5;           // a wave format the mixer cannot play
constexpr int SNDERR_CONTROL_UNAVAILABLE = -6;  // volume, pan or frequency not asked for
constexpr int SNDERR_INVALID_CALL = -7;         // not allowed on this kind of buffer

// Cooperative levels, recorded by the device.
constexpr int SNDSCL_NORMAL = 1;
constexpr int SNDSCL_PRIORITY = 2;
constexpr int SNDSCL_EXCLUSIVE = 3;

// Buffer flags of SoundBufferDesc.
constexpr std::uint32_t SNDBUF_PRIMARY = 0x0001;       // the device's primary buffer (format only)
constexpr std::uint32_t SNDBUF_STATIC = 0x0002;        // loaded once and played (a hint)
constexpr std::uint32_t SNDBUF_SOFTWARE = 0x0008;      // mixed in software (always true here)
constexpr std::uint32_t SNDBUF_CTRLFREQUENCY = 0x0020;
constexpr std::uint32_t SNDBUF_CTRLPAN = 0x0040;
constexpr std::uint32_t SNDBUF_CTRLVOLUME = 0x0080;
constexpr std::uint32_t SNDBUF_GETCURRENTPOSITION2 = 0x10000;  // exact play cursor (a hint)
constexpr std::uint32_t SNDBUF_GLOBALFOCUS = 0x8000;   // keeps sounding without the focus

// Status bits of SoundBuffer::status.
constexpr std::uint32_t SNDSTATUS_PLAYING = 0x1;
constexpr std::uint32_t SNDSTATUS_BUFFERLOST = 0x2;
constexpr std::uint32_t SNDSTATUS_LOOPING = 0x4;

// Flags of SoundBuffer::lock.
constexpr std::uint32_t SNDLOCK_FROMWRITECURSOR = 0x1;  // the offset argument is ignored
constexpr std::uint32_t SNDLOCK_ENTIREBUFFER = 0x2;     // the byte count argument is ignored

// Limits, in hundredths of a decibel and in hertz.
constexpr int SND_VOLUME_MAX = 0;
constexpr int SND_VOLUME_MIN = -10000;  // silent
constexpr int SND_PAN_LEFT = -10000;
constexpr int SND_PAN_CENTER = 0;
constexpr int SND_PAN_RIGHT = 10000;
constexpr std::uint32_t SND_FREQUENCY_ORIGINAL = 0;
constexpr std::uint32_t SND_FREQUENCY_MIN = 100;
constexpr std::uint32_t SND_FREQUENCY_MAX = 200000;

// The mixed output: 44100 frames a second, two interleaved 16-bit channels.
constexpr int SND_MIX_RATE = 44100;
constexpr int SND_MIX_CHANNELS = 2;

// A wave format. Only PCM (tag 1), 8 or 16 bits, 1 or 2 channels plays.
struct WaveFormat {
    std::uint16_t format_tag = 1;
    std::uint16_t channels = 2;
    std::uint32_t samples_per_sec = 44100;
    std::uint32_t avg_bytes_per_sec = 176400;
    std::uint16_t block_align = 4;
    std::uint16_t bits_per_sample = 16;
    std::vector<std::uint8_t> extra;  // bytes that follow the 18-byte form, if any
    friend bool operator==(const WaveFormat&, const WaveFormat&) = default;
};
constexpr std::uint16_t WAVE_FORMAT_PCM = 1;

// Returns a PCM format with block align and bytes per second filled in.
WaveFormat wave_format_pcm(std::uint32_t rate, std::uint16_t channels, std::uint16_t bits);

// True when the mixer can play the format (PCM, 8/16 bits, 1/2 channels, a consistent block
// align and a rate of 100..200000 Hz).
bool wave_format_playable(const WaveFormat& f);

// A device's identity: 16 bytes.
using SoundGuid = std::array<std::uint8_t, 16>;

// One enumerated device. The default device comes first and has no guid.
struct SoundDriverInfo {
    bool has_guid = false;
    SoundGuid guid{};
    std::string description;  // CP949, at most 127 bytes
    std::string module;       // CP949, at most 127 bytes
};

// The devices there are: the default device first, then each output by its guid.
// Empty when the host has no sound output.
std::vector<SoundDriverInfo> snd_enumerate();

// What a buffer is made with. For the primary buffer bytes is 0 and format is unused.
struct SoundBufferDesc {
    std::uint32_t flags = 0;
    std::uint32_t bytes = 0;  // buffer size in bytes, a whole number of blocks, 4 .. 16 MiB
    WaveFormat format;
};

// The capabilities of a buffer.
struct SoundBufferCaps {
    std::uint32_t flags = 0;
    std::uint32_t bytes = 0;  // size in bytes (0 for the primary buffer)
};

class SoundBuffer;
struct SoundBufferState;

// A sound device. Buffers made by it keep working after the device goes.
class SoundDevice {
public:
    // Devices are made by snd_create_device.
    SoundDevice() = default;
    ~SoundDevice();
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

    // Records the cooperative level for the window; SND_OK, or SNDERR_INVALID_PARAM for an
    // unknown level.
    int set_cooperative_level(Hwnd window, int level);
    // The recorded level, 0 before any.
    int cooperative_level() const;
    // The window given with the level, 0 before any.
    Hwnd cooperative_window() const;

    // Makes a buffer; SND_OK with *out set, or a failure code with *out empty.
    int create_buffer(const SoundBufferDesc& desc, std::unique_ptr<SoundBuffer>* out);
    // Makes a buffer that shares source's sound data, with its own cursor, volume, pan
    // and frequency, stopped at 0; SND_OK or a failure code (the primary cannot be shared).
    int duplicate_buffer(const SoundBuffer& source, std::unique_ptr<SoundBuffer>* out);

private:
    int level_ = 0;
    Hwnd window_ = 0;
};

// Makes a device on the output with this guid (null: the default device); SND_OK with *out
// set, SNDERR_NO_DRIVER when there is no such output.
int snd_create_device(const SoundGuid* guid, std::unique_ptr<SoundDevice>* out);

// A sound buffer. Destroying it stops it and takes it out of the mix.
class SoundBuffer {
public:
    // Buffers are made by SoundDevice (the state type is the layer's own).
    explicit SoundBuffer(std::unique_ptr<SoundBufferState> state);
    ~SoundBuffer();
    SoundBuffer(const SoundBuffer&) = delete;
    SoundBuffer& operator=(const SoundBuffer&) = delete;

    // Flags and size in bytes.
    SoundBufferCaps caps() const;
    // The buffer's wave format (for the primary: the output format recorded).
    WaveFormat format() const;
    // Primary buffer only: records the output format; SND_OK, SNDERR_BAD_FORMAT or
    // SNDERR_INVALID_CALL on a secondary buffer.
    int set_format(const WaveFormat& f);

    // Locks bytes starting at offset (bytes into the buffer) for writing. The region may wrap
    // past the end: *p1/*n1 is the part up to the end, *p2/*n2 the part from the start
    // (null/0 when it does not wrap). SND_OK, SNDERR_INVALID_PARAM (offset past the end,
    // bytes 0 or more than the size), SNDERR_BUFFER_LOST or SNDERR_INVALID_CALL (primary).
    int lock(std::uint32_t offset, std::uint32_t bytes, std::uint8_t** p1, std::uint32_t* n1,
             std::uint8_t** p2, std::uint32_t* n2, std::uint32_t flags = 0);
    // Ends a lock with the pointers and counts written; SND_OK, or SNDERR_INVALID_PARAM when
    // the pointers are not from a lock of this buffer.
    int unlock(std::uint8_t* p1, std::uint32_t n1, std::uint8_t* p2, std::uint32_t n2);

    // Starts playing from the current position, once or looping; SND_OK or
    // SNDERR_BUFFER_LOST. A buffer played once stops at its end with its position back at 0.
    int play(bool looping);
    // Stops, keeping the position; SND_OK.
    int stop();
    // The play cursor and the write cursor (where it is safe to write), in bytes;
    // SND_OK or SNDERR_BUFFER_LOST.
    int get_position(std::uint32_t* play, std::uint32_t* write) const;
    // Moves the play cursor (bytes, rounded down to a block); SND_OK or SNDERR_INVALID_PARAM.
    int set_position(std::uint32_t play);
    // SNDSTATUS_* bits.
    std::uint32_t status() const;

    // Volume in hundredths of a decibel, SND_VOLUME_MIN..0; SND_OK, SNDERR_INVALID_PARAM
    // outside it, SNDERR_CONTROL_UNAVAILABLE without SNDBUF_CTRLVOLUME.
    int set_volume(int hundredths_db);
    // The volume set, in hundredths of a decibel (0 until set).
    int volume() const;
    // Pan in hundredths of a decibel taken from the other side, -10000 (left) .. 10000
    // (right); results as set_volume, with SNDBUF_CTRLPAN.
    int set_pan(int pan);
    // The pan set (0, the centre, until set).
    int pan() const;
    // Playback rate in Hz (SND_FREQUENCY_ORIGINAL: the format's rate); results as set_volume,
    // with SNDBUF_CTRLFREQUENCY. frequency() reports the rate in use, never 0.
    int set_frequency(std::uint32_t hz);
    // The playback rate in use, in Hz.
    std::uint32_t frequency() const;

    // Gives the buffer back after it was lost; the data is kept. SND_OK.
    int restore();
    // Test hook: the buffer becomes lost (stops; calls report SNDERR_BUFFER_LOST).
    void make_lost();

private:
    friend class SoundDevice;
    std::unique_ptr<SoundBufferState> state_;
};

// Mixes the next frames of every playing buffer into out (frames * 2 interleaved samples),
// moving their cursors on as if the frames were played. Safe from the host's audio thread.
void snd_mix(std::int16_t* out, std::size_t frames);

// Tells the layer that the host pulls the mix with snd_mix (true) or that the mix follows the
// clock (false, the default: cursors move with time, virtual or real, and the headless
// host's virtual clock drives the mix as it advances).
void snd_set_host_pulls(bool pulls);

// Test hooks of the headless host: the output exists (true, default) or there is none
// (device creation fails, enumeration is empty).
void snd_set_output_present(bool present);

// Starts recording the mix as it is played (what was recorded before is dropped). At most
// max_seconds are kept; later frames are not recorded.
void snd_capture_begin(unsigned max_seconds = 60);
// Stops recording and returns what was recorded: interleaved left, right samples.
std::vector<std::int16_t> snd_capture_end();
// What has been recorded so far, without stopping.
std::vector<std::int16_t> snd_capture_peek();

}  // namespace pf
