#pragma once
#include "game/enemies/Enemy.h"
#include "game/enemies/EnvyHunt.h"

// The Lord of Envy: at every Opus shot its envy pieces (one in the first phase, three after) make sure of its own
// pieces before the player can win them, each fired at one it can reach in a straight line. Its meter counts the
// pieces knocked off by its contact in one shot; a full meter freezes the board. Its pieces are speed-capped like
// the player's and mark what they touch ENVY.
class EnvyEnemy : public Enemy {
public:
    static constexpr const char* MetKey = "MetEnvy";
    static constexpr const char* VictoryStat = "ENVY_STATUS";
    static constexpr const char* DialogueFolder = "Dialogue/Envy/";
    static constexpr int LaterReturnsAfterLevel = 6;  // campaigns numbered above this take the lonely return lines
    static constexpr float HuntSpeed = 4.25f;         // units per second
    static constexpr int HuntingTurn = 3;             // the player's turn whose shot brings a hunting cry
    static constexpr glm::vec3 MeterEffectPosition{0.0f, 0.175f, 0.0f};

    EnvyHunt hunt;
    int turnNumber = 0;  // TurnCount of the latest player turn

    EnvyEnemy() { enemyName = "Lord of Envy"; }

    void Init() override;
    engine::Routine Appear() override;
    engine::Routine Disappear(bool won) override;
    void Destroy() override;
    engine::Routine IncreasePhase() override;
    std::string GetEnemyName() const override { return "Lord of Envy"; }
    std::string GetEnemyDescription(int phase) const override;
    bool IsEnvious() const override { return true; }

    // The aim of one envy piece at the shot or after a wall.
    glm::vec3 FireEnvyPiece(Piece& envyPiece) const;
    int TargetCount() const { return currentPhase == 1 ? 1 : 3; }

    void Update() override;

private:
    void OnTurnStarted(TurnArgs& args);
    void OnPieceFired(PieceFiredArgs& args);
    void OnPieceEliminated(PieceEliminatedArgs& args);
    void OnWallHit(WallHitArgs& args);
    std::vector<EnemyMessage> Lines(const char* script) const;
};
