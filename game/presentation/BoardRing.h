#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/AnimationCurve.h"

// A ring on the board whose transparency plays an authored curve; R (or Activate) plays it again.
class BoardRing : public engine::Component {
public:
    engine::Handle<engine::MeshRenderer> r;
    engine::AnimationCurve anim;  // alpha over the animation's progress, 0..1
    float time = 1.0f;            // seconds the curve takes
    float timer = 0.0f;

    void Update() override;
    void Activate() { timer = 0.0f; }
};
