/*
 * Init sets the text, begins the fade in, picks a drift and starts Life, which destroys the object
 * after 0.5 + 0.25 = 0.75 seconds. Update drifts it meanwhile, about 0.11 units in all.
 */
#include "game/presentation/StatusText.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/services/Random.h"
#include "engine/ui/Label.h"

void StatusText::Init(const std::string& t, const glm::vec4& color) {
    if (engine::Label* label = text.Get()) {
        label->SetFadeAlpha(0.0f);
        label->color = color;
        label->SetText(t);
        label->CrossFadeAlpha(1.0f, FadeSeconds, false);
    }
    vel = engine::Random::Instance().OnUnitSphere() * DriftSpeed;
    // Mirrors downward directions, so the text never sinks.
    vel.y = std::abs(vel.y);
    StartRoutine(Life());
}

void StatusText::Update() { transform().Translate(vel * engine::Time::DeltaTime()); }

engine::Routine StatusText::Life() {
    co_await engine::WaitForSeconds(LingerSeconds);
    if (engine::Label* label = text.Get()) label->CrossFadeAlpha(0.0f, FadeSeconds, false);
    // Destroying it sooner would cut off the fade out.
    co_await engine::WaitForSeconds(FadeSeconds);
    if (auto* scene = GetScene()) scene->Destroy(gameObject());
}
