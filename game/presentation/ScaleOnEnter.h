#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

// Swells an interface element while the pointer is over it, with a hover sound.
class ScaleOnEnter : public engine::Component, public engine::PointerHandler {
public:
    static constexpr float ZeroSquared = 1e-10f;  // a start scale this small counts as none

    float scaleSpeed = 10.0f;  // scale units per second
    float enterScale = 1.15f;
    glm::vec3 desiredScale{1.0f};
    glm::vec3 defaultScale{1.0f};

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnPointerEnter(const engine::PointerEventData&) override;
    void OnPointerExit(const engine::PointerEventData&) override;
    void OnPointerClick(const engine::PointerEventData&) override {}

    // Jumps to the swollen size and shrinks back.
    void InstantlyScale();
};
