#pragma once
#include "game/core/EventArgs.h"
#include "game/enemies/EnemyBehavior.h"

// Every burst, the player's own too, pulls the pieces in instead of pushing them away.
class InvertedBurstBehavior : public EnemyBehavior {
public:
    InvertedBurstBehavior();
    void Destroy() override { listeners.RemoveAll(); }

private:
    void OnBurst(BurstArgs& args) { args.DirectionMultiplier = -1.0f; }
};
