#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"

// The mastery panel: a tab with the tree of challenges, dragged with the pointer and zoomed with the wheel, and a tab
// with the codex.
class Mastery : public engine::Component {
public:
    static constexpr float MinScale = 0.35f;
    static constexpr float MaxScale = 1.5f;
    static constexpr float BoundX = 950.0f;   // canvas units at scale 1; the bound grows with the scale's square
    static constexpr float BoundY = 1200.0f;  // canvas units at scale 1
    static constexpr float InactiveTabScale = 0.85f;

    engine::Handle<engine::GameObject> smoke;
    engine::Handle<engine::RectTransform> contentCenter;
    engine::Handle<engine::GameObject> codexButton, masteryButton;
    engine::Handle<engine::GameObject> codexContent, masteryContent;
    float scrollSpeed = 0.3f;  // zoom per wheel step (applied twice: speed x step x speed)
    glm::vec3 contentCenterStart{0.0f};
    glm::vec3 pressStart{0.0f};
    bool dragging = false;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void MasteryPressed();
    void CodexPressed();

    // One frame of the tree's input with the pointer at p (the content's parent space), the wheel's axis and the
    // primary button's edges.
    void TreeInput(glm::vec2 p, float wheel, bool pressed, bool released);
    // The anchored position held within the bounds of that scale.
    static glm::vec2 Bounded(glm::vec2 position, float scale);

private:
    glm::vec2 PointerInParent() const;
};
