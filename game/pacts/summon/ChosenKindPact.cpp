/*
 * Changes a restock through the SummonArgs its announcement carries: the handler leaves other
 * summons alone and raises OrdainCount by the amount for the current upgradeIndex.
 */
#include "game/board/GameBoardGenerator.h"
#include "game/core/EventManager.h"
#include "game/pacts/Pact.h"
#include "game/pacts/UpgradeableInt.h"

// The enemy's restock comes with more of its first pieces ordained.
class ChosenKindPact : public Pact {
public:
    ChosenKindPact() { AddParameter(ordainCount); }

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Chosen Kind";
        Listen(EventManager::Summoned, &ChosenKindPact::Summoned);
    }

private:
    void Summoned(SummonArgs& args) {
        if (!HasSummonSource(args.Sources, SummonSource::RESTOCK)) return;
        // Added rather than assigned, so an amount already there is kept: 3 plus this pact's 2
        // makes 5.
        args.OrdainCount += ordainCount.Evaluate(upgradeIndex);
        OnTriggered.Raise();
    }

    UpgradeableInt ordainCount{"1", {2, 4, 6, 10}};
};

SOULSHOT_REGISTER(Pact, ChosenKindPact);
