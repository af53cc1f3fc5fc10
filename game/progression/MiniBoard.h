#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "game/board/Board.h"
#include "game/board/BoardState.h"
#include "game/core/PieceParameters.h"

class MiniPiece;

// A small board between rounds (the map, the shop's floors): it lists the pieces flicked on it and tells, every
// frame, whether any of them still moves. It does not own the pieces.
class MiniBoard : public Board {
public:
    ::BoardState BoardState = ::BoardState::PIECES_STATIONARY;
    std::vector<engine::Handle<MiniPiece>> PiecesOnBoard;

    void Awake() override;
    void Update() override;

    void AddPiece(MiniPiece* piece);
    void RemovePiece(MiniPiece* piece);
};
