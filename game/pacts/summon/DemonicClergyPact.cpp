/*
 * Works on pieces after they are summoned: the handler walks the announced list, skips entries
 * that don't qualify, and gives each winner of its roll one ORDAINED status.
 */
#include "game/core/EventManager.h"
#include "game/core/GameResources.h"
#include "game/core/Piece.h"
#include "game/pacts/Pact.h"
#include "game/pacts/UpgradeableFloat.h"

// Each summoned piece may come ordained; each is rolled for on its own. Restock pieces are not summoned pieces.
class DemonicClergyPact : public Pact {
public:
    DemonicClergyPact() { AddParameter(chance); }

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Demonic Clergy";
        Listen(EventManager::PostSummoned, &DemonicClergyPact::PostSummoned);
    }

private:
    void PostSummoned(PostSummonArgs& args) {
        GameResources* resources = GameResources::Instance.Get();
        if (!resources) return;
        for (const PieceRef& entry : args.Pieces) {
            Piece* piece = entry.Get();
            // An entry can be empty, and a list can hold pieces without IsSummoned; both are
            // passed over before the roll, so they use up no chance.
            if (!piece || !piece->Parameters || !piece->Parameters->IsSummoned) continue;
            // The parameter is in percent and the roll takes a fraction: 25 becomes 0.25.
            if (!resources->PercentageChance(ChanceType::POSITIVE, chance.Evaluate(upgradeIndex) / 100.0f)) continue;
            piece->Parameters->AddStatusInstance(PieceStatus::ORDAINED, 1);
            // Raised per ordained piece, so three successes in one summon raise it three times.
            OnTriggered.Raise();
        }
    }

    UpgradeableFloat chance{"1", {20.0f, 25.0f, 30.0f, 50.0f}};  // percent
};

SOULSHOT_REGISTER(Pact, DemonicClergyPact);
