#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class Renderer;
}  // namespace engine

// The short show of the lock shutting or opening, which fades out and takes itself away.
class ShopLockVFX : public engine::Component {
public:
    static constexpr float HoldSeconds = 0.5f;   // before the fade
    static constexpr float FadePerSecond = 2.0f;  // of "_FadeIn", from 1

    engine::Handle<engine::Animator> anim;
    engine::Handle<engine::Renderer> r;

    void Shut();
    void Open();

private:
    engine::Routine DisappearAndDeactivate();
};
