#pragma once
#include <functional>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "game/presentation/utility/IDisplay.h"
#include "game/presentation/utility/TimedTransition.h"

namespace Brackenfold::Utility {

// Shows and hides its object by scaling it between zero and the scale it had when initialised.
class Expand : public engine::Component, public IDisplay {
public:
    bool startVisible = false;
    float expandTime = 0.25f;  // seconds of game time for a whole grow or shrink

    float ExpandTime() const { return expandTime; }
    void SetExpandTime(float seconds) { expandTime = seconds; }

    void Awake() override;
    void Update() override;

    void Initialize() override;
    // Throws engine::EngineError "Object is already expanding." while a transition runs.
    void Display(bool display, std::function<void()> callback) override;
    void Reset() override { Initialize(); }

private:
    glm::vec3 highestScale{1.0f};
    glm::vec3 startingScale{0.0f};
    glm::vec3 finalScale{0.0f};
    TimedTransition transition;
};

}  // namespace Brackenfold::Utility
