#pragma once
// What the Opus and ordain pacts read and change of a piece.
#include <algorithm>

#include "game/core/EventArgs.h"
#include "game/core/Piece.h"
#include "game/core/Player.h"

namespace PactPieces {

// The piece's first shot: the shooter marks it as fired only after PieceFired.
inline bool IsFirstShot(const Piece& piece) { return piece.TurnData && !piece.TurnData->FiredEver; }

inline bool IsPlayers(const Piece& piece) {
    const Player* player = Player::Instance.Get();
    return player && piece.Parameters && piece.Parameters->Owner.Get() == static_cast<const Owner*>(player);
}

inline bool IsOpus(const Piece& piece) { return piece.Parameters && piece.Parameters->Opus; }

inline bool IsOrdained(const Piece* piece) { return piece && piece->Parameters && piece->Parameters->IsOrdained(); }

// Takes one entry of that value out of the piece's resistance multipliers, when it holds one; the caller recomputes.
inline bool TakeResistanceMultiplier(PieceParameters& parameters, float value) {
    auto& list = parameters.ResistanceMultipliers;
    auto it = std::find(list.begin(), list.end(), value);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

// Replaces the multiplier a pact gave the piece before (none when `previous` is -1) with `next`, and recomputes.
inline void SwapResistanceMultiplier(PieceParameters& parameters, float previous, float next) {
    if (previous != -1.0f) TakeResistanceMultiplier(parameters, previous);
    parameters.ResistanceMultipliers.push_back(next);
    parameters.RecalculateResistance();
}

}  // namespace PactPieces
