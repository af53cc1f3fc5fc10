/*
 * Recognises the encounter by the flags of the round's end, not by an enemy's name.
 */
#include "engine/core/ClassRegistry.h"
#include "game/core/EventManager.h"
#include "game/modifiers/Challenge.h"

// The run's last encounter beaten holding more than four bolt pacts.
class SpatialOmniscienceChallenge : public Challenge {
public:
    // Exclusive bound: four pacts fail, five pass.
    static constexpr int BoltPactsAbove = 4;

    void Activate() override { Listen(EventManager::RoundEnded, this, &SpatialOmniscienceChallenge::RoundEnded); }

    void RoundEnded(RoundEndedArgs& args) {
        // Both flags must be set: a win with FinalBoss but without FinalPhase does not count.
        if (args.FinalBoss && args.FinalPhase && args.Result == RoundResult::WIN &&
            RegisteredPactsTagged(AbilityTag::BOLT) > BoltPactsAbove)
            AwardChallenge();
    }
};

SOULSHOT_REGISTER(Challenge, SpatialOmniscienceChallenge);
