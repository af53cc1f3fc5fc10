#pragma once
#include <memory>

#include "engine/audio/AudioBus.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/Component.h"

namespace engine {

class AudioClip;

// A sound on a scene object: one clip it plays (and loops), with volume and pitch that may change every frame,
// and one-shots layered over it. It stops when the object is disabled and goes with the object.
class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    AudioBus outputBus = AudioBus::SFX;
    float volume = 1.0f;  // linear, 0..1
    float pitch = 1.0f;   // playback rate
    bool loop = false;
    bool playOnAwake = false;
    bool spatial = false;  // placed at the object (the listener at the origin), else flat

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool IsPlaying();
    float Time();  // seconds into the clip
    void SetTime(float seconds);
    // Plays the clip once over whatever this source plays, at volumeScale × volume, on its bus and pitch.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void Sync();
    AudioVoice voice_;
};

}  // namespace engine
