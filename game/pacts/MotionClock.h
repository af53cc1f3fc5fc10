#pragma once
// The clock of a pact that acts for each stretch of unbroken board movement in a round, in any turn: it counts
// while a round is being played, the piece it follows still exists and the board moves, and any break sets it back
// to zero.
#include "engine/core/Time.h"
#include "game/board/GameBoard.h"
#include "game/core/GameManager.h"
#include "game/core/Piece.h"

class MotionClock {
public:
    // Counts this frame; true, and back to zero, once `period` seconds (or more) of unbroken movement have passed.
    bool Elapsed(const Piece* followed, float period) {
        const GameManager* run = GameManager::Instance.Get();
        const GameBoard* board = GameBoard::Instance.Get();
        if (!run || !run->GameStarted || !followed || !board || board->BoardState != BoardState::PIECES_MOVING) {
            timer = 0.0f;
            return false;
        }
        timer += engine::Time::DeltaTime();
        if (timer < period) return false;
        timer = 0.0f;
        return true;
    }

private:
    float timer = 0.0f;  // seconds of the current stretch of movement
};
