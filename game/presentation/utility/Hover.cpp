/*
 * Start records the rest position and an optional phase; Update works from these and the game
 * time, not from the last position, so no drift builds up over the frames.
 */
#include "game/presentation/utility/Hover.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/services/Random.h"

namespace Brackenfold::Utility {

void Hover::Start() {
    initialPosition = transform().LocalPosition();
    if (RandomPhase) phase = engine::Random::Instance().Range(0.0f, 6.2831855f);  // radians, a full turn
}

void Hover::Update() {
    if (!hover) return;
    float t = static_cast<float>(engine::Time::TimeSinceStart());
    transform().SetLocalPosition(initialPosition + glm::vec3(0.0f, amplitude * std::sin(t * frequency + phase), 0.0f));
}

}  // namespace Brackenfold::Utility
