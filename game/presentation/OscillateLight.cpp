#include "game/presentation/OscillateLight.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/Time.h"
#include "engine/services/Mathf.h"
#include "engine/services/Random.h"

namespace {
// The flicker draws from its own generator: a drift redrawn every second or two from the game's one would move every
// later roll of the match with the frame rate.
engine::Random& FlickerRandom() {
    static engine::Random random(0x0511c3e7ULL);
    return random;
}
}  // namespace

void OscillateLight::Start() {
    phase = FlickerRandom().Range(0.0f, glm::two_pi<float>());
    if (engine::Light* light = l.Get()) defaultIntensity = light->intensity;
    multiplier = desiredMultiplier = 1.0f;
}

void OscillateLight::Update() {
    if (engine::Light* light = l.Get())
        light->intensity = defaultIntensity +
                           amplitude * std::sin(frequency * float(engine::Time::TimeSinceLevelLoad()) + phase);
    multiplier = engine::Mathf::MoveTowards(multiplier, desiredMultiplier, MultiplierSpeed * engine::Time::DeltaTime());
    if (multiplier == desiredMultiplier) desiredMultiplier = FlickerRandom().Range(0.75f, 1.25f);
}
