#pragma once
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/core/Owner.h"

class Piece;
struct PieceFiredArgs;

// The stage of a shooter's turn (also used by the between-round shooters).
enum class PlayerState : int { PLACING = 0, FIRING = 1, FREE = 2, SELECTING_PIECE = 3, SELECTING_BOARD = 4 };

enum class PlacementMode : int { CONSTRAINED = 0, UNCONSTRAINED = 1 };

// The human side of a match: each turn it places its Opus (a new one only), aims it on the touch stick and fires it
// when the drag is released.
class Player : public Owner {
public:
    static inline engine::Handle<Player> Instance;

    static constexpr float AimUnitsPerStrength = 320.0f;  // stick units of drag for a strength of 1
    static constexpr float LaunchScale = 0.85f;           // share of strength × multiplier given as speed
    static constexpr float IndicatorPerStrength = 2.0f;   // indicator length per unit of strength
    static constexpr float SectorHalfAngle = 45.0f;       // degrees either side of the player's side of the board

    PlayerState CurrentState = PlayerState::PLACING;
    // Seconds since the last release, counted while the state is FREE or selecting.
    float ActiveTurnTime = 0.0f;
    std::string PiecePrefab = "Prefabs/Opus";  // the Opus template
    float firingMultiplier = 4.0f;   // launch speed per unit of strength, units/s
    float maxFiringStrength = 1.5f;  // the strength cap
    ::PlacementMode placementMode = ::PlacementMode::CONSTRAINED;
    float placementMagnitude = 0.0f;  // units from the board's centre where the Opus was placed
    float firingStrength = 0.0f;
    engine::Handle<Piece> selectedPiece;
    glm::vec3 selectedPoint{0.0f};

    Piece* CurrentPiece() const { return currentPiece.Get(); }
    Piece* ActivePiece() const { return activePiece.Get(); }
    bool FiringNewPiece() const { return firingNewPiece; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    virtual engine::Routine PlayerTurn();
    virtual engine::Routine WaitForPieceSelection();
    virtual engine::Routine WaitForBoardSelection();
    void CancelPieceSelection(const engine::RoutineHandle& routine);
    void SetPlacementMode(::PlacementMode mode) { placementMode = mode; }

    // For a policy that plays the player's side (autoplay and tests) instead of a hand on the screen. Each takes
    // effect on the next frame the turn reaches that stage, under the same rules as a tap and a drag: the tap lands
    // on the board at `boardPoint` (a new Opus only), and the shot is aimed along `direction` (on the board's plane)
    // with `strength` in drag units of 320 stick units, clamped to 0..maxFiringStrength, and released at once.
    void ScriptPlacement(const glm::vec3& boardPoint);
    void ScriptShot(const glm::vec3& direction, float strength);
    void ClearScript();

    void Place();
    void Fire();
    void SelectingPiece();
    void SelectingBoard();

private:
    void PieceFired(PieceFiredArgs& args);
    void RaiseFiringStarted();
    // Puts the Opus where a tap that met the board at `point` with that surface normal says.
    void PlaceAt(const glm::vec3& point, const glm::vec3& normal);
    // Launches the Opus along its indicator after the listeners of the shot have had their say.
    void Release();

    std::optional<glm::vec3> scriptedPlacement;
    struct ScriptedShot {
        glm::vec3 direction;
        float strength;
    };
    std::optional<ScriptedShot> scriptedShot;

    engine::Handle<Piece> currentPiece;  // the Opus being placed and fired; cleared when it is fired
    engine::Handle<Piece> activePiece;   // the player's Opus while it exists
    bool firingNewPiece = false;         // the Opus was made this turn and must be placed first
};
