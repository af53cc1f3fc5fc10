#include "game/core/EventManager.h"
#include "game/pacts/Pact.h"
#include "game/pacts/ShotTimer.h"
#include "game/pacts/UpgradeableFloat.h"
#include "game/pacts/bolt/PactBolts.h"

// While the player's shot keeps the board moving, a burst goes off at a random spot every so often.
class FirestormPact : public Pact {
public:
    FirestormPact() { AddParameter(invokeTime); }

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Firestorm";
        Listen(EventManager::PieceFired, &FirestormPact::PieceFired);
    }

    void Tick() override {
        if (!shot.Elapsed(invokeTime.Evaluate(upgradeIndex))) return;
        OnTriggered.Raise();
        PactBolts::Burst(PactBolts::RandomSpot(false), PactBolts::InvokedDelay);
    }

private:
    void PieceFired(PieceFiredArgs& args) { shot.PieceFired(args); }

    UpgradeableFloat invokeTime{"1", {1.4f, 1.2f, 1.0f, 0.8f}};  // seconds of movement per burst
    ShotTimer shot;
};

SOULSHOT_REGISTER(Pact, FirestormPact);
