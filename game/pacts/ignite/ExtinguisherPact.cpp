#include "game/core/EventManager.h"
#include "game/core/Piece.h"
#include "game/core/PieceParameters.h"
#include "game/core/PointManager.h"
#include "game/pacts/Pact.h"
#include "game/pacts/UpgradeableFloat.h"

// A burning piece knocked out pays Albedo.
class ExtinguisherPact : public Pact {
public:
    ExtinguisherPact() { AddParameter(albedoCount); }

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Extinguisher";
        Listen(EventManager::PieceEliminated, &ExtinguisherPact::PieceEliminated);
    }

private:
    // Tested before the elimination goes through, since it puts the fire out; a later cancel does not take the
    // Albedo back.
    void PieceEliminated(PieceEliminatedArgs& args) {
        const Piece* piece = args.Piece.Get();
        if (!piece || !piece->Parameters || !piece->Parameters->IsIgnited) return;
        if (PointManager* points = PointManager::Instance.Get())
            points->AddAlbedo(albedoCount.Evaluate(upgradeIndex), piece->transform().Position());
        OnTriggered.Raise();
    }

    UpgradeableFloat albedoCount{"1", {2.0f, 3.0f, 4.0f, 7.0f}};
};

SOULSHOT_REGISTER(Pact, ExtinguisherPact);
