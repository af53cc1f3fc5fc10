#pragma once
#include "game/presentation/PlacementVFX.h"

// The placement guide's other form: a lower arc, and shown from the start rather than from the first player turn.
class PlacementVFXCircle : public PlacementVFX {
public:
    PlacementVFXCircle() { pieceMoving = false; }

protected:
    float InRingFadeHeight() const override { return 5.0f; }
    float FadeHeightFor(float t) const override { return t * 4.0f + 8.0f; }
};
