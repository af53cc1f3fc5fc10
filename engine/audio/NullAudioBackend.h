#pragma once
#include <functional>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Silence that still keeps time: a voice plays for its clip's length (divided by its pitch) on a clock, so
// playing flags and positions behave as with a device. It records what was set, for tests.
class NullAudioBackend : public AudioBackend {
public:
    // The clock in seconds; by default the engine's unscaled time.
    explicit NullAudioBackend(std::function<double()> clock = {});
    const char* Name() const override { return "null"; }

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

    struct VoiceState {
        std::shared_ptr<AudioClip> clip;
        float gain = 1.0f;
        float pitch = 1.0f;
        float lowPassHz = kLowPassOpenHz;
        bool looping = false;
        bool spatial = false;
        glm::vec3 position{0.0f};
        bool playing = false;
        double startedAt = 0.0;  // clock seconds when the position was last anchored
        float anchor = 0.0f;     // clip seconds at startedAt
        int plays = 0;           // how many times Play was called
    };
    // The recorded state of a voice; none for an unknown id.
    const VoiceState* Find(int voice) const;
    int LiveVoices() const { return int(voices_.size()); }
    int TotalPlays() const { return totalPlays_; }

private:
    void Settle(VoiceState& v);
    double Now() const;

    std::function<double()> clock_;
    std::unordered_map<int, VoiceState> voices_;
    int next_ = 1;
    int totalPlays_ = 0;
};

}  // namespace engine
