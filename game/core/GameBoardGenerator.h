#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class Aura;
class Bolt;
class Piece;

// Makes everything that is put on the match board during play, and keeps what is live or pending of it. A turn
// ends only when nothing is pending and no bolt is alive.
class GameBoardGenerator : public engine::Component {
public:
    std::vector<engine::Handle<Aura>> BoardAuras;  // live auras, in creation order
    std::vector<engine::Handle<Bolt>> BoardBolts;  // live bolts, in creation order
    int ImpendingBursts = 0;                       // bursts whose delay has not yet run out
    int ImpendingSummons = 0;                      // summons whose pieces are not yet placed
    int ImpendingPulses = 0;                       // pulses not yet complete

    // The round's ritual aura, radius in tenths of a unit. Auras are not made yet: none.
    virtual engine::Handle<Aura> CreateRitualAura(Piece* piece, float radius, bool setLocation);

    // Whether a bolt is still alive (a destroyed bolt's entry reads as none).
    bool AnyBoltAlive() const;

    // Removes the auras and bolts at the end of a round.
    void Clear();
};
