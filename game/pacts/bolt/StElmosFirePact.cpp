#include "game/core/EventManager.h"
#include "game/pacts/Pact.h"
#include "game/pacts/UpgradeableInt.h"
#include "game/pacts/bolt/PactBolts.h"

// Every flare, of any piece, calls bolts in from the board's edge towards its centre.
class StElmosFirePact : public Pact {
public:
    StElmosFirePact() { AddParameter(boltCount); }

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "St Elmo's Fire";
        Listen(EventManager::PieceFlared, &StElmosFirePact::PieceFlared);
    }

private:
    void PieceFlared(FlareArgs&) {
        PactBolts::RimVolley(boltCount.Evaluate(upgradeIndex));
        OnTriggered.Raise();
    }

    UpgradeableInt boltCount{"1", {2, 3, 4, 7}};
};

SOULSHOT_REGISTER(Pact, StElmosFirePact);
