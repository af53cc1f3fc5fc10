#include "game/board/GameBoardGenerator.h"
#include "game/core/EventManager.h"
#include "game/pacts/Pact.h"
#include "game/pacts/UpgradeableInt.h"

// Answers every summon of the player's side (or a horde's) with one of its own. Its own summons carry
// CONGREGATION, so they never set it off again.
class CongregationPact : public Pact {
public:
    CongregationPact() { AddParameter(summonCount); }

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Congregation";
        Listen(EventManager::Summoned, &CongregationPact::Summoned);
    }

private:
    void Summoned(SummonArgs& args) {
        for (SummonSource ignored : {SummonSource::CONGREGATION, SummonSource::ENEMY, SummonSource::RESTOCK})
            if (HasSummonSource(args.Sources, ignored)) return;
        PactSummon(summonCount.Evaluate(upgradeIndex), {SummonSource::CONGREGATION});
        OnTriggered.Raise();
    }

    UpgradeableInt summonCount{"1", {1, 2, 3, 4}};
};

SOULSHOT_REGISTER(Pact, CongregationPact);
