#pragma once
#include "game/enemies/Enemy.h"

// The enemy of a plain encounter.
class BaseEnemy : public Enemy {
public:
    void Init() override {
        Instance = this;
        IsBoss = false;
    }
    std::string GetEnemyName() const override { return "Base Enemy"; }
};
