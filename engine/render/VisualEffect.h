#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Renderer.h"
#include "engine/render/VisualEffectAsset.h"

namespace engine {

// A data-driven particle effect at its object. It starts when enabled, emits until "_Duration" seconds (scaled
// time) have passed, or for ever when the asset has no duration, and is finished when its last particle dies.
// Particles live in the world; the object's scale scales their spread, speed and size.
class VisualEffect : public Renderer {
public:
    VisualEffect();
    // The asset and the overridden parameters, without the particles of the original's play.
    std::unique_ptr<Component> Clone() const override;
    // An effect by resource path ("VFX/Burst"); a missing one is logged once and the effect plays nothing.
    bool SetAssetByName(std::string_view resourcePath);
    void SetAsset(std::shared_ptr<VisualEffectAsset> asset);
    const std::shared_ptr<VisualEffectAsset>& Asset() const { return asset_; }

    // Exposed parameters: the asset's, overridden per instance.
    bool HasFloat(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);

    void Play();  // restart: a fresh burst and the duration counted again
    void Stop();  // emit no more; live particles fade out
    bool IsEmitting() const { return emitting_; }
    bool IsFinished() const { return !emitting_ && particles_.empty(); }
    int AliveParticleCount() const { return int(particles_.size()); }
    float Age() const;  // seconds since it started

    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        float age;
        float lifetime;
        float size0, size1;
        int emitter;
    };
    const std::vector<Particle>& Particles() const { return particles_; }

    void OnEnable() override;
    void Update() override;

    static constexpr int kMaxParticles = 4000;  // per effect; more are not spawned

private:
    float Value(const EffectValue& v);
    float Random01();
    void Spawn(int emitter, int count);

    std::shared_ptr<VisualEffectAsset> asset_;
    std::map<std::string, float, std::less<>> overrides_;
    std::vector<Particle> particles_;
    std::vector<float> carry_;  // fractional particles owed per emitter
    float age_ = 0.0f;             // s, counted frame by frame while it updates
    int64_t restingSinceNanos_ = -1;  // scaled clock when it finished and stopped updating; -1 while it updates
    bool emitting_ = false;
    uint32_t rng_ = 0x9E3779B9u;
};

}  // namespace engine
