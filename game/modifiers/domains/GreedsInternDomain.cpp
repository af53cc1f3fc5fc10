#include "engine/core/ClassRegistry.h"
#include "game/core/EventManager.h"
#include "game/core/PointManager.h"
#include "game/modifiers/Domain.h"

// A fat purse to start with and no wage after it: no enemy gold, no gold for the score and no interest.
class GreedsInternDomain : public Domain {
public:
    static constexpr int StartingGold = 150;  // gold a new run starts with

    void RegisterDomain(Owner* owner) override {
        Domain::RegisterDomain(owner);
        Listen(EventManager::GameStarted, this, &GreedsInternDomain::GameStarted);
    }

    void GameStarted(bool load) {
        PointManager* points = PointManager::Instance.Get();
        if (!points) return;
        // A continued run keeps the gold it saved. Emptying the purse counts as gold spent, as any loss of gold does.
        if (!load) {
            points->AddCoins(-points->CoinCount);
            points->AddCoins(StartingGold);
        }
        points->BaseMultiplier = 0;
        points->ChrysopoeiaMultiplier = 0;
        points->InterestMultiplier = 0;
    }
};

SOULSHOT_REGISTER(Domain, GreedsInternDomain);
