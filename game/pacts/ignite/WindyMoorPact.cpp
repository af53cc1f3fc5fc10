#include "game/core/EventManager.h"
#include "game/pacts/Pact.h"
#include "game/pacts/UpgradeableFloat.h"

// Every flare, of any piece, reaches further.
class WindyMoorPact : public Pact {
public:
    WindyMoorPact() { AddParameter(unitSpread); }

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Windy Moor";
        Listen(EventManager::PieceFlared, &WindyMoorPact::PieceFlared);
    }

private:
    void PieceFlared(FlareArgs& args) {
        OnTriggered.Raise();
        args.SpreadRange += unitSpread.Evaluate(upgradeIndex);
    }

    UpgradeableFloat unitSpread{"1", {1.0f, 1.5f, 2.0f, 3.0f}};  // spread range added, tenths of a unit
};

SOULSHOT_REGISTER(Pact, WindyMoorPact);
