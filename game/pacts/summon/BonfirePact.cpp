#include "game/core/EventManager.h"
#include "game/pacts/Pact.h"
#include "game/pacts/UpgradeableInt.h"

// Every fifth ignition of a round summons.
class BonfirePact : public Pact {
public:
    static constexpr int IgnitionsBeforeSummon = 4;  // the summon comes on the ignition after these

    BonfirePact() { AddParameter(summonCount); }

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Bonfire";
        Listen(EventManager::PieceIgnited, &BonfirePact::PieceIgnited);
        Listen(EventManager::RoundStarted, &BonfirePact::RoundStarted);
    }

private:
    void PieceIgnited(IgniteArgs&) {
        const bool fifth = igniteCount == IgnitionsBeforeSummon;
        ++igniteCount;
        if (!fifth) return;
        OnTriggered.Raise();
        PactSummon(summonCount.Evaluate(upgradeIndex));
        igniteCount = 0;
    }
    void RoundStarted(RoundStartedArgs&) { igniteCount = 0; }

    UpgradeableInt summonCount{"1", {1, 2, 3, 4}};
    int igniteCount = 0;  // ignitions since the round began or the last summon
};

SOULSHOT_REGISTER(Pact, BonfirePact);
