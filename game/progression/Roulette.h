#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/progression/RouletteWall.h"

// The croupier's wheel between rounds.
class Roulette : public engine::Component {
public:
    static inline engine::Handle<Roulette> Instance;

    bool UnlimitedSpins = false;  // kept in the saved run
    int TriesLeft = 0;            // the wall's spins left this visit; kept in the saved run
    engine::Handle<RouletteWall> wall;  // the entry gate

    RouletteWall* Wall() const { return wall.Get(); }

    void Awake() override;
    void OnDestroy() override;

    // A new run's wheel: the tries come from the shared tuning values.
    void Reset();
};
