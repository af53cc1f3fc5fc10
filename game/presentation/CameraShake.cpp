/*
 * Moves the holder by fresh random offsets on a fixed step rate, each scaled by the intensity
 * curve, then puts it back. Shake keeps a single routine going and replaces it when called again;
 * ShakeRoutine does the moving.
 */
#include "game/presentation/CameraShake.h"

#include "engine/core/Transform.h"
#include "engine/services/Mathf.h"
#include "engine/services/Random.h"
#include "engine/services/Settings.h"

void CameraShake::OnEnable() {
    Instance = this;
    Current = this;
}

void CameraShake::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    if (Current == this) Current = nullptr;
}

void CameraShake::Shake(float duration, float amplitude) {
    if (shakeRoutine) {
        StopRoutine(shakeRoutine);
        // The stopped routine never reaches its own restore, and the next one takes its rest from
        // the current position, so a leftover offset would become the new rest.
        transform().SetLocalPosition(glm::vec3(0.0f));
    }
    shakeRoutine = StartRoutine(ShakeRoutine(duration, amplitude));
}

engine::Routine CameraShake::ShakeRoutine(float duration, float amplitude) {
    glm::vec3 rest = transform().LocalPosition();
    // A 0.25 s shake gets 40 steps; a duration that rounds to 0 skips the loop, and with it the
    // division by n.
    int n = engine::Mathf::RoundToInt(duration * StepsPerSecond);
    if (engine::Settings::HasKey(ScaleSetting)) amplitude *= engine::Settings::GetFloat(ScaleSetting);
    engine::Random& random = engine::Random::Instance();
    for (int i = 0; i < n; ++i) {
        // A shake of one step samples the envelope at its start rather than dividing by zero.
        float t = n > 1 ? float(i) / float(n - 1) : 0.0f;
        float scale = intensity.Evaluate(t);
        float x = random.Range(-amplitude, amplitude) * scale;
        float y = random.Range(-amplitude, amplitude) * scale;
        float z = random.Range(-amplitude, amplitude) * scale;
        transform().SetLocalPosition(rest + glm::vec3(x, y, z));
        co_await engine::WaitForSeconds(duration / float(n));
    }
    transform().SetLocalPosition(rest);
}
