#pragma once
#include "game/core/Piece.h"
#include "game/core/PieceParameters.h"
#include "game/core/Player.h"
#include "game/enemies/Enemy.h"

// Which side a piece plays for, as the board's effects ask it. A piece that is gone or has no parameters is on
// neither side and is no Opus.

inline bool IsPlayerPiece(const Piece* piece) {
    const Owner* player = Player::Instance.Get();
    return piece && piece->IsAlive() && piece->Parameters && player && piece->Parameters->Owner.Get() == player;
}

inline bool IsEnemyPiece(const Piece* piece) {
    const Owner* enemy = Enemy::Instance.Get();
    return piece && piece->IsAlive() && piece->Parameters && enemy && piece->Parameters->Owner.Get() == enemy;
}

inline bool IsOpusPiece(const Piece* piece) {
    return piece && piece->IsAlive() && piece->Parameters && piece->Parameters->Opus;
}
