#pragma once
#include "game/enemies/Enemy.h"

// The enemy of a challenge encounter.
class ChallengeEnemy : public Enemy {
public:
    void Init() override {
        Instance = this;
        IsBoss = false;
    }
    std::string GetEnemyName() const override { return "Challenge Enemy"; }
};
