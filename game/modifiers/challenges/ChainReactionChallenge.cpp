#include "engine/core/ClassRegistry.h"
#include "game/core/EventManager.h"
#include "game/modifiers/Challenge.h"

// Two hundred bolt hits on pieces within one run; wall hits do not count.
class ChainReactionChallenge : public Challenge {
public:
    static constexpr int HitsNeeded = 200;  // bolt hits
    int boltHits = 0;

    void Activate() override {
        Listen(EventManager::BoltHit, this, &ChainReactionChallenge::BoltHit);
        Listen(EventManager::GameStarted, this, &ChainReactionChallenge::GameStarted);
    }

    void BoltHit(BoltHitArgs& args) {
        if (!args.HitPiece.Get()) return;
        if (++boltHits >= HitsNeeded) AwardChallenge();
    }
    void GameStarted(bool) { boltHits = 0; }
};

SOULSHOT_REGISTER(Challenge, ChainReactionChallenge);
