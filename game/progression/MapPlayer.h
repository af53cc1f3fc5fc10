#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/core/Owner.h"
#include "game/core/Player.h"

// The shooter of the between-round map board.
class MapPlayer : public Owner {
public:
    static inline engine::Handle<MapPlayer> Instance;

    PlayerState CurrentState = PlayerState::PLACING;

    void Awake() override;
    void OnDestroy() override;

    // One flick of the map player's piece; ends when the shot is over.
    engine::Routine PlayerTurn();
};
