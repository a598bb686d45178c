// Sound effects: short WAV files loaded once into a buffer with nine duplicates (ten voices)
// and played by name slot or by buffer index, centred or placed by distance and pan from a
// listener point; one preview channel for the sound registry. Sound exists only between
// snd_start and snd_stop. Everything here runs on the interface thread.
#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "platform/dsound.h"
#include "platform/types.h"

// The index 0..49 of a registered effect in the sound-name table; -1 for none.
using SoundSlot = std::int32_t;

constexpr int SND_SLOTS = 50;         // rows of the sound-name table, and buffer indexes
constexpr int SND_VOICES = 10;        // voices per buffer index: the loaded buffer and 9 duplicates
constexpr int SND_CHANNELS = 10;      // preview channels (only channel 0 is used)
constexpr int SND_NAME_BYTES = 100;   // a row's name, terminator included
constexpr int SND_RINGS = 10;         // distance and pan rings
constexpr int SND_DRIVERS = 15;       // enumerated devices kept

// Errors of snd_voices_load and snd_chan_load (0 is success).
constexpr int SND_LOAD_OK = 0;
constexpr int SND_LOAD_NOT_OPENED = 1;   // the file does not open (snd_chan_load: -1)
constexpr int SND_LOAD_SHORT_HEADER = 2; // fewer than 44 bytes
constexpr int SND_LOAD_NO_DATA_TAG = 3;  // bytes 36..39 are not "data"
constexpr int SND_LOAD_NO_BUFFER = 4;    // the device refused the buffer (format or size)
constexpr int SND_LOAD_NOT_READ = 5;     // the data could not be read or the buffer locked

// One row of the sound-name table: free when buffer_index is -1 and the name is empty.
struct SoundNameRow {
    std::int32_t buffer_index = -1;
    std::array<char, SND_NAME_BYTES> name{};  // the WAV path as registered, CP949
};

// One enumerated sound device.
struct SoundDriverRecord {
    bool has_guid = false;  // false for the default (primary) driver
    pf::SoundGuid guid{};
    std::array<char, 128> description{};
    std::array<char, 128> module{};
};
struct SoundDriverTable {
    std::array<SoundDriverRecord, SND_DRIVERS> records;
    int count = 0;
};

// The sound-name table (50 rows).
extern std::array<SoundNameRow, SND_SLOTS> snd_names;
// The devices found by the last snd_start.
extern SoundDriverTable snd_drivers;

// Starts sound for the window with the listener point (pixels) and the near and far
// distances N and F (pixels); also starts the music timer. 1, or 0 when no device, level or
// primary buffer could be had (the device is then gone).
int snd_start(pf::Hwnd window, std::int32_t listener_x, std::int32_t listener_y, std::int32_t near_distance,
              std::int32_t far_distance);
// Stops the music, frees every sound, the preview channels, the primary buffer and the device.
void snd_stop();
// 1 while the device exists.
int snd_has_device();
// The device, or null without one (the music stream makes its buffer on it).
pf::SoundDevice* snd_device();
// Effects on (snd_enable) or off (snd_disable); only while the device exists.
void snd_enable();
void snd_disable();
// 1 while the device exists and effects are enabled.
int snd_effects_enabled();

// Sets the master volume (clamped to 0..100) on the preview channels and every voice.
void snd_set_volume(std::int32_t volume);
// The master volume, 0..100.
std::int32_t snd_get_volume();
// The master volume as the device takes it: hundredths of a decibel, -10000 (silent) .. 0.
std::int32_t snd_volume_value();

// The slot registered under the path (exact, case counts), or a new one with the file
// loaded; -1 without a device, with a full table or when the file does not load. A path
// longer than 99 bytes is refused (-1) rather than cut, so two long names never share a row.
SoundSlot snd_register(const char* path);
// Frees the slot's voices and empties its row; nothing for an invalid slot.
void snd_free(SoundSlot slot);
// 1 when the slot is 0..49 and holds a buffer index.
int snd_slot_valid(SoundSlot slot);
// Empties every row without freeing voices.
void snd_names_clear();
// Frees the voices of every used row, then empties every row.
void snd_names_free_all();
// Plays the slot centred (looping when loop is non-zero): 1 when a voice started, 0 when none
// did; a negative slot is returned as it is.
int snd_play(SoundSlot slot, int loop);
// Plays the slot once at the field position (x, y) in pixels, by distance and pan; nothing
// for a negative slot.
void snd_play_at(SoundSlot slot, std::int32_t x, std::int32_t y);

// Loads the file into the first free buffer index; that index, or -1 (no device, all 50 in
// use, or the load failed).
int snd_load_wav(const char* path);
// Loads the file into the buffer index with its ten voices; SND_LOAD_OK or an error 1..5
// (-1 for an index outside 0..49). Only the plain 44-byte header layout loads.
int snd_voices_load(const char* path, int index);
// Plays the first idle voice of the index centred at the master volume; 1, or 0 (no device,
// effects off, index free, or all ten voices sounding).
int snd_voices_play(int index, int loop);
// As snd_voices_play, with volume by the distance of (x, y) from the listener and pan by x.
int snd_voices_play_at(int index, std::int32_t x, std::int32_t y, int loop);
// Releases the index's ten voices (with a device and an index 0..49 in use).
void snd_voices_free(int index);
// 1 when the index's voice 0 exists.
int snd_voices_used(int index);
// The first buffer index not in use, or -1.
int snd_voices_find_free();
// Forgets every voice (their buffers are released).
void snd_voices_clear();
// Releases all 500 voices.
void snd_voices_free_all();
// The number of the index's voices sounding now (for tests and the registry's display).
int snd_voices_playing(int index);

// Loads and plays the file once on preview channel 0: 0, an error 2..5, or -1 (no device,
// effects off, or the file does not open).
int snd_preview_play(const char* path);
// Loads the file into a preview channel (no duplicates): 0, an error 2..5, or -1 when the
// file does not open or the channel is outside 0..9.
int snd_chan_load(const char* path, int channel);
// Plays the channel at the master volume, centred (with device and effects enabled).
void snd_chan_play(int channel, int loop);
// Stops and releases the channel's buffer; nothing outside 0..9.
void snd_chan_free(int channel);
// Forgets the 10 preview channels (their buffers go without being stopped first).
void snd_chan_clear();
// Stops and releases all 10 preview channels.
void snd_chan_free_all();
// The channel's buffer, or null (for tests and the registry's stop button).
pf::SoundBuffer* snd_chan_buffer(int channel);
// The voice of an index, or null (for tests).
pf::SoundBuffer* snd_voice(int index, int voice);

// Computes the distance and pan rings from N and F (pixels), with the listener point kept.
void snd_set_range(std::int32_t near_distance, std::int32_t far_distance);
// The volume value v (hundredths of a decibel) at distance d (pixels): v up to N, lower by a
// tenth of (v + 5000) per ring, -10000 beyond the last ring; v as it is below -5000.
std::int32_t snd_distance_volume(std::int32_t volume_value, std::int32_t distance);
// The pan for x (pixels): 0 near the listener, +-500 per ring right / left, -10000 beyond.
std::int32_t snd_pan_for_x(std::int32_t x);
// Ring k (1..10) of the three tables, in pixels; 0 outside 1..10.
std::int32_t snd_distance_ring(int k);
std::int32_t snd_right_ring(int k);
std::int32_t snd_left_ring(int k);
