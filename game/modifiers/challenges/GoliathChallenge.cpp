#include "engine/core/ClassRegistry.h"
#include "game/core/EventManager.h"
#include "game/modifiers/Challenge.h"

// The Lord of Gluttony beaten with half again the score it asked for.
class GoliathChallenge : public Challenge {
public:
    static constexpr float ScoreFactor = 1.5f;

    void Activate() override { Listen(EventManager::RoundEnded, this, &GoliathChallenge::RoundEnded); }

    void RoundEnded(RoundEndedArgs& args) {
        if (IsBossWinAgainst(args, "GluttonyEnemy") &&
            float(args.ScoreGained) >= ScoreFactor * float(args.ScoreToAttain))
            AwardChallenge();
    }
};

SOULSHOT_REGISTER(Challenge, GoliathChallenge);
