#pragma once
#include "game/presentation/PieceCircle.h"

// A page dot of the enemy pages: lit for the page shown, like a shots-left dot.
class PageIcon : public PieceCircle {};
