#include "game/core/EventManager.h"
#include "game/core/Player.h"
#include "game/pacts/Pact.h"
#include "game/pacts/UpgradeableFloat.h"

// The player's bursts push harder. The parameter is called a chance, but nothing is rolled: it is the share of
// strength added.
class PackedBrimstonePact : public Pact {
public:
    PackedBrimstonePact() { AddParameter(chance); }

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Packed Brimstone";
        Listen(EventManager::Burst, &PackedBrimstonePact::Burst);
    }

private:
    void Burst(BurstArgs& args) {
        if (!args.Owner || args.Owner.Get() != static_cast<Owner*>(Player::Instance.Get())) return;
        args.Strength *= 1.0f + chance.Evaluate(upgradeIndex) / 100.0f;
        OnTriggered.Raise();
    }

    UpgradeableFloat chance{"1", {50.0f, 60.0f, 70.0f, 90.0f}};  // percent of strength added
};

SOULSHOT_REGISTER(Pact, PackedBrimstonePact);
