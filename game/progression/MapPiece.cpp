/*
 * Lists map pieces on whichever map board is registered, or on none.
 */
#include "game/progression/MapPiece.h"

#include "game/progression/MapBoard.h"

MiniBoard* MapPiece::OwnBoard() const { return MapBoard::Instance.Get(); }
