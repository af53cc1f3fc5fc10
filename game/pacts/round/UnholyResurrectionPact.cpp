#include "game/core/EventManager.h"
#include "game/modifiers/SigilManager.h"
#include "game/pacts/Pact.h"
#include "game/pacts/PactPieces.h"

// Every tenth elimination of a piece not the player's in a round makes every sigil usable again.
class UnholyResurrectionPact : public Pact {
public:
    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Unholy Resurrection";
        Listen(EventManager::RoundStarted, &UnholyResurrectionPact::RoundStarted);
        Listen(EventManager::PieceEliminated, &UnholyResurrectionPact::PieceEliminated);
    }

private:
    void RoundStarted(RoundStartedArgs&) { eliminations = 0; }

    // Counted when announced, also when a later listener cancels the elimination.
    void PieceEliminated(PieceEliminatedArgs& args) {
        const Piece* piece = args.Piece.Get();
        if (!piece || PactPieces::IsPlayers(*piece)) return;
        if (++eliminations < eliminationsNeeded) return;
        OnTriggered.Raise();
        if (SigilManager* sigils = SigilManager::Instance.Get()) sigils->RefreshAllSigils();
        eliminations = 0;
    }

    int eliminationsNeeded = 10;
    int eliminations = 0;
};

SOULSHOT_REGISTER(Pact, UnholyResurrectionPact);
