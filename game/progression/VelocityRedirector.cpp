/*
 * Replaces a shop piece's velocity once, on entry to the trigger; a collider without a shop piece
 * or body, or an unset direction, changes nothing.
 */
#include "game/progression/VelocityRedirector.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/progression/ShopPiece.h"

void VelocityRedirector::OnTriggerEnter(engine::Collider& other) {
    ShopPiece* piece = other.gameObject()->GetComponentInParent<ShopPiece>();
    engine::Rigidbody* body = piece ? piece->RB.Get() : nullptr;
    if (!body || !direction) return;
    body->SetVelocity(glm::length(body->Velocity()) * direction->transform().Forward());
}
