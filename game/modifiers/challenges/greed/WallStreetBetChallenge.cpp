/*
 * Counts the Opus's wall hits and awards the challenge at the fiftieth; hits by other pieces are
 * passed over.
 */
#include "engine/core/ClassRegistry.h"
#include "game/core/EventManager.h"
#include "game/modifiers/Challenge.h"

// A wager: the Opus hitting a wall fifty times.
class WallStreetBetChallenge : public Challenge {
public:
    static constexpr int HitsNeeded = 50;
    // Nothing in this class sets it back, so hits add up across turns.
    int wallHits = 0;

    void Activate() override { Listen(EventManager::WallHit, this, &WallStreetBetChallenge::WallHit); }

    void WallHit(WallHitArgs& args) {
        if (!IsOpus(args.Piece.Get())) return;
        if (++wallHits >= HitsNeeded) AwardChallenge();
    }
    std::string GetProgress() const override { return std::to_string(wallHits) + "/" + std::to_string(HitsNeeded); }
};

SOULSHOT_REGISTER(Challenge, WallStreetBetChallenge);
