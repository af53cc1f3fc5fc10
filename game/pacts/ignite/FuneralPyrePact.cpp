#include "game/core/EventManager.h"
#include "game/core/Piece.h"
#include "game/core/Player.h"
#include "game/pacts/Pact.h"
#include "game/pacts/PactPieces.h"
#include "game/pacts/UpgradeableInt.h"
#include "game/pacts/ignite/PactIgnition.h"

// Every third elimination during the player's shots in a round sets random unlit enemy pieces alight.
class FuneralPyrePact : public Pact {
public:
    static constexpr int EliminationsBeforeIgnition = 2;  // the ignition comes on the elimination after these

    FuneralPyrePact() { AddParameter(igniteCount); }

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Funeral Pyre";
        Listen(EventManager::PostEliminated, &FuneralPyrePact::PostEliminated);
        Listen(EventManager::RoundStarted, &FuneralPyrePact::RoundStarted);
        Listen(EventManager::PieceFired, &FuneralPyrePact::PieceFired);
        Listen(EventManager::TurnEnded, &FuneralPyrePact::TurnEnded);
    }

private:
    void PostEliminated(PostEliminatedArgs&) {
        if (!turnStarted) return;
        const bool third = eliminationCount == EliminationsBeforeIgnition;
        ++eliminationCount;
        if (!third) return;
        eliminationCount = 0;
        int given = 0;
        // A piece that does not die off the board takes no fire but still uses up one ignition.
        for (Piece* piece : PactIgnition::EnemyPiecesInRandomOrder()) {
            if (given >= igniteCount.Evaluate(upgradeIndex)) break;
            if (!PactIgnition::IsLive(piece) || piece->Parameters->IsIgnited) continue;
            PactIgnition::Ignite(*piece);
            ++given;
        }
        OnTriggered.Raise();
    }
    void RoundStarted(RoundStartedArgs&) { eliminationCount = 0; }
    void PieceFired(PieceFiredArgs& args) {
        if (const Piece* piece = args.Piece.Get(); piece && PactPieces::IsOpus(*piece)) turnStarted = true;
    }
    void TurnEnded(TurnArgs& args) {
        if (args.TurnOwner && args.TurnOwner.Get() == static_cast<Owner*>(Player::Instance.Get())) turnStarted = false;
    }

    UpgradeableInt igniteCount{"1", {1, 2, 3, 4}};  // pieces set alight per third elimination
    int eliminationCount = 0;                        // during the player's shots since the round began or the last fire
    bool turnStarted = false;                        // from the Opus's shot to the player's turn end
};

SOULSHOT_REGISTER(Pact, FuneralPyrePact);
