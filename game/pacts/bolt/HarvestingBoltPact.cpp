/*
 * Pays Souls for each announced bolt hit that has a struck piece, with no test of ownership, then
 * rolls for a single Rubedo at the top level. Souls appear at the bolt, Rubedo at the struck
 * piece.
 */
#include "game/board/Bolt.h"
#include "game/core/EventManager.h"
#include "game/core/GameResources.h"
#include "game/core/Piece.h"
#include "game/core/PointManager.h"
#include "game/pacts/Pact.h"
#include "game/pacts/UpgradeableInt.h"

// Every bolt that strikes a piece, anyone's bolt and anyone's piece, pays Souls; at level 4 it may pay Rubedo too.
class HarvestingBoltPact : public Pact {
public:
    static constexpr float RubedoChance = 0.03f;  // fraction, at level 4

    HarvestingBoltPact() { AddParameter(souls); }

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Harvesting Bolt";
        Listen(EventManager::BoltHit, &HarvestingBoltPact::BoltHit);
    }

private:
    void BoltHit(BoltHitArgs& args) {
        const Piece* hit = args.HitPiece.Get();
        const Bolt* bolt = args.Bolt.Get();
        PointManager* points = PointManager::Instance.Get();
        if (!hit || !points) return;
        // Only the position depends on the bolt: if its handle is empty, the Souls are still paid,
        // without a place.
        points->AddSouls(float(souls.Evaluate(upgradeIndex)),
                         bolt ? std::optional(bolt->transform().Position()) : std::nullopt);
        GameResources* resources = GameResources::Instance.Get();
        // upgradeIndex counts from 0, so above 2 means level 4; lower levels stop here and make no
        // roll.
        if (upgradeIndex > 2 && resources && resources->PercentageChance(ChanceType::POSITIVE, RubedoChance))
            points->AddRubedo(1.0f, hit->transform().Position());
        OnTriggered.Raise();
    }

    UpgradeableInt souls{"1", {20, 25, 30, 40}};
};

SOULSHOT_REGISTER(Pact, HarvestingBoltPact);
