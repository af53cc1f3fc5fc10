/*
 * Looks at Albedo only as the player's last turn of the round ends and awards the challenge if it
 * is under the limit.
 */
#include "engine/core/ClassRegistry.h"
#include "game/core/EventManager.h"
#include "game/modifiers/Challenge.h"
#include "game/core/PointManager.h"

// A wager: the round's last shot ends with Albedo below ten.
class PennyCollectorChallenge : public Challenge {
public:
    static constexpr float AlbedoBelow = 10.0f;

    void Activate() override { Listen(EventManager::TurnEnded, this, &PennyCollectorChallenge::TurnEnded); }

    void TurnEnded(TurnArgs& args) {
        const PointManager* points = PointManager::Instance.Get();
        // The comparison is strict: 9.5 passes, exactly 10 doesn't. Without a point manager there
        // is no award.
        if (IsPlayersTurnEnd(args) && args.LastTurn && points && points->AlbedoCount < AlbedoBelow) AwardChallenge();
    }
};

SOULSHOT_REGISTER(Challenge, PennyCollectorChallenge);
