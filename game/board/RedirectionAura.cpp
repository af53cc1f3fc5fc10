/*
 * Turns an arrow steadily and swings the velocity of a piece entering this aura onto it. Update
 * advances the angle that OnAuraEntered reads through ArrowForward, so the exit direction depends
 * on the moment of entry. The subscription made in Init is dropped in both Destroy and OnDestroy,
 * whichever way the aura ends.
 */
#include "game/board/RedirectionAura.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/EventManager.h"
#include "game/core/Piece.h"

namespace {

glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)); }

}  // namespace

glm::vec3 RedirectionAura::ArrowForward() const { return Yaw(angle) * glm::vec3(0.0f, 0.0f, 1.0f); }

void RedirectionAura::Init(Piece* piece, float radius) {
    Aura::Init(piece, radius);
    EventManager::AuraEntered.Subscribe(this, &RedirectionAura::OnAuraEntered);
}

void RedirectionAura::Destroy() {
    EventManager::AuraEntered.Unsubscribe(this, &RedirectionAura::OnAuraEntered);
    Aura::Destroy();
}

void RedirectionAura::OnDestroy() {
    EventManager::AuraEntered.Unsubscribe(this, &RedirectionAura::OnAuraEntered);
    Aura::OnDestroy();
}

void RedirectionAura::Update() {
    Aura::Update();
    angle += ArrowTurnRate * engine::Time::DeltaTime();
    if (arrow) arrow->transform().SetRotation(Yaw(angle));
}

void RedirectionAura::OnAuraEntered(AuraArgs& args) {
    // The event is shared by all auras, so entries into others are passed over.
    if (args.Aura.Get() != this) return;
    Piece* piece = args.EventPiece.Get();
    engine::Rigidbody* body = piece ? piece->RB.Get() : nullptr;
    if (!body) return;
    // Only the direction changes: velocity (3, 0, 4) with the arrow at 90 degrees becomes (5, 0,
    // 0).
    body->SetVelocity(glm::length(body->Velocity()) * ArrowForward());
}
