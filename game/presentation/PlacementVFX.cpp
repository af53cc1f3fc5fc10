/*
 * Sets the look of the placement guide's two materials each frame. Two events drive it: the
 * player's first turn of a round clears pieceMoving, and firing an Opus sets it again. While it is
 * clear, Update picks the in-ring or off-ring look from the hovered point; the fade moves towards
 * its target in either state, so the guide fades out with the last look it had.
 */
#include "game/presentation/PlacementVFX.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/services/Mathf.h"
#include "game/core/EventManager.h"
#include "game/core/Piece.h"
#include "game/core/PieceParameters.h"
#include "game/core/Player.h"
#include "game/presentation/InteractionManager.h"

void PlacementVFX::Awake() {
    // Without a floor or its collider this stays empty, and Update then uses maxDistance, which
    // gives the full off-ring look.
    if (auto* f = floor.Get()) floorCollider = f->gameObject()->GetComponent<engine::Collider>();
}

void PlacementVFX::OnEnable() {
    EventManager::TurnStarted.Subscribe(this, &PlacementVFX::OnTurnStarted);
    EventManager::PieceFired.Subscribe(this, &PlacementVFX::OnPieceFired);
}

void PlacementVFX::OnDisable() {
    EventManager::TurnStarted.Unsubscribe(this, &PlacementVFX::OnTurnStarted);
    EventManager::PieceFired.Unsubscribe(this, &PlacementVFX::OnPieceFired);
}

void PlacementVFX::OnTurnStarted(TurnArgs& args) {
    // The Opus is placed at the round's first shot only.
    if (args.TurnOwner && args.TurnOwner.Get() == Player::Instance.Get() && args.TurnCount == 1) pieceMoving = false;
}

void PlacementVFX::OnPieceFired(PieceFiredArgs& args) {
    Piece* piece = args.Piece.Get();
    if (piece && piece->Parameters && piece->Parameters->Opus) pieceMoving = true;
}

glm::vec3 PlacementVFX::HoveredPoint() const {
    const InteractionManager* interaction = InteractionManager::Instance.Get();
    // The fallback is the board's centre, which is inside RingInner and so never counts as on the
    // ring.
    return interaction ? interaction->HoveredPoint() : glm::vec3(0.0f);
}

void PlacementVFX::Update() {
    engine::MeshRenderer* arcRenderer = arc.Get();
    engine::MeshRenderer* floorRenderer = floor.Get();
    if (!pieceMoving && arcRenderer && floorRenderer) {
        const glm::vec3 hovered = HoveredPoint();
        const float d0 = glm::length(hovered);
        const engine::Collider* box = floorCollider.Get();
        const float d = box ? std::sqrt(box->WorldBounds().SqrDistance(hovered)) : maxDistance;
        if (d0 > RingInner && d0 < RingOuter && d <= OnFloor) {
            arcRenderer->OwnMaterial().SetFloat("_FadeHeight", InRingFadeHeight());
            floorRenderer->OwnMaterial().SetFloat("_Fresnel", InRingFresnel);
        } else {
            const float t = std::clamp(d / maxDistance, 0.0f, 1.0f);
            // With maxDistance 1.5, a point 0.75 from the floor's box gives t = 0.5, so "_Fresnel"
            // is 1.05 and the base class's "_FadeHeight" is 65.
            floorRenderer->OwnMaterial().SetFloat("_Fresnel", t * 1.9f + 0.1f);
            arcRenderer->OwnMaterial().SetFloat("_FadeHeight", FadeHeightFor(t));
        }
    }
    if (floorRenderer) floorRenderer->OwnMaterial().SetFloat("_FadeIn", fade);
    if (arcRenderer) arcRenderer->OwnMaterial().SetFloat("_Fade", fade);
    // Stepped after the materials are written, so a change shows on the next frame; a full fade
    // takes 0.2 seconds.
    fade = engine::Mathf::MoveTowards(fade, pieceMoving ? 1.0f : 0.0f, FadeRate * engine::Time::DeltaTime());
}
