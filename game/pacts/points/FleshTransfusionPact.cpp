#include "game/core/EventManager.h"
#include "game/core/PointManager.h"
#include "game/pacts/Pact.h"
#include "game/pacts/PactPieces.h"

// Every fifth elimination of a piece not the player's in a round pays an Albedo.
class FleshTransfusionPact : public Pact {
public:
    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Flesh Transfusion";
        Listen(EventManager::PieceEliminated, &FleshTransfusionPact::PieceEliminated);
        Listen(EventManager::RoundStarted, &FleshTransfusionPact::RoundStarted);
    }

private:
    // Counted when announced, also when a later listener cancels the elimination.
    void PieceEliminated(PieceEliminatedArgs& args) {
        const Piece* piece = args.Piece.Get();
        if (!piece || PactPieces::IsPlayers(*piece)) return;
        if (++eliminations < eliminationsNeeded) return;
        if (PointManager* points = PointManager::Instance.Get())
            points->AddAlbedo(float(albedoReward), piece->transform().Position());
        eliminations = 0;
        OnTriggered.Raise();
    }

    void RoundStarted(RoundStartedArgs&) { eliminations = 0; }

    int albedoReward = 1;
    int eliminationsNeeded = 5;
    int eliminations = 0;
};

SOULSHOT_REGISTER(Pact, FleshTransfusionPact);
