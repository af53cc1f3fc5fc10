#pragma once
#include "game/enemies/Enemy.h"

// Its pieces are speed-capped like the player's and mark what they touch ENVY; its own gimmicks are still to come.
class EnvyEnemy : public Enemy {
public:
    void Init() override { RegisterEnemy(true); }
    bool IsEnvious() const override { return true; }
};
