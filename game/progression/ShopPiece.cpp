/*
 * Ties the piece to the current shop board, or to null without one.
 */
#include "game/progression/ShopPiece.h"

#include "game/progression/ShopBoard.h"

MiniBoard* ShopPiece::OwnBoard() const { return ShopBoard::Instance.Get(); }
