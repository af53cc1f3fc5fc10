#pragma once
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/VisualEffect.h"

// What the match rules ask of sounds and spawned effects, by name, without knowing who plays them: the presentation's
// FXManager is the one player and publishes itself as Current. Without one in the scene (a test, a tool) nothing
// plays and no effect is returned.
class EffectPlayer : public engine::Component {
public:
    static inline engine::Handle<EffectPlayer> Current;

    // A sound batched with the others of its frame; a name already waiting is dropped.
    virtual void PlaySFX(const std::string& name, float volume = 1.0f, std::optional<glm::vec3> pos = std::nullopt,
                         bool newSource = false, bool pitchShift = false, float desiredPitch = 1.0f) = 0;
    // A sound at once, outside the batch.
    virtual void ExecuteSFX(const std::string& name, float volume = 1.0f, std::optional<glm::vec3> pos = std::nullopt,
                            bool newSource = false, bool pitchShift = false, float desiredPitch = 1.0f) = 0;
    // None (and an error in the log) when the asset is missing.
    virtual engine::VisualEffect* PlayVFX(const std::string& name, const glm::vec3& position, float scale = 1.0f,
                                          bool renderOnTop = false) = 0;

    // Through the current player; nothing happens without one.
    static void QueueSFX(const std::string& name, float volume = 1.0f, bool newSource = false,
                         bool pitchShift = false, float desiredPitch = 1.0f);
    static engine::VisualEffect* SpawnVFX(const std::string& name, const glm::vec3& position, float scale = 1.0f,
                                          bool renderOnTop = false);
};
