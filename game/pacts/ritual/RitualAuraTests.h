#pragma once
// What the ritual pacts ask of the round's ritual aura and of the Opus that plays through it.
#include <glm/geometric.hpp>

#include "game/board/Aura.h"
#include "game/core/EventArgs.h"
#include "game/core/Piece.h"
#include "game/core/PieceSide.h"
#include "game/core/PieceTurnData.h"

namespace RitualAuraTests {

// Whether the event's aura is the round's ritual aura; never so while there is none.
inline bool IsRitual(const AuraArgs& args) {
    const Aura* ritual = Aura::Ritual.Get();
    return ritual && args.Aura.Get() == ritual;
}

// Inside means within the aura's trigger: its radius is a tenth of the aura radius.
inline bool IsInside(const glm::vec3& position) {
    const Aura* ritual = Aura::Ritual.Get();
    if (!ritual) return false;
    return glm::distance(position, ritual->transform().Position()) <= ritual->auraRadius * Aura::RadiusScale;
}

// An Opus that has been shot at least once; a freshly placed one is not yet.
inline bool IsFiredOpus(const Piece* piece) {
    return IsOpusPiece(piece) && piece->TurnData && piece->TurnData->FiredEver;
}

}  // namespace RitualAuraTests
