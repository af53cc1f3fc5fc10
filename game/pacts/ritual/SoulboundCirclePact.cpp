#include "game/board/GameBoardGenerator.h"
#include "game/core/EventManager.h"
#include "game/core/GameResources.h"
#include "game/core/PointManager.h"
#include "game/pacts/Pact.h"
#include "game/pacts/UpgradeableInt.h"
#include "game/pacts/ritual/RitualAuraTests.h"

// Each piece a summon of either side puts inside the ritual aura pays Souls; at level 4 it may also pay a Rubedo.
class SoulboundCirclePact : public Pact {
public:
    static constexpr float RubedoChance = 0.05f;  // per piece inside, at level 4

    SoulboundCirclePact() { AddParameter(soulCount); }

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Soulbound Circle";
        Listen(EventManager::PostSummoned, &SoulboundCirclePact::PostSummoned);
    }

private:
    void PostSummoned(PostSummonArgs& args) {
        // A restock only puts back what the board lost.
        if (HasSummonSource(args.Sources, SummonSource::RESTOCK)) return;
        OnTriggered.Raise();
        PointManager* points = PointManager::Instance.Get();
        GameResources* resources = GameResources::Instance.Get();
        for (const PieceRef& entry : args.Pieces) {
            Piece* piece = entry.Get();
            if (!piece) continue;  // no room for it on the board
            const glm::vec3 position = piece->transform().Position();
            if (!RitualAuraTests::IsInside(position)) continue;
            if (points) points->AddSouls(float(soulCount.Evaluate(upgradeIndex)), position);
            if (upgradeIndex > 2 && resources && resources->PercentageChance(ChanceType::POSITIVE, RubedoChance) &&
                points)
                points->AddRubedo(1.0f, position, false);
        }
    }

    UpgradeableInt soulCount{"1", {30, 40, 50, 50}};
};

SOULSHOT_REGISTER(Pact, SoulboundCirclePact);
