#include "game/core/EventManager.h"
#include "game/pacts/Pact.h"
#include "game/pacts/UpgradeableInt.h"
#include "game/pacts/ritual/RitualAuraTests.h"

// Every entry of the shot Opus into the ritual aura summons pieces for the player, as often as it happens.
class SummoningCirclePact : public Pact {
public:
    SummoningCirclePact() { AddParameter(summonCount); }

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Summoning Circle";
        Listen(EventManager::AuraEntered, &SummoningCirclePact::AuraEntered);
    }

private:
    void AuraEntered(AuraArgs& args) {
        if (!RitualAuraTests::IsRitual(args) || !RitualAuraTests::IsFiredOpus(args.EventPiece.Get())) return;
        OnTriggered.Raise();
        PactSummon(summonCount.Evaluate(upgradeIndex));
    }

    UpgradeableInt summonCount{"1", {1, 2, 3, 5}};
};

SOULSHOT_REGISTER(Pact, SummoningCirclePact);
