/*
 * Lights or darkens the dot through its inner image; a missing image reads as dark.
 */
#include "game/presentation/PieceCircle.h"

#include "engine/ui/Graphic.h"

void PieceCircle::SetActivated(bool b) {
    if (innerCircle) innerCircle->SetEnabled(b);
}

bool PieceCircle::Activated() const { return innerCircle && innerCircle->Enabled(); }
