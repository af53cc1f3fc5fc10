/*
 * Keeps four bus levels in decibels and one low-pass cutoff for the whole program. The named
 * parameters map onto the same setters as the typed calls, so both get the same clamping. Each
 * setter stores its value and then calls Audio::ApplyMix; a voice applying its mix reads the
 * result back through BusGain and LowPassCutoff.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct MixState {
    // Indexed by the AudioBus value, so a bus added to the enum needs a slot here.
    float db[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float lowPass = AudioBackend::kLowPassOpenHz;
};

MixState& State() {
    static MixState s;
    return s;
}

int BusIndex(std::string_view name) {
    if (name == "MasterVolume") return int(AudioBus::MASTER);
    if (name == "MusicVolume") return int(AudioBus::MUSIC);
    if (name == "SFXVolume") return int(AudioBus::SFX);
    if (name == "DialogueVolume") return int(AudioBus::DIALOGUE);
    return -1;
}

}  // namespace

bool AudioMixer::SetFloat(std::string_view name, float value) {
    if (int bus = BusIndex(name); bus >= 0) {
        SetBusVolumeDb(AudioBus(bus), value);
        return true;
    }
    if (name == "LowPassValue") {
        SetLowPassCutoff(value);
        return true;
    }
    Log::Error("AudioMixer has no parameter '" + std::string(name) + "'");
    return false;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) {
    if (int bus = BusIndex(name); bus >= 0) {
        value = State().db[bus];
        return true;
    }
    if (name == "LowPassValue") {
        value = State().lowPass;
        return true;
    }
    // Unlike SetFloat, an unknown name is not logged, and value keeps what the caller put there.
    return false;
}

void AudioMixer::SetBusVolumeDb(AudioBus bus, float db) {
    // A volume of 0 arrives as −inf dB; NaN is treated the same rather than poisoning every gain.
    if (std::isnan(db) || db < kSilenceDb) db = kSilenceDb;
    // Stored before ApplyMix, because voices read the level back from here.
    State().db[int(bus)] = std::min(db, kMaxDb);
    Audio::ApplyMix();
}

float AudioMixer::BusVolumeDb(AudioBus bus) { return State().db[int(bus)]; }

float AudioMixer::BusGain(AudioBus bus) {
    // Gains multiply: Master at -6 dB and Music at -6 dB give about 0.501 × 0.501 = 0.251. A
    // silent Master makes the result 0 for any bus.
    float gain = DbToLinear(State().db[int(AudioBus::MASTER)]);
    if (bus != AudioBus::MASTER) gain *= DbToLinear(State().db[int(bus)]);
    return gain;
}

void AudioMixer::SetLowPassCutoff(float hz) {
    // std::max would pass a NaN through, so it is replaced first, by the open filter.
    if (std::isnan(hz)) hz = AudioBackend::kLowPassOpenHz;
    State().lowPass = std::max(hz, kMinLowPassHz);
    Audio::ApplyMix();
}

float AudioMixer::LowPassCutoff() { return State().lowPass; }

float AudioMixer::DbToLinear(float db) {
    if (std::isnan(db) || db <= kSilenceDb) return 0.0f;
    // Amplitude scale: -20 dB gives 0.1, 0 dB gives 1 and the 20 dB ceiling gives 10.
    return std::pow(10.0f, std::min(db, kMaxDb) / 20.0f);
}

void AudioMixer::Reset() {
    State() = MixState{};
    Audio::ApplyMix();
}

}  // namespace engine
