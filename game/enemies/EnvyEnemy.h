#pragma once
#include "game/enemies/Enemy.h"

// An Envy enemy: the pieces it owns are speed-capped like the player's.
class EnvyEnemy : public Enemy {
public:
    void Init() override {
        Instance = this;
        IsBoss = true;
    }
};
