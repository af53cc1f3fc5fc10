#include "game/presentation/utility/Fade.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/IMaterialColor.h"

namespace Brackenfold::Utility {

void Fade::Awake() {
    renderers.clear();
    Initialize();
}

engine::IMaterialColor* Fade::ColorOf(const RendererData& data) {
    return dynamic_cast<engine::IMaterialColor*>(data.ObjRenderer.Get());
}

void Fade::Initialize() {
    renderers.clear();
    std::vector<engine::IMaterialColor*> found;
    if (fadeChildren) {
        found = gameObject()->GetComponentsInChildren<engine::IMaterialColor>(false);
    } else if (auto* own = gameObject()->GetComponent<engine::IMaterialColor>()) {
        found.push_back(own);
    }
    for (engine::IMaterialColor* color : found) {
        auto* component = dynamic_cast<engine::Component*>(color);
        if (!component) continue;
        glm::vec4 c = color->MaterialColor();
        RendererData data;
        data.ObjRenderer = component;
        data.HighestAlpha = c.a * 255.0f;
        data.StartingAlpha = startVisible ? c.a : 0.0f;
        data.FinalAlpha = startVisible ? 0.0f : c.a;
        data.CurrentAlpha = data.StartingAlpha;
        color->SetMaterialColor(glm::vec4(c.r, c.g, c.b, data.StartingAlpha));
        renderers.push_back(data);
    }
}

void Fade::Display(bool display, std::function<void()> callback) {
    if (fade) throw engine::EngineError("Object is already fading.");
    for (RendererData& data : renderers) {
        data.StartingAlpha = display ? 0.0f : data.HighestAlpha / 255.0f;
        data.FinalAlpha = display ? data.HighestAlpha / 255.0f : 0.0f;
    }
    currentCallback = std::move(callback);
    fade = true;
}

void Fade::Update() {
    if (!fade) return;
    timer += engine::Time::DeltaTime();
    // A zero time jumps straight to the end instead of dividing by it.
    float t = fadeTime > 0.0f ? std::clamp(timer / fadeTime, 0.0f, 1.0f) : 1.0f;
    for (RendererData& data : renderers) {
        data.CurrentAlpha = data.StartingAlpha + (data.FinalAlpha - data.StartingAlpha) * t;
        engine::IMaterialColor* color = ColorOf(data);
        if (!color) continue;  // destroyed since it was collected
        glm::vec4 c = color->MaterialColor();
        color->SetMaterialColor(glm::vec4(c.r, c.g, c.b, data.CurrentAlpha));
    }
    if (timer >= fadeTime) {
        // Stopped before the callback runs, so the callback may start the next transition.
        std::function<void()> callback = std::move(currentCallback);
        currentCallback = nullptr;
        timer = 0.0f;
        fade = false;
        if (callback) callback();
    }
}

}  // namespace Brackenfold::Utility
