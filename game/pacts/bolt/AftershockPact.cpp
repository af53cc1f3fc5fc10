/*
 * Rolls a chance, set by the pact's level, whenever a bolt hit is announced with a struck piece,
 * and bursts at the bolt's position when the roll succeeds. Whose bolt or piece it was plays no
 * part.
 */
#include "game/board/Bolt.h"
#include "game/core/EventManager.h"
#include "game/core/GameResources.h"
#include "game/pacts/Pact.h"
#include "game/pacts/UpgradeableFloat.h"
#include "game/pacts/bolt/PactBolts.h"

// A bolt that strikes a piece may set off a burst where it struck.
class AftershockPact : public Pact {
public:
    AftershockPact() { AddParameter(chance); }

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Aftershock";
        Listen(EventManager::BoltHit, &AftershockPact::BoltHit);
    }

private:
    void BoltHit(BoltHitArgs& args) {
        Bolt* bolt = args.Bolt.Get();
        GameResources* resources = GameResources::Instance.Get();
        if (!args.HitPiece || !bolt || !resources) return;
        // The values are percent but the roll takes a fraction: at upgradeIndex 0, 25 becomes
        // 0.25.
        if (!resources->PercentageChance(ChanceType::POSITIVE, chance.Evaluate(upgradeIndex) / 100.0f)) return;
        OnTriggered.Raise();
        PactBolts::Burst(bolt->transform().Position());
    }

    UpgradeableFloat chance{"1", {25.0f, 35.0f, 45.0f, 60.0f}};  // percent
};

SOULSHOT_REGISTER(Pact, AftershockPact);
