#include <cmath>

#include "engine/core/ClassRegistry.h"
#include "engine/services/Mathf.h"
#include "game/core/EventManager.h"
#include "game/core/Player.h"
#include "game/core/PointManager.h"
#include "game/modifiers/Domain.h"

// Each of the player's turns costs half of the Souls held; every full hundred Souls lost so in a round pays an
// Albedo.
class SkinShrineDomain : public Domain {
public:
    static constexpr float SoulsPerAlbedo = 100.0f;  // Souls lost for each Albedo paid

    float soulsLost = 0.0f;  // lost this round and not yet paid for, in Souls

    void RegisterDomain(Owner* owner) override {
        Domain::RegisterDomain(owner);
        Listen(EventManager::RoundStarted, this, &SkinShrineDomain::RoundStarted);
        Listen(EventManager::TurnEnded, this, &SkinShrineDomain::TurnEnded);
    }

    // Half the Souls, negated, to the nearest whole number; a half goes to the even one, so 301 Souls lose 150.
    static float HalfLost(float souls) { return engine::Mathf::RoundHalfToEven(souls * -0.5f); }

private:
    void RoundStarted(RoundStartedArgs&) { soulsLost = 0.0f; }

    void TurnEnded(TurnArgs& args) {
        if (!args.TurnOwner || args.TurnOwner.Get() != static_cast<Owner*>(Player::Instance.Get())) return;
        PointManager* points = PointManager::Instance.Get();
        if (!points) return;
        const float delta = HalfLost(points->SoulCount);
        points->AddSouls(delta);
        soulsLost += std::fabs(delta);
        // Exactly a hundred lost pays nothing yet: the remainder kept is above 0 and at most a hundred.
        int albedo = 0;
        while (soulsLost > SoulsPerAlbedo) {
            soulsLost -= SoulsPerAlbedo;
            ++albedo;
        }
        if (albedo > 0) points->AddAlbedo(float(albedo), std::nullopt, true);
    }
};

SOULSHOT_REGISTER(Domain, SkinShrineDomain);
