/*
 * Runs one flick turn. PlayerTurn makes a piece and waits, while Update moves the turn on through
 * CurrentState: PLACING puts the piece down, FIRING aims it, and the release sets FREE. The
 * coroutine and Update work together through currentPiece and CurrentState, so a change to either
 * affects both. A shot that hasn't set the board moving within WeakShotSeconds goes back to
 * PLACING with the same piece. Scripted shots and constrained stick shots share the same Release.
 */
#include "game/progression/MiniPlayer.h"

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/Piece.h"
#include "game/presentation/GameCamera.h"
#include "game/presentation/GameUI.h"
#include "game/presentation/MobileScreen.h"
#include "game/progression/MiniBoard.h"
#include "game/progression/MiniPiece.h"

namespace {

MobileScreen* Stick() { return GameUI::Instance ? GameUI::Instance->MobileScreen.Get() : nullptr; }

// Lengths up to 0.00001 give zero instead of a division by almost nothing; SetFiringPlane then
// keeps its last direction.
glm::vec3 NormalizedOrZero(const glm::vec3& v) {
    const float length = glm::length(v);
    return length <= 0.00001f ? glm::vec3(0.0f) : v / length;
}

// Holding clears the speed before the body turns kinematic and switches the collider off, so a
// piece being aimed can't touch a target.
void HoldStill(MiniPiece& piece, bool still) {
    if (engine::Rigidbody* body = piece.RB.Get()) {
        if (still) body->SetVelocity(glm::vec3(0.0f));
        body->SetIsKinematic(still);
    }
    if (engine::Collider* collider = piece.Collider.Get()) collider->SetEnabled(!still);
}

}  // namespace

// Without a board this is false, and WaitForShot then sees no shot as moving.
bool MiniPlayer::BoardMoving() const {
    const MiniBoard* board = OwnBoard();
    return board && board->BoardState == BoardState::PIECES_MOVING;
}

MiniPiece* MiniPlayer::MakePiece() {
    engine::GameObject* go = engine::Templates::Instantiate(piecePrefab);
    MiniPiece* piece = go ? go->GetComponent<MiniPiece>() : nullptr;
    if (!piece) {
        // Nothing to flick: waiting for a release would hold the turn for good.
        engine::Log::Error("The between-round piece template \"" + piecePrefab + "\" has no piece; the turn is skipped.");
        if (go) GetScene()->Destroy(go);
        CurrentState = PlayerState::FREE;
        return nullptr;
    }
    go->transform().SetPosition(SpawnPoint);
    go->transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    auto parameters = std::make_unique<PieceParameters>(nullptr);
    parameters->Owner = this;
    parameters->ConstrainedQuadrant = BoardQuadrant::BOTTOM;
    // The piece's own Update replaces this with the state its speed gives.
    parameters->PieceState = PieceState::MOVING;
    parameters->Opus = true;
    Piece::Opus = go;
    // Init takes ownership of the parameters and lists the piece on its board, so they have to be
    // filled in by now.
    piece->Init(std::move(parameters));
    return piece;
}

engine::Routine MiniPlayer::PlayerTurn() {
    MiniPiece* piece = MakePiece();
    if (!piece) co_return;
    currentPiece = piece;
    piece->SetFiringPlane(0.0f, glm::vec3(0.0f));
    CurrentState = PlayerState::PLACING;
    co_await WaitForShot();
    // FREE already holds from the moment of release, so the turn also waits for the board to come
    // to rest.
    auto settled = [this] { return !BoardMoving() && CurrentState == PlayerState::FREE; };
    co_await engine::WaitUntil(settled);
    // A piece that hit a target has already removed itself; this clears away one that missed.
    if (MiniPiece* left = currentPiece.Get()) left->Destroy();
}

engine::Routine MiniPlayer::WaitForShot() {
    for (;;) {
        // The piece can disappear before it is released, so an empty handle ends the wait too.
        auto releasedOrGone = [this] { return CurrentState == PlayerState::FREE || !currentPiece; };
        co_await engine::WaitUntil(releasedOrGone);
        if (!currentPiece) co_return;
        const double releasedAt = engine::Time::TimeSinceStart();
        auto goneOrMoving = [this, releasedAt] {
            // Movement reaches the board through the piece's Update and then the board's own, so a
            // release isn't judged at once but gets WeakShotSeconds to show.
            return (BoardMoving() && CurrentState == PlayerState::FREE) || !currentPiece ||
                   engine::Time::TimeSinceStart() - releasedAt >= double(WeakShotSeconds);
        };
        co_await engine::WaitUntil(goneOrMoving);
        // Moving, or already gone into a target before the board saw it move.
        if ((BoardMoving() && CurrentState == PlayerState::FREE) || !currentPiece) co_return;
        // Reached when the time ran out: the loop goes round with the same piece, so a weak shot
        // doesn't use up the turn.
        Rearm(*currentPiece);
    }
}

void MiniPlayer::Rearm(MiniPiece& piece) {
    HoldStill(piece, true);
    if (piece.trailEffect) piece.trailEffect->SetActive(false);
    piece.SetFiringPlane(0.0f, glm::vec3(0.0f));
    // PLACING makes Update put the piece down afresh, which undoes any small drift from the weak
    // shot.
    CurrentState = PlayerState::PLACING;
}

void MiniPlayer::Update() {
    if (GameCamera::CurrentState() == CameraState::LOWER) return;
    MiniPiece* piece = currentPiece.Get();
    if (!piece) return;
    // The state is tested once per frame, so a piece put down in this frame is first aimed in the
    // next.
    if (CurrentState == PlayerState::FIRING) AimAndRelease(*piece);
    else if (CurrentState == PlayerState::PLACING) Place(*piece);
}

void MiniPlayer::Place(MiniPiece& piece) {
    if (GameUI::CurrentLockState() == LockState::LOCKED) return;
    if (engine::GameObject* plane = piece.FiringPlaneObj()) plane->SetActive(false);
    const glm::vec3 p = placementCircle ? placementCircle->transform().Position() : glm::vec3(0.0f);
    const glm::vec3 d = PlacementTarget - p;
    // Steps from the circle towards PlacementTarget by at most maxPlacementDist: with a limit of
    // 2, a target 5 away gives a spot 2 along the line. The height is replaced afterwards, so a
    // height difference between the two shortens the step across the board.
    const float distance = std::min(glm::length(d), maxPlacementDist);
    const glm::vec3 u = glm::length(d) > 0.00001f ? d / glm::length(d) : glm::vec3(0.0f);
    PutDown(piece, glm::vec3(p.x + distance * u.x, PlacedHeight, p.z + distance * u.z));
}

void MiniPlayer::PutDown(MiniPiece& piece, const glm::vec3& spot) {
    const glm::quat upright(1.0f, 0.0f, 0.0f, 0.0f);
    // Body and transform are both set, so neither carries the old pose on.
    if (engine::Rigidbody* body = piece.RB.Get()) {
        body->SetPosition(spot);
        body->SetRotation(upright);
    }
    piece.transform().SetPosition(spot);
    piece.transform().SetRotation(upright);
    CurrentState = PlayerState::FIRING;
}

void MiniPlayer::AimAndRelease(MiniPiece& piece) {
    if (GameUI::CurrentLockState() == LockState::LOCKED) return;
    if (engine::GameObject* plane = piece.FiringPlaneObj()) plane->SetActive(true);

    if (scriptedShot) {
        const ScriptedShot shot = *scriptedShot;
        // Cleared before the release, so a scripted shot is used once and isn't repeated if the
        // piece is rearmed.
        scriptedShot.reset();
        firingStrength = std::clamp(shot.strength, 0.0f, maxFiringStrength);
        piece.SetFiringPlane(IndicatorPerStrength * firingStrength, NormalizedOrZero(shot.direction));
        Release(piece);
        return;
    }

    MobileScreen* stick = Stick();
    if (!stick || !stick->Aiming()) return;
    if (placementMode == ::PlacementMode::UNCONSTRAINED) {
        CurrentState = PlayerState::FREE;
        HoldStill(piece, false);
        return;
    }
    if (placementMode != ::PlacementMode::CONSTRAINED) return;
    firingStrength = std::clamp(stick->AimMag() / AimUnitsPerStrength, 0.0f, maxFiringStrength);
    // At zero strength the indicator is left as it is, with its last length and aim.
    if (firingStrength > 0.0f)
        piece.SetFiringPlane(IndicatorPerStrength * firingStrength, NormalizedOrZero(stick->AimDir()));
    if (engine::Input::TouchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::ENDED)
        Release(piece);
}

void MiniPlayer::Release(MiniPiece& piece) {
    CurrentState = PlayerState::FREE;
    // The indicator keeps its direction at length 0: that is the shot's direction.
    piece.SetFiringPlane(0.0f, glm::vec3(0.0f));
    // The piece is freed before it gets its velocity, so the speed goes to a body that physics
    // moves and whose collider is on.
    HoldStill(piece, false);
    // Without an indicator the direction is zero: the piece gets no speed, and WaitForShot rearms
    // it after the delay.
    const glm::vec3 forward = piece.FiringPlaneObj() ? piece.FiringPlaneObj()->transform().Forward() : glm::vec3(0.0f);
    if (engine::Rigidbody* body = piece.RB.Get()) body->SetVelocity(forward * firingStrength * firingMultiplier);
    piece.SetFired();
}

// Kept until AimAndRelease next runs with the game unlocked; a second call before then replaces
// the first.
void MiniPlayer::ScriptShot(const glm::vec3& direction, float strength) { scriptedShot = ScriptedShot{direction, strength}; }

engine::Routine MiniPlayer::WaitForPieceSelection() {
    CurrentState = PlayerState::SELECTING_PIECE;
    // The old choice is dropped first, or it would end the wait at once.
    selectedPiece = nullptr;
    auto chosen = [this] { return bool(selectedPiece); };
    co_await engine::WaitUntil(chosen);
    CurrentState = PlayerState::PLACING;
}

engine::Routine MiniPlayer::WaitForBoardSelection() {
    CurrentState = PlayerState::SELECTING_BOARD;
    selectedPoint = glm::vec3(0.0f);
    // Zero stands for no choice, so a point closer than 0.00001 to the origin doesn't end the
    // wait.
    auto chosen = [this] { return glm::dot(selectedPoint, selectedPoint) >= 1e-10f; };
    co_await engine::WaitUntil(chosen);
    CurrentState = PlayerState::PLACING;
}

void MiniPlayer::CancelPieceSelection(const engine::RoutineHandle& routine) {
    StopRoutine(routine);
    // A stopped routine doesn't reach its own last line, so the state is put back here.
    CurrentState = PlayerState::PLACING;
}
