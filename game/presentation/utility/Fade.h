#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/presentation/utility/FadeOptions.h"
#include "game/presentation/utility/IDisplay.h"
#include "game/presentation/utility/TimedTransition.h"

namespace engine {
class IMaterialColor;
}

namespace Brackenfold::Utility {

// Shows and hides its object by fading the alpha of its renderers' materials between 0 and the alpha each had
// when initialised.
class Fade : public engine::Component, public IDisplay, public FadeOptions {
public:
    // One faded renderer.
    struct RendererData {
        engine::Handle<engine::Component> ObjRenderer;  // a component that is an engine::IMaterialColor
        float HighestAlpha = 0.0f;   // the material's alpha when the record was made, times 255
        float StartingAlpha = 0.0f;  // 0 to 1
        float FinalAlpha = 0.0f;     // 0 to 1
        float CurrentAlpha = 0.0f;   // 0 to 1
    };

    void Awake() override;
    void Update() override;

    // Collects the renderers again; ones added since are faded from now on.
    void Initialize() override;
    // Throws engine::EngineError "Object is already fading." while a transition runs.
    void Display(bool display, std::function<void()> callback) override;
    void Reset() override { Initialize(); }

private:
    static engine::IMaterialColor* ColorOf(const RendererData& data);

    std::vector<RendererData> renderers;
    TimedTransition transition;
};

}  // namespace Brackenfold::Utility
