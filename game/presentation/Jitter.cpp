#include "game/presentation/Jitter.h"

#include "engine/core/Transform.h"
#include "engine/services/Random.h"

void Jitter::OnEnable() { StartRoutine(Shake()); }

// It stays where the last offset put it, and shakes about that point when enabled again.
void Jitter::OnDisable() { StopAllRoutines(); }

engine::Routine Jitter::Shake() {
    const glm::vec3 rest = transform().LocalPosition();
    auto& random = engine::Random::Instance();
    for (;;) {
        const float x = random.Range(-amplitude, amplitude);
        const float y = random.Range(-amplitude, amplitude);
        const float z = random.Range(-amplitude, amplitude);
        transform().SetLocalPosition(rest + glm::vec3(x, y, z));
        co_await engine::WaitForSeconds(period);
    }
}
