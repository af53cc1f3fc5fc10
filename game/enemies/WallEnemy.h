#pragma once
#include "game/enemies/Enemy.h"

// An encounter whose random wall goes up at the round's first player turn, not before; it grows in as it appears and
// shrinks out as it leaves.
class WallEnemy : public Enemy {
public:
    void Init() override;
    engine::Routine Appear() override;
    engine::Routine Disappear(bool won) override;
    std::string GetEnemyName() const override { return "Wall Enemy"; }
    std::string GetEnemyDescription(int) const override {
        return "Strategic wall placements to keep you from scoring.";
    }
    bool IsPlainEnemy() const override { return true; }

private:
    void OnTurnStarted(TurnArgs& args);
};
