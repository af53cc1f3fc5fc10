#include "game/core/EventManager.h"
#include "game/core/GameResources.h"
#include "game/core/Piece.h"
#include "game/pacts/Pact.h"
#include "game/pacts/UpgradeableFloat.h"

// An ordained piece leaving the board, whoever owned it and however it went, may summon a piece in its place.
class DivineHeirPact : public Pact {
public:
    DivineHeirPact() { AddParameter(percentageChance); }

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Divine Heir";
        Listen(EventManager::PostEliminated, &DivineHeirPact::PostEliminated);
    }

private:
    void PostEliminated(PostEliminatedArgs& args) {
        Piece* piece = args.Piece.Get();
        // An eliminated piece keeps its statuses.
        if (!piece || !piece->Parameters || !piece->Parameters->IsOrdained()) return;
        GameResources* resources = GameResources::Instance.Get();
        if (!resources ||
            !resources->PercentageChance(ChanceType::POSITIVE, percentageChance.Evaluate(upgradeIndex) / 100.0f))
            return;
        PactSummon(1);
        OnTriggered.Raise();
    }

    UpgradeableFloat percentageChance{"1", {25.0f, 40.0f, 65.0f, 80.0f}};  // percent
};

SOULSHOT_REGISTER(Pact, DivineHeirPact);
