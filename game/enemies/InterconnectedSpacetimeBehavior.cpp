/*
 * Links two portals on the board so that a piece entering one comes out of the other. Appear
 * creates the wall and the portals, and OnAuraEntered does the transport. The list portalingPieces
 * tells an arrival from a fresh entry: a piece is marked when it is sent, and the mark is used up
 * when the far portal reports it. Each passage shrinks both portals, and the player's next turn
 * restores them.
 */
#include "game/enemies/InterconnectedSpacetimeBehavior.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/Random.h"
#include "game/board/Aura.h"
#include "game/board/AuraKind.h"
#include "game/board/GameBoard.h"
#include "game/board/GameBoardGenerator.h"
#include "game/core/EventManager.h"
#include "game/core/Game.h"
#include "game/core/GameResources.h"
#include "game/core/Piece.h"
#include "game/core/PieceParameters.h"
#include "game/core/Player.h"

SOULSHOT_REGISTER(EnemyBehavior, InterconnectedSpacetimeBehavior);

InterconnectedSpacetimeBehavior::InterconnectedSpacetimeBehavior() {
    BehaviorName = "Interconnected Spacetime";
    BehaviorDescription = "Spawns two portals that transport pieces between each other upon entry.";
    PlacesWalls = true;
    listeners.Add(EventManager::AuraEntered, this, &InterconnectedSpacetimeBehavior::OnAuraEntered);
    listeners.Add(EventManager::TurnStarted, this, &InterconnectedSpacetimeBehavior::OnTurnStarted);
}

engine::Routine InterconnectedSpacetimeBehavior::Appear() {
    // The wall exists before the base appearance runs; the portals are opened only after it has
    // finished.
    wall = engine::Templates::Instantiate(WallTemplate);
    co_await EnemyBehavior::Appear();
    const GameResources* resources = GameResources::Instance.Get();
    const glm::vec4 red = resources ? resources->RedPortalColor : glm::vec4(1.0f, 0.2f, 0.2f, 1.0f);
    const glm::vec4 blue = resources ? resources->BluePortalColor : glm::vec4(0.2f, 0.4f, 1.0f, 1.0f);
    redPortal = MakePortal(red, RedPortalSpot);
    bluePortal = MakePortal(blue, BluePortalSpot);
}

engine::Handle<Aura> InterconnectedSpacetimeBehavior::MakePortal(const glm::vec4& color, const glm::vec3& spot) {
    GameBoardGenerator* generator = GameBoard::Instance ? GameBoard::Instance->Generator.Get() : nullptr;
    if (!generator) {
        engine::Log::Error("No match board generator in the scene; Interconnected Spacetime opens no portal.");
        return {};
    }
    engine::Handle<Aura> portal = generator->CreateAura(nullptr, PortalRadius, AuraKind::PORTAL);
    // An empty handle is passed on as it is. The event handlers check both portals for null, so a
    // missing one only means that nothing is transported.
    if (!portal) return portal;
    for (engine::MeshRenderer* renderer : portal->gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        if (!renderer->material) continue;
        engine::Material& material = renderer->OwnMaterial();
        material.SetFloat("_WhiteHole", 1.0f);
        material.SetColor("_WhiteHoleColor", color);
        // The board's own shader draws only the base colour: the portal's colour tints it, at its see-through alpha.
        material.SetColor(glm::vec4(glm::vec3(color), material.Color().a));
    }
    portal->transform().SetPosition(spot);
    return portal;
}

void InterconnectedSpacetimeBehavior::OnTurnStarted(TurnArgs& args) {
    if (!args.TurnOwner || !Player::Instance || args.TurnOwner.Get() != Player::Instance.Get()) return;
    // Undoes the shrinking of earlier passages by setting the full radius, however many there
    // were.
    for (Aura* portal : {redPortal.Get(), bluePortal.Get()})
        if (portal) portal->DesiredRadius = PortalRadius;
}

void InterconnectedSpacetimeBehavior::OnAuraEntered(AuraArgs& args) {
    // Entries outside an active turn are ignored and leave no mark.
    if (!Game::Instance || !Game::Instance->TurnActive) return;
    Aura* entered = args.Aura.Get();
    if (!entered || (entered != redPortal.Get() && entered != bluePortal.Get())) return;
    Piece* piece = args.EventPiece.Get();
    if (!piece) return;
    engine::Rigidbody* body = piece->RB.Get();

    auto it = std::find(portalingPieces.begin(), portalingPieces.end(), piece);
    // Without this branch the arrival would count as a new entry and send the piece straight back.
    // A piece entering red is marked and moved to blue; blue's event finds the mark, removes it
    // and stops here, so a later entry transports the piece again.
    if (it != portalingPieces.end()) {
        // Just come through from the other portal.
        portalingPieces.erase(it);
        const bool players = piece->Parameters && Player::Instance &&
                             piece->Parameters->Owner.Get() == static_cast<Owner*>(Player::Instance.Get());
        // The player's own pieces keep the velocity they came with; others are thrown out in a
        // random direction.
        if (!players && body) {
            glm::vec3 direction = engine::Random::Instance().OnUnitSphere();
            // Mirrors downward directions up, away from the board, without changing their length:
            // (0.6, -0.8, 0) becomes (0.6, 0.8, 0), so the speed is still EmergingSpeed.
            direction.y = std::abs(direction.y);
            body->SetVelocity(direction * EmergingSpeed);
        }
        return;
    }
    Aura* other = entered == redPortal.Get() ? bluePortal.Get() : redPortal.Get();
    if (!other) return;
    // Drops pieces destroyed before they arrived, so dead handles don't pile up.
    std::erase_if(portalingPieces, [](const engine::Handle<Piece>& p) { return !p; });
    // The mark goes in before the move, so the arrival finds it however soon its event is raised.
    portalingPieces.emplace_back(piece);
    // The piece keeps its height above the board and its velocity.
    const glm::vec3 target = other->transform().Position();
    // With the other portal at (2, 0, 1) and the piece at height 0.5, the target is (2, 0.5, 1).
    const glm::vec3 to(target.x, piece->transform().Position().y, target.z);
    piece->transform().SetPosition(to);
    // The body is moved along with the transform so that the two agree on where the piece is.
    if (body) body->SetPosition(to);
    // Both ends shrink together and stop at zero; two passages in one turn take off twice
    // PassageShrink.
    for (Aura* portal : {entered, other}) portal->DesiredRadius = std::max(0.0f, portal->DesiredRadius - PassageShrink);
}

void InterconnectedSpacetimeBehavior::Destroy() {
    if (wall) wall->GetScene()->Destroy(wall.Get());
    wall = nullptr;
    // Taking the listeners off keeps later aura and turn events from reaching this behavior.
    listeners.RemoveAll();
}
