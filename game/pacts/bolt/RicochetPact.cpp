#include <unordered_map>

#include "engine/core/Handle.h"
#include "game/board/Bolt.h"
#include "game/core/EventManager.h"
#include "game/pacts/Pact.h"
#include "game/pacts/UpgradeableInt.h"

// A bolt whose first hit is a wall bounces on, surviving that many hits in all, walls or pieces.
class RicochetPact : public Pact {
public:
    RicochetPact() { AddParameter(allowedBounces); }

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Ricochet";
        boltBounces.clear();
        Listen(EventManager::BoltHit, &RicochetPact::BoltHit);
    }

private:
    void BoltHit(BoltHitArgs& args) {
        if (!args.Bolt) return;
        auto it = boltBounces.find(args.Bolt);
        if (it == boltBounces.end()) {
            // A bolt whose first hit is a piece is not kept at all.
            if (!args.HitWall) return;
            args.DestroyOnHit = false;
            // Bolts gone otherwise (their safety time, the round's end) never hit again; their entries only take room.
            std::erase_if(boltBounces, [](const auto& entry) { return !entry.first; });
            boltBounces.emplace(args.Bolt, 1);
            OnTriggered.Raise();
            return;
        }
        if (++it->second > allowedBounces.Evaluate(upgradeIndex)) {
            boltBounces.erase(it);
            return;
        }
        args.DestroyOnHit = false;
        OnTriggered.Raise();
    }

    // Bolts kept alive at least once, and their hits so far. Keyed by handle, so a new bolt made where a gone one
    // was starts afresh.
    std::unordered_map<engine::Handle<Bolt>, int> boltBounces;
    UpgradeableInt allowedBounces{"1", {1, 2, 3, 4}};
};

SOULSHOT_REGISTER(Pact, RicochetPact);
