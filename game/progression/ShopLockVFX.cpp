/*
 * Plays a lock animation, holds it, fades the material and then destroys its own object.
 */
#include "game/progression/ShopLockVFX.h"

#include "engine/animation/Animator.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"

void ShopLockVFX::Shut() {
    if (anim) anim->SetTrigger("Shut");
    StartRoutine(DisappearAndDeactivate());
}

void ShopLockVFX::Open() {
    if (anim) anim->SetTrigger("Open");
    StartRoutine(DisappearAndDeactivate());
}

engine::Routine ShopLockVFX::DisappearAndDeactivate() {
    co_await engine::WaitForSeconds(HoldSeconds);
    float f = 1.0f;
    // The fade takes 1 / FadePerSecond = 0.5 seconds, so the whole show lasts about a second with
    // the hold.
    while (true) {
        f -= FadePerSecond * engine::Time::DeltaTime();
        co_await engine::WaitForEndOfFrame();
        if (engine::Renderer* renderer = r.Get()) renderer->OwnMaterial().SetFloat("_FadeIn", f);
        // Tested after the write, so the last value drawn is zero or just below.
        if (f <= 0.0f) break;
        co_await engine::NextFrame();
    }
    GetScene()->Destroy(gameObject());
}
