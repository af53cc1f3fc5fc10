#pragma once
#include <string_view>

#include "engine/audio/AudioBus.h"

namespace engine {

// The one mixer: bus volumes in decibels and the music low-pass, by the names the settings use ("MasterVolume",
// "MusicVolume", "SFXVolume", "DialogueVolume", "LowPassValue"). It lives for the program, across scene reloads.
class AudioMixer {
public:
    // False (and an error logged) for a name the mixer does not expose.
    static bool SetFloat(std::string_view name, float value);
    static bool GetFloat(std::string_view name, float& value);

    static void SetBusVolumeDb(AudioBus bus, float db);
    static float BusVolumeDb(AudioBus bus);
    // The linear gain a voice on this bus gets: its bus and, for every bus but Master itself, Master too.
    static float BusGain(AudioBus bus);
    static void SetLowPassCutoff(float hz);
    static float LowPassCutoff();  // Hz

    // 10^(dB/20); at or below kSilenceDb (and for −inf or NaN) it is silence.
    static float DbToLinear(float db);
    // Back to 0 dB everywhere and the filter open.
    static void Reset();

    static constexpr float kSilenceDb = -80.0f;   // dB; this and below are silent
    static constexpr float kMaxDb = 20.0f;        // dB; louder settings are clamped here
    static constexpr float kMinLowPassHz = 10.0f;  // Hz
};

}  // namespace engine
