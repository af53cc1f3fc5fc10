#include "game/core/EventManager.h"
#include "game/core/PointManager.h"
#include "game/pacts/Pact.h"
#include "game/pacts/ShotTimer.h"

// For every 4 s the player's shot keeps moving, a Rubedo; the count holds while the shot pauses and starts again at
// each of the player's shots.
class EsotericistPact : public Pact {
public:
    static constexpr float Period = 4.0f;  // seconds of movement per Rubedo

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Esotericist";
        Listen(EventManager::PieceFired, &EsotericistPact::PieceFired);
    }

    void Tick() override {
        if (!shot.Elapsed(Period)) return;
        OnTriggered.Raise();
        if (PointManager* points = PointManager::Instance.Get()) points->AddRubedo(1.0f, glm::vec3(0.0f));
    }

private:
    void PieceFired(PieceFiredArgs& args) { shot.PieceFired(args); }

    ShotTimer shot;
};

SOULSHOT_REGISTER(Pact, EsotericistPact);
