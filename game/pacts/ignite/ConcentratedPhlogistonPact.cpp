#include "game/core/EventManager.h"
#include "game/pacts/Pact.h"
#include "game/pacts/UpgradeableFloat.h"

// Every ignition burns at the pact's own pace, whatever the igniter asked for.
class ConcentratedPhlogistonPact : public Pact {
public:
    ConcentratedPhlogistonPact() { AddParameter(burnTime); }

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Concentrated Phlogiston";
        Listen(EventManager::PieceIgnited, &ConcentratedPhlogistonPact::PieceIgnited);
    }

private:
    // The igniter applies the record's multipliers after the raise, so they still act on this value.
    void PieceIgnited(IgniteArgs& args) {
        args.BurnTime = burnTime.Evaluate(upgradeIndex);
        OnTriggered.Raise();
    }

    UpgradeableFloat burnTime{"1", {0.4f, 0.35f, 0.3f, 0.2f}};  // seconds between burns
};

SOULSHOT_REGISTER(Pact, ConcentratedPhlogistonPact);
