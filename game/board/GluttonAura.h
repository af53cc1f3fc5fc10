#pragma once
#include "game/board/Aura.h"

// Eats the enemy's pieces that enter it; an eaten piece pays no Souls.
class GluttonAura : public Aura {
public:
    void Init(Piece* piece, float radius) override;
    void Destroy() override;
    void OnDestroy() override;

private:
    void OnAuraEntered(AuraArgs& args);
    void OnAuraExited(AuraArgs& args);
    void Unsubscribe();
};
