#include <algorithm>
#include <vector>

#include "game/core/EventManager.h"
#include "game/core/PointManager.h"
#include "game/pacts/AbilityTag.h"
#include "game/pacts/Pact.h"
#include "game/pacts/PactAsset.h"
#include "game/pacts/PactManager.h"

// Bought, it sacrifices every pact that is not generic; each round then starts with a Rubedo for each of them.
// The sacrifice happens once per pact object, at its first registration, and never while the saved run's pacts are
// being given back: those already went through it.
class InsanityPact : public Pact {
public:
    void RegisterPact(Owner* owner) override {
        if (!clearedPacts) {
            PactManager* manager = PactManager::Instance.Get();
            std::vector<Pact*> sacrificed;
            if (manager)
                for (Pact* pact : manager->RegisteredPacts)
                    if (!IsGeneric(*pact)) sacrificed.push_back(pact);
            rubedoCount = int(sacrificed.size());
            if (manager && !manager->RestoringRun)
                for (Pact* pact : sacrificed) manager->DestroyPact(pact);
            clearedPacts = true;
        }
        Pact::RegisterPact(owner);
        PactName = "Insanity";
        Listen(EventManager::RoundStarted, &InsanityPact::RoundStarted);
    }

private:
    static bool IsGeneric(const Pact& pact) {
        const PactAsset* asset = pact.AssetReference;
        return asset && std::find(asset->Tags.begin(), asset->Tags.end(), AbilityTag::GENERIC) != asset->Tags.end();
    }

    // Paid also when nothing was sacrificed.
    void RoundStarted(RoundStartedArgs&) {
        if (PointManager* points = PointManager::Instance.Get()) points->AddRubedo(float(rubedoCount), std::nullopt, true);
        OnTriggered.Raise();
    }

    int rubedoCount = 0;
    bool clearedPacts = false;
};

SOULSHOT_REGISTER(Pact, InsanityPact);
