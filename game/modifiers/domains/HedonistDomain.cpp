#include "engine/core/ClassRegistry.h"
#include "game/core/EventManager.h"
#include "game/core/PointManager.h"
#include "game/modifiers/Domain.h"

// Almost nothing to start with and no enemy gold, but gold for the score pays three times and interest twice.
class HedonistDomain : public Domain {
public:
    static constexpr int StartingGold = 5;  // gold a new run starts with
    static constexpr int ChrysopoeiaMultiplier = 3;
    static constexpr int InterestMultiplier = 2;

    void RegisterDomain(Owner* owner) override {
        Domain::RegisterDomain(owner);
        Listen(EventManager::GameStarted, this, &HedonistDomain::GameStarted);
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
        points->ChrysopoeiaMultiplier = ChrysopoeiaMultiplier;
        points->InterestMultiplier = InterestMultiplier;
    }
};

SOULSHOT_REGISTER(Domain, HedonistDomain);
