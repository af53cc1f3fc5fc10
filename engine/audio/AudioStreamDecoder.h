#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// Reads a sound file a piece at a time (Ogg Vorbis through vorbisfile, WAV and FLAC through libsndfile), so long
// music is never decoded whole.
class AudioStreamDecoder {
public:
    // None when the file cannot be opened or has a layout the game does not play (1 or 2 channels).
    static std::unique_ptr<AudioStreamDecoder> Open(const std::string& file);
    virtual ~AudioStreamDecoder() = default;

    int Channels() const { return channels_; }
    int SampleRate() const { return sampleRate_; }
    int64_t Frames() const { return frames_; }
    // Up to `frames` interleaved 16-bit frames; fewer at the end of the file, 0 past it or on a read error.
    virtual int Read(int16_t* out, int frames) = 0;
    virtual bool Seek(int64_t frame) = 0;

protected:
    int channels_ = 0;
    int sampleRate_ = 0;
    int64_t frames_ = 0;
};

}  // namespace engine
