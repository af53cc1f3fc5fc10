#include "game/core/EventManager.h"
#include "game/core/PointManager.h"
#include "game/pacts/Pact.h"
#include "game/pacts/PactAsset.h"
#include "game/pacts/PactManager.h"

// Each round starts by paying Rubedo for every other rare pact held.
class FrozenOverPact : public Pact {
public:
    static constexpr float RubedoPerPact = 2.0f;

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Frozen Over";
        Listen(EventManager::RoundStarted, &FrozenOverPact::RoundStarted);
    }

private:
    void RoundStarted(RoundStartedArgs&) {
        PactManager* manager = PactManager::Instance.Get();
        PointManager* points = PointManager::Instance.Get();
        if (manager && points) {
            // A copy: a Rubedo listener may change the list.
            const std::vector<Pact*> pacts = manager->RegisteredPacts;
            for (const Pact* pact : pacts)
                if (pact != this && pact->AssetReference && pact->AssetReference->Rarity == Rarity::RARE)
                    points->AddRubedo(RubedoPerPact);
        }
        OnTriggered.Raise();
    }
};

SOULSHOT_REGISTER(Pact, FrozenOverPact);
