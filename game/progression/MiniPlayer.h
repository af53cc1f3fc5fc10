#pragma once
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/core/Owner.h"
#include "game/core/Player.h"

class MiniBoard;
class MiniPiece;

// The shooter of a between-round board. A turn makes a piece, puts it down at the board's fixed spot, lets the
// touch stick aim it and fires it on the release, as a match shot is fired but with no record on the bus, no
// cancel and no score; the turn ends when the board has come to rest.
class MiniPlayer : public Owner {
public:
    static constexpr float AimUnitsPerStrength = 320.0f;  // stick units of drag for a strength of 1
    static constexpr float IndicatorPerStrength = 2.0f;   // indicator length per unit of strength
    static constexpr float PlacedHeight = 0.0726f;        // world height of a placed piece, units
    // A release that has moved nothing after this long is taken back and aimed again, seconds: a shot too weak to
    // count as movement would otherwise hold the turn for good.
    static constexpr float WeakShotSeconds = 0.5f;
    static constexpr glm::vec3 SpawnPoint{0.0f, 10.0f, 0.0f};  // world, units
    static constexpr glm::vec3 PlacementTarget{0.0f, 0.0f, -1.0f};  // world, units: where the piece is put down

    PlayerState CurrentState = PlayerState::PLACING;
    // Set in the scene.
    std::string piecePrefab;
    engine::Handle<engine::GameObject> placementCircle;  // the origin of placement
    float maxPlacementDist = 0.0f;  // units
    float firingMultiplier = 1.0f;  // launch speed per unit of strength, units/s
    float maxFiringStrength = 1.0f;
    ::PlacementMode placementMode = ::PlacementMode::CONSTRAINED;

    float firingStrength = 0.0f;
    engine::Handle<MiniPiece> currentPiece;
    engine::Handle<MiniPiece> selectedPiece;
    glm::vec3 selectedPoint{0.0f};

    void Update() override;

    // One flick turn; ends once the shot has settled.
    virtual engine::Routine PlayerTurn();
    virtual engine::Routine WaitForPieceSelection();
    virtual engine::Routine WaitForBoardSelection();
    void CancelPieceSelection(const engine::RoutineHandle& routine);
    void SetPlacementMode(::PlacementMode mode) { placementMode = mode; }

    // For a policy that plays the turn instead of a hand on the stick (autoplay and tests): the next frame the
    // piece is aimed, it is aimed along `direction` with `strength` (clamped to 0..maxFiringStrength) and released.
    void ScriptShot(const glm::vec3& direction, float strength);

    // The board this shooter plays on.
    virtual MiniBoard* OwnBoard() const = 0;

protected:
    // A new piece of the template at the spawn point, this shooter's, listed on its board; none (logged, the
    // shooter FREE) for a template without a piece.
    MiniPiece* MakePiece();
    // Puts the piece down where this board fires from, then lets it be aimed.
    virtual void Place(MiniPiece& piece);
    // The piece upright at the spot, body and all, ready to be aimed.
    void PutDown(MiniPiece& piece, const glm::vec3& spot);
    // Until the current piece is released and the board moves, or the piece is gone; a release that moves nothing
    // in WeakShotSeconds is taken back and aimed again.
    engine::Routine WaitForShot();
    // Back to placing with the piece held still, for a shot that never got going.
    void Rearm(MiniPiece& piece);
    bool BoardMoving() const;

private:
    void AimAndRelease(MiniPiece& piece);
    void Release(MiniPiece& piece);

    struct ScriptedShot {
        glm::vec3 direction;
        float strength;
    };
    std::optional<ScriptedShot> scriptedShot;
};
