#include "game/core/EventManager.h"
#include "game/pacts/Pact.h"

// Listens to every elimination and does nothing with it: the pact has no effect on play.
class IchorSplatterPact : public Pact {
public:
    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Ichor Splatter";
        Listen(EventManager::PieceEliminated, &IchorSplatterPact::PieceEliminated);
    }

private:
    void PieceEliminated(PieceEliminatedArgs&) {}
};

SOULSHOT_REGISTER(Pact, IchorSplatterPact);
