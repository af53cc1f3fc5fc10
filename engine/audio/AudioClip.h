#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Decoded sound data, shared by every voice that plays it.
class AudioClip {
public:
    AudioClip(std::string name, std::vector<int16_t> samples, int channels, int sampleRate);

    static constexpr std::uintmax_t MAX_FILE_BYTES = 32 * 1024 * 1024;  // bytes; a longer sound file is refused

    // A clip by resource path ("SFX/UIClick"): a .wav, .ogg or .flac under the content folder. None when there is
    // no such file or it cannot be read or decoded; each path is read and decoded once, and a failure logged once.
    static std::shared_ptr<AudioClip> Load(std::string_view resourcePath);
    // A clip that is read from its file while it plays (music): only the header is read here, and each voice that
    // plays it decodes its own stream. None when there is no such file or its header cannot be read (logged once).
    static std::shared_ptr<AudioClip> LoadStreamed(std::string_view resourcePath);
    // Forgets loaded clips and which paths were missing (tests that write their own files).
    static void ClearCache();

    const std::string& Name() const { return name_; }
    int Channels() const { return channels_; }
    int SampleRate() const { return sampleRate_; }
    const std::vector<int16_t>& Samples() const { return samples_; }
    int Frames() const { return streamed_ ? streamFrames_ : channels_ > 0 ? int(samples_.size() / channels_) : 0; }
    bool Streamed() const { return streamed_; }
    const std::string& StreamFile() const { return streamFile_; }  // the file a streamed clip is read from
    float Length() const { return sampleRate_ > 0 ? float(Frames()) / float(sampleRate_) : 0.0f; }  // seconds at pitch 1

private:
    std::string name_;
    std::vector<int16_t> samples_;
    int channels_;
    int sampleRate_;
    bool streamed_ = false;
    std::string streamFile_;
    int streamFrames_ = 0;
};

}  // namespace engine
