/*
 * Runs a short-lived number: Init sets what it shows and starts the fade-in and Life side by side,
 * Update moves it and redraws it, and Life ends by destroying the object. The routines change only
 * Alpha, which Draw passes on to the label.
 */
#include "game/presentation/PointNumber.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/services/Mathf.h"
#include "engine/services/Random.h"
#include "engine/ui/Label.h"

void PointNumber::Init(float number, float fontSize, const glm::vec4& color) {
    Alpha = 0.0f;
    Color = color;
    Text = engine::Mathf::Format(number, "0");
    StartRoutine(FadeTo(1.0f));
    FontSize = fontSize;
    vel = glm::vec3(engine::Random::Instance().Range(-DriftSpeed, DriftSpeed), DriftSpeed, 0.0f);
    StartRoutine(Life());
    Draw();
}

void PointNumber::Update() {
    transform().Translate(vel * engine::Time::DeltaTime());
    Draw();
}

void PointNumber::Draw() {
    engine::Label* label = text.Get();
    if (!label) return;
    label->SetText(Text);
    label->fontSize = FontSize;
    // A colour alpha of 0.8 at Alpha 0.5 draws at 0.4.
    label->color = glm::vec4(glm::vec3(Color), Color.a * Alpha);
}

engine::Routine PointNumber::FadeTo(float target) {
    const float from = Alpha;
    float t = 0.0f;
    while (t < FadeSeconds) {
        co_await engine::NextFrame();
        t += engine::Time::DeltaTime();
        Alpha = from + (target - from) * std::min(1.0f, t / FadeSeconds);
    }
    Alpha = target;
}

engine::Routine PointNumber::Life() {
    // This wait starts together with the fade-in, so the number is gone about 0.75 seconds after
    // Init.
    co_await engine::WaitForSeconds(LingerSeconds);
    StartRoutine(FadeTo(0.0f));
    co_await engine::WaitForSeconds(FadeSeconds);
    if (auto* scene = GetScene()) scene->Destroy(gameObject());
}
