/*
 * Recolours the picture's own material every frame from three sine waves of unscaled time, so the
 * game's time scale does not affect the cycle.
 */
#include "game/presentation/RotateColors.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/Time.h"
#include "engine/render/Material.h"

void RotateColors::Update() {
    const float t = float(engine::Time::UnscaledTimeSinceStart());
    const float third = glm::two_pi<float>() / 3.0f;
    // Maps the sine's -1 to 1 onto a channel's 0 to 1.
    r = (std::sin(t) + 1.0f) / 2.0f;
    g = (std::sin(t + third) + 1.0f) / 2.0f;
    b = (std::sin(t + 2.0f * third) + 1.0f) / 2.0f;
    if (auto* s = sprite.Get(); s && s->material) s->OwnMaterial().SetColor(glm::vec4(r, g, b, 1.0f));
}
