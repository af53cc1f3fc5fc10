#include "game/board/BoardState.h"
#include "game/core/EventManager.h"
#include "game/core/Piece.h"
#include "game/pacts/Pact.h"
#include "game/pacts/PactPieces.h"
#include "game/pacts/UpgradeableInt.h"
#include "game/pacts/bolt/PactBolts.h"

// Once the pieces of a shot have come to rest, a ring of bolts sweeps in from the board's edge; once per shot.
class CleanupCrewPact : public Pact {
public:
    CleanupCrewPact() { AddParameter(boltCount); }

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Cleanup Crew";
        Listen(EventManager::BoardStateChanged, &CleanupCrewPact::BoardStateChanged);
        Listen(EventManager::PieceFired, &CleanupCrewPact::PieceFired);
    }

private:
    void BoardStateChanged(BoardStateArgs& args) {
        if (args.State != BoardState::PIECES_STATIONARY || !activated) return;
        activated = false;
        PactBolts::RimVolley(boltCount.Evaluate(upgradeIndex));
        OnTriggered.Raise();
    }
    void PieceFired(PieceFiredArgs& args) {
        if (const Piece* piece = args.Piece.Get(); piece && PactPieces::IsPlayers(*piece)) activated = true;
    }

    UpgradeableInt boltCount{"1", {10, 11, 12, 14}};
    bool activated = false;  // a shot was fired and the board has not rested since
};

SOULSHOT_REGISTER(Pact, CleanupCrewPact);
