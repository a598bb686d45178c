#include "platform/movie.h"

#include "platform/clock.h"
#include "platform/file.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/mem.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace pf {
namespace {

// Containers a movie may come in. Playlists, concatenation scripts, image sequences and
// text renderers are left out on purpose: they would make a "movie" open other files
// or turn any text file into pictures.
constexpr const char* kMovieFormats = "mov,mp4,m4a,3gp,3g2,mj2,avi,matroska,webm,mpeg,mpegts,asf,flv,ogg";

// How far ahead of the clock sound is decoded and offered, so a streaming buffer never
// runs dry between polls.
constexpr std::uint64_t kAudioLeadMs = 500;

// A decoder that keeps failing is given up after this many errors in a row.
constexpr int kMaxDecodeErrorsInARow = 64;

constexpr AVRational kMillis{1, 1000};

struct FormatCloser {
    void operator()(AVFormatContext* f) const { avformat_close_input(&f); }
};
struct CodecFreer {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameFreer {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketFreer {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct SwsFreer {
    void operator()(SwsContext* s) const { sws_freeContext(s); }
};
struct SwrFreer {
    void operator()(SwrContext* s) const { swr_free(&s); }
};
struct AvFreer {
    void operator()(void* p) const { av_free(p); }
};

using FormatPtr = std::unique_ptr<AVFormatContext, FormatCloser>;
using CodecPtr = std::unique_ptr<AVCodecContext, CodecFreer>;
using FramePtr = std::unique_ptr<AVFrame, FrameFreer>;
using PacketPtr = std::unique_ptr<AVPacket, PacketFreer>;
using SwsPtr = std::unique_ptr<SwsContext, SwsFreer>;
using SwrPtr = std::unique_ptr<SwrContext, SwrFreer>;
using AvBuffer = std::unique_ptr<std::uint8_t, AvFreer>;

// FFmpeg's own messages would go to stderr; failures are reported through results.
void quiet_ffmpeg_log() {
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_FATAL); });
}

FormatPtr open_container(const std::string& path) {
    AVDictionary* options = nullptr;
    av_dict_set(&options, "format_whitelist", kMovieFormats, 0);
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    AVFormatContext* raw = nullptr;
    // The "file:" prefix keeps a name like "concat:a|b" or "http://..." a plain file name.
    const std::string url = "file:" + path;
    const int rc = avformat_open_input(&raw, url.c_str(), nullptr, &options);
    av_dict_free(&options);
    if (rc < 0) return nullptr;
    FormatPtr format(raw);
    if (avformat_find_stream_info(format.get(), nullptr) < 0) return nullptr;
    return format;
}

// An opened decoder for one stream; null when the stream's codec is unknown or won't open.
CodecPtr open_decoder(const AVStream* stream) {
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec) return nullptr;
    CodecPtr ctx(avcodec_alloc_context3(codec));
    if (!ctx) return nullptr;
    if (avcodec_parameters_to_context(ctx.get(), stream->codecpar) < 0) return nullptr;
    ctx->pkt_timebase = stream->time_base;
    if (avcodec_open2(ctx.get(), codec, nullptr) < 0) return nullptr;
    return ctx;
}

// One decoded stream: its decoder, the packets read for it and not yet decoded, and
// whether everything it will ever give has come out.
struct Track {
    int index = -1;
    AVRational time_base{1, 1000};
    CodecPtr codec;
    std::deque<PacketPtr> packets;
    bool flushed = false;  // the end-of-stream flush has been sent
    bool drained = false;  // the decoder has nothing more to give
    int errors_in_a_row = 0;
    bool present() const { return codec != nullptr; }
};

}  // namespace

struct Movie::Impl {
    FormatPtr format;
    Track video;
    Track audio;
    std::uint64_t declared_ms = 0;
    std::int64_t base_ms = 0;  // the container's start time: movie time 0

    // Playing state.
    bool started = false;
    bool ended = false;
    bool input_ended = false;
    bool input_broke = false;  // reading failed before the container's proper end
    std::uint64_t start_clock_ms = 0;
    std::uint64_t ended_position_ms = 0;
    int frames_shown = 0;

    // Pictures: the next decoded picture waiting for its moment, and the one to show.
    FramePtr pending{av_frame_alloc()};
    bool pending_valid = false;
    std::int64_t pending_ms = 0;
    FramePtr due{av_frame_alloc()};
    std::int64_t last_picture_ms = 0;
    std::int64_t picture_interval_ms = 40;
    std::int64_t content_end_ms = 0;  // end of everything decoded so far, movie time

    int out_width = 0;
    int out_height = 0;
    SwsPtr scaler;
    AvBuffer out_pixels;
    std::size_t out_pixels_bytes = 0;

    // Sound: frames decoded and not yet taken by the sink.
    FramePtr audio_frame{av_frame_alloc()};
    SwrPtr resampler;
    int resampler_rate = 0;
    int resampler_format = -1;
    AVChannelLayout resampler_layout{};
    bool resampler_flushed = false;
    std::vector<std::int16_t> audio_queue;  // interleaved stereo
    std::size_t audio_queue_read = 0;       // in samples (2 per frame)
    std::uint64_t audio_frames_made = 0;

    MovieFrameSink* frame_sink = nullptr;
    MovieAudioSink* audio_sink = nullptr;

    ~Impl() { av_channel_layout_uninit(&resampler_layout); }

    std::uint64_t elapsed_ms() const {
        const std::uint64_t now = clock_now_ms();
        return now > start_clock_ms ? now - start_clock_ms : 0;
    }

    // Reads one packet into its track's queue; false once the input has ended.
    bool read_packet() {
        if (input_ended) return false;
        PacketPtr packet(av_packet_alloc());
        if (!packet) {
            input_ended = input_broke = true;
            return false;
        }
        const int rc = av_read_frame(format.get(), packet.get());
        if (rc < 0) {
            input_ended = true;
            input_broke = rc != AVERROR_EOF;
            return false;
        }
        if (packet->stream_index == video.index && video.present()) {
            video.packets.push_back(std::move(packet));
        } else if (packet->stream_index == audio.index && audio.present()) {
            audio.packets.push_back(std::move(packet));
        }
        return true;
    }

    // Feeds the decoder its next packet, or the end-of-stream flush once the input has
    // ended. False when nothing more can be fed.
    bool feed(Track& t) {
        while (t.packets.empty() && read_packet()) {
        }
        if (!t.packets.empty()) {
            PacketPtr packet = std::move(t.packets.front());
            t.packets.pop_front();
            // A damaged packet is skipped; the decoder picks up at the next one.
            if (avcodec_send_packet(t.codec.get(), packet.get()) < 0) note_error(t);
            return true;
        }
        if (t.flushed) return false;
        avcodec_send_packet(t.codec.get(), nullptr);
        t.flushed = true;
        return true;
    }

    void note_error(Track& t) {
        if (++t.errors_in_a_row >= kMaxDecodeErrorsInARow) {
            t.drained = true;
            input_broke = true;
        }
    }

    // Decodes the track's next frame into `out`; false when the track has no more.
    bool decode(Track& t, AVFrame* out) {
        while (!t.drained) {
            const int rc = avcodec_receive_frame(t.codec.get(), out);
            if (rc == 0) {
                t.errors_in_a_row = 0;
                return true;
            }
            if (rc == AVERROR_EOF) {
                t.drained = true;
                break;
            }
            if (rc != AVERROR(EAGAIN)) {
                note_error(t);
                continue;
            }
            if (!feed(t)) t.drained = true;
        }
        return false;
    }

    // Movie time of a decoded picture in milliseconds, never before the previous one.
    std::int64_t picture_time_ms(const AVFrame* f) {
        std::int64_t ms;
        if (f->best_effort_timestamp == AV_NOPTS_VALUE) {
            ms = frames_shown == 0 && last_picture_ms == 0 ? 0 : last_picture_ms + picture_interval_ms;
        } else {
            ms = av_rescale_q(f->best_effort_timestamp, video.time_base, kMillis) - base_ms;
        }
        ms = std::max<std::int64_t>(ms, last_picture_ms);
        last_picture_ms = ms;
        content_end_ms = std::max(content_end_ms, ms + picture_interval_ms);
        return ms;
    }

    // Shows the latest picture whose moment has come, skipping the ones passed over.
    void deliver_due_picture(std::int64_t elapsed) {
        if (!video.present()) return;
        bool have_due = false;
        while (true) {
            if (!pending_valid) {
                if (!decode(video, pending.get())) break;
                pending_valid = true;
                pending_ms = picture_time_ms(pending.get());
            }
            if (pending_ms > elapsed) break;
            av_frame_unref(due.get());
            av_frame_move_ref(due.get(), pending.get());
            pending_valid = false;
            have_due = true;
        }
        if (have_due) show(due.get());
    }

    bool ensure_output_buffer(int w, int h, int& pitch) {
        pitch = (w * 2 + 31) & ~31;
        const std::size_t bytes = static_cast<std::size_t>(pitch) * static_cast<std::size_t>(h);
        if (bytes != out_pixels_bytes) {
            // Some scaler paths write a little past the last pixel of a row.
            out_pixels.reset(static_cast<std::uint8_t*>(av_mallocz(bytes + 64)));
            out_pixels_bytes = out_pixels ? bytes : 0;
        }
        return out_pixels != nullptr;
    }

    void show(const AVFrame* f) {
        ++frames_shown;
        if (!frame_sink || f->width <= 0 || f->height <= 0) return;
        const int w = out_width > 0 ? out_width : f->width;
        const int h = out_height > 0 ? out_height : f->height;
        scaler.reset(sws_getCachedContext(scaler.release(), f->width, f->height, static_cast<AVPixelFormat>(f->format),
                                          w, h, AV_PIX_FMT_RGB565LE, SWS_BILINEAR, nullptr, nullptr, nullptr));
        int pitch = 0;
        if (!scaler || !ensure_output_buffer(w, h, pitch)) return;
        std::uint8_t* dst[4] = {out_pixels.get(), nullptr, nullptr, nullptr};
        int dst_pitch[4] = {pitch, 0, 0, 0};
        if (sws_scale(scaler.get(), f->data, f->linesize, 0, f->height, dst, dst_pitch) != h) return;
        frame_sink->movie_frame(reinterpret_cast<const std::uint16_t*>(out_pixels.get()), pitch, w, h);
    }

    // (Re)builds the resampler for the format of the frame that has just come out.
    bool ensure_resampler(const AVFrame* f) {
        AVChannelLayout in_layout{};
        if (f->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || f->ch_layout.nb_channels <= 0) {
            av_channel_layout_default(&in_layout, std::max(1, f->ch_layout.nb_channels));
        } else if (av_channel_layout_copy(&in_layout, &f->ch_layout) < 0) {
            return false;
        }
        const bool same = resampler && resampler_rate == f->sample_rate && resampler_format == f->format &&
                          av_channel_layout_compare(&resampler_layout, &in_layout) == 0;
        if (same) {
            av_channel_layout_uninit(&in_layout);
            return true;
        }
        if (f->sample_rate <= 0) {
            av_channel_layout_uninit(&in_layout);
            return false;
        }
        // A change of format mid-stream: keep what the old resampler still holds.
        flush_resampler();
        AVChannelLayout out_layout{};
        av_channel_layout_default(&out_layout, kMovieAudioChannels);
        SwrContext* raw = nullptr;
        const int rc = swr_alloc_set_opts2(&raw, &out_layout, AV_SAMPLE_FMT_S16, kMovieAudioRate, &in_layout,
                                           static_cast<AVSampleFormat>(f->format), f->sample_rate, 0, nullptr);
        av_channel_layout_uninit(&out_layout);
        SwrPtr made(raw);
        if (rc < 0 || swr_init(made.get()) < 0) {
            av_channel_layout_uninit(&in_layout);
            resampler.reset();
            return false;
        }
        resampler = std::move(made);
        resampler_rate = f->sample_rate;
        resampler_format = f->format;
        av_channel_layout_uninit(&resampler_layout);
        resampler_layout = in_layout;  // takes ownership
        resampler_flushed = false;
        return true;
    }

    // Appends resampled sound to the queue; input null drains the resampler.
    void resample(const std::uint8_t** input, int in_frames) {
        const int room = swr_get_out_samples(resampler.get(), in_frames);
        if (room <= 0) return;
        const std::size_t old = audio_queue.size();
        audio_queue.resize(old + static_cast<std::size_t>(room) * kMovieAudioChannels);
        std::uint8_t* out = reinterpret_cast<std::uint8_t*>(audio_queue.data() + old);
        const int made = swr_convert(resampler.get(), &out, room, input, in_frames);
        const int kept = std::max(made, 0);
        audio_queue.resize(old + static_cast<std::size_t>(kept) * kMovieAudioChannels);
        audio_frames_made += static_cast<std::uint64_t>(kept);
        content_end_ms = std::max<std::int64_t>(content_end_ms, static_cast<std::int64_t>(audio_frames_made * 1000 / kMovieAudioRate));
    }

    void flush_resampler() {
        if (!resampler || resampler_flushed) return;
        resample(nullptr, 0);
        resampler_flushed = true;
    }

    std::size_t queued_audio_frames() const { return (audio_queue.size() - audio_queue_read) / kMovieAudioChannels; }

    // Decodes sound until the queue reaches `lead_ms` past the clock, then offers it.
    void deliver_audio(std::uint64_t elapsed) {
        if (!audio.present()) return;
        const std::uint64_t wanted = (elapsed + kAudioLeadMs) * kMovieAudioRate / 1000;
        while (audio_frames_made < wanted && !audio.drained) {
            if (!decode(audio, audio_frame.get())) break;
            if (ensure_resampler(audio_frame.get())) {
                resample(const_cast<const std::uint8_t**>(audio_frame->extended_data), audio_frame->nb_samples);
            }
            av_frame_unref(audio_frame.get());
        }
        if (audio.drained) flush_resampler();
        offer_audio();
    }

    void offer_audio() {
        const std::size_t queued = queued_audio_frames();
        if (queued > 0 && audio_sink) {
            const std::size_t taken = std::min(queued, audio_sink->movie_audio(audio_queue.data() + audio_queue_read, queued));
            audio_queue_read += taken * kMovieAudioChannels;
        } else if (!audio_sink) {
            audio_queue_read = audio_queue.size();
        }
        // Keep the queue from creeping: drop what has been taken once it is most of it.
        if (audio_queue_read == audio_queue.size()) {
            audio_queue.clear();
            audio_queue_read = 0;
        } else if (audio_queue_read > audio_queue.size() / 2) {
            audio_queue.erase(audio_queue.begin(), audio_queue.begin() + static_cast<std::ptrdiff_t>(audio_queue_read));
            audio_queue_read = 0;
        }
    }

    bool pictures_done() const { return !video.present() || (video.drained && !pending_valid); }

    // The moment the movie ends: its declared length, or where its content stopped when
    // the file broke off or declares nothing.
    std::uint64_t end_ms() const {
        const auto content = static_cast<std::uint64_t>(std::max<std::int64_t>(content_end_ms, 0));
        if (input_broke || declared_ms == 0) return content;
        return declared_ms;
    }

    bool poll() {
        if (ended) return true;
        if (!started) return false;
        const std::uint64_t elapsed = elapsed_ms();
        deliver_due_picture(static_cast<std::int64_t>(elapsed));
        deliver_audio(elapsed);
        const bool audio_done = !audio.present() || audio.drained;
        if (pictures_done() && audio_done && elapsed >= end_ms()) {
            ended = true;
            ended_position_ms = elapsed;
        }
        return ended;
    }
};

Movie::Movie(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Movie::~Movie() = default;

int Movie::width() const { return impl_->video.present() ? impl_->video.codec->width : 0; }
int Movie::height() const { return impl_->video.present() ? impl_->video.codec->height : 0; }
std::uint64_t Movie::duration_ms() const { return impl_->declared_ms; }
bool Movie::has_audio() const { return impl_->audio.present(); }

void Movie::set_output_size(int width, int height) {
    impl_->out_width = width > 0 && height > 0 ? width : 0;
    impl_->out_height = width > 0 && height > 0 ? height : 0;
}
void Movie::set_frame_sink(MovieFrameSink* sink) { impl_->frame_sink = sink; }
void Movie::set_audio_sink(MovieAudioSink* sink) { impl_->audio_sink = sink; }

void Movie::start() {
    if (impl_->started) return;
    impl_->started = true;
    impl_->start_clock_ms = clock_now_ms();
}

bool Movie::poll() { return impl_->poll(); }

void Movie::stop() {
    if (impl_->ended) return;
    impl_->ended_position_ms = impl_->started ? impl_->elapsed_ms() : 0;
    impl_->ended = true;
}

std::uint64_t Movie::position_ms() const {
    if (impl_->ended) return impl_->ended_position_ms;
    return impl_->started ? impl_->elapsed_ms() : 0;
}

int Movie::frames_shown() const { return impl_->frames_shown; }

namespace {

// Picks the best stream of a kind and opens its decoder; the track stays absent when
// there is none or it can't be decoded.
void open_track(AVFormatContext* format, AVMediaType kind, Track& t) {
    const int index = av_find_best_stream(format, kind, -1, -1, nullptr, 0);
    if (index < 0) return;
    const AVStream* stream = format->streams[index];
    if (kind == AVMEDIA_TYPE_VIDEO && (stream->codecpar->width <= 0 || stream->codecpar->height <= 0)) return;
    t.codec = open_decoder(stream);
    if (!t.codec) return;
    t.index = index;
    t.time_base = stream->time_base;
}

std::uint64_t declared_length_ms(const AVFormatContext* format) {
    if (format->duration != AV_NOPTS_VALUE && format->duration > 0) {
        return static_cast<std::uint64_t>(av_rescale_q(format->duration, AV_TIME_BASE_Q, kMillis));
    }
    std::int64_t longest = 0;
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        const AVStream* s = format->streams[i];
        if (s->duration != AV_NOPTS_VALUE && s->duration > 0) {
            longest = std::max(longest, av_rescale_q(s->duration, s->time_base, kMillis));
        }
    }
    return static_cast<std::uint64_t>(longest);
}

std::int64_t picture_interval(const AVFormatContext* format, int index) {
    const AVRational rate = format->streams[index]->avg_frame_rate;
    if (rate.num > 0 && rate.den > 0) {
        const std::int64_t ms = av_rescale_q(1, av_inv_q(rate), kMillis);
        if (ms > 0) return ms;
    }
    return 40;
}

}  // namespace

std::unique_ptr<Movie> movie_open(const std::string& path) {
    quiet_ffmpeg_log();
    const std::optional<std::string> host_path = file_host_path(path, FileAccess::read);
    if (!host_path) return nullptr;
    auto impl = std::make_unique<Movie::Impl>();
    if (!impl->pending || !impl->due || !impl->audio_frame) return nullptr;
    impl->format = open_container(*host_path);
    if (!impl->format) return nullptr;
    AVFormatContext* format = impl->format.get();
    open_track(format, AVMEDIA_TYPE_VIDEO, impl->video);
    open_track(format, AVMEDIA_TYPE_AUDIO, impl->audio);
    if (!impl->video.present() && !impl->audio.present()) return nullptr;
    // Only the chosen streams are demuxed; the rest would only be read and dropped.
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        const int index = static_cast<int>(i);
        if (index != impl->video.index && index != impl->audio.index) format->streams[i]->discard = AVDISCARD_ALL;
    }
    impl->declared_ms = declared_length_ms(format);
    if (format->start_time != AV_NOPTS_VALUE) impl->base_ms = av_rescale_q(format->start_time, AV_TIME_BASE_Q, kMillis);
    if (impl->video.present()) impl->picture_interval_ms = picture_interval(format, impl->video.index);
    return std::make_unique<Movie>(std::move(impl));
}

}  // namespace pf

namespace pf {

MovieSurfaceSink::MovieSurfaceSink(SurfaceRef staging, SurfaceRef target, Rect dest)
    : staging_(std::move(staging)), target_(std::move(target)), dest_(dest) {
    convert_to_555_ = staging_->pixel_format() == pixel_format_of(PixelLayout::rgb555);
}

namespace {

// Tries an operation on a surface, restoring it once when it was lost.
template <class Op>
DdResult with_restore(DdSurface& surface, Op op) {
    DdResult r = op();
    if (r == DDERR_SURFACELOST && surface.restore() == DD_OK) r = op();
    return r;
}

std::uint16_t to_555(std::uint16_t p) {
    return static_cast<std::uint16_t>(((p >> 1) & 0x7FE0) | (p & 0x001F));
}

}  // namespace

bool MovieSurfaceSink::copy_to_staging(const std::uint16_t* pixels, int pitch_bytes, int width, int height) {
    LockedRect locked;
    if (with_restore(*staging_, [&] { return staging_->lock(nullptr, DDLOCK_WAIT | DDLOCK_WRITEONLY, &locked); }) != DD_OK) {
        return false;
    }
    const int w = std::min(width, locked.width);
    const int h = std::min(height, locked.height);
    for (int y = 0; y < h; ++y) {
        const auto* src = reinterpret_cast<const std::uint16_t*>(reinterpret_cast<const std::uint8_t*>(pixels) +
                                                                 static_cast<std::ptrdiff_t>(y) * pitch_bytes);
        auto* dst = reinterpret_cast<std::uint16_t*>(reinterpret_cast<std::uint8_t*>(locked.pixels) +
                                                     static_cast<std::ptrdiff_t>(y) * locked.pitch);
        if (convert_to_555_) {
            std::transform(src, src + w, dst, to_555);
        } else {
            std::copy(src, src + w, dst);
        }
    }
    staging_->unlock();
    return true;
}

void MovieSurfaceSink::movie_frame(const std::uint16_t* pixels, int pitch_bytes, int width, int height) {
    if (!copy_to_staging(pixels, pitch_bytes, width, height)) return;
    const Rect src{0, 0, std::min(width, staging_->width()), std::min(height, staging_->height())};
    // The staging surface is the rectangle's size, so this blit only stretches when the
    // movie was not told that size.
    const DdResult r = with_restore(*target_, [&] { return target_->blt(&dest_, staging_.get(), &src, DDBLT_WAIT, nullptr); });
    if (r == DD_OK) ++frames_drawn_;
}

std::unique_ptr<MovieSurfaceSink> movie_surface_sink(const DisplayRef& display, SurfaceRef target, Rect dest) {
    if (!display || !target || dest.empty()) return nullptr;
    SurfaceDesc desc;
    desc.flags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    desc.caps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    desc.width = dest.width();
    desc.height = dest.height();
    SurfaceRef staging;
    if (display->create_surface(desc, &staging) != DD_OK || !staging) return nullptr;
    return std::make_unique<MovieSurfaceSink>(std::move(staging), std::move(target), dest);
}

}  // namespace pf

namespace pf {

namespace {
constexpr std::uint32_t kMovieFrameBytes = kMovieAudioChannels * sizeof(std::int16_t);
constexpr std::uint32_t kMovieSoundBufferBytes = kMovieAudioRate * kMovieFrameBytes;  // one second
}  // namespace

MovieSoundSink::MovieSoundSink(std::unique_ptr<SoundBuffer> buffer)
    : buffer_(std::move(buffer)), size_(buffer_->caps().bytes / kMovieFrameBytes * kMovieFrameBytes) {}

bool MovieSoundSink::catch_up() {
    std::uint32_t play = 0, write = 0;
    if (buffer_->get_position(&play, &write) == SNDERR_BUFFER_LOST) {
        if (buffer_->restore() != SND_OK || buffer_->get_position(&play, &write) != SND_OK) return false;
        playing_ = false;
        write_ = play;
        ahead_ = 0;
    }
    if (playing_ && !(buffer_->status() & SNDSTATUS_PLAYING)) {
        // Stopped from outside (or lost and restored): start over at the cursor.
        playing_ = false;
        write_ = play;
        ahead_ = 0;
    }
    if (playing_) {
        const std::uint32_t moved = (play + size_ - last_play_) % size_;
        if (moved >= ahead_) {
            // Ran dry: what is written next must land where it is heard next.
            write_ = write;
            ahead_ = (write + size_ - play) % size_;
        } else {
            ahead_ -= moved;
        }
    }
    last_play_ = play;
    return true;
}

std::size_t MovieSoundSink::movie_audio(const std::int16_t* samples, std::size_t frames) {
    if (size_ == 0 || !catch_up()) return frames;  // no way to be heard: drop it
    // A frame is always left free so that a full buffer never looks empty.
    const std::uint32_t room = size_ > ahead_ + kMovieFrameBytes ? size_ - ahead_ - kMovieFrameBytes : 0;
    const std::uint32_t bytes = static_cast<std::uint32_t>(std::min<std::uint64_t>(room, frames * kMovieFrameBytes));
    if (bytes == 0) return 0;
    std::uint8_t *p1 = nullptr, *p2 = nullptr;
    std::uint32_t n1 = 0, n2 = 0;
    if (buffer_->lock(write_, room, &p1, &n1, &p2, &n2) != SND_OK) return 0;
    // Sound first, then silence over the rest of the free part.
    const auto* src = reinterpret_cast<const std::uint8_t*>(samples);
    std::uint32_t left = bytes;
    for (auto [p, n] : {std::pair{p1, n1}, std::pair{p2, n2}}) {
        if (!p) continue;
        const std::uint32_t copy = std::min(left, n);
        std::copy(src, src + copy, p);
        std::fill(p + copy, p + n, std::uint8_t{0});
        src += copy;
        left -= copy;
    }
    buffer_->unlock(p1, n1, p2, n2);
    write_ = (write_ + bytes) % size_;
    ahead_ += bytes;
    if (!playing_ && buffer_->play(true) == SND_OK) playing_ = true;
    return bytes / kMovieFrameBytes;
}

void MovieSoundSink::stop() {
    buffer_->stop();
    playing_ = false;
    std::uint32_t play = 0, write = 0;
    buffer_->get_position(&play, &write);
    write_ = play;
    ahead_ = 0;
}

std::unique_ptr<MovieSoundSink> movie_sound_sink(SoundDevice& device) {
    SoundBufferDesc desc;
    desc.flags = SNDBUF_GETCURRENTPOSITION2 | SNDBUF_GLOBALFOCUS | SNDBUF_CTRLVOLUME;
    desc.bytes = kMovieSoundBufferBytes;
    desc.format = wave_format_pcm(kMovieAudioRate, kMovieAudioChannels, 16);
    std::unique_ptr<SoundBuffer> buffer;
    if (device.create_buffer(desc, &buffer) != SND_OK || !buffer) return nullptr;
    return std::make_unique<MovieSoundSink>(std::move(buffer));
}

MoviePlayer::MoviePlayer(std::unique_ptr<Movie> movie, std::unique_ptr<MovieSurfaceSink> pictures,
                         std::unique_ptr<MovieSoundSink> sound)
    : movie_(std::move(movie)), pictures_(std::move(pictures)), sound_(std::move(sound)) {
    movie_->set_frame_sink(pictures_.get());
    movie_->set_audio_sink(sound_.get());
    if (pictures_) movie_->set_output_size(pictures_->dest().width(), pictures_->dest().height());
}

bool MoviePlayer::poll() {
    const bool ended = movie_->poll();
    if (ended && sound_) sound_->stop();
    return ended;
}

void MoviePlayer::stop() {
    movie_->stop();
    if (sound_) sound_->stop();
}

std::unique_ptr<MoviePlayer> movie_player_open(const std::string& path, const DisplayRef& display,
                                               SurfaceRef target, Rect dest, SoundDevice* device) {
    auto movie = movie_open(path);
    if (!movie) return nullptr;
    std::unique_ptr<MovieSurfaceSink> pictures;
    if (movie->width() > 0 && movie->height() > 0) {
        if (dest.empty()) dest = Rect{dest.left, dest.top, dest.left + movie->width(), dest.top + movie->height()};
        pictures = movie_surface_sink(display, std::move(target), dest);
        if (!pictures) return nullptr;
    }
    std::unique_ptr<MovieSoundSink> sound;
    if (device && movie->has_audio()) sound = movie_sound_sink(*device);
    return std::make_unique<MoviePlayer>(std::move(movie), std::move(pictures), std::move(sound));
}

}  // namespace pf
