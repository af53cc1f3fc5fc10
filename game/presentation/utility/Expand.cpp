/*
 * Scales an object between zero and its full size. Initialize records the full size, Display picks
 * the two ends, and Update blends between them as the transition advances.
 */
#include "game/presentation/utility/Expand.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Brackenfold::Utility {

void Expand::Awake() { Initialize(); }

void Expand::Initialize() {
    // Must be read before the scale is overwritten below.
    highestScale = transform().LocalScale();
    startingScale = startVisible ? highestScale : glm::vec3(0.0f);
    finalScale = startVisible ? glm::vec3(0.0f) : highestScale;
    transform().SetLocalScale(startingScale);
}

void Expand::Display(bool display, std::function<void()> callback) {
    // Comes first because it throws while a transition runs, leaving that transition's ends
    // untouched.
    transition.Start(std::move(callback), "Object is already expanding.");
    startingScale = display ? glm::vec3(0.0f) : highestScale;
    finalScale = display ? highestScale : glm::vec3(0.0f);
}

void Expand::Update() {
    // Growing to a scale of 2, t = 0.5 gives 0 + (2 - 0) * 0.5 = 1.
    transition.Advance(engine::Time::DeltaTime(), expandTime,
                       [this](float t) { transform().SetLocalScale(startingScale + (finalScale - startingScale) * t); });
}

}  // namespace Brackenfold::Utility
