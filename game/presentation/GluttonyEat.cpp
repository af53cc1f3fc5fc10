#include "game/presentation/GluttonyEat.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/Material.h"

namespace {
float Share(float t, float total) { return total > 0.0f ? std::clamp(t / total, 0.0f, 1.0f) : 1.0f; }
}  // namespace

void GluttonyEat::Update() {
    timer += engine::Time::DeltaTime();
    engine::Renderer* renderer = m.Get();
    auto setFade = [&](float v) {
        if (renderer && renderer->material) renderer->OwnMaterial().SetFloat("_FadeIn", v);
    };
    if (fadedOut) {
        setFade(1.0f - Share(timer, fadeOutTime));
    } else if (timer < fadeTime) {
        setFade(Share(timer, fadeTime));
    } else if (timer > 4.0f * fadeTime) {
        // It holds between the fade-in and four times its length, then starts the fade-out.
        timer = 0.0f;
        fadedOut = true;
    }
}
