/*
 * Simulates particles on the CPU from the emitters of an asset. Play fires each emitter's burst,
 * then Update adds particles by rate, moves them and drops the expired ones. Once finished, the
 * component rests until Play wakes it. Emitter settings pass through Value, which reads a named
 * parameter, where an override beats the asset, or draws a random number.
 */
#include "engine/render/VisualEffect.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

VisualEffect::VisualEffect() {
    material = std::make_shared<Material>(Shading::UNLIT);
    material->transparent = true;
}

// Copies settings and overrides but no live particles or playback state.
std::unique_ptr<Component> VisualEffect::Clone() const {
    auto copy = std::make_unique<VisualEffect>();
    copy->material = material;
    copy->sortingOrder = sortingOrder;
    copy->asset_ = asset_;
    copy->overrides_ = overrides_;
    return copy;
}

bool VisualEffect::SetAssetByName(std::string_view resourcePath) {
    SetAsset(VisualEffectAsset::Load(resourcePath));
    return asset_ != nullptr;
}

void VisualEffect::SetAsset(std::shared_ptr<VisualEffectAsset> asset) {
    asset_ = std::move(asset);
    // Overrides and particles belong to the old asset; particles index its emitters, so they must
    // go before the new one is used.
    overrides_.clear();
    particles_.clear();
    if (IsActiveAndEnabled()) Play();
}

bool VisualEffect::HasFloat(std::string_view name) const {
    return overrides_.find(name) != overrides_.end() || (asset_ && asset_->HasFloat(name));
}

float VisualEffect::GetFloat(std::string_view name) const {
    if (auto it = overrides_.find(name); it != overrides_.end()) return it->second;
    return asset_ ? asset_->GetFloat(name) : 0.0f;
}

void VisualEffect::SetFloat(std::string_view name, float value) {
    auto it = overrides_.find(name);
    if (it == overrides_.end()) overrides_.emplace(std::string(name), value);
    else it->second = value;
}

float VisualEffect::Random01() {
    // xorshift32: effects keep their own sequence so visuals never draw from the game's random numbers.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result can be 0 but stays below 1.
    return float(rng_ >> 8) / float(1u << 24);
}

// A named parameter is scaled by min and draws no random number. Otherwise min 2, max 6 and a draw
// of 0.25 give 3.
float VisualEffect::Value(const EffectValue& v) {
    if (!v.param.empty()) return GetFloat(v.param) * v.min;
    return v.min + (v.max - v.min) * Random01();
}

void VisualEffect::OnEnable() { Play(); }

// Restarts age and emission but leaves living particles to run out.
void VisualEffect::Play() {
    age_ = 0.0f;
    restingSinceNanos_ = -1;
    SetUpdateResting(false);
    emitting_ = asset_ != nullptr;
    if (!asset_) return;
    carry_.assign(asset_->emitters.size(), 0.0f);
    for (int e = 0; e < int(asset_->emitters.size()); ++e)
        Spawn(e, int(std::lround(std::max(0.0f, Value(asset_->emitters[std::size_t(e)].burst)))));
}

void VisualEffect::Stop() { emitting_ = false; }

void VisualEffect::Spawn(int emitter, int count) {
    const ParticleEmitter& em = asset_->emitters[std::size_t(emitter)];
    const Transform& t = transform();
    glm::vec3 origin = t.Position();
    glm::quat rot = t.Rotation();
    glm::vec3 scale = t.LossyScale();
    // Sizes, speeds and offsets share one factor, the mean absolute scale: (1, 2, 3) gives 2.
    float s = (std::abs(scale.x) + std::abs(scale.y) + std::abs(scale.z)) / 3.0f;
    glm::vec3 axis = glm::length(em.direction) > 0 ? glm::normalize(em.direction) : glm::vec3(0, 1, 0);
    // The helper vector switches to X when the axis is nearly vertical, since a cross product of
    // parallel vectors is zero and cannot be normalized.
    glm::vec3 u = std::abs(axis.y) < 0.9f ? glm::normalize(glm::cross(axis, glm::vec3(0, 1, 0)))
                                          : glm::normalize(glm::cross(axis, glm::vec3(1, 0, 0)));
    glm::vec3 w = glm::cross(axis, u);
    float cosMax = std::cos(glm::radians(std::clamp(em.spread, 0.0f, 180.0f)));
    // The cap covers all emitters together; particles beyond it are dropped, not owed.
    for (int i = 0; i < count && int(particles_.size()) < kMaxParticles; ++i) {
        float r = Value(em.radius);
        glm::vec3 offset;
        if (em.ring) {
            float a = glm::two_pi<float>() * Random01();
            offset = glm::vec3(std::cos(a), 0.0f, std::sin(a)) * r;
        } else {
            float z = 2.0f * Random01() - 1.0f, a = glm::two_pi<float>() * Random01();
            float q = std::sqrt(std::max(0.0f, 1.0f - z * z));
            // The cube root fills the ball evenly instead of crowding its centre: a draw of 0.125
            // lands at half of r.
            offset = glm::vec3(q * std::cos(a), z, q * std::sin(a)) * r * std::cbrt(Random01());
        }
        // A direction uniformly within the cone about the axis.
        float cz = 1.0f - Random01() * (1.0f - cosMax);
        float a = glm::two_pi<float>() * Random01();
        float sz = std::sqrt(std::max(0.0f, 1.0f - cz * cz));
        glm::vec3 dir = axis * cz + u * (sz * std::cos(a)) + w * (sz * std::sin(a));
        Particle p;
        // Positions are in world space, so particles already spawned do not follow the object.
        p.position = origin + rot * (offset * s);
        p.velocity = rot * dir * Value(em.speed) * s;
        p.age = 0.0f;
        p.lifetime = std::max(0.01f, Value(em.lifetime));
        p.size0 = Value(em.size) * s;
        p.size1 = Value(em.sizeEnd) * s;
        p.emitter = emitter;
        particles_.push_back(p);
    }
}

void VisualEffect::Update() {
    float dt = Time::DeltaTime();
    age_ += dt;
    // Checked before emission, so the frame that reaches the duration spawns nothing by rate.
    if (emitting_ && HasFloat("_Duration") && age_ >= GetFloat("_Duration")) emitting_ = false;
    if (asset_ && emitting_) {
        for (int e = 0; e < int(asset_->emitters.size()); ++e) {
            float& owed = carry_[std::size_t(e)];
            // Fractions carry over between frames: rate 30 at 0.02 s owes 0.6 and spawns none,
            // then owes 1.2, spawns one and keeps 0.2.
            owed += std::max(0.0f, Value(asset_->emitters[std::size_t(e)].rate)) * dt;
            int n = int(owed);
            owed -= float(n);
            Spawn(e, n);
        }
    }
    for (Particle& p : particles_) {
        p.age += dt;
        const ParticleEmitter& em = asset_->emitters[std::size_t(p.emitter)];
        p.velocity.y -= em.gravity * dt;
        // Clamped at zero so that strong drag or a long frame stops a particle rather than
        // reversing it.
        p.velocity *= std::max(0.0f, 1.0f - em.drag * dt);
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    // A finished effect has nothing to do until it is played again (the status effects of every disc wait so).
    if (IsFinished()) {
        // age_ stops growing at rest, so Age adds the scaled time since this moment: 1.5 s plus 2
        // s of rest reads 3.5.
        restingSinceNanos_ = Time::ScaledNanos();
        SetUpdateResting(true);
    }
}

float VisualEffect::Age() const {
    if (restingSinceNanos_ < 0) return age_;
    return age_ + float(double(Time::ScaledNanos() - restingSinceNanos_) / double(Time::kNanosPerSecond));
}

}  // namespace engine
