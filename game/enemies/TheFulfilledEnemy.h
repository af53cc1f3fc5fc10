#pragma once
#include "game/enemies/Enemy.h"

// The pieces it owns are speed-capped like the player's.
class TheFulfilledEnemy : public Enemy {
public:
    void Init() override {
        Instance = this;
        IsBoss = true;
    }
};
