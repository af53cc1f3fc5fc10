/*
 * Subscribes to wall hits and pays a flat sum for each one that passes the side check, keeping no
 * count between hits.
 */
#include "game/core/EventManager.h"
#include "game/core/PointManager.h"
#include "game/pacts/Pact.h"
#include "game/pacts/PactPieces.h"

// Every wall hit of any of the player's pieces pays Souls.
class KineticHarvestPact : public Pact {
public:
    static constexpr float SoulsPerHit = 15.0f;

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Kinetic Harvest";
        Listen(EventManager::WallHit, &KineticHarvestPact::WallHit);
    }

private:
    void WallHit(WallHitArgs& args) {
        Piece* piece = args.Piece.Get();
        if (!piece || !PactPieces::IsPlayers(*piece)) return;
        // No cap applies here: three hits ask for 3 x 15 = 45 Souls. Without a PointManager the
        // payment is skipped, yet OnTriggered is still raised.
        if (PointManager* points = PointManager::Instance.Get())
            points->AddSouls(SoulsPerHit, piece->transform().Position());
        OnTriggered.Raise();
    }
};

SOULSHOT_REGISTER(Pact, KineticHarvestPact);
