/*
 * Judges each flare announcement by itself; nothing is added up from one flare to the next.
 */
#include "engine/core/ClassRegistry.h"
#include "game/core/EventManager.h"
#include "game/modifiers/Challenge.h"

// One flare that ignites more than four pieces.
class BurningPlagueChallenge : public Challenge {
public:
    // Exclusive bound: a flare with four pieces fails, one with five passes.
    static constexpr std::size_t FlaredAbove = 4;  // pieces

    void Activate() override { Listen(EventManager::PostPieceFlared, this, &BurningPlagueChallenge::PostPieceFlared); }

    void PostPieceFlared(PostFlareArgs& args) {
        if (args.FlaredPieces.size() > FlaredAbove) AwardChallenge();
    }
};

SOULSHOT_REGISTER(Challenge, BurningPlagueChallenge);
