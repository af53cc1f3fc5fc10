/*
 * Makes one lord's hunting pieces, aims, launches and brakes them, and scores a shot on the meter.
 * MakePiece adds to envyPieces, the list that the aim, the brake and the elimination count all
 * consult. BeginShot stores the Opus whose state AimAtOwnPiece and Brake test, and empties the
 * meter that CountElimination then fills, so it belongs before the shot's first elimination.
 * AimAtOwnPiece only returns a velocity; Launch applies one. The list holds handles, so a piece
 * destroyed elsewhere reads as null until it is pruned.
 */
#include "game/enemies/EnvyHunt.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/Mathf.h"
#include "engine/services/Random.h"
#include "engine/ui/Graphic.h"
#include "game/board/GameBoard.h"
#include "game/core/Game.h"
#include "game/core/GameResources.h"
#include "game/core/Piece.h"
#include "game/core/PieceParameters.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyMeter.h"
#include "game/enemies/OwnPiece.h"

namespace {

constexpr float kNoDistance = 0.00001f;         // units: closer than this there is no direction
constexpr float kZeroDirectionSquared = 1e-10f;

// The meter's look: a green bar.
const glm::vec4 kMeterBack(0.08f, 0.12f, 0.08f, 0.85f);
const glm::vec4 kMeterFill(0.3f, 0.85f, 0.35f, 1.0f);

// The no-spot marker is turned away before its z is looked at, so it cannot pass for a place on
// either side. The middle strip belongs to neither: z = 0.5 fails for both, z = 0.7 passes for
// FAR.
bool OnSide(const glm::vec3& spot, EnvyHunt::Side side) {
    if (GameResources::IsNoFreeSpot(spot)) return false;
    return side == EnvyHunt::Side::FAR ? spot.z >= EnvyHunt::SideDepth : spot.z <= -EnvyHunt::SideDepth;
}

}  // namespace

void EnvyHunt::BuildMeter(Enemy& lord) {
    if (meterObj) return;
    EnemyMeter meter;
    meter.Build(lord, "EnvyMeter", {"<b>ENVY</b>", kMeterBack, kMeterFill});
    meterObj = meter.meterObj;
    envyMeter = meter.fillImage;
    UpdateAmountUI();
}

void EnvyHunt::ShowMeter(bool show) {
    if (meterObj) meterObj->SetActive(show);
}

// 25 eliminations of 100 fill a quarter of the bar; a maximum of zero shows it empty instead of
// dividing by it.
void EnvyHunt::UpdateAmountUI() {
    EnemyMeter::SetFill(envyMeter.Get(), maxAmount > 0.0f ? amount / maxAmount : 0.0f);
}

void EnvyHunt::Prune() {
    std::erase_if(envyPieces, [](const engine::Handle<Piece>& p) { return !p; });
}

void EnvyHunt::BeginShot(Piece* opus) {
    firedPiece = opus;
    ShowMeter(true);
    Prune();
    amount = 0.0f;
    UpdateAmountUI();
}

// Null comes back without a board or resources, without a spot, or when the piece itself cannot be
// made; envyPieces then stays as it was.
Piece* EnvyHunt::MakePiece(Enemy& lord, const std::string& templatePath, Side side, bool giant) {
    GameBoard* board = GameBoard::Instance.Get();
    GameResources* resources = GameResources::Instance.Get();
    if (!board || !resources) {
        engine::Log::Error("No match board in the scene; the envy piece is not made.");
        return nullptr;
    }
    // The spot comes first: with the side full the piece is not made at all.
    glm::vec3 spot = GameResources::NoFreeSpot;
    // The spot starts as the no-spot marker, so at least one draw is made. The draw is not told
    // the side, so spots off it are thrown away.
    for (int draw = 0; draw < MaxPlacementDraws && !OnSide(spot, side); ++draw)
        spot = resources->GetRandomBoardPosition(board->PieceRadius * SpawnSpacing, true);
    if (!OnSide(spot, side)) {
        engine::Log::Warning("No free spot for an envy piece on its side of the board; it is not made.");
        return nullptr;
    }
    Piece* piece = OwnPiece::Make(lord, templatePath, "ENVY");
    if (!piece) return nullptr;
    if (giant) {
        // The giant factors go on top of what the piece already has: a scale of 0.5 becomes 1.5,
        // and the resistance factor joins the list. The recalculation follows the push so that it
        // takes the new factor in.
        piece->transform().SetLocalScale(piece->transform().LocalScale() * GiantScale);
        piece->Parameters->ResistanceMultipliers.push_back(GiantResistance);
        piece->Parameters->RecalculateResistance();
    }
    OwnPiece::PutDown(*piece, spot);
    envyPieces.emplace_back(piece);
    return piece;
}

bool EnvyHunt::IsEnvyPiece(const Piece* piece) const {
    // The null test comes first because a dead handle in the list also yields null and would match
    // a null piece.
    return piece && std::any_of(envyPieces.begin(), envyPieces.end(),
                                [piece](const engine::Handle<Piece>& p) { return p.Get() == piece; });
}

glm::vec3 EnvyHunt::AimAtOwnPiece(const Enemy& lord, const Piece& envyPiece, float speed) const {
    const GameBoard* board = GameBoard::Instance.Get();
    const GameResources* resources = GameResources::Instance.Get();
    if (!board || !resources) return glm::vec3(0.0f);
    // Each candidate keyed by one uniform draw, ascending: a random order.
    std::vector<std::pair<float, Piece*>> candidates;
    for (Piece* piece : board->GetPieces(&lord))
        if (!IsEnvyPiece(piece)) candidates.emplace_back(engine::Random::Instance().Value(), piece);
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const glm::vec3 from = envyPiece.transform().Position();
    const float radius = board->PieceRadius * SightRadiusScale;
    // The sweep ends where the two discs would meet: with radii adding up to 0.2 and centres 1.0
    // apart it covers 0.8, and for pieces already touching its length is zero.
    const float reachShort = board->PieceRadius + board->EnemyPieceRadius;
    const unsigned mask = resources->WallLayerMask | resources->ObstacleLayerMask;
    engine::Physics::SyncTransforms();
    glm::vec3 direction(0.0f);
    for (const auto& [key, candidate] : candidates) {
        // On the board's plane: a giant piece's centre stands higher, and a body kept to the plane would lose the
        // rest of the speed.
        glm::vec3 to = candidate->transform().Position();
        to.y = from.y;
        const glm::vec3 d = to - from;
        const float distance = glm::length(d);
        // The envy piece's own disc, swept along its path until it would touch the candidate: a wall or an
        // obstacle on the way hides it. (What lies beyond the candidate does not.)
        engine::RaycastHit hit;
        // A hidden candidate is passed over for the next in the random order; the first clear one
        // ends the search. One whose centre coincides with the envy piece's skips the cast and
        // also ends it, with a zero direction.
        if (distance > kNoDistance &&
            engine::Physics::CapsuleCast(from, from, radius, d, hit, std::max(0.0f, distance - reachShort), mask, false))
            continue;
        direction = distance <= kNoDistance ? glm::vec3(0.0f) : d / distance;
        break;
    }
    if (glm::dot(direction, direction) < kZeroDirectionSquared) return glm::vec3(0.0f);
    const Game* game = Game::Instance.Get();
    // A resting Opus withholds the aim only during an active turn; before that, envy pieces can be
    // aimed while it still stands.
    if (const Piece* opus = firedPiece.Get(); opus && opus->Parameters &&
                                              opus->Parameters->PieceState == PieceState::STATIONARY && game &&
                                              game->TurnActive)
        return glm::vec3(0.0f);
    return direction * speed;
}

void EnvyHunt::Launch(Piece& piece, const glm::vec3& velocity) {
    engine::Rigidbody* body = piece.RB.Get();
    if (!body) return;
    // The shot's clock restarts as the Opus leaves, after this; a piece still under the last shot's cap (near
    // nothing once it has run for a while) would have its start swallowed by it.
    if (const GameResources* resources = GameResources::Instance.Get())
        body->SetMaxLinearSpeed(resources->DevilsMist.Evaluate(0.0f));
    body->SetVelocity(velocity);
}

void EnvyHunt::Brake(float deltaTime) {
    const Game* game = Game::Instance.Get();
    const Piece* opus = firedPiece.Get();
    if (!game || !game->TurnActive || !opus || !opus->Parameters || envyPieces.empty() ||
        opus->Parameters->PieceState != PieceState::STATIONARY)
        return;
    for (const engine::Handle<Piece>& handle : envyPieces) {
        Piece* piece = handle.Get();
        engine::Rigidbody* body = piece ? piece->RB.Get() : nullptr;
        // The step scales with the frame time: at 0.5 units/s² a piece moving at 1 unit/s needs 2
        // seconds to stop, and MoveTowards does not overshoot into reverse.
        if (body && !body->IsKinematic())
            body->SetVelocity(engine::Mathf::MoveTowards(body->Velocity(), glm::vec3(0.0f), BrakeRate * deltaTime));
    }
}

bool EnvyHunt::CountElimination(const PieceEliminatedArgs& args) {
    const Piece* piece = args.Piece.Get();
    if (!piece) return false;
    // Done before the contact test, so an envy piece leaves the list however it was eliminated.
    std::erase_if(envyPieces, [piece](const engine::Handle<Piece>& p) { return !p || p.Get() == piece; });
    if (!piece->TurnData || piece->TurnData->LastContactMethod != PieceContactMethod::ENVY) return false;
    amount += 1.0f;
    UpdateAmountUI();
    // The amount is neither capped nor reset here: once full, each further counted elimination
    // returns true again until the next BeginShot.
    return amount >= maxAmount;
}

// Contacts are switched off pair by pair, so only colliders present at the call are covered.
void EnvyHunt::IgnoreContacts(Piece& piece, Piece& other) {
    const auto mine = piece.gameObject()->GetComponentsInChildren<engine::Collider>(true);
    const auto theirs = other.gameObject()->GetComponentsInChildren<engine::Collider>(true);
    for (engine::Collider* a : mine)
        for (engine::Collider* b : theirs) engine::Physics::IgnoreCollision(*a, *b, true);
}
