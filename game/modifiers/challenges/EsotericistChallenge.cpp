/*
 * Decides at the round's end from the PointManager's current value and keeps no state of its own.
 */
#include "engine/core/ClassRegistry.h"
#include "game/core/EventManager.h"
#include "game/modifiers/Challenge.h"
#include "game/core/PointManager.h"

// The Lord of Sloth beaten with Albedo at ten or more.
class EsotericistChallenge : public Challenge {
public:
    static constexpr float AlbedoNeeded = 10.0f;

    void Activate() override { Listen(EventManager::RoundEnded, this, &EsotericistChallenge::RoundEnded); }

    void RoundEnded(RoundEndedArgs& args) {
        PointManager* points = PointManager::Instance.Get();
        // Without a PointManager there is no award. Exactly 10 is enough, 9.5 is not.
        if (IsBossWinAgainst(args, "SlothEnemy") && points && points->AlbedoCount >= AlbedoNeeded) AwardChallenge();
    }
};

SOULSHOT_REGISTER(Challenge, EsotericistChallenge);
