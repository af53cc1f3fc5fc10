/*
 * Fades materials by rewriting their alpha. Initialize collects the renderers with the alpha each
 * one has, Display sets where each fade starts and ends, and Update moves them all by the same
 * fraction. The records hold handles, so a renderer may be destroyed between these steps.
 */
#include "game/presentation/utility/Fade.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/IMaterialColor.h"
#include "game/presentation/utility/OwnOrChildComponents.h"

namespace Brackenfold::Utility {

void Fade::Awake() {
    renderers.clear();
    Initialize();
}

engine::IMaterialColor* Fade::ColorOf(const RendererData& data) {
    // A cast across to the interface; it gives null when the handle no longer has a component.
    return dynamic_cast<engine::IMaterialColor*>(data.ObjRenderer.Get());
}

void Fade::Initialize() {
    renderers.clear();
    std::vector<engine::IMaterialColor*> found = OwnOrChildComponents<engine::IMaterialColor>(*gameObject(), fadeChildren);
    for (engine::IMaterialColor* color : found) {
        auto* component = dynamic_cast<engine::Component*>(color);
        // The record's handle can hold only components, so anything else is left out.
        if (!component) continue;
        glm::vec4 c = color->MaterialColor();
        RendererData data;
        data.ObjRenderer = component;
        // Stored on a 0 to 255 scale and divided back in Display: an alpha of 0.5 is kept as 127.5
        // and returns as 0.5.
        data.HighestAlpha = c.a * 255.0f;
        data.StartingAlpha = startVisible ? c.a : 0.0f;
        data.FinalAlpha = startVisible ? 0.0f : c.a;
        data.CurrentAlpha = data.StartingAlpha;
        color->SetMaterialColor(glm::vec4(c.r, c.g, c.b, data.StartingAlpha));
        renderers.push_back(data);
    }
}

void Fade::Display(bool display, std::function<void()> callback) {
    // A refused call throws here, before the records of the running fade are changed.
    transition.Start(std::move(callback), "Object is already fading.");
    for (RendererData& data : renderers) {
        data.StartingAlpha = display ? 0.0f : data.HighestAlpha / 255.0f;
        data.FinalAlpha = display ? data.HighestAlpha / 255.0f : 0.0f;
    }
}

void Fade::Update() {
    transition.Advance(engine::Time::DeltaTime(), fadeTime, [this](float t) {
        for (RendererData& data : renderers) {
            data.CurrentAlpha = data.StartingAlpha + (data.FinalAlpha - data.StartingAlpha) * t;
            engine::IMaterialColor* color = ColorOf(data);
            if (!color) continue;  // destroyed since it was collected
            // The colour is read afresh so that a change of hue made during the fade survives;
            // only alpha is replaced.
            glm::vec4 c = color->MaterialColor();
            color->SetMaterialColor(glm::vec4(c.r, c.g, c.b, data.CurrentAlpha));
        }
    });
}

}  // namespace Brackenfold::Utility
