/*
 * Listens for bursts and adds Albedo at the burst's position when the player owns it. The amount
 * is read at that moment, so an upgrade counts from the next burst on.
 */
#include "game/core/EventManager.h"
#include "game/core/Player.h"
#include "game/core/PointManager.h"
#include "game/pacts/Pact.h"
#include "game/pacts/UpgradeableInt.h"

// Every burst of the player's, the pacts' own included, pays Albedo where it went off.
class BlastMiningPact : public Pact {
public:
    BlastMiningPact() { AddParameter(albedoGain); }

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Blast Mining";
        Listen(EventManager::Burst, &BlastMiningPact::Burst);
    }

private:
    void Burst(BurstArgs& args) {
        const Player* player = Player::Instance.Get();
        // PactBolts::Burst names the player as owner, which is how the pacts' own bursts pass this
        // test.
        if (!player || args.Owner.Get() != static_cast<const Owner*>(player)) return;
        if (PointManager* points = PointManager::Instance.Get())
            points->AddAlbedo(float(albedoGain.Evaluate(upgradeIndex)), args.Position);
        OnTriggered.Raise();
    }

    UpgradeableInt albedoGain{"1", {2, 3, 4, 8}};
};

SOULSHOT_REGISTER(Pact, BlastMiningPact);
