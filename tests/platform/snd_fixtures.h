// Small builders of sound fixtures for the tests of the layer: RIFF chunks, WAV files and
// sample data, made in code.
#pragma once
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace sndfix {

inline void put16(std::string& s, std::uint32_t v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>((v >> 8) & 0xFF));
}
inline void put32(std::string& s, std::uint32_t v) {
    put16(s, v & 0xFFFF);
    put16(s, v >> 16);
}

// A chunk: id, size, payload and a pad byte when the payload is odd.
inline std::string chunk(const char* id, const std::string& payload) {
    std::string s(id, 4);
    put32(s, static_cast<std::uint32_t>(payload.size()));
    s += payload;
    if (payload.size() & 1) s.push_back('\0');
    return s;
}

// The 16-byte PCM format of a "fmt " chunk.
inline std::string pcm_format(std::uint32_t rate, std::uint16_t channels, std::uint16_t bits) {
    std::string s;
    const std::uint16_t block = static_cast<std::uint16_t>(channels * bits / 8);
    put16(s, 1);
    put16(s, channels);
    put32(s, rate);
    put32(s, rate * block);
    put16(s, block);
    put16(s, bits);
    return s;
}

// A RIFF WAVE file holding the given chunks after the "fmt " chunk.
inline std::string wave(const std::string& format, const std::string& chunks_after_fmt) {
    return chunk("RIFF", "WAVE" + chunk("fmt ", format) + chunks_after_fmt);
}

// A plain 44-byte-header WAV file of PCM data.
inline std::string wav_file(std::uint32_t rate, std::uint16_t channels, std::uint16_t bits,
                            const std::string& data) {
    return wave(pcm_format(rate, channels, bits), chunk("data", data));
}

// 16-bit mono samples as little-endian bytes.
inline std::string samples16(const std::vector<std::int16_t>& v) {
    std::string s;
    for (std::int16_t x : v) put16(s, static_cast<std::uint16_t>(x));
    return s;
}

// frames of a sine of hz at rate, peak amplitude, as 16-bit mono samples.
inline std::vector<std::int16_t> sine(double hz, std::uint32_t rate, std::size_t frames, double amplitude) {
    std::vector<std::int16_t> v(frames);
    for (std::size_t i = 0; i < frames; ++i)
        v[i] = static_cast<std::int16_t>(std::lround(amplitude * std::sin(2 * M_PI * hz * i / rate)));
    return v;
}

}  // namespace sndfix
