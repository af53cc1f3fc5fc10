#pragma once
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/core/EventArgs.h"

namespace engine {
class Image;
}
class Enemy;
class Piece;

// What the envy layer's two Lords share: their hunting pieces (made on a side of the board, aimed at their own
// pieces in clear line of sight, braked once the Opus rests) and the envy meter, which counts the pieces knocked off
// by their contact during one shot.
class EnvyHunt {
public:
    enum class Side { FAR, NEAR };  // the enemy's side of the board (z up from 0.7) or the player's (z to -0.7)

    static constexpr float SideDepth = 0.7f;          // units from the board's middle line
    static constexpr float SpawnSpacing = 1.25f;      // free-spot radius of a new envy piece, in piece radii
    static constexpr float SightRadiusScale = 0.95f;  // of a piece radius: the line-of-sight capsule
    static constexpr float BrakeRate = 0.5f;          // units/s² once the Opus rests
    static constexpr float GiantScale = 3.0f;
    static constexpr float GiantResistance = 0.2f;    // multiplier: a giant piece slows at a fifth of the rate
    static constexpr int MaxPlacementDraws = 100;     // a full board gives up instead of drawing for ever
    static constexpr float FullMeter = 100.0f;        // pieces
    static constexpr float FullMeterTurnTime = 25.0f;  // seconds of active turn: the speed cap's freeze

    std::vector<engine::Handle<Piece>> envyPieces;  // live envy pieces in creation order; destroyed ones are pruned
    engine::Handle<Piece> firedPiece;                // the Opus of the latest shot
    float amount = 0.0f;                             // the meter: envy eliminations of the current shot
    float maxAmount = FullMeter;
    engine::Handle<engine::GameObject> meterObj;     // the meter, over the far edge of the board, facing the camera
    engine::Handle<engine::Image> envyMeter;         // its fill

    // Builds the meter below the enemy's object, hidden.
    void BuildMeter(Enemy& lord);
    void ShowMeter(bool show);
    // An Opus shot: remembers it, shows the meter, drops destroyed envy pieces and empties the meter.
    void BeginShot(Piece* opus);
    // A new envy piece of the lord from that template on a free spot of that side; giant pieces are three times the
    // size and slow at a fifth of the rate. None (logged once) when no spot of the side is found within the draws.
    Piece* MakePiece(Enemy& lord, const std::string& templatePath, Side side, bool giant);
    bool IsEnvyPiece(const Piece* piece) const;
    // The aim at one of the lord's own pieces (not an envy piece) in clear line of sight, drawn in random order, at
    // that speed; zero when none is in sight, or while the Opus rests during an active turn.
    glm::vec3 AimAtOwnPiece(const Enemy& lord, const Piece& envyPiece, float speed) const;
    // Gives a piece a velocity at the shot, under the cap of a fresh shot rather than the one left from the last.
    static void Launch(Piece& piece, const glm::vec3& velocity);
    // Every frame: once the Opus rests during an active turn, the envy pieces slow to a stop.
    void Brake(float deltaTime);
    // An elimination: a dead envy piece leaves the list; one last touched by an envy contact fills the meter. True
    // when the meter is full after it.
    bool CountElimination(const PieceEliminatedArgs& args);
    void UpdateAmountUI();
    // Every collider of the piece ignores every collider of the other, children included.
    static void IgnoreContacts(Piece& piece, Piece& other);

private:
    void Prune();
};
