// Movies: a movie file decoded with FFmpeg's libraries, its pictures delivered as 565
// pixels at the moments the layer's clock reaches them and its sound as 44100 Hz 16-bit
// stereo, so a caller can show it in a surface and hear it through a sound buffer.
// Everything here runs on the thread that polls the movie; nothing runs by itself.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ddraw.h"
#include "platform/dsound.h"

namespace pf {

// The sound format every movie is turned into: 44100 frames a second, two interleaved
// signed 16-bit channels (left first).
constexpr int kMovieAudioRate = 44100;
constexpr int kMovieAudioChannels = 2;

// Receives the movie's pictures.
class MovieFrameSink {
public:
    virtual ~MovieFrameSink() = default;
    // Takes one picture: height rows of width 565 pixels, row y starting at
    // pixels + y * pitch_bytes bytes. The memory is valid only during the call.
    virtual void movie_frame(const std::uint16_t* pixels, int pitch_bytes, int width, int height) = 0;
};

// Receives the movie's sound.
class MovieAudioSink {
public:
    virtual ~MovieAudioSink() = default;
    // Takes up to `frames` stereo frames (2 x int16 each) and returns how many it took;
    // what it leaves is offered again at the next poll, so 0 means "full for now".
    virtual std::size_t movie_audio(const std::int16_t* samples, std::size_t frames) = 0;
};

// An open movie file. Made by movie_open; closing is destruction.
class Movie {
public:
    struct Impl;
    explicit Movie(std::unique_ptr<Impl> impl);
    ~Movie();
    Movie(const Movie&) = delete;
    Movie& operator=(const Movie&) = delete;

    // Natural picture width in pixels; 0 for a movie with sound only.
    int width() const;
    // Natural picture height in pixels; 0 for a movie with sound only.
    int height() const;
    // Length in milliseconds as the file declares it; 0 when the file does not say.
    std::uint64_t duration_ms() const;
    // True when the movie has a sound track that decodes.
    bool has_audio() const;

    // Pictures are delivered scaled to width x height pixels; 0 or less in either keeps
    // the natural size. May be changed at any time.
    void set_output_size(int width, int height);
    // Where pictures go; null drops them. The sink must outlive the movie or be reset.
    void set_frame_sink(MovieFrameSink* sink);
    // Where sound goes; null drops it. The sink must outlive the movie or be reset.
    void set_audio_sink(MovieAudioSink* sink);

    // Starts playing from the beginning at the clock's present moment (clock_now_ms).
    // Starting again is ignored.
    void start();
    // Delivers the picture due by now (the latest one whose time has come; pictures
    // passed over are skipped) and sound up to half a second ahead of now. Returns true
    // once the movie has ended: its last picture shown and the clock at its duration, or
    // stopped. A file that breaks off or stops decoding still ends: the last picture
    // that decoded stays until the declared length (or, after a read error, until the
    // end of what was decoded).
    bool poll();
    // Ends playing at once; later polls report the end and deliver nothing.
    void stop();
    // Milliseconds played since start (0 before it), held at the end once it has ended.
    std::uint64_t position_ms() const;
    // Pictures delivered so far.
    int frames_shown() const;

private:
    std::unique_ptr<Impl> impl_;
};

// Shows pictures in a rectangle of a surface (an off-screen surface or a clipped
// primary). Each picture goes through a system-memory surface of the rectangle's size
// and a blit, so a primary's clipper and a 555 display are honoured; a lost surface is
// restored and the picture tried once more; a busy one misses that picture.
class MovieSurfaceSink : public MovieFrameSink {
public:
    // Use movie_surface_sink.
    MovieSurfaceSink(SurfaceRef staging, SurfaceRef target, Rect dest);
    void movie_frame(const std::uint16_t* pixels, int pitch_bytes, int width, int height) override;
    // The rectangle of the target pictures go to, in the target's pixels.
    Rect dest() const { return dest_; }
    // Pictures that reached the target.
    int frames_drawn() const { return frames_drawn_; }

private:
    bool copy_to_staging(const std::uint16_t* pixels, int pitch_bytes, int width, int height);
    SurfaceRef staging_;
    SurfaceRef target_;
    Rect dest_;
    bool convert_to_555_ = false;
    int frames_drawn_ = 0;
};

// A sink drawing into dest of target, with its staging surface made on display. Null
// when dest is empty or the staging surface can't be made (no cooperative level set,
// out of memory). The movie's output size should be set to dest's size.
std::unique_ptr<MovieSurfaceSink> movie_surface_sink(const DisplayRef& display, SurfaceRef target, Rect dest);

// Plays sound through a looping streaming buffer of one second at 44100 Hz 16-bit
// stereo. Sound is written just ahead of the play cursor and the free part after it is
// kept silent, so a pause in the supply is heard as silence, never as old sound. The
// buffer starts playing with the first sound written.
class MovieSoundSink : public MovieAudioSink {
public:
    // Use movie_sound_sink.
    explicit MovieSoundSink(std::unique_ptr<SoundBuffer> buffer);
    std::size_t movie_audio(const std::int16_t* samples, std::size_t frames) override;
    // Stops the buffer; sound offered later starts it again.
    void stop();
    // The streaming buffer (for volume and the like).
    SoundBuffer& buffer() { return *buffer_; }

private:
    // Moves the bookkeeping on by what has played since the last call; false when the
    // buffer can't report its cursor.
    bool catch_up();
    std::unique_ptr<SoundBuffer> buffer_;
    std::uint32_t size_ = 0;       // bytes
    std::uint32_t write_ = 0;      // where the next sound goes, bytes
    std::uint32_t last_play_ = 0;  // play cursor at the last call, bytes
    std::uint32_t ahead_ = 0;      // bytes written and not yet played
    bool playing_ = false;
};

// A sink with its buffer made on device. Null when the buffer can't be made.
std::unique_ptr<MovieSoundSink> movie_sound_sink(SoundDevice& device);

// A movie with its pictures in a rectangle of a surface and its sound through a device:
// the pieces above put together, as a movie window uses them.
class MoviePlayer {
public:
    // Use movie_player_open.
    MoviePlayer(std::unique_ptr<Movie> movie, std::unique_ptr<MovieSurfaceSink> pictures,
                std::unique_ptr<MovieSoundSink> sound);
    // The movie itself (size, length, position).
    Movie& movie() { return *movie_; }
    // Where the pictures go in the target, in its pixels; empty for a movie without them.
    Rect dest() const { return pictures_ ? pictures_->dest() : Rect{}; }
    // True when the movie's sound is heard through a buffer.
    bool has_sound() const { return sound_ != nullptr; }
    // Starts playing at the clock's present moment.
    void start() { movie_->start(); }
    // Shows and sounds what is due; true once ended (the sound has stopped then).
    bool poll();
    // Ends playing at once and stops the sound.
    void stop();

private:
    std::unique_ptr<Movie> movie_;
    std::unique_ptr<MovieSurfaceSink> pictures_;
    std::unique_ptr<MovieSoundSink> sound_;
};

// Opens the movie at path (as movie_open) to play into dest of target, whose display is
// display; an empty dest puts the movie at its natural size with its top-left at dest's.
// Sound goes through device (null: none; a buffer that can't be made: the movie plays
// silent). Null when the movie can't be opened or its pictures can't be given a staging
// surface.
std::unique_ptr<MoviePlayer> movie_player_open(const std::string& path, const DisplayRef& display,
                                               SurfaceRef target, Rect dest, SoundDevice* device);

// Opens a movie file by its stored path (CP949, backslashes, relative to the current
// folder or absolute; resolved through the layer's files, without regard to case).
// Returns null when the path is refused or the file is missing, is not a movie container
// this layer reads, or holds neither pictures nor sound that decode. A path is always a
// local file, never a URL or a protocol.
std::unique_ptr<Movie> movie_open(const std::string& path);

}  // namespace pf
