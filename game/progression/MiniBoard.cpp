/*
 * Derives the board's state from its pieces: each frame it scans the listed handles and reports
 * moving if one of them is marked so. Pieces list and unlist themselves, and the shooter's turn
 * waits on the result.
 */
#include "game/progression/MiniBoard.h"

#include <algorithm>

#include "game/progression/MiniPiece.h"

void MiniBoard::Awake() { BoardState = ::BoardState::PIECES_STATIONARY; }

void MiniBoard::Update() {
    bool moving = false;
    // Destroyed pieces and pieces without parameters count as still, and so does an empty list.
    for (const engine::Handle<MiniPiece>& piece : PiecesOnBoard)
        if (piece && piece->Parameters && piece->Parameters->PieceState == PieceState::MOVING) moving = true;
    BoardState = moving ? ::BoardState::PIECES_MOVING : ::BoardState::PIECES_STATIONARY;
}

void MiniBoard::AddPiece(MiniPiece* piece) { PiecesOnBoard.emplace_back(piece); }

void MiniBoard::RemovePiece(MiniPiece* piece) {
    // A destroyed piece's handle reads as none; those entries go with it.
    std::erase_if(PiecesOnBoard, [piece](const engine::Handle<MiniPiece>& h) { return !h || h.Get() == piece; });
}
