#include "game/core/Player.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/core/EventManager.h"
#include "game/board/GameBoard.h"
#include "game/core/GameResources.h"
#include "game/core/Piece.h"
#include "game/core/PieceParameters.h"
#include "game/presentation/GameCamera.h"
#include "game/presentation/GameUI.h"
#include "game/presentation/InteractionManager.h"
#include "game/presentation/MobileScreen.h"

namespace {

MobileScreen* Stick() { return GameUI::Instance ? GameUI::Instance->MobileScreen.Get() : nullptr; }

// The angle from `from` to `to`, degrees, signed by the turn about `axis`.
float SignedAngle(glm::vec3 from, glm::vec3 to, glm::vec3 axis) {
    float unsignedAngle = glm::degrees(std::acos(std::clamp(glm::dot(from, to), -1.0f, 1.0f)));
    return glm::dot(axis, glm::cross(from, to)) < 0.0f ? -unsignedAngle : unsignedAngle;
}

// The rotation that turns the world's up onto `normal`.
glm::quat UpTo(glm::vec3 normal) {
    float length = glm::length(normal);
    if (length <= 0.0f) return glm::quat(1, 0, 0, 0);
    normal /= length;
    glm::vec3 axis = glm::cross(glm::vec3(0, 1, 0), normal);
    float s = glm::length(axis);
    if (s < 1e-6f) return normal.y > 0.0f ? glm::quat(1, 0, 0, 0) : glm::angleAxis(glm::pi<float>(), glm::vec3(1, 0, 0));
    return glm::angleAxis(std::atan2(s, normal.y), axis / s);
}

// How far the disc's centre sits above the board's plane when it rests on it.
float RestHeight(const Piece& piece) {
    if (auto* cylinder = dynamic_cast<const engine::CylinderCollider*>(piece.Collider.Get()))
        return 0.5f * cylinder->Height() * piece.transform().LossyScale().y - cylinder->Center().y;
    return 0.0f;
}

}  // namespace

void Player::Awake() { Instance = this; }

void Player::Start() { EventManager::PieceFired.Subscribe(this, &Player::PieceFired); }

void Player::OnDestroy() {
    EventManager::PieceFired.Unsubscribe(this, &Player::PieceFired);
    if (Instance == this) Instance = nullptr;
}

void Player::PieceFired(PieceFiredArgs& args) {
    if (args.Piece == currentPiece) currentPiece = nullptr;
}

void Player::RaiseFiringStarted() {
    PieceFiringArgs args;
    args.Piece = currentPiece;
    EventManager::PieceFiringStarted.Raise(args);
}

engine::Routine Player::PlayerTurn() {
    if (!activePiece) {
        firingNewPiece = true;
        engine::GameObject* go = engine::Templates::Instantiate(PiecePrefab);
        Piece* piece = go ? go->GetComponent<Piece>() : nullptr;
        if (piece) {
            auto parameters = std::make_unique<PieceParameters>(piece);
            parameters->Owner = this;
            parameters->ConstrainedQuadrant = BoardQuadrant::BOTTOM;
            parameters->Opus = true;
            piece->Init(std::move(parameters));
            activePiece = piece;
        } else if (go) {
            engine::Log::Error("The Opus template \"" + PiecePrefab + "\" has no piece; the shot is skipped.");
            if (engine::Scene* scene = go->GetScene()) scene->Destroy(go);
        }
    }
    currentPiece = activePiece;
    if (!currentPiece) {
        // Nothing to place or aim: waiting for a release would hold the turn for good.
        firingNewPiece = false;
        CurrentState = PlayerState::FREE;
        co_return;
    }
    if (Piece* piece = currentPiece.Get()) piece->SetFiringPlane(0.0f, glm::vec3(0.0f));
    CurrentState = PlayerState::PLACING;
    co_await engine::WaitUntil([this] { return CurrentState == PlayerState::FREE; });
    // The turn loop marks the turn active only after the frame of the release has ended.
    co_await engine::WaitForEndOfFrame();
}

void Player::Update() {
    if (CurrentState == PlayerState::FREE || CurrentState == PlayerState::SELECTING_PIECE ||
        CurrentState == PlayerState::SELECTING_BOARD)
        ActiveTurnTime += engine::Time::DeltaTime();
    if (GameCamera::CurrentState() == CameraState::LOWER) return;
    if (currentPiece) {
        if (CurrentState == PlayerState::FIRING) Fire();
        else if (CurrentState == PlayerState::PLACING) Place();
    }
    if (CurrentState == PlayerState::SELECTING_BOARD) SelectingBoard();
    else if (CurrentState == PlayerState::SELECTING_PIECE) SelectingPiece();
}

void Player::Place() {
    GameBoard* board = GameBoard::Instance.Get();
    if (GameUI::CurrentLockState() == LockState::LOCKED && board &&
        board->BoardState == BoardState::PIECES_STATIONARY)
        return;
    if (!firingNewPiece) {
        // An Opus from an earlier turn is shot again from where it came to rest; a scripted tap has nothing to place.
        scriptedPlacement.reset();
        CurrentState = PlayerState::FIRING;
        RaiseFiringStarted();
        return;
    }
    MobileScreen* stick = Stick();
    if (scriptedPlacement) {
        glm::vec3 point = *scriptedPlacement;
        scriptedPlacement.reset();
        if (stick) stick->ShowTapToPlace(false);
        if (placementMode != ::PlacementMode::CONSTRAINED) return;
        PlaceAt(point, board ? board->transform().Up() : glm::vec3(0, 1, 0));
        return;
    }
    if (stick) stick->ShowTapToPlace(true);
    if (engine::Input::TouchCount() == 0) return;
    engine::Touch touch = engine::Input::GetTouch(0);
    if (touch.phase != engine::TouchPhase::BEGAN) return;
    if (stick) stick->ShowTapToPlace(false);

    engine::Camera* camera = engine::Camera::Main();
    GameResources* resources = GameResources::Instance.Get();
    if (!camera || !resources) return;
    engine::Ray ray = camera->ScreenPointToRay(touch.position);
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray.origin, ray.direction, hit, engine::Physics::kUnlimited,
                                  resources->BoardSelectLayerMask))
        return;
    if (placementMode != ::PlacementMode::CONSTRAINED) return;
    PlaceAt(hit.point, hit.normal);
}

void Player::PlaceAt(const glm::vec3& point, const glm::vec3& normal) {
    GameBoard* board = GameBoard::Instance.Get();
    Piece* piece = currentPiece.Get();
    if (!board || !piece || !piece->Parameters) {
        engine::Log::Error("The Opus cannot be placed without a board.");
        return;
    }
    glm::vec3 up = board->transform().Up();
    glm::vec3 q = board->GetBoardVector(piece->Parameters->ConstrainedQuadrant);
    glm::vec3 h = point - board->transform().Position();
    float length = glm::length(h);
    float a = 0.0f;
    if (length > 0.0f && glm::length(q) > 0.0f) a = SignedAngle(glm::normalize(q), h / length, up);
    a = std::clamp(a, -SectorHalfAngle, SectorHalfAngle);
    placementMagnitude = std::clamp(length, 0.95f * board->MinPieceDist, 0.98f * board->MaxPieceDist);
    placementMagnitude = std::clamp(placementMagnitude, board->MinPieceDist, board->MaxPieceDist);

    // The disc's pivot is its centre, so it sits half its height above the board's plane.
    glm::vec3 spot = (glm::angleAxis(glm::radians(a), up) * q) * placementMagnitude + up * RestHeight(*piece);
    glm::quat facing = UpTo(normal);
    if (engine::Rigidbody* body = piece->RB.Get()) {
        body->SetPosition(spot);
        body->SetRotation(facing);
    }
    piece->transform().SetPosition(spot);
    piece->transform().SetRotation(facing);

    CurrentState = PlayerState::FIRING;
    RaiseFiringStarted();
}

void Player::Fire() {
    if (GameUI::CurrentLockState() == LockState::LOCKED) return;
    Piece* piece = currentPiece.Get();
    if (engine::GameObject* indicator = piece->FiringPlaneObj()) indicator->SetActive(true);

    if (scriptedShot) {
        ScriptedShot shot = *scriptedShot;
        scriptedShot.reset();
        firingStrength = std::clamp(shot.strength, 0.0f, maxFiringStrength);
        if (glm::length(shot.direction) > 0.0f)
            piece->SetFiringPlane(IndicatorPerStrength * firingStrength, glm::normalize(shot.direction));
        Release();
        return;
    }

    MobileScreen* stick = Stick();
    if (!stick || !stick->Aiming()) return;

    if (placementMode == ::PlacementMode::CONSTRAINED) {
        firingStrength = std::clamp(stick->AimMag() / AimUnitsPerStrength, 0.0f, maxFiringStrength);
        glm::vec3 dir = stick->AimDir();
        if (firingStrength > 0.0f && glm::length(dir) > 0.0f)
            piece->SetFiringPlane(IndicatorPerStrength * firingStrength, glm::normalize(dir));
        if (engine::Input::TouchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::ENDED) {
            Release();
            // A cancel in the frame of the release would send the fired shot back to placing with no piece left
            // to place, and the turn would never end.
            return;
        }
    } else {
        PieceFiredArgs args;
        args.Piece = currentPiece;
        args.FiringPlane = piece->FiringPlaneObj();
        args.Direction = piece->FiringPlane() ? piece->FiringPlane()->Forward() : glm::vec3(0.0f);
        args.UseCollider = false;
        args.FiringStrength = 0.0f;
        EventManager::RaiseGuarded(EventManager::PieceFired, EventManager::PieceFiredError, args);
        CurrentState = PlayerState::FREE;
        if (Piece* fired = args.Piece.Get()) {
            if (engine::Collider* collider = fired->Collider.Get()) collider->SetEnabled(true);
            if (engine::Rigidbody* body = fired->RB.Get()) body->SetIsKinematic(false);
        }
        firingNewPiece = false;
        return;  // as above: no cancel once fired
    }

    if (engine::Input::GetMouseButtonDown(1)) {
        CurrentState = PlayerState::PLACING;
        if (Piece* p = currentPiece.Get()) p->SetFiringPlane(0.0f, glm::vec3(0.0f));
        // Else the tap that places a new Opus again would find the old drag still alive and fire on its lift.
        stick->CancelAim();
    }
}

void Player::Release() {
    Piece* piece = currentPiece.Get();
    PieceFiredArgs args;
    args.Piece = currentPiece;
    args.FiringPlane = piece->FiringPlaneObj();
    args.Direction = piece->FiringPlane() ? piece->FiringPlane()->Forward() : glm::vec3(0.0f);
    args.UseCollider = true;
    args.FiringStrength = firingStrength * firingMultiplier;
    EventManager::RaiseGuarded(EventManager::PieceFired, EventManager::PieceFiredError, args);

    // The listeners' record decides the piece, its direction and its collider; the speed is the player's own.
    CurrentState = PlayerState::FREE;
    // The shot's clock starts now, and the speed cap with it: the cap the piece still carries was read from the
    // time since the last release, which runs on through a tally or a stay at the menu, and past 20 s it is 0. A
    // body clamps a new velocity to its cap at once, so a stale cap would swallow the shot.
    ActiveTurnTime = 0.0f;
    if (Piece* fired = args.Piece.Get()) {
        fired->SetFiringPlane(0.0f, glm::vec3(0.0f));
        fired->ApplySpeedCap();
        if (engine::Rigidbody* body = fired->RB.Get()) {
            body->SetIsKinematic(false);
            body->SetVelocity(args.Direction * firingStrength * firingMultiplier * LaunchScale);
        }
        if (engine::Collider* collider = fired->Collider.Get()) collider->SetEnabled(args.UseCollider);
        fired->SetFired();
    }
    firingNewPiece = false;
}

void Player::ScriptPlacement(const glm::vec3& boardPoint) { scriptedPlacement = boardPoint; }

void Player::ScriptShot(const glm::vec3& direction, float strength) { scriptedShot = ScriptedShot{direction, strength}; }

void Player::ClearScript() {
    scriptedPlacement.reset();
    scriptedShot.reset();
}

engine::Routine Player::WaitForPieceSelection() {
    CurrentState = PlayerState::SELECTING_PIECE;
    selectedPiece = nullptr;
    co_await engine::WaitUntil([this] { return bool(selectedPiece); });
    CurrentState = PlayerState::PLACING;
}

engine::Routine Player::WaitForBoardSelection() {
    CurrentState = PlayerState::SELECTING_BOARD;
    selectedPoint = glm::vec3(0.0f);
    co_await engine::WaitUntil([this] { return glm::dot(selectedPoint, selectedPoint) >= 1e-10f; });
    CurrentState = PlayerState::PLACING;
}

void Player::CancelPieceSelection(const engine::RoutineHandle& routine) {
    StopRoutine(routine);
    CurrentState = PlayerState::PLACING;
}

void Player::SelectingPiece() {
    if (!engine::Input::GetMouseButtonDown(0) || !InteractionManager::Instance) return;
    if (Piece* hovered = InteractionManager::Instance->HoveredPiece()) selectedPiece = hovered;
}

void Player::SelectingBoard() {
    if (!engine::Input::GetMouseButtonDown(0) || !InteractionManager::Instance) return;
    selectedPoint = InteractionManager::Instance->HoveredPoint();
}
