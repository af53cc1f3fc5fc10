#pragma once
#include <vector>

#include "engine/core/Handle.h"

class Piece;

// What last moved a piece: its elimination after an ENVY or WRATH contact pays no Souls.
enum class PieceContactMethod : int { NONE = 0, OPUS = 1, ENVY = 2, BOLT = 3, BURST = 4, WRATH = 5 };

// What touched a piece during the current turn; cleared at every turn end (FiredEver excepted).
class PieceTurnData {
public:
    PieceContactMethod LastContactMethod = PieceContactMethod::NONE;
    bool FiredThisTurn = false;
    bool FiredEver = false;  // kept across turns: an Opus shot in an earlier turn is still known as fired
    bool HitThisTurn = false;
    bool HitAlliedPiece = false;
    bool HitEnemyPiece = false;
    bool AffectedByBurst = false;
    std::vector<engine::Handle<Piece>> HitPieces;  // every piece touched this turn, in order, repeats included

    void Reset() {
        LastContactMethod = PieceContactMethod::NONE;
        FiredThisTurn = false;
        HitThisTurn = false;
        HitAlliedPiece = false;
        HitEnemyPiece = false;
        AffectedByBurst = false;
        HitPieces.clear();
    }
};
