#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/core/Owner.h"

// The stage of a shooter's turn.
enum class PlayerState : int { PLACING = 0, FIRING = 1, FREE = 2, SELECTING_PIECE = 3, SELECTING_BOARD = 4 };

// The human side of a match.
class Player : public Owner {
public:
    static inline engine::Handle<Player> Instance;

    PlayerState CurrentState = PlayerState::PLACING;
    float ActiveTurnTime = 0.0f;  // seconds since the shot was released; caps the speed of the player's pieces

    void Awake() override;

    // One shot: ends one frame end after the shot is released (the state turns FREE).
    virtual engine::Routine PlayerTurn();
};
