/*
 * Adds the wheel's behaviour to a between-round piece: an age that sets its top speed, a steady
 * pull to the world origin and its own removal. Update handles age and removal, FixedUpdate the
 * pull, and SetFired restarts the age.
 */
#include "game/progression/RoulettePiece.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/EffectPlayer.h"
#include "game/core/GameResources.h"
#include "game/progression/RouletteBoard.h"

MiniBoard* RoulettePiece::OwnBoard() const { return RouletteBoard::Instance.Get(); }

void RoulettePiece::Update() {
    MiniPiece::Update();
    lifeTime += engine::Time::DeltaTime();
    engine::Rigidbody* body = RB.Get();
    // The curve is read by share of the longest spin: 5 s after firing it is evaluated at 5 / 20 =
    // 0.25.
    if (body)
        if (const GameResources* resources = GameResources::Instance.Get())
            body->SetMaxLinearSpeed(resources->DevilsMist.Evaluate(lifeTime / LongestSpin));
    // A ball still held for aiming waits high above the wheel until it is put down: only a live ball is judged by
    // where it is.
    if (!body || body->IsKinematic()) return;
    const float height = transform().Position().y;
    // Old age alone does not remove the ball; its trail must also be showing. The height limits
    // apply at any age.
    const bool aged = lifeTime > LongestSpin && trailEffect && trailEffect->ActiveSelf();
    if (height < LowestHeight || height > HighestHeight || aged) Destroy();
}

void RoulettePiece::FixedUpdate() {
    MiniPiece::FixedUpdate();
    engine::Rigidbody* body = RB.Get();
    if (!body || body->IsKinematic()) return;
    const glm::vec3 at = transform().Position();
    const float distance = glm::length(at);
    // At the origin the pull has no direction, and the division below would blow up.
    if (distance <= 0.00001f) return;
    // The offset is divided by its length, so the pull is 650 N at any distance, and it acts in
    // height as well as sideways.
    body->AddForce(-CentrePull * (at / distance));
}

void RoulettePiece::OnTriggerEnter(engine::Collider&) {
    const glm::vec3 at = transform().Position();
    // Distance is measured flat, so height does not matter. Triggers met further out than 0.83
    // units make no wheel sound here.
    if (glm::length(glm::vec2(at.x, at.z)) > WheelRadius) return;
    EffectPlayer::QueueSFX("HitWheel", HitWheelVolume, true, true);
}

void RoulettePiece::SetFired() {
    // The age also runs while the ball is being aimed; without this reset, a slow aim would use up
    // part of the spin.
    MiniPiece::SetFired();
    lifeTime = 0.0f;
}
