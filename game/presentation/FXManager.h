#pragma once
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/render/VisualEffect.h"
#include "engine/render/VisualEffectAsset.h"

// One queued sound.
struct SFXRequest {
    std::string Name;                   // the clip is "SFX/" + Name
    float Volume = 1.0f;                // 0..1
    std::optional<glm::vec3> Position;  // positional playback when set
    bool NewSource = false;             // a fresh sound object instead of the shared source
    bool PitchShift = false;            // a fresh sound object with a random pitch offset
    float DesiredPitch = 1.0f;          // pitch of a fresh sound object, 1 is normal
};

// The one service that plays short sounds and spawned effects by name. Sounds asked for with PlaySFX are played in
// batches every fifth frame end, a name already waiting being dropped, so a burst of contacts gives one sound.
class FXManager : public engine::Component {
public:
    static inline engine::Handle<FXManager> Instance;

    engine::Handle<engine::AudioSource> primarySFXSource;  // the shared source on the manager's own object
    engine::AudioBus sfxMixer = engine::AudioBus::SFX;     // output group of every fresh sound object
    std::string sfxPrefab;                                 // template of a fresh sound object (one audio source)
    std::string sfxDirectory = "SFX/";
    std::string vfxPrefab;  // template of a spawned effect (one visual effect)
    std::string vfxDirectory = "VFX/";
    std::vector<SFXRequest> Requests;
    std::map<std::string, std::shared_ptr<engine::VisualEffectAsset>> vfxCache;
    std::set<std::string> effectsWithoutDuration;  // already warned about, once each

    static constexpr int FlushFrames = 5;       // frame ends between two flushes of the queue
    static constexpr float PitchJitter = 0.2f;  // largest random pitch offset of a pitch-shifted sound
    static constexpr int OnTopSortingOrder = 5;
    // Seconds an effect whose asset has no "_Duration" lives before its object is destroyed; long enough for any
    // authored burst, short enough that forgotten effects do not pile up.
    static constexpr float DefaultEffectLife = 5.0f;

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    void PlaySFX(const std::string& name, float volume = 1.0f, std::optional<glm::vec3> pos = std::nullopt,
                 bool newSource = false, bool pitchShift = false, float desiredPitch = 1.0f);
    void ExecuteSFX(const std::string& name, float volume = 1.0f, std::optional<glm::vec3> pos = std::nullopt,
                    bool newSource = false, bool pitchShift = false, float desiredPitch = 1.0f);
    // None (and an error in the log) when the asset is missing.
    virtual engine::VisualEffect* PlayVFX(const std::string& name, const glm::vec3& position, float scale = 1.0f,
                                          bool renderOnTop = false);

    engine::Routine SFXExecutor();

    // For callers that may run without a manager in the scene (tests, tools): nothing happens then.
    static void QueueSFX(const std::string& name, float volume = 1.0f, bool newSource = false,
                         bool pitchShift = false, float desiredPitch = 1.0f);
    static engine::VisualEffect* SpawnVFX(const std::string& name, const glm::vec3& position, float scale = 1.0f,
                                          bool renderOnTop = false);

private:
    void PlayClickSound();
    std::shared_ptr<engine::VisualEffectAsset> GetVFXAsset(const std::string& name);
};
