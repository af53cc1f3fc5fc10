/*
 * Moves the table between a normal and a boss mood. Round and enemy events start the two routines
 * that handle the overhead light and the spotlight, and the routines set the flag inBossFight.
 * Update reads that flag each frame and eases the side and scroll lights on its own, so their
 * timing is independent of the routines.
 */
#include "game/presentation/LightingManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "game/core/EffectPlayer.h"
#include "game/core/EventManager.h"
#include "game/enemies/Enemy.h"
#include "game/presentation/MusicManager.h"

namespace {

// x moves towards v by at most 2 a second, landing on it exactly.
float Towards(float x, float v) {
    const float step = LightingManager::LevelSpeed * engine::Time::DeltaTime();
    // Returning the target itself avoids overshoot and gives Update an exact value to compare
    // with. A frame of 0.1 s allows a step of 0.2, so 7.0 goes straight to 7.17.
    if (std::abs(v - x) <= step) return v;
    return x + (v > x ? step : -step);
}

void Enable(engine::Component* c, bool on) {
    if (c) c->SetEnabled(on);
}

}  // namespace

void LightingManager::Start() {
    EventManager::RoundStarted.Subscribe(this, &LightingManager::OnRoundStarted);
    EventManager::RoundEnded.Subscribe(this, &LightingManager::OnRoundEnded);
    EventManager::EnemyAppeared.Subscribe(this, &LightingManager::OnEnemyAppeared);
}

void LightingManager::OnDestroy() {
    EventManager::RoundStarted.Unsubscribe(this, &LightingManager::OnRoundStarted);
    EventManager::RoundEnded.Unsubscribe(this, &LightingManager::OnRoundEnded);
    EventManager::EnemyAppeared.Unsubscribe(this, &LightingManager::OnEnemyAppeared);
}

void LightingManager::OnRoundStarted(RoundStartedArgs& args) {
    // Only noted here; BossIntro polls the flag to learn that the first phase has begun.
    if (args.CurrentPhase == 1) turnStarted = true;
}

void LightingManager::OnEnemyAppeared(Enemy& enemy) {
    if (enemy.IsBoss) StartRoutine(BossIntro());
}

void LightingManager::OnRoundEnded(RoundEndedArgs& args) {
    // The boss flag keeps the last phase of an ordinary fight from restarting the overhead fade.
    if (args.FinalPhase && inBossFight) StartRoutine(ReturnToNormal());
}

engine::Routine LightingManager::BossIntro() {
    inBossFight = true;
    // The flicker stops while Update eases these lights down; Update switches it back on after the
    // fight.
    Enable(leftOscillate.Get(), false);
    Enable(rightOscillate.Get(), false);
    Enable(scrollOscillate.Get(), false);
    if (MusicManager* music = MusicManager::Instance.Get()) music->StopMusic();
    // Cleared so that a first phase from an earlier fight cannot satisfy the wait below.
    turnStarted = false;
    // Linear in elapsed time: at 0.25 s the light stands at 27.2 - 17.2 * 0.5 = 18.6.
    for (float t = 0.0f; t <= DimSeconds; t += engine::Time::DeltaTime()) {
        if (engine::Light* light = overheadLight.Get())
            light->intensity = OverheadNormal - (OverheadNormal - OverheadDimmed) * std::min(1.0f, t / DimSeconds);
        co_await engine::WaitForEndOfFrame();
    }
    // A named local lives in the coroutine's frame, so the predicate lasts through the wait.
    auto started = [this] { return turnStarted; };
    co_await engine::WaitUntil(started);
    EffectPlayer::QueueSFX("Spotlight");
    co_await engine::WaitForSeconds(SpotlightDelay);
    Enable(overheadBoss.Get(), true);
    Enable(overheadLight.Get(), false);
}

engine::Routine LightingManager::ReturnToNormal() {
    // From here Update raises the side lights at its own pace: the left one needs (7.17 - 3.55) /
    // 2, about 1.8 s, well beyond the overhead fade.
    inBossFight = false;
    Enable(overheadLight.Get(), true);
    Enable(overheadBoss.Get(), false);
    for (float t = 0.0f; t <= DimSeconds; t += engine::Time::DeltaTime()) {
        if (engine::Light* light = overheadLight.Get())
            light->intensity = OverheadDimmed + (OverheadNormal - OverheadDimmed) * std::min(1.0f, t / DimSeconds);
        co_await engine::WaitForEndOfFrame();
    }
}

void LightingManager::Update() {
    engine::Light* left = leftLight.Get();
    engine::Light* right = rightLight.Get();
    engine::Light* scroll = scrollLight.Get();
    if (inBossFight) {
        if (left) left->intensity = Towards(left->intensity, SideBoss);
        if (right) right->intensity = Towards(right->intensity, SideBoss);
        if (scroll) scroll->intensity = Towards(scroll->intensity, ScrollBoss);
        // Leaving here keeps the flicker components off for the whole fight.
        return;
    }
    // Each light flickers again only once it stands exactly at its level.
    struct Side {
        engine::Light* light;
        float level;
        OscillateLight* oscillate;
    };
    for (const Side& s : {Side{left, LeftNormal, leftOscillate.Get()}, Side{right, RightNormal, rightOscillate.Get()},
                          Side{scroll, ScrollNormal, scrollOscillate.Get()}}) {
        if (!s.light) continue;
        // Exact comparison works because Towards returns the level itself on its last step.
        if (s.light->intensity != s.level) s.light->intensity = Towards(s.light->intensity, s.level);
        else if (s.oscillate && !s.oscillate->Enabled()) s.oscillate->SetEnabled(true);
    }
}
