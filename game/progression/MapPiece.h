#pragma once
#include "game/progression/MiniPiece.h"

// The piece of the map board's flick turns.
class MapPiece : public MiniPiece {
public:
    MiniBoard* OwnBoard() const override;
};
