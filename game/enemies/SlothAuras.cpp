/*
 * Makes viscous auras through the board's generator and returns handles to them, keeping none
 * itself. TurnAura chooses radius, spot and drift at random or by phase, while AuraAt takes radius
 * and place from the caller. Both go through NewViscousAura and pass its null on as an empty
 * handle.
 */
#include "game/enemies/SlothAuras.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/services/Random.h"
#include "game/board/Aura.h"
#include "game/board/GameBoard.h"
#include "game/board/GameBoardGenerator.h"
#include "game/core/GameResources.h"

namespace {

// Null both when there is no generator and when the generator gives no aura; only the first case
// is logged here.
Aura* NewViscousAura(float radius) {
    GameBoard* board = GameBoard::Instance.Get();
    GameBoardGenerator* generator = board ? board->Generator.Get() : nullptr;
    if (!generator) {
        engine::Log::Error("No match board generator in the scene; the viscous aura is not made.");
        return nullptr;
    }
    return generator->CreateAura(nullptr, radius, AuraKind::VISCOUS).Get();
}

}  // namespace

engine::Handle<Aura> SlothAuras::TurnAura(bool firstPhase, bool drifting) {
    const float radius = firstPhase ? engine::Random::Instance().Range(FirstPhaseMinRadius, FirstPhaseMaxRadius)
                                    : engine::Random::Instance().Range(LaterPhaseMinRadius, LaterPhaseMaxRadius);
    Aura* aura = NewViscousAura(radius);
    if (!aura) return nullptr;
    // Without GameResources the aura is still returned, at the position the generator gave it.
    if (GameResources* resources = GameResources::Instance.Get())
        aura->transform().SetPosition(resources->GetRandomAuraPosition(aura->AuraRadius()));
    if (drifting) {
        aura->Moving = true;
        aura->Speed = DriftSpeed;
    }
    return aura;
}

engine::Handle<Aura> SlothAuras::AuraAt(float radius, const glm::vec3& position, engine::Transform* parent) {
    Aura* aura = NewViscousAura(radius);
    if (!aura) return nullptr;
    if (parent) {
        // The parent is set first because the local position is measured from it.
        aura->transform().SetParent(parent, false);
        aura->transform().SetLocalPosition(position);
    } else {
        aura->transform().SetPosition(position);
    }
    return aura;
}
