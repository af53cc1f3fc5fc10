#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/enemies/Enemy.h"
#include "game/presentation/EnemyMessage.h"

namespace engine {
class Canvas;
class Image;
}  // namespace engine
class Aura;
class Piece;

// Didiv, the secret boss that takes the Devil's place: five rounds against goals in the billions. It drains points
// with chained lightning: a pulse from the centre every few seconds of movement, and a zap meter, fed by pieces
// entering its zap auras, that sets off a pulse at each of its auras and pieces when it overflows. In its middle
// rounds it hurls pieces of its own around the board; the last is a soul phase.
class DidivEnemy : public Enemy {
public:
    static constexpr const char* Name = "Didiv";
    static constexpr const char* Speaker =
        "Didiv, Unseen Ruin, Desecrated Stonebearer, Merciless Storm and Keeper of the Solemn Throne";
    static constexpr const char* DialogueFolder = "Dialogue/Didiv/";
    static constexpr const char* VictoryStat = "DIDIV_STATUS";

    static constexpr float ZapAuraRadius = 1.75f;        // tenths of a unit
    static constexpr float ZapAuraSpeed = 0.1f;          // drift, units per second
    static constexpr int ZapAurasPerTurn = 2;            // drifting zap auras added at each player turn's start
    static constexpr float PieceSpeed = 6.0f;            // units per second, each time its pieces are hurled
    static constexpr float CentrePulseSeconds = 3.0f;    // seconds of movement between two centre pulses
    static constexpr float CentrePulseReach = 7.5f;      // piece radii
    static constexpr float ZapPulseReach = 4.0f;         // piece radii, the pulses at its auras and pieces
    static constexpr float CentrePulseMultiplier = -5.0f;
    static constexpr float FullMeter = 100.0f;           // the zap meter overflows above this
    static constexpr int SoulPhaseNumber = 5;

    float timer = 0.0f;     // seconds of movement towards the next centre pulse; kept across turns and phases
    std::vector<engine::Handle<Piece>> didivPieces;  // the pieces it has hurled in this phase
    std::vector<engine::Handle<Aura>> zapAuras;      // the zap auras of this phase
    float zapAmount = 0.0f;  // the zap meter, 0 to 100

    // The meter on a world-space canvas, shown from phase 2 to phase 4.
    engine::Handle<engine::Canvas> didivCanvas;
    engine::Handle<engine::GameObject> didivMeter;
    engine::Handle<engine::Image> fillImage;

    DidivEnemy() { enemyName = Name; }

    void Init() override;
    engine::Routine Appear() override;
    engine::Routine Disappear(bool won) override;
    engine::Routine IncreasePhase() override;
    std::string GetEnemyName() const override { return Name; }
    std::string GetEnemyDescription(int) const override { return "You are going to regret this."; }
    int SoulPhase() const override { return SoulPhaseNumber; }

    void Update() override;

    // What a zap-aura entry adds to the meter in the current phase.
    float ZapPerEntry() const { return currentPhase <= 3 ? 3.0f : 1.0f; }
    bool IsDidivPiece(const Piece* piece) const;

private:
    void OnTurnStarted(TurnArgs& args);
    void OnTurnEnded(TurnArgs& args);
    void OnPieceFired(PieceFiredArgs& args);
    void OnWallHit(WallHitArgs& args);
    void OnAuraEntered(AuraArgs& args);

    void AddDriftingZapAura();
    // A new piece of its own on a free spot, passing through the Opus, with a zap aura riding on it.
    void HurlNewPiece();
    // The meter overflowing: the pulses of the phase, and thunder.
    void Discharge();
    void PulseAt(const glm::vec3& position, float reach, float multiplier);
    void UpdateMeter();
    // Whether the latest Opus shot is still under way: only then does a wall send its pieces off again.
    bool ShotUnderWay() const;

    std::vector<EnemyMessage> Lines(const std::string& script) const;
    engine::Routine Say(std::vector<EnemyMessage> lines);

    engine::Handle<Piece> firedOpus;  // the Opus of the latest shot
};
