#pragma once
#include "game/enemies/Enemy.h"

// The enemy of a wall encounter.
class WallEnemy : public Enemy {
public:
    void Init() override {
        Instance = this;
        IsBoss = false;
    }
    std::string GetEnemyName() const override { return "Wall Enemy"; }
};
