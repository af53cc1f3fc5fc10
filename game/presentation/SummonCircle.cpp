/*
 * Forwards the radius to the effect, or does nothing without one.
 */
#include "game/presentation/SummonCircle.h"

void SummonCircle::SetRadius(float f) {
    if (auto* fx = circleFX.Get()) fx->SetFloat("Radius", f);
}
