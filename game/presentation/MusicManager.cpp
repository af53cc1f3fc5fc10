/*
 * Keeps one audio source per FXMusic value and decides which is heard. Awake fills the map from
 * the component's handles, so it must run before a track can be looked up. SetFXMusic hands a
 * change of track to the Switch routine, which moves the volumes of the old and new source, and
 * CompressAudio drives the low-pass filter through Ramp in the same way. Both keep their routine's
 * handle, so a new request stops the one still running before starting its own.
 */
#include "game/presentation/MusicManager.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Time.h"

void MusicManager::Awake() {
    Instance = this;
    sources = {{FXMusic::MAIN, mainSFX},
               {FXMusic::SHOP, shopSFX},
               {FXMusic::ENVY, envyMusic},
               {FXMusic::WRATH, wrathMusic},
               {FXMusic::SLOTH, slothMusic},
               {FXMusic::GREED, greedMusic},
               {FXMusic::LUST, lustMusic},
               {FXMusic::PRIDE, prideMusic},
               {FXMusic::DEVIL, devilMusic},
               {FXMusic::GLUTTONY, gluttonyMusic},
               {FXMusic::DIDIV_AMBIENCE, didivAmbienceMusic},
               {FXMusic::DIDIV, didivMusic}};
    currentFX = FXMusic::MAIN;
}

void MusicManager::OnDestroy() {
    // A later instance may have taken over Instance, and that one must stay registered.
    if (Instance == this) Instance = nullptr;
}

engine::AudioSource* MusicManager::Source(FXMusic type) const {
    auto it = sources.find(type);
    return it == sources.end() ? nullptr : it->second.Get();
}

void MusicManager::StartMusic() {
    currentSource = Source(FXMusic::MAIN);
    if (engine::AudioSource* s = currentSource.Get()) {
        s->volume = volumeMultiplier;
        s->Play();
    }
}

void MusicManager::SetFXMusic(FXMusic type, bool restart, bool instant) {
    if (type == currentFX) {
        if (engine::AudioSource* s = Source(type)) s->volume = volumeMultiplier;
        return;
    }
    if (currentRoutine.IsRunning()) StopRoutine(currentRoutine);
    currentRoutine = StartRoutine(Switch(type, restart, instant));
}

engine::Routine MusicManager::Switch(FXMusic type, bool restart, bool instant) {
    engine::Handle<engine::AudioSource> from = sources[currentFX];
    engine::Handle<engine::AudioSource> to = sources[type];
    // Both are updated ahead of the fade, so a request arriving during it is compared with the
    // incoming track.
    currentSource = to;
    currentFX = type;
    // Without a restart the track is not started here: every track is already playing, silent.
    if (restart && to) {
        to->Stop();
        to->Play();
    }
    // Two types may share one source. A fade would write the falling and then the rising volume to
    // it, so the music would drop and climb back.
    if (from.Get() == to.Get()) {
        if (to) to->volume = volumeMultiplier;
        co_return;
    }
    if (instant) {
        if (from) from->volume = 0.0f;
        if (to) to->volume = volumeMultiplier;
        co_return;
    }
    // 1 volume unit per second both ways: the fade itself takes volumeMultiplier seconds, the routine 2 s.
    float t = 0.0f;
    while (t <= SwitchSeconds) {
        t += engine::Time::DeltaTime();
        // With a multiplier of 0.6, t = 0.25 gives 0.35 here and 0.25 for the new track; from t =
        // 0.6 the clamps hold 0 and 0.6.
        if (from) from->volume = std::clamp(volumeMultiplier - t, 0.0f, volumeMultiplier);
        if (to) to->volume = std::clamp(t, 0.0f, volumeMultiplier);
        co_await engine::WaitForEndOfFrame();
    }
}

void MusicManager::StopMusic() {
    // The source is only muted and currentFX stays, so asking for the same type again restores its
    // volume.
    if (engine::AudioSource* s = Source(currentFX)) s->volume = 0.0f;
}

void MusicManager::FXPlay(FXMusic type) {
    if (engine::AudioSource* s = Source(type)) {
        s->volume = volumeMultiplier;
        s->Play();
    }
}

void MusicManager::CompressAudio(bool b) {
    if (b == audioCompressed) return;
    audioCompressed = b;
    if (ramp.IsRunning()) StopRoutine(ramp);
    ramp = StartRoutine(Ramp(b));
}

void MusicManager::ResetCompression() {
    audioCompressed = false;
    engine::AudioMixer::SetLowPassCutoff(OpenHz);
}

engine::Routine MusicManager::Ramp(bool compress) {
    // From the end value of the opposite state, not from where an interrupted ramp stood.
    const float span = OpenHz - CompressedHz;
    float t = 0.0f;
    for (;;) {
        t += engine::Time::DeltaTime();
        const float k = std::min(t, RampSeconds) / RampSeconds;
        // The span is 20000 Hz, so half a second in, both directions stand at 12000. The min above
        // makes the last write land exactly on the end value.
        engine::AudioMixer::SetLowPassCutoff(compress ? OpenHz - span * k : CompressedHz + span * k);
        co_await engine::WaitForEndOfFrame();
        if (t >= RampSeconds) break;
    }
}
