#pragma once
#include "game/progression/MiniPiece.h"

// The piece of the shop board's flick turns.
class ShopPiece : public MiniPiece {
public:
    MiniBoard* OwnBoard() const override;
};
