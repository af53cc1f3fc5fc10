#pragma once
#include <memory>

#include <glm/glm.hpp>

namespace engine {

class AudioClip;

// What the audio layer needs of an output: voices that play one clip each. Voice ids are the backend's own.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* Name() const = 0;

    virtual int CreateVoice() = 0;
    virtual void DestroyVoice(int voice) = 0;
    virtual void SetClip(int voice, const std::shared_ptr<AudioClip>& clip) = 0;
    virtual void Play(int voice) = 0;  // from the current position
    virtual void Pause(int voice) = 0;
    virtual void Stop(int voice) = 0;  // and rewind
    virtual void SetGain(int voice, float gain) = 0;  // linear, after the buses
    virtual void SetPitch(int voice, float pitch) = 0;
    virtual void SetLooping(int voice, bool looping) = 0;
    // Cut-off of the voice's low-pass in Hz; at or above kLowPassOpenHz the filter is off.
    virtual void SetLowPass(int voice, float cutoffHz) = 0;
    // Spatial voices are placed in the world (the listener at the origin facing +z); others play flat.
    virtual void SetSpatial(int voice, bool spatial, const glm::vec3& position) = 0;
    virtual bool IsPlaying(int voice) = 0;
    virtual float GetTime(int voice) = 0;  // seconds into the clip
    virtual void SetTime(int voice, float seconds) = 0;
    // Once a frame: streamed voices read on from their files here.
    virtual void Update() {}

    static constexpr float kLowPassOpenHz = 22000.0f;  // Hz; the filter is fully open from here up
};

}  // namespace engine
