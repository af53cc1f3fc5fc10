#include "game/core/EventManager.h"
#include "game/pacts/Pact.h"
#include "game/pacts/UpgradeableFloat.h"
#include "game/pacts/ritual/RitualAuraTests.h"

// The round's ritual aura, once it appears, grows towards a larger radius.
class HomunculusSchemePact : public Pact {
public:
    HomunculusSchemePact() { AddParameter(sizeIncrease); }

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Homunculus' Scheme";
        Listen(EventManager::AuraSpawned, &HomunculusSchemePact::AuraSpawned);
    }

private:
    void AuraSpawned(AuraArgs& args) {
        if (!RitualAuraTests::IsRitual(args)) return;
        OnTriggered.Raise();
        Aura* ritual = args.Aura.Get();
        // The aura eases its radius towards the wanted one by itself.
        ritual->DesiredRadius = ritual->auraRadius * (1.0f + sizeIncrease.Evaluate(upgradeIndex) / 100.0f);
    }

    UpgradeableFloat sizeIncrease{"1", {40.0f, 70.0f, 100.0f, 150.0f}};  // percent of the radius it was made with
};

SOULSHOT_REGISTER(Pact, HomunculusSchemePact);
