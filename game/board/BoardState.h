#pragma once

// Whether anything on the match board is still moving.
enum class BoardState : int { PIECES_MOVING = 0, PIECES_STATIONARY = 1 };
