#pragma once
// What the ignition pacts share: the one ignition they all give, and the enemy's pieces in a random order.
#include <algorithm>
#include <vector>

#include "engine/services/Random.h"
#include "game/board/GameBoard.h"
#include "game/core/Piece.h"
#include "game/core/PieceParameters.h"
#include "game/enemies/Enemy.h"

namespace PactIgnition {

// A piece a pact may still act on: it exists and no elimination has gone through.
inline bool IsLive(const Piece* piece) { return piece && !piece->Eliminated() && piece->Parameters; }

// The ignition every pact gives: 0.5 s between burns, 1.5 s between flares, a spread range of 2.5. It does
// nothing to a piece that does not die off the board.
inline void Ignite(Piece& piece) {
    if (!piece.Parameters) return;
    piece.Parameters->Ignite(PieceParameters::DefaultBurnTime, PieceParameters::DefaultFlareTime,
                             PieceParameters::DefaultSpreadRange);
}

// The enemy's pieces as they stand now, each sorted by a key drawn for it (uniform × 1000, in board order); a tie
// keeps board order. Empty without a board or an enemy.
inline std::vector<Piece*> EnemyPiecesInRandomOrder() {
    constexpr float KeyScale = 1000.0f;
    const GameBoard* board = GameBoard::Instance.Get();
    const Enemy* enemy = Enemy::Instance.Get();
    if (!board || !enemy) return {};
    struct Keyed {
        float key;
        Piece* piece;
    };
    std::vector<Keyed> keyed;
    for (Piece* piece : board->GetPieces(enemy))
        keyed.push_back({engine::Random::Instance().Value() * KeyScale, piece});
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    std::vector<Piece*> pieces;
    pieces.reserve(keyed.size());
    for (const Keyed& k : keyed) pieces.push_back(k.piece);
    return pieces;
}

}  // namespace PactIgnition
