#pragma once
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;        // seconds (or whatever the curve's x is)
    float value = 0.0f;
    float inTangent = 0.0f;   // slope arriving at the key, value per time
    float outTangent = 0.0f;  // slope leaving the key, value per time
};

// A curve through keyframes, cubic Hermite between neighbours, flat at the first and last key's value outside them.
// An infinite tangent makes the segment a step (holds the left key's value).
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    float Evaluate(float time) const;
    void AddKey(const Keyframe& key);
    const std::vector<Keyframe>& Keys() const { return keys_; }

private:
    std::vector<Keyframe> keys_;  // sorted by time
};

}  // namespace engine
