#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace engine {
class Graphic;
class Label;
class RectTransform;
}  // namespace engine

// The one-line hover panel of the codex tabs and the HUD's point icons. Hidden means alpha 0.
class MiniTooltip : public engine::Component {
public:
    static inline engine::Handle<MiniTooltip> Instance;

    static constexpr float FadeSeconds = 0.1f;      // fades in and out, game seconds
    static constexpr float AutoHideSeconds = 15.0f;  // hides itself this long after its show, seconds

    engine::Handle<engine::GameObject> tooltip;  // the root that follows the pointer (anchored at its parent's pivot)
    engine::Handle<engine::RectTransform> tooltipBG;
    engine::Handle<engine::Label> nameText;
    std::vector<engine::Handle<engine::Graphic>> graphics;  // every active graphic below this component
    engine::Handle<engine::GameObject> lastActivator;
    float directionMultiplier = 1.0f;  // +1: right of the pointer, -1: left
    float timer = 0.0f;                // seconds since the last show

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void ShowInfo(const std::string& text, engine::GameObject* activator);
    void HideInfo(engine::GameObject* activator, bool forceClose);
    void UpdatePosition();
    void CalculateDirection();

private:
    // A fade asked for again while it runs or holds (the auto-hide asks every frame) is left alone, so it ends.
    void Fade(float alpha, float seconds);
    float fadeTarget = 0.0f;
};
