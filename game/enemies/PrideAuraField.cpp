/*
 * Fills the board with randomly sized pride auras for a turn and clears them again. Place draws a
 * radius, has the generator make the aura, then looks for a spot that OnOpus accepts before
 * setting its motion. Each aura that gets a spot is appended to the list Remove works through, so
 * Remove has to run between two calls of Place or the turns' auras pile up.
 */
#include "game/enemies/PrideAuraField.h"

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/services/Random.h"
#include "game/board/Aura.h"
#include "game/board/GameBoard.h"
#include "game/board/GameBoardGenerator.h"
#include "game/core/GameResources.h"
#include "game/core/Piece.h"

bool PrideAuraField::OnOpus(const glm::vec3& spot, float auraRadius, const Piece* opus) {
    // Without a living Opus every spot is acceptable, so the first one drawn is taken.
    if (!opus || !opus->IsAlive()) return false;
    return glm::length(opus->transform().Position() - spot) < auraRadius * Aura::RadiusScale;
}

void PrideAuraField::Place(int count, const Piece* opus, Drift drift) {
    GameBoard* board = GameBoard::Instance.Get();
    GameBoardGenerator* generator = board ? board->Generator.Get() : nullptr;
    GameResources* resources = GameResources::Instance.Get();
    if (!generator || !resources) {
        engine::Log::Error("No match board generator or GameResources in the scene; no pride aura is placed.");
        return;
    }
    auto& random = engine::Random::Instance();
    for (int i = 0; i < count; ++i) {
        const float radius = random.Range(MinRadius, MaxRadius);
        engine::Handle<Aura> made = generator->CreateAura(nullptr, radius, AuraKind::PRIDE);
        auto* aura = dynamic_cast<PrideAura*>(made.Get());
        if (!aura) continue;
        glm::vec3 spot = resources->GetRandomAuraPosition(radius);
        int redraws = 0;
        // At most 101 spots are tried for an aura: the first draw and 100 redraws.
        while (OnOpus(spot, aura->AuraRadius(), opus) && redraws < MaxRedraws) {
            spot = resources->GetRandomAuraPosition(radius);
            ++redraws;
        }
        // The loop also ends when the redraws run out, so the last spot is tested again to tell
        // success from giving up.
        if (OnOpus(spot, aura->AuraRadius(), opus)) {
            engine::Log::Warning("No spot off the Opus for a pride aura; it is left out this turn.");
            aura->Destroy();
            continue;
        }
        aura->transform().SetPosition(spot);
        aura->Moving = drift.moving;
        aura->ThreeBounces = drift.threeBounces;
        aura->Speed = drift.speed;
        auras.emplace_back(aura);
    }
}

void PrideAuraField::Remove() {
    // An aura that has already gone leaves an empty handle, which is passed over.
    for (auto& aura : auras)
        if (PrideAura* live = aura.Get()) live->Destroy();
    auras.clear();
}
