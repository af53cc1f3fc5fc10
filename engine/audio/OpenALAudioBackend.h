#pragma once
#include <memory>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Output through OpenAL Soft: one source per voice, the EFX low-pass where the device has it.
class OpenALAudioBackend : public AudioBackend {
public:
    // Opens the default device; none when there is no device to open (the caller falls back to silence).
    static std::unique_ptr<OpenALAudioBackend> Open();
    ~OpenALAudioBackend() override;
    const char* Name() const override { return "openal"; }
    bool HasLowPass() const;

    int CreateVoice() override;
    void DestroyVoice(int voice) override;
    void SetClip(int voice, const std::shared_ptr<AudioClip>& clip) override;
    void Play(int voice) override;
    void Pause(int voice) override;
    void Stop(int voice) override;
    void SetGain(int voice, float gain) override;
    void SetPitch(int voice, float pitch) override;
    void SetLooping(int voice, bool looping) override;
    void SetLowPass(int voice, float cutoffHz) override;
    void SetSpatial(int voice, bool spatial, const glm::vec3& position) override;
    bool IsPlaying(int voice) override;
    float GetTime(int voice) override;
    void SetTime(int voice, float seconds) override;
    void Update() override;

    struct Impl;

private:
    explicit OpenALAudioBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
