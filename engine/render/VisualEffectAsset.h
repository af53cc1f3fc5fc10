#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// A number in an effect file: a constant, a random range, or a named parameter times a factor.
struct EffectValue {
    float min = 0.0f;
    float max = 0.0f;
    std::string param;    // when set, the value is params[param] × min (and the range is not used)
};

// One particle source of an effect.
struct ParticleEmitter {
    EffectValue burst;     // particles at the start
    EffectValue rate;      // particles per second while the effect runs
    EffectValue lifetime;  // seconds
    EffectValue speed;     // metres per second
    EffectValue size;      // metres across at birth
    EffectValue sizeEnd;   // metres across at death
    EffectValue radius;    // metres: particles start anywhere within this sphere (or on the ring)
    float gravity = 0.0f;  // metres per second², along −y
    float drag = 0.0f;     // 1/s
    glm::vec3 direction{0, 1, 0};
    float spread = 180.0f;  // degrees from direction; 180 is every way
    bool ring = false;      // start on a horizontal circle of `radius` instead of within a sphere
    glm::vec4 color{1.0f};
    glm::vec4 colorEnd{1.0f, 1.0f, 1.0f, 0.0f};
};

// An effect as authored under content/VFX/<name>.json: its exposed float parameters ("_Duration" in seconds,
// "Intensity", "_RateScale", "Radius", ...) and its emitters.
class VisualEffectAsset {
public:
    // "VFX/Burst" → content/VFX/Burst.json. None for a missing or unreadable file, logged once per name.
    static std::shared_ptr<VisualEffectAsset> Load(std::string_view resourcePath);
    // The same from text (tests, and the loader itself); none with the error logged.
    static std::shared_ptr<VisualEffectAsset> Parse(std::string name, std::string_view json);

    std::string name;
    std::map<std::string, float, std::less<>> params;
    std::vector<ParticleEmitter> emitters;

    bool HasFloat(std::string_view p) const { return params.find(p) != params.end(); }
    float GetFloat(std::string_view p) const {
        auto it = params.find(p);
        return it == params.end() ? 0.0f : it->second;
    }
};

}  // namespace engine
