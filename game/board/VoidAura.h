#pragma once
#include "game/board/Aura.h"

// Swallows the enemy's pieces that enter it, when they are pieces that die off the board.
class VoidAura : public Aura {
public:
    void Init(Piece* piece, float radius) override;
    void Destroy() override;
    void OnDestroy() override;

private:
    void OnAuraEntered(AuraArgs& args);
    void Unsubscribe();
};
