/*
 * Runs on four shared events from Init until the aura ends. A shot of the player's Opus arms it,
 * and the end of the player's turn disarms it. While it is armed, that Opus entering costs the
 * player points and ends the aura. Wall hits shrink it whether or not it is armed, and can end it
 * too.
 */
#include "game/board/PrideAura.h"

#include "engine/core/Transform.h"
#include "game/core/EventManager.h"
#include "game/core/PieceSide.h"
#include "game/core/PointManager.h"
#include "game/presentation/FXManager.h"

glm::vec3 PrideAura::SpinFor(float r) {
    // 25 / (r × 0.25); an aura of no size has no spin rather than an infinite one.
    if (!(r > 0.0f)) return glm::vec3(0.0f);
    // A radius of 10 gives 25 / 2.5 = 10 degrees per second, and a radius of 5 gives 20.
    return glm::vec3(0.0f, 25.0f / (r * 0.25f), 0.0f);
}

void PrideAura::Init(Piece* piece, float radius) {
    // Fetched before the base Init, because SetRadius skips the spin while this handle is none.
    rotate = GetComponent<Brackenfold::Utility::Rotate>();
    Aura::Init(piece, radius);
    EventManager::AuraEntered.Subscribe(this, &PrideAura::OnAuraEntered);
    EventManager::WallHit.Subscribe(this, &PrideAura::OnWallHit);
    EventManager::PieceFired.Subscribe(this, &PrideAura::OnPieceFired);
    EventManager::TurnEnded.Subscribe(this, &PrideAura::OnTurnEnded);
    startingRadius = radius;
}

void PrideAura::SetRadius(float newRadius) {
    Aura::SetRadius(newRadius);
    if (auto* r = rotate.Get()) r->SetRotation(SpinFor(newRadius));
}

void PrideAura::Unsubscribe() {
    EventManager::AuraEntered.Unsubscribe(this, &PrideAura::OnAuraEntered);
    EventManager::WallHit.Unsubscribe(this, &PrideAura::OnWallHit);
    EventManager::PieceFired.Unsubscribe(this, &PrideAura::OnPieceFired);
    EventManager::TurnEnded.Unsubscribe(this, &PrideAura::OnTurnEnded);
}

void PrideAura::Destroy() {
    Unsubscribe();
    Aura::Destroy();
}

void PrideAura::OnDestroy() {
    Unsubscribe();
    Aura::OnDestroy();
}

void PrideAura::OnPieceFired(PieceFiredArgs& args) {
    Piece* piece = args.Piece.Get();
    if (IsOpusPiece(piece) && IsPlayerPiece(piece)) turnActive = true;
}

void PrideAura::OnTurnEnded(TurnArgs& args) {
    // The end of another owner's turn leaves the flag as it is.
    if (args.TurnOwner && args.TurnOwner.Get() == Player::Instance.Get()) turnActive = false;
}

void PrideAura::OnWallHit(WallHitArgs& args) {
    if (!IsOpusPiece(args.Piece.Get())) return;
    // The step is a share of the starting radius, not of the current one, so the steps are equal:
    // from 6, halves go 6, 3, 0 and thirds go 6, 4, 2, 0. SmallestRadius catches the last step
    // even if rounding leaves a little above zero.
    DesiredRadius -= startingRadius / (ThreeBounces ? 3.0f : 2.0f);
    if (DesiredRadius < SmallestRadius) {
        FXManager::SpawnVFX("Burst", transform().Position(), 1.0f, false);
        Destroy();
    }
}

void PrideAura::OnAuraEntered(AuraArgs& args) {
    if (args.Aura.Get() != this || !turnActive) return;
    Piece* piece = args.EventPiece.Get();
    if (!IsPlayerPiece(piece) || !IsOpusPiece(piece)) return;
    const glm::vec3 at = transform().Position();
    FXManager::SpawnVFX("Burst", at, 1.0f, false);
    if (auto* points = PointManager::Instance.Get()) {
        // Each counter is read just before its own change.
        points->AddSouls(PointShare * points->SoulCount, at);
        points->AddAlbedo(PointShare * points->AlbedoCount, at, false);
        points->AddRubedo(PointShare * points->RubedoCount, at, false);
    }
    Destroy();
}
