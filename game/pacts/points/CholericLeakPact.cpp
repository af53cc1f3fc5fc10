#include "game/core/EventManager.h"
#include "game/pacts/Pact.h"

// Listens to every shot and does nothing with it: the pact has no effect on play.
class CholericLeakPact : public Pact {
public:
    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Choleric Leak";
        Listen(EventManager::PieceFired, &CholericLeakPact::PieceFired);
    }

private:
    void PieceFired(PieceFiredArgs&) {}
};

SOULSHOT_REGISTER(Pact, CholericLeakPact);
