#include "game/presentation/utility/Hover.h"

#include <cmath>
#include <random>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Brackenfold::Utility {

namespace {
float DrawPhase() {
    static std::mt19937 generator{std::random_device{}()};
    return std::uniform_real_distribution<float>(0.0f, 6.2831855f)(generator);
}
}  // namespace

void Hover::Start() {
    initialPosition = transform().LocalPosition();
    if (RandomPhase) phase = DrawPhase();
}

void Hover::Update() {
    if (!hover) return;
    float t = static_cast<float>(engine::Time::TimeSinceStart());
    transform().SetLocalPosition(initialPosition + glm::vec3(0.0f, amplitude * std::sin(t * frequency + phase), 0.0f));
}

}  // namespace Brackenfold::Utility
