#include "game/core/EventManager.h"
#include "game/core/PieceSide.h"
#include "game/core/PointManager.h"
#include "game/pacts/Pact.h"
#include "game/pacts/UpgradeableInt.h"

// Every third wall hit of the Opus pays Albedo; the count runs on across shots, turns and rounds.
class KineticImbuementPact : public Pact {
public:
    static constexpr int HitsPerPayment = 3;

    KineticImbuementPact() { AddParameter(albedoCount); }

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Kinetic Imbuement";
        Listen(EventManager::WallHit, &KineticImbuementPact::WallHit);
    }

private:
    void WallHit(WallHitArgs& args) {
        Piece* piece = args.Piece.Get();
        if (!IsOpusPiece(piece)) return;
        if (++hits < HitsPerPayment) return;
        hits = 0;
        if (PointManager* points = PointManager::Instance.Get())
            points->AddAlbedo(float(albedoCount.Evaluate(upgradeIndex)), piece->transform().Position(), true);
        OnTriggered.Raise();
    }

    UpgradeableInt albedoCount{"1", {1, 2, 3, 8}};
    int hits = 0;  // Opus wall hits since the last payment
};

SOULSHOT_REGISTER(Pact, KineticImbuementPact);
