#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "engine/audio/AudioBus.h"

namespace engine {

class AudioClip;

// One playing sound: a clip on a bus with its own volume and pitch. The bus gains and the music low-pass are
// applied on top whenever the mixer changes.
class AudioVoice {
public:
    AudioVoice();
    ~AudioVoice();
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    void SetClip(std::shared_ptr<AudioClip> clip);
    const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
    void SetBus(AudioBus bus);
    AudioBus Bus() const { return bus_; }
    void SetVolume(float volume);  // linear, 0..1
    float Volume() const { return volume_; }
    void SetPitch(float pitch);  // playback rate, 1 = as recorded
    float Pitch() const { return pitch_; }
    void SetLoop(bool loop);
    bool Loop() const { return loop_; }
    void SetSpatial(bool spatial, const glm::vec3& position = glm::vec3(0.0f));

    void Play();  // from the start
    void Stop();
    void Pause();
    void UnPause();
    bool IsPlaying();
    float Time();  // seconds into the clip
    void SetTime(float seconds);
    float Length() const;  // the clip's seconds at pitch 1; 0 without a clip

    // The audio layer's side: reapply the mix, or forget the voice of a backend that is going away.
    void ApplyMix();
    void Detach();

private:
    int Voice();

    int id_ = 0;
    std::shared_ptr<AudioClip> clip_;
    AudioBus bus_ = AudioBus::SFX;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool spatial_ = false;
    glm::vec3 position_{0.0f};
};

}  // namespace engine
