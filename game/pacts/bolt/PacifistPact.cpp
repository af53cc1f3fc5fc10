#include "game/core/EventManager.h"
#include "game/core/Piece.h"
#include "game/core/PointManager.h"
#include "game/pacts/Pact.h"
#include "game/pacts/UpgradeableInt.h"

// Bolts no longer push what they strike, and every third bolt announced in a round, whoever made it, pays Albedo.
class PacifistPact : public Pact {
public:
    static constexpr int BoltsPerPayment = 3;

    PacifistPact() { AddParameter(albedoCount); }

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Pacifist";
        Listen(EventManager::BoltCreated, &PacifistPact::BoltCreated);
        Listen(EventManager::RoundStarted, &PacifistPact::RoundStarted);
    }

private:
    void BoltCreated(BoltCreatedArgs& args) {
        args.Strength = 0.0f;
        const Piece* source = args.SourcePiece.Get();
        for (int i = 0; i < args.Count; ++i) {
            if (++fired < BoltsPerPayment) continue;
            fired = 0;
            if (PointManager* points = PointManager::Instance.Get())
                points->AddAlbedo(float(albedoCount.Evaluate(upgradeIndex)),
                                  source ? std::optional(source->transform().Position()) : std::nullopt, true);
        }
        OnTriggered.Raise();
    }
    void RoundStarted(RoundStartedArgs&) { fired = 0; }

    UpgradeableInt albedoCount{"1", {1, 2, 3, 6}};
    int fired = 0;  // bolts announced since the last payment
};

SOULSHOT_REGISTER(Pact, PacifistPact);
