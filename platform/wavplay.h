// WAV files for the layer's mixer: reading a PCM WAV file whole, and the listen preview of
// the WAV file box, which plays one file once and stops it on demand.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/dsound.h"

namespace pf {

constexpr int WAV_OK = 0;
constexpr int WAVERR_CANNOT_OPEN = -1;  // the file does not open
constexpr int WAVERR_NOT_WAVE = -2;     // no "RIFF" form of type "WAVE", or no "fmt " chunk
constexpr int WAVERR_BAD_FORMAT = -3;   // not PCM of 8/16 bits, 1/2 channels
constexpr int WAVERR_TRUNCATED = -4;    // a chunk runs past the end of the file
constexpr int WAVERR_NO_DATA = -5;      // no "data" chunk, or an empty one
constexpr int WAVERR_NO_DEVICE = -6;    // no sound output to play it on

// The sound of a WAV file.
struct WavSound {
    WaveFormat format;
    std::vector<std::uint8_t> samples;  // the "data" chunk, whole blocks only
};

// Reads a PCM WAV file (chunks other than "fmt " and "data" are skipped); at most max_bytes
// of its data are kept. WAV_OK with *out filled, or a WAVERR_* code with *out empty.
int wav_read_file(const std::string& path, WavSound* out, std::uint32_t max_bytes = 64u * 1024u * 1024u);

// Plays the WAV file once through the mixer, stopping what the preview played before.
// WAV_OK, or a WAVERR_* code (nothing plays then).
int wavplay_start(const std::string& path);

// Stops the preview and lets its buffer go; nothing when it does not play.
void wavplay_stop();

// True while the preview is sounding (false once the file has played to its end).
bool wavplay_is_playing();

}  // namespace pf
