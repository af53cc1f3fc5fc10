/*
 * Looks at the pact count once, when the boss round has been won, so pacts held earlier but gone
 * by then do no harm.
 */
#include "engine/core/ClassRegistry.h"
#include "game/core/EventManager.h"
#include "game/modifiers/Challenge.h"

// The Lord of Sloth beaten without a single pact.
class PacifistChallenge : public Challenge {
public:
    void Activate() override { Listen(EventManager::RoundEnded, this, &PacifistChallenge::RoundEnded); }

    void RoundEnded(RoundEndedArgs& args) {
        if (IsBossWinAgainst(args, "SlothEnemy") && RegisteredPactCount() == 0) AwardChallenge();
    }
};

SOULSHOT_REGISTER(Challenge, PacifistChallenge);
