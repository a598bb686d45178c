// Streamed music: one PCM WAV file played without end through a looping buffer of about
// 128 kB, refilled every 80 ms on the multimedia timer's thread with the next bytes of the
// file (from the start of the data again at its end). Exists while sound is started
// (snd_start calls music_init, snd_stop music_shutdown). Everything but the refill runs on
// the interface thread; the refill touches a stream only while the refill flag is set, and
// the interface thread opens or closes one only after clearing it and seeing no refill run.
#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

#include "platform/dsound.h"
#include "platform/riff.h"

constexpr int MUSIC_STREAMS = 10;                    // records; only stream 0 is ever opened
constexpr std::uint32_t MUSIC_BUFFER_BYTES = 131070; // asked for; the device rounds to blocks
constexpr std::uint32_t MUSIC_TIMER_MS = 80;         // refill period
constexpr int MUSIC_NAME_BYTES = 200;                // the current name, terminator included

// Errors of music_stream_open.
constexpr int MUSIC_OPEN_BUSY = -1;       // the stream is open already
constexpr int MUSIC_OPEN_NOT_WAVE = -100; // the file is not readable as WAV
constexpr int MUSIC_OPEN_NOT_PCM = -101;
constexpr int MUSIC_OPEN_NO_BUFFER = -102;
constexpr int MUSIC_OPEN_NO_DATA = -103;  // no "data" chunk, or an empty one

// Errors of the WAV reading calls (0 is success).
constexpr int MUSIC_WAV_CANNOT_OPEN = 57600;
constexpr int MUSIC_WAV_NOT_WAVE = 57601;  // not a RIFF WAVE, or a bad "fmt " chunk
constexpr int MUSIC_WAV_CANNOT_READ = 57602;
constexpr int MUSIC_WAV_SHORT = 57603;     // the file ends before the data chunk does
constexpr int MUSIC_WAV_NO_MEMORY = 0xE000;

// One stream record.
struct MusicStream {
    std::int32_t active = 0;
    pf::WaveFormat format;                 // the file's format with its extra bytes
    std::unique_ptr<pf::RiffFile> file;    // the open WAV file
    pf::RiffChunk data_chunk;              // its size counts the bytes still to read
    pf::RiffChunk riff_chunk;              // for seeking back to the data
    std::unique_ptr<pf::SoundBuffer> buffer;
    std::int32_t buffer_bytes = 0;         // as the device reports it
    std::uint32_t write_position = 0;      // where the next refill writes, bytes
    std::int32_t paused_position = 0;      // play position kept by music_pause, bytes
};

// The ten stream records.
extern std::array<MusicStream, MUSIC_STREAMS> music_streams;

// Clears the records and, with a device, starts the refill timer; the music volume reads
// 100 afterwards while the value streams play at stays as last set.
void music_init();
// Stops the timer, closes every stream and empties the current name.
void music_shutdown();
// Plays the file looping from its start: 1, or when it plays already (same name, exact) 1
// with nothing changed; 0 without a device, for a file that does not open (the old music
// goes on) or for one that does not stream (the old music has stopped then).
int music_play(const char* path);
// The current music's name, "" when none.
const char* music_current_file();
// Stops the music keeping its place (other open streams are muted).
void music_pause();
// Goes on from the kept place.
void music_resume();
// 1 while paused.
int music_is_paused();
// Sets the music volume 0..100 on every open stream; nothing outside 0..100 or without a device.
void music_set_volume(std::int32_t volume);
// The music volume, 0..100.
std::int32_t music_get_volume();
// The music volume as the device takes it, hundredths of a decibel: -10000 for 0.
std::int32_t music_volume_value();
// With a device and 0..100: stores the volume and its value only.
void music_set_volume_value(std::int32_t volume);

// Opens the file into the stream, prefilled and ready to play: 0 or MUSIC_OPEN_*.
int music_stream_open(const char* path, int stream);
// Closes an open stream: file, format and buffer go, positions cleared.
void music_stream_close(int stream);
// Stops the stream's buffer when it is open and playing.
void music_stream_stop(int stream);
// 1 while the stream's buffer plays.
int music_stream_playing(int stream);
// 1 while the stream is open.
int music_stream_active(int stream);
// Volume -10000 / the music volume on an open stream.
void music_stream_mute(int stream);
void music_stream_unmute(int stream);
// 1 when the file opens for reading.
int music_file_exists(const char* path);

// Sets the refill flag and starts the 80 ms timer unless it runs; 1, or 0 (a message shown).
int music_timer_start();
// Clears the refill flag, stops the timer and waits until no refill runs.
void music_timer_stop();
// 1 while the timer exists.
int music_timer_running();
// Refills the part of an open stream's buffer played since its last refill, going on from
// the start of the data at its end (the stream loops): 1; 0 for a stream that is not open
// or outside 0..9, and when a refill runs already (the guard the timer takes too).
int music_stream_refill(int stream);
// One refill of every open stream, as the timer does it (also for benchmarks).
void music_refill_tick();

// Opens a WAV file: 0 with *file, *format and *riff set, or MUSIC_WAV_* (nothing left open).
int music_wav_open(const char* path, std::unique_ptr<pf::RiffFile>* file, pf::WaveFormat* format,
                   pf::RiffChunk* riff);
// Positions the file at the start of the "data" chunk of riff: 0 with *data set, or an error.
int music_wav_seek_data(pf::RiffFile& file, pf::RiffChunk* data, const pf::RiffChunk& riff);
// Reads at most bytes of what is left of the data chunk into target, lowering its size by
// what was read: 0 with *read set, or MUSIC_WAV_SHORT / MUSIC_WAV_CANNOT_READ.
int music_wav_read(pf::RiffFile& file, std::uint32_t bytes, std::uint8_t* target, pf::RiffChunk* data,
                   std::uint32_t* read);
// Closes the file and forgets the format.
void music_wav_close(std::unique_ptr<pf::RiffFile>* file, pf::WaveFormat* format);
