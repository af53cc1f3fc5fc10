#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/presentation/utility/FadeOptions.h"
#include "game/presentation/utility/IDisplay.h"

namespace Brackenfold::Utility {

// Shows and hides interface graphics through their own timed alpha cross-fade.
class FadeUI : public engine::Component, public IDisplay, public FadeOptions {
public:
    void Awake() override;
    void OnDisable() override;

    // Collects the graphics again and, unless startVisible, hides them at once.
    void Initialize() override;
    // Throws engine::EngineError "Object is already fading." while a transition runs.
    void Display(bool display, std::function<void()> callback) override;
    void Reset() override { Initialize(); }

private:
    engine::Routine FadeRoutine(bool display, std::function<void()> callback);

    std::vector<engine::Handle<engine::Component>> graphics;  // components that are engine::ICrossFadeAlpha
    bool fade = false;
};

}  // namespace Brackenfold::Utility
