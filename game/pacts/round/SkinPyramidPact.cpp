#include "game/core/EventManager.h"
#include "game/core/Player.h"
#include "game/core/PointManager.h"
#include "game/pacts/Pact.h"

// At the start of each of the player's turns, trades 40 Albedo for a Rubedo when it can; once a turn.
class SkinPyramidPact : public Pact {
public:
    static constexpr float AlbedoPrice = 40.0f;

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Skin Pyramid";
        Listen(EventManager::TurnStarted, &SkinPyramidPact::TurnStarted);
    }

private:
    void TurnStarted(TurnArgs& args) {
        const Player* player = Player::Instance.Get();
        PointManager* points = PointManager::Instance.Get();
        if (!player || args.TurnOwner.Get() != static_cast<const Owner*>(player) || !points) return;
        if (points->AlbedoCount < AlbedoPrice) return;
        points->AddAlbedo(-AlbedoPrice);
        points->AddRubedo(1.0f);
        OnTriggered.Raise();
    }
};

SOULSHOT_REGISTER(Pact, SkinPyramidPact);
