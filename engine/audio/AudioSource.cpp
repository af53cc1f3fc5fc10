/*
 * Copies a component's public fields into the one AudioVoice it owns and ties that voice to the
 * object's enabling and disabling. Sync does the copying before Play, UnPause and SetTime, and in
 * LateUpdate while the voice plays. One-shots bypass the voice and go to Audio directly.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"

namespace engine {

// Fields may be changed at any time; the voice takes them over before it is used and once a frame.
void AudioSource::Sync() {
    // Set only on a change, since giving a backend a clip may stop and rewind the voice, as
    // NullAudioBackend does.
    if (voice_.Clip() != clip) voice_.SetClip(clip);
    if (voice_.Bus() != outputBus) voice_.SetBus(outputBus);
    if (voice_.Volume() != volume) voice_.SetVolume(volume);
    if (voice_.Pitch() != pitch) voice_.SetPitch(pitch);
    if (voice_.Loop() != loop) voice_.SetLoop(loop);
    voice_.SetSpatial(spatial, spatial ? transform().Position() : glm::vec3(0.0f));
}

void AudioSource::Play() {
    Sync();
    voice_.Play();
}

void AudioSource::Stop() { voice_.Stop(); }
void AudioSource::Pause() { voice_.Pause(); }
void AudioSource::UnPause() {
    Sync();
    voice_.UnPause();
}
bool AudioSource::IsPlaying() { return voice_.IsPlaying(); }
float AudioSource::Time() { return voice_.Time(); }
void AudioSource::SetTime(float seconds) {
    Sync();
    voice_.SetTime(seconds);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) return;
    std::optional<glm::vec3> at;
    // Taken once, at the call; later moves of the object are not passed on.
    if (spatial) at = transform().Position();
    Audio::PlayOneShot(oneShot, outputBus, volumeScale * volume, pitch, at);
}

void AudioSource::Awake() {}

void AudioSource::OnEnable() {
    // Applies to each enabling, not just the first, and Play starts the clip from the beginning.
    if (playOnAwake && clip) Play();
}

void AudioSource::LateUpdate() {
    // Changes made to a silent source wait for the next call that syncs.
    if (voice_.IsPlaying()) Sync();
}

void AudioSource::OnDisable() { voice_.Stop(); }

}  // namespace engine
