#include "game/core/EventManager.h"
#include "game/core/Piece.h"
#include "game/pacts/Pact.h"
#include "game/pacts/ShotTimer.h"
#include "game/pacts/UpgradeableFloat.h"
#include "game/pacts/UpgradeableInt.h"
#include "game/pacts/bolt/PactBolts.h"

// While the player's shot keeps the board moving, the fired piece flings bolts every so often, in random directions.
class FlameslingerPact : public Pact {
public:
    FlameslingerPact() {
        AddParameter(invokeTime);
        AddParameter(boltCount);
    }

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Flameslinger";
        Listen(EventManager::PieceFired, &FlameslingerPact::PieceFired);
    }

    void Tick() override {
        if (!shot.Elapsed(invokeTime.Evaluate(upgradeIndex))) return;
        const Piece* piece = shot.FiredPiece();
        const int count = boltCount.Evaluate(upgradeIndex);
        // No source piece: these bolts may strike the piece they start in.
        PactBolts::Volley(count, PactBolts::Optionals(std::size_t(count), piece->transform().Position()),
                          PactBolts::Optionals(std::size_t(count)));
        OnTriggered.Raise();
    }

private:
    void PieceFired(PieceFiredArgs& args) { shot.PieceFired(args); }

    UpgradeableFloat invokeTime{"1", {0.5f, 0.4f, 0.4f, 0.3f}};  // seconds of movement per volley
    UpgradeableInt boltCount{"2", {4, 4, 5, 6}};
    ShotTimer shot;
};

SOULSHOT_REGISTER(Pact, FlameslingerPact);
