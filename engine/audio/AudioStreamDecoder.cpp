/*
 * Opens a sound file for piecewise reading, choosing vorbisfile for names ending in ".ogg" and
 * libsndfile for the rest. OpenFile must succeed before Read or Seek is used, which Open ensures
 * by returning a decoder only then. Each decoder owns its library handle and its read position, so
 * several can read the same file independently.
 */
#include "engine/audio/AudioStreamDecoder.h"

#include <sndfile.h>
#include <vorbis/vorbisfile.h>

namespace engine {
namespace {

class VorbisStream : public AudioStreamDecoder {
public:
    bool OpenFile(const std::string& file) {
        if (ov_fopen(file.c_str(), &vf_) != 0) return false;
        // Set before the layout checks, so that the destructor also clears a stream they reject; a
        // failed ov_fopen leaves nothing to clear.
        open_ = true;
        const vorbis_info* info = ov_info(&vf_, -1);
        if (!info || info->channels < 1 || info->channels > 2 || info->rate <= 0) return false;
        channels_ = info->channels;
        sampleRate_ = int(info->rate);
        frames_ = ov_pcm_total(&vf_, -1);
        return frames_ >= 0;
    }
    ~VorbisStream() override {
        if (open_) ov_clear(&vf_);
    }
    int Read(int16_t* out, int frames) override {
        // The caller's buffer must hold frames × channels samples: 1024 stereo frames take 4096
        // bytes.
        const int bytes = frames * channels_ * int(sizeof(int16_t));
        int filled = 0;
        int section = 0;
        while (filled < bytes) {
            // Returns bytes, often fewer than asked for, so the loop goes on until the buffer is
            // full or the stream ends.
            long got = ov_read(&vf_, reinterpret_cast<char*>(out) + filled, bytes - filled, 0, 2, 1, &section);
            if (got == OV_HOLE) continue;
            if (got <= 0) break;
            filled += int(got);
        }
        // Back from bytes to frames: 4096 / (2 × 2) = 1024 in stereo.
        return filled / (channels_ * int(sizeof(int16_t)));
    }
    bool Seek(int64_t frame) override { return ov_pcm_seek(&vf_, frame) == 0; }

private:
    OggVorbis_File vf_{};
    bool open_ = false;
};

class SndfileStream : public AudioStreamDecoder {
public:
    bool OpenFile(const std::string& file) {
        SF_INFO info{};
        sf_ = sf_open(file.c_str(), SFM_READ, &info);
        // A file with a rejected layout leaves sf_ set, and the destructor closes it.
        if (!sf_ || info.channels < 1 || info.channels > 2 || info.samplerate <= 0) return false;
        channels_ = info.channels;
        sampleRate_ = info.samplerate;
        frames_ = info.frames;
        return true;
    }
    ~SndfileStream() override {
        if (sf_) sf_close(sf_);
    }
    int Read(int16_t* out, int frames) override {
        // Already in frames, so no conversion by channels is needed here.
        const sf_count_t got = sf_readf_short(sf_, out, frames);
        return got < 0 ? 0 : int(got);
    }
    // sf_seek returns the new frame position, or -1 on failure.
    bool Seek(int64_t frame) override { return sf_seek(sf_, frame, SEEK_SET) >= 0; }

private:
    SNDFILE* sf_ = nullptr;
};

}  // namespace

std::unique_ptr<AudioStreamDecoder> AudioStreamDecoder::Open(const std::string& file) {
    if (file.size() >= 4 && file.compare(file.size() - 4, 4, ".ogg") == 0) {
        auto v = std::make_unique<VorbisStream>();
        if (v->OpenFile(file)) return v;
        return nullptr;
    }
    auto s = std::make_unique<SndfileStream>();
    if (s->OpenFile(file)) return s;
    return nullptr;
}

}  // namespace engine
