#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace engine {
class Graphic;
class Image;
class Label;
class RectTransform;
}  // namespace engine

// The hover panel for pact icons and cards, artifacts, enemies and the like: a title and a description next to
// the pointer, and below it a panel that explains the game's terms found in the description while Left Alt is
// held. Hidden means every graphic at alpha 0; it is never deactivated.
class Tooltip : public engine::Component {
public:
    static inline engine::Handle<Tooltip> Instance;

    static constexpr float FadeSeconds = 0.1f;      // every fade in or out, game seconds
    static constexpr float AutoHideSeconds = 15.0f;  // a shown tooltip hides itself this long after its show, seconds

    // The root that follows the pointer (anchored at its parent's pivot); the per-frame work runs while it is active.
    engine::Handle<engine::GameObject> tooltip;
    engine::Handle<engine::RectTransform> tooltipBG;  // the main panel: title and description
    engine::Handle<engine::RectTransform> extraBG;    // the keyword panel, not below tooltipBG
    engine::Handle<engine::Label> nameText, descText, extraText;
    engine::Handle<engine::Image> altImage;  // the hint that the description has keywords to explain

    std::string currentExtraDescription;  // the keyword text of the shown description; empty when it has none
    std::vector<engine::Handle<engine::Graphic>> tooltipGraphics, extraGraphics;
    engine::Handle<engine::GameObject> lastActivator;
    float directionMultiplier = 1.0f;  // +1: the panels sit right of the pointer, -1: left
    float timer = 0.0f;                // seconds since the last show
    bool descriptionOnly = false;      // the keyword panel alone is used

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void ShowInfo(const std::string& title, const std::string& text, engine::GameObject* activator,
                  bool descriptionOnly);
    // Hides when the activator is the one that last showed it, or when forced.
    void HideInfo(engine::GameObject* activator, bool forceClose);
    void UpdatePosition();
    void CalculateDirection();

private:
    enum class Panel { MAIN, EXTRA };
    // A fade of one panel's graphics; one asked for again while it runs or holds is left alone, so a panel faded
    // in every frame still reaches full alpha.
    void Fade(Panel panel, float alpha, float seconds);
    float mainTarget = 0.0f, extraTarget = 0.0f;
};
