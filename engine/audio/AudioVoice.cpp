/*
 * Holds one sound's settings and mirrors them to a backend voice, which is created when Play or
 * SetTime first needs it. Setters store the value and forward it only if that voice exists;
 * Voice() sends the stored values when it creates one. An id_ of 0 means there is no backend
 * voice, and Detach returns to that state so that the next use creates a new one.
 */
#include "engine/audio/AudioVoice.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

// Audio keeps this object's address until the destructor, which is why a voice cannot be copied.
AudioVoice::AudioVoice() { Audio::Register(this); }

AudioVoice::~AudioVoice() {
    Audio::Unregister(this);
    if (id_) Audio::Backend().DestroyVoice(id_);
}

// The backend voice is made on first use, so voices that never sound cost nothing.
int AudioVoice::Voice() {
    if (!id_) {
        AudioBackend& b = Audio::Backend();
        id_ = b.CreateVoice();
        // Nothing is stored on failure, so a later Play or SetTime tries again.
        if (!id_) return 0;
        // Replays what was set while there was no backend voice. ApplyMix comes after id_ is
        // assigned, as it does nothing without one.
        b.SetClip(id_, clip_);
        b.SetPitch(id_, pitch_);
        b.SetLooping(id_, loop_);
        b.SetSpatial(id_, spatial_, position_);
        ApplyMix();
    }
    return id_;
}

// Does not call DestroyVoice, as the backend itself is going. The settings remain, but playback
// does not resume by itself.
void AudioVoice::Detach() { id_ = 0; }

void AudioVoice::ApplyMix() {
    if (!id_) return;
    AudioBackend& b = Audio::Backend();
    // A volume of 0.5 on a bus with gain 0.5 reaches the backend as 0.25.
    b.SetGain(id_, std::max(0.0f, volume_) * AudioMixer::BusGain(bus_));
    b.SetLowPass(id_, bus_ == AudioBus::MUSIC ? AudioMixer::LowPassCutoff() : AudioBackend::kLowPassOpenHz);
}

void AudioVoice::SetClip(std::shared_ptr<AudioClip> clip) {
    clip_ = std::move(clip);
    if (id_) Audio::Backend().SetClip(id_, clip_);
}

void AudioVoice::SetBus(AudioBus bus) {
    bus_ = bus;
    ApplyMix();
}

void AudioVoice::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyMix();
}

void AudioVoice::SetPitch(float pitch) {
    pitch_ = pitch;
    if (id_) Audio::Backend().SetPitch(id_, pitch_);
}

void AudioVoice::SetLoop(bool loop) {
    loop_ = loop;
    if (id_) Audio::Backend().SetLooping(id_, loop_);
}

void AudioVoice::SetSpatial(bool spatial, const glm::vec3& position) {
    spatial_ = spatial;
    position_ = position;
    if (id_) Audio::Backend().SetSpatial(id_, spatial_, position_);
}

void AudioVoice::Play() {
    if (!clip_) return;
    if (int v = Voice()) {
        AudioBackend& b = Audio::Backend();
        // Stop rewinds; without it a paused voice would carry on from where it was, which is what
        // UnPause relies on.
        b.Stop(v);
        b.Play(v);
    }
}

void AudioVoice::Stop() {
    if (id_) Audio::Backend().Stop(id_);
}

void AudioVoice::Pause() {
    if (id_) Audio::Backend().Pause(id_);
}

void AudioVoice::UnPause() {
    if (id_ && clip_) Audio::Backend().Play(id_);
}

bool AudioVoice::IsPlaying() { return id_ && Audio::Backend().IsPlaying(id_); }

float AudioVoice::Time() { return id_ ? Audio::Backend().GetTime(id_) : 0.0f; }

void AudioVoice::SetTime(float seconds) {
    if (int v = Voice()) Audio::Backend().SetTime(v, seconds);
}

float AudioVoice::Length() const { return clip_ ? clip_->Length() : 0.0f; }

}  // namespace engine
