/*
 * Simulates playback with arithmetic instead of sound: a playing voice's position is its anchor
 * plus the clock time since startedAt, times its pitch. Settle folds that elapsed time into the
 * anchor, and it must run before the position is read or the pitch or looping changes. Nothing
 * runs in the background, so a clip that has run out is marked as stopped only when a later call
 * settles it.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"

namespace engine {

NullAudioBackend::NullAudioBackend(std::function<double()> clock) : clock_(std::move(clock)) {}

double NullAudioBackend::Now() const { return clock_ ? clock_() : Time::UnscaledTimeSinceStart(); }

int NullAudioBackend::CreateVoice() {
    // Counts up from 1 and does not reuse ids, leaving 0 free for AudioVoice's "no voice".
    int id = next_++;
    voices_[id] = VoiceState{};
    return id;
}

void NullAudioBackend::DestroyVoice(int voice) { voices_.erase(voice); }

// Brings a playing voice's position up to now, ending it when a non-looping clip has run out.
void NullAudioBackend::Settle(VoiceState& v) {
    // For a paused or stopped voice the anchor already is the position.
    if (!v.playing) return;
    double now = Now();
    float length = v.clip ? v.clip->Length() : 0.0f;
    // With the anchor at 2 s, 3 s elapsed and a pitch of 1.5, t is 6.5 s.
    double t = v.anchor + (now - v.startedAt) * double(v.pitch);
    // Covers a missing or empty clip, and keeps a zero length out of the fmod below.
    if (length <= 0.0f) {
        v.playing = false;
        v.anchor = 0.0f;
    } else if (v.looping) {
        // Wraps into the clip: 6.5 s in a 4 s loop is 2.5 s.
        v.anchor = float(std::fmod(t, double(length)));
    } else if (t >= length) {
        // Back to the start, so the next Play begins the clip again.
        v.playing = false;
        v.anchor = 0.0f;
    } else {
        v.anchor = float(t);
    }
    // Moves together with the anchor; otherwise the next call would count the same elapsed time
    // twice.
    v.startedAt = now;
}

void NullAudioBackend::SetClip(int voice, const std::shared_ptr<AudioClip>& clip) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.clip = clip;
    it->second.playing = false;
    it->second.anchor = 0.0f;
}

void NullAudioBackend::Play(int voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    VoiceState& v = it->second;
    // Keeps the current position, so Play on a voice that is already playing continues instead of
    // jumping back.
    Settle(v);
    // Counted before the clip check, so a Play without a usable clip is recorded too.
    ++v.plays;
    ++totalPlays_;
    if (!v.clip || v.clip->Length() <= 0.0f) return;
    v.playing = true;
    v.startedAt = Now();
}

void NullAudioBackend::Pause(int voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    // Fixes the position reached so far before the flag goes off, because Settle skips a voice
    // that is not playing.
    Settle(it->second);
    it->second.playing = false;
}

void NullAudioBackend::Stop(int voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    // No Settle is needed, as the position is thrown away.
    it->second.playing = false;
    it->second.anchor = 0.0f;
}

void NullAudioBackend::SetGain(int voice, float gain) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.gain = gain;
}

void NullAudioBackend::SetPitch(int voice, float pitch) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    // Time already passed is charged at the old pitch: after 2 s at pitch 1, a change to 2 leaves
    // the position at 2 s, where it would otherwise jump to 4 s.
    Settle(it->second);
    it->second.pitch = pitch;
}

void NullAudioBackend::SetLooping(int voice, bool looping) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    // Settled under the old setting first, so turning looping on does not revive a clip that has
    // already run out.
    Settle(it->second);
    it->second.looping = looping;
}

void NullAudioBackend::SetLowPass(int voice, float cutoffHz) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.lowPassHz = cutoffHz;
}

void NullAudioBackend::SetSpatial(int voice, bool spatial, const glm::vec3& position) {
    if (auto it = voices_.find(voice); it != voices_.end()) {
        it->second.spatial = spatial;
        it->second.position = position;
    }
}

bool NullAudioBackend::IsPlaying(int voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    Settle(it->second);
    return it->second.playing;
}

float NullAudioBackend::GetTime(int voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return 0.0f;
    Settle(it->second);
    return it->second.anchor;
}

void NullAudioBackend::SetTime(int voice, float seconds) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    VoiceState& v = it->second;
    float length = v.clip ? v.clip->Length() : 0.0f;
    // Held within the clip, and 0 without one. The playing flag is untouched, so a paused voice
    // stays paused at the new position.
    v.anchor = std::clamp(seconds, 0.0f, length);
    v.startedAt = Now();
}

const NullAudioBackend::VoiceState* NullAudioBackend::Find(int voice) const {
    // Returns the state without settling it, so playing and anchor are as of the last settling
    // call; IsPlaying or GetTime brings them up to date.
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

}  // namespace engine
