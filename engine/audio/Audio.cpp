/*
 * Holds the program's one audio output, the list of registered voices and the one-shots it owns
 * itself. Each voice plays through whatever backend is current, so UseBackend can swap the output
 * under living voices by detaching them first. One-shots have no timer: finished ones are removed
 * when another is played or when they are counted.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <vector>

#include "engine/audio/AudioVoice.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/OpenALAudioBackend.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct AudioState {
    std::unique_ptr<AudioBackend> backend;
    std::vector<AudioVoice*> voices;
    std::vector<std::unique_ptr<AudioVoice>> oneShots;
};

// Never destroyed: voices owned by objects that outlive main's end still unregister safely.
AudioState& State() {
    static AudioState* s = new AudioState;
    return *s;
}

void Reap() {
    // Erasing the owning pointer is what frees a finished voice.
    auto& shots = State().oneShots;
    shots.erase(std::remove_if(shots.begin(), shots.end(), [](const auto& v) { return !v->IsPlaying(); }),
                shots.end());
}

}  // namespace

AudioBackend& Audio::Backend() {
    AudioState& s = State();
    // Made on first use, so sound calls work before InitDevice and also after Shutdown, which
    // leaves the slot empty.
    if (!s.backend) s.backend = std::make_unique<NullAudioBackend>();
    return *s.backend;
}

bool Audio::InitDevice() {
    auto device = OpenALAudioBackend::Open();
    if (!device) {
        Log::Warning("Audio: no sound device could be opened; the game runs silently");
        UseBackend(std::make_unique<NullAudioBackend>());
        return false;
    }
    Log::Info("Audio: playing through OpenAL");
    UseBackend(std::move(device));
    return true;
}

void Audio::UseBackend(std::unique_ptr<AudioBackend> backend) {
    AudioState& s = State();
    // One-shots are dropped and the other voices detached while the old backend is still in place.
    // Replacing it first would leave them holding ids of an output that is gone.
    s.oneShots.clear();
    // Voices hold ids of the old backend; they make new ones on their next use.
    for (AudioVoice* v : s.voices) v->Detach();
    s.backend = std::move(backend);
}

void Audio::Shutdown() { UseBackend(nullptr); }

void Audio::PlayOneShot(const std::shared_ptr<AudioClip>& clip, AudioBus bus, float volume, float pitch,
                        std::optional<glm::vec3> position) {
    // No clip means no sound, not an error.
    if (!clip) return;
    Reap();
    auto voice = std::make_unique<AudioVoice>();
    voice->SetClip(clip);
    voice->SetBus(bus);
    voice->SetVolume(volume);
    voice->SetPitch(pitch);
    // Without a position the voice stays flat and is not placed in the world.
    if (position) voice->SetSpatial(true, *position);
    voice->Play();
    // The list owns the voice from here; a local one would be destroyed on return, just after
    // starting.
    State().oneShots.push_back(std::move(voice));
}

int Audio::ActiveOneShots() {
    Reap();
    return int(State().oneShots.size());
}

void Audio::StopAllOneShots() { State().oneShots.clear(); }

void Audio::Register(AudioVoice* voice) { State().voices.push_back(voice); }

void Audio::Unregister(AudioVoice* voice) {
    auto& v = State().voices;
    // Removes every entry for this voice; one that is not listed changes nothing.
    v.erase(std::remove(v.begin(), v.end(), voice), v.end());
}

void Audio::Update() { Backend().Update(); }

void Audio::ApplyMix() {
    for (AudioVoice* v : State().voices) v->ApplyMix();
}

}  // namespace engine
