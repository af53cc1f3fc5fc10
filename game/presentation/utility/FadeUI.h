#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/presentation/utility/IDisplay.h"

namespace Brackenfold::Utility {

// Shows and hides interface graphics through their own timed alpha cross-fade.
class FadeUI : public engine::Component, public IDisplay {
public:
    bool startVisible = false;
    bool fadeChildren = true;  // fade every graphic below the object too, not only its own
    float fadeTime = 0.25f;    // seconds of game time for a whole fade

    bool FadeChildren() const { return fadeChildren; }
    void SetFadeChildren(bool value) { fadeChildren = value; }
    float FadeTime() const { return fadeTime; }
    void SetFadeTime(float seconds) { fadeTime = seconds; }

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
