#pragma once
#include "game/enemies/Enemy.h"

// The Devil, the last encounter of the campaign.
class DevilEnemy : public Enemy {
public:
    void Init() override {
        Instance = this;
        IsBoss = true;
    }
};
