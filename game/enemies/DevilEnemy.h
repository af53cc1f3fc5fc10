#pragma once
#include "game/enemies/Enemy.h"

// The Devil, the campaign's last encounter. Until its own gimmicks arrive it fights as the plain enemies do: a
// restock every player turn and a random wall.
class DevilEnemy : public Enemy {
public:
    void Init() override;
    engine::Routine Appear() override;
    void Destroy() override;
    bool IsDevil() const override { return true; }
    // One of the Devil's names, drawn anew on every call.
    std::string GetEnemyName() const override;

private:
    void OnTurnStarted(TurnArgs& args);
};
