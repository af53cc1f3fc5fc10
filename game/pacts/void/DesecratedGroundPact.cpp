#include "game/core/EventManager.h"
#include "game/pacts/Pact.h"
#include "game/pacts/UpgradeableFloat.h"
#include "game/pacts/void/VoidAuras.h"

// The round's ritual aura grows and takes a void aura into it, which grows along with the ritual aura.
class DesecratedGroundPact : public Pact {
public:
    static constexpr float VoidShare = 0.95f;  // of the ritual aura's wanted radius, when the void aura opens

    DesecratedGroundPact() { AddParameter(percentBigger); }

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Desecrated Ground";
        Listen(EventManager::AuraSpawned, &DesecratedGroundPact::AuraSpawned);
    }

    void Tick() override {
        const Aura* ritual = Aura::Ritual.Get();
        Aura* voidOne = voidAura.Get();
        if (ritual && voidOne && voidOne->DesiredRadius != ritual->DesiredRadius)
            voidOne->DesiredRadius = ritual->DesiredRadius;
    }

private:
    void AuraSpawned(AuraArgs& args) {
        Aura* ritual = args.Aura.Get();
        if (!ritual || ritual != Aura::Ritual.Get()) return;
        ritual->DesiredRadius *= 1.0f + percentBigger.Evaluate(upgradeIndex) / 100.0f;
        VoidAura* aura = VoidAuras::CreateVoidAura(nullptr, VoidShare * ritual->DesiredRadius);
        voidAura = aura;
        if (!aura) return;
        aura->transform().SetPosition(ritual->transform().Position());
        OnTriggered.Raise();
    }

    UpgradeableFloat percentBigger{"1", {0.0f, 5.0f, 10.0f, 15.0f}};  // percent
    engine::Handle<Aura> voidAura;
};

SOULSHOT_REGISTER(Pact, DesecratedGroundPact);
