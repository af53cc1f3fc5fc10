/*
 * When the game-start event arrives, the domain clears the shop's second-floor flag. Registering
 * alone changes nothing, and if no shop instance exists at that moment the event passes without
 * effect.
 */
#include "engine/core/ClassRegistry.h"
#include "game/core/EventManager.h"
#include "game/modifiers/Domain.h"
#include "game/progression/Shop.h"

// Numbers over goods: the shop's second floor stays shut.
class NumerologistDomain : public Domain {
public:
    void RegisterDomain(Owner* owner) override {
        Domain::RegisterDomain(owner);
        Listen(EventManager::GameStarted, this, &NumerologistDomain::GameStarted);
    }

    void GameStarted(bool) {
        if (Shop* shop = Shop::Instance.Get()) shop->SecondFloorUnlocked = false;
    }
};

SOULSHOT_REGISTER(Domain, NumerologistDomain);
