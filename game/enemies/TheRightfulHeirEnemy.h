#pragma once
#include "game/enemies/Enemy.h"
#include "game/enemies/PrideAuraField.h"

// Pride, The Rightful Heir, three phases: 8 pride auras at every player turn's start (in phase 2 they drift and
// wear out after three wall bounces instead of two), and the soul phase, played without a wall.
class TheRightfulHeirEnemy : public Enemy {
public:
    static constexpr const char* Name = "Pride, The Rightful Heir";
    static constexpr const char* MetKey = "MetTheRightfulHeir";
    static constexpr const char* VictoryStat = "PRIDE2_STATUS";
    static constexpr const char* Portrait = "prideIdle";  // authored field of the portrait
    static constexpr const char* Scripts = "Dialogue/TheRightfulHeir/";
    static constexpr int Auras = 8;

    PrideAuraField field;
    engine::Handle<Piece> opus;  // the player's piece of the last shot

    TheRightfulHeirEnemy() { restockCount = 9; }

    void Init() override;
    engine::Routine Appear() override;
    engine::Routine Disappear(bool won) override;
    engine::Routine IncreasePhase() override;
    std::string GetEnemyName() const override { return Name; }
    std::string GetEnemyDescription(int phase) const override;
    int SoulPhase() const override { return 3; }

private:
    void OnTurnStarted(TurnArgs& args);
    void OnPieceFired(PieceFiredArgs& args);
    void OnTurnEnded(TurnArgs& args);
    std::vector<EnemyMessage> Lines(const std::string& script) const;
};
