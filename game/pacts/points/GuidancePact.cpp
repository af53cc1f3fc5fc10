/*
 * Pays for eliminations through a handler on PostEliminated, with an amount that follows the
 * pact's upgrade index instead of being a constant.
 */
#include "game/core/EventManager.h"
#include "game/core/PointManager.h"
#include "game/pacts/Pact.h"
#include "game/pacts/PactPieces.h"
#include "game/pacts/UpgradeableInt.h"

// Every elimination of a piece not the player's pays extra Souls.
class GuidancePact : public Pact {
public:
    GuidancePact() { AddParameter(soulCount); }

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Guidance";
        Listen(EventManager::PostEliminated, &GuidancePact::PostEliminated);
    }

private:
    void PostEliminated(PostEliminatedArgs& args) {
        const Piece* piece = args.Piece.Get();
        // The null test has to come first, since IsPlayers is handed the dereferenced piece.
        if (!piece || PactPieces::IsPlayers(*piece)) return;
        // The amount is evaluated at payment time, so a changed upgradeIndex applies from the next
        // elimination on.
        if (PointManager* points = PointManager::Instance.Get())
            points->AddSouls(float(soulCount.Evaluate(upgradeIndex)), piece->transform().Position());
        OnTriggered.Raise();
    }

    UpgradeableInt soulCount{"1", {20, 25, 30, 40}};
};

SOULSHOT_REGISTER(Pact, GuidancePact);
