#pragma once
// The clock of a pact that pays for time in motion of the player's shot: it follows the player's latest fired piece,
// and counts only while that piece lives, the board moves and the shot is active; a new shot starts it again.
#include "engine/core/Handle.h"
#include "engine/core/Time.h"
#include "game/board/GameBoard.h"
#include "game/core/Game.h"
#include "game/pacts/PactPieces.h"

class ShotTimer {
public:
    void PieceFired(const PieceFiredArgs& args) {
        Piece* piece = args.Piece.Get();
        if (!piece || !PactPieces::IsPlayers(*piece)) return;
        firedPiece = piece;
        timer = 0.0f;
    }

    // Counts this frame when the shot moves; true, and back to zero, once the period (seconds) is reached. While the
    // shot pauses the count holds.
    bool Elapsed(float period) {
        const GameBoard* board = GameBoard::Instance.Get();
        const Game* game = Game::Instance.Get();
        if (!firedPiece || !board || board->BoardState != BoardState::PIECES_MOVING || !game || !game->TurnActive)
            return false;
        timer += engine::Time::DeltaTime();
        if (timer < period) return false;
        timer = 0.0f;
        return true;
    }

    // The player's latest fired piece, while it lives.
    Piece* FiredPiece() const { return firedPiece.Get(); }

private:
    engine::Handle<Piece> firedPiece;
    float timer = 0.0f;  // seconds of movement since the last period
};
