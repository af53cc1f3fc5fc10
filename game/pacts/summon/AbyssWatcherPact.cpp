#include "game/board/VoidAura.h"
#include "game/core/EventManager.h"
#include "game/core/Piece.h"
#include "game/core/Player.h"
#include "game/pacts/Pact.h"
#include "game/pacts/UpgradeableInt.h"

// Summons whenever the fired Opus enters a void aura, from its shot until the end of the player's turn; every
// entry counts, also into the same aura again.
class AbyssWatcherPact : public Pact {
public:
    AbyssWatcherPact() { AddParameter(summonCount); }

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Abyss Watcher";
        Listen(EventManager::AuraEntered, &AbyssWatcherPact::AuraEntered);
        Listen(EventManager::PieceFired, &AbyssWatcherPact::PieceFired);
        Listen(EventManager::TurnEnded, &AbyssWatcherPact::TurnEnded);
    }

private:
    void AuraEntered(AuraArgs& args) {
        Piece* piece = args.EventPiece.Get();
        if (!piece || !piece->Parameters || !piece->Parameters->Opus || !turnActive) return;
        if (!dynamic_cast<VoidAura*>(args.Aura.Get())) return;
        OnTriggered.Raise();
        PactSummon(summonCount.Evaluate(upgradeIndex));
    }
    void PieceFired(PieceFiredArgs& args) {
        Piece* piece = args.Piece.Get();
        if (piece && piece->Parameters && piece->Parameters->Opus) turnActive = true;
    }
    void TurnEnded(TurnArgs& args) {
        if (args.TurnOwner && args.TurnOwner.Get() == Player::Instance.Get()) turnActive = false;
    }

    UpgradeableInt summonCount{"1", {1, 2, 3, 4}};
    bool turnActive = false;
};

SOULSHOT_REGISTER(Pact, AbyssWatcherPact);
