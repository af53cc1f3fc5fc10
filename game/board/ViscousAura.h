#pragma once
#include "game/board/Aura.h"

// Thickens the board under the player's pieces: a player piece inside decelerates three times as hard.
class ViscousAura : public Aura {
public:
    static constexpr float ResistanceFactor = 3.0f;  // multiplies the piece's deceleration while inside

    void Init(Piece* piece, float radius) override;
    void Destroy() override;
    void OnDestroy() override;

private:
    void OnAuraEntered(AuraArgs& args);
    void OnAuraExited(AuraArgs& args);
    void Unsubscribe();
};
