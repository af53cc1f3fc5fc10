/*
 * Catches auras as they spawn and scales up the radius of those that are void auras.
 */
#include "game/core/EventManager.h"
#include "game/pacts/Pact.h"
#include "game/pacts/UpgradeableInt.h"
#include "game/pacts/void/VoidAuras.h"

// Every void aura, the pacts' and the enemies' alike, opens larger.
class RealityWarpPact : public Pact {
public:
    RealityWarpPact() { AddParameter(percentLarger); }

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Reality Warp";
        Listen(EventManager::AuraSpawned, &RealityWarpPact::AuraSpawned);
    }

private:
    void AuraSpawned(AuraArgs& args) {
        Aura* aura = args.Aura.Get();
        // A null aura fails this test as well, so the lines below can use the pointer.
        if (!VoidAuras::IsVoidAura(aura)) return;
        // With 20 percent, a desired radius of 2 becomes 1.2 × 2 = 2.4.
        const float radius = (1.0f + float(percentLarger.Evaluate(upgradeIndex)) / 100.0f) * aura->DesiredRadius;
        aura->DesiredRadius = radius;
        aura->SetRadius(radius);
    }

    UpgradeableInt percentLarger{"1", {20, 30, 40, 50}};  // percent
};

SOULSHOT_REGISTER(Pact, RealityWarpPact);
