#include "engine/core/ClassRegistry.h"
#include "game/core/EventManager.h"
#include "game/modifiers/Domain.h"
#include "game/progression/Roulette.h"
#include "game/progression/Shop.h"

// Numbers over goods: the shop's second floor stays shut and the wheel spins without end.
class NumerologistDomain : public Domain {
public:
    void RegisterDomain(Owner* owner) override {
        Domain::RegisterDomain(owner);
        Listen(EventManager::GameStarted, this, &NumerologistDomain::GameStarted);
    }

    void GameStarted(bool) {
        if (Shop* shop = Shop::Instance.Get()) shop->SecondFloorUnlocked = false;
        if (Roulette* roulette = Roulette::Instance.Get()) roulette->UnlimitedSpins = true;
    }
};

SOULSHOT_REGISTER(Domain, NumerologistDomain);
