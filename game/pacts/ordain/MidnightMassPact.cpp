#include "engine/core/Time.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/pacts/Pact.h"

// Every Albedo gain summons a piece; gains within a quarter second share one.
class MidnightMassPact : public Pact {
public:
    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Midnight Mass";
        Listen(EventManager::AlbedoChanged, &MidnightMassPact::AlbedoChanged);
    }

    void Tick() override {
        if (cooldownTimer > 0.0f) {
            cooldownTimer -= engine::Time::DeltaTime();
            return;
        }
        if (albedoGained <= 0.0f) return;
        albedoGained = 0.0f;
        PactSummon(1);
        cooldownTimer = cooldown;
    }

private:
    void AlbedoChanged(PointArgs& args) {
        // The counters are reset between rounds; that refill is no gain, and a summon then would land on the empty
        // board and carry over into the next round.
        const GameManager* run = GameManager::Instance.Get();
        if (!run || !run->GameStarted) return;
        if (args.AmountDelta > 0.0f) albedoGained += args.AmountDelta;
    }

    float cooldown = 0.25f;  // seconds between summons
    float cooldownTimer = 0.0f;
    float albedoGained = 0.0f;
};

SOULSHOT_REGISTER(Pact, MidnightMassPact);
