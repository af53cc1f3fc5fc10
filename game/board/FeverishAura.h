#pragma once
#include "game/board/Aura.h"

// While armed, a player piece entering any aura gains a FEVERISH charge; the first time one leaves an aura it loses
// that charge again and the aura disarms until the player's next turn.
class FeverishAura : public Aura {
public:
    bool Activated = true;  // armed

    void Init(Piece* piece, float radius) override;
    void Destroy() override;
    void OnDestroy() override;

private:
    void OnTurnStarted(TurnArgs& args);
    void OnAuraEntered(AuraArgs& args);
    void OnAuraExited(AuraArgs& args);
    void Unsubscribe();
};
