#pragma once
#include "game/enemies/Enemy.h"
#include "game/enemies/PrideAuraField.h"

// The Lord of Pride, two phases: at every player turn's start 7 pride auras (8 drifting ones in phase 2) on spots
// off the Opus, gone at the turn's end; it taunts the player as the Souls fall.
class PrideEnemy : public Enemy {
public:
    static constexpr const char* Name = "Lord of Pride";
    static constexpr const char* MetKey = "MetPride";
    static constexpr const char* VictoryStat = "PRIDE_STATUS";
    static constexpr const char* Portrait = "defaultPride";  // authored field of the portrait
    static constexpr const char* Scripts = "Dialogue/Pride/";
    static constexpr int FirstPhaseAuras = 7;
    static constexpr int LaterPhaseAuras = 8;

    // Which taunt a Souls loss brings: n losses since the phase began, t since the player's turn began.
    enum class TauntSet { NONE, A, B, C, C_SHORT, D };
    static TauntSet TauntFor(int phase, int n, int t);

    PrideAuraField field;
    int scoreHalves = 0;     // Souls losses since the encounter began or the phase last changed
    int halvesThisTurn = 0;  // Souls losses since the player's turn began
    engine::Handle<Piece> opus;  // the player's piece of the last shot

    PrideEnemy() { restockCount = 9; }

    void Init() override;
    engine::Routine Appear() override;
    engine::Routine Disappear(bool won) override;
    engine::Routine IncreasePhase() override;
    std::string GetEnemyName() const override { return Name; }
    std::string GetEnemyDescription(int phase) const override;

private:
    void OnTurnStarted(TurnArgs& args);
    void OnPieceFired(PieceFiredArgs& args);
    void OnTurnEnded(TurnArgs& args);
    void OnSoulsChanged(PointArgs& args);
    std::vector<EnemyMessage> Lines(const std::string& script) const;
};
