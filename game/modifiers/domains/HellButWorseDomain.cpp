#include <string>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "game/content/RunContent.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/enemies/Enemy.h"
#include "game/modifiers/Domain.h"

// Every plain encounter of the campaign is fought against a challenge enemy instead.
class HellButWorseDomain : public Domain {
public:
    static constexpr const char* ChallengeEnemy = "Prefabs/Enemies/ChallengeEnemy";

    void RegisterDomain(Owner* owner) override {
        Domain::RegisterDomain(owner);
        Listen(EventManager::GameStarted, this, &HellButWorseDomain::GameStarted);
    }

private:
    // A continued run gets a fresh copy of the levels, so it is changed again; a restart finds it changed.
    void GameStarted(bool) {
        GameManager* run = GameManager::Instance.Get();
        if (!run) return;
        if (!RunContent::TemplateEnemy(ChallengeEnemy)) {
            engine::Log::Error(std::string("No enemy template ") + ChallengeEnemy + "; Hell but Worse leaves the encounters as they are.");
            return;
        }
        for (Level& level : run->Levels())
            for (EnemyEncounter& encounter : level.Encounters) {
                const Enemy* enemy = RunContent::TemplateEnemy(encounter.Enemy);
                if (enemy && enemy->Type == EnemyType::BASE) encounter.Enemy = ChallengeEnemy;
            }
    }
};

SOULSHOT_REGISTER(Domain, HellButWorseDomain);
