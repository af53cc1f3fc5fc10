#pragma once
#include "engine/core/Handle.h"
#include "game/core/EventArgs.h"
#include "game/enemies/EnemyBehavior.h"

class Aura;

// A redirection aura on the board from the moment the behaviour is built: it opens at each player turn, jumps to a
// new spot from the second one on, and narrows with every piece that passes through it.
class RedirectionBehavior : public EnemyBehavior {
public:
    static constexpr float StartRadius = 0.25f;  // tenths of a unit, before the first player turn
    static constexpr float TurnRadius = 1.0f;    // tenths of a unit, at every player turn start
    static constexpr float EntryShrink = 0.1f;   // tenths of a unit per entering piece

    engine::Handle<Aura> mainAura;

    RedirectionBehavior();
    void Destroy() override { listeners.RemoveAll(); }

private:
    void OnTurnStarted(TurnArgs& args);
    void OnAuraEntered(AuraArgs& args);
    void MoveToRandomSpot();
};
