#include "game/presentation/utility/Expand.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Brackenfold::Utility {

void Expand::Awake() { Initialize(); }

void Expand::Initialize() {
    highestScale = transform().LocalScale();
    startingScale = startVisible ? highestScale : glm::vec3(0.0f);
    finalScale = startVisible ? glm::vec3(0.0f) : highestScale;
    transform().SetLocalScale(startingScale);
}

void Expand::Display(bool display, std::function<void()> callback) {
    if (expand) throw engine::EngineError("Object is already expanding.");
    startingScale = display ? glm::vec3(0.0f) : highestScale;
    finalScale = display ? highestScale : glm::vec3(0.0f);
    currentCallback = std::move(callback);
    expand = true;
}

void Expand::Update() {
    if (!expand) return;
    timer += engine::Time::DeltaTime();
    // A zero time jumps straight to the end instead of dividing by it.
    float t = expandTime > 0.0f ? std::clamp(timer / expandTime, 0.0f, 1.0f) : 1.0f;
    transform().SetLocalScale(startingScale + (finalScale - startingScale) * t);
    if (timer >= expandTime) {
        // Stopped before the callback runs, so the callback may start the next transition.
        std::function<void()> callback = std::move(currentCallback);
        currentCallback = nullptr;
        timer = 0.0f;
        expand = false;
        if (callback) callback();
    }
}

}  // namespace Brackenfold::Utility
