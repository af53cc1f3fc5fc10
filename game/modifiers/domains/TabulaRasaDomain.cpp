/*
 * Registration only subscribes to the game-start event; the handler then switches off the
 * random-wall flag on the shared GameResources. If that instance does not exist yet, the flag
 * keeps its value.
 */
#include "engine/core/ClassRegistry.h"
#include "game/core/EventManager.h"
#include "game/core/GameResources.h"
#include "game/modifiers/Domain.h"

// No random walls: every encounter gets the clear wall.
class TabulaRasaDomain : public Domain {
public:
    void RegisterDomain(Owner* owner) override {
        Domain::RegisterDomain(owner);
        Listen(EventManager::GameStarted, this, &TabulaRasaDomain::GameStarted);
    }

    void GameStarted(bool) {
        if (GameResources* resources = GameResources::Instance.Get()) resources->SpawnRandomWalls = false;
    }
};

SOULSHOT_REGISTER(Domain, TabulaRasaDomain);
