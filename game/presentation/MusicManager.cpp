#include "game/presentation/MusicManager.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Time.h"

void MusicManager::Awake() { Instance = this; }

void MusicManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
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
        engine::AudioMixer::SetLowPassCutoff(compress ? OpenHz - span * k : CompressedHz + span * k);
        co_await engine::WaitForEndOfFrame();
        if (t >= RampSeconds) break;
    }
}
