#pragma once
#include <memory>
#include <optional>

#include <glm/glm.hpp>

#include "engine/audio/AudioBus.h"

namespace engine {

class AudioBackend;
class AudioClip;
class AudioVoice;

// The audio output of the program. Until a device is opened it is silent (the null backend), which is what
// headless runs and tests use.
class Audio {
public:
    // Opens the sound device; with none (no sound card, a server that is not running) the game stays silent.
    // Returns whether a device is in use.
    static bool InitDevice();
    // Replaces the output (tests pass a NullAudioBackend with their own clock). Voices move over, stopped.
    static void UseBackend(std::unique_ptr<AudioBackend> backend);
    static AudioBackend& Backend();
    static void Shutdown();

    // A fire-and-forget voice: plays the clip once on the bus and is freed when it ends.
    static void PlayOneShot(const std::shared_ptr<AudioClip>& clip, AudioBus bus, float volume, float pitch = 1.0f,
                            std::optional<glm::vec3> position = std::nullopt);
    // One-shots that are still sounding.
    static int ActiveOneShots();
    static void StopAllOneShots();

    // The voices' side.
    static void Register(AudioVoice* voice);
    static void Unregister(AudioVoice* voice);
    static void ApplyMix();
    // Once a frame, after the frame's routines: keeps streamed music fed.
    static void Update();
};

}  // namespace engine
