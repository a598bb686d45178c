#include "media/snd.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "media/msg.h"
#include "media/music.h"
#include "platform/file.h"

std::array<SoundNameRow, SND_SLOTS> snd_names;
SoundDriverTable snd_drivers;

namespace {

using BufferPtr = std::unique_ptr<pf::SoundBuffer>;

struct SoundState {
    std::unique_ptr<pf::SoundDevice> device;
    BufferPtr primary;
    bool effects_enabled = false;
    std::int32_t volume = 100;
    std::int32_t volume_value = 0;
    std::int32_t listener_x = 0;
    std::int32_t listener_y = 0;
    std::int32_t near_distance = 0;
    std::int32_t far_distance = 0;
    std::array<std::int32_t, SND_RINGS> distance_rings{};
    std::array<std::int32_t, SND_RINGS> right_rings{};
    std::array<std::int32_t, SND_RINGS> left_rings{};
    std::array<std::array<BufferPtr, SND_VOICES>, SND_SLOTS> voices;
    std::array<BufferPtr, SND_CHANNELS> channels;
};

SoundState& state() {
    static SoundState s;
    return s;
}

bool index_ok(int index) { return index >= 0 && index < SND_SLOTS; }
bool channel_ok(int channel) { return channel >= 0 && channel < SND_CHANNELS; }

void copy_cut(std::array<char, 128>& to, const std::string& from) {
    to.fill(0);
    const std::size_t n = std::min(from.size(), to.size() - 1);
    std::memcpy(to.data(), from.data(), n);
}

// Empties the device table and stores what the device list reports (15 at most; the
// enumeration goes on past a full table, skipping the rest).
void enumerate_drivers() {
    snd_drivers.count = 0;
    for (const pf::SoundDriverInfo& info : pf::snd_enumerate()) {
        if (snd_drivers.count >= SND_DRIVERS) continue;
        SoundDriverRecord& r = snd_drivers.records[static_cast<std::size_t>(snd_drivers.count++)];
        r = SoundDriverRecord{};
        r.has_guid = info.has_guid;
        r.guid = info.guid;
        copy_cut(r.description, info.description);
        copy_cut(r.module, info.module);
    }
}

// Creates the device on the last device found when there are two or more, else (or when
// that fails) on the default device.
bool create_device() {
    SoundState& s = state();
    enumerate_drivers();
    if (snd_drivers.count >= 2) {
        const SoundDriverRecord& last = snd_drivers.records[static_cast<std::size_t>(snd_drivers.count - 1)];
        if (pf::snd_create_device(last.has_guid ? &last.guid : nullptr, &s.device) == pf::SND_OK) return true;
    }
    return pf::snd_create_device(nullptr, &s.device) == pf::SND_OK;
}

std::uint16_t le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t le32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// What the plain 44-byte header of an effect file says.
struct EffectHeader {
    pf::WaveFormat format;
    std::uint32_t data_bytes = 0;
};

constexpr std::size_t kHeaderBytes = 44;

// Reads and checks the header; SND_LOAD_OK or error 2 / 3.
int read_effect_header(std::FILE* f, EffectHeader* out) {
    std::array<std::uint8_t, kHeaderBytes> head{};
    if (std::fread(head.data(), 1, head.size(), f) != head.size()) return SND_LOAD_SHORT_HEADER;
    if (std::memcmp(head.data() + 36, "data", 4) != 0) return SND_LOAD_NO_DATA_TAG;
    const bool stereo = le16(head.data() + 22) > 1;
    const std::uint16_t block = le16(head.data() + 32);
    out->format.format_tag = pf::WAVE_FORMAT_PCM;
    out->format.channels = stereo ? 2 : 1;
    out->format.samples_per_sec = le32(head.data() + 24);
    out->format.block_align = block;
    out->format.bits_per_sample = le16(head.data() + 34);
    out->format.avg_bytes_per_sec = block * out->format.samples_per_sec;
    out->data_bytes = le32(head.data() + 40);
    return SND_LOAD_OK;
}

constexpr std::uint32_t kEffectFlags =
    pf::SNDBUF_CTRLVOLUME | pf::SNDBUF_CTRLPAN | pf::SNDBUF_CTRLFREQUENCY | pf::SNDBUF_GLOBALFOCUS;

// Reads the buffer's whole length of data from the file into it; false when the lock or a
// read fails. The buffer may be a little shorter than the header says (whole blocks only).
bool read_data_into(std::FILE* f, pf::SoundBuffer& buffer) {
    const std::uint32_t bytes = buffer.caps().bytes;
    std::uint8_t *p1 = nullptr, *p2 = nullptr;
    std::uint32_t n1 = 0, n2 = 0;
    if (buffer.lock(0, bytes, &p1, &n1, &p2, &n2) != pf::SND_OK) return false;
    bool ok = std::fread(p1, 1, n1, f) == n1;
    if (ok && p2 && n2) ok = std::fread(p2, 1, n2, f) == n2;
    buffer.unlock(p1, n1, p2, n2);
    return ok;
}

// Loads an effect file into one new buffer: SND_LOAD_OK with *out set, else error 1..5.
// The voices get a second try as a static software buffer; the preview channel does not.
int load_effect(const char* path, bool second_try, BufferPtr* out) {
    out->reset();
    SoundState& s = state();
    if (!path || !s.device) return SND_LOAD_NOT_OPENED;
    pf::FileHandle f = pf::file_open(path, "rb");
    if (!f) return SND_LOAD_NOT_OPENED;
    EffectHeader header;
    if (int r = read_effect_header(f.get(), &header); r != SND_LOAD_OK) return r;
    pf::SoundBufferDesc desc{second_try ? kEffectFlags : kEffectFlags | pf::SNDBUF_SOFTWARE, header.data_bytes,
                             header.format};
    BufferPtr buffer;
    if (s.device->create_buffer(desc, &buffer) != pf::SND_OK && second_try) {
        desc.flags = kEffectFlags | pf::SNDBUF_STATIC | pf::SNDBUF_SOFTWARE;
        s.device->create_buffer(desc, &buffer);
    }
    if (!buffer) return SND_LOAD_NO_BUFFER;
    if (!read_data_into(f.get(), *buffer)) return SND_LOAD_NOT_READ;
    *out = std::move(buffer);
    return SND_LOAD_OK;
}

// Starts a voice at a volume and pan.
void start_voice(pf::SoundBuffer& voice, std::int32_t volume, std::int32_t pan, int loop) {
    voice.set_volume(volume);
    voice.set_pan(pan);
    voice.play(loop != 0);
}

// The first voice of the index that exists and is not sounding, or null.
pf::SoundBuffer* idle_voice(int index) {
    for (BufferPtr& v : state().voices[static_cast<std::size_t>(index)])
        if (v && !(v->status() & pf::SNDSTATUS_PLAYING)) return v.get();
    return nullptr;
}

bool can_play(int index) {
    const SoundState& s = state();
    return s.device && s.effects_enabled && index_ok(index) && snd_voices_used(index);
}

void clear_row(SoundNameRow& row) {
    row.buffer_index = -1;
    row.name.fill(0);
}

bool row_free(const SoundNameRow& row) { return row.buffer_index == -1 && row.name[0] == 0; }

}  // namespace

// ---- device

int snd_start(pf::Hwnd window, std::int32_t listener_x, std::int32_t listener_y, std::int32_t near_distance,
              std::int32_t far_distance) {
    SoundState& s = state();
    snd_chan_clear();
    snd_voices_clear();
    s.listener_x = listener_x;
    s.listener_y = listener_y;
    s.near_distance = near_distance;
    s.far_distance = far_distance;
    snd_set_range(near_distance, far_distance);

    if (!create_device()) {
        s.effects_enabled = false;
        return 0;
    }
    s.effects_enabled = true;
    if (s.device->set_cooperative_level(window, pf::SNDSCL_NORMAL) != pf::SND_OK) return 0;
    pf::SoundBufferDesc primary_desc;
    primary_desc.flags = pf::SNDBUF_PRIMARY;
    if (s.device->create_buffer(primary_desc, &s.primary) != pf::SND_OK ||
        s.primary->set_format(pf::wave_format_pcm(44100, 2, 16)) != pf::SND_OK) {
        snd_stop();
        return 0;
    }
    snd_set_volume(100);
    music_init();
    snd_names_clear();
    return 1;
}

void snd_stop() {
    SoundState& s = state();
    music_shutdown();
    snd_names_free_all();
    for (BufferPtr& c : s.channels) c.reset();
    snd_voices_free_all();
    s.primary.reset();
    s.device.reset();
    s.effects_enabled = false;
}

int snd_has_device() { return state().device ? 1 : 0; }
pf::SoundDevice* snd_device() { return state().device.get(); }

void snd_enable() {
    if (state().device) state().effects_enabled = true;
}
void snd_disable() {
    if (state().device) state().effects_enabled = false;
}
int snd_effects_enabled() { return state().device && state().effects_enabled ? 1 : 0; }

void snd_set_volume(std::int32_t volume) {
    SoundState& s = state();
    s.volume = std::clamp(volume, 0, 100);
    s.volume_value = s.volume * 100 - 10000;
    for (BufferPtr& c : s.channels)
        if (c) c->set_volume(s.volume_value);
    for (auto& voices : s.voices)
        for (BufferPtr& v : voices)
            if (v) v->set_volume(s.volume_value);
}

std::int32_t snd_get_volume() { return state().volume; }
std::int32_t snd_volume_value() { return state().volume_value; }

// ---- the name table

SoundSlot snd_register(const char* path) {
    if (!path) return -1;
    const std::size_t length = std::strlen(path);
    for (int i = 0; i < SND_SLOTS; ++i) {
        const SoundNameRow& row = snd_names[static_cast<std::size_t>(i)];
        if (row.buffer_index >= 0 && std::strcmp(row.name.data(), path) == 0) return i;
    }
    if (length >= SND_NAME_BYTES) return -1;
    for (int i = 0; i < SND_SLOTS; ++i) {
        SoundNameRow& row = snd_names[static_cast<std::size_t>(i)];
        if (!row_free(row)) continue;
        const int index = snd_load_wav(path);
        if (index < 0) return -1;
        row.name.fill(0);
        std::memcpy(row.name.data(), path, length);
        row.buffer_index = index;
        return i;
    }
    return -1;
}

void snd_free(SoundSlot slot) {
    if (!snd_slot_valid(slot)) return;
    SoundNameRow& row = snd_names[static_cast<std::size_t>(slot)];
    snd_voices_free(row.buffer_index);
    clear_row(row);
}

int snd_slot_valid(SoundSlot slot) {
    return slot >= 0 && slot < SND_SLOTS && snd_names[static_cast<std::size_t>(slot)].buffer_index >= 0 ? 1 : 0;
}

void snd_names_clear() {
    for (SoundNameRow& row : snd_names) clear_row(row);
}

void snd_names_free_all() {
    for (SoundNameRow& row : snd_names)
        if (row.buffer_index >= 0) snd_voices_free(row.buffer_index);
    snd_names_clear();
}

int snd_play(SoundSlot slot, int loop) {
    if (slot < 0) return slot;
    if (slot >= SND_SLOTS) return 0;
    return snd_voices_play(snd_names[static_cast<std::size_t>(slot)].buffer_index, loop);
}

void snd_play_at(SoundSlot slot, std::int32_t x, std::int32_t y) {
    if (slot < 0 || slot >= SND_SLOTS) return;
    snd_voices_play_at(snd_names[static_cast<std::size_t>(slot)].buffer_index, x, y, 0);
}

// ---- voices

int snd_load_wav(const char* path) {
    if (!state().device) return -1;
    const int index = snd_voices_find_free();
    if (index < 0) return -1;
    return snd_voices_load(path, index) == SND_LOAD_OK ? index : -1;
}

int snd_voices_load(const char* path, int index) {
    if (!index_ok(index)) return -1;
    SoundState& s = state();
    auto& voices = s.voices[static_cast<std::size_t>(index)];
    BufferPtr first;
    if (int r = load_effect(path, true, &first); r != SND_LOAD_OK) return r;
    for (auto& v : voices) v.reset();
    voices[0] = std::move(first);
    for (std::size_t i = 1; i < voices.size(); ++i)
        if (s.device->duplicate_buffer(*voices[0], &voices[i]) != pf::SND_OK) msg_beep();
    return SND_LOAD_OK;
}

int snd_voices_play(int index, int loop) {
    if (!can_play(index)) return 0;
    pf::SoundBuffer* voice = idle_voice(index);
    if (!voice) return 0;
    start_voice(*voice, state().volume_value, pf::SND_PAN_CENTER, loop);
    return 1;
}

int snd_voices_play_at(int index, std::int32_t x, std::int32_t y, int loop) {
    if (!can_play(index)) return 0;
    pf::SoundBuffer* voice = idle_voice(index);
    if (!voice) return 0;
    const SoundState& s = state();
    const double dx = static_cast<double>(x) - s.listener_x;
    const double dy = static_cast<double>(y) - s.listener_y;
    const double d = std::sqrt(dx * dx + dy * dy);
    const std::int32_t distance = d >= 2147483647.0 ? 2147483647 : static_cast<std::int32_t>(d);
    start_voice(*voice, snd_distance_volume(s.volume_value, distance), snd_pan_for_x(x), loop);
    return 1;
}

void snd_voices_free(int index) {
    if (!state().device || !index_ok(index) || !snd_voices_used(index)) return;
    for (BufferPtr& v : state().voices[static_cast<std::size_t>(index)]) v.reset();
}

int snd_voices_used(int index) {
    return index_ok(index) && state().voices[static_cast<std::size_t>(index)][0] ? 1 : 0;
}

int snd_voices_find_free() {
    for (int i = 0; i < SND_SLOTS; ++i)
        if (!snd_voices_used(i)) return i;
    return -1;
}

// Buffers are owned, so forgetting a voice and releasing it are the same here.
void snd_voices_clear() { snd_voices_free_all(); }

void snd_voices_free_all() {
    for (auto& voices : state().voices)
        for (BufferPtr& v : voices) v.reset();
}

int snd_voices_playing(int index) {
    if (!index_ok(index)) return 0;
    int n = 0;
    for (const BufferPtr& v : state().voices[static_cast<std::size_t>(index)])
        if (v && (v->status() & pf::SNDSTATUS_PLAYING)) ++n;
    return n;
}

pf::SoundBuffer* snd_voice(int index, int voice) {
    if (!index_ok(index) || voice < 0 || voice >= SND_VOICES) return nullptr;
    return state().voices[static_cast<std::size_t>(index)][static_cast<std::size_t>(voice)].get();
}

// ---- preview channels

int snd_preview_play(const char* path) {
    if (!snd_effects_enabled()) return -1;
    snd_chan_free(0);
    const int r = snd_chan_load(path, 0);
    if (r == 0) snd_chan_play(0, 0);
    return r;
}

int snd_chan_load(const char* path, int channel) {
    if (!channel_ok(channel)) return -1;
    BufferPtr buffer;
    const int r = load_effect(path, false, &buffer);
    if (r == SND_LOAD_NOT_OPENED) return -1;
    if (r != SND_LOAD_OK) return r;
    state().channels[static_cast<std::size_t>(channel)] = std::move(buffer);
    return 0;
}

void snd_chan_play(int channel, int loop) {
    if (!channel_ok(channel) || !snd_effects_enabled()) return;
    pf::SoundBuffer* c = snd_chan_buffer(channel);
    if (c) start_voice(*c, state().volume_value, pf::SND_PAN_CENTER, loop);
}

void snd_chan_free(int channel) {
    if (!channel_ok(channel)) return;
    BufferPtr& c = state().channels[static_cast<std::size_t>(channel)];
    if (c) c->stop();
    c.reset();
}

void snd_chan_clear() {
    // Forgetting a channel lets its buffer go with it; nothing is stopped first.
    for (BufferPtr& c : state().channels) c.reset();
}

void snd_chan_free_all() {
    for (int c = 0; c < SND_CHANNELS; ++c) snd_chan_free(c);
}

pf::SoundBuffer* snd_chan_buffer(int channel) {
    return channel_ok(channel) ? state().channels[static_cast<std::size_t>(channel)].get() : nullptr;
}

// ---- distance and pan

void snd_set_range(std::int32_t near_distance, std::int32_t far_distance) {
    SoundState& s = state();
    s.near_distance = near_distance;
    s.far_distance = far_distance;
    const std::int32_t step = (far_distance - near_distance) / SND_RINGS;
    for (int k = 1; k <= SND_RINGS; ++k) {
        const std::size_t i = static_cast<std::size_t>(k - 1);
        s.distance_rings[i] = near_distance + k * step;
        s.right_rings[i] = s.listener_x + near_distance + k * step;
        s.left_rings[i] = s.listener_x - near_distance - k * step;
    }
}

std::int32_t snd_distance_volume(std::int32_t volume_value, std::int32_t distance) {
    const SoundState& s = state();
    if (volume_value < -5000) return volume_value;
    if (distance <= s.near_distance) return volume_value;
    for (int k = 1; k <= SND_RINGS; ++k)
        if (distance <= s.distance_rings[static_cast<std::size_t>(k - 1)])
            return volume_value - k * ((volume_value + 5000) / 10);
    return pf::SND_VOLUME_MIN;
}

std::int32_t snd_pan_for_x(std::int32_t x) {
    const SoundState& s = state();
    const std::int64_t left_edge = static_cast<std::int64_t>(s.listener_x) - s.near_distance;
    const std::int64_t right_edge = static_cast<std::int64_t>(s.listener_x) + s.near_distance;
    if (x > left_edge && x < right_edge) return 0;
    if (x >= right_edge) {
        for (int k = 1; k <= SND_RINGS; ++k)
            if (x <= s.right_rings[static_cast<std::size_t>(k - 1)]) return 500 * k;
        return pf::SND_VOLUME_MIN;
    }
    for (int k = 1; k <= SND_RINGS; ++k)
        if (x > s.left_rings[static_cast<std::size_t>(k - 1)]) return -500 * k;
    return pf::SND_VOLUME_MIN;
}

std::int32_t snd_distance_ring(int k) {
    return k >= 1 && k <= SND_RINGS ? state().distance_rings[static_cast<std::size_t>(k - 1)] : 0;
}
std::int32_t snd_right_ring(int k) {
    return k >= 1 && k <= SND_RINGS ? state().right_rings[static_cast<std::size_t>(k - 1)] : 0;
}
std::int32_t snd_left_ring(int k) {
    return k >= 1 && k <= SND_RINGS ? state().left_rings[static_cast<std::size_t>(k - 1)] : 0;
}
