#pragma once
#include "game/board/Aura.h"

// The secret boss's aura: it listens to pieces coming and going but does nothing itself; the boss acts on it.
class ZapAura : public Aura {
public:
    void Init(Piece* piece, float radius) override;
    void Destroy() override;
    void OnDestroy() override;

private:
    void OnAuraEntered(AuraArgs& args);
    void OnAuraExited(AuraArgs& args);
    void Unsubscribe();
};
