#include "game/core/EventManager.h"
#include "game/core/Player.h"
#include "game/core/PointManager.h"
#include "game/pacts/Pact.h"

// The end of the player's last turn pays half the gold held as Albedo; the gold stays.
class VesselOfGreedPact : public Pact {
public:
    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Vessel Of Greed";
        Listen(EventManager::TurnEnded, &VesselOfGreedPact::TurnEnded);
    }

private:
    void TurnEnded(TurnArgs& args) {
        const Player* player = Player::Instance.Get();
        if (!args.LastTurn || !player || args.TurnOwner.Get() != static_cast<const Owner*>(player)) return;
        OnTriggered.Raise();
        if (PointManager* points = PointManager::Instance.Get())
            points->AddAlbedo(float(points->CoinCount / 2), glm::vec3(0.0f), false);
    }
};

SOULSHOT_REGISTER(Pact, VesselOfGreedPact);
