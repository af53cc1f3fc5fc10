#pragma once
// What the void pacts make of and read from void auras.
#include <optional>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "game/board/Aura.h"
#include "game/board/AuraKind.h"
#include "game/board/GameBoard.h"
#include "game/board/GameBoardGenerator.h"
#include "game/board/VoidAura.h"
#include "game/core/Piece.h"

namespace VoidAuras {

// A void aura or one of a kind derived from it: the class is what counts, never who made it.
inline bool IsVoidAura(const Aura* aura) { return dynamic_cast<const VoidAura*>(aura) != nullptr; }

// A new void aura of that radius (tenths of a unit) riding on the piece, or left where its template puts it when
// there is none; none without a match board.
inline VoidAura* CreateVoidAura(Piece* piece, float radius) {
    GameBoard* board = GameBoard::Instance.Get();
    GameBoardGenerator* generator = board ? board->Generator.Get() : nullptr;
    if (!generator) {
        engine::Log::Warning("A pact asked for a void aura with no match board; none is made.");
        return nullptr;
    }
    return dynamic_cast<VoidAura*>(generator->CreateAura(piece, radius, AuraKind::VOID).Get());
}

// The aura's trigger radius as it stands now, in the aura's own units.
inline float PhysicalRadius(const Aura& aura) { return aura.AuraRadius() * Aura::RadiusScale; }

// How far from the aura's centre a piece's centre can be while the piece touches the aura: the trigger sphere as
// large as it stands on the board (an aura riding on a grown Opus grows with it) and a piece's radius beyond it. A
// piece is swallowed the moment its edge crosses the aura's, with its centre still outside the trigger sphere.
inline float Reach(const Aura& aura) {
    const GameBoard* board = GameBoard::Instance.Get();
    return PhysicalRadius(aura) * aura.transform().LossyScale().x + (board ? board->PieceRadius : 0.0f);
}

// Where a piece stood, for the floating number of what it pays; none once its object is gone.
inline std::optional<glm::vec3> PositionOf(const Piece* piece) {
    if (!piece) return std::nullopt;
    return piece->transform().Position();
}

}  // namespace VoidAuras
